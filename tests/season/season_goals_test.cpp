/*
 * Checks how a league place becomes a season goal code and how a code becomes its text, for top
 * and lower leagues, two tolerances and continental competitions. The tests share the global
 * world: SetUp builds it, league() rewrites the user's league, continental() appends a competition
 * and TearDown resets it. The order of clubCups matters, because the goal code of a competition is
 * 10 plus its index there.
 */
#include "season/season_goals.h"

#include <gtest/gtest.h>

#include "competitions/competition_fixtures.h"

namespace kvr {
namespace {

// The user's league in country "AAA" of region "uefa", with one continental competition that takes
// `places` clubs of "AAA" from its league.
class SeasonGoals : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::setUpNationalTeamWorld(2);
        league(20, "", 2, 3);
    }
    void TearDown() override { resetWorld(); }

    static void league(int32_t clubs, const std::string& promotion, int8_t promoted, int8_t relegated) {
        Tliga& l = world().currentLeague;
        l.clubCount = clubs;
        l.country = "AAA";
        l.promotionTargets = promotion;
        l.promoted = promoted;
        l.relegated = relegated;
    }
    // Builds two stages, since a competition of one stage yields no continental goal. The cup goes
    // to the end of clubCups, so the first call after a clear gives code 10 and the third gives
    // 12.
    static void continental(int32_t places, const std::string& organiser = "UEFA", const char* kind = "aaa") {
        TCupInfo info;
        info.id = "chl";
        info.name = "Liga hvězd";
        info.organiser = organiser;
        info.stages = {testing::stage("q", "Předkolo", 2, 0, {testing::quota("liga", kind, places)}),
                       testing::stage("finale", "Finále", 1, 0, {testing::quota("chl", "q", 2)})};
        world().clubCups.push_back(TCup::Create(world(), info));
    }
};

TEST_F(SeasonGoals, CodesOfPlacesByLeagueAndTolerance) {
    struct Case {
        const char* what;
        int32_t clubs;
        const char* promotion;
        int8_t promoted, relegated;
        int32_t places;  // continental places of the country (-1: none)
        int32_t tolerance;
        // codes[0] belongs to place 1. In the league of 20, tolerance 1 widens the champion's goal
        // from place 1 to places 1-3, while code 3 still ends at place 6. With two continental
        // places it moves code 10 from place 2 to place 3.
        std::vector<int32_t> codes;  // of places 1..clubs
    } const cases[] = {
        {"top league of 20, tolerance 1", 20, "", 0, 3, -1, 1, {1, 1, 1, 3, 3, 3, 4, 4, 4, 4,
                                                                4, 4, 4, 5, 5, 5, 5, 5, 5, 5}},
        {"top league of 20, tolerance 0", 20, "", 0, 3, -1, 0, {1, 3, 3, 3, 3, 3, 4, 4, 4, 4,
                                                                4, 4, 4, 5, 5, 5, 5, 5, 5, 5}},
        {"top league without relegation", 12, "", 0, 0, -1, 0, {1, 3, 3, 3, 4, 4, 4, 4, 6, 6, 6, 6}},
        {"two continental places, tolerance 1", 12, "", 0, 2, 2, 1, {1, 1, 10, 3, 4, 4, 4, 4, 5, 5, 5, 5}},
        {"two continental places, tolerance 0", 12, "", 0, 2, 2, 0, {1, 10, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5}},
        {"lower league, 2 promoted, tolerance 1", 9, "aaa1", 2, 2, -1, 1, {1, 1, 2, 4, 4, 4, 5, 5, 5}},
        {"lower league, 2 promoted, tolerance 0", 9, "aaa1", 2, 2, -1, 0, {1, 2, 3, 4, 4, 4, 5, 5, 5}},
        {"lower league, 1 promoted, tolerance 1", 9, "aaa1", 1, 0, -1, 1, {1, 1, 3, 4, 4, 4, 6, 6, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The world outlives each row, so a competition left over from an earlier row would put
        // its code into leagues that should have none.
        world().clubCups.clear();
        league(c.clubs, c.promotion, c.promoted, c.relegated);
        if (c.places >= 0) continental(c.places);
        std::vector<int32_t> codes;
        for (int32_t place = 1; place <= c.clubs; ++place)
            codes.push_back(seasonGoalCode(world(), place, c.tolerance));
        EXPECT_EQ(codes, c.codes);
    }
}

TEST_F(SeasonGoals, OnlyTheRegionsCompetitionsWithLeaguePlacesOfTheCountryCount) {
    league(12, "", 0, 2);
    continental(2, "conmebol");     // another region
    continental(2, "uefa", "3");    // places by coefficient rank, not by country
    continental(2, "Uefa", "AAA");  // letter case does not matter
    // 10 + 2, the index of the third cup; a match with the first or second would show as 10 or 11.
    // The champion uses up one of the two places, so place 3 gets none.
    EXPECT_EQ(seasonGoalCode(world(), 2, 0), 12);
    EXPECT_EQ(seasonGoalCode(world(), 3, 0), 3);
    // A competition of a single stage is no continental goal.
    world().clubCups.clear();
    TCupInfo super;
    super.id = "esu";
    super.organiser = "uefa";
    super.stages = {testing::stage("finale", "Finále", 1, 0, {testing::quota("liga", "aaa", 2)})};
    world().clubCups.push_back(TCup::Create(world(), super));
    EXPECT_EQ(seasonGoalCode(world(), 2, 0), 3);
}

TEST_F(SeasonGoals, TextsOfCodes) {
    continental(1);
    const std::pair<int32_t, const char*> texts[] = {
        {1, "Mistr ligy"},           {2, "Postup do vyšší soutěže"}, {3, "Přední příčky tabulky"},
        {4, "Střed ligové tabulky"}, {5, "Udržení se v lize"},       {6, "Pokus o překvapení"},
        {10, "Liga hvězd"},
    };
    for (const auto& [code, text] : texts) EXPECT_EQ(seasonGoalText(world(), code), text) << code;
    // With one competition added, 11 has no cup to name. A code without a text leaves the caller's
    // string as it was, which the prefilled value makes visible.
    for (int32_t code : {0, 7, 9, 11, -1}) {
        std::string text = "beze změny";
        seasonGoalText(world(), code, text);
        EXPECT_EQ(text, "beze změny") << code;
    }
}

}  // namespace
}  // namespace kvr
