#pragma once
// What the negotiation steps hand each other between calls: the reason behind the last asking
// price, the two step flags, and the contract a player demands with the offer he is made.
#include <cstdint>
#include <string>

namespace kvr {

// The terms a player demands before he signs.
struct ContractRequest {
    std::string playerName;  // stored name
    std::string position;
    int32_t skill1 = 0;  // FS
    int32_t skill2 = 0;  // TS
    int32_t demandYears = 0;
    int32_t demandSalary = 0;  // monthly
    std::string mode;          // "koupe": the first year ends with this season
};

// The offer made to him; 0 years means the offer was cancelled.
struct ContractAnswer {
    int32_t offerYears = 0;
    int32_t offerSalary = 0;
};

struct NegotiationState {
    // Left by the last price factor: ' ' none, 'v' the age decided, 'h' a key player.
    char priceReason = ' ';
    // A seller outside the league has answered a market-list purchase: the business step stops
    // stepping that slot for the day.
    bool marketOfferAnswered = false;
    // An unsolicited outside bid is being answered in the bidder's scratch purchase slot.
    bool outsideBidActive = false;
    ContractRequest contractRequest;
    ContractAnswer contractAnswer;
};

}  // namespace kvr
