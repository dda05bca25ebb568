// The career history's screens over a history of fifty seasons (the test game's seasons repeated):
// the overview opened and painted, one season switch of the report (graph, rings, bars, grids) and
// the hall of fame opened and painted. On Qt's offscreen platform unless a display is asked for.
//
//   bench_career_screens [runs]
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "bench_world.h"
#include "core/error.h"
#include "newgame/screens/career_overview_screen.h"
#include "newgame/screens/hall_of_fame_screen.h"
#include "newgame/screens/season_report_screen.h"
#include "support/test_game.h"
#include "ui/controls/fonts.h"
#include "ui/frame/qt_ui_port.h"
#include "ui/pictures/picture_cache.h"
#include "world/formatting.h"
#include "world/picture_files.h"
#include "world/program_folders.h"
#include "world/world_state.h"

namespace fs = std::filesystem;

namespace {

// The steady clock never jumps when the system time is set, so a difference of two readings is a
// true duration; the milliseconds keep their fraction.
double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Takes the samples by value, so the sorting leaves the caller's vector as it was. There must be
// at least one sample. The median is the element at size / 2: of 15 samples the eighth smallest,
// of an even number the upper of the middle two.
void report(const char* what, std::vector<double> times, double goal) {
    std::sort(times.begin(), times.end());
    std::printf("%-44s median %7.2f ms  worst %7.2f ms  (goal %.0f ms, %zu runs)\n", what,
                times[times.size() / 2], times.back(), goal, times.size());
}

// Fifty seasons: the test game's two seasons repeated, positions and a full league table in each.
void makeHistory() {
    kvr::World& w = kvr::world();
    // A copy, because the list is cleared next and refilled from it; it must hold at least two
    // seasons for the alternating index below.
    const std::vector<kvr::Tsezona> base = w.seasons;
    w.seasons.clear();
    for (int i = 0; i < 50; ++i) {
        kvr::Tsezona s = base[size_t(i % 2)];
        // The same place in all 34 entries of a season, running from 1 to 16 over the seasons:
        // season 0 gets 1, season 15 gets 16, season 16 gets 1 again.
        s.positionHistory.assign(34, uint8_t(1 + i % 16));
        // Adds 17 rows to whatever the copied table already holds. The team index wraps within 1
        // to 16: r = 2 takes team 3, r = 15 team 16, r = 16 team 1.
        for (int r = 2; r <= 18; ++r)
            s.leagueTable.push_back({w.leagueTeams[size_t(1 + r % 16)].id, 40 - r, "20:20", 5, 5, 5});
        // Ratings cycle through 1 to 5; the last season, the current one, keeps 0.
        s.rating = i < 49 ? int8_t(1 + i % 5) : 0;
        w.seasons.push_back(s);
    }
    w.seasonIndex = 49;
}

// The grab renders the form at once, so a caller's timing includes the painting and not just the
// request for it. The caller must pass the form to closeForm.
template <typename Form>
Form* shown(QWidget& panel) {
    auto* form = new Form(&panel);
    form->show();
    (void)form->grab();
    QCoreApplication::processEvents();
    return form;
}

template <typename Form>
void closeForm(Form* form) {
    form->goBack();
    delete form;
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform when it is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kvr::installFonts();
    // Text that is no number counts as 0 and is raised to 3, so report never gets an empty list.
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    const fs::path root = fs::temp_directory_path() / ("kvr_bench_career_" + std::to_string(::getpid()));
    kvr::setUnixTimeSource([] { return kvr::test::kTestClock; });
    int code = 0;
    try {
        if (!kvr::bench::generateWorld(root, 1)) throw kvr::Error("the generator failed");
        if (const std::string error = kvr::loadProgramPictures(root); !error.empty()) throw kvr::Error(error);
        kvr::programFolders().programFolder = root.string() + "/";
        kvr::test::setUpTestGame(root);
        // Needs the seasons that setUpTestGame has just put into the world.
        makeHistory();
        kvr::QtUiPort port;
        kvr::installUiPort(&port);
        QWidget panel;
        panel.resize(1280, 720);
        panel.show();

        std::vector<double> overview, fame, switches;
        for (int i = 0; i < runs; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            auto* o = shown<kvr::Tkarf>(panel);
            overview.push_back(msSince(t0));
            closeForm(o);
            t0 = std::chrono::steady_clock::now();
            auto* h = shown<kvr::TtrophiesF>(panel);
            fame.push_back(msSince(t0));
            closeForm(h);
        }
        auto* r = new kvr::TkarSeasonf(&panel);
        r->shownSeason = 0;
        r->show();
        QCoreApplication::processEvents();
        for (int i = 0; i < runs * 3; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            // Starts at season 1, as season 0 is already shown, and wraps after 48: the default 45
            // switches show seasons 1 to 45, each different from the one before.
            r->fillSeason((i + 1) % 49);
            (void)r->grab();
            switches.push_back(msSince(t0));
        }
        closeForm(r);
        report("career overview opened and painted", overview, 150);
        report("season report: one season switch, painted", switches, 40);
        report("hall of fame opened and painted", fame, 150);
        kvr::installUiPort(nullptr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_career_screens: %s\n", e.what());
        code = 1;
    }
    // Reached after success and failure alike; the panel and its screens ended with the try block.
    kvr::clearPictureArrays(kvr::world());
    kvr::clearPictureCache();
    fs::remove_all(root);
    return code;
}
