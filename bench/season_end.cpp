// The season's end, headless, single-threaded: a fifty-season career on the default world, every
// season checked as the career test checks it (the last day: every competition has its winner,
// accounts move with their lines; the end: leagues, squads, skills, ages, super cups, ...), with
// the time of the season ends alone and of the whole career, the peak memory and the heap in use
// after season 1, every tenth season and the last, and the count of competitions without a
// winner; then a few season ends on a world four times larger, for the ratio.
//
//   bench_season_end [--kind K] [--seed N] [--seasons N] [--large N] [--check-load] [--team-switch]
//                    [--digest]
//   bench_season_end [seasons] [large-world season ends]
//
// Kinds: "simulation" (the default: a club coach in batch simulation), "club" (a club manager who
// plays: the scripted user answers, renews, stays, and the market trades with him), "national"
// (the national coach of a country outside Europe, playing), "batch" (batch simulation that moves
// the user to another club every season). --large 0 leaves out the larger world. --check-load saves
// every day and reads the file back through the load (a soak: the load must take whatever play
// reaches). --team-switch takes the developer panel's team switch on day 30 of every season: a club's
// coach of a top league goes to his country, any other club's to another club of the league, a
// national coach to a club. --digest prints a digest of the saved game after every season's end, on a
// fixed clock: a change that should leave the season's end as it was leaves the digests as they were.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_measure.h"
#include "bench_world.h"
#include "mainscreen/developer_panel.h"
#include "mainscreen/saved_game.h"
#include "support/career_run.h"
#include "world/formatting.h"

namespace fs = std::filesystem;

namespace {

using kvr::bench::heapMegabytes;

enum class Kind { simulation, club, national, batch };

struct Options {
    Kind kind = Kind::simulation;
    uint32_t seed = kvr::test::CareerPlan{}.seed;
    int32_t seasons = 50;
    int32_t largeSeasons = 4;
    bool checkLoad = false;
    bool teamSwitch = false;
    bool digest = false;
};

const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::club:
            return "a club manager who plays";
        case Kind::national:
            return "a national coach outside Europe";
        case Kind::batch:
            return "batch simulation moving the user";
        default:
            return "a club coach in batch simulation";
    }
}

bool parseOptions(int argc, char** argv, Options& o) {
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--check-load") {
            o.checkLoad = true;
        } else if (arg == "--team-switch") {
            o.teamSwitch = true;
        } else if (arg == "--digest") {
            o.digest = true;
        } else if (arg == "--kind") {
            const char* v = value();
            if (!v) return false;
            if (std::strcmp(v, "simulation") == 0)
                o.kind = Kind::simulation;
            else if (std::strcmp(v, "club") == 0)
                o.kind = Kind::club;
            else if (std::strcmp(v, "national") == 0)
                o.kind = Kind::national;
            else if (std::strcmp(v, "batch") == 0)
                o.kind = Kind::batch;
            else
                return false;
        } else if (arg == "--seed" || arg == "--seasons" || arg == "--large") {
            const char* v = value();
            if (!v) return false;
            const long n = std::strtol(v, nullptr, 10);
            if (arg == "--seed")
                o.seed = uint32_t(n);
            else if (arg == "--seasons")
                o.seasons = std::max(2, int32_t(n));
            else
                o.largeSeasons = std::max(0, int32_t(n));
        } else if (!arg.empty() && arg[0] != '-' && positional < 2) {
            const int32_t n = std::atoi(arg.c_str());
            if (positional++ == 0)
                o.seasons = std::max(2, n);
            else
                o.largeSeasons = std::max(2, n);
        } else {
            return false;
        }
    }
    return true;
}

// The team the career starts with: the first league's third club, or the national team of the
// first country outside the first confederation that has leagues.
std::string careerKey(Kind kind) {
    const kvr::World& w = kvr::world();
    if (kind != Kind::national) return w.leagues[1].clubs[3].key.str();
    for (const kvr::Tcountry& c : w.countries)
        if (c.region > 0 && !c.leagues.empty()) return c.code.str();
    return w.countries.front().code.str();
}

struct Figures {
    size_t clubs = 0;
    int32_t seasonEnds = 0;
    int32_t seasonsPlayed = 0;  // to their last day
    int32_t withoutWinner = 0;
    double seasonEndMs = 0;  // mean of one season's end
    double worstMs = 0;
    double totalSeconds = 0;
    size_t problems = 0;
    int64_t daysChecked = 0;
    int64_t refusedDays = 0;
    int32_t switches = 0;
};

constexpr int32_t kSwitchDay = 30;

Figures run(const fs::path& folder, const Options& o, int32_t seasons, bool printMemory) {
    Figures f;
    kvr::ScriptedUiPort port;
    kvr::installUiPort(&port);
    kvr::test::CareerPlan plan;
    plan.world = folder;
    kvr::resetWorld();
    kvr::loadWorldDatabase(folder);
    f.clubs = kvr::world().teamStore.size();
    if (printMemory) {
        const kvr::test::WorldLevel start = kvr::test::worldLevel(kvr::world());
        std::printf("  mean skill at the start: world %.2f, strongest country %.2f, weakest %.2f\n",
                    start.average, start.strongest, start.weakest);
    }
    // The saved game keeps play times: a fixed clock makes its digest the same in every run.
    if (o.digest) kvr::setUnixTimeSource([] { return int64_t(1783000000); });
    plan.key = careerKey(o.kind);
    plan.seasons = seasons;
    plan.seed = o.seed;
    plan.playMode = o.kind == Kind::club || o.kind == Kind::national;
    plan.jobChanges = o.kind == Kind::batch;
    plan.afterSeasonEnd = [&](kvr::World& w, int32_t end) {
        if (printMemory && (end == 1 || end % 10 == 0 || end == seasons - 1)) {
            const kvr::test::WorldLevel level = kvr::test::worldLevel(w);
            std::printf("  mean skill after season %d: world %.2f, strongest country %.2f, weakest %.2f\n",
                        end, level.average, level.strongest, level.weakest);
        }
        if (printMemory && (end == 1 || end % 10 == 0)) {
            std::printf("  peak memory after season %d: %.1f MB, heap in use %.1f MB\n", end,
                        kvr::test::peakMemoryMb(), heapMegabytes());
            std::fflush(stdout);
        }
        port.boxes.clear();  // a long career would keep every box
        if (o.digest) {
            kvr::TokenWriter out;
            kvr::writeSavedGame(w, out);
            uint64_t h = 1469598103934665603ull;  // FNV-1a of the file
            for (const unsigned char c : out.bytes()) h = (h ^ c) * 1099511628211ull;
            std::printf("  saved game after season end %d: digest %016llx\n", end, (unsigned long long)h);
        }
    };
    plan.afterDay = [&](kvr::World& w) {
        if (o.teamSwitch && w.dayIndex == kSwitchDay) {
            ++f.switches;
            const std::vector<std::string> items = kvr::teamSwitchItems(w);
            const int32_t clubs = int32_t(items.size()) - 1, other = w.seasonIndex % clubs + 1;
            if (w.userTeamSlot == 25 || items[0].empty())
                kvr::switchManagedTeam(w, other == w.userTeamSlot ? other % clubs + 1 : other);
            else
                kvr::switchManagedTeam(w, 0);
        }
        if (!o.checkLoad) return;
        ++f.daysChecked;
        try {
            kvr::TokenWriter out;
            kvr::writeSavedGame(w, out);
            kvr::readSavedGameWorld(out.bytes(), "den.svc", w);
        } catch (const std::exception& e) {
            if (++f.refusedDays <= 20)
                std::printf("  the load refuses day %d of season %d: %s\n", w.dayIndex, w.seasonIndex,
                            e.what());
        }
    };
    const kvr::test::CareerResult r = kvr::test::runCareer(plan, port);
    kvr::installUiPort(nullptr);
    kvr::setUnixTimeSource({});
    if (printMemory) {
        // A fifty-season career ends on the last day of its last season, with no season change after
        // it: the season's lists are full there, so that heap is above the others'.
        std::printf("  peak memory after season %d: %.1f MB, heap in use %.1f MB%s\n", seasons,
                    kvr::test::peakMemoryMb(), heapMegabytes(), seasons >= 50 ? " on its last day" : "");
    }
    f.seasonEnds = r.seasonEnds;
    f.seasonsPlayed = r.seasonEnds + (r.careerOver ? 1 : 0);
    f.withoutWinner = r.competitionsWithoutWinner;
    f.totalSeconds = r.totalSeconds;
    f.problems = r.problems.size();
    for (size_t i = 0; i < r.problems.size() && i < 20; ++i)
        std::printf("  problem: %s\n", r.problems[i].c_str());
    if (!r.seasonEndMs.empty()) {
        f.seasonEndMs = r.seasonEndSeconds * 1000.0 / double(r.seasonEndMs.size());
        f.worstMs = *std::max_element(r.seasonEndMs.begin(), r.seasonEndMs.end());
    }
    if (seasons >= 50 && !r.careerOver) std::printf("  the career did not end after fifty seasons\n");
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseOptions(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: bench_season_end [--kind simulation|club|national|batch] [--seed N] "
                     "[--seasons N] [--large N] [--check-load] [--team-switch] [--digest]\n"
                     "       bench_season_end [seasons] [large-world season ends]\n");
        return 2;
    }
    const fs::path root = fs::temp_directory_path() / ("kvr_bench_season_end_" + std::to_string(getpid()));
    const fs::path small = root / "default", large = root / "large";
    if (!kvr::bench::generateWorld(small, 1) ||
        (o.largeSeasons > 0 && !kvr::bench::generateWorld(large, 4))) {
        std::fprintf(stderr, "the world generator failed\n");
        return 1;
    }
    int status = 0;
    try {
        std::printf("default world, a %d-season career of %s, seed %u:\n", o.seasons, kindName(o.kind),
                    o.seed);
        const Figures d = run(small, o, o.seasons, true);
        std::printf(
            "default world %5zu clubs: %d season ends, season end %.1f ms (worst %.1f ms), career %.1f s "
            "(%.2f s a season)\n",
            d.clubs, d.seasonEnds, d.seasonEndMs, d.worstMs, d.totalSeconds,
            d.totalSeconds / std::max(1, d.seasonsPlayed));
        std::printf("competitions without a winner: %d\n", d.withoutWinner);
        if (o.teamSwitch) std::printf("team switches: %d\n", d.switches);
        if (o.checkLoad)
            std::printf("days saved and read back through the load: %lld, refused: %lld\n",
                        (long long)d.daysChecked, (long long)d.refusedDays);
        Figures l;
        if (o.largeSeasons > 0) {
            l = run(large, o, o.largeSeasons + 1, false);
            std::printf(
                "scale 4       %5zu clubs: %d season ends, season end %.1f ms (worst %.1f ms), career %.1f "
                "s\n",
                l.clubs, l.seasonEnds, l.seasonEndMs, l.worstMs, l.totalSeconds);
            std::printf("competitions without a winner on the larger world: %d\n", l.withoutWinner);
            if (d.seasonEndMs > 0)
                std::printf("ratio large/default: season end %.2f (clubs %.2f)\n",
                            l.seasonEndMs / d.seasonEndMs, double(l.clubs) / double(d.clubs));
        }
        std::printf("goal: season end <= 500 ms on the default world, about linear in clubs\n");
        // A day whose save the load refuses is a problem like any other check that failed.
        const long long found = (long long)(d.problems + l.problems) + d.refusedDays + l.refusedDays;
        if (found > 0) {
            std::printf("%lld problems found\n", found);
            status = 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_season_end: %s\n", e.what());
        status = 1;
    }
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return status;
}
