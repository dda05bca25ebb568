#pragma once
// Benchmarks generate their worlds with the project's own generator.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/error.h"
#include "season/new_game.h"
#include "world/io/world_loader.h"
#include "world/picture_files.h"
#include "world/world_state.h"

namespace kvr::bench {

// Writes a sample world of the given scale into `out`; false when the generator failed.
inline bool generateWorld(const std::filesystem::path& out, int scale = 1) {
    const std::string command = std::string("QT_QPA_PLATFORM=offscreen \"") + KVR_WORLDGEN + "\" --out \"" +
                                out.string() + "\" --scale " + std::to_string(scale) + " >/dev/null";
    return std::system(command.c_str()) == 0;
}

// The first club of the top league with the most clubs: the busiest programme a club can have.
inline std::string clubOfLargestTopLeague(const kvr::World& w) {
    const kvr::Tliga* best = nullptr;
    for (size_t l = 1; l + 1 < w.leagues.size(); ++l)
        if (w.leagues[l].level == 1 && (!best || w.leagues[l].clubCount > best->clubCount))
            best = &w.leagues[l];
    if (!best) throw kvr::Error("the world has no top league");
    return best->clubs.at(1).key.str();
}

// The world of `folder` loaded afresh, with a new game of its busiest club set up in it.
inline kvr::World& setUpBusiestClub(const std::filesystem::path& folder) {
    kvr::resetWorld();
    kvr::loadWorldDatabase(folder);
    kvr::initGraphicsFolder(kvr::world(), folder);
    kvr::World& w = kvr::world();
    kvr::NewGameOptions options;
    options.programFolder = folder;
    options.makeGameId = [] { return std::string("1234567"); };
    kvr::setUpWorld(w, clubOfLargestTopLeague(w), options);
    return w;
}

}  // namespace kvr::bench
