#pragma once
// Walking the clubs of a league at the season's end: the user's league's clubs are changed in
// their active slots, every other club is fetched from the team store and put back.
#include <cstdint>
#include <functional>

#include "world/world_state.h"

namespace kvr {

// Whether a league is the one the user's active slots hold.
bool isActiveLeague(const World& w, const Tliga& league);
// The active slot (1..club count) holding a team key; 0 when none does.
int32_t activeSlotOfKey(const World& w, const std::string& key);

// Runs `change` on every club of league `index` in row order. A club of the active league is
// changed in its slot; any other is fetched, changed and put back into the store.
void forEachClubOfLeague(World& w, int32_t index, const std::function<void(Ttym&)>& change);

// The team names of the clubs of the user's country, from its leagues' club tables.
void refillHomeCountryTeamFiles(World& w);

// The season's end moves the wait screen's bar (the same bar as a save or a load).
void seasonEndProgress(int32_t percent);

}  // namespace kvr
