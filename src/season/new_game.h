#pragma once
// A new career: the loaded world database becomes day 0 of season 0 for the club or national team
// the user has chosen, with the season's competitions and calendar, the national candidate pools,
// the user's league goal and the default options.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/text_field.h"
#include "world/world_state.h"

namespace kvr {

// Percent 0..100 of the set-up, for the wait screen the caller shows.
using NewGameProgress = std::function<void(int percent)>;

struct NewGameOptions {
    NewGameProgress progress;
    // The game's id; empty: a fresh one (newGameId).
    std::function<std::string()> makeGameId;
    // Where the world database lies; empty: the program folder.
    std::filesystem::path programFolder;
};

// Everything a new game for the team key (a club of a real league, or the code of a country with
// leagues) needs from the data, checked without changing the world: the key, the calendar template,
// both competition sets (each competition, and whether the seasons can fill them in this world), the
// golden balls, every country's national cup and a scenario's changes.
// The first problem raises kvr::Error.
void checkNewGame(World& w, const std::string& teamKey, const NewGameOptions& options = {});

// What the set-up reads of every country (regional teams, derbies, levels, national cups, the extra
// clubs) and the name lists, each through its own reader and with the running scenario's copies
// first, read and checked as the set-up does it, and the competition sets against them (whether the
// seasons can fill them); the world is left as it was. The first problem raises kvr::Error
// (ScenarioFileError for a scenario's own file).
void checkNewGameLists(World& w, const std::filesystem::path& programFolder);

// Checks as above, then sets the world up and shows the main game screen through the port. A world
// that already holds a game is refused. `w` must be the running world (the lookups read world()).
void setUpWorld(World& w, const std::string& teamKey, const NewGameOptions& options = {});

// The national-team tournaments whose final is played in the summer after the running season:
// their qualifications and the tournament enter the season's record.
void registerTournamentsOfSeason(World& w);

// The calendar template "update/data/program.kvr": header, count, one day code per day (3 characters
// kept). A missing or damaged file raises kvr::Error; a damaged one ListFileProblem naming the part.
std::vector<Text<3>> readDayCodeTemplate(const std::filesystem::path& path);

// Local date and time as the set-up records them: "dd.mm.yyyy hh:nn:ss", and without the seconds.
std::string dateTimeText(int64_t localSeconds);
std::string careerStartText(int64_t localSeconds);

}  // namespace kvr
