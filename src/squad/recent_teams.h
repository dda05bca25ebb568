#pragma once
// The wall of recently viewed clubs: the first 21 keys of the list as tiles, seven a row.
#include <string>
#include <vector>

#include "world/world_state.h"

namespace kvr {

struct RecentTeamTile {
    std::string key;
    std::string country;
    std::string caption;  // the short name in upper case
    int left = 0, top = 0;
};

inline constexpr int kRecentTiles = 21;

// A club the lookup cannot load is left out.
std::vector<RecentTeamTile> recentTeamTiles(const World& w);

}  // namespace kvr
