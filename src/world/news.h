#pragma once
// The news inbox and the one notifier through which every player change that others care about
// passes: skill changes, injuries, transfers and loans.
#include <string>

#include "world/records.h"

namespace kvr {

// Player event codes given to notifyPlayerEvent.
enum PlayerEventCode : int32_t {
    playerEventFsRose = 0,
    playerEventTsRose = 1,
    playerEventFsFell = 2,
    playerEventTsFell = 3,
    playerEventInjury = 4,
    playerEventInjuryStep = 5,
    playerEventTransfer = 6,
    playerEventLoanOut = 7,
    playerEventLoanReturn = 8,
};

// Puts the text in front of the inbox; always true.
bool pushNews(const std::string& text);
// The same as a procedure (the competitions' message callback).
void pushNewsProc(const std::string& text);

// For a transfer `team` is the seller and `other` the buyer; for a loan out the player's club and
// the borrower; for a loan return the borrower and the player's club; for codes 0..5 both are the
// player's club. `amount` is the new skill, the weeks, or the fee.
void notifyPlayerEvent(const Thrac& player, const Ttym& team, const Ttym& other, int32_t code,
                       int32_t amount);
void notifyLoanReturn(const Thrac& player, const Ttym& leaving, const Ttym& ownClub);

// Brings one candidate row up to date when it stands for this player of club `teamId`.
void updateNationalCandidate(TRepreHrac& row, const Thrac& player, int32_t teamId, int32_t otherTeamId);

}  // namespace kvr
