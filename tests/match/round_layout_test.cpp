// The round results screen's layout and its row clicks, on rounds built on a competition.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "match/round_layout.h"
#include "world/world_state.h"

namespace kvr {
namespace {

// Far above the ids that makeRound hands out (33 matches end at 66), so the user's team appears
// only where a test puts it.
constexpr int32_t kUserTeam = 500;

// Every test reads the same spot: calendar day 2 points at stage 1, round 2, and makeRound fills
// that round. The other stage and the other rounds stay empty.
struct RoundOfACompetition : ::testing::Test {
    TCup cup;

    void SetUp() override {
        // The world is global, so it is emptied before each test as well as after it.
        resetWorld();
        World& w = world();
        // The order of these two calls gives the countries their indices, CZE 0 and SVK 1. The
        // flag cells "#0" and "#1" expected below depend on it.
        w.countryCodeMap.add("CZE");
        w.countryCodeMap.add("SVK");
        w.currentLeague.country = "CZE";
        w.currentLeague.code = "cz1";
        w.userTeamSlot = 1;
        w.leagueTeams[1].id = kUserTeam;
        TCalendarDay day;
        day.stageIndex = 1;
        day.roundIndex = 2;
        w.calendar.assign(3, TCalendarDay{});
        w.calendar[2] = day;
        cup.info.id = "l";
        // Two stages and three rounds are the smallest sizes in which stage 1 and round 2 of the
        // calendar day exist.
        cup.info.stages.resize(2);
        cup.data.stages.resize(2);
        cup.data.stages[1].rounds.resize(3);
    }
    void TearDown() override { resetWorld(); }

    // n matches between teams 2i+1 and 2i+2; the user's team plays in match `userAt` (-1: none).
    TMatchArray& makeRound(int n, int userAt = -1, bool played = false) {
        TMatchArray& round = cup.data.stages[1].rounds[2];
        // assign replaces every match, so marks, goals and the user's team from an earlier call
        // are gone. The reference returned is to the competition's own list and must not be used
        // after stages or rounds are resized.
        round.assign(size_t(n), Tzps{});
        for (int i = 0; i < n; ++i) {
            Tzps& m = round[size_t(i)];
            m.teams[1].teamId = 2 * i + 1;
            m.teams[2].teamId = i == userAt ? kUserTeam : 2 * i + 2;
            m.teams[1].name = "Domaci " + std::to_string(i);
            m.teams[2].name = "Hoste " + std::to_string(i);
            m.teams[1].country = "CZE";
            m.teams[2].country = "SVK";
            if (played) {
                // A played round has the same result in each match, 2:0 before 1000 spectators.
                m.attendance = 1000;
                m.teams[1].goals = 2;
            }
        }
        return round;
    }
    // Computed anew on each call from the world and the competition as they stand, so a test calls
    // it again after changing either.
    RoundLayout layout(bool lastStage = false) { return roundLayout(world(), cup, 2, lastStage); }
};

TEST_F(RoundOfACompetition, SizesPagesAndPlaceFollowTheNumberOfMatches) {
    struct Case {
        int matches;
        int rowHeight, pictureSize, rowsPerPage, top;
        std::vector<std::string> pages;
    };
    // The last value before the pages is the top edge. Up to 16 matches the rows are centred on y
    // = 366: 5 rows of 56 start at 226, 16 rows of 34 at 94. Centring 17 rows of 30 would give
    // 111, but from 17 matches on the top stays at 94. Pages begin at 19 matches, and the row
    // height returns from 30 to 34 there.
    const Case cases[] = {
        {5, 56, 50, 16, 366 - 56 * 5 / 2, {}},
        {10, 56, 50, 16, 366 - 56 * 10 / 2, {}},
        {11, 34, 30, 16, 366 - 34 * 11 / 2, {}},
        {16, 34, 30, 16, 94, {}},
        {17, 30, 30, 18, 94, {}},
        {18, 30, 30, 18, 94, {}},
        {19, 34, 30, 16, 94, {"1 - 16", "17 - 19"}},
        {33, 34, 30, 16, 94, {"1 - 16", "17 - 32", "33"}},
    };
    for (const Case& c : cases) {
        makeRound(c.matches);
        const RoundLayout l = layout();
        EXPECT_EQ(l.rowHeight, c.rowHeight) << c.matches;
        EXPECT_EQ(l.pictureSize, c.pictureSize) << c.matches;
        EXPECT_EQ(l.rowsPerPage, c.rowsPerPage) << c.matches;
        EXPECT_EQ(l.gridTop, c.top) << c.matches;
        EXPECT_EQ(l.pageCaptions, c.pages) << c.matches;
        // The rows hold the whole round, not one page: 33 matches give 33 rows although a page
        // shows 16.
        EXPECT_EQ(int(l.rows.size()), c.matches);
        EXPECT_EQ(l.gridLeft, 640 - l.gridWidth / 2);
        EXPECT_EQ(l.fontSize, c.matches < 11 ? 16 : 13);
    }
}

TEST_F(RoundOfACompetition, ColumnsOfFixturesAndResults) {
    makeRound(10);
    RoundLayout l = layout();
    EXPECT_FALSE(l.played);
    // An unplayed round has seven columns with one wide cell in the middle. Rounds of 11 or more
    // matches, with their smaller pictures, narrow the three middle columns and leave the names at
    // 300.
    EXPECT_EQ(l.columnWidths, (std::vector<int>{41, 300, 60, 190, 60, 300, 41}));
    makeRound(12);
    EXPECT_EQ(layout().columnWidths, (std::vector<int>{41, 300, 29, 134, 29, 300, 41}));
    makeRound(12, -1, true);
    l = layout();
    EXPECT_TRUE(l.played);
    // The result splits the middle column of 134 into 65 + 4 + 65, so the grid is as wide as
    // before the matches were played.
    EXPECT_EQ(l.columnWidths, (std::vector<int>{41, 300, 29, 65, 4, 65, 29, 300, 41}));
    // The 30 in the score cells is the picture size for 12 matches and the last number is the
    // goals. "@1" and "@2" carry the ids of the two teams.
    EXPECT_EQ(l.rows[0], (std::vector<std::string>{"", "Domaci 0", "@1", "&skore_30_2;", "", "&skore_30_0;",
                                                   "@2", "Hoste 0", ""}));
    EXPECT_EQ(l.alignments.size(), 9u);
}

TEST_F(RoundOfACompetition, TheUsersMatchShowsTheTelevisionAndOpensItsPage) {
    TMatchArray& round = makeRound(33, 20);
    round[3].teams[1].marked = true;
    round[5].userMatch = 1;
    const RoundLayout l = layout();
    EXPECT_EQ(l.userRow, 20);
    // Pages count from 0: row 20 with 16 rows a page gives 20 / 16 = 1, the page captioned "17 -
    // 32".
    EXPECT_EQ(l.firstPage, 1);
    EXPECT_EQ(l.rows[20][3], "&tv_30;") << "the user's own match before it is marked";
    EXPECT_EQ(l.rows[5][3], "&tv_30;");
    EXPECT_EQ(l.rows[4][3], "vs");
    EXPECT_EQ(l.rows[3][1], "!Domaci 3");
    EXPECT_EQ(l.rows[0][0], "") << "league rows have no outer cells";
    EXPECT_EQ(makeRound(8, 2).size(), 8u);
    EXPECT_EQ(layout().firstPage, 0);
    // The television follows the picture size too: 50 for 8 matches, 30 for the 33 above.
    EXPECT_EQ(layout().rows[2][3], "&tv_50;");

    // A club cup: flags outside, small flags and highlighted ids.
    cup.info.id = "ch";
    makeRound(4);
    const RoundLayout c = layout();
    EXPECT_EQ(c.rows[0][0], "#0");
    EXPECT_EQ(c.rows[0][6], "#1");
    EXPECT_TRUE(c.smallFlags);
    EXPECT_TRUE(c.highlightIds);
    EXPECT_EQ(c.background, "matches_ch");
    EXPECT_EQ(c.logoIcon, "ch_50");
}

// A club shown with a second country (a neighbour's club in this league) carries that country's flag
// in a club cup, as on its team screen, whether it waits in the store or plays in the user's league.
TEST_F(RoundOfACompetition, AClubCupShowsAClubsSecondCountry) {
    World& w = world();
    cup.info.id = "ch";
    // Match 0 is team 1 against team 2, match 1 is team 3 against the user's team.
    makeRound(2, 1);
    w.clubTeamCount = kUserTeam + 1;
    // The keys are indexed by team id, so the list has to reach 500. Team 1's key must equal the
    // one its club is stored under.
    w.teamKeys.assign(size_t(kUserTeam) + 1, {});
    w.teamKeys[1] = "hranicni";
    w.teamKeys[kUserTeam] = "domaci";
    Ttym stored;
    stored.id = 1;
    stored.key = "hranicni";
    stored.country = "CZE";
    stored.altCountry = "SVK";
    w.teamStore["hranicni"] = std::make_unique<TTymObject>(stored);
    w.leagueTeams[1].key = "domaci";
    // The countries are swapped against the stored club's, so the second country again differs
    // from the SVK written in the match, and "#0" can only come from altCountry.
    w.leagueTeams[1].country = "SVK";
    w.leagueTeams[1].altCountry = "CZE";
    const RoundLayout l = layout();
    EXPECT_EQ(l.rows[0][0], "#1") << "a stored club";
    EXPECT_EQ(l.rows[1][6], "#0") << "the user's club";
    EXPECT_EQ(l.rows[0][6], "#1") << "a club without one keeps its own";
    EXPECT_EQ(l.rows[1][0], "#0");
}

TEST_F(RoundOfACompetition, ClicksMarkOtherMatchesInTheCompetitionsOwnList) {
    makeRound(6, 1);
    World& w = world();
    // A click toggles: the first one marks the match, the second takes the mark away.
    EXPECT_EQ(clickRoundRow(w, cup, 2, 0), RowClick::marked);
    EXPECT_EQ(cup.data.stages[1].rounds[2][0].userMatch, 1);
    EXPECT_EQ(layout().rows[0][3], "&tv_50;");
    EXPECT_EQ(clickRoundRow(w, cup, 2, 0), RowClick::unmarked);
    EXPECT_EQ(cup.data.stages[1].rounds[2][0].userMatch, 0);
    EXPECT_EQ(layout().rows[0][3], "vs");
    EXPECT_EQ(clickRoundRow(w, cup, 2, 1), RowClick::none) << "the user's own match";
    EXPECT_EQ(cup.data.stages[1].rounds[2][1].userMatch, 0);
    // The round is read afresh: rows beyond it, and days and stages that do not exist, do nothing.
    EXPECT_EQ(clickRoundRow(w, cup, 2, 6), RowClick::none);
    // Row 4 existed a moment ago. The click must check the list as it is now, not as it was when
    // the screen was drawn.
    cup.data.stages[1].rounds[2].resize(3);
    EXPECT_EQ(clickRoundRow(w, cup, 2, 4), RowClick::none);
    EXPECT_EQ(clickRoundRow(w, cup, 7, 0), RowClick::none);
    // The calendar day still names stage 1, which is now gone, so both the click and the layout
    // must check the stage before indexing it.
    cup.data.stages.resize(1);
    EXPECT_EQ(clickRoundRow(w, cup, 2, 0), RowClick::none);
    EXPECT_TRUE(layout().rows.empty());
    EXPECT_FALSE(layout().played);

    cup.data.stages.resize(2);
    cup.data.stages[1].rounds.resize(3);
    makeRound(3, -1, true);
    // Once a round is played a click no longer marks anything but asks for the match details.
    EXPECT_EQ(clickRoundRow(w, cup, 2, 2), RowClick::details);
    makeRound(0);
    EXPECT_FALSE(layout().played) << "an empty round counts as not played";
    EXPECT_TRUE(layout().rows.empty());
}

TEST_F(RoundOfACompetition, OnlyTheTeamTheUserPlaysWithIsHisOwn) {
    // The league's country (CZE) has national team 600. A club coach watches its matches only when
    // he marks them; a national coach plays them himself.
    constexpr int32_t kNationalTeam = 600, kOtherTeam = 99;
    World& w = world();
    w.countries.resize(2);
    // Entry 0 belongs to CZE by the order in SetUp, the country of the current league.
    w.countries[0].nationalTeamId = kNationalTeam;
    w.leagueTeams[25].id = kNationalTeam;
    struct Case {
        const char* what;
        int slot;
        int32_t team;
        bool tvBeforeMarked;
        bool usersRow;
        RowClick click;
    };
    // The highlighted row and the television are separate: for a club coach his country's match is
    // highlighted but gets the television only after a click.
    const Case cases[] = {
        {"club coach, his club", 1, kUserTeam, true, true, RowClick::none},
        {"club coach, his country", 1, kNationalTeam, false, true, RowClick::marked},
        {"club coach, another match", 1, kOtherTeam, false, false, RowClick::marked},
        {"national coach, his national team", 25, kNationalTeam, true, true, RowClick::none},
        {"national coach, a club of the league", 25, kUserTeam, false, false, RowClick::marked},
        {"national coach, another match", 25, kOtherTeam, false, false, RowClick::marked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.userTeamSlot = c.slot;
        // A fresh round for each case, so a mark set by the previous click cannot leak into this
        // one.
        TMatchArray& round = makeRound(4);
        round[2].teams[2].teamId = c.team;
        RoundLayout l = layout();
        EXPECT_EQ(l.rows[2][3], c.tvBeforeMarked ? "&tv_50;" : "vs");
        EXPECT_EQ(l.userRow, c.usersRow ? 2 : -1);
        EXPECT_EQ(clickRoundRow(w, cup, 2, 2), c.click);
        EXPECT_EQ(round[2].userMatch, c.click == RowClick::marked ? 1 : 0);
        EXPECT_EQ(layout().rows[2][3], c.tvBeforeMarked || c.click == RowClick::marked ? "&tv_50;" : "vs");
    }
}

TEST_F(RoundOfACompetition, TheScreenClosesByItselfOnlyWhenTheUserHasNothingToDo) {
    struct Case {
        const char* id;
        bool lastStage, nationalCoach, notPlaying;
        int ms;
    };
    // When the user does not play, the last stage holds the screen for 1500 ms in "ch" and "n" and
    // for 1000 in "l" and "p". Before the last stage it is 300 for a national coach and 1000 for a
    // club coach. 0 leaves the screen open.
    const Case cases[] = {
        {"ch", true, false, true, 1500}, {"n", true, true, true, 1500},  {"l", true, false, true, 1000},
        {"p", true, false, true, 1000},  {"ch", false, true, true, 300}, {"ch", false, false, true, 1000},
        {"ch", true, false, false, 0},
    };
    // 20 matches need two pages, so a missing pager is due to the closing screen and not to a
    // short round.
    makeRound(20);
    for (const Case& c : cases) {
        cup.info.id = c.id;
        world().userTeamSlot = c.nationalCoach ? 25 : 1;
        world().userNotPlayingToday = c.notPlaying;
        const RoundLayout l = layout(c.lastStage);
        EXPECT_EQ(l.selfCloseMs, c.ms) << c.id << " " << c.lastStage << c.nationalCoach << c.notPlaying;
        EXPECT_EQ(l.pageCaptions.empty(), c.notPlaying) << "no pager on a screen that closes by itself";
    }
}

}  // namespace
}  // namespace kvr
