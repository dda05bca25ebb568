#pragma once
// The wait screen and the main game screen of the program, in a content panel of the screen's size,
// with the program's own dialogs answering: what the benchmarks that play or show the game set up.
#include <QWidget>

#include "mainscreen/screens/main_screen.h"
#include "ui/frame/forms.h"
#include "ui/frame/qt_ui_port.h"
#include "ui/screens/wait_screen.h"

namespace kvr::bench {

struct Screens {
    QWidget panel;
    kvr::Tioform* wait = nullptr;
    kvr::Thlmenuf* main = nullptr;
    kvr::QtUiPort port;
    Screens() {
        panel.resize(1280, 720);
        panel.show();
        wait = new kvr::Tioform(&panel);
        main = new kvr::Thlmenuf(&panel);
        kvr::forms().ioform = wait;
        kvr::forms().hlmenuf = main;
        kvr::installUiPort(&port);
    }
    ~Screens() {
        kvr::installUiPort(nullptr);
        kvr::forms().ioform = nullptr;
        kvr::forms().hlmenuf = nullptr;
    }
    Screens(const Screens&) = delete;
    Screens& operator=(const Screens&) = delete;
};

}  // namespace kvr::bench
