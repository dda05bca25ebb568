#pragma once
// The one headless driver of the season: presses continue until the last day of the season, the
// end of the career (a scenario's end included) or a number of days, either as the developer's
// batch simulation or in play mode, where it stands in for the user (his line-up by the computer
// clubs' rule). Tests, benchmarks and the batch simulation run through it.
#include <cstdint>
#include <functional>

#include "season/continue_loop.h"
#include "world/world_state.h"

namespace kvr {

struct HeadlessRunOptions {
    bool simulation = true;  // batch simulation (no screens, no questions); else play mode
    int32_t maxDays = -1;    // stop after this many days (-1: no limit)
    // Season ends to press through (the end-of-season step must be installed); 0 stops on the
    // season's last day.
    int32_t seasonEnds = 0;
    int32_t maxPresses = -1;  // stop after this many presses (-1: no limit)
    // A scenario whose end hides continue stops the run before its next press, as the game's
    // continue and the developer's batch stop. A test that plays a scenario's world on without
    // judging its goals (its moves, its saves) sets this.
    bool pastScenarioEnd = false;
    // Asked between presses: true stops the run (the developer's Esc).
    std::function<bool()> stopRequested;
    // Run between presses (the screen lets its events through).
    std::function<void()> betweenPresses;
    std::function<void(World&)> afterDay;
    DayWorkTimes* times = nullptr;
};

struct HeadlessRunResult {
    int32_t days = 0;
    int32_t presses = 0;
    int32_t seasonEnds = 0;
    bool careerOver = false;
    bool stoppedByRefusal = false;  // the user declined to confirm his national squad
    bool stopped = false;           // stopRequested said so
    bool scenarioEnded = false;     // the scenario's end hides continue: no press was made after it
};

HeadlessRunResult runHeadless(World& w, const HeadlessRunOptions& options);

}  // namespace kvr
