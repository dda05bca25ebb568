#pragma once
// The confederation and country picker without its screen: one confederation's facts and its
// countries as links in columns, which of them may be opened, and the random team of a new career.
#include <cstdint>
#include <string>
#include <vector>

#include "world/world_state.h"

namespace kvr {

inline constexpr int kCountriesPerColumn = 19;
inline constexpr int kCountryColumnStep = 300;
inline constexpr int kCountryRowStep = 32;

// One country link: its place in the columns and whether it opens the club chooser.
struct CountryLink {
    int32_t country = 0;  // index in countries
    std::string name;
    std::string code;
    int column = 0;
    int row = 0;
    bool enabled = false;
};

// The members of a confederation in Czech alphabetical order, 19 to a column. A country opens when
// it has a league, or in a running game (`inGame`) when it has other teams.
std::vector<CountryLink> regionCountryLinks(const World& w, int32_t region, bool inGame);

// The confederation's fact lines: "Založeno: ", "Počet členů: ", "Sídlo: ".
struct RegionFacts {
    std::string title;  // the name in capitals
    std::string founded;
    std::string memberCount;
    std::string seat;
};
RegionFacts regionFacts(const World& w, int32_t region);

// Team ids the random team is drawn from: every club of the directory outside the pseudo-league
// "jine" (entry 0 never).
std::vector<int32_t> randomTeamCandidates(const World& w);
// One of them, uniformly, with the game's generator; empty when there is none.
std::string drawRandomTeamKey(World& w);
// The random-team button: no scenario start, no career running, and something to draw from.
bool randomTeamOffered(const World& w, bool noReturn);
// Draws a team and shows it on the team screen; when the user chooses it, its key becomes
// chosenCountry. Returns whether he did.
bool chooseRandomTeam(World& w);

}  // namespace kvr
