/*
 * Applies form and tiredness to a skill in one formula, compositeRating, on which the sum and the
 * percentage mixes all build, so a change there moves every one of them.
 */
#include "world/player_ratings.h"

namespace kvr {

int8_t formModifier(const Thrac& p) {
    return formToModifier(p.form);
}

double compositeRating(double skill, const Thrac& p) {
    double r = skill + formModifier(p);
    // The penalty keeps its fraction: skill 12 with form 16 (+1) and condition 70 gives 12 + 1 -
    // 1.5 = 11.5.
    if (p.condition < 85) r -= (85 - p.condition) / 10;
    return r;
}

double effectiveTechnical(const Thrac& p) {
    return compositeRating(p.ts, p);
}
double effectivePhysical(const Thrac& p) {
    return compositeRating(p.fs, p);
}
double overallRating(const Thrac& p) {
    return effectivePhysical(p) + effectiveTechnical(p);
}

double ratingMix(const Thrac& p, int a, int b) {
    return effectivePhysical(p) * a / 100 + effectiveTechnical(p) * b / 100;
}
double ratingMix90to10(const Thrac& p) {
    return ratingMix(p, 90, 10);
}
double ratingMix30to70(const Thrac& p) {
    return ratingMix(p, 30, 70);
}
double ratingMix10to90(const Thrac& p) {
    return ratingMix(p, 10, 90);
}
double ratingMix50to50(const Thrac& p) {
    return ratingMix(p, 50, 50);
}

}  // namespace kvr
