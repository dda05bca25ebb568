// The competition screens on a mid-season game of the sample world, default and four times larger:
// the viewer opened and painted on every competition of the season, each stage, round and
// statistics change painted, the season programme, both coefficient screens, and the final tables
// on a world past its first season end. Medians on Qt's offscreen platform unless a display is
// asked for.
//
//   bench_competition_screens [runs]
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench_world.h"
#include "competitions/coefficient_tables.h"
#include "competitions/registry.h"
#include "competitions/screens/coefficient_screens.h"
#include "competitions/screens/competition_viewer.h"
#include "competitions/screens/final_tables_screen.h"
#include "competitions/screens/programme_screen.h"
#include "core/error.h"
#include "core/random.h"
#include "mainscreen/continue_press.h"
#include "season/headless_run.h"
#include "season/new_game.h"
#include "squad/team_screen_rules.h"
#include "ui/controls/fonts.h"
#include "ui/frame/qt_ui_port.h"
#include "ui/pictures/picture_cache.h"
#include "world/io/world_loader.h"
#include "world/lookups.h"
#include "world/picture_files.h"
#include "world/program_folders.h"
#include "world/scripted_ui_port.h"
#include "world/world_state.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

struct Figures {
    std::vector<double> times;
    void add(double ms) { times.push_back(ms); }
};

// Prints nothing for an empty list, which has no median. OVER depends on the median alone, so one
// slow sample does not raise it; the goal arrives already scaled for the world's size.
void report(const std::string& what, Figures f, double goal) {
    if (f.times.empty()) return;
    std::sort(f.times.begin(), f.times.end());
    const double median = f.times[f.times.size() / 2];
    std::printf("%-46s median %7.2f ms  worst %7.2f ms  (goal %.0f ms, %zu samples)%s\n", what.c_str(),
                median, f.times.back(), goal, f.times.size(), median > goal ? "  OVER" : "");
}

// Renders the form synchronously and then handles the events that are waiting, so both fall within
// the caller's timing.
void paint(QWidget* form) {
    (void)form->grab();
    QCoreApplication::processEvents();
}

// The setup runs between construction and show, so the form has its inputs before it is displayed.
// Whatever the setup computes, such as a coefficient table, counts towards the opening time.
template <typename Form, typename Setup>
Form* opened(QWidget& panel, Setup setup) {
    auto* form = new Form(&panel);
    setup(*form);
    form->show();
    paint(form);
    return form;
}

// Callers stop the clock first, so closing is not measured. Deleting each form keeps them from
// piling up as children of the panel from sample to sample.
template <typename Form>
void closeForm(Form* form) {
    form->goBack();
    delete form;
}

// Every competition the season has.
std::vector<kvr::TCup*> competitions(kvr::World& w) {
    std::vector<kvr::TCup*> cups;
    // Skips competitions the world lacks and those already listed, compared by pointer, so a
    // national competition that is also one of the fixed members is measured once, at its first
    // place in the list.
    auto add = [&](kvr::TCup* c) {
        if (c && std::find(cups.begin(), cups.end(), c) == cups.end()) cups.push_back(c);
    };
    // The pointers are borrowed: the world keeps ownership, and the list is good only while those
    // competitions exist. The caller therefore builds it anew for each run.
    add(w.leagueCup.get());
    add(w.nationalCup.get());
    add(w.preseasonCup.get());
    for (auto& c : w.clubCups) add(c.get());
    add(kvr::seasonNationalCompetition(w));
    add(w.euroQualification.get());
    add(w.worldCup.get());
    add(w.euroCup.get());
    for (auto& c : w.worldCupQualifications) add(c.get());
    return cups;
}

// One complete pass over a world of the given scale: generate, load, play half a season, time the
// screens, play past the season end, time the final tables, clean up. Exceptions are caught here,
// so a failure at one scale does not keep the other from running.
void runWorld(int scale, int runs) {
    const fs::path root =
        fs::temp_directory_path() /
        ("kvr_bench_competition_screens_" + std::to_string(::getpid()) + "_" + std::to_string(scale));
    // The larger world is allowed twice the time: a goal of 150 ms becomes 300 ms and one of 50 ms
    // becomes 100 ms.
    const double factor = scale == 1 ? 1.0 : 2.0;
    const std::string tag = scale == 1 ? "" : " (x" + std::to_string(scale) + ")";
    try {
        if (!kvr::bench::generateWorld(root, scale)) throw kvr::Error("the generator failed");
        if (const std::string error = kvr::loadProgramPictures(root); !error.empty()) throw kvr::Error(error);
        kvr::resetWorld();
        kvr::programFolders().programFolder = root.string() + "/";
        kvr::loadWorldDatabase(root);
        kvr::World& w = kvr::world();
        kvr::initGraphicsFolder(w, root);
        // A constant seed source, set before the game is set up, so that randomizing starts from
        // the same seed at both scales.
        kvr::setRandomizeSource([] { return 20261215u; });
        kvr::NewGameOptions options;
        options.programFolder = root;
        options.makeGameId = [] { return std::string("BENCH"); };
        // The checked access throws when the first league or its first club is missing, and the
        // handler below reports it.
        kvr::setUpWorld(w, w.leagues.at(1).clubs.at(1).key.str(), options);
        {
            // The scripted port answers while the days are simulated. It lives only in this block,
            // so it is uninstalled before the block ends.
            kvr::ScriptedUiPort scripted;
            kvr::installUiPort(&scripted);
            kvr::HeadlessRunOptions days;
            // Stops about mid-season, with rounds both played and still to come; a calendar of 365
            // days would give 182.
            days.maxDays = int32_t(w.calendar.size()) / 2;
            kvr::runHeadless(w, days);
            kvr::installUiPort(nullptr);
        }
        kvr::QtUiPort port;
        kvr::installUiPort(&port);
        QWidget panel;
        panel.resize(1280, 720);
        panel.show();

        Figures open, stage, round, stats, programme, countries, clubs;
        for (int run = 0; run < runs; ++run) {
            for (kvr::TCup* cup : competitions(w)) {
                auto t0 = Clock::now();
                auto* v = opened<kvr::TcupVisualF>(panel, [&](kvr::TcupVisualF& f) { f.cup = cup; });
                open.add(msSince(t0));
                // Only the first run goes through the stages, rounds and statistics; the later
                // runs add samples of the opening alone, which keeps the benchmark short.
                if (run == 0) {
                    const int stages = int(cup->info.stages.size());
                    for (int s = 0; s < stages; ++s) {
                        t0 = Clock::now();
                        v->showStage(s);
                        paint(v);
                        stage.add(msSince(t0));
                        // The viewer may settle on another stage than the one asked for. The
                        // change has been timed by then, but the rounds are skipped, since the
                        // count below belongs to stage s and not to the one shown.
                        if (s != v->shownStage()) continue;
                        // At most six rounds per stage, so long leagues do not dominate the
                        // samples: a stage of 34 rounds gives 6, one of 2 rounds gives 2.
                        const int rounds = std::min(6, int(cup->info.stages[size_t(s)].rounds));
                        for (int r = 0; r < rounds; ++r) {
                            t0 = Clock::now();
                            v->showRound(r);
                            paint(v);
                            round.add(msSince(t0));
                        }
                    }
                    // One sample per item and competition, taken on whatever stage and round the
                    // loops above left in the viewer.
                    for (int item = 1; item <= 5; ++item) {
                        t0 = Clock::now();
                        v->statisticsChanged(item);
                        paint(v);
                        stats.add(msSince(t0));
                    }
                }
                closeForm(v);
            }
            // Looked up before the clock starts, so the search for the team is not part of the
            // programme's figure.
            const kvr::Ttym* user = kvr::userTeam(w);
            auto t0 = Clock::now();
            auto* p = opened<kvr::TprogramF>(panel, [&](kvr::TprogramF& f) {
                f.request.teamId = user->id;
                f.request.countryCode = user->country.str();
            });
            programme.add(msSince(t0));
            closeForm(p);
            t0 = Clock::now();
            // The table is built inside the setup, so this figure covers the calculation as well
            // as the painting.
            auto* c = opened<kvr::TcoeffForm>(
                panel, [&](kvr::TcoeffForm& f) { f.table = kvr::countryCoefficientTable(w); });
            countries.add(msSince(t0));
            closeForm(c);
            // The country index is found outside the timing, while the club table made from it is
            // built inside.
            const int32_t country = kvr::countryIndex(w.currentLeague.country.str());
            t0 = Clock::now();
            auto* t = opened<kvr::TteamCoeffF>(panel, [&](kvr::TteamCoeffF& f) {
                f.countryIndex = country;
                f.table = kvr::clubCoefficientTable(w, country);
            });
            clubs.add(msSince(t0));
            closeForm(t);
        }
        report("viewer opened and painted" + tag, open, 150 * factor);
        report("viewer: stage change" + tag, stage, 50 * factor);
        report("viewer: round change" + tag, round, 50 * factor);
        report("viewer: statistics change" + tag, stats, 50 * factor);
        report("season programme opened and painted" + tag, programme, 150 * factor);
        report("country coefficients opened and painted" + tag, countries, 150 * factor);
        report("club coefficients opened and painted" + tag, clubs, 150 * factor);

        // The final tables of a world past its first season end.
        {
            // Simulating needs the scripted port again. At the end of the block the Qt port
            // returns instead of a null one, because more screens are opened afterwards.
            kvr::ScriptedUiPort scripted;
            kvr::installUiPort(&scripted);
            kvr::installSeasonEnd();
            kvr::HeadlessRunOptions season;
            season.seasonEnds = 1;
            // The days left in the calendar and one more, as an upper bound beside the single
            // season end: with 365 days and day index 182 it is 184.
            season.maxDays = int32_t(w.calendar.size()) - w.dayIndex + 1;
            kvr::runHeadless(w, season);
            kvr::installUiPort(&port);
        }
        Figures tables, country;
        for (int run = 0; run < runs; ++run) {
            auto t0 = Clock::now();
            auto* f = opened<kvr::Ttabulkyf>(panel, [](kvr::Ttabulkyf&) {});
            tables.add(msSince(t0));
            // The first run visits every country and the later ones only the first three, so the
            // samples lean towards the full tour.
            for (int i = 0; i < int(f->countries().size()) && (run == 0 || i < 3); ++i) {
                t0 = Clock::now();
                f->showCountryPage(i);
                paint(f);
                country.add(msSince(t0));
            }
            // This screen is left through its own button handler, so closeForm, which calls
            // goBack, is not used here.
            f->pokrbClick();
            delete f;
        }
        report("final tables opened and painted" + tag, tables, 150 * factor);
        report("final tables: country change" + tag, country, 50 * factor);
        kvr::installUiPort(nullptr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_competition_screens%s: %s\n", tag.c_str(), e.what());
    }
    // Runs after success and failure alike. The picture arrays are cleared through the current
    // world, so this comes before the reset that discards it; the next scale then starts without
    // this one's pictures.
    kvr::clearPictureArrays(kvr::world());
    kvr::clearPictureCache();
    kvr::resetWorld();
    fs::remove_all(root);
}

}  // namespace

int main(int argc, char** argv) {
    // Has to precede the QApplication, which reads the variable when it is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The grids' page log would drown the figures.
    QLoggingCategory::setFilterRules("kvr.grid.debug=false");
    kvr::installFonts();
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 7;
    // The scales run one after the other because both use the single global world.
    runWorld(1, runs);
    runWorld(4, runs);
    return 0;
}
