/*
 * Checks how a season is judged with a rating from 1 (best) to 5, and the success percentages
 * recorded beside it. The league goal and the cup targets are first rated on their own, then
 * rateSeason combines them for a club or a national coach, and closeSeasonFigures stores the
 * result. Further tests derive percentages and best players from tables and played matches. The
 * fixture's tests work on the global world, with season() as its one season, so the user's slot,
 * the cups and the season entries must be in place before a rating is asked for.
 */
#include "season/season_rating.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "competitions/competition_fixtures.h"
#include "world/league.h"

namespace kvr {
namespace {

// With targetSet false the target number carries no meaning. What `reached` holds depends on the
// competition: a stage for cups, a table place for the friendly league "r", and 1 or 0 for a
// qualification made or missed.
TSeasonCupEntry entry(const char* id, int target, int reached, bool targetSet = true) {
    TSeasonCupEntry e;
    e.cupId = id;
    e.targetSet = targetSet;
    e.targetStage = int8_t(target);
    e.reached = int8_t(reached);
    return e;
}

// The stage count doubles as the value of `reached` that means the cup was won: 3 for a cup of
// stages 0 to 2. firstStageTeams sets the quota of the first stage, which gives the friendly
// league its size.
TCupInfo cupWithStages(const char* id, int stages, bool national = false, int firstStageTeams = 2) {
    TCupInfo info;
    info.id = id;
    info.national = national;
    info.organiser = "uefa";
    for (int s = 0; s < stages; ++s)
        info.stages.push_back(testing::stage(fmt::format("s{}", s), "Kolo", 1, 0,
                                             {testing::quota("x", "y", s == 0 ? firstStageTeams : 2)}));
    return info;
}

// The user's club in slot 1 of a top league of 20 clubs of "AAA" that relegates three, with two
// continental places for "chl" (index 0) and two for "eul" (index 1).
class SeasonRating : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::setUpNationalTeamWorld(2);
        World& w = world();
        Tliga& l = w.currentLeague;
        l.clubCount = 20;
        l.country = "AAA";
        l.relegated = 3;
        l.relegationTargets = "aaa2";
        l.cycles = 2;
        for (const char* id : {"chl", "eul"}) {
            TCupInfo info = cupWithStages(id, 6);
            // Replaces the neutral quota with league places of the country; without this the cups
            // would give no continental goals, and codes 10 and 11 would match no place.
            info.stages[0].quotas = {testing::quota("liga", "aaa", 2)};
            w.clubCups.push_back(TCup::Create(w, info));
        }
        w.userTeamSlot = 1;
        // season() indexes the first element directly, so it must exist before a test body runs.
        w.seasons.resize(1);
    }
    void TearDown() override { resetWorld(); }

    static Tsezona& season() { return world().seasons[0]; }
};

TEST_F(SeasonRating, LeagueGoalAgainstThePlaceReached) {
    const World& w = world();
    // Places of this league with tolerance 0: 1 champion, 2 "chl", 3-4 "eul", 5-6 top places, 7-13
    // mid-table, 14-17 avoiding relegation, 18-20 relegated.
    struct Case {
        // Rows read goal first, but leagueGoalRating takes the place first. Goal 10 with place 3
        // rates 3, because that place belongs to "eul", one competition lower; goal 11 with place
        // 2 rates 1, because "chl" is better than asked. Distance counts inside a zone too: with
        // the champion expected, mid-table place 7 rates 4 and place 8 rates 5.
        int goal, place, rating;
    } const cases[] = {
        {5, 1, 1},  {3, 1, 1},  {11, 1, 1},                           // champion, whatever the goal
        {5, 18, 4}, {3, 18, 5}, {1, 20, 5},                           // relegated
        {4, 10, 2}, {6, 10, 2}, {10, 2, 2},                           // the goal reached
        {11, 2, 1}, {10, 3, 3}, {10, 5, 3}, {10, 8, 4}, {10, 15, 5},  // a continental goal
        {1, 2, 2},  {1, 4, 3},  {1, 7, 4},  {1, 8, 5},                // champion expected
        {3, 2, 1},  {3, 9, 3},  {3, 11, 4}, {3, 15, 5},               // top places expected
        {4, 3, 1},  {4, 6, 2},  {4, 15, 4},                           // mid-table expected
        {5, 4, 1},  {5, 6, 1},  {5, 10, 2}, {5, 15, 2}, {6, 15, 3},  {6, 6, 1},  // staying up, surprise
        {7, 6, 3},                                                               // an unknown goal
    };
    for (const Case& c : cases)
        EXPECT_EQ(leagueGoalRating(w, c.place, c.goal), c.rating)
            << "goal " << c.goal << " place " << c.place;
}

TEST_F(SeasonRating, PromotionGoalInALowerLeague) {
    World& w = world();
    // Without the continental cups, promotion is the goal next below the title. With two clubs
    // promoted, place 2 just meets goal 2 and rates 2, the title rates 1, and places 3 and 4 miss
    // narrowly with 3.
    w.clubCups.clear();
    w.currentLeague.promotionTargets = "aaa1";
    w.currentLeague.promoted = 2;
    w.currentLeague.relegationTargets = "";
    const std::pair<int, int> placeRating[] = {{1, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 4}, {7, 4}, {8, 5}};
    for (const auto& [place, rating] : placeRating) EXPECT_EQ(leagueGoalRating(w, place, 2), rating) << place;
}

TEST_F(SeasonRating, CupTargetsAgainstTheStageReached) {
    struct Case {
        // Both functions get a cup of 6 stages, so reached 6 is a win. Passing the target gives 1
        // and meeting it gives 2, except that going out at stage 0 with target 0 gives 3. Being
        // three stages short (4, 1) gives 4, and four short (5, 1) gives 5. The scales part at (6,
        // 6): a required win is worth 2 in the national cup but 1 in a club competition.
        int target, reached, national, club;
    } const cases[] = {
        {0, 0, 3, 3}, {0, 1, 2, 2}, {2, 3, 1, 1}, {6, 6, 2, 1}, {3, 3, 2, 2},
        {6, 5, 2, 2}, {4, 3, 3, 3}, {4, 1, 4, 4}, {5, 1, 5, 5}, {6, 2, 5, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nationalCupRating(c.target, c.reached, 6), c.national) << c.target << "/" << c.reached;
        EXPECT_EQ(clubCompetitionRating(c.target, c.reached, 6), c.club) << c.target << "/" << c.reached;
    }
}

TEST_F(SeasonRating, ClubSeasonWeighsGoodCupRunsThreeTimes) {
    World& w = world();
    // The entry "n" counts because the season holds a national cup of that id; "xyz" below has no
    // such cup and is skipped.
    w.nationalCup = TCup::Create(w, cupWithStages("n", 6));
    struct Case {
        const char* what;
        int goal, place;
        // The league rating weighs 2 and a cup rating 1, or 3 for a club competition rated 1 or 2.
        // In the last row that is 2 + 5 + 6 + 3 = 16 over 9, or 1.78, rounded to 2. The rows for
        // "chl" without a target and for "xyz" keep the league's 3; if their failed run counted,
        // (6 + 5) / 3 would round to 4.
        std::vector<TSeasonCupEntry> cups;
        int rating;
    } const cases[] = {
        {"league alone", 4, 10, {}, 2},
        {"national cup without a target: round((2 x 2 + 3) / 3)", 4, 10, {entry("n", 0, 0, false)}, 2},
        {"an excellent cup run: round((2 x 3 + 3 x 1) / 5)", 6, 15, {entry("chl", 2, 4)}, 2},
        {"a failed cup run: round((2 x 3 + 5) / 3)", 6, 15, {entry("chl", 6, 1)}, 4},
        {"club competition without a target", 6, 15, {entry("chl", 6, 1, false)}, 3},
        {"entries of competitions the season does not hold", 6, 15, {entry("xyz", 6, 1)}, 3},
        {"everything: round((2 x 1 + 5 + 3 x 2 + 3 x 1) / 9)",
         1,
         1,
         {entry("n", 5, 0, false), entry("chl", 3, 3), entry("eul", 2, 3)},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.leagueTeams[1].position = int8_t(c.place);
        season().goal.code = int8_t(c.goal);
        season().cups = c.cups;
        EXPECT_EQ(rateSeason(w), c.rating);
    }
}

TEST_F(SeasonRating, NationalCoachSeason) {
    World& w = world();
    w.userTeamSlot = 25;
    // The season must belong to the national team, as the ratings below come from national entries
    // and not from a league place.
    season().teamId = w.countries[0].nationalTeamId;
    w.nationalLeague = TCup::Create(w, cupWithStages("r", 1, true, 10));
    w.worldCup = TCup::Create(w, cupWithStages("wc", 3, true));
    struct Case {
        const char* what;
        // For "r" without a target the place is measured against the 10 teams: 3rd gives 1, 5th
        // gives 2, 6th gives 3. For "qeu" a target of 1 means required, 2 fought for and 3 tried,
        // and it is rated though no cup of that id is set up. Entries weigh the same here: the
        // last row is (1 + 5) / 2 = 3, where a triple weight for the won tournament would give 2.
        std::vector<TSeasonCupEntry> cups;
        int rating;
    } const cases[] = {
        {"nothing rated", {entry("r", 0, 2, false)}, 3},
        {"friendly league of 10, no target, 5th", {entry("r", 0, 5)}, 2},
        {"friendly league of 10, no target, 3rd", {entry("r", 0, 3)}, 1},
        {"friendly league of 10, no target, 6th", {entry("r", 0, 6)}, 3},
        {"friendly league, target 3, 2nd", {entry("r", 3, 2)}, 2},
        {"friendly league, target 3, 6th", {entry("r", 3, 6)}, 4},
        {"qualification tried and made", {entry("qeu", 3, 1)}, 1},
        {"qualification fought for and made", {entry("qeu", 2, 1)}, 2},
        {"qualification required and missed", {entry("qeu", 1, 0)}, 5},
        {"qualification fought for and missed", {entry("qeu", 2, 0)}, 4},
        {"tournament won", {entry("wc", 2, 3)}, 1},
        {"tournament beyond the target", {entry("wc", 0, 2)}, 1},
        {"tournament target reached", {entry("wc", 1, 1)}, 2},
        {"tournament two stages short", {entry("wc", 2, 0)}, 4},
        {"tournament three stages short", {entry("wc", 3, 0)}, 5},
        {"won, then a required qualification missed", {entry("wc", 2, 3), entry("qeu", 1, 0)}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        season().cups = c.cups;
        EXPECT_EQ(rateSeason(w), c.rating);
    }
    w.nationalLeague.reset();
    season().cups = {entry("r", 0, 1)};
    // First place would otherwise rate 1, as 3rd place does above; 3 is the result when nothing
    // can be rated.
    EXPECT_EQ(rateSeason(w), 3);  // no friendly league to measure the place against
}

TEST_F(SeasonRating, TheLastDayWritesShareStrengthAndRating) {
    World& w = world();
    Ttym& user = w.leagueTeams[1];
    for (int s = 1; s <= 11; ++s) {
        user.players[size_t(s)].name = "Hráč " + std::to_string(s);
        // Fills slots 1 to 11 with one "B", four "O", four "Z" and two "U". With fs 30 and ts 31
        // for each player the strength averages 30.5, stored as text with two decimals.
        user.players[size_t(s)].position = s == 1 ? "B" : s <= 5 ? "O" : s <= 9 ? "Z" : "U";
        user.players[size_t(s)].fs = 30;
        user.players[size_t(s)].ts = 31;
    }
    user.pointsPercent = 42;
    user.position = 10;
    season().goal.code = 4;
    closeSeasonFigures(w);
    EXPECT_EQ(season().pointsPercent, 42);
    EXPECT_EQ(season().strengthEnd, "30.50");
    EXPECT_EQ(season().rating, 2);
}

// A league of `clubs` clubs, drawn, with `played` rounds played and the table rows given.
void playedLeague(int32_t clubs, int32_t played, const std::vector<TGroupRow>& rows, bool completed = false) {
    World& w = world();
    w.currentLeague.clubCount = clubs;
    // Set before the stage is built, because leagueRoundCount reads the club count and the cycles:
    // 4 clubs and 2 cycles make 6 rounds.
    w.currentLeague.cycles = 2;
    TCupInfo info;
    info.id = "l";
    info.stages = {testing::stage("liga", "Liga", leagueRoundCount(w.currentLeague), 1,
                                  {testing::quota("zeme", "aaa1", clubs)})};
    w.leagueCup = TCup::Create(w, info);
    TStageData& stage = w.leagueCup->data.stages[0];
    for (int32_t i = 1; i <= clubs; ++i) stage.teams.push_back({100 + i});
    stage.groups.resize(1);
    stage.groups[0].rows = rows;
    stage.rounds.assign(size_t(info.stages[0].rounds), TMatchArray(1));
    // An attendance above 0 marks a match as played. One match stands for its whole round, which
    // is enough to count rounds.
    for (int32_t r = 0; r < played; ++r) stage.rounds[size_t(r)][0].attendance = 1000;
    stage.completed = completed;
    w.teamKeys.resize(200);
    for (int32_t i = 1; i <= clubs; ++i) {
        const std::string key = "klub" + std::to_string(i);
        // A table row leads to its club through this chain: team id 100 + i, then the key, then
        // the club in slot i. The vector is enlarged first so that these ids are valid indexes.
        w.teamKeys[size_t(100 + i)] = key;
        w.leagueTeams[size_t(i)].key = key;
        w.leagueTeams[size_t(i)].id = 100 + i;
        // A stale value, so that a club the update passes over shows up as 55.
        w.leagueTeams[size_t(i)].pointsPercent = 55;
    }
}

TGroupRow tableRow(int32_t id, int32_t points, int32_t wins, int32_t draws, int32_t losses) {
    return {id, points, wins, draws, losses, 0, 0};
}

TEST_F(SeasonRating, SuccessRatesOfEvenOddAndCompletedLeagues) {
    World& w = world();
    // Even league of 4 after 2 rounds: 6 possible points each.
    playedLeague(4, 2,
                 {tableRow(103, 6, 2, 0, 0), tableRow(101, 4, 1, 1, 0), tableRow(102, 1, 0, 1, 1),
                  tableRow(104, 0, 0, 0, 2)});
    // Rows stand in table order, not slot order, so clubs must be found by id. 4 of 6 points is
    // 66.7, rounded to 67, and 1 of 6 is 16.7, rounded to 17; the season takes over the figure of
    // the user's slot 1.
    updateLeagueSuccessRates(w);
    EXPECT_EQ(w.leagueTeams[3].pointsPercent, 100);
    EXPECT_EQ(w.leagueTeams[1].pointsPercent, 67);
    EXPECT_EQ(w.leagueTeams[2].pointsPercent, 17);
    EXPECT_EQ(w.leagueTeams[4].pointsPercent, 0);
    EXPECT_EQ(season().pointsPercent, 67);

    // Odd league of 3 after 2 rounds: each club's own matches count (one sat out).
    playedLeague(3, 2, {tableRow(101, 4, 1, 1, 0), tableRow(102, 3, 1, 0, 1), tableRow(103, 0, 0, 0, 0)});
    updateLeagueSuccessRates(w);
    EXPECT_EQ(w.leagueTeams[1].pointsPercent, 67);
    EXPECT_EQ(w.leagueTeams[2].pointsPercent, 50);
    // No matches means no possible points; the result is 0 and not a division by zero.
    EXPECT_EQ(w.leagueTeams[3].pointsPercent, 0);

    // Completed league of 4 clubs, 2 cycles: 18 possible points.
    playedLeague(4, 6,
                 {tableRow(102, 9, 3, 0, 3), tableRow(101, 18, 6, 0, 0), tableRow(103, 0, 0, 0, 6),
                  tableRow(104, 1, 0, 1, 5)},
                 true);
    updateLeagueSuccessRates(w);
    EXPECT_EQ(w.leagueTeams[2].pointsPercent, 50);
    EXPECT_EQ(w.leagueTeams[1].pointsPercent, 100);
    // 1 of 18 points is 5.6, rounded to 6.
    EXPECT_EQ(w.leagueTeams[4].pointsPercent, 6);

    // Before the first round every club shows 0.
    playedLeague(4, 0,
                 {tableRow(103, 0, 0, 0, 0), tableRow(101, 0, 0, 0, 0), tableRow(102, 0, 0, 0, 0),
                  tableRow(104, 0, 0, 0, 0)});
    updateLeagueSuccessRates(w);
    for (int32_t i = 1; i <= 4; ++i) EXPECT_EQ(w.leagueTeams[size_t(i)].pointsPercent, 0);
}

// Lineups and scorers are given for the home side only and stored from index 1. The first name
// becomes the goalkeeper "B", the others "U". Goals are set apart from the scorers, so the two
// need not agree.
Tzps nationalMatch(int32_t home, int32_t away, int goalsHome, int goalsAway,
                   const std::vector<std::pair<std::string, int>>& homeLineup,
                   const std::vector<std::string>& scorers) {
    Tzps m;
    m.attendance = 20000;
    m.teams[1].teamId = home;
    m.teams[2].teamId = away;
    m.teams[1].goals = int8_t(goalsHome);
    m.teams[2].goals = int8_t(goalsAway);
    for (size_t k = 0; k < homeLineup.size(); ++k) {
        m.sides[1].lineup[k + 1].name = homeLineup[k].first;
        m.sides[1].lineup[k + 1].position = k == 0 ? "B" : "U";
        m.sides[1].lineup[k + 1].grade = int8_t(homeLineup[k].second);
    }
    for (size_t k = 0; k < scorers.size(); ++k) m.teams[1].scorers[k + 1] = scorers[k];
    return m;
}

TEST_F(SeasonRating, NationalCoachStatisticsAndPoints) {
    World& w = world();
    w.userTeamSlot = 25;
    w.leagueTeams[25].id = 1;
    w.nationalLeague = TCup::Create(w, cupWithStages("r", 1, true, 10));
    TStageData& stage = w.nationalLeague->data.stages[0];
    stage.rounds.resize(3);
    stage.rounds[0] = {nationalMatch(1, 2, 2, 0, {{"Brankář", 7}, {"Kanonýr", 8}}, {"Kanonýr", "Kanonýr"})};
    stage.rounds[1] = {
        nationalMatch(1, 2, 1, 1, {{"Brankář", 5}, {"Kanonýr", 6}, {"Nováček", 9}}, {"Cizinec"})};
    Tzps unplayed = nationalMatch(1, 2, 0, 0, {{"Brankář", 5}}, {});
    // Without attendance the 0:0 does not count; as a draw it would make 5 of 9 points and a third
    // match for the goalkeeper. The other match of this round does not involve team 1.
    unplayed.attendance = 0;
    stage.rounds[2] = {unplayed, nationalMatch(2, 3, 5, 0, {{"Jiný", 9}}, {"Jiný"})};
    season().cups = {entry("r", 0, 0)};
    // A leftover with 9 goals would beat the real best of 2, so the update has to start from empty
    // records.
    season().bestPlayers[bestTopScorer] = {"starý", 9, 9};

    updateNationalSeasonStats(w);
    EXPECT_EQ(season().pointsPercent, 67);  // 4 of 6 points
    const auto& best = season().bestPlayers;
    EXPECT_EQ(best[bestTopScorer].name, "Kanonýr");
    EXPECT_EQ(best[bestTopScorer].value1, 2);
    EXPECT_EQ(best[bestTopScorer].value2, 2);
    // One match graded 9 beats an average of 7 from 8 and 6, so a single appearance is enough
    // here.
    EXPECT_EQ(best[bestAverageGrade].name, "Nováček");
    EXPECT_EQ(best[bestAverageGrade].value1, 9);
    EXPECT_EQ(best[bestGoalkeeper].name, "Brankář");
    EXPECT_EQ(best[bestGoalkeeper].value1, 1);  // goals conceded
    EXPECT_EQ(best[bestGoalkeeper].value2, 2);

    // Competitions without a target are not counted.
    season().cups = {entry("r", 0, 0, false)};
    updateNationalSeasonStats(w);
    EXPECT_EQ(season().pointsPercent, 0);
    EXPECT_TRUE(season().bestPlayers[bestTopScorer].name.empty());
}

TEST(SeasonRatingText, WordsOfOneToFiveAndNothingElse) {
    const char* words[] = {"", "Vynikající", "Úspěšná", "Přijatelná", "Neúspěšná", "Katastrofální", ""};
    // Runs one step past both ends of the scale, where the text must be empty.
    for (int32_t r = 0; r <= 6; ++r) EXPECT_EQ(seasonRatingText(r), words[r]) << r;
    EXPECT_EQ(seasonRatingText(-1), "");
}

TEST_F(SeasonRating, AScorerWithoutAnAppearanceAddsNoRow) {
    TrepHracStatsArray list;
    addRepreStats(list, nationalMatch(1, 2, 1, 0, {{"Brankář", 6}}, {"Host"}), 1);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "Brankář");
    // For a goalkeeper this field counts goals conceded, and the home side conceded none. The goal
    // by "Host", who is not in the lineup, is dropped.
    EXPECT_EQ(list[0].goals, 0);
    EXPECT_TRUE(list[0].goalkeeper);
    // The away side: the home side's goals are his conceded ones.
    Tzps m = nationalMatch(1, 2, 3, 0, {}, {});
    m.sides[2].lineup[1] = {"Hostující brankář", "B", "AAB", 4};
    addRepreStats(list, m, 2);
    // The list is carried over from the first call, so the new goalkeeper is appended behind the
    // old one.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].goals, 3);
}

}  // namespace
}  // namespace kvr
