/*
 * Turns a chosen scenario into a running game, or loads the world afresh when none comes of it.
 * startScenario checks first, then stores and applies the scenario, takes the team key from it or
 * from a chooser, and hands the key to setUpChosenTeam.
 */
#include "newgame/screens/scenario_start_screen.h"

#include <memory>

#include "mainscreen/saved_game.h"
#include "newgame/scenario_start.h"
#include "newgame/screens/club_chooser_screen.h"
#include "newgame/screens/country_picker_screen.h"
#include "ui/frame/app_errors.h"
#include "world/debug_log.h"
#include "world/io/load_hook.h"
#include "world/lookups.h"
#include "world/program_folders.h"
#include "world/ui_port.h"

namespace kvr {

namespace {

// The scenario changed the world but no game came of it: the world database is read again, so
// that "NOVÁ HRA" plays the world as it is shipped.
void reloadWorldDatabase() {
    auto fresh = std::make_unique<World>();
    // Copied before replaceWorld, while world() still means the old world.
    carryProgramFields(world(), *fresh);
    replaceWorld(std::move(fresh));
    try {
        runWorldLoader({});
    } catch (const std::exception& e) {
        showMessageBox("Scénář", e.what(), "OK");
    }
}

}  // namespace

bool startScenario(const TScenario& s) {
    World& w = world();
    std::vector<Ttym> teams;
    try {
        // Runs before the scenario is stored in the world, so a refusal returns without a reload.
        teams = checkScenarioStart(w, programFolders().programFolder, s);
    } catch (const std::exception& e) {
        showMessageBox("Scénář", e.what(), "OK");
        return false;
    }
    w.scenario = s;
    w.scenarioMode = true;
    bool started = false;
    try {
        applyScenario(w, w.scenario, std::move(teams));
        std::string key = w.scenario.teamKey.str();
        if (key.empty()) {
            // The choosers hand the key back in chosenCountry; it is cleared first so that empty
            // afterwards means nothing was picked.
            w.chosenCountry.clear();
            if (!w.scenario.countryCode.empty())
                runClubChooser(countryIndex(w.scenario.countryCode.str()), true);
            else
                runCountryPicker(0, false, true);
            key = world().chosenCountry;
            world().chosenCountry.clear();
        }
        if (!key.empty()) started = setUpChosenTeam(key);
    } catch (const std::exception& e) {
        showMessageBox("Scénář", e.what(), "OK");
    }
    // started is still false after no choice, a refused set-up or an exception.
    if (!started) reloadWorldDatabase();
    return started;
}

}  // namespace kvr
