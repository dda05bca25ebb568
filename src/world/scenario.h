#pragma once
// Scenarios: a folder of list files (story, changes to the world, settings, goals) and pictures
// below the scenario root, the deadlines of its goals, and the list of scenarios the user finished.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "world/world_state.h"

namespace kvr {

// Reads "info.kvr", "zmeny.kvr", "config.kvr" and "cile.kvr" of root/folder. The folder name must
// be a plain name inside root. Any problem raises kvr::Error naming the folder, the file and the item.
TScenario readScenarioFolder(const std::filesystem::path& root, const std::string& folder);
// The title of a folder's scenario (item 0 of its "info.kvr"); raises like the reader.
std::string readScenarioTitle(const std::filesystem::path& root, const std::string& folder);

// Every goal is done (a scenario without goals counts as done).
bool allGoalsDone(const TScenario& s);
// The season number deadlines count in: seasonIndex + 1, and one more on the season's last day.
int32_t deadlineSeason(const World& w);
bool goalDeadlineReached(const World& w, const TScenario& s, size_t goal);
// Some open goal has its deadline reached: the scenario has failed.
bool anyGoalFailed(const World& w, const TScenario& s);
std::string storyText(const TScenario& s);

// "motiv.jpg" and "icon.png" of the scenario's folder, when they exist.
std::optional<std::filesystem::path> scenarioPicturePath(const World& w, const TScenario& s);
std::optional<std::filesystem::path> scenarioIconPath(const World& w, const TScenario& s);

// A league's name and its country's national cup name as the scenario renames them.
std::string scenarioLeagueName(const World& w, const TScenario& s, const std::string& leagueCode);
std::string scenarioNationalCupName(const World& w, const TScenario& s, const std::string& leagueCode);
// The team ids of the scenario's own job offers ("nabidka"): a country code stands for its national
// team; an unknown key gives no offer.
std::vector<int32_t> offerTeamIds(World& w, const TScenario& s);

// "scenare.kvr" of the user folder: the folders of the finished scenarios. A missing file is an
// empty list; a damaged one raises.
std::vector<std::string> readFinishedScenarios(const std::filesystem::path& userFolder);
void writeFinishedScenarios(const std::filesystem::path& userFolder, const std::vector<std::string>& names);
bool isScenarioFinished(const World& w, const std::string& folder);

}  // namespace kvr
