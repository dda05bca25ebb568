#pragma once
// The continental club competitions of the coming season: one qualification row per country
// (its clubs in the order they qualify, its cup winner), the new holders and hosts, and the entry
// of every competition, run twice: a preview under the season end's fixed seed for the screens,
// and the final entry after the user's job change.
#include "world/records.h"
#include "world/world_state.h"

namespace kvr {

// One row per country, in country order: a league country's clubs by final place (then four more:
// the second league's first four, or its first four regional teams), a country without a league
// its best 24 other and extra teams by a drawn score; the cup winner; the coefficient rank.
TLeagueResultArray buildQualificationRows(World& w);

}  // namespace kvr
