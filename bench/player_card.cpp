// The player card for every player of the user's squad and of a club of another league, and the
// transfers overview with ten outside sellers. On Qt's offscreen platform unless a display is asked
// for.
//
//   bench_player_card [runs] [scale]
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
#include "market/negotiation_slots.h"
#include "market/screens/transfers_overview_screen.h"
#include "squad/screens/player_card.h"
#include "support/test_game.h"
#include "ui/controls/fonts.h"
#include "ui/frame/qt_ui_port.h"
#include "ui/pictures/picture_cache.h"
#include "world/lookups.h"
#include "world/picture_files.h"
#include "world/program_folders.h"
#include "world/team_store.h"
#include "world/world_state.h"

namespace fs = std::filesystem;

namespace {

// The steady clock never jumps with changes of the system time; the result keeps fractions of a
// millisecond.
double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Takes the times by value, so the sort leaves the caller's order alone. For an even count the
// median is the upper middle one: with 4 times it is index 2, the third smallest. The goal is only
// printed beside the result; missing it does not change the exit code.
void report(const char* what, std::vector<double> times, double goal) {
    // Nothing was measured, as when no club of another league was found; times.back() needs at
    // least one entry.
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    std::printf("%-48s median %7.2f ms  worst %7.2f ms  (goal %.0f ms, %zu runs)\n", what,
                times[times.size() / 2], times.back(), goal, times.size());
}

// The card of each player of the team, opened and painted.
void cards(kvr::ThracF& card, const kvr::Ttym& team, int viewMode, std::vector<double>& times) {
    for (int s = 1; s <= kvr::kSquadSize; ++s) {
        // Slots count from 1, and one without a name holds no player, so it adds no sample.
        if (team.players[size_t(s)].name.empty()) continue;
        const auto t0 = std::chrono::steady_clock::now();
        // The clock already runs here, so copying the team into the card counts towards its time.
        card.team = team;
        card.slot = s;
        card.viewMode = viewMode;
        card.openCard();
        (void)card.grab();
        times.push_back(msSince(t0));
        // Closed after the time is taken, so closing is not measured; the same card object then
        // serves the next player.
        card.closeSilently();
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform plugin when constructed. A
    // platform set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kvr::installFonts();
    // atoi gives 0 for text that is no number, so "abc", "0" and "-3" all mean 1 run; without an
    // argument there are 5.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int scale = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    // The process id keeps the folders of benchmarks running side by side apart.
    const fs::path root = fs::temp_directory_path() / ("kvr_bench_card_" + std::to_string(::getpid()));
    kvr::setUnixTimeSource([] { return kvr::test::kTestClock; });
    int code = 0;
    try {
        if (!kvr::bench::generateWorld(root, scale)) throw kvr::Error("the generator failed");
        if (const std::string error = kvr::loadProgramPictures(root); !error.empty()) throw kvr::Error(error);
        kvr::programFolders().programFolder = root.string() + "/";
        kvr::test::setUpTestGame(root);
        kvr::World& w = kvr::world();
        kvr::QtUiPort port;
        kvr::installUiPort(&port);
        QWidget panel;
        panel.resize(1280, 720);
        panel.show();
        kvr::ThracF card(&panel);

        // A club of another league: the first stored club that is not in the league slots.
        kvr::Ttym other;
        // If no club qualifies, other keeps its empty key, and the loop over the runs then skips
        // its cards.
        for (const auto& [key, stored] : w.teamStore) {
            if (kvr::activeSlotOfTeam(key) > 0 || stored->team().players[1].name.empty()) continue;
            other = stored->team();
            break;
        }
        // A copy: the purchases below are opened with it, and each overview is given it.
        kvr::Ttym user = w.leagueTeams[size_t(w.userTeamSlot)];
        std::vector<double> first, own, outside;
        {
            // The first card is timed apart, before the loops, so that one-time costs do not fall
            // into the later samples. Its list holds one time, so its median and worst are equal.
            const auto t0 = std::chrono::steady_clock::now();
            card.team = user;
            card.slot = 1;
            card.viewMode = 0;
            card.openCard();
            (void)card.grab();
            first.push_back(msSince(t0));
            card.closeSilently();
        }
        for (int i = 0; i < runs; ++i) {
            cards(card, user, 0, own);
            if (!other.key.empty()) cards(card, other, 2, outside);
        }

        // Ten purchases from clubs outside the league.
        std::vector<std::string> sellers;
        for (const auto& [key, stored] : w.teamStore) {
            if (sellers.size() == 10) break;
            // The fifth player is the one bought, so a club without him is passed over; the list
            // may end with fewer than ten.
            if (kvr::activeSlotOfTeam(key) > 0 || stored->team().players[5].name.empty()) continue;
            sellers.push_back(key);
            kvr::openPurchase(user, key, "zzz9", stored->team().players[5].name.str(), 1000);
        }
        std::vector<double> overview;
        // A pass gives one sample here but one per player for the cards, hence three times the
        // runs: 15 by default.
        for (int i = 0; i < runs * 3; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            // Built anew in each pass with the clock running, so construction counts, unlike for
            // the reused card.
            auto* o = new kvr::Tobchodyf(&panel);
            o->team = user;
            o->show();
            (void)o->grab();
            overview.push_back(msSince(t0));
            o->zpetbClick();
            // Otherwise the overviews would pile up until the panel is destroyed.
            delete o;
        }
        // The card counts are samples, not players: 20 named players over 5 runs print as 100.
        std::printf("scale %d: %zu cards of the user's club, %zu of %s, overview with %zu outside sellers\n",
                    scale, own.size(), outside.size(), other.key.str().c_str(), sellers.size());
        report("first card (plain background: no photos in the world)", first, 30);
        report("card of the user's club", own, 8);
        report("card of a club of another league", outside, 8);
        report("transfers overview opened and painted", overview, 25);
        kvr::installUiPort(nullptr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_player_card: %s\n", e.what());
        code = 1;
    }
    // Reached after success and after a caught error alike, while app still exists.
    kvr::clearPictureArrays(kvr::world());
    kvr::clearPictureCache();
    fs::remove_all(root);
    return code;
}
