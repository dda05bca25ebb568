// The minute step: incidents and attacks of the minute, breaks, extra time and the shoot-out.
#include <algorithm>
#include <climits>
#include <string>

#include "core/strings.h"
#include "match/match_engine.h"

namespace kvr {

namespace {

// Gives condition back to slots 1..11 and stops at 100: with 10 points, 95 becomes 100, not 105.
void gainCondition(Ttym& team, double points) {
    for (int s = 1; s <= 11; ++s)
        team.players[s].condition = std::min(team.players[s].condition + points, 100.0);
}

// Sudden death ends as soon as one kick of a pair scores and the other does not. When neither
// side may score at all (both rigging options on) it would never end: after this many level
// pairs the side that kicked first wins.
constexpr int kMaxSuddenDeathPairs = 200;

}  // namespace

// Tells playMinute at 90 and 120 whether the tie is still open, from side 1's goal difference. An
// empty code never asks for more play. With code 2, a 2-0 or 3-1 for side 1 leads to more play and
// a 1-0 does not.
bool MatchEngine::tieNeedsMorePlay() const {
    const int g = currentMatch.teams[1].goals - currentMatch.teams[2].goals;
    const std::string& code = tieCode.str();
    if (code.empty()) return false;
    if (code == "r") return g == 0;
    // A second leg: level on aggregate when this leg's difference equals the first leg's.
    constexpr int32_t kNotANumber = INT32_MIN;
    // Text that is no number falls back to a value no goal difference can equal, so it is not
    // taken for a first leg that ended level.
    const int32_t firstLeg = strToIntDef(code, kNotANumber);
    return firstLeg != kNotANumber && firstLeg == g;
}

// Sets pausedInTick, which the end of playMinute reads to drop its delay. The view is handed
// matchOver, so that flag must be settled before this call.
void MatchEngine::pauseForBreak() {
    pausedInTick = true;
    tacticsRequest = false;
    pauseRequest = false;
    setKickOffCaption(KickOffCaption::resume);
    if (view) {
        view->showKickOffPressed(false);
        view->showLineupPressed(false);
        view->pauseForBreak(matchOver);
    }
}

// Replaces both attack lists with minutes from 91..120, a third of the attack count per side: 10
// gives 3. A drawn minute closes its neighbours to both sides, so two attacks are at least two
// minutes apart. Side 1 draws first and side 2 gets what is left.
void MatchEngine::scheduleExtraTime() {
    for (int side = 1; side <= 2; ++side) attackMinutes[side].fill(0);
    std::array<bool, 122> blocked{};  // minutes within one of a scheduled attack
    int freeMinutes = 30;
    for (int side = 1; side <= 2; ++side) {
        const int n = std::clamp(attackCount[side] / 3, 0, kMaxAttacks);
        for (int i = 1; i <= n; ++i) {
            // The minutes can run out before the counts do: then the side plays fewer attacks.
            if (freeMinutes <= 0) break;
            int m;
            // Drawing again until an open minute comes up must end, because freeMinutes is above 0
            // here and equals the number of minutes still open.
            do m = 91 + rng.next(30);
            while (blocked[m]);
            attackMinutes[side][i] = m;
            for (int k = m - 1; k <= m + 1; ++k)
                if (k >= 91 && k <= 120 && !blocked[k]) {
                    // Minutes closed earlier are not counted twice: 100 closes 99..101 and leaves
                    // 27, then 102 closes just 102 and 103 and leaves 25.
                    blocked[k] = true;
                    --freeMinutes;
                }
        }
    }
    // The marks still describe the old attack minutes; without a rebuild the silent loop would
    // pass over the new ones.
    markScheduledMinutes();
}

// Builds a mask per minute, bit 0 for side 1 and bit 1 for side 2, so 3 means both have something
// due. It must run again after a change to the incident or attack minutes. Entries of 0 are unused
// and skipped.
void MatchEngine::markScheduledMinutes() {
    scheduledSides_.fill(0);
    for (int side = 1; side <= 2; ++side) {
        const auto bit = static_cast<uint8_t>(1 << (side - 1));
        for (int i = 1; i <= kMaxIncidents; ++i)
            if (incidentMinutes[side][i] > 0 && incidentMinutes[side][i] < 122)
                scheduledSides_[size_t(incidentMinutes[side][i])] |= bit;
        for (int i = 1; i <= 30; ++i)
            if (attackMinutes[side][i] > 0 && attackMinutes[side][i] < 122)
                scheduledSides_[size_t(attackMinutes[side][i])] |= bit;
    }
}

// Plays one minute per call: fatigue and substitutions, then side 1's incidents and attacks, then
// side 2's, then the breaks. Minute 121 stands for the shoot-out: a tie still open at 120 sets it,
// and the next call lands here.
void MatchEngine::playMinute() {
    if (matchOver) return;
    if (minute >= 121) {
        playShootout();
        matchOver = true;
        return;
    }
    ++minute;
    MatchView* scr = screen();
    if (scr) {
        scr->showMinute(minute);
        scr->processMessages();
    }
    fatigueAndSubstitutions();

    bool attackPlayed = false;
    // The mask saves the silent loop from scanning the lists of a side with nothing due; otherwise
    // 3 lets both sides be scanned.
    const unsigned due = silentLoop_ ? scheduledSides_[size_t(minute)] : 3u;
    for (int side = 1; side <= 2; ++side) {
        if (!(due & (1u << (side - 1)))) continue;
        for (int i = 1; i <= kMaxIncidents; ++i)
            if (minute > 0 && incidentMinutes[side][i] == minute) playIncident(side);
        for (int i = 1; i <= 30; ++i) {
            if (attackMinutes[side][i] != minute) continue;
            attackPlayed = true;
            // Both copies from formationGrid keep one attack's changes to pitchGrid out of the
            // next.
            pitchGrid = formationGrid;
            simulateAttack(side);
            forcedSubstitutions();
            pitchGrid = formationGrid;
            if (goalScored) {
                recordGoalEvent(side);
                // Cleared once recorded, or the next attack of this minute would record the same
                // goal again.
                goalScored = false;
            }
        }
    }

    const bool userClock = !silent() && !assistantMode && isUserMatch();
    switch (minute) {
        case 45:
            gainCondition(matchTeams[1], 10);
            gainCondition(matchTeams[2], 10);
            if (liveView && isUserMatch()) pauseForBreak();
            break;
        case 85:
        case 115:
            if (userClock) {
                tickInterval *= 2;
                view->doubleTickInterval();
            }
            break;
        case 90:
            if (userClock) {
                // Takes back the doubling of minute 85.
                tickInterval /= 2;
                view->halveTickInterval();
            }
            if (tieNeedsMorePlay()) {
                gainCondition(matchTeams[1], 5);
                gainCondition(matchTeams[2], 5);
                scheduleExtraTime();
                if (liveView) pauseForBreak();
            } else {
                matchOver = true;
            }
            break;
        case 105:
            gainCondition(matchTeams[1], 5);
            gainCondition(matchTeams[2], 5);
            if (liveView) pauseForBreak();
            break;
        default:
            break;
    }
    if (minute == 120) {
        // Settled before the pause below, which passes matchOver on to the view.
        if (tieNeedsMorePlay())
            minute = 121;
        else
            matchOver = true;
        if (!silent() && !assistantMode) pauseForBreak();
    }

    if (MatchView* v = pitch(); v && v->attackShown()) {
        v->clearAttackShown();
        if (attackPlayed || !pausedInTick) v->pumpDelay(1000);
        v->showMatchInfo(true);
    }
}

// Orders the kickers, plays up to five rounds with an early end, then sudden death, and books the
// win as one extra goal.
void MatchEngine::playShootout() {
    // Kicking order: the fit outfield starters, the best (FS + TS) first, ties in slot order.
    for (int side = 1; side <= 2; ++side) {
        std::array<int32_t, 11>& order = shootoutOrder[side];
        order.fill(0);
        int n = 0;
        for (int s = 2; s <= 11; ++s) {
            const Thrac& p = player(side, s);
            if (!p.name.empty() && isAvailable(p)) order[++n] = s;
        }
        // An empty entry counts 0 and sinks to the end. Swapping on strictly greater keeps equal
        // kickers in slot order, and nine passes are enough for ten entries.
        auto sum = [&](int slot) { return slot == 0 ? 0 : player(side, slot).fs + player(side, slot).ts; };
        for (int pass = 1; pass < 10; ++pass)
            for (int i = 1; i < 10; ++i)
                if (sum(order[i + 1]) > sum(order[i])) std::swap(order[i], order[i + 1]);
    }
    if (MatchView* v = pitch()) {
        v->shootoutStarted();
        v->showMatchInfo(false);
    }
    firstKickingSide = 1 + rng.next(2);
    secondKickingSide = 3 - firstKickingSide;
    settleTakers(1);
    settleTakers(2);
    // Every kick overwrites penaltyTaker, so the settled takers are kept here and put back at the
    // end.
    const int8_t savedTakers[3] = {0, matchTeams[1].penaltyTaker, matchTeams[2].penaltyTaker};

    // Each side walks its own order; an empty entry or the end of the order starts it again at
    // the first kicker. A side with nobody left in its order sends the goalkeeper.
    std::array<int, 3> index{0, 0, 0};
    std::array<int, 3> lastKicker{0, 1, 1};
    auto kick = [&](int side) {
        int& k = index[side];
        ++k;
        if (k > 10 || shootoutOrder[side][k] == 0) k = 1;
        const int slot = shootoutOrder[side][k] != 0 ? shootoutOrder[side][k] : 1;
        matchTeams[side].penaltyTaker = static_cast<int8_t>(slot);
        if (MatchView* v = pitch()) v->preparePitch(side);
        lastKicker[side] = slot;
        if (takePenalty(side, true)) ++shootoutGoals[side];
    };
    const int first = firstKickingSide, second = secondKickingSide;
    auto& f = shootoutGoals[first];
    auto& s = shootoutGoals[second];
    bool decided = false;
    for (int r = 1; r <= 5 && !decided; ++r) {
        kick(first);
        // In round r the second side still has 6 - r kicks here and the first 5 - r. At 3-0 after
        // the first side's third kick, three kicks could still level it; after the second side
        // misses its third, 0 + 2 < 3 ends it.
        if (s + (6 - r) < f || f + (5 - r) < s) {
            decided = true;
            break;
        }
        kick(second);
        if (f + (5 - r) < s || s + (5 - r) < f) decided = true;
    }
    for (int pair = 0; f == s && pair < kMaxSuddenDeathPairs; ++pair) {
        kick(first);
        kick(second);
    }
    const int winner = f > s ? first : f < s ? second : first;
    if (MatchView* v = pitch()) {
        v->shootoutFinished();
        v->showMatchInfo(true);
    }

    // The extra goal turns a 1-1 into a 2-1, under the name of the winner's last kicker. A full
    // scorer list skips the entry, but the match event is still added.
    TMatchTeam& team = currentMatch.teams[winner];
    team.goals = static_cast<int8_t>(team.goals + 1);
    const std::string& name = player(winner, lastKicker[winner]).name.str();
    if (team.goals >= 1 && team.goals <= kMaxScorers) {
        team.scorers[team.goals] = name;
        team.scorerMinutes[team.goals] = 121;
    }
    addMatchEvent(winner, name, 121, eventGoal);
    matchTeams[1].penaltyTaker = savedTakers[1];
    matchTeams[2].penaltyTaker = savedTakers[2];
    if (MatchView* scr = screen()) {
        scr->showScore(currentMatch.teams[1].goals, currentMatch.teams[2].goals);
        scr->addEventLine(winner, 121, playerSurnameView(name), eventIconName(eventGoal));
    }
}

}  // namespace kvr
