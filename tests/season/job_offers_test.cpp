/*
 * Checks the job offers a coach gets at the end of a season, the board's decision to dismiss him,
 * and the answer given when no user interface is there to ask. The fixture loads a world whose
 * final tables are already worked out, and the tests then bend that shared world: ratings, season
 * index, challenge club, scenario. Ratings have to be written before a call, because the code
 * under test takes them from the season records. The ended season's rating is also passed to
 * buildJobOffers by hand, so the two must agree. TearDown resets the world so that no change leaks
 * into the next test.
 */
#include "season/job_offers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "season/final_tables.h"
#include "season_end_fixtures.h"
#include "world/lookups.h"
#include "world/scripted_ui_port.h"
#include "world/strength.h"

namespace kvr {
namespace {

class JobOffers : public ::testing::Test {
  protected:
    void SetUp() override { start({}); }
    void TearDown() override { resetWorld(); }

    void start(const test::SeasonEndWorldOptions& options) { test::loadSeasonEndWorldAfterTables(options); }
    // Integer division: a strength of 450 gives 20. The bounds in the level test are offsets from
    // this number.
    static int32_t base() {
        const World& w = world();
        const int32_t s = teamStrengthById(w.leagueTeams[size_t(w.userTeamSlot)].id);
        return s / 22;
    }
    // seasons[seasonIndex - 1] is the season that has just ended, so seasonIndex must be at least
    // 1. At 1 there is no earlier record and the second argument is dropped; without that check
    // the index would wrap to a huge size_t.
    static void rate(int32_t ended, int32_t before) {
        World& w = world();
        w.seasons[size_t(w.seasonIndex - 1)].rating = int8_t(ended);
        if (w.seasonIndex >= 2) w.seasons[size_t(w.seasonIndex - 2)].rating = int8_t(before);
    }
    // Keeps the order of the offers and any duplicates, which the challenge club test counts.
    static std::vector<int32_t> clubsOf(const TnabidkaArray& offers) {
        std::vector<int32_t> ids;
        for (const Tnabidka& o : offers) ids.push_back(o.club);
        return ids;
    }
};

TEST_F(JobOffers, TheLevelWindowFollowsTheLastTwoRatings) {
    World& w = world();
    const int32_t b0 = base();
    // b is the sum of the two ratings, low and high are offsets from b0. A sum of 5 opens the
    // window from b0 - 1 to b0. The last three rows lie outside 2 to 10: 0 and 1 get the window of
    // 2, and 14 gets that of 10.
    const struct {
        int32_t b, low, high;
    } cases[] = {{2, 2, 2},   {3, 2, 1},   {4, 1, 0},    {5, -1, 0}, {6, -1, -1}, {7, -2, -1},
                 {8, -2, -2}, {9, -3, -2}, {10, -3, -3}, {0, 2, 2},  {1, 2, 2},   {14, -3, -3}};
    for (const auto& c : cases) {
        const auto window = offerLevelWindow(w, c.b);
        EXPECT_EQ(window[0], b0 + c.low) << c.b;
        EXPECT_EQ(window[1], b0 + c.high) << c.b;
    }
}

TEST_F(JobOffers, AnExcellentFirstSeasonBringsFiveHomeOffers) {
    World& w = world();
    ASSERT_EQ(w.seasonIndex, 2);
    w.seasonIndex = 1;  // the first season has ended: no season before it
    w.seasons.resize(2);
    rate(1, 0);
    const TnabidkaArray offers = buildJobOffers(w, 1, false);
    ASSERT_EQ(offers.size(), 5u);
    std::set<int32_t> clubs;
    for (const Tnabidka& o : offers) {
        // insert() reports false for a club seen before, so this proves that the five offers
        // differ.
        EXPECT_TRUE(clubs.insert(o.club).second);
        EXPECT_NE(o.club, w.leagueTeams[1].id);
        EXPECT_TRUE(sameText(w.leagues[size_t(o.league)].country.str(), "CZE"));
        EXPECT_GE(o.place, 1);
        EXPECT_LE(o.place, w.leagues[size_t(o.league)].clubCount);
    }
}

TEST_F(JobOffers, TwoExcellentSeasonsBringNineOffersAndOneFromAbroad) {
    World& w = world();
    rate(1, 1);
    const TnabidkaArray offers = buildJobOffers(w, 1, false);
    // Nine offers from home plus one from abroad. The foreign one comes last, which is why index 9
    // is looked at separately below.
    ASSERT_EQ(offers.size(), 10u);
    const int32_t czeRegion = w.countries[size_t(countryIndex("CZE"))].region;
    for (size_t i = 0; i < 9; ++i)
        EXPECT_TRUE(sameText(w.leagues[size_t(offers[i].league)].country.str(), "CZE"));
    const int32_t abroad = countryIndex(w.leagues[size_t(offers[9].league)].country.str());
    // Abroad means another region here, which is stricter than another country.
    EXPECT_NE(w.countries[size_t(abroad)].region, czeRegion);
}

TEST_F(JobOffers, TheChallengeClubIsAppendedEvenWhenAlreadyOffered) {
    World& w = world();
    rate(3, 3);
    // Both runs start from the same seed and so draw the same offers; the challenge club is the
    // one difference left between them.
    rng().setSeed(77);
    const TnabidkaArray first = buildJobOffers(w, 3, false);
    ASSERT_FALSE(first.empty());
    w.challengeClub = first.front().club;
    rng().setSeed(77);
    const TnabidkaArray again = buildJobOffers(w, 3, false);
    ASSERT_EQ(again.size(), first.size() + 1);
    const auto ids = clubsOf(again);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), w.challengeClub), 2);
    EXPECT_EQ(again.back().club, w.challengeClub);
}

TEST_F(JobOffers, TheOwnNationalTeamNeedsATopLeagueFiveSeasonsAGoodRatingAndTheNameTest) {
    World& w = world();
    const int32_t own = w.countries[size_t(countryIndex("CZE"))].nationalTeamId;
    const int32_t nameLength = int32_t(utf8Length(w.leagueTeams[1].name.str()));
    // seasonIndex such that name length + slot + season is a multiple of 3.
    int32_t season = 5;
    while ((nameLength + 1 + season) % 3 != 0) ++season;
    // With a name of 10 characters the sums go 16, 17, 18, and the search stops at season 7. The
    // seasons array has to grow before rate() writes near its end.
    w.seasonIndex = season;
    w.seasons.resize(size_t(season) + 1);
    rate(2, 2);
    auto ids = clubsOf(buildJobOffers(w, 2, true));
    EXPECT_NE(std::find(ids.begin(), ids.end(), own), ids.end());
    // Four seasons are not enough: no national team at all.
    w.seasonIndex = 4;
    w.seasons.resize(5);
    rate(2, 2);
    ids = clubsOf(buildJobOffers(w, 2, true));
    // Ids below clubTeamCount belong to clubs, so this rules out the national team of any country,
    // not just his own.
    for (int32_t id : ids) EXPECT_LT(id, w.clubTeamCount);
}

TEST_F(JobOffers, AScenarioThatHoldsTheUserOffersOnlyItsOwnJobs) {
    World& w = world();
    rate(3, 3);
    w.scenarioMode = true;
    w.scenario.jobChanges = false;
    // An unmet goal together with jobChanges set to false is what holds the user.
    w.scenario.goals = {{"penize", "5000000", 3, false}};
    const std::string club = w.leagues[3].clubs[2].key.str();
    // A "nabidka" row names a club by its key or a national team by its country code. The "liga"
    // row shows that another kind of change yields no offer.
    w.scenario.changes = {{"nabidka", club, ""}, {"nabidka", "SVK", ""}, {"liga", "cze1", "x"}};
    const TnabidkaArray offers = buildJobOffers(w, 3, false);
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[0].club, w.leagues[3].clubs[2].teamId);
    EXPECT_EQ(offers[1].club, w.countries[size_t(countryIndex("SVK"))].nationalTeamId);
    // A national team has no place in a league table, hence 0, and its offer carries the first
    // league of its country.
    EXPECT_EQ(offers[1].place, 0);
    EXPECT_EQ(offers[1].league, w.countries[size_t(countryIndex("SVK"))].leagues.front());
    // Goals met: the usual offers come too.
    w.scenario.goals[0].done = true;
    EXPECT_GT(buildJobOffers(w, 3, false).size(), 2u);
}

// A team the user could not coach offers nothing, whoever asks for the offer: a club that plays
// outside the leagues as the challenge club or a scenario's offer, a country without leagues as a
// scenario's. Taking such an offer kept him where he was.
TEST_F(JobOffers, OnlyATeamTheUserCouldCoachMakesAnOffer) {
    World& w = world();
    rate(3, 3);
    int32_t outside = 0;
    // The search starts at 1 because 0 in outside means that nothing has been found yet.
    for (int32_t id = 1; id < w.clubTeamCount && outside == 0; ++id)
        if (!coachableTeam(w, id)) outside = id;
    ASSERT_GT(outside, 0) << "the world has clubs outside the leagues";
    const auto leagueless = std::find_if(w.countries.begin(), w.countries.end(),
                                         [](const Tcountry& c) { return c.leagues.empty(); });
    ASSERT_NE(leagueless, w.countries.end());
    const std::string club = w.leagues[3].clubs[2].key.str();
    // The same outside club is tried by two routes, as the challenge club and as a scenario offer.
    // The valid club stands last in the changes, so the rows before it must be skipped without
    // ending the walk.
    w.challengeClub = outside;
    w.scenarioMode = true;
    w.scenario.jobChanges = false;
    w.scenario.goals = {{"penize", "5000000", 3, false}};
    w.scenario.changes = {{"nabidka", w.teamKeys[size_t(outside)].str(), ""},
                          {"nabidka", leagueless->code.str(), ""},
                          {"nabidka", club, ""}};
    EXPECT_EQ(clubsOf(buildJobOffers(w, 3, false)), std::vector<int32_t>{w.leagues[3].clubs[2].teamId});
}

TEST_F(JobOffers, AnOfferKnowsTheClubsPlaceAndWhetherItGoesUpOrDown) {
    World& w = world();
    TnabidkaArray offers;
    const int32_t second = test::leagueNumber(w, "cze2");
    const Tliga& cze2 = w.leagues[size_t(second)];
    // clubs is indexed by place from 1, so clubs[clubCount] is the last club and not one past the
    // end.
    addOffer(w, cze2.clubs[1].teamId, offers);
    addOffer(w, cze2.clubs[7].teamId, offers);
    addOffer(w, cze2.clubs[size_t(cze2.clubCount)].teamId, offers);
    ASSERT_EQ(offers.size(), 3u);
    EXPECT_EQ(offers[0].league, second);
    EXPECT_EQ(offers[0].place, 1);
    EXPECT_EQ(offers[0].note, "Postup");
    EXPECT_EQ(offers[1].place, 7);
    EXPECT_EQ(offers[1].note, "");
    EXPECT_EQ(offers[2].place, cze2.clubCount);
    EXPECT_EQ(offers[2].note, "Sestup");
    // The user's own club and a duplicate are left out of a pick.
    addOffers(w, {w.leagueTeams[1].id, cze2.clubs[1].teamId, cze2.clubs[2].teamId}, offers);
    EXPECT_EQ(offers.size(), 4u);
}

TEST_F(JobOffers, TheBoardDismissesAfterACatastropheOrTwoPoorSeasonsWithTheTeam) {
    World& w = world();
    const int32_t team = w.leagueTeams[1].id;
    // A 5 is enough by itself: 5 + 1 is just 6, while 4 + 3 = 7 keeps the job. Without a 5 in the
    // ended season the two ratings must reach 8 with the same team, as 4 + 4 and 3 + 5 do.
    const struct {
        int32_t ended, before;
        bool sameTeam;
        bool dismissed;
    } cases[] = {{5, 1, true, true}, {4, 4, true, true},   {4, 3, true, false},
                 {3, 5, true, true}, {4, 4, false, false}, {2, 2, true, false}};
    for (const auto& c : cases) {
        rate(c.ended, c.before);
        w.seasons[size_t(w.seasonIndex - 2)].teamId = c.sameTeam ? team : team + 1;
        EXPECT_EQ(isDismissed(w), c.dismissed)
            << c.ended << "+" << c.before << (c.sameTeam ? "" : " other team");
    }
    // These ratings would cost him the job in a normal game. With the scenario's goal unmet,
    // jobChanges decides.
    rate(5, 5);
    w.scenarioMode = true;
    w.scenario.jobChanges = false;
    w.scenario.goals = {{"penize", "5000000", 3, false}};
    EXPECT_FALSE(isDismissed(w));
    w.scenario.jobChanges = true;
    EXPECT_TRUE(isDismissed(w));
}

TEST_F(JobOffers, AHeadlessEvaluationStaysUnlessDismissed) {
    World& w = world();
    rate(5, 3);
    SeasonEvaluation e = buildSeasonEvaluation(w);
    EXPECT_TRUE(e.dismissed);
    EXPECT_EQ(e.rating, 5);
    ASSERT_FALSE(e.offers.empty());
    // With nobody to ask, a dismissed coach gets answer 0 as long as there are offers. Once the
    // list is emptied, the same dismissal falls back to kStayWithTeam.
    EXPECT_EQ(showSeasonEvaluation(e), 0);
    e.offers.clear();
    EXPECT_EQ(showSeasonEvaluation(e), kStayWithTeam);
    e.dismissed = false;
    rate(2, 3);
    e = buildSeasonEvaluation(w);
    EXPECT_FALSE(e.dismissed);
    EXPECT_EQ(showSeasonEvaluation(e), kStayWithTeam);
}

}  // namespace
}  // namespace kvr
