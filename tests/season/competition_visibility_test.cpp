// The rows of the hidden-competitions dialog and the levels they set.
#include "season/competition_visibility.h"

#include <gtest/gtest.h>

#include "competitions/cup.h"
#include "world/world_state.h"

namespace kvr {
namespace {

// Starts from a reset world with three club cups and the user in team slot 1, a club coach. The
// world is shared, so it is reset again afterwards and no level leaks into another test.
class Visibility : public ::testing::Test {
  protected:
    void SetUp() override {
        resetWorld();
        World& w = world();
        for (const char* id : {"chl", "eul", "esu"}) {
            TCupInfo info;
            info.id = id;
            info.name = std::string("Soutez ") + id;
            info.organiser = "uefa";
            w.clubCups.push_back(TCup::Create(w, info));
        }
        w.userTeamSlot = 1;
    }
    void TearDown() override { resetWorld(); }
};

// Flattens each row to key, caption, a " -" when the final-only choice is disabled, and icon, so
// one comparison covers content, order and number of rows.
std::vector<std::string> keysAndCaptions(const std::vector<VisibilityRow>& rows) {
    std::vector<std::string> list;
    for (const VisibilityRow& r : rows)
        list.push_back(std::to_string(r.key) + " " + r.caption + (r.finalOnlyEnabled ? "" : " -") + " " +
                       r.icon);
    return list;
}

TEST_F(Visibility, RowsOfAClubCoachAndOfANationalCoach) {
    World& w = world();
    EXPECT_EQ(
        keysAndCaptions(visibilityRows(w)),
        (std::vector<std::string>{"0 Soutez chl program_cup_chl", "1 Soutez eul program_cup_eul",
                                  "2 Soutez esu program_cup_esu", "-3 Národní pohár program_cup_n",
                                  "-1 Reprezentace - program_cup_r", "-2 Závěrečné turnaje program_cup_wc"}));
    // Slot 25 makes the user a national coach: the rows -1 and -2 go and the league row -4
    // appears.
    w.userTeamSlot = 25;
    EXPECT_EQ(keysAndCaptions(visibilityRows(w)),
              (std::vector<std::string>{"0 Soutez chl program_cup_chl", "1 Soutez eul program_cup_eul",
                                        "2 Soutez esu program_cup_esu", "-4 Liga - program_cup_l",
                                        "-3 Národní pohár program_cup_n"}));
}

TEST_F(Visibility, LevelsByKeyAndHidingAll) {
    World& w = world();
    // Keys from 0 up are positions in clubCups, negative ones the fixed rows. With three cups, key
    // 3 is refused, as is level 3; refused calls must leave the levels untouched.
    EXPECT_TRUE(setVisibilityLevel(w, 1, 1));
    EXPECT_TRUE(setVisibilityLevel(w, -2, 2));
    EXPECT_FALSE(setVisibilityLevel(w, 3, 1)) << "no such competition";
    EXPECT_FALSE(setVisibilityLevel(w, -5, 1));
    EXPECT_FALSE(setVisibilityLevel(w, 0, 3));
    EXPECT_EQ(w.clubCupVisibility, (std::vector<uint8_t>{0, 1, 0}));
    EXPECT_EQ(w.tournamentVisibility, 2);
    EXPECT_EQ(visibilityRows(w)[1].level, 1);

    hideAllCompetitions(w);
    EXPECT_EQ(w.clubCupVisibility, (std::vector<uint8_t>{2, 2, 2}));
    // Three levels of 2 each.
    EXPECT_EQ(w.nationalCupVisibility + w.nationalTeamVisibility + w.tournamentVisibility, 6);
    EXPECT_EQ(w.leagueVisibility, 0) << "a club coach's league stays";

    // Puts the levels back to 0. Otherwise the 2s left from the club coach's call would spoil the
    // last check.
    assignCompetitionVisibility(w);
    w.userTeamSlot = 25;
    hideAllCompetitions(w);
    EXPECT_EQ(w.leagueVisibility, 2);
    EXPECT_EQ(w.nationalCupVisibility, 2);
    EXPECT_EQ(w.nationalTeamVisibility + w.tournamentVisibility, 0) << "a national coach's rows only";
}

}  // namespace
}  // namespace kvr
