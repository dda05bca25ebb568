#pragma once
// What the squad screens learn of the day from the competitions: whether a team plays today, the
// league round, and whether the season's cup share is still to be paid out.
#include "world/records.h"
#include "world/squad_rules.h"

namespace kvr {

struct World;

// The marks context of a team's squad list today; a static view (another or a past team) never
// shows today's suspensions.
SquadMarkContext squadMarkContext(const World& w, const Ttym& team, bool staticView);
// The cup share is drawn locked while it waits for the end of the season: not on the last day and
// not on a tournament day.
bool cupShareLocked(const World& w, const Ttym& team);

}  // namespace kvr
