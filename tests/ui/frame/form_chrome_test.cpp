/*
 * Checks the parts the game puts around its forms: the picture, title bar and label of a dialog,
 * the corner position of a game form, and the question before the main title bar is hidden.
 * Pictures come from a lookup set by the test and answers from a scripted port, so neither picture
 * files nor a player are needed.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "ui/controls/colors.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/smooth_label.h"
#include "ui/frame/form_chrome.h"
#include "ui/frame/master_form.h"
#include "ui/pictures/frame_pictures.h"
#include "world/scripted_ui_port.h"

namespace kvr::test {

TEST(FormChrome, DialogFrameAddsPictureTitleBarAndLabel) {
    std::vector<std::string> asked;
    // The lookup notes each name asked for and captures a local list, so it is taken out again at
    // the end of the test.
    setBackgroundLookup([&](const std::string& name) {
        asked.push_back(name);
        QPixmap p(10, 10);
        p.fill(Qt::red);
        return p;
    });
    const struct {
        // The special picture goes with the exact title only: "Zlatý míč 2026" gets the ordinary
        // one.
        const char* title;
        const char* picture;
    } cases[] = {{"Smlouva", "dialog"}, {"Zlatý míč", "goldenball_dialog"}, {"Zlatý míč 2026", "dialog"}};
    for (const auto& c : cases) {
        asked.clear();
        QWidget form;
        form.resize(480, 235);
        auto registry = buildDialogFrame(&form, QString::fromUtf8(c.title));
        ASSERT_EQ(registry->count(), 3);
        EXPECT_EQ(asked, std::vector<std::string>{c.picture}) << c.title;
        auto* pozadi = registry->find<PictureBox>("pozadi");
        ASSERT_NE(pozadi, nullptr);
        // One pixel of the form stays free all round: 480 - 2 = 478 wide, and below the 38 pixel
        // bar 235 - 39 - 1 = 195 high.
        EXPECT_EQ(pozadi->geometry(), QRect(1, 39, 478, 195));
        QWidget* lista = registry->findByName("lista");
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(lista->geometry(), QRect(1, 1, 478, 38));
        auto* label = registry->find<TSmoothLabel>("listaTitle");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->caption(), QString::fromUtf8(c.title));
        EXPECT_EQ(label->geometry(), QRect(0, 6, 478, 33));
        EXPECT_EQ(form.palette().color(QPalette::Window), bgr(0xDC9145));
        registry.reset();  // the dialog closes: its chrome goes
        // No event loop runs here, so widgets waiting for deferred deletion go only when those
        // events are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(form.findChild<QWidget*>("lista"), nullptr);
    }
    setBackgroundLookup(nullptr);
}

TEST(FormChrome, GameFormsSitAtTheContentCorner) {
    QWidget panel;
    QWidget form(&panel);
    form.move(40, 50);
    prepareGameForm(&form);
    EXPECT_EQ(form.pos(), QPoint(0, 0));
    EXPECT_EQ(form.windowTitle(), "Kelvora");
    EXPECT_EQ(formTag(&form), 1);
}

TEST(FormChrome, HidingTheTitleBarAsksFirst) {
    TMasterForm frame;
    ScopedScriptedPort port;
    port.answers = {"Ne", "Ano"};
    frame.hidebarClick();
    EXPECT_TRUE(frame.titleBarShown());
    frame.hidebarClick();
    EXPECT_FALSE(frame.titleBarShown());
    ASSERT_EQ(port.boxes.size(), 2u);
    EXPECT_EQ(port.boxes[0].title, "Skrýt záhlaví");
    EXPECT_EQ(port.boxes[0].button2, "Ne");
}

}  // namespace kvr::test
