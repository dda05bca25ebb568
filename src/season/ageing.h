#pragma once
// The players' year at the season's end: everybody ages and starts a new career row; then team by
// team the old retire and are replaced by young players, squads are topped up or trimmed, the
// user's league's newcomers get their first contracts and the computer's clubs re-pick their
// line-ups by skill.
#include <cstdint>
#include <string>
#include <unordered_set>

#include "world/world_state.h"

namespace kvr {

using SeasonEndNameSet = std::unordered_set<std::string>;

// Every stored player name of the world (the active slots and the team store): a player generated
// at the season's end never takes one of them, nor a name generated before him.
SeasonEndNameSet seasonEndNames(const World& w);

// A new young player in `slot` of `team`: a name of the team's country (sometimes of the given
// nationality, for a club of a country without a league), "*" and the season number, unique in
// `names`; age 16..19 and skills from the team's average, within the country's youth ceiling.
// No contract, salary or form yet. Ends by handing out shirt numbers.
void generateSquadPlayer(World& w, SeasonEndNameSet& names, Ttym& team, bool userTeam, int32_t slot,
                         const std::string& position, int32_t average, int32_t level,
                         const std::string& nationality);

// Every named player of every club is a year older, with a new career row and his season's card
// tallies cleared; shortlisted players age with them.
void agePlayers(World& w);

// The turnover of one team, step by step (the whole of it: turnOverSquads).
void retirePlayers(World& w, SeasonEndNameSet& names, Ttym& team, bool userTeam);
void resizeSquad(World& w, SeasonEndNameSet& names, Ttym& team, bool userTeam);
void giveFirstContracts(World& w, Ttym& team, bool userTeam);
// The computer's line-up: the best available player of each position into the eleven, then into
// the bench.
void pickComputerLineup(Ttym& team);

// Every club of the world, league by league.
void turnOverSquads(World& w, SeasonEndNameSet& names);

}  // namespace kvr
