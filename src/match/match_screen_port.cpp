#include "match/match_screen_port.h"

namespace kvr {
namespace {

MatchScreenPort headless;
MatchScreenPort* installed = nullptr;

}  // namespace

void MatchScreenPort::playLiveMatch(MatchEngine& engine, int32_t, const TCup*) {
    engine.view = nullptr;
    engine.reseedLiveMatch = false;
    engine.startLiveMatch();
    engine.kickOffButton();
    // Without a view the engine stops at no break; every tick plays a minute or the shoot-out,
    // and the match ends within 122 of them. A resume caption left by a break is answered anyway.
    for (int tick = 0; tick < 1000 && !engine.matchOver; ++tick) {
        if (!engine.liveTimerTick() && !engine.matchOver && engine.kickOffCaption == KickOffCaption::resume)
            engine.kickOffButton();
    }
}

void installMatchScreenPort(MatchScreenPort* port) {
    installed = port;
}

MatchScreenPort& matchScreenPort() {
    return installed ? *installed : headless;
}

}  // namespace kvr
