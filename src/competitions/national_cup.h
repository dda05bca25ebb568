#pragma once
// The two definitions built in code: the user's league as a one-stage competition ("l") and a
// country's national cup ("n") from its cup file, with the checks a new game makes of the cup.
#include <filesystem>
#include <string>
#include <vector>

#include "world/records.h"
#include "world/world_state.h"

namespace kvr {

// One group of the league's clubs playing leagueRoundCount rounds.
void buildLeagueCupInfo(const Tliga& league, TCupInfo& definition);

// The national cup of the league's country from "<ccc>pohar.kvr" in the country's lower-case folder
// of the team folder: the file's rounds, then halving stages down to the final, with the prize money
// of the league's level. A missing file, a non-number where a round's size or a club count stands,
// and a file that ends inside a round raise kvr::Error naming the file.
void buildNationalCupInfo(const World& w, const std::filesystem::path& programFolder, const Tliga& league,
                          TCupInfo& definition);
// That file, relative to the program folder; raises for a country code or team folder that would
// leave its folder.
std::filesystem::path nationalCupFile(const World& w, const Tliga& league);
// The same from the file's items (the first is the cup's name); `fileName` names them in errors.
void nationalCupFromItems(const World& w, const Tliga& league, const std::vector<std::string>& items,
                          const std::string& fileName, TCupInfo& definition);

// What the new game refuses in a national cup, as readable problems (empty = fine): other than 6 to
// 9 stages, last four stages other than 16, 8, 4 and 2 teams, an odd stage, a stage its rows cannot
// fill, rows naming leagues the country does not have or more clubs, regional teams or ranked clubs
// than it has, and two rows taking one team ("top" rows reaching into the teams a league's or the
// regional teams' rows take).
std::vector<std::string> checkNationalCupInfo(const World& w, const Tcountry& country, const TCupInfo& info);

}  // namespace kvr
