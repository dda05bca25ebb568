// The generated kits: each club's chest holds its shirt colour, so the kit classifies as that
// colour does; the first league holds two pairs of clubs whose kits classify alike, one in yellow.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "../tools/worldgen/sample_world.h"
#include "match/kits.h"
#include "ui/squad/kit_pictures.h"

namespace kvr {
namespace {

namespace fs = std::filesystem;

// The shirt colour as the generator draws it: pure black and white are kept off the sampler's
// skipped values.
std::string lettersOfShirt(uint32_t rgb) {
    auto channel = [](uint32_t v) { return std::clamp<uint32_t>(v & 0xFF, 14, 248); };
    const uint32_t r = channel(rgb >> 16), g = channel(rgb >> 8), b = channel(rgb);
    return classifyKitColours(KitSample::uniform(r | g << 8 | b << 16));
}

TEST(GeneratedKits, EveryClubKitClassifiesAsItsShirtColour) {
    const worldgen::SampleWorld w = worldgen::buildSampleWorld();
    const fs::path kits = fs::path(KVR_PROGRAM_DIR) / "update" / "grafika" / "dresy60";
    int checked = 0;
    bool redPair = false, yellowPair = false;
    for (const auto& country : w.countries) {
        for (const auto& league : country.leagues) {
            std::map<std::string, int> inLeague;
            for (const auto& club : league.clubs) {
                const fs::path file = kits / club.country / (club.key + ".png");
                const QImage kit = loadKitPicture(file);
                ASSERT_FALSE(kit.isNull()) << file;
                const std::string letters = classifyKitColours(kitSampleOf(kit));
                EXPECT_EQ(letters, lettersOfShirt(club.colour1)) << file;
                ++inLeague[letters];
                ++checked;
            }
            for (const auto& [letters, n] : inLeague) {
                if (n < 2) continue;
                (letters.find('y') != std::string::npos ? yellowPair : redPair) = true;
            }
        }
    }
    EXPECT_GT(checked, 100);
    EXPECT_TRUE(redPair);
    EXPECT_TRUE(yellowPair);
}

}  // namespace
}  // namespace kvr
