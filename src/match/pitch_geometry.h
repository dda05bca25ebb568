#pragma once
// Where things stand on the animated pitch: the attacked half of the pitch, 670 x 448 pixels, x to
// the right and y downwards. Side 1 (home) attacks to the right, side 2 to the left; the picture
// of the pitch is mirrored for side 1's attacks (orientation 1) and every figure then stands 70
// pixels further left. Players are 60 x 60 shirts placed by their top-left corner; a player's
// ball lies at his lane offset and 40 below. Pure functions: the pitch view composes its frames
// from them and the tests check them without a screen.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "match/match_view.h"

namespace kvr {

inline constexpr int kPitchWidth = 670;
inline constexpr int kPitchHeight = 448;

struct PitchPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PitchPoint&) const = default;
};

struct PitchCell {
    int column = 0;
    int row = 0;
    bool operator==(const PitchCell&) const = default;
};

// Row r of a grid belongs to line r div 2 + 1: 1 the forwards (row 1), 2 the midfielders (row 3),
// 3 the defenders (row 5).
inline int lineOfRow(int row) {
    return row / 2 + 1;
}
// x of a line: side 1 690 - 190 x line, side 2 190 x line - 10, both 70 less in orientation 1.
int lineX(int side, int line, int orientation);
// Where a player of the side carries the ball, right of his shirt's left edge: 30 side 1, 10 side 2.
int laneOffset(int side);
int ballX(int side, int line, int orientation);
// y of a cell: the occupied cells of its row (columns 1..7, a slot above 0) spread over 520 pixels
// when there are more than three, else over 400; side 2's columns run from the bottom up.
int playerY(const Grid& grid, int side, int column, int row);
int ballY(const Grid& grid, int side, int column, int row);
// A cell's shirt corner and its ball.
PitchPoint playerPoint(const Grid& grid, int side, int column, int row, int orientation);
PitchPoint ballPoint(const Grid& grid, int side, int column, int row, int orientation);
template <typename T>
T selectBySide(int side, T a, T b) {
    return side == 1 ? a : b;
}

// ---- Set-ups of a lofted ball and a shot ----
// Up to three players of the other side who face the carrier of (column, row): the facing cell
// first, then outwards, towards the goal side for a shot (-1 below column 5) and a lofted ball
// (+1 above column 3). Cells of the other side's grid.
std::vector<PitchCell> facingOpponents(const Grid& other, int column, int row, bool shot);
// The shirt corners of the listed opponents: one under another, 54 apart, beside the carrier's
// ball (34 to its right for side 1, 74 to its left for side 2), starting 94 above it (2 at the
// least) and moved up when the column would reach below 446.
std::vector<PitchPoint> facingPlaces(PitchPoint carrierBall, int side, int count);

// ---- Lofted balls ----
struct LoftedTarget {
    PitchPoint point;
    bool receiver = true;  // a team-mate takes it (columns 1..7)
};
// The ball point of the target cell; aimed at column 0 or 8 the ball goes out over the touchline
// (y 3 or 425) 100 pixels further towards the goal, and nobody receives it.
LoftedTarget loftedTarget(const Grid& grid, int side, int row, int column, int orientation);

// ---- Shots ----
// Where a shot goes: outcome -1 with miss kind 4 the goal, 0 or -2 the goalkeeper, -1 with kind 2
// or 3 wide over the upper side of the goal, 5 or 6 wide over the lower side.
PitchPoint shotTarget(int side, int outcome, int missKind, int shooterColumn, int ballWidth);
struct Rebound {
    PitchPoint to;
    int cornerSide = 0;  // 1 when the ball ends in the lower half (y above 223)
};
// A parried shot runs on to a corner: the upper one from columns 1..3, the lower one from 5..7,
// from column 4 the one the coin gives.
Rebound parriedRebound(int side, int shooterColumn, bool lowerOnCoin, int ballWidth);
// The goal and the goalkeeper's hands of the attacked goal.
PitchPoint goalPoint(int attackingSide);
PitchPoint keeperCatchPoint(int attackingSide);
// The defending goalkeeper's shirt corner, and the net's.
PitchPoint keeperPlace(int attackingSide);
PitchPoint netPlace(int orientation);

// ---- Ball flights (the points after each step; the start is not repeated) ----
// Straight: ceil(distance / 12) steps, twice as many without the net over the ball.
std::vector<PitchPoint> straightPath(PitchPoint from, PitchPoint to, bool withNet);
// A quarter circle, above the straight line for a flight to the right: ceil(distance / 12)
// steps, twice as many when not fast; reverse bends it the other way.
std::vector<PitchPoint> arcPath(PitchPoint from, PitchPoint to, bool fast, bool reverse);
// The arc in ceil(distance / 8) x 2 steps, with the goalkeeper standing for the first half and
// coming out to end.x - 20 in the second.
struct KeeperStep {
    PitchPoint ball;
    int keeperX = 0;
};
std::vector<KeeperStep> keeperPath(PitchPoint from, PitchPoint to, int keeperStartX, bool reverse);

// ---- Tackles and runs ----
struct TacklePath {
    bool found = false;             // the defender stands in the facing row
    std::vector<PitchPoint> steps;  // his shirt corner after each step
    PitchPoint ball;                // the ball rests at the carrier's
    PitchPoint wonBall;             // where the ball goes when he wins it
};
// The defender of the other side runs from his cell to beside the carrier, 6 pixels a step.
TacklePath tacklePath(const SideGrids& grid, int sideInPossession, int carrierRow, int carrierColumn,
                      int defenderSlot, int orientation);
inline constexpr int kRunSteps = 30;
// 30 steps from one point to another (both ends included in the last step).
std::vector<PitchPoint> runPath(PitchPoint from, PitchPoint to);
// The marker that an empty target cell holds while a run is drawn: it counts for playerY and is
// never drawn.
inline constexpr int8_t kRunMarker = 100;

// ---- Corners ----
inline constexpr int kCornerPlaces = 5;
struct CornerLayout {
    PitchPoint flag;                             // the corner-flag icon's corner
    std::array<PitchPoint, 5> defenders{};       // the listed defenders, k = 0..4
    std::array<PitchPoint, 5> attackers{};       // the listed attackers
    std::array<PitchPoint, 5> otherDefending{};  // the k-th other defender of the defending team
    std::array<PitchPoint, 5> otherAttacking{};  // the k-th other player of the attacking team
    PitchPoint taker;
    PitchPoint spot;  // the ball
    PitchPoint keeper;
};
CornerLayout cornerLayout(int attackingSide, int cornerSide, int flagWidth, int flagHeight);
// Where the ball goes for an outcome: the first flight's end, the second's (none for 0 and 1).
struct CornerFlight {
    PitchPoint first;
    bool second = false;
    PitchPoint secondTo;
    bool secondArc = false;  // a clearance arcs away; a header goes straight
};
CornerFlight cornerFlight(const CornerLayout& layout, int attackingSide, int cornerSide, int index,
                          int outcome);

// ---- Penalties ----
struct PenaltyLayout {
    PitchPoint keeper;
    PitchPoint kicker;
    PitchPoint spot;
};
PenaltyLayout penaltyLayout(int kickingSide);
// The kick's end for an outcome and the coins of its height; the saved ball's rebound (when the
// coin of 2 in 3 says so).
PitchPoint penaltyTarget(int kickingSide, int outcome, bool upperOnCoin);
PitchPoint penaltyRebound(int kickingSide, bool upperOnCoin);
inline constexpr PitchPoint kShootoutHomeCount{220, 30};
inline constexpr PitchPoint kShootoutAwayCount{380, 30};

// ---- Captions ----
// "name (team)", or "PENALTA (team)" for a penalty.
std::string captionText(std::string_view kind, std::string_view name, std::string_view team);
// How long a caption stays: substitutions 1000 ms, everything else 1500 ms.
int captionMs(std::string_view kind);
struct CaptionLayout {
    PitchPoint boxTopLeft;
    PitchPoint boxBottomRight;  // exclusive
    PitchPoint icon;
    PitchPoint text;
};
// The large caption at the foot of the pitch and the small panel of the event picture (284 x 222).
CaptionLayout largeCaptionLayout(int textWidth, int iconWidth, int iconHeight);
CaptionLayout smallCaptionLayout(int textWidth, int iconWidth, int iconHeight);

}  // namespace kvr
