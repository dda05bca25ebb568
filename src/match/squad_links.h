#pragma once
// Squad formulas the engine needs from the world model: team strength, the automatic style and
// set-piece takers, fatigue by age and injury length. The engine keeps its own copies here so
// that it draws injury lengths from the match's generator; each follows the world model's rule.
#include <cstdint>

#include "core/random.h"
#include "world/records.h"

namespace kvr {

// Sum of both skills over the best eleven in the team's own formation.
int32_t engineTeamStrength(const Ttym& team);
// "n", "p", "l" or "b" from the fit starters of slots 2..11.
char engineAutoStyle(const Ttym& team);
int engineCornerTaker(const Ttym& team);
int engineFreeKickTaker(const Ttym& team);
int enginePenaltyTaker(const Ttym& team);  // 0 when no midfielder or forward is fit
// Mean condition points lost per minute of play at that age.
double engineConditionLossByAge(int age);
// Weeks out: 1 (1/2), 2..4 (3/8), 5 (1/16), then 6 (1/16), or with long injuries 6 (1/32),
// 9 (1/48) or 13 (1/96).
int engineRandomInjuryWeeks(Random& rng, bool longInjuries);

}  // namespace kvr
