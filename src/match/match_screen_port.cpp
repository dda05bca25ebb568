/*
 * Chooses who plays a live match and supplies the run without a screen. matchScreenPort() hands
 * out the installed port or the static default, whose playLiveMatch starts the engine and ticks it
 * until the match is over.
 */
#include "match/match_screen_port.h"

#include "match/match_engine.h"

namespace kvr {
namespace {

MatchScreenPort headless;
MatchScreenPort* installed = nullptr;

}  // namespace

void MatchScreenPort::playLiveMatch(MatchEngine& engine, const TCup*, int32_t, const Tzps&) {
    playLiveMatchHeadless(engine);
}

void installMatchScreenPort(MatchScreenPort* port) {
    // Only the pointer is kept, so the port must outlive its installation.
    installed = port;
}

MatchScreenPort& matchScreenPort() {
    return installed ? *installed : headless;
}

void playLiveMatchHeadless(MatchEngine& engine) {
    MatchView* const view = engine.view;
    const bool reseed = engine.reseedLiveMatch;
    engine.view = nullptr;
    engine.reseedLiveMatch = false;
    engine.startLiveMatch();
    runLiveMatchToEnd(engine);
    // The inner run saved and restored a null view, so the real one has to be put back here.
    engine.view = view;
    engine.reseedLiveMatch = reseed;
}

void runLiveMatchToEnd(MatchEngine& engine) {
    MatchView* const view = engine.view;
    engine.view = nullptr;
    engine.pauseRequest = engine.tacticsRequest = engine.tacticsOpen = false;
    engine.tickRunning = false;
    // Every tick plays a minute or the shoot-out; without a view nothing pauses, so the bound is
    // only a guard.
    for (int tick = 0; tick < 1000 && !engine.matchOver; ++tick) {
        // Any caption but pause means the clock is waiting, at kick-off or after a break, so the
        // button is pressed before the tick.
        if (engine.kickOffCaption != KickOffCaption::pause) engine.kickOffButton();
        engine.liveTimerTick();
    }
    engine.view = view;
}

}  // namespace kvr
