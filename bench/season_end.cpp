// The season's end, headless (batch simulation), single-threaded: a fifty-season career of a club
// coach on the default world, every season's end checked as the career test checks it, with the
// time of the season ends alone and of the whole career, and the peak memory after seasons 1, 10
// and 50; then a few season ends on a world four times larger, for the ratio.
//
//   bench_season_end [seasons] [large-world season ends]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_world.h"
#include "support/career_run.h"

namespace fs = std::filesystem;

namespace {

struct Figures {
    size_t clubs = 0;
    int32_t seasonEnds = 0;
    double seasonEndMs = 0;  // mean of one season's end
    double worstMs = 0;
    double totalSeconds = 0;
    size_t problems = 0;
};

Figures run(const fs::path& folder, int32_t seasons, bool printMemory) {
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
    plan.key = kvr::world().leagues[1].clubs[3].key.str();
    plan.seasons = seasons;
    plan.afterSeasonEnd = [&](kvr::World& w, int32_t end) {
        if (printMemory && (end == 1 || end % 10 == 0 || end == seasons - 1)) {
            const kvr::test::WorldLevel level = kvr::test::worldLevel(w);
            std::printf("  mean skill after season %d: world %.2f, strongest country %.2f, weakest %.2f\n",
                        end, level.average, level.strongest, level.weakest);
        }
        if (printMemory && (end == 1 || end == 10))
            std::printf("  peak memory after season %d: %.1f MB\n", end, kvr::test::peakMemoryMb());
        port.boxes.clear();  // a long career would keep every box
    };
    const kvr::test::CareerResult r = kvr::test::runCareer(plan, port);
    kvr::installUiPort(nullptr);
    if (printMemory)
        std::printf("  peak memory after season %d: %.1f MB\n", seasons, kvr::test::peakMemoryMb());
    f.seasonEnds = r.seasonEnds;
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
    const int32_t seasons = argc > 1 ? std::max(2, std::atoi(argv[1])) : 50;
    const int32_t largeSeasons = argc > 2 ? std::max(2, std::atoi(argv[2])) : 4;
    const fs::path root = fs::temp_directory_path() / ("kvr_bench_season_end_" + std::to_string(getpid()));
    const fs::path small = root / "default", large = root / "large";
    if (!kvr::bench::generateWorld(small, 1) || !kvr::bench::generateWorld(large, 4)) {
        std::fprintf(stderr, "the world generator failed\n");
        return 1;
    }
    int status = 0;
    try {
        std::printf("default world, a %d-season career of a club coach:\n", seasons);
        const Figures d = run(small, seasons, true);
        std::printf(
            "default world %5zu clubs: %d season ends, season end %.1f ms (worst %.1f ms), career %.1f s\n",
            d.clubs, d.seasonEnds, d.seasonEndMs, d.worstMs, d.totalSeconds);
        const Figures l = run(large, largeSeasons + 1, false);
        std::printf(
            "scale 4       %5zu clubs: %d season ends, season end %.1f ms (worst %.1f ms), career %.1f s\n",
            l.clubs, l.seasonEnds, l.seasonEndMs, l.worstMs, l.totalSeconds);
        if (d.seasonEndMs > 0)
            std::printf("ratio large/default: season end %.2f (clubs %.2f)\n", l.seasonEndMs / d.seasonEndMs,
                        double(l.clubs) / double(d.clubs));
        std::printf("goal: season end <= 500 ms on the default world, about linear in clubs\n");
        if (d.problems + l.problems > 0) {
            std::printf("%zu problems found\n", d.problems + l.problems);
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
