#pragma once
// The season programme without the screen: one team's fixture on every day of the season (all
// days or only the days with a match), the day reached, the pages, and what a click on a day opens.
#include <cstdint>
#include <string>
#include <vector>

namespace kvr {

struct World;

struct ProgrammeRequest {
    int32_t teamId = 0;
    std::string countryCode;  // the team's country (for its crest)
    bool clubCompetitionsOnly = false;
};

struct SeasonProgrammeRow {
    int32_t day = 0;  // calendar index
    std::vector<std::string> cells;
};

struct SeasonProgramme {
    bool usersTeam = false;
    std::string title;
    // The icon: "ico_program", else a crest of `crestFolder` (subfolder and name).
    std::string icon, crestFolder, crestSubfolder, crestName;
    bool filterVisible = false;
    int filter = 1;  // 0 every day, 1 the days with a match
    std::vector<SeasonProgrammeRow> rows;
    int currentRow = -1;  // the last row not after today
    bool matchSeen = false;
    bool gridVisible = false;
    bool noMatches = false;  // "Klub se zatím nezúčastnil žádných sledovaných soutěží"
    std::vector<std::string> pageCaptions;  // shown with two pages or more
    int page = 0;
    int highlightRow = -1;
};

// The filter the screen opens with: the one the user chose last for his own team, else 1.
int programmeOpeningFilter(const World& w, const ProgrammeRequest& request);
// The programme with a filter; for the user's own team the choice is remembered in the world
// (programPage, which the saved game keeps).
SeasonProgramme seasonProgramme(World& w, const ProgrammeRequest& request, int filter);

struct ProgrammeClick {
    enum Kind { none, details, viewer } kind = none;
    std::string code;  // the competition: a cup id (details) or the day's code (viewer)
    int32_t stage = 0, round = 0, matchIndex = 0;
    int32_t dayStage = 0;  // the day's stage (details)
};
// A click on a row, the programme read afresh: a played match opens its details; another day of
// the user's own team opens the competition's viewer (unless one is open already) at the day's
// round; anything else nothing.
ProgrammeClick clickProgrammeRow(World& w, const ProgrammeRequest& request, int filter, int row,
                                 bool viewerOpen);

}  // namespace kvr
