#pragma once
// Contracts at the season's end, in the user's league: a year less for everybody; computer clubs
// renew every expiring player, the user renews his in the contract dialog or loses them to another
// club of the league for a fifth of their value.
#include <cstdint>
#include <string>
#include <vector>

#include "world/world_state.h"

namespace kvr {

// The salary of a renewed contract: 10 % more when he earns at least the wage of his skills and
// level, else that wage; a salary above 2,000,000 is capped.
int32_t renewedSalary(const Thrac& player);

// Whether the user must renew: fewer than 2 goalkeepers (3 of any other position) worth a market
// value among the substitutes and reserves.
bool mustRenewContract(const Ttym& team, const Thrac& player);

// A year less for a computer club's players; expiring ones renew for 2..5 years.
void renewComputerContracts(Ttym& team);
// A release fee agreed at the season's end, by the clubs' keys (promotion moves clubs after it).
struct HeldReleaseFee {
    std::string sellerKey, buyerKey;
    int32_t fee = 0;
};

// The user's team: a year less, then each expiring player through the contract dialog.
void renewUserContracts(World& w, int32_t userSlot, std::vector<HeldReleaseFee>* held = nullptr);
// A player of the user's team the user did not keep joins another club of the league, which pays
// a fifth of his value: at once, or into `held` when given. Returns the club's slot (0: no club
// could take him, he left for nothing).
int32_t releaseExpiredPlayer(World& w, int32_t userSlot, int32_t playerSlot, int32_t years, int32_t salary,
                             std::vector<HeldReleaseFee>* held = nullptr);

// Every team of the user's league. The season's end holds the fees: its season's report has been
// closed and its lines are cleared after the pass, so they go on the new season's lines.
void processExpiringContracts(World& w, std::vector<HeldReleaseFee>* held = nullptr);
// Books held fees on the players' departures and arrivals lines of both clubs. A buyer that
// promotion or relegation took out of the active slots pays nothing: the team store keeps no
// account, and a club entering a league starts with a fresh one.
void payHeldReleaseFees(World& w, const std::vector<HeldReleaseFee>& held);

}  // namespace kvr
