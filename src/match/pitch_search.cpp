// Receivers of a pass or cross, and the defender who faces a player on the grid.
#include "match/pitch_search.h"

#include <algorithm>

#include "match/match_engine.h"

namespace kvr {

// Lists the occupied cells of the side's grid that a pass of the given distance can reach. Results
// start at index 1 and candidateCount is also the last used index. Distance 2 follows its own
// rules and returns early; other distances scan a rectangle around the ball.
void MatchEngine::collectCandidates(int side, int distance, int column, std::string_view mode, int row) {
    candidateCount = 0;
    for (int i = 1; i < static_cast<int>(candidates.size()); ++i) candidates[i] = candidates[0];
    const Grid& grid = pitchGrid[side];
    const int maxCandidates = static_cast<int>(candidates.size()) - 1;
    auto add = [&](int c, int r) {
        // Cells found after the list is full are dropped, so the search order decides which ones
        // stay. The pre-increment leaves entry 0 untouched, because the reset above copies it.
        if (candidateCount >= maxCandidates) return;
        candidates[++candidateCount] = CandidateCell{c, r};
    };
    // The bounds test comes before the grid access because callers pass rows off the grid: from
    // row 1 the row two ahead is -1, which simply counts as empty.
    auto occupied = [&](int c, int r) { return c >= 0 && c <= 8 && r >= 0 && r <= 6 && grid[c][r] != 0; };
    bool s = false, x = false, y = false;
    for (const char m : mode) {
        s |= m == 's';
        x |= m == 'x';
        y |= m == 'y';
    }

    if (distance == 2) {
        if (x || y) {
            // Sideways, only the nearest player on each side is taken, hence the break.
            for (int c = column + 1; c <= 8; ++c)
                if (occupied(c, row)) {
                    add(c, row);
                    break;
                }
            for (int c = column - 1; c >= 1; --c)
                if (occupied(c, row)) {
                    add(c, row);
                    break;
                }
        }
        if (x || s) {
            const int ahead = row - 2;
            if (column <= 3) {
                // From column 2 a player found in column 3 ends the search, so column 4 is left
                // out; from column 3 both can be added. The branch below mirrors this from column
                // 7 down.
                for (int c = 1; c <= 4; ++c) {
                    if (!occupied(c, ahead)) continue;
                    add(c, ahead);
                    if (c == 3 && column <= 2) break;
                }
            } else if (column >= 5) {
                for (int c = 7; c >= 4; --c) {
                    if (!occupied(c, ahead)) continue;
                    add(c, ahead);
                    if (c == 5 && column >= 6) break;
                }
            } else {
                for (int c = 3; c <= 5; ++c)
                    if (occupied(c, ahead)) add(c, ahead);
            }
        }
        return;
    }

    // The cells within the distance in both directions, columns first: "s" keeps the rows ahead
    // of the ball, "y" its own row.
    const int columnFrom = std::max(0, column - distance), columnTo = std::min(8, column + distance);
    int rowFrom = std::max(0, row - distance), rowTo = std::min(6, row + distance);
    // From row 0 this gives rowTo -1 and the loops find nothing.
    if (s) rowTo = std::min(rowTo, row - 1);
    if (y) {
        rowFrom = std::max(rowFrom, row);
        rowTo = std::min(rowTo, row);
    }
    for (int c = columnFrom; c <= columnTo; ++c) {
        for (int r = rowFrom; r <= rowTo; ++r) {
            if (grid[c][r] == 0 || (c == column && r == row)) continue;
            add(c, r);
        }
    }
}

// Pairs the whole attacking line, not just the asked player, because who shares a free defender
// depends on the neighbours. Columns 0 and 8 pass the range test but take no part in the pairing,
// so they give an empty result.
Challengers listChallengers(const Grid& attackers, const Grid& defenders, int column, int row) {
    Challengers result;
    if (row < 0 || row > 6 || column < 0 || column > 8) return result;
    // The two grids face each other: the attacker in column 3, row 1 meets the defender in column
    // 5, row 5.
    const int defenderRow = 6 - row;
    bool marked[9] = {};
    int places[9][3] = {};
    int placeCount[9] = {};
    auto inRange = [](int c) { return c >= 1 && c <= 7; };
    auto defenderAt = [&](int j) { return inRange(j) && defenders[j][defenderRow] != 0; };
    auto attackerAt = [&](int i) { return inRange(i) && attackers[i][row] != 0; };
    // Puts defender column j in attacker i's next free place; false when the three are taken.
    auto assign = [&](int i, int j) {
        if (placeCount[i] >= 3) return false;
        places[i][placeCount[i]++] = j;
        return true;
    };

    // For attacker column 3 the direct opponent is column 5, then columns 4 and 6, and only if
    // neither is there columns 3 and 7. Marks are not checked here, so one defender can face
    // several attackers.
    for (int i = 1; i <= 7; ++i) {
        if (!attackerAt(i)) continue;
        if (defenderAt(8 - i)) {
            assign(i, 8 - i);
            marked[8 - i] = true;
            continue;
        }
        bool any = false;
        for (int j : {7 - i, 9 - i})
            if (defenderAt(j) && assign(i, j)) {
                marked[j] = true;
                any = true;
            }
        if (!any)
            for (int j : {6 - i, 10 - i})
                if (defenderAt(j) && assign(i, j)) marked[j] = true;
    }

    // Defender column 5 is offered to attackers 2 and 4, then 1 and 3. Attacker 3 as direct
    // opponent would already have marked him in the first pass.
    for (int j = 1; j <= 7; ++j) {
        if (!defenderAt(j) || marked[j]) continue;
        // The nearer attacker marks the defender as used; the farther one only shares him.
        auto offer = [&](int i, bool markIt) {
            if (!attackerAt(i)) return;
            if (markIt) marked[j] = true;
            if (!assign(i, j)) marked[j] = false;
        };
        offer(7 - j, true);
        offer(9 - j, false);
        if (!marked[j]) {
            offer(6 - j, true);
            offer(10 - j, false);
        }
    }

    result.count = placeCount[column];
    for (int k = 0; k < result.count; ++k) {
        result.columns[size_t(k)] = places[column][k];
        result.slots[size_t(k)] = defenders[places[column][k]][defenderRow];
    }
    return result;
}

// Answers 0 when nobody faces the player, and then draws no random number. The expression 3 -
// defendingSide turns side 1 into 2 and 2 into 1.
int MatchEngine::pickDefender(int defendingSide, int column, int row) {
    const Challengers c =
        listChallengers(pitchGrid[3 - defendingSide], pitchGrid[defendingSide], column, row);
    if (c.count == 0) return 0;
    return c.slots[size_t(rng.next(c.count))];
}

}  // namespace kvr
