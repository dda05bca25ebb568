/*
 * Builds the two kinds of swap offer a computer club files for players of its own league. Both
 * paths pick an own player through rankedSlots and set the target position and skill window in the
 * planner state, which collectPartners then reads, so the window must be set before the search. A
 * random candidate goes to fileSwap with the money that settles the difference in value. Without a
 * free swap slot or a candidate nothing is filed.
 */
#include "market/planner_swaps.h"

#include <algorithm>

#include "core/arith.h"
#include "core/random.h"
#include "market/deal_helpers.h"
#include "market/market_rules.h"
#include "market/negotiation_slots.h"
#include "market/planner_purchases.h"
#include "world/lookups.h"
#include "world/strength.h"

namespace kvr {

namespace {

int32_t clubCount(const World& w) {
    return std::clamp<int32_t>(w.currentLeague.clubCount, 0, 24);
}

// Prices a player by his own level and skills instead of the stored value field, so both sides of
// a swap go through the same formula.
int32_t valueOf(const Thrac& p) {
    return playerValue(formulaLevel(p.level), float(p.fs), float(p.ts));
}

// Partner candidates of the league: players of the window and target position valued at the
// league's level who may be dealt for; the user's club only when asked to include it.
void collectPartners(World& w, PlannerState& st, bool withUser, bool& offeredToUser) {
    st.dealCandidates.clear();
    const int32_t current = leagueIndexByCode(w.currentLeague.code.str());
    for (int32_t e = 1; e <= clubCount(w); ++e) {
        if (e == st.team || (!withUser && e == w.userTeamSlot)) continue;
        const Ttym& other = w.leagueTeams[size_t(e)];
        for (int32_t j = 1; j <= kSquadSize; ++j) {
            const Thrac& p = other.players[size_t(j)];
            if (!fitsWindow(st, p) || hasMovedThisSeason(p) || !isPlayerFreeForDeal(w, e, j) ||
                p.level != w.currentLeague.level)
                continue;
            // Tested last, so offeredToUser is handed over just for players who already qualify.
            if (withUser && !passesUserRule(w, e, offeredToUser)) continue;
            addDealCandidate(st, e, current, j);
        }
    }
}

// The offer of own player P for the partner's player Q in the first free swap slot.
void fileSwap(World& w, const PlannerState& st, const DealCandidate& c, int32_t ownerPays,
              int32_t partnerPays) {
    Ttym& club = w.leagueTeams[size_t(st.team)];
    const Ttym& partner = w.leagueTeams[size_t(c.team)];
    openSwap(club, partner.key.str(), w.currentLeague.code.str(),
             club.players[size_t(st.offeredPlayerSlot)].name.str(),
             partner.players[size_t(c.player)].name.str(), ownerPays, partnerPays);
}

}  // namespace

void offerSwapForCheaper(World& w, PlannerState& st) {
    const Ttym& club = w.leagueTeams[size_t(st.team)];
    // The five most valuable outfield regulars, the list starting as slots 2..6.
    for (int32_t e = 1; e <= 5; ++e) st.rankedSlots[size_t(e)] = e + 1;
    for (int32_t j = 1; j <= kSquadSize; ++j) {
        const Thrac& p = club.players[size_t(j)];
        if (p.name.empty() || isOutsideLoan(p) || p.position == "B" || !isRegularPlayer(p) ||
            hasMovedThisSeason(p) || !isPlayerFreeForDeal(w, st.team, j))
            continue;
        for (int32_t e = 1; e <= 5; ++e)
            if (club.players[size_t(st.rankedSlots[size_t(e)])].value < p.value) {
                for (int32_t m = 5; m > e; --m) st.rankedSlots[size_t(m)] = st.rankedSlots[size_t(m - 1)];
                st.rankedSlots[size_t(e)] = j;
                break;
            }
    }
    st.offeredPlayerSlot = st.rankedSlots[size_t(1 + rng().next(5))];
    const Thrac& own = club.players[size_t(st.offeredPlayerSlot)];
    st.targetPosition = own.position.str();

    // The best skill the club can afford once the difference in value is settled.
    const int32_t minimum = minimumSkillOfLevel(st.level);
    // Scans down from 50 to the first skill whose value, with the own player's credited, leaves
    // more than 1.2 times the salary sum. One below the minimum means none was affordable;
    // std::max then lifts the ceiling, so a minimum of 30 gives the window 30 to 32.
    int32_t s = minimum - 1;
    for (int32_t t = 50; t >= minimum; --t)
        if (double(club.money) + own.value - playerValue(st.level, float(t), float(t)) >
            1.2 * double(st.salarySum)) {
            s = t;
            break;
        }
    st.skillCeiling = std::max(s, minimum + 2);
    st.skillFloor = st.skillCeiling - 2;

    bool noUser = false;
    collectPartners(w, st, false, noUser);
    if (firstFreeSwapSlot(club) == 0 || st.dealCandidates.empty()) return;
    const DealCandidate c = st.dealCandidates[size_t(rng().next(int32_t(st.dealCandidates.size())))];
    const Thrac& wanted = w.leagueTeams[size_t(c.team)].players[size_t(c.player)];
    // The partner pays 80 % of the difference: 1,000,000 against 600,000 gives 320,000. The
    // subtraction runs in 64 bits so that large values cannot overflow.
    fileSwap(w, st, c, 0, truncInt((long double)(int64_t(valueOf(own)) - valueOf(wanted)) * 0.8L));
}

void offerSwapForBetter(World& w, PlannerState& st, bool& offeredToUser) {
    Ttym& club = w.leagueTeams[size_t(st.team)];
    // An unused rank holds 0 and so reads players[0]; leftover data there would compete with the
    // real reserves.
    club.players[0] = Thrac{};
    st.targetPosition = targetPositionOf(lineAverages(club));
    // An average of 40 gives the window 41 to 42; near the top the caps act, and 49 gives 48 to
    // 50.
    st.skillFloor = std::min(st.teamAverage + 1, 48);
    st.skillCeiling = std::min(st.teamAverage + 2, 50);

    // The strongest of the weak reserves of that position, strongest first.
    for (int32_t e = 1; e <= 5; ++e) st.rankedSlots[size_t(e)] = 0;
    for (int32_t j = kFirstSubstituteSlot; j <= kSquadSize; ++j) {
        const Thrac& p = club.players[size_t(j)];
        if (p.name.empty() || p.position.str() != st.targetPosition || isOutsideLoan(p) ||
            !isRegularPlayer(p) || skillAverage(p) >= st.skillFloor || hasMovedThisSeason(p) ||
            !isPlayerFreeForDeal(w, st.team, j))
            continue;
        // Insertion into a sorted list of five: a stronger player pushes the weaker ones back and
        // the fifth drops out. On equal skill sums the lower squad slot stays ahead.
        for (int32_t e = 1; e <= 5; ++e)
            if (playerSkillSum(club.players[size_t(st.rankedSlots[size_t(e)])]) < playerSkillSum(p)) {
                for (int32_t m = 5; m > e; --m) st.rankedSlots[size_t(m)] = st.rankedSlots[size_t(m - 1)];
                st.rankedSlots[size_t(e)] = j;
                break;
            }
    }
    // Ranks fill from the front, so an empty first one means no reserve qualified; without this
    // return the draw below would not end.
    if (st.rankedSlots[1] == 0) return;
    int32_t e = 0;
    do e = 1 + rng().next(5);
    while (st.rankedSlots[size_t(e)] == 0);
    st.offeredPlayerSlot = st.rankedSlots[size_t(e)];

    collectPartners(w, st, true, offeredToUser);
    if (firstFreeSwapSlot(club) == 0 || st.dealCandidates.empty()) return;
    const DealCandidate c = st.dealCandidates[size_t(rng().next(int32_t(st.dealCandidates.size())))];
    const Thrac& own = club.players[size_t(st.offeredPlayerSlot)];
    const Thrac& wanted = w.leagueTeams[size_t(c.team)].players[size_t(c.player)];
    // Here the own club pays 120 % of the difference: 900,000 wanted against 400,000 offered costs
    // it 600,000.
    fileSwap(w, st, c, truncInt((long double)(int64_t(valueOf(wanted)) - valueOf(own)) * 1.2L), 0);
}

}  // namespace kvr
