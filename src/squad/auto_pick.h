#pragma once
// The developer's automatic line-up: unavailable players of the match squad exchanged with fit
// reserves, then the best fit player of each position in the eleven and on the bench, the captain,
// the three takers and the style.
#include "world/squad_rules.h"

namespace kvr {

// A player's worth for the automatic choice: form, both skills and condition.
double autoPickScore(const Thrac& p);
// Rearranges slots 1..30 and numbers the squad.
void autoPickLineup(Ttym& team);
// The line-up, then captain, takers (by name) and style.
void autoPickTeam(Ttym& team, TakerNames& takers);

}  // namespace kvr
