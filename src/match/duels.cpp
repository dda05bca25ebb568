// Duels and their consequences: fouls, cards, injuries, penalties and free kicks.
#include "match/match_engine.h"
#include "match/match_rules.h"
#include "world/development.h"

namespace kvr {

// Plays one challenge by side a's opponents against the man on the ball. The result is 1 when side
// a's attack ends here: the ball is lost, a penalty has been taken, or nobody is left to take a
// free kick. It is 0 when side a keeps the ball, also when there was nobody to challenge.
int MatchEngine::resolveDuel(int a, int defenderSlot, int defenderBonus, int attackerBonus) {
    if (defenderSlot == 0) return 0;
    // Nobody on the ball (or the ball off the grid): there is no one to challenge.
    if (ballColumn < 0 || ballColumn > 8 || ballRow < 0 || ballRow > 6) return 0;
    // Sides are numbered 1 and 2, so 3 - a is the opponent: a = 1 gives 2.
    const int u = 3 - a;
    const int attackerSlot = pitchGrid[a][ballColumn][ballRow];
    if (attackerSlot <= 0) return 0;
    Thrac& attacker = player(a, attackerSlot);
    Thrac& defender = player(u, defenderSlot);
    // The deduction of 30 comes off the bonus of the side that is short of a starter, so when both
    // sides are short the two deductions stand against each other.
    if (hasUnavailableStarter(a)) attackerBonus -= 30;
    if (hasUnavailableStarter(u)) defenderBonus -= 30;

    TMatchSideStats& defStats = currentMatch.sides[u];
    ++defStats.defensiveDuels;
    ++defender.duels;
    ++attacker.ballsHeld;
    Tsezona* defSeason = userSeasonOf(u);
    Tsezona* attSeason = userSeasonOf(a);
    if (defSeason) ++defSeason->defensiveDuels;
    if (attSeason) ++attSeason->attackingDuels;

    // The duels are counted before this test and the won ones after it, so won can't exceed
    // played.
    const bool defenderWins =
        duelTest(rng, defender, matchTeams[u], defenderBonus, attacker, matchTeams[a], attackerBonus);
    if (defenderWins) {
        if (defSeason) ++defSeason->defensiveDuelsWon;
        ++defender.ballsWon;
        ++defStats.ballsWon;
        if (MatchView* v = pitch()) v->animateTackle(pitchGrid, a, true, ballRow, ballColumn, defenderSlot);
        // One won duel in 15 also brings a foul. It changes cards, injuries and statistics, but
        // the ball is lost either way.
        if (rng.next(15) != 0) return 1;
        // The attacker fouled the defender who won the ball.
        caption("faul", attacker, false, a);
        ++currentMatch.sides[a].attackingFouls;
        ++attacker.fouls;
        // The fouling attacker passes 30 as the red-card chance and the fouling defender further
        // down passes 15, so the defender's roll succeeds twice as often.
        cardRule(a, attackerSlot, 30);
        injuryRule(u, defenderSlot);
        return 1;
    }

    if (attSeason) ++attSeason->attackingDuelsWon;
    ++attacker.ballsKept;
    if (MatchView* v = pitch()) v->animateTackle(pitchGrid, a, false, ballRow, ballColumn, defenderSlot);
    if (rng.next(15) != 0) return 0;
    // The defender fouled the attacker who kept the ball.
    caption("faul", defender, false, u);
    ++defStats.defensiveFouls;
    ++defender.fouls;
    cardRule(u, defenderSlot, 15);
    injuryRule(a, attackerSlot);
    const bool inPenaltyArea = ballRow >= 0 && ballRow <= 2 && ballColumn >= 3 && ballColumn <= 5;
    // Even inside the area only one foul in three becomes a penalty, and none does once the side
    // has 10 goals. The others are played as free kicks below.
    if (inPenaltyArea && currentMatch.teams[a].goals < 10 && rng.next(3) == 0) {
        penaltyInDuel(a);
        return 1;
    }

    // A free kick: the attack goes on from the formation with the free-kick taker on the ball.
    setPieceFlag = true;
    // The positions reached during the attack are dropped for the formation. This comes after
    // cardRule and injuryRule, which may have refreshed the formation because a player went off.
    pitchGrid = formationGrid;
    Grid& grid = pitchGrid[a];
    settleTakers(a);
    const int taker = matchTeams[a].freeKickTaker;
    // The taker changes places with whoever stands on the ball, so nobody is lost from the grid or
    // doubled. With no taker (0), a player already on the ball stays there.
    if (grid[ballColumn][ballRow] != taker) {
        for (int c = 0; c <= 8; ++c)
            for (int r = 0; r <= 6; ++r)
                if (taker != 0 && grid[c][r] == taker) {
                    std::swap(grid[c][r], grid[ballColumn][ballRow]);
                    // The break leaves only the inner loop; setting c to 9 ends the outer one too,
                    // so the swap isn't undone by finding the taker again in his new cell.
                    c = 9;
                    break;
                }
    }
    if (grid[ballColumn][ballRow] == 0) {
        logDeveloper("chyba: sour je 0");
        // Nobody stands on the ball: the team-mate nearest to it (first in column, then row
        // order on ties) takes the kick; with nobody on the grid the attack ends here.
        int bestC = -1, bestR = -1, bestD = 1000;
        for (int c = 0; c <= 8; ++c)
            for (int r = 0; r <= 6; ++r) {
                if (grid[c][r] == 0) continue;
                const int d = std::abs(c - ballColumn) + std::abs(r - ballRow);
                // The strict comparison keeps the first of equals: with the ball at column 4, row
                // 3, men at (2, 3) and (4, 5) are both 2 away, and (2, 3) is scanned first.
                if (d < bestD) {
                    bestD = d;
                    bestC = c;
                    bestR = r;
                }
            }
        if (bestC < 0) {
            // No free kick will be taken, so the flag raised above is lowered again before
            // leaving.
            setPieceFlag = false;
            return 1;
        }
        std::swap(grid[bestC][bestR], grid[ballColumn][ballRow]);
    }
    return 0;
}

// The yellow roll comes first and ends the rule, so one foul never brings both rolls. A straight
// red therefore passes 4/5 x 1/redChance: about 5.3% for 15 and 2.7% for 30, before the other
// conditions.
void MatchEngine::cardRule(int side, int slot, int redChance) {
    const bool mayLose = canLoseStarter(side, slot);
    const Thrac& p = player(side, slot);
    if (rng.next(5) == 0) {
        // A first booking is always allowed. A second one means a sending-off, so it needs a side
        // that has had no red card yet and can spare the starter; otherwise the foul goes without
        // a card.
        if ((!redCardGiven[side] && mayLose) || !p.bookedInMatch) duelYellowCard(side, slot);
        return;
    }
    if (rng.next(redChance) == 0 && !redCardGiven[side] && mayLose) duelRedCard(side, slot);
}

void MatchEngine::duelYellowCard(int side, int slot) {
    Thrac& p = player(side, slot);
    raiseYellowCounters(p);
    // The flag still tells of an earlier booking here, as it is set only at the end for a first
    // card. A second yellow raises the yellow counters and the red ones.
    if (p.bookedInMatch) {
        caption("yellowred", p, false, side);
        raiseRedCounters(p);
        addEventWithLine(side, p, eventSecondYellow);
        redCardGiven[side] = true;
        p.sentOffInMatch = true;
        sendingOffSteps(side);
        return;
    }
    caption("yellow", p, false, side);
    p.bookedInMatch = true;
    addEventWithLine(side, p, eventYellowCard);
}

void MatchEngine::duelRedCard(int side, int slot) {
    Thrac& p = player(side, slot);
    caption("red", p, false, side);
    addEventWithLine(side, p, eventRedCard);
    raiseRedCounters(p);
    // Both flags are set before sendingOffSteps, which refreshes the formation; redCardGiven also
    // stops cardRule from sending off another player of this side.
    redCardGiven[side] = true;
    p.sentOffInMatch = true;
    sendingOffSteps(side);
}

bool MatchEngine::injuriesAllowed() const {
    if (matchType == "p") return false;
    if (matchType == "r" && settings.nationalLeagueActive) return false;
    return true;
}

void MatchEngine::injuryRule(int side, int slot) {
    const bool mayLose = canLoseStarter(side, slot);
    if (!injuriesAllowed()) return;
    // The roll stands first in the condition, so a random number is drawn even when the side can't
    // lose the player. Reordering the tests would shift all later draws of the match.
    if (rng.next(18) == 0 && mayLose && !injuryGiven[side]) {
        Thrac& q = player(side, slot);
        injuryGiven[side] = true;
        caption("injury", q, false, side);
        q.injury = static_cast<int8_t>(randomInjuryWeeks(true, rng));
        addEventWithLine(side, q, eventInjury);
        sendingOffSteps(side);
    }
}

// Shared by sendings-off and injuries. The formation is refreshed before the set-piece takers are
// chosen, and the view gets the teams last.
void MatchEngine::sendingOffSteps(int side) {
    if (!silent() && !assistantMode && isUserSide(side)) openMatchTacticsInTick(side);
    markPitchChanged(side);
    refreshFormation();
    setPieceTakers();
    if (MatchView* v = pitch()) v->updateTeams(matchTeams[1], matchTeams[2]);
}

void MatchEngine::penaltyInDuel(int a) {
    if (MatchView* v = pitch()) v->showEventCaption("penalty", "", false, matchTeams[a].shortName.str());
    pitchGrid = formationGrid;
    // takePenalty settles the takers before it kicks, so penaltyKicker is asked for the scorer
    // only afterwards.
    if (takePenalty(a, false)) bookGoalOf(a, penaltyKicker(a), false);
}

int MatchEngine::penaltyKicker(int side) const {
    const int taker = matchTeams[side].penaltyTaker;
    if (taker >= 1 && taker <= 30 && !player(side, taker).name.empty()) return taker;
    // No taker named (no fit midfielder or forward): the available outfield starter with the
    // best finishing mix kicks, and the goalkeeper when nobody else is left.
    int best = 0;
    double bestMix = 0;
    for (int s = 2; s <= 11; ++s) {
        const Thrac& p = player(side, s);
        if (p.name.empty() || !isAvailable(p)) continue;
        const double mix = ratingMix30to70(p);
        // The test for best == 0 lets the first candidate in whatever his mix is. On equal mixes
        // the lower slot stays.
        if (best == 0 || mix > bestMix) {
            best = s;
            bestMix = mix;
        }
    }
    return best != 0 ? best : 1;
}

bool MatchEngine::takePenalty(int side, bool inShootout) {
    settleTakers(side);
    const int kicker = penaltyKicker(side);
    Thrac& taker = player(side, kicker);
    TMatchSideStats& stats = currentMatch.sides[side];
    if (!inShootout) {
        ++stats.shots;
        ++taker.shots;
    }
    int outcome;
    // With scoring allowed, 1/13 miss, 12/13 x 1/6 = 2/13 are saved and 10/13 go in. When mayScore
    // refuses, the kick is a miss and no number is drawn. Shootout kicks leave the shot and goal
    // statistics alone.
    if (!mayScore(side) || rng.next(13) == 0) {
        outcome = penaltyMissed;
    } else if (rng.next(6) == 0) {
        outcome = penaltySaved;
        if (!inShootout) {
            ++taker.shotsOnTarget;
            ++stats.shotsOnTarget;
        }
    } else {
        outcome = penaltyScored;
        if (!inShootout) {
            ++taker.shotsOnTarget;
            ++taker.goals;
            ++stats.shotsOnTarget;
        }
    }
    if (MatchView* v = pitch())
        v->animatePenalty(side, kicker, inShootout, shootoutGoals[2], shootoutGoals[1], outcome);
    return outcome == penaltyScored;
}

}  // namespace kvr
