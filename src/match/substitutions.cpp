// Fatigue, tactical and forced substitutions, and keeping the set-piece takers valid.
#include <array>
#include <cstdint>
#include <string>

#include "core/strings.h"
#include "match/match_engine.h"
#include "match/match_rules.h"
#include "match/taker_picks.h"
#include "world/development.h"
#include "world/squad_tactics.h"

namespace kvr {

namespace {

// 1 defender, 2 midfielder, 3 forward, 0 any other letter.
int letterLine(const Thrac& p) {
    const std::string& pos = p.position.str();
    if (pos.size() != 1) return 0;
    return pos[0] == 'O' ? 1 : pos[0] == 'Z' ? 2 : pos[0] == 'U' ? 3 : 0;
}

// Line of a starter of slots 2..11 (another letter plays in defence, as on the grid).
int starterLine(const Thrac& p) {
    const int line = letterLine(p);
    return line == 0 ? 1 : line;
}

bool onBench(const Thrac& p) {
    return !p.name.empty() && p.playedToday == 0 && !p.sentOffInMatch && p.injury <= 0;
}

// formToModifier for every form a record can hold.
const std::array<int8_t, 256>& formModifierTable() {
    static const std::array<int8_t, 256> table = [] {
        std::array<int8_t, 256> t{};
        for (int form = -128; form <= 127; ++form) t[size_t(form + 128)] = formToModifier(int8_t(form));
        return t;
    }();
    return table;
}

// conditionLossByAge for every age a record can hold: asked for 20 players in every minute.
const std::array<double, 256>& conditionLossTable() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int age = -128; age <= 127; ++age) t[age + 128] = conditionLossByAge(age);
        return t;
    }();
    return table;
}

// The random part of a minute's loss, (30 - k) / 100 for a draw k of 0..60.
const std::array<double, 61>& randomLossTable() {
    static const std::array<double, 61> table = [] {
        std::array<double, 61> t{};
        for (int k = 0; k <= 60; ++k) t[k] = (30 - k) / 100.0;
        return t;
    }();
    return table;
}

// The generator's state k steps on is an affine map of its state now, mul * seed + add (mod 2^32).
// The maps for 0..11 steps are read off the generator itself, stepped from the seeds 0 and 1.
struct SeedJump {
    uint32_t mul = 1;
    uint32_t add = 0;
};

const std::array<SeedJump, 12>& seedJumps() {
    static const std::array<SeedJump, 12> table = [] {
        std::array<SeedJump, 12> t{};
        Random zero(0), one(1);
        for (size_t k = 1; k < t.size(); ++k) {
            zero.next(1);
            one.next(1);
            t[k] = SeedJump{one.seed() - zero.seed(), zero.seed()};
        }
        return t;
    }();
    return table;
}

}  // namespace

const MatchEngine::SquadSummary& MatchEngine::squadSummary(int side) {
    // In a silent match the summary is made again only after the side's pitch changed; the live
    // match makes it every time, as the tactics screen may change the squad.
    SquadSummary& t = summary_[side];
    if (silentLoop_ && !t.stale) return t;
    const std::array<double, 256>& lossByAge = conditionLossTable();
    const std::array<int8_t, 256>& formModifier = formModifierTable();
    Ttym& team = matchTeams[side];
    t.tiringCount = 0;
    t.lineSize.fill(0);
    for (int s = 1; s <= 16; ++s) {
        Thrac& p = team.players[s];
        if (s <= 11 && isAvailable(p)) {
            t.tiring[size_t(t.tiringCount)] = &p;
            t.baseLoss[size_t(t.tiringCount)] = s == 1 ? 0.3 : lossByAge[p.age + 128];
            ++t.tiringCount;
        }
        t.line[size_t(s)] = static_cast<int8_t>(letterLine(p));
        if (s >= 2 && s <= 11) ++t.lineSize[size_t(starterLine(p))];
        t.playing[size_t(s)] = s >= 2 && s <= 11 && !p.name.empty() && isAvailable(p);
        t.onBench[size_t(s)] = s >= 13 && onBench(p);
        const double form = formModifier[size_t(p.form + 128)];
        t.physical[size_t(s)] = p.fs + form;
        t.technical[size_t(s)] = p.ts + form;
    }
    t.stale = !silentLoop_;
    return t;
}

void MatchEngine::fatigueAndSubstitutions() {
    const std::array<double, 61>& randomLoss = randomLossTable();
    const std::array<SeedJump, 12>& jumps = seedJumps();
    for (int side = 1; side <= 2; ++side) {
        const SquadSummary& t = squadSummary(side);
        // One draw per tiring starter. Each one starts from the seed the generator holds before
        // it, jumped to from the minute's first seed, so the draws need not wait for each other;
        // the generator ends where the last one leaves it.
        const uint32_t first = rng.seed();
        for (int i = 0; i < t.tiringCount; ++i) {
            Random draw(jumps[size_t(i)].mul * first + jumps[size_t(i)].add);
            t.tiring[size_t(i)]->condition -= t.baseLoss[size_t(i)] + randomLoss[draw.next(61)];
        }
        rng.setSeed(jumps[size_t(t.tiringCount)].mul * first + jumps[size_t(t.tiringCount)].add);
        if (minute >= 60 && substitutionCount[side] < maxSubstitutions &&
            rng.next(3 * substitutionCount[side] + 3) == 0 && handledByEngine(side))
            tacticalSubstitution(side);
    }
}

void MatchEngine::tacticalSubstitution(int side) {
    const Ttym& team = matchTeams[side];
    const SquadSummary& sum = squadSummary(side);
    auto lineOfStarter = [&](int s) { return sum.line[size_t(s)] == 0 ? 1 : sum.line[size_t(s)]; };
    // overallRating with the form and the condition looked at once for both skills: the kept
    // skills with the form and the current condition.
    auto ratingOfSlot = [&](int s) {
        const double condition = team.players[s].condition;
        double physical = sum.physical[size_t(s)], technical = sum.technical[size_t(s)];
        if (condition < 85) {
            physical -= (85 - condition) / 10;
            technical -= (85 - condition) / 10;
        }
        return physical + technical;
    };
    const std::array<int, 4>& size = sum.lineSize;
    const bool mayGive[4] = {false, size[1] >= 4, size[2] >= 4, size[3] >= 2};
    const bool mayTake[4] = {false, size[1] < 5, size[2] < 5, size[3] < 4};

    // The weakest available starter of each line (earlier slot on ties); 0 = none available.
    // Every rating below is taken once.
    int weakest[4] = {0, 0, 0, 0};
    double weakestRating[4] = {0, 0, 0, 0};
    double ratingOf[17] = {};
    for (int s = 2; s <= 11; ++s) {
        if (!sum.playing[size_t(s)]) continue;
        const int line = lineOfStarter(s);
        const double r = ratingOf[s] = ratingOfSlot(s);
        if (weakest[line] == 0 || r < weakestRating[line]) {
            weakest[line] = s;
            weakestRating[line] = r;
        }
    }

    // Like for like: the substitute who gains most over the weakest starter of his own line.
    // Lines without an available starter offer nobody to take off.
    for (int b = 13; b <= 16; ++b)
        if (sum.onBench[size_t(b)]) ratingOf[b] = ratingOfSlot(b);
    double bestGain = -100;
    int in = 0, out = 0;
    for (int b = 13; b <= 16; ++b) {
        const int line = sum.line[size_t(b)];
        if (!sum.onBench[size_t(b)] || line == 0 || weakest[line] == 0) continue;
        const double gain = ratingOf[b] - weakestRating[line];
        if (gain > bestGain) {
            bestGain = gain;
            in = b;
            out = weakest[line];
        }
    }
    if (in != 0 && bestGain > 0) {
        makeSubstitution(side, out, in, true);
        return;
    }
    if (minute < 70) return;

    // A tired player: condition at most 75 in a line that may give a player, else the weakest of
    // such a line below 85 that rates lower.
    int candidate = 0;
    double candidateRating = 0;
    for (int s = 2; s <= 11; ++s) {
        if (!sum.playing[size_t(s)] || team.players[s].condition > 75 || !mayGive[lineOfStarter(s)]) continue;
        const double r = ratingOf[s];
        if (candidate == 0 || r < candidateRating) {
            candidate = s;
            candidateRating = r;
        }
    }
    for (int line = 1; line <= 3; ++line) {
        const int w = weakest[line];
        if (!mayGive[line] || w == 0) continue;
        if (team.players[w].condition < 85 && (candidate == 0 || weakestRating[line] < candidateRating)) {
            candidate = w;
            candidateRating = weakestRating[line];
        }
    }
    if (candidate == 0) return;
    // Any line with room may send someone on, whatever line the tired player leaves.
    double best = 0;
    int pick = 0;
    for (int b = 13; b <= 16; ++b) {
        if (!sum.onBench[size_t(b)]) continue;
        const int line = sum.line[size_t(b)];
        if (line != 0 && !mayTake[line]) continue;
        const double gain = ratingOf[b] - candidateRating;
        if (gain > best) {
            best = gain;
            pick = b;
        }
    }
    if (pick != 0) makeSubstitution(side, candidate, pick, true);
}

void MatchEngine::makeSubstitution(int side, int out, int in, bool tactical) {
    // Only a starter goes off and only a bench player comes on: never through the scratch slot.
    if (out < 1 || out > 11 || in < 12 || in > 16) return;
    Ttym& team = matchTeams[side];
    if (tactical && minute <= 90) {
        Thrac& off = team.players[out];
        const int played =
            off.matchMinutes.empty() ? minute : strToIntDef(off.matchMinutes.str(), 90) - (90 - minute);
        off.matchMinutes = std::to_string(played);
        team.players[in].matchMinutes = std::to_string(90 - minute);
    }
    std::swap(team.players[out], team.players[in]);
    static const Thrac blank{};
    team.players[0] = blank;
    team.players[out].playedToday = 1;
    const int n = ++substitutionCount[side];
    SubstitutionRow& row = substitutionRows[side][n];
    row.onName = team.players[out].name.str();
    row.offName = team.players[in].name.str();

    if (MatchView* v = pitch()) {
        if (!tactical && v->attackShown()) v->showMatchInfo(true);
        v->showEventCaption("off", playerSurnameView(team.players[in].name.str()), true,
                            team.shortName.str());
        v->showEventCaption("on", playerSurnameView(team.players[out].name.str()), true,
                            team.shortName.str());
    }
    orderStartersByLine(team);
    markPitchChanged(side);
    refreshFormation();
    setPieceTakers();
    if (MatchView* v = pitch()) v->updateTeams(matchTeams[1], matchTeams[2]);
}

void MatchEngine::forcedSubstitutions() {
    for (int side = 1; side <= 2; ++side) {
        if (!handledByEngine(side)) continue;
        const Ttym& team = matchTeams[side];
        int injured = 0;
        for (int s = 1; s <= 12 && injured == 0; ++s)
            if (team.players[s].injury > 0) injured = s;
        if (injured == 0 || injured > 11 || substitutionCount[side] >= maxSubstitutions) continue;
        const int b = pickSubstitute(team, injured);
        if (b == 0) continue;
        makeSubstitution(side, injured, b, false);
    }
}

int MatchEngine::pickSubstitute(const Ttym& team, int slot) {
    const Thrac& out = team.players[slot];
    for (int b = 12; b <= 16; ++b) {
        const Thrac& sub = team.players[b];
        if (!sub.name.empty() && sub.position == out.position && sub.playedToday == 0) return b;
    }
    int n[4] = {0, 0, 0, 0};
    for (int s = 2; s <= 11; ++s)
        if (s != slot) ++n[starterLine(team.players[s])];
    if (n[1] < 3 || n[2] < 3 || n[3] < 1) return 0;
    int best = 0;
    int bestScore = 0;
    for (int b = 13; b <= 16; ++b) {
        const Thrac& sub = team.players[b];
        if (sub.name.empty() || sub.playedToday != 0) continue;
        const int line = letterLine(sub);
        if ((line == 1 && n[1] >= 5) || (line == 2 && n[2] >= 5) || (line == 3 && n[3] >= 4)) continue;
        const int score = 2 * formModifier(sub) + sub.fs + sub.ts;
        if (best == 0 || score >= bestScore) {
            best = b;
            bestScore = score;
        }
    }
    return best;
}

void MatchEngine::setPieceTakers() {
    for (int side = 1; side <= 2; ++side) {
        const Ttym& team = matchTeams[side];
        // A computer side's pick replaces all three takers, so a pick that nothing reads before
        // the next one is never needed: in a silent match it waits with the conditions it would
        // have seen. The user's kept takers depend on the pick before, so his side picks now.
        if (silentLoop_ && !isUserTeamId(team.id)) {
            takersDue_[side] = true;
            for (int s = 1; s <= 11; ++s) takerConditions_[side][size_t(s)] = team.players[s].condition;
            continue;
        }
        takersDue_[side] = false;
        pickTakers(side, nullptr);
    }
}

void MatchEngine::settleTakers(int side) {
    if (!takersDue_[side]) return;
    takersDue_[side] = false;
    pickTakers(side, &takerConditions_[side]);
}

void MatchEngine::pickTakers(int side, const std::array<double, 12>* conditions) {
    Ttym& team = matchTeams[side];
    const bool user = isUserTeamId(team.id);
    auto keep = [&](int8_t taker) {
        return user && taker >= 1 && taker <= 30 && isAvailable(team.players[taker]);
    };
    const bool keepCorner = keep(team.cornerTaker);
    const bool keepFreeKick = keep(team.freeKickTaker);
    const bool keepPenalty = keep(team.penaltyTaker);
    if (keepCorner && keepFreeKick && keepPenalty) return;
    const SetPieceTakers picked = pickSetPieceTakers(team, conditions);
    if (!keepCorner) team.cornerTaker = static_cast<int8_t>(picked.corner);
    if (!keepFreeKick) team.freeKickTaker = static_cast<int8_t>(picked.freeKick);
    if (!keepPenalty) team.penaltyTaker = static_cast<int8_t>(picked.penalty);
}

}  // namespace kvr
