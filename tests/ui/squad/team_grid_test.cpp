// The squad grid: its views, the texts and colours of its cells, and the marks it computes once
// when it is given a team.
#include <gtest/gtest.h>

#include <memory>

#include "match/match_fixtures.h"
#include "support/gui_input.h"
#include "ui/controls/colors.h"
#include "ui/squad/team_grid.h"
#include "world/world_state.h"

namespace kvr {
namespace {

struct SquadGrid : ::testing::Test {
    std::unique_ptr<QWidget> owner;
    TTeamGrid* grid = nullptr;
    Ttym team;
    void SetUp() override {
        resetWorld();
        owner = std::make_unique<QWidget>();
        grid = new TTeamGrid(owner.get());
        team = test::letteredTeam(
            "BOOOOZZZZUU"
            "BOZZU",
            5);
        team.level = 1;
    }
    void TearDown() override {
        owner.reset();
        resetWorld();
    }
};

TEST_F(SquadGrid, NumbersConditionAndRows) {
    team.players[4].shirtNumber = 0;
    team.players[12].shirtNumber = 7;
    team.players[6].condition = 85.4;
    team.players[7].condition = 85.6;
    team.players[8].injury = 2;
    grid->setTeam(team);
    EXPECT_EQ(grid->rowCount(), 17);  // the header and 16 players
    EXPECT_EQ(grid->cellText(0, 0), "Č");
    EXPECT_EQ(grid->cellText(0, 4), "--");
    EXPECT_TRUE(grid->hasDuplicateNumbers());
    EXPECT_FALSE(grid->isDuplicateNumber(7));
    EXPECT_EQ(grid->cellTextColour(0, 12), 0x0000FFu);  // the later 7 in red
    EXPECT_EQ(grid->cellText(9, 6), "85%");
    EXPECT_EQ(grid->cellTextColour(9, 6), 0x34E7F0u);  // yellow
    EXPECT_EQ(grid->cellText(9, 7), "86%");
    EXPECT_EQ(grid->cellTextColour(9, 7), kWhite);
    EXPECT_EQ(grid->cellText(9, 8), "-");
    EXPECT_EQ(grid->icons(8), std::vector<std::string>{"injury"});
    EXPECT_EQ(grid->width(), 25 + 164 + 25 + 25 + 30 + 25 + 25 + 16 + 40);
}

TEST_F(SquadGrid, ATeamWithoutALeagueShowsEachPlayersClub) {
    team.level = 0;
    grid->setTeam(team);
    EXPECT_EQ(grid->cellText(7, 0), "Tým");
    EXPECT_EQ(grid->colWidth(1), 119);
    EXPECT_EQ(grid->colWidth(4), 0);
    EXPECT_EQ(grid->cellText(4, 3), "");
    EXPECT_EQ(grid->cellText(7, 3), "        --");  // no club of his own in this world
}

// The price view shows no price for a player on loan, whether the loan runs within the league (the
// value codes it) or across it (his record keeps his price beside the other club's name).
TEST_F(SquadGrid, APlayerOnLoanShowsNoPriceWhoeverLentHim) {
    grid->setViewType(2);
    for (int s = 2; s <= 5; ++s) team.players[s].value = 268000;
    team.players[3].loanedTo = "Alfa";  // lent to a club of the user's league
    team.players[3].loanMatches = 10;
    team.players[4].loanClubName = "Beta";  // borrowed from a club of another league
    team.players[4].loanClubKey = "beta";
    team.players[4].loanMatches = 10;
    team.players[5].value = -2;  // lent within the league
    team.players[5].contractYears = 3;
    grid->setTeam(team);
    EXPECT_EQ(grid->cellText(7, 2), "268K €");
    for (int row : {3, 4, 5}) EXPECT_EQ(grid->cellText(7, row), "--    ") << row;
}

TEST_F(SquadGrid, PastSquadsShowSkillChanges) {
    grid->setViewType(6);
    grid->staticView = true;
    team.players[3].continentalYellows = 12;  // FS of the last career row
    team.players[3].fs = 13;
    team.players[3].continentalReds = 30;
    team.players[3].ts = 29;
    grid->setTeam(team);
    EXPECT_EQ(grid->colCount(), 23);
    EXPECT_EQ(grid->cellText(5, 3), "12 > 13");
    EXPECT_EQ(grid->cellText(6, 3), "30 > 29");
    const QImage cells = test::grabImage(grid);
    const QRect fs = grid->cellRect(5, 3), ts = grid->cellRect(6, 3);
    EXPECT_EQ(test::pixelAt(cells, fs.x() + 3, fs.y() + 10), 0x4B7F00u);  // green: rose
    EXPECT_EQ(test::pixelAt(cells, ts.x() + 3, ts.y() + 10), 0x3E218Du);  // red: fell
}

TEST_F(SquadGrid, PreviewAndNominationLayouts) {
    grid->setViewType(3);
    grid->setTeam(team);
    EXPECT_EQ(grid->headerRows, 0);
    EXPECT_EQ(grid->rowCount(), 16);
    EXPECT_EQ(grid->slotOfRow(0), 1);
    auto* lists = new TTeamGrid(owner.get());
    lists->setViewType(5);
    Ttym pool = team;
    pool.level = 0;
    pool.players[2].value = 999;  // a club beyond the kit array draws nothing
    lists->setTeam(pool);
    EXPECT_EQ(lists->colWidth(0), 20);
    EXPECT_EQ(lists->colWidth(2), 0);
    EXPECT_FALSE(test::grabImage(lists).isNull());
}

}  // namespace
}  // namespace kvr
