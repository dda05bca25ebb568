#include "ui/frame/qt_ui_port.h"

#include <algorithm>

#include "ui/controls/progress_bar.h"
#include "ui/frame/master_form.h"
#include "ui/frame/message_box.h"
#include "ui/screens/title_screen.h"
#include "ui/screens/wait_screen.h"

namespace kvr {

std::string QtUiPort::messageBox(const Ttym* team, int playerSlot, const std::string& title,
                                 const std::string& text, const std::string& button1,
                                 const std::string& button2, const std::string& button3) {
    return runMessageBox(team, playerSlot, title, text, button1, button2, button3);
}

bool QtUiPort::beginWaitScreen(int mode) {
    if (!ioform) return false;
    const bool wasUp = ioform->isVisible();
    if (wasUp) {
        if (mode == Tioform::SaveWait) ioform->showPicture("wait_save");
    } else {
        ioform->waitMode = uint8_t(mode);
        ioform->show();
    }
    ioform->bar->setPosition(0);
    ioform->bar->show();
    ioform->repaint();
    return wasUp;
}

void QtUiPort::setWaitProgress(int percent) {
    if (ioform) ioform->bar->setPosition(std::clamp(percent, 0, 100));
}

void QtUiPort::endWaitScreen(bool wasUp) {
    if (!ioform || wasUp) return;
    ioform->bar->hide();
    waitScreenMayClose = true;
    ioform->close();
}

void QtUiPort::showMainGameScreen() {
    QWidget* mainScreen = MasterForm ? MasterForm->mainScreen.data() : nullptr;
    if (!mainScreen) {
        showMessageBox("Nahrát hru", "Hra je nahraná, ale hlavní obrazovka hry zatím není hotová.", "OK");
        return;
    }
    if (mf) mf->hide();
    mainScreen->show();
    mainScreen->raise();
}

}  // namespace kvr
