/*
 * Checks how loans and youth trials end: who goes where, what the returning record contains, how
 * the gap in the squad is closed, and whether the user hears of it by a letter or a dialog. A
 * player's value field doubles as a state here, holding either a price, the code of a loan within
 * the league or the countdown of a trial. A loan within the league has two records, one at the
 * owner and one at the borrower, and ending it merges them. Squads must stay without gaps, so the
 * last player moves into a vacated reserve slot. ScopedScriptedPort catches the dialogs so that
 * they can be counted.
 */
#include <gtest/gtest.h>

#include "season/day_fixtures.h"
#include "season/loans.h"
#include "world/lookups.h"
#include "world/scripted_ui_port.h"
#include "world/strength.h"

namespace kvr::test {
namespace {

// The user (slot 1) has borrowed club 2's defender of slot 5 for one more match and fields him
// in slot 3.
struct LeagueLoan {
    // Initialised before the constructor body runs, so club() already works on the new world
    // there.
    World& w = buildSeasonWorld({"l", "l", "k"});
    std::string name;
    LeagueLoan() {
        Thrac& own = club(w, 2).players[5];
        // The two records point at each other: the owner's carries slot 1 in its code, the
        // borrower's carries slot 2. The owner's injury field counts the matches left.
        own.value = encodeLeagueLoan(1);
        own.injury = 1;
        own.salary = 5000;
        own.contractYears = 3;
        // The copy starts as the owner's record and then gets its own salary, contract and
        // statistics, so the tests can tell which record a returned field came from.
        Thrac copy = own;
        copy.value = encodeLeagueLoan(2);
        copy.contractYears = -1;
        copy.salary = 700;
        copy.leagueMatches = 4;
        club(w, 1).players[3] = copy;
        name = copy.name.str();
    }
};

TEST(EndLoans, AReturningStarterIsReplacedFromTheBenchAndTheBenchFromTheReserves) {
    LeagueLoan f;
    ScopedScriptedPort port;
    Ttym& user = club(f.w, 1);
    const std::string bench = user.players[13].name.str(), reserve = user.players[17].name.str(),
                      last = user.players[24].name.str();
    endLoans(f.w);
    // Slot 3 is filled from 13, 13 from 17 and 17 from 24, which leaves the empty slot at the end.
    EXPECT_EQ(user.players[3].name.str(), bench);
    EXPECT_EQ(user.players[13].name.str(), reserve);
    EXPECT_EQ(user.players[17].name.str(), last);
    EXPECT_TRUE(user.players[24].name.empty());
    EXPECT_EQ(playerCount(user), 23);

    const Thrac& back = club(f.w, 2).players[5];
    EXPECT_EQ(back.name.str(), f.name);
    EXPECT_EQ(back.value, playerValue(back.level, back.fs, back.ts));
    EXPECT_EQ(back.contractYears, 3);
    // The salaries are added, 5000 from the owner and 700 from the borrower, while the contract
    // length is the owner's.
    EXPECT_EQ(back.salary, 5700);
    EXPECT_EQ(back.leagueMatches, 4);  // this season's statistics come with him
    EXPECT_GT(back.shirtNumber, 0);
    ASSERT_FALSE(f.w.inbox.empty());
    EXPECT_NE(f.w.inbox[0].find("ukončil hostování ve Vašem klubu a vrátil se do týmu FK Beta"),
              std::string::npos);
    EXPECT_TRUE(port.boxes.empty());
}

TEST(EndLoans, AnOwnerWhoLostThePlayerLeavesHimWithTheBorrower) {
    LeagueLoan f;
    ScopedScriptedPort port;
    clearPlayer(club(f.w, 2).players[5]);
    // The last player closes slot 5, so the owner's squad has no gap and simply lacks the lent
    // man.
    club(f.w, 2).players[5] = club(f.w, 2).players[24];
    clearPlayer(club(f.w, 2).players[24]);
    endLoans(f.w);
    // The second call must find nothing to end: the loan code has given way to a real price, and
    // the inbox still holds one letter.
    endLoans(f.w);
    const Thrac& kept = club(f.w, 1).players[3];
    EXPECT_EQ(kept.name.str(), f.name);
    EXPECT_EQ(kept.value, playerValue(kept.level, kept.fs, kept.ts));
    EXPECT_EQ(kept.contractYears, 1);
    EXPECT_TRUE(port.boxes.empty());
    EXPECT_EQ(f.w.inbox.size(), 1u);
}

TEST(EndLoans, NoPlayerOfThePositionLeftRebuildsTheLineUpAndTellsTheUser) {
    LeagueLoan f;
    ScopedScriptedPort port;
    Ttym& user = club(f.w, 1);
    // Only the borrowed man plays in defence.
    for (int s = 2; s <= kSquadSize; ++s)
        if (s != 3 && user.players[size_t(s)].position == "O") user.players[size_t(s)].position = "Z";
    endLoans(f.w);
    // With no defender left, moving one man up cannot repair the line-up, so it is rebuilt and a
    // dialog says so.
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].title, "Hostování");
    EXPECT_EQ(playerSlotByName(user, f.name), 0);
    // The two numbers agree when no empty slot lies between players.
    EXPECT_EQ(contiguousSquadSize(user), playerCount(user));
}

TEST(EndLoans, ALoanFromOutsideGoesBackWithTheWholeRecord) {
    World& w = buildSeasonWorld({"l", "l", "k"});
    Ttym owner;
    // owner is a local copy, so the stored team keeps the old fs until endLoans writes the
    // improved record back.
    findTeam(kLowerKeys[0], owner);
    Thrac& p = club(w, 1).players[20];
    p = owner.players[8];
    p.loanClubName = owner.name.str();
    p.loanClubKey = owner.key;
    p.loanMatches = 1;
    p.fs = int8_t(p.fs + 3);  // he improved while away
    const int fs = p.fs;
    const std::string name = p.name.str(), last = club(w, 1).players[24].name.str();
    endLoans(w);
    EXPECT_EQ(club(w, 1).players[20].name.str(), last);
    EXPECT_TRUE(club(w, 1).players[24].name.empty());
    const Thrac& stored = w.teamStore.at(kLowerKeys[0])->team().players[8];
    EXPECT_EQ(stored.name.str(), name);
    EXPECT_EQ(stored.fs, fs);
    // Active slot 0 must be left without a team once the owner has been dealt with.
    EXPECT_TRUE(w.leagueTeams[0].name.empty());
    ASSERT_FALSE(w.inbox.empty());
    EXPECT_NE(w.inbox[0].find("vrátil se do týmu FK Dolni"), std::string::npos);
}

TEST(YouthTrialEnds, EndsAtZeroAtTheLastRoundAndBeforeTheLastDay) {
    World& w = buildSeasonWorld({"l", "l", "l", "l", "l", "l", "x", "k"});
    Thrac& p = club(w, 2).players[20];
    struct Case {
        int day;
        int32_t value;
        bool ends;
    };
    // Zero ends a trial even early in the season. At the last league round, index 5, and on the
    // day before the last, index 6, values from 1 to 49 end too. 50 and more is a price and -2 is
    // no trial, so those stay.
    const Case cases[] = {{0, 0, true},   {0, 1, false},  {0, 49, false}, {5, 49, true},  {5, 1, true},
                          {5, 50, false}, {5, -2, false}, {6, 30, true},  {6, 60, false}, {1, 0, true}};
    for (const Case& c : cases) {
        w.dayIndex = c.day;
        p.value = c.value;
        EXPECT_EQ(youthTrialEnds(w, 2, 20), c.ends) << c.day << " " << c.value;
    }
}

// Forwards only in the match squad: nobody in the reserves can replace a forward.
void onlyForwardsUpFront(Ttym& t) {
    for (int s = kFirstReserveSlot; s <= kSquadSize; ++s)
        if (t.players[size_t(s)].position == "U") t.players[size_t(s)].position = "Z";
}

TEST(EndYouthTrials, TheUsersEndingYouthsGoTogetherWithOneRepair) {
    World& w = buildSeasonWorld({"l", "l", "k"});
    ScopedScriptedPort port;
    Ttym& user = club(w, 1);
    onlyForwardsUpFront(user);
    user.players[11].value = 1;
    user.players[22].value = 1;
    const std::string a = user.players[11].name.str(), b = user.players[22].name.str();
    endYouthTrials(w, 1);
    EXPECT_EQ(playerSlotByName(user, a), 0);
    EXPECT_EQ(playerSlotByName(user, b), 0);
    // Two youths leave, each with his letter, but the repair and its dialog come once, after both
    // are gone.
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].title, "Dorost");
    EXPECT_EQ(w.inbox.size(), 2u);
    // A match squad slot may not stay empty, even when no forward is left to take it.
    EXPECT_FALSE(user.players[11].name.empty());
}

TEST(EndYouthTrials, AComputerClubKeepsAYouthItCannotReplaceOnOneYear) {
    World& w = buildSeasonWorld({"l", "l", "k"});
    Ttym& t = club(w, 2);
    onlyForwardsUpFront(t);
    // Slot 11 belongs to the match squad and needs a forward, slot 21 does not, so the same value
    // leads to different ends.
    t.players[11].value = 1;
    t.players[21].value = 1;  // a reserve youth: leaves, the last player takes his slot
    const std::string kept = t.players[11].name.str(), gone = t.players[21].name.str(),
                      last = t.players[24].name.str();
    endYouthTrials(w, 2);
    const Thrac& p = t.players[11];
    EXPECT_EQ(p.name.str(), kept);
    EXPECT_EQ(p.level, 1);
    // The trial countdown is replaced by a real price, which turns the youth into a regular
    // player.
    EXPECT_EQ(p.value, playerValue(1, p.fs, p.ts));
    EXPECT_EQ(p.contractYears, 1);
    EXPECT_EQ(p.salary, playerWage(p.fs, p.ts, 1));
    EXPECT_EQ(playerSlotByName(t, gone), 0);
    EXPECT_EQ(t.players[21].name.str(), last);
    EXPECT_TRUE(w.inbox.empty());
}

TEST(EndYouthTrials, AComputerYouthInTheMatchSquadMakesWayForAReserveOfHisPosition) {
    World& w = buildSeasonWorld({"l", "l", "k"});
    Ttym& t = club(w, 2);
    t.players[10].value = 1;  // a forward; slot 19 holds the first reserve forward
    const std::string youth = t.players[10].name.str(), reserve = t.players[19].name.str();
    endYouthTrials(w, 2);
    EXPECT_EQ(t.players[10].name.str(), reserve);
    EXPECT_EQ(playerSlotByName(t, youth), 0);
    EXPECT_EQ(playerCount(t), 23);
    // Slot 19, where the reserve came from, must be closed as well; a gap there would end the
    // count at 18.
    EXPECT_EQ(contiguousSquadSize(t), 23);
}

}  // namespace
}  // namespace kvr::test
