#pragma once
// The team screen's own actions on its copy of the user's team: calling up a youth player, and
// the national coach's nomination (the squad into the pools before the nomination screen, the
// team rebuilt from them after it).
#include <optional>
#include <string>

#include "world/team_screen_request.h"
#include "world/world_state.h"

namespace kvr {

// Matches a youth may be called up for: the league rounds still to play, at least 1, at most 5.
int32_t youthMatchesOffered(const World& w);
// "Nemáte volné místo na dalšího hráče." while no squad slot is free.
std::optional<std::string> youthCallUpRefusal(const Ttym& team);
// Places a generated youth of the position for that many matches in the first free slot, tells
// the user and numbers the squad. Returns the slot, 0 when refused.
int32_t callUpYouth(World& w, Ttym& team, const std::string& position, int32_t matches);

// The nomination may be changed only before the first of a series of national-team matches.
bool nominationOpen(const World& w, const TeamScreenRequest& request);
// Shows the box when closed; else writes the squad into the pools. True when the screen may open.
bool beginNomination(World& w, const Ttym& team, const TeamScreenRequest& request);
// Rebuilds the national team from the pools, keeping captain, takers, style and aggression.
void rebuildNationalTeam(World& w, Ttym& team);

}  // namespace kvr
