// The viewer's group tables, their marks of where each place leads and the entered teams list.
#include "competitions/viewer_tables.h"

#include <gtest/gtest.h>

#include "competition_fixtures.h"
#include "world/world_state.h"

namespace kvr {
namespace {

using testing::quota;
using testing::stage;

std::unique_ptr<TCup> cupOf(const std::string& id, std::vector<TStage> stages, bool national = false) {
    TCupInfo info;
    info.id = id;
    info.name = "Soutez " + id;
    info.organiser = "uefa";
    info.national = national;
    info.stages = std::move(stages);
    return TCup::Create(world(), info);
}

// g groups of k teams (ids from `first`), rows in table order, the better places with more points;
// place 2 of group i has 10 - i points so the best third places are the first groups'.
void fillGroups(TCup& cup, int32_t stage, int g, int k, int32_t first = 1) {
    TStageData& s = cup.data.stages[size_t(stage)];
    s.groups.assign(size_t(g), TGrp{});
    int32_t id = first;
    for (int gi = 0; gi < g; ++gi) {
        s.groups[size_t(gi)].letter = std::string(1, char('A' + gi));
        for (int j = 0; j < k; ++j) {
            TGroupRow r;
            r.teamId = id++;
            r.points = j == 2 ? 10 - gi : 30 - 5 * j;
            s.groups[size_t(gi)].rows.push_back(r);
            s.teams.push_back({r.teamId, 0, 0, int8_t(gi)});
        }
    }
    s.drawn = true;
}

std::vector<std::string> marksOfGroup(const std::vector<std::vector<std::string>>& marks, size_t g) {
    return g < marks.size() ? marks[g] : std::vector<std::string>{};
}

class Tables : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::setUpNationalTeamWorld(30);
        world().currentLeague.country = "AAA";
    }
    void TearDown() override { resetWorld(); }
};

TEST_F(Tables, MarksFollowTheQuotaRowsOfTheLaterStages) {
    World& w = world();
    // Six groups of four, 16 places in the next stage: two per group and the four best thirds.
    auto cup = cupOf("chl", {stage("skupiny", "Skupiny", 6, 6, {quota("x", "y", 24)}),
                             stage("osm", "Osmifinále", 2, 0, {quota("chl", "skupiny", 16)})});
    fillGroups(*cup, 0, 6, 4);
    std::vector<std::vector<std::string>> marks = groupPlaceMarks(w, *cup, 0);
    ASSERT_EQ(marks.size(), 6u);
    for (size_t g = 0; g < 6; ++g)
        EXPECT_EQ(marks[g],
                  (std::vector<std::string>{"promotion", "promotion", g < 4 ? "promotion" : "", ""}))
            << g;

    // Later stages than the next one and a linked competition's group stage.
    auto linked = cupOf(
        "eul", {stage("kv", "Kvalifikace", 2, 0, {}), stage("skupiny", "Skupiny", 6, 4, {}),
                stage("vyr", "Vyřazovací", 2, 0, {quota("chl", "skupiny", 4), quota("eul", "skupiny", 8)})});
    auto top = cupOf("chl", {stage("skupiny", "Skupiny", 6, 4, {}),
                             stage("ctvrt", "Čtvrtfinále", 2, 0, {quota("chl", "skupiny", 4)}),
                             stage("semi", "Semifinále", 2, 0, {quota("chl", "skupiny", 4)})});
    top->addLinkedCup(linked.get());
    fillGroups(*top, 0, 4, 4);
    marks = groupPlaceMarks(w, *top, 0);
    EXPECT_EQ(marksOfGroup(marks, 0),
              (std::vector<std::string>{"promotion_extra", "promotion", "eul_20", ""}));

    // A qualification: the final tournament's picture, then the play-offs.
    w.euroCup = cupOf("euro", {stage("skupiny", "Skupiny", 3, 6, {quota("qeuro", "sk", 18)})}, true);
    w.euroQualification = cupOf(
        "qeuro",
        {stage("sk", "Skupiny", 10, 9, {}), stage("baraz", "Baráž", 2, 0, {quota("qeuro", "sk", 9)})}, true);
    fillGroups(*w.euroQualification, 0, 9, 5);
    marks = groupPlaceMarks(w, *w.euroQualification, 0);
    EXPECT_EQ(marksOfGroup(marks, 0), (std::vector<std::string>{"euro_20", "euro_20", "promotion", "", ""}));

    // Play-offs for fewer teams than there are groups take the best of the next place.
    w.euroCup = cupOf(
        "euro", {stage("skupiny", "Skupiny", 3, 2, {quota("qeuro", "sk", 3, 1), quota("qeuro", "sk", 3, 2)})},
        true);
    w.euroQualification = cupOf(
        "qeuro",
        {stage("sk", "Skupiny", 10, 3, {}), stage("baraz", "Baráž", 2, 0, {quota("qeuro", "sk", 2, 3)})},
        true);
    fillGroups(*w.euroQualification, 0, 3, 6);
    marks = groupPlaceMarks(w, *w.euroQualification, 0);
    EXPECT_EQ(marksOfGroup(marks, 0),
              (std::vector<std::string>{"euro_20", "euro_20", "promotion", "", "", ""}));
    EXPECT_EQ(marksOfGroup(marks, 2), (std::vector<std::string>{"euro_20", "euro_20", "", "", "", ""}));

    // A world cup qualification group (any national id beginning with "q").
    w.worldCup = cupOf("wc", {stage("skupiny", "Skupiny", 3, 8, {quota("qeu", "sk", 1)})}, true);
    auto qualification = cupOf("qeu", {stage("sk", "Skupiny", 10, 1, {})}, true);
    fillGroups(*qualification, 0, 1, 6);
    EXPECT_EQ(marksOfGroup(groupPlaceMarks(w, *qualification, 0), 0),
              (std::vector<std::string>{"wc_20", "", "", "", "", ""}));
}

TEST_F(Tables, TheUsersLeagueMarksPromotionRelegationAndContinentalPlaces) {
    World& w = world();
    w.leagueCup = cupOf("l", {stage("liga", "Liga", 30, 1, {})});
    fillGroups(*w.leagueCup, 0, 1, 8);
    Tliga& l = w.currentLeague;
    l.clubCount = 8;
    l.code = "aaa2";
    l.promoted = 2;
    l.relegated = 2;
    l.promotionTargets = "aaa1";
    // A reserve team on place 1 of a league whose code holds "2" leaves its mark to the next.
    w.teamKeys[1] = "aaa-2";
    EXPECT_EQ(
        marksOfGroup(groupPlaceMarks(w, *w.leagueCup, 0), 0),
        (std::vector<std::string>{"", "promotion", "promotion", "", "", "", "relegation", "relegation"}));
    l.code = "aaa1";
    EXPECT_EQ(marksOfGroup(groupPlaceMarks(w, *w.leagueCup, 0), 0)[0], "promotion")
        << "the rule needs a \"2\"";

    // A top league: its places by the confederation's competitions, rank-number rows included.
    l.promotionTargets = "";
    l.promoted = 0;
    for (Tcountry& c : w.countries) c.coefficients.assign(6, "1");
    w.countries[0].coefficients.assign(6, "9");  // AAA is first
    w.clubCups.push_back(
        cupOf("chl", {stage("sk", "Skupiny", 6, 8, {quota("liga", "1", 2), quota("liga", "AAB", 1)}),
                      stage("fi", "Finále", 1, 0, {})}));
    w.clubCups.push_back(cupOf("eul", {stage("kv", "Kvalifikace", 2, 0, {quota("liga", "aaa", 1)}),
                                       stage("sk", "Skupiny", 6, 8, {})}));
    w.clubCups.push_back(cupOf("esu", {stage("f", "Finále", 1, 0, {quota("liga", "1", 1)})}));  // one stage
    EXPECT_EQ(leagueContinentalPlaces(w), (std::vector<int32_t>{0, 0, 1}));
    EXPECT_EQ(
        marksOfGroup(groupPlaceMarks(w, *w.leagueCup, 0), 0),
        (std::vector<std::string>{"chl_20", "chl_20", "eul_20", "", "", "", "relegation", "relegation"}));
    l.promotionTargets = "aaa0";
    EXPECT_TRUE(leagueContinentalPlaces(w).empty()) << "a lower league has none";
}

TEST_F(Tables, RowsPagesAndClicksOfGroupTables) {
    World& w = world();
    auto cup = cupOf("chl", {stage("sk", "Skupiny", 6, 8, {}),
                             stage("vyr", "Vyřazovací", 2, 0, {quota("chl", "sk", 16)})});
    fillGroups(*cup, 0, 8, 4);
    cup->data.stages[0].groups[5].rows.pop_back();  // a shorter group gets a filler row
    w.userTeamSlot = 1;
    w.leagueTeams[1].id = 22;  // group F
    const GroupTables t = groupTables(w, *cup, 0);
    EXPECT_EQ(t.groupsPerPage, 4);
    EXPECT_EQ(t.rowsPerPage, 23);
    EXPECT_EQ(t.pageCaptions, (std::vector<std::string>{"A - D", "E - H"}));
    EXPECT_EQ(t.pagerLeft, 800 - 90);
    EXPECT_EQ(t.pagerWidth, 180);
    EXPECT_EQ(t.userGroup, 5);
    EXPECT_EQ(t.firstPage, 1);
    ASSERT_GE(t.rows.size(), 7u);
    EXPECT_EQ(t.rows[0].cells, (std::vector<std::string>{"", "Skupina A", "B", "Skóre", "V", "R", "P", ""}));
    EXPECT_EQ(t.rows[1].cells[1].substr(0, 3), "1. ");
    EXPECT_EQ(t.rows[1].cells[7], "&promotion;");
    EXPECT_EQ(t.rows[5].kind, TableRowKind::spacer);
    EXPECT_EQ(t.rows[5].height, 16);
    // Every page holds whole groups: the first row of page 2 is group E's heading.
    EXPECT_EQ(t.rows[size_t(t.rowsPerPage)].kind, TableRowKind::heading);
    EXPECT_EQ(t.rows[size_t(t.rowsPerPage)].group, 4);
    int fillers = 0;
    for (const TableRow& r : t.rows) fillers += r.kind == TableRowKind::filler;
    EXPECT_EQ(fillers, 1);
    EXPECT_EQ(groupTableTeam(t, 0), 0) << "a heading";
    EXPECT_EQ(groupTableTeam(t, 1), 1);
    EXPECT_EQ(groupTableTeam(t, 5), 0) << "a spacer";
    EXPECT_EQ(groupTableTeam(t, int(t.rows.size())), 0);

    // One long table pages by 22 rows.
    auto league = cupOf("n", {stage("sk", "Skupina", 30, 1, {})});
    fillGroups(*league, 0, 1, 30);
    const GroupTables one = groupTables(w, *league, 0);
    EXPECT_EQ(one.rowHeight, 24);
    EXPECT_EQ(one.rowsPerPage, 23);
    EXPECT_EQ(one.pageCaptions, (std::vector<std::string>{"1 - 22", "23 - 30"}));
    EXPECT_EQ(one.rows[0].cells[1], "Tabulka");

    // Groups sizes give the groups per page.
    struct Case {
        int k, perPage;
    } cases[] = {{3, 4}, {4, 4}, {5, 3}, {6, 3}, {7, 2}, {10, 2}, {11, 1}, {2, 1}};
    for (const Case& c : cases) {
        fillGroups(*cup, 0, 2, c.k);
        EXPECT_EQ(groupTables(w, *cup, 0).groupsPerPage, c.perPage) << c.k;
    }
    EXPECT_TRUE(groupTables(w, *cup, 1).rows.empty()) << "a knock-out stage";
    EXPECT_FALSE(showsGroupTables(*cup, 1));
}

TEST_F(Tables, EnteredTeamsPageByTwentySix) {
    World& w = world();
    auto cup = cupOf("wc", {stage("sk", "Skupiny", 3, 8, {})}, true);
    EXPECT_TRUE(qualifiedTeams(w, *cup, 0).rows.empty());
    for (int32_t id = 27; id >= 1; --id) cup->data.stages[0].teams.push_back({id, 0, 0, 0});
    QualifiedTeams q = qualifiedTeams(w, *cup, 0);
    EXPECT_EQ(q.pageCaptions, (std::vector<std::string>{"1 - 26", "27"}));
    EXPECT_EQ(q.pagerWidth, 140);
    EXPECT_EQ(q.teamIds.front(), 1) << "ordered by country code";
    EXPECT_EQ(q.rows.front(), (std::vector<std::string>{"#0", "Zeme AAA"}));
    w.userTeamSlot = 25;
    w.leagueTeams[25].id = 27;
    EXPECT_EQ(qualifiedTeams(w, *cup, 0).firstPage, 1);
    for (int32_t id = 28; id <= 52; ++id) cup->data.stages[0].teams.push_back({id, 0, 0, 0});
    EXPECT_EQ(qualifiedTeams(w, *cup, 0).pageCaptions, (std::vector<std::string>{"1 - 26", "27 - 52"}));
}

}  // namespace
}  // namespace kvr
