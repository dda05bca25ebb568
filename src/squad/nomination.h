#pragma once
// The nomination screen's model: each candidate pool of the coached country shown as a team of its
// first 30 candidates; moving a candidate exchanges both the team's slots and the pool's rows.
#include "world/world_state.h"

namespace kvr {

// 0 goalkeepers, 1 defenders, 2 midfielders, 3 forwards.
TRepreHracArray& candidatePool(Tcountry& country, int pool);
// The pool's first 30 candidates as players of slots 1..30.
Ttym poolTeam(const TRepreHracArray& pool);
// Exchanges rows a and b (0-based) of the pool and of its team; out of range changes nothing.
bool swapCandidates(TRepreHracArray& pool, Ttym& shown, int a, int b);

}  // namespace kvr
