#pragma once
// A game of one of the sample world's scenarios on the freshly loaded sample world, started as the
// title screen starts it: read, checked, applied, then the new game of its team or of the one the
// user picks.
#include <string>
#include <vector>

#include "newgame/scenario_start.h"
#include "season/new_game.h"
#include "season/season_fixtures.h"
#include "world/scenario.h"

namespace kvr::test {

inline World& startSampleScenario(const std::string& folder, const std::string& key = "") {
    loadWorld();
    World& w = world();
    TScenario s = readScenarioFolder(w.scenarioFolder, folder);
    std::vector<Ttym> teams = checkScenarioStart(w, sampleWorld(), s);
    w.scenario = s;
    w.scenarioMode = true;
    applyScenario(w, w.scenario, std::move(teams));
    setUpWorld(w, key.empty() ? s.teamKey.str() : key, newGameOptions());
    return w;
}

}  // namespace kvr::test
