#pragma once
// Stand-ins for the competition routines the set-ups call but the game does not have yet: entering
// teams by their quota rows, the holders and the countries' qualifiers, registering a competition
// in the season record with its board target and the two friendly competitions. Each does nothing
// (the friendly competitions are not made),
// so a new game gets its competitions and calendar but no entrants. Every call site names them
// with "pending::" so that the real routines replace them one by one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/records.h"
#include "world/world_state.h"

namespace kvr::pending {

inline void enterDomesticTeams(World&, TCup&, const Tcountry&) {}
inline void enterHost(World&, TCup&, const std::string& /*sourceId*/, int32_t /*teamId*/) {}
inline void enterNamedNationalTeams(World&, TCup&, const std::string& /*hostCountry*/) {}
inline void enterNationalTeams(World&, TCup&, const std::string& /*hostCountry*/,
                               const std::vector<int32_t>& /*ranking*/) {}
inline void enterWinnerOf(World&, TCup&, const std::string& /*cupId*/, int32_t /*teamId*/) {}
inline void enterCountryQualifiers(World&, TCup&, TLeagueResult&) {}
inline void registerForSeason(World&, TCup&, Tsezona&) {}
inline std::unique_ptr<TCup> createFriendlyTournament(World&, const Tliga&, TCup::MessageCallback) {
    return nullptr;
}
inline std::unique_ptr<TCup> createFriendlyLeague(World&, const Tcountry&, TCup::MessageCallback) {
    return nullptr;
}

// One of the competition's quota rows takes the winner of competition `cupId`.
inline bool takesWinnerOf(const TCup& cup, const std::string& cupId) {
    for (const TStage& stage : cup.info.stages)
        for (const TQuota& q : stage.quotas)
            if (q.kind == "vitez" && q.source.str() == cupId) return true;
    return false;
}

}  // namespace kvr::pending
