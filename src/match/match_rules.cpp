/*
 * Turns blended player ratings, bonuses and team aggression into chances and rolls them. Shot
 * qualities and finishing are fractions compared with rng.real(), while duelChance is a percentage
 * that duelTest scales to hundredths. Its base comes from duelPairCount, which replaces a 55 by
 * 111 double loop with arithmetic. tackleDuel compares two randomised scores directly instead.
 */
#include "match/match_rules.h"

#include <cmath>

#include "core/arith.h"

namespace kvr {

double shotQualityA(const Thrac& p, bool longRange) {
    const double r = ratingMix10to90(p);
    // With r = 50: (50 + 1500) / 50 = 31, plus 60 gives 0.91; from long range about 0.67.
    double q = ((r + 0.6 * r * r) / 50 + 60) / 100;
    if (longRange) q /= 1.35;
    return q;
}

double shotQualityB(const Thrac& p) {
    const double r = ratingMix10to90(p);
    return ((r + 1.1 * r * r) / 45 + 32) / 100;
}

double finishingChance(const Thrac& shooter, const Thrac& keeper, int32_t shooterBonus, int32_t keeperBonus,
                       bool longRange) {
    const double d = (ratingMix30to70(shooter) + shooterBonus) - (ratingMix50to50(keeper) + keeperBonus);
    const double sign = d >= 0 ? 1.0 : -1.0;
    // The cube root flattens large gaps and the sign keeps it symmetric about 0.44: d = 8 gives
    // 0.506, d = -8 gives 0.374.
    double p = 1.1 * (40 + 3 * sign * std::cbrt(std::fabs(d))) / 100;
    if (longRange) p /= 1.5;
    return p;
}

namespace {

constexpr int kDuelRows = 55;   // i = 0..54
constexpr int kDuelCols = 111;  // j = 0..110

// Pairs counted for one i: the j in 0..110 with j < t.
inline int32_t columnCount(double t) {
    // ceil counts the whole numbers from 0 below t: 2.5 gives 3 (0, 1, 2), and 3.0 also gives 3.
    // Clamping comes before the cast so that a huge t cannot overflow the integer.
    const double c = std::ceil(t);
    if (c <= 0) return 0;
    if (c >= kDuelCols) return kDuelCols;
    return static_cast<int32_t>(c);
}

}  // namespace

int32_t duelPairCount(double x) {
    if (std::isnan(x)) return 0;
    // x + i can round onto a whole number only when x lies within a few ulps of one; then count
    // row by row with the same rounded sums the double loop would form.
    const double nearest = std::nearbyint(x);
    if (std::fabs(x - nearest) < 1e-9) {
        int32_t h = 0;
        for (int i = 0; i < kDuelRows; ++i) h += columnCount(x + i);
        return h;
    }
    // Otherwise ceil(x + i) = ceil(x) + i, and the row counts form a clamped arithmetic series.
    const double cx = std::ceil(x);
    // Both early returns also keep cx small enough for the cast below, infinities included.
    if (cx >= kDuelCols) return kDuelRows * kDuelCols;
    if (cx <= -kDuelRows) return 0;
    const int32_t lo = static_cast<int32_t>(cx);
    const int32_t hi = lo + kDuelRows - 1;
    int32_t h = 0;
    // Rows a..b are the unclamped ones, each adding its own value; rows at or below 0 add nothing.
    // For x = 60.5 the rows run 61..115: 61..110 sum to 4275, and the 5 full rows add 555, giving
    // 4830.
    const int32_t a = lo > 1 ? lo : 1;
    const int32_t b = hi < kDuelCols - 1 ? hi : kDuelCols - 1;
    if (a <= b) h += (a + b) * (b - a + 1) / 2;
    const int32_t full = hi - (lo > kDuelCols ? lo : kDuelCols) + 1;
    if (full > 0) h += full * kDuelCols;
    return h;
}

double duelChance(const Thrac& a, const Ttym& teamA, int32_t bonusA, const Thrac& b, const Ttym& teamB,
                  int32_t bonusB) {
    const double diff = ratingMix90to10(a) - ratingMix90to10(b);
    const double xA = teamA.aggression;
    const double xB = teamB.aggression;
    const double e = (150 - xA) / 5 + 1.5 * bonusA;
    const double g = (xB + 50) / 3.33 + 1.5 * bonusB;
    // Raising either team's aggression lowers A's chance. With equal players, both at 50 and no
    // bonuses, k is about -10.03, so h = 990 and p is about 16.4.
    const double k = e - g;
    const int32_t h = duelPairCount(diff + k);
    double p = 100.0 * h / 6050;  // not the grid's 6105: p can pass 100
    // The gap is unsigned, so a close duel raises A's chance whether A is the stronger or the
    // weaker player.
    const double gap = std::fabs(diff);
    if (gap > 0.1) {
        if (gap <= 1)
            p *= 1.1;
        else if (gap <= 2)
            p *= 1.05;
        else if (gap <= 3)
            p *= 1.02;
        else if (gap <= 4)
            p *= 1.01;
        else if (gap <= 5)
            p *= 1.005;
    }
    return p;
}

bool tackleDuel(Random& rng, const Thrac& p, const Thrac& q, const Ttym& teamP, const Ttym& teamQ,
                int32_t bonusP, int32_t bonusQ) {
    const double xP = teamP.aggression;
    const double xQ = teamQ.aggression;
    const int32_t rq = rng.next(60);
    const int32_t rp = rng.next(60);
    const double scoreQ = ratingMix90to10(q) * (150 - xQ) / 100 + rq + bonusQ;
    const double scoreP = ratingMix90to10(p) * (xP + 50) / 100 + rp + bonusP;
    // A tie goes to P.
    return scoreQ > scoreP;
}

bool shotQualityATest(Random& rng, const Thrac& p, bool longRange) {
    return rng.real() < shotQualityA(p, longRange);
}
bool shotQualityBTest(Random& rng, const Thrac& p) {
    return rng.real() < shotQualityB(p);
}

bool finishingTest(Random& rng, const Thrac& shooter, const Thrac& keeper, int32_t shooterBonus,
                   int32_t keeperBonus, bool longRange) {
    return rng.real() < finishingChance(shooter, keeper, shooterBonus, keeperBonus, longRange);
}

bool duelTest(Random& rng, const Thrac& a, const Ttym& teamA, int32_t bonusA, const Thrac& b,
              const Ttym& teamB, int32_t bonusB) {
    return rng.next(10000) < 100 * duelChance(a, teamA, bonusA, b, teamB, bonusB);
}

bool physicalThresholdTest(Random& rng, const Thrac& p) {
    // With n = 4600 half the draws pass; at n = 2300 or below none can.
    const int32_t n = roundEven(100 * ratingMix90to10(p));
    return rng.next(n) >= 2300;
}

bool oneInThree(Random& rng) {
    return rng.next(3) == 0;
}

}  // namespace kvr
