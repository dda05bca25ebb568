#include "mainscreen/continue_press.h"

#include "mainscreen/save_slots.h"
#include "season/season_end.h"

namespace kvr {

void installSeasonEnd() {
    installEndSeason([](World& w) { endSeason(w, {autosaveAtSeasonEnd, autosaveAtSeasonStart}); });
}

ContinueResult continuePress(const ContinueOptions& options) {
    if (!endSeasonInstalled()) installSeasonEnd();
    return pressContinue(world(), options);
}

}  // namespace kvr
