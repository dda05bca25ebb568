#pragma once
// The live match screen as the season cycle sees it: the user's match is handed over and comes
// back played. The Qt front end installs the screen; the headless default plays the match through
// the live control without a view.
#include <cstdint>

#include "match/match_engine.h"

namespace kvr {

struct TCup;

class MatchScreenPort {
  public:
    virtual ~MatchScreenPort() = default;
    // Plays the engine's match to its end on the live screen; `stage` and `cup` name the
    // competition for the screen's captions. The engine's post-match update runs at the end. The
    // headless form kicks off and serves the live clock with no view and no reseed, so the match
    // stays on the game's seed.
    virtual void playLiveMatch(MatchEngine& engine, int32_t stage, const TCup* cup);
};

// Installs the port (not owned); nullptr restores the headless default.
void installMatchScreenPort(MatchScreenPort* port);
MatchScreenPort& matchScreenPort();

}  // namespace kvr
