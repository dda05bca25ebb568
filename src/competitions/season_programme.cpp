/*
 * Turns the season calendar into the rows of a team's programme and resolves a click on such a
 * row. seasonProgramme walks the days, asks fixtureOnDay for the match and keeps or drops the day
 * according to the filter. clickProgrammeRow builds the same list again to find the day behind a
 * row, so request and filter must be those the list was shown with. The user's last filter is kept
 * in programPage of the world, which seasonProgramme writes.
 */
#include "competitions/season_programme.h"

#include <fmt/format.h>

#include <algorithm>

#include "competitions/cup.h"
#include "competitions/registry.h"
#include "core/strings.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/world_state.h"

namespace kvr {

namespace {

// The test for 0 keeps a request without a team from matching a user without one.
bool isUsersTeam(const World& w, const ProgrammeRequest& request) {
    return request.teamId != 0 && request.teamId == userTeamId(w);
}

int32_t usersNationalTeam(const World& w) {
    const int32_t ci = countryIndex(w.currentLeague.country.str());
    return ci >= 0 && size_t(ci) < w.countries.size() ? w.countries[size_t(ci)].nationalTeamId : 0;
}

// On a national team day the user's programme looks up the national team of his league's country
// in place of his club. An opponent of 0 in the result means there is no match that day.
TOpposition fixtureOnDay(const World& w, const ProgrammeRequest& request, int32_t day) {
    TOpposition f;
    const int32_t team =
        isUsersTeam(w, request) && isNationalTeamDay(w, day) ? usersNationalTeam(w) : request.teamId;
    teamFixtureOnDay(w, day, team, f);
    return f;
}

// Gives an empty key for an id of 0, a negative one or one past the list, so callers need no range
// check.
std::string keyOf(const World& w, int32_t teamId) {
    return teamId > 0 && size_t(teamId) < w.teamKeys.size() ? w.teamKeys[size_t(teamId)].str()
                                                            : std::string();
}

}  // namespace

// Filter 1 is forced for other teams and for club competitions only, matching seasonProgramme,
// which offers no filter there.
int programmeOpeningFilter(const World& w, const ProgrammeRequest& request) {
    if (request.clubCompetitionsOnly || !isUsersTeam(w, request)) return 1;
    return std::clamp<int>(w.programPage, 0, 1);
}

SeasonProgramme seasonProgramme(World& w, const ProgrammeRequest& request, int filter) {
    SeasonProgramme p;
    p.usersTeam = isUsersTeam(w, request);
    p.filterVisible = p.usersTeam && !request.clubCompetitionsOnly;
    p.filter = p.filterVisible ? std::clamp(filter, 0, 1) : 1;
    // Written for the user's own filterable list alone, so looking at another team doesn't change
    // his setting. clickProgrammeRow has to undo this write.
    if (p.filterVisible) w.programPage = p.filter;
    const std::string key = keyOf(w, request.teamId);
    if (p.usersTeam) {
        p.title = toUpper("Program sezóny");
        p.icon = "ico_program";
    } else {
        p.title = toUpper(teamNameById(w, request.teamId) + " - " +
                          (request.clubCompetitionsOnly ? "zápasy v klubových soutěžích" : "Zápasy"));
        if (isNationalTeam(request.teamId)) {
            p.crestFolder = "asoc50";
            p.crestName = request.countryCode;
        } else {
            p.crestFolder = "znaky50";
            p.crestSubfolder = request.countryCode;
            p.crestName = key;
        }
    }
    const bool shownIsNational = isNationalTeam(request.teamId);
    // Stops one short of the end: the calendar's last entry gets no row.
    for (int32_t i = 0; i + 1 < int32_t(w.calendar.size()); ++i) {
        const TCalendarDay& day = w.calendar[size_t(i)];
        if (request.clubCompetitionsOnly && day.cupIndex < 0) continue;
        const TOpposition f = fixtureOnDay(w, request, i);
        std::string caption;
        calendarDayCaption(w, day, caption);
        // Four cells for crest, name, venue and score. They stay blank on a day without a match,
        // so each row still has seven cells.
        std::vector<std::string> opponent(4);
        if (f.opponent == 0) {
            if (p.filter == 1) continue;
        } else {
            const std::string opponentKey = keyOf(w, f.opponent);
            // A club is recognised by an id below clubTeamCount or by an underscore in its key;
            // the national team test comes second.
            if (f.opponent < w.clubTeamCount || opponentKey.find('_') != std::string::npos) {
                opponent[0] = crestMarkup(f.opponent);
            } else if (isNationalTeam(f.opponent)) {
                // Filter 1 leaves national matches out of a club's list. This happens before
                // matchSeen is set, so a list with nothing else counts as having no matches.
                if (p.filter == 1 && !shownIsNational) continue;
                opponent[0] = teamFlagMarkup(f.opponent);
                caption = f.caption;
            }
            opponent[1] = teamNameById(w, f.opponent);
            opponent[2] = f.homeAway.str() == "D" ? "Doma" : f.homeAway.str() == "V" ? "Venku" : "";
            opponent[3] = f.score.str();
            p.matchSeen = true;
        }
        SeasonProgrammeRow row;
        row.day = i;
        row.cells.push_back(pictureMarkup("program_cup_" + day.code.str()));
        const size_t dash = caption.find(" - ");
        // League days take the round from the calendar, counted from 0: roundIndex 4 reads "5.
        // kolo".
        if (day.code.str() == "l") {
            row.cells.push_back(caption);
            row.cells.push_back(std::to_string(day.roundIndex + 1) + ". kolo");
        } else if (dash != std::string::npos) {
            // Splits at the first separator, so "Pohár - 2. kolo" becomes "Pohár" and "2. kolo".
            // The 3 skips the separator, and any later one stays in the second cell.
            row.cells.push_back(caption.substr(0, dash));
            row.cells.push_back(caption.substr(dash + 3));
        } else {
            row.cells.push_back(caption);
            row.cells.emplace_back();
        }
        row.cells.insert(row.cells.end(), opponent.begin(), opponent.end());
        p.rows.push_back(std::move(row));
        // Ends on the last kept row that is not after today. With rows for days 3, 7 and 12 and
        // today at 9, that is row 1.
        if (i <= w.dayIndex) p.currentRow = int(p.rows.size()) - 1;
    }
    if (!w.calendar.empty() && w.dayIndex == int32_t(w.calendar.size()) - 1)
        p.currentRow = int(p.rows.size()) - 1;
    p.gridVisible = p.filter == 0 || p.matchSeen;
    p.noMatches = p.filter == 1 && !p.matchSeen;
    const int n = int(p.rows.size());
    if (n > 20) {
        // With 45 rows the captions are "1 - 20", "21 - 40" and "41 - 45", and a current row of 27
        // opens page 27 / 20 = 1.
        for (int first = 1; first <= n; first += 20)
            p.pageCaptions.push_back(fmt::format("{} - {}", first, std::min(n, first + 19)));
        p.page = p.currentRow < 0 ? 0 : p.currentRow / 20;
    }
    if (p.usersTeam && p.currentRow >= 0) p.highlightRow = p.currentRow;
    return p;
}

// Returns a click of kind none unless a target is found. A played match of any team leads to its
// details, while an unplayed day leads to the viewer just for the user's team and when no viewer
// is open.
ProgrammeClick clickProgrammeRow(World& w, const ProgrammeRequest& request, int filter, int row,
                                 bool viewerOpen) {
    ProgrammeClick click;
    const int saved = w.programPage;
    const SeasonProgramme p = seasonProgramme(w, request, filter);
    w.programPage = saved;  // a click is no choice of filter
    if (row < 0 || size_t(row) >= p.rows.size()) return click;
    const int32_t dayIndex = p.rows[size_t(row)].day;
    const TCalendarDay& day = w.calendar[size_t(dayIndex)];
    const TOpposition f = fixtureOnDay(w, request, dayIndex);
    // A match counts as played once it has a score.
    if (f.opponent != 0 && !f.score.empty()) {
        if (!cupByCode(w, f.cupId.str())) return click;
        click.kind = ProgrammeClick::details;
        click.code = f.cupId.str();
        click.stage = f.stage;
        click.round = f.round;
        click.matchIndex = f.matchIndex;
        // Taken from the calendar day, while stage above comes from the fixture; the two are
        // passed on separately.
        click.dayStage = day.stageIndex;
        return click;
    }
    if (!p.usersTeam || viewerOpen) return click;
    const TCup* cup = cupByCode(w, day.code.str());
    if (!cup) return click;
    click.kind = ProgrammeClick::viewer;
    click.code = day.code.str();
    click.stage = day.stageIndex;
    click.round = day.roundIndex;
    // For code "r" with fewer than 12 rounds in total, the calendar's round is one ahead of the
    // one to open: 3 becomes 2, and 0 stays 0.
    if (click.code == "r" && click.round > 0 && cup->totalRounds() < 12) --click.round;
    return click;
}

}  // namespace kvr
