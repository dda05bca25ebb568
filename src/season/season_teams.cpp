/*
 * Applies season-end changes to a league's clubs wherever their live data is held. A club that has
 * an active slot is found there by key and changed in place; any other goes through one reused
 * Ttym that is loaded from the team store, changed and put back.
 */
#include "season/season_teams.h"

#include "world/team_store.h"
#include "world/ui_port.h"

namespace kvr {

bool isActiveLeague(const World& w, const Tliga& league) {
    return league.code == w.currentLeague.code;
}

int32_t activeSlotOfKey(const World& w, const std::string& key) {
    // At most 24 slots are searched, and a negative club count searches none.
    const int32_t n = std::clamp<int32_t>(w.currentLeague.clubCount, 0, 24);
    for (int32_t s = 1; s <= n; ++s)
        if (w.leagueTeams[size_t(s)].key.str() == key) return s;
    return 0;
}

void forEachClubOfLeague(World& w, int32_t index, const std::function<void(Ttym&)>& change) {
    if (index < 1 || size_t(index) >= w.leagues.size()) return;
    const bool active = isActiveLeague(w, w.leagues[size_t(index)]);
    Ttym team;
    for (int32_t r = 1; r <= w.leagues[size_t(index)].clubCount; ++r) {
        const std::string key = w.leagues[size_t(index)].clubs[size_t(r)].key.str();
        const int32_t slot = active ? activeSlotOfKey(w, key) : 0;
        if (slot > 0) {
            change(w.leagueTeams[size_t(slot)]);
            continue;
        }
        findTeam(key, team);
        change(team);
        putTeam(w, team);
    }
}

void seasonEndProgress(int32_t percent) {
    uiPort().setWaitProgress(percent);
}

void refillHomeCountryTeamFiles(World& w) {
    w.homeCountryTeamFiles.clear();
    for (int32_t l = 1; l < w.leagueCount; ++l) {
        const Tliga& league = w.leagues[size_t(l)];
        if (league.country != w.currentLeague.country) continue;
        // Names serve as keys, so a club name met twice leaves one entry.
        for (int32_t r = 1; r <= league.clubCount; ++r)
            w.homeCountryTeamFiles[league.clubs[size_t(r)].name.str()] = 1;
    }
}

}  // namespace kvr
