// The pre-season tournament around the user's club and the national-team friendly league.
#include "competitions/friendly.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>

#include "competition_fixtures.h"
#include "competitions/cup.h"
#include "core/random.h"
#include "support/error_text.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/strength.h"

namespace kvr {
namespace {

// A world of clubs in three countries: AAA and AAB of the first confederation, AAC of the second.
class FriendlyTournament : public ::testing::Test {
  protected:
    void SetUp() override {
        resetWorld();
        World& w = world();
        w.teamKeys.push_back("");
        w.regions.resize(2);
        w.regions[0].code = "uefa";
        w.regions[1].code = "caf";
        for (int i = 0; i < 3; ++i) {
            Tcountry c;
            c.index = i;
            c.code = testing::testCountryCode(i);
            c.region = int8_t(i == 2 ? 1 : 0);
            w.countryCodeMap.add(c.code.str());
            w.regions[size_t(c.region)].countries.push_back(i);
            w.countries.push_back(c);
        }
        w.leagues.resize(4);
        w.leagueCount = 3;
        for (int l = 1; l <= 3; ++l) {
            w.leagues[size_t(l)].code = toLowerCode(l - 1) + "1";
            w.leagues[size_t(l)].country = testing::testCountryCode(l - 1);
            w.leagues[size_t(l)].level = 2;
            w.leagues[size_t(l)].clubs.resize(1);
        }
        w.baseYear = 2024;
    }
    void TearDown() override { resetWorld(); }

    static std::string toLowerCode(int i) {
        std::string code = testing::testCountryCode(i);
        for (char& ch : code) ch = char(ch - 'A' + 'a');
        return code;
    }
    // A club of league l (country l - 1) with that average skill.
    int32_t club(int l, int average) {
        World& w = world();
        const int32_t id = int32_t(w.teamKeys.size());
        const std::string key = fmt::format("k{}", id);
        w.teamKeys.push_back(key);
        w.teamNames[key] = "Klub " + std::to_string(id);
        w.teamLeagueIndex[key] = l;
        TLeagueClub row;
        row.key = key;
        row.name = w.teamNames[key];
        row.country = w.leagues[size_t(l)].country.str();
        row.strength = 22 * average;
        row.teamId = id;
        w.leagues[size_t(l)].clubs.push_back(row);
        w.leagues[size_t(l)].clubCount = int32_t(w.leagues[size_t(l)].clubs.size()) - 1;
        return id;
    }
    // The user's club: the first of league 1, with a squad of average 30.
    void userClub() {
        World& w = world();
        w.clubTeamCount = int32_t(w.teamKeys.size());
        w.currentLeague = w.leagues[1];
        w.userTeamSlot = 1;
        Ttym& team = w.leagueTeams[1];
        team.id = w.leagues[1].clubs[1].teamId;
        team.key = w.leagues[1].clubs[1].key;
        const char* positions = "BOOOOZZZZUU";
        for (int s = 1; s <= 11; ++s) {
            Thrac& p = team.players[size_t(s)];
            p.name = "Hrac ," + std::to_string(s);
            p.position = std::string(1, positions[s - 1]);
            p.fs = p.ts = 30;
        }
    }
    std::unique_ptr<TCup> create() {
        return createFriendlyTournament(world(), world().currentLeague,
                                        [this](const std::string& text) { messages.push_back(text); });
    }
    static int band(int32_t teamId) {
        for (const Tliga& l : world().leagues)
            for (const TLeagueClub& c : l.clubs)
                if (c.teamId == teamId && !c.key.empty()) return c.strength / 22;
        return -1;
    }

    std::vector<std::string> messages;
};

TEST_F(FriendlyTournament, TwentyClubsOfTheUsersBandAndItsPrizeMoney) {
    club(1, 30);
    for (int i = 0; i < 24; ++i) club(1 + i % 2, 30);  // 24 more of band 30 in the confederation
    for (int i = 0; i < 5; ++i) club(3, 30);           // and some elsewhere
    userClub();
    rng().setSeed(3);
    const auto cup = create();
    const TStageData& groups = cup->data.stages[0];
    ASSERT_EQ(groups.teams.size(), 20u);
    std::set<int32_t> teams;
    for (const TTeamAndPath& t : groups.teams) {
        teams.insert(t.teamId);
        EXPECT_EQ(band(t.teamId), 30);
        EXPECT_EQ(world().countries[size_t(countryIndex(teamSummary(t.teamId).country.str()))].region, 0);
    }
    EXPECT_EQ(teams.size(), 20u);
    EXPECT_TRUE(teams.count(world().leagueTeams[1].id));
    EXPECT_TRUE(groups.drawn);
    EXPECT_EQ(groups.groups.size(), 2u);
    EXPECT_EQ(groups.rounds.size(), 9u);
    EXPECT_TRUE(cup->userTakesPart);
    EXPECT_EQ(cup->info.year, 2024);
    // A league of level 2: the final's win money 1.1 times the value of a player of the squad's
    // average, its qualification money a third, the semi-finals' a fifth.
    const int32_t prize = roundToInt(1.1L * playerValue(2, 30.0f, 30.0f));
    EXPECT_EQ(cup->info.stages[2].money[1], prize);
    EXPECT_EQ(cup->info.stages[2].money[0], prize / 3);
    EXPECT_EQ(cup->info.stages[1].money[0], prize / 5);
    EXPECT_EQ(cup->info.stages[1].money[1], 0);
}

TEST_F(FriendlyTournament, WiderBandsThenTheWholeWorld) {
    club(1, 30);
    for (int i = 0; i < 9; ++i) club(2, 30);   // ten of the band in the confederation, the user's among them
    for (int i = 0; i < 5; ++i) club(2, 33);   // three bands up
    for (int i = 0; i < 20; ++i) club(2, 40);  // too far
    for (int i = 0; i < 10; ++i) club(3, 30);  // the band in the other confederation
    userClub();
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        rng().setSeed(seed);
        const auto cup = create();
        for (const TTeamAndPath& t : cup->data.stages[0].teams) EXPECT_NE(band(t.teamId), 40);
    }
    // Too few clubs in the whole world.
    resetWorld();
    SetUp();
    club(1, 30);
    for (int i = 0; i < 10; ++i) club(3, 10);
    userClub();
    EXPECT_EQ(test::errorText([&] { create(); }), "Málo klubů pro přípravný turnaj země AAA: 10 z 19");
}

TEST_F(FriendlyTournament, TheHostIsAnnouncedAndTheSemiFinalsCrossTheGroups) {
    club(1, 30);
    for (int i = 0; i < 19; ++i) club(1, 30);
    userClub();
    std::set<std::string> texts;
    for (uint32_t seed = 1; seed <= 200 && texts.size() < 2; ++seed) {
        messages.clear();
        rng().setSeed(seed);
        const auto cup = create();
        ASSERT_EQ(messages.size(), 1u);
        const int32_t host = teamIndexByKey(cup->info.hostCountry.str());
        if (host == world().leagueTeams[1].id)
            EXPECT_EQ(messages[0], "Váš tým se zúčastní přípravného turnaje, zároveň jej bude i pořádat");
        else
            EXPECT_EQ(messages[0], "Váš tým se zúčastní přípravného turnaje, který bude pořádat tým Klub " +
                                       std::to_string(host));
        texts.insert(messages[0].substr(0, 60));
    }
    EXPECT_EQ(texts.size(), 2u);

    // The group stage played (home wins): winners meet the other group's runners-up.
    rng().setSeed(5);
    auto cup = create();
    for (int r = 0; r < 9; ++r) {
        const TMatchArray round = cup->data.stages[0].rounds[size_t(r)];
        for (Tzps m : round) {
            m.attendance = 100;
            m.teams[1].goals = 1;
            cup->recordMatch(world(), m);
        }
    }
    const TStageData& groups = cup->data.stages[0];
    const TStageData& semis = cup->data.stages[1];
    ASSERT_TRUE(semis.drawn);
    for (const Tzps& m : semis.rounds[0]) {
        const int32_t a = m.teams[1].teamId, b = m.teams[2].teamId;
        const bool aFirstOfA = a == groups.groups[0].rows[0].teamId,
                   bSecondOfB = b == groups.groups[1].rows[1].teamId;
        const bool crossed = (aFirstOfA && bSecondOfB) ||
                             (a == groups.groups[1].rows[0].teamId && b == groups.groups[0].rows[1].teamId) ||
                             (b == groups.groups[0].rows[0].teamId && a == groups.groups[1].rows[1].teamId) ||
                             (b == groups.groups[1].rows[0].teamId && a == groups.groups[0].rows[1].teamId);
        EXPECT_TRUE(crossed);
    }
}

class FriendlyLeague : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::setUpNationalTeamWorld(30);
        World& w = world();
        w.baseYear = 2025;  // the season ends in 2026: no age limit
        w.regions.resize(2);
        w.regions[1].code = "caf";
        for (size_t i = 0; i < w.countries.size(); ++i) {
            Tcountry& c = w.countries[i];
            // Ten European teams of band 20, ten African ones of band 20 and ten of band 35.
            c.region = int8_t(i >= 10 ? 1 : 0);
            const int8_t rating = int8_t(i < 20 ? 20 : 35);
            c.ratings = {rating, rating, rating, rating};
        }
        w.countries[5].code = "RUS";
    }
    void TearDown() override { resetWorld(); }
};

TEST_F(FriendlyLeague, ElevenOpponentsOfTheCountrysBand) {
    World& w = world();
    w.userTeamSlot = 25;
    auto league = createFriendlyLeague(w, w.countries[0], {});
    const TStageData& d = league->data.stages[0];
    ASSERT_EQ(d.teams.size(), 12u);
    std::set<int32_t> teams;
    for (const TTeamAndPath& t : d.teams) {
        teams.insert(t.teamId);
        EXPECT_NE(t.teamId, w.countries[5].nationalTeamId);  // never "rus"
        EXPECT_LE(t.teamId, 20);                             // band 20 only
    }
    EXPECT_EQ(teams.size(), 12u);
    EXPECT_TRUE(league->userTakesPart);
    EXPECT_TRUE(d.drawn);
    EXPECT_EQ(d.rounds.size(), 11u);
    EXPECT_EQ(league->info.name.str(), "Přátelská reprezentační liga");
    EXPECT_EQ(league->info.organiser.str(), "fifa");

    // The season before a European final tournament: no European team (the own country plays).
    TCupInfo euro;
    euro.id = "euro";
    euro.year = 2026;
    w.euroCup = TCup::Create(w, euro);
    auto before = createFriendlyLeague(w, w.countries[0], {});
    for (const TTeamAndPath& t : before->data.stages[0].teams)
        EXPECT_TRUE(t.teamId == 1 || w.countries[size_t(t.teamId - 1)].region == 1) << t.teamId;

    // Under-21 season: the name says so. Too few national teams: an error naming the country.
    w.euroCup.reset();
    w.seasonIndex = 3;  // ends in 2029, the year of the under-21 tournament
    EXPECT_EQ(createFriendlyLeague(w, w.countries[0], {})->info.name.str(),
              "Přátelská reprezentační liga U21");
    w.countries.resize(8);
    EXPECT_EQ(test::errorText([&] { createFriendlyLeague(w, w.countries[0], {}); }),
              "Málo reprezentací pro přátelskou ligu země AAA: 6 z 11");
}

}  // namespace
}  // namespace kvr
