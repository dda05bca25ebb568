#pragma once
// The frame with its title and wait screens, built as the program builds them, with the plain
// messages and the exit code it would have shown or ended with recorded instead.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <vector>

#include "ui/frame/app_errors.h"
#include "ui/frame/forms.h"
#include "ui/frame/master_form.h"
#include "ui/frame/plain_message.h"
#include "ui/screens/title_screen.h"
#include "ui/screens/wait_screen.h"
#include "world/io/load_hook.h"

namespace kvr::test {

// Records the platform's plain messages and the requests to end the program for its lifetime,
// instead of showing them or ending.
struct RecordedPlainMessages {
    std::vector<QString> texts;
    std::vector<QString> details;  // what stood below each text
    int exitCode = -1;
    RecordedPlainMessages() {
        setPlainMessageHandler([this](QMessageBox::Icon, const QString&, const QString& t, const QString& d) {
            texts.push_back(t);
            details.push_back(d);
        });
        setApplicationExitHandler([this](int code) { exitCode = code; });
    }
    ~RecordedPlainMessages() {
        setPlainMessageHandler(nullptr);
        setApplicationExitHandler(nullptr);
    }
    RecordedPlainMessages(const RecordedPlainMessages&) = delete;
    RecordedPlainMessages& operator=(const RecordedPlainMessages&) = delete;
};

struct FrameScreens : ::testing::Test {
    std::unique_ptr<RecordedPlainMessages> messages;
    std::unique_ptr<TMasterForm> frame;
    Tmf* title = nullptr;
    Tioform* wait = nullptr;

    const std::vector<QString>& plain() const { return messages->texts; }
    const std::vector<QString>& plainDetails() const { return messages->details; }
    int exitCode() const { return messages->exitCode; }

    void buildScreens() {
        messages = std::make_unique<RecordedPlainMessages>();
        frame = std::make_unique<TMasterForm>();
        title = new Tmf(frame->contentPanel());
        wait = new Tioform(frame->contentPanel());
        forms().mf = title;
        forms().ioform = wait;
        QObject::connect(frame.get(), &TMasterForm::titleScreenRequested, title, &QWidget::show);
    }
    // Shows the frame and lets the start-up run until the loading has ended one way or the other.
    void startAndWait(int timeoutMs) {
        frame->show();
        (void)QTest::qWaitFor([&] { return title->loaded() || exitCode() != -1; }, timeoutMs);
    }
    void tearDownScreens() {
        frame.reset();
        resetForms();
        setWorldLoader(nullptr);
        messages.reset();
        errorReportsOn = false;
    }
};

}  // namespace kvr::test
