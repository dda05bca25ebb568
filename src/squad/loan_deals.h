#pragma once
// Loans from the player card: lending one of the user's players to a club of his league that wants
// him, borrowing another club's player for some matches at a share of his salary, and sending a
// player back. A loan between a club and its reserve team is free and ends when the user likes.
// Like the other card transactions, each works on the card's copy of the shown team, writes other
// clubs in the world and talks to the user only through the port.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "squad/card_deals.h"
#include "world/loan_offer.h"
#include "world/world_state.h"

namespace kvr {

// --- Loan out ("hostovat" on the user's own player) ---
std::vector<std::string> loanOutRefusals(const World& w, const Ttym& team, int32_t slot);
// League slots of the clubs that would take him, at the first tolerance 2..5 that finds any.
std::vector<int32_t> interestedClubs(const World& w, const Ttym& team, int32_t slot);
// The salary share the user's club asks before a club's own step, from the gap between the player
// and the user's eleven.
int32_t baseLoanShare(const Ttym& team, int32_t slot);
std::vector<LoanOffer> loanOutOffers(const World& w, const Ttym& team, int32_t slot,
                                     const std::vector<int32_t>& clubs);
CardOutcome acceptLoanOffer(World& w, Ttym& team, int32_t slot, const LoanOffer& offer);
// The whole action: checks, offers, the dialog, the loan.
CardOutcome lendPlayer(World& w, Ttym& team, int32_t slot);

// --- Loan in ("hostovat" on another club's player) ---
std::vector<std::string> loanInRefusals(const World& w, const Ttym& team, int32_t slot, bool otherLeague);
// The lender's answer: nullopt agrees, else the refusal text.
std::optional<std::string> lenderDecision(const World& w, const Ttym& team, int32_t slot, int32_t moneyLevel);
// Length choices with r league rounds and round n next: 10, 15, ... while the rounds allow, then
// the rest of the season.
std::vector<int32_t> loanLengthChoices(int32_t r, int32_t n);
// The least share the lender accepts at gap G (its average minus the player's, doubled).
int32_t askedShare(int32_t gap);
// Whether the shown club and the user's club are each other's reserve team.
bool isReserveLoan(const World& w, const Ttym& team);
// The whole action. teamLeague is the shown club's league, moneyLevel the level it is valued at.
CardOutcome borrowPlayer(World& w, Ttym& team, int32_t slot, const Tliga& teamLeague, int32_t moneyLevel);

// --- Sending back ("POSLAT ZPĚT", the user's own loaned-in player) ---
// Whether the player in that slot of the user's club is on loan from its reserve team or from the
// club it is the reserve team of: the card offers "POSLAT ZPĚT" for him alone.
bool isReserveLoanPlayer(const World& w, const Ttym& team, int32_t slot);
CardOutcome sendBack(World& w, Ttym& team, int32_t slot);

}  // namespace kvr
