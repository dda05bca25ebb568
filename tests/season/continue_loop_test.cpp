/*
 * Checks which days a press of continue passes over, where it stops, how a season or a career
 * ends, and how a whole season runs without a screen. The tests build their world with
 * buildSeasonWorld, where the list of day codes is the script, and then adjust the stage,
 * visibility or day index before the call. EndSeasonScope puts a callback in place of the season's
 * end and removes it afterwards, while ScopedScriptedPort gives the user's answers and records
 * what was shown. World and random generator outlive a single call, so a test sets both up before
 * the step it examines.
 */
#include <gtest/gtest.h>

#include "core/random.h"
#include "mainscreen/continue_press.h"
#include "season/day_fixtures.h"
#include "season/headless_run.h"
#include "world/formatting.h"
#include "world/scripted_ui_port.h"

namespace kvr::test {
namespace {

// A two-stage club competition on the days of code "chl" and a two-stage national cup.
void addCups(World& w) {
    // The second stage's info is a copy of the first, but its data is a default-made entry with no
    // teams or rounds. Two stages are needed because the last one is treated differently from the
    // one before it.
    auto twoStages = [&](const std::string& id) {
        auto cup = makeCup(id, 1, 0, {}, {});
        cup->info.stages.resize(2, cup->info.stages[0]);
        cup->data.stages.resize(2);
        return cup;
    };
    w.clubCups.push_back(twoStages("chl"));
    w.clubCupVisibility = {0};
    w.nationalCup = twoStages("n");
    w.euroCup = twoStages("euro");
    w.euroCup->info.national = true;
    // A club cup day finds its competition by index, so the days of "chl" must point at the cup
    // just added. The cups "n" and "euro" have their own fields in the world and need no index.
    for (TCalendarDay& d : w.calendar)
        if (d.code == "chl") d.cupIndex = 0;
}

// For the cups, visibility 0 skips nothing, 1 skips all but the last stage and 2 skips the last
// stage too. Row {0, 1, 1, false} is a club cup's last stage at visibility 1, which stops; the
// same stage at 2 is passed over. Days 3 to 5 ("l", "p", "k") stay unskippable even at 2.
TEST(IsDaySkippable, ByVisibilityAndStage) {
    World& w = buildSeasonWorld({"chl", "n", "euro", "l", "p", "k"});
    addCups(w);
    struct Case {
        int day;
        int stage;
        uint8_t visibility;
        bool skippable;
    };
    const Case cases[] = {{0, 0, 0, false}, {0, 0, 1, true},  {0, 1, 1, false}, {0, 1, 2, true},
                          {1, 0, 1, true},  {1, 1, 1, false}, {1, 1, 2, true},  {2, 0, 1, true},
                          {2, 1, 1, false}, {3, 0, 2, false}, {4, 0, 2, false}, {5, 0, 2, false}};
    for (const Case& c : cases) {
        w.calendar[size_t(c.day)].stageIndex = int8_t(c.stage);
        // All four settings get the same value, so a row tests the day's kind and stage without
        // caring which setting belongs to it.
        w.clubCupVisibility[0] = w.nationalCupVisibility = w.tournamentVisibility = w.leagueVisibility =
            c.visibility;
        EXPECT_EQ(isDaySkippable(w, c.day), c.skippable)
            << c.day << " " << c.stage << " " << int(c.visibility);
    }
    // A day with the user's match is never passed over.
    w.calendar[0].stageIndex = 0;
    // Visibility 2 would pass over this day, as the table shows, so only the user's match can make
    // the result false.
    w.clubCupVisibility[0] = 2;
    TStageData& stage = w.clubCups[0]->data.stages[0];
    stage.teams = {{club(w, 1).id, 0, 0, 0}, {club(w, 2).id, 0, 0, 0}};
    w.clubCups[0]->info.stages[0].teamCount = 2;
    // The two sides of a match are at indexes 1 and 2. The user coaches slot 1, so his club is
    // placed on the first side.
    Tzps m;
    m.teams[1].teamId = club(w, 1).id;
    m.teams[2].teamId = club(w, 2).id;
    stage.rounds = {{m}};
    EXPECT_FALSE(isDaySkippable(w, 0));
}

// The day under test is always index 2, between days without a competition. A result of 2 means
// the press stopped in front of it; 4 means it was passed and only the final "k" held the press
// up. The national cup stops at its last stage (1) but not at stage 0.
TEST(ContinuePress, StopsBeforeTheDaysThatNeedTheUser) {
    struct Case {
        const char* code;
        int stage;
        bool nationalCoach;
        int32_t stoppedBefore;
    };
    const Case cases[] = {{"l", 0, false, 2}, {"p", 0, false, 2}, {"k", 0, false, 2}, {"euro", 0, false, 2},
                          {"n", 1, false, 2}, {"n", 0, false, 4}, {"l", 0, true, 4},  {"x", 0, false, 4}};
    for (const Case& c : cases) {
        World& w = buildSeasonWorld({"x", "x", c.code, "x", "k"});
        addCups(w);
        w.calendar[2].stageIndex = int8_t(c.stage);
        if (c.nationalCoach) {
            // Slot 25 lies outside the four league clubs, so the user has no club in the league
            // and its day no longer stops the press.
            w.userTeamSlot = 25;
            w.leagueTeams[25].id = 999;
        }
        const ContinueResult r = continuePress();
        EXPECT_EQ(r.outcome, ContinueOutcome::daysAdvanced) << c.code;
        EXPECT_EQ(r.stoppedBefore, c.stoppedBefore) << c.code << c.stage << c.nationalCoach;
        // The world starts on day 0, so the number of days advanced equals the index of the day it
        // stopped before.
        EXPECT_EQ(r.daysAdvanced, c.stoppedBefore) << c.code;
        EXPECT_EQ(w.dayIndex, c.stoppedBefore);
        EXPECT_FALSE(w.continueRunning);
    }
}

// The stop rule looks at the days ahead, not at today. Day 0 is a league day and is played, then
// day 1, also a league day, stops the press after a single step.
TEST(ContinuePress, ThePressAfterALeagueDayPlaysItFirst) {
    buildSeasonWorld({"l", "l", "x", "k"});
    rng().setSeed(8);
    const ContinueResult r = continuePress();
    EXPECT_EQ(r.daysAdvanced, 1);
    EXPECT_EQ(r.stoppedBefore, 1);
}

// Day 1 is the final "k", so there is nothing left to play. The callback must run exactly once and
// find seasonOver already cleared, and since it leaves the calendar alone the day index stays at
// 1.
TEST(ContinuePress, OnTheLastDayOnlyTheSeasonEnds) {
    World& w = buildSeasonWorld({"x", "k"});
    w.dayIndex = 1;
    w.seasonOver = true;
    int ends = 0;
    EndSeasonScope endSeason([&](World& world) {
        ++ends;
        EXPECT_FALSE(world.seasonOver);
    });
    const ContinueResult r = continuePress();
    EXPECT_EQ(r.outcome, ContinueOutcome::seasonEnded);
    EXPECT_EQ(r.daysAdvanced, 0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(w.dayIndex, 1);
}

TEST(ContinuePress, TheFiftiethSeasonEndsTheCareer) {
    World& w = buildSeasonWorld({"x", "k"});
    w.dayIndex = 1;
    // Seasons are counted from 0, so index 49 is the fiftieth, the "50. sezóna" of the message.
    w.seasonIndex = 49;
    int ends = 0;
    EndSeasonScope endSeason([&](World&) { ++ends; });
    ScopedScriptedPort port;
    port.answers = {"Kariéra"};
    const ContinueResult r = continuePress();
    EXPECT_EQ(r.outcome, ContinueOutcome::careerOver);
    EXPECT_TRUE(r.careerOverviewWanted);
    // The career ends instead of the season: the end callback must not run at all.
    EXPECT_EQ(ends, 0);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].title, "Konec kariéry");
    // rfind with position 0 can match only at the start of the text, so this tests the opening
    // words and leaves the rest free.
    EXPECT_EQ(port.boxes[0].text.rfind("50. sezóna v pozici manažera", 0), 0u);
    EXPECT_EQ(port.boxes[0].button1, "Ukončit hru");
}

TEST(ContinuePress, TheGoldenBallIsAnnouncedAfterTheSeasonsLastPlayingDay) {
    World& w = buildSeasonWorld({"x", "k"});
    ScopedScriptedPort port;
    // Today is the day before the last. Its upkeep makes the award and sets seasonOver; the press
    // then shows the box and clears the flag, which is why it is false at the end.
    continuePress();
    ASSERT_FALSE(w.goldenBalls.empty());
    const TgoldenBall& ball = w.goldenBalls.back();
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].title, "Zlatý míč");
    EXPECT_EQ(port.boxes[0].playerSlot, ball.slot);
    EXPECT_EQ(port.boxes[0].text, goldenBallText(w, ball));
    EXPECT_NE(port.boxes[0].text.find("vyhrává " + playerDisplayName(ball.name) + " z klubu "),
              std::string::npos);
    EXPECT_FALSE(w.seasonOver);
}

TEST(HeadlessRun, PlaysTheLeagueToTheLastDayInBothModes) {
    for (const bool simulation : {true, false}) {
        // Four clubs meeting twice need 3 * 2 = 6 rounds, hence six league days. With the two "x"
        // days that makes 8 days to play, and the run ends on index 8, the "k", without playing
        // it.
        World& w = buildSeasonWorld({"x", "l", "l", "l", "l", "l", "l", "x", "k"});
        rng().setSeed(77);
        ScopedScriptedPort port;
        int days = 0;
        HeadlessRunOptions options;
        options.simulation = simulation;
        options.afterDay = [&](World& world) {
            ++days;
            // Slots 1 to 16 must be filled after each day, so neither transfers nor line-up
            // changes may leave a hole there.
            for (int i = 1; i <= 4; ++i)
                for (int s = 1; s <= 16; ++s) ASSERT_FALSE(club(world, i).players[size_t(s)].name.empty());
        };
        const HeadlessRunResult r = runHeadless(w, options);
        EXPECT_EQ(r.days, 8);
        EXPECT_EQ(days, 8);
        EXPECT_EQ(w.dayIndex, 8);
        EXPECT_EQ(w.seasonOver, simulation);  // in play mode the golden ball's box clears it
        for (int i = 1; i <= 4; ++i) {
            int played = 0;
            // The fixture draws the rounds with nothing played, so an attendance above 0 marks a
            // match that really took place. Each club must have six of them.
            for (const TMatchArray& round : w.leagueCup->data.stages[0].rounds)
                for (const Tzps& m : round)
                    if (m.attendance > 0 &&
                        (m.teams[1].teamId == club(w, i).id || m.teams[2].teamId == club(w, i).id))
                        ++played;
            EXPECT_EQ(played, 6);
        }
        // The market asks the user about offers for his players in play mode; nothing else may ask.
        for (const auto& box : port.boxes)
            if (simulation || box.title == "Problem v soutezi" || box.title == "Chyba")
                ADD_FAILURE() << box.title << ": " << box.text;
        // In play mode the stand-in picks the user's line-up before each of his six matches.
        EXPECT_EQ(port.teamScreens.size(), simulation ? 0u : 6u);
        EXPECT_EQ(w.simulationMode, false);
    }
}

// In play mode the driver stands in for the user only on the pre-match line-up screen: every other
// question reaches the port the caller installed, the season's end among them (his interest on the
// final tables and his answer to the job offers).
TEST(HeadlessRun, InPlayModeTheUserAnswersEverythingButThePreMatchLineup) {
    World& w = buildSeasonWorld({"x", "k"});
    w.dayIndex = 1;
    ScopedScriptedPort port;
    port.finalTablesChooser = [](const std::vector<int32_t>& clubs) { return clubs.back(); };
    port.evaluationAnswers = {1};
    port.amountAnswers = {1234};
    port.loanOfferAnswers = {0};
    port.loanTermsAnswers = {LoanTerms{3, 60}};
    port.answers = {"Ne"};
    port.contractAnswers = {ContractAnswer{2, 500}};
    struct Answers {
        // The loan offer starts at -1 because 0 is the expected answer; any other start value
        // shows that the question was asked.
        int32_t interest = 0, offer = 0, amount = 0, loanOffer = -1;
        LoanTerms terms;
        std::string box;
        ContractAnswer contract;
        int refreshed = 0;
    } got;
    EndSeasonScope endSeason([&](World& world) {
        got.interest = showFinalTables({4, 9});
        SeasonEvaluation e;
        e.offers.resize(3);
        got.offer = showSeasonEvaluation(e);
        got.amount = askAmount(10);
        got.loanOffer = chooseLoanOffer(std::vector<LoanOffer>(2));
        got.terms = askLoanTerms({"1", "3"}, 100);
        got.box = showMessageBox("Otázka", "Ano, nebo ne?", "Ano", "Ne");
        got.contract = offerContract(ContractRequest{});
        showExchangeDialog(club(world, 2), 1, world.currentLeague);
        // The counter may already have moved before this point, so only the difference across the
        // one call is compared.
        const int refreshes = port.mainScreenRefreshes;
        uiPort().refreshMainGameScreen();
        got.refreshed = port.mainScreenRefreshes - refreshes;
        // Takes the world off its last day, as a new season would. The run itself ends because
        // seasonEnds allows a single season's end.
        world.dayIndex = 0;
    });
    HeadlessRunOptions options;
    options.simulation = false;
    options.seasonEnds = 1;
    EXPECT_EQ(runHeadless(w, options).seasonEnds, 1);
    EXPECT_EQ(got.interest, 9);
    EXPECT_EQ(got.offer, 1);
    EXPECT_EQ(got.amount, 1234);
    EXPECT_EQ(got.loanOffer, 0);
    EXPECT_EQ(got.terms.length, 3);
    EXPECT_EQ(got.box, "Ne");
    EXPECT_EQ(got.contract.offerYears, 2);
    EXPECT_EQ(port.finalTablesShown, 1);
    EXPECT_EQ(port.evaluations.size(), 1u);
    EXPECT_EQ(port.exchanges.size(), 1u);
    EXPECT_EQ(got.refreshed, 1);
}

}  // namespace
}  // namespace kvr::test
