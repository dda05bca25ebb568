// The generated sample world as the game's readers take it, at the default size and four times
// larger.
#include "sample_world.h"

#include <gtest/gtest.h>

#include <cctype>

#include "world_writer.h"

namespace kvr::test {
namespace {

// The kit code reads a club's shirt colour as six hexadecimal digits, RRGGBB, and nothing else.
bool isKitColour(const std::string& text) {
    return text.size() == 6 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

TEST(SampleWorld, EveryClubsKitColourIsSixHexDigits) {
    for (int scale : {1, 4}) {
        const worldgen::SampleWorld world = worldgen::buildSampleWorld(scale);
        std::vector<const worldgen::SampleClub*> clubs;
        for (const auto& country : world.countries)
            for (const auto& league : country.leagues)
                for (const auto& club : league.clubs) clubs.push_back(&club);
        for (const auto& club : world.otherClubs) clubs.push_back(&club);
        int withColour = 0;
        for (const worldgen::SampleClub* club : clubs) {
            const Ttym team = worldgen::sampleTeam(*club, world.baseYear);
            if (team.shirtBackColor.empty()) continue;  // file formats without options
            ++withColour;
            EXPECT_TRUE(isKitColour(team.shirtBackColor.str()))
                << "scale " << scale << ": " << club->key << " \"" << team.shirtBackColor.str() << "\"";
        }
        EXPECT_GT(withColour, 10) << "scale " << scale;
    }
}

}  // namespace
}  // namespace kvr::test
