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
// the next fit candidate of his position in his place, and the squad is confirmed within the same
// press. Every other nominee keeps his place and the order the user gave the squad.
TEST(FirstSeason, AnInjuredNomineeIsReplacedAndTheRestOfTheSquadKeepsItsOrder) {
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

    // Everyone fit; the user's own order: the second goalkeeper first and the weakest nominated
    // defender at the head. Then one defender in the middle of the squad is injured.
    Trepre& pools = w.countries[size_t(countryIndex(country))].squad;
    for (TRepreHracArray* list : {&pools.goalkeepers, &pools.defenders, &pools.midfielders, &pools.forwards})
        for (TRepreHrac& p : *list) p.injury = 0;
    std::swap(pools.goalkeepers.at(0), pools.goalkeepers.at(1));
    std::swap(pools.defenders.at(0), pools.defenders.at(7));
    TRepreHrac& hurt = pools.defenders.at(2);
    hurt.injury = 2;
    const std::string injured = hurt.name.str();
    const std::string standIn = pools.defenders.at(8).name.str();  // the first defender outside the squad
    Ttym before;
    findTeam(country, before);
    int injuredSlot = 0;
    std::vector<std::string> expected;
    for (int s = 1; s <= 25; ++s) {
        const std::string name = before.players[size_t(s)].name.str();
        if (name == injured) injuredSlot = s;
        expected.push_back(name == injured ? standIn : name);
    }
    ASSERT_GT(injuredSlot, 0);

    // On the screen the box opens the user changes only his style; then the squad as he is asked
    // to confirm it.
    port.onTeamScreen = [](Ttym& team, const TeamScreenRequest&) {
        team.style = "b";
        return false;
    };
    std::vector<std::string> confirmed;
    std::string styleConfirmed;
    port.chooser = [&](const ScriptedUiPort::ShownBox& box) {
        if (box.text == "Chcete potvrdit stávající nominaci a pokračovat?" && confirmed.empty()) {
            Ttym squad;
            findTeam(country, squad);
            for (int s = 1; s <= 25; ++s) confirmed.push_back(squad.players[size_t(s)].name.str());
            styleConfirmed = w.nationalStyle.str();
        }
        return box.button1;
    };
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
    EXPECT_EQ(confirmed, expected);
    EXPECT_EQ(styleConfirmed, "b");
}

}  // namespace
}  // namespace kvr::test
