/*
 * Prepares the links and facts of one confederation and draws the random team for a new career.
 * Countries are filtered, sorted by name and only then given a place in the columns. The random
 * team goes from the candidate ids through one draw to the team screen, and an accepted team's key
 * lands in chosenCountry.
 */
#include "newgame/country_picker.h"

#include "core/random.h"
#include "core/strings.h"
#include "world/collation.h"
#include "world/team_store.h"
#include "world/ui_port.h"

namespace kvr {

std::vector<CountryLink> regionCountryLinks(const World& w, int32_t region, bool inGame) {
    std::vector<CountryLink> links;
    if (region < 0 || size_t(region) >= w.regions.size()) return links;
    std::vector<TsortItem> pairs;
    // Invalid indices are dropped before places are given, so they leave no gap in the columns.
    for (int32_t c : w.regions[size_t(region)].countries)
        if (c >= 0 && size_t(c) < w.countries.size()) pairs.push_back({c, w.countries[size_t(c)].name.str()});
    sortPairsCollated(pairs);
    for (size_t i = 0; i < pairs.size(); ++i) {
        const Tcountry& country = w.countries[size_t(pairs[i].key)];
        CountryLink link;
        link.country = pairs[i].key;
        link.name = country.name.str();
        link.code = country.code.str();
        // Fills downwards first: with 19 to a column, the link at i = 40 lands in column 2, row 2.
        link.column = int(i) / kCountriesPerColumn;
        link.row = int(i) % kCountriesPerColumn;
        link.enabled = !country.leagues.empty() || (inGame && !country.otherClubKeys.empty());
        links.push_back(std::move(link));
    }
    return links;
}

RegionFacts regionFacts(const World& w, int32_t region) {
    RegionFacts facts;
    if (region < 0 || size_t(region) >= w.regions.size()) return facts;
    const Tregion& r = w.regions[size_t(region)];
    facts.title = toUpper(r.name.str());
    facts.founded = "Založeno: " + r.founded.str();
    facts.memberCount = "Počet členů: " + std::to_string(r.countries.size());
    facts.seat = "Sídlo: " + r.headquarters.str();
    return facts;
}

std::vector<int32_t> randomTeamCandidates(const World& w) {
    std::vector<int32_t> ids;
    // The position in teamKeys is the team's id, hence the start at 1. A key without a valid
    // league is passed over, so the ids returned may have gaps.
    for (size_t id = 1; id < w.teamKeys.size(); ++id) {
        const auto it = w.teamLeagueIndex.find(toLower(w.teamKeys[id].str()));
        if (it == w.teamLeagueIndex.end() || it->second < 1 || size_t(it->second) >= w.leagues.size())
            continue;
        if (w.leagues[size_t(it->second)].code == "jine") continue;
        ids.push_back(int32_t(id));
    }
    return ids;
}

std::string drawRandomTeamKey(World& w) {
    const std::vector<int32_t> ids = randomTeamCandidates(w);
    // Leaves before the draw, so an empty list neither asks for a number below zero nor advances
    // the generator.
    if (ids.empty()) return {};
    const int32_t pick = rng().next(int32_t(ids.size()));
    return w.teamKeys[size_t(ids[size_t(pick)])].str();
}

bool randomTeamOffered(const World& w, bool noReturn) {
    return !noReturn && w.userTeamSlot == 0 && !randomTeamCandidates(w).empty();
}

// Each call draws anew, and a refused team leaves chosenCountry as it was.
bool chooseRandomTeam(World& w) {
    const std::string key = drawRandomTeamKey(w);
    if (key.empty()) return false;
    Ttym team;
    findTeam(key, team);
    if (!showTeamScreen(team, {})) return false;
    w.chosenCountry = team.key.str();
    return true;
}

}  // namespace kvr
