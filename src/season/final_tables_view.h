#pragma once
// The final tables screen without the screen: the coaching challenge (the weaker clubs interested
// in the user), the country list, a country's page of up to three leagues with their marks, and
// the club a row names.
#include <cstdint>
#include <string>
#include <vector>

namespace kvr {

struct World;

// Whether the challenge may happen: not in a scenario whose transfers ("prestupy") are off.
bool coachingChallengeAllowed(const World& w);
// One draw 0..49 from the game's generator per club id in id order; a club is interested on a 0
// when its average is below the user's team's average - 4. None (and no draw) when the challenge
// is not allowed.
std::vector<int32_t> rollCoachingChallenge(World& w);

struct FinalTablesCountry {
    int32_t country = 0;             // index into countries
    std::vector<std::string> cells;  // flag, name, "&offer;" or empty
};
// Every country with a league, in Czech order; a country of an interested club is marked while no
// club has been chosen.
std::vector<FinalTablesCountry> finalTablesCountries(const World& w, const std::vector<int32_t>& interested,
                                                     int32_t chosenClub);

struct FinalTablesLeague {
    int32_t league = 0;  // index into leagues
    int column = 0;      // 0..2, 330 pixels apart
    std::string levelIcon;
    std::string name;              // upper case
    std::vector<int32_t> teamIds;  // per row; 0 for a name no club of the league has
    std::vector<std::vector<std::string>> rows;
};

struct FinalTablesPage {
    int32_t country = 0;
    std::string countryCode;
    std::string title;
    int page = 0;
    std::vector<std::string> pagerCaptions;  // with more than three leagues
    std::vector<FinalTablesLeague> leagues;
};
// The page that opens for a country: for the user's league's country the page holding his league
// by its place among the country's leagues; else the first.
int finalTablesOpeningPage(const World& w, int32_t country);
FinalTablesPage finalTablesPage(const World& w, int32_t country, int page,
                                const std::vector<int32_t>& interested, int32_t chosenClub);
// The club a row of a league on the page names (0 none), read afresh.
int32_t finalTablesClub(const World& w, int32_t league, int row);

}  // namespace kvr
