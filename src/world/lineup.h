#pragma once
// Arranging a squad so that it can always be played, and handing out shirt numbers.
#include <array>
#include <cstdint>
#include <string>

#include "world/records.h"

namespace kvr {

// Picks a formation from the players available and arranges slots 1..30: goalkeeper, starters
// (defenders, midfielders, forwards), bench 12..16 (goalkeeper, defender, two midfielders,
// forward), reserves. A place of the eleven or the bench that no player can fill gets a generated
// filler whose name ends in "*0".
void autoLineup(Ttym& team);
// How many goalkeepers, defenders, midfielders and forwards autoLineup places in the eleven and on
// the bench, by the formation it would choose for the squad; a line with fewer players gets fillers.
std::array<int, 4> lineupPlaces(const Ttym& team);
// autoLineup of an active team, then the team roles are cleared; tells the user when asked to.
void repairLineup(int32_t slot, bool notify, const std::string& title);
// Clears duplicate numbers and those of players away on loan, then gives every numberless player
// the first free number that suits his position.
void assignShirtNumbers(Ttym& team);

}  // namespace kvr
