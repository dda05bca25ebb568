/*
 * Connects the grids, the title screen and the main screen to the functions that open other
 * screens, by filling their callback tables and setters. The callbacks ask world() when they run
 * and keep no game data from installation, so each press acts on the state of that moment. Where a
 * callback needs a team or a competition, it checks for it first and opens nothing if there is
 * none. clearScreenOpeners undoes the whole installation.
 */
#include "ui/frame/screen_openers.h"

#include "competitions/registry.h"
#include "competitions/screens/coefficient_screens.h"
#include "competitions/screens/competition_viewer.h"
#include "competitions/screens/hidden_competitions_screen.h"
#include "competitions/screens/programme_screen.h"
#include "mainscreen/screens/credits_screen.h"
#include "mainscreen/screens/main_screen.h"
#include "market/screens/transfers_overview_screen.h"
#include "newgame/screens/career_overview_screen.h"
#include "newgame/screens/country_picker_screen.h"
#include "newgame/screens/scenario_detail_screen.h"
#include "newgame/screens/scenario_list_screen.h"
#include "newgame/screens/season_report_screen.h"
#include "season/new_season.h"
#include "squad/screens/player_search_screen.h"
#include "squad/screens/recent_teams_screen.h"
#include "squad/team_screen_rules.h"
#include "ui/controls/my_grid.h"
#include "ui/screens/title_screen.h"
#include "ui/screens/wait_screen.h"
#include "world/debug_log.h"
#include "world/world_state.h"

namespace kvr {

void installScreenOpeners() {
    // Every list marks the user's own team, his league's country and, where a list asks for it, the
    // clubs of his country.
    setGridHighlightSource({[] {
                                // The order of the three callbacks matters: the user's team name,
                                // his country, then the test for a home-country club. Without a
                                // game the first two give an empty string and the third gives
                                // false.
                                const World& w = world();
                                // The slot is checked before it is used as an index: slots count
                                // from 1 here, so 0 means no team to mark.
                                if (!w.gameInProgress || w.userTeamSlot < 1 || w.userTeamSlot > 25)
                                    return std::string();
                                return w.leagueTeams[size_t(w.userTeamSlot)].name.str();
                            },
                            [] {
                                const World& w = world();
                                return w.gameInProgress ? w.currentLeague.countryName.str() : std::string();
                            },
                            [](const std::string& name) {
                                const World& w = world();
                                return w.gameInProgress && w.homeCountryTeamFiles.contains(name);
                            }});
    setGridDeveloperLog([](const std::string& line) { debugLog({line}); });
    setHomeClubWaitTest([] { return showsHomeClubWaitPicture(world()); });
    titleScreenActions().newGame = [] { startNewGame(); };
    titleScreenActions().credits = [] { runCreditsScreen(); };
    titleScreenActions().scenarios = [] { runScenarioList(); };
    mainScreenActions().scenarioDetail = [] { runScenarioDetail(world().scenario, true); };
    mainScreenActions().career = [] { runCareerOverview(); };
    mainScreenActions().seasonReport = [] { runSeasonReport(world().seasonIndex); };
    mainScreenActions().transfersOverview = [] {
        // The overview edits a copy of the user's club, written back when it closes.
        World& w = world();
        // Without a valid slot there is no club to copy, so the overview does not open.
        if (w.userTeamSlot < 1 || w.userTeamSlot > 24) return;
        Ttym copy = w.leagueTeams[size_t(w.userTeamSlot)];
        runTransfersOverview(copy);
        // The whole record is replaced, so a change made directly to this club's entry while the
        // overview was open would be lost; changes have to go through the copy.
        w.leagueTeams[size_t(w.userTeamSlot)] = copy;
    };
    // The competitions: a competition that does not exist opens nothing.
    const auto viewer = [](TCup* cup, ViewerRequest request = {}) {
        // Takes the null check for all the competition actions below, so they can pass on the
        // result of a lookup as it is.
        if (cup) runCompetitionViewer(*cup, request);
    };
    mainScreenActions().programme = [] {
        // The programme is opened by the team's id and country; with no user team the pointer is
        // null and the press does nothing.
        if (const Ttym* team = userTeam(world())) runProgrammeScreen(team->id, team->country.str(), false);
    };
    // viewer is captured by value because it is a local of this function, while the actions live
    // on after it returns.
    mainScreenActions().league = [viewer] { viewer(world().leagueCup.get()); };
    mainScreenActions().nationalCup = [viewer] { viewer(world().nationalCup.get()); };
    mainScreenActions().friendly = [viewer] { viewer(world().preseasonCup.get()); };
    mainScreenActions().nationalTeam = [viewer] { viewer(seasonNationalCompetition(world())); };
    mainScreenActions().clubCompetition = [viewer](int index) {
        World& w = world();
        // With three cups, indexes 0 to 2 are looked up, while -1 and 3 open nothing. An entry in
        // range may still hold a null pointer, which viewer catches.
        if (index >= 0 && size_t(index) < w.clubCups.size()) viewer(w.clubCups[size_t(index)].get());
    };
    mainScreenActions().programmeRound = [viewer](std::string code, int stage, int round) {
        ViewerRequest request;
        // Makes the stage and round below count; the other competition actions pass a default
        // request. An unknown code opens nothing if the lookup gives null.
        request.useGivenRound = true;
        request.stage = stage;
        request.round = round;
        viewer(cupByCode(world(), code), request);
    };
    mainScreenActions().programmeSettings = [] { runHiddenCompetitions(); };
    // This and the next two actions open the same search screen and differ in the first argument;
    // only this one passes on a typed text.
    mainScreenActions().search = [](std::string text) { runPlayerSearch(searchAll, text); };
    mainScreenActions().market = [] { runPlayerSearch(searchMarket, {}); };
    mainScreenActions().shortlist = [] { runPlayerSearch(searchShortlist, {}); };
    mainScreenActions().recentTeams = [] { runRecentTeams(); };
    mainScreenActions().coefficients = [] { runCountryCoefficients(); };
}

void clearScreenOpeners() {
    setGridHighlightSource({});
    setGridDeveloperLog({});
    setHomeClubWaitTest({});
    // Assigning fresh tables resets every action at once, so an action added to either table needs
    // no line here, whereas a new setter used in installScreenOpeners does.
    titleScreenActions() = TitleScreenActions{};
    mainScreenActions() = MainScreenActions{};
}

}  // namespace kvr
