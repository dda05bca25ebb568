#pragma once
// A seeded random player: a career on a world database whose every choice (the starting team, the
// squad and stadium dealings between presses, the boxes, contracts and loan dialogs, batch
// simulation on and off, the developer's team switch, the season's end with its job offers and the
// coaching challenge) comes from one generator of its own, so a seed replays exactly. Every day's
// save is read back through the load, and on some days the game is played on from the loaded copy
// and its next save compared byte for byte with the running game's. It looks for the paths tests
// did not list; every problem names the seed, the season and the day.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "world/scripted_ui_port.h"
#include "world/world_state.h"

namespace kvr {

// How the career began.
enum class RandomStart { club, europeanNation, otherNation, scenario };
const char* randomStartName(RandomStart start);

// What went wrong, by kind.
enum class RandomProblemKind {
    load,       // the load refused a save play wrote
    replay,     // the loaded copy's next save differs from the running game's
    unchanged,  // a refused action changed the game
    check,      // a check of the season's last day or start failed
    error,      // play raised: the career ends there
};
inline constexpr int kRandomProblemKinds = 5;
const char* randomProblemKindName(RandomProblemKind kind);

struct RandomProblem {
    RandomProblemKind kind = RandomProblemKind::check;
    std::string text;     // "seed 7, season 1, day 42: ..." where it first came
    std::string what;     // the text without the place
    int32_t repeats = 0;  // the same problem again, later
};

struct RandomPlayerCounts {
    int64_t days = 0;         // days played (the replayed copies' not counted)
    int64_t loads = 0;        // saves read back through the load
    int64_t comparisons = 0;  // days played from a loaded copy and compared
    int64_t actions = 0;      // choices made between presses
    int64_t refusedActions = 0;
    int32_t seasonEnds = 0;
    int32_t jobChanges = 0;    // season ends that moved the user
    int32_t teamSwitches = 0;  // the developer's switches
    int32_t batchPresses = 0;  // presses in batch simulation
    // The season's end as the player answered it: evaluations with job offers, the offers accepted
    // by direction and the times he stayed; final tables with clubs interested in him and the
    // interest he showed in one of them; answers no screen could give (an offer that is not in the
    // list, a club that is not interested), and how many of those answers were compared with the
    // honest answer's game.
    int32_t offersAnswered = 0;
    int32_t nationToClub = 0, clubToNation = 0, nationToNation = 0, clubToClub = 0;
    int32_t offersStayed = 0;
    int32_t challengesOffered = 0;
    int32_t challengesTaken = 0;
    int32_t impossibleAnswers = 0;
    int32_t impossibleCompared = 0;
    // Scenario careers stopped where the game ends them, its continue hidden: a goal missed, or the
    // scenario completed without a career after it.
    int32_t scenarioGoalsMissed = 0;
    int32_t scenariosCompleted = 0;
    int32_t offersAccepted() const { return nationToClub + clubToNation + nationToNation + clubToClub; }
    RandomPlayerCounts& operator+=(const RandomPlayerCounts& o);
};

// "job offers: answered A, accepted X (national team to club a, ...), stayed Y; challenges: offered C,
// taken T"
std::string seasonEndAnswersLine(const RandomPlayerCounts& counts);

// Checks the caller runs on the season's last day (before its end) and at each season's start
// (after the new game and after every end); each returns its problems. `port` holds what was shown.
using RandomPlayerCheck = std::function<std::vector<std::string>(World& w, const ScriptedUiPort& port)>;

struct RandomPlayerOptions {
    uint32_t seed = 1;
    int32_t seasons = 2;                  // season ends played
    int32_t maxDays = -1;                 // or stop after about this many days (-1: no limit)
    std::filesystem::path programFolder;  // where the world database lies
    // A start in this scenario (its folder's name); empty: the start is drawn like every choice.
    std::string scenario;
    // Where the season's autosaves go, each read back through the load; empty: no autosaves.
    std::filesystem::path userFolder;
    // Where the three saves of a replay that differs are kept (the day's, the game's next and the
    // copy's next); empty: nowhere.
    std::filesystem::path differencesFolder;
    int32_t replayPercent = 4;  // the share of days replayed from their save
    // The share of season ends whose answers include one no screen could give; the game is then
    // compared with a loaded copy that gave the honest answer (stay, no interest) in its place.
    int32_t impossiblePercent = 15;
    RandomPlayerCheck onLastDay;
    RandomPlayerCheck onSeasonStart;
};

struct RandomPlayerResult {
    RandomStart start = RandomStart::club;
    std::string startTeam;  // the key (or the scenario's folder and key)
    RandomPlayerCounts counts;
    std::vector<RandomProblem> problems;
    size_t lastSaveHash = 0;  // of the game's save where the career stopped
    int64_t problemsOf(RandomProblemKind kind) const;
};

// Plays the career from a fresh load of the world database in the running world (which it
// replaces). Installs its own port, clocks and season end, and puts the headless ones back after.
// A scenario's goals are judged where the main screen judges them, and the career stops where the
// game hides its continue button.
RandomPlayerResult playRandomly(const RandomPlayerOptions& options);

}  // namespace kvr
