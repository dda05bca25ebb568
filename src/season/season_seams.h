#pragma once
// Steps of the season day that other parts of the game supply: the season's golden ball, a
// competition's recording of a played match and the end of the season. Until their owners install
// them the day runs without them (no award, nothing recorded, no season change); each is replaced
// by a direct call once its owner is part of the game.
#include <functional>

#include "world/records.h"
#include "world/world_state.h"

namespace kvr {

struct SeasonSeams {
    // The season's golden ball, on the day before the last.
    std::function<void(World&)> awardGoldenBall;
    // A played fixture handed to its competition.
    std::function<void(World&, TCup&, const Tzps&)> recordMatch;
    // The end of the season, run by a continue press on the last day.
    std::function<void(World&)> endSeason;
};

// The installed steps (empty ones are skipped).
SeasonSeams& seasonSeams();

}  // namespace kvr
