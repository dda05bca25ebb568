/*
 * Puts some of a club's players up for sale as its strategy text asks. listPlayersForSale ranks
 * the eligible squad slots in st.rankedSlots, draws a few of them and passes each to listPlayer,
 * which opens the sale. An entry of 0 means empty, and a drawn entry is set to 0 so that no player
 * is drawn twice.
 */
#include "market/planner_listings.h"

#include "core/random.h"
#include "market/deal_helpers.h"
#include "market/market_rules.h"
#include "market/negotiation_slots.h"
#include "world/lookups.h"
#include "world/strength.h"

namespace kvr {

namespace {

// An empty ranking entry passes slot 0, so players[0] is summed; under "pl" a player takes such an
// entry only with a greater sum.
int32_t sumOf(const Ttym& club, int32_t slot) {
    return playerSkillSum(club.players[size_t(slot)]);
}

// Draws an entry first..last until it is not empty; 0 when the range holds none.
int32_t drawRanked(const PlannerState& st, int32_t first, int32_t last) {
    // Without a filled entry in the range, the draw loop below would not end.
    bool any = false;
    for (int32_t e = first; e <= last; ++e) any = any || st.rankedSlots[size_t(e)] != 0;
    if (!any) return 0;
    for (;;) {
        const int32_t e = first + rng().next(last - first + 1);
        if (st.rankedSlots[size_t(e)] != 0) return e;
    }
}

// Inserts `slot` at `at` of entries 1..size; the entries behind move down and the last falls off.
void insertRanked(PlannerState& st, int32_t size, int32_t at, int32_t slot) {
    // Runs from the end so that each entry is copied before it is overwritten.
    for (int32_t e = size; e > at; --e) st.rankedSlots[size_t(e)] = st.rankedSlots[size_t(e - 1)];
    st.rankedSlots[size_t(at)] = slot;
}

}  // namespace

// Needs st.reserveShort filled for the same club beforehand, as listPlayersForSale does.
bool eligibleForListing(const World& w, const PlannerState& st, int32_t j) {
    const Thrac& p = w.leagueTeams[size_t(st.team)].players[size_t(j)];
    return !p.name.empty() && !isOutsideLoan(p) && isRegularPlayer(p) && !hasMovedThisSeason(p) &&
           isPlayerFreeForDeal(w, st.team, j) && !st.reserveShort[size_t(playerPositionIndex(p))];
}

void listPlayer(World& w, const PlannerState& st, int32_t j) {
    Ttym& club = w.leagueTeams[size_t(st.team)];
    if (firstFreeSaleSlot(club) == 0) return;
    const Thrac& p = club.players[size_t(j)];
    openSale(club, p.name.str(), computePlayerPrice(p, formulaLevel(p.level), false));
}

void listPlayersForSale(World& w, PlannerState& st) {
    // "pl" wins when the strategy holds both codes.
    const bool best = st.planStrategy.find("pl") != std::string::npos;
    if (!best && st.planStrategy.find("ph") == std::string::npos) return;
    const Ttym& club = w.leagueTeams[size_t(st.team)];
    st.reserveShort = shortPositions(club);
    st.rankedSlots.fill(0);
    if (best) {
        // The five best eligible players valued at the league's level or below, best first.
        for (int32_t j = 1; j <= kSquadSize; ++j) {
            // A greater level number is a lower level: in a level 2 league, players of level 1 are
            // skipped and those of level 2 or 3 stay.
            if (!eligibleForListing(w, st, j) || club.players[size_t(j)].level < w.currentLeague.level)
                continue;
            for (int32_t e = 1; e <= 5; ++e)
                if (sumOf(club, st.rankedSlots[size_t(e)]) < sumOf(club, j)) {
                    // The break must follow: the entry pushed down is weaker than j too, so going
                    // on would insert j again. On equal sums the earlier squad slot stays ahead.
                    insertRanked(st, 5, e, j);
                    break;
                }
        }
        for (int32_t n = 1 + rng().next(3); n > 0; --n) {
            const int32_t e = drawRanked(st, 1, 5);
            if (e == 0) break;
            listPlayer(w, st, st.rankedSlots[size_t(e)]);
            st.rankedSlots[size_t(e)] = 0;
        }
        return;
    }
    // The fifteen weakest eligible players, weakest first.
    for (int32_t j = 1; j <= kSquadSize; ++j) {
        if (!eligibleForListing(w, st, j)) continue;
        // The test for 0 comes first, since an empty entry must take the player whatever
        // players[0] sums to.
        for (int32_t e = 1; e <= 15; ++e)
            if (st.rankedSlots[size_t(e)] == 0 || sumOf(club, st.rankedSlots[size_t(e)]) > sumOf(club, j)) {
                insertRanked(st, 15, e, j);
                break;
            }
    }
    for (int32_t n = 1 + rng().next(2); n > 0; --n) {
        // Counted anew for each draw because the last one emptied an entry. With four ranked, the
        // first draw can only hit entry 4; the second then finds three left and draws from entries
        // 1..4.
        int32_t filled = 0;
        for (int32_t e = 1; e <= 15; ++e) filled += st.rankedSlots[size_t(e)] != 0;
        if (filled == 0) break;
        // With four or more the three weakest are spared.
        const int32_t e = filled < 4 ? drawRanked(st, 1, 4) : drawRanked(st, 4, 11);
        if (e == 0) break;
        listPlayer(w, st, st.rankedSlots[size_t(e)]);
        st.rankedSlots[size_t(e)] = 0;
    }
}

}  // namespace kvr
