/*
 * Checks the rules around showing one team on the screen: which view a team gets, what that view
 * displays, which questions or refusals come up on closing, and whether edits made on the screen
 * reach the world. The tests share the global world, which the fixture rebuilds around a user club
 * in slot 3 and a league rival in slot 4. Tests of dialogs install a scripted port that supplies
 * answers and records the boxes in order, so the expectations read both the returned value and the
 * box list.
 */
#include <gtest/gtest.h>

#include <memory>

#include "squad/squad_day.h"
#include "squad/team_screen_rules.h"
#include "support/players.h"
#include "world/scripted_ui_port.h"
#include "world/world_state.h"

namespace kvr {
namespace {

// Builds a team with one player per position letter. Slots count from 1, so letter index 2 of
// "BOOOOZZZZUU" becomes players[3], named "Jan ,sparta3" for the key "sparta". The boxes show that
// name without its comma.
Ttym squad(const std::string& key, const std::string& letters, int id = 5) {
    Ttym t;
    t.key = key;
    t.name = "Klub " + key;
    t.id = id;
    t.level = 1;
    for (size_t i = 0; i < letters.size(); ++i) {
        const std::string pos(1, letters[i]);
        t.players[i + 1] = test::makePlayer("Jan ," + key + std::to_string(i + 1), pos.c_str(), 30, 30);
        // The number equals the slot, so a fresh squad has no duplicates and a test that wants a
        // clash must make one.
        t.players[i + 1].shirtNumber = int8_t(i + 1);
    }
    return t;
}

struct TeamScreenRules : ::testing::Test {
    void SetUp() override {
        resetWorld();
        World& w = world();
        w.userTeamSlot = 3;
        w.clubTeamCount = 100;
        w.currentLeague.code = "cze1";
        w.currentLeague.country = "CZE";
        // Entry 0 stays blank because the league index below counts leagues from 1.
        w.leagues.resize(3);
        w.leagues[1].code = "cze1";
        w.leagues[1].level = 1;
        w.leagues[2].code = "svk1";
        w.teamLeagueIndex = {{"sparta", 1}, {"slavia", 1}, {"kosice", 2}};
        w.leagueTeams[3] = squad("sparta",
                                 "BOOOOZZZZUU"
                                 "BOZZU");
        // An id other than the default 5 keeps the rival distinct from the user's club by id as
        // well as by key.
        w.leagueTeams[4] = squad("slavia", "BOOOOZZZZUU", 6);
    }
    void TearDown() override { resetWorld(); }
};

TEST_F(TeamScreenRules, ViewModes) {
    World& w = world();
    Ttym national = squad("cze", "BOOOOZZZZUU", 900);
    // The builder gives every team level 1, so a team without a league has to be set back to 0.
    national.level = 0;
    TeamScreenRequest none, offer;
    offer.offerMode = true;
    const struct {
        const char* what;
        // The club rows carry the default id 5, the same as the user's club, so the expected modes
        // hold only if the key decides and not the id.
        Ttym team;
        int mode;
    } cases[] = {
        {"the user's club", squad("sparta", "B"), viewOwnClub},
        {"the user's key in other letter case is another club", squad("Sparta", "B"), viewLeagueClub},
        {"a club of the user's league", squad("slavia", "B"), viewLeagueClub},
        {"a club of another league", squad("kosice", "B"), viewOtherClub},
        {"a club the league index lacks", squad("neznamy", "B"), viewOtherClub},
        {"a team without a league", national, viewNoLeague},
    };
    for (const auto& c : cases) EXPECT_EQ(teamViewMode(w, c.team, none), c.mode) << c.what;
    // The same club is a plain league club in the table above; the offer takes precedence over its
    // league.
    EXPECT_EQ(teamViewMode(w, squad("slavia", "B"), offer), viewOffer);
    w.userTeamSlot = 25;  // the user coaches the national team: its key compares without case
    EXPECT_EQ(teamViewMode(w, national, none), viewCoachedNation);
    w.userTeamSlot = 0;  // before a career every team is a choice
    // With no team coached, the career choice wins even over a request in offer mode.
    EXPECT_EQ(teamViewMode(w, national, offer), viewNewCareer);
}

// A national team offering a job is shown as its country, as the national teams of the other views
// are; a club's offer keeps the club's look. Only the user's club and those of his league show the
// season's money.
TEST_F(TeamScreenRules, TheCountrysLookAndTheFinancePanelByView) {
    const World& w = world();
    Ttym national = squad("cze", "B", 900);
    national.level = 0;
    const Ttym club = squad("slavia", "B");
    const struct {
        int mode;
        bool nationalTeam, countryLook, finance;
    } cases[] = {
        {viewOwnClub, false, false, true},      {viewLeagueClub, false, false, true},
        {viewOtherClub, false, false, false},   {viewNewCareer, false, false, false},
        {viewCoachedNation, true, true, false}, {viewNoLeague, true, true, false},
        {viewOffer, true, true, false},         {viewOffer, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << (c.nationalTeam ? ", national team" : ""));
        EXPECT_EQ(showsCountryLook(w, c.nationalTeam ? national : club, c.mode), c.countryLook);
        EXPECT_EQ(showsFinancePanel(c.mode), c.finance);
    }
}

TEST_F(TeamScreenRules, AnotherTeamWithoutACaptainShowsTheAutomaticOne) {
    World& w = world();
    Ttym other = squad("slavia", "BOOOOZZZZUU", 6);
    captainForDisplay(w, other);
    EXPECT_FALSE(other.captain.empty());
    // A copy, since the call fills the captain in on the team it is given.
    Ttym own = w.leagueTeams[3];
    captainForDisplay(w, own);
    EXPECT_TRUE(own.captain.empty());
}

TEST_F(TeamScreenRules, BeforeAMatchEveryProblemIsReportedInTurn) {
    Ttym t = squad("sparta",
                   "BOOOOZZZZUU"
                   "BOZZU");
    // Captain, corner taker and free kick taker are set so that the penalty taker is the one role
    // left to ask about, which gives the fourth box.
    t.captain = t.players[5].name;
    t.cornerTaker = 6;
    t.freeKickTaker = 7;
    t.players[3].injury = 2;
    t.players[8].unavailable = 1;  // suspended
    // This player is also marked unavailable, yet the loan text is expected: a negative value is
    // looked at before the suspension. Slot 14 lies past the first eleven, hence the bench
    // wording.
    t.players[14].value = -4;      // away on loan
    t.players[14].unavailable = 1;
    ScopedScriptedPort port;
    EXPECT_FALSE(teamScreenMayClose(t, viewOwnClub, true));
    ASSERT_EQ(port.boxes.size(), 4u);
    EXPECT_EQ(port.boxes[0].text,
              "Jan sparta3 je zraněn a nemůže nastoupit do utkání. Je v základní sestavě.");
    EXPECT_EQ(port.boxes[1].text,
              "Jan sparta8 je v karetním trestu a nemůže nastoupit do utkání. Je v základní sestavě.");
    EXPECT_EQ(port.boxes[2].text,
              "Jan sparta14 je na hostování v jiném týmu. Je na lavičce mezi náhradníky.");
    EXPECT_EQ(port.boxes[3].title, "Zahrávání penalt");
    // Outside the pre-match step none of it is asked.
    port.boxes.clear();
    EXPECT_TRUE(teamScreenMayClose(t, viewOwnClub, false));
    EXPECT_TRUE(port.boxes.empty());
}

TEST_F(TeamScreenRules, DuplicateNumbersAreTheOnlyBox) {
    Ttym t = squad("sparta", "BOOOOZZZZUU");
    // Slot 4 already wears number 4, so slots 4 and 9 now clash.
    t.players[9].shirtNumber = 4;
    // The injury would raise its own box before a match; a single box shows that the number check
    // comes first and ends the closing attempt.
    t.players[3].injury = 1;
    ScopedScriptedPort port;
    EXPECT_FALSE(teamScreenMayClose(t, viewOwnClub, true));
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].title, "Duplikátní čísla");
    port.boxes.clear();
    EXPECT_TRUE(teamScreenMayClose(t, viewLeagueClub, false));  // another club's numbers are no concern
}

TEST_F(TeamScreenRules, YesToTheCaptainQuestionPicksOneAndCloses) {
    Ttym t = squad("sparta", "BOOOOZZZZUU");
    t.cornerTaker = 6;
    t.freeKickTaker = 7;
    t.penaltyTaker = 10;
    ScopedScriptedPort port;
    port.answers = {"Ne"};
    EXPECT_FALSE(teamScreenMayClose(t, viewOwnClub, true));
    // The refusal left the team without a captain, so the second attempt asks again. The boxes are
    // not cleared in between, which makes two in all.
    port.answers = {"Ano"};
    EXPECT_TRUE(teamScreenMayClose(t, viewOwnClub, true));
    EXPECT_FALSE(t.captain.empty());
    EXPECT_EQ(port.boxes.size(), 2u);
}

TEST_F(TeamScreenRules, TheChoiceQuestionDependsOnTheOffer) {
    const Ttym t = squad("slavia", "B");
    ScopedScriptedPort port;
    // Answers are used up in order, one for each of the three calls below.
    port.answers = {"Ano", "Ne", "Ano"};
    EXPECT_TRUE(confirmTeamChoice(t, viewNewCareer, false));
    EXPECT_FALSE(confirmTeamChoice(t, viewOffer, false));
    EXPECT_TRUE(confirmTeamChoice(t, viewOffer, true));
    EXPECT_EQ(port.boxes[0].title, "Nová kariéra");
    EXPECT_EQ(port.boxes[0].text, "Chcete začít novou kariéru za tým Klub slavia?");
    EXPECT_EQ(port.boxes[1].title, "Klub slavia");
    EXPECT_EQ(port.boxes[1].text, "Opravdu chcete přijmout nabídku na trénování tohoto týmu?");
    EXPECT_NE(port.boxes[2].text.find("pouze jednomu klubu"), std::string::npos);
}

TEST_F(TeamScreenRules, OpeningWritesAnActiveTeamBack) {
    World& w = world();
    ScopedScriptedPort port;
    port.onTeamScreen = [](Ttym& team, const TeamScreenRequest& request) {
        EXPECT_TRUE(request.preMatch);
        // The handler returns false, so nothing is chosen, but the swap must still land in the
        // user's slot: slot 2 ends up with the player who was in slot 3.
        std::swap(team.players[2], team.players[3]);
        return false;
    };
    const std::string second = w.leagueTeams[3].players[3].name.str();
    TeamScreenRequest preMatch;
    preMatch.preMatch = true;
    EXPECT_FALSE(openTeamScreen(w, userTeamKey(w), preMatch));
    ASSERT_EQ(port.teamScreens.size(), 1u);
    EXPECT_EQ(port.teamScreens[0].teamKey, "sparta");
    EXPECT_EQ(w.leagueTeams[3].players[2].name.str(), second);
    // Without a port's screen the team stays as it was and nothing is chosen.
    installUiPort(nullptr);
    const Ttym before = w.leagueTeams[4];
    EXPECT_FALSE(openTeamScreen(w, "slavia"));
    EXPECT_EQ(w.leagueTeams[4].players[2].name, before.players[2].name);
    // Puts the scripted port back before its scope ends, as the null port had replaced it.
    installUiPort(&port);
}

TEST_F(TeamScreenRules, AStoredClubIsShownButNotWrittenBack) {
    World& w = world();
    // The club lives in the store and in no league slot, so the renaming done on the screen must
    // not reach it, although the handler's true is still passed on.
    w.teamStore["rapid"] = std::make_unique<TTymObject>(squad("rapid", "BOOOOZZZZUU", 40));
    w.teamLeagueIndex["rapid"] = 1;
    ScopedScriptedPort port;
    port.onTeamScreen = [](Ttym& team, const TeamScreenRequest&) {
        team.players[2].name = "Zmeneny ,Hrac";
        return true;
    };
    EXPECT_TRUE(openTeamScreen(w, "rapid"));
    EXPECT_EQ(w.teamStore["rapid"]->team().players[2].name, "Jan ,rapid2");
}

TEST_F(TeamScreenRules, WhatTheSquadListLearnsOfTheDay) {
    World& w = world();
    w.calendar.resize(2);
    w.calendar[0].code = "l";
    w.calendar[1].code = "k";
    // The cup index is what sets the second day apart as a club competition day.
    w.calendar[1].cupIndex = 0;
    Ttym& own = w.leagueTeams[3];
    own.cupShare = 5000;
    SquadMarkContext c = squadMarkContext(w, own, false);
    EXPECT_TRUE(c.userTeamByKey);
    EXPECT_TRUE(c.userTeamById);
    EXPECT_TRUE(c.activeTeam);
    EXPECT_EQ(c.dayCode, "l");
    EXPECT_FALSE(c.clubCompetitionDay);
    EXPECT_FALSE(c.playsToday);  // no competition holds a fixture today
    EXPECT_TRUE(cupShareLocked(w, own));
    // Index 1 is the last of the two calendar days, where the share of 5000 is no longer locked.
    w.dayIndex = 1;
    c = squadMarkContext(w, squad("kosice", "B", 70), true);
    EXPECT_FALSE(c.userTeamByKey);
    EXPECT_FALSE(c.activeTeam);
    EXPECT_TRUE(c.clubCompetitionDay);
    EXPECT_FALSE(cupShareLocked(w, own));  // paid out on the last day
}

}  // namespace
}  // namespace kvr
