#pragma once
// The 50-pixel crests a new season or a loaded game needs at once: the user's clubs of earlier
// seasons and every club entered in a competition. Crests already loaded are kept.
#include "world/records.h"

namespace kvr {

struct World;

// The crests of the user's clubs of seasons 0 .. seasonIndex - 1 (national teams skipped).
void loadHistoryCrests(World& w);
// The crests of every club entered in any stage of the competition, stage by stage.
void loadCupCrests(World& w, const TCup& cup);

}  // namespace kvr
