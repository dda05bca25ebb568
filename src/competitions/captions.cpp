// Round captions and fixture lookups of a competition.
#include <algorithm>

#include "competitions/cup.h"
#include "core/error.h"

namespace kvr {
namespace {

bool isFinalTournament(const std::string& id) {
    return id == "wc" || id == "euro" || id == "jeuro" || id == "ca";
}

}  // namespace

// Turns a round number counted from 0 across the whole competition into a stage and a round within
// it, by taking off each stage's rounds in turn. With stages of 2, 1 and 3 rounds, n = 3 becomes
// 1, then 0, which is stage 2, round 0. A negative round count is taken as 0. When the answer is
// false, stage and round are left as they were.
bool roundOfNumber(const TCupInfo& info, int32_t n, int32_t& stage, int32_t& round) {
    if (n < 0) return false;
    for (size_t s = 0; s < info.stages.size(); ++s) {
        const int32_t rounds = std::max(info.stages[s].rounds, 0);
        if (n < rounds) {
            stage = int32_t(s);
            round = n;
            return true;
        }
        n -= rounds;
    }
    return false;
}

// Only stages of several rounds get a suffix: the second of two rounds is "Odvety", and in longer
// stages round 2 reads "3. kolo". A stage out of range gives the competition's name alone.
std::string TCup::roundCaption(int32_t stage, int32_t round) const {
    if (stage < 0 || size_t(stage) >= info.stages.size()) return info.name.str();
    const TStage& s = info.stages[size_t(stage)];
    std::string text =
        info.name.str() == s.name.str() ? info.name.str() : info.name.str() + " - " + s.name.str();
    if (s.rounds == 2 && round == 1) return text + " - Odvety";
    if (s.rounds > 2) return fmt::sprintf("%s %d. %s", text, round + 1, "kolo");
    return text;
}

// An n outside the competition empties the caption and leaves the day's other fields as they were.
void TCup::fillCalendarDay(int32_t n, TCalendarDay& day) const {
    day.caption = "";
    int32_t stage = 0, round = 0;
    if (!roundOfNumber(info, n, stage, round)) return;
    day.code = info.id.str();
    day.matchday = n;
    day.stageIndex = int8_t(stage);
    day.roundIndex = int8_t(round);
    assignElided(day.caption, roundCaption(stage, round));
}

// Takes the team's first match in the round. When there is none, opponent stays 0 and the stage,
// round, caption and cup fields keep their former contents, so check opponent before using them.
void TCup::fixtureInRound(int32_t stage, int32_t round, int32_t teamId, TOpposition& fixture) const {
    fixture.opponent = 0;
    fixture.homeAway = "";
    fixture.score = "";
    if (!isStageFull(stage)) return;
    const TRounds& rounds = data.stages[size_t(stage)].rounds;
    if (round < 0 || size_t(round) >= rounds.size()) return;
    const TMatchArray& matches = rounds[size_t(round)];
    for (size_t i = 0; i < matches.size(); ++i) {
        const Tzps& m = matches[i];
        // Teams sit at indexes 1 and 2, so 3 - side is the other one.
        const int side = m.teams[1].teamId == teamId ? 1 : m.teams[2].teamId == teamId ? 2 : 0;
        if (side == 0) continue;
        const TMatchTeam& own = m.teams[size_t(side)];
        const TMatchTeam& other = m.teams[size_t(3 - side)];
        fixture.opponent = other.teamId;
        fixture.stage = stage;
        fixture.round = round;
        fixture.matchIndex = int32_t(i);
        fixture.caption = roundCaption(stage, round);
        fixture.cupId = info.id.str();
        // The score is seen from the asked team: a visitor who won by one goal gets "2:1", not
        // "1:2".
        if (isPlayed(m)) fixture.score = fmt::sprintf("%d:%d", own.goals, other.goals);
        // Final tournaments, the pre-season tournament, super cups and the last stage of cups are
        // played on neutral ground.
        const std::string& id = info.id.str();
        const bool neutral = isFinalTournament(id) || id == "p" || isSuperCup() ||
                             (isLastStage(stage) && id != "l" && id != "r" && !id.starts_with("q"));
        // On neutral ground homeAway stays empty, as cleared at the top.
        if (!neutral) fixture.homeAway = side == 1 ? "D" : "V";
        return;
    }
}

void TCup::fixtureByRoundNumber(int32_t n, int32_t teamId, TOpposition& fixture) const {
    fixture.opponent = 0;
    fixture.homeAway = "";
    int32_t stage = 0, round = 0;
    if (roundOfNumber(info, n, stage, round)) fixtureInRound(stage, round, teamId, fixture);
}

// Clamps negative counts as roundOfNumber does, so the numbers valid there are exactly 0 to this
// total - 1.
int32_t TCup::totalRounds() const {
    int32_t total = 0;
    for (const TStage& s : info.stages) total += std::max(s.rounds, 0);
    return total;
}

bool TCup::isLastStage(int32_t stage) const {
    return stage == int32_t(info.stages.size()) - 1;
}

bool TCup::isSuperCup() const {
    return info.id == "cwc" || info.id == "esu" || info.id == "rsu";
}

}  // namespace kvr
