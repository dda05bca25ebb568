#pragma once
// The main game screen's continue button without its screen: one press advances the world (the
// season's continue loop) and says what happened. The main screen puts its redraw, the closing of
// the wait screen the day advance showed, the career overview and the quit questions around it.
#include <functional>

#include "season/continue_loop.h"

namespace kvr {

// Puts the end of the season, with its two autosaves, behind the continue loop's last day;
// `first` (the tests' checks of the last day) runs before it.
void installSeasonEnd(const EndSeasonStep& first = {});

// One press on the running world, all or nothing: an error inside it leaves the game and its files
// as they were and raises UndonePress (mainscreen/all_or_nothing.h). `inside` runs last within the
// press: the screen's redraw after a season's end, with what the redraw judges and saves.
ContinueResult continuePress(const ContinueOptions& options = {},
                             const std::function<void(const ContinueResult&)>& inside = {});

}  // namespace kvr
