// Entering teams by quota rows: the user's messages and season entry, holders and hosts, national
// teams with a host's replacement, domestic clubs, a country's continental qualifiers from a pool
// shared by the season's competitions, and teams leaving a stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "competition_fixtures.h"
#include "competitions/cup.h"
#include "support/error_text.h"
#include "world/scripted_ui_port.h"

namespace kvr {
namespace {

using testing::quota;
using testing::stage;

class Entry : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::setUpNationalTeamWorld(20);
        World& w = world();
        w.seasons.assign(1, Tsezona{});
        // League "aaa1" of country AAA: teams 5..12 in table order.
        w.leagues.resize(2);
        w.leagueCount = 1;
        Tliga& league = w.leagues[1];
        league.code = "aaa1";
        league.clubCount = 8;
        league.clubs.resize(9);
        for (int row = 1; row <= 8; ++row) league.clubs[size_t(row)].teamId = 4 + row;
        w.countries[0].leagues = {1};
    }
    void TearDown() override { resetWorld(); }

    std::unique_ptr<TCup> cup(TCupInfo def) {
        auto c = TCup::Create(world(), def);
        c->setMessageCallback([this](const std::string& text) { messages.push_back(text); });
        return c;
    }
    static TCupInfo definition(const std::string& id, bool national, std::vector<TStage> stages) {
        TCupInfo d;
        d.id = id;
        d.name = "Soutez";
        d.national = national;
        d.stages = std::move(stages);
        return d;
    }
    // The entered teams, in entry order unless the stage has been drawn (the draw seeds them): sorted.
    static std::vector<int32_t> teamsOf(const TCup& c, int s) {
        std::vector<int32_t> ids;
        for (const TTeamAndPath& t : c.data.stages[size_t(s)].teams) ids.push_back(t.teamId);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    TSeasonCupEntry& seasonEntry(const std::string& id) {
        auto& cups = world().seasons[0].cups;
        cups.push_back(TSeasonCupEntry{});
        cups.back().cupId = id;
        return cups.back();
    }

    std::vector<std::string> messages;
};

TEST_F(Entry, TheUserHearsWhereHisTeamEntersAndTheSeasonEntryFollows) {
    World& w = world();
    w.userTeamSlot = 25;
    w.leagueTeams[25].id = 3;
    struct Case {
        const char* id;
        bool national;
        int stage;
        const char* message;
        int reached;
        bool target;
    } cases[] = {
        {"euro", true, 0, "Vaše země se kvalifikovala do soutěže Soutez", 0, false},
        {"euro", true, 1, "Váš tým se kvalifikoval v soutěži Soutez do fáze Finále", 1, false},
        // A qualification's entry keeps its progress; only the target routine starts it at 0.
        {"qeu", true, 0, "Vaše země se kvalifikovala do soutěže Soutez", 0, true},
        {"chl", false, 1, "Váš tým se kvalifikoval v soutěži Soutez do fáze Finále", 1, true},
        {"n", false, 1, nullptr, 1, true},
        {"l", false, 0, nullptr, 0, true},
    };
    for (const Case& c : cases) {
        messages.clear();
        w.seasons[0].cups.clear();
        TSeasonCupEntry& entry = seasonEntry(c.id);
        entry.reached = -1;
        auto competition = cup(definition(c.id, c.national,
                                          {stage("skupiny", "Skupiny", 6, 1, {quota("repre", "x", 4)}),
                                           stage("finale", "Finále", 1, 0, {quota("repre", "x", 2)})}));
        EXPECT_TRUE(competition->addTeam(w, c.stage, 3, 0, 0, 0));
        EXPECT_TRUE(competition->userTakesPart);
        std::vector<std::string> expected;
        if (c.message) expected.push_back(c.message);
        // A club competition's target names a stage (or the win) and is announced too.
        if (c.target && messages.size() > expected.size()) expected.push_back(messages.back());
        EXPECT_EQ(messages, expected) << c.id << c.stage;
        EXPECT_EQ(w.seasons[0].cups[0].reached, c.reached) << c.id << c.stage;
        EXPECT_EQ(w.seasons[0].cups[0].targetSet, c.target) << c.id << c.stage;
    }
    // Another team: no message, no entry change.
    messages.clear();
    auto other = cup(definition("euro", true, {stage("skupiny", "Skupiny", 6, 1, {quota("repre", "x", 4)})}));
    other->addTeam(w, 0, 4, 0, 0, 0);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(other->userTakesPart);
}

TEST_F(Entry, AStageNeverOverfillsNorTakesATeamTwice) {
    auto c = cup(definition("euro", true, {stage("finale", "Finále", 1, 0, {quota("repre", "x", 2)})}));
    World& w = world();
    EXPECT_TRUE(c->addTeam(w, 0, 1, 0, 3, 0));
    EXPECT_EQ(c->data.stages[0].teams[0].place, 0);  // no group: no place either
    EXPECT_FALSE(c->addTeam(w, 0, 1, 0, 0, 0));
    EXPECT_TRUE(c->addTeam(w, 0, 2, 0, 2, 4));
    EXPECT_EQ(c->data.stages[0].teams[1].place, 2);
    EXPECT_EQ(c->data.stages[0].teams[1].group, 4);
    EXPECT_FALSE(c->addTeam(w, 0, 3, 0, 0, 0));
    EXPECT_EQ(teamsOf(*c, 0), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(test::errorText([&] { c->addTeam(w, 0, 4, 200, 0, 0); }), "Range check error: path 200");
}

TEST_F(Entry, HoldersAndHostsByTheirRows) {
    World& w = world();
    auto c = cup(
        definition("euro", true,
                   {stage("finale", "Finále", 1, 0, {quota("euro", "host", 1), quota("chl", "vitez", 1)})}));
    EXPECT_TRUE(c->takesWinnerOf("chl"));
    EXPECT_FALSE(c->takesWinnerOf("eul"));
    c->enterHost(w, "other", 8);
    EXPECT_TRUE(teamsOf(*c, 0).empty());
    c->enterHost(w, "euro", 7);
    EXPECT_EQ(teamsOf(*c, 0), std::vector<int32_t>{7});
    // The holder fills the stage and the entry draws it; a host alone is never drawn.
    c->enterWinnerOf(w, "chl", 9);
    EXPECT_TRUE(c->data.stages[0].drawn);
    auto hostOnly = cup(definition("wc", true, {stage("finale", "Finále", 1, 0, {quota("wc", "host", 1)})}));
    hostOnly->enterHost(w, "wc", 7);
    EXPECT_TRUE(hostOnly->isStageFull(0));
    EXPECT_FALSE(hostOnly->data.stages[0].drawn);
}

TEST_F(Entry, AHostNamedByARowIsReplacedOneStageEarlier) {
    World& w = world();
    // Stage 2 names the host (AAB) and AAC; stage 1 holds the replacement row and AAD.
    auto c = cup(
        definition("qeuro", true,
                   {stage("skupiny", "Skupiny", 6, 1, {quota("repre", "aae", 1), quota("repre", "aaf", 1)}),
                    stage("baraz", "Baraz", 2, 0,
                          {quota("reprenahr", "aag", 1), quota("repre", "aad", 1), quota("qx", "vitez", 1)}),
                    stage("finale", "Finale", 1, 0, {quota("repre", "aab", 1), quota("repre", "aac", 1)})}));
    c->enterNamedNationalTeams(w, "AAB");
    EXPECT_EQ(teamsOf(*c, 2), std::vector<int32_t>{3});
    EXPECT_EQ(teamsOf(*c, 1), (std::vector<int32_t>{4, 7}));
    EXPECT_EQ(teamsOf(*c, 0), (std::vector<int32_t>{5, 6}));

    // By ranking: the host leaves the ranking, "top" rows take the next countries.
    auto ranked = cup(
        definition("qeu", true,
                   {stage("skupiny", "Skupiny", 6, 1,
                          {quota("repre", "top", 1), quota("repre", "top", 1), quota("repre", "top", 1)})}));
    ranked->enterNationalTeams(w, "aab", {1, 0, 2, 3});
    EXPECT_EQ(teamsOf(*ranked, 0), (std::vector<int32_t>{1, 3, 4}));

    auto tooMany =
        cup(definition("qeu", true, {stage("skupiny", "Skupiny", 6, 1, {quota("repre", "top", 2)})}));
    EXPECT_EQ(test::errorText([&] { tooMany->enterNamedNationalTeams(w, ""); }),
              "Soutěž qeu, fáze skupiny: víc řádků top, než je zemí v pořadí (0)");
    auto unknown =
        cup(definition("qeu", true, {stage("skupiny", "Skupiny", 6, 1, {quota("repre", "zzz", 1)})}));
    EXPECT_EQ(test::errorText([&] { unknown->enterNamedNationalTeams(w, ""); }), "Item not in ID map: zzz");
}

TEST_F(Entry, DomesticClubsByLeagueTopAndRegionalRows) {
    World& w = world();
    Tcountry& aaa = w.countries[0];
    for (int i = 0; i < 3; ++i) {
        TTeamDescriptor d;
        d.id = 13 + i;
        aaa.regionalTeams.push_back(d);
    }
    auto c = cup(definition(
        "n", false,
        {stage("kolo1", "1. kolo", 1, 0, {quota("zeme", "top", 2), quota("zeme", "aaartymy", 2)}),
         stage("kolo2", "2. kolo", 1, 0, {quota("zeme", "aaa1", 3), quota("zeme", "aaartymy", 1)})}));
    c->enterDomesticTeams(w, aaa);
    // The last stage first: the league's first clubs and the first regional team.
    EXPECT_EQ(teamsOf(*c, 1), (std::vector<int32_t>{5, 6, 7, 13}));
    // "top" takes the best clubs of the candidate list (a league row's club is still a candidate).
    EXPECT_EQ(teamsOf(*c, 0), (std::vector<int32_t>{5, 6, 14, 15}));

    auto beyond = cup(definition("n", false, {stage("kolo1", "1. kolo", 1, 0, {quota("zeme", "aaa1", 10)})}));
    EXPECT_EQ(test::errorText([&] { beyond->enterDomesticTeams(w, aaa); }),
              "Soutěž Soutez, fáze kolo1: liga aaa1 má klubů: 8, řádek jich chce 10");
    ScopedScriptedPort port;
    auto tooMany = cup(definition("n", false, {stage("kolo1", "1. kolo", 1, 0, {quota("zeme", "top", 12)})}));
    EXPECT_EQ(test::errorText([&] { tooMany->enterDomesticTeams(w, aaa); }),
              "Nedostatek tymu pro nasazeni: Soutez, AAA");
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].text, "Nedostatek tymu pro nasazeni: Soutez, AAA");
}

TEST_F(Entry, ContinentalQualifiersShareTheirCountrysPool) {
    World& w = world();
    TLeagueResult pool;
    pool.country = "AAA";
    pool.rank = 2;
    pool.candidates = {5, 6, 7, 8, 9};
    pool.cupWinner = 8;
    // The first competition takes the cup winner and two league clubs of rank 2.
    auto first = cup(definition(
        "chl", false,
        {stage("q", "Q", 2, 0, {quota("pohar", "aaa", 1), quota("liga", "2", 2), quota("liga", "1", 1)}),
         stage("skupiny", "S", 6, 1, {quota("liga", "1", 1), quota("liga", "3", 1)})}));
    first->enterCountryQualifiers(w, pool);
    EXPECT_EQ(teamsOf(*first, 0), (std::vector<int32_t>{5, 6, 8}));
    EXPECT_TRUE(teamsOf(*first, 1).empty());  // the ranks of other countries
    EXPECT_EQ(pool.candidates, (TIntegerArray{7, 9}));
    EXPECT_EQ(pool.entered, (TIntegerArray{8, 5, 6}));
    EXPECT_EQ(pool.cupWinner, 0);
    // A later competition of the season takes the next clubs, never the same one again.
    auto later = cup(definition(
        "eul", false, {stage("q", "Q", 2, 0, {quota("pohar", "aaa", 1), quota("pohar", "aab", 1)})}));
    later->enterCountryQualifiers(w, pool);
    EXPECT_EQ(teamsOf(*later, 0), std::vector<int32_t>{7});
    // A competition that names neither the country nor its rank leaves the pool alone.
    auto other = cup(definition("cli", false, {stage("q", "Q", 2, 0, {quota("liga", "bra", 2)})}));
    other->enterCountryQualifiers(w, pool);
    EXPECT_EQ(pool.candidates, TIntegerArray{9});
    // A cup winner already in the competition gives its place to the next club.
    TLeagueResult second;
    second.country = "AAB";
    second.candidates = {10, 11};
    second.cupWinner = 10;
    auto holderIn = cup(definition(
        "ecl", false, {stage("q", "Q", 2, 0, {quota("pohar", "aab", 1), quota("x", "vitez", 1)})}));
    holderIn->addTeam(w, 0, 10, 0, 0, 0);
    holderIn->enterCountryQualifiers(w, second);
    EXPECT_EQ(teamsOf(*holderIn, 0), (std::vector<int32_t>{10, 11}));
    EXPECT_EQ(second.entered, (TIntegerArray{10, 11}));

    ScopedScriptedPort port;
    auto empty = cup(definition("ecl", false, {stage("q", "Q", 2, 0, {quota("liga", "aaa", 4)})}));
    EXPECT_EQ(test::errorText([&] { empty->enterCountryQualifiers(w, pool); }),
              "Nedostatek tymu pro nasazeni: Soutez, AAA");
    EXPECT_EQ(port.boxes.size(), 1u);
}

TEST_F(Entry, TeamsLeavingAStageTakeTheRowOfTheirPlaceAndGroup) {
    World& w = world();
    // One row per group winner and per runner-up (paths 1 and 2): group n takes the n-th row.
    auto c = cup(definition("euro", true,
                            {stage("skupiny", "S", 6, 2, {quota("repre", "x", 8)}),
                             stage("2finale", "SF", 1, 0,
                                   {quota("euro", "skupiny", 1, 1, 1), quota("euro", "skupiny", 1, 1, 2),
                                    quota("euro", "skupiny", 1, 2, 2), quota("euro", "skupiny", 1, 2, 1)})}));
    EXPECT_TRUE(c->advanceTeam(w, "euro", "skupiny", 1, 12, 2));
    EXPECT_TRUE(c->advanceTeam(w, "euro", "skupiny", 1, 11, 1));
    EXPECT_TRUE(c->advanceTeam(w, "euro", "skupiny", 2, 13, 1));
    EXPECT_FALSE(c->advanceTeam(w, "euro", "skupiny", 3, 14, 1));  // no row for thirds
    EXPECT_FALSE(c->advanceTeam(w, "eul", "skupiny", 1, 15, 2));
    const auto& teams = c->data.stages[1].teams;
    ASSERT_EQ(teams.size(), 3u);
    EXPECT_EQ(teams[0].path, 2);  // the second group's winner takes the second row
    EXPECT_EQ(teams[1].path, 1);
    EXPECT_EQ(teams[2].path, 2);
    EXPECT_EQ(teams[2].place, 2);
    EXPECT_EQ(teams[2].group, 1);
    // The stage fills and is drawn: each path pairs a winner with the other group's runner-up.
    EXPECT_TRUE(c->advanceTeam(w, "euro", "skupiny", 2, 16, 2));
    ASSERT_TRUE(c->data.stages[1].drawn);
    for (const Tzps& m : c->data.stages[1].rounds[0]) {
        const std::set<int32_t> pair = {m.teams[1].teamId, m.teams[2].teamId};
        EXPECT_TRUE(pair == std::set<int32_t>({11, 16}) || pair == std::set<int32_t>({12, 13}));
    }
    // Once every later stage is full nothing more is taken.
    EXPECT_FALSE(c->advanceTeam(w, "euro", "skupiny", 1, 17, 1));
}

}  // namespace
}  // namespace kvr
