#pragma once
// What one press of continue does, without the main screen around it: the national coach's
// nomination check, the end of the season or of the career on the last day, and otherwise day
// after day until a day that needs the user. The main screen's handler, the headless driver, the
// batch simulation and the benchmarks all press through it.
#include <cstdint>
#include <functional>

#include "season/day_advance.h"
#include "world/world_state.h"

namespace kvr {

enum class ContinueOutcome {
    daysAdvanced,       // the loop stopped before day `stoppedBefore`
    seasonEnded,        // the press on the last day ran the end of the season
    careerOver,         // the 50th season is over: the box was shown, nothing else happens
    nominationRefused,  // the national squad holds injured players, or the user declined it
    alreadyRunning,     // a press is still being processed
};

struct ContinueResult {
    ContinueOutcome outcome = ContinueOutcome::daysAdvanced;
    int32_t daysAdvanced = 0;
    int32_t stoppedBefore = -1;         // the day index the press stopped before
    bool careerOverviewWanted = false;  // career over: the user asked for his career ("Kariéra")
};

struct ContinueOptions {
    DayWorkTimes* times = nullptr;         // where the time of each kind of a day's work goes
    std::function<void(World&)> afterDay;  // called after every day advanced
    int32_t maxDays = -1;                  // stop after this many days as well (-1: no limit)
};

// Whether a day without the user's match may be passed over without stopping (also the
// programme's test): by the competition's visibility and its last stage.
bool isDaySkippable(World& w, int32_t dayIndex);

// The end of the season, which a press on the last day runs; the season's end installs it (an empty
// one: the press does nothing more than clear seasonOver).
using EndSeasonStep = std::function<void(World&)>;
void installEndSeason(EndSeasonStep step);
bool endSeasonInstalled();

// One press of continue. Clears w.continueRunning on every way out.
ContinueResult pressContinue(World& w, const ContinueOptions& options = {});

// The text of the golden ball's box for the latest award.
std::string goldenBallText(const World& w, const TgoldenBall& ball);

}  // namespace kvr
