#include <gtest/gtest.h>

#include "core/error.h"
#include "formula_fixtures.h"
#include "world/squad_tactics.h"

namespace kvr::test {
namespace {

// Starters of slots 2..11: four defenders, four midfielders, two forwards with the given skills.
Ttym eleven(int dFs, int dTs, int mFs, int mTs, int fFs, int fTs) {
    Ttym t = makeSquad("BOOOOZZZZUU", 30);
    for (int s = 2; s <= 5; ++s) t.players[s].fs = int8_t(dFs), t.players[s].ts = int8_t(dTs);
    for (int s = 6; s <= 9; ++s) t.players[s].fs = int8_t(mFs), t.players[s].ts = int8_t(mTs);
    for (int s = 10; s <= 11; ++s) t.players[s].fs = int8_t(fFs), t.players[s].ts = int8_t(fTs);
    return t;
}

TEST(AutoStyle, VotesOfTheLines) {
    // D 24, M 22, F 25, T = P: crosses 1 (F >= M + 1), nothing else: "l".
    EXPECT_EQ(chooseAutoStyle(eleven(24, 24, 22, 22, 25, 25)), "l");
    // D 25, M 26, F 24, T = P: breakthroughs 1, passing 1: "b".
    EXPECT_EQ(chooseAutoStyle(eleven(25, 25, 26, 26, 24, 24)), "b");
    // Technical defenders and midfielders: T > P + 1 gives crosses 1; with D >= F + 1 and
    // M >= D + 1 the votes are 1, 1, 1: "n".
    EXPECT_EQ(chooseAutoStyle(eleven(20, 30, 21, 31, 24, 24)), "n");
    // Physical ones: P > T + 1 and P > T: breakthroughs 1, passing 1 -> "b"; add M >= D + 1: "p".
    EXPECT_EQ(chooseAutoStyle(eleven(30, 20, 30, 20, 25, 25)), "b");
    EXPECT_EQ(chooseAutoStyle(eleven(30, 20, 32, 20, 30, 30)), "p");
    // Everything level: no votes at all.
    EXPECT_EQ(chooseAutoStyle(eleven(25, 25, 25, 25, 25, 25)), "n");
}

TEST(AutoStyle, UnavailableStartersAreLeftOut) {
    Ttym t = eleven(24, 24, 22, 22, 25, 25);
    t.players[11].fs = t.players[11].ts = 10;
    EXPECT_EQ(chooseAutoStyle(t), "b");   // F falls to 17.5: D >= F + 1 instead of F >= M + 1
    t.players[11].sentOffInMatch = true;  // he no longer counts: F = 25 again
    EXPECT_EQ(chooseAutoStyle(t), "l");
    t.players[11].sentOffInMatch = false;
    t.players[11].injury = 2;
    EXPECT_EQ(chooseAutoStyle(t), "l");
    t.players[11].injury = -1;  // 0 or less counts as fit here
    EXPECT_EQ(chooseAutoStyle(t), "b");
    // Form and condition enter through the effective skills: tired forwards lose the vote.
    Ttym tired = eleven(24, 24, 22, 22, 25, 25);
    tired.players[10].condition = tired.players[11].condition = 55;  // -3 on each skill
    EXPECT_EQ(chooseAutoStyle(tired), "b");                          // D 24 >= F 22 + 1
    // Without forwards at all the empty line rates 0 instead of dividing by nothing.
    Ttym noForwards = eleven(24, 24, 22, 22, 25, 25);
    noForwards.players[10].injury = noForwards.players[11].injury = 1;
    EXPECT_EQ(chooseAutoStyle(noForwards), "b");
}

TEST(StylePercentages, Table) {
    const struct {
        const char* style;
        std::array<int32_t, 3> pct;
    } cases[] = {{"n", {35, 35, 30}}, {"p", {55, 25, 20}}, {"l", {25, 55, 20}}, {"b", {25, 20, 55}}};
    for (const auto& c : cases) {
        std::array<int32_t, 3> pct{};
        stylePercentages(c.style, pct);
        EXPECT_EQ(pct, c.pct) << c.style;
    }
    std::array<int32_t, 3> unchanged{1, 2, 3};
    stylePercentages("x", unchanged);
    stylePercentages("", unchanged);
    EXPECT_EQ(unchanged, (std::array<int32_t, 3>{1, 2, 3}));
}

TEST(SetPieceTakers, Corner) {
    Ttym t = makeSquad("BOOOOZZZZUU", 25);
    t.players[7].ts = 40;   // best technical midfielder
    t.players[10].ts = 45;  // forwards never take corners
    EXPECT_EQ(pickCornerTaker(t), 7);
    // Ties keep the earlier choice.
    t.players[8].ts = 40;
    EXPECT_EQ(pickCornerTaker(t), 7);
    // An injured slot 2 gives way to the first fit defender or midfielder even with a lower mix.
    Ttym weak = makeSquad("BOOOOZZZZUU", 25);
    weak.players[2].ts = 45;
    EXPECT_EQ(pickCornerTaker(weak), 2);
    weak.players[2].injury = 1;
    weak.players[3].injury = 1;
    EXPECT_EQ(pickCornerTaker(weak), 4);
    weak.players[2].injury = 0;
    weak.players[2].sentOffInMatch = true;
    EXPECT_EQ(pickCornerTaker(weak), 4);
}

TEST(SetPieceTakers, FreeKick) {
    Ttym t = makeSquad("BOOOOZZZZUU", 25);
    t.players[2].ts = 30;
    EXPECT_EQ(pickFreeKickTaker(t), 2);  // nobody of 3..11 beats a fit slot 2
    t.players[11].ts = 35;
    EXPECT_EQ(pickFreeKickTaker(t), 11);  // a forward can take them
    t.players[4].position = "B";
    t.players[4].ts = 50;
    EXPECT_EQ(pickFreeKickTaker(t), 11);  // never a goalkeeper of 3..11
    // The measure is mix 10/90 + mix 30/70: TS weighs 1.6, FS 0.4.
    Ttym m = makeSquad("BOOOOZZZZUU", 25);
    m.players[5].fs = 35;  // +4
    m.players[6].ts = 28;  // +4.8
    EXPECT_EQ(pickFreeKickTaker(m), 6);
}

TEST(SetPieceTakers, Penalty) {
    Ttym t = makeSquad("BOOOOZZZZUU", 25);
    t.players[1].ts = 50;  // goalkeepers and defenders never take them
    t.players[2].ts = 50;
    EXPECT_EQ(pickPenaltyTaker(t), 6);  // the first fit midfielder, ties keep him
    t.players[10].fs = 35;              // mix 30/70: +3
    EXPECT_EQ(pickPenaltyTaker(t), 10);
    for (int s = 6; s <= 11; ++s) t.players[s].injury = 1;
    EXPECT_EQ(pickPenaltyTaker(t), 0);
    t.players[9].injury = 0;
    t.players[9].sentOffInMatch = true;
    EXPECT_EQ(pickPenaltyTaker(t), 0);
}

TEST(Captain, HighestSkillsAndHalfTheAge) {
    Ttym t = makeSquad("BOOOOZZZZUU", 25);
    for (int s = 1; s <= 11; ++s) t.players[s].age = 20;
    t.players[4].age = 31;                                       // 50 + 15
    t.players[9].age = 30;                                       // 50 + 15: a tie, the lower slot wins
    t.players[12] = makePlayer("Bench ,Star", "Z", 50, 50, 35);  // not a starter
    EXPECT_EQ(pickCaptainSlot(t), 4);
    std::string name = "old";
    pickCaptainName(t, name);
    EXPECT_EQ(name, t.players[4].name.str());
    t.players[4].sentOffInMatch = true;
    EXPECT_EQ(pickCaptainSlot(t), 9);
    t.players[9].injury = 3;
    EXPECT_EQ(pickCaptainSlot(t), 1);
    t.players[9].injury = -2;  // 0 or less is fit for the armband
    EXPECT_EQ(pickCaptainSlot(t), 9);

    Ttym none = makeSquad("B", 0);
    none.players[1].age = 1;  // 0 + 0 + 0: a score must be above 0
    EXPECT_EQ(pickCaptainSlot(none), 0);
    std::string kept = "Kapitán";
    pickCaptainName(none, kept);
    EXPECT_EQ(kept, "Kapitán");
}

TEST(CanPlayerLeave, SeniorCoverPerPosition) {
    Ttym t = makeSquad("BOOOOZZZZUUBOOZZUZ", 30);  // bench/reserves: B, O, O, Z, Z, U, Z
    // The second goalkeeper with one more senior goalkeeper on the bench: count 2, he may go.
    t.players[19] = makePlayer("Treti ,Brankar", "B", 30, 30);
    EXPECT_TRUE(canPlayerLeave(12, t));
    // A youth goalkeeper in slot 1 takes one away: 1 < 2.
    t.players[1].value = 20;
    EXPECT_FALSE(canPlayerLeave(12, t));
    t.players[1].value = 100000;
    // Outfield positions need three: defenders 2 on the bench -> may not; midfielders 3 -> may.
    EXPECT_FALSE(canPlayerLeave(13, t));
    EXPECT_FALSE(canPlayerLeave(2, t));
    EXPECT_TRUE(canPlayerLeave(15, t));
    EXPECT_FALSE(canPlayerLeave(17, t));  // forwards: 1
    // Borrowed bench players do not count; a borrowed starter does not need cover.
    t.players[18].loanMatches = 5;
    EXPECT_FALSE(canPlayerLeave(15, t));
    t.players[6].value = 30;
    t.players[6].loanMatches = 3;
    t.players[18].loanMatches = 0;
    EXPECT_TRUE(canPlayerLeave(15, t));
    EXPECT_TRUE(canPlayerLeave(0, t));  // the empty scratch slot has no position
    EXPECT_THROW(canPlayerLeave(31, t), Error);
}

TEST(SquadCounts, OwnSeniorPlayers) {
    Ttym t = makeSquad("BOOOOZZZZUUBO", 30);
    EXPECT_EQ(countRegularPlayers(t), 13);
    EXPECT_EQ(countOutfieldPlayers(t), 11);
    t.players[3].value = 40;       // youth
    t.players[4].loanMatches = 2;  // borrowed
    t.players[12].loanMatches = -1;
    EXPECT_EQ(countRegularPlayers(t), 10);
    EXPECT_EQ(countOutfieldPlayers(t), 9);
}

TEST(WorldTests, NationalCoachAndHiddenSkills) {
    resetWorld();
    world().userTeamSlot = 3;
    EXPECT_FALSE(isNationalCoach());
    world().userTeamSlot = 25;
    EXPECT_TRUE(isNationalCoach());
    const Thrac p = makePlayer("A ,B", "Z", 30, 30);
    EXPECT_FALSE(isPhysicalSkillHidden(p));
    EXPECT_FALSE(isTechnicalSkillHidden(p));
    EXPECT_FALSE(isExcludedFromAiPurchase(p, Ttym{}));
}

TEST(PageLabels, RangesOfRows) {
    EXPECT_EQ(pageLabels(25, 10), (std::vector<std::string>{"1 - 10", "11 - 20", "21 - 25"}));
    EXPECT_EQ(pageLabels(21, 10), (std::vector<std::string>{"1 - 10", "11 - 20", "21"}));
    EXPECT_EQ(pageLabels(10, 10), (std::vector<std::string>{"1 - 10"}));
    EXPECT_EQ(pageLabels(1, 10), (std::vector<std::string>{"1"}));
    EXPECT_TRUE(pageLabels(0, 10).empty());
    EXPECT_TRUE(pageLabels(5, 0).empty());
}

}  // namespace
}  // namespace kvr::test
