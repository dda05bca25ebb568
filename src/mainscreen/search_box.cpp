/*
 * Matches the search text against club names, then country names, into one capped list, and
 * separately compares the raw text with code words.
 */
#include "mainscreen/search_box.h"

#include "world/formatting.h"

namespace kvr {

std::vector<TeamSearchRow> searchResults(const World& w, const std::string& text) {
    std::vector<TeamSearchRow> rows;
    const std::string key = normalizeForSearch(text);
    // An empty key would be found in every name, so it returns no rows.
    if (key.empty()) return rows;
    const bool national = w.userTeamSlot == 25;
    // The loop starts at id 1, so 0 excludes no club when the slot is outside 1 to 25.
    const int32_t userId =
        w.userTeamSlot > 0 && w.userTeamSlot <= 25 ? w.leagueTeams[size_t(w.userTeamSlot)].id : 0;
    for (int32_t id = 1; id < w.clubTeamCount && size_t(id) < w.teamKeys.size(); ++id) {
        if (id == userId) continue;
        const auto it = w.teamNames.find(w.teamKeys[size_t(id)].str());
        if (it == w.teamNames.end() || normalizeForSearch(it->second).find(key) == std::string::npos)
            continue;
        rows.push_back({id, crestMarkup(id), it->second});
        // Clubs come first: if they reach the cap, no country is searched.
        if (rows.size() >= kSearchResultRows) return rows;
    }
    for (const Tcountry& c : w.countries) {
        if (national && c.code.str() == w.currentLeague.country.str()) continue;
        if (normalizeForSearch(c.name.str()).find(key) == std::string::npos) continue;
        rows.push_back({c.nationalTeamId, flagMarkup(c.code.str()), c.name.str()});
        if (rows.size() >= kSearchResultRows) break;
    }
    return rows;
}

SearchWord searchCodeWord(const std::string& text) {
    // The match is exact, so a capital letter or extra space gives none.
    if (text == "nahlednisumy") return SearchWord::digest;
    if (text == "vexlo" || text == "drumpak") return SearchWord::developer;
    return SearchWord::none;
}

}  // namespace kvr
