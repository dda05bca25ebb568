#pragma once
// The board's league goal of a club coach: a league place turned into a goal code, and its text.
// The set-ups ask with the expected place and a tolerance of 1, the season's rating with the
// reached place and 0.
#include <cstdint>
#include <string>

#include "world/world_state.h"

namespace kvr {

// Goal codes; 10 + i is a place in club competition i (index into clubCups).
enum SeasonGoal : int32_t {
    goalChampion = 1,
    goalPromotion = 2,
    goalTopPlaces = 3,
    goalMidTable = 4,
    goalAvoidRelegation = 5,
    goalSurprise = 6,
    goalClubCompetition = 10,
};

// The goal code of a place in the user's league (currentLeague).
int32_t seasonGoalCode(const World& w, int32_t place, int32_t tolerance);
// The text of a goal code: 1..6 their own texts, 10 and more the club competition's name; any
// other code (or a competition that does not exist) leaves the text as it was.
void seasonGoalText(const World& w, int32_t code, std::string& text);
std::string seasonGoalText(const World& w, int32_t code);

}  // namespace kvr
