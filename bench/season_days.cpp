// A whole season of days, from the new game's first day to its last, as the batch simulation plays
// it for a club of the largest top league: the default sample world and one four times larger,
// with the clubs' trading switched off and on. Prints the matches, the season's time (wall and the
// thread's processor time, which other work on the machine does not inflate), the matches per
// second with every daily step included, the median and the slowest day, and where the time goes
// by kind of work. Each season is played three times from the same seed; the figures are those of
// the fastest run. The same process also plays silent matches between the world's clubs alone, so
// the season's matches per processor second are compared with the engine's on the same machine at
// the same time. Beside the two worlds' ratio of the season per match it prints the ratio of the
// played matches' own work per match, which shows what a match costs more as the world grows.
//
//   bench_season_days [scale] [--world DIR] [--runs N] [--engine-matches N]
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_measure.h"
#include "bench_world.h"
#include "core/error.h"
#include "core/random.h"
#include "match/match_engine.h"
#include "season/headless_run.h"
#include "season/new_game.h"
#include "world/formatting.h"
#include "world/io/world_loader.h"
#include "world/lineup.h"
#include "world/picture_files.h"
#include "world/world_state.h"

namespace fs = std::filesystem;

namespace {

using kvr::bench::threadMs;

using Clock = std::chrono::steady_clock;

int64_t playedMatches(const kvr::World& w) {
    int64_t n = 0;
    auto count = [&](const kvr::TCup* cup) {
        if (!cup) return;
        for (const kvr::TStageData& s : cup->data.stages)
            for (const kvr::TMatchArray& round : s.rounds)
                for (const kvr::Tzps& m : round) n += m.attendance > 0;
    };
    for (const auto* cup : {&w.leagueCup, &w.nationalCup, &w.preseasonCup, &w.nationalLeague, &w.euroCup,
                            &w.worldCup, &w.caCup, &w.jeuroCup, &w.euroQualification, &w.jeuroQualification})
        count(cup->get());
    for (const auto& q : w.worldCupQualifications) count(q.get());
    for (const auto& c : w.clubCups) count(c.get());
    return n;
}

struct Figures {
    int64_t matches = 0;
    int days = 0;
    double wallMs = 0;
    double cpuMs = 0;
    double medianMs = 0;
    double slowestMs = 0;
    std::string slowestCode;
    kvr::DayWorkTimes work{};
    uint32_t seedAfter = 0;  // the generator after the season: any change of a draw shows
    uint64_t digest = 0;     // the league's squads, accounts and the news after the season
};

// FNV-1a over what the season leaves in the user's league and the news.
uint64_t seasonDigest(const kvr::World& w) {
    uint64_t h = 14695981039346656037ull;
    auto add = [&h](const std::string& s) {
        for (unsigned char b : s) h = (h ^ b) * 1099511628211ull;
        h = (h ^ 0xff) * 1099511628211ull;
    };
    for (int i = 1; i <= w.currentLeague.clubCount && i <= 24; ++i) {
        const kvr::Ttym& t = w.leagueTeams[size_t(i)];
        add(t.key.str() + std::to_string(t.money));
        for (const kvr::Thrac& p : t.players)
            add(p.name.str() + std::to_string(p.fs) + "/" + std::to_string(p.ts) + "/" +
                std::to_string(p.injury) + "/" + std::to_string(p.condition));
    }
    for (const std::string& n : w.inbox) add(n);
    return h;
}

// A line-up the engine can play: a goalkeeper in goal, ten outfield starters and a full bench.
bool playableLineup(const kvr::Ttym& t) {
    if (t.players[1].name.empty() || t.players[1].position.str() != "B") return false;
    for (int s = 2; s <= 11; ++s) {
        const std::string& pos = t.players[s].position.str();
        if (t.players[s].name.empty() || (pos != "O" && pos != "Z" && pos != "U")) return false;
    }
    for (int s = 12; s <= 16; ++s)
        if (t.players[s].name.empty()) return false;
    return true;
}

// Silent matches between random pairs of the world's stored clubs, each started the way the day's
// match routine starts one (teams copied in, settings from the world): the engine's matches per
// processor second.
double engineMatchesPerSecond(const fs::path& folder, int matches) {
    kvr::resetWorld();
    kvr::loadWorldDatabase(folder);
    std::vector<const kvr::TTymObject*> stored;
    for (const auto& [key, object] : kvr::world().teamStore) stored.push_back(object.get());
    std::sort(stored.begin(), stored.end(), [](const kvr::TTymObject* a, const kvr::TTymObject* b) {
        return a->team().key.str() < b->team().key.str();
    });
    std::vector<kvr::Ttym> teams;
    for (const kvr::TTymObject* object : stored) {
        teams.push_back(object->team());
        if (!playableLineup(teams.back())) kvr::autoLineup(teams.back());
    }
    const int n = int(teams.size());
    if (n < 2) throw kvr::Error("fewer than two clubs to play");
    kvr::Random random(12345), pairs(12345u ^ 0x5bd1e995u);
    kvr::MatchEngine engine(random);
    const double start = threadMs();
    for (int m = 0; m < matches; ++m) {
        const int home = pairs.next(n);
        int away = pairs.next(n - 1);
        if (away >= home) ++away;
        engine.matchTeams[1] = teams[size_t(home)];
        engine.matchTeams[2] = teams[size_t(away)];
        engine.currentMatch = kvr::emptyMatch;
        engine.currentMatch.teams[1].teamId = teams[size_t(home)].id;
        engine.currentMatch.teams[2].teamId = teams[size_t(away)].id;
        kvr::loadMatchSettings(engine, kvr::world());
        engine.tieCode = m % 10 == 0 ? "r" : "";
        engine.homeAdvantage = m % 10 != 0;
        engine.playMatchSilently();
    }
    const double ms = threadMs() - start;
    return ms > 0 ? matches / (ms / 1000.0) : 0.0;
}

Figures playSeason(const fs::path& folder, bool trading) {
    kvr::World& w = kvr::bench::setUpBusiestClub(folder);
    kvr::rng().setSeed(20260601u);
    w.mezinObchod = !trading;

    Figures f;
    std::vector<double> days;
    kvr::HeadlessRunOptions run;
    run.simulation = true;
    run.times = &f.work;
    Clock::time_point dayStart = Clock::now();
    std::string code = w.calendar.at(0).code.str();
    run.afterDay = [&](kvr::World& world) {
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - dayStart).count();
        days.push_back(ms);
        if (ms > f.slowestMs) {
            f.slowestMs = ms;
            f.slowestCode = code;
        }
        code = world.calendar.at(size_t(world.dayIndex)).code.str();
        dayStart = Clock::now();
    };
    const Clock::time_point start = Clock::now();
    const double cpuStart = threadMs();
    kvr::runHeadless(w, run);
    f.cpuMs = threadMs() - cpuStart;
    f.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    f.matches = playedMatches(w);
    f.seedAfter = kvr::rng().seed();
    f.digest = seasonDigest(w);
    f.days = int(days.size());
    std::sort(days.begin(), days.end());
    f.medianMs = days.empty() ? 0 : days[days.size() / 2];
    return f;
}

Figures fastestOf(const fs::path& folder, bool trading, int runs) {
    Figures best;
    for (int i = 0; i < runs; ++i) {
        const Figures f = playSeason(folder, trading);
        if (i == 0 || f.cpuMs < best.cpuMs) best = f;
    }
    return best;
}

void report(const std::string& name, const Figures& f, double engineRate) {
    std::printf(
        "%-14s %5lld matches in %3d days: season %7.1f ms wall, %7.1f ms processor; %6.0f matches/s; "
        "median day %5.2f ms, slowest %6.2f ms (%s)\n",
        name.c_str(), static_cast<long long>(f.matches), f.days, f.wallMs, f.cpuMs,
        f.cpuMs > 0 ? double(f.matches) / (f.cpuMs / 1000.0) : 0.0, f.medianMs, f.slowestMs,
        f.slowestCode.c_str());
    const double seasonRate = f.cpuMs > 0 ? double(f.matches) / (f.cpuMs / 1000.0) : 0.0;
    std::printf("%-14s engine alone %6.0f matches per processor second; season / engine %.2f\n", "",
                engineRate, engineRate > 0 ? seasonRate / engineRate : 0.0);
    std::printf("%-14s season digest %08x/%016llx\n", "", f.seedAfter,
                static_cast<unsigned long long>(f.digest));
    const char* kinds[] = {"matches", "business", "league round", "upkeep", "rest"};
    std::printf("%-14s", "");
    for (size_t k = 0; k < f.work.size(); ++k)
        std::printf(" %s %.1f ms%s", kinds[k], double(f.work[k]) / 1e6, k + 1 < f.work.size() ? "," : "\n");
}

}  // namespace

int main(int argc, char** argv) {
    int largeScale = 4, runs = 3, engineMatches = 20'000;
    fs::path only;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--world" && i + 1 < argc)
            only = argv[++i];
        else if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--engine-matches" && i + 1 < argc)
            engineMatches = std::max(100, std::atoi(argv[++i]));
        else
            largeScale = std::max(2, std::atoi(argv[i]));
    }
    kvr::setRandomizeSource([] { return 20260601u; });
    kvr::setUnixTimeSource([] { return int64_t(1767225600); });
    const fs::path root = fs::temp_directory_path() / ("kvr_bench_season_days_" + std::to_string(::getpid()));
    int code = 0;
    try {
        std::vector<std::pair<std::string, fs::path>> worlds;
        if (!only.empty()) {
            worlds.push_back({only.filename().string(), only});
        } else {
            if (!kvr::bench::generateWorld(root / "default", 1) ||
                !kvr::bench::generateWorld(root / "large", largeScale))
                throw kvr::Error("the generator failed");
            worlds.push_back({"default world", root / "default"});
            worlds.push_back({"scale " + std::to_string(largeScale), root / "large"});
        }
        std::vector<double> engineRates;
        for (const auto& world : worlds)
            engineRates.push_back(engineMatchesPerSecond(world.second, engineMatches));
        for (const bool trading : {false, true}) {
            std::printf("trading %s\n", trading ? "on" : "off");
            std::vector<Figures> figures;
            for (size_t k = 0; k < worlds.size(); ++k) {
                figures.push_back(fastestOf(worlds[k].second, trading, runs));
                report(worlds[k].first, figures.back(), engineRates[k]);
            }
            if (figures.size() == 2 && figures[0].cpuMs > 0 && figures[1].matches > 0) {
                // The played matches' own work per match, apart from the days' world-wide steps: what
                // one match costs more as the world grows.
                const auto matchWork = [](const Figures& f) {
                    return double(f.work[size_t(kvr::DayWork::matches)]) / double(f.matches);
                };
                std::printf(
                    "large / default season: %.2f (processor time), per match %.2f, matches work per match "
                    "%.2f\n",
                    figures[1].cpuMs / figures[0].cpuMs,
                    (figures[1].cpuMs / double(figures[1].matches)) /
                        (figures[0].cpuMs / double(figures[0].matches)),
                    figures[0].matches > 0 && figures[0].work[size_t(kvr::DayWork::matches)] > 0
                        ? matchWork(figures[1]) / matchWork(figures[0])
                        : 0.0);
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_season_days: %s\n", e.what());
        code = 1;
    }
    fs::remove_all(root);
    return code;
}
