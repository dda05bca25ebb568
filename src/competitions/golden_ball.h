#pragma once
// The golden ball: the season's best player among the twenty with the highest skill sums, scored by
// that rank and by what their clubs and national teams achieved in the two main continental club
// competitions and the season's national-team tournament.
#include <cstdint>
#include <vector>

#include "world/records.h"
#include "world/world_state.h"

namespace kvr {

inline constexpr int32_t kGoldenBallCandidates = 20;

// The 20 players with the highest FS + TS of every league's clubs (players away on loan left out),
// the older first among equal sums, each with its rank text.
std::vector<TgoldenBall> goldenBallCandidates(const World& w);
// The points a candidate earns in one competition (none when it is missing), extending its reason.
int32_t cupAwardPoints(TgoldenBall& candidate, const TCup* cup, int32_t winnerBonus, int32_t finalBonus,
                       int32_t semiFinalBonus, int32_t thirdLastBonus, int32_t bestPlayerBase,
                       int32_t bestPlayerStep);
// Fills the award (winner, second and third of other clubs where possible) and appends it to the
// world's golden balls.
void awardGoldenBall(World& w, TgoldenBall& award);

}  // namespace kvr
