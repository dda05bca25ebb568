/*
 * Turns one round of a competition into the texts, sizes and positions that a results screen
 * draws, and applies clicks on its rows. Layout and clicks find the match list the same way,
 * through the stage and round of the calendar day. The layout first settles the pictures, then the
 * column widths and row sizes from the number of matches and whether the first is played, and
 * fills the cells last, since their picture names contain the chosen size. Clicks change the match
 * in the competition itself, while a finished layout holds its own strings and has to be built
 * again to show a new mark.
 */
#include "match/round_layout.h"

#include <fmt/format.h>

#include "core/error.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/squad_tactics.h"
#include "world/world_state.h"

namespace kvr {

namespace {

// One body serves the const and the changeable lookup: the return type follows the constness of
// the cup. The pointer leads into the cup's own rounds, so it must not be kept while rounds are
// added or removed.
template <typename WorldT, typename CupT>
auto matchesOf(WorldT& w, CupT& cup, int32_t dayIndex) -> decltype(&cup.data.stages[0].rounds[0]) {
    if (dayIndex < 0 || size_t(dayIndex) >= w.calendar.size()) return nullptr;
    const TCalendarDay& day = w.calendar[size_t(dayIndex)];
    auto& stages = cup.data.stages;
    if (day.stageIndex < 0 || size_t(day.stageIndex) >= stages.size()) return nullptr;
    auto& rounds = stages[size_t(day.stageIndex)].rounds;
    if (day.roundIndex < 0 || size_t(day.roundIndex) >= rounds.size()) return nullptr;
    return &rounds[size_t(day.roundIndex)];
}

// An Error from the lookup becomes level 0, so that one team without a summary does not stop the
// whole layout.
int levelOf(int32_t teamId) {
    try {
        return teamSummary(teamId).level;
    } catch (const Error&) {
        return 0;
    }
}

}  // namespace

TMatchArray* roundMatches(World& w, TCup& cup, int32_t dayIndex) {
    return matchesOf(w, cup, dayIndex);
}

const TMatchArray* roundMatches(const World& w, const TCup& cup, int32_t dayIndex) {
    return matchesOf(w, cup, dayIndex);
}

std::string unplayedMiddleCell(bool watched, int pictureSize) {
    return watched ? pictureMarkup("tv_" + std::to_string(pictureSize)) : "vs";
}

RoundLayout roundLayout(const World& w, const TCup& cup, int32_t dayIndex, bool lastStage) {
    RoundLayout l;
    const std::string id = cup.info.id.str();
    const bool national = cup.info.national;
    // Whatever is neither national nor "l" or "n" counts here, including the friendlies "p" and
    // "r".
    const bool clubCup = !national && id != "l" && id != "n";
    const std::string countryCode = w.currentLeague.country.str();

    // The pictures at the top.
    if (id == "l") {
        l.logoSubfolder = countryCode;
        l.logoName = w.currentLeague.code.str();
        l.logoIcon = "ico_league";
    } else if (id == "n") {
        l.logoSubfolder = countryCode;
        l.logoName = countryCode + "pohar";
        l.logoIcon = "ico_cup";
    } else if (id == "p" || id == "r") {
        l.logoIcon = "ico_friendly";
    } else if (national && id.starts_with("q")) {
        l.logoIcon = "reg_" + cup.info.organiser.str();
    } else {
        l.logoIcon = id + "_50";
    }
    // Unlike the icon above, the "q" test here does not depend on the competition being national.
    l.background = id.starts_with("q") ? "matches_" + cup.info.organiser.str()
                   : id == "r"         ? "matches_p"
                                       : "matches_" + id;

    const TMatchArray* list = roundMatches(w, cup, dayIndex);
    // Gives the reference below something to bind to when the day has no round; n is then 0 and no
    // rows are made.
    static const TMatchArray kNone;
    const TMatchArray& matches = list ? *list : kNone;
    const int n = int(matches.size());
    l.played = n > 0 && isPlayed(matches.front());

    using A = CellAlign;
    if (l.played) {
        // Nine columns for a played round: outer picture, name, crest, score, gap, score, crest,
        // name, outer picture. The unplayed form has one middle cell instead of three. Both add up
        // to 992, and the cells pushed below must keep this order.
        l.columnWidths = {41, 300, 60, 92, 6, 92, 60, 300, 41};
        l.alignments = {A::left, A::right, A::right, A::right, A::centre,
                        A::left, A::left,  A::left,  A::right};
    } else {
        l.columnWidths = {41, 300, 60, 190, 60, 300, 41};
        l.alignments = {A::left, A::right, A::right, A::centre, A::left, A::left, A::right};
    }
    // Rounds of 17 or 18 matches stay on one page by using lower rows: 18 rows of 30 take 540
    // pixels, about the same as 16 rows of 34.
    l.rowsPerPage = n == 17 || n == 18 ? 18 : 16;
    l.smallFlags = clubCup;
    l.highlightIds = clubCup;
    std::string levelSuffix;
    if (n < 11) {
        l.rowHeight = 56;
        l.fontSize = 16;
        l.fontHeight = -21;
        l.pictureSize = 50;
    } else {
        l.rowHeight = n == 17 || n == 18 ? 30 : 34;
        const size_t columns = l.columnWidths.size();
        // Index 2 and the third from the end are the crest columns in both forms: 2 and 6 of nine,
        // 2 and 4 of seven.
        l.columnWidths[2] = 29;
        l.columnWidths[columns - 3] = 29;
        if (l.played) {
            l.columnWidths[3] = 65;
            l.columnWidths[4] = 4;
            l.columnWidths[5] = 65;
        } else {
            l.columnWidths[3] = 134;
        }
        levelSuffix = "_small";
        l.pictureSize = 30;
    }
    for (int width : l.columnWidths) l.gridWidth += width;
    // Needs the final widths. A width of 992 starts at 144, the narrower 874 at 203.
    l.gridLeft = 640 - l.gridWidth / 2;

    const UserTeamIds users = userTeamIds(w);
    for (int i = 0; i < n; ++i) {
        const Tzps& m = matches[size_t(i)];
        auto outer = [&](const TMatchTeam& t) -> std::string {
            if (clubCup) return flagMarkup(shownCountry(w, t));
            if (id == "n" && !national)
                return pictureMarkup(fmt::format("ico_uroven_{}{}", levelOf(t.teamId), levelSuffix));
            return "";
        };
        auto name = [](const TMatchTeam& t) {
            // A name from data never reads as markup: the grid's plain-text mark goes in front.
            const std::string& text = t.name.str();
            if (t.marked) return "!" + text;
            const bool looksLikeMarkup =
                !text.empty() && std::string_view("=~&*#@^!").find(text.front()) != std::string_view::npos;
            return looksLikeMarkup ? "\x1F" + text : text;
        };
        auto crest = [&](const TMatchTeam& t) {
            if (!national) return crestMarkup(t.teamId);
            const std::string code = shownCountry(w, t);
            return code.empty() ? std::string() : flagMarkup(code);
        };
        const TMatchTeam& home = m.teams[1];
        const TMatchTeam& away = m.teams[2];
        std::vector<std::string> row{outer(home), name(home), crest(home)};
        if (isPlayed(m)) {
            row.push_back(pictureMarkup(fmt::format("skore_{}_{}", l.pictureSize, home.goals)));
            // The empty cell fills the narrow gap column between the two scores.
            row.emplace_back();
            row.push_back(pictureMarkup(fmt::format("skore_{}_{}", l.pictureSize, away.goals)));
        } else {
            const bool watched = m.userMatch != 0 || users.isOwn(home.teamId) || users.isOwn(away.teamId);
            row.push_back(unplayedMiddleCell(watched, l.pictureSize));
        }
        row.push_back(crest(away));
        row.push_back(name(away));
        row.push_back(outer(away));
        l.rows.push_back(std::move(row));
        if (users.isOwnOrCountry(home.teamId) || users.isOwnOrCountry(away.teamId)) l.userRow = i;
    }

    if (n <= l.rowsPerPage) {
        // Centres the grid on height 366: 8 rows of 56 start at 142, and 16 rows of 34 start at
        // 94, the fixed top used for the other cases.
        l.gridTop = n == 17 || n == 18 ? 94 : 366 - l.rowHeight * n / 2;
    } else {
        l.gridTop = 94;
        if (!w.userNotPlayingToday) l.pageCaptions = pageLabels(n, l.rowsPerPage);
    }
    // Pages count from 0: row 20 with 16 rows a page opens page 1.
    if (l.userRow >= l.rowsPerPage) l.firstPage = l.userRow / l.rowsPerPage;

    if (w.userNotPlayingToday) {
        // The last stage is tested first, so it wins over the shorter time for slot 25.
        if (id != "p" && id != "l" && lastStage)
            l.selfCloseMs = 1500;
        else if (w.userTeamSlot == 25)
            l.selfCloseMs = 300;
        else
            l.selfCloseMs = 1000;
    }
    return l;
}

// The row counts from the start of the whole list, not of the shown page, because it indexes the
// matches directly.
RowClick clickRoundRow(World& w, TCup& cup, int32_t dayIndex, int row) {
    TMatchArray* matches = roundMatches(w, cup, dayIndex);
    if (!matches || row < 0 || size_t(row) >= matches->size()) return RowClick::none;
    return toggleWatchMark(w, (*matches)[size_t(row)]);
}

RowClick toggleWatchMark(const World& w, Tzps& m) {
    // Played matches are sorted out first, so the user's own match also gives details once it is
    // played.
    if (isPlayed(m)) return RowClick::details;
    const UserTeamIds users = userTeamIds(w);
    if (users.isOwn(m.teams[1].teamId) || users.isOwn(m.teams[2].teamId)) return RowClick::none;
    m.userMatch = m.userMatch != 0 ? 0 : 1;
    m.text.clear();
    return m.userMatch != 0 ? RowClick::marked : RowClick::unmarked;
}

}  // namespace kvr
