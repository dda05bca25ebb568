#include "sample_world.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/cp1250.h"

namespace kvr {
namespace {

// Deals find a player by his stored name (cut to 40 characters), the first match in his squad.
TEST(SampleWorld, NoTwoPlayersOfAClubShareAStoredName) {
    for (int scale : {1, 4}) {
        const worldgen::SampleWorld world = worldgen::buildSampleWorld(scale);
        size_t clubs = 0;
        auto check = [&](const worldgen::SampleClub& club) {
            ++clubs;
            std::set<std::string> names;
            for (const worldgen::SamplePlayer& p : club.players)
                EXPECT_TRUE(names.insert(utf8Left(p.name, 40)).second) << club.key << ": " << p.name;
        };
        for (const auto& country : world.countries)
            for (const auto& league : country.leagues)
                for (const auto& club : league.clubs) check(club);
        for (const auto& club : world.otherClubs) check(club);
        EXPECT_GT(clubs, scale == 1 ? 400u : 1000u);
    }
}

}  // namespace
}  // namespace kvr
