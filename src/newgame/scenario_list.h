#pragma once
// What the scenario list and detail screens show: the tiles (hidden and unreadable folders left
// out), their pages and places, and the rows of the goals.
#include <filesystem>
#include <string>
#include <vector>

#include "world/world_state.h"

namespace kvr {

struct ScenarioTile {
    std::string folder;
    std::string title;
    bool finished = false;
};

inline constexpr int kScenarioTilesPerPage = 12;
inline constexpr int kScenarioGoalsPerPage = 17;

// The subfolders of the scenario root whose "info.kvr" reads and whose title is not "X", in name
// order. A folder that cannot be read is logged and left out.
std::vector<ScenarioTile> scenarioTiles(const World& w);
// The pager's captions ("1 - 12", "13"); none with at most one page.
std::vector<std::string> scenarioPageCaptions(int count);
// The k-th tile of a page (k = 0..11): four columns, three rows.
struct TilePlace {
    int x, y;
};
TilePlace scenarioTilePlace(int k);

// One row per goal: in preview its text; in game the status icon's markup and the text.
std::vector<std::vector<std::string>> scenarioGoalRows(const World& w,
                                                       const std::filesystem::path& programFolder,
                                                       const TScenario& s, bool inGame);

}  // namespace kvr
