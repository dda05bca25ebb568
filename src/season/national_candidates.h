#pragma once
// Rebuilding the national-team candidate pools from the players of every league, topped up with
// generated players where a country has too few, at a new game and at each new season.
#include <cstdint>
#include <string>

#include "world/records.h"
#include "world/world_state.h"

namespace kvr {

inline constexpr int32_t kGoalkeeperPoolLimit = 10;
inline constexpr int32_t kFieldPoolLimit = 30;

// The squad template of every country: 4-4-2 in slots 1..11, substitutes 12..16, reserves 17..25.
void writeNationalSquadTemplate(Trepre& squad);

// Inserts the player into a pool kept sorted by FS + TS (best first, the earlier of equals ahead)
// and capped at `limit` rows. Players older than the season's age limit + 1 stay out. The player's
// nationality must be a known country code.
void addNationalCandidate(const World& w, TRepreHracArray& list, const Thrac& player, int32_t limit,
                          int32_t clubTeamId);

// A generated candidate of the country: a name of its lists with "*", the position letter and the
// number; skills from the country's rating of that position, one point less every second number
// (3 points less and 17 .. limit years old in an age-limited season).
void generateCountryPlayer(World& w, const std::string& position, int32_t countryIndex, int32_t number,
                           Thrac& player);

// New game: every country's template, its pools emptied and refilled from the clubs of all leagues,
// and topped up to 5, 12, 13 and 8 where not full.
void rebuildNationalPoolsForNewGame(World& w);
// New season: the same, but the user's own national team keeps its slots, and well-stocked countries
// with leagues get their four ratings from the heads of their pools.
void rebuildNationalPoolsForNewSeason(World& w);

}  // namespace kvr
