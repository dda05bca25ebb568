#pragma once
// How much of each competition the user wants to see (0 show, 1 final stage only, 2 hide): the
// defaults a new game, a rebuilt list of club competitions and a move to another confederation
// assign, and the rows of the dialog that changes them. The main screen's redraw leaves them alone,
// so a choice survives continue and the saved game.
#include <cstdint>
#include <string>
#include <vector>

namespace kvr {

struct World;

// Keys of the rows that are not club competitions (those are their clubCups index).
inline constexpr int32_t kNationalTeamRow = -1;
inline constexpr int32_t kTournamentRow = -2;
inline constexpr int32_t kNationalCupRow = -3;
inline constexpr int32_t kLeagueRow = -4;

// The defaults: the user's confederation, the world body and national-team definitions shown,
// foreign competitions by their final stage only, foreign super cups hidden; the league, the
// national cup and the national teams shown.
void assignCompetitionVisibility(World& w);
// The defaults for club competitions from index `first` on (entries new to the list).
void assignClubCupVisibility(World& w, size_t first);

struct VisibilityRow {
    std::string caption, icon;
    int32_t key = 0;
    bool finalOnlyEnabled = true;  // "Jen finále" (no final stage for national-team days, the league)
    uint8_t level = 0;
};
// The club competitions, then for a national coach "Liga" and "Národní pohár", else "Národní
// pohár", "Reprezentace" and "Závěrečné turnaje".
std::vector<VisibilityRow> visibilityRows(const World& w);
const std::vector<std::string>& visibilityItems();  // "Zobrazit", "Jen finále", "Skrýt vše"

uint8_t visibilityLevel(const World& w, int32_t key);
// Sets the level a key names (levels above 2 are refused); false for a key that names nothing.
bool setVisibilityLevel(World& w, int32_t key, uint8_t level);
// "SKRÝT VŠE": every row the dialog shows hidden; the rows it does not show keep their levels.
void hideAllCompetitions(World& w);

}  // namespace kvr
