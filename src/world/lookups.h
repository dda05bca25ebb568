#pragma once
// Lookups in the world state by key, name and index. Texts compare exactly unless noted; 0 (or -1,
// or an empty text) means "not found", so slot or row 0 cannot be told from a miss.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "world/records.h"

namespace kvr {

struct World;

// --- Active slots of the current league (slots 0..24; the coached national team in 25 is not searched) ---
int32_t activeSlotOfTeam(std::string_view teamKey);               // last match wins
int32_t activeSlotByTeamName(std::string_view text);              // name or short name; last match wins
int32_t activeSlotOfLeagueRow(int32_t leagueIndex, int32_t row);  // by the row's club name
bool isCurrentLeagueTeam(int32_t teamId);
int32_t playerSlotByName(const Ttym& team, std::string_view name);  // stored or display name; first wins

// --- Leagues (1..leagueCount) and their club rows (1..clubCount) ---
int32_t leagueIndexByCode(std::string_view code);  // letter case ignored; last match wins
int32_t leagueIndexByCode(const World& w, std::string_view code);
int32_t leagueIndexByCode(const Tliga& league);
// Raises "Key "%s" not found" for a key without a league.
const Tliga& leagueOfTeam(std::string_view teamKey);
int32_t leagueIndexOfTeamKey(std::string_view teamKey);
// The level 1..3 a club's players are valued at: its league's, or for a club of the pseudo-league
// of other teams its own level as the money formulas take it (formulaLevel).
int32_t clubMoneyLevel(const Tliga& league, const Ttym& club);
// The same for a club of the world by its key (raises for a key without a league).
int32_t teamLeagueLevel(const Ttym& team);
std::string leagueTeamKeyByName(std::string_view leagueCode, std::string_view clubName);
int32_t leagueRowByNameOrKey(const Tliga& league, std::string_view text);
int32_t leagueRowOfTeamId(const Tliga& league, int32_t teamId);
int32_t leagueRowOfTeamKey(const Tliga& league, std::string_view teamKey);
// 1 for a top league, else 1 + the tier of its promotion target. Raises kvr::Error when the
// promotion targets form a cycle.
int32_t leagueTier(const Tliga& league);
// The same in a given world; nothing for a cycle.
std::optional<int32_t> leagueTier(const World& w, const Tliga& league);
int32_t leagueDivision(const Tliga& league);
int32_t divisionFromLeagueCode(std::string_view code);  // "cze1" -> 1; raises the conversion error
// The same reading without raising: nothing where divisionFromLeagueCode would raise.
std::optional<int32_t> tryDivisionFromLeagueCode(std::string_view code);
int32_t leagueRegion(const Tliga& league);  // raises "Item not in ID map: %s" for an unknown country

// --- Countries and nationalities ---
int32_t countryIndex(std::string_view code);  // letter case ignored; -1 when absent
// Per country index, the keys of its clubs that play in another country's league or among the other
// clubs ("jine"), in the leagues' order and their rows' order: what Tcountry.otherClubKeys holds.
std::vector<std::vector<std::string>> clubsPlayingAbroad(const World& w);
// Tcountry.otherClubKeys made to hold them again after the clubs' countries or leagues changed; the
// keys that stay keep their order.
void rederiveClubsPlayingAbroad(World& w);
// Raises "Zeme <code> neni v narodnich tymech" for an unknown code when asked to.
std::string nationalityName(std::string_view code, bool raiseIfUnknown);
std::string nationalityNameOrRaise(std::string_view code);
// "n": the national stadium's name; any other key: its capacity as a decimal text.
std::string nationalStadiumInfo(std::string_view countryCode, std::string_view key);
// The country a team is shown with and gives its youth: its second country where it has one.
std::string shownCountry(const Ttym& team);
// A club's second country by its id (the stored record, else the active slot), so that every flag
// of the club agrees with its team screen; empty for a club without one and for any other team.
std::string secondCountryOfTeam(const World& w, int32_t teamId);
// The country a side of a match is shown with: the club's second country, else the country of its
// block, else its team's; empty for a team the world does not know.
std::string shownCountry(const World& w, const TMatchTeam& side);

// --- Teams by id ---
int32_t teamIndexByKey(std::string_view teamKey);  // entries 1..; 0 when none
bool isNationalTeam(int32_t teamId);
// The national team of a country of the world (its Tcountry.nationalTeamId), not a club, a regional
// or an extra team.
bool isNationalTeamId(const World& w, int32_t teamId);
// A season is a national team's when the team it belongs to is: the one the user coached at its end,
// for the running season the one he coaches now.
bool isNationalTeamSeason(const World& w, const Tsezona& season);
// Raises kvr::Error for an id outside the team directory or a team the world does not know.
TteamSummary teamSummary(int32_t teamId);

// --- Reserve teams ---
bool isReserveTeamOf(const Ttym& a, const Ttym& b);  // a is b's reserve team
bool hasReserveSuffix(std::string_view teamKey);
bool isReserveTeamName(std::string_view name);
bool isReserveTeamId(std::string_view teamKey);  // raises "Key "%s" not found" for an unnamed key
bool isReserveTeam(int32_t teamId);

// --- Players and positions ---
std::string positionLetter(std::string_view text);  // "B", "O", "U", "Z" or empty
int32_t positionIndex(std::string_view letter);     // B 0, O 1, Z 2, else 3
int32_t playerPositionIndex(const Thrac& player);
std::string positionLetterByIndex(int32_t index);  // 0 B, 1 O, 2 Z, else U
int32_t playerSkillSum(const Thrac& player);
bool hasMovedThisSeason(const Thrac& player);

// --- Negotiations of the current league's teams ---
// Player name + club key -> the other party (or "x" for the team's own sales).
void buildNegotiationIndex(std::unordered_map<std::string, std::string>& index, bool withSales);
std::string findNegotiatingTeam(std::string_view playerName, const Ttym& team);

// --- Teams by key ---
std::string teamShortName(std::string_view teamKey);  // of the record the team lookup builds
bool hasTooFewPlayers(const Ttym& team);              // 16 own senior players or fewer

// --- Other ---
void addRecentTeam(std::string_view teamKey);

// The team the user plays with (leagueTeams slot userTeamSlot: his club, or the national team he
// coaches) and the national team of his league's country; -1 where there is none. Only his own
// team's matches are his: the country's are found for him (a round's row, a table's page) but
// played by others, so he may mark them to watch.
struct UserTeamIds {
    int32_t own = -1;
    int32_t country = -1;
    bool isOwn(int32_t teamId) const { return teamId > 0 && teamId == own; }
    bool isOwnOrCountry(int32_t teamId) const { return isOwn(teamId) || (teamId > 0 && teamId == country); }
};
UserTeamIds userTeamIds(const World& w);

// Countries of the first region, best coefficient first: by the sum of seasons 0..4 (countries
// whose first text is "x" left out), or for next season by seasons 1..5 of every member.
std::vector<int32_t> rankCountriesByCoefficient();
std::vector<int32_t> rankCountriesByNextCoefficient();

}  // namespace kvr
