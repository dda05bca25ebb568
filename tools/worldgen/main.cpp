// Writes the sample world database into a program folder.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "artwork.h"
#include "core/cp1250.h"
#include "core/error.h"
#include "core/strings.h"
#include "sample_world.h"
#include "world/name_lists.h"

namespace fs = std::filesystem;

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
    if (scale < 1) scale = 1;
    try {
        fs::create_directories(out / "update" / "data");
        fs::create_directories(out / "data");

        const kvr::worldgen::SampleWorld world = kvr::worldgen::buildSampleWorld(scale);
        // Name lists per nation; "jine" (for nations without lists) pools them all.
        fs::create_directories(out / "update" / "jmena");
        // Only names the data files' code page can carry.
        auto writable = [](const std::vector<std::string>& names) {
            std::vector<std::string> out;
            for (const std::string& n : names)
                if (kvr::utf8ToCp1250Strict(n)) out.push_back(n);
            return out;
        };
        std::vector<std::string> allFirst, allLast;
        for (const auto& c : world.countries) {
            const std::vector<std::string> first = writable(c.firstNames), last = writable(c.surnames);
            if (first.empty() || last.empty()) continue;
            kvr::writeNameList(out / "update" / "jmena" / (kvr::toLower(c.code) + "jmena.kvr"), first, last);
            allFirst.insert(allFirst.end(), first.begin(), first.end());
            allLast.insert(allLast.end(), last.begin(), last.end());
        }
        kvr::writeNameList(out / "update" / "jmena" / "jinejmena.kvr", allFirst, allLast);
        kvr::worldgen::writeArtwork(out, world);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kvr_worldgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
