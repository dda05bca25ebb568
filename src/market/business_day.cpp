/*
 * Moves the transfer market on by one day. runBusinessDay clears the day's shared state, runs the
 * planning passes, steps the open negotiations and sorts the day's transfers. Planning comes
 * first, so a deal opened today can already be stepped today. The deals sit in slots of
 * w.leagueTeams which the step functions change in place, so the loops read a slot anew before
 * each step. closeMarketForSeason drains the same slots at the season's end with a larger bound.
 */
#include "market/business_day.h"

#include <algorithm>
#include <string>

#include "market/board_economy.h"
#include "market/club_planner.h"
#include "market/deal_helpers.h"
#include "market/market_list.h"
#include "market/negotiation_slots.h"
#include "market/purchase_step.h"
#include "market/sale_step.h"
#include "market/season_schedule.h"
#include "market/swap_step.h"
#include "market/world_transfers.h"
#include "world/debug_log.h"
#include "world/frame_state.h"
#include "world/lookups.h"
#include "world/squad_tactics.h"
#include "world/ui_port.h"

namespace kvr {

namespace {

// Enough for ten packed negotiations of several steps each.
constexpr int32_t kClosingSteps = 100;

// Clamped to 0..24, so a broken count can't send the loops past the league's slots.
int32_t clubCount(const World& w) {
    return std::clamp<int32_t>(w.currentLeague.clubCount, 0, 24);
}

bool isLeagueDay(const World& w) {
    return w.dayIndex >= 0 && size_t(w.dayIndex) < w.calendar.size() &&
           w.calendar[size_t(w.dayIndex)].code == "l";
}

// Names who and what a slot deals with, not its state: a step that only changes the state leaves
// the signature as it was.
std::string signature(const PurchaseSlot& s) {
    return s.player + "|" + s.club + "|" + s.league;
}
std::string signature(const SwapSlot& s) {
    return s.ownPlayer + "|" + s.partnerPlayer + "|" + s.club + "|" + s.league;
}

void planningPass(World& w, char planMode) {
    const int32_t n = clubCount(w);
    // The empty player of slot 0 is restored in every club before the day check, so this happens
    // on days without planning too.
    for (int32_t i = 1; i <= n; ++i) w.leagueTeams[size_t(i)].players[0] = Thrac{};
    if (!isLeagueDay(w)) return;
    for (int32_t i = 1; i <= n; ++i) planClubEconomy(w, i, planMode);
}

// Steps a slot while `open` holds and its signature changed since the last step, at most the bound.
template <typename Open, typename Sign, typename Step>
void stepWhileMoving(BusinessDayReport& report, const char* kind, int32_t team, int32_t slot, Open open,
                     Sign sign, Step step) {
    // A signature holds at least its separators and so differs from this empty text, which gives
    // an open slot its first step.
    std::string remembered;
    for (int32_t steps = 0; open() && sign() != remembered; ++steps) {
        // Tested before the step: 21 steps may run, and the bound is reported only if the slot
        // would still move after them.
        if (steps == kStepsPerSlotAndDay) {
            ++report.boundsReached;
            debugLog({"Step bound reached:", kind, std::to_string(team), std::to_string(slot), sign()});
            return;
        }
        remembered = sign();
        // Only the remembered text of a purchase loses its "*". A player whose name holds one
        // therefore never compares equal, and his purchase goes on stepping until it closes, its
        // offer is answered or the bound is reached.
        if (kind[0] == 'P') std::erase(remembered, '*');
        step();
    }
}

void advanceNegotiations(World& w, BusinessDayReport& report) {
    const int32_t n = clubCount(w);
    for (int32_t i = 1; i <= n; ++i) {
        Ttym& club = w.leagueTeams[size_t(i)];
        for (int32_t j = 1; j <= kSaleSlots; ++j) {
            // The reference is to the slot, not to one deal. When a deal ends and the next one
            // moves up into the slot, the signature changes and that deal is stepped today as
            // well.
            const SaleSlot& sale = club.sales[size_t(j)];
            stepWhileMoving(
                report, "Sale", i, j, [&] { return sale.state > 1; }, [&] { return signature(sale); },
                [&] { stepSaleSlot(w, i, j); });
            const PurchaseSlot& purchase = club.purchases[size_t(j)];
            // Cleared for each purchase slot, since an answer left from the slot before would keep
            // this one from being stepped at all.
            w.negotiation.marketOfferAnswered = false;
            stepWhileMoving(
                report, "Purchase", i, j,
                [&] { return !w.negotiation.marketOfferAnswered && purchase.state > 0; },
                [&] { return signature(purchase); }, [&] { stepPurchaseNegotiation(w, i, j); });
            // There are fewer swap slots than sale slots, so the shared index must stop here for
            // swaps.
            if (j > kSwapSlots) continue;
            const SwapSlot& swap = club.swaps[size_t(j)];
            stepWhileMoving(
                report, "Swap", i, j, [&] { return swap.state > 0; }, [&] { return signature(swap); },
                [&] { stepSwapNegotiation(w, i, j); });
        }
    }
}

}  // namespace

BusinessDayReport runBusinessDay(World& w) {
    BusinessDayReport report;
    if (!w.simulationMode) {
        uiPort().beginWaitScreen(0);
        uiPort().repaintWaitScreen();
    }
    // Both resets come before planning, which is the first part of the day that can add bids and
    // transfers.
    w.negotiation.outsideBidActive = false;
    w.dailyTransfers.clear();

    setActivityCode("BYZ_1");
    planningPass(w, 't');
    setActivityCode("BYZ_2");
    planningPass(w, 'o');

    setActivityCode("BYZ_3");
    advanceNegotiations(w, report);

    setActivityCode("BYZ_4");
    sortDailyTransfers(w);
    return report;
}

void sortDailyTransfers(World& w) {
    std::stable_sort(w.dailyTransfers.begin(), w.dailyTransfers.end(),
                     [](const TTransferRecord& a, const TTransferRecord& b) { return a.fee > b.fee; });
}

void cleanUpListings(World& w) {
    for (int32_t m = 1; m <= clubCount(w); ++m) {
        if (m == w.userTeamSlot) continue;
        Ttym& club = w.leagueTeams[size_t(m)];
        // Backwards, because a removal moves the later slots up; going forwards would skip the
        // listing that moved into j.
        for (int32_t j = kSaleSlots; j >= 1; --j) {
            const SaleSlot& s = club.sales[size_t(j)];
            if (s.state != 1 || s.player.empty()) continue;
            // By the stored name first: the search by display name makes a text per player.
            int32_t p = squadSlotOfStoredName(club, s.player);
            if (p == 0) p = playerSlotByName(club, s.player.str());
            if (!canPlayerLeave(p, club)) removeSaleSlot(club, j);
        }
    }
}

void planClubEconomy(World& w, int32_t team, char planMode) {
    const int32_t n = clubCount(w);
    const bool last = team == n;
    // Starts false for each call, so an offer made to the user while one club plans does not limit
    // the next club's call.
    bool offeredToUser = false;
    if (planMode == 't') runBoardEconomy(w, team);
    if (!w.mezinObchod && planMode == 'o' && last) runMarketListSchedule(w);
    if (!w.mezinObchod && !leagueSeasonOver(w)) {
        planClubTransfers(w, team, planMode, offeredToUser);
        cleanUpListings(w);
        // Waits for the last club in pass "o", when every club before it has had its planning.
        if (planMode == 'o' && last) runWorldTransfers(w);
        w.leagueTeams[0] = emptyTeam;
        w.workTeam = emptyTeam;
    }
    // Stands outside the season test above, since the list has to be cleared just when the last
    // round has been played.
    if (leagueRoundsPlayed(w) == leagueRoundsInSeason(w)) clearMarketList(w);
}

int32_t closeMarketForSeason(World& w) {
    int32_t forced = 0;
    auto runOut = [&](const char* kind, int32_t team, int32_t slot, auto open, auto step, auto release) {
        for (int32_t steps = 0; open(); ++steps) {
            if (steps == kClosingSteps) {
                debugLog({"Negotiation forced to end:", kind, std::to_string(team), std::to_string(slot)});
                release();
                ++forced;
                return;
            }
            step();
        }
    };
    for (int32_t i = 1; i <= clubCount(w); ++i) {
        Ttym& club = w.leagueTeams[size_t(i)];
        for (int32_t s = 1; s <= kSaleSlots; ++s) {
            // A purchase is run out before the sale of the same index; each is stepped until its
            // slot is free, including deals that move up into it.
            runOut(
                "Purchase", i, s, [&] { return club.purchases[size_t(s)].state > 0; },
                [&] { stepPurchaseNegotiation(w, i, s); }, [&] { removePurchaseSlot(club, s); });
            runOut(
                "Sale", i, s, [&] { return club.sales[size_t(s)].state >= 2; },
                [&] { stepSaleSlot(w, i, s); }, [&] { removeSaleSlot(club, s); });
            // Blanked in place instead of removed: the later slots stay where they are, so the
            // ascending loop passes over none of them.
            if (club.sales[size_t(s)].state == 1) club.sales[size_t(s)] = SaleSlot{};
            if (s > kSwapSlots) continue;
            runOut(
                "Swap", i, s, [&] { return club.swaps[size_t(s)].state > 0; },
                [&] { stepSwapNegotiation(w, i, s); }, [&] { removeSwapSlot(club, s); });
        }
    }
    return forced;
}

}  // namespace kvr
