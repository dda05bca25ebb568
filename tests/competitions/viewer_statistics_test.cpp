// The viewer's statistics lists, the all-star board's availability and the clicks on their rows.
#include "competitions/viewer_statistics.h"

#include <gtest/gtest.h>

#include "competition_fixtures.h"
#include "world/world_state.h"

namespace kvr {
namespace {

// The averaged lists divide value by count, so the tests choose pairs with a telling quotient,
// such as 5 and 4 for "1.25".
TBestRow bestRow(const std::string& name, int32_t team, int32_t value, int32_t count) {
    TBestRow r;
    r.name = name;
    r.teamId = team;
    r.value = value;
    r.count = count;
    return r;
}

// The world holds one club beside the national teams, so a row's team can be either kind. The
// competition starts without any statistics, and each test fills in the lists it needs.
class ViewerStatistics : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::setUpNationalTeamWorld(3);  // national teams 1..3
        World& w = world();
        // Club 4 is active in the user's league with one player.
        w.teamKeys.insert(w.teamKeys.begin() + 1, "klub");
        w.teamNames["klub"] = "FC Klub";
        // Inserting the key at index 1 makes the club team 1 and moves the national teams up by
        // one. With the count at 2, team 3 in the click test is a national team.
        w.clubTeamCount = 2;
        w.leagueTeams[3].key = "klub";
        w.leagueTeams[3].id = 1;
        // Clicks look for this spelling, comma included, while the list shows the name as "Jan
        // Novák".
        w.leagueTeams[3].players[5].name = "Jan ,Novák";
        TCupInfo info;
        info.id = "chl";
        cup = TCup::Create(w, info);
    }
    void TearDown() override { resetWorld(); }
    std::unique_ptr<TCup> cup;
};

TEST_F(ViewerStatistics, NothingBeforeTheFirstGoalThenTheListsAndTheBoard) {
    const World& w = world();
    for (int item = 1; item <= 5; ++item) {
        const StatisticsView v = statisticsView(w, *cup, item);
        EXPECT_EQ(v.message, "Statistiky ještě nejsou k dispozici") << item;
        EXPECT_TRUE(v.rows.empty());
    }
    // The title is there even while the list has nothing to show; item 0 belongs to no list and
    // has none.
    EXPECT_EQ(statisticsView(w, *cup, 2).title, "Nejlepší brankáři");
    EXPECT_TRUE(statisticsView(w, *cup, 0).title.empty());

    cup->data.scorers = {bestRow("Jan ,Novák", 1, 7, 3)};
    cup->data.allStarKeepers = {bestRow("Petr ,Brankář", 1, 5, 4)};
    cup->data.allStarPlayers = {bestRow("Jan ,Novák", 1, 20, 3)};
    StatisticsView v = statisticsView(w, *cup, 1);
    EXPECT_TRUE(v.message.empty());
    EXPECT_TRUE(v.clickable);
    EXPECT_EQ(v.rows[0], (std::vector<std::string>{"1.", "Jan Novák", "^1", "FC Klub", "7", ""}));
    // 5 over 4 matches gives 1.25, with the matches in brackets in the next cell. For the players
    // 20 / 3 is rounded to 6.67.
    EXPECT_EQ(statisticsView(w, *cup, 2).rows[0][4], "1.25");
    EXPECT_EQ(statisticsView(w, *cup, 2).rows[0][5], "(4)");
    EXPECT_EQ(statisticsView(w, *cup, 3).rows[0][4], "6.67");
    EXPECT_EQ(statisticsView(w, *cup, 4).message, "Statistiky nejsou k dispozici") << "no crowds yet";
    // 30001 over 2 matches is 15000.5, and the half is dropped in the list.
    cup->data.attendances = {bestRow("Stadion Klub", 1, 30001, 2)};
    v = statisticsView(w, *cup, 4);
    EXPECT_EQ(v.rows[0][1], "Stadion Klub");
    EXPECT_EQ(v.rows[0][4], "15000");
    EXPECT_EQ(v.columnWidths[4], 78);
    EXPECT_EQ(v.columnWidths[5], 0);

    // The all-star board needs its eleven.
    EXPECT_EQ(statisticsView(w, *cup, 5).message, "Statistiky nejsou k dispozici");
    // The board's players are indexed from 1 to 11, so the loop starts at 1.
    for (int s = 1; s <= 11; ++s) cup->data.allStars.players[size_t(s)].name = "Hrac ," + std::to_string(s);
    EXPECT_TRUE(statisticsView(w, *cup, 5).board);

    // A list of 150 rows offers five pages; the rest cannot be reached.
    cup->data.scorers.assign(150, bestRow("Jan ,Novák", 1, 1, 1));
    // A page has 24 rows, so five pages end at row 120.
    v = statisticsView(w, *cup, 1);
    EXPECT_EQ(v.pageCaptions,
              (std::vector<std::string>{"1 - 24", "25 - 48", "49 - 72", "73 - 96", "97 - 120"}));
    cup->data.scorers.resize(25);
    // A last page with one row is still written as a range here, unlike in the round list.
    EXPECT_EQ(statisticsView(w, *cup, 1).pageCaptions, (std::vector<std::string>{"1 - 24", "25 - 25"}));
    // The list now has 25 rows, so row 130 is out of range and must be ignored.
    EXPECT_EQ(clickStatisticsRow(w, *cup, 1, 130).kind, StatisticsClick::none);
}

TEST_F(ViewerStatistics, ARowOpensItsTeamUnlessThePlayerHasLeft) {
    const World& w = world();
    // The three rows cover a player still in the club's squad, one who is missing from it, and one
    // listed under a national team.
    cup->data.scorers = {bestRow("Jan ,Novák", 1, 7, 3), bestRow("Karel ,Pryč", 1, 5, 3),
                         bestRow("Ota ,Reprezentant", 3, 4, 2)};
    cup->data.attendances = {bestRow("Stadion Klub", 1, 3000, 2)};
    StatisticsClick c = clickStatisticsRow(w, *cup, 1, 0);
    EXPECT_EQ(c.kind, StatisticsClick::team);
    EXPECT_EQ(c.teamKey, "klub");
    EXPECT_EQ(c.presetPlayer, "Jan ,Novák");
    EXPECT_TRUE(c.keepsProgramme) << "a scorer's club keeps its programme";
    EXPECT_EQ(clickStatisticsRow(w, *cup, 1, 1).kind, StatisticsClick::playerGone);
    c = clickStatisticsRow(w, *cup, 1, 2);
    EXPECT_EQ(c.kind, StatisticsClick::team) << "a national team is opened without the check";
    EXPECT_EQ(c.presetPlayer, "Ota ,Reprezentant");
    EXPECT_FALSE(c.keepsProgramme);
    // The attendance row names a stadium, so there is no player to look for or to preselect.
    c = clickStatisticsRow(w, *cup, 4, 0);
    EXPECT_EQ(c.kind, StatisticsClick::team);
    EXPECT_TRUE(c.presetPlayer.empty()) << "a club's stadium opens the club";
    EXPECT_FALSE(c.keepsProgramme);
    EXPECT_EQ(clickStatisticsRow(w, *cup, 1, 3).kind, StatisticsClick::none);
    EXPECT_EQ(clickStatisticsRow(w, *cup, 5, 0).kind, StatisticsClick::none);
    // Only this flag changes, with the same rows in place, so the refused click can come from
    // nothing else.
    cup->info.national = true;
    EXPECT_EQ(clickStatisticsRow(w, *cup, 1, 0).kind, StatisticsClick::none)
        << "national lists take no clicks";
    EXPECT_FALSE(statisticsView(w, *cup, 1).clickable);
    EXPECT_EQ(statisticsView(w, *cup, 1).columnWidths[2], 30);
}

}  // namespace
}  // namespace kvr
