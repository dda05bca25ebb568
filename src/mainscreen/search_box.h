#pragma once
// The main screen's live search box: the clubs and national teams whose names hold the typed text,
// at most ten rows, and the code words typed into the box.
#include <string>
#include <vector>

#include "world/world_state.h"

namespace kvr {

struct TeamSearchRow {
    int32_t id = 0;
    std::string picture;  // crest or flag markup
    std::string name;
};

inline constexpr size_t kSearchResultRows = 10;

// Clubs 1 .. clubTeamCount - 1 but the user's, then countries in their order (a national coach's
// own left out), whose normalized names contain the normalized text.
std::vector<TeamSearchRow> searchResults(const World& w, const std::string& text);

enum class SearchWord { none, digest, developer };
// The code words, compared exactly.
SearchWord searchCodeWord(const std::string& text);

}  // namespace kvr
