#pragma once
// The upkeep every club of the user's league receives once a day after its matches: healing and
// tomorrow's availability, the last day's work, the computer clubs' squad order, values, career
// rows, condition and form, the asking prices of the user's listed players and the main screen's
// picture; the weekly countdown of absences; the stadium's building step; and the two player
// events the season's steps report.
#include <cstdint>
#include <string_view>

#include "world/records.h"
#include "world/world_state.h"

namespace kvr {

void dailyUpkeep(World& w);
// One week of injury off everyone who did not play today (league, pre-season and national days).
void countDownAbsences(World& w);
// 500 seats for every club with money in its stadium fund (40,000 a step), shared stadiums alike.
void buildStadiumStep(World& w);
// Draws the main screen's picture, "main1".."main11", into w.mainScreenBackground.
void pickMainScreenBackground(World& w);

// The player's injury as a new one (from a match or training) or as a change (healing, countdown).
void reportInjury(const Thrac& player, const Ttym& team, bool fromMatch);
// Adds `amount` to FS ("fs") or TS (any other text) and reports the new value.
void changeSkill(Thrac& player, const Ttym& team, std::string_view skill, int32_t amount);

}  // namespace kvr
