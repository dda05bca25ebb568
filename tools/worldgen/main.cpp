// Writes the sample world database into a program folder.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "artwork.h"
#include "core/error.h"
#include "sample_scenarios.h"
#include "sample_world.h"
#include "world_writer.h"

namespace fs = std::filesystem;

// Returns 0 on success, 1 when building or writing fails and 2 for bad arguments. An option given
// last without its value also ends in the usage text, because both tests need a following
// argument.
int main(int argc, char** argv) {
    fs::path out = ".";
    int scale = 1;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--out") && i + 1 < argc) {
            out = argv[++i];
        } else if (!std::strcmp(argv[i], "--scale") && i + 1 < argc) {
            scale = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: kvr_worldgen [--out DIR] [--scale N]\n");
            return 2;
        }
    }
    // atoi gives 0 for text that is no number, so "--scale abc" runs with 1, as zero and negative
    // values do.
    if (scale < 1) scale = 1;
    try {
        fs::create_directories(out / "update" / "data");
        fs::create_directories(out / "data");
        // Built once, so that the writers below all describe the same world.
        const kvr::worldgen::SampleWorld world = kvr::worldgen::buildSampleWorld(scale);
        kvr::worldgen::writeWorldDatabase(world, out);
        kvr::worldgen::writeArtwork(out, world);
        kvr::worldgen::writeSampleScenarios(world, out);
        // Last: the version file carries the digest of everything written above.
        kvr::worldgen::writeVersionFile(world, out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kvr_worldgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
