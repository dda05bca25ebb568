/*
 * Checks how form and condition shift both skills before they are summed or mixed by weight.
 */
#include "world/player_ratings.h"

#include <gtest/gtest.h>

#include "support/players.h"

namespace kvr::test {
namespace {

TEST(PlayerRatings, MixesByFormAndCondition) {
    struct Case {
        int fs, ts, form;
        double condition;
        double overall, mix90, mix10, mix30, mix50;
    };
    // In the last row, form 5 takes 1 and condition 84 takes 0.1 off each skill, so 30 and 20
    // become 28.9 and 18.9. Their sum is 47.8, and 90% of fs plus 10% of ts is 27.9.
    const Case cases[] = {
        {30, 20, 10, 100, 50, 29, 21, 23, 25},
        {30, 20, 10, 85, 50, 29, 21, 23, 25},           // 85 and above: no loss
        {30, 20, 10, 55, 44, 26, 18, 20, 22},           // three points off each skill
        {30, 20, 20, 100, 54, 31, 23, 25, 27},          // form 20: +2
        {30, 20, 1, 100, 46, 27, 19, 21, 23},           // form 1: -2
        {30, 20, 5, 84, 47.8, 27.9, 19.9, 21.9, 23.9},  // -1 and -0.1
    };
    for (const Case& c : cases) {
        Thrac p = makePlayer("A ,B", "Z", c.fs, c.ts);
        p.form = static_cast<int8_t>(c.form);
        p.condition = c.condition;
        SCOPED_TRACE(testing::Message()
                     << c.fs << "/" << c.ts << " form " << c.form << " cond " << c.condition);
        // Results such as 47.8 are not exact in binary, hence the small tolerance.
        EXPECT_NEAR(overallRating(p), c.overall, 1e-9);
        EXPECT_NEAR(ratingMix90to10(p), c.mix90, 1e-9);
        EXPECT_NEAR(ratingMix10to90(p), c.mix10, 1e-9);
        EXPECT_NEAR(ratingMix30to70(p), c.mix30, 1e-9);
        EXPECT_NEAR(ratingMix50to50(p), c.mix50, 1e-9);
    }
}

}  // namespace
}  // namespace kvr::test
