/*
 * Turns grid cells, sides and outcomes into pixels for the animated pitch. A cell first becomes a
 * shirt corner through lineX and playerY, then a ball point through the lane offset and a drop of
 * 40; the path functions take two such points and list the steps between them. Results depend on
 * the arguments alone, so the calls need no order. The side picks one of two mirrored values in
 * most formulas, and the paths compute their last step at i equal to n, which puts it on the
 * target.
 */
#include "match/pitch_geometry.h"

#include <cmath>

namespace kvr {

namespace {

bool inColumns(int c) {
    return c >= 1 && c <= 7;
}

// Rounded up to whole pixels; the tiny subtraction keeps a length such as 5.0000000001 from
// becoming 6.
int distanceOf(PitchPoint a, PitchPoint b) {
    return int(std::ceil(std::hypot(double(b.x - a.x), double(b.y - a.y)) - 1e-9));
}

int roundPixel(double v) {
    return int(std::nearbyint(v));
}

// The point of an arc after angle phi of a total theta around centre c.
PitchPoint onArc(PitchPoint from, double cx, double cy, double phi) {
    // With y growing downwards, a positive phi turns counter-clockwise on the screen; arcThrough
    // picks the sign of theta to match.
    const double vx = from.x - cx, vy = from.y - cy;
    return {roundPixel(cx + vx * std::cos(phi) + vy * std::sin(phi)),
            roundPixel(cy + vy * std::cos(phi) - vx * std::sin(phi))};
}

struct Arc {
    double cx = 0, cy = 0, theta = 0;
};

// Finds the centre of the quarter circle through both points, half a chord's length off the
// chord's middle. The sign of theta follows the direction, so flights to the right and to the left
// both rise above the line. From (0,0) to (100,0) the centre is (50,50) and the top of the arc is
// about 21 pixels above the chord; reverse puts the centre at (50,-50).
Arc arcThrough(PitchPoint from, PitchPoint to, bool reverse) {
    constexpr double kQuarter = 3.14159265358979323846 / 2;
    Arc a;
    a.theta = from.x < to.x ? -kQuarter : kQuarter;
    if (reverse) a.theta = -a.theta;
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double k = 2 * std::tan(a.theta / 2);
    a.cx = (from.x + to.x) / 2.0 + dy / k;
    a.cy = (from.y + to.y) / 2.0 - dx / k;
    return a;
}

}  // namespace

int lineX(int side, int line, int orientation) {
    const int x = side == 1 ? 690 - 190 * line : 190 * line - 10;
    return orientation == 1 ? x - 70 : x;
}

int laneOffset(int side) {
    return (side % 2) * 20 + 10;
}

int ballX(int side, int line, int orientation) {
    return lineX(side, line, orientation) + laneOffset(side);
}

// Counts the occupied cells of the row (n) and the cell's rank among them (k). Three players on
// side 1 get a step of 400 / 4 and stand at 90, 190 and 290; four get 520 / 5 and stand at 34,
// 138, 242 and 346. An empty cell has rank 0 and lands one step outside the row, so a target cell
// has to be filled before it is asked for.
int playerY(const Grid& grid, int side, int column, int row) {
    if (row < 0 || row > 6) return 0;
    int n = 0, k = 0;
    const bool here = column >= 0 && column <= 8 && grid[column][row] > 0;
    for (int c = 1; c <= 7; ++c) {
        if (grid[c][row] <= 0) continue;
        ++n;
        if (here && c <= column) ++k;
    }
    const int span = n > 3 ? 520 : 400;
    const int m = side == 1 ? k : n - k + 1;
    return (520 - span) / 2 + (span / (n + 1)) * m - 70;
}

int ballY(const Grid& grid, int side, int column, int row) {
    return playerY(grid, side, column, row) + 40;
}

PitchPoint playerPoint(const Grid& grid, int side, int column, int row, int orientation) {
    return {lineX(side, lineOfRow(row), orientation), playerY(grid, side, column, row)};
}

PitchPoint ballPoint(const Grid& grid, int side, int column, int row, int orientation) {
    return {ballX(side, lineOfRow(row), orientation), ballY(grid, side, column, row)};
}

std::vector<PitchCell> facingOpponents(const Grid& other, int column, int row, bool shot) {
    std::vector<PitchCell> found;
    if (row < 0 || row > 6) return found;
    // The two grids are turned half round against each other: column 3, row 1 faces column 5, row
    // 5.
    const int r = 6 - row, c = 8 - column;
    const int d = shot ? (column < 5 ? -1 : 1) : (column > 3 ? 1 : -1);
    auto consider = [&](int col) {
        // The column test comes first because the search runs past the grid's edges. A shot from
        // column 3 starts at column 5 and tries 6, 4, 7, 3 and so on until three are found.
        if (found.size() < 3 && inColumns(col) && other[col][r] != 0) found.push_back({col, r});
    };
    consider(c);
    for (int i = 1; i <= 6; ++i) {
        consider(c - i * d);
        consider(c + i * d);
    }
    return found;
}

LoftedTarget loftedTarget(const Grid& grid, int side, int row, int column, int orientation) {
    LoftedTarget t;
    t.point = ballPoint(grid, side, column, row, orientation);
    if (column == 0 || column == 8) {
        // Over the touchline: the ball ends at the edge and runs on towards the goal.
        const bool top = (column == 0) == (side == 1);
        t.point.y = top ? 3 : 425;
        t.point.x += selectBySide(side, 100, -100);
        t.receiver = false;
    }
    return t;
}

std::vector<PitchPoint> facingPlaces(PitchPoint carrierBall, int side, int count) {
    std::vector<PitchPoint> places;
    const int x = carrierBall.x + 108 * (side % 2) - 74;
    int y = std::max(carrierBall.y - 94, 2);
    // Three shirts beside a ball at y 400 would start at 306 and end at 468, so they start at 284
    // instead.
    if (y + 54 * count > 446) y = 446 - 54 * count;
    for (int i = 0; i < count; ++i) places.push_back({x, y + 54 * i});
    return places;
}

PitchPoint goalPoint(int attackingSide) {
    return {selectBySide(attackingSide, 628, 22), 214};
}

PitchPoint keeperCatchPoint(int attackingSide) {
    return {selectBySide(attackingSide, 593, 57), 215};
}

PitchPoint keeperPlace(int attackingSide) {
    return {selectBySide(attackingSide, 573, 37), 195};
}

PitchPoint netPlace(int orientation) {
    return {orientation == 1 ? 628 : 22, 194};
}

// Miss kind 4 has to be tested first, or it would fall through to the goalkeeper with the other
// kinds outside the two wide groups. The rows of the tables mirror each other because the sides
// count columns in opposite directions: column 2 with kind 2 gives y 168 for side 1 and 127 for
// side 2.
PitchPoint shotTarget(int side, int outcome, int missKind, int shooterColumn, int ballWidth) {
    if (outcome == -1 && missKind == 4) return goalPoint(side);
    const bool upper = missKind == 2 || missKind == 3;
    const bool lower = missKind == 5 || missKind == 6;
    if (outcome != -1 || !(upper || lower)) return keeperCatchPoint(side);
    const int band = shooterColumn <= 3 ? 0 : shooterColumn == 4 ? 1 : 2;
    static constexpr int kUpper[2][3] = {{168, 158, 127}, {127, 158, 168}};
    static constexpr int kLower[2][3] = {{302, 270, 260}, {260, 270, 302}};
    const int s = side == 1 ? 0 : 1;
    return {selectBySide(side, kPitchWidth - 2 - ballWidth, 2), upper ? kUpper[s][band] : kLower[s][band]};
}

Rebound parriedRebound(int side, int shooterColumn, bool lowerOnCoin, int ballWidth) {
    const bool lower = shooterColumn >= 5 || (shooterColumn == 4 && lowerOnCoin);
    Rebound r;
    r.to = {selectBySide(side, kPitchWidth - 2 - ballWidth, 2), lower ? 314 : 114};
    r.cornerSide = r.to.y > 223 ? 1 : 0;
    return r;
}

std::vector<PitchPoint> straightPath(PitchPoint from, PitchPoint to, bool withNet) {
    // Integer form of rounding up: a distance of 30 gives 3 steps, or 6 without the net.
    int n = (distanceOf(from, to) + 11) / 12;
    if (!withNet) n *= 2;
    std::vector<PitchPoint> steps;
    for (int i = 1; i <= n; ++i)
        steps.push_back({from.x + (to.x - from.x) * i / n, from.y + (to.y - from.y) * i / n});
    return steps;
}

// The steps are counted on the chord, but the ball follows the arc, which is about 11 percent
// longer; a chord of 120 takes 10 steps of some 13 pixels. Equal points give an empty path.
std::vector<PitchPoint> arcPath(PitchPoint from, PitchPoint to, bool fast, bool reverse) {
    int n = (distanceOf(from, to) + 11) / 12;
    if (!fast) n *= 2;
    std::vector<PitchPoint> steps;
    if (n == 0) return steps;
    const Arc a = arcThrough(from, to, reverse);
    for (int i = 1; i <= n; ++i) steps.push_back(onArc(from, a.cx, a.cy, a.theta * i / n));
    return steps;
}

// n is even, so the halves are equal. With 10 steps, a start at 573 and a target of 503, the
// goalkeeper stays at 573 for five steps and then moves 14 pixels a step.
std::vector<KeeperStep> keeperPath(PitchPoint from, PitchPoint to, int keeperStartX, bool reverse) {
    const int n = 2 * ((distanceOf(from, to) + 7) / 8);
    std::vector<KeeperStep> steps;
    if (n == 0) return steps;
    const Arc a = arcThrough(from, to, reverse);
    const int half = n / 2, targetX = to.x - 20;
    for (int i = 1; i <= n; ++i) {
        KeeperStep s;
        s.ball = onArc(from, a.cx, a.cy, a.theta * i / n);
        s.keeperX =
            i <= half ? keeperStartX : keeperStartX + (targetX - keeperStartX) * (i - half) / (n - half);
        steps.push_back(s);
    }
    return steps;
}

TacklePath tacklePath(const SideGrids& grid, int side, int carrierRow, int carrierColumn, int defenderSlot,
                      int orientation) {
    TacklePath t;
    if (side < 1 || side > 2 || carrierRow < 0 || carrierRow > 6) return t;
    const int other = 3 - side, facingRow = 6 - carrierRow;
    int column = -1;
    for (int c = 1; c <= 7 && column < 0; ++c)
        if (grid[other][c][facingRow] == defenderSlot && defenderSlot != 0) column = c;
    const int line = lineOfRow(carrierRow);
    const PitchPoint end{lineX(side, line, orientation) + selectBySide(side, 40, -40),
                         playerY(grid[side], side, carrierColumn, carrierRow)};
    t.found = column >= 0;
    // A defender who is not in the facing row starts level with the carrier and covers just the 20
    // pixels across, in 4 steps.
    const PitchPoint start{lineX(other, 4 - line, orientation),
                           t.found ? playerY(grid[other], other, column, facingRow) : end.y};
    const int n = std::max(1, (distanceOf(start, end) + 5) / 6);
    for (int i = 1; i <= n; ++i)
        t.steps.push_back({start.x + (end.x - start.x) * i / n, start.y + (end.y - start.y) * i / n});
    t.ball = ballPoint(grid[side], side, carrierColumn, carrierRow, orientation);
    // The ball lies at the defender's own lane offset, as if he were already carrying it.
    t.wonBall = {end.x + laneOffset(other), end.y + 40};
    return t;
}

// The number of steps is fixed, so a longer run is a faster one.
std::vector<PitchPoint> runPath(PitchPoint from, PitchPoint to) {
    std::vector<PitchPoint> steps;
    for (int i = 1; i <= kRunSteps; ++i)
        steps.push_back({from.x + (to.x - from.x) * i / kRunSteps, from.y + (to.y - from.y) * i / kRunSteps});
    return steps;
}

CornerLayout cornerLayout(int side, int cornerSide, int flagWidth, int flagHeight) {
    CornerLayout l;
    const bool lower = cornerSide == 1;
    l.flag = {side == 1 ? kPitchWidth - flagWidth : 0, lower ? kPitchHeight - flagHeight : 0};
    static constexpr PitchPoint kDefending[5] = {{110, 140}, {110, -140}, {70, 0}, {0, 60}, {0, -60}};
    static constexpr PitchPoint kAttacking[5] = {{-70, 80}, {-70, -80}, {40, 150}, {40, -150}, {0, 0}};
    const int s = side == 1 ? -1 : 1;
    for (int k = 0; k < kCornerPlaces; ++k) {
        l.defenders[size_t(k)] = {selectBySide(side, 530, 90), 74 + 60 * k};
        l.attackers[size_t(k)] = {selectBySide(side, 480, 140), 74 + 60 * k};
        // (305, 194) centres a 60 x 60 shirt on the pitch. A positive x offset leans towards the
        // attacked goal: 110 gives 415 for side 1 and 195 for side 2.
        l.otherDefending[size_t(k)] = {305 - kDefending[k].x * s, 194 + kDefending[k].y};
        l.otherAttacking[size_t(k)] = {305 - kAttacking[k].x * s, 194 + kAttacking[k].y};
    }
    l.taker = {selectBySide(side, 610, 0), lower ? 388 : 0};
    l.spot = {selectBySide(side, 620, 30), l.taker.y + 40};
    l.keeper = keeperPlace(side);
    return l;
}

// Uses the places of cornerLayout, with the index clamped to them. Outcome 0 sends the ball off
// the opposite edge and 1 ends it in one flight. With 2 the chosen defender clears it in an arc;
// the rest go to an attacker, who heads it at the goal for 4 and at the goalkeeper otherwise.
CornerFlight cornerFlight(const CornerLayout& l, int side, int cornerSide, int index, int outcome) {
    CornerFlight f;
    const int k = std::clamp(index, 0, kCornerPlaces - 1);
    switch (outcome) {
        case 0:
            f.first = {l.spot.x + selectBySide(side, -60, 60), cornerSide == 1 ? -20 : kPitchHeight};
            break;
        case 1:
            f.first = {selectBySide(side, 523, 133), 215};
            break;
        case 2:
            f.first = {l.defenders[size_t(k)].x + 20, 84 + 60 * k};
            f.second = true;
            f.secondArc = true;
            f.secondTo = {90 * side + 190, 214};
            break;
        default:
            f.first = {l.attackers[size_t(k)].x + 20, 84 + 60 * k};
            f.second = true;
            f.secondTo = outcome == 4 ? goalPoint(side) : keeperCatchPoint(side);
            break;
    }
    return f;
}

// The ball lies at the kicker's lane offset and 40 below his corner: side 1's kicker at (483, 175)
// has it at (513, 215).
PenaltyLayout penaltyLayout(int side) {
    return {keeperPlace(side), {selectBySide(side, 483, 127), 175}, {selectBySide(side, 513, 137), 215}};
}

// Outcome 0 ends nearer the edge of the picture than the goal point and well above or below it;
// outcomes other than 0 and 1 end at the goal point's x, about 20 pixels off its middle.
PitchPoint penaltyTarget(int side, int outcome, bool upperOnCoin) {
    switch (outcome) {
        case 0:
            return {selectBySide(side, 648, 2), upperOnCoin ? 164 : 264};
        case 1:
            return keeperCatchPoint(side);
        default:
            return {selectBySide(side, 628, 22), upperOnCoin ? 194 : 235};
    }
}

PitchPoint penaltyRebound(int side, bool upperOnCoin) {
    return {selectBySide(side, 668, 2), upperOnCoin ? 144 : 284};
}

std::string captionText(std::string_view kind, std::string_view name, std::string_view team) {
    if (kind == "penalty") return "PENALTA (" + std::string(team) + ")";
    return std::string(name) + " (" + std::string(team) + ")";
}

int captionMs(std::string_view kind) {
    return kind == "on" || kind == "off" ? 1000 : 1500;
}

// Shifting the centre by half an icon balances icon and text together around 335, the middle of
// the pitch. The icon's foot stays at y 424 whatever its height. A text of 100 with an icon 20
// wide gives left 275, right 415 and a box from 254 to 425.
CaptionLayout largeCaptionLayout(int textWidth, int iconWidth, int iconHeight) {
    const int w = textWidth + 40;
    const int left = iconWidth / 2 - w / 2 + 335, right = iconWidth / 2 + w / 2 + 335;
    return {{left - iconWidth - 1, 390},
            {right + 10, 430},
            {left - iconWidth - 10, 424 - iconHeight},
            {left + 10, 396}};
}

// Centred on 142, half the panel's width, and without the 40 pixels of padding: the same text and
// icon give a box from 81 to 212.
CaptionLayout smallCaptionLayout(int textWidth, int iconWidth, int iconHeight) {
    const int left = iconWidth / 2 - textWidth / 2 + 142, right = iconWidth / 2 + textWidth / 2 + 142;
    return {{left - iconWidth - 1, 181},
            {right + 10, 205},
            {left - iconWidth - 6, 202 - iconHeight},
            {left, 184}};
}

}  // namespace kvr
