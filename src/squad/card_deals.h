#pragma once
// The player card's transactions. Each works on the card's copy of the shown team (`team`) and
// the player's slot in it, writes other clubs in the world, and talks to the user only through the
// port. Each has its check: a list of refusal texts, empty when the transaction may go on; the
// action shows them one box each, in order, and writes nothing after a refusal.
#include <cstdint>
#include <string>
#include <vector>

#include "world/world_state.h"

namespace kvr {

// What a transaction did to the card. `changed`: report the change, so the team screen takes the
// copy back and redraws its list and figures; also set when only the world changed (talks filed on
// the user's club, the shortlist), since the list's marks show those too. `playerLeft`: the player
// left the squad (close the card).
struct CardOutcome {
    bool changed = false;
    bool playerLeft = false;
};

// --- Sale ("prodat", "vzít z trhu"), the user's own club ---
std::vector<std::string> listingRefusals(const World& w, const Ttym& team, int32_t slot);
CardOutcome listPlayer(World& w, Ttym& team, int32_t slot);
// Silent: removes the first sale slot naming him.
CardOutcome withdrawPlayerListing(Ttym& team, int32_t slot);

// --- Purchase ("koupit"), another club; teamLeague is the shown team's league ---
struct PurchaseChecks {
    std::vector<std::string> refusals;
    int32_t listedSlot = 0;   // the seller's sale slot listing him (road 1)
    int32_t marketEntry = 0;  // his market-list entry (road 2)
};
PurchaseChecks purchaseChecks(const World& w, const Ttym& team, int32_t slot);
CardOutcome buyPlayer(World& w, Ttym& team, int32_t slot, const Tliga& teamLeague);

// --- New contract ("smlouva"), the user's own club ---
std::vector<std::string> contractRefusals(const World& w, const Ttym& team, int32_t slot);
CardOutcome offerNewContract(World& w, Ttym& team, int32_t slot);

// --- Release ("UVOLNIT"), the user's own club ---
// True when some league club other than the user's has room (its slot 28 is free).
bool releaseHasRoom(const World& w);
std::vector<std::string> releaseRefusals(const World& w, const Ttym& team, int32_t slot);
// The league slot of the club that takes him (the random search, then the sorted fallback); 0
// when none has room.
int32_t chooseReleaseClub(const World& w, const Thrac& player);
CardOutcome releasePlayer(World& w, Ttym& team, int32_t slot);

// --- Exchange ("vyměnit"), another club ---
std::vector<std::string> swapRefusals(const World& w, const Ttym& team, int32_t slot);
CardOutcome proposeSwap(World& w, Ttym& team, int32_t slot, const Tliga& teamLeague);

// --- Shortlist and cancelling talks ---
bool isWatched(const World& w, const Ttym& team, const Thrac& player);
CardOutcome watchPlayer(World& w, const Ttym& team, int32_t slot);
CardOutcome unwatchPlayer(World& w, const Ttym& team, int32_t slot);
// The user's purchase talks about him, or his club's sale talks with the user.
bool inUserTalks(const World& w, const Ttym& team, int32_t slot);
CardOutcome cancelTalks(World& w, Ttym& team, int32_t slot);

}  // namespace kvr
