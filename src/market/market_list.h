#pragma once
// The market list: up to 25 players of clubs outside the user's league, from his confederation,
// that he may buy at a fixed price. Renewed eleven times a season, emptied when the league ends.
#include <cstdint>
#include <string>
#include <vector>

#include "world/world_state.h"

namespace kvr {

// Closes every gap, keeping the order of the listed players.
void packMarketList(World& w);
// Listed players of a packed list.
int32_t marketListCount(const World& w);
// Empties entries 1..25.
void clearMarketList(World& w);

// The keys of the clubs the list draws from: every club of every league of the user's confederation
// except his own league, country by country, then each country's clubs playing elsewhere. Clubs of
// the user's league itself never enter (a club of another country may play there).
std::vector<std::string> marketListPool(const World& w);

// One renewal: a random part of the list leaves, random new players of the pool join, players
// whose clubs can no longer let them go drop out.
void renewMarketList(World& w);
// The renewals whose points (11 of 12 per season) fall on the rounds played.
void runMarketListSchedule(World& w);

}  // namespace kvr
