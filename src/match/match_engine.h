#pragma once
// The state of the one match being played and the engine's operations on it. A test builds a
// fresh engine; the season cycle fills the inputs (teams, record, tie and venue codes, settings)
// and calls setupMatch. The engine draws from the generator it is given and reports to an
// optional view; with no view it is silent.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/random.h"
#include "core/text_field.h"
#include "match/match_view.h"
#include "world/records.h"

namespace kvr {

// One substitution: a spare text that stays empty, the player brought on and the one taken off.
struct SubstitutionRow {
    Text<60> spare;
    Text<60> onName;
    Text<60> offName;
};

// A zone of the attack's zone table: inclusive column and row ranges.
struct ZoneBounds {
    int32_t columnFrom = 0;
    int32_t columnTo = 0;
    int32_t rowFrom = 0;
    int32_t rowTo = 0;
};

struct CandidateCell {
    int32_t column = 0;
    int32_t row = 0;
};

// The kick-off snapshot of one player (name, age, position of slots 1..16).
struct KickOffPlayer {
    Text<40> name;
    int8_t age = 0;
    Text<1> position;
};

// What the world tells the engine about this match. The day's match routine fills it from the
// world state; tests set it directly.
struct MatchSettings {
    // The day being played: its code, its club-competition index and whether it is a
    // national-team tournament day. They fix the match type.
    Text<10> dayCode = "l";
    int8_t cupIndex = -1;
    bool tournamentDay = false;
    // The user's team id (the league slot's team, or the coached national team); -1 = none.
    int32_t userTeamId = -1;
    // Per side (1, 2): the team key stands in a league's club table, and the team is a national
    // team. A team whose goalkeeper has value 0 and which is in no club table is synthesized.
    std::array<bool, 3> inClubTable{};
    std::array<bool, 3> nationalTeam{};
    bool nationalLeagueActive = false;
    bool developerMode = false;
    bool userCannotScore = false;
    bool opponentCannotScore = false;
    // The user's current season record, for the season counters; null = none kept.
    Tsezona* userSeason = nullptr;
};

class MatchEngine {
  public:
    static constexpr int kMaxAttacks = 35;
    static constexpr int kMaxIncidents = 3;
    static constexpr int kMaxScorers = 10;

  private:
    struct OwnedMatch {
        std::array<Ttym, 3> teams{};
        Tzps match;
    };
    std::unique_ptr<OwnedMatch> owned_;  // set when the engine keeps its own teams and record

  public:
    // An engine with its own teams and record (tests, benchmarks, tools).
    explicit MatchEngine(Random& random, MatchView* matchView = nullptr)
        : owned_(std::make_unique<OwnedMatch>()),
          rng(random),
          view(matchView),
          matchTeams(owned_->teams),
          currentMatch(owned_->match) {}
    // An engine playing the world's match: teams and record live in the world state.
    MatchEngine(Random& random, std::array<Ttym, 3>& teams, Tzps& match, MatchView* matchView = nullptr)
        : rng(random), view(matchView), matchTeams(teams), currentMatch(match) {}
    MatchEngine(const MatchEngine&) = delete;
    MatchEngine& operator=(const MatchEngine&) = delete;

    Random& rng;
    MatchView* view;
    MatchSettings settings;
    // Developer-mode notes the engine would otherwise show in a box; stderr when no sink is set.
    std::function<void(std::string_view)> developerLog;

    // ---- The match: teams (1 home, 2 away) and the record being filled ----
    std::array<Ttym, 3>& matchTeams;
    Tzps& currentMatch;

    // ---- Inputs set by the day advance before setupMatch ----
    Text<5> tieCode;    // "r" a winner is needed; a number: second leg, first leg's home - away goals
    Text<1> venueCode;  // "n" neutral ground
    bool homeAdvantage = true;

    // ---- Engine state ----
    int32_t minute = 0;  // 0 before kick-off, 1..90, 91..120 extra time, 121 the shoot-out step
    bool matchOver = false;
    Text<1> matchType;
    int32_t resultClass = 0;  // -3..+3, positive favours home
    int32_t maxSubstitutions = 5;
    std::array<int8_t, 3> substitutionCount{};
    std::array<std::array<SubstitutionRow, 6>, 3> substitutionRows{};
    std::array<int32_t, 3> attackCount{};
    std::array<int32_t, 3> sideStrength{};
    std::array<std::array<int32_t, kMaxAttacks + 1>, 3> attackMinutes{};
    std::array<std::array<int32_t, kMaxIncidents + 1>, 3> incidentMinutes{};
    SideGrids formationGrid{};
    SideGrids pitchGrid{};
    std::array<std::array<ZoneBounds, 4>, 4> zoneBounds{};
    int32_t firstKickingSide = 0;
    int32_t secondKickingSide = 0;
    bool goalScored = false;
    std::array<bool, 3> redCardGiven{};
    std::array<bool, 3> injuryGiven{};
    std::array<int32_t, 3> shootoutGoals{};
    std::array<std::array<int32_t, 11>, 3> shootoutOrder{};
    std::array<std::array<KickOffPlayer, 17>, 3> kickOffTeams{};

    // ---- Live-match control ----
    bool liveView = false;       // the pitch animation is on
    bool assistantMode = false;  // the assistant plays the user's side
    bool pauseRequest = false;
    bool tacticsRequest = false;
    bool tacticsOpen = false;
    bool commentaryAtKickOff = false;
    int32_t userSide = 0;
    // The engine stopped the live clock at a break during the current minute.
    bool pausedInTick = false;

    // ---- Attack state ----
    int32_t ballColumn = 0;
    int32_t ballRow = 0;
    int32_t depthBand = 0;
    bool setPieceFlag = false;
    bool afterSetPiece = false;
    std::array<CandidateCell, 10> candidates{};  // entries 1..candidateCount; entry 0 stays (0, 0)
    int32_t candidateCount = 0;

    // ---- Set-up and squad routines ----
    void setupMatch();
    void layoutFormation();
    static void orderStartersByLine(Ttym& team);
    bool hasUnavailableStarter(int side) const;
    bool canLoseStarter(int side, int slot) const;

    // ---- Substitutions, fatigue and takers ----
    void fatigueAndSubstitutions();
    void forcedSubstitutions();
    static int pickSubstitute(const Ttym& team, int slot);
    void setPieceTakers();

    // ---- Events and bookkeeping ----
    void addMatchEvent(int side, std::string_view playerName, int eventMinute, int kind);
    // Incidents: a booking or a straight red card (small captions).
    void recordYellowCard(int side, int slot);
    void recordRedCard(int side, int slot);
    void recordInjury(int side, int slot, int weeks);
    // A goal of the side by the player in slot (open play, header, penalty): counters, record and
    // goalScored. The event itself is written by the minute step.
    void bookGoal(int side, int scorerSlot);
    void recordGoalEvent(int side);

    // ---- Incidents ----
    // A player of the side is fouled away from the ball: the fouler is booked or sent off, the
    // fouled player may be injured.
    void playIncident(int side);

    // ---- Grid searches ----
    void collectCandidates(int side, int distance, int column, std::string_view mode, int row);
    int pickDefender(int defendingSide, int column, int row);

    // ---- Duels and penalties ----
    int resolveDuel(int attackingSide, int defenderSlot, int defenderBonus, int attackerBonus);
    bool takePenalty(int side, bool inShootout);
    bool mayScore(int side) const;

    // ---- Attacks ----
    // The side attacks from a midfielder or defender until the ball is lost, a foul or a
    // penalty ends it, a cross goes astray or a shot is taken.
    void simulateAttack(int side);
    // Depth band of a cell: 1 rows 0..1 (the shooting zone), 2 rows 2..3, 3 rows 4..6.
    int zoneBand(int column, int row) const;
    // May the attacking side score from this shot: the margin band of the result class and the
    // cap on its goals.
    bool marginAllowsGoal(int side) const;
    // The corner after a parried shot: five attackers against five defenders, a header.
    void playCorner(int side, int cornerSide, bool goalAllowed, int attackerBonus, int defenderBonus);

    // ---- Minute step, extra time and shoot-out ----
    void playMinute();
    // More play is needed after 90 or 120 minutes: a winner is required and the score (or the
    // aggregate of a second leg) is level.
    bool tieNeedsMorePlay() const;
    void playShootout();

    // ---- Playing a match ----
    // The whole match in one call; draws nothing and lets no messages run.
    void playMatchSilently();
    // The live match: prepared by the screen's show event, one minute per tick of its timer.
    void startLiveMatch();
    bool liveTimerTick();
    void kickOffButton();
    void openMatchTactics();
    void finishLiveMatch();
    // The user entrusts the rest of the match to the assistant: no animation, a quick clock.
    void entrustToAssistant();
    // 0 idle, 1 a minute is being played (a tick, or the screen still shows it), 2 the engine
    // stopped the clock at a break during this tick.
    int timerState() const {
        if (tickRunning) return pausedInTick ? 2 : 1;
        return view && !silentMatch && view->animationPlaying() ? 1 : 0;
    }

    // Filled by the season cycle: returns the players to their teams, grades them and fills the
    // record's line-up rows. Called once after every match; nothing happens when it is empty.
    std::function<void(MatchEngine&)> updateTeamsAfterMatch;
    // The live match normally seeds the generator from the clock; tests and replays keep theirs.
    bool reseedLiveMatch = true;
    bool silentMatch = false;  // the match is played without the screen
    bool matchRunning = false;
    bool matchCommentary = false;  // the pitch animation was chosen for the live match
    bool quickMatches = false;     // developer option: a quick live clock
    bool tickRunning = false;      // a live tick is being served
    int32_t tickInterval = 0;      // milliseconds of the live clock
    KickOffCaption kickOffCaption = KickOffCaption::kickOff;
    std::array<TMatchSideStats, 3> lastMatchStats{};

    // ---- Small helpers shared with the second half ----
    bool silent() const { return view == nullptr || silentMatch; }
    MatchView* screen() const { return silentMatch ? nullptr : view; }
    MatchView* pitch() const { return liveView ? view : nullptr; }
    bool isUserTeamId(int32_t id) const { return settings.userTeamId >= 0 && id == settings.userTeamId; }
    bool isUserSide(int side) const { return isUserTeamId(currentMatch.teams[side].teamId); }
    // Not the user's team, or the assistant plays it.
    bool handledByEngine(int side) const { return !isUserTeamId(matchTeams[side].id) || assistantMode; }
    static bool isAvailable(const Thrac& p) { return !p.sentOffInMatch && p.injury <= 0; }
    Thrac& player(int side, int slot) { return matchTeams[side].players[slot]; }
    const Thrac& player(int side, int slot) const { return matchTeams[side].players[slot]; }
    Tsezona* userSeasonOf(int side) const { return isUserSide(side) ? settings.userSeason : nullptr; }
    // Asks for the tactics screen at the next tick after a red card or an injury of the user's team.
    void openMatchTacticsInTick(int side);
    void logDeveloper(std::string_view line) const;

  private:
    void makeSubstitution(int side, int out, int in, bool tactical);
    void tacticalSubstitution(int side);
    void sendingOffSteps(int side);
    void cardRule(int side, int slot, int redChance);
    void duelYellowCard(int side, int slot);
    void duelRedCard(int side, int slot);
    void injuryRule(int side, int slot);
    bool injuriesAllowed() const;
    void raiseYellowCounters(Thrac& p) const;
    void raiseRedCounters(Thrac& p) const;
    void addEventWithLine(int side, const Thrac& p, int kind);
    void caption(std::string_view kind, const Thrac& p, bool small, int side) const;
    void penaltyInDuel(int attackingSide);
    void bookGoalOf(int side, int scorerSlot, bool raiseScorerGoals);
    int penaltyKicker(int side) const;
    void scheduleAttacks();
    int drawFromRow(int side, int row);
    void synthesizeTeam(int side);
    // Second half helpers.
    void pauseForBreak();
    bool isUserMatch() const { return isUserSide(1) || isUserSide(2); }
    void kickOffSnapshot();
    void scheduleExtraTime();
    void handleCommentaryPanel();
    void setKickOffCaption(KickOffCaption caption);

    // Within a silent match nothing outside the engine touches the teams or the schedule, so a
    // side's formation is laid out again only after its pitch changed (a substitution, a red card,
    // an injury), and a minute without an attack or an incident skips their search.
    bool silentLoop_ = false;
    std::array<bool, 3> formationStale_{true, true, true};
    // What the minute asks of a side's squad that only a change of its pitch changes: the
    // starters who tire and the fixed part of their loss (slot order), and per slot of 1..16 the
    // line, whether he plays or may come on, and his skills with the form.
    struct SquadSummary {
        bool stale = true;
        int tiringCount = 0;
        std::array<Thrac*, 11> tiring{};
        std::array<double, 11> baseLoss{};
        std::array<int8_t, 17> line{};   // 1 defender, 2 midfielder, 3 forward, 0 another letter
        std::array<int, 4> lineSize{};   // starters of slots 2..11 by line, another letter in defence
        std::array<bool, 17> playing{};  // 2..11: named and available
        std::array<bool, 17> onBench{};  // 13..16: may come on
        std::array<double, 17> physical{};
        std::array<double, 17> technical{};
    };
    std::array<SquadSummary, 3> summary_{};
    void markPitchChanged(int side);
    const SquadSummary& squadSummary(int side);
    std::array<uint8_t, 122> scheduledSides_{};  // bit side - 1: the side has an attack or incident
    void refreshFormation();
    void markScheduledMinutes();
    // A computer side's set-piece takers are picked when a set piece or the match's end asks for
    // them, from the starters' conditions kept when the pick fell due; a later pick replaces it.
    std::array<bool, 3> takersDue_{};
    std::array<std::array<double, 12>, 3> takerConditions_{};
    void pickTakers(int side, const std::array<double, 12>* conditions);
    void settleTakers(int side);
};

struct World;
// Fills the settings from the world state: the day being played, the user's team and season,
// which match team is a league club or a national team, and the developer options.
void loadMatchSettings(MatchEngine& engine, World& w);

// Event icons by kind (goal, yellow, red, second yellow, injury).
std::string_view eventIconName(int kind);
// The surname part of a stored name: after the first "," up to the next "*".
std::string_view playerSurnameView(std::string_view name);

}  // namespace kvr
