// What the market needs of the generated sample world.
#include <gtest/gtest.h>

#include <set>

#include "support/least_new_game.h"
#include "support/sample_world.h"
#include "world/formatting.h"
#include "world/io/world_loader.h"
#include "world/lookups.h"
#include "world/world_state.h"

namespace kvr {
namespace {

TEST(SampleWorldForTheMarket, RoundsLevelsRegionalTeamsAndSquads) {
    resetWorld();
    loadWorldDatabase(test::sampleWorld());
    World& w = world();
    std::set<int> levels;
    for (int32_t l = 1; l < w.leagueCount; ++l) {
        const Tliga& league = w.leagues[size_t(l)];
        SCOPED_TRACE(league.code.str());
        // Eleven planning points need at least 12 rounds to fall on different days.
        EXPECT_GE(test::seasonRounds(league), 12);
        levels.insert(league.level);
        if (league.level >= 2) {
            bool above = false;
            for (int32_t m = 1; m < w.leagueCount; ++m)
                above = above || w.leagues[size_t(m)].level == league.level - 1;
            EXPECT_TRUE(above);
        }
        // A league with no league below sells its weak players to the country's regional teams.
        if (league.relegationTargets.empty()) {
            const int32_t ci = countryIndex(league.country.str());
            loadRegionalTeams(test::sampleWorld(), ci);
            EXPECT_FALSE(w.countries[size_t(ci)].regionalTeams.empty());
        } else {
            // One code, or several parallel leagues below.
            for (const std::string& code : splitText(league.relegationTargets.str(), ","))
                EXPECT_GT(leagueIndexByCode(code), 0) << code;
        }
    }
    EXPECT_EQ(levels, (std::set<int>{1, 2, 3}));
    for (const auto& [key, stored] : w.teamStore) EXPECT_GE(contiguousSquadSize(stored->team()), 21) << key;
}

}  // namespace
}  // namespace kvr
