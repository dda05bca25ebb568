// The coefficient tables: the country ranking with its movement, places and running coefficient,
// and one country's clubs by season, computed without writing the world.
#include "competitions/coefficient_tables.h"

#include <gtest/gtest.h>

#include "competition_fixtures.h"
#include "core/error.h"
#include "world/world_state.h"

namespace kvr {
namespace {

using testing::quota;
using testing::stage;

// The cup is built by TCup::Create on the shared world, so that world must be set up first. The
// quotas passed in are what the country table turns into places for each rank.
std::unique_ptr<TCup> clubCup(const std::string& id, std::vector<TQuota> quotas = {}) {
    TCupInfo info;
    info.id = id;
    info.organiser = "uefa";
    info.stages = {stage("sk", "Skupiny", 6, 8, std::move(quotas))};
    return TCup::Create(world(), info);
}

class CoefficientTables : public ::testing::Test {
  protected:
    // The world has to be made before the cups, since setting it up starts with a reset. Rank 1
    // gets 4 places in chl and 2 in eul, rank 2 gets 3 in chl, and ecl gives none.
    void SetUp() override {
        testing::setUpNationalTeamWorld(55);
        World& w = world();
        w.baseYear = 2023;
        w.clubCups.push_back(clubCup("chl", {quota("liga", "1", 4), quota("liga", "2", 3)}));
        w.clubCups.push_back(clubCup("eul", {quota("liga", "1", 2)}));
        w.clubCups.push_back(clubCup("ecl"));
    }
    void TearDown() override { resetWorld(); }
};

TEST(CoefficientTexts, DecimalsMovementAndPages) {
    // Points are whole thousandths, shown with a decimal comma and no trailing zeros.
    EXPECT_EQ(shortestDecimal(1500), "1,5");
    EXPECT_EQ(shortestDecimal(2000), "2");
    EXPECT_EQ(shortestDecimal(125), "0,125");
    EXPECT_EQ(shortestDecimal(10), "0,01");
    EXPECT_EQ(shortestDecimal(0), "0");
    EXPECT_EQ(shortestDecimal(-2500), "-2,5");
    struct Case {
        int previous, rank, movement;
    } cases[] = {{9, 5, 1}, {6, 5, 2}, {5, 5, 3}, {5, 7, 4}, {5, 9, 5}, {0, 5, 0}};
    // A smaller rank number is a rise: 9 to 5 gives 1 and 6 to 5 gives 2, while 5 to 7 gives 4 and
    // 5 to 9 gives 5. A previous rank of 0 gives 0, not a fall.
    for (const Case& c : cases)
        EXPECT_EQ(coefficientMovement(c.previous, c.rank), c.movement) << c.previous << "->" << c.rank;
    // Three pages whatever the count; the last names the count even below 41.
    const struct {
        int32_t rows;
        const char* last;
    } pages[] = {{0, "41 - 0"}, {19, "41 - 19"}, {40, "41 - 40"}, {55, "41 - 55"}};
    for (const auto& c : pages)
        EXPECT_EQ(coefficientPageLabels(c.rows), (std::vector<std::string>{"1 - 20", "21 - 40", c.last}))
            << c.rows;
}

TEST_F(CoefficientTables, CountryRowsFromTheRecordsAndTheCompetitions) {
    World& w = world();
    // Country i gets 55 - i and a half in all six records, from 55.5 down to 1.5, so the ranking
    // follows the country index.
    for (size_t i = 0; i < w.countries.size(); ++i)
        w.countries[i].coefficients.assign(6, std::to_string(55 - i) + ".5");
    w.countries[1].coefficients = {"x", "1", "1", "1", "1", "1"};  // unranked
    w.countries[0].coefficientRank = 9;
    const CountryCoefficientTable t = countryCoefficientTable(w);
    EXPECT_EQ(t.ranking.size(), 54u);
    EXPECT_EQ(t.pageCaptions, (std::vector<std::string>{"1 - 20", "21 - 40", "41 - 54"}));
    ASSERT_EQ(t.heading.size(), 18u);
    EXPECT_EQ(t.heading[4], "17/18");
    EXPECT_EQ(t.heading[13], "22/23");
    EXPECT_EQ(t.heading[17], "23/24");
    // Five records fill columns 4 to 8 and add up in column 9: 5 x 55.5 = 277.5. The sixth stands
    // outside that sum, in column 13 under 22/23. The rise from rank 9 to 1 picks the first icon.
    const std::vector<std::string> first{
        "&ico_forma_1;", "1.", "#0", "Zeme AAA", "55,500", "55,500", "55,500", "55,500", "55,500",
        "277,500",       "4",  "2",  "0",        "55,500", "0",      "0",      "0",      "0,000"};
    EXPECT_EQ(t.rows[0], first) << "no club in this season's competitions: running coefficient 0";
    // With AAB unranked, AAC moves up to second and takes the 3 chl places of rank 2.
    EXPECT_EQ(t.rows[1][10], "3");
    EXPECT_EQ(t.rows[1][3], "Zeme AAC");

    // A missing competition is refused with its name.
    w.clubCups.pop_back();
    try {
        countryCoefficientTable(w);
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Nenalezen pohar: ecl");
    }
}

TEST_F(CoefficientTables, ClubsBySeasonWithTheBestMarkedAndTheWorldLeftAlone) {
    World& w = world();
    w.seasonIndex = 2;
    w.teamKeys.resize(60);
    // Points run by season from season 0, and the lists may differ in length. The totals 2000,
    // 3500 and 250 give the order 1, 0, 2, which are positions in this record, not team ids.
    w.countries[3].clubCoefficients = {{10, {0, 2000}}, {11, {1500, 2000}}, {12, {0, 0, 250}}};
    const auto before = w.countries[3].clubCoefficients;
    const ClubCoefficientTable t = clubCoefficientTable(w, 3);
    EXPECT_EQ(t.order, (std::vector<int32_t>{1, 0, 2}));
    EXPECT_EQ(t.rows[0][2], "3,5");
    EXPECT_EQ(t.rows[0][0], "@11");
    EXPECT_TRUE(t.pageCaptions.empty());
    const std::vector<std::string> heading = clubCoefficientHeading(w, 0);
    // Three leading columns and twenty seasons to a page; seasons not yet reached have a blank
    // heading.
    ASSERT_EQ(heading.size(), 23u);
    EXPECT_EQ(heading[3], "23/24");
    EXPECT_EQ(heading[5], "25/26");
    EXPECT_EQ(heading[6], "");
    const auto cells = clubCoefficientSeasonCells(w, t, 0);
    // Row 0 is club 11 and row 1 is club 10. Both have 2000 in season 1, and the mark goes to club
    // 10, first in the record though second in the table.
    EXPECT_EQ(std::vector<std::string>(cells[0].begin(), cells[0].begin() + 4),
              (std::vector<std::string>{"!1,5", "2", "-", ""}))
        << "the first of equal leaders keeps the mark; a season without points shows -";
    EXPECT_EQ(std::vector<std::string>(cells[1].begin(), cells[1].begin() + 3),
              (std::vector<std::string>{"-", "!2", "-"}));
    EXPECT_EQ(cells[2][2], "!0,25");
    EXPECT_EQ(clubCoefficientTeam(t, 2), 12);
    // A row past the last club gives team 0.
    EXPECT_EQ(clubCoefficientTeam(t, 3), 0);
    // Shown twice, the country's record is what it was.
    clubCoefficientTable(w, 3);
    EXPECT_EQ(w.countries[3].clubCoefficients.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(w.countries[3].clubCoefficients[i].points, before[i].points);

    // From the 21st season the pages are 1 - 20 and 21 - 21, the last one open.
    w.seasonIndex = 20;
    const ClubCoefficientTable late = clubCoefficientTable(w, 3);
    EXPECT_EQ(late.pageCaptions, (std::vector<std::string>{"1 - 20", "21 - 21"}));
    EXPECT_EQ(late.lastPage, 1);
    // Page 1 starts at season index 20, and 2023 + 20 gives 43/44.
    EXPECT_EQ(clubCoefficientHeading(w, 1)[3], "43/44");
    EXPECT_TRUE(clubCoefficientTable(w, 99).rows.empty());
    EXPECT_TRUE(clubCoefficientTable(w, 5).rows.empty()) << "a country whose clubs never earned a point";
}

}  // namespace
}  // namespace kvr
