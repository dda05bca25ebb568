/*
 * Checks what a finished match does to the teams: updateTeamsAfterMatch returns players to their
 * kick-off slots, grades them, adds to their sums and updates the user's season records, and
 * matchGrade is also tried alone. No match is played here; the fixture fills in the teams, the
 * kick-off names and who took part, and a test writes the score, crowd or calendar by hand before
 * the update.
 */
#include <gtest/gtest.h>

#include <set>

#include "match/match_fixtures.h"
#include "season/day_fixtures.h"
#include "season/post_match.h"
#include "world/lookups.h"

namespace kvr::test {
namespace {

// An engine on the world's match: the user's club (slot 1) at home against club 2.
struct PostMatch {
    World& w = buildSeasonWorld({"l", "l", "k"});
    Random random{7};
    // Initialised from the members above, so it must stay declared after them.
    MatchEngine engine{random, w.matchTeams, w.currentMatch};
    PostMatch() {
        w.matchTeams[1] = club(w, 1);
        w.matchTeams[2] = club(w, 2);
        w.currentMatch.teams[1].teamId = w.matchTeams[1].id;
        w.currentMatch.teams[2].teamId = w.matchTeams[2].id;
        for (int side = 1; side <= 2; ++side)
            for (int s = 1; s <= 16; ++s) {
                engine.kickOffTeams[size_t(side)][size_t(s)].name =
                    w.matchTeams[size_t(side)].players[size_t(s)].name;
                // Slots 1 to 11 count as having played; 12 to 16 are on the bench and get a
                // kick-off name only.
                if (s <= 11) w.matchTeams[size_t(side)].players[size_t(s)].playedToday = 1;
            }
    }
    // Raises the goal count first and uses it as the index, so the first scorer lands at 1 and the
    // lists stay in step with the count.
    void goals(int side, std::initializer_list<std::pair<const char*, int>> list) {
        TMatchTeam& t = w.currentMatch.teams[size_t(side)];
        for (const auto& [name, minute] : list) {
            ++t.goals;
            t.scorers[size_t(t.goals)] = name;
            t.scorerMinutes[size_t(t.goals)] = int8_t(minute);
        }
    }
};

TEST(PostMatch, PlayersReturnToTheirKickOffSlotsAndAStrangerFillsTheOpenSlot) {
    PostMatch f;
    Ttym& home = f.w.matchTeams[1];
    const std::string starter = home.players[3].name.str(), sub = home.players[13].name.str();
    std::swap(home.players[3], home.players[13]);  // a substitution moved them
    // A player the kick-off snapshot does not know stands where slot 7's man was.
    const std::string seven = home.players[7].name.str();
    home.players[7].name = "Cizi ,Hrac";
    updateTeamsAfterMatch(f.engine, f.w);
    EXPECT_EQ(home.players[3].name.str(), starter);
    EXPECT_EQ(home.players[13].name.str(), sub);
    EXPECT_EQ(home.players[7].name.str(), "Cizi ,Hrac");
    for (int s = 1; s <= 16; ++s) EXPECT_FALSE(home.players[size_t(s)].name.empty()) << s;
    // Slot 0 means not found: the man the stranger replaced is not brought back from the kick-off
    // names.
    EXPECT_EQ(playerSlotByName(home, seven), 0);
}

// The grades one player can get over many draws.
std::set<int32_t> gradesOver(PostMatch& f, int side, const Thrac& p, int32_t average = -1) {
    std::set<int32_t> grades;
    for (int seed = 1; seed <= 400; ++seed) {
        f.random.setSeed(uint32_t(seed));
        // Without a given average the player is measured against his own mean of fs and ts, so he
        // stands right at the average.
        grades.insert(matchGrade(f.engine, side, p, average >= 0 ? average : (p.fs + p.ts) / 2));
    }
    return grades;
}

// A goal in minute 121 belongs to the shoot-out: the score reads 1:0, yet the grades run from 5 to
// 7 as in a draw. Moved to minute 80, the same goal makes a win and the range shifts up by one.
TEST(PostMatch, AShootOutWinIsGradedAsADraw) {
    PostMatch f;
    Thrac p = f.w.matchTeams[1].players[5];
    p.fs = p.ts = 30;
    f.goals(1, {{"Jiny ,Hrac", 121}});
    EXPECT_EQ(gradesOver(f, 1, p), (std::set<int32_t>{5, 6, 7}));
    f.w.currentMatch.teams[1].scorerMinutes[1] = 80;  // the same 1:0 in play
    EXPECT_EQ(gradesOver(f, 1, p), (std::set<int32_t>{6, 7, 8}));
}

TEST(PostMatch, GradeFloorsAndCaps) {
    PostMatch f;
    Thrac p = f.w.matchTeams[1].players[10];
    p.fs = p.ts = 30;
    const std::string name = p.name.str();
    f.goals(2, {{"A", 10}, {"B", 20}, {"C", 30}, {"D", 40}, {"E", 50}, {"F", 60}, {"G", 70}});
    f.goals(1, {{name.c_str(), 11}, {name.c_str(), 12}, {name.c_str(), 13}});
    // The lowest grade over 400 seeds is checked, so the floor has to hold in the worst of those
    // draws.
    EXPECT_GE(*gradesOver(f, 1, p).begin(), 9);  // a hat-trick in a 3:7 defeat

    Thrac sentOff = f.w.matchTeams[1].players[4];  // weak, out of form, in the losing side
    sentOff.sentOffInMatch = true;
    sentOff.form = 0;
    sentOff.fs = sentOff.ts = 10;
    // The average of 30 is passed in because his own mean of 10 would hide how weak he is; even so
    // the grade stops at 3.
    EXPECT_EQ(*gradesOver(f, 1, sentOff, 30).begin(), 3);

    Thrac late = f.w.matchTeams[2].players[8];
    late.matchMinutes = "8";
    EXPECT_LE(*gradesOver(f, 2, late).rbegin(), 7);
    late.matchMinutes = "25";
    EXPECT_LE(*gradesOver(f, 2, late).rbegin(), 8);
    // Equality shows that 8 is really reached, so the cap after 25 minutes is looser than the 7
    // allowed after 8 minutes.
    EXPECT_EQ(*gradesOver(f, 2, late).rbegin(), 8);
}

// "l" adds the grade to the league sum and counts a league match, "euro" adds the grade only,
// "chl" does neither; the overall sum and match count grow for all three. Each code gets its own
// fixture because the sums accumulate.
TEST(PostMatch, LeagueGradeSumsCountOnLeagueAndTournamentDaysOnly) {
    for (const char* code : {"l", "euro", "chl"}) {
        PostMatch f;
        f.w.calendar[0].code = code;
        f.w.calendar[0].cupIndex = std::string(code) == "chl" ? 0 : -1;
        updateTeamsAfterMatch(f.engine, f.w);
        const Thrac& p = f.w.matchTeams[1].players[4];
        const int grade = f.w.currentMatch.sides[1].lineup[4].grade;
        EXPECT_GE(grade, 3);
        EXPECT_EQ(p.gradeSum, grade);
        EXPECT_EQ(p.leagueGradeSum, std::string(code) == "chl" ? 0 : grade) << code;
        EXPECT_EQ(p.leagueMatches, std::string(code) == "l" ? 1 : 0) << code;
        EXPECT_EQ(p.matches, 1);
        EXPECT_EQ(f.w.currentMatch.sides[1].lineup[14].grade, 0);  // on the bench all match
        // Slot 24 lies outside the 16 kick-off names, yet its squad match is counted.
        EXPECT_EQ(f.w.matchTeams[2].players[24].squadMatches, 1);
    }
}

TEST(PostMatch, TheUsersSeasonRecords) {
    PostMatch f;
    Tsezona& season = f.w.seasons[0];
    // Scores are given from the user's side. For an away match the team ids are swapped, which
    // puts the user's club in teams[2], and swapped back so that the next call starts from home
    // again.
    auto play = [&](int own, int other, int attendance, const char* venue, bool home) {
        f.w.currentMatch.teams[1].goals = int8_t(home ? own : other);
        f.w.currentMatch.teams[2].goals = int8_t(home ? other : own);
        f.w.currentMatch.attendance = attendance;
        f.engine.venueCode = venue;
        if (!home) std::swap(f.w.currentMatch.teams[1].teamId, f.w.currentMatch.teams[2].teamId);
        updateTeamsAfterMatch(f.engine, f.w);
        if (!home) std::swap(f.w.currentMatch.teams[1].teamId, f.w.currentMatch.teams[2].teamId);
    };
    play(0, 3, 15000, "", true);
    EXPECT_EQ(season.matchRecords[recordBiggestDefeat].value2, 3);
    play(1, 4, 18000, "", false);  // the same margin conceding more replaces it
    EXPECT_EQ(season.matchRecords[recordBiggestDefeat].value1, 1);
    play(2, 5, 21000, "n", true);  // equal margin, more conceded again, but neutral: no crowd record
    EXPECT_EQ(season.matchRecords[recordBiggestDefeat].value2, 5);
    play(0, 3, 30000, "", false);  // equal margin, fewer conceded: kept; away: no crowd record
    EXPECT_EQ(season.matchRecords[recordBiggestDefeat].value2, 5);
    EXPECT_EQ(season.matchRecords[recordHighestAttendance].value1, 15000);
    // The 2:5 match gives the 7 goals, so a neutral venue counts for this record though not for
    // the crowd.
    EXPECT_EQ(season.matchRecords[recordMostGoals].value1 + season.matchRecords[recordMostGoals].value2, 7);
}

}  // namespace
}  // namespace kvr::test
