#include "ui/frame/screen_openers.h"

#include "mainscreen/screens/credits_screen.h"
#include "mainscreen/screens/main_screen.h"
#include "market/screens/transfers_overview_screen.h"
#include "newgame/screens/career_overview_screen.h"
#include "newgame/screens/country_picker_screen.h"
#include "newgame/screens/season_report_screen.h"
#include "ui/screens/title_screen.h"
#include "world/world_state.h"

namespace kvr {

void installScreenOpeners() {
    titleScreenActions().newGame = [] { startNewGame(); };
    titleScreenActions().credits = [] { runCreditsScreen(); };
    mainScreenActions().career = [] { runCareerOverview(); };
    mainScreenActions().seasonReport = [] { runSeasonReport(world().seasonIndex); };
    mainScreenActions().transfersOverview = [] {
        // The overview edits a copy of the user's club, written back when it closes.
        World& w = world();
        if (w.userTeamSlot < 1 || w.userTeamSlot > 24) return;
        Ttym copy = w.leagueTeams[size_t(w.userTeamSlot)];
        runTransfersOverview(copy);
        w.leagueTeams[size_t(w.userTeamSlot)] = copy;
    };
}

void clearScreenOpeners() {
    titleScreenActions() = TitleScreenActions{};
    mainScreenActions() = MainScreenActions{};
}

}  // namespace kvr
