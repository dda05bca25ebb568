/*
 * Checks the work done between one day and the next: healing, availability, form, values, computer
 * line-ups, stadium building and skill news. Most tests set a few player fields, call dailyUpkeep
 * once and read the same fields back; countDownAbsences, buildStadiumStep and changeSkill are
 * called on their own. The upkeep reads today's index and looks at the following calendar day, so
 * the day codes after the current one decide which rules apply. It is called here without
 * advancing the day, so a test that needs another day sets dayIndex itself.
 */
#include <gtest/gtest.h>

#include "core/random.h"
#include "season/daily_upkeep.h"
#include "season/day_fixtures.h"
#include "world/money.h"
#include "world/scripted_ui_port.h"
#include "world/strength.h"

namespace kvr::test {
namespace {

TEST(DailyUpkeep, TheDayBeforeTheLastHealsEveryoneAndEndsTheSeason) {
    World& w = buildSeasonWorld({"l", "k"});
    const size_t awards = w.goldenBalls.size();
    Thrac& p = club(w, 2).players[5];
    // Twelve weeks and a condition of 20 are far from healthy, so 0 and 100 afterwards can only
    // come from the full healing on the eve of the last day, not from one day's recovery.
    p.injury = 12;
    p.condition = 20;
    p.leagueBan = 2;
    dailyUpkeep(w);
    EXPECT_EQ(p.injury, 0);
    EXPECT_EQ(p.condition, 100);
    EXPECT_EQ(p.unavailable, 0);  // tomorrow is no league day: the ban does not count
    EXPECT_TRUE(w.seasonOver);
    EXPECT_EQ(w.goldenBalls.size(), awards + 1);
}

TEST(DailyUpkeep, TomorrowsCompetitionDecidesWhichBanCounts) {
    // Each ban is longer than the injury and differs from the others, so the number found in
    // unavailable tells which one was counted. Before a "p" day no ban applies and the injury's 1
    // remains.
    struct Case {
        const char* tomorrow;
        int8_t cupIndex;
        int8_t expected;
    };
    // injury 1, league ban 3, cup ban 2, continental ban 4
    const Case cases[] = {{"l", -1, 3}, {"n", -1, 2}, {"chl", 0, 4}, {"p", -1, 1}};
    for (const Case& c : cases) {
        World& w = buildSeasonWorld({"l", c.tomorrow, "k"});
        w.calendar[1].cupIndex = c.cupIndex;
        Thrac& p = club(w, 3).players[4];
        p.injury = 1;
        p.leagueBan = 3;
        p.cupBan = 2;
        p.continentalBan = 4;
        dailyUpkeep(w);
        EXPECT_EQ(p.unavailable, c.expected) << c.tomorrow;
        // The second upkeep runs on the same day with the same bans. Only the injury counts now,
        // so every row must give 1.
        w.simulationMode = true;
        p.value = 10;  // a youth: not healed in batch simulation
        dailyUpkeep(w);
        EXPECT_EQ(p.unavailable, 1) << c.tomorrow << ": batch simulation ignores bans";
    }
}

// Senior and youth differ only in their market value: 12 marks the youth. He keeps all five weeks,
// which also shows that the upkeep itself does not count injuries down.
TEST(DailyUpkeep, BatchSimulationHealsSeniorsButNotYouths) {
    World& w = buildSeasonWorld({"l", "l", "k"});
    w.simulationMode = true;
    Thrac& senior = club(w, 2).players[3];
    Thrac& youth = club(w, 2).players[4];
    senior.injury = 5;
    youth.injury = 5;
    youth.value = 12;
    dailyUpkeep(w);
    EXPECT_EQ(senior.injury, 0);
    EXPECT_EQ(senior.condition, 100);
    EXPECT_EQ(youth.injury, 5);
}

TEST(DailyUpkeep, PlayersBehindAGapAreNeitherHealedNorGivenTheirAvailability) {
    World& w = buildSeasonWorld({"l", "k"});
    Ttym& t = club(w, 2);
    // An empty slot ends the walk through the squad. Tomorrow is the last day, when everyone in
    // front of the gap is healed, so the unchanged numbers in slot 22 show that it was not
    // reached.
    clearPlayer(t.players[20]);
    t.players[22].injury = 4;
    t.players[22].unavailable = 9;
    t.players[22].condition = 55;
    dailyUpkeep(w);
    EXPECT_EQ(t.players[22].injury, 4);
    EXPECT_EQ(t.players[22].unavailable, 9);
    EXPECT_EQ(t.players[22].condition, 55);
}

TEST(DailyUpkeep, ComputerClubsPlayTheirBestAvailablePlayers) {
    World& w = buildSeasonWorld({"x", "l", "k"});
    for (int slot : {1, 2}) {  // the user's club (1) is left as he set it
        Ttym& t = club(w, slot);
        // Slot 2 is a defender; slot 21 (a defender) is better but banned, slot 24 (a defender)
        // better and available.
        t.players[21].fs = 50;
        t.players[21].leagueBan = 1;
        t.players[24].fs = 48;
        t.players[24].ts = 48;
    }
    // The names are taken before the upkeep because players change slots; afterwards a slot number
    // no longer says who is meant.
    const std::string starter = club(w, 2).players[2].name.str();
    const std::string banned = club(w, 2).players[21].name.str();
    const std::string fit = club(w, 2).players[24].name.str();
    const std::string substitute = club(w, 2).players[13].name.str();
    const std::string userStarter = club(w, 1).players[2].name.str();
    dailyUpkeep(w);
    // Two exchanges follow each other. The fit defender in 24 swaps with the starter in 2, then
    // the starter, now in 24, swaps with the weaker substitute in 13. So 2 holds the fit player,
    // 13 the old starter and 24 the old substitute, while the banned player stays in 21.
    EXPECT_EQ(club(w, 2).players[2].name.str(), fit);
    EXPECT_EQ(club(w, 2).players[21].name.str(), banned);
    // The displaced starter is still better than the defender on the bench.
    EXPECT_EQ(club(w, 2).players[13].name.str(), starter);
    EXPECT_EQ(club(w, 2).players[24].name.str(), substitute);
    EXPECT_EQ(club(w, 1).players[2].name.str(), userStarter);
}

TEST(DailyUpkeep, FormStaysWithinItsRangeAndAFallenFormIsDrawnAgain) {
    // Three league days let the upkeep run on day 0 and again on day 1 with a league day next each
    // time, clear of the special healing before the last day.
    World& w = buildSeasonWorld({"l", "l", "l", "k"});
    int risenBack = 0;
    for (uint32_t seed = 1; seed <= 600; ++seed) {
        rng().setSeed(seed);
        // An earlier seed whose form fell to 0 has left the index at 1, so it is set back for
        // every seed.
        w.dayIndex = 0;
        Ttym& t = club(w, 3);
        t.players[5].form = 20;
        t.players[6].form = 1;
        t.players[7].form = 0;
        dailyUpkeep(w);
        // A form moves by at most one step and stops at 20, so 20 can only stay or become 19. From
        // 1 it may reach 0, 1 or 2.
        EXPECT_TRUE(t.players[5].form == 19 || t.players[5].form == 20) << int(t.players[5].form);
        EXPECT_TRUE(t.players[6].form >= 0 && t.players[6].form <= 2);
        EXPECT_GE(t.players[7].form, 3);  // drawn for slot 7 (4..16), then stepped
        EXPECT_LE(t.players[7].form, 17);
        for (int s = 1; s <= kSquadSize; ++s) {
            EXPECT_GE(t.players[size_t(s)].form, 0);
            EXPECT_LE(t.players[size_t(s)].form, 20);
        }
        // A form of 0 lasts until the next upkeep, which draws a new one and then steps it. Even
        // the lowest draw therefore gives at least 3.
        if (t.players[6].form == 0) {
            w.dayIndex = 1;
            dailyUpkeep(w);
            EXPECT_GE(t.players[6].form, 3);
            ++risenBack;
        }
    }
    // Without this the branch above could pass by never being entered.
    EXPECT_GT(risenBack, 0);
}

TEST(DailyUpkeep, ValuesCareerRowsAndListedPricesFollowThePlayers) {
    World& w = buildSeasonWorld({"x", "l", "k"});
    Ttym& user = club(w, 1);
    Thrac& p = user.players[9];
    p.fs = 44;
    // The growth is added to the base value as rounds times step: 3 * 1000 gives the 3000 expected
    // below.
    p.valueRounds = 3;
    p.valueStep = 1000;
    p.leagueMatches = 7;
    p.leagueGoals = 2;
    p.leagueGradeSum = 45;
    // A condition of 0 must come back as 100 although tomorrow is an ordinary league day.
    p.condition = 0;
    user.sales[1].player = p.name;
    user.sales[1].state = 1;
    // A price of 1 is plainly out of date. The listing is matched to its player by name, and the
    // price is worked out again from his present state.
    user.sales[1].price = 1;
    user.sales[2].player = "Nikdo ,Neznamy";
    user.sales[2].state = 1;
    user.sales[2].price = 77;
    dailyUpkeep(w);
    EXPECT_EQ(p.value, playerValue(1, 44, p.ts) + 3000);
    EXPECT_EQ(p.career.back().matches, 7);
    EXPECT_EQ(p.career.back().goals, 2);
    EXPECT_EQ(p.career.back().gradeSum, 45);
    EXPECT_EQ(p.condition, 100);
    EXPECT_EQ(user.sales[1].price, playerTransferPrice(p, p.level));
    EXPECT_EQ(user.sales[2].price, 77);  // no such player: the price stays
}

TEST(DailyUpkeep, EveryFifthDayDrawsTheMainScreenPicture) {
    World& w = buildSeasonWorld({"x", "x", "x", "x", "x", "x", "k"});
    for (int day = 0; day < 6; ++day) {
        w.dayIndex = day;
        // Pictures are numbered from 1, so a 0 left after the upkeep proves that none was drawn.
        // Of the indexes 0 to 5 only 4 draws one, since 4 + 1 is divisible by 5.
        w.mainScreenBackground = 0;
        dailyUpkeep(w);
        if ((day + 1) % 5 == 0) {
            EXPECT_GE(w.mainScreenBackground, 1);
            EXPECT_LE(w.mainScreenBackground, 11);
        } else {
            EXPECT_EQ(w.mainScreenBackground, 0) << day;
        }
    }
}

// Slot 3 goes from 2 weeks to 1 and its condition from 95 to 90; slot 5 goes from 9 to 8 and from
// 50 to 20. Slot 4 starts like slot 3, but having played today keeps both numbers.
TEST(CountDownAbsences, PlayersWhoPlayedTodayKeepTheirWeeks) {
    World& w = buildSeasonWorld({"l", "k"});
    Ttym& t = club(w, 2);
    t.players[3].injury = 2;
    t.players[3].condition = 95;
    t.players[4].injury = 2;
    t.players[4].condition = 95;
    t.players[4].playedToday = 1;
    t.players[5].injury = 9;
    t.players[5].condition = 50;
    countDownAbsences(w);
    EXPECT_EQ(t.players[3].injury, 1);
    EXPECT_EQ(t.players[3].condition, 90);
    EXPECT_EQ(t.players[4].injury, 2);
    EXPECT_EQ(t.players[4].condition, 95);
    EXPECT_EQ(t.players[5].injury, 8);
    EXPECT_EQ(t.players[5].condition, 20);  // the cap of 20 wins over the injury's 20
}

TEST(BuildStadiumStep, AnyFundBuysOneStepForEveryClubOfTheStadium) {
    World& w = buildSeasonWorld({"l", "k"});
    Ttym& a = club(w, 2);
    Ttym& b = club(w, 3);
    b.stadiumName = a.stadiumName;
    b.capacity = a.capacity;
    Ttym lower;
    // findTeam fills a copy here, so the changed stadium has to be written back with putTeam, and
    // the team must be fetched again after the step to see its new capacity.
    findTeam(kLowerKeys[0], lower);
    lower.stadiumName = a.stadiumName;
    lower.capacity = a.capacity;
    putTeam(lower);
    w.countries[0].stadiumName = a.stadiumName;
    w.countries[0].stadiumCapacity = a.capacity;
    w.cupFinalStadium = a.stadiumName;
    const int32_t seats = a.capacity;
    const int64_t money = a.money;
    // The step costs 40,000 and needs only a fund above zero: 10,000 - 40,000 leaves -30,000. The
    // fund is kept in unscaled money, while the finance line is booked through scaleByLeague.
    a.stadiumFund = 10000;
    buildStadiumStep(w);
    EXPECT_EQ(a.stadiumFund, -30000);
    EXPECT_EQ(a.finance[financeStadium], -scaleByLeague(40000));
    EXPECT_EQ(a.money, money);  // the fund left the account when it was paid in
    EXPECT_EQ(a.capacity, seats + 500);
    EXPECT_EQ(b.capacity, seats + 500);
    findTeam(kLowerKeys[0], lower);
    EXPECT_EQ(lower.capacity, seats + 500);
    EXPECT_EQ(w.countries[0].stadiumCapacity, seats + 500);
    EXPECT_EQ(w.cupFinalCapacity, seats + 500);
    buildStadiumStep(w);
    EXPECT_EQ(a.capacity, seats + 500);  // a negative fund builds nothing
}

TEST(ChangeSkill, TellsTheUserOfHisPlayersSkills) {
    World& w = buildSeasonWorld({"l", "k"});
    Thrac& p = club(w, 1).players[3];
    const int fs = p.fs, ts = p.ts;
    // News goes to the front of the inbox, so the later change, the worse technique, is found at
    // index 0 and the earlier one at index 1.
    changeSkill(p, club(w, 1), "fs", 1);
    changeSkill(p, club(w, 1), "ts", -1);
    EXPECT_EQ(p.fs, fs + 1);
    EXPECT_EQ(p.ts, ts - 1);
    ASSERT_EQ(w.inbox.size(), 2u);
    EXPECT_NE(w.inbox[0].find("zhoršil své technické schopnosti na " + std::to_string(ts - 1)),
              std::string::npos);
    EXPECT_NE(w.inbox[1].find("vylepšil své fyzické schopnosti na " + std::to_string(fs + 1)),
              std::string::npos);
}

}  // namespace
}  // namespace kvr::test
