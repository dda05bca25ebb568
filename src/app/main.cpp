// Program entry: one running copy, the folders, the persistent screens and the event loop.
#include <QDir>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <string_view>

#include "mainscreen/saved_game.h"
#include "mainscreen/screens/main_screen.h"
#include "match/match_screen_port.h"
#include "match/screens/developer_screenshots.h"
#include "match/screens/match_screen.h"
#include "squad/screens/player_card.h"
#include "ui/controls/fonts.h"
#include "ui/frame/app_errors.h"
#include "ui/frame/forms.h"
#include "ui/frame/frame_hooks.h"
#include "ui/frame/master_form.h"
#include "ui/frame/plain_message.h"
#include "ui/frame/qt_ui_port.h"
#include "ui/frame/screen_openers.h"
#include "ui/frame/single_instance.h"
#include "ui/frame/translations.h"
#include "ui/screens/title_screen.h"
#include "ui/screens/wait_screen.h"
#include "ui/squad/kit_pictures.h"
#include "world/io/world_loader.h"
#include "world/program_folders.h"
#include "world/world_state.h"

int main(int argc, char** argv) {
    // The application object comes first because applicationDirPath() and the widgets below need
    // it to exist.
    kvr::KvrApplication app(argc, argv);
    QApplication::setApplicationName("Kelvora");
    if (!kvr::installCzechTranslations(app))
        std::fprintf(stderr, "kelvora: Qt's Czech translation (qtbase_cs.qm) is missing\n");

    kvr::SingleInstance instance("KELVORA_RUNNING");
    // This check stands before the folders are chosen and the screens created, so a second copy
    // ends without doing either.
    if (!instance.acquire()) return 0;  // the running copy has been asked to come to the front

    const bool portable = kvr::hasPortableSwitch(argc, argv);
    // Developer switches: "-benchmark-startup" ends the program after loading; "-screenshots DIR"
    // writes the match screens' README pictures into DIR and ends.
    QString screenshotFolder;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "-benchmark-startup") kvr::exitAfterLoading = true;
        // The folder is taken with ++i, so it is not examined as a switch itself. A "-screenshots"
        // at the very end has no folder and is ignored, and the program then starts normally.
        if (std::string_view(argv[i]) == "-screenshots" && i + 1 < argc)
            screenshotFolder = QString::fromLocal8Bit(argv[++i]);
    }
    kvr::programFolders() =
        kvr::chooseFolders(QCoreApplication::applicationDirPath().toStdString(),
                           QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString(),
                           QDir::tempPath().toStdString(), portable);
    // The world gets its own copies of the folders, so this has to follow the choice above.
    kvr::world().userFolder = kvr::programFolders().userFolder;
    kvr::world().tempFolder = kvr::programFolders().tempFolder;
    kvr::installWorldDatabaseLoader(kvr::programFolders().programFolder);
    kvr::installFatalSignalHandler();
    kvr::installFonts();
    if (portable && kvr::programFolders().userFolderCreated)
        kvr::showPlainMessage(
            QMessageBox::Information, "Kelvora",
            QString::fromStdString("Portable verze, vytvarim adresar: " + kvr::programFolders().userFolder));

    // Both ports are locals installed by address. They must outlive the event loop and are
    // uninstalled with nullptr before main returns.
    kvr::QtUiPort port;
    kvr::installUiPort(&port);
    kvr::QtMatchScreenPort matchScreen;
    kvr::installMatchScreenPort(&matchScreen);
    kvr::installPlayerBadgeSource();
    // Ctrl+S, Ctrl+L and the title screen's load button.
    kvr::frameHooks().saveGame = [](const std::string& path) { return kvr::saveGame(path); };
    kvr::frameHooks().loadSavedGame = [](const std::string& path) { return kvr::loadSavedGame(path); };
    kvr::installScreenOpeners();

    // The persistent screens, in their order of creation; they live until the program ends.
    kvr::TMasterForm frame;
    QObject::connect(&instance, &kvr::SingleInstance::activationRequested, &frame,
                     &kvr::TMasterForm::bringToFront);
    // The screens are locals declared after the frame, so they are destroyed before it, the last
    // one first. Were the frame to go first, a Qt parent would delete its children, which here are
    // stack objects. Each address is entered in forms() as soon as its screen exists.
    kvr::Tmf titleScreen(frame.contentPanel());
    kvr::forms().mf = &titleScreen;
    kvr::Tioform waitScreen(frame.contentPanel());
    kvr::forms().ioform = &waitScreen;
    kvr::Thlmenuf mainScreen(frame.contentPanel());
    kvr::forms().hlmenuf = &mainScreen;
    kvr::ThracF playerCard(frame.contentPanel());
    kvr::forms().hracF = &playerCard;
    QObject::connect(&frame, &kvr::TMasterForm::titleScreenRequested, &titleScreen, &QWidget::show);

    frame.show();
    QTimer screenshots;
    if (!screenshotFolder.isEmpty()) {
        // Looks every 100 ms whether loading is over, as the pictures need a loaded world. The
        // timer is stopped before they are taken, so that no later timeout starts a second set.
        QObject::connect(&screenshots, &QTimer::timeout, &app, [&] {
            if (!titleScreen.loaded()) return;
            screenshots.stop();
            const std::string error = kvr::takeMatchScreenshots(screenshotFolder.toStdString());
            if (!error.empty()) std::fprintf(stderr, "kelvora: screenshots: %s\n", error.c_str());
            // Ends app.exec() below with this code, which main then returns: 0 when the pictures
            // were written, 1 on an error.
            QCoreApplication::exit(error.empty() ? 0 : 1);
        });
        screenshots.start(100);
    }
    const int code = app.exec();

    // The hooks, openers, ports and form pointers are cleared while the screens and ports still
    // exist. The locals are destroyed only after the return, and nothing global should point to
    // them by then.
    kvr::frameHooks() = kvr::FrameHooks{};
    kvr::clearScreenOpeners();
    kvr::installMatchScreenPort(nullptr);
    kvr::installUiPort(nullptr);
    kvr::resetForms();
    return code;
}
