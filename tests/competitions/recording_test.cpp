// Recording results: news of routs and upsets, prize money and match costs, group tables and their
// order, ties on aggregate and away goals, the teams that go on from a group stage, the league's
// positions.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "competition_fixtures.h"
#include "competitions/cup.h"
#include "competitions/fixtures.h"

namespace kvr {
namespace {

using testing::quota;
using testing::stage;

using testing::Payment;

class Recording : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::setUpNationalTeamWorld(40);
        World& w = world();
        w.seasons.assign(1, Tsezona{});
        w.currentLeague.country = "AAA";
        w.cupMatchCost = 100000;
        w.leagueMatchCost = 20000;
        w.cupMatchCostRate = 2;
        w.leagueMatchCostRate = 1;
    }
    void TearDown() override { resetWorld(); }

    // Teams 1..20 become clubs of league "aaa1" with the given strengths (22 x their average).
    void makeClubs(const std::vector<std::pair<int32_t, int32_t>>& strengths,
                   const std::string& country = "AAB") {
        World& w = world();
        w.clubTeamCount = 21;
        w.leagues.resize(2);
        w.leagueCount = 1;
        Tliga& league = w.leagues[1];
        league.code = "aaa1";
        league.clubCount = 20;
        league.clubs.assign(21, TLeagueClub{});
        for (int32_t id = 1; id <= 20; ++id) {
            TLeagueClub& club = league.clubs[size_t(id)];
            club.teamId = id;
            club.key = w.teamKeys[size_t(id)].str();
            club.country = country;
            w.teamLeagueIndex[club.key.str()] = 1;
        }
        for (const auto& [id, strength] : strengths) league.clubs[size_t(id)].strength = strength;
    }

    // A competition whose stage `s` is current, with these fixtures in its round `round` (earlier
    // rounds played); stages before it completed.
    std::unique_ptr<TCup> cupAt(TCupInfo def, int32_t s, std::vector<std::pair<int32_t, int32_t>> fixtures,
                                int32_t round = 0) {
        auto cup = TCup::Create(world(), def);
        cup->setMoneyCallback([this](const std::string&, int32_t team, int32_t amount, bool now) {
            if (amount != 0) payments.push_back({team, amount, now});
        });
        for (int32_t k = 0; k < s; ++k) cup->data.stages[size_t(k)].completed = true;
        TStageData& d = cup->data.stages[size_t(s)];
        d.drawn = true;
        d.rounds.assign(size_t(def.stages[size_t(s)].rounds), {});
        std::set<int32_t> teams;
        for (const auto& [home, away] : fixtures) {
            for (int32_t r = 0; r <= round; ++r) {
                Tzps m = makeFixture(home, away);
                if (r < round) m.attendance = 100;
                d.rounds[size_t(r)].push_back(m);
            }
            teams.insert(home);
            teams.insert(away);
        }
        for (int32_t t : teams) d.teams.push_back({t, 0, 0, 0});
        return cup;
    }
    static TCupInfo oneStage(const std::string& id, int rounds = 1, int teams = 2) {
        TCupInfo d;
        d.id = id;
        d.name = "Soutez";
        d.stages = {stage("finale", "Finále", rounds, 0, {quota("x", "y", teams)})};
        return d;
    }
    static Tzps result(const TCup& cup, int32_t s, int32_t r, size_t i, int hg, int ag, int32_t venue = -1) {
        Tzps m = cup.data.stages[size_t(s)].rounds[size_t(r)][i];
        m.attendance = 1000;
        m.capacity = 10000;
        m.venueTeam = venue < 0 ? m.teams[1].teamId : venue;
        m.teams[1].goals = int8_t(hg);
        m.teams[2].goals = int8_t(ag);
        return m;
    }

    std::vector<Payment> payments;
};

TEST_F(Recording, RoutsAndUpsetsMakeNews) {
    struct Case {
        int32_t homeStrength, awayStrength;
        int hg, ag;
        const char* country;  // of both clubs
        const char* news;     // empty: none
    } cases[] = {
        {880, 1001, 2, 1, "AAB",
         "Tým Zeme AAA překvapil favorizovaný celek Zeme AAB a porazil jej na domácí půdě 2:1 (Soutez)."},
        {1001, 902, 0, 1, "AAB",
         "Tým Zeme AAB překvapil favorizovaný celek Zeme AAA a porazil jej na jeho půdě 1:0 (Soutez)."},
        {990, 902, 0, 1, "AAB", ""},   // 45.0 against 41.0: not more than 4 stronger
        {880, 1001, 1, 1, "AAB", ""},  // a draw is no upset
        {660, 880, 2, 1, "AAB", ""},   // neither strong enough and not of the user's country
        {660, 880, 2, 1, "AAA",
         "Tým Zeme AAA překvapil favorizovaný celek Zeme AAB a porazil jej na domácí půdě 2:1 (Soutez)."},
        {880, 880, 7, 1, "AAB", "Tým Zeme AAA rozdrtil soupeře Zeme AAB výsledkem 7:1 (Soutez)."},
        {880, 880, 6, 1, "AAB", ""},
        {880, 880, 0, 6, "AAB", "Tým Zeme AAB rozdrtil soupeře Zeme AAA výsledkem 6:0 (Soutez)."},
    };
    for (const Case& c : cases) {
        makeClubs({{1, c.homeStrength}, {2, c.awayStrength}}, c.country);
        world().inbox.clear();
        auto cup = cupAt(oneStage("chl"), 0, {{1, 2}});
        cup->recordMatch(world(), result(*cup, 0, 0, 0, c.hg, c.ag));
        EXPECT_EQ(world().inbox, c.news[0] ? std::vector<std::string>{c.news} : std::vector<std::string>{})
            << c.homeStrength << " " << c.awayStrength;
    }
    // The user's own match is no upset.
    makeClubs({{1, 880}, {2, 1001}});
    world().userTeamSlot = 1;
    world().leagueTeams[1].id = 1;
    world().inbox.clear();
    auto cup = cupAt(oneStage("chl"), 0, {{1, 2}});
    cup->recordMatch(world(), result(*cup, 0, 0, 0, 2, 1));
    EXPECT_TRUE(world().inbox.empty());
}

TEST_F(Recording, PrizeMoneyAndMatchCosts) {
    struct Case {
        const char* id;
        int32_t stage, money0, venue;  // venue -1: the home team's ground, 0: elsewhere
        int hg, ag;
        std::vector<Payment> expected;
    } cases[] = {
        // Own ground: capacity x rate; away the flat cost (halved without qualification money).
        {"eul", 2, 0, -1, 1, 0, {{1, 500, true}, {1, -20000, true}, {2, -50000, true}}},
        {"eul", 2, 10, -1, 1, 1, {{1, 70, true}, {2, 70, true}, {1, -20000, true}, {2, -100000, true}}},
        {"eul", 2, 10, 0, 0, 2, {{2, 500, true}, {1, -100000, true}, {2, -100000, true}}},  // neutral ground
        {"chl", 1, 10, -1, 1, 0, {{1, 500, true}, {1, -10000, true}, {2, -10000, true}}},
        {"chl", 2, 10, -1, 1, 0, {{1, 500, true}, {1, -20000, true}, {2, -100000, true}}},
        {"n", 0, 10, -1, 1, 0, {{1, 500, true}, {1, -10000, true}, {2, -20000, true}}},
        {"n", 0, 10, 0, 1, 0, {{1, 500, true}, {1, -20000, true}, {2, -20000, true}}},
        {"p", 0, 10, -1, 1, 0, {{1, 500, true}}},
    };
    for (const Case& c : cases) {
        payments.clear();
        TCupInfo def;
        def.id = c.id;
        def.name = "Soutez";
        for (int s = 0; s < 3; ++s) {
            def.stages.push_back(stage(fmt::format("s{}", s), "S", 1, 0, {quota("x", "y", 2)}));
            def.stages.back().money = {c.money0, 500, 70, 0, 0};
        }
        auto cup = cupAt(def, c.stage, {{1, 2}});
        cup->recordMatch(world(), result(*cup, c.stage, 0, 0, c.hg, c.ag, c.venue));
        ASSERT_EQ(payments.size(), c.expected.size()) << c.id << c.stage;
        for (size_t i = 0; i < payments.size(); ++i) {
            EXPECT_EQ(payments[i].team, c.expected[i].team) << c.id << c.stage << " " << i;
            EXPECT_EQ(payments[i].amount, c.expected[i].amount) << c.id << c.stage << " " << i;
            EXPECT_EQ(payments[i].now, c.expected[i].now);
        }
    }
    // A result for a home team without a fixture of the round: not stored, nothing paid.
    payments.clear();
    auto cup = cupAt(oneStage("eul"), 0, {{1, 2}});
    Tzps stray = result(*cup, 0, 0, 0, 1, 0);
    stray.teams[1].teamId = 3;
    cup->recordMatch(world(), stray);
    EXPECT_TRUE(payments.empty());
    EXPECT_FALSE(isPlayed(cup->data.stages[0].rounds[0][0]));
}

TEST_F(Recording, TiesGoOnByAggregateThenAwayGoals) {
    TCupInfo def;
    def.id = "qeu";
    def.name = "Soutez";
    def.stages = {stage("q", "Q", 2, 0, {quota("x", "y", 2)}),
                  stage("finale", "F", 1, 0, {quota("qeu", "q", 1), quota("x", "y", 1)})};
    def.stages[0].money = {0, 0, 0, 300, 0};
    TCupInfo other = oneStage("eul", 1, 2);
    other.stages[0].quotas = {quota("qeu", "q", 1), quota("x", "y", 1)};
    other.stages[0].teamCount = 2;
    World& w = world();
    w.userTeamSlot = 25;
    w.leagueTeams[25].id = 2;
    w.seasons[0].cups.push_back(TSeasonCupEntry{});
    w.seasons[0].cups[0].cupId = "qeu";

    auto linked = TCup::Create(w, other);
    auto cup = cupAt(def, 0, {{1, 2}}, 1);
    cup->addLinkedCup(linked.get());
    // A against B 1:0, B against A 2:1: 2:2, one away goal of A.
    cup->data.stages[0].rounds[0][0].teams[1].goals = 1;
    cup->data.stages[0].rounds[1][0] = makeFixture(2, 1);
    cup->recordMatch(w, result(*cup, 0, 1, 0, 2, 1));
    ASSERT_TRUE(cup->data.stages[0].completed);
    EXPECT_EQ(cup->data.stages[1].teams.size(), 1u);
    EXPECT_EQ(cup->data.stages[1].teams[0].teamId, 1);
    EXPECT_TRUE(cup->data.stages[0].rounds[1][0].teams[2].marked);  // A's side of its last match
    EXPECT_FALSE(cup->data.stages[0].rounds[1][0].teams[1].marked);
    // The loser: elimination money and the linked competition; in a qualification the user is out.
    EXPECT_TRUE(std::any_of(payments.begin(), payments.end(),
                            [](const Payment& p) { return p.team == 2 && p.amount == 300 && p.now; }));
    ASSERT_EQ(linked->data.stages[0].teams.size(), 1u);
    EXPECT_EQ(linked->data.stages[0].teams[0].teamId, 2);
    EXPECT_EQ(w.seasons[0].cups[0].reached, 2);
}

TEST_F(Recording, GroupTablesOrderByPointsGoalDifferenceAndGoals) {
    struct Case {
        TGroupRow a, b;
        bool aBelowB;
    } cases[] = {
        {{1, 3, 1, 0, 0, 1, 0}, {2, 4, 1, 1, 0, 1, 0}, true},
        {{1, 4, 1, 1, 0, 2, 1}, {2, 4, 1, 1, 0, 3, 1}, true},
        {{1, 4, 1, 1, 0, 3, 2}, {2, 4, 1, 1, 0, 2, 1}, false},  // more goals, same difference
        {{1, 4, 1, 1, 0, 2, 1}, {2, 4, 0, 4, 0, 2, 1}, false},  // wins do not count here
    };
    for (const Case& c : cases) EXPECT_EQ(compareGroupRows(c.a, c.b), c.aBelowB);

    TCup cup;
    cup.data.stages.resize(1);
    TGrp g;
    g.rows = {{1, 4, 1, 1, 0, 2, 1}, {2, 4, 0, 4, 0, 2, 1}, {3, 6, 2, 0, 0, 2, 1}, {4, 4, 1, 1, 0, 3, 2}};
    cup.data.stages[0].groups = {g};
    cup.sortGroup(0, 0);
    std::vector<int32_t> order;
    for (const TGroupRow& r : cup.data.stages[0].groups[0].rows) order.push_back(r.teamId);
    EXPECT_EQ(order, (std::vector<int32_t>{3, 4, 1, 2}));  // 1 and 2 level in all three keys keep order
}

TEST_F(Recording, EightGroupsSendTheirWinnersAndTheFourBestRunnersUp) {
    TCupInfo def;
    def.id = "chl";
    def.name = "Soutez";
    def.stages = {stage("skupiny", "S", 6, 8, {quota("x", "y", 32)}),
                  stage("kolo12", "K", 6, 3, {quota("chl", "skupiny", 8, 1), quota("chl", "skupiny", 4, 2)})};
    def.hasGroupMoney = true;
    def.groupMoney = {40, 30, 20, 10};
    std::vector<std::pair<int32_t, int32_t>> fixtures;
    for (int g = 0; g < 8; ++g)
        fixtures.push_back({4 * g + 1, 4 * g + 2}), fixtures.push_back({4 * g + 3, 4 * g + 4});
    auto cup = cupAt(def, 0, fixtures, 5);
    TStageData& d = cup->data.stages[0];
    for (int g = 0; g < 8; ++g) {
        TGrp group;
        // Before the last round: team 1 of the group leads, team 2 second with g goals, 3 and 4 behind.
        group.rows = {{4 * g + 1, 12, 4, 0, 1, 10, 2},
                      {4 * g + 2, 9, 3, 0, 2, 4 + g, 4},
                      {4 * g + 3, 3, 1, 0, 4, 2, 8},
                      {4 * g + 4, 0, 0, 0, 5, 1, 13}};
        d.groups.push_back(group);
    }
    for (size_t i = 0; i < d.rounds[5].size(); ++i) cup->recordMatch(world(), result(*cup, 0, 5, i, 0, 0));
    ASSERT_TRUE(d.completed);
    std::set<int32_t> next;
    for (const TTeamAndPath& t : cup->data.stages[1].teams) next.insert(t.teamId);
    std::set<int32_t> expected;
    for (int g = 0; g < 8; ++g) expected.insert(4 * g + 1);
    for (int g = 4; g < 8; ++g) expected.insert(4 * g + 2);  // the runners-up with the most goals
    EXPECT_EQ(next, expected);
    int64_t groupMoney = 0;
    for (const Payment& p : payments) groupMoney += p.amount > 0 ? p.amount : 0;
    EXPECT_EQ(groupMoney, 8 * (40 + 30 + 20 + 10));
    EXPECT_EQ(cup->quotaCount("chl", "skupiny"), 12);
}

TEST_F(Recording, TheLeagueWritesPositionsIntoItsSlotsOnly) {
    World& w = world();
    w.userTeamSlot = 2;
    for (int slot = 1; slot <= 3; ++slot) {
        w.leagueTeams[size_t(slot)].key = w.teamKeys[size_t(slot)];
        w.leagueTeams[size_t(slot)].id = slot;
    }
    TCupInfo def = oneStage("l", 6, 4);
    def.stages[0].groups = 1;
    auto cup = cupAt(def, 0, {{1, 2}, {3, 4}});
    TGrp group;
    group.rows = {{1, 0, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 0, 0}};
    cup->data.stages[0].groups = {group};
    cup->recordMatch(w, result(*cup, 0, 0, 0, 0, 2));
    cup->recordMatch(w, result(*cup, 0, 0, 1, 1, 0));
    EXPECT_EQ(w.leagueTeams[2].position, 1);
    EXPECT_EQ(w.leagueTeams[3].position, 2);
    EXPECT_EQ(w.leagueTeams[1].position, 4);
    EXPECT_EQ(w.leagueTeams[0].position, 0);  // team 4 has no slot: nothing goes into the scratch slot
    EXPECT_EQ(w.seasons[0].positionHistory, std::vector<uint8_t>{1});
}

}  // namespace
}  // namespace kvr
