// The attack: from a midfielder or defender up the pitch grid to a lost ball, a foul, a shot, a
// goal or a corner.
#include <algorithm>

#include "match/match_engine.h"
#include "match/match_rules.h"

namespace kvr {

namespace {

// The roll tables and the shooting zone rule return one of the four real actions. simulateAttack
// handles actionNone together with a shot.
enum Action { actionNone = 0, actionPass = 1, actionCross = 2, actionShot = 3, actionBreakthrough = 4 };

// A step limit that no real attack comes near: each step has a fair chance of a breakthrough or
// a shot, and the shooting zone forces a shot on its third step. It only guards the loop.
constexpr int kMaxAttackSteps = 500;

// Roll 1..20 to an action in the own half (band 3) by style.
Action ownHalfAction(char style, int d) {
    // The limits are cumulative. Style 'p' passes on 1 to 11, crosses on 12 to 16 and breaks
    // through on 17 to 20, while 'b' breaks through on 10 to 20. There is no shot from this band.
    switch (style) {
        case 'p':
            return d <= 11 ? actionPass : d <= 16 ? actionCross : actionBreakthrough;
        case 'l':
            return d <= 5 ? actionPass : d <= 16 ? actionCross : actionBreakthrough;
        case 'b':
            return d <= 5 ? actionPass : d <= 9 ? actionCross : actionBreakthrough;
        default:
            return d <= 7 ? actionPass : d <= 14 ? actionCross : actionBreakthrough;
    }
}

// Roll 1..20 to an action in band 2 by style.
Action midfieldAction(char style, int d) {
    // The same scheme with room for a shot: style 'p' gets 11 passes, 4 crosses, 2 shots and 3
    // breakthroughs out of 20, and 'b' gets 5, 3, 3 and 9. Another letter takes the default split
    // of 7, 5, 3 and 5.
    switch (style) {
        case 'p':
            return d <= 11 ? actionPass : d <= 15 ? actionCross : d <= 17 ? actionShot : actionBreakthrough;
        case 'l':
            return d <= 5 ? actionPass : d <= 14 ? actionCross : d <= 16 ? actionShot : actionBreakthrough;
        case 'b':
            return d <= 5 ? actionPass : d <= 8 ? actionCross : d <= 11 ? actionShot : actionBreakthrough;
        default:
            return d <= 7 ? actionPass : d <= 12 ? actionCross : d <= 15 ? actionShot : actionBreakthrough;
    }
}

bool rowHasPlayer(const Grid& grid, int row) {
    // Columns 1 to 7 hold the players. Columns 0 and 8 are border cells, used as spare room when a
    // breakthrough pushes a row aside.
    for (int c = 1; c <= 7; ++c)
        if (grid[c][row] != 0) return true;
    return false;
}

// Columns by the number of players of a re-spread row.
constexpr int8_t kSpread[8][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0}, {0, 4, 0, 0, 0, 0, 0, 0}, {0, 3, 5, 0, 0, 0, 0, 0}, {0, 3, 4, 5, 0, 0, 0, 0},
    {0, 1, 3, 5, 7, 0, 0, 0}, {0, 1, 3, 4, 5, 7, 0, 0}, {0, 1, 3, 4, 5, 6, 7, 0}, {0, 1, 2, 3, 4, 5, 6, 7},
};

bool isForward(const Thrac& p) {
    return p.position == "U";
}
bool isDefender(const Thrac& p) {
    return p.position == "O";
}

}  // namespace

int MatchEngine::zoneBand(int column, int row) const {
    // The entries with a band 0 are empty; they would only ever claim cell (0, 0). The last zone
    // holding the cell names its band, so the search runs from the end.
    for (int z = 3; z >= 1; --z)
        for (int w = 3; w >= 1; --w) {
            const ZoneBounds& b = zoneBounds[z][w];
            if (column >= b.columnFrom && column <= b.columnTo && row >= b.rowFrom && row <= b.rowTo)
                return w;
        }
    // A cell outside the zones gives 0, which simulateAttack treats like band 1, the shooting
    // zone.
    return 0;
}

// Steers the score towards resultClass by asking whether this side may add a goal to the present
// score. The tables are read with class + 3 as the index, which the clamp keeps within 0 to 6. The
// answer is not final, since simulateAttack can still overrule it at random.
bool MatchEngine::marginAllowsGoal(int side) const {
    const int h = currentMatch.teams[1].goals;
    const int a = currentMatch.teams[2].goals;
    const int g = currentMatch.teams[side].goals;
    const int k = std::clamp(resultClass, -3, 3);
    constexpr int kNone = 1000;
    // Bound on the scoring side's lead (its goals minus the other's) by class -3..+3.
    static constexpr int kSide1Home[7] = {-3, -1, 0, 1, 2, 4, kNone};
    static constexpr int kSide2Home[7] = {kNone, 2, 1, 0, -1, -2, -4};
    static constexpr int kSide1Neutral[7] = {kNone, -3, -2, 1, 2, 3, kNone};
    // Away side on neutral ground: the mirror of the home side's band.
    static constexpr int kSide2Neutral[7] = {kNone, 3, 2, 1, -2, -3, kNone};
    const int* band = side == 1 ? (homeAdvantage ? kSide1Home : kSide1Neutral)
                                : (homeAdvantage ? kSide2Home : kSide2Neutral);
    const int lead = side == 1 ? h - a : a - h;
    // The lead is taken before the goal counts. For the home side in class 0 the bound is 1: at
    // 1-0 another goal is allowed and makes it 2-0, where the lead of 2 refuses the next. In class
    // -3 it may score only when at least three behind.
    bool allowed = band[k + 3] == kNone || lead <= band[k + 3];
    static constexpr int kCapSide1[7] = {kNone, 1, 2, 2, 4, 5, kNone};
    static constexpr int kCapSide2Home[7] = {kNone, 3, 3, 1, 1, 1, kNone};
    static constexpr int kCapSide2Neutral[7] = {kNone, 5, 4, 2, 2, 1, kNone};
    const int* cap = side == 1 ? kCapSide1 : (homeAdvantage ? kCapSide2Home : kCapSide2Neutral);
    // A second limit looks at the side's own goals. In class 0 side 1 may score at 2-2, but at 3-3
    // its three goals exceed the cap of 2 although the lead is fine.
    if (cap[k + 3] != kNone && g > cap[k + 3]) allowed = false;
    return allowed;
}

// Plays one attack as a loop with one action per step. A pass, cross or breakthrough moves the
// ball and then fights a duel; losing it, sending the ball out of play or shooting ends the loop.
// The season record may be null, so each use tests it.
void MatchEngine::simulateAttack(int side) {
    const int other = 3 - side;
    Ttym& team = matchTeams[side];
    TMatchSideStats& stats = currentMatch.sides[side];
    Tsezona* season = userSeasonOf(side);
    // The attack is counted before a starting player is looked for, so one that finds nobody on
    // the grid counts as well.
    ++stats.attacks;
    if (!silent()) view->preparePitch(side);
    refreshFormation();

    // The ball starts with a midfielder or a defender. A line emptied by injuries and red cards
    // hands the start to the other one, then to the forwards; with nobody on the grid there is
    // no attack to play.
    const int drawnRow = rng.next(2) * 2 + 3;
    int startRow = 0;
    for (int row : {drawnRow, 8 - drawnRow, 1})
        if (rowHasPlayer(pitchGrid[side], row)) {
            startRow = row;
            break;
        }
    if (startRow == 0) {
        // The flags are cleared on this early way out as they are at the end, so a set piece does
        // not carry over into the next attack.
        setPieceFlag = afterSetPiece = false;
        return;
    }
    ballRow = startRow;
    // The draw repeats until it hits a player. It ends because rowHasPlayer has found one in
    // columns 1 to 7 of this row.
    do ballColumn = rng.next(7) + 1;
    while (pitchGrid[side][ballColumn][ballRow] == 0);

    const char style = team.style.empty() ? 'n' : team.style.str()[0];
    int shootingZoneSteps = 0;
    bool ended = false;
    for (int step = 0; !ended && step < kMaxAttackSteps; ++step) {
        Grid& grid = pitchGrid[side];
        if (grid[ballColumn][ballRow] == 0) break;  // nobody on the ball: it is lost
        depthBand = zoneBand(ballColumn, ballRow);
        const int d = rng.next(20) + 1;
        Action action;
        // In band 2 a set piece is crossed on 1 to 14 and shot on 15 to 20, whatever the style. In
        // the shooting zone style has no say either: 1 to 4 passes, 5 to 8 crosses and 9 to 20
        // shoots.
        if (depthBand >= 3)
            action = ownHalfAction(style, d);
        else if (depthBand == 2)
            action = setPieceFlag ? (d <= 14 ? actionCross : actionShot) : midfieldAction(style, d);
        else
            action = d <= 4 ? actionPass : d <= 8 ? actionCross : actionShot;

        if (depthBand <= 1) {
            // Two steps without a shot are allowed in the shooting zone, and the third is turned
            // into one. A set piece this close is shot at once.
            if (setPieceFlag || shootingZoneSteps == 2) action = actionShot;
            if (action != actionShot) ++shootingZoneSteps;
            // This call fills candidateCount for the test below. The pass and cross cases collect
            // again with their own arguments, so its result is not used there.
            collectCandidates(side, 8, ballColumn, "y", ballRow);
            if (action != actionShot && candidateCount == 0) {
                // A lone forward: a midfielder joins him. Without one he shoots himself.
                if (!rowHasPlayer(grid, 3)) {
                    action = actionShot;
                } else {
                    int h;
                    do h = rng.next(7) + 1;
                    while (grid[h][3] == 0);
                    // The midfielder goes to the side he comes from and the forward takes the
                    // other: from column 6 he goes to column 5 and the forward to 3. From column 4
                    // a coin decides.
                    const bool midRight = h > 4 || (h == 4 && rng.next(2) == 0);
                    const int midColumn = midRight ? 5 : 3;
                    const int forwardColumn = midRight ? 3 : 5;
                    // Both slot numbers are saved and both old cells emptied before the new ones
                    // are written, because the forward may already stand in column 3 or 5 of this
                    // row. The ball then follows the forward.
                    const int8_t forward = grid[ballColumn][ballRow];
                    const int8_t mid = grid[h][3];
                    MatchView* v = pitch();
                    if (v) v->pumpDelay(500);
                    grid[ballColumn][ballRow] = 0;
                    grid[h][3] = 0;
                    grid[midColumn][ballRow] = mid;
                    grid[forwardColumn][ballRow] = forward;
                    ballColumn = forwardColumn;
                    if (v) {
                        v->animateRun(pitchGrid, side, forward, false, ballRow, midColumn, 3, h);
                        v->pumpDelay(500);
                    }
                }
            }
        }

        // The home side, side 1, gets 2 points whether it attacks or defends. On neutral ground
        // both bonuses stay 0.
        int attackerBonus = homeAdvantage && side == 1 ? 2 : 0;
        int defenderBonus = homeAdvantage && side == 2 ? 2 : 0;
        // The set piece moves from one flag to the other only after the action has been chosen,
        // since that choice reads setPieceFlag. It thus shapes a single step, and the shot and
        // cross code below sees it as afterSetPiece.
        afterSetPiece = setPieceFlag;
        setPieceFlag = false;
        if (MatchView* v = pitch(); v && !v->attackShown()) {
            v->showMatchInfo(false);
            v->showAttackStart(pitchGrid, ballColumn, ballRow, true, side);
            v->pumpDelay(500);
        }

        auto duel = [&](int attBonus) {
            // The callers move the ball first, so the defender is picked for the cell where the
            // ball arrives. A result of 1 ends the attack.
            const int defender = pickDefender(other, ballColumn, ballRow);
            if (resolveDuel(side, defender, defenderBonus, attBonus) == 1) ended = true;
        };

        switch (action) {
            case actionPass: {
                ++stats.passes;
                const char* mode = depthBand >= 3   ? "s"
                                   : depthBand == 2 ? (rng.next(2) == 1 ? "x" : "s")
                                                    : "y";
                collectCandidates(side, 2, ballColumn, mode, ballRow);
                // With nobody to pass to, the ball stays where it is and the next step rolls
                // again. Unlike a cross without a target, this does not end the attack.
                if (candidateCount == 0) break;
                // The candidates are stored from index 1, hence the + 1 on a draw that starts at
                // 0.
                const CandidateCell to = candidates[rng.next(candidateCount) + 1];
                const int fromColumn = ballColumn, fromRow = ballRow;
                ballColumn = to.column;
                ballRow = to.row;
                if (MatchView* v = pitch())
                    v->animatePass(pitchGrid, side, ballRow, ballColumn, fromRow, fromColumn);
                duel(attackerBonus);
                break;
            }
            case actionCross: {
                ++stats.crosses;
                collectCandidates(side, 4, ballColumn, depthBand >= 2 ? "s" : "y", ballRow);
                // The reference is taken while the ball is still with the crosser. After an
                // accurate cross the same cell expression would name the receiver.
                Thrac& crosser = player(side, grid[ballColumn][ballRow]);
                ++crosser.crosses;
                if (season) ++season->crosses;
                if (candidateCount == 0) {
                    // Nobody to cross to: the ball goes out of play like an inaccurate cross.
                    if (MatchView* v = pitch())
                        v->animateLoftedBall(pitchGrid, side, afterSetPiece, std::max(ballRow - 2, 0),
                                             ballColumn >= 4 ? 0 : 8, ballRow, ballColumn);
                    ended = true;
                    break;
                }
                const CandidateCell to = candidates[rng.next(candidateCount) + 1];
                if (shotQualityBTest(rng, crosser)) {
                    if (season) ++season->accurateCrosses;
                    ++crosser.accurateCrosses;
                    const int fromColumn = ballColumn, fromRow = ballRow;
                    ballColumn = to.column;
                    ballRow = to.row;
                    if (MatchView* v = pitch())
                        v->animateLoftedBall(pitchGrid, side, afterSetPiece, ballRow, ballColumn, fromRow,
                                             fromColumn);
                    // An accurate cross helps the attacker by 5 in the duel, a pass adds nothing
                    // and a breakthrough costs 4. For the home side that makes 7, 2 and -2.
                    duel(attackerBonus + 5);
                } else {
                    if (MatchView* v = pitch()) {
                        // A failed cross leaves the pitch at the far side: from column 4 or higher
                        // it flies to column 0, otherwise to 8. One meant to go forward is shown
                        // up to two rows ahead, held at row 0.
                        const int row = to.row < ballRow ? std::max(ballRow - 2, 0) : to.row;
                        v->animateLoftedBall(pitchGrid, side, afterSetPiece, row, ballColumn >= 4 ? 0 : 8,
                                             ballRow, ballColumn);
                    }
                    ended = true;
                }
                break;
            }
            case actionBreakthrough: {
                ++stats.breakthroughs;
                const int target = ballRow - 2;
                if (target < 0) break;  // never from the shooting zone; guards the grid
                if (grid[ballColumn][target] != 0) {
                    // The players in the way are pushed towards higher columns from columns 1, 2
                    // and 5 and towards lower ones from 3, 6 and 7. Column 4 tosses a coin.
                    bool up = ballColumn <= 2 || ballColumn == 5;
                    if (ballColumn == 4) up = rng.next(2) == 0;
                    const int step = up ? 1 : -1;
                    int empty = ballColumn;
                    while (empty >= 0 && empty <= 8 && grid[empty][target] != 0) empty += step;
                    if (empty < 0 || empty > 8) {
                        // A full row cannot make room: the run is stopped and the ball lost.
                        ended = true;
                        break;
                    }
                    // The shift starts at the empty cell and works back, so nobody is overwritten.
                    // With the ball in column 5, players in 5 and 6 and column 7 free, 6 moves to
                    // 7, then 5 to 6, and column 5 is cleared for the runner.
                    for (int c = empty; c != ballColumn; c -= step) grid[c][target] = grid[c - step][target];
                    grid[ballColumn][target] = 0;
                }
                if (MatchView* v = pitch())
                    v->animateRun(pitchGrid, side, 0, true, target, ballColumn, ballRow, ballColumn);
                const int8_t carrier = grid[ballColumn][ballRow];
                grid[ballColumn][target] = carrier;
                grid[ballColumn][ballRow] = 0;
                // Spread the row out again over columns 1..7.
                int8_t row[8] = {};
                int n = 0;
                for (int c = 1; c <= 7; ++c)
                    if (grid[c][target] != 0) {
                        row[++n] = grid[c][target];
                        grid[c][target] = 0;
                    }
                // The players keep their order from left to right. Three men standing in columns
                // 2, 3 and 6 are placed in 3, 4 and 5.
                for (int i = 1; i <= n; ++i) grid[kSpread[n][i]][target] = row[i];
                // The spreading may have moved the runner, so the ball looks for him by slot
                // number before the duel is fought at its new cell.
                for (int c = 0; c <= 8; ++c)
                    if (grid[c][target] == carrier) ballColumn = c;
                ballRow = target;
                duel(attackerBonus - 4);
                break;
            }
            case actionShot:
            case actionNone: {
                const int shooterSlot = grid[ballColumn][ballRow];
                Thrac& shooter = player(side, shooterSlot);
                const bool longRange = depthBand == 2;
                ++stats.shots;
                ++shooter.shots;
                if (season) ++(longRange ? season->longShots : season->closeShots);
                if (!shotQualityATest(rng, shooter, longRange)) {
                    int miss;
                    // These draws only choose which miss is shown, but they are made without a
                    // view too, so a silent match uses the same random numbers as a shown one.
                    if (rng.next(2) == 0)
                        miss = !afterSetPiece && ballColumn > 5 && rng.next(2) == 0 ? 2 : 3;
                    else
                        miss = !afterSetPiece && ballColumn < 5 && rng.next(2) == 0 ? 6 : 5;
                    if (MatchView* v = pitch())
                        v->animateShot(pitchGrid, side, afterSetPiece, -1, miss, ballRow, ballColumn);
                    ended = true;
                    break;
                }
                if (season) ++(longRange ? season->longShotsOnTarget : season->closeShotsOnTarget);
                ++shooter.shotsOnTarget;
                ++stats.shotsOnTarget;
                bool goalAllowed = marginAllowsGoal(side);
                bool forced = false;
                const TMatchTeam& home = currentMatch.teams[1];
                const TMatchTeam& away = currentMatch.teams[2];
                // Side 1 with a lead of at least three, such as 4-1, has a 1 in 5 chance of a
                // certain goal, which skips the finishing test and mayScore. The draw comes first
                // in the condition, so it is made for both sides and at each score.
                if (rng.next(5) == 1 && side == 1 && home.goals > away.goals + 2 && home.goals < 10)
                    goalAllowed = forced = true;
                // Half the time this overrules a refusal by marginAllowsGoal, so the wanted result
                // makes goals rarer but does not rule them out.
                if (rng.next(2) == 0) goalAllowed = true;
                if (season) ++season->shotsOnTarget;
                const Thrac& keeper = player(other, 1);
                // The tests run from left to right and stop at the first failure. A refused goal
                // or a side with ten goals draws nothing for finishing, and mayScore is asked only
                // about a shot that would otherwise go in.
                const bool goal =
                    goalAllowed && (forced || (currentMatch.teams[side].goals < 10 &&
                                               finishingTest(rng, shooter, keeper, attackerBonus,
                                                             defenderBonus, longRange) &&
                                               mayScore(side)));
                if (goal) {
                    if (season) ++season->shotGoals;
                    if (MatchView* v = pitch())
                        v->animateShot(pitchGrid, side, afterSetPiece, -1, 4, ballRow, ballColumn);
                    bookGoal(side, shooterSlot);
                } else if (oneInThree(rng)) {
                    // cornerSide keeps this default when no view is there to report a side. The
                    // corner takes over goalAllowed as decided for the shot and does not ask about
                    // the margin again.
                    int cornerSide = kNoCornerSide;
                    if (MatchView* v = pitch())
                        cornerSide =
                            v->animateShot(pitchGrid, side, afterSetPiece, -2, 4, ballRow, ballColumn);
                    playCorner(side, cornerSide, goalAllowed, attackerBonus, defenderBonus);
                } else if (MatchView* v = pitch()) {
                    v->animateShot(pitchGrid, side, afterSetPiece, 0, 4, ballRow, ballColumn);
                }
                ended = true;
                break;
            }
        }
        afterSetPiece = false;
    }
    setPieceFlag = false;
    afterSetPiece = false;
}

// A corner passes through four hurdles: the taker's accuracy, the keeper coming out, the duel for
// the header and the finish. The first one that fails shows its outcome and returns. The bonuses
// are passed by value, so changing them here does not affect the attack.
void MatchEngine::playCorner(int side, int cornerSide, bool goalAllowed, int attackerBonus,
                             int defenderBonus) {
    const int other = 3 - side;
    Tsezona* season = userSeasonOf(side);
    // The takers are settled before cornerTaker is read. The clamp then keeps the slot within 1 to
    // 30, so it can be used as an index.
    settleTakers(side);
    const int takerSlot = std::clamp<int>(matchTeams[side].cornerTaker, 1, 30);

    // Five attackers (forwards first) and five defenders (defenders first), topped up at random
    // from the other outfield starters. A side short of fit players fills only the places it can.
    // Both groups are filled before either is placed: the draws run in that order.
    auto fillGroup = [&](int s, bool attackers) {
        // The array is indexed by squad slot, and the loops run from 2 to 11, which leaves out the
        // goalkeeper in slot 1. The corner taker is left out of the attackers, as he cannot head
        // his own ball.
        std::array<bool, 12> chosen{};
        int count = 0, eligible = 0;
        for (int slot = 2; slot <= 11; ++slot) {
            const Thrac& p = player(s, slot);
            if (p.name.empty() || !isAvailable(p) || (attackers && slot == takerSlot)) continue;
            ++eligible;
            if (count < 5 && (attackers ? isForward(p) : isDefender(p))) {
                chosen[slot] = true;
                ++count;
            }
        }
        // The random top-up below ends because it applies the same conditions as this count. With
        // three eligible players wanted is 3, and the loop does not look for a fourth.
        const int wanted = std::min(5, eligible);
        while (count < wanted) {
            const int slot = rng.next(10) + 2;
            const Thrac& p = player(s, slot);
            if (chosen[slot] || p.name.empty() || !isAvailable(p) || (attackers && slot == takerSlot))
                continue;
            chosen[slot] = true;
            ++count;
        }
        return chosen;
    };
    // Spreads the chosen slots over five places at random, with 0 marking an empty one. At most
    // five are chosen, so there is a free place for each. Equal places in the two groups face each
    // other.
    auto placeGroup = [&](const std::array<bool, 12>& chosen) {
        std::array<int, 5> places{};
        for (int slot = 2; slot <= 11; ++slot) {
            if (!chosen[slot]) continue;
            int at;
            do at = rng.next(5);
            while (places[at] != 0);
            places[at] = slot;
        }
        return places;
    };
    const std::array<bool, 12> attackersChosen = fillGroup(side, true);
    const std::array<bool, 12> defendersChosen = fillGroup(other, false);
    const std::array<int, 5> attackers = placeGroup(attackersChosen);
    const std::array<int, 5> defenders = placeGroup(defendersChosen);

    // The outcome numbers follow the hurdles: 0 an inaccurate corner, 1 the keeper, 2 a clearance,
    // 3 a saved header and 4 a goal.
    auto animate = [&](int index, int outcome) {
        if (MatchView* v = pitch())
            v->animateCorner(side, cornerSide, defenders, attackers, index, outcome, takerSlot);
    };
    Thrac& taker = player(side, takerSlot);
    ++taker.crosses;
    if (!shotQualityBTest(rng, taker)) {
        if (season) ++season->cornersInaccurate;
        animate(0, 0);
        return;
    }
    ++taker.accurateCrosses;
    const Thrac& keeper = player(other, 1);
    if (physicalThresholdTest(rng, keeper)) {
        if (season) ++season->cornersKeeperOut;
        animate(0, 1);
        return;
    }
    // One draw picks both the man who heads the ball and his marker. Either slot can be 0 when a
    // side is short of players, and the condition below settles that before player() is called
    // with it.
    const int place = rng.next(5);
    const int headerSlot = attackers[place];
    const int markerSlot = defenders[place];
    // A side with an unavailable starter loses 10 points, so a home attacker drops from 2 to -8.
    // The change counts in the duel and again in the finish.
    if (hasUnavailableStarter(side)) attackerBonus -= 10;
    if (hasUnavailableStarter(other)) defenderBonus -= 10;
    // An empty place: nobody to head the ball is a clearance; nobody marking is a free header.
    if (headerSlot == 0 ||
        (markerSlot != 0 && tackleDuel(rng, player(side, headerSlot), player(other, markerSlot),
                                       matchTeams[side], matchTeams[other], attackerBonus, defenderBonus))) {
        if (season) ++season->cornersCleared;
        animate(place, 2);
        return;
    }
    Thrac& header = player(side, headerSlot);
    TMatchSideStats& stats = currentMatch.sides[side];
    // The header counts as a shot on target before the finish is tested, so a saved one is
    // included. The season record keeps corner headers in its own corner counters and not among
    // the shots.
    ++stats.shots;
    ++stats.shotsOnTarget;
    ++header.shots;
    ++header.shotsOnTarget;
    if (goalAllowed && currentMatch.teams[side].goals < 10 &&
        finishingTest(rng, header, keeper, attackerBonus, defenderBonus, false) && mayScore(side)) {
        animate(place, 4);
        if (season) ++season->cornerGoals;
        bookGoal(side, headerSlot);
        return;
    }
    // A saved header ends the corner, and no second corner follows from it.
    animate(place, 3);
    if (season) ++season->cornerHeadersSaved;
}

}  // namespace kvr
