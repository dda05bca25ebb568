#include "ui/frame/plain_message.h"

#include <QApplication>

#include "ui/frame/frame_hooks.h"
#include "ui/frame/modal.h"
#include "world/world_state.h"

namespace kvr {
namespace {

PlainMessageHandler& messageHandler() {
    static PlainMessageHandler handler;
    return handler;
}

std::function<void(int)>& exitHandler() {
    static std::function<void(int)> handler;
    return handler;
}

}  // namespace

FrameHooks& frameHooks() {
    static FrameHooks hooks;
    return hooks;
}

bool frameBusy() {
    const World& w = world();
    return w.matchRunning || w.newGameSetupRunning || w.savingInProgress;
}

QString breakableText(const QString& text) {
    // A zero-width space is a place where the box's word wrap may break a line; it is put after
    // each slash of a long word and every 40 characters of a word without one.
    constexpr int kLongWord = 40;
    const QChar zws(0x200B);
    QString out;
    int run = 0;  // characters since the last place a line may break
    for (const QChar c : text) {
        out += c;
        if (c.isSpace()) {
            run = 0;
            continue;
        }
        ++run;
        if ((c == '/' || c == '\\') || run >= kLongWord) {
            if (!c.isHighSurrogate()) {
                out += zws;
                run = 0;
            }
        }
    }
    return out;
}

std::unique_ptr<QMessageBox> makePlainMessageBox(QMessageBox::Icon icon, const QString& title,
                                                 const QString& text, const QString& detail) {
    auto box = std::make_unique<QMessageBox>(icon, title, breakableText(text), QMessageBox::Ok);
    if (!detail.isEmpty()) box->setInformativeText(breakableText(detail));
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    return box;
}

void showPlainMessage(QMessageBox::Icon icon, const QString& title, const QString& text,
                      const QString& detail) {
    if (messageHandler()) {
        messageHandler()(icon, title, text, detail);
        return;
    }
    ModalScope modal;
    makePlainMessageBox(icon, title, text, detail)->exec();
}

void setPlainMessageHandler(PlainMessageHandler handler) {
    messageHandler() = std::move(handler);
}

void requestApplicationExit(int code) {
    if (exitHandler()) {
        exitHandler()(code);
        return;
    }
    QCoreApplication::exit(code);
}

void setApplicationExitHandler(std::function<void(int)> handler) {
    exitHandler() = std::move(handler);
}

}  // namespace kvr
