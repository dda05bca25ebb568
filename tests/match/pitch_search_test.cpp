#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "match/match_engine.h"
#include "match/pitch_search.h"
#include "match_fixtures.h"

namespace kvr::test {
namespace {

std::set<std::pair<int, int>> found(const MatchEngine& e) {
    std::set<std::pair<int, int>> cells;
    for (int i = 1; i <= e.candidateCount; ++i) cells.insert({e.candidates[i].column, e.candidates[i].row});
    return cells;
}

TEST(PitchSearch, PassToTheLineAhead) {
    test::EngineFixture f;
    MatchEngine& e = f.engine;
    Grid& g = e.pitchGrid[1];
    g = Grid{};
    g[1][1] = 10;
    g[3][1] = 11;
    g[4][1] = 9;
    g[2][3] = 6;  // the passer in band 3, column 2
    e.collectCandidates(1, 2, 2, "s", 3);
    EXPECT_EQ(found(e), (std::set<std::pair<int, int>>{{1, 1}, {3, 1}}));
    g[3][3] = 6;
    g[2][3] = 0;
    e.collectCandidates(1, 2, 3, "s", 3);
    EXPECT_EQ(found(e), (std::set<std::pair<int, int>>{{1, 1}, {3, 1}, {4, 1}}));
    // From column 6 the search stops after column 5.
    g = Grid{};
    g[7][1] = 10;
    g[5][1] = 11;
    g[4][1] = 9;
    e.collectCandidates(1, 2, 6, "s", 3);
    EXPECT_EQ(found(e), (std::set<std::pair<int, int>>{{7, 1}, {5, 1}}));
    // From column 4: columns 3, 4 and 5.
    e.collectCandidates(1, 2, 4, "s", 3);
    EXPECT_EQ(found(e), (std::set<std::pair<int, int>>{{4, 1}, {5, 1}}));
}

TEST(PitchSearch, PassAlongTheLineSkipsColumnZero) {
    test::EngineFixture f;
    MatchEngine& e = f.engine;
    Grid& g = e.pitchGrid[2];
    g = Grid{};
    g[0][3] = 5;
    g[8][3] = 6;
    g[4][3] = 7;
    e.collectCandidates(2, 2, 4, "y", 3);
    EXPECT_EQ(found(e), (std::set<std::pair<int, int>>{{8, 3}}));
    // The unused entries are reset to entry 0.
    EXPECT_EQ(e.candidates[2].column, 0);
    EXPECT_EQ(e.candidates[2].row, 0);
}

TEST(PitchSearch, WideSearchesFilterByMode) {
    test::EngineFixture f;
    MatchEngine& e = f.engine;
    e.setupMatch();                        // 4-4-2 on the grid
    e.collectCandidates(1, 8, 0, "y", 5);  // every defender
    EXPECT_EQ(e.candidateCount, 4);
    e.collectCandidates(1, 4, 4, "s", 3);  // ahead of a central midfielder: both forwards
    EXPECT_EQ(found(e), (std::set<std::pair<int, int>>{{3, 1}, {5, 1}}));
    e.collectCandidates(1, 4, 1, "s", 5);  // within four columns and rows ahead of the left back
    for (const auto& [c, r] : found(e)) {
        EXPECT_LE(c, 5);
        EXPECT_LT(r, 5);
    }
    // The incident draw over a full squad never needs more than the nine entries.
    e.pitchGrid[1] = Grid{};
    for (int c = 0; c <= 8; ++c) e.pitchGrid[1][c][3] = static_cast<int8_t>(c + 2);
    e.collectCandidates(1, 8, 0, "y", 3);
    EXPECT_EQ(e.candidateCount, 8);
}

TEST(PitchSearch, LoneForwardFacesThreeOfFiveDefenders) {
    test::EngineFixture f;
    MatchEngine& e = f.engine;
    e.pitchGrid = SideGrids{};
    e.pitchGrid[1][4][1] = 11;  // home forward in column 4, row 1
    const int backs[] = {1, 3, 4, 5, 7};
    for (int j : backs) e.pitchGrid[2][j][5] = static_cast<int8_t>(j + 1);  // away back five in row 5
    std::set<int> seen;
    int counts[12] = {};
    for (uint32_t seed = 1; seed <= 3000; ++seed) {
        f.random.setSeed(seed);
        const int slot = e.pickDefender(2, 4, 1);
        seen.insert(slot);
        ++counts[slot];
    }
    EXPECT_EQ(seen, (std::set<int>{4, 5, 6}));  // columns 3, 4, 5
    for (int slot : {4, 5, 6}) {
        EXPECT_GT(counts[slot], 850);
        EXPECT_LT(counts[slot], 1150);
    }
}

TEST(PitchSearch, LeftoverDefenderSharesTheFartherAttackers) {
    test::EngineFixture f;
    MatchEngine& e = f.engine;
    e.pitchGrid = SideGrids{};
    // Attackers at columns 3, 4 and 7; defenders at 4 and 2. Attacker 3 has no direct opponent
    // and takes his neighbour 4, attacker 7 his neighbour 2.
    e.pitchGrid[1][4][3] = 7;   // attacker column 4
    e.pitchGrid[1][7][3] = 8;   // attacker column 7
    e.pitchGrid[1][3][3] = 9;   // attacker column 3
    e.pitchGrid[2][4][3] = 20;  // direct opponent of attacker 4
    e.pitchGrid[2][2][3] = 21;
    std::set<int> forSeven;
    std::set<int> forThree;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        f.random.setSeed(seed);
        forSeven.insert(e.pickDefender(2, 7, 3));
        forThree.insert(e.pickDefender(2, 3, 3));
    }
    EXPECT_EQ(forSeven, (std::set<int>{21}));
    EXPECT_EQ(forThree, (std::set<int>{20}));
    // No facing line: 0, and nothing drawn.
    e.pitchGrid[2] = Grid{};
    const uint32_t before = f.random.seed();
    EXPECT_EQ(e.pickDefender(2, 4, 3), 0);
    EXPECT_EQ(f.random.seed(), before);
}

TEST(PitchSearch, LeftoverDefenderReachesSecondNeighbours) {
    test::EngineFixture f;
    MatchEngine& e = f.engine;
    e.pitchGrid = SideGrids{};
    // Attackers at columns 3, 4 and 7, each with a direct opponent; defender 2 is left over.
    e.pitchGrid[1][7][1] = 10;
    e.pitchGrid[1][4][1] = 11;
    e.pitchGrid[1][3][1] = 9;
    e.pitchGrid[2][1][5] = 30;  // faces attacker 7
    e.pitchGrid[2][4][5] = 31;  // faces attacker 4
    e.pitchGrid[2][5][5] = 32;  // faces attacker 3
    e.pitchGrid[2][2][5] = 33;  // j = 2 unmarked: 7 - j = 5 empty; 9 - j = 7 occupied (shared);
                                // then 6 - j = 4 (marked) and 10 - j = 8 (outside)
    std::set<int> forSeven, forFour;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        f.random.setSeed(seed);
        forSeven.insert(e.pickDefender(2, 7, 1));
        forFour.insert(e.pickDefender(2, 4, 1));
    }
    EXPECT_EQ(forSeven, (std::set<int>{30, 33}));
    EXPECT_EQ(forFour, (std::set<int>{31, 33}));
}

// The listing is the engine's pairing: on random grids the engine's draw takes the listed
// challenger that a copy of its generator picks, and every listed player stands in the facing row.
TEST(PitchSearch, ChallengersAreTheEnginesPairing) {
    test::EngineFixture f;
    MatchEngine& e = f.engine;
    Random layout(2024);
    int listed[4] = {};
    for (int n = 0; n < 20000; ++n) {
        e.pitchGrid = SideGrids{};
        for (int side = 1; side <= 2; ++side)
            for (int c = 0; c <= 8; ++c)
                for (int r = 0; r <= 6; ++r)
                    if (layout.next(3) == 0) e.pitchGrid[side][c][r] = int8_t(2 + layout.next(10));
        const int defending = 1 + layout.next(2);
        const int column = layout.next(11) - 1, row = layout.next(9) - 1;  // a few cells off the grid
        const Challengers c =
            listChallengers(e.pitchGrid[3 - defending], e.pitchGrid[defending], column, row);
        ASSERT_LE(c.count, 3);
        ++listed[c.count];
        for (int k = 0; k < c.count; ++k) {
            ASSERT_GE(c.columns[size_t(k)], 1);
            ASSERT_LE(c.columns[size_t(k)], 7);
            ASSERT_EQ(c.slots[size_t(k)], e.pitchGrid[defending][c.columns[size_t(k)]][6 - row]);
            ASSERT_NE(c.slots[size_t(k)], 0);
        }
        if (column < 0 || column > 8 || row < 0 || row > 6 || e.pitchGrid[3 - defending][column][row] == 0) {
            ASSERT_EQ(c.count, 0) << "only a player on the grid is challenged";
        }
        Random copy(f.random.seed());
        const int expected = c.count == 0 ? 0 : c.slots[size_t(copy.next(c.count))];
        ASSERT_EQ(e.pickDefender(defending, column, row), expected) << n;
        ASSERT_EQ(f.random.seed(), copy.seed()) << "one draw, and none without challengers";
    }
    for (int k = 0; k <= 3; ++k) EXPECT_GT(listed[k], 100) << k;
}

}  // namespace
}  // namespace kvr::test
