/*
 * Builds squads whose contents are fixed by the arguments, wraps them in an engine with a fixed
 * starting seed, and turns a finished match into values a test can compare. A test creates an
 * EngineFixture, changes settings or the seed, plays, and then passes the engine to outcomeOf or
 * expectConsistent. The second of these also needs a copy of matchTeams taken before play, because
 * it works with differences of counters. RecordingView stands in for a screen and writes its calls
 * down as text in the order they arrive. Sides are numbered 1 and 2 and player slots start at 1,
 * so element 0 of those arrays stays unused.
 */
#pragma once
// Small teams and a recording view for the engine's tests.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "match/match_engine.h"
#include "support/players.h"

namespace kvr::test {

// A 4-4-2 with a bench of B, O, Z, U, Z and reserves; every player has skills fs/ts.
inline Ttym makeTeam(int id, const std::string& tag, int fs = 30, int ts = 30) {
    Ttym t;
    t.id = id;
    t.key = tag;
    t.name = "Team " + tag;
    t.shortName = tag;
    t.style = "n";
    t.aggression = 50;
    // Indexed by slot, so entry 0 is only a placeholder. Slots 1 to 11 start, 12 to 16 are the
    // bench and 17 to 19 the reserves.
    static const char* kLetters[] = {"",  "B", "O", "O", "O", "O", "Z", "Z", "Z", "Z",
                                     "U", "U", "B", "O", "Z", "U", "Z", "O", "Z", "U"};
    // The tag and slot number make each name in the team unique. expectConsistent finds players by
    // name, so two equal names would mix up their counters.
    for (int s = 1; s <= 19; ++s)
        t.players[s] = makePlayer("Jan ," + tag + "Player" + std::to_string(s), kLetters[s], fs, ts);
    return t;
}

// A team from the position letters of slots 1..n ("BOOOOZZZZUU"); slot s wears number s.
inline Ttym letteredTeam(const std::string& letters, int id, int fs = 30, int ts = 30, int age = 25) {
    Ttym t;
    t.id = id;
    t.key = fmt::format("t{}", id);
    t.name = "Tym " + std::to_string(id);
    t.country = "XYZ";
    // The string counts from 0 and the slots from 1: "BOU" fills slot 1 with B, slot 2 with O and
    // slot 3 with U. Slots past the end of the string keep their default player.
    for (size_t i = 0; i < letters.size(); ++i) {
        const std::string pos(1, letters[i]);
        const int s = int(i) + 1;
        t.players[s] =
            makePlayer("Jan ,P" + std::to_string(id) + "_" + std::to_string(s), pos.c_str(), fs, ts, age);
        t.players[s].shirtNumber = int8_t(s);
    }
    return t;
}

// An engine with two fresh teams and the record's team blocks filled.
struct EngineFixture {
    // Declared before the engine because members are initialised in declaration order and the
    // engine is built from it. Tests call setSeed on this object to choose the match the engine
    // plays.
    Random random{12345};
    MatchEngine engine{random};
    EngineFixture(int fsHome = 30, int fsAway = 30) {
        engine.matchTeams[1] = makeTeam(101, "H", fsHome, fsHome);
        engine.matchTeams[2] = makeTeam(202, "A", fsAway, fsAway);
        // The record's ids repeat those of the teams above. A test that sets userTeamId to 101
        // therefore makes side 1 the user's team.
        engine.currentMatch.teams[1].teamId = 101;
        engine.currentMatch.teams[2].teamId = 202;
        // Element 0 is the unused side; both real sides count as being in the club table.
        engine.settings.inClubTable = {false, true, true};
    }
};

// Records every call a view receives.
class RecordingView : public MatchView {
  public:
    // One entry a call, starting with a word for its kind, such as "score 2:1". An empty list
    // proves that none of the recording methods ran.
    std::vector<std::string> calls;
    // The answer attackShown gives; a test sets it to choose whether the engine believes an attack
    // is on screen.
    bool shown = false;
    void showMinute(int m) override { calls.push_back("minute " + std::to_string(m)); }
    void showScore(int h, int a) override {
        calls.push_back("score " + std::to_string(h) + ":" + std::to_string(a));
    }
    void addEventLine(int side, int m, std::string_view name, std::string_view icon) override {
        calls.push_back("line " + std::to_string(side) + " " + std::to_string(m) + " " + std::string(name) +
                        " " + std::string(icon));
    }
    void showMatchInfo(bool v) override { calls.push_back(v ? "info on" : "info off"); }
    void tacticsRequested() override { calls.push_back("tactics"); }
    void updateTeams(const Ttym&, const Ttym&) override { calls.push_back("teams"); }
    bool attackShown() const override { return shown; }
    void animateTackle(const SideGrids&, int side, bool won, int, int, int slot) override {
        calls.push_back("tackle " + std::to_string(side) + (won ? " won " : " lost ") + std::to_string(slot));
    }
    void animatePenalty(int side, int slot, bool so, int, int, int outcome) override {
        calls.push_back("penalty " + std::to_string(side) + " " + std::to_string(slot) + (so ? " so " : " ") +
                        std::to_string(outcome));
    }
    // Hold the players of the latest corner only, since each corner overwrites them; the text
    // entry leaves them out.
    std::array<int, 5> cornerDefenders{}, cornerAttackers{};
    void animateCorner(int side, int, const std::array<int, 5>& defenders,
                       const std::array<int, 5>& attackers, int index, int outcome, int takerSlot) override {
        cornerDefenders = defenders;
        cornerAttackers = attackers;
        calls.push_back("corner " + std::to_string(side) + " " + std::to_string(index) + " " +
                        std::to_string(outcome) + " " + std::to_string(takerSlot));
    }
    void showEventCaption(std::string_view kind, std::string_view name, bool small,
                          std::string_view team) override {
        calls.push_back("caption " + std::string(kind) + " " + std::string(name) +
                        (small ? " small " : " large ") + std::string(team));
    }
};

// What a match produced, to compare two runs of one seed (the generator's final seed included).
struct Outcome {
    // The arrays are indexed by side, and element 0 stays zero in both outcomes, so it does not
    // disturb the comparison.
    int home = 0, away = 0;
    std::vector<std::string> events;
    std::array<int, 3> shots{}, onTarget{}, duels{};
    // Catches a run that drew more or fewer random numbers even when score and events happen to
    // agree.
    uint32_t seedAfter = 0;
    bool operator==(const Outcome&) const = default;
};

// Reads the engine without changing it, so it can be called at any point, but two outcomes are
// comparable only at the same stage of a match.
inline Outcome outcomeOf(const MatchEngine& e) {
    Outcome o;
    o.home = e.currentMatch.teams[1].goals;
    o.away = e.currentMatch.teams[2].goals;
    for (int side = 1; side <= 2; ++side) {
        // Events keep their order in the list, so two runs with the same events in a different
        // order count as different.
        for (const TMatchEvent& ev : e.currentMatch.teams[side].events)
            o.events.push_back(std::to_string(side) + ":" + std::to_string(ev.minute) + ":" +
                               std::to_string(ev.kind) + ":" + ev.surname.str());
        o.shots[side] = e.currentMatch.sides[side].shots;
        o.onTarget[side] = e.currentMatch.sides[side].shotsOnTarget;
        o.duels[side] = e.currentMatch.sides[side].defensiveDuels;
    }
    o.seedAfter = e.rng.seed();
    return o;
}

// Every count the record holds must agree with the players' counters and the event list.
inline void expectConsistent(const MatchEngine& e, const std::array<Ttym, 3>& before) {
    // The ASSERT macros leave only this function when they fail. Callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop their own test as well.
    const Tzps& m = e.currentMatch;
    for (int side = 1; side <= 2; ++side) {
        const TMatchSideStats& st = m.sides[side];
        const TMatchTeam& t = m.teams[side];
        int goalEvents = 0, yellowEvents = 0, redEvents = 0, secondYellows = 0, injuries = 0;
        for (const TMatchEvent& ev : t.events) {
            // Each comparison adds 0 or 1, so one pass over the list counts all five kinds.
            goalEvents += ev.kind == eventGoal;
            yellowEvents += ev.kind == eventYellowCard;
            redEvents += ev.kind == eventRedCard;
            secondYellows += ev.kind == eventSecondYellow;
            injuries += ev.kind == eventInjury;
            ASSERT_GE(ev.minute, 1);
            ASSERT_LE(ev.minute, 121);
        }
        ASSERT_EQ(goalEvents, t.goals);
        ASSERT_LE(st.shotsOnTarget, st.shots);
        // The winner of a shootout gets one extra goal at minute 121 that belongs to no shot or
        // player. A side that won 2:1 this way has scorerMinutes[2] == 121, and only one of its
        // goals needs a shot on target. The index stops at 10, the last scorer entry checked here.
        const bool shootoutWin =
            !t.events.empty() && goalEvents > 0 && t.scorerMinutes[std::min<int>(t.goals, 10)] == 121;
        ASSERT_LE(t.goals - shootoutWin, st.shotsOnTarget);
        ASSERT_LE(st.defensiveFouls, st.defensiveDuels);
        ASSERT_LE(st.ballsWon, st.defensiveDuels);
        ASSERT_LE(injuries, 1);
        ASSERT_LE(redEvents + secondYellows, 1);
        for (int g = 1; g <= std::min<int>(t.goals, 10); ++g) ASSERT_FALSE(t.scorers[g].empty());

        // Players' match counters: the difference against the kick-off copy (by name).
        int shots = 0, onTarget = 0, yellows = 0, reds = 0, scored = 0;
        // Substitutions can move players between slots, so each one is looked up by name in the
        // old squad instead of being compared slot by slot.
        for (int s = 1; s <= 30; ++s) {
            const Thrac& p = e.matchTeams[side].players[s];
            if (p.name.empty()) continue;
            const Thrac* q = nullptr;
            for (int k = 1; k <= 30; ++k)
                if (before[side].players[k].name == p.name) q = &before[side].players[k];
            // A null here means that somebody is in the squad now who was not there at kick-off.
            ASSERT_NE(q, nullptr);
            shots += p.shots - q->shots;
            onTarget += p.shotsOnTarget - q->shotsOnTarget;
            yellows += p.yellows - q->yellows;
            reds += p.reds - q->reds;
            // Slot 1 and players in position B are left out, so their goals counter has no part in
            // the comparison with the side's goals.
            if (s != 1 && p.position != "B") scored += p.goals - q->goals;
        }
        ASSERT_EQ(shots, st.shots);
        ASSERT_EQ(onTarget, st.shotsOnTarget);
        // A second yellow counts as both a yellow and a red for the player. Somebody booked twice
        // has yellows +2 and reds +1, against one yellow event and one second-yellow event: 2 == 1
        // + 1 and 1 == 0 + 1.
        ASSERT_EQ(yellows, yellowEvents + secondYellows);
        ASSERT_EQ(reds, redEvents + secondYellows);
        ASSERT_EQ(scored, t.goals - shootoutWin);
    }
}

}  // namespace kvr::test
