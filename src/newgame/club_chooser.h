#pragma once
// The club chooser without its screen: a country's facts, its leagues three to a page with their
// clubs in Czech alphabetical order, the teams of a country without leagues, the strongest and the
// weakest of them, and what a club link and the national-team button do.
#include <cstdint>
#include <string>
#include <vector>

#include "world/world_state.h"

namespace kvr {

inline constexpr int kLeaguesPerPage = 3;
inline constexpr int kLeagueColumnStep = 300;
inline constexpr int kClubRowStep = 24;

// "1000", "1 tisíc", "10,2 milionů", "1,4 miliardy".
std::string populationText(int64_t n);

// The fact lines of the country's panel, prefixes included.
struct CountryFacts {
    std::string title;  // the name in capitals
    std::string capital, population, association, region, stadium, capacity;
};
CountryFacts countryFacts(const World& w, int32_t country);

// Pages of three leagues: ⌈leagues / 3⌉.
int32_t levelPageCount(int32_t leagueCount);
// The level toggle's captions ("1 - 3", "4"); none for three leagues or fewer (no toggle).
std::vector<std::string> levelPageCaptions(int32_t leagueCount);
// The page shown first: in a running career, the country of the user's league opens on the page of
// his league's level; otherwise page 0.
int32_t firstLevelPage(const World& w, int32_t country);

struct ChooserClub {
    int32_t row = 0;  // the club's row in its league's club table
    std::string name;
    std::string key;
    std::string countryCode;
    int32_t teamId = 0;
    int32_t strength = 0;
    bool own = false;  // the user's club
};
// "%.0f" of strength / 22: the grey figure after a club link.
std::string clubStrengthText(int32_t strength);

struct ChooserLeague {
    int32_t league = 0;  // index in leagues
    int32_t tier = 1;
    std::string title;  // the name in capitals
    int column = 0;     // 0..2
    std::vector<ChooserClub> clubs;
};
// The leagues of one page with their clubs.
std::vector<ChooserLeague> levelPage(const World& w, int32_t country, int32_t page);

// A country without leagues: its other teams in the order of the country's list, each with its row
// and strength in the league that holds it.
std::vector<ChooserClub> otherTeamsOfCountry(const World& w, int32_t country);

// The strongest and the weakest team listed, by strength / 22 at two decimals compared as numbers;
// among equals the name sorting last (ignoring case) is the best and the one sorting first the worst.
struct RankedTeam {
    std::string name;
    int32_t strength = 0;
};
struct BestAndWorst {
    std::string best, worst;
};
BestAndWorst bestAndWorst(const std::vector<RankedTeam>& teams);
// Every club of the country's leagues, or its other teams when it has no league.
std::vector<RankedTeam> countryRanking(const World& w, int32_t country);

// A club link: the club of that row of the league of `teamKey` on the team screen. In a running
// career a club of the user's league goes back into its slot; before one, a choice makes the club
// chosenCountry. Returns whether a team was chosen (the chooser then closes).
bool openChooserClub(World& w, const std::string& teamKey, int32_t row);

// The national-team button. Before a career: the question "Nová kariéra", and on "Ano" the country
// code becomes chosenCountry (returns true). In a career: the national team on the team screen,
// the coached one with its stored settings and written back into the pools afterwards.
bool nationalTeamButton(World& w, int32_t country);

}  // namespace kvr
