// The player search over every league while the user waits: a new game for a club of the first top
// league on the default world and on one four times larger, then searches without filters, with a
// name text, with "Zájem o přestup" and with "Možnost hostování". Prints the median of several runs
// of each and the rows found.
//
//   bench_player_search [runs]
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
#include "squad/player_search.h"
#include "world/formatting.h"
#include "world/io/world_loader.h"
#include "world/world_state.h"

namespace fs = std::filesystem;

namespace {

struct Case {
    const char* name;
    kvr::TsearchForm filter;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void measure(const char* label, const fs::path& folder, int runs) {
    kvr::resetWorld();
    kvr::loadWorldDatabase(folder);
    kvr::World& w = kvr::world();
    int32_t top = 1;
    while (top < w.leagueCount && w.leagues[size_t(top)].level != 1) ++top;
    const std::string key = w.leagues[size_t(top)].clubs[1].key.str();
    kvr::NewGameOptions options;
    options.programFolder = folder;
    options.makeGameId = [] { return std::string("1234567"); };
    kvr::setUpWorld(w, key, options);
    std::vector<Case> cases(4);
    cases[0].name = "no filter";
    cases[1].name = "name text";
    cases[1].filter.nameText = "an";
    cases[2].name = "interest";
    cases[2].filter.lists[kvr::listInterest] = true;
    cases[3].name = "loan";
    cases[3].filter.lists[kvr::listLoan] = true;
    for (const Case& c : cases) {
        std::vector<double> times;
        size_t rows = 0;
        for (int i = 0; i < runs; ++i) {
            const auto start = std::chrono::steady_clock::now();
            rows = kvr::searchPlayers(w, c.filter).size();
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::printf("%-14s %-10s %8.2f ms  %6zu rows\n", label, c.name, median(times), rows);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    kvr::setRandomizeSource([] { return 20260601u; });
    kvr::setUnixTimeSource([] { return int64_t(1767225600); });
    const fs::path root = fs::temp_directory_path() / ("kvr_bench_search_" + std::to_string(::getpid()));
    int code = 0;
    try {
        if (!kvr::bench::generateWorld(root / "default", 1) || !kvr::bench::generateWorld(root / "large", 4))
            throw kvr::Error("the generator failed");
        measure("default world", root / "default", runs);
        measure("scale 4", root / "large", runs);
        std::printf("goals: <= 80 ms on the default world, <= 300 ms on the world four times larger\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_player_search: %s\n", e.what());
        code = 1;
    }
    fs::remove_all(root);
    return code;
}
