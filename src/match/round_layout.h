#pragma once
// The round results screen without the screen: which match list of a competition a calendar day
// shows, the grid's columns, sizes, pages and cells, the row of the user's match, the pictures at
// the top, how soon the screen closes by itself, and the watch marks set from its rows.
#include <cstdint>
#include <string>
#include <vector>

#include "world/records.h"

namespace kvr {

struct World;

enum class CellAlign : uint8_t { left, right, centre };

struct RoundLayout {
    bool played = false;  // the round's first match has been played
    std::vector<int> columnWidths;
    std::vector<CellAlign> alignments;
    std::vector<std::vector<std::string>> rows;  // one per match, cells in grid markup
    int rowsPerPage = 16;
    int rowHeight = 34;
    int fontSize = 13;  // points; the font height is fontHeight
    int fontHeight = -17;
    int pictureSize = 30;  // score digits and the TV icon
    bool smallFlags = false;
    bool highlightIds = false;
    int gridWidth = 0;  // the sum of the columns
    int gridLeft = 0;   // centred on the screen
    int gridTop = 94;
    // The page toggle's captions; empty when there is none (one page, or the screen closes by
    // itself).
    std::vector<std::string> pageCaptions;
    int userRow = -1;     // the last row of the user's team or of his country's national team
    int firstPage = 0;    // the page the screen opens on (the user's)
    int selfCloseMs = 0;  // 0: the screen waits for "pokračovat"
    // The competition's logo: a crest of folder "narodni" (subfolder and name) with an icon for
    // when it is missing, or an icon alone (crest name empty).
    std::string logoSubfolder, logoName, logoIcon;
    std::string background;  // the background picture's name
};

// The match list of the day's round (the stage and round of the calendar entry); nullptr for a
// day outside the calendar or a stage or round the competition does not have.
TMatchArray* roundMatches(World& w, TCup& cup, int32_t dayIndex);
const TMatchArray* roundMatches(const World& w, const TCup& cup, int32_t dayIndex);

// The layout of the day's round. lastStage: the day's stage is the competition's last (the cup
// finals close more slowly). An empty round counts as not played and has no rows.
RoundLayout roundLayout(const World& w, const TCup& cup, int32_t dayIndex, bool lastStage);

// The middle cell of an unplayed match: the TV icon when it is watched (or the user's own), else
// "vs".
std::string unplayedMiddleCell(bool watched, int pictureSize);

// A click on a row, with the round read afresh.
enum class RowClick { none, details, marked, unmarked };
// none: no such row, or an unplayed match of the user's own team; details: a played match (the
// screen opens it); marked, unmarked: another unplayed match's watch mark (Tzps.userMatch) in the
// competition's own list was set or cleared.
RowClick clickRoundRow(World& w, TCup& cup, int32_t dayIndex, int row);

// The watch mark of a match in a competition's own list, shared by every screen that sets it: a
// played match gives details, the user's own none; otherwise (his country's national team's match
// too, when he coaches a club) the mark flips and the cached text is dropped, so the next save
// writes the mark.
RowClick toggleWatchMark(const World& w, Tzps& match);

}  // namespace kvr
