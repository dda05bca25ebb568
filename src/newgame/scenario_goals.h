#pragma once
// A scenario's goals: their texts (before a game from the definitions on disk, in a game from the
// season's competitions) and the judge that runs after every press of continue. Whether the career
// may still go on (continueHiddenByScenario) lies lower, where the season's driver reads it too.
#include <filesystem>
#include <string>

#include "world/scenario.h"
#include "world/world_state.h"

namespace kvr {

// The goal's text with its deadline prefix. Never raises: what it cannot name gives
// "kind, parameter, deadline".
std::string goalText(const World& w, const std::filesystem::path& programFolder, const TScenario& s,
                     size_t goal);

// A "soutez-" goal: parameter p ("vitez", a stage id or a place) on the competition code c.
bool competitionGoalMet(const World& w, const std::string& p, const std::string& c);

// Judges the open goals of the running scenario: a box for each goal met, then the completion or
// the failure box. The first completion is added to "scenare.kvr" of the user folder.
void checkScenarioGoals(World& w);

}  // namespace kvr
