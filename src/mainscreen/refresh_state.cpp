/*
 * Updates the world's figures around a redraw of the main screen and looks for faults in the team
 * directory. Club strengths and season figures are written first, the goal check and the autosave
 * follow, so the saved file already holds the new numbers. Both halves leave at once in simulation
 * mode.
 */
#include "mainscreen/refresh_state.h"

#include <fmt/format.h>

#include "core/cp1250.h"
#include "core/strings.h"
#include "mainscreen/save_slots.h"
#include "newgame/scenario_goals.h"
#include "season/season_rating.h"
#include "world/formatting.h"
#include "world/frame_state.h"
#include "world/lookups.h"
#include "world/strength.h"
#include "world/ui_port.h"

namespace kvr {

void storeLeagueClubStrengths(World& w) {
    const int32_t league = leagueIndexByCode(w.currentLeague);
    // Slot 0 is passed over and the loop ends at 24 whatever clubCount says: a count of 16 visits
    // slots 1 to 16, a count of 30 only 1 to 24.
    for (int32_t s = 1; s <= w.currentLeague.clubCount && s < 25; ++s) {
        const Ttym& team = w.leagueTeams[size_t(s)];
        if (team.key.empty()) continue;
        const int32_t strength = teamStrength(team);
        auto store = [&](Tliga& l) {
            // The row is looked up by key in each table, so the two copies need not list the clubs
            // in the same order.
            const int32_t row = leagueRowOfTeamKey(l, team.key.str());
            if (row > 0 && size_t(row) < l.clubs.size()) l.clubs[size_t(row)].strength = strength;
        };
        if (league > 0 && size_t(league) < w.leagues.size()) store(w.leagues[size_t(league)]);
        store(w.currentLeague);
    }
}

void refreshGameFigures(World& w) {
    if (w.simulationMode) return;
    setActivityCode("INFO");
    if (w.userTeamSlot > 0) storeLeagueClubStrengths(w);
    refreshSeasonFigures(w);
    if (w.dayIndex >= 0 && size_t(w.dayIndex) < w.calendar.size() &&
        w.calendar[size_t(w.dayIndex)].code == "k")
        closeSeasonFigures(w);
}

void checkAfterRedraw(World& w) {
    // Leaving here also keeps skipNextAutosave as it is, so a pending skip outlasts the simulated
    // days.
    if (w.simulationMode) return;
    checkScenarioGoals(w);
    autosaveAfterRefresh(w);
}

void refreshGameState(World& w) {
    refreshGameFigures(w);
    checkAfterRedraw(w);
}

void repairMoneyFraction(World& w) {
    TMoneyFraction& f = w.currentLeague.moneyFraction;
    // A zero in either part replaces both: 3/0 becomes 1/1, not 3/1.
    if (f.numerator == 0 || f.denominator == 0) f = {1, 1};
}

std::vector<std::string> teamDirectoryFaults(const World& w) {
    std::vector<std::string> faults;
    for (size_t id = 1; id < w.teamKeys.size(); ++id) {
        const std::string key = w.teamKeys[id].str();
        if (key.empty()) {
            faults.push_back(fmt::format("[{}]", id));
            continue;
        }
        bool ok = w.teamNames.count(toLower(key)) && !w.teamNames.at(toLower(key)).empty();
        if (ok) {
            try {
                const TteamSummary s = teamSummary(int32_t(id));
                const std::string kind = s.kind.str();
                ok = utf8Length(s.country.str()) == 3 &&
                     (int32_t(id) < w.clubTeamCount ? utf8Length(kind) <= 5
                                                    : kind == "repre" || kind == "extra" || kind == "regio");
            } catch (const std::exception&) {
                // A summary that throws counts as a fault of this team alone, and the scan goes on
                // to the next id.
                ok = false;
            }
        }
        if (!ok) faults.push_back(key);
    }
    return faults;
}

void reportTeamDirectoryFaults(const std::vector<std::string>& keys) {
    if (keys.empty()) return;
    showMessageBox("Chyba", "V datech je chyba: " + joinStrings(keys, ", "), "OK");
}

}  // namespace kvr
