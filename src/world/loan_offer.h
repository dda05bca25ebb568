#pragma once
// What the loan dialogs show and answer.
#include <cstdint>

namespace kvr {

// One club's offer for a player the user lends.
struct LoanOffer {
    int32_t teamId = 0;
    int32_t share = 0;   // percent of the salary the borrower pays, 50..100
    int32_t length = 0;  // league matches
    int32_t fee = 0;
};

// The user's terms for a player he borrows; -1, -1 when cancelled.
struct LoanTerms {
    int32_t length = -1;
    int32_t share = -1;
};

}  // namespace kvr
