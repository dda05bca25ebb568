#pragma once
// The two competitions made up around the user each season: the pre-season tournament of 20 clubs
// ("p") and the national-team friendly league of 12 ("r").
#include <cstdint>
#include <memory>
#include <string>

#include "world/records.h"
#include "world/world_state.h"

namespace kvr {

// Teams of the pre-season tournament and of the friendly league.
inline constexpr int32_t kFriendlyTournamentTeams = 20;
inline constexpr int32_t kFriendlyLeagueTeams = 12;

void buildFriendlyTournamentInfo(const World& w, const std::string& countryCode, TCupInfo& info);
// The tournament of the user's club: 19 clubs of about its strength (its confederation first, then
// the world), a random host, prize money by the league's level; stage 0 drawn. The message routine
// is installed; the money callback is the caller's, so the draw pays nothing. Raises kvr::Error
// naming the country when the world has too few clubs.
std::unique_ptr<TCup> createFriendlyTournament(World& w, const Tliga& league, TCup::MessageCallback messages);

void buildFriendlyLeagueInfo(const World& w, TCupInfo& info);
// The friendly league of a country's national team with 11 national teams of about its rating,
// drawn. Raises kvr::Error naming the country when too few national teams can play.
std::unique_ptr<TCup> createFriendlyLeague(World& w, const Tcountry& country, TCup::MessageCallback messages);

// Appends the clubs whose rounded average skill is `band` (of that confederation, or any with
// region -1), other than the excluded team and those already listed.
void friendlyTournamentCandidates(const World& w, TIntegerArray& list, int32_t region, int32_t excluded,
                                  int32_t band);
// Appends the national teams of other countries whose mean rating is `band`; never "rus", and no
// European team in the season before a European final tournament.
void friendlyLeagueCandidates(const World& w, TIntegerArray& list, const Tcountry& own, int32_t band);

}  // namespace kvr
