// Coefficient points of a continental club competition, for its clubs and for their countries, and
// the places each coefficient rank receives.
#include "competitions/coefficients.h"

#include <gtest/gtest.h>

#include "competition_fixtures.h"
#include "competitions/cup.h"
#include "competitions/fixtures.h"

namespace kvr {
namespace {

using testing::quota;
using testing::stage;

class Coefficients : public ::testing::Test {
  protected:
    void SetUp() override { testing::setUpNationalTeamWorld(6); }
    void TearDown() override { resetWorld(); }

    // Groups of teams 1..4 (completed when asked), then a knock-out stage of teams 1 and 2, then a
    // final not yet begun.
    std::unique_ptr<TCup> cup(bool groupsCompleted, bool knockOutPlayed, bool withCoefficients = true) {
        TCupInfo d;
        d.id = "chl";
        d.stages = {stage("skupiny", "S", 3, 1, {quota("liga", "1", 2), quota("liga", "q", 2)}),
                    stage("2finale", "SF", 1, 0, {quota("chl", "skupiny", 2, 1)}),
                    stage("finale", "F", 1, 0, {quota("chl", "2finale", 2)})};
        if (withCoefficients) {
            for (TStage& s : d.stages) {
                s.coeffBonus = "1";
                s.coeffWin = "2";
                s.coeffDraw = "0.5";
            }
            d.stages[0].coeffBonus = "0";
            d.hasGroupCoeff = true;
            d.groupCoeff = {"3", "1"};
        }
        auto c = TCup::Create(world(), d);
        TStageData& groups = c->data.stages[0];
        groups.teams = {{1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}, {4, 0, 0, 0}};
        TGrp g;
        g.rows = {{1, 0, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 0, 0}};
        groups.groups = {g};
        // Round 0: 1 beats 2, 3 and 4 draw; round 1 played half (a round under way); round 2 not.
        groups.rounds = {{played(1, 2, 2, 0), played(3, 4, 1, 1)},
                         {played(1, 3, 0, 1), makeFixture(2, 4)},
                         {makeFixture(1, 4), makeFixture(2, 3)}};
        groups.completed = groupsCompleted;
        if (groupsCompleted)
            for (Tzps& m : groups.rounds[1]) m.attendance = 100;
        TStageData& ko = c->data.stages[1];
        ko.teams = {{1, 0, 0, 0}, {2, 0, 0, 0}};
        ko.rounds = {{makeFixture(1, 2)}};
        if (knockOutPlayed) {
            // Won on penalties: level after 120 minutes.
            ko.rounds[0][0] = played(1, 2, 2, 1);
            ko.rounds[0][0].teams[1].scorerMinutes = {0, 30, 121};
            ko.rounds[0][0].teams[2].scorerMinutes = {0, 50};
            ko.completed = true;
        }
        c->data.stages[2].teams = {{1, 0, 0, 0}, {5, 0, 0, 0}};
        c->data.stages[2].rounds = {{makeFixture(1, 5)}};
        return c;
    }
    static Tzps played(int32_t home, int32_t away, int hg, int ag) {
        Tzps m = makeFixture(home, away);
        m.attendance = 100;
        m.teams[1].goals = int8_t(hg);
        m.teams[2].goals = int8_t(ag);
        return m;
    }
    static std::vector<int32_t> points(const TCup& c) {
        TteamCurrentCoeffArray rows = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
        c.addClubCoefficientPoints(rows);
        std::vector<int32_t> out;
        for (const auto& r : rows) out.push_back(r.points);
        return out;
    }
};

TEST_F(Coefficients, PointsForStagesBegunResultsAndGroupPlaces) {
    // Groups under way: wins 2, draws 0.5 each, nothing for an unplayed fixture; no group places yet.
    EXPECT_EQ(points(*cup(false, false)), (std::vector<int32_t>{2000, 0, 2500, 500, 0}));
    // Groups completed (2 and 4 drew their last match): the places add 3 and 1 for the first two.
    EXPECT_EQ(points(*cup(true, false)), (std::vector<int32_t>{2000 + 3000, 500 + 1000, 2500, 1000, 0}));
    // The knock-out stage begun: its participation bonus, a shoot-out counts as a draw for both;
    // the final drawn but not begun adds nothing.
    auto c = cup(true, true);
    EXPECT_EQ(points(*c), (std::vector<int32_t>{5000 + 1000 + 500, 1500 + 1000 + 500, 2500, 1000, 0}));
    // No coefficient data: nothing at all.
    EXPECT_EQ(points(*cup(true, true, false)), (std::vector<int32_t>{0, 0, 0, 0, 0}));
}

TEST_F(Coefficients, CountriesCollectTheirClubsPointsAndRankPlaces) {
    auto c = cup(true, true);
    c->info.stages[0].quotas.push_back(quota("liga", "25", 1));  // beyond the members: no place
    c->info.stages[0].quotas.push_back(quota("liga", "2", 3));
    TCoeffInfo info;
    c->collectCountryCoefficients(world(), info);
    ASSERT_EQ(info.rankPlaces.size(), 6u);
    EXPECT_EQ(info.rankPlaces[0], 2);
    EXPECT_EQ(info.rankPlaces[1], 3);  // a stage id "q" is no rank
    ASSERT_EQ(info.countryPoints.size(), 6u);
    // Team i is the national team of country i - 1 in this world.
    EXPECT_EQ(info.countryPoints[0], 6500);
    EXPECT_EQ(info.countryPoints[1], 3000);
    EXPECT_EQ(info.countryPoints[4], 0);
    // A club of several stages is listed once; the final has not begun.
    EXPECT_EQ(info.countryClubs[0], TIntegerArray{1});
    EXPECT_TRUE(info.countryClubs[4].empty());
    // A fixture naming an unknown country passes over it.
    c->data.stages[0].rounds[0][0].teams[1].country = "ZZZ";
    c->collectCountryCoefficients(world(), info);
    EXPECT_EQ(info.countryPoints[0], 6500 - 2000);
}

}  // namespace
}  // namespace kvr
