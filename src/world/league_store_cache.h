#pragma once
// The stored entry of the club at a place of a league's club table, kept between days so that the
// steps walking every league of the world (the league round, the trading) need no hash look-up per
// club each day.
#include <cstddef>
#include <cstdint>
#include <string>

#include "world/world_state.h"

namespace kvr {

// Null when the key is not stored. The entry's own key shows whether the place still holds that
// club; the whole cache is dropped when a club left the store or the store's size changed.
decltype(World::teamStore)::value_type* storedLeagueEntry(World& w, int32_t league, size_t place,
                                                          const std::string& key);

}  // namespace kvr
