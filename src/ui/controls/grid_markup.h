#pragma once
// The cell markup of the list grid, read without any drawing (no Qt), and the row arithmetic of
// paged grids.
//
// A cell's first character may turn it into a picture:
//   "=86;"        condition battery with the number
//   "~cl;"        competition icon
//   "&a;&b;"      named icons side by side
//   "*CZE Praha"  country flag (3-letter code), one separator, then a text
//   "#12"         country flag by country index
//   "@123"        club crest by global team index
//   "^123"        shirt by global team index
//   "!text"       marked text (colour or green box), the rest is plain text
// Anything else, and any of the above that is not well formed, is plain text. A text that must be
// shown as it stands whatever its first character is written through plainCell().
#include <string>
#include <string_view>
#include <vector>

namespace kvr {

enum class CellKind {
    Empty,
    Plain,
    Marked,
    Condition,
    CompetitionIcon,
    Icons,
    FlagText,
    CountryFlag,
    Crest,
    Kit
};

struct CellMarkup {
    CellKind kind = CellKind::Empty;
    int number = 0;                  // condition value, country index, team index
    std::string text;                // plain or marked text, text after a flag
    std::string code;                // competition id, country code
    std::vector<std::string> icons;  // named icons in order
    bool operator==(const CellMarkup&) const = default;
};

CellMarkup parseCellMarkup(std::string_view cell);

// Marks a text from data so that it is never read as markup.
inline constexpr char kPlainCellMark = '\x1F';
std::string plainCell(std::string_view text);

// The name part of a plain text: what follows its first ". " (a leading rank number), or all of it.
std::string_view stripRankPrefix(std::string_view text);

// Battery icon band of a condition value and the x of its number.
const char* batteryBand(int condition);
inline int batteryNumberX(int condition) {
    return condition == 100 ? 3 : 7;
}

// The data row shown at a visible row of a paged grid.
int pagedRowIndex(int visibleRow, int firstRow, int rowsPerPage, int headerRows);

}  // namespace kvr
