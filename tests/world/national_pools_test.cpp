/*
 * Checks how national team candidates are sorted, nominated, counted and made from players. The
 * fixture holds one country with enough fit defenders, midfielders and forwards, and the tests add
 * goalkeepers to suit their case. nominateNationalSquad works on the pools in place: the head of a
 * pool is the nomination, injured rows there are replaced, and the user's players are announced in
 * the inbox. Results are therefore read from row order, injuries and messages.
 */
#include "world/national_pools.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/error.h"
#include "world/world_state.h"

namespace kvr::test {
namespace {

// The sum is split over the two skills, with an odd point going to the second: 51 becomes 25 and
// 26. The default club 7 is the user's team in the fixture below.
TRepreHrac candidate(const std::string& name, int sum, int injury = 0, int32_t club = 7) {
    TRepreHrac r;
    r.name = name;
    r.fs = int8_t(sum / 2);
    r.ts = int8_t(sum - sum / 2);
    r.age = 25;
    r.injury = int8_t(injury);
    r.clubTeamId = club;
    return r;
}

std::vector<std::string> names(const TRepreHracArray& pool) {
    std::vector<std::string> out;
    for (const TRepreHrac& r : pool) out.push_back(r.name.str());
    return out;
}

TEST(SortCandidates, HighestSumFirstAndTiesByTheTextOfTheOldIndex) {
    TRepreHracArray pool;
    // Rows 1, 9 and 10 tie at 50. Their old indices are compared as text in descending order, so
    // "9" comes before "10" and "10" before "1".
    for (int i = 0; i <= 10; ++i)
        pool.push_back(candidate(fmt::format("r{}", i), i == 1 || i == 9 || i == 10 ? 50 : 20 + i));
    sortCandidatesBySkill(pool, 0);
    EXPECT_EQ(names(pool),
              (std::vector<std::string>{"r9", "r10", "r1", "r8", "r7", "r6", "r5", "r4", "r3", "r2", "r0"}));

    // Sorting starts at row 1, so "keep" stays in front despite having the lowest sum.
    TRepreHracArray part = {candidate("keep", 1), candidate("a", 10), candidate("b", 30)};
    sortCandidatesBySkill(part, 1);
    EXPECT_EQ(names(part), (std::vector<std::string>{"keep", "b", "a"}));
}

class NominationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetWorld();
        World& w = world();
        w.baseYear = 2025;  // no age limit in season 0
        Tcountry c;
        c.code = "ABC";
        c.name = "Abecedie";
        w.countries = {c};
        w.countryCodeMap.add("ABC");
        // Team 7 belongs to the user. The fixture's candidates are given club 3, so they cause no
        // message unless a test changes their club.
        w.leagueTeams[1].id = 7;
        w.userTeamSlot = 1;
        Trepre& s = w.countries[0].squad;
        for (int i = 0; i < 12; ++i)
            s.defenders.push_back(candidate("O ,Obr" + std::to_string(i), 60 - i, 0, 3));
        for (int i = 0; i < 13; ++i)
            s.midfielders.push_back(candidate("Z ,Zal" + std::to_string(i), 60 - i, 0, 3));
        for (int i = 0; i < 8; ++i)
            s.forwards.push_back(candidate("U ,Uto" + std::to_string(i), 60 - i, 0, 3));
    }
    Trepre& squad() { return world().countries[0].squad; }
};

TEST_F(NominationTest, InjuredHeadSwapsWithTheFirstFitRowBeyondTheNomination) {
    for (int i = 0; i < 7; ++i)
        squad().goalkeepers.push_back(candidate("B ,G" + std::to_string(i), 60 - i, 0, 3));
    // Five goalkeepers are nominated, rows 0 to 4. Row 2 is injured and changes places with row 5,
    // the first fit one after them, and the injury moves along with the player.
    squad().goalkeepers[2].injury = 4;
    nominateNationalSquad(0);
    EXPECT_EQ(names(squad().goalkeepers),
              (std::vector<std::string>{"B ,G0", "B ,G1", "B ,G5", "B ,G3", "B ,G4", "B ,G2", "B ,G6"}));
    EXPECT_EQ(squad().goalkeepers[5].injury, 4);
}

TEST_F(NominationTest, InjuredHeadWithNoRowBeyondIsDeclaredFit) {
    // Exactly five goalkeepers leave no row to swap with, so the injury is cleared instead.
    for (int i = 0; i < 5; ++i)
        squad().goalkeepers.push_back(candidate("B ,G" + std::to_string(i), 60 - i, 0, 3));
    squad().goalkeepers[0].injury = 3;
    nominateNationalSquad(0);
    EXPECT_EQ(squad().goalkeepers[0].name, "B ,G0");
    EXPECT_EQ(squad().goalkeepers[0].injury, 0);
    EXPECT_TRUE(world().inbox.empty());
}

TEST_F(NominationTest, UsersPlayersAreToldOfTheirCallUp) {
    for (int i = 0; i < 5; ++i)
        squad().goalkeepers.push_back(candidate("B ,G" + std::to_string(i), 60 - i, 0, 3));
    squad().goalkeepers[1].clubTeamId = 7;
    nominateNationalSquad(0);
    EXPECT_EQ(world().inbox,
              std::vector<std::string>{"Váš hráč B G1 byl nominován do reprezentace země Abecedie."});

    // Emptied so that the second nomination's message can be compared alone. Goalkeeper 1 still
    // belongs to the user, which is why G1 appears again.
    world().inbox.clear();
    squad().defenders[0].clubTeamId = 7;
    squad().forwards[7].clubTeamId = 7;
    squad().midfielders[12].clubTeamId = 7;  // the last of the 13 midfielders nominated
    squad().goalkeepers.push_back(candidate("B ,Mimo*2", 10, 0, 7));  // sixth goalkeeper: not nominated
    world().baseYear = 2024;                                          // an under-21 season
    nominateNationalSquad(0);
    // With several players the text turns plural and gives surnames only, in the order
    // goalkeepers, defenders, midfielders, forwards.
    EXPECT_EQ(world().inbox, std::vector<std::string>{"Vaši hráči G1, Obr0, Zal12 a Uto7 byli nominováni do "
                                                      "reprezentace země Abecedie (U21)."});
}

// The fifth goalkeeper completes the pools, and losing one of the eight forwards makes them
// incomplete again.
TEST_F(NominationTest, FullPools) {
    for (int i = 0; i < 4; ++i) squad().goalkeepers.push_back(candidate("B ,G" + std::to_string(i), 50));
    EXPECT_FALSE(countryHasFullNationalPools(0));
    squad().goalkeepers.push_back(candidate("B ,G4", 50));
    EXPECT_TRUE(hasFullNationalPools(world().countries[0]));
    squad().forwards.pop_back();
    EXPECT_FALSE(hasFullNationalPools(world().countries[0]));
}

TEST_F(NominationTest, CandidateFromANationalSquadPlayer) {
    Thrac p;
    p.name = "Jan ,Novák";
    p.position = "U";
    p.nation = "abc";
    p.fs = 30;
    p.ts = 31;
    p.age = 22;
    // For a national squad player the value field supplies the candidate's club id, hence the 44
    // expected below.
    p.value = 44;
    p.injury = 2;
    p.unavailable = 3;
    p.shirtNumber = 9;
    TRepreHrac r;
    makeNationalCandidate(p, r);
    EXPECT_EQ(r.name, "Jan ,Novák");
    EXPECT_EQ(r.position, "U");
    EXPECT_EQ(r.nation, 0);
    EXPECT_EQ(r.fs, 30);
    EXPECT_EQ(r.ts, 31);
    EXPECT_EQ(r.age, 22);
    EXPECT_EQ(r.clubTeamId, 44);
    EXPECT_EQ(r.injury, 2);
    EXPECT_EQ(r.unavailable, 3);
    EXPECT_EQ(r.shirtNumber, 9);
    // The nation is turned into a country index, where "abc" matched "ABC" regardless of case. A
    // code missing from the map raises an error that quotes it.
    p.nation = "XYZ";
    try {
        makeNationalCandidate(p, r);
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Item not in ID map: XYZ");
    }
}

}  // namespace
}  // namespace kvr::test
