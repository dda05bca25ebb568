/*
 * Exercises the day of play from the small rules up to the whole run: bans counted after matches,
 * line-ups repaired before them, generated names, condition, and finally a full round. The tests
 * build a small world from a list of day codes, and calendar entry 0 is the day under test.
 * Suspension tests work on a club object passed in directly, while line-up tests put clubs into
 * matchTeams and look there for the result. The last two tests run playCompetitionDay with a
 * scripted port that records the windows it would open.
 */
#include <gtest/gtest.h>

#include "core/random.h"
#include "season/competition_day.h"
#include "season/day_fixtures.h"
#include "world/scripted_ui_port.h"

namespace kvr::test {
namespace {

TEST(CountSuspensions, BansByTheDaysCompetition) {
    struct Case {
        const char* code;
        int8_t cupIndex;
        // Only the league rows use tally. It stands beside the season total in yellows, so the 8th
        // yellow can be told from the 4th although both rows have a tally of 4.
        int8_t yellows, tally, reds, ban;  // the counters of the day's competition before
        // A list, because a red card may cost one match or two; the check is membership, not
        // equality.
        std::vector<int8_t> bans;          // possible bans after
    };
    const Case cases[] = {
        {"l", -1, 4, 4, 0, 0, {1}},      // the 4th league yellow
        {"l", -1, 8, 4, 0, 0, {2}},      // the 8th
        {"l", -1, 4, 4, 1, 0, {1, 2}},   // a red card overrides the yellows
        {"l", -1, 3, 3, 0, 2, {1}},      // a ban counted down
        {"chl", 0, 3, 0, 0, 0, {1}},     // the third continental yellow
        {"chl", 0, 2, 0, 1, 0, {1, 2}},  // a continental red
        {"n", -1, 3, 0, 0, 1, {1}},      // cup: down to 0, then a new ban for the third yellow
    };
    for (const Case& c : cases) {
        World& w = buildSeasonWorld({c.code, "l", "k"});
        w.calendar[0].cupIndex = c.cupIndex;
        // A copy, so the counters are set and read on this object and not on the club kept in the
        // world.
        Ttym team = club(w, 2);
        Thrac& p = team.players[6];
        const std::string code = c.code;
        // Points at the one ban counter that the day's code governs. It is filled before the call
        // and read after it; a code other than "l" and "n" falls to the continental counter.
        int8_t* ban = code == "l" ? &p.leagueBan : code == "n" ? &p.cupBan : &p.continentalBan;
        if (code == "l") {
            p.leagueYellows = c.yellows;
            p.leagueYellowTally = c.tally;
            p.leagueRedTally = c.reds;
        } else if (code == "n") {
            p.cupYellows = c.yellows;
            p.cupReds = c.reds;
        } else {
            p.continentalYellows = c.yellows;
            p.continentalReds = c.reds;
        }
        *ban = c.ban;
        countSuspensions(w, team, w.calendar[0]);
        EXPECT_NE(std::find(c.bans.begin(), c.bans.end(), *ban), c.bans.end())
            << code << " ban " << int(*ban);
        // Holds for every row: the league red row starts at 1 and must end at 0, so one card is
        // not punished again on the next day.
        EXPECT_EQ(p.leagueRedTally, 0);
        // A tally of 4 is used up by the ban, also when a red card overrides the yellows. The row
        // with 3 is left out because it has not reached the limit.
        if (code == "l" && c.tally > 3) {
            EXPECT_EQ(p.leagueYellowTally, 0);
        }
    }
}

// The same three yellows that bring a ban in the last row of the table above bring none here, as
// this club is outside the user's league.
TEST(CountSuspensions, ACupBanNeedsAClubOfTheUsersLeague) {
    World& w = buildSeasonWorld({"n", "k"});
    Ttym other;
    findTeam(kLowerKeys[0], other);
    other.players[3].cupYellows = 3;
    countSuspensions(w, other, w.calendar[0]);
    EXPECT_EQ(other.players[3].cupBan, 0);
}

TEST(CountSuspensions, ANationalInjuryLastsToTheNextNationalMatchAtMost) {
    for (const bool nextNational : {true, false}) {
        World& w = buildSeasonWorld({"r", nextNational ? "r" : "l", "k"});
        Ttym team = club(w, 2);
        // Six is far above either result, so a plain countdown to 5 would fail. The injury is cut
        // to 1 when the next day is national too, and to 0 when a league day follows.
        team.players[2].injury = 6;
        team.players[2].playedToday = 1;
        team.players[3].sentOffInMatch = true;
        team.players[3].playedToday = 1;
        team.players[14].unavailable = 2;  // did not play
        countSuspensions(w, team, w.calendar[0]);
        EXPECT_EQ(team.players[2].injury, nextNational ? 1 : 0);
        EXPECT_EQ(team.players[3].unavailable, 1);
        EXPECT_EQ(team.players[14].unavailable, 1);
    }
}

TEST(PrepareAiLineups, AnInjuredGoalkeeperWithoutAReserveMakesWayForAYouth) {
    World& w = buildSeasonWorld({"l", "k"});
    w.matchTeams[1] = club(w, 2);
    w.matchTeams[2] = club(w, 3);
    Ttym& t = w.matchTeams[1];
    t.players[20].position = "Z";  // no goalkeeper among the reserves
    t.players[1].injury = 3;
    t.players[1].unavailable = 3;
    // Remembered before the call, because the injured man is moved to another slot.
    const std::string keeper = t.players[1].name.str();
    prepareAiLineups(w);
    // The youth takes the injured man's place; the fit keeper of the bench may go in goal first.
    const int slot = t.players[1].name.str().back() == '*' ? 1 : 12;
    const Thrac& youth = t.players[size_t(slot)];
    // The star at the end of a name marks a generated youth. If slot 1 holds none, slot 12 must,
    // and the test stops here when neither does.
    ASSERT_EQ(youth.name.str().back(), '*');
    EXPECT_EQ(youth.position, "B");
    EXPECT_EQ(youth.value, 3);
    EXPECT_TRUE(youth.age == 17 || youth.age == 18);
    EXPECT_EQ(youth.nation, "ABC");
    EXPECT_EQ(youth.career.size(), 1u);
    // The fixture squad fills slots 1 to 24, so the displaced keeper lands in the first free one.
    EXPECT_EQ(t.players[25].name.str(), keeper);
    EXPECT_GT(youth.shirtNumber, 0);
}

// The youth's skills are the team's average less ten plus 0..4, never below the skill scale.
TEST(PrepareAiLineups, AYouthsSkillsStayOnTheScale) {
    // With an average of 12 the base is 2 and the range 2 to 6. With 8 the base is -2, so -2 to 2
    // is cut to 0 to 2; with 4 even the top, -2, ends at 0.
    const struct {
        int8_t skill;         // every player's FS and TS, so the team's average
        int32_t least, most;  // the youth's FS and TS
    } cases[] = {{0, 0, 0}, {4, 0, 0}, {8, 0, 2}, {10, 0, 4}, {12, 2, 6}, {30, 20, 24}, {50, 40, 44}};
    for (const auto& c : cases) {
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            World& w = buildSeasonWorld({"l", "k"});
            w.matchTeams[1] = club(w, 2);
            w.matchTeams[2] = club(w, 3);
            Ttym& t = w.matchTeams[1];
            // Named players all get the same skill, which makes the average exact; empty slots are
            // left alone.
            for (Thrac& p : t.players)
                if (!p.name.empty()) p.fs = p.ts = c.skill;
            t.players[20].position = "Z";  // no goalkeeper among the reserves
            t.players[1].injury = 3;
            t.players[1].unavailable = 3;
            // Seeded after the world is built, so the draws of the youth start from a known state.
            rng().setSeed(seed);
            prepareAiLineups(w);
            const int slot = t.players[1].name.str().back() == '*' ? 1 : 12;
            const Thrac& youth = t.players[size_t(slot)];
            ASSERT_EQ(youth.name.str().back(), '*') << int(c.skill);
            for (int32_t skill : {int32_t(youth.fs), int32_t(youth.ts), int32_t(youth.career[0].fs)}) {
                EXPECT_GE(skill, c.least) << int(c.skill) << " seed " << seed;
                EXPECT_LE(skill, c.most) << int(c.skill) << " seed " << seed;
            }
        }
    }
}

TEST(PrepareAiLineups, AFullSquadFieldsItsAbsentPlayer) {
    World& w = buildSeasonWorld({"l", "k"});
    w.matchTeams[1] = club(w, 2);
    Ttym& t = w.matchTeams[1];
    // Fills the squad to its limit with men who are not goalkeepers, so there is neither a
    // substitute nor a free slot for a youth. Each copy gets its own name.
    for (int s = 25; s <= kSquadSize; ++s) {
        t.players[size_t(s)] = t.players[24];
        t.players[size_t(s)].name = "Navic ,Hrac" + std::to_string(s);
        t.players[size_t(s)].position = "Z";
    }
    t.players[20].position = "Z";
    t.players[1].injury = 2;
    t.players[1].condition = 40;
    const std::string keeper = t.players[1].name.str();
    prepareAiLineups(w);
    EXPECT_EQ(t.players[1].name.str(), keeper);
    // With nobody to replace him the keeper is made fit to play: injury 2 becomes 0 and condition
    // 40 becomes 100.
    EXPECT_EQ(t.players[1].injury, 0);
    EXPECT_EQ(t.players[1].condition, 100);
}

TEST(PrepareAiLineups, ANationalTeamFieldsItsAbsentPlayerRatherThanAYouth) {
    World& w = buildSeasonWorld({"r", "k"});
    w.matchTeams[1] = club(w, 2);
    Ttym& t = w.matchTeams[1];
    // An id above the club count is what makes this copy count as a national team.
    t.id = w.clubTeamCount + 5;  // not a club
    t.players[20].position = "Z";
    t.players[1].injury = 2;
    const std::string keeper = t.players[1].name.str();
    prepareAiLineups(w);
    EXPECT_EQ(t.players[1].name.str(), keeper);
    EXPECT_EQ(t.players[1].injury, 0);
    // Still 24, although there was room for a youth.
    EXPECT_EQ(playerCount(t), 24);
}

TEST(PrepareAiLineups, TheUsersTeamIsHisOwnExceptInBatchSimulation) {
    World& w = buildSeasonWorld({"l", "k"});
    for (const bool simulation : {false, true}) {
        w.simulationMode = simulation;
        // Copied afresh in each pass, so the second does not start from a line-up the first has
        // changed.
        w.matchTeams[1] = club(w, 1);
        w.matchTeams[1].players[2].injury = 2;
        const std::string injured = w.matchTeams[1].players[2].name.str();
        prepareAiLineups(w);
        // Normally the injured man must still be in slot 2; in batch simulation another must have
        // taken his place.
        EXPECT_EQ(w.matchTeams[1].players[2].name.str() == injured, !simulation);
    }
}

TEST(GeneratedNames, ANameAnyPlayerHoldsIsNeverGivenAgain) {
    World& w = buildSeasonWorld({"l", "k"});
    TJmena& lists = *w.nameLists["abc"];
    // One first name and one surname leave a single combination, which forces the clash below.
    lists.firstNames = {"Ota"};
    lists.surnames = {"Lhotský"};
    EXPECT_EQ(uniqueGeneratedPlayerName(w, "ABC"), "Ota ,Lhotský*");
    // Giving the name to a player of another club is what makes it taken.
    club(w, 3).players[24].name = "Ota ,Lhotský*";
    const std::string again = uniqueGeneratedPlayerName(w, "ABC");
    EXPECT_NE(again, "Ota ,Lhotský*");
    // A prefix test: the new name must begin with the taken one and, by the check above, go on
    // after it.
    EXPECT_EQ(again.rfind("Ota ,Lhotský*", 0), 0u);
}

TEST(ExpectedCondition, ReservesAreFreshAndStartersTired) {
    Random r(5);
    EXPECT_EQ(expectedCondition(25, 14, r), 100);
    // The result is random, so fifty draws are held to bounds. The keeper may reach 100, the
    // veteran may not.
    for (int i = 0; i < 50; ++i) {
        const double keeper = expectedCondition(30, 1, r);
        const double veteran = expectedCondition(38, 5, r);
        EXPECT_GT(keeper, 80);
        EXPECT_LE(keeper, 100);
        EXPECT_GT(veteran, 40);
        EXPECT_LT(veteran, 100);
    }
}

// Club i at home to club j: the league's first round of the fixture world.
TEST(PlayCompetitionDay, ARoundIsPlayedWrittenBackAndRecorded) {
    World& w = buildSeasonWorld({"l", "l", "k"});
    ScopedScriptedPort port;
    rng().setSeed(321);
    // Entry 0 stays unused so that indexes match the club numbers 1 to 4.
    std::array<int64_t, 5> tickets{};
    for (int i = 1; i <= 4; ++i) tickets[size_t(i)] = club(w, i).finance[financeTickets];
    playCompetitionDay(w, *w.leagueCup);
    EXPECT_TRUE(port.boxes.empty());
    ASSERT_EQ(port.teamScreens.size(), 1u);  // the user's line-up before his match
    EXPECT_TRUE(port.teamScreens[0].request.preMatch);
    for (const Tzps& m : w.leagueCup->data.stages[0].rounds[0]) {
        EXPECT_GE(m.attendance, 10);
        const int home = m.teams[1].teamId, away = m.teams[2].teamId;
        for (int i = 1; i <= 4; ++i) {
            const Ttym& c = club(w, i);
            // Ticket money goes to the home side only: its total must rise above the sum noted
            // before the round, and the visitors' must stay equal.
            if (c.id == home) {
                EXPECT_GT(c.finance[financeTickets], tickets[size_t(i)]);
            }
            if (c.id == away) {
                EXPECT_EQ(c.finance[financeTickets], tickets[size_t(i)]);
            }
        }
    }
    // Read from the world's clubs, not from matchTeams, so it proves that the match teams were
    // written back.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(club(w, i).players[1].leagueMatches, 1);
    EXPECT_TRUE(w.matchTeams[1].name.empty());
    EXPECT_FALSE(w.competitionDayBusy);
}

TEST(PlayCompetitionDay, AFixtureThatCouldNotBePlayedIsReported) {
    World& w = buildSeasonWorld({"l", "l", "k"});
    w.simulationMode = true;
    // The message numbers the fixture by this index: entry 1 is reported as "1. zapas".
    w.leagueCup->data.stages[0].rounds[0][1].teams[1].teamId = 0;  // a fixture without its home team
    ScopedScriptedPort port;
    playCompetitionDay(w, *w.leagueCup);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].title, "Problem v soutezi");
    EXPECT_EQ(port.boxes[0].button3, "Pozor");
    EXPECT_EQ(port.boxes[0].text.rfind("Vypada to ze 1. zapas souteze 1. liga Abcie se neodehral.", 0), 0u);
    // Batch simulation shows no line-up screen, unlike the round above.
    EXPECT_TRUE(port.teamScreens.empty());
}

}  // namespace
}  // namespace kvr::test
