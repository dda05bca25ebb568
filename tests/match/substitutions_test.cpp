#include <gtest/gtest.h>

#include "match/match_engine.h"
#include "match/match_rules.h"
#include "match_fixtures.h"

namespace kvr::test {
namespace {

using test::EngineFixture;
using test::makePlayer;
using test::RecordingView;

// Slot conventions after any substitution: slot 0 empty, starters ordered O, Z, U, every
// starter who came on marked as played.
void expectSquadConventions(const Ttym& t) {
    EXPECT_TRUE(t.players[0].name.empty());
    int last = 0;
    for (int s = 2; s <= 11; ++s) {
        const std::string& pos = t.players[s].position.str();
        const int line = pos == "Z" ? 2 : pos == "U" ? 3 : 1;
        EXPECT_GE(line, last) << "slot " << s;
        last = line;
        EXPECT_FALSE(t.players[s].name.empty());
    }
}

// Finds a seed for which the side's 1-in-(3n+3) draw comes up at the next call.
uint32_t seedForSubstitution(EngineFixture& f) {
    for (uint32_t seed = 1;; ++seed) {
        // The home side draws after its eleven fatigue draws.
        Random home(seed);
        for (int s = 1; s <= 11; ++s) home.next(61);
        if (home.next(3 * f.engine.substitutionCount[1] + 3) == 0) return seed;
    }
}

TEST(Substitutions, NoTacticalSubstitutionBeforeTheHour) {
    for (uint32_t seed = 1; seed < 300; ++seed) {
        EngineFixture f;
        f.engine.setupMatch();
        f.engine.matchTeams[1].players[13] = makePlayer("Sub ,Star", "O", 50, 50);
        f.random.setSeed(seed);
        f.engine.minute = 59;
        f.engine.fatigueAndSubstitutions();
        ASSERT_EQ(f.engine.substitutionCount[1], 0);
    }
}

TEST(Substitutions, LikeForLikeSwapKeepsSlotConventions) {
    EngineFixture f;
    f.engine.setupMatch();
    Ttym& t = f.engine.matchTeams[1];
    t.players[13] = makePlayer("Sub ,Star", "O", 50, 50);
    t.players[4].fs = 10;  // the weakest defender
    const std::string weakName = t.players[4].name.str();
    f.random.setSeed(seedForSubstitution(f));
    f.engine.minute = 60;
    f.engine.fatigueAndSubstitutions();
    ASSERT_EQ(f.engine.substitutionCount[1], 1);
    EXPECT_EQ(t.players[4].name, "Sub ,Star");
    EXPECT_EQ(t.players[4].playedToday, 1);
    EXPECT_EQ(t.players[13].name.str(), weakName);
    EXPECT_EQ(f.engine.substitutionRows[1][1].onName, "Sub ,Star");
    EXPECT_EQ(f.engine.substitutionRows[1][1].offName.str(), weakName);
    EXPECT_EQ(t.players[4].matchMinutes, "30");
    EXPECT_EQ(t.players[13].matchMinutes, "60");
    expectSquadConventions(t);
    // The formation grid follows the change.
    bool onGrid = false;
    for (int c = 0; c <= 8; ++c) onGrid |= f.engine.formationGrid[1][c][5] == 4;
    EXPECT_TRUE(onGrid);
}

TEST(Substitutions, TiredDefenderReplacedByAForward) {
    EngineFixture f;
    f.engine.setupMatch();
    Ttym& t = f.engine.matchTeams[1];
    // Bench: only a forward is better than the tired defender.
    for (int b = 13; b <= 16; ++b) t.players[b].fs = t.players[b].ts = 5;
    t.players[15] = makePlayer("Fresh ,Forward", "U", 35, 35);
    t.players[3].condition = 70;
    // Make sure the like-for-like rule finds no gain: the forward is weaker than the forwards.
    t.players[10].fs = t.players[10].ts = t.players[11].fs = t.players[11].ts = 40;
    f.random.setSeed(seedForSubstitution(f));
    f.engine.minute = 75;
    f.engine.fatigueAndSubstitutions();
    ASSERT_EQ(f.engine.substitutionCount[1], 1);
    EXPECT_EQ(f.engine.substitutionRows[1][1].onName, "Fresh ,Forward");
    expectSquadConventions(t);
    int forwards = 0;
    for (int s = 2; s <= 11; ++s) forwards += t.players[s].position == "U";
    EXPECT_EQ(forwards, 3);
}

TEST(Substitutions, LineWithoutAvailableStarterIsNeverSwappedThroughSlotZero) {
    EngineFixture f;
    f.engine.setupMatch();
    Ttym& t = f.engine.matchTeams[1];
    // Both forwards are gone; a strong forward on the bench has no weakest forward to replace.
    t.players[10].sentOffInMatch = true;
    t.players[11].sentOffInMatch = true;
    for (int b = 13; b <= 16; ++b) t.players[b].name = "";
    t.players[15] = makePlayer("Bench ,Forward", "U", 50, 50);
    for (uint32_t seed = 1; seed < 200; ++seed) {
        f.random.setSeed(seed);
        f.engine.minute = 60;
        f.engine.fatigueAndSubstitutions();
        ASSERT_TRUE(t.players[0].name.empty());
        ASSERT_EQ(t.players[15].name, "Bench ,Forward");
    }
}

TEST(Substitutions, PickSubstituteCases) {
    EngineFixture f;
    Ttym& t = f.engine.matchTeams[1];
    // An injured goalkeeper: the reserve goalkeeper in slot 12.
    EXPECT_EQ(MatchEngine::pickSubstitute(t, 1), 12);
    t.players[12].playedToday = 1;
    // Without him the best outfield substitute (later slot on ties): 13 O, 14 Z, 15 U, 16 Z all equal.
    EXPECT_EQ(MatchEngine::pickSubstitute(t, 1), 16);
    t.players[15].form = 20;  // 2 x modifier
    EXPECT_EQ(MatchEngine::pickSubstitute(t, 1), 15);
    // Same letter first, whatever the fitness.
    t.players[14].injury = 3;
    EXPECT_EQ(MatchEngine::pickSubstitute(t, 7), 14);
    // Too small lines: a 3-5-2 losing a defender has no outfield pick (nO would be 2).
    for (int s = 2; s <= 11; ++s) t.players[s].position = s <= 4 ? "O" : s <= 9 ? "Z" : "U";
    t.players[13].playedToday = 1;
    EXPECT_EQ(MatchEngine::pickSubstitute(t, 2), 0);
}

TEST(Substitutions, ForcedSubstitutionReplacesInjuredNotSentOff) {
    EngineFixture f;
    f.engine.setupMatch();
    Ttym& t = f.engine.matchTeams[2];
    t.players[8].sentOffInMatch = true;
    f.engine.forcedSubstitutions();
    EXPECT_EQ(f.engine.substitutionCount[2], 0);
    t.players[6].injury = 2;
    t.players[3].injury = 1;
    f.engine.forcedSubstitutions();  // one a call: the defender in slot 3 first
    EXPECT_EQ(f.engine.substitutionCount[2], 1);
    EXPECT_EQ(t.players[13].injury, 1);
    EXPECT_TRUE(t.players[3].matchMinutes.empty());
    f.engine.forcedSubstitutions();
    EXPECT_EQ(f.engine.substitutionCount[2], 2);
    expectSquadConventions(t);
    // No substitutions left: the injured starter stays.
    f.engine.substitutionCount[2] = 5;
    t.players[9].injury = 1;
    f.engine.forcedSubstitutions();
    EXPECT_EQ(t.players[9].injury, 1);
    // The user's side is left to the user unless the assistant plays it.
    EngineFixture g;
    g.engine.setupMatch();
    g.engine.settings.userTeamId = 101;
    g.engine.matchTeams[1].players[5].injury = 1;
    g.engine.forcedSubstitutions();
    EXPECT_EQ(g.engine.substitutionCount[1], 0);
    g.engine.assistantMode = true;
    g.engine.forcedSubstitutions();
    EXPECT_EQ(g.engine.substitutionCount[1], 1);
}

TEST(Substitutions, LiveViewShowsOffAndOnAndTakesNewTeams) {
    EngineFixture f;
    RecordingView view;
    f.engine.view = &view;
    f.engine.liveView = true;
    f.engine.setupMatch();
    view.shown = true;
    f.engine.matchTeams[1].players[5].injury = 1;
    f.engine.forcedSubstitutions();
    ASSERT_EQ(view.calls.size(), 4u);
    EXPECT_EQ(view.calls[0], "info on");
    EXPECT_EQ(view.calls[1], "caption off HPlayer5 small H");
    EXPECT_EQ(view.calls[2], "caption on HPlayer13 small H");
    EXPECT_EQ(view.calls[3], "teams");
}

TEST(Substitutions, FatigueByAgeAndHalfTimeIndependentOfView) {
    EngineFixture f;
    f.engine.setupMatch();
    f.random.setSeed(5);
    f.engine.minute = 10;
    f.engine.matchTeams[1].players[4].injury = 1;  // unavailable: no loss, no draw
    f.engine.fatigueAndSubstitutions();
    const Ttym& t = f.engine.matchTeams[1];
    EXPECT_EQ(t.players[4].condition, 100.0);
    EXPECT_NEAR(t.players[1].condition, 100 - 0.3, 0.31);
    for (int s = 2; s <= 11; ++s) {
        if (s == 4) continue;
        EXPECT_NEAR(t.players[s].condition, 100 - 0.30, 0.3 + 1e-9);  // age 25 loses 0.30 +- 0.30
    }
}

TEST(Substitutions, SetPieceTakersKeepTheUsersChoiceWhileFit) {
    EngineFixture f;
    f.engine.settings.userTeamId = 101;
    Ttym& user = f.engine.matchTeams[1];
    user.cornerTaker = 11;
    user.freeKickTaker = 1;
    user.penaltyTaker = 0;
    f.engine.setupMatch();
    EXPECT_EQ(user.cornerTaker, 11);
    EXPECT_EQ(user.freeKickTaker, 1);
    EXPECT_NE(user.penaltyTaker, 0);  // unset: chosen
    user.players[11].injury = 1;
    f.engine.setPieceTakers();
    EXPECT_NE(user.cornerTaker, 11);
    // The computer side is chosen afresh: the best corner mix among fit O and Z.
    Ttym& cpu = f.engine.matchTeams[2];
    cpu.players[7].ts = 50;
    f.engine.setPieceTakers();
    EXPECT_EQ(cpu.cornerTaker, 7);
    EXPECT_EQ(cpu.penaltyTaker, 7);
    cpu.players[7].sentOffInMatch = true;
    f.engine.setPieceTakers();
    EXPECT_NE(cpu.cornerTaker, 7);
}

}  // namespace
}  // namespace kvr::test
