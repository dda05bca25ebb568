/*
 * Builds the statistics tables of a competition and resolves clicks on their rows. An item number
 * selects the list: 1 to 4 are tables read through listOfItem, 5 is the all-star board and 0 has
 * no view here. statisticsView keeps the list order, so clickStatisticsRow can use the row number
 * as an index into the same list.
 */
#include "competitions/viewer_statistics.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>

#include "competitions/cup.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/team_store.h"
#include "world/world_state.h"

namespace kvr {

namespace {

constexpr int kRowsPerPage = 24;
// Together with the page size this limits paging to 120 rows, and clicks beyond that are ignored
// too.
constexpr int kMaxPages = 5;

const TBestArray* listOfItem(const TCup& cup, int item) {
    switch (item) {
        case 1:
            return &cup.data.scorers;
        case 2:
            return &cup.data.allStarKeepers;
        case 3:
            return &cup.data.allStarPlayers;
        case 4:
            return &cup.data.attendances;
        default:
            return nullptr;
    }
}

// A count of 0 is treated as 1 to avoid dividing by zero; a value of 25 over 4 matches gives 6.25.
double perMatch(const TBestRow& row) {
    return double(row.value) / double(std::max<int32_t>(1, row.count));
}

}  // namespace

const std::vector<std::string>& statisticsItems() {
    static const std::vector<std::string> items{"Zápasy", "Góly",     "Brankáři",
                                                "Známky", "Návštěvy", "All-star"};
    return items;
}

StatisticsView statisticsView(const World& w, const TCup& cup, int item) {
    StatisticsView v;
    static const char* const kTitles[] = {"",
                                          "Nejlepší střelci",
                                          "Nejlepší brankáři",
                                          "Nejvyšší známky",
                                          "Průměrná návštěvnost",
                                          "All-star tým soutěže"};
    if (item < 1 || item > 5) return v;
    v.title = kTitles[item];
    // An empty scorer list blocks every item, not just the scorers, and clickStatisticsRow applies
    // the same test.
    if (cup.data.scorers.empty()) {
        v.message = "Statistiky ještě nejsou k dispozici";
        return v;
    }
    if (item == 5) {
        // Players are read from slots 1 to 11; a single unnamed one withholds the whole board.
        for (size_t s = 1; s <= 11; ++s)
            if (s >= cup.data.allStars.players.size() || cup.data.allStars.players[s].name.empty()) {
                v.message = "Statistiky nejsou k dispozici";
                return v;
            }
        v.board = true;
        return v;
    }
    // Cannot be null: only items 1 to 4 get here.
    const TBestArray& list = *listOfItem(cup, item);
    const bool national = cup.info.national;
    v.columnWidths = {35, 222, national ? 30 : 25, national ? 195 : 200, 43, 35};
    v.clickable = !national;
    if (item == 4) {
        if (list.empty()) {
            v.message = "Statistiky nejsou k dispozici";
            return v;
        }
        // The attendance figure takes over the width of the count column (43 + 35), so the table
        // stays 560 wide.
        v.columnWidths[4] = 78;
        v.columnWidths[5] = 0;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const TBestRow& r = list[i];
        std::vector<std::string> row{std::to_string(i + 1) + ".",
                                     item == 4 ? r.name.str() : playerDisplayName(r.name.str()),
                                     shirtMarkup(r.teamId), teamNameById(w, r.teamId)};
        if (item == 1) {
            row.push_back(std::to_string(r.value));
            // An empty last cell keeps each row at six cells, matching columnWidths.
            row.emplace_back();
        } else if (item == 4) {
            row.push_back(fmt::sprintf("%.0f", perMatch(r)));
            row.emplace_back();
        } else {
            row.push_back(fmt::sprintf("%.2f", perMatch(r)));
            row.push_back(fmt::sprintf("(%d)", r.count));
        }
        v.rows.push_back(std::move(row));
    }
    const int n = int(v.rows.size());
    if (n > kRowsPerPage) {
        // Rounds up: 50 rows give "1 - 24", "25 - 48" and "49 - 50". With 130 rows the cap leaves
        // five pages, ending at "97 - 120".
        const int pages = std::min(kMaxPages, (n + kRowsPerPage - 1) / kRowsPerPage);
        for (int i = 0; i < pages; ++i)
            v.pageCaptions.push_back(
                fmt::format("{} - {}", i * kRowsPerPage + 1, std::min(n, (i + 1) * kRowsPerPage)));
    }
    return v;
}

StatisticsClick clickStatisticsRow(const World& w, const TCup& cup, int item, int row) {
    StatisticsClick click;
    const TBestArray* list = listOfItem(cup, item);
    if (cup.info.national || !list || row < 0 || size_t(row) >= list->size() || cup.data.scorers.empty() ||
        row >= kRowsPerPage * kMaxPages)
        return click;
    const TBestRow& r = (*list)[size_t(row)];
    const int32_t t = r.teamId;
    if (t <= 0 || size_t(t) >= w.teamKeys.size()) return click;
    click.teamKey = w.teamKeys[size_t(t)].str();
    // Player rows of club teams are checked against the present squad, because the list may name
    // someone who has since left. Attendance rows name no player and skip this.
    if (t < w.clubTeamCount && item != 4) {
        Ttym team;
        // A team with an active slot is copied from leagueTeams; another one is loaded by
        // findTeam.
        const int32_t slot = activeSlotOfTeam(click.teamKey);
        if (slot > 0) {
            team = w.leagueTeams[size_t(slot)];
        } else {
            try {
                findTeam(click.teamKey, team);
            } catch (const std::exception&) {
                // Returns a fresh result because click already holds the team key.
                return StatisticsClick{};
            }
        }
        if (playerSlotByName(team, r.name.str()) == 0) {
            click.kind = StatisticsClick::playerGone;
            return click;
        }
    }
    click.kind = StatisticsClick::team;
    // Teams from clubTeamCount upwards were not checked against a squad, so their row's name is
    // passed on as it is.
    if (item != 4 || t >= w.clubTeamCount) click.presetPlayer = r.name.str();
    click.keepsProgramme = t < w.clubTeamCount && item != 4;
    return click;
}

}  // namespace kvr
