#pragma once
// The coefficient screens without the screens: the country table of the first confederation (five
// seasons, places, interim and running coefficient) and one country's club contributions by season,
// the running season's points counted on a copy (the world is never written by looking).
#include <cstdint>
#include <string>
#include <vector>

#include "world/league.h"

namespace kvr {

struct World;

// The shortest decimal text of thousandths with a decimal comma: 1500 "1,5", 2000 "2".
std::string shortestDecimal(int32_t thousandths);
// The movement icon's number since the last seeding: 0 without a previous rank, 1 risen by four
// or more, 2 risen, 3 held, 4 fallen, 5 fallen by four or more.
int32_t coefficientMovement(int32_t previousRank, int32_t rank);
// Always three pages of 20 rows, whatever the count: "1 - 20", "21 - 40", "41 - " and the count.
// A page past the last row shows the heading alone.
std::vector<std::string> coefficientPageLabels(int32_t rows);

struct CountryCoefficientTable {
    std::vector<int32_t> ranking;  // country indexes, best first
    std::vector<std::string> heading;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> pageCaptions;
};
// Raises "Nenalezen pohar: %s" when "chl", "eul" or "ecl" is missing.
CountryCoefficientTable countryCoefficientTable(const World& w);

// The country table's column widths, and the four captions over groups of its columns (the
// seeding's five seasons with their sum, the places they give, the interim season, the running
// season), each standing over its columns first..last.
const std::vector<int>& countryCoefficientColumnWidths();
struct ColumnGroupCaption {
    const char* caption;
    int firstColumn, lastColumn;
};
const std::vector<ColumnGroupCaption>& countryCoefficientGroups();

struct ClubCoefficientTable {
    std::vector<TteamCoeff> entries;             // the country's record with the running season added
    std::vector<int32_t> order;                  // entry indexes by total, best first
    std::vector<int32_t> seasonBest;             // per season index, the entry with the most points
    std::vector<std::vector<std::string>> rows;  // crest, name, total
    std::vector<std::string> pageCaptions;       // season pages; shown with more than one
    int32_t lastPage = 0;
};
// Raises "Nenalezen pohar: %s" when "chl", "eul" or "ecl" is missing.
ClubCoefficientTable clubCoefficientTable(const World& w, int32_t countryIndex);
// The heading row and the season cells of every row for one season page (20 seasons).
std::vector<std::string> clubCoefficientHeading(const World& w, int32_t page);
std::vector<std::vector<std::string>> clubCoefficientSeasonCells(const World& w,
                                                                 const ClubCoefficientTable& t, int32_t page);
// The team id of a row, 0 for none.
int32_t clubCoefficientTeam(const ClubCoefficientTable& t, int row);

}  // namespace kvr
