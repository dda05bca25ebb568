/*
 * Turns the first keys of the recent-clubs list into wall tiles, loading each club in turn, and
 * logs and leaves out one whose lookup throws.
 */
#include "squad/recent_teams.h"

#include "core/strings.h"
#include "world/debug_log.h"
#include "world/team_store.h"

namespace kvr {

std::vector<RecentTeamTile> recentTeamTiles(const World& w) {
    std::vector<RecentTeamTile> tiles;
    for (size_t i = 0; i < w.recentTeams.size() && int(i) < kRecentTiles; ++i) {
        Ttym t;
        try {
            findTeam(w.recentTeams[i].str(), t);
        } catch (const std::exception& e) {
            debugLog({"Recent teams skip", w.recentTeams[i].str(), e.what()});
            continue;
        }
        // Counting tiles, not keys, leaves no hole after a skipped club: a = 8 sits at 211, 271.
        const int a = int(tiles.size());
        tiles.push_back({t.key.str(), t.country.str(), toUpper(t.shortName.str()), 30 + (a % 7) * 181,
                         90 + (a / 7) * 181});
    }
    return tiles;
}

}  // namespace kvr
