#pragma once
// First names and surnames per nation, and random names for new players and scouts.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "world/world_state.h"

namespace kvr {

// Reads one name-list file ("<code>jmena.kvr"): the nation code comes from the file name. A list
// without its "end" marker, one with no acceptable name, or a file over maxBytes raises kvr::Error.
TJmena loadNameList(const std::filesystem::path& path, size_t maxBytes = SIZE_MAX);

// Writes a name-list file in the layout loadNameList reads.
void writeNameList(const std::filesystem::path& path, const std::vector<std::string>& firstNames,
                   const std::vector<std::string>& surnames);

// Fills a new nameLists from every "*jmena.kvr" file of the program's "update/jmena" folder; in
// scenario mode a file of the same name in the scenario's "jmena" folder is read instead, and its
// faults raise ScenarioFileError (world/scenario_files.h) naming the scenario's folder and file.
void loadNameLists();
// The same with explicit folders (an empty scenarioFolder: no scenario copies). A copy is taken only
// when it is a regular file inside scenarioRoot (the scenario root; empty: scenarioFolder itself).
void loadNameLists(const std::filesystem::path& listFolder, const std::filesystem::path& scenarioFolder,
                   const std::filesystem::path& scenarioRoot = {});
// Fills w.nameLists the way loadNameLists() does, for the scenario that w runs.
void loadNameLists(World& w);

// One uniform pick from each list: first name + " ," + surname.
std::string randomName(const TJmena& lists);
// A name of the nation's lists, or of the lists of "jine" when the nation has none.
std::string randomPlayerName(std::string_view nationCode);

bool isAcceptableName(std::string_view text);
bool isNameText(std::string_view text);
bool isNameChar(uint8_t code);  // a code-page 1250 character

}  // namespace kvr
