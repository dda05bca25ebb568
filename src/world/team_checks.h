#pragma once
// The one check of a team record's own values. Every reader that brings a team in (the saved game's
// load, a scenario's team files, the world's team files) holds it to the same ranges, so a team that
// one of them accepts plays, saves and loads.
#include <cstdint>
#include <optional>
#include <string>

#include "world/world_state.h"

namespace kvr {

// Bounds of the values later arithmetic relies on. No real game comes near them; a value past them
// is damage. Money stays far enough from the 64-bit edge that any season's sums fit.
inline constexpr int32_t kTeamCapacityLimit = 1'000'000;
inline constexpr int32_t kTeamPriceLimit = 1'000'000'000;
inline constexpr int64_t kTeamMoneyLimit = 1'000'000'000'000'000LL;

// What is wrong with the team's stadium, money and players, in one Czech sentence naming the team
// and the value; nothing when the team may play. Its id and its place in the team directory are the
// reader's to check.
std::optional<std::string> teamRecordProblem(const World& w, const Ttym& team);

}  // namespace kvr
