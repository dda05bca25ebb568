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

// Counts a scenario may hold; a saved game keeps deadlines in one small token, and no league has
// more places than the active team slots.
inline constexpr size_t kMaxScenarioGoals = 50;
inline constexpr size_t kMaxScenarioChanges = 1000;
inline constexpr size_t kMaxScenarioTeamFiles = 1000;
inline constexpr int32_t kEarliestDeadline = -100;
inline constexpr int32_t kLatestDeadline = 127;
inline constexpr int32_t kMaxGoalPlace = 24;
// A "target" change's strength is the average skill of a starting eleven.
inline constexpr double kHighestTargetStrength = 50;

// Reads "info.kvr", "zmeny.kvr", "config.kvr" and "cile.kvr" of root/folder through the scenario
// reader (scenario_files.h), then checks the scenario's shape. The folder name must be a plain name
// inside root. Any problem raises kvr::Error naming the folder, the file and the item.
TScenario readScenarioFolder(const std::filesystem::path& root, const std::string& folder);
// The title of a folder's scenario (item 0 of its "info.kvr", read no further); raises like the
// reader.
std::string readScenarioTitle(const std::filesystem::path& root, const std::string& folder);

// What no world could make right and the screens must never meet: a folder name a saved game cannot
// hold, more goals or changes than the bounds above, a deadline outside kEarliestDeadline ..
// kLatestDeadline, a goal's league place outside 1..kMaxGoalPlace. Raises like the reader.
void checkScenarioShape(const TScenario& s);
// Raises "Scénář <folder>, soubor <file>, <item>: <problem>" (without the item when it is empty).
[[noreturn]] void raiseScenarioProblem(const TScenario& s, const char* file, const std::string& item,
                                       const std::string& problem);
// A goal as the messages name it: "cíl 2 (penize 1000 3)".
std::string scenarioGoalItem(size_t goal, const TScenarioGoal& g);
// A change as the messages name it: "změna 3 (liga cze1 Nová liga)".
std::string scenarioChangeItem(size_t change, const TScenarioChange& c);

// Every goal is done (a scenario without goals counts as done): no open goal binds the user.
bool allGoalsDone(const TScenario& s);
// The scenario is completed: it has goals and every one is done. One without goals has nothing to
// complete: a career in its world that carries no mark of completion and that the scenario never
// ends.
bool scenarioCompleted(const TScenario& s);
// The season number deadlines count in: seasonIndex + 1, and one more on the season's last day.
int32_t deadlineSeason(const World& w);
bool goalDeadlineReached(const World& w, const TScenario& s, size_t goal);
// Some open goal has its deadline reached: the scenario has failed.
bool anyGoalFailed(const World& w, const TScenario& s);
// The continue button stays hidden: the scenario failed, or it is done and the career ends with it.
// Every press of continue, the developer's batch included, plays nothing then.
bool continueHiddenByScenario(const World& w);
std::string storyText(const TScenario& s);

// The bytes of "motiv.jpg" and "icon.png" of the scenario's folder, when they are there and can be
// read within a picture's limit.
std::optional<std::string> scenarioPicture(const World& w, const TScenario& s);
std::optional<std::string> scenarioIcon(const World& w, const TScenario& s);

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
