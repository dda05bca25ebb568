#include "mainscreen/continue_press.h"

#include "mainscreen/save_slots.h"
#include "season/season_end.h"
#include "season/season_seams.h"

namespace kvr {

void installSeasonEnd() {
    seasonSeams().endSeason = [](World& w) { endSeason(w, {autosaveAtSeasonEnd, autosaveAtSeasonStart}); };
}

ContinueResult continuePress(const ContinueOptions& options) {
    if (!seasonSeams().endSeason) installSeasonEnd();
    return pressContinue(world(), options);
}

}  // namespace kvr
