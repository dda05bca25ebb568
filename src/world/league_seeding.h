#pragma once
// The previous season a new game starts from: every league ordered by club strength, stored as last
// season's final tables, with a per-country summary for the first season's competitions. Also the
// derby test, the season's copy of the user's team, the lookup of any team's player and the tests
// of free-transfer offers.
#include <cstdint>
#include <string_view>
#include <vector>

#include "world/records.h"

namespace kvr {

// At most this many clubs of a league (or candidates of a country without leagues) are seeded.
inline constexpr int32_t kSeededPlaces = 24;

// Seeds every league (not the pseudo-league of other teams) and fills one row per country.
void seedNewGameLeagues(std::vector<TLeagueResult>& results);

// The order of a league's club rows by average (floor(strength / 22)), strongest first, as the
// seeding's exchange passes leave it (equal averages keep swapping). Element k - 1 = row of place k.
std::vector<int32_t> seededLeagueOrder(const Tliga& league);

// Two clubs named together in one derby line of the country of the user's league.
bool isDerby(int32_t teamA, int32_t teamB);

// The season's copy of the user's team: players away on loan in the league as their borrower holds
// them (without a shirt number), last career skills in the two continental card fields, fresh form
// and condition, no career rows; sorted goalkeepers, defenders, midfielders, others, best first.
void snapshotTeamForSeason(const Ttym& team, Ttym& snapshot);

// Copies a player of any team (stored, else active) by name. Raises "Nelze najit hracuv tym: %s (%d)"
// when the team is neither stored nor active.
void getPlayerOfTeam(int32_t teamId, std::string_view playerName, Thrac& player);

// Free-transfer offers: no player is a candidate in a running game.
bool isFreeTransferCandidate(const Thrac& player);
// Index of the first offer naming the player whose contract is signed; -1 when none.
int32_t findSignedFreeTransferOffer(const Thrac& player);
// An offer naming the player comes from the user's team.
bool hasUserFreeTransferOffer(const Thrac& player);

}  // namespace kvr
