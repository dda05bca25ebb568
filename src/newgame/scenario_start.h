#pragma once
// Starting a scenario: everything it reads or changes is checked before the world is touched,
// then its team files, flags and changes rewrite the loaded world database.
#include <filesystem>
#include <vector>

#include "world/world_state.h"

namespace kvr {

// Checks the scenario against the loaded world (its folder, numbers, keys, codes, goals and team
// files) and reads every list the set-up of its game will read (its own name lists, levels and
// regional teams first) through the set-up's readers, without changing anything; returns the team
// files of its "tymy" folder, read. The first problem raises kvr::Error naming the folder, the file
// and the item. `w` must be the running world (the loaders read world()).
std::vector<Ttym> checkScenarioStart(World& w, const std::filesystem::path& programFolder,
                                     const TScenario& s);

// Applies a checked scenario (w.scenario, scenario mode on): the teams that replace stored ones,
// every country's flags (the scenario's own first) and the changes in order.
void applyScenario(World& w, const TScenario& s, std::vector<Ttym> teams);

}  // namespace kvr
