#pragma once
// The continental club competitions of the coming season: one qualification row per country
// (its clubs in the order they qualify, its cup winner), the new holders and hosts, and the entry
// of every competition, run twice: a preview under the season end's fixed seed for the screens,
// and the final entry after the user's job change.
#include "world/records.h"
#include "world/world_state.h"

namespace kvr {

// One row per country, in country order: a league country's clubs by final place (then four more:
// the second league's first four, or its first four regional teams), a country without a league
// its best 24 other and extra teams by a drawn score; the cup winner; the coefficient rank.
TLeagueResultArray buildQualificationRows(World& w);

// The holder of every club competition (its winner's key in the definition) and a new host; the
// finished competitions go.
void renewClubCompetitionHolders(World& w);

// A payment a competition made while its teams were entered.
struct HeldCupPayment {
    std::string cupId;
    int32_t teamId = 0;
    int32_t amount = 0;
    bool payNow = false;
};

// Builds every club competition afresh from its definition and enters its teams: the holders the
// competition takes, then every country's qualifiers from `rows`. The final entry installs the
// competitions' news routine, links those of one organiser and registers each in the new season's
// record; the preview does none of that. The money of the final entry's draws is held in `held`:
// it belongs to the new season's books, which the season's end clears after the entry.
void enterContinentalClubs(World& w, TLeagueResultArray& rows, bool final,
                           std::vector<HeldCupPayment>* held = nullptr);

// Pays what the entry held to the clubs of the user's league and gives the club competitions the
// game's money routine.
void payHeldCupMoney(World& w, const std::vector<HeldCupPayment>& held);

}  // namespace kvr
