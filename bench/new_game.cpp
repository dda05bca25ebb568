// The set-up of a new game alone (the world database already loaded): the default sample world and a
// larger one, for a club of the strongest league and for a national team.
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
#include "core/random.h"
#include "season/new_game.h"
#include "world/formatting.h"
#include "world/io/world_loader.h"
#include "world/picture_files.h"
#include "world/world_state.h"

namespace fs = std::filesystem;

namespace {

// The first club of the first league, or the country of the first league.
std::string keyToCoach(bool national) {
    const kvr::World& w = kvr::world();
    const kvr::Tliga& league = w.leagues.at(1);
    return national ? league.country.str() : league.clubs.at(1).key.str();
}

void measure(const char* name, const fs::path& folder, int runs, bool national) {
    std::vector<double> times;
    size_t clubs = 0;
    for (int i = 0; i < runs; ++i) {
        kvr::resetWorld();
        kvr::loadWorldDatabase(folder);
        kvr::initGraphicsFolder(kvr::world(), folder);
        clubs = kvr::world().teamStore.size();
        kvr::NewGameOptions options;
        options.programFolder = folder;
        options.makeGameId = [] { return std::string("1234567"); };
        const std::string key = keyToCoach(national);
        const auto t0 = std::chrono::steady_clock::now();
        kvr::setUpWorld(kvr::world(), key, options);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(times.begin(), times.end());
    std::printf("%-14s %-9s %5zu clubs: best %7.1f ms, median %7.1f ms (%d runs)\n", name,
                national ? "national" : "club", clubs, times.front(), times[times.size() / 2], runs);
}

}  // namespace

int main(int argc, char** argv) {
    const int largeScale = argc > 1 ? std::max(2, std::atoi(argv[1])) : 4;
    const fs::path root = fs::temp_directory_path() / ("kvr_bench_new_game_" + std::to_string(::getpid()));
    const fs::path small = root / "default", large = root / "large";
    kvr::setRandomizeSource([] { return 20260601u; });
    kvr::setUnixTimeSource([] { return int64_t(1767225600); });
    int code = 0;
    try {
        if (!kvr::bench::generateWorld(small, 1) || !kvr::bench::generateWorld(large, largeScale))
            throw kvr::Error("the generator failed");
        for (bool national : {false, true}) {
            measure("default world", small, 7, national);
            measure(("scale " + std::to_string(largeScale)).c_str(), large, 5, national);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_new_game: %s\n", e.what());
        code = 1;
    }
    fs::remove_all(root);
    return code;
}
