/*
 * Picks one of a country's four candidate pools, copies its head into a team for display, and
 * keeps both in step when two candidates trade places.
 */
#include "squad/nomination.h"

#include <algorithm>

#include "world/team_store.h"

namespace kvr {

TRepreHracArray& candidatePool(Tcountry& country, int pool) {
    switch (pool) {
        case 0:
            return country.squad.goalkeepers;
        case 1:
            return country.squad.defenders;
        case 2:
            return country.squad.midfielders;
        default:
            return country.squad.forwards;
    }
}

Ttym poolTeam(const TRepreHracArray& pool) {
    Ttym t;
    const size_t n = std::min<size_t>(pool.size(), kSquadSize);
    for (size_t r = 0; r < n; ++r) playerFromCandidate(t.players[r + 1], pool[r]);
    return t;
}

bool swapCandidates(TRepreHracArray& pool, Ttym& shown, int a, int b) {
    const int n = int(std::min<size_t>(pool.size(), kSquadSize));
    // Rows past the first kSquadSize have no slot in the shown team, so they are refused; row 0
    // stands in slot 1.
    if (a < 0 || b < 0 || a >= n || b >= n || a == b) return false;
    std::swap(pool[size_t(a)], pool[size_t(b)]);
    std::swap(shown.players[size_t(a + 1)], shown.players[size_t(b + 1)]);
    return true;
}

}  // namespace kvr
