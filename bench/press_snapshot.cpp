// What it costs to make a press all or nothing: every press of continue first copies the whole
// world, so that an error can put it back. A new game of the sample world is played in batch
// simulation to the last day of its season (its competitions then hold the most), and the world is
// copied there: the time of one copy (the fastest and the median of several, wall and the thread's
// processor time), the heap one copy holds, the time of its larger parts, and a press through the
// all-or-nothing runner with an empty step next to the copy.
//
//   bench_press_snapshot [scale] [--seasons N] [--copies N]
#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_measure.h"
#include "bench_world.h"
#include "core/error.h"
#include "core/random.h"
#include "mainscreen/all_or_nothing.h"
#include "mainscreen/continue_press.h"
#include "season/headless_run.h"
#include "season/new_game.h"
#include "world/formatting.h"
#include "world/io/world_loader.h"
#include "world/picture_files.h"
#include "world/world_state.h"

namespace fs = std::filesystem;

namespace {

using kvr::bench::heapMegabytes;
using kvr::bench::threadMs;

using Clock = std::chrono::steady_clock;

struct Timing {
    double fastestMs = 0;
    double medianMs = 0;
    double fastestCpuMs = 0;
};

// Runs `work` n times; the fastest and the median wall time, and the fastest processor time.
Timing timed(int n, const std::function<void()>& work) {
    std::vector<double> wall, cpu;
    for (int i = 0; i < n; ++i) {
        const double cpuStart = threadMs();
        const Clock::time_point start = Clock::now();
        work();
        wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        cpu.push_back(threadMs() - cpuStart);
    }
    std::sort(wall.begin(), wall.end());
    return {wall.front(), wall[wall.size() / 2], *std::min_element(cpu.begin(), cpu.end())};
}

int64_t matchesHeld(const kvr::World& w) {
    int64_t n = 0;
    auto count = [&](const kvr::TCup* cup) {
        if (!cup) return;
        for (const kvr::TStageData& s : cup->data.stages)
            for (const kvr::TMatchArray& round : s.rounds) n += int64_t(round.size());
    };
    for (const auto* cup : {&w.leagueCup, &w.nationalCup, &w.preseasonCup, &w.nationalLeague, &w.euroCup,
                            &w.worldCup, &w.caCup, &w.jeuroCup, &w.euroQualification, &w.jeuroQualification})
        count(cup->get());
    for (const auto& q : w.worldCupQualifications) count(q.get());
    for (const auto& c : w.clubCups) count(c.get());
    return n;
}

int64_t careerRowsHeld(const kvr::World& w) {
    int64_t n = 0;
    for (const auto& [key, stored] : w.teamStore)
        for (const kvr::Thrac& p : stored->team().players) n += int64_t(p.career.size());
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    int scale = 1, seasons = 0, copies = 15;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--seasons") && i + 1 < argc)
            seasons = std::max(0, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--copies") && i + 1 < argc)
            copies = std::max(3, std::atoi(argv[++i]));
        else
            scale = std::max(1, std::atoi(argv[i]));
    }
    const fs::path root =
        fs::temp_directory_path() / ("kvr_bench_press_snapshot_" + std::to_string(::getpid()));
    kvr::setRandomizeSource([] { return 20260601u; });
    kvr::setUnixTimeSource([] { return int64_t(1767225600); });
    int code = 0;
    try {
        const fs::path folder = root / "world";
        if (!kvr::bench::generateWorld(folder, scale)) throw kvr::Error("the generator failed");
        kvr::World& w = kvr::bench::setUpBusiestClub(folder);
        w.autosaveEachRound = w.autosaveSeasonEnd = w.autosaveSeasonStart = false;
        kvr::installSeasonEnd();
        kvr::HeadlessRunOptions run;
        run.seasonEnds = seasons;
        const kvr::HeadlessRunResult played = kvr::runHeadless(w, run);

        std::printf("sample world x%d after %d days and %d season ends (day %d of %zu)\n", scale, played.days,
                    played.seasonEnds, w.dayIndex + 1, w.calendar.size());
        std::printf("  stored clubs %zu, career rows %lld, matches in the competitions %lld, seasons %zu\n",
                    w.teamStore.size(), (long long)careerRowsHeld(w), (long long)matchesHeld(w),
                    w.seasons.size());

        const double heapBefore = heapMegabytes();
        auto held = std::make_unique<kvr::World>(w);
        const double heapCopy = heapMegabytes() - heapBefore;
        held.reset();
        std::printf("  heap held by one copy: %.1f MB (the process's heap %.1f MB)\n", heapCopy, heapBefore);

        const Timing whole = timed(copies, [&] { kvr::World copy(w); });
        std::printf("  one copy of the world: fastest %.1f ms, median %.1f ms (processor %.1f ms)\n",
                    whole.fastestMs, whole.medianMs, whole.fastestCpuMs);

        // The larger parts, each copied alone.
        struct Part {
            const char* name;
            std::function<void()> copy;
        };
        const Part parts[] = {
            {"team store", [&] { auto c = w.teamStore; }},
            {"competitions",
             [&] {
                 auto a = w.leagueCup, b = w.nationalCup, c = w.preseasonCup, d = w.nationalLeague,
                      e = w.euroCup, f = w.worldCup, g = w.caCup, h = w.jeuroCup, i = w.euroQualification,
                      j = w.jeuroQualification;
                 auto k = w.worldCupQualifications;
                 auto l = w.clubCups;
             }},
            {"league teams", [&] { auto c = w.leagueTeams; }},
            {"seasons", [&] { auto c = w.seasons; }},
            {"countries", [&] { auto c = w.countries; }},
            {"leagues", [&] { auto c = w.leagues; }},
            {"name lists", [&] { auto c = w.nameLists; }},
        };
        double partsMs = 0;
        for (const Part& p : parts) {
            const Timing t = timed(copies, p.copy);
            partsMs += t.fastestMs;
            std::printf("    %-14s fastest %6.1f ms\n", p.name, t.fastestMs);
        }
        std::printf("    %-14s fastest %6.1f ms\n", "the rest", std::max(0.0, whole.fastestMs - partsMs));

        const Timing press = timed(copies, [&] { kvr::runAllOrNothing(w, kvr::PressKind::days, [] {}); });
        std::printf("  an empty press, all or nothing: fastest %.1f ms, median %.1f ms\n", press.fastestMs,
                    press.medianMs);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_press_snapshot: %s\n", e.what());
        code = 1;
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    return code;
}
