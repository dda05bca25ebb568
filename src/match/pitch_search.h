#pragma once
// The pairing of a line with the line that faces it, without the engine: which players of the
// defending side would challenge a player of the attacking side. The engine draws one of them
// before each duel; the interaction screen draws the lines between all of them.
#include <array>
#include <cstdint>

#include "match/match_view.h"
#include "world/records.h"

namespace kvr {

struct Challengers {
    // Up to three, in the order the pairing assigns them; the defender's column in his own grid
    // (row 6 - the challenged player's row) and his squad slot.
    std::array<int, 3> columns{};
    std::array<int8_t, 3> slots{};
    int count = 0;
};

// The challengers of the attacking side's player in (column, row): direct opponents first, then
// neighbours, the defenders no attacker took shared out among the nearest attackers. None for a
// cell off the grid or when the facing row of the defending side is empty.
Challengers listChallengers(const Grid& attackers, const Grid& defenders, int column, int row);

// A team's starters on its grid: the available players (neither sent off nor injured) of slots
// 2..11 in slot order, forwards in row 1, midfielders in row 3, defenders in row 5, a line of n
// spread over the columns 4; 3, 5; 3, 4, 5; 1, 3, 5, 7; 1, 3, 4, 5, 7.
Grid formationGridOf(const Ttym& team);

}  // namespace kvr
