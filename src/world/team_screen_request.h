#pragma once
// What the opener of the team screen asks of it.
#include <string>

namespace kvr {

// What the opener of the team screen sets (all empty or false unless the opener needs it).
struct TeamScreenRequest {
    std::string presetPlayer;  // a player whose card opens at once
    std::string openedFrom;    // "search" when the player search opens the screen
    bool preMatch = false;     // the line-up step before the user's match
    bool noNomination = false;
    bool offerMode = false;  // a club offers the user a job, or he may approach it
    bool interestMode = false;
    bool interestAllowed = false;
    bool noFixtures = false;
};

}  // namespace kvr
