/*
 * Runs single duels, penalty kicks and direct event calls on a fresh engine fixture and compares
 * three records of what happened: the events in currentMatch, the counters on the players and,
 * where a view is attached, its recorded calls. The duel tests place the ball with prepareDuel,
 * which also names the defender, then hand him to resolveDuel. Randomness is handled by sweeping
 * seeds and checking rules that must hold for each one. The seed is set after setupMatch, so
 * whatever the setup draws cannot shift the sequence under test. Sides are numbered 1 and 2 and
 * players from slot 1, so index 0 stands for nobody.
 */
#include <gtest/gtest.h>

#include "match/match_engine.h"
#include "match/match_rules.h"
#include "match_fixtures.h"

namespace kvr::test {
namespace {

using test::EngineFixture;
using test::RecordingView;

// Puts the ball with the attacking side's player at (column, row) and returns the defender.
int prepareDuel(MatchEngine& e, int side, int column, int row) {
    // Start again from the formation, so whatever an earlier duel did to the working grid does not
    // leak into this one.
    e.pitchGrid = e.formationGrid;
    e.ballColumn = column;
    e.ballRow = row;
    // The defenders are the other side: 3 - side turns 1 into 2 and 2 into 1. The slot returned
    // indexes that side's players.
    return e.pickDefender(3 - side, column, row);
}

// Totals over one squad's player counters, to be held against the events in the match record.
struct Tally {
    int yellows = 0, reds = 0, injured = 0, fouls = 0, goals = 0;
};

Tally tally(const Ttym& t) {
    Tally s;
    // Goes through all 30 slots, not just the eleven starters, so a player who has left the
    // line-up still counts.
    for (int i = 1; i <= 30; ++i) {
        s.yellows += t.players[i].yellows;
        s.reds += t.players[i].reds;
        s.injured += t.players[i].injury > 0;
        s.fouls += t.players[i].fouls;
        // Slot 1 is left out because the goalkeeper's goals field counts goals conceded: a goal by
        // one side raises it on the other side's slot 1.
        s.goals += i == 1 ? 0 : t.players[i].goals;
    }
    return s;
}

// Counts one kind of event for a side, so the record can be compared with a tally of its players.
int eventsOf(const Tzps& m, int side, int kind) {
    int n = 0;
    for (const auto& e : m.teams[side].events) n += e.kind == kind;
    return n;
}

TEST(Duels, NoDefenderChangesNothing) {
    EngineFixture f;
    f.engine.setupMatch();
    prepareDuel(f.engine, 1, 3, 1);
    // Read after prepareDuel, so only a number drawn by resolveDuel itself could change it. The
    // statistics below are a copy for the same reason: a reference would follow the change.
    const uint32_t before = f.random.seed();
    const TMatchSideStats stats = f.engine.currentMatch.sides[2];
    // Defender 0 means nobody challenges: the result is 0, no random number is used up and no duel
    // is counted.
    EXPECT_EQ(f.engine.resolveDuel(1, 0, 0, 0), 0);
    EXPECT_EQ(f.random.seed(), before);
    EXPECT_EQ(f.engine.currentMatch.sides[2].defensiveDuels, stats.defensiveDuels);
}

// An injured starter lowers the bonus of his whole side by 30, even when he takes no part in the
// duel. The attacker starts from 2 and the defender from 0, so a short attacking side plays at -28
// against 0 and a short defending side at -30 against 2.
TEST(Duels, UnavailableStarterCostsThirty) {
    for (bool attackerShort : {false, true}) {
        for (uint32_t seed = 1; seed <= 300; ++seed) {
            EngineFixture f;
            f.engine.setupMatch();
            const int side = attackerShort ? 1 : 2;
            f.engine.matchTeams[side].players[2].injury = 3;  // off the grid, still a starter
            // The grid has to be laid out again after the injury, because prepareDuel copies
            // formationGrid and would otherwise put the missing player back.
            f.engine.layoutFormation();
            const int defender = prepareDuel(f.engine, 1, 5, 3);
            ASSERT_NE(defender, 0);
            const int attacker = f.engine.pitchGrid[1][5][3];
            const Thrac& att = f.engine.matchTeams[1].players[attacker];
            const Thrac& def = f.engine.matchTeams[2].players[defender];
            const int attBonus = 2 - (attackerShort ? 30 : 0);
            const int defBonus = 0 - (attackerShort ? 0 : 30);
            f.random.setSeed(seed);
            // A second generator with the same seed foretells the duel's roll. This works only
            // while that roll is the first number resolveDuel draws. A chance of 50, for instance,
            // means the defender wins on rolls 0 to 4999 out of 10000.
            Random probe(seed);
            const bool expectWin =
                probe.next(10000) < 100 * duelChance(def, f.engine.matchTeams[2], defBonus, att,
                                                     f.engine.matchTeams[1], attBonus);
            // def refers to the live player, so the count has to be saved before the duel and read
            // again after it.
            const int wonBefore = def.ballsWon;
            f.engine.resolveDuel(1, defender, 0, 2);
            ASSERT_EQ(def.ballsWon - wonBefore, expectWin ? 1 : 0) << seed;
        }
    }
}

// The first recorded call tells who won the duel, and a foul caption, if there is one, comes
// second. It must name the loser, in the attacker's case with A, since side 2 attacks here, and in
// the defender's with H.
TEST(Duels, FoulerIsTheLoserAndCardsFollowTheRules) {
    int fouls = 0;
    for (uint32_t seed = 1; seed <= 4000; ++seed) {
        EngineFixture f;
        RecordingView view;
        f.engine.view = &view;
        f.engine.liveView = true;
        f.engine.setupMatch();
        f.random.setSeed(seed);
        const int defender = prepareDuel(f.engine, 2, 3, 3);
        const int attacker = f.engine.pitchGrid[2][3][3];
        // Both names are taken before the duel, so nothing it does to the line-up can alter them.
        const std::string attName(playerSurnameView(f.engine.matchTeams[2].players[attacker].name.str()));
        const std::string defName(playerSurnameView(f.engine.matchTeams[1].players[defender].name.str()));
        // Drops whatever the setup drew, so that call 0 belongs to the duel.
        view.calls.clear();
        f.engine.resolveDuel(2, defender, 2, 0);
        ASSERT_GE(view.calls.size(), 1u);
        const bool defenderWon = view.calls[0].find(" won ") != std::string::npos;
        if (view.calls.size() > 1 && view.calls[1].rfind("caption faul", 0) == 0) {
            ++fouls;
            EXPECT_EQ(view.calls[1],
                      "caption faul " + (defenderWon ? attName + " large A" : defName + " large H"));
        }
    }
    // Guards against an empty pass: if fouls became rare, the caption check above would hardly
    // ever run.
    EXPECT_GT(fouls, 150);
}

// With one red card already given to the side and its eleven starters all booked, no duel may add
// a yellow or a red. Setting bookedInMatch by hand leaves the yellows counter alone, so the
// expected tally is zero.
TEST(Duels, BookedPlayerOfASideDownToTenGetsNoSecondYellow) {
    for (uint32_t seed = 1; seed <= 3000; ++seed) {
        EngineFixture f;
        f.engine.setupMatch();
        f.engine.redCardGiven[2] = true;
        for (int s = 1; s <= 11; ++s) f.engine.matchTeams[2].players[s].bookedInMatch = true;
        f.random.setSeed(seed);
        const int defender = prepareDuel(f.engine, 1, 5, 1);
        f.engine.resolveDuel(1, defender, 0, 2);
        const Tally t = tally(f.engine.matchTeams[2]);
        ASSERT_EQ(t.reds, 0);
        ASSERT_EQ(t.yellows, 0);
    }
}

TEST(Duels, NoPenaltyAtTenGoalsAndFreeKickAlwaysHasACarrier) {
    int freeKicks = 0;
    for (uint32_t seed = 1; seed <= 3000; ++seed) {
        EngineFixture f;
        f.engine.setupMatch();
        f.engine.currentMatch.teams[1].goals = 10;
        f.engine.matchTeams[1].freeKickTaker = 1;  // the goalkeeper never stands on the grid
        f.random.setSeed(seed);
        // The ball in the penalty area on a cell the formation leaves empty.
        f.engine.pitchGrid = f.engine.formationGrid;
        // The player is moved rather than copied, since otherwise he would stand on two cells.
        // prepareDuel cannot be used here because it would restore the formation grid and undo the
        // move.
        f.engine.pitchGrid[1][4][1] = f.engine.pitchGrid[1][3][1];
        f.engine.pitchGrid[1][3][1] = 0;
        f.engine.ballColumn = 4;
        f.engine.ballRow = 1;
        const int defender = f.engine.pickDefender(2, 4, 1);
        ASSERT_NE(defender, 0);
        const int result = f.engine.resolveDuel(1, defender, 0, 2);
        // An ordinary penalty counts as a shot, so no shots and an unchanged ten goals show that
        // none was taken.
        ASSERT_EQ(f.engine.currentMatch.sides[1].shots, 0);
        ASSERT_EQ(f.engine.currentMatch.teams[1].goals, 10);
        if (f.engine.setPieceFlag) {
            ++freeKicks;
            ASSERT_EQ(result, 0);
            // The named taker is not on the grid, so someone else must be standing on the ball's
            // cell for play to go on.
            ASSERT_NE(f.engine.pitchGrid[1][4][1], 0) << seed;
        }
    }
    EXPECT_GT(freeKicks, 50);
}

// The second argument of takePenalty marks a shootout kick, which adds to neither the side's nor
// the taker's shots and goals. The fifty ordinary kicks at the end do count as shots, although
// none of them goes in.
TEST(Duels, ShootoutKickLeavesStatisticsAlone) {
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        EngineFixture f;
        f.engine.setupMatch();
        f.random.setSeed(seed);
        const int taker = f.engine.matchTeams[1].penaltyTaker;
        f.engine.takePenalty(1, true);
        EXPECT_EQ(f.engine.currentMatch.sides[1].shots, 0);
        EXPECT_EQ(f.engine.currentMatch.sides[1].shotsOnTarget, 0);
        EXPECT_EQ(f.engine.matchTeams[1].players[taker].shots, 0);
        EXPECT_EQ(f.engine.matchTeams[1].players[taker].goals, 0);
    }
    // A rigged side never scores; a team without a named taker still has a kicker.
    EngineFixture f;
    f.engine.settings.userTeamId = 101;
    f.engine.settings.userCannotScore = true;
    f.engine.setupMatch();
    // Cleared after setupMatch so the setup cannot name a taker. Slot 0 must stay without shots,
    // which shows that the kicks were not credited to nobody.
    f.engine.matchTeams[1].penaltyTaker = 0;
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(f.engine.takePenalty(1, false));
    EXPECT_EQ(f.engine.currentMatch.sides[1].shots, 50);
    EXPECT_EQ(f.engine.matchTeams[1].players[0].shots, 0);
}

// Every card, injury and goal a duel gives shows in the record's events and in the counters.
TEST(MatchEvents, DuelEventsLandInRecordAndCounters) {
    int cards = 0, injuries = 0, goals = 0;
    for (const char* type : {"l", "p", "c"}) {
        for (uint32_t seed = 1; seed <= 400; ++seed) {
            EngineFixture f;
            f.engine.settings.dayCode = type;
            // Only the "c" matches get a cup index; the others run with -1.
            f.engine.settings.cupIndex = type[0] == 'c' ? 1 : -1;
            f.engine.setupMatch();
            f.random.setSeed(seed);
            for (int k = 0; k < 60; ++k) {
                f.engine.minute = 1 + k;
                const int side = 1 + k % 2;
                const int column = 1 + f.random.next(7);
                const int row = k % 3 == 0 ? 1 : 3;
                // An empty cell has no attacker to play the duel, so that turn is skipped.
                if (f.engine.formationGrid[side][column][row] == 0) continue;
                const int defender = prepareDuel(f.engine, side, column, row);
                // The flag is cleared before each duel, or an earlier goal would be recorded
                // again. The duel itself books the goal on the counters, and adding the event is
                // left to the caller.
                f.engine.goalScored = false;
                f.engine.resolveDuel(side, defender, 0, 2);
                if (f.engine.goalScored) f.engine.recordGoalEvent(side);
            }
            for (int side = 1; side <= 2; ++side) {
                const Tzps& m = f.engine.currentMatch;
                const Tally t = tally(f.engine.matchTeams[side]);
                const int y = eventsOf(m, side, eventYellowCard), r = eventsOf(m, side, eventRedCard);
                const int yr = eventsOf(m, side, eventSecondYellow), inj = eventsOf(m, side, eventInjury);
                // A second yellow is one event but raises both counters. One plain yellow and one
                // second yellow give yellows 2 and reds 1.
                ASSERT_EQ(t.yellows, y + yr);
                ASSERT_EQ(t.reds, r + yr);
                ASSERT_EQ(t.injured, inj);
                ASSERT_EQ(eventsOf(m, side, eventGoal), m.teams[side].goals);
                ASSERT_EQ(t.goals, m.teams[side].goals);
                ASSERT_EQ(f.engine.matchTeams[3 - side].players[1].goals, m.teams[side].goals);
                if (type[0] == 'p') {
                    ASSERT_EQ(inj, 0);
                }
                int league = 0, continental = 0;
                for (int s = 1; s <= 30; ++s) {
                    const Thrac& p = f.engine.matchTeams[side].players[s];
                    league += p.leagueYellows + p.leagueReds;
                    continental += p.continentalYellows + p.continentalReds;
                }
                // Cards go to the counter of the competition being played: the league for "l", the
                // continental one for "c", neither for "p".
                ASSERT_EQ(league, type[0] == 'l' ? t.yellows + t.reds : 0);
                ASSERT_EQ(continental, type[0] == 'c' ? t.yellows + t.reds : 0);
                for (int g = 1; g <= m.teams[side].goals; ++g) ASSERT_FALSE(m.teams[side].scorers[g].empty());
                cards += y + r + yr;
                injuries += inj;
                goals += m.teams[side].goals;
            }
        }
    }
    // The equalities above also hold when nothing happens, so these minimums prove that enough
    // cards, injuries and goals came up.
    EXPECT_GT(cards, 100);
    EXPECT_GT(injuries, 10);
    EXPECT_GT(goals, 5);
}

TEST(MatchEvents, CardCountersByMatchType) {
    struct Case {
        const char* type;
        int league, cup, continental;
    };
    // The numbers are the expected league, cup and continental counts for each type. "p" and "r"
    // feed none of the three, yet the overall yellows and reds still rise by one.
    const Case cases[] = {{"l", 1, 0, 0}, {"m", 1, 0, 0}, {"n", 0, 1, 0},
                          {"c", 0, 0, 1}, {"p", 0, 0, 0}, {"r", 0, 0, 0}};
    for (const Case& c : cases) {
        EngineFixture f;
        RecordingView view;
        f.engine.view = &view;
        f.engine.setupMatch();
        // Set after setupMatch so that the type under test is the one in force when the cards are
        // recorded.
        f.engine.matchType = c.type;
        f.engine.minute = 33;
        f.engine.recordYellowCard(2, 4);
        f.engine.recordRedCard(2, 6);
        const Thrac& y = f.engine.matchTeams[2].players[4];
        const Thrac& r = f.engine.matchTeams[2].players[6];
        SCOPED_TRACE(c.type);
        EXPECT_EQ(y.yellows, 1);
        EXPECT_EQ(y.leagueYellows, c.league);
        EXPECT_EQ(y.leagueYellowTally, c.league);
        EXPECT_EQ(y.cupYellows, c.cup);
        EXPECT_EQ(y.continentalYellows, c.continental);
        EXPECT_TRUE(y.bookedInMatch);
        EXPECT_EQ(r.reds, 1);
        EXPECT_EQ(r.leagueReds, c.league);
        EXPECT_EQ(r.leagueRedTally, c.league);
        EXPECT_EQ(r.cupReds, c.cup);
        EXPECT_EQ(r.continentalReds, c.continental);
        EXPECT_TRUE(r.sentOffInMatch);
        EXPECT_TRUE(f.engine.redCardGiven[2]);
        const auto& events = f.engine.currentMatch.teams[2].events;
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].kind, eventYellowCard);
        EXPECT_EQ(events[0].minute, 33);
        EXPECT_EQ(events[0].surname, "APlayer4");
        EXPECT_EQ(events[1].kind, eventRedCard);
        // On the screen: the lines; no captions without the animation.
        ASSERT_EQ(view.calls.size(), 2u);
        EXPECT_EQ(view.calls[0], "line 2 33 APlayer4 zkarta");
        EXPECT_EQ(view.calls[1], "line 2 33 APlayer6 ckarta");
    }
}

TEST(MatchEvents, InjuryAndGoalBookkeeping) {
    EngineFixture f;
    Tsezona season;
    f.engine.settings.userTeamId = 202;
    f.engine.settings.userSeason = &season;
    f.engine.setupMatch();
    f.engine.minute = 12;
    f.engine.recordInjury(1, 7, 4);
    EXPECT_EQ(f.engine.matchTeams[1].players[7].injury, 4);
    EXPECT_TRUE(f.engine.injuryGiven[1]);
    EXPECT_EQ(eventsOf(f.engine.currentMatch, 1, eventInjury), 1);

    // Away goals of the user's team in each half and in extra time.
    for (int m : {30, 60, 100}) {
        // Minute 30 falls in the first half and 60 in the second. Minute 100 counts in neither
        // half but still as an away goal, hence 1, 1 and 3 below.
        f.engine.minute = m;
        f.engine.bookGoal(2, 11);
        f.engine.recordGoalEvent(2);
    }
    const TMatchTeam& away = f.engine.currentMatch.teams[2];
    EXPECT_EQ(away.goals, 3);
    EXPECT_EQ(away.scorerMinutes[3], 100);
    EXPECT_EQ(away.scorers[1], "Jan ,APlayer11");
    EXPECT_EQ(f.engine.matchTeams[2].players[11].goals, 3);
    EXPECT_EQ(f.engine.matchTeams[2].players[11].leagueGoals, 3);
    EXPECT_EQ(f.engine.matchTeams[1].players[1].goals, 3);
    EXPECT_EQ(season.firstHalfGoals, 1);
    EXPECT_EQ(season.secondHalfGoals, 1);
    EXPECT_EQ(season.awayGoals, 3);
    EXPECT_EQ(season.homeGoals, 0);
    ASSERT_EQ(away.events.size(), 3u);
    EXPECT_EQ(away.events[2].minute, 100);
    // Neutral ground counts in neither; an eleventh goal keeps no scorer line.
    f.engine.venueCode = "n";
    // Starting from ten makes the next goal the eleventh. The tenth scorer line staying empty
    // shows that it was not written there instead.
    f.engine.currentMatch.teams[2].goals = 10;
    f.engine.bookGoal(2, 10);
    EXPECT_EQ(season.awayGoals, 3);
    EXPECT_EQ(f.engine.currentMatch.teams[2].goals, 11);
    EXPECT_EQ(f.engine.currentMatch.teams[2].scorers[10], "");
}

TEST(MatchEvents, SurnamesAreCutToTwenty) {
    EngineFixture f;
    f.engine.addMatchEvent(1, "Jan ,Vojtěchovský-Přemyslovský*12", 5, eventInjury);
    f.engine.addMatchEvent(1, "Bez čárky", 6, eventGoal);
    const auto& events = f.engine.currentMatch.teams[1].events;
    // The surname is what follows the comma, and the limit is in characters, not bytes: these 20
    // characters take more than 20 bytes in UTF-8. A name without a comma is taken whole.
    EXPECT_EQ(events[0].surname, "Vojtěchovský-Přemysl");
    EXPECT_EQ(events[1].surname, "Bez čárky");
}

TEST(MatchEvents, DrawingNeverTakesTheGamesNumbers) {
    // The same duels, silent and animated, leave the generator in the same state.
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        uint32_t after[2];
        // The two passes differ only in the view and the live flag. A number drawn for the
        // animation would leave the generators in different states.
        for (int watched = 0; watched <= 1; ++watched) {
            EngineFixture f;
            RecordingView view;
            if (watched) {
                f.engine.view = &view;
                f.engine.liveView = true;
            }
            f.engine.setupMatch();
            f.random.setSeed(seed);
            for (int k = 0; k < 30; ++k) {
                const int defender = prepareDuel(f.engine, 1 + k % 2, 3, 3);
                f.engine.resolveDuel(1 + k % 2, defender, 0, 2);
            }
            after[watched] = f.random.seed();
        }
        ASSERT_EQ(after[0], after[1]) << seed;
    }
}

TEST(MatchEvents, RedCardOfTheUsersTeamRequestsTactics) {
    for (uint32_t seed = 1; seed <= 5000; ++seed) {
        EngineFixture f;
        RecordingView view;
        f.engine.view = &view;
        f.engine.settings.userTeamId = 101;
        f.engine.setupMatch();
        f.random.setSeed(seed);
        const int defender = prepareDuel(f.engine, 2, 5, 3);
        f.engine.resolveDuel(2, defender, 0, 0);
        const Tally t = tally(f.engine.matchTeams[1]);
        // An injury asks for new tactics just as a red card does. Seeds without either also check
        // that no request is made, and the first loss ends the search.
        const bool lost = t.reds > 0 || t.injured > 0;
        EXPECT_EQ(f.engine.tacticsRequest, lost) << seed;
        if (lost) return;
    }
    FAIL() << "no sending-off found";
}

}  // namespace
}  // namespace kvr::test
