#pragma once
// Starting a chosen scenario from the title screen: checked, applied, then the new game of its
// team, of a club of its country or of any team the player picks.
#include "world/world_state.h"

namespace kvr {

// True when the scenario's game runs on the main screen. Any refusal is shown in one box, and a
// world the scenario had begun to change is loaded afresh.
bool startScenario(const TScenario& s);

}  // namespace kvr
