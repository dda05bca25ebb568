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
// the active slots or the store, with its loans to the league's clubs and current values applied).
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
// The club branch of findTeam on a given world: a stored club with its loans to the league's clubs,
// shirt numbers and current values applied, or the club of an active slot.
void findClubTeam(World& w, std::string_view key, Ttym& team);
// Marks the players a stored club has lent to clubs of the league's slots as the borrowers' copies
// give them: skills, the matches left (out of the lender's line-up for as many) and the borrower's
// short name in `Thrac.loanedTo`. The store keeps no mark of a loan, so every lookup derives it,
// whichever club the user manages.
void applyLeagueLoans(const World& w, Ttym& team);
// Whether a club of the league's slots has a player on loan from the club of this key: the lookup
// then gives the club the borrower's figures of him and his mark, which its stored record lacks.
bool lendsToLeagueClub(const World& w, std::string_view key);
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
