#pragma once
// How the engine compares players: shot and cross qualities, finishing against a goalkeeper, the
// one-on-one duel and the tackle, over the ratings of world/player_ratings.h. Pure formulas with no
// state; the *Test forms draw from the generator they are given.
#include <cstdint>

#include "core/random.h"
#include "world/player_ratings.h"
#include "world/records.h"

namespace kvr {

double shotQualityA(const Thrac& p, bool longRange);
double shotQualityB(const Thrac& p);
double finishingChance(const Thrac& shooter, const Thrac& keeper, int32_t shooterBonus, int32_t keeperBonus,
                       bool longRange);

// The number of pairs (i, j), i = 0..54, j = 0..110, with x + i - j > 0, computed the way the
// double loop would count them (exactly, also where x + i rounds onto a whole number).
int32_t duelPairCount(double x);
// A's winning chance in percent (may exceed 100). The teams supply their attacking percentage.
double duelChance(const Thrac& a, const Ttym& teamA, int32_t bonusA, const Thrac& b, const Ttym& teamB,
                  int32_t bonusB);
// True when Q wins; draws Q's random number first, then P's.
bool tackleDuel(Random& rng, const Thrac& p, const Thrac& q, const Ttym& teamP, const Ttym& teamQ,
                int32_t bonusP, int32_t bonusQ);

bool shotQualityATest(Random& rng, const Thrac& p, bool longRange);
bool shotQualityBTest(Random& rng, const Thrac& p);
bool finishingTest(Random& rng, const Thrac& shooter, const Thrac& keeper, int32_t shooterBonus,
                   int32_t keeperBonus, bool longRange);
bool duelTest(Random& rng, const Thrac& a, const Ttym& teamA, int32_t bonusA, const Thrac& b,
              const Ttym& teamB, int32_t bonusB);
// random(n) >= 2300 with n = round(100 x ratingMix90to10); always draws once.
bool physicalThresholdTest(Random& rng, const Thrac& p);
bool oneInThree(Random& rng);

}  // namespace kvr
