#pragma once
// The exchange dialog's logic: which of the user's players may be offered for another club's
// player, why one may not, and the offer itself (an extra payment on the keypad, the question, the
// swap slot).
#include <cstdint>
#include <string>
#include <vector>

#include "world/world_state.h"

namespace kvr {

struct ExchangeCandidate {
    int32_t slot = 0;                // in the user's club
    bool offerable = true;           // false: drawn grey, a click shows why
    std::vector<std::string> cells;  // name, position, age, flag, FS, TS, price, contract
};

// The user's players of exactly the wanted player's position, value 50 or more, not on loan from
// outside the league, in squad order.
std::vector<ExchangeCandidate> exchangeCandidates(const World& w, const Thrac& wanted);
// Every reason the user's player in that slot cannot be offered, in order.
std::vector<std::string> exchangeRefusals(const World& w, int32_t userSlot);
inline bool canOfferInSwap(const World& w, int32_t userSlot) {
    return exchangeRefusals(w, userSlot).empty();
}

// The click on a candidate: each refusal in a box; else the keypad (preset 0), the question and
// the swap in the user's first free slot. True when an offer was filed (the dialog closes).
bool offerExchange(World& w, const Ttym& otherTeam, int32_t wantedSlot, const Tliga& otherLeague,
                   int32_t userSlot);

}  // namespace kvr
