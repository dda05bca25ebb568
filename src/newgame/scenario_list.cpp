/*
 * Supplies the scenario screens with plain data: tiles, page captions, tile positions and goal
 * rows. The world is only read, and nothing is kept between calls, so titles come from disk again
 * each time the tiles are asked for.
 */
#include "newgame/scenario_list.h"

#include <fmt/printf.h>

#include <algorithm>

#include "newgame/scenario_goals.h"
#include "world/debug_log.h"
#include "world/formatting.h"
#include "world/io/world_loader.h"
#include "world/scenario.h"

namespace kvr {

std::vector<ScenarioTile> scenarioTiles(const World& w) {
    std::vector<ScenarioTile> tiles;
    if (w.scenarioFolder.empty()) return tiles;
    for (const std::string& folder : listSubfolders(w.scenarioFolder)) {
        std::string title;
        try {
            title = readScenarioTitle(w.scenarioFolder, folder);
        } catch (const std::exception& e) {
            debugLog({std::string("Scenar vynechan: ") + e.what()});
            continue;
        }
        if (title == "X") continue;
        tiles.push_back({folder, title, isScenarioFinished(w, folder)});
    }
    return tiles;
}

std::vector<std::string> scenarioPageCaptions(int count) {
    std::vector<std::string> captions;
    if (count <= kScenarioTilesPerPage) return captions;
    // With 25 tiles the pages start at 1, 13 and 25, which gives "1 - 12", "13 - 24" and a bare
    // "25", because first and last then coincide.
    for (int first = 1; first <= count; first += kScenarioTilesPerPage) {
        const int last = std::min(count, first + kScenarioTilesPerPage - 1);
        captions.push_back(first == last ? fmt::sprintf("%d", first) : fmt::sprintf("%d - %d", first, last));
    }
    return captions;
}

TilePlace scenarioTilePlace(int k) {
    // k = 5 is column 1 of row 1, so x = 30 + 313 = 343 and y = 90 + 193 = 283.
    return {30 + (k % 4) * 313, 90 + (k / 4) * 193};
}

std::vector<std::vector<std::string>> scenarioGoalRows(const World& w,
                                                       const std::filesystem::path& programFolder,
                                                       const TScenario& s, bool inGame) {
    std::vector<std::vector<std::string>> rows;
    for (size_t i = 0; i < s.goals.size(); ++i) {
        const std::string text = goalText(w, programFolder, s, i);
        if (!inGame) {
            rows.push_back({text});
            continue;
        }
        // Done is tested before the deadline, so a goal met in time keeps its complete icon after
        // the deadline has passed.
        const char* icon = s.goals[i].done                ? "scenar_goal_complete"
                           : goalDeadlineReached(w, s, i) ? "scenar_goal_failed"
                                                          : "scenar_goal_incomplete";
        rows.push_back({pictureMarkup(icon), text});
    }
    return rows;
}

}  // namespace kvr
