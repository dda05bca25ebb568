// One season of the market's daily business step for a club of the largest top league of the default
// world and of a world four times larger: a new game played day by day in batch simulation, single-
// threaded, the business step timed on its own. Prints the median time of a pre-season day, of an
// ordinary league day (negotiations and the trading between clubs of every league) and of a planning
// day (also the clubs' planning and the market list), the season's total, and the ratio of the two
// worlds. Closing the market after the last round belongs to the league round's time.
//
//   bench_business_day [seasons]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_world.h"
#include "core/error.h"
#include "core/random.h"
#include "market/season_schedule.h"
#include "season/headless_run.h"
#include "season/new_game.h"
#include "world/formatting.h"
#include "world/io/world_loader.h"
#include "world/lookups.h"
#include "world/world_state.h"

namespace fs = std::filesystem;

namespace {

struct Figures {
    std::vector<double> preseason, ordinary, planning;
    double total = 0;  // ms per season
    size_t clubs = 0;
    std::string league;
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The top league with the most clubs (the first of them).
std::string largestTopLeague(const kvr::World& w) {
    int32_t best = 0;
    for (int32_t l = 1; l < w.leagueCount; ++l)
        if (w.leagues[size_t(l)].level == 1 &&
            (best == 0 || w.leagues[size_t(l)].clubCount > w.leagues[size_t(best)].clubCount))
            best = l;
    if (best == 0) throw kvr::Error("no top league");
    return w.leagues[size_t(best)].code.str();
}

Figures measure(const fs::path& folder, int seasons) {
    Figures f;
    for (int season = 0; season < seasons; ++season) {
        kvr::resetWorld();
        kvr::loadWorldDatabase(folder);
        kvr::World& w = kvr::world();
        f.clubs = w.teamStore.size();
        f.league = largestTopLeague(w);
        const std::string key = w.leagues[size_t(kvr::leagueIndexByCode(f.league))].clubs[1].key.str();
        kvr::NewGameOptions options;
        options.programFolder = folder;
        options.makeGameId = [] { return std::string("1234567"); };
        kvr::setUpWorld(w, key, options);
        kvr::rng().setSeed(1000u + uint32_t(season));
        w.mezinObchod = false;
        kvr::DayWorkTimes times{};
        int64_t before = 0;
        double total = 0;
        kvr::HeadlessRunOptions run;
        run.simulation = true;
        run.times = &times;
        run.afterDay = [&](kvr::World& world) {
            const int64_t spent = times[size_t(kvr::DayWork::business)] - before;
            before = times[size_t(kvr::DayWork::business)];
            const std::string code = world.calendar[size_t(world.dayIndex - 1)].code.str();
            if (code != "l" && code != "p") return;  // no business step that day
            // The day's round was played before its business step, as now.
            const bool planning =
                code == "l" &&
                kvr::pointsOnRound(kvr::leagueRoundsPlayed(world), kvr::leagueStageRounds(world), 12, 11) > 0;
            const double t = double(spent) / 1e6;
            total += t;
            (code == "p" ? f.preseason : planning ? f.planning : f.ordinary).push_back(t);
        };
        kvr::runHeadless(w, run);
        f.total += total / seasons;
    }
    return f;
}

void print(const char* name, const Figures& f) {
    std::printf(
        "%-14s %5zu clubs, league %-5s: pre-season day %6.3f ms, ordinary league day %6.3f ms, "
        "planning day %6.3f ms, season %7.1f ms\n",
        name, f.clubs, f.league.c_str(), median(f.preseason), median(f.ordinary), median(f.planning),
        f.total);
}

}  // namespace

int main(int argc, char** argv) {
    const int seasons = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    kvr::setRandomizeSource([] { return 20260601u; });
    kvr::setUnixTimeSource([] { return int64_t(1767225600); });
    const fs::path root = fs::temp_directory_path() / ("kvr_bench_business_" + std::to_string(::getpid()));
    const fs::path small = root / "default", large = root / "large";
    int code = 0;
    try {
        if (!kvr::bench::generateWorld(small, 1) || !kvr::bench::generateWorld(large, 4))
            throw kvr::Error("the generator failed");
        const Figures a = measure(small, seasons);
        const Figures b = measure(large, seasons);
        print("default world", a);
        print("scale 4", b);
        std::printf("ratio large/default: ordinary day %.2f, planning day %.2f, season %.2f (clubs %.2f)\n",
                    median(b.ordinary) / median(a.ordinary), median(b.planning) / median(a.planning),
                    b.total / a.total, double(b.clubs) / double(a.clubs));
        std::printf("goals: ordinary day <= 2 ms, planning day <= 10 ms; large world within 4.5 times\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_business_day: %s\n", e.what());
        code = 1;
    }
    fs::remove_all(root);
    return code;
}
