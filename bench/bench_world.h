#pragma once
// Benchmarks generate their worlds with the project's own generator.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/error.h"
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

}  // namespace kvr::bench
