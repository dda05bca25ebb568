#pragma once
// The team store (every club outside the active league slots), the one lookup that turns any team
// key into a full team, and the teams generated from descriptors and candidate pools.
#include <string>
#include <string_view>

#include "world/records.h"

namespace kvr {
struct World;
}

namespace kvr {

// Fills `team` for any team key: a regional or extra team (synthesized from its descriptor), a
// national team (from the candidate pools when they are full, else synthesized), or a club (from
// the active slots or the store, with loans to the user's club and current values applied).
void findTeam(std::string_view key, Ttym& team);

// Stores a copy without its season state; a key already stored raises "Tym jiz ulozen je: <key>".
void storeTeam(const Ttym& team);
void storeTeam(World& w, const Ttym& team);
// The same, replacing a stored team of that key.
void putTeam(const Ttym& team);
void putTeam(World& w, const Ttym& team);
// The same, taking the team's contents.
void putTeam(World& w, Ttym&& team);
// The same, copying the team over the stored record, whose storage the copy reuses; `team` keeps
// its own, so a later copy into it allocates nothing either.
void putTeamOver(World& w, const Ttym& team);
// The club branch of findTeam on a given world: a stored club with loans to the user's club, shirt
// numbers and current values applied, or the club of an active slot.
void findClubTeam(World& w, std::string_view key, Ttym& team);
// Removes a stored team; an unknown key raises "Tym neni ulozen: <key>".
void unstoreTeam(std::string_view key);
// Empties the store once the team files have filled it.
void clearTeamStore();
// Clears money, finance, tactics, negotiations, contracts and season statistics.
void resetTeamSeasonState(Ttym& team);

void synthesizeTeam(std::string_view key, int32_t countryIndex, const TTeamDescriptor& descriptor,
                    Ttym& team);
void synthesizePlayer(Thrac& player, std::string_view position, int32_t number, int32_t ageLimit,
                      int32_t season, const TTeamDescriptor& descriptor, std::string_view nationCode,
                      int32_t strength);
void playerFromCandidate(Thrac& player, const TRepreHrac& candidate);

}  // namespace kvr
