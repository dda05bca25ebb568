#pragma once
// The live match screen as the day's match routine sees it. The engine sits above the world's
// port, so the screen that plays a match live has a port of its own here; the Qt front end
// installs its implementation, tests and headless runs keep the default.
#include <cstdint>

#include "world/records.h"

namespace kvr {

class MatchEngine;
struct TCup;

class MatchScreenPort {
  public:
    virtual ~MatchScreenPort() = default;

    // Plays the engine's prepared match (teams, record and inputs set, setupMatch not yet run)
    // live to its end. competition: the match's competition (nullptr when it has none), stage: the
    // stage it is played in, shown: a copy of the record as the screen opens with it (venue,
    // attendance, first-leg goals). Headless: the live control runs to the end with no view and
    // keeps the generator as it is, so a run is reproducible.
    virtual void playLiveMatch(MatchEngine& engine, const TCup* competition, int32_t stage,
                               const Tzps& shown);
};

// Installs the port (not owned); nullptr restores the headless default.
void installMatchScreenPort(MatchScreenPort* port);
MatchScreenPort& matchScreenPort();

// The headless live match: kick-off, every tick, continue at each break, to the final whistle.
// The engine's view is left out for the run and the generator is not reseeded.
void playLiveMatchHeadless(MatchEngine& engine);
// Plays a started live match on to its final whistle without a view, from wherever it stands
// (a screen that went before the end).
void runLiveMatchToEnd(MatchEngine& engine);

}  // namespace kvr
