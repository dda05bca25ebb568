/*
 * Checks a complete day step: the matches, overnight recovery, fatigue, the user's news, loans,
 * payments and the screens shown on the way. The tests call advanceDay on small calendars, mostly
 * with days whose competition is absent, so that the squads keep the values set by hand and a
 * single effect can be read off. The order inside the day matters, because recovery changes the
 * condition that fatigue then judges, and availability is worked out from the injury that fatigue
 * leaves. A scripted port counts the round and wait screens.
 */
#include <gtest/gtest.h>

#include "core/random.h"
#include "season/day_advance.h"
#include "season/day_fixtures.h"
#include "world/formatting.h"
#include "world/money.h"
#include "world/scripted_ui_port.h"

namespace kvr::test {
namespace {

// Both days count, and for club cups their index as well as their code: "chl" 2 before "eul" 1
// recovers 40, yet "chl" 1 before "eul" 2 recovers 0. Before a "p", "r" or "k" day the rows give
// the full 100.
TEST(DayAdvance, OvernightRecoveryByTodayAndTomorrow) {
    struct Case {
        const char* today;
        int8_t todayCup;
        const char* tomorrow;
        int8_t tomorrowCup;
        int32_t r;
    };
    const Case cases[] = {
        {"l", -1, "p", -1, 100},    {"chl", 0, "r", -1, 100},     {"n", -1, "k", -1, 100},
        {"l", -1, "l", -1, 40},     {"p", -1, "l", -1, 100},      {"r", -1, "l", -1, 100},
        {"n", -1, "l", -1, 20},     {"chl", 1, "l", -1, 20},      {"p", -1, "n", -1, 20},
        {"l", -1, "chl", 1, 20},    {"n", -1, "euro", -1, 20},    {"p", -1, "chl", 0, 100},
        {"r", -1, "euro", -1, 100}, {"euro", -1, "euro", -1, 40}, {"chl", 2, "eul", 1, 40},
        {"chl", 1, "eul", 2, 0},    {"chl", 0, "eul", 1, 0},      {"euro", -1, "wc", -1, 0},
    };
    for (const Case& c : cases) {
        TCalendarDay today, tomorrow;
        today.code = c.today;
        today.cupIndex = c.todayCup;
        tomorrow.code = c.tomorrow;
        tomorrow.cupIndex = c.tomorrowCup;
        EXPECT_EQ(conditionRecovery(today, tomorrow), c.r) << c.today << " -> " << c.tomorrow;
    }
}

// Days of code "x" have no competition: they play nothing and run everything else.
TEST(DayAdvance, ADayWithoutItsCompetitionRunsTheRestOfTheDay) {
    World& w = buildSeasonWorld({"x", "l", "k"});
    Ttym& t = club(w, 2);
    t.players[3].leagueBan = 2;
    t.players[4].condition = 30;
    // The condition goes from 30 to 50, which is still low enough for a week's injury, and that
    // injury is already in unavailable. Working out availability before fatigue would miss it.
    advanceDay(w);
    EXPECT_EQ(w.dayIndex, 1);
    EXPECT_EQ(t.players[3].unavailable, 2);  // tomorrow's league ban
    EXPECT_EQ(t.players[4].condition, 50);   // 20 recovered before a league day
    EXPECT_EQ(t.players[4].injury, 1);       // still tired: out for a week
    EXPECT_EQ(t.players[4].unavailable, 1);
}

TEST(DayAdvance, RecoveryStopsAtAGapWhileFatigueSeesEveryone) {
    World& w = buildSeasonWorld({"x", "x", "k"});
    w.calendar[1].code = "chl";
    w.calendar[1].cupIndex = 3;  // an unknown competition: nothing is played
    Ttym& t = club(w, 2);
    // Slot 22 now lies behind an empty slot. Recovery stops at the gap and leaves its condition at
    // 30, while the fatigue check goes on to the later slots and puts the tired player out for a
    // week.
    clearPlayer(t.players[20]);
    t.players[5].condition = 30;
    t.players[5].injury = 9;
    t.players[22].condition = 30;
    advanceDay(w);
    EXPECT_EQ(t.players[5].condition, 20);  // capped at 10 by the injury, raised to 20
    EXPECT_EQ(t.players[22].condition, 30);
    EXPECT_EQ(t.players[22].injury, 1);
}

TEST(DayAdvance, TheUsersMatchNews) {
    World& w = buildSeasonWorld({"x", "x", "k"});
    w.calendar[0].code = "l";
    w.leagueCup.reset();  // nothing is played: the squad stays as set
    Ttym& user = club(w, 1);
    // The lengths sit on the borders of the wording: 1 week has its own form, 8 is still told in
    // weeks, and 9 becomes a serious injury of 2 months.
    const std::pair<int, int> injuries[] = {{2, 1}, {3, 8}, {4, 9}};
    for (const auto& [slot, weeks] : injuries) {
        user.players[size_t(slot)].playedToday = 1;
        user.players[size_t(slot)].injury = int8_t(weeks);
    }
    user.players[5].playedToday = 1;
    user.players[5].leagueBan = 2;
    user.players[6].leagueBan = 1;  // did not play
    advanceDay(w);
    std::vector<std::string> news(w.inbox.rbegin(), w.inbox.rend());
    auto has = [&](const std::string& text) {
        return std::find(news.begin(), news.end(), text) != news.end();
    };
    const auto name = [&](int slot) { return playerDisplayName(user.players[size_t(slot)].name.str()); };
    EXPECT_TRUE(has(name(2) + " se v zápase zranil. Nebude moci nastoupit po dobu jednoho týdne."));
    EXPECT_TRUE(has(name(3) + " se v zápase zranil. Nebude moci nastoupit po dobu 8 týdnů."));
    EXPECT_TRUE(has(name(4) + " se v zápase vážně zranil. Nebude moci nastoupit po dobu 2 měsíců."));
    EXPECT_TRUE(has(name(5) + " nesmí pro karty nastoupit v 2 ligových zápasech."));
    // Slot 6 is banned but did not play today, so his name must not appear in any message.
    for (const std::string& n : news) EXPECT_EQ(n.find(name(6)), std::string::npos);
}

TEST(DayAdvance, ANationalDayWithoutARoundOnlyMovesOn) {
    World& w = buildSeasonWorld({"r", "x", "k"});
    w.nationalLeague = makeCup("r", 11, 1, {}, {});
    w.calendar[0].matchday = 0;  // 11 rounds start on the second national day
    Ttym& t = club(w, 2);
    // A condition of 50 would bring an injury and a form of 0 a new draw if the usual overnight
    // work ran. Both stay as they are, so this day does no more than move the index.
    t.players[4].condition = 50;
    t.players[4].form = 0;
    advanceDay(w);
    EXPECT_EQ(w.dayIndex, 1);
    EXPECT_EQ(t.players[4].condition, 50);
    EXPECT_EQ(t.players[4].form, 0);
    EXPECT_EQ(t.players[4].injury, 0);
}

TEST(DayAdvance, TheMarketShareIsPaidOnceWhenTheClubSeasonEnds) {
    World& w = buildSeasonWorld({"x", "x", "euro", "euro", "k"});
    // Every club gets a different share, so club 3's increase of 3000 can only be its own share,
    // paid once. Four steps cross both the start of the tournament and the arrival of the last
    // day.
    for (int i = 1; i <= 4; ++i) club(w, i).cupShare = 1000 * i;
    club(w, 1).stadiumFund = 40'000;
    const int64_t money = club(w, 3).money;
    const auto finance = club(w, 3).finance;
    for (int day = 0; day < 4; ++day) advanceDay(w);
    EXPECT_EQ(club(w, 3).money, money + 3000);  // before the tournament, not again before "k"
    // The share goes straight to the account and is not booked on any finance line.
    EXPECT_EQ(club(w, 3).finance, finance);
    // The end counts the stadium fund, as the start does.
    EXPECT_EQ(w.seasons[0].moneyEnd, club(w, 1).money + scaleByLeague(40'000));
    ASSERT_FALSE(w.inbox.empty());
    EXPECT_EQ(std::count(w.inbox.begin(), w.inbox.end(),
                         "Za účast v kontinentálních pohárech jste obdrželi tržní podíl 1,000€."),
              1);
}

TEST(DayAdvance, LoansEndOnceMoreWhenTheLastDayComes) {
    World& w = buildSeasonWorld({"x", "x", "k"});
    Thrac& p = club(w, 2).players[20];
    p.loanClubName = "FK Dolni";
    p.loanClubKey = kLowerKeys[0];
    // One loan match is still open, so the first step leaves the player in place. The second
    // brings the last day, and slot 20 then holds someone else.
    p.loanMatches = 1;
    const std::string name = p.name.str();
    advanceDay(w);
    EXPECT_EQ(club(w, 2).players[20].name.str(), name);
    advanceDay(w);
    EXPECT_EQ(w.dayIndex, 2);
    EXPECT_NE(club(w, 2).players[20].name.str(), name);
}

TEST(DayAdvance, RoundScreensAndTheWaitScreen) {
    World& w = buildSeasonWorld({"l", "l", "l", "k"});
    ScopedScriptedPort port;
    rng().setSeed(4);
    advanceDay(w);  // the user plays: fixtures, then results
    ASSERT_EQ(port.rounds.size(), 2u);
    EXPECT_EQ(port.rounds[0].cupId, "l");
    // His match and its results restore the short wait, and the business step keeps it.
    EXPECT_EQ(port.waitScreenModes, (std::vector<int>{0, 0, 0}));
    // Without a match of his own the user gets no fixtures screen, so the count grows by one
    // instead of two.
    w.userNotPlayingToday = true;
    advanceDay(w);  // only the results, which close by themselves over their own picture
    EXPECT_EQ(port.rounds.size(), 3u);
    EXPECT_EQ(port.waitScreenModes.size(), 5u);  // the match and the business step, not the results
    w.userNotPlayingToday = false;
    // Batch simulation shows no rounds at all, and the count stays at 3.
    w.simulationMode = true;
    advanceDay(w);
    EXPECT_EQ(port.rounds.size(), 3u);
    EXPECT_EQ(club(w, 1).players[5].condition, 100);
}

TEST(DayAdvance, OtherConfederationsClubRoundsAreShownOnlyInTheirFinalStage) {
    for (const int stage : {0, 1}) {
        World& w = buildSeasonWorld({"x", "x", "k"});
        auto cup = makeCup("afc", 1, 0, {}, {});
        // With two stages, index 1 is the final one. The same cup is run at stage 0, where nothing
        // may be shown, and at stage 1, where its results appear once.
        cup->info.stages.resize(2, cup->info.stages[0]);
        cup->data.stages.resize(2);
        cup->info.organiser = "afc";
        w.clubCups.push_back(std::move(cup));
        w.calendar[0].code = "afc";
        w.calendar[0].cupIndex = 0;
        w.calendar[0].stageIndex = int8_t(stage);
        // With no match for the user, only the results screen can appear, so the expected count is
        // 1 and not 2.
        w.userNotPlayingToday = true;
        ScopedScriptedPort port;
        advanceDay(w);
        EXPECT_EQ(port.rounds.size(), stage == 1 ? 1u : 0u) << stage;
    }
}

}  // namespace
}  // namespace kvr::test
