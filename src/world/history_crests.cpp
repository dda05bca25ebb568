/*
 * Fills gaps in the table of 50-pixel crests for teams named by past seasons or by a cup's stages.
 * Each team id goes to one helper, which finds the league through the lower-cased team key and
 * then the club's entry there, whose country the picture loader needs.
 */
#include "world/history_crests.h"

#include "core/strings.h"
#include "world/picture_files.h"
#include "world/world_state.h"

namespace kvr {
namespace {

// A club's crest, unless it is loaded already; a crest found nowhere leaves the entry empty, so a
// later call looks again.
void loadMissingCrest(World& w, int32_t teamId) {
    if (teamId < 1 || teamId >= w.clubTeamCount || size_t(teamId) >= w.teamKeys.size()) return;
    auto& crests = w.pictures.crests50;
    if (size_t(teamId) < crests.size() && crests[size_t(teamId)]) return;
    const std::string& key = w.teamKeys[size_t(teamId)].str();
    const auto index = w.teamLeagueIndex.find(toLower(key));
    // A league index below 1 counts as no league, just like an unknown key; the crest then stays
    // unloaded.
    if (index == w.teamLeagueIndex.end() || index->second < 1 || size_t(index->second) >= w.leagues.size())
        return;
    for (const TLeagueClub& club : w.leagues[size_t(index->second)].clubs) {
        if (club.teamId != teamId) continue;
        if (!loadClubCrest50(w, teamId, utf8Left(club.country.str(), 3), key))
            crests[size_t(teamId)] = nullptr;
        return;
    }
}

}  // namespace

void loadHistoryCrests(World& w) {
    for (int32_t s = 0; s < w.seasonIndex && size_t(s) < w.seasons.size(); ++s)
        loadMissingCrest(w, w.seasons[size_t(s)].teamId);
}

void loadCupCrests(World& w, const TCup& cup) {
    // A team met again in a later stage costs little, as its loaded crest ends the call early.
    for (const TStageData& stage : cup.data.stages)
        for (const TTeamAndPath& entry : stage.teams) loadMissingCrest(w, entry.teamId);
}

}  // namespace kvr
