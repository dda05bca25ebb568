#pragma once
// The market's daily step on league ("l") and pre-season ("p") days: the computer clubs' planning
// (twice, in passes "t" and "o", on league days only), then every open negotiation of the league
// moves as far as it goes today, then the day's transfers are ordered by fee.
#include <cstdint>

#include "world/world_state.h"

namespace kvr {

// What a step reports beyond the world: how often a slot reached its bound of steps.
struct BusinessDayReport {
    int32_t boundsReached = 0;
};

// At most this many steps of one slot on one day; a real chain of packed negotiations needs ten.
inline constexpr int32_t kStepsPerSlotAndDay = 21;

BusinessDayReport runBusinessDay(World& w);

// The day's transfers by fee, highest first; equal fees in the order they happened.
void sortDailyTransfers(World& w);

// One planner call for league slot `team` (1..N) in pass `planMode` ('t' or 'o'): board income and
// salaries ("t"), the market list (the last club in "o"), the club's own planning, the clean-up of
// listings whose players may no longer leave, the transfers between computer clubs (the last club
// in "o"), and the market list's end with the league season.
void planClubEconomy(World& w, int32_t team, char planMode);

// The listings of computer clubs whose players may no longer leave are removed.
void cleanUpListings(World& w);

// After the last league round: every purchase and swap of the league runs to its end, every sale
// with a bidder too, and bare listings are removed. A slot that does not end within its bound is
// freed and logged; returns how many were.
int32_t closeMarketForSeason(World& w);

}  // namespace kvr
