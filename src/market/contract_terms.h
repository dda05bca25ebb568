#pragma once
// Contract terms: what a player demands when he moves, what a computer club offers him, whether he
// signs, and the board's check of the user's offer in the contract dialog. Every caller (purchases,
// the season end, the player card) decides with the same contractAccepted.
#include <cstdint>
#include <string>
#include <string_view>

#include "world/world_state.h"

namespace kvr {

inline constexpr int32_t kSalaryDemandCap = 2'000'000;

// A demand above 2,000,000 becomes 2,000,000 minus a random 0..5,000.
int32_t capSalaryDemand(int64_t demand);

// The demands of a player the user buys: 2..4 years ("koupe"), the larger of his wage at the
// buyer's league level and his salary plus 10 %.
ContractRequest userPurchaseDemand(const Thrac& player, int32_t buyerLevel);
// The demands of a player a computer club buys: 2..4 years, his salary plus 10 %.
ContractRequest computerPurchaseDemand(const Thrac& player);
// A computer club's offer: the demanded years or one more, 97..103 % of the demanded salary.
ContractAnswer computerContractOffer(const ContractRequest& request);

// He signs when the years differ by at most one and the salary is above 97 % of his demand.
bool contractAccepted(const ContractRequest& request, const ContractAnswer& answer);

// An answer the dialog can give: 1..6 years and a salary within the board's limit.
bool contractOfferAllowed(const ContractRequest& request, const ContractAnswer& answer);

// The "nabídnout" check of the contract dialog: the typed salary and the selected years item
// (0..5, or -1 when none). Not a whole number, or no years: nothing happens (ignored). A salary
// above 1.3 times the demand: the board's refusal. Otherwise the offer.
struct ContractOfferCheck {
    bool ignored = false;
    std::string refusal;  // shown in a box titled "Kontrakt" with "OK"
    ContractAnswer offer;
};
ContractOfferCheck checkContractOffer(const ContractRequest& request, std::string_view salaryText,
                                      int32_t selectedYearsItem);

}  // namespace kvr
