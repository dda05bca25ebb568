// One season of the market's daily business step for the largest top league of the default world
// and of a world four times larger, headless (batch simulation), single-threaded. Prints the median
// time of a pre-season day, of an ordinary league day (negotiations and the trading between clubs
// of every league) and of a planning day (also the clubs' planning and the market list), the
// season's total, and the ratio of the two worlds.
//
//   bench_business_day [seasons]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_world.h"
#include "core/error.h"
#include "market/business_day.h"
#include "market/season_schedule.h"
#include "support/least_new_game.h"
#include "world/io/world_loader.h"
#include "world/world_state.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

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

double ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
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
        kvr::test::startLeastNewGame(folder, key, 1000u + uint32_t(season));
        w.simulationMode = true;
        const int32_t rounds = kvr::leagueRoundsInSeason(w);
        double total = 0;
        for (int day = 0; day < int(w.calendar.size()); ++day) {
            w.dayIndex = day;
            const bool league = w.calendar[size_t(day)].code == "l";
            if (league) kvr::test::playLeagueRound(w, w.calendar[size_t(day)].roundIndex);
            const bool planning = league && kvr::pointsOnRound(kvr::leagueRoundsPlayed(w),
                                                               kvr::leagueStageRounds(w), 12, 11) > 0;
            const auto t0 = Clock::now();
            kvr::runBusinessDay(w);
            if (league && w.calendar[size_t(day)].roundIndex == rounds - 1) kvr::closeMarketForSeason(w);
            const double t = ms(t0, Clock::now());
            total += t;
            (!league ? f.preseason : planning ? f.planning : f.ordinary).push_back(t);
        }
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
