#pragma once
// A player's ratings in today's match: his skills with form and condition applied, and the
// weighted mixes of them that line-ups, squad tactics, seeding and the match rules compare. Pure
// formulas with no state.
#include <cstdint>

#include "world/records.h"

namespace kvr {

int8_t formModifier(const Thrac& p);
// skill + form modifier, minus (85 - condition) / 10 below condition 85.
double compositeRating(double skill, const Thrac& p);
double effectiveTechnical(const Thrac& p);
double effectivePhysical(const Thrac& p);
double overallRating(const Thrac& p);
// physical x a / 100 + technical x b / 100.
double ratingMix(const Thrac& p, int a, int b);
double ratingMix90to10(const Thrac& p);
double ratingMix30to70(const Thrac& p);
double ratingMix10to90(const Thrac& p);
double ratingMix50to50(const Thrac& p);

}  // namespace kvr
