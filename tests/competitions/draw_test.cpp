// The draw of a full stage: money, seeding, knock-out pairs under their conditions, groups and their
// schedules, and the messages to the user.
#include "competitions/draw.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "competition_fixtures.h"
#include "competitions/cup.h"
#include "core/random.h"
#include "support/error_text.h"
#include "world/strength.h"

namespace kvr {
namespace {

using testing::quota;
using testing::stage;

using testing::Payment;

// Draws stages of small competitions in a world of 20 national teams and checks what the draw
// leaves behind: payments, pairs, group tables, rounds and messages. A test describes one stage,
// lets cupWith build a cup around it, puts the teams in with enter and calls drawStage with the
// index of the stage. Results are read from the cup's stage data, while money and texts arrive
// through callbacks in payments and messages. Those two lists collect from each cup of a test, so
// they must be cleared before a second cup is judged by them.
class Draw : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::setUpNationalTeamWorld(20);
        // Country i is stronger than country i - 1.
        for (size_t i = 0; i < world().countries.size(); ++i) {
            TRatings& r = world().countries[i].ratings;
            // Index 0 gets 10 and index 19 gets 48, which still fits int8_t. Team ids start at 1,
            // so team 12 is country 11 with 32, and a higher id means a stronger team.
            r.goalkeeper = r.defenders = r.midfielders = r.forwards = int8_t(10 + 2 * i);
        }
        // A fixed seed makes a failing draw repeatable; further draws within one test go on from
        // there and differ.
        rng().setSeed(11);
    }
    void TearDown() override { resetWorld(); }

    // A competition of one stage (plus a group stage before it when asked) and its recorders.
    std::unique_ptr<TCup> cupWith(TStage s, const std::string& id = "euro", bool afterGroups = false,
                                  int groupsBefore = 8) {
        // With afterGroups the stage under test moves to index 1, and callers must pass 1 to enter
        // and drawStage.
        TCupInfo def;
        def.id = id;
        def.name = "Soutez";
        if (afterGroups) def.stages.push_back(stage("skupiny", "Skupiny", 6, groupsBefore, {}));
        def.stages.push_back(std::move(s));
        auto cup = TCup::Create(world(), def);
        cup->setMoneyCallback([this](const std::string&, int32_t team, int32_t amount, bool now) {
            payments.push_back({team, amount, now});
        });
        cup->setMessageCallback([this](const std::string& text) { messages.push_back(text); });
        return cup;
    }
    // Replaces the team list directly instead of going through addTeam, so entering neither sends
    // a message nor starts the draw. The initialisers read id, path, place, group, with 0 for a
    // value that does not apply.
    static void enter(TCup& cup, int32_t stage, std::vector<TTeamAndPath> teams) {
        cup.data.stages[size_t(stage)].teams = std::move(teams);
    }
    // Teams 1..n, the odd ones on path 1, the even ones on path 2.
    static std::vector<TTeamAndPath> alternatingPaths(int n) {
        std::vector<TTeamAndPath> teams;
        // Id 3 yields path 2 - 1 = 1 and id 4 yields 2 - 0 = 2, so the tests can tell a path from
        // the parity of the id.
        for (int id = 1; id <= n; ++id) teams.push_back({id, int8_t(2 - id % 2), 0, 0});
        return teams;
    }

    std::vector<Payment> payments;
    std::vector<std::string> messages;
};

TEST_F(Draw, OnlyAFullStageIsDrawnAndOnlyOnce) {
    TStage s = stage("finale", "Finále", 1, 0, {quota("repre", "x", 4)});
    s.money = {1000, 0, 0, 0, 0};
    auto cup = cupWith(s);
    enter(*cup, 0, {{1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}});
    cup->drawStage(world(), 0);
    EXPECT_FALSE(cup->data.stages[0].drawn);
    EXPECT_TRUE(payments.empty());
    cup->data.stages[0].teams.push_back({4, 0, 0, 0});
    cup->drawStage(world(), 0);
    ASSERT_TRUE(cup->data.stages[0].drawn);
    // This must be a copy: a reference would make the comparison after the repeated call compare
    // the rounds with themselves.
    const TRounds first = cup->data.stages[0].rounds;
    EXPECT_EQ(payments.size(), 4u);  // qualification money, paid at once
    for (const Payment& p : payments) EXPECT_TRUE(p.amount == 1000 && p.now);
    cup->drawStage(world(), 0);
    EXPECT_EQ(payments.size(), 4u);
    ASSERT_EQ(cup->data.stages[0].rounds.size(), 1u);
    EXPECT_EQ(cup->data.stages[0].rounds[0].size(), first[0].size());
    EXPECT_EQ(cup->data.stages[0].rounds[0][0].teams[1].teamId, first[0][0].teams[1].teamId);
}

TEST_F(Draw, SharedPoolPaysBySeedAndTheLeagueIsOnlyShuffled) {
    TStage s = stage("skupiny", "Skupiny", 3, 1, {quota("repre", "x", 4)});
    // The last slot is a pool split by seed: four teams take 1 + 2 + 3 + 4 = 10 units, so a unit
    // is 1000 / 10 = 100.
    s.money = {0, 0, 0, 0, 1000};
    auto cup = cupWith(s);
    enter(*cup, 0, {{7, 0, 0, 0}, {2, 0, 0, 0}, {12, 0, 0, 0}, {5, 0, 0, 0}});
    cup->drawStage(world(), 0);
    std::map<int32_t, int32_t> pool;
    for (const Payment& p : payments)
        if (!p.now) pool[p.team] = p.amount;
    // Weakest 100 (one unit of round(1000 / 10)), strongest 400.
    EXPECT_EQ(pool, (std::map<int32_t, int32_t>{{2, 100}, {5, 200}, {7, 300}, {12, 400}}));
    // Seeded: the weakest first in the entered list.
    EXPECT_EQ(cup->data.stages[0].teams.front().teamId, 2);

    payments.clear();
    TStage league = stage("", "Liga", 3, 1, {quota("zeme", "x", 4)});
    league.money = {0, 0, 0, 0, 1000};
    auto l = cupWith(league, "l");
    enter(*l, 0, {{7, 0, 0, 0}, {2, 0, 0, 0}, {12, 0, 0, 0}, {5, 0, 0, 0}});
    l->drawStage(world(), 0);
    // The league has the same 1000 in its pool slot, yet no deferred share may appear.
    for (const Payment& p : payments) EXPECT_TRUE(p.now);
    // The table starts in the reverse order of the shuffled teams.
    const TStageData& d = l->data.stages[0];
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(d.groups[0].rows[k].teamId, d.teams[3 - k].teamId);
}

TEST_F(Draw, KnockOutAfterEightGroupsNeverPairsOneGroupOrOnePlace) {
    // The generator is not seeded again inside the loop, so the passes run through different draws
    // and a rule that holds only by luck is likely to show.
    for (int draw = 0; draw < 1000; ++draw) {
        auto cup =
            cupWith(stage("8finale", "Osmifinále", 2, 0, {quota("euro", "skupiny", 16)}), "euro", true);
        std::vector<TTeamAndPath> teams;
        for (int g = 1; g <= 8; ++g)
            for (int place = 1; place <= 2; ++place)
                teams.push_back({2 * (g - 1) + place, 0, int8_t(place), int8_t(g)});
        enter(*cup, 1, teams);
        cup->data.stages[0].completed = true;
        cup->drawStage(world(), 1);
        const TStageData& d = cup->data.stages[1];
        ASSERT_EQ(d.rounds.size(), 2u);
        ASSERT_EQ(d.rounds[0].size(), 8u);
        std::set<int32_t> seen;
        for (size_t i = 0; i < 8; ++i) {
            const Tzps& m = d.rounds[0][i];
            const int32_t a = m.teams[1].teamId, b = m.teams[2].teamId;
            EXPECT_NE((a - 1) / 2, (b - 1) / 2) << "one group";
            EXPECT_NE(a % 2, b % 2) << "one place";
            // Sixteen successful inserts over eight ties mean that nobody is left out or drawn
            // twice.
            EXPECT_TRUE(seen.insert(a).second && seen.insert(b).second);
            // The second leg: the same pair, home and away exchanged.
            EXPECT_EQ(d.rounds[1][i].teams[1].teamId, b);
            EXPECT_EQ(d.rounds[1][i].teams[2].teamId, a);
        }
    }
}

TEST_F(Draw, PairsStayWithinTheirPathsAndImpossibleConditionsGiveWay) {
    // Two paths: never paired across.
    auto paths = cupWith(stage("q", "Predkolo", 1, 0, {quota("repre", "x", 8)}));
    enter(*paths, 0, alternatingPaths(8));
    paths->drawStage(world(), 0);
    for (const Tzps& m : paths->data.stages[0].rounds[0])
        EXPECT_EQ(m.teams[1].teamId % 2, m.teams[2].teamId % 2);

    // All four of one group after a stage of groups: the group condition cannot hold and is given up.
    auto oneGroup =
        cupWith(stage("2finale", "Semifinále", 1, 0, {quota("euro", "skupiny", 4)}), "euro", true, 2);
    // The last value is 1 for all four teams, so any pair breaks the group condition. Only the
    // number of pairs is checked: the draw has to end and place everybody.
    enter(*oneGroup, 1, {{1, 0, 1, 1}, {2, 0, 2, 1}, {3, 0, 1, 1}, {4, 0, 2, 1}});
    oneGroup->drawStage(world(), 1);
    EXPECT_EQ(oneGroup->data.stages[1].rounds[0].size(), 2u);

    // Every team of one country under country protection: accepted once the budget is spent.
    TStage protectedStage = stage("q", "Predkolo", 1, 0, {quota("repre", "x", 4)});
    protectedStage.sameCountryRule = true;
    auto sameCountry = cupWith(protectedStage);
    // The new keys move these teams to the country of team 1, so neither tie can satisfy the
    // protection.
    for (size_t id = 2; id <= 4; ++id) world().teamKeys[id] = "aaa";  // teams 2..4 of country AAA too
    enter(*sameCountry, 0, {{1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}, {4, 0, 0, 0}});
    sameCountry->drawStage(world(), 0);
    EXPECT_EQ(sameCountry->data.stages[0].rounds[0].size(), 2u);
}

TEST_F(Draw, APathOfAnOddCountIsAnErrorNamingTheStage) {
    auto cup = cupWith(stage("q", "Predkolo", 1, 0, {quota("repre", "x", 4)}), "qeu");
    // Four teams fill the stage, so the draw does start, but path 1 has three teams and path 2 has
    // one. Both counts are odd and the error names path 1.
    enter(*cup, 0, {{1, 1, 0, 0}, {2, 1, 0, 0}, {3, 1, 0, 0}, {4, 2, 0, 0}});
    EXPECT_EQ(test::errorText([&] { cup->drawStage(world(), 0); }),
              "Soutěž qeu, fáze q: cestou 1 vstupuje lichý počet týmů (3)");
    // A stage marked as drawn in spite of the error would be skipped by a later call.
    EXPECT_FALSE(cup->data.stages[0].drawn);
    EXPECT_TRUE(payments.empty());
}

TEST_F(Draw, GroupsTakeOneTeamOfEveryPot) {
    // 10 teams in 3 groups: 4, 3 and 3, every team once.
    auto cup = cupWith(stage("skupiny", "Skupiny", 6, 3, {quota("repre", "x", 10)}));
    std::vector<TTeamAndPath> teams;
    for (int id = 1; id <= 10; ++id) teams.push_back({id, 0, 0, 0});
    enter(*cup, 0, teams);
    cup->drawStage(world(), 0);
    const TStageData& d = cup->data.stages[0];
    ASSERT_EQ(d.groups.size(), 3u);
    // 10 = 3 * 3 + 1, and the team left over goes to the first group.
    EXPECT_EQ(d.groups[0].rows.size(), 4u);
    EXPECT_EQ(d.groups[1].rows.size(), 3u);
    EXPECT_EQ(d.groups[2].rows.size(), 3u);
    EXPECT_EQ(d.groups[1].letter.str(), "B");
    std::set<int32_t> placed;
    for (const TGrp& g : d.groups)
        for (const TGroupRow& row : g.rows) EXPECT_TRUE(placed.insert(row.teamId).second);
    EXPECT_EQ(placed.size(), 10u);
    // The strongest pot heads the groups: teams 8..10 (ids by strength), the strongest of all in A.
    EXPECT_EQ(d.groups[0].rows[0].teamId, 10);
    for (const TGrp& g : d.groups) EXPECT_GE(g.rows[0].teamId, 7);
    // Six rounds suit both sizes: four teams need 3 rounds to meet once, and three teams need 3 as
    // well with one resting each time, so both fit twice.
    ASSERT_EQ(d.rounds.size(), 6u);
}

TEST_F(Draw, PresetPathsKeepTheirGroupsWithoutLetters) {
    auto cup = cupWith(stage("skupiny", "Skupiny", 6, 2, {quota("repre", "x", 8)}));
    enter(*cup, 0, alternatingPaths(8));
    cup->drawStage(world(), 0);
    const TStageData& d = cup->data.stages[0];
    ASSERT_EQ(d.groups.size(), 2u);
    EXPECT_TRUE(d.groups[0].letter.empty());
    EXPECT_EQ(d.groups[0].rows[0].teamId, 7);  // the strongest first
    // The path decides the group here, not the pots: path 1 brings 1, 3, 5 and 7, path 2 the even
    // ids.
    for (const TGroupRow& row : d.groups[0].rows) EXPECT_EQ(row.teamId % 2, 1);
    for (const TGroupRow& row : d.groups[1].rows) EXPECT_EQ(row.teamId % 2, 0);
}

TEST_F(Draw, AGroupOfFourInSixRoundsPlaysTwiceInRowOrder) {
    auto cup = cupWith(stage("skupiny", "Skupiny", 6, 1, {quota("repre", "x", 4)}), "qeu");
    enter(*cup, 0, {{1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}, {4, 0, 0, 0}});
    cup->drawStage(world(), 0);
    const TStageData& d = cup->data.stages[0];
    ASSERT_EQ(d.rounds.size(), 6u);
    std::map<std::pair<int, int>, int> meetings;
    for (const TMatchArray& round : d.rounds) {
        ASSERT_EQ(round.size(), 2u);
        // The key is ordered with the home team first, so the two matches of a pair count apart.
        // Six rounds of two matches make 12, and 4 * 3 = 12 different keys leave no room for a
        // repeat.
        for (const Tzps& m : round) ++meetings[{m.teams[1].teamId, m.teams[2].teamId}];
    }
    EXPECT_EQ(meetings.size(), 12u);  // each pair once at each ground
    // Pot size 1: the schedule follows the table, whose first row plays the first match at home.
    EXPECT_EQ(d.rounds[0][0].teams[1].teamId, d.groups[0].rows[0].teamId);
}

TEST_F(Draw, TheUserHearsOnlyOfHisOwnOpponents) {
    World& w = world();
    w.userTeamSlot = 25;
    // Slot 25 now holds team 3 of country AAC, which makes the other three countries the user's
    // opponents.
    w.leagueTeams[25].id = 3;
    auto groups = cupWith(stage("skupiny", "Skupiny", 6, 1, {quota("repre", "x", 4)}));
    enter(*groups, 0, {{1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}, {4, 0, 0, 0}});
    groups->drawStage(w, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].starts_with("Vašimi soupeři ve skupinové fázi soutěže Soutez budou Zeme "));
    for (const char* other : {"AAA", "AAB", "AAD"})
        EXPECT_EQ(messages[0].find(other), messages[0].rfind(other));
    EXPECT_NE(messages[0].find(" a Zeme "), std::string::npos);

    messages.clear();
    auto tie = cupWith(stage("finale", "Finále", 1, 0, {quota("repre", "x", 2)}));
    enter(*tie, 0, {{1, 0, 0, 0}, {2, 0, 0, 0}});
    // Team 3 is not in this tie, so the draw must stay silent.
    tie->drawStage(w, 0);
    EXPECT_TRUE(messages.empty());
    auto ownTie = cupWith(stage("finale", "Finále", 1, 0, {quota("repre", "x", 2)}));
    enter(*ownTie, 0, {{1, 0, 0, 0}, {3, 0, 0, 0}});
    ownTie->drawStage(w, 0);
    EXPECT_EQ(messages,
              std::vector<std::string>{"Vašim soupeřem v příštím kole soutěže Soutez bude Zeme AAA"});
}

TEST_F(Draw, NationalCupHomeRuleByLeagueTier) {
    // Regional teams of country AAA: team 21 of the second tier, team 22 of the first.
    World& w = world();
    // Level 2 is pushed first, so regionalTeams[0] is the lower tier and regionalTeams[1] the
    // higher. Their strengths are equal, which leaves the level to decide the home side.
    for (int level : {2, 1}) {
        TTeamDescriptor d;
        d.level = level;
        d.name = "Region " + std::to_string(level);
        d.strengths = {20, 20, 20, 20};
        const std::string key = "aaaregio_" + std::to_string(w.countries[0].regionalTeams.size());
        w.teamKeys.push_back(key);
        w.teamNames[key] = d.name.str();
        // The id is the index of the team's key, so the key has to be pushed first.
        d.id = int32_t(w.teamKeys.size()) - 1;
        w.countries[0].regionalTeams.push_back(d);
    }
    const int32_t lower = w.countries[0].regionalTeams[0].id, higher = w.countries[0].regionalTeams[1].id;
    struct Case {
        // Rule 1 gives the home match to the team of the higher tier, rule 2 to the team of the
        // lower one.
        int rule;
        int32_t home;
    } cases[] = {{1, higher}, {2, lower}};
    for (const Case& c : cases) {
        // The rule must hold whichever of the two is drawn first, so one draw would not be enough.
        for (int attempt = 0; attempt < 20; ++attempt) {
            auto cup = cupWith(stage("kolo1", "1. kolo", 1, 0, {quota("zeme", "x", 2)}), "n");
            cup->info.homeRule = uint8_t(c.rule);
            enter(*cup, 0, {{lower, 0, 0, 0}, {higher, 0, 0, 0}});
            cup->drawStage(w, 0);
            EXPECT_EQ(cup->data.stages[0].rounds[0][0].teams[1].teamId, c.home) << c.rule;
        }
    }
    // Two teams of one tier: the first drawn at home.
    auto same = cupWith(stage("kolo1", "1. kolo", 1, 0, {quota("zeme", "x", 2)}), "n");
    same->info.homeRule = 1;
    enter(*same, 0, {{1, 0, 0, 0}, {2, 0, 0, 0}});
    same->drawStage(w, 0);
    // The draw reorders the team list, so its first entry is the team drawn first and not
    // necessarily team 1.
    EXPECT_EQ(same->data.stages[0].teams[0].teamId, same->data.stages[0].rounds[0][0].teams[1].teamId);
}

TEST(Shuffles, PotsShuffleOnlyWithinThemselves) {
    rng().setSeed(5);
    TIntegerArray values = {0, 1, 2, 3, 4, 5, 6};
    // Seven values in pots of three leave 6 alone in the last pot, where it cannot move. The sets
    // below ignore order and check only who belongs to which pot.
    shufflePots(values, 3);
    EXPECT_EQ(std::set<int32_t>(values.begin(), values.begin() + 3), (std::set<int32_t>{0, 1, 2}));
    EXPECT_EQ(std::set<int32_t>(values.begin() + 3, values.begin() + 6), (std::set<int32_t>{3, 4, 5}));
    EXPECT_EQ(values[6], 6);
    TIntegerArray one = {9};
    shufflePots(one, 1);
    EXPECT_EQ(one, TIntegerArray{9});
}

}  // namespace
}  // namespace kvr
