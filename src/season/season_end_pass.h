#pragma once
// The pass over the whole world at the season's end, once the season number has been raised: the
// country coefficients, the final tables, the continental entries, the user's decision, ageing and
// squad turnover, contracts, promotion and relegation, and the leagues' tables. Its first phases
// draw from a seed the game state fixes, so that a season end replayed from one save gives the
// same tables; from the final tables on it draws from the clock.
#include <cstdint>
#include <vector>

#include "season/continental_entries.h"
#include "season/expiring_contracts.h"
#include "world/world_state.h"

namespace kvr {

// The fixed seed: the national coach's league index times the season; a club coach's also times
// his goalkeeper's age and his slot (32-bit wrap).
uint32_t seasonEndSeed(const World& w);

// The coefficients of the three club competitions: every ranked country's rank, its clubs' points
// of the season and its season coefficient as the last of its six cells.
void updateCountryCoefficients(World& w);

// The money the new season's club competitions paid at their draws is held in `heldCupMoney`, and
// the release fees of the user's expiring contracts in `heldFees`, to be paid once the season's
// books are cleared.
void processSeasonEnd(World& w, std::vector<HeldCupPayment>& heldCupMoney,
                      std::vector<HeldReleaseFee>& heldFees);

}  // namespace kvr
