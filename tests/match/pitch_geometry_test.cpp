// Where the animated pitch puts players and the ball: lines, rows, set-ups, shots, flights,
// corners, penalties and captions.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "match/pitch_geometry.h"

namespace kvr {
namespace {

// Puts one player into each given column of a row, with slots counting up from 2 in the order of
// the list. The other cells stay 0, which means empty.
Grid rowOf(const std::vector<int>& columns, int row) {
    Grid g{};
    int slot = 2;
    for (int c : columns) g[size_t(c)][size_t(row)] = int8_t(slot++);
    return g;
}

TEST(PitchGeometry, LinesStandWhereTheirSideAttacks) {
    struct Case {
        int side, orientation;
        int forwards, midfielders, defenders;
    };
    const Case cases[] = {
        {1, 2, 500, 310, 120},
        {2, 2, 180, 370, 560},  // side 2 attacking: the picture as it is
        {1, 1, 430, 240, 50},
        {2, 1, 110, 300, 490},  // side 1 attacking: mirrored, 70 further left
    };
    for (const Case& c : cases) {
        // Rows 1, 3 and 5 of the grid map to the lines of forwards, midfielders and defenders.
        EXPECT_EQ(lineX(c.side, lineOfRow(1), c.orientation), c.forwards);
        EXPECT_EQ(lineX(c.side, lineOfRow(3), c.orientation), c.midfielders);
        EXPECT_EQ(lineX(c.side, lineOfRow(5), c.orientation), c.defenders);
    }
    EXPECT_EQ(laneOffset(1), 30);
    EXPECT_EQ(laneOffset(2), 10);
    // Side 2's forwards stand at 180 and its offset is 10, so the ball lies at 190.
    EXPECT_EQ(ballX(2, 1, 2), 190);
    EXPECT_EQ(netPlace(1), (PitchPoint{628, 194}));
    EXPECT_EQ(netPlace(2), (PitchPoint{22, 194}));
    EXPECT_EQ(selectBySide(1, 'a', 'b'), 'a');
    EXPECT_EQ(selectBySide(2, 'a', 'b'), 'b');
}

// The height depends on how many players share the row and on their order in it, not on the column
// number itself: columns 3 and 5 give 123 and 256 because there are two of them.
TEST(PitchGeometry, RowsSpreadByTheirSize) {
    struct Case {
        std::vector<int> columns;
        std::vector<int> ys;  // side 1, in column order
    };
    const std::vector<Case> cases = {
        {{4}, {190}},
        {{3, 5}, {123, 256}},
        {{1, 4, 7}, {90, 190, 290}},
        {{1, 3, 5, 7}, {34, 138, 242, 346}},
        {{1, 3, 4, 5, 7}, {16, 102, 188, 274, 360}},
    };
    for (const Case& c : cases) {
        const Grid g = rowOf(c.columns, 5);
        for (size_t i = 0; i < c.columns.size(); ++i) {
            EXPECT_EQ(playerY(g, 1, c.columns[i], 5), c.ys[i]) << c.columns.size() << " players";
            // Side 2's columns run from the bottom up.
            EXPECT_EQ(playerY(g, 2, c.columns[i], 5), c.ys[c.columns.size() - 1 - i]);
            EXPECT_EQ(ballY(g, 1, c.columns[i], 5), c.ys[i] + 40);
        }
    }
    // The marker of a run counts as a player; players beyond the touchlines do not.
    Grid g = rowOf({2, 6}, 3);
    g[4][3] = kRunMarker;
    // Column 0 lies beyond the touchline. If this player counted, the row would have four and the
    // marker, third in order, would stand at 242 and not in the middle at 190.
    g[0][3] = 9;
    EXPECT_EQ(playerY(g, 1, 4, 3), 190);
}

// The facing cell is found by mirroring, column 8 - c and row 6 - r. In these cases the search
// then goes outwards and stops at three players, though six stand in the row.
TEST(PitchGeometry, OpponentsFacingTheCarrier) {
    Grid other{};
    for (int c : {1, 2, 3, 5, 6, 7}) other[size_t(c)][5] = int8_t(c + 1);
    // Carrier in column 3, row 1: the facing cell is column 5 of row 5.
    EXPECT_EQ(facingOpponents(other, 3, 1, false), (std::vector<PitchCell>{{5, 5}, {6, 5}, {7, 5}}));
    EXPECT_EQ(facingOpponents(other, 3, 1, true), (std::vector<PitchCell>{{5, 5}, {6, 5}, {7, 5}}));
    // Column 4 faces the empty column 4: outwards by the direction of the ball.
    EXPECT_EQ(facingOpponents(other, 4, 1, false), (std::vector<PitchCell>{{3, 5}, {5, 5}, {2, 5}}));
    EXPECT_EQ(facingOpponents(other, 4, 1, true), (std::vector<PitchCell>{{5, 5}, {3, 5}, {6, 5}}));
    // Column 6 faces column 2, and the neighbour nearer the touchline, 1, comes before 3. Away
    // from the middle that outer neighbour leads.
    EXPECT_EQ(facingOpponents(other, 6, 1, true), (std::vector<PitchCell>{{2, 5}, {1, 5}, {3, 5}}));
    EXPECT_TRUE(facingOpponents(Grid{}, 4, 1, true).empty());

    // Beside the ball, 54 apart, from 94 above it; never above 2 nor below 446.
    EXPECT_EQ(facingPlaces({300, 200}, 1, 2), (std::vector<PitchPoint>{{334, 106}, {334, 160}}));
    // 50 - 94 would be -44, above the picture, so the place is held at 2.
    EXPECT_EQ(facingPlaces({300, 50}, 2, 1), (std::vector<PitchPoint>{{226, 2}}));
    // The third place would be 420 - 94 + 2 * 54 = 434; it ends at 392 so that 54 more still reach
    // no lower than 446.
    EXPECT_EQ(facingPlaces({300, 420}, 2, 3).back(), (PitchPoint{226, 392}));
}

TEST(PitchGeometry, LoftedBallsOverTheTouchlineHaveNoReceiver) {
    const Grid g = rowOf({2, 4, 6}, 3);
    EXPECT_TRUE(loftedTarget(g, 1, 3, 4, 1).receiver);
    // loftedTarget takes the row before the column, but ballPoint takes the column before the row.
    EXPECT_EQ(loftedTarget(g, 1, 3, 4, 1).point, ballPoint(g, 1, 4, 3, 1));
    struct Case {
        int side, column, y, dx;
    };
    // Columns 0 and 8 are out of play. The ball flies 100 forward from its place in the side's
    // line, so side 1 lands at 340 + 100 = 440 and side 2 at 380 - 100 = 280. The top is column 0
    // for side 1 and column 8 for side 2.
    for (const Case& c :
         {Case{1, 0, 3, 100}, Case{1, 8, 425, 100}, Case{2, 0, 425, -100}, Case{2, 8, 3, -100}}) {
        const LoftedTarget t = loftedTarget(g, c.side, 3, c.column, 2);
        EXPECT_FALSE(t.receiver);
        EXPECT_EQ(t.point.y, c.y);
        EXPECT_EQ(t.point.x, ballX(c.side, 2, 2) + c.dx);
    }
}

TEST(PitchGeometry, ShotsGoWhereTheirOutcomeSays) {
    constexpr int ball = 12;
    EXPECT_EQ(shotTarget(1, -1, 4, 4, ball), (PitchPoint{628, 214}));
    EXPECT_EQ(shotTarget(2, -1, 4, 4, ball), (PitchPoint{22, 214}));
    // Outcomes 0 and -2 both stop 35 short of the net, at 593 for side 1 and at 57 for side 2.
    EXPECT_EQ(shotTarget(1, 0, 4, 2, ball), (PitchPoint{593, 215}));
    EXPECT_EQ(shotTarget(2, -2, 4, 2, ball), (PitchPoint{57, 215}));
    struct Case {
        int side, kind, column, x, y;
    };
    // Kinds 2 and 3 pass above the goal and 5 and 6 below it. The column changes the height: for
    // side 1, columns under 4 give 168 or 302, column 4 gives 158 or 270 and higher ones 127 or
    // 260. Side 2's columns run the other way, so its column 1 takes the values of side 1's column
    // 6.
    const Case wide[] = {{1, 2, 2, 656, 168}, {1, 5, 2, 656, 302}, {1, 3, 4, 656, 158}, {1, 6, 4, 656, 270},
                         {1, 3, 6, 656, 127}, {1, 6, 7, 656, 260}, {2, 2, 1, 2, 127},   {2, 5, 3, 2, 260},
                         {2, 3, 4, 2, 158},   {2, 5, 4, 2, 270},   {2, 2, 5, 2, 168},   {2, 6, 7, 2, 302}};
    for (const Case& c : wide)
        EXPECT_EQ(shotTarget(c.side, -1, c.kind, c.column, ball), (PitchPoint{c.x, c.y}))
            << c.side << " " << c.kind << " " << c.column;

    // A parried shot runs to the corner on its side; from column 4 the coin decides.
    EXPECT_EQ(parriedRebound(1, 2, true, ball).to, (PitchPoint{656, 114}));
    // The coin is set against the column here: on its own, true would give corner side 1, as the
    // last check shows. Column 2 still gives 0, so the coin is ignored away from the middle.
    EXPECT_EQ(parriedRebound(1, 2, true, ball).cornerSide, 0);
    EXPECT_EQ(parriedRebound(2, 6, false, ball).to, (PitchPoint{2, 314}));
    EXPECT_EQ(parriedRebound(2, 6, false, ball).cornerSide, 1);
    EXPECT_EQ(parriedRebound(1, 4, false, ball).cornerSide, 0);
    EXPECT_EQ(parriedRebound(1, 4, true, ball).cornerSide, 1);
}

TEST(PitchGeometry, FlightsEndWhereTheyAimInTheirNumberOfSteps) {
    const PitchPoint from{100, 200}, to{220, 200};  // 120 pixels
    const std::vector<PitchPoint> withNet = straightPath(from, to, true);
    // A flight into the net moves 12 pixels a step and another one 6, so 120 pixels take 10 or 20
    // steps. The start itself is not in the path, and the end is met exactly.
    ASSERT_EQ(withNet.size(), 10u);
    EXPECT_EQ(withNet.front(), (PitchPoint{112, 200}));
    EXPECT_EQ(withNet.back(), to);
    EXPECT_EQ(straightPath(from, to, false).size(), 20u);
    // 121 / 12 is a little above 10, and the number of steps is rounded up.
    EXPECT_EQ(straightPath(from, {221, 200}, true).size(), 11u);
    // No distance means no steps, so callers must expect an empty path.
    EXPECT_TRUE(straightPath(from, from, true).empty());

    // An arc passes above the straight line, to the right and back; reversed, below it.
    const std::vector<PitchPoint> arc = arcPath(from, to, true, false);
    ASSERT_EQ(arc.size(), 10u);
    EXPECT_EQ(arc.back(), to);
    // Index 4 is the middle of the ten steps, where the bend is clear; smaller y is higher in the
    // picture.
    EXPECT_LT(arc[4].y, 200);
    EXPECT_GT(arcPath(from, to, true, true)[4].y, 200);
    EXPECT_LT(arcPath(to, from, true, false)[4].y, 200);
    EXPECT_EQ(arcPath(from, to, false, false).size(), 20u);

    const std::vector<KeeperStep> keeper = keeperPath({620, 40}, {523, 215}, 573, false);
    // The distance is about 200.09, so each half has 26 steps of at most 8 pixels and the path 52.
    ASSERT_EQ(keeper.size(), size_t(2 * std::ceil(std::hypot(97.0, 175.0) / 8)));
    // The last step of the first half still has the keeper at 573; by the end he has moved 70 to
    // the left.
    EXPECT_EQ(keeper[keeper.size() / 2 - 1].keeperX, 573);
    EXPECT_EQ(keeper.back().keeperX, 503);
    EXPECT_EQ(keeper.back().ball, (PitchPoint{523, 215}));

    const std::vector<PitchPoint> run = runPath({0, 0}, {300, 60});
    ASSERT_EQ(run.size(), size_t(kRunSteps));
    // A run has a fixed number of steps whatever its length. A first step of 10 by 2 out of 300 by
    // 60 holds only while kRunSteps is 30.
    EXPECT_EQ(run.front(), (PitchPoint{10, 2}));
    EXPECT_EQ(run.back(), (PitchPoint{300, 60}));
}

TEST(PitchGeometry, ATacklerRunsFromHisCellToTheCarrier) {
    SideGrids g{};
    g[1][4][3] = 7;  // the carrier, a midfielder of side 1
    g[2][2][3] = 6;  // the defender in the facing row (6 - 3 = 3)
    // Sharing the row with slot 6 moves this tackler off the middle: of two players of side 2, the
    // one in the higher column stands at 123 and not at 190.
    g[2][4][3] = 8;
    const TacklePath t = tacklePath(g, 1, 3, 4, 8, 1);
    ASSERT_TRUE(t.found);
    const PitchPoint start{lineX(2, 2, 1), playerY(g[2], 2, 4, 3)};
    const PitchPoint end{lineX(1, 2, 1) + 40, playerY(g[1], 1, 4, 3)};
    EXPECT_EQ(t.steps.back(), end);
    // The run goes from (300, 123) to (280, 190), about 69.9 pixels, which at 6 a step gives 12
    // steps.
    EXPECT_EQ(int(t.steps.size()),
              int(std::ceil(std::hypot(double(end.x - start.x), double(end.y - start.y)) / 6)));
    EXPECT_EQ(t.ball, ballPoint(g[1], 1, 4, 3, 1));
    // The won ball lies 10 to the right of the tackler and 40 below him, the same offsets ballX
    // and ballY use for side 2.
    EXPECT_EQ(t.wonBall, (PitchPoint{end.x + 10, end.y + 40}));
    // Slot 9 is not on the grid, so there is no path to run.
    EXPECT_FALSE(tacklePath(g, 1, 3, 4, 9, 1).found);
}

// The second argument is the corner's side of the pitch, 1 at the bottom and 0 at the top. The
// layouts for the two teams are mirrored, as 415 and 195 show.
TEST(PitchGeometry, CornerPlaces) {
    const CornerLayout l = cornerLayout(1, 1, 84, 40);
    EXPECT_EQ(l.flag, (PitchPoint{586, 408}));
    EXPECT_EQ(l.defenders[2], (PitchPoint{530, 194}));
    EXPECT_EQ(l.attackers[4], (PitchPoint{480, 314}));
    EXPECT_EQ(l.otherDefending[0], (PitchPoint{415, 334}));
    EXPECT_EQ(l.otherAttacking[2], (PitchPoint{345, 344}));
    EXPECT_EQ(l.taker, (PitchPoint{610, 388}));
    EXPECT_EQ(l.spot, (PitchPoint{620, 428}));
    EXPECT_EQ(l.keeper, (PitchPoint{573, 195}));
    const CornerLayout r = cornerLayout(2, 0, 84, 40);
    EXPECT_EQ(r.flag, (PitchPoint{0, 0}));
    EXPECT_EQ(r.otherDefending[0], (PitchPoint{195, 334}));
    EXPECT_EQ(r.spot, (PitchPoint{30, 40}));

    // With both last arguments 0 the ball crosses the whole pitch and leaves it on the far side,
    // at -20 from the bottom corner and at 448 from the top one.
    EXPECT_EQ(cornerFlight(l, 1, 1, 0, 0).first, (PitchPoint{560, -20}));
    EXPECT_EQ(cornerFlight(r, 2, 0, 0, 0).first, (PitchPoint{90, 448}));
    EXPECT_EQ(cornerFlight(l, 1, 1, 0, 1).first, (PitchPoint{523, 215}));
    // Ending 2 has a second flight, an arc back upfield to 280 for side 1 and 370 for side 2,
    // which add up to 650.
    const CornerFlight cleared = cornerFlight(l, 1, 1, 3, 2);
    EXPECT_EQ(cleared.first, (PitchPoint{550, 264}));
    EXPECT_EQ(cleared.secondTo, (PitchPoint{280, 214}));
    EXPECT_TRUE(cleared.secondArc);
    EXPECT_EQ(cornerFlight(r, 2, 0, 3, 2).secondTo, (PitchPoint{370, 214}));
    // Endings 3 and 4 finish where shotTarget sends shots with outcome 0 and -1: (593, 215) short
    // of the net, or (22, 214) in it, the latter in a straight line.
    EXPECT_EQ(cornerFlight(l, 1, 1, 1, 3).secondTo, (PitchPoint{593, 215}));
    EXPECT_EQ(cornerFlight(r, 2, 0, 1, 4).secondTo, (PitchPoint{22, 214}));
    EXPECT_FALSE(cornerFlight(r, 2, 0, 1, 4).secondArc);
}

TEST(PitchGeometry, PenaltiesAndCaptions) {
    EXPECT_EQ(penaltyLayout(1).kicker, (PitchPoint{483, 175}));
    EXPECT_EQ(penaltyLayout(2).spot, (PitchPoint{137, 215}));
    EXPECT_EQ(penaltyTarget(1, 0, true), (PitchPoint{648, 164}));
    EXPECT_EQ(penaltyTarget(2, 1, true), (PitchPoint{57, 215}));
    EXPECT_EQ(penaltyTarget(1, 2, false), (PitchPoint{628, 235}));
    // The rebound goes to the same x as parriedRebound for side 2, but its lower height is 284 and
    // not 314, so the two are not interchangeable.
    EXPECT_EQ(penaltyRebound(2, false), (PitchPoint{2, 284}));

    EXPECT_EQ(captionText("gol", "Novák", "SKV"), "Novák (SKV)");
    // A penalty is shown before a name is known, so the word stands in its place.
    EXPECT_EQ(captionText("penalty", "", "SKV"), "PENALTA (SKV)");
    EXPECT_EQ(captionMs("on"), 1000);
    EXPECT_EQ(captionMs("off"), 1000);
    EXPECT_EQ(captionMs("yellow"), 1500);
    // The first argument is the text's width. The numbers fit together: the text starts 20 after
    // the icon, 233 + 44 + 20 = 297, and the box ends 40 after the text, 297 + 100 + 40 = 437.
    const CaptionLayout large = largeCaptionLayout(100, 44, 44);
    EXPECT_EQ(large.boxTopLeft, (PitchPoint{242, 390}));
    EXPECT_EQ(large.boxBottomRight, (PitchPoint{437, 430}));
    EXPECT_EQ(large.icon, (PitchPoint{233, 380}));
    EXPECT_EQ(large.text, (PitchPoint{297, 396}));
    const CaptionLayout small = smallCaptionLayout(60, 22, 22);
    EXPECT_EQ(small.boxTopLeft, (PitchPoint{100, 181}));
    EXPECT_EQ(small.text, (PitchPoint{123, 184}));
}

}  // namespace
}  // namespace kvr
