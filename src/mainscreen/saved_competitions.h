#pragma once
// The competition block of the saved game: which competitions are written, in which order, and how
// a loaded game wires them together again (routines, links, partners, messages by year). One
// competition's own form belongs to the competitions; this file only places it.
#include <cstdint>
#include <functional>
#include <vector>

#include "world/io/token_stream.h"
#include "world/records.h"

namespace kvr {

struct World;

// Writes the block; `progress` gets 89 after the club competitions and 90 after the qualifications.
void writeCompetitionBlock(World& w, TokenWriter& out, const std::function<void(int)>& progress = {});
// Reads the block into `target` (whose userTeamSlot and nationalLeagueActive are read already)
// and wires what it read.
void readCompetitionBlock(TokenReader& in, int32_t version, World& target);

// The wiring of a loaded game's competitions: message and money routines of the league competition,
// the national cup, the pre-season tournament and every club competition; the message routine of
// the national teams' friendly league; each club competition
// linked to the later ones of the same organiser; qualifications given their final tournament as
// partner; and the message routine of the national-team tournaments of the season's year.
void wireLoadedCompetitions(World& w);

// The running competitions a save holds, in the block's order (the friendly league only in a season
// that plays it).
std::vector<const TCup*> savedCompetitions(const World& w);

// One competition definition, as the country block and the definition lists carry it.
void writeSavedCupInfo(TokenWriter& out, const TCupInfo& info);
void readSavedCupInfo(TokenReader& in, int32_t version, TCupInfo& info);

// The team the user's team meets on a calendar day (0: none).
int32_t userOpponentOnDay(const World& w, int32_t dayIndex);

}  // namespace kvr
