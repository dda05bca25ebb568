/*
 * Runs processLeagueRound on a small world and checks what a round does besides the matches:
 * planned changes to players, injuries, player values, prize money and the season's record. Each
 * test builds its own world, sets the day and a few fields, processes the round and reads the
 * fields back. dayIndex counts from 0, so index 1 is round 2 and index 5 is the last of the six
 * rounds. Clubs of the user's league are reached through club(), while teams of other leagues live
 * in teamStore and develop by slightly different rules.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/random.h"
#include "season/day_fixtures.h"
#include "season/league_round.h"
#include "world/money.h"
#include "world/strength.h"
#include "world/team_store.h"

namespace kvr::test {
namespace {

// Six league days: the league of four clubs plays six rounds.
World& sixRounds() {
    World& w = buildSeasonWorld({"l", "l", "l", "l", "l", "l", "k"});
    return w;
}

TEST(LeagueRound, AScheduledGainWaitsForAFitRoundButNotBeyondTheLast) {
    World& w = sixRounds();
    Thrac& p = club(w, 2).players[6];
    // The pair holds the round and the field to raise: true stands for fs, false for ts. Entries
    // start at index 1.
    p.plannedGains[1] = {2, true};
    p.plannedGains[2] = {6, false};
    const int fs = p.fs, ts = p.ts;
    w.dayIndex = 1;  // round 2
    p.injury = 2;
    processLeagueRound(w);
    EXPECT_EQ(p.fs, fs);
    // The gain is not lost to the injury: its round moves from 2 to 3, and it is applied there
    // once the player is fit.
    EXPECT_EQ(p.plannedGains[1].round, 3);
    w.dayIndex = 2;
    p.injury = 0;
    processLeagueRound(w);
    EXPECT_EQ(p.fs, fs + 1);
    w.dayIndex = 5;  // the last round: applied even when injured
    p.injury = 3;
    processLeagueRound(w);
    EXPECT_EQ(p.ts, ts + 1);
}

TEST(LeagueRound, AnFsDropThatCannotFallFallsOnTs) {
    World& w = sixRounds();
    Thrac& a = club(w, 2).players[6];
    Thrac& b = club(w, 2).players[7];
    // 3 is the floor for both values. The drop aimed at a.fs is taken from a.ts instead, 20 to 19,
    // while b stands at the floor in both and loses nothing.
    a.fs = 3;
    a.ts = 20;
    a.plannedDrops[1] = {1, true};
    b.fs = 3;
    b.ts = 3;
    b.plannedDrops[1] = {1, true};
    processLeagueRound(w);
    EXPECT_EQ(a.fs, 3);
    EXPECT_EQ(a.ts, 19);
    EXPECT_EQ(b.fs, 3);
    EXPECT_EQ(b.ts, 3);
}

TEST(LeagueRound, OtherLeaguesDevelopWhileInjuredUpToTheFirstUnusedEntry) {
    World& w = sixRounds();
    Ttym& stored = w.teamStore.at(kLowerKeys[0])->editTeam();
    Thrac& p = stored.players[4];
    // In the user's league this injury would put the gain off to a later round; in a stored team
    // it must not.
    p.injury = 5;
    p.plannedGains[1] = {1, true};
    p.plannedGains[3] = {1, false};  // behind an unused entry: never reached
    const int fs = p.fs, ts = p.ts;
    processLeagueRound(w);
    EXPECT_EQ(p.fs, fs + 1);
    EXPECT_EQ(p.ts, ts);
}

// A round walks only the stored players it has listed with a planned change: an edit or a replaced
// team after that list was made must still count.
TEST(LeagueRound, OtherLeaguesSeeSquadsChangedBetweenRounds) {
    World& w = sixRounds();
    processLeagueRound(w);  // round 1
    Thrac& edited = w.teamStore.at(kLowerKeys[0])->editTeam().players[4];
    edited.plannedGains[1] = {2, true};
    // This is a copy of the stored team, so its planned drop reaches the store through putTeam.
    // The edit above works on the stored player directly.
    Ttym replaced = w.teamStore.at(kLowerKeys[1])->team();
    replaced.players[5].plannedDrops[1] = {2, false};
    // ts has to be read before the std::move below, after which the contents of replaced can no
    // longer be relied on.
    const int fs = edited.fs, ts = replaced.players[5].ts;
    putTeam(w, std::move(replaced));
    w.dayIndex = 1;  // round 2
    processLeagueRound(w);
    EXPECT_EQ(edited.fs, fs + 1);
    EXPECT_EQ(w.teamStore.at(kLowerKeys[1])->team().players[5].ts, ts - 1);
}

// The other leagues' changes still reach the national squad's pool and the user's shortlist.
TEST(LeagueRound, OtherLeaguesTellThePoolAndTheShortlistOfTheirChanges) {
    World& w = sixRounds();
    Ttym& pooled = w.teamStore.at(kLowerKeys[0])->editTeam();
    Thrac& a = pooled.players[4];
    a.plannedGains[1] = {1, true};
    // The row repeats the player's name, position, age and club so that his change can be matched
    // to it. Its fs is a separate copy, which the round must raise as well.
    TRepreHrac row;
    row.name = a.name;
    row.position = a.position;
    row.age = a.age;
    row.clubTeamId = pooled.id;
    row.fs = a.fs;
    // The chain below would send any unknown letter to the forwards, so the letter is checked
    // first.
    ASSERT_TRUE(a.position == "O" || a.position == "Z" || a.position == "U" || a.position == "B");
    Trepre& squad = w.countries[0].squad;
    TRepreHracArray& pool = a.position == "B"   ? squad.goalkeepers
                            : a.position == "O" ? squad.defenders
                            : a.position == "Z" ? squad.midfielders
                                                : squad.forwards;
    pool.push_back(row);
    Ttym& watched = w.teamStore.at(kLowerKeys[1])->editTeam();
    Thrac& b = watched.players[5];
    b.plannedGains[1] = {1, false};
    w.shortlist.push_back({watched.id, b.name, b.position, b.age});
    const int fs = a.fs, ts = b.ts;
    // Emptied so that the letter found at the end must come from this round.
    w.inbox.clear();
    processLeagueRound(w);
    EXPECT_EQ(a.fs, fs + 1);
    EXPECT_EQ(pool.back().fs, fs + 1);
    EXPECT_EQ(b.ts, ts + 1);
    EXPECT_TRUE(std::any_of(w.inbox.begin(), w.inbox.end(), [](const std::string& n) {
        return n.find("Sledovaný hráč") != std::string::npos;
    }));
}

TEST(LeagueRound, TheLastRoundPaysTheTableAndRestsEveryone) {
    World& w = sixRounds();
    SaleSlot& listing = club(w, 2).sales[1];  // a bare listing ends with the season's market
    listing.player = club(w, 2).players[20].name;
    listing.state = 1;
    listing.price = 100000;
    // Places are set by hand and equal the slots, so the prize for place i can be read from club
    // i.
    for (int i = 1; i <= 4; ++i) club(w, i).position = int8_t(i);
    std::array<int64_t, 5> before{};
    for (int i = 1; i <= 4; ++i) before[size_t(i)] = club(w, i).money;
    Thrac& senior = club(w, 3).players[5];
    Thrac& lent = club(w, 3).players[6];  // away on loan: his "injury" counts the loan's matches
    senior.injury = 3;
    senior.condition = 40;
    lent.injury = 3;
    lent.value = encodeLeagueLoan(2);
    w.dayIndex = 5;
    processLeagueRound(w);
    EXPECT_EQ(club(w, 2).sales[1].state, 0);
    const int64_t last = club(w, 4).money - before[4];
    EXPECT_GT(last, 0);
    // Prizes are multiples of the last one: if fourth place earned 100, the others would get 400,
    // 300 and 200. Comparing balances works because the prize is the one movement of money in this
    // call.
    for (int i = 1; i <= 4; ++i) {
        const int64_t prize = club(w, i).money - before[size_t(i)];
        EXPECT_EQ(prize, last * (5 - i)) << i;
        EXPECT_EQ(club(w, i).finance[financePrizeMoney], prize);
    }
    // The break takes one match off the injury and restores full condition. For the lent player
    // the same field is the loan's counter, so the rest must leave it alone.
    EXPECT_EQ(senior.injury, 2);
    EXPECT_EQ(senior.condition, 100);
    EXPECT_EQ(lent.injury, 3);
    ASSERT_FALSE(w.inbox.empty());
    // rfind with position 0 can match at the start alone, which makes this a starts-with test.
    EXPECT_EQ(w.inbox.back().rfind("Za umístění na 1. místě ligy jste obdrželi ", 0), 0u);
}

TEST(LeagueRound, TrainingInjuriesNeedSomeoneFitToHurt) {
    World& w = sixRounds();
    Ttym& t = club(w, 2);
    // Only goalkeepers and the injured in the reserves' group; two injured players keep the rest
    // of the squad from field injuries altogether.
    Ttym base = t;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        // Every seed starts from a fresh copy of the squad, so injuries do not carry over from one
        // round to the next.
        t = base;
        for (int s = 1; s <= kSquadSize; ++s)
            if (s != 1 && !t.players[size_t(s)].name.empty()) t.players[size_t(s)].position = "B";
        t.players[1].injury = 4;  // an injured goalkeeper: no goalkeeper injury either
        rng().setSeed(seed);
        w.dayIndex = 0;
        processLeagueRound(w);
        // Slot 1 is left out because its player was injured by hand above.
        for (int s = 2; s <= kSquadSize; ++s) ASSERT_EQ(t.players[size_t(s)].injury, 0) << seed << " " << s;
    }
    int hurt = 0;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        t = base;
        rng().setSeed(seed);
        processLeagueRound(w);
        for (int s = 1; s <= kSquadSize; ++s) hurt += t.players[size_t(s)].injury > 0;
    }
    // 300 rounds at one in ten give about 30 injuries, so a limit of 10 leaves a wide margin for
    // chance.
    EXPECT_GT(hurt, 10);  // one chance in ten a round for a fit squad
}

TEST(LeagueRound, ValuesClimbTowardAHigherLeagueOverFortyRounds) {
    World& w = sixRounds();
    Thrac& p = club(w, 2).players[8];
    // The player is put one level below the league his club plays in, which starts the climb.
    p.level = 2;
    p.valueRounds = 0;
    processLeagueRound(w);
    EXPECT_EQ(p.valueRounds, 1);
    // The step is a fortieth of the gap between the two levels in whole numbers: a gap of 100000
    // gives 2500, one of 39 gives 0. A negative gap counts as 0, so the move cannot lower his
    // value.
    EXPECT_EQ(p.valueStep, std::max(0, playerValue(1, p.fs, p.ts) - playerValue(2, p.fs, p.ts)) / 40);
    // Skips to the end of the climb: the next round is the fortieth, which sets the new level and
    // clears both the counter and the step.
    p.valueRounds = 39;
    processLeagueRound(w);
    EXPECT_EQ(p.level, 1);
    EXPECT_EQ(p.valueRounds, 0);
    EXPECT_EQ(p.valueStep, 0);
}

TEST(LeagueRound, TheSeasonKeepsTheTableAndTheBestPlayers) {
    World& w = sixRounds();
    TCupData& data = w.leagueCup->data;
    data.stages[0].groups[0].rows[0] = {club(w, 3).id, 9, 3, 0, 0, 7, 1};
    // Seven scorers with 10 down to 4 goals, two more than the season's list keeps.
    for (int i = 0; i < 7; ++i) {
        TBestRow scorer;
        scorer.name = "Strelec ,Cislo" + std::to_string(i);
        scorer.teamId = club(w, 2).id;
        scorer.value = 10 - i;
        data.scorers.push_back(scorer);
    }
    // Both average 10.0, as 40 / 4 and 50 / 5, so the number of graded matches is what separates
    // them later.
    TBestRow few{"Malo ,Zapasu", "Z", "ABC", club(w, 2).id, 40, 4};
    TBestRow many{"Hodne ,Zapasu", "Z", "ABC", club(w, 2).id, 50, 5};
    data.marks = {few, many};
    processLeagueRound(w);
    const Tsezona& season = w.seasons[0];
    ASSERT_EQ(season.leagueTable.size(), 4u);
    EXPECT_EQ(season.leagueTable[0].teamId, club(w, 3).id);
    EXPECT_EQ(season.leagueTable[0].goals, "7:1");
    EXPECT_EQ(season.awardLists[0].size(), 5u);
    EXPECT_EQ(season.awardLists[0][0].text, "10");
    ASSERT_EQ(season.awardLists[1].size(), 2u);      // round 1 of the league: any count qualifies
    EXPECT_EQ(season.awardLists[1][0].text, "10.");  // 10.0 keeps three characters
    // From the tenth round on five graded matches are needed.
    for (TMatchArray& round : data.stages[0].rounds)
        for (Tzps& m : round) m.attendance = 1000;
    data.stages[0].rounds.resize(12, data.stages[0].rounds[0]);
    w.leagueCup->info.stages[0].rounds = 12;
    // Ten rounds now count as played and two are still to come. That brings in the limit of five:
    // the player with four graded matches drops out and the one with five stays.
    for (size_t r = 10; r < 12; ++r)
        for (Tzps& m : data.stages[0].rounds[r]) m.attendance = 0;
    processLeagueRound(w);
    ASSERT_EQ(w.seasons[0].awardLists[1].size(), 1u);
    EXPECT_EQ(w.seasons[0].awardLists[1][0].name, "Hodne ,Zapasu");
}

}  // namespace
}  // namespace kvr::test
