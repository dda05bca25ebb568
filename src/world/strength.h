#pragma once
// Team strength and the money a player is worth: market value, wage and asking price.
#include <array>
#include <cstdint>

#include "world/records.h"

namespace kvr {

// Sum of both skills over the best eleven in the team's own formation.
int32_t teamStrength(const Ttym& team);
// The same, with each position group's floor: the smallest skill sum that counts when every place
// of the group is taken, INT32_MIN when some place is left (every member counts) and INT32_MAX when
// the group has no place.
int32_t teamStrength(const Ttym& team, std::array<int32_t, 4>& floors);
// Follows one player's change of skill sum (`before` to `after`, group `group`) in a strength known
// with its floors. False when the change may move someone into or out of the counted players: the
// strength must be computed again then.
bool followSkillChange(int32_t& strength, const std::array<int32_t, 4>& floors, int32_t group, int32_t before,
                       int32_t after);
// Strength of any team of the world by its id in the team directory.
int32_t teamStrengthById(int32_t teamId);
int32_t teamAverage(const Ttym& team);         // floor(strength / 22)
double teamAverageFloat(const Ttym& team);     // strength / 22
int32_t teamAverageRounded(const Ttym& team);  // Round(strength / 22)

// Market value for a league level 1..3 (at least 1,000). The skills are single precision so that
// averages with fractions can be priced; only their sum matters.
int32_t playerValue(int32_t level, float skill1, float skill2);
// Monthly wage derived from the value.
int32_t playerWage(int32_t skill1, int32_t skill2, int32_t level);
// Lowest skill of a player of that level (floor of generated and scanned skills).
int32_t minimumSkillOfLevel(int32_t level);
// The level 1..3 the money formulas take for a level read from a club: the level itself where they
// have one, else the weakest. A club outside the leagues may hold 0 (no division) or a division
// below the third in its file, and neither is worth more than the weakest league.
int32_t formulaLevel(int32_t level);

// Asking price: value (plus a running value transition) with an age discount, never below 90 % of
// the price at the user's league level for a player of a weaker level.
int32_t transferPrice(int32_t age, int32_t level, int32_t skill1, int32_t skill2, int32_t valueRounds,
                      int32_t valueStep);
int32_t playerTransferPrice(const Thrac& player, int32_t level);
int32_t computePlayerPrice(const Thrac& player, int32_t level, bool flag);

}  // namespace kvr
