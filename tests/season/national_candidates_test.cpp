/*
 * Checks how the pools of national team candidates are filled from club squads, kept in order,
 * topped up with generated players and turned into ratings for a new season. addNationalCandidate
 * puts one player into one pool, the two rebuild functions refill the pools of the countries, and
 * generateCountryPlayer supplies players where the clubs have none. A pool is ordered by fs + ts,
 * highest first. The fixture has one country with clubs and one without, and clubTeamId tells the
 * two sources apart, since generated players carry -1.
 */
#include "season/national_candidates.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "competitions/competition_fixtures.h"
#include "world/national_pools.h"

namespace kvr {
namespace {

// The defaults describe a player who counts as a candidate: a value above the trial range, a
// running contract and a known nation. Tests spoil one property at a time.
Thrac player(const std::string& name, const char* position, int fs, int ts, int age = 25,
             const char* nation = "AAA") {
    Thrac p;
    p.name = name;
    p.position = position;
    p.nation = nation;
    p.fs = int8_t(fs);
    p.ts = int8_t(ts);
    p.age = int8_t(age);
    p.value = 100000;
    p.contractYears = 2;
    return p;
}

std::vector<std::string> namesOf(const TRepreHracArray& pool) {
    std::vector<std::string> names;
    for (const TRepreHrac& r : pool) names.push_back(r.name.str());
    return names;
}

// Countries "AAA" (with a league of two clubs, "klub" and "klub2", in the active slots 1 and 2) and
// "AAB" (no league); name lists only for the other nations.
class NationalCandidates : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::setUpNationalTeamWorld(2);
        World& w = world();
        w.baseYear = 2026;  // no age limit in season 0
        auto lists = std::make_unique<TJmena>();
        // The fallback list. With a single first name and surname in it, generated names can be
        // predicted exactly.
        lists->nationCode = "jine";
        lists->firstNames = {"Jan"};
        lists->surnames = {"Novák"};
        w.nameLists["jine"] = std::move(lists);
        // The order is goalkeeper, defenders, midfielders, forwards. The four differ for AAA, so a
        // result shows which one was used.
        w.countries[0].ratings = {30, 28, 26, 24};
        w.countries[1].ratings = {40, 40, 40, 40};

        Tliga league;
        league.code = "aaa1";
        league.country = "AAA";
        league.clubCount = 2;
        league.level = 1;
        // Places count from 1, so two clubs need three entries.
        league.clubs.resize(3);
        for (int r = 1; r <= 2; ++r) {
            league.clubs[size_t(r)].key = r == 1 ? "klub" : "klub2";
            // Ids 77 and 78 must be the same in the league's club list and in the active teams, as
            // the keys must be.
            league.clubs[size_t(r)].teamId = 76 + r;
            w.leagueTeams[size_t(r)].key = league.clubs[size_t(r)].key;
            w.leagueTeams[size_t(r)].id = 76 + r;
        }
        Tliga others;
        others.code = "jine";
        others.clubs.resize(1);
        // Index 0 is a placeholder, which makes AAA's league number 1, the number stored in its
        // country below.
        w.leagues = {Tliga{}, league, others};
        w.leagueCount = 2;
        w.currentLeague = league;
        w.countries[0].leagues = {1};
        w.userTeamSlot = 1;
    }
    void TearDown() override { resetWorld(); }

    static Ttym& club() { return world().leagueTeams[1]; }
};

TEST_F(NationalCandidates, PoolsStaySortedAndCappedEqualSumsInOrderOfArrival) {
    const World& w = world();
    TRepreHracArray keepers;
    // The sums run from 60 for B0 down to 51 for B9, which fills the pool to its limit of 10.
    for (int i = 0; i < 10; ++i)
        addNationalCandidate(w, keepers, player(fmt::format("B{}", i), "B", 30 - i, 30), 10, 1);
    ASSERT_EQ(keepers.size(), 10u);
    // 21 + 30 = 51 merely equals B9, and a tie does not displace a player who came earlier.
    addNationalCandidate(w, keepers, player("equal to the tenth", "B", 21, 30), 10, 1);
    EXPECT_EQ(keepers.back().name, "B9");
    // 22 + 30 = 52 beats B9 but ties with B8, so the newcomer lands behind B8 in the last place.
    addNationalCandidate(w, keepers, player("better than the tenth", "B", 22, 30), 10, 2);
    ASSERT_EQ(keepers.size(), 10u);
    EXPECT_EQ(keepers.back().name, "better than the tenth");
    EXPECT_EQ(keepers.back().clubTeamId, 2);
    // 60 ties with B0 and goes in right behind him. The rest shift down and the last entry, the
    // later of the two with 52, falls out.
    addNationalCandidate(w, keepers, player("tied with the first", "B", 30, 30), 10, 3);
    EXPECT_EQ(namesOf(keepers)[0], "B0");
    EXPECT_EQ(namesOf(keepers)[1], "tied with the first");
    EXPECT_EQ(keepers.size(), 10u);
    EXPECT_EQ(keepers.back().name, "B8");  // the tenth dropped out
    EXPECT_EQ(keepers[1].nation, 0);
    EXPECT_EQ(keepers[1].age, 25);
}

TEST_F(NationalCandidates, AgeLimitKeepsOlderPlayersOutAndMakesYoungerWeakerOnes) {
    World& w = world();
    w.baseYear = 2028;  // the season ending in 2029 is played under 21
    ASSERT_EQ(nationalAgeLimitOfSeason(w, 0), 21);
    TRepreHracArray pool;
    // Under the limit of 21 a player of 22 is still admitted, while 23 is too old.
    addNationalCandidate(w, pool, player("too old", "O", 40, 40, 23), 30, 1);
    addNationalCandidate(w, pool, player("just in", "O", 40, 40, 22), 30, 1);
    EXPECT_EQ(namesOf(pool), std::vector<std::string>{"just in"});
    for (int n = 1; n <= 30; ++n) {
        Thrac p;
        generateCountryPlayer(w, "O", 0, n, p);
        EXPECT_GE(p.age, 17);
        EXPECT_LE(p.age, 21);
        // 28 is AAA's rating for defenders, and 3 is taken off under the age limit. Player 1 gets
        // 25 and 25, player 2 gets 25 and 24, player 3 gets 24 and 24, so the sum falls by one
        // from player to player.
        EXPECT_EQ(p.fs, 28 - 3 - (n - 1) / 2);
        EXPECT_EQ(p.ts, 28 - 3 - n / 2);
    }
}

TEST_F(NationalCandidates, ACountryWithoutCandidatesGetsGeneratedPoolsSteppingDown) {
    World& w = world();
    rebuildNationalPoolsForNewGame(w);
    const Trepre& squad = w.countries[1].squad;
    const std::pair<const TRepreHracArray*, const char*> pools[] = {{&squad.goalkeepers, "B"},
                                                                    {&squad.defenders, "O"},
                                                                    {&squad.midfielders, "Z"},
                                                                    {&squad.forwards, "U"}};
    // 38 players in total, enough for hasFullNationalPools to accept the country further down.
    const size_t sizes[] = {5, 12, 13, 8};
    for (size_t k = 0; k < 4; ++k) {
        const auto& [pool, letter] = pools[k];
        ASSERT_EQ(pool->size(), sizes[k]) << letter;
        for (size_t i = 0; i < pool->size(); ++i) {
            const TRepreHrac& r = (*pool)[i];
            const int n = int(i) + 1;
            EXPECT_EQ(r.name.str(), "Jan ,Novák*" + std::string(letter) + std::to_string(n));
            // Without an age limit nothing is taken off the rating of 40: the first player gets 40
            // and 40, the second 40 and 39.
            EXPECT_EQ(r.fs, 40 - (n - 1) / 2);
            EXPECT_EQ(r.ts, 40 - n / 2);
            EXPECT_EQ(r.clubTeamId, -1);
            EXPECT_EQ(r.nation, 1);
            EXPECT_GE(r.age, 17);
            EXPECT_LE(r.age, 36);
        }
    }
    EXPECT_TRUE(hasFullNationalPools(w.countries[1]));
    std::string slots;
    for (const auto& s : squad.slots) slots += s.str();
    // The first eleven letters make up a line-up of one goalkeeper, four defenders, four
    // midfielders and two forwards.
    EXPECT_EQ(slots, "BOOOOZZZZUUBOZZUBOOOZZZUU");
}

TEST_F(NationalCandidates, WhichClubPlayersCount) {
    World& w = world();
    const Thrac counted[] = {
        player("plain", "O", 30, 30),
        [] {
            Thrac p = player("own loan record away, no contract left", "O", 30, 30);
            p.value = -2;
            // The loan code alone does not decide. With no contract left this player counts, while
            // the skipped one with the same code and three years does not.
            p.contractYears = 0;
            return p;
        }(),
    };
    const Thrac skipped[] = {
        [] {
            Thrac p = player("lent to the user", "O", 30, 30);
            p.loanedTo = "Jiný";
            return p;
        }(),
        [] {
            Thrac p = player("youth", "O", 30, 30);
            p.value = 49;
            return p;
        }(),
        [] {
            Thrac p = player("loan record away", "O", 30, 30);
            p.value = -2;
            p.contractYears = 3;
            return p;
        }(),
        [] {
            Thrac p = player("injured", "O", 30, 30);
            p.injury = 1;
            return p;
        }(),
        player("unknown nation", "O", 30, 30, 25, "XYZ"),
    };
    int slot = 1;
    // The skipped players take the first slots, so passing over one of them must not end the walk
    // through the squad.
    for (const Thrac& p : skipped) club().players[size_t(slot++)] = p;
    for (const Thrac& p : counted) club().players[size_t(slot++)] = p;
    rebuildNationalPoolsForNewGame(w);
    std::vector<std::string> real;
    // Generated players top up the same pool, so the club's id is needed to pick out the real
    // ones. Their sums are equal, which keeps them in squad order.
    for (const TRepreHrac& r : w.countries[0].squad.defenders)
        if (r.clubTeamId == 77) real.push_back(r.name.str());
    EXPECT_EQ(real, (std::vector<std::string>{"plain", "own loan record away, no contract left"}));
    // A gap in the squad ends it.
    club().players[1] = Thrac{};
    rebuildNationalPoolsForNewGame(w);
    for (const TRepreHrac& r : w.countries[0].squad.defenders) EXPECT_NE(r.clubTeamId, 77) << r.name.str();
}

TEST_F(NationalCandidates, NewSeasonRatingsAndTheUsersOwnSlots) {
    World& w = world();
    // A full set of pools for AAA from its two clubs: 5 keepers, 12 defenders, 13 midfielders, 8
    // forwards.
    int n = 0;
    // n runs on across the calls: the first 30 players fill slots 1 to 30 of the first club and
    // the other 8 start the second, with no gap that would cut a squad short. ts is 0, so fs alone
    // makes up the sum.
    auto add = [&](const char* letter, int count, int sum) {
        for (int i = 0; i < count; ++i, ++n)
            w.leagueTeams[size_t(1 + n / 30)].players[size_t(1 + n % 30)] =
                player(fmt::format("{}{}", letter, i), letter, sum - i, 0);
    };
    add("B", 5, 41);
    add("O", 12, 40);
    add("Z", 13, 36);
    add("U", 8, 32);
    rebuildNationalPoolsForNewGame(w);
    ASSERT_TRUE(hasFullNationalPools(w.countries[0]));

    // The user coaches AAA and has rearranged its slots; AAB has no league and keeps its ratings.
    w.userTeamSlot = 25;
    w.leagueTeams[25].country = "aaa";
    w.countries[0].squad.slots[0] = "U";
    rebuildNationalPoolsForNewSeason(w);
    const Tcountry& aaa = w.countries[0];
    EXPECT_EQ(aaa.squad.slots[0].str(), "U");
    EXPECT_EQ(w.countries[1].squad.slots[0].str(), "B");
    // A rating is the mean of fs and ts over the best of each pool: one goalkeeper, four
    // defenders, four midfielders, two forwards. In whole numbers that is 41 / 2 = 20, 154 / 8 =
    // 19, 138 / 8 = 17 and 63 / 4 = 15.
    EXPECT_EQ(aaa.ratings.goalkeeper, 41 / 2);
    EXPECT_EQ(aaa.ratings.defenders, (40 + 39 + 38 + 37) / 8);
    EXPECT_EQ(aaa.ratings.midfielders, (36 + 35 + 34 + 33) / 8);
    EXPECT_EQ(aaa.ratings.forwards, (32 + 31) / 4);
    EXPECT_EQ(w.countries[1].ratings.goalkeeper, 40);
}

}  // namespace
}  // namespace kvr
