#pragma once
// The set-piece takers the engine picks for a computer side after every change of the line-up.
// The same rules as the squad routines' pickCornerTaker, pickFreeKickTaker and pickPenaltyTaker,
// with each starter rated once instead of once per comparison: the engine asks for them after
// every substitution, incident and sending-off.
#include <array>
#include <cstdint>

#include "world/records.h"

namespace kvr {

struct SetPieceTakers {
    int32_t corner = 2;
    int32_t freeKick = 2;
    int32_t penalty = 0;  // 0 when no midfielder or forward is fit
};

// conditions, when given, stand for the starters' conditions (slots 1..11): the takers as they were
// picked when the players had them.
SetPieceTakers pickSetPieceTakers(const Ttym& team, const std::array<double, 12>* conditions = nullptr);

}  // namespace kvr
