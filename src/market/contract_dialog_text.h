#pragma once
// What the contract dialog shows for a request: the headline, the two demand lines and the years
// item selected first.
#include <cstdint>
#include <string>

#include "world/negotiation_state.h"

namespace kvr {

// "Jan Novák (Z/30/35)": the first names with their blank, the surname up to a "*", the position
// letter and both skills.
std::string contractHeadline(const ContractRequest& request);
// "Plat: 800 € / měsíc", "Plat: 1,108,571 € / měsíc".
std::string contractSalaryLine(const ContractRequest& request);
// "Roků: 3 (do konce sezóny + 2)" for a purchase ("koupe"), else "Roků: 3".
std::string contractYearsLine(const ContractRequest& request);
// The years bar's item 0..5 for the demanded years; a demand outside 1..6 takes the nearest.
int32_t contractYearsItem(const ContractRequest& request);

}  // namespace kvr
