#include "ui/frame/screen_openers.h"

#include "mainscreen/screens/credits_screen.h"
#include "mainscreen/screens/main_screen.h"
#include "newgame/screens/career_overview_screen.h"
#include "newgame/screens/country_picker_screen.h"
#include "newgame/screens/season_report_screen.h"
#include "squad/screens/player_search_screen.h"
#include "squad/screens/recent_teams_screen.h"
#include "ui/screens/title_screen.h"
#include "world/world_state.h"

namespace kvr {

void installScreenOpeners() {
    titleScreenActions().newGame = [] { startNewGame(); };
    titleScreenActions().credits = [] { runCreditsScreen(); };
    mainScreenActions().career = [] { runCareerOverview(); };
    mainScreenActions().seasonReport = [] { runSeasonReport(world().seasonIndex); };
    mainScreenActions().search = [](std::string text) { runPlayerSearch(searchAll, text); };
    mainScreenActions().market = [] { runPlayerSearch(searchMarket, {}); };
    mainScreenActions().shortlist = [] { runPlayerSearch(searchShortlist, {}); };
    mainScreenActions().recentTeams = [] { runRecentTeams(); };
}

void clearScreenOpeners() {
    titleScreenActions() = TitleScreenActions{};
    mainScreenActions() = MainScreenActions{};
}

}  // namespace kvr
