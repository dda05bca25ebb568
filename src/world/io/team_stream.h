#pragma once
// The team record stream (short form for all-star teams, full form for the teams of a saved game)
// and the match text cached in every match record and written into match lists.
#include <string>
#include <vector>

#include "world/io/token_stream.h"
#include "world/records.h"

namespace kvr {
struct World;
}

namespace kvr {

// The short form writes each player's value in place of the discipline, career and planned
// changes of the full form.
void writeTeamRecord(TokenWriter& file, const Ttym& team, bool shortForm);
// Clears the team, reads it and records its key in the team directory (teamKeys[id] = key).
// A damaged stream (a count past its limit or past the end of the data, an id outside the
// directory) raises kvr::Error.
void readTeamRecord(TokenReader& file, bool shortForm, Ttym& team);
// The same, recording the key in the directory of `directory` (a world being loaded).
void readTeamRecord(TokenReader& file, bool shortForm, Ttym& team, World& directory);

// One season of a player's career, as both player forms carry it.
void writeCareerRow(TokenWriter& file, const TCareerRow& row);
void readCareerRow(TokenReader& file, TCareerRow& row);

// The match text of a match record (token bytes).
std::string serializeMatch(const Tzps& match);
// Reads one match text into a cleared record and caches its text in Tzps::text.
void readMatch(TokenReader& file, Tzps& match);
// Writes the count and each match's cached text, serializing (and caching) the ones without.
void writeMatchList(TokenWriter& file, std::vector<Tzps>& matches);
void readMatchList(TokenReader& file, std::vector<Tzps>& matches);

}  // namespace kvr
