// The incident: a foul away from the ball, with a card and possibly an injury.
#include "match/match_engine.h"
#include "world/development.h"

namespace kvr {

namespace {

// Line rows: random(6) picks the fouled player's line 0..1 defence, 2..4 midfield, 5 attack;
// the fouler's 0..2 defence, 3..4 midfield, 5 attack.
int fouledRow(int r) {
    return r <= 1 ? 5 : r <= 4 ? 3 : 1;
}
int foulerRow(int r) {
    return r <= 2 ? 5 : r <= 4 ? 3 : 1;
}

}  // namespace

int MatchEngine::drawFromRow(int side, int row) {
    collectCandidates(side, 8, 0, "y", row);
    const CandidateCell cell = candidates[rng.next(candidateCount) + 1];
    return pitchGrid[side][cell.column][cell.row];
}

void MatchEngine::playIncident(int s) {
    const int o = 3 - s;
    refreshFormation();
    pitchGrid = formationGrid;

    // The draw is repeated while the fouler is already booked or a drawn line is empty. It could
    // never end when nobody of the fouling side on the grid is unbooked, or when either side has
    // nobody on the grid: then there is no incident.
    bool anyFouled = false, anyFouler = false;
    for (int c = 0; c <= 8; ++c)
        for (int r = 0; r <= 6; ++r) {
            anyFouled |= pitchGrid[s][c][r] != 0;
            const int slot = pitchGrid[o][c][r];
            anyFouler |= slot != 0 && !player(o, slot).bookedInMatch;
        }
    if (!anyFouled || !anyFouler) return;
    int fouled = 0, fouler = 0;
    do {
        fouled = drawFromRow(s, fouledRow(rng.next(6)));
        fouler = drawFromRow(o, foulerRow(rng.next(6)));
    } while (fouled == 0 || fouler == 0 || player(o, fouler).bookedInMatch);

    ++player(o, fouler).fouls;
    ++currentMatch.sides[o].defensiveDuels;
    ++currentMatch.sides[o].defensiveFouls;

    if (rng.next(40) == 0 && canLoseStarter(o, fouler) && !redCardGiven[o]) {
        recordRedCard(o, fouler);
        if (!silent() && !assistantMode && isUserSide(o)) openMatchTacticsInTick(o);
    } else {
        recordYellowCard(o, fouler);
    }

    if (injuriesAllowed() && rng.next(30) == 0 && canLoseStarter(s, fouled) && !injuryGiven[s]) {
        injuryGiven[s] = true;
        recordInjury(s, fouled, randomInjuryWeeks(true, rng));
        if (!silent() && !assistantMode && isUserSide(s)) openMatchTacticsInTick(s);
    }

    refreshFormation();
    setPieceTakers();
    pitchGrid = formationGrid;
    forcedSubstitutions();
}

}  // namespace kvr
