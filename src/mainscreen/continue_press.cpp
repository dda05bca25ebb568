/*
 * Runs one continue press through runAllOrNothing, first making sure that a season end is
 * installed, so the last day has its step.
 */
#include "mainscreen/continue_press.h"

#include "mainscreen/all_or_nothing.h"
#include "mainscreen/save_slots.h"
#include "season/season_end.h"

namespace kvr {

void installSeasonEnd(const EndSeasonStep& first) {
    installEndSeason([first](World& w) {
        if (first) first(w);
        endSeason(w, {autosaveAtSeasonEnd, autosaveAtSeasonStart});
    });
}

ContinueResult continuePress(const ContinueOptions& options,
                             const std::function<void(const ContinueResult&)>& inside) {
    if (!endSeasonInstalled()) installSeasonEnd();
    World& w = world();
    // With 300 days, index 299 counts as the last. The empty test matters, since size - 1 would be
    // -1 and match index 0.
    const bool lastDay = !w.calendar.empty() && w.dayIndex >= int32_t(w.calendar.size()) - 1;
    return runAllOrNothing(w, lastDay ? PressKind::seasonEnd : PressKind::days, [&] {
        const ContinueResult result = pressContinue(w, options);
        if (inside) inside(result);
        return result;
    });
}

}  // namespace kvr
