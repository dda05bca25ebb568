/*
 * Decodes a player's status from numbers that carry several meanings, and turns form into a small
 * rating bonus. The sign of value decides first: below zero is a league loan, where the sign of
 * contractYears then separates the owner's record from the borrower's copy. Loans recorded by club
 * text are tested separately.
 */
#include "world/player.h"

namespace kvr {

int8_t formToModifier(int8_t form) {
    if (form <= 1) return -2;
    if (form <= 5) return -1;
    if (form <= 14) return 0;
    if (form <= 18) return 1;
    return 2;
}

bool hasMarketValue(const Thrac& p) {
    return p.value >= kFirstMarketValue;
}
bool isYouthPlayer(const Thrac& p) {
    return p.value >= 1 && p.value <= kYouthTrialEnds;
}
bool isYouthTrialEnding(const Thrac& p) {
    return p.value == kYouthTrialEnds;
}
bool isOnLeagueLoan(const Thrac& p) {
    return p.value < 0;
}

int32_t encodeLeagueLoan(int leagueSlot) {
    return -leagueSlot;
}
int leagueLoanSlot(const Thrac& p) {
    // Undoes encodeLeagueLoan: value -7 gives slot 7, while a price or youth code gives 0.
    return p.value < 0 ? -p.value : 0;
}
bool isLoanedOutInLeague(const Thrac& p) {
    return p.value < 0 && p.contractYears > 0;
}
bool isLoanedInFromLeague(const Thrac& p) {
    return p.value < 0 && p.contractYears < 0;
}
int leagueLoanMatchesLeft(const Thrac& p) {
    return isLoanedInFromLeague(p) ? -p.contractYears : 0;
}
bool isLoanedFromOutside(const Thrac& p) {
    return !p.loanClubName.empty();
}
bool isLoanedToLeagueClub(const Thrac& p) {
    return !p.loanedTo.empty();
}
bool isAwayOnLoan(const Thrac& p) {
    return isLoanedToLeagueClub(p) || isLoanedOutInLeague(p);
}
bool isOnLoan(const Thrac& p) {
    return isOnLeagueLoan(p) || isLoanedFromOutside(p) || isLoanedToLeagueClub(p);
}

}  // namespace kvr
