#pragma once
// What the steps of a season day share: the clubs of the user's league, the calendar around today
// and the score by which squads are ordered.
#include <cstdint>
#include <string>

#include "world/records.h"
#include "world/world_state.h"

namespace kvr {

// N: the clubs of the user's league in the active slots 1..N (never beyond slot 24).
int32_t activeClubCount(const World& w);
// The calendar day at the index; nullptr outside the calendar.
const TCalendarDay* calendarDayAt(const World& w, int32_t index);
// Its code; empty outside the calendar.
std::string dayCodeAt(const World& w, int32_t index);
// The player's score for the order of a squad: 2 x form modifier + FS + TS.
int32_t squadScore(const Thrac& p);
// Two players of one position letter (the squad orders compare thousands of pairs a day).
inline bool samePosition(const Thrac& a, const Thrac& b) {
    const std::string& x = a.position.str();
    const std::string& y = b.position.str();
    return x.size() == y.size() && (x.empty() || x[0] == y[0]);
}
// Exchanges two squad slots.
void swapSlots(Ttym& team, int a, int b);
// The running season's history record; nullptr when the career has none for it.
Tsezona* runningSeason(World& w);

}  // namespace kvr
