#pragma once
// A running competition asked now what its coming days will ask of it: its definition against the
// one it was made from, its stages against their quota rows, its draws and legs against the draw's
// and the match's own rules, and whether every stage still fills and the competition ends with a
// winner. A saved game's load asks it, so that a loaded game can always finish its season.
#include <string>
#include <vector>

#include "world/competition.h"
#include "world/world_state.h"

namespace kvr {

// The first difference of a running competition's definition from the one it was made from, as a
// sentence naming the competition and the stage ("Soutěž eul, fáze q2 se liší od své definice");
// empty when they are equal. The caller puts into `madeFrom` what the competition's creation fills
// in by design (host venues, a tournament's year, holder and host, the pre-season money).
std::string definitionDifference(const TCupInfo& running, const TCupInfo& madeFrom);

// The state of a running competition that would stop it before its winner, as one sentence naming
// the competition and the stage; empty when it can play on. `sources` are the running
// competitions its quota rows may name by id (the competition itself among them): a stage not yet
// full counts the teams their stages still to end will bring.
std::string runningCupProblem(const World& w, const TCup& cup, const std::vector<const TCup*>& sources);

// Every match of the round has been played, or its stage is over.
bool isRoundPlayed(const TCup& cup, int32_t stage, int32_t round);

// "Soutěž eul, fáze q2" ("Soutěž l" for a stage without an id).
std::string stagePlace(const TCupInfo& info, size_t stage);

}  // namespace kvr
