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
    engine.kickOffButton();
    // Every tick plays a minute or the shoot-out; without a view nothing pauses, so the bound is
    // only a guard.
    for (int tick = 0; tick < 1000 && !engine.matchOver; ++tick) {
        engine.liveTimerTick();
        if (!engine.matchOver && engine.kickOffCaption == KickOffCaption::resume) engine.kickOffButton();
    }
    engine.view = view;
    engine.reseedLiveMatch = reseed;
}

}  // namespace kvr
