#pragma once
// The viewer's statistics without the screen: the titles of the selector's items, the rows of the
// four lists with their pages, the all-star board's availability, and what a click on a row opens.
#include <cstdint>
#include <string>
#include <vector>

#include "world/records.h"

namespace kvr {

struct World;

// The selector: "Zápasy", "Góly", "Brankáři", "Známky", "Návštěvy", "All-star" (items 0..5).
const std::vector<std::string>& statisticsItems();

struct StatisticsView {
    std::string title;    // the stage label
    std::string message;  // shown in place of the list; empty when the list or the board shows
    bool board = false;   // item 5: the all-star eleven on the formation board
    std::vector<int> columnWidths;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> pageCaptions;  // at most five pages of 24
    bool clickable = false;                 // club competitions only
};
// Items 1..5; any other item gives an empty view.
StatisticsView statisticsView(const World& w, const TCup& cup, int item);

struct StatisticsClick {
    enum Kind { none, team, playerGone } kind = none;
    std::string teamKey;
    std::string presetPlayer;  // the card that opens over the team
    // A scorer's, goalkeeper's or grade's club keeps its programme button even in a viewer opened
    // from the programme; the attendance list and teams that are not clubs hide it there.
    bool keepsProgramme = false;
};
// A click on a row, the list read afresh: the row's team (focused on the player for the player
// lists and for teams that are not clubs), or playerGone when the player has left the club.
StatisticsClick clickStatisticsRow(const World& w, const TCup& cup, int item, int row);

}  // namespace kvr
