#pragma once
// The record blocks of the saved game (slot teams with their players, the season record with its
// team snapshot, countries, leagues, the scenario) and the checked token readers they share.
// Every reader refuses what no writer produces: a count that cannot fit in the bytes left, a Word
// or shortint outside its range.
#include <cstdint>
#include <string>

#include "world/io/token_stream.h"
#include "world/world_state.h"

namespace kvr::saved {

// --- Checked tokens ---

// A list count written as INTEGER or SMALL; each item takes at least minItemBytes.
int32_t readCount(TokenReader& in, size_t minItemBytes, const char* what);
int32_t readSmallCount(TokenReader& in, size_t minItemBytes, const char* what);
void writeCount(TokenWriter& out, size_t count);
// A SMALL count holds at most 127: a longer list cannot be written readably.
void writeSmallCount(TokenWriter& out, size_t count, const char* what);

int8_t readShort(TokenReader& in);                         // a SMALL
uint8_t readSmallByte(TokenReader& in, const char* what);  // a SMALL into a Byte field: 0..127
uint16_t readWord(TokenReader& in, const char* what);      // an INTEGER into a Word field
int8_t readShortInt(TokenReader& in, const char* what);    // an INTEGER into a shortint field
int32_t readIntIn(TokenReader& in, int32_t low, int32_t high, const char* what);

// A REAL: the shortest decimal text that reads back as the same double. The one REAL read back, a
// player's condition, is read with his team's blocks.
void writeReal(TokenWriter& out, double value);

// The transfer rows of teams, seasons and the day's transfers.
void writeTransfers(TokenWriter& out, const std::vector<TTransferRecord>& rows);
void readTransfers(TokenReader& in, std::vector<TTransferRecord>& rows);

// --- Blocks ---

// What a stored club keeps of each player (slots 1 to its last) that its team record does not hold.
void writeKeptPlayerFields(TokenWriter& out, const Ttym& team);
void readKeptPlayerFields(TokenReader& in, Ttym& team);

void writeSlotTeam(TokenWriter& out, const Ttym& team);
void readSlotTeam(TokenReader& in, Ttym& team);

// `playSeconds` is what the record's play time is written as (the current season adds the time
// since the last mark, as a 64-bit value).
void writeSeason(TokenWriter& out, const Tsezona& season, bool current, int64_t playSeconds);
void readSeason(TokenReader& in, Tsezona& season, bool current);

void writeCountry(TokenWriter& out, const Tcountry& country);
void readCountry(TokenReader& in, int32_t version, Tcountry& country);

void writeLeague(TokenWriter& out, const Tliga& league, bool withClubs);
void readLeague(TokenReader& in, Tliga& league, bool withClubs);

void writeScenario(TokenWriter& out, const TScenario& scenario);
void readScenario(TokenReader& in, TScenario& scenario);

void writeSearchFilter(TokenWriter& out, const TsearchForm& filter);
void readSearchFilter(TokenReader& in, TsearchForm& filter);

// The colour text of the career's saved colour: a named colour or "$" and eight hexadecimal digits.
std::string colourText(uint32_t colour);
uint32_t colourFromText(const std::string& text);

}  // namespace kvr::saved
