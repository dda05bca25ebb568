// One keystroke of the main screen's live search box: the result rows for a short, a middle and an
// empty-handed text, on the default sample world and on one four times larger (medians).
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
#include "mainscreen/search_box.h"
#include "world/io/world_loader.h"
#include "world/world_state.h"

namespace fs = std::filesystem;

namespace {

// Loads a generated world, runs each search text repeatedly and prints the median time against a
// goal in milliseconds. main generates both worlds in a temporary folder, measures them one after
// the other through the same global world, and removes the folder at the end. A missed goal is
// only printed; the exit code changes only on an exception.
void measure(const char* name, const fs::path& folder, double goalMs) {
    kvr::resetWorld();
    kvr::loadWorldDatabase(folder);
    kvr::World& w = kvr::world();
    // These fields are filled by hand after loading, before the first search.
    w.clubTeamCount = int32_t(w.teamKeys.size());
    w.userTeamSlot = 1;
    w.leagueTeams[1].id = 1;
    for (const char* text : {"a", "ova", "zzz"}) {
        std::vector<double> times;
        size_t rows = 0;
        // An odd number of runs gives a true middle value: index 25 of 51 sorted times.
        for (int i = 0; i < 51; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            // The result list is a temporary, so freeing it is timed too.
            rows = kvr::searchResults(w, text).size();
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        std::printf("%-14s %5d clubs, \"%s\": %2zu rows, median %7.3f ms (goal %.0f ms: %s)\n", name,
                    w.clubTeamCount, text, rows, median, goalMs, median <= goalMs ? "met" : "MISSED");
    }
}

}  // namespace

int main() {
    // The process id keeps runs at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("kvr_bench_search_" + std::to_string(::getpid()));
    const fs::path small = root / "default", large = root / "large";
    int code = 0;
    try {
        if (!kvr::bench::generateWorld(small, 1) || !kvr::bench::generateWorld(large, 4))
            throw kvr::Error("the generator failed");
        measure("default world", small, 1);
        measure("scale 4", large, 4);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_live_search: %s\n", e.what());
        code = 1;
    }
    // Placed after the catch so that a failed run is cleaned up as well.
    fs::remove_all(root);
    return code;
}
