/*
 * Checks the small helpers that read meaning out of raw record fields: form bands, the coded
 * player value, squad slots and default values. A player's value is a price only above 50; lower
 * numbers mark a status, and a loan inside the league is coded in the same field. The squad
 * helpers count from slot 1 and use 0 for "none".
 */
#include <gtest/gtest.h>

#include "core/error.h"
#include "world/records.h"

namespace kvr::test {
namespace {

// Each band is tested at its first and last form: 0 to 1, 2 to 5, 6 to 14, 15 to 18 and 19 to 20.
TEST(FormToModifier, BandEdges) {
    const struct {
        int form;
        int modifier;
    } cases[] = {{0, -2}, {1, -2}, {2, -1}, {5, -1}, {6, 0}, {14, 0}, {15, 1}, {18, 1}, {19, 2}, {20, 2}};
    for (const auto& c : cases) EXPECT_EQ(formToModifier(int8_t(c.form)), c.modifier) << "form " << c.form;
}

// Above 50 there is a market value, 1 to 49 means a youth player, and 50 and 0 are neither. Within
// the youth band, 49 is the ending trial and 1 is not.
TEST(PlayerValueCoding, StatusBands) {
    Thrac p;
    p.value = 51;
    EXPECT_TRUE(hasMarketValue(p));
    EXPECT_FALSE(isYouthPlayer(p));
    p.value = 50;
    EXPECT_FALSE(hasMarketValue(p));
    EXPECT_FALSE(isYouthPlayer(p));
    p.value = 49;
    EXPECT_TRUE(isYouthPlayer(p));
    EXPECT_TRUE(isYouthTrialEnding(p));
    p.value = 1;
    EXPECT_TRUE(isYouthPlayer(p));
    EXPECT_FALSE(isYouthTrialEnding(p));
    p.value = 0;
    EXPECT_FALSE(isYouthPlayer(p));
    EXPECT_FALSE(isOnLeagueLoan(p));
}

// Both clubs' records carry the same coded slot, 7, and the sign of contractYears tells them
// apart. At 2 this is the owner's record and the player is away; at -5 it is the borrower's, with
// 5 matches left.
TEST(PlayerValueCoding, LeagueLoanOwnerAndBorrower) {
    Thrac owner;
    owner.value = encodeLeagueLoan(7);
    owner.contractYears = 2;
    EXPECT_TRUE(isOnLeagueLoan(owner));
    EXPECT_EQ(leagueLoanSlot(owner), 7);
    EXPECT_TRUE(isLoanedOutInLeague(owner));
    EXPECT_FALSE(isLoanedInFromLeague(owner));
    EXPECT_TRUE(isAwayOnLoan(owner));
    EXPECT_EQ(leagueLoanMatchesLeft(owner), 0);

    Thrac borrowed = owner;
    borrowed.contractYears = -5;
    EXPECT_TRUE(isLoanedInFromLeague(borrowed));
    EXPECT_FALSE(isLoanedOutInLeague(borrowed));
    EXPECT_FALSE(isAwayOnLoan(borrowed));
    EXPECT_EQ(leagueLoanMatchesLeft(borrowed), 5);

    Thrac regular;
    regular.value = 100000;
    // Slot 0 means there is no league loan; an ordinary price must not be taken for a coded one.
    EXPECT_EQ(leagueLoanSlot(regular), 0);
    EXPECT_FALSE(isAwayOnLoan(regular));
    // A club name in loanedTo also counts as being away, although the value is still an ordinary
    // price.
    regular.loanedTo = "Kladno";
    EXPECT_TRUE(isLoanedToLeagueClub(regular));
    EXPECT_TRUE(isAwayOnLoan(regular));
    regular.loanClubName = "Brno";
    EXPECT_TRUE(isLoanedFromOutside(regular));
}

// With nobody in the squad the last slot is 0 and the first free one is 1.
TEST(TeamSlots, EmptySquad) {
    Ttym t;
    EXPECT_EQ(lastPlayerSlot(t), 0);
    EXPECT_EQ(firstFreeSlot(t), 1);
    EXPECT_EQ(playerCount(t), 0);
    EXPECT_EQ(contiguousSquadSize(t), 0);
    // A name only in the scratch slot is not a squad member.
    t.players[0].name = "Scratch ,Player";
    EXPECT_EQ(lastPlayerSlot(t), 0);
}

// Slots 1, 2 and 5 are taken, so the last is 5 and the count 3, but the unbroken run from slot 1
// ends after 2.
TEST(TeamSlots, GapsAndFullSquad) {
    Ttym t;
    t.players[1].name = "A ,B";
    t.players[2].name = "C ,D";
    t.players[5].name = "E ,F";
    EXPECT_EQ(lastPlayerSlot(t), 5);
    EXPECT_EQ(firstFreeSlot(t), 3);
    // The optional arguments are the first and last slot to search, both included. From 4 to 5
    // gives 4; from 5 to 5 gives 0, because that slot is taken.
    EXPECT_EQ(firstFreeSlot(t, 12), 12);
    EXPECT_EQ(firstFreeSlot(t, 4, 5), 4);
    EXPECT_EQ(firstFreeSlot(t, 5, 5), 0);
    EXPECT_EQ(contiguousSquadSize(t), 2);
    EXPECT_EQ(playerCount(t), 3);
    for (int i = 1; i <= 30; ++i) t.players[i].name = "X ,Y";
    EXPECT_EQ(lastPlayerSlot(t), 30);
    EXPECT_EQ(firstFreeSlot(t), 0);
    // Limits beyond the squad's slots are accepted, and a full squad still answers 0.
    EXPECT_EQ(firstFreeSlot(t, -3, 99), 0);
}

TEST(TeamSlots, ClearingCopiesTheEmptyRecord) {
    Ttym t;
    t.name = "Team";
    t.money = 5;
    t.players[3].name = "A ,B";
    t.players[3].career.push_back({"Team", 10, 12, 3, 1, 20});
    t.arrivals.push_back({"A ,B", 20, 4, 1000});
    // Clearing must also empty the career list, not just the name that marks a slot as taken.
    clearPlayer(t.players[3]);
    EXPECT_TRUE(isFreeSlot(t.players[3]));
    EXPECT_TRUE(t.players[3].career.empty());
    clearTeam(t);
    EXPECT_TRUE(t.name.empty());
    EXPECT_EQ(t.money, 0);
    EXPECT_TRUE(t.arrivals.empty());
}

TEST(RecordDefaults, EmptyRecordsAreZero) {
    TCalendarDay day;
    // This index and mainStage below start at -1, unlike the zero defaults, since 0 can be a real
    // index.
    EXPECT_EQ(day.cupIndex, -1);
    Tzps m;
    EXPECT_FALSE(isPlayed(m));
    TCupInfo info;
    EXPECT_EQ(info.mainStage, -1);
    TCupData data;
    data.marks.push_back({});
    // One mark was added, so a size of 1 shows that number 2 selects the marks list. Number 6 is
    // out of range and raises an error.
    EXPECT_EQ(data.bestLists(2).size(), 1u);
    EXPECT_THROW(data.bestLists(6), Error);
    EXPECT_EQ(leagueCycles(12), 4);
    EXPECT_EQ(leagueCycles(13), 2);
}

}  // namespace
}  // namespace kvr::test
