#pragma once
// Loading the world database: the version file, the data digest, countries, regions,
// coefficients, leagues with their team files at start-up, and the new-game lists (levels, regional
// teams, derbies, extra clubs) and the history package on demand. Paths are relative to the
// program folder; every name taken from data is checked before it becomes part of a path.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/league.h"

namespace kvr {

// The constant prefix hashed before the data files of the folder digest.
inline constexpr std::string_view kDataDigestSalt = "Kelvora:update:2026";

// The label suffix of a data set whose digest differs from the version file's.
inline constexpr std::string_view kUnofficialSuffix = " (neoficiální)";

// --- Files and folders ---

// Appends the full paths of the folder's files whose names end in `suffix` (an empty suffix takes
// every file; directories excluded), sorted by name, then recurses into each subfolder whose name
// does not begin with "." (sorted by name). A missing folder adds nothing.
void findFilesRecursive(std::vector<std::filesystem::path>& list, const std::filesystem::path& folder,
                        std::string_view suffix = "");
// The names of the folder's subfolders that do not begin with ".", sorted.
std::vector<std::string> listSubfolders(const std::filesystem::path& folder);

// A name from data that becomes one component of a path: not empty, not "." or "..", and free of
// "/", "\", ":" and control characters. Raises "Neplatný název v datech: '%s' (%s)" (the name,
// what it names) otherwise; returns the name.
const std::string& checkPathComponent(const std::string& name, const char* what);
// Why the name cannot be such a component, as part of a sentence ("kód ligy '..' nelze použít jako
// název souboru nebo složky"); nothing when it can.
std::optional<std::string> pathComponentProblem(const std::string& name, const char* what);

// "update/<team folder>" of the program folder (team folder from the version file).
std::filesystem::path teamFolderPath(const std::filesystem::path& programFolder);

// --- Start-up loaders ---

// The years a game may start in; the version file and a saved game are refused outside them, so
// that every year the game counts (seasons, birth years, tournament cycles) stays small.
inline constexpr int32_t kEarliestBaseYear = 1900;
inline constexpr int32_t kLatestBaseYear = 2500;

// Reads "update/version.kvr": dataLabel, gameDataLabel, baseYear, dataDigest, teamFolderName and
// scenarioFolderName. A folder suffix that is not a plain folder name, or a year outside
// kEarliestBaseYear..kLatestBaseYear, is refused.
void readVersionFile(const std::filesystem::path& programFolder);

// MD5 over kDataDigestSalt and every file of "update/ligy", "update/repre", "update/data" and
// "update/jmena" in that order, as 32 upper-case hexadecimal digits.
std::string dataFolderDigest(const std::filesystem::path& programFolder);

// Countries ("update/repre/zeme.kvr"), regions ("update/repre/fifa.kvr" and one file per region)
// and coefficients ("update/data/coeff.kvr"). `progress` gets the fraction of countries done.
void loadCountries(const std::filesystem::path& programFolder,
                   const std::function<void(double fraction)>& progress = {});

// The league list "update/data/ligy.kvr" and every league's info file; the last league is "jine".
void loadLeagues(const std::filesystem::path& programFolder);

// One league's team files into the team store. The next team id is raised before each team.
void loadLeagueTeams(const std::filesystem::path& programFolder, int32_t leagueIndex, int32_t& nextTeamId,
                     bool assignNumbers);
// The same with the pairs of "update/data/tym_stat.kvr" already read.
void loadLeagueTeams(const std::filesystem::path& programFolder, int32_t leagueIndex, int32_t& nextTeamId,
                     bool assignNumbers, const std::vector<std::string>& countryPairs);

// Refuses promotion targets that lead round in a circle, and regular leagues of more than 24 clubs
// (the active team slots hold 24). The error names the info file or folder of the league.
void checkLeagueStructure(const std::filesystem::path& programFolder);

// How far the start-up sequence came; the leagues and their teams are the guarded part.
enum class WorldLoadStage { VersionFile, DataDigest, Countries, Leagues, OfficialCheck, Done };

// The whole start-up sequence: version file, folder digest, countries (bar 0..20 %), leagues and
// every league's teams (bar 20..100 %), then the official-data check, which appends
// kUnofficialSuffix to both labels when the digest differs. `progress` gets whole percents.
// Any error ends the load with one DataFileError (world/io/data_file_error.h), one Czech sentence
// naming the file and the item; `stage` tells where.
// Returns whether the data are official.
bool loadWorldDatabase(const std::filesystem::path& programFolder,
                       const std::function<void(int percent)>& progress = {},
                       WorldLoadStage* stage = nullptr);

// Makes the start-up sequence above the title screen's world loader (world/load_hook.h).
void installWorldDatabaseLoader(const std::filesystem::path& programFolder);

// The digest the version file must hold for the data under the program folder to be official: the
// same chain the start-up sequence builds (folder digest, league info lists, team files), computed
// without loading. `teamFolderName` as the version file names it.
std::string officialDataDigest(const std::filesystem::path& programFolder, const std::string& teamFolderName);

// --- New-game loaders ---

// The teams of a regional-teams file's items, six per team (name, level, four strengths), without
// their ids; a fault raises ListFileProblem (world/io/list_file.h) naming the item. The values are
// held to teamDescriptorProblem's ranges (world/team_checks.h).
std::vector<TTeamDescriptor> regionalTeamsFromItems(const std::vector<std::string>& items);
// The pairs (team key, league code) of a levels file's items; an odd count raises ListFileProblem.
std::vector<TTeamLevel> countryLevelsFromItems(const std::vector<std::string>& items);

// The lists of one country of a new game. In scenario mode the running scenario's copies of the
// levels ("levely/<ccc>levely.kvr") and regional teams ("teams/<ccc>/<ccc>rtymy.kvr") come first,
// and their faults raise ScenarioFileError (world/scenario_files.h).
void loadCountryLevels(const std::filesystem::path& programFolder, int32_t countryIndex);
void loadRegionalTeams(const std::filesystem::path& programFolder, int32_t countryIndex);
void loadDerbies(const std::filesystem::path& programFolder, int32_t countryIndex);
// "update/data/uefa_extra.kvr" and "update/data/conmebol_extra.kvr".
void loadExtraTeams(const std::filesystem::path& programFolder);

// --- Packages ---

struct PackageEntry {
    std::string name;  // relative path, "\" or "/" separated, UTF-8
    std::string data;
};
// Writes every entry of the package to destination + name, creating subfolders. The destination is
// made here as a new folder that only its owner can enter; when anything already stands there (a
// folder, a file, a link) nothing is written. No link is ever followed inside it. An entry whose name
// would leave the destination (absolute, "..", a drive) and a package that ends inside an entry are
// refused before anything is written. Errors are kvr::Error naming the package.
void unpackPackage(const std::filesystem::path& package, const std::filesystem::path& destination);
// The package's bytes: per entry a 4-byte little-endian name length, the name (cp1250), a 4-byte
// little-endian data length and the data.
std::string encodePackage(const std::vector<PackageEntry>& entries);

}  // namespace kvr
