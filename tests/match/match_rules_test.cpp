/*
 * Checks the rules that turn two players' ratings, their teams' tactics and bonuses into shot
 * qualities, duel chances and duel results. Small builders supply players and teams with chosen
 * numbers, and the expected values are worked by hand, recounted by a plain loop, or replayed on a
 * second Random with the same seed. The replays also compare the generators' seeds afterwards, so
 * the number of draws a rule makes is fixed here along with its result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "match/match_rules.h"
#include "match_fixtures.h"

namespace kvr::test {
namespace {

using test::makePlayer;

// The form must fit int8_t. Equal fs and ts give the same mix under any weights that add up to
// one, while unequal ones follow 0.9 * fs + 0.1 * ts in the duel tests, so (30, 25) gives 29.5.
Thrac rated(int fs, int ts, int form = 10, double condition = 100) {
    Thrac p = makePlayer("A ,B", "Z", fs, ts);
    p.form = static_cast<int8_t>(form);
    p.condition = condition;
    return p;
}

Ttym tactics(int aggression) {
    Ttym t;
    t.aggression = static_cast<int8_t>(aggression);
    return t;
}

// The count as the rule states it: a loop over the 55 x 111 grid.
int32_t bruteForcePairs(double x) {
    // The sum runs left to right in double, so x + i is rounded before j is taken away, and
    // duelPairCount has to agree with that rounding as well. At x = 0 the pairs with j below i
    // count, 0 + 1 + ... + 54 = 1485.
    int32_t h = 0;
    for (int i = 0; i <= 54; ++i)
        for (int j = 0; j <= 110; ++j)
            if (x + i - j > 0) ++h;
    return h;
}

TEST(MatchRules, ShotQualitiesAndFinishing) {
    // Without skill just the constant parts remain, 60 and 32 hundredths; the flag of shotQualityA
    // divides the whole quality by 1.35.
    const Thrac zero = rated(0, 0);
    EXPECT_NEAR(shotQualityA(zero, false), 0.60, 1e-12);
    EXPECT_NEAR(shotQualityA(zero, true), 0.60 / 1.35, 1e-12);
    EXPECT_NEAR(shotQualityB(zero), 0.32, 1e-12);
    const Thrac good = rated(30, 30);  // mix 30
    EXPECT_NEAR(shotQualityA(good, false), ((30 + 0.6 * 900) / 50 + 60) / 100, 1e-12);
    EXPECT_NEAR(shotQualityB(good), ((30 + 1.1 * 900) / 45 + 32) / 100, 1e-12);

    struct Case {
        int shooterSkill, keeperSkill, shooterBonus, keeperBonus;
        bool longRange;
        double expected;
    };
    // The short-range values fit 1.1 * (40 + 3 * cube root of d) / 100, where d is shooter minus
    // keeper with the bonuses added. For d = 8 that is 1.1 * 46 / 100 = 0.506, and d = -8 needs
    // the negative root, giving 34. Long range divides by 1.5.
    const Case cases[] = {
        {8, 0, 0, 0, false, 0.506},              // d = 8
        {0, 8, 0, 0, false, 0.374},              // d = -8
        {10, 10, 0, 0, false, 0.44},             // d = 0
        {10, 10, 27, 0, false, 1.1 * 49 / 100},  // d = 27 through the bonus
        {8, 0, 0, 0, true, 0.506 / 1.5},
    };
    for (const Case& c : cases) {
        const double p =
            finishingChance(rated(c.shooterSkill, c.shooterSkill), rated(c.keeperSkill, c.keeperSkill),
                            c.shooterBonus, c.keeperBonus, c.longRange);
        EXPECT_NEAR(p, c.expected, 1e-12) << c.shooterSkill << " vs " << c.keeperSkill;
    }
}

TEST(MatchRules, DuelPairCountMatchesTheGridCount) {
    for (double x = -70; x <= 120; x += 0.37) ASSERT_EQ(duelPairCount(x), bruteForcePairs(x)) << x;
    for (int n = -60; n <= 115; ++n) {
        const double whole = n;
        // The count jumps at whole numbers, so each is tried with its closest neighbours. At x =
        // 1e-17 the pair (0, 0) counts, but from i = 1 on the tiny part is lost in x + i and the
        // pairs with i = j do not.
        for (double x : {whole, std::nextafter(whole, -1e9), std::nextafter(whole, 1e9), whole + 1e-17,
                         whole - 1e-17, whole + 1e-13, whole - 1e-13, whole + 0.5})
            ASSERT_EQ(duelPairCount(x), bruteForcePairs(x)) << std::hexfloat << x;
    }
    // Values the teams' percentages and bonuses actually produce.
    for (int xa = 0; xa <= 100; xa += 10)
        for (int xb = 0; xb <= 100; xb += 10)
            for (int a = -40; a <= 9; ++a) {
                const double k = (150.0 - xa) / 5 + 1.5 * a - ((xb + 50.0) / 3.33 + 1.5 * 2);
                for (double diff : {0.0, 0.3, -1.7, 12.9})
                    ASSERT_EQ(duelPairCount(diff + k), bruteForcePairs(diff + k))
                        << xa << " " << xb << " " << a;
            }
    EXPECT_EQ(duelPairCount(0), 1485);
    // A pair needs i - j above 10.03, so i starts at 11 and adds i - 10 pairs: 1 + 2 + ... + 44 =
    // 990.
    EXPECT_EQ(duelPairCount(-10.03), 990);
    EXPECT_EQ(duelPairCount(500), 6105);
    EXPECT_EQ(duelPairCount(-500), 0);
}

TEST(MatchRules, DuelChanceValues) {
    const Thrac p = rated(30, 30);
    // Equal players of teams at 50 %: k = 20 - 30.03, h = 990.
    EXPECT_NEAR(duelChance(p, tactics(50), 0, p, tactics(50), 0), 100.0 * 990 / 6050, 1e-9);
    EXPECT_NEAR(100.0 * 990 / 6050, 16.36, 0.01);
    // Every pair counts: 100.9, and a gap of at most 1 lifts it to 111.
    const Thrac slightlyWorse = rated(30, 25);  // mix 29.5
    EXPECT_NEAR(duelChance(p, tactics(0), 100, p, tactics(0), 0), 100.0 * 6105 / 6050, 1e-9);
    EXPECT_NEAR(duelChance(p, tactics(0), 100, slightlyWorse, tactics(0), 0), 100.0 * 6105 / 6050 * 1.1,
                1e-9);
    // A chance of 111 is above 100, so the test must succeed whatever is drawn.
    Random rng(7);
    for (int i = 0; i < 200; ++i)
        EXPECT_TRUE(duelTest(rng, p, tactics(0), 100, slightlyWorse, tactics(0), 0));
}

TEST(MatchRules, DuelChanceGapFactorBands) {
    // A's mix is 27 + ts / 10; B's 27 + tsB / 10, so the gap moves in whole steps.
    struct Case {
        int tsA, tsB;
        double factor;
    };
    // The gaps are 0, 1, 2, 3, 4, 5, -1 and -5. The factor depends on the size of the gap and not
    // on who is better, and equal players get none.
    const Case cases[] = {{30, 30, 1.0},  {40, 30, 1.1},  {50, 30, 1.05}, {50, 20, 1.02},
                          {50, 10, 1.01}, {50, 0, 1.005}, {30, 40, 1.1},  {0, 50, 1.005}};
    for (const Case& c : cases) {
        const Thrac a = rated(30, c.tsA);
        const Thrac b = rated(30, c.tsB);
        const double diff = ratingMix90to10(a) - ratingMix90to10(b);
        const double k = (150.0 - 50) / 5 - (50.0 + 50) / 3.33;
        const double expected = 100.0 * bruteForcePairs(diff + k) / 6050 * c.factor;
        EXPECT_NEAR(duelChance(a, tactics(50), 0, b, tactics(50), 0), expected, 1e-9)
            << c.tsA << " vs " << c.tsB;
    }
    // A gap above 5 gets no factor.
    Thrac strong = rated(32, 52);
    // The mixes are 28.8 + 5.2 = 34 and 27 + 1 = 28, a gap of 6.
    const Thrac weak = rated(30, 10);
    const double diff = ratingMix90to10(strong) - ratingMix90to10(weak);
    ASSERT_GT(diff, 5);
    const double k = (150.0 - 50) / 5 - (50.0 + 50) / 3.33;
    EXPECT_NEAR(duelChance(strong, tactics(50), 0, weak, tactics(50), 0),
                100.0 * bruteForcePairs(diff + k) / 6050, 1e-9);
}

TEST(MatchRules, TackleDuelDrawsQThenP) {
    const Thrac p = rated(30, 30);
    const Thrac q = rated(30, 30);
    // Teams at 50 %: both scores are 30 + the draw + bonus.
    for (uint32_t seed = 1; seed < 200; ++seed) {
        Random probe(seed);
        // Q's number is drawn first; swapping the two draws would change who wins for many seeds
        // while the final seed stayed the same. An equal draw is no win for Q, hence the strict
        // comparison.
        const int rq = probe.next(60);
        const int rp = probe.next(60);
        Random rng(seed);
        EXPECT_EQ(tackleDuel(rng, p, q, tactics(50), tactics(50), 0, 0), rq > rp) << seed;
        EXPECT_EQ(rng.seed(), probe.seed());
    }
    Random rng(3);
    for (int i = 0; i < 50; ++i) {
        // The last argument is Q's bonus and the one before it P's.
        EXPECT_TRUE(tackleDuel(rng, p, q, tactics(50), tactics(50), 0, 60));
        EXPECT_FALSE(tackleDuel(rng, p, q, tactics(50), tactics(50), 60, 0));
    }
    // A high attacking percentage strengthens P and weakens Q.
    const Thrac strongQ = rated(40, 40);
    // Q is ten points better, so P's bonus of 60 leaves a lead of 50 that the draws could still
    // overturn; the two percentages of 100 have to cover the rest.
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(tackleDuel(rng, p, strongQ, tactics(100), tactics(100), 60, 0));
}

TEST(MatchRules, PhysicalThresholdTestNeedsAMixAbove23) {
    Random rng(99);
    const Thrac weak = rated(23, 23);  // mix 23: n = 2300
    for (int i = 0; i < 500; ++i) {
        const uint32_t before = rng.seed();
        EXPECT_FALSE(physicalThresholdTest(rng, weak));
        Random one(before);
        // The bound passed to next does not affect the following seed, so next(1) can stand for
        // the draw the rule makes.
        one.next(1);
        EXPECT_EQ(rng.seed(), one.seed());  // one draw each time
    }
    const Thrac strong = rated(40, 40);  // n = 4000: true with chance 0.425
    int hits = 0;
    for (int i = 0; i < 2000; ++i) hits += physicalThresholdTest(rng, strong);
    // The chance is (4000 - 2300) / 4000 = 0.425, so about 850 hits are expected. The limits leave
    // 150 on either side, nearly seven standard deviations.
    EXPECT_GT(hits, 700);
    EXPECT_LT(hits, 1000);
}

}  // namespace
}  // namespace kvr::test
