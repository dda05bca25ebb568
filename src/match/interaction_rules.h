#pragma once
// The interaction screen without the screen: both teams' available starters placed on one pitch,
// the home starters joined to the away players who would challenge them in a duel (the engine's
// pairing), the colour of each pairing for the user's side, and the bench.
#include <array>
#include <cstdint>
#include <vector>

#include "match/match_view.h"
#include "match/pitch_geometry.h"
#include "world/records.h"

namespace kvr {

// The vertical place of player k (from 0) of a line of n (1..6): m + k x step - 40, m = 300,
// 200, 150, 85, 60, 46 by n and step = (600 - 2m) div (n - 1).
int interactionLineOffset(int k, int n);

struct InteractionFigure {
    int slot = 0;
    PitchPoint at;  // the 60 x 60 figure's top-left corner on the pitch picture
};
// A team's available starters of slots 2..11 in slot order: defenders at x 80, midfielders 345,
// forwards 610; the away team mirrored to face the home team from the right.
std::vector<InteractionFigure> interactionFigures(const Ttym& team, bool away);

enum class PairingColour { grey, green, red };
struct Pairing {
    int homeSlot = 0;
    int awaySlot = 0;
    PairingColour colour = PairingColour::grey;
};
// Every home starter with each away player who challenges him. userSide: 0 home, 1 away, -1
// neither (all grey); the user's player is green when his ratingMix90to10 is at least 0.6 above
// his opponent's, red when at least 0.6 below.
std::vector<Pairing> interactionPairings(const Ttym& home, const Ttym& away, int userSide);

// The line between a home figure and an away figure: from the home figure's right middle to the
// away figure's left middle, moved 10 pixels towards each other at the ends when they lie more
// than 25 pixels apart vertically.
std::pair<PitchPoint, PitchPoint> pairingLine(PitchPoint homeFigure, PitchPoint awayFigure);

}  // namespace kvr
