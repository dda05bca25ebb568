// The memory of a game played from the main screen: a club's career on the sample world, pressed
// through a season and its end from the main game screen on Qt's offscreen platform, the screen
// redrawn and painted after every press as the player sees it. Prints the resident memory every ten
// presses; a program that keeps what its screens showed grows here.
//
//   bench_play_memory [presses]
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_measure.h"
#include "bench_screens.h"
#include "bench_world.h"
#include "core/error.h"
#include "core/random.h"
#include "mainscreen/continue_press.h"
#include "mainscreen/screens/main_screen.h"
#include "newgame/screens/country_picker_screen.h"
#include "ui/controls/fonts.h"
#include "ui/frame/forms.h"
#include "ui/frame/qt_ui_port.h"
#include "ui/pictures/picture_cache.h"
#include "ui/screens/wait_screen.h"
#include "world/formatting.h"
#include "world/game_id.h"
#include "world/io/world_loader.h"
#include "world/picture_files.h"
#include "world/program_folders.h"
#include "world/scripted_ui_port.h"
#include "world/world_state.h"

namespace fs = std::filesystem;

namespace {

using kvr::bench::heapMegabytes;
using kvr::bench::residentMegabytes;

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kvr::installFonts();
    const int presses = argc > 1 ? std::max(10, std::atoi(argv[1])) : 150;
    const fs::path root = fs::temp_directory_path() / ("kvr_bench_play_memory_" + std::to_string(::getpid()));
    kvr::setRandomizeSource([] { return 20260601u; });
    kvr::setUnixTimeSource([] { return int64_t(1767225600); });
    kvr::setNewGameIdSource([] { return std::string("1234567"); });
    int code = 0;
    try {
        const fs::path world = root / "world";
        if (!kvr::bench::generateWorld(world, 1)) throw kvr::Error("the generator failed");
        fs::create_directories(root / "user");
        kvr::programFolders().programFolder = world.string() + "/";
        kvr::programFolders().userFolder = (root / "user").string() + "/";
        if (const std::string error = kvr::loadProgramPictures(world); !error.empty())
            throw kvr::Error(error);
        kvr::resetWorld();
        kvr::loadWorldDatabase(world);
        kvr::initGraphicsFolder(kvr::world(), world);
        kvr::world().userFolder = kvr::programFolders().userFolder;

        kvr::bench::Screens screens;
        kvr::Thlmenuf* main = screens.main;
        const std::string club = kvr::world().leagues.at(1).clubs.at(1).key.str();
        if (!kvr::setUpChosenTeam(club)) throw kvr::Error("the set-up failed");
        kvr::installSeasonEnd();
        // The presses answer their questions as a player who confirms everything would.
        kvr::ScriptedUiPort answers;
        kvr::installUiPort(&answers);
        const double start = residentMegabytes();
        std::printf("presses  resident MB  heap MB  objects  (day 0: %.1f MB, heap %.1f MB)\n", start,
                    heapMegabytes());
        int seasonEnds = 0;
        for (int i = 1; i <= presses; ++i) {
            // Each press is delivered from the event loop, as the button's click is in the game: the
            // controls a refresh replaces are deleted by the loop once it has finished with them.
            kvr::ContinueResult r;
            QEventLoop loop;
            QTimer::singleShot(0, &loop, [&] {
                r = kvr::continuePress();
                if (r.outcome != kvr::ContinueOutcome::careerOver) {
                    main->refreshMainScreen();
                    (void)screens.panel.grab();
                }
                QTimer::singleShot(0, &loop, &QEventLoop::quit);
            });
            loop.exec();
            if (r.outcome == kvr::ContinueOutcome::seasonEnded) ++seasonEnds;
            if (r.outcome == kvr::ContinueOutcome::careerOver) break;
            if (i % 10 == 0)
                std::printf("%7d  %11.1f  %7.1f  %7d  season %d, day %d\n", i, residentMegabytes(),
                            heapMegabytes(), int(main->findChildren<QObject*>().size()),
                            kvr::world().seasonIndex + 1, kvr::world().dayIndex);
        }
        std::printf("grown by %.1f MB over %d presses and %d season ends\n", residentMegabytes() - start,
                    presses, seasonEnds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_play_memory: %s\n", e.what());
        code = 1;
    }
    kvr::clearPictureArrays(kvr::world());
    kvr::clearPictureCache();
    fs::remove_all(root);
    return code;
}
