/*
 * Bounds-checked lookups of the calendar and the seasons, with the club count and the squad
 * ordering helpers; an index outside its list gives nullptr or an empty code.
 */
#include "season/day_helpers.h"

#include <algorithm>
#include <utility>

namespace kvr {

// A negative count becomes 0, so a loop over slots 1..N does not run at all.
int32_t activeClubCount(const World& w) {
    return std::clamp<int32_t>(w.currentLeague.clubCount, 0, 24);
}

const TCalendarDay* calendarDayAt(const World& w, int32_t index) {
    if (index < 0 || size_t(index) >= w.calendar.size()) return nullptr;
    return &w.calendar[size_t(index)];
}

std::string dayCodeAt(const World& w, int32_t index) {
    const TCalendarDay* day = calendarDayAt(w, index);
    return day ? day->code.str() : std::string();
}

int32_t squadScore(const Thrac& p) {
    return 2 * formToModifier(p.form) + p.fs + p.ts;
}

void swapSlots(Ttym& team, int a, int b) {
    std::swap(team.players[size_t(a)], team.players[size_t(b)]);
}

Tsezona* runningSeason(World& w) {
    if (w.seasonIndex < 0 || size_t(w.seasonIndex) >= w.seasons.size()) return nullptr;
    return &w.seasons[size_t(w.seasonIndex)];
}

}  // namespace kvr
