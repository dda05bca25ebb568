// The final tables screen's pages, marks and the clubs its rows name, on a small world of two
// countries; the coaching challenge's roll on a new game of the sample world.
#include "season/final_tables_view.h"
#include "season/job_offers.h"

#include <gtest/gtest.h>

#include "competitions/cup.h"
#include "core/random.h"
#include "season/job_change.h"
#include "season/new_game.h"
#include "season_fixtures.h"
#include "world/lookups.h"
#include "world/scripted_ui_port.h"
#include "world/world_state.h"

namespace kvr {
namespace {

// CZE with five leagues of four clubs ("cze1", "cze2", "cze31", "cze32", "cze4"), SVK with one;
// team ids run through the leagues in order, the final tables keep the league order.
class FinalTablesView : public ::testing::Test {
  protected:
    void SetUp() override {
        resetWorld();
        World& w = world();
        Tregion region;
        region.code = "UEFA";
        w.regions.push_back(region);
        for (const char* code : {"CZE", "SVK"}) {
            Tcountry c;
            c.code = code;
            c.name = std::string(code) == "CZE" ? "Česko" : "Slovensko";
            c.index = int32_t(w.countries.size());
            w.countryCodeMap.add(code);
            w.countries.push_back(c);
        }
        w.teamKeys.push_back("");
        w.leagues.resize(1);
        const char* codes[] = {"cze1", "cze2", "cze31", "cze32", "cze4", "svk1"};
        for (const char* code : codes) {
            Tliga l;
            l.code = code;
            l.name = std::string("Liga ") + code;
            l.country = std::string(code).starts_with("cze") ? "CZE" : "SVK";
            l.clubCount = 4;
            l.promoted = 1;
            l.relegated = 1;
            l.clubs.resize(5);
            const int32_t index = int32_t(w.leagues.size());
            w.countries[l.country.str() == "CZE" ? 0 : 1].leagues.push_back(index);
            w.finalTables.resize(size_t(index) + 1);
            for (int r = 1; r <= 4; ++r) {
                const int32_t id = int32_t(w.teamKeys.size());
                const std::string key = std::string(code) + "_" + std::to_string(r);
                l.clubs[size_t(r)].key = key;
                l.clubs[size_t(r)].name = "Klub " + key;
                l.clubs[size_t(r)].country = l.country;
                l.clubs[size_t(r)].teamId = id;
                l.clubs[size_t(r)].strength = 22 * (40 - id);
                w.teamKeys.push_back(key);
                w.teamNames[key] = "Klub " + key;
                w.teamLeagueIndex[key] = index;
                w.finalTables[size_t(index)][size_t(r)] = "Klub " + key;
            }
            w.leagues.push_back(l);
        }
        w.leagueCount = int32_t(w.leagues.size());
        w.clubTeamCount = int32_t(w.teamKeys.size());
        w.currentLeague = w.leagues[4];  // cze32: the second league of level 3
    }
    void TearDown() override { resetWorld(); }
};

TEST_F(FinalTablesView, PagesOfThreeLeaguesOpenOnTheUsersLeague) {
    World& w = world();
    const std::vector<FinalTablesCountry> countries = finalTablesCountries(w, {}, 0);
    ASSERT_EQ(countries.size(), 2u);
    EXPECT_EQ(countries[0].cells[1], "Česko");
    EXPECT_EQ(countries[0].cells[2], "");
    EXPECT_EQ(finalTablesOpeningPage(w, 0), 1) << "the user's league is the country's fourth";
    EXPECT_EQ(finalTablesOpeningPage(w, 1), 0);
    FinalTablesPage p = finalTablesPage(w, 0, 1, {}, 0);
    EXPECT_EQ(p.title, "ČESKO - KONEČNÉ TABULKY");
    EXPECT_EQ(p.pagerCaptions, (std::vector<std::string>{"1 - 3", "4 - 5"}));
    ASSERT_EQ(p.leagues.size(), 2u);
    EXPECT_EQ(p.leagues[0].name, "LIGA CZE32");
    EXPECT_EQ(p.leagues[0].column, 0);
    EXPECT_EQ(p.leagues[1].column, 1);
    p = finalTablesPage(w, 0, 7, {}, 0);
    EXPECT_EQ(p.page, 1) << "a page beyond the country's is its last";
    w.countries[0].leagues.pop_back();
    EXPECT_EQ(finalTablesPage(w, 0, 0, {}, 0).pagerCaptions, (std::vector<std::string>{"1 - 3", "4 - 4"}));
    EXPECT_TRUE(finalTablesPage(w, 1, 0, {}, 0).pagerCaptions.empty());
}

TEST_F(FinalTablesView, MarksOfPromotionRelegationContinentAndInterest) {
    World& w = world();
    // A reserve team on place 1 of a league whose code holds "2" leaves promotion to place 2.
    w.teamKeys[5] = "cze2-2";
    w.leagues[2].clubs[1].key = "cze2-2";
    TCupInfo info;
    info.id = "chl";
    info.organiser = "uefa";
    info.stages.resize(2);
    w.clubCups.push_back(TCup::Create(w, info));
    w.clubCups[0]->data.stages[1].teams.push_back({2, 0, 0, 0});
    const std::vector<int32_t> interested{3, 6};
    FinalTablesPage p = finalTablesPage(w, 0, 0, interested, 0);
    ASSERT_EQ(p.leagues.size(), 3u);
    const FinalTablesLeague& first = p.leagues[0];
    EXPECT_EQ(first.rows[0], (std::vector<std::string>{"1.", "@1", "Klub cze1_1", "&promotion;"}));
    EXPECT_EQ(first.rows[1][3], "&chl_20;");
    EXPECT_EQ(first.rows[2][3], "&offer;");
    EXPECT_EQ(first.rows[3][3], "&relegation;");
    EXPECT_EQ(first.teamIds, (std::vector<int32_t>{1, 2, 3, 4}));
    const FinalTablesLeague& second = p.leagues[1];
    EXPECT_EQ(second.rows[0][3], "");
    EXPECT_EQ(second.rows[1][3], "&promotion;&offer;");
    EXPECT_EQ(finalTablesCountries(w, interested, 0)[0].cells[2], "&offer;");

    // Once a club is chosen no mark of interest shows.
    p = finalTablesPage(w, 0, 0, interested, 3);
    EXPECT_EQ(p.leagues[0].rows[2][3], "");
    EXPECT_EQ(finalTablesCountries(w, interested, 3)[0].cells[2], "");

    // Rows resolve to clubs by their stored names; a name no club has resolves to none.
    EXPECT_EQ(finalTablesClub(w, 1, 2), 3);
    w.finalTables[1][3] = "Neznámý klub";
    EXPECT_EQ(finalTablesClub(w, 1, 2), 0);
    EXPECT_EQ(finalTablesClub(w, 1, 4), 0);
    EXPECT_EQ(finalTablesClub(w, 9, 0), 0);
}

TEST(CoachingChallenge, OneDrawPerClubAndNoneWithoutTransfers) {
    test::FixedClock clock;
    ScopedScriptedPort port;
    test::loadWorld();
    World& w = world();
    setUpWorld(w, w.leagues.at(1).clubs.at(1).key.str(), test::newGameOptions());
    const int32_t own = teamSummary(userTeamId(w)).averageSkill;
    for (uint32_t seed : {1u, 77u, 4242u}) {
        rng().setSeed(seed);
        const std::vector<int32_t> interested = rollCoachingChallenge(w);
        Random expected;
        expected.setSeed(seed);
        std::vector<int32_t> zeros;
        for (int32_t id = 1; id < w.clubTeamCount; ++id)
            if (expected.next(50) == 0) zeros.push_back(id);
        EXPECT_EQ(rng().seed(), expected.seed()) << "one draw per club id";
        std::vector<int32_t> weaker;
        for (int32_t id : zeros)
            if (teamSummary(id).averageSkill < own - 4 && coachableTeam(w, id)) weaker.push_back(id);
        EXPECT_EQ(interested, weaker);
    }
    // A club that plays outside the leagues is drawn for like every other, but no table shows it:
    // it is never interested (taking its offer would have kept the user where he was).
    bool leftOut = false;
    for (uint32_t seed = 1; seed < 2000 && !leftOut; ++seed) {
        Random expected;
        expected.setSeed(seed);
        for (int32_t id = 1; id < w.clubTeamCount && !leftOut; ++id)
            if (expected.next(50) == 0 && !coachableTeam(w, id) && teamSummary(id).averageSkill < own - 4) {
                rng().setSeed(seed);
                const std::vector<int32_t> interested = rollCoachingChallenge(w);
                EXPECT_EQ(std::count(interested.begin(), interested.end(), id), 0) << "seed " << seed;
                leftOut = true;
            }
    }
    EXPECT_TRUE(leftOut) << "the sample world has a weaker club outside the leagues";

    // The season end's showing: the user's answer becomes challengeClub, an answer outside the
    // list none; in a scenario without transfers nobody is interested and nothing is drawn.
    w.simulationMode = false;
    port.finalTablesChooser = [](const std::vector<int32_t>& clubs) {
        return clubs.empty() ? 0 : clubs.back();
    };
    rng().setSeed(77);
    showSeasonFinalTables(w);
    ASSERT_EQ(port.finalTablesInterest.size(), 1u);
    EXPECT_EQ(w.challengeClub, port.finalTablesInterest[0].empty() ? 0 : port.finalTablesInterest[0].back());
    port.finalTablesChooser = [](const std::vector<int32_t>&) { return -7; };
    showSeasonFinalTables(w);
    EXPECT_EQ(w.challengeClub, 0);
    w.scenarioMode = true;
    w.scenario.jobChanges = false;
    rng().setSeed(5);
    showSeasonFinalTables(w);
    EXPECT_TRUE(port.finalTablesInterest.back().empty());
    EXPECT_EQ(rng().seed(), 5u);
    // Not shown in batch simulation: cleared all the same.
    w.challengeClub = 12;
    w.simulationMode = true;
    showSeasonFinalTables(w);
    EXPECT_EQ(port.finalTablesInterest.size(), 3u);
    EXPECT_EQ(w.challengeClub, 0);
}

}  // namespace
}  // namespace kvr
