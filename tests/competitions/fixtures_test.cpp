/*
 * Checks the code that turns a list of team ids into rounds of matches, and the ordering of group
 * tables. generateFixtures fills a schedule from the ids, the legs and the wanted rounds; the
 * tests then read the home and away ids of its matches through sides and count meetings or compare
 * whole rounds. Random exchanges are checked through the generator's seed, which shows how many
 * numbers were drawn. The cycle and standings tests work on plain values and need no world.
 */
#include "competitions/fixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "competition_fixtures.h"
#include "core/random.h"
#include "world/io/team_stream.h"

namespace kvr {
namespace {

using testing::setUpNationalTeamWorld;
using testing::teamIds;

class Fixtures : public ::testing::Test {
  protected:
    void SetUp() override {
        setUpNationalTeamWorld(24);
        rng().setSeed(77);
    }
    void TearDown() override { resetWorld(); }
};

// Element 1 of teams is the home side and element 2 the away side.
std::pair<int32_t, int32_t> sides(const Tzps& m) {
    return {m.teams[1].teamId, m.teams[2].teamId};
}

TEST_F(Fixtures, EveryPairMeetsOncePerLegAndNobodyTwiceARound) {
    for (int n = 2; n <= 24; ++n)
        for (int legs = 1; legs <= 4; ++legs) {
            SCOPED_TRACE(::testing::Message() << n << " teams, " << legs << " legs");
            TRounds schedule;
            generateFixtures(teamIds(n), legs, roundRobinRoundsPerLeg(n) * legs, schedule);
            const int perLeg = roundRobinRoundsPerLeg(n);
            ASSERT_EQ(int(schedule.size()), perLeg * legs);
            ASSERT_EQ(scheduleLength(n, legs, perLeg * legs), perLeg * legs);
            std::map<std::pair<int, int>, int> meetings;
            for (int r = 0; r < int(schedule.size()); ++r) {
                // Integer division covers the odd counts: five teams make two matches and one team
                // rests.
                EXPECT_EQ(int(schedule[size_t(r)].size()), n / 2);
                std::set<int> busy;
                for (const Tzps& m : schedule[size_t(r)]) {
                    auto [home, away] = sides(m);
                    EXPECT_TRUE(busy.insert(home).second);
                    EXPECT_TRUE(busy.insert(away).second);
                    // The smaller id goes first, so a pair is counted under one key whichever side
                    // is at home.
                    ++meetings[{std::min(home, away), std::max(home, away)}];
                    EXPECT_EQ(m.attendance, 0);
                    EXPECT_EQ(m.teams[1].name.str(), "Zeme " + testing::testCountryCode(home - 1));
                    EXPECT_EQ(m.teams[2].country.str(), testing::testCountryCode(away - 1));
                    // The text has to be written after the other fields of the match, or it would
                    // differ from a fresh serialisation.
                    EXPECT_EQ(m.text, serializeMatch(m));
                }
            }
            // Five teams make 5 * 4 / 2 = 10 pairs; the count of each pair is checked next.
            EXPECT_EQ(int(meetings.size()), n * (n - 1) / 2);
            for (auto& [pair, count] : meetings) EXPECT_EQ(count, legs);
        }
}

TEST_F(Fixtures, LaterLegsRepeatTheFirstSwappedInOddLegs) {
    TRounds two, three;
    generateFixtures(teamIds(4), 2, 6, two);
    ASSERT_EQ(two.size(), 6u);
    for (size_t r = 0; r < 3; ++r)
        for (size_t i = 0; i < two[r].size(); ++i) {
            // Four teams need three rounds a leg, so round r + 3 is the return of round r.
            EXPECT_EQ(sides(two[r + 3][i]).first, sides(two[r][i]).second);
            EXPECT_EQ(sides(two[r + 3][i]).second, sides(two[r][i]).first);
        }
    generateFixtures(teamIds(4), 3, 9, three);
    ASSERT_EQ(three.size(), 9u);
    for (size_t r = 0; r < 3; ++r)
        for (size_t i = 0; i < three[r].size(); ++i) EXPECT_EQ(sides(three[r + 6][i]), sides(three[r][i]));
}

TEST_F(Fixtures, OddCountGivesEveryTeamOneRoundOff) {
    TRounds s;
    generateFixtures(teamIds(5), 1, 5, s);
    ASSERT_EQ(s.size(), 5u);
    std::map<int, int> played;
    for (const auto& round : s) {
        EXPECT_EQ(round.size(), 2u);
        for (const Tzps& m : round) ++played[m.teams[1].teamId], ++played[m.teams[2].teamId];
    }
    for (int t = 1; t <= 5; ++t) EXPECT_EQ(played[t], 4);
    // Nine teams asked for three rounds still get the whole round robin.
    generateFixtures(teamIds(9), 1, 3, s);
    // The schedule still held five rounds, so a size of 9 also shows that the call replaces its
    // contents.
    EXPECT_EQ(s.size(), 9u);
}

TEST_F(Fixtures, PartialScheduleOfTenTeamsInThreeRounds) {
    const uint32_t seed = rng().seed();
    TRounds s;
    generateFixtures(teamIds(10), 1, 3, s);
    EXPECT_EQ(rng().seed(), seed);  // five seats per row are too few for exchanges
    // Rows: A = 1, 3, 5, 7, 9; B = 10, 8, 6, 4, 2; shifts 0, 1 and 3; A at home in rounds 0 and 2.
    const std::vector<std::vector<std::pair<int32_t, int32_t>>> expected = {
        {{1, 10}, {3, 8}, {5, 6}, {7, 4}, {9, 2}},
        {{8, 1}, {6, 3}, {4, 5}, {2, 7}, {10, 9}},
        {{1, 4}, {3, 2}, {5, 10}, {7, 8}, {9, 6}},
    };
    ASSERT_EQ(s.size(), 3u);
    // Seats wrap round: in round 1, with shift 1, team 9 in seat 4 of A meets seat (4 + 1) mod 5 =
    // 0 of B, which is team 10, and B is at home.
    for (size_t r = 0; r < 3; ++r) {
        ASSERT_EQ(s[r].size(), 5u);
        for (size_t i = 0; i < 5; ++i) EXPECT_EQ(sides(s[r][i]), expected[r][i]) << r << " " << i;
    }
}

TEST_F(Fixtures, PartialScheduleOfTwelveTeamsExchangesSeatsAndNeverRepeatsAPair) {
    const uint32_t seed = rng().seed();
    TRounds s;
    generateFixtures(teamIds(12), 1, 3, s);
    Random replay(seed);
    // Three rounds with three draws each make nine numbers. Equal seeds afterwards confirm that
    // count, not which seats were exchanged.
    for (int i = 0; i < 9; ++i) replay.next(2);
    EXPECT_EQ(rng().seed(), replay.seed());  // three exchange draws before each round
    std::set<std::pair<int, int>> pairs;
    std::map<int, int> played;
    for (const auto& round : s)
        for (const Tzps& m : round) {
            auto [h, a] = sides(m);
            EXPECT_TRUE(pairs.insert({std::min(h, a), std::max(h, a)}).second);
            ++played[h], ++played[a];
        }
    EXPECT_EQ(played.size(), 12u);
    for (auto& [team, n] : played) EXPECT_EQ(n, 3);
}

TEST_F(Fixtures, GroupsOfOneOrTwoTeams) {
    TRounds s;
    generateFixtures(teamIds(1), 2, 2, s);
    // One team has nobody to meet, so no round appears although two were asked for.
    EXPECT_TRUE(s.empty());
    generateFixtures(teamIds(2), 3, 3, s);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(sides(s[0][0]), std::make_pair(1, 2));
    EXPECT_EQ(sides(s[1][0]), std::make_pair(2, 1));
    EXPECT_EQ(sides(s[2][0]), std::make_pair(1, 2));
}

TEST(GroupCycles, OddGroupsDivideByTheirSize) {
    struct Case {
        int teams, rounds, cycles;
    } cases[] = {{4, 6, 2}, {4, 3, 1},  {5, 20, 4}, {5, 5, 1}, {5, 10, 2},
                 {3, 6, 2}, {3, 12, 4}, {6, 10, 2}, {2, 2, 2}, {7, 3, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(groupScheduleCycles(c.teams, c.rounds), c.cycles) << c.teams << "/" << c.rounds;
        // Seven teams need seven rounds for a cycle, so with three rounds the cycles stay at 1 and
        // the length is not compared.
        if (c.rounds % roundRobinRoundsPerLeg(c.teams) == 0) {
            EXPECT_EQ(scheduleLength(c.teams, c.cycles, c.rounds), c.rounds);
        }
    }
}

TGroupRow row(int id, int points, int goalsFor, int goalsAgainst, int wins = 0) {
    TGroupRow r;
    r.teamId = id;
    r.points = points;
    r.goalsFor = goalsFor;
    r.goalsAgainst = goalsAgainst;
    r.wins = wins;
    return r;
}

TEST(Standings, KeysInOrderAndTiesKeepTheirPlace) {
    struct Case {
        TGroupRow a, b;
        bool bAbove;
    } cases[] = {
        {row(1, 3, 0, 5), row(2, 4, 0, 9), true},   // points first
        {row(1, 4, 5, 1), row(2, 4, 6, 1), true},   // then goal difference
        {row(1, 4, 6, 2), row(2, 4, 5, 1), false},  // equal difference: more goals
        {row(1, 4, 5, 1), row(2, 4, 6, 2), true},
        {row(1, 4, 5, 1, 1), row(2, 4, 5, 1, 2), true},   // then wins
        {row(1, 4, 5, 1, 2), row(2, 4, 5, 1, 2), false},  // all equal
    };
    // True means that b belongs above a. A full tie must give false, so that sorting has no reason
    // to swap equal rows.
    for (const Case& c : cases) EXPECT_EQ(compareStandings(c.a, c.b), c.bAbove) << c.a.teamId;

    TGrp g;
    // Teams 2 and 4 share 4 points and a difference of 2, so 3 goals against 2 put team 4 first.
    // Teams 1 and 3 are equal and stay in order.
    g.rows = {row(1, 1, 1, 1), row(2, 4, 2, 0), row(3, 1, 1, 1), row(4, 4, 3, 1)};
    sortStandings(g);
    std::vector<int> order;
    for (const auto& r : g.rows) order.push_back(r.teamId);
    EXPECT_EQ(order, (std::vector<int>{4, 2, 1, 3}));
}

TEST(Standings, BestTeamsAtOnePlaceOfEveryGroup) {
    std::vector<TGrp> groups(3);
    groups[0].rows = {row(1, 9, 9, 0), row(2, 4, 3, 3)};
    groups[1].rows = {row(3, 9, 9, 0), row(4, 4, 4, 3)};
    groups[2].rows = {row(5, 9, 9, 0)};  // no runner-up
    TIntegerArray ids;
    // Places count from 0, so 1 is the runner-up. Team 4 with a difference of 1 beats team 2 with
    // 0, and the group of one row is passed over.
    bestTeamsAtPlace(groups, 1, 1, ids);
    EXPECT_EQ(ids, (TIntegerArray{4}));
    bestTeamsAtPlace(groups, 1, 5, ids);
    EXPECT_EQ(ids, (TIntegerArray{4, 2}));
    // A count of 0 must also empty the list left by the previous call.
    bestTeamsAtPlace(groups, 0, 0, ids);
    EXPECT_TRUE(ids.empty());
}

}  // namespace
}  // namespace kvr
