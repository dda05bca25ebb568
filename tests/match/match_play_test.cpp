/*
 * Plays whole matches over ranges of fixed seeds and checks what must hold for each, then puts the
 * engine into chosen states and calls single steps of it. Silent and live play of one seed must
 * give equal outcomes, so any random draw made on just one of the two paths breaks the first
 * tests. Live tests follow the order the engine expects: startLiveMatch, kickOffButton, then
 * liveTimerTick until matchOver, with another press of the button after a break. LiveView supplies
 * the screen's answers and counts the calls that RecordingView does not write down. Tests of
 * single steps call setupMatch first when they need the line-up prepared, and then change players,
 * minute or score by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/match_engine.h"
#include "match/match_screen_port.h"
#include "match/taker_picks.h"
#include "match_fixtures.h"
#include "world/squad_tactics.h"

namespace kvr::test {
namespace {

using test::EngineFixture;
using test::makeTeam;

// A view that records what a live match would show and answers the screen's questions.
class LiveView : public test::RecordingView {
  public:
    // Kept apart from the calls list, so a test can check drawing and message pumping separately.
    int pumps = 0, clockStarts = 0, clockStops = 0, tactics = 0, finished = 0, breaks = 0;
    // Answers to the engine's questions. Tests flip boxOpen and playing to imitate an open message
    // box or a running animation; nothing in this class changes those two by itself.
    bool panelShown = true, commentary = true, boxOpen = false, playing = false;
    std::string caption;
    void processMessages() override { ++pumps; }
    void pumpDelay(int) override { ++pumps; }
    void startClock() override { ++clockStarts; }
    void stopClock() override { ++clockStops; }
    void setKickOffCaption(std::string_view c) override { caption = c; }
    bool commentaryPanelShown() const override { return panelShown; }
    bool commentaryChecked() const override { return commentary; }
    // Stores the state, so a later commentaryPanelShown gives back what the engine last asked for.
    void showCommentaryPanel(bool v) override { panelShown = v; }
    bool messageBoxOpen() const override { return boxOpen; }
    bool animationPlaying() const override { return playing; }
    // Returns at once, as if the user had closed the tactics screen without changing anything.
    void runTactics(TacticsSession&) override { ++tactics; }
    void matchFinished() override { ++finished; }
    void pauseForBreak(bool) override { ++breaks; }
};

// Each seed is played three times from equal fixtures: silently without a view, silently with a
// view attached, and live. The first outcome is the reference for the other two.
TEST(MatchPlay, SameSeedSameMatchSilentTwiceAndLiveWithARecordingView) {
    // Many seeds: the silent match lays the formation out only after the pitch changed, the live
    // one after every attack, and both must agree through red cards, injuries and substitutions.
    std::vector<uint32_t> seeds = {1u, 77u, 4242u, 99991u};
    // With the four above this makes 64 seeds, 1000 to 1059 being the added range.
    for (uint32_t seed = 1000; seed < 1060; ++seed) seeds.push_back(seed);
    for (uint32_t seed : seeds) {
        EngineFixture a(33, 28);
        // With this code a level score needs more play, so extra time and shootouts are compared
        // too, not just the ninety minutes.
        a.engine.tieCode = "r";
        a.random.setSeed(seed);
        a.engine.playMatchSilently();
        const Outcome silent = outcomeOf(a.engine);

        EngineFixture b(33, 28);
        LiveView quiet;
        b.engine.view = &quiet;
        b.engine.tieCode = "r";
        b.random.setSeed(seed);
        b.engine.playMatchSilently();
        EXPECT_EQ(outcomeOf(b.engine), silent) << seed;
        // A view may be attached to a silent match, but the engine must neither draw on it nor
        // pump messages through it.
        EXPECT_TRUE(quiet.calls.empty());
        EXPECT_EQ(quiet.pumps, 0);  // the silent path never lets messages run

        EngineFixture c(33, 28);
        LiveView live;
        c.engine.view = &live;
        c.engine.tieCode = "r";
        // The live run has to keep the seed set below; with another one its outcome could not be
        // compared with the silent match.
        c.engine.reseedLiveMatch = false;
        c.random.setSeed(seed);
        c.engine.startLiveMatch();
        c.engine.kickOffButton();
        EXPECT_TRUE(c.engine.liveView);
        // The limit turns a match that never ends into a failed assertion below instead of a test
        // that hangs.
        for (int tick = 0; tick < 400 && !c.engine.matchOver; ++tick) {
            c.engine.liveTimerTick();
            if (c.engine.kickOffCaption == KickOffCaption::resume) c.engine.kickOffButton();  // a break
        }
        ASSERT_TRUE(c.engine.matchOver);
        EXPECT_EQ(outcomeOf(c.engine), silent) << seed;
        EXPECT_EQ(live.finished, 1);
        EXPECT_GT(live.pumps, 0);
    }
}

// The match screen port drives the live controls by itself here and must arrive at the silent
// result. The view attached beforehand has to stay untouched and still be attached afterwards.
TEST(MatchPlay, TheHeadlessMatchScreenPlaysTheLiveControlLikeTheSilentMatch) {
    for (uint32_t seed : {5u, 321u, 65537u}) {
        EngineFixture a(31, 31);
        a.engine.tieCode = "r";
        // Set in both engines, so whatever depends on the user's team affects both runs alike.
        a.engine.settings.userTeamId = 101;
        a.random.setSeed(seed);
        a.engine.playMatchSilently();

        EngineFixture b(31, 31);
        LiveView view;
        b.engine.view = &view;
        b.engine.tieCode = "r";
        b.engine.settings.userTeamId = 101;  // the user's match: still no pause without a screen
        // Taken before play, as expectConsistent compares the counters with their values at
        // kick-off.
        const std::array<Ttym, 3> before = b.engine.matchTeams;
        int hookCalls = 0;
        b.engine.updateTeamsAfterMatch = [&](MatchEngine&) { ++hookCalls; };
        b.random.setSeed(seed);
        matchScreenPort().playLiveMatch(b.engine, nullptr, 0, b.engine.currentMatch);
        ASSERT_TRUE(b.engine.matchOver);
        EXPECT_EQ(outcomeOf(b.engine), outcomeOf(a.engine)) << seed;
        ASSERT_NO_FATAL_FAILURE(expectConsistent(b.engine, before));
        EXPECT_EQ(hookCalls, 1);
        EXPECT_TRUE(view.calls.empty());
        EXPECT_EQ(b.engine.view, &view);
        // The outcome above matched the chosen seed, yet the flag must still be on when the port
        // returns, so a later live match finds it as it was.
        EXPECT_TRUE(b.engine.reseedLiveMatch);
        EXPECT_FALSE(b.engine.matchRunning);
    }
}

// A broad run over 3000 matches: each record must agree with its players, and the totals must look
// plausible. The seeds are fixed, so the totals are the same on each run and the limits at the end
// cannot fail by chance.
TEST(MatchPlay, ManySeededMatchesAgreeAndTheStrongerSideWinsMoreOften) {
    int strongWins = 0, weakWins = 0, draws = 0, goals = 0;
    for (uint32_t seed = 1; seed <= 3000; ++seed) {
        // Odd seeds make the home side the stronger one, even seeds the away side, so the result
        // does not rest on which side is home. Home advantage is off for every third seed, which
        // mixes with both.
        EngineFixture f(seed % 2 ? 36 : 26, seed % 2 ? 26 : 36);
        f.engine.homeAdvantage = seed % 3 != 0;
        const std::array<Ttym, 3> before = f.engine.matchTeams;
        // The product wraps at 32 bits. The factor is odd, so different loop values still give
        // different seeds, only spread far apart.
        f.random.setSeed(seed * 2654435761u);
        f.engine.playMatchSilently();
        ASSERT_TRUE(f.engine.matchOver);
        ASSERT_EQ(f.engine.minute, 90);
        ASSERT_NO_FATAL_FAILURE(expectConsistent(f.engine, before)) << seed;
        const int h = f.engine.currentMatch.teams[1].goals, a = f.engine.currentMatch.teams[2].goals;
        ASSERT_LE(h, 10);
        ASSERT_LE(a, 10);
        goals += h + a;
        // Picks the goals by strength with the same parity test that gave out the skills: for seed
        // 2 the away side is the strong one.
        const int strong = seed % 2 ? h : a, weak = seed % 2 ? a : h;
        strongWins += strong > weak;
        weakWins += weak > strong;
        draws += strong == weak;
    }
    // Draws count for neither side: the stronger team needs more than twice the wins of the weaker
    // one.
    EXPECT_GT(strongWins, 2 * weakWins);
    EXPECT_GT(draws, 0);
    EXPECT_GT(goals, 3000);  // at least one goal a match on average
}

// Both teams are equally strong, so many matches are level after ninety minutes and go on to extra
// time or a shootout.
TEST(MatchPlay, AMatchThatNeedsAWinnerAlwaysHasOne) {
    int extraTime = 0, shootouts = 0;
    for (uint32_t seed = 1; seed <= 1500; ++seed) {
        EngineFixture f(30, 30);
        f.engine.tieCode = "r";
        f.engine.homeAdvantage = seed % 2;
        const std::array<Ttym, 3> before = f.engine.matchTeams;
        f.random.setSeed(seed);
        f.engine.playMatchSilently();
        const TMatchTeam& h = f.engine.currentMatch.teams[1];
        const TMatchTeam& a = f.engine.currentMatch.teams[2];
        ASSERT_NE(h.goals, a.goals) << seed;
        ASSERT_NO_FATAL_FAILURE(expectConsistent(f.engine, before)) << seed;
        // Counts matches that ended at 120 and also those at 121, the minute that stands for the
        // shootout.
        extraTime += f.engine.minute >= 120;
        if (f.engine.minute == 121) {
            ++shootouts;
            const TMatchTeam& w = h.goals > a.goals ? h : a;
            // A shootout starts from a level score and adds a single goal to the winner, however
            // many kicks were scored; those are counted in shootoutGoals.
            ASSERT_EQ(std::abs(h.goals - a.goals), 1);
            // The scorer entries are checked only up to the tenth goal, so a higher score must not
            // be used as an index.
            if (w.goals <= 10) {
                ASSERT_EQ(w.scorerMinutes[w.goals], 121);
            }
            ASSERT_EQ(f.engine.shootoutGoals[1] == f.engine.shootoutGoals[2], false);
        }
    }
    // Without these limits the checks inside the loop could pass simply because no match ever got
    // that far.
    EXPECT_GT(extraTime, 50);
    EXPECT_GT(shootouts, 20);
}

// A numeric code is the home lead that leaves the tie level. With "2", both 2:0 and 3:1 need more
// play while 1:0 does not; with "-1" it is 0:1. The code "r" asks for more play on any level
// score, and the empty code or "x" never does, even at 0:0.
TEST(MatchPlay, SecondLegFollowsTheAggregate) {
    struct Case {
        const char* code;
        int home, away;
        bool more;
    };
    const Case cases[] = {{"2", 2, 0, true},  {"2", 3, 1, true}, {"2", 1, 0, false},
                          {"-1", 0, 1, true}, {"0", 1, 1, true}, {"r", 1, 1, true},
                          {"r", 2, 1, false}, {"", 0, 0, false}, {"x", 0, 0, false}};
    for (const Case& c : cases) {
        EngineFixture f;
        f.engine.tieCode = c.code;
        f.engine.currentMatch.teams[1].goals = static_cast<int8_t>(c.home);
        f.engine.currentMatch.teams[2].goals = static_cast<int8_t>(c.away);
        EXPECT_EQ(f.engine.tieNeedsMorePlay(), c.more) << c.code << " " << c.home << ":" << c.away;
    }
    // Whole second legs: the aggregate is never level at the end.
    for (uint32_t seed = 1; seed <= 800; ++seed) {
        EngineFixture f(30, 30);
        // Runs through 0, 1 and -1: seed 1 gives 0, seed 2 gives 1 and seed 3 gives -1.
        const int firstLeg = static_cast<int>(seed % 3) - 1;
        f.engine.tieCode = std::to_string(firstLeg);
        f.random.setSeed(seed);
        f.engine.playMatchSilently();
        const int g = f.engine.currentMatch.teams[1].goals - f.engine.currentMatch.teams[2].goals;
        // A goal difference equal to the code would mean a level aggregate, so the match may not
        // end on it.
        ASSERT_NE(g, firstLeg) << seed;
    }
}

// No tie code is set, so a level score must not lead to extra time.
TEST(MatchPlay, LeagueMatchEndsAfterNinetyWhateverTheScore) {
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        EngineFixture f;
        f.random.setSeed(seed);
        f.engine.playMatchSilently();
        ASSERT_EQ(f.engine.minute, 90);
    }
}

// Setting minute to 121 and calling playMinute once runs the whole shootout, without the match
// before it. The three engines cover a short order, kicks that cannot score and a side with no
// outfield player left.
TEST(Shootout, ShortOrdersAndAShootoutNobodyCanWinStillEnd) {
    // Seven outfield starters out: the order has three kickers and restarts at the first.
    EngineFixture f;
    // Prepares the match first; the injuries are set afterwards, so the line-up still holds the
    // injured players when the order is made.
    f.engine.setupMatch();
    for (int s = 2; s <= 8; ++s) f.engine.matchTeams[1].players[s].injury = 3;
    f.engine.minute = 121;
    f.engine.playMinute();
    ASSERT_TRUE(f.engine.matchOver);
    // Slots 9, 10 and 11 remain, so the order has entries 1 to 3, and a 0 in the fourth marks its
    // end.
    EXPECT_EQ(f.engine.shootoutOrder[1][4], 0);
    EXPECT_NE(f.engine.shootoutOrder[1][3], 0);
    EXPECT_NE(f.engine.currentMatch.teams[1].goals, f.engine.currentMatch.teams[2].goals);

    // Both rigging options on: no kick can score, the sudden death still ends.
    EngineFixture g;
    // Makes side 1 the user's team and side 2 the opponent, so the two options together stop both
    // sides from scoring.
    g.engine.settings.userTeamId = 101;
    g.engine.settings.userCannotScore = true;
    g.engine.settings.opponentCannotScore = true;
    g.engine.setupMatch();
    g.engine.minute = 121;
    g.engine.playMinute();
    ASSERT_TRUE(g.engine.matchOver);
    // With no kick scored the win goes to the side that kicked first. It enters the record as an
    // ordinary shootout win: one goal at minute 121, in both the scorer entries and the events.
    const int winner = g.engine.firstKickingSide;
    EXPECT_EQ(g.engine.currentMatch.teams[winner].goals, 1);
    EXPECT_EQ(g.engine.currentMatch.teams[winner].scorerMinutes[1], 121);
    EXPECT_EQ(g.engine.currentMatch.teams[winner].events.back().minute, 121);

    // Nobody left to kick at all: the goalkeeper takes them.
    EngineFixture k;
    k.engine.setupMatch();
    // Sending players off removes them from the kickers just as the injuries above do.
    for (int s = 2; s <= 11; ++s) k.engine.matchTeams[2].players[s].sentOffInMatch = true;
    k.engine.minute = 121;
    k.engine.playMinute();
    ASSERT_TRUE(k.engine.matchOver);
    // The order is empty from its first entry, and the match must still come to an end.
    EXPECT_EQ(k.engine.shootoutOrder[2][1], 0);
}

// Kickers are ordered by the sum of fs and ts. Slot 9 has 45 + 30 = 75, slot 4 has 30 + 40 = 70
// and the other outfield players have 60.
TEST(Shootout, TheBestFinishersKickFirstAndTheTakerIsRestored) {
    EngineFixture f;
    f.engine.setupMatch();
    f.engine.matchTeams[1].players[9].fs = 45;
    f.engine.matchTeams[1].players[4].ts = 40;
    // Read after setupMatch, so the comparison at the end shows that the shootout left the team's
    // own choice in place.
    const int8_t taker = f.engine.matchTeams[1].penaltyTaker;
    f.engine.minute = 121;
    f.engine.playMinute();
    EXPECT_EQ(f.engine.shootoutOrder[1][1], 9);
    EXPECT_EQ(f.engine.shootoutOrder[1][2], 4);
    EXPECT_EQ(f.engine.shootoutOrder[1][3], 2);  // equal sums keep slot order
    EXPECT_EQ(f.engine.matchTeams[1].penaltyTaker, taker);
}

// Two implementations of the same choice are compared on 20000 random line-ups. If the rules
// change in one of them, the other has to follow. The generator has a fixed seed, so the printed n
// finds a failing line-up again.
TEST(SetPieceTakers, TheEnginesQuickPickAgreesWithTheSquadRoutines) {
    Random r(99);
    static const char* kLetters[] = {"B", "O", "Z", "U", "X"};
    for (int n = 0; n < 20000; ++n) {
        Ttym t = makeTeam(1, "T");
        for (int s = 1; s <= 11; ++s) {
            Thrac& p = t.players[s];
            // Some slots become empty, and others get an unknown position, an injury or a
            // sending-off, so players who may not be eligible turn up in many combinations.
            if (r.next(12) == 0) p.name.clear();
            p.position = kLetters[r.next(5)];
            p.fs = static_cast<int8_t>(r.next(51));
            p.ts = static_cast<int8_t>(r.next(51));
            p.form = static_cast<int8_t>(r.next(21));
            p.condition = 50 + r.next(51);
            // About one player in eight gets injury 2. Only for the rest is a second number drawn,
            // which gives about one in twenty of them the value -1; the others stay at 0.
            p.injury = static_cast<int8_t>(r.next(8) == 0 ? 2 : r.next(20) == 0 ? -1 : 0);
            p.sentOffInMatch = r.next(10) == 0;
        }
        const SetPieceTakers quick = pickSetPieceTakers(t);
        ASSERT_EQ(quick.corner, pickCornerTaker(t)) << n;
        ASSERT_EQ(quick.freeKick, pickFreeKickTaker(t)) << n;
        ASSERT_EQ(quick.penalty, pickPenaltyTaker(t)) << n;
    }
}

// Sets the score before a possible goal and asks whether that side may score once more. Here k is
// the result class, and the allowed margins depend on it.
TEST(Attack, MarginBandsAndCaps) {
    struct Case {
        int side, k;
        bool home;
        int h, a;
        bool allowed;
    };
    // With k 0 at home, side 1 may go from 2:1 to 3:1, a lead of two, but not from 3:1 to 4:1. The
    // caps look at the goals a side already has: with k 2 the step from 4:0 is allowed and the one
    // from 6:2 is not, though both would end in a lead of five.
    const Case cases[] = {
        {1, -3, true, 0, 3, true},  {1, -3, true, 1, 3, false},  {2, -3, true, 9, 0, true},
        {1, 0, true, 2, 1, true},   {1, 0, true, 3, 1, false},   {2, 0, true, 1, 1, true},
        {2, 0, true, 0, 1, false},  {2, 1, true, 2, 1, true},    {2, 1, true, 3, 2, false},  // cap 1
        {1, 3, true, 9, 0, true},   {1, 2, true, 4, 0, true},    {1, 2, true, 6, 2, false},  // cap 5
        {1, -2, false, 0, 3, true}, {1, -2, false, 1, 3, false}, {2, 2, false, 3, 0, true},
        {2, 2, false, 2, 0, false}, {2, -2, false, 3, 5, true},  {2, -2, false, 3, 6, false},  // cap 5
    };
    for (const Case& c : cases) {
        EngineFixture f;
        f.engine.resultClass = c.k;
        f.engine.homeAdvantage = c.home;
        f.engine.currentMatch.teams[1].goals = static_cast<int8_t>(c.h);
        f.engine.currentMatch.teams[2].goals = static_cast<int8_t>(c.a);
        EXPECT_EQ(f.engine.marginAllowsGoal(c.side), c.allowed)
            << c.side << " k" << c.k << (c.home ? " home " : " neutral ") << c.h << ":" << c.a;
    }
}

// An attack has to end cleanly even when whole lines of the team are missing from the grid.
TEST(Attack, EmptiedLinesStillEndEveryAttack) {
    // Only the goalkeeper and one forward left (a thinned squad): the attack starts with the
    // forward, a pass or cross finds nobody and no midfielder can join, so he shoots.
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        EngineFixture f;
        f.engine.setupMatch();
        for (int s = 2; s <= 10; ++s) f.engine.matchTeams[1].players[s].sentOffInMatch = true;
        // The formation is laid out after the players are sent off, so they are no longer on it,
        // and then copied to pitchGrid as the position the attack starts from. In the opposite
        // order the grid would still hold them.
        f.engine.layoutFormation();
        f.engine.pitchGrid = f.engine.formationGrid;
        f.random.setSeed(seed);
        f.engine.minute = 30;
        f.engine.simulateAttack(1);
        const TMatchSideStats& st = f.engine.currentMatch.sides[1];
        ASSERT_EQ(st.attacks, 1);
        // A flag left set would carry this attack's set piece over into whatever is played next.
        ASSERT_FALSE(f.engine.setPieceFlag);
    }
    // Nobody on the grid at all: the attack is counted and nothing else happens.
    EngineFixture g;
    g.engine.setupMatch();
    for (int s = 2; s <= 11; ++s) g.engine.matchTeams[2].players[s].injury = 2;
    g.engine.layoutFormation();
    g.engine.pitchGrid = g.engine.formationGrid;
    g.engine.simulateAttack(2);
    EXPECT_EQ(g.engine.currentMatch.sides[2].attacks, 1);
    // Neither count can be negative, so a sum of zero means that both are zero.
    EXPECT_EQ(g.engine.currentMatch.sides[2].passes + g.engine.currentMatch.sides[2].shots, 0);
}

// zoneBand takes the column first and the row second. Only the row decides: rows 0 and 1 give band
// 1, rows 2 and 3 band 2, and rows 4 to 6 band 3, in all nine columns.
TEST(Attack, ZoneBandsFollowTheRows) {
    EngineFixture f;
    f.engine.setupMatch();
    const int expected[7] = {1, 1, 2, 2, 3, 3, 3};
    for (int r = 0; r <= 6; ++r)
        for (int c = 0; c <= 8; ++c) EXPECT_EQ(f.engine.zoneBand(c, r), expected[r]) << c << "," << r;
}

// Setting tickRunning by hand imitates a button pressed in the middle of a tick. The press must
// leave just a request, and the caption stays as it was until the next tick serves it.
TEST(LivePlay, ButtonsDuringATickAreServedAtTheNextTick) {
    EngineFixture f(30, 30);
    LiveView v;
    f.engine.view = &v;
    f.engine.reseedLiveMatch = false;
    f.engine.startLiveMatch();
    EXPECT_EQ(v.caption, "Výkop");
    EXPECT_EQ(f.engine.tickInterval, 100);  // two other teams
    // Starting the live match does not yet count as an appearance; the kick-off does, as the same
    // counter shows after the button.
    EXPECT_EQ(f.engine.matchTeams[1].players[5].playedToday, 0);
    f.engine.kickOffButton();
    EXPECT_EQ(v.caption, "Pozastavit");
    EXPECT_EQ(f.engine.matchTeams[1].players[5].playedToday, 1);
    EXPECT_TRUE(f.engine.matchRunning);
    EXPECT_TRUE(f.engine.liveTimerTick());
    EXPECT_EQ(f.engine.minute, 1);

    // Pause pressed while a minute is played: the request waits for the next tick.
    f.engine.tickRunning = true;
    f.engine.kickOffButton();
    f.engine.tickRunning = false;
    EXPECT_TRUE(f.engine.pauseRequest);
    EXPECT_EQ(v.caption, "Pozastavit");
    // A tick returns false when it serves a request instead of playing, and the minute stays where
    // it was.
    EXPECT_FALSE(f.engine.liveTimerTick());
    EXPECT_EQ(f.engine.minute, 1);
    EXPECT_EQ(v.caption, "Pokračovat");
    EXPECT_FALSE(f.engine.matchRunning);
    f.engine.kickOffButton();
    EXPECT_EQ(v.caption, "Pozastavit");

    // The line-up button during a tick: the next tick opens the tactics screen instead of a minute.
    f.engine.tickRunning = true;
    f.engine.openMatchTactics();
    f.engine.tickRunning = false;
    EXPECT_TRUE(f.engine.tacticsRequest);
    EXPECT_FALSE(f.engine.liveTimerTick());
    EXPECT_EQ(v.tactics, 1);
    EXPECT_EQ(f.engine.minute, 1);
    // Closing the tactics screen needs no press of the button: the very next tick plays on.
    EXPECT_TRUE(f.engine.liveTimerTick());
    EXPECT_EQ(f.engine.minute, 2);

    // An open message box pauses at the next tick.
    v.boxOpen = true;
    EXPECT_FALSE(f.engine.liveTimerTick());
    EXPECT_EQ(v.caption, "Pokračovat");
    EXPECT_EQ(f.engine.minute, 2);
}

// Here tickRunning stays false and the view reports an animation instead. The engine must treat
// both cases alike and put the buttons off.
TEST(LivePlay, WhileTheScreenStillPlaysAMinuteTheButtonsWaitForTheNextTick) {
    EngineFixture f(30, 30);
    LiveView v;
    f.engine.view = &v;
    f.engine.reseedLiveMatch = false;
    f.engine.startLiveMatch();
    f.engine.kickOffButton();
    EXPECT_TRUE(f.engine.liveTimerTick());
    v.playing = true;
    // While the animation runs timerState reports 1; the silent match at the end of the test gets
    // 0 in the same situation.
    EXPECT_EQ(f.engine.timerState(), 1);
    f.engine.kickOffButton();
    EXPECT_TRUE(f.engine.pauseRequest);
    EXPECT_EQ(v.caption, "Pozastavit");
    EXPECT_TRUE(f.engine.matchRunning);
    f.engine.openMatchTactics();  // a request is pending: nothing more
    EXPECT_FALSE(f.engine.tacticsRequest);
    v.playing = false;
    // With the animation over, this tick serves the waiting pause instead of playing minute 2.
    EXPECT_FALSE(f.engine.liveTimerTick());
    EXPECT_EQ(f.engine.minute, 1);
    EXPECT_EQ(v.caption, "Pokračovat");

    // Paused and idle: the line-up button opens the screen at once; with the screen still playing
    // it waits for the next tick.
    f.engine.openMatchTactics();
    EXPECT_EQ(v.tactics, 1);
    // Resumes the match, so the next press of the line-up button meets a running match with the
    // screen busy.
    f.engine.kickOffButton();
    v.playing = true;
    f.engine.openMatchTactics();
    EXPECT_TRUE(f.engine.tacticsRequest);
    EXPECT_EQ(v.tactics, 1);
    v.playing = false;
    EXPECT_FALSE(f.engine.liveTimerTick());
    EXPECT_EQ(v.tactics, 2);
    // A silent match never asks the screen.
    f.engine.silentMatch = true;
    v.playing = true;
    EXPECT_EQ(f.engine.timerState(), 0);
}

// Follows the user's match from kick-off to the end through its half-time break, and checks how
// the tick interval grows on the way.
TEST(LivePlay, TheUsersMatchPausesAtHalfTimeAndTheHookRunsOnce) {
    EngineFixture f(30, 30);
    LiveView v;
    f.engine.view = &v;
    f.engine.reseedLiveMatch = false;
    f.engine.settings.userTeamId = 101;
    int hookCalls = 0;
    // The hook runs with matchOver already set, so it can rely on a finished match.
    f.engine.updateTeamsAfterMatch = [&](MatchEngine& e) {
        ++hookCalls;
        EXPECT_TRUE(e.matchOver);
    };
    f.engine.startLiveMatch();
    // The user's match ticks at 200, against 100 for two other teams, and has slowed to 400 by
    // minute 85.
    EXPECT_EQ(f.engine.tickInterval, 200);
    f.engine.kickOffButton();
    while (f.engine.minute < 45) ASSERT_TRUE(f.engine.liveTimerTick());
    EXPECT_EQ(v.caption, "Pokračovat");
    EXPECT_EQ(v.breaks, 1);
    // Remembered so that the check below counts only the clock start caused by the continue
    // button.
    const int starts = v.clockStarts;
    // The break left the clock stopped: ticks only come after the continue button.
    f.engine.kickOffButton();
    EXPECT_EQ(v.clockStarts, starts + 1);
    while (f.engine.minute < 85) ASSERT_TRUE(f.engine.liveTimerTick());
    EXPECT_EQ(f.engine.tickInterval, 400);
    // Only the last minutes are left, so 50 ticks are plenty; the limit keeps a match that does
    // not end from blocking the test.
    for (int t = 0; t < 50 && !f.engine.matchOver; ++t) f.engine.liveTimerTick();
    EXPECT_TRUE(f.engine.matchOver);
    EXPECT_EQ(hookCalls, 1);
    EXPECT_FALSE(f.engine.matchRunning);

    // The silent path must call the hook exactly once as well, and leave the statistics of the
    // finished match in lastMatchStats.
    EngineFixture g;
    int silentHook = 0;
    g.engine.updateTeamsAfterMatch = [&](MatchEngine&) { ++silentHook; };
    g.engine.playMatchSilently();
    EXPECT_EQ(silentHook, 1);
    EXPECT_EQ(g.engine.lastMatchStats[1].attacks, g.engine.currentMatch.sides[1].attacks);
}

}  // namespace
}  // namespace kvr::test
