#pragma once
// What follows every match, played silently or live: the match players go back to their kick-off
// slots, everyone who took part is graded (3..10) and counted, and the user's season records
// (results, cards, crowd, best players) are brought up to date.
#include "match/match_engine.h"
#include "world/world_state.h"

namespace kvr {

// The engine's post-match hook: works on the engine's teams and record (the world's match).
void updateTeamsAfterMatch(MatchEngine& engine, World& w);

// The mark of one player who took part: the goal difference without shoot-out goals sets the base,
// then rating, form, a goalkeeper's clean sheet, goals, chance, a sending-off and short playing
// time move it. `teamAverage` = floor(sum of the eleven starters' ratings / 22).
int32_t matchGrade(const MatchEngine& engine, int side, const Thrac& p, int32_t teamAverage);

}  // namespace kvr
