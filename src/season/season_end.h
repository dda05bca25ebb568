#pragma once
// The end of a season, run by continue on the season's last day: the season's figures, the
// season-end autosave, the computer clubs' budgets, the stadium fund, the world's pass, the
// statistics reset and squad refresh, the new season's record and set-up, and the season-start
// autosave.
#include <functional>

#include "world/world_state.h"

namespace kvr {

// The two autosaves of a season's end (the saved game sits above the season): each answers
// whether it saved, and reports its own failure; the season's end goes on either way.
struct SeasonEndSaves {
    std::function<bool(World&)> atSeasonEnd;    // before anything changes
    std::function<bool(World&)> atSeasonStart;  // once the new season is set up
};

// The question about the user's stadium fund: "Ne" puts the money back into his account.
void askAboutStadiumFund(World& w);

void endSeason(World& w, const SeasonEndSaves& saves = {});

}  // namespace kvr
