#pragma once
// What the player card's transactions ask about a player P of the shown team: his sale slot, the
// talks of the league's clubs about him, his market-list entry, the bench cover behind him, and
// his removal from the squad once he has left.
#include <cstdint>
#include <string>
#include <vector>

#include "world/world_state.h"

namespace kvr {

// League club i (1..clubCount) as the card sees it: the shown team's copy stands in for its own
// league slot, so a check reads what the card has written.
const Ttym& cardLeagueClub(const World& w, const Ttym& shown, int32_t i);
int32_t leagueClubCount(const World& w);
// The league slot 1..clubCount holding the team's key; 0 when it has none.
int32_t cardLeagueSlotOf(const World& w, const Ttym& team);
const Ttym& userClub(const World& w);
bool isUserClub(const World& w, const Ttym& team);

// The first sale slot 1..10 of the team naming him; 0 when none.
int32_t saleSlotOf(const Ttym& team, const Text<40>& name);
// Purchase slots 1..10 of the league's clubs aimed at the shown team and naming him, one entry per
// slot (the club's league slot). With skipUser the user's club is left out.
std::vector<int32_t> purchaseTalksAbout(const World& w, const Ttym& shown, const Text<40>& name,
                                        bool skipUser);
// Swap slots 1..5 of the league's clubs naming him on either side.
int32_t swapTalksAbout(const World& w, const Ttym& shown, const Text<40>& name);
// The first market-list entry 1..25 naming him; 0 when none.
int32_t marketEntryOf(const World& w, const Text<40>& name);

// Bench cover of a position: players of slots 12..30 not on loan and above youth value, less the
// starters that cannot count: variant A those of youth value not on loan (purchase, loan out), B
// also those on loan (release, loan in).
enum class CoverVariant { A, B };
int32_t benchCover(const Ttym& team, const Text<1>& position, CoverVariant variant);
// Below 2 for a goalkeeper, below 3 for the others.
bool benchCoverTooThin(const Ttym& team, const Text<1>& position, CoverVariant variant);

// P has left the team: a player of his position takes his place in the eleven or on the bench, and
// the squad closes up. When nobody of that position is left to fill his place in the eleven the
// line-up is rebuilt, the team roles cleared and the user told. Returns whether that happened.
bool removeFromSquad(Ttym& team, int32_t slot);

}  // namespace kvr
