#pragma once
// Benchmarks generate their worlds with the project's own generator.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace kvr::bench {

// Writes a sample world of the given scale into `out`; false when the generator failed.
inline bool generateWorld(const std::filesystem::path& out, int scale = 1) {
    const std::string command = std::string("QT_QPA_PLATFORM=offscreen \"") + KVR_WORLDGEN + "\" --out \"" +
                                out.string() + "\" --scale " + std::to_string(scale) + " >/dev/null";
    return std::system(command.c_str()) == 0;
}

}  // namespace kvr::bench
