#pragma once
// The right-hand side of the competition viewer without the screen: the group tables with the mark
// of where each place leads (read from the same quota rows that advancement follows), the
// continental places of a top league, and the list of the teams already entered.
#include <cstdint>
#include <string>
#include <vector>

#include "world/records.h"

namespace kvr {

struct World;

enum class TableRowKind : uint8_t { heading, team, filler, spacer };

struct TableRow {
    TableRowKind kind = TableRowKind::team;
    int group = -1;
    int place = -1;  // 0-based, team rows only
    int32_t teamId = 0;
    int height = 0;  // 0: the grid's row height
    std::vector<std::string> cells;
};

struct GroupTables {
    std::vector<TableRow> rows;
    std::vector<int> columnWidths{26, 215, 30, 42, 23, 23, 23, 20};
    int rowHeight = 26;
    int groupsPerPage = 1;
    int rowsPerPage = 0;
    bool highlightIds = false;
    std::vector<std::string> pageCaptions;  // empty: one page
    int pagerLeft = 0, pagerWidth = 0;
    int userGroup = -1;  // the last group of the user's team or his country's national team
    int firstPage = 0;
};

// The tables of a stage's groups (nothing for a stage without groups).
GroupTables groupTables(const World& w, const TCup& cup, int32_t stage);
// The team of a table row (0 for a heading, filler or spacer row, or no such row).
int32_t groupTableTeam(const GroupTables& tables, int row);

// The picture key of the mark of every place of every group of the stage (empty: no mark), in
// table order.
std::vector<std::vector<std::string>> groupPlaceMarks(const World& w, const TCup& cup, int32_t stage);

// For the user's top league, place by place from the top, the index in clubCups of the club
// competition the place leads to; empty for a league below the top.
std::vector<int32_t> leagueContinentalPlaces(const World& w);

struct QualifiedTeams {
    std::vector<int32_t> teamIds;  // display order
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> pageCaptions;
    int pagerWidth = 0;
    bool smallPagerFont = false;
    int firstPage = 0;
};
// The entered teams of a stage, ordered by country (the national cup: by level) and name.
QualifiedTeams qualifiedTeams(const World& w, const TCup& cup, int32_t stage);

// Group tables show when the stage has groups and is full; else the entered teams.
bool showsGroupTables(const TCup& cup, int32_t stage);

}  // namespace kvr
