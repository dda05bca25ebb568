// Saving and loading a game: the default world and a larger one, a few weeks into a season with and
// without a month's news more. Prints the save time, the load time in its three steps (parse, rebuild, swap)
// and the file size, as medians of several runs.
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
#include "mainscreen/saved_game.h"
#include "support/test_game.h"
#include "world/program_folders.h"
#include "world/world_state.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A month's news more: the competitions and the calendar are those of the test game's played
// weeks, which the load holds to what their coming days will ask.
void addNews(int days) {
    kvr::World& w = kvr::world();
    for (int d = 0; d < days; ++d)
        for (int n = 0; n < 6; ++n)
            w.inbox.insert(w.inbox.begin(), "Den " + std::to_string(d) + ": zpráva číslo " +
                                                std::to_string(n) +
                                                " o zápasech, přestupech a zraněních hráčů ligy.");
}

void measure(const char* name, const fs::path& world, int day, int runs) {
    kvr::programFolders().programFolder = world.string() + "/";
    kvr::test::setUpTestGame(world);
    kvr::world().userFolder = (world / "user").string() + "/";
    addNews(day);
    const fs::path file = world / "bench.svc";

    std::vector<double> save, parse, rebuild, swap;
    for (int i = 0; i < runs; ++i) {
        auto t0 = Clock::now();
        if (!kvr::saveGame(kvr::world(), file)) throw kvr::Error("the save failed");
        save.push_back(msSince(t0));

        t0 = Clock::now();
        auto fresh = std::make_unique<kvr::World>();
        kvr::carryProgramFields(kvr::world(), *fresh);
        kvr::TokenReader in = kvr::TokenReader::fromFile(file);
        kvr::readSavedGame(in, *fresh);
        parse.push_back(msSince(t0));

        t0 = Clock::now();
        kvr::rebuildAfterLoad(*fresh);
        rebuild.push_back(msSince(t0));

        t0 = Clock::now();
        kvr::replaceWorld(std::move(fresh)).reset();  // the old world goes with the swap
        swap.push_back(msSince(t0));
    }
    const double load = median(parse) + median(rebuild) + median(swap);
    std::printf(
        "%-14s news of %2d days more: %5zu teams, file %6.0f KB | save %6.1f ms | load %6.1f ms (parse "
        "%6.1f, rebuild "
        "%5.1f, "
        "swap %5.1f) | medians of %d\n",
        name, day, kvr::world().teamStore.size() + size_t(kvr::world().currentLeague.clubCount),
        double(fs::file_size(file)) / 1024.0, median(save), load, median(parse), median(rebuild),
        median(swap), runs);
    fs::remove(file);
}

}  // namespace

int main(int argc, char** argv) {
    const int largeScale = argc > 1 ? std::max(2, std::atoi(argv[1])) : 4;
    const fs::path root = fs::temp_directory_path() / ("kvr_bench_saved_game_" + std::to_string(::getpid()));
    const fs::path small = root / "default", large = root / "large";
    int code = 0;
    kvr::setUnixTimeSource([] { return kvr::test::kTestClock; });
    try {
        if (!kvr::bench::generateWorld(small, 1) || !kvr::bench::generateWorld(large, largeScale))
            throw kvr::Error("the generator failed");
        for (int day : {0, 30}) measure("default world", small, day, 9);
        for (int day : {0, 30}) measure(("scale " + std::to_string(largeScale)).c_str(), large, day, 5);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_saved_game: %s\n", e.what());
        code = 1;
    }
    kvr::resetWorld();
    fs::remove_all(root);
    return code;
}
