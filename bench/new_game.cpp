// A new game from the team the player has chosen to the main game screen painted, and the set-up
// alone (the world database already loaded): the default sample world and a larger one, for a club
// of the strongest league and for a national team. On Qt's offscreen platform unless a display is
// asked for.
//
//   bench_new_game [scale]
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_screens.h"
#include "bench_world.h"
#include "core/error.h"
#include "core/random.h"
#include "mainscreen/screens/main_screen.h"
#include "newgame/screens/country_picker_screen.h"
#include "season/new_game.h"
#include "ui/controls/fonts.h"
#include "ui/frame/forms.h"
#include "ui/frame/qt_ui_port.h"
#include "ui/pictures/picture_cache.h"
#include "ui/screens/wait_screen.h"
#include "world/formatting.h"
#include "world/io/world_loader.h"
#include "world/picture_files.h"
#include "world/program_folders.h"
#include "world/world_state.h"

namespace fs = std::filesystem;

namespace {

// The first club of the first league, or the country of the first league.
std::string keyToCoach(bool national) {
    const kvr::World& w = kvr::world();
    const kvr::Tliga& league = w.leagues.at(1);
    return national ? league.country.str() : league.clubs.at(1).key.str();
}

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void loadDatabase(const fs::path& folder) {
    kvr::resetWorld();
    kvr::loadWorldDatabase(folder);
    kvr::initGraphicsFolder(kvr::world(), folder);
}

kvr::NewGameOptions optionsFor(const fs::path& folder) {
    kvr::NewGameOptions options;
    options.programFolder = folder;
    options.makeGameId = [] { return std::string("1234567"); };
    return options;
}

// The set-up alone, headless.
void measureSetUp(const char* name, const fs::path& folder, int runs, bool national) {
    std::vector<double> times;
    size_t clubs = 0;
    for (int i = 0; i < runs; ++i) {
        loadDatabase(folder);
        clubs = kvr::world().teamStore.size();
        const std::string key = keyToCoach(national);
        const auto t0 = std::chrono::steady_clock::now();
        kvr::setUpWorld(kvr::world(), key, optionsFor(folder));
        times.push_back(msSince(t0));
    }
    std::printf("%-14s %-9s %5zu clubs: set-up alone        median %7.1f ms (%d runs)\n", name,
                national ? "national" : "club", clubs, median(times), runs);
}

// From the chosen key to the main game screen painted: the wait screen, the set-up, the screen's
// show with its redraw, and one paint of the whole panel.
void measureToMainScreen(const char* name, const fs::path& folder, int runs, bool national) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        loadDatabase(folder);
        kvr::programFolders().programFolder = folder.string() + "/";
        kvr::bench::Screens screens;
        const std::string key = keyToCoach(national);
        const auto t0 = std::chrono::steady_clock::now();
        if (!kvr::setUpChosenTeam(key)) throw kvr::Error("the set-up failed");
        if (!screens.main->isVisible()) throw kvr::Error("the main screen is not shown");
        (void)screens.panel.grab();
        QCoreApplication::processEvents();
        times.push_back(msSince(t0));
    }
    std::printf("%-14s %-9s to the main screen painted  median %7.1f ms (%d runs)\n", name,
                national ? "national" : "club", median(times), runs);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kvr::installFonts();
    const int largeScale = argc > 1 ? std::max(2, std::atoi(argv[1])) : 4;
    const fs::path root = fs::temp_directory_path() / ("kvr_bench_new_game_" + std::to_string(::getpid()));
    const fs::path small = root / "default", large = root / "large";
    kvr::setRandomizeSource([] { return 20260601u; });
    kvr::setUnixTimeSource([] { return int64_t(1767225600); });
    int code = 0;
    try {
        if (!kvr::bench::generateWorld(small, 1) || !kvr::bench::generateWorld(large, largeScale))
            throw kvr::Error("the generator failed");
        // The pictures are the start-up's: read once, as the title screen reads them.
        if (const std::string error = kvr::loadProgramPictures(small); !error.empty())
            throw kvr::Error(error);
        const std::string largeName = "scale " + std::to_string(largeScale);
        for (bool national : {false, true}) {
            measureToMainScreen("default world", small, 7, national);
            measureSetUp("default world", small, 7, national);
            measureToMainScreen(largeName.c_str(), large, 5, national);
            measureSetUp(largeName.c_str(), large, 5, national);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_new_game: %s\n", e.what());
        code = 1;
    }
    kvr::clearPictureArrays(kvr::world());
    kvr::clearPictureCache();
    fs::remove_all(root);
    return code;
}
