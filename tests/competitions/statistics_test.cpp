// Competition statistics: scorers, goalkeepers, grades and attendance, their order, and the
// all-star team with its message.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <random>

#include "competition_fixtures.h"
#include "competitions/cup.h"
#include "core/error.h"
#include "support/error_text.h"
#include "world/collation.h"
#include "world/formatting.h"

namespace kvr {
namespace {

using testing::quota;
using testing::stage;

// Checks how a cup turns played matches into ordered lists of scorers, goalkeepers, grades and
// attendance, and how an all-star team is made from such lists. The helpers build a match and a
// two-stage competition; matches are added first, then the lists are sorted, and only then are
// rows read by position. Several tests skip the matches and fill the lists straight from row texts
// with parseBestRowText. The fixture sets up a small world for each test and resets it afterwards.
// The remembered order of names outlives a single cup, so the test about it empties that store
// before counting.
struct Player {
    const char* name;
    // One letter. A B row feeds the goalkeeper list; a full all-star team takes one B, three O,
    // four Z and three U.
    const char* position;
    // 0 means the player was not graded: he gets no row in the marks, so he cannot pull an average
    // down.
    int grade;
};

// A played match of national teams `home` and `away` (ids of the small world) with line-ups and
// scorers (name, minute).
Tzps played(int home, int away, int hg, int ag, const std::vector<Player>& homeSide,
            const std::vector<Player>& awaySide,
            const std::vector<std::pair<const char*, int>>& homeGoals = {},
            const std::vector<std::pair<const char*, int>>& awayGoals = {}, int attendance = 5000) {
    Tzps m;
    // Attendance doubles as the sign of a played match: tests below write 0 for an unplayed one.
    // The default of 5000 therefore makes the match count as played.
    m.attendance = attendance;
    m.venueName = "Stadion " + std::to_string(home);
    // Sides are numbered 1 and 2, so slot 0 of these three arrays is only filler that lets s index
    // them directly.
    const int ids[3] = {0, home, away};
    const std::vector<Player>* sides[3] = {nullptr, &homeSide, &awaySide};
    const std::vector<std::pair<const char*, int>>* goals[3] = {nullptr, &homeGoals, &awayGoals};
    for (int s = 1; s <= 2; ++s) {
        m.teams[size_t(s)].teamId = ids[s];
        // Team ids start at 1 and country codes at 0: team 1 gets the code of country 0.
        m.teams[size_t(s)].name = "Zeme " + testing::testCountryCode(ids[s] - 1);
        m.teams[size_t(s)].country = testing::testCountryCode(ids[s] - 1);
        m.teams[size_t(s)].goals = int8_t(s == 1 ? hg : ag);
        for (size_t j = 0; j < sides[s]->size(); ++j) {
            // Line-up rows start at 1 as well, so the first player given lands in row 1 and row 0
            // stays untouched.
            TMatchLineupRow& row = m.sides[size_t(s)].lineup[j + 1];
            row.name = (*sides[s])[j].name;
            row.position = (*sides[s])[j].position;
            row.nation = testing::testCountryCode(ids[s] - 1);
            row.grade = int8_t((*sides[s])[j].grade);
        }
        for (size_t k = 0; k < goals[s]->size(); ++k) {
            // Scorer k and minute k must share an index, because the two arrays are parallel. The
            // minute is what later separates a shoot-out goal (121) from one in play.
            m.teams[size_t(s)].scorers[k + 1] = (*goals[s])[k].first;
            m.teams[size_t(s)].scorerMinutes[k + 1] = int8_t((*goals[s])[k].second);
        }
    }
    return m;
}

// Stage 0 has six rounds and is the main stage; stage 1 is a single-round final fed by stage 0.
// The final's quota repeats the id passed in, so the link between the stages holds for whatever id
// a test picks.
TCupInfo twoRoundCup(const std::string& id = "euro", bool national = true) {
    TCupInfo c;
    c.id = id;
    c.name = "Turnaj";
    c.national = national;
    c.mainStage = 0;
    c.stages = {stage("skupiny", "Skupiny", 6, 1, {quota("repre", "x", 4)}),
                stage("finale", "Finále", 1, 0, {quota(id, "skupiny", 2, 1)})};
    return c;
}

class Statistics : public ::testing::Test {
  protected:
    // Six teams cover the ids 1 to 3 that the matches use.
    void SetUp() override { testing::setUpNationalTeamWorld(6); }
    void TearDown() override { resetWorld(); }
};

TEST_F(Statistics, GoalsGradesAndGoalkeepersAddUpPerPlayer) {
    // The id matters here: this national competition gets an attendance row, while the national
    // "euro" in the next test gets none.
    auto cup = TCup::Create(world(), twoRoundCup("q1", true));
    const std::vector<Player> a = {
        {"Petr ,Brankar", "B", 6}, {"Jan ,Utocnik", "U", 9}, {"Lada ,Lavicka", "Z", 0}};
    const std::vector<Player> b = {{"Karel ,Chytac", "B", 7}, {"Ota ,Obrance", "O", 5}};
    // A hat-trick and a shoot-out goal (not counted); a match of a team without a real squad.
    cup->addMatchStatistics(
        world(), 0,
        played(1, 2, 4, 1, a, b,
               {{"Jan ,Utocnik", 10}, {"Jan ,Utocnik", 30}, {"Jan ,Utocnik", 80}, {"Jan ,Utocnik", 121}},
               {{"Ota ,Obrance", 50}}));
    // Team 1 now plays away, so its rows must be found again and added to, whichever side it is
    // on. The home side's keeper name starts with a comma and a number, which marks the
    // placeholder squad; X ,Y beside him gets no grade row either.
    cup->addMatchStatistics(world(), 0, played(3, 1, 0, 0, {{",1. Brankář", "B", 6}, {"X ,Y", "U", 6}}, a));
    cup->sortStatistics();

    ASSERT_EQ(cup->data.scorers.size(), 2u);
    EXPECT_EQ(cup->data.scorers[0].name.str(), "Jan ,Utocnik");
    // Four goals were entered for him, but the one in minute 121 is left out, which gives 3.
    EXPECT_EQ(cup->data.scorers[0].value, 3);
    // The count does not follow the goals: it stays 1 after three goals in one match and a second
    // match without any.
    EXPECT_EQ(cup->data.scorers[0].count, 1);
    EXPECT_EQ(cup->data.scorers[0].position.str(), "U");
    // Grades: only graded players; the placeholder side is never counted.
    EXPECT_EQ(cup->data.marks.size(), 4u);
    EXPECT_EQ(cup->data.marks[0].name.str(), "Jan ,Utocnik");
    // Grades are summed, not averaged: 9 + 9 = 18 over 2 matches. The average of 9.00 used for the
    // order is worked out from the two numbers.
    EXPECT_EQ(cup->data.marks[0].value, 18);
    EXPECT_EQ(cup->data.marks[0].count, 2);
    // One goal conceded in two matches heads the keepers; four in one comes after.
    ASSERT_EQ(cup->data.goalkeepers.size(), 2u);
    EXPECT_EQ(cup->data.goalkeepers[0].name.str(), "Petr ,Brankar");
    // Goals conceded come from the opponent's score: 1 in the first match and 0 in the second. The
    // order is by average, 1 / 2 = 0.50 before 4 / 1 = 4.00, lowest first.
    EXPECT_EQ(cup->data.goalkeepers[0].value, 1);
    EXPECT_EQ(cup->data.goalkeepers[0].count, 2);
    EXPECT_EQ(cup->data.goalkeepers[1].value, 4);
    // A qualification counts home attendance (its stage has more than one round).
    ASSERT_EQ(cup->data.attendances.size(), 1u);
    EXPECT_EQ(cup->data.attendances[0].name.str(), "Stadion 1");
    // Attendance uses the same row type as players: the venue stands in the name and "_" in place
    // of a position. The second match, at Stadion 3 with the placeholder side at home, added no
    // row.
    EXPECT_EQ(cup->data.attendances[0].position.str(), "_");
}

TEST_F(Statistics, AttendanceOnlyWhereItMeansSomething) {
    const std::vector<Player> a = {{"A ,A", "B", 6}}, b = {{"B ,B", "B", 6}};
    struct Case {
        const char* id;
        bool national;
        int stage;
        // Whether the two matches leave an attendance row. With the same matches in each case,
        // only the id, the national flag and the stage can change the outcome.
        bool counted;
    } cases[] = {{"chl", false, 0, true},  {"chl", false, 1, false},  // a single-round stage
                 {"euro", true, 0, false}, {"qeu", true, 0, true},
                 {"p", false, 0, false},   {"esu", false, 0, false}};
    for (const Case& c : cases) {
        auto cup = TCup::Create(world(), twoRoundCup(c.id, c.national));
        cup->addMatchStatistics(world(), c.stage, played(1, 2, 1, 0, a, b));
        // Team 1 is at home again, so both matches share the venue "Stadion 1" and must merge into
        // one row: 5000 + 7000 = 12000 over 2 matches.
        cup->addMatchStatistics(world(), c.stage, played(1, 3, 1, 0, a, b, {}, {}, 7000));
        EXPECT_EQ(cup->data.attendances.size(), c.counted ? 1u : 0u) << c.id << c.stage;
        // Without a counted match the list is empty, so row 0 may be read only in the counted
        // cases.
        if (c.counted) {
            EXPECT_EQ(cup->data.attendances[0].value, 12000);
            EXPECT_EQ(cup->data.attendances[0].count, 2);
        }
    }
}

// The lists keep the order the sort of (text, key) pairs gives: the key as text, ties by the row's
// whole text under the collation ignoring case ("ch" after "h", accents after plain letters).
TEST_F(Statistics, ListsSortAsTheirTextPairs) {
    // The names are near twins that differ in case, an accent, "ch" against "h" or a suffix, so
    // that ties are settled by fine points of the collation.
    const char* names[] = {"Jan ,Chalupa", "Jan ,Hora",   "jan ,hora",     "Jan ,Horá", "Ivo ,Čech",
                           "Ivo ,Cech",    "Ivo ,Dvořák", "Ivo ,Dvorak*2", "A ,B",      "Áda ,B"};
    // A fixed seed gives the same rows on every run, so a failure can be repeated.
    std::mt19937 random(3);
    for (int round = 0; round < 20; ++round) {
        TCup cup;
        for (int i = 0; i < 40; ++i) {
            TBestRow row;
            row.name = names[random() % 10];
            row.position = std::string(1, "BOZU"[random() % 4]);
            row.nation = random() % 2 ? "CZE" : "SVK";
            row.teamId = int32_t(random() % 5);
            row.count = int32_t(1 + random() % 8);
            // Values cluster around multiples of half the count to make equal averages common.
            // With factor 6, a count of 4 gives 12 and a count of 8 gives 24, both 3.00 when the
            // last term is 0.
            row.value = int32_t(random() % 9) * row.count / 2 + int32_t(random() % 3);
            cup.data.marks.push_back(row);
            cup.data.goalkeepers.push_back(row);
            cup.data.scorers.push_back(row);
        }
        // Builds the reference order independently of sortStatistics. Scorers are keyed by goals
        // alone, the other lists by value / count with two decimals. The keys are compared as
        // text, so they are zero-padded; otherwise "10" would come before "9".
        auto expected = [](const TBestArray& list, bool goals, bool reversed) {
            std::vector<TsortItemStr> items;
            for (const TBestRow& r : list)
                items.push_back({bestRowText(r), zeroPadNumberText(goals ? intToText(r.value)
                                                                         : formatRatio2(r.value, r.count))});
            sortPairsByKey(items);
            std::vector<std::string> texts;
            for (const auto& item : items) texts.push_back(item.key);
            // Reversing the finished list turns the ties round too, so equal keys end up in
            // descending text order. Sorting by a descending key alone would not give the same
            // result.
            if (reversed) std::reverse(texts.begin(), texts.end());
            return texts;
        };
        // The reference is taken before the cup sorts, so both sorts start from the same row
        // order. That can matter for rows that differ only in case.
        const auto marks = expected(cup.data.marks, false, true);
        const auto keepers = expected(cup.data.goalkeepers, false, false);
        const auto scorers = expected(cup.data.scorers, true, true);
        cup.sortStatistics();
        auto texts = [](const TBestArray& list) {
            std::vector<std::string> out;
            for (const TBestRow& r : list) out.push_back(bestRowText(r));
            return out;
        };
        // Whole row texts are compared, so a row that keeps its place but has a field mixed up
        // with another row's also fails.
        EXPECT_EQ(texts(cup.data.marks), marks);
        EXPECT_EQ(texts(cup.data.goalkeepers), keepers);
        EXPECT_EQ(texts(cup.data.scorers), scorers);
    }
    // Averages round as "%.2f" does: 57 / 8 = 7.125 is written 7.12, 7.13 comes first.
    TCup cup;
    cup.data.marks = {parseBestRowText("A ,A;Z;1;57;8;CZE"), parseBestRowText("B ,B;Z;1;713;100;CZE")};
    cup.sortStatistics();
    EXPECT_EQ(cup.data.marks[0].name.str(), "B ,B");
}

TEST_F(Statistics, RowTextsRoundTrip) {
    // The fields are name, position, team id, value, count and nation, in that order; value comes
    // before count, so 35;5 is an average of 7.00.
    const TBestRow row = parseBestRowText("Jan ,Novák;Z;12;35;5;CZE");
    EXPECT_EQ(row.name.str(), "Jan ,Novák");
    EXPECT_EQ(row.teamId, 12);
    EXPECT_EQ(row.value, 35);
    EXPECT_EQ(row.count, 5);
    EXPECT_EQ(bestRowText(row), "Jan ,Novák;Z;12;35;5;CZE");
    // Four fields instead of six are refused, and the error quotes the whole text.
    EXPECT_EQ(test::errorText([] { parseBestRowText("a;b;1;2"); }), "Chybný řádek statistiky: 'a;b;1;2'");
}

// The sorts remember the order of the names they meet; a season change forgets the names the ended
// season did not sort, and the lists still sort as before.
TEST_F(Statistics, SeasonChangeForgetsNamesNoSortMet) {
    // Each row gets the same 3 goals and the same other fields, so only the name can decide the
    // order. The cup is gone when the call returns; the names counted below are kept outside it.
    auto tied = [](std::vector<const char*> names) {
        TCup cup;
        for (const char* name : names)
            cup.data.scorers.push_back(parseBestRowText(std::string(name) + ";U;1;3;2;CZE"));
        cup.sortStatistics();
        std::vector<std::string> order;
        for (const TBestRow& r : cup.data.scorers) order.push_back(r.name.str());
        return order;
    };
    // Two changes without sorts empty what earlier tests left.
    forgetUnsortedNameOrders();
    forgetUnsortedNameOrders();
    // The counts below are absolute, so the test stops here if names are left over.
    ASSERT_EQ(sortedNameOrderCount(), 0u);

    // Scorers come highest first, equal goals in the collation's order reversed.
    const std::vector<std::string> all = {"Jan ,Chalupa", "Jan ,Hora", "Ivo ,Čech", "Ivo ,Cech"};
    EXPECT_EQ(tied({"Jan ,Chalupa", "Ivo ,Čech", "Jan ,Hora", "Ivo ,Cech"}), all);
    EXPECT_EQ(sortedNameOrderCount(), 4u);
    forgetUnsortedNameOrders();  // all four were sorted in the season that ended
    EXPECT_EQ(sortedNameOrderCount(), 4u);

    // Only two of the four remembered names are sorted in this season, so the next change drops
    // the other two and the count falls from 4 to 2.
    EXPECT_EQ(tied({"Jan ,Hora", "Ivo ,Čech"}), (std::vector<std::string>{"Jan ,Hora", "Ivo ,Čech"}));
    forgetUnsortedNameOrders();
    EXPECT_EQ(sortedNameOrderCount(), 2u);
    // A forgotten name comes back with the same order.
    EXPECT_EQ(tied({"Jan ,Chalupa", "Ivo ,Čech", "Jan ,Hora", "Ivo ,Cech"}), all);
    EXPECT_EQ(sortedNameOrderCount(), 4u);
    // The first call still keeps all four, since they were just sorted; the second finds no sort
    // since the first and drops them.
    forgetUnsortedNameOrders();
    forgetUnsortedNameOrders();
    EXPECT_EQ(sortedNameOrderCount(), 0u);
}

// Candidates: goalkeepers and field players by grade (with the matches the competition asks for).
struct AllStarCase {
    const char* name;
    int defenders, midfielders, forwards;
    // The letter before the colon becomes the position and the text from the third character on
    // becomes the name.
    std::vector<const char*> scorers;   // "Z:name" or "U:name", most goals first
    std::vector<const char*> expected;  // slots 1..11 (empty: no team)
};

TEST_F(Statistics, AllStarTeamFromTheCandidatesAndTheScorers) {
    // A team needs three defenders, so the first case gives none. In the last case Z4 and U3 move
    // to the front of their lines through their goals, although both stand last among the
    // candidates of their position. U1 takes slot 11 while the scorer U2 is left out.
    const AllStarCase cases[] = {
        {"two defenders", 2, 4, 3, {}, {}},
        {"no scorers", 3, 4, 3, {}, {"G0", "O0", "O1", "O2", "Z0", "Z1", "Z2", "Z3", "U0", "U1", "U2"}},
        {"scoring midfielder and forwards",
         3,
         5,
         4,
         {"U:U3", "Z:Z4", "U:U0", "U:U2"},
         {"G0", "O0", "O1", "O2", "Z4", "Z0", "Z1", "Z2", "U3", "U0", "U1"}},
    };
    for (const AllStarCase& c : cases) {
        TCup cup;
        cup.info.id = "euro";
        cup.data.allStarKeepers = {parseBestRowText("G0;B;1;7;1;AAA")};
        // Candidates share one grade, so their place in the list ranks them. The team id is i + 2,
        // which gives O0 club 2, the number checked at the end.
        auto add = [&](const char* position, int n) {
            for (int i = 0; i < n; ++i)
                cup.data.allStarPlayers.push_back(
                    parseBestRowText(fmt::sprintf("%s%d;%s;%d;7;1;AAA", position, i, position, i + 2)));
        };
        add("O", c.defenders);
        add("Z", c.midfielders);
        add("U", c.forwards);
        for (const char* s : c.scorers)
            cup.data.scorers.push_back(parseBestRowText(fmt::sprintf("%s;%c;9;1;1;AAA", s + 2, s[0])));
        // A leftover from an earlier team: where no team can be made, the old name must be wiped
        // and not merely left alone.
        cup.data.allStars.players[1].name = "old";
        cup.announceAllStarTeam(world());
        if (c.expected.empty()) {
            EXPECT_TRUE(cup.data.allStars.players[1].name.empty()) << c.name;
            continue;
        }
        EXPECT_EQ(cup.data.allStars.key.str(), "all-stars");
        for (size_t k = 0; k < c.expected.size(); ++k)
            EXPECT_EQ(cup.data.allStars.players[k + 1].name.str(), c.expected[k])
                << c.name << " slot " << k + 1;
        // In a team slot, value carries the club id and not a grade.
        EXPECT_EQ(cup.data.allStars.players[2].value, 2);  // the club of O0
    }
}

TEST_F(Statistics, CandidatesNeedTheMatchesOfTheStage) {
    struct Case {
        const char* id;
        int mainStage, stage, round, rounds;
        // The fewest matches a player needs. The league cases show the step: 9 rounds played ask
        // for none, 10 ask for 5, and 15 ask for 7, half rounded down.
        int minimum;
    } cases[] = {{"l", 0, 0, 9, 30, 0},  {"l", 0, 0, 10, 30, 5}, {"l", 0, 0, 15, 30, 7},
                 {"n", 2, 3, 0, 1, 2},   {"n", 1, 5, 0, 1, 3},   {"chl", 1, 2, 0, 2, 6},
                 {"chl", 1, 1, 0, 6, 0}, {"qeu", 0, 1, 0, 6, 0}};
    for (const Case& c : cases) {
        TCup cup;
        cup.info.id = c.id;
        cup.info.mainStage = int8_t(c.mainStage);
        for (int s = 0; s < 6; ++s) cup.info.stages.push_back(stage(fmt::format("s{}", s), "S", 1, 0, {}));
        // The order of these two lines matters where the main stage is also the tested one: the
        // league case must end with 30 rounds, not 6.
        cup.info.stages[size_t(c.mainStage)].rounds = 6;
        cup.info.stages[size_t(c.stage)].rounds = c.rounds;
        cup.data.stages.resize(6);
        // Earlier stages are marked completed so that the tested one is the current stage.
        for (int s = 0; s < c.stage; ++s) cup.data.stages[size_t(s)].completed = true;
        // The current round: the first with an unplayed match (the stage must be full: no rows).
        for (int r = 0; r < c.rounds; ++r) {
            Tzps m;
            // With round 9, rounds 0 to 8 are played and round 9 is the first open one.
            m.attendance = r < c.round ? 100 : 0;
            cup.data.stages[size_t(c.stage)].rounds.push_back({m});
        }
        // The average is 6 throughout and only the number of matches differs, so a missing row can
        // only be due to the minimum. P0 has no matches at all and is still expected where the
        // minimum is 0.
        for (int count = 0; count <= 8; ++count)
            cup.data.marks.push_back(
                parseBestRowText(fmt::sprintf("P%d;Z;1;%d;%d;AAA", count, 6 * count, count)));
        cup.collectAllStarCandidates();
        size_t expected = 0;
        // Each true comparison adds 1: a minimum of 5 leaves the counts 5, 6, 7 and 8, so 4 rows.
        for (int count = 0; count <= 8; ++count) expected += count >= c.minimum;
        EXPECT_EQ(cup.data.allStarPlayers.size(), expected) << c.id << " round " << c.round;
    }
}

TEST_F(Statistics, TheFinalAllStarTeamIsAnnouncedOnce) {
    World& w = world();
    // The user has club 4 and country AAB. Rows meant as his carry both, so the same rows serve
    // the club cases and the national ones.
    w.currentLeague.country = "AAB";
    w.userTeamSlot = 1;
    w.leagueTeams[1].id = 4;
    struct Case {
        bool national;
        int players;  // of the user's club or country in the team
        const char* text;
    } cases[] = {
        {false, 0, nullptr},
        {false, 1, "Váš hráč Petr Hráč0 figuruje ve finálním All-star týmu soutěže Turnaj"},
        {false, 3,
         "Váši hráči Petr Hráč0, Petr Hráč1 a Petr Hráč2 figurují ve finálním All-star týmu "
         "soutěže Turnaj"},
        {true, 1, "Reprezentant Petr Hráč0 figuruje ve finálním All-star týmu soutěže Turnaj"},
        {true, 2, "Reprezentanti Petr Hráč0 a Petr Hráč1 figurují ve finálním All-star týmu soutěže Turnaj"}};
    for (const Case& c : cases) {
        auto cup = TCup::Create(w, twoRoundCup("euro", c.national));
        std::vector<std::string> messages;
        cup->setMessageCallback([&](const std::string& text) { messages.push_back(text); });
        for (TStageData& s : cup->data.stages) s.completed = true;
        // The final needs a match with an attendance; completed flags alone do not bring the
        // message, as the end of the loop shows.
        cup->data.stages[1].rounds = {{played(1, 2, 1, 0, {}, {})}};
        cup->data.allStarKeepers = {parseBestRowText("Petr ,Hráč0;B;4;7;1;AAB")};
        for (int i = 0; i < 10; ++i) {
            // The keeper is already one of the user's players, so only players - 1 more are
            // needed: with 3, these are Hráč1 and Hráč2.
            const bool ours = i < c.players - 1;
            cup->data.allStarPlayers.push_back(parseBestRowText(fmt::sprintf(
                "Petr ,Hráč%d;%c;%d;7;1;%s", i + 1, "OOOZZZZUUU"[i], ours ? 4 : 5, ours ? "AAB" : "AAC")));
        }
        // For the case without own players the keeper must be swapped for a stranger too.
        if (c.players == 0) cup->data.allStarKeepers[0] = parseBestRowText("Petr ,Hráč0;B;5;7;1;AAC");
        cup->announceAllStarTeam(w);
        // A null text stands for no message. Otherwise the list must hold exactly one, with the
        // names in slot order and their inner comma removed.
        if (c.text)
            EXPECT_EQ(messages, std::vector<std::string>{c.text});
        else
            EXPECT_TRUE(messages.empty());
        // Before the final is played there is no message.
        messages.clear();
        // The stage stays marked completed, so only the missing attendance can hold the message
        // back.
        cup->data.stages[1].rounds[0][0].attendance = 0;
        cup->announceAllStarTeam(w);
        EXPECT_TRUE(messages.empty());
    }
}

}  // namespace
}  // namespace kvr
