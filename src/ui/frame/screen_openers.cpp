#include "ui/frame/screen_openers.h"

#include "mainscreen/screens/credits_screen.h"
#include "mainscreen/screens/main_screen.h"
#include "newgame/screens/career_overview_screen.h"
#include "newgame/screens/country_picker_screen.h"
#include "newgame/screens/scenario_detail_screen.h"
#include "newgame/screens/scenario_list_screen.h"
#include "newgame/screens/season_report_screen.h"
#include "ui/screens/title_screen.h"
#include "world/world_state.h"

namespace kvr {

void installScreenOpeners() {
    titleScreenActions().newGame = [] { startNewGame(); };
    titleScreenActions().credits = [] { runCreditsScreen(); };
    titleScreenActions().scenarios = [] { runScenarioList(); };
    mainScreenActions().scenarioDetail = [] { runScenarioDetail(world().scenario, true); };
    mainScreenActions().career = [] { runCareerOverview(); };
    mainScreenActions().seasonReport = [] { runSeasonReport(world().seasonIndex); };
}

void clearScreenOpeners() {
    titleScreenActions() = TitleScreenActions{};
    mainScreenActions() = MainScreenActions{};
}

}  // namespace kvr
