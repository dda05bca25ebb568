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

void showPlainMessage(QMessageBox::Icon icon, const QString& title, const QString& text) {
    if (messageHandler()) {
        messageHandler()(icon, title, text);
        return;
    }
    ModalScope modal;
    QMessageBox box(icon, title, text, QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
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
