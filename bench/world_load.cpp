// Start-up load of the world database: the default sample world and a larger one.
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
#include "world/io/world_loader.h"
#include "world/world_state.h"

namespace fs = std::filesystem;

namespace {

// Best of a few runs, so that a cold file cache does not decide the figure.
void measure(const char* name, const fs::path& folder, int runs) {
    std::vector<double> times;
    size_t clubs = 0, leagues = 0;
    for (int i = 0; i < runs; ++i) {
        // Each run starts from a reset world, and the reset stays outside the timed span.
        kvr::resetWorld();
        const auto t0 = std::chrono::steady_clock::now();
        kvr::loadWorldDatabase(folder);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        clubs = kvr::world().teamStore.size();
        leagues = size_t(kvr::world().leagueCount);
    }
    // Sorting puts the best time first and the median in the middle: index 3 of 7 runs, 2 of 5. At
    // least one run is needed, as front() has no value on an empty list.
    std::sort(times.begin(), times.end());
    std::printf("%-14s %3zu leagues %5zu clubs: best %7.1f ms, median %7.1f ms (%d runs)\n", name, leagues,
                clubs, times.front(), times[times.size() / 2], runs);
}

}  // namespace

int main(int argc, char** argv) {
    // atoi answers 0 for text that is no number, and max lifts that, like any smaller scale, to 2;
    // without an argument it is 4.
    const int largeScale = argc > 1 ? std::max(2, std::atoi(argv[1])) : 4;
    // The process id keeps the folders of two benchmarks running at once apart.
    const fs::path root = fs::temp_directory_path() / ("kvr_bench_world_" + std::to_string(::getpid()));
    const fs::path small = root / "default", large = root / "large";
    int code = 0;
    try {
        if (!kvr::bench::generateWorld(small, 1) || !kvr::bench::generateWorld(large, largeScale))
            throw kvr::Error("the generator failed");
        measure("default world", small, 7);
        measure(("scale " + std::to_string(largeScale)).c_str(), large, 5);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_world_load: %s\n", e.what());
        code = 1;
    }
    // Placed after the catch, so the generated worlds are removed after a caught failure too.
    fs::remove_all(root);
    return code;
}
