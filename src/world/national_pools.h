#pragma once
// The national-team candidate pools of every country: sorting, nomination and building rows.
#include "world/records.h"
#include "world/world_state.h"

namespace kvr {

struct World;

// Nomination sizes per pool, also the least rows of a full set of pools.
inline constexpr int32_t kNominatedGoalkeepers = 5;
inline constexpr int32_t kNominatedDefenders = 12;
inline constexpr int32_t kNominatedMidfielders = 13;
inline constexpr int32_t kNominatedForwards = 8;

// Rows first.. ordered by FS + TS, highest first; rows before `first` stay.
void sortCandidatesBySkill(TRepreHracArray& pool, int32_t first);
// Sorts the country's pools, brings fit candidates to the heads and tells the user which of his
// players were called up.
void nominateNationalSquad(int32_t countryIndex);
// The coached national team before its series: each nominee who is injured changes places with
// the first fit candidate of his pool outside the squad (the template's slots of that position), so
// every other nominee keeps his row and the user's order; with no fit candidate left he stays and
// is declared fit. Returns how many nominees were replaced or declared fit.
int32_t replaceInjuredNominees(World& w, int32_t countryIndex);
bool hasFullNationalPools(const Tcountry& country);
bool countryHasFullNationalPools(int32_t countryIndex);
// A candidate row from a player of a national-team squad (whose value holds his club's team id).
void makeNationalCandidate(Thrac player, TRepreHrac& row);

// The coached national team keeps its captain and tactics in the world while its record is rebuilt
// from the pools: the set-piece takers packed in one number (bytes 1, 2 and 3 hold the corner,
// free-kick and penalty slots), the style and the attacking percentage.
int32_t packNationalTakers(const Ttym& team);
void unpackNationalTakers(int32_t packed, Ttym& team);
// Puts the stored captain, takers, style and attacking percentage into the national team's record.
void applyNationalSettings(const World& w, Ttym& team);
// Writes the coached national team back into the country of the user's league: the position
// letters of slots 1..25 become the squad template, each player of those slots (as a candidate)
// the next head row of his position's pool, in slot order; then the four settings are kept.
void storeCoachedNationalTeam(World& w, const Ttym& team);
// The same squad write of any country's national team (its settings are not kept).
void writeSquadToPools(World& w, int32_t countryIndex, const Ttym& team);

// The age limit of national teams in a season: 21 when (baseYear + season + 1) mod 4 = 1, else 0
// (no limit). nationalAgeLimit asks for the current season.
int32_t nationalAgeLimitOfSeason(const World& w, int32_t season);
int32_t nationalAgeLimit();

}  // namespace kvr
