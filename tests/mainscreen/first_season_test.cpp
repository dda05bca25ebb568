// The first season of a new game pressed through as the main screen presses it: every press moves
// on, passes at most one day the user plays, and stops before a day that needs him, and the last
// day's press ends the season; a national squad with an injured player blocks the press.
#include <gtest/gtest.h>

#include "competitions/national_cup.h"
#include "competitions/registry.h"
#include "core/random.h"
#include "mainscreen/continue_press.h"
#include "mainscreen/refresh_state.h"
#include "season/season_fixtures.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/national_pools.h"
#include "world/scripted_ui_port.h"
#include "world/squad_tactics.h"
#include "world/team_store.h"

namespace kvr::test {
namespace {

int32_t userTeamId(const World& w) {
    return w.leagueTeams[size_t(w.userTeamSlot)].id;
}

bool userPlays(const World& w, int32_t day) {
    TOpposition fixture;
    teamFixtureOnDay(w, day, userTeamId(w), fixture);
    return fixture.opponent != 0;
}

// Why the press may stop before day d: the user plays, or the day always waits for him.
bool needsTheUser(World& w, int32_t d) {
    if (userPlays(w, d)) return true;
    const TCalendarDay& day = w.calendar[size_t(d)];
    const std::string code = day.code.str();
    if (code == "k" || code == "p" || (code == "l" && !isNationalCoach())) return true;
    if (isTournamentDay(w, d) && !isTournamentDay(w, d - 1)) return true;
    if (code == "n" && w.nationalCup && w.nationalCup->isLastStage(day.stageIndex)) return true;
    return isUserNominationDay(w);
}

void startGame(const std::string& key) {
    loadWorld();
    setUpWorld(world(), key, newGameOptions());
    rng().setSeed(4242);
}

TEST(FirstSeason, EveryPressStopsBeforeADayThatNeedsTheUser) {
    FixedClock clock;
    loadWorld();
    const std::string club = world().leagues.at(1).clubs.at(3).key.str();
    startGame(club);
    World& w = world();
    ScopedScriptedPort port;
    const int32_t lastDay = int32_t(w.calendar.size()) - 1;
    int presses = 0, userDays = 0;
    while (w.dayIndex < lastDay) {
        SCOPED_TRACE("press from day " + std::to_string(w.dayIndex));
        refreshGameState(w);  // as the screen does before the user sees it
        struct Day {
            bool skippable, userPlays;
        };
        std::vector<Day> days;
        bool skippable = isDaySkippable(w, w.dayIndex), plays = userPlays(w, w.dayIndex);
        ContinueOptions options;
        options.afterDay = [&](World&) {
            days.push_back({skippable, plays});
            skippable = isDaySkippable(w, w.dayIndex);
            plays = userPlays(w, w.dayIndex);
        };
        const int32_t from = w.dayIndex;
        const ContinueResult r = continuePress(options);
        ++presses;
        ASSERT_EQ(r.outcome, ContinueOutcome::daysAdvanced);
        ASSERT_GE(r.daysAdvanced, 1);
        EXPECT_EQ(w.dayIndex, from + r.daysAdvanced);
        EXPECT_EQ(r.stoppedBefore, w.dayIndex);
        EXPECT_TRUE(needsTheUser(w, w.dayIndex)) << w.calendar[size_t(w.dayIndex)].code.str();
        // A day the user plays is only ever the first day of the press that could not be passed over.
        size_t firstNotSkippable = days.size();
        for (size_t i = 0; i < days.size(); ++i)
            if (!days[i].skippable) {
                firstNotSkippable = i;
                break;
            }
        int played = 0;
        for (size_t i = 0; i < days.size(); ++i)
            if (days[i].userPlays) {
                ++played;
                EXPECT_EQ(i, firstNotSkippable) << "day " << from + int32_t(i);
            }
        EXPECT_LE(played, 1);
        userDays += played;
        EXPECT_FALSE(w.continueRunning);
        ASSERT_LT(presses, lastDay + 1);
    }
    EXPECT_GT(userDays, 10);  // his league matches at least
    // The last press on the eve of the end reached the golden ball.
    EXPECT_EQ(port.boxes.empty() ? "" : port.boxes.back().title, "Zlatý míč");
    refreshGameState(w);
    EXPECT_GE(w.seasons[0].rating, 1);
    EXPECT_LE(w.seasons[0].rating, 5);

    // The press on the last day ends the season: the final tables and the evaluation are shown and
    // the next season opens on its first day.
    w.autosaveSeasonEnd = w.autosaveSeasonStart = false;
    EXPECT_EQ(continuePress().outcome, ContinueOutcome::seasonEnded);
    EXPECT_EQ(w.seasonIndex, 1);
    EXPECT_EQ(w.dayIndex, 0);
    EXPECT_EQ(port.finalTablesShown, 1);
    EXPECT_EQ(port.evaluations.size(), 1u);
    EXPECT_EQ(continuePress().outcome, ContinueOutcome::daysAdvanced);
}

// An injured player never locks a national coach's day: the box names him, the computer nominates
// a fit player in his place, and the squad is confirmed within the same press.
TEST(FirstSeason, AnInjuredPlayerInTheNationalSquadIsReplacedAndTheDayGoesOn) {
    FixedClock clock;
    loadWorld();
    const std::string country = world().leagues.at(1).country.str();
    startGame(country);
    World& w = world();
    ScopedScriptedPort port;
    ASSERT_TRUE(isNationalCoach());
    // Press on until a series of national matches begins.
    const int32_t lastDay = int32_t(w.calendar.size()) - 1;
    port.answers.clear();
    port.chooser = [](const ScriptedUiPort::ShownBox& box) { return box.button1; };
    while (w.dayIndex < lastDay && !isUserNominationDay(w)) continuePress();
    ASSERT_TRUE(isUserNominationDay(w));

    // The first goalkeeper of the country's pools stands in the squad; only his injury counts.
    Trepre& pools = w.countries[size_t(countryIndex(country))].squad;
    for (TRepreHracArray* list : {&pools.goalkeepers, &pools.defenders, &pools.midfielders, &pools.forwards})
        for (TRepreHrac& p : *list) p.injury = 0;
    TRepreHrac& keeper = pools.goalkeepers.at(0);
    keeper.injury = 2;
    const std::string injured = keeper.name.str();
    port.boxes.clear();
    const int32_t today = w.dayIndex;
    EXPECT_EQ(continuePress().outcome, ContinueOutcome::daysAdvanced);
    EXPECT_GT(w.dayIndex, today);
    ASSERT_GE(port.boxes.size(), 2u);
    EXPECT_EQ(port.boxes[0].title, "Nominace");
    EXPECT_EQ(port.boxes[0].text,
              "V nominaci nesmí být žádní zranění hráči. Zranění: " + playerDisplayName(injured) +
                  ". Trenér je v nominaci nahradí zdravými hráči.");
    EXPECT_EQ(port.boxes[1].text, "Chcete potvrdit stávající nominaci a pokračovat?");
    // He has left the nominated heads of the goalkeepers' pool.
    for (int i = 0; i < kNominatedGoalkeepers; ++i)
        EXPECT_NE(pools.goalkeepers.at(size_t(i)).name.str(), injured);
}

}  // namespace
}  // namespace kvr::test
