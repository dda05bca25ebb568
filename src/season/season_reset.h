#pragma once
// After the season's end pass: the active league's season statistics and the user's saved line-ups
// are cleared, and every squad of the world is refreshed for the new season (computer line-ups,
// values, forms, shirt numbers, development plans, and now and then a club's origin strength).
#include "world/world_state.h"

namespace kvr {

void resetSeasonStatistics(World& w);
// One chance in 40 that a club's origin strength moves by a level up or down, within 440..1,045
// (strength times 22). Reserve teams keep theirs.
void driftTeamOrigin(World& w, const Ttym& team);
void refreshSquads(World& w);

}  // namespace kvr
