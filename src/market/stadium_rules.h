#pragma once
// The stadium's rules: the capacity its quality allows, the price of a better pitch or better
// facilities, and the seats ordered 500 at a time through the construction fund.
#include <cstdint>
#include <optional>
#include <string>

#include "world/money.h"
#include "world/world_state.h"

namespace kvr {

inline constexpr int32_t kSeatStep = 500;
inline constexpr int32_t kSeatStepFund = 40000;  // fund units per 500 seats
inline constexpr int32_t kOrderedCapacityCap = 149999;

// Price of the next level from `level` (a level below 1 priced as 1), with the league's discount.
int64_t qualityUpgradePrice(const World& w, int32_t level);
// What 500 seats cost from the account.
int32_t seatStepMoney();
// Seats paid for and not yet built.
int32_t plannedSeats(const Ttym& team);

// "+500" shows while the quality limit, the cap and the money allow it, "-500" while seats are
// planned.
bool canShowAddSeats(const Ttym& team);
bool canShowRemoveSeats(const Ttym& team);
// The refusal of one more or one fewer step (the limit box's text for +1), empty when allowed.
std::optional<std::string> orderSeatsRefusal(const Ttym& team, int step);
// +1 orders 500 seats, -1 takes 500 back; shows the limit box when refused. True when done.
bool orderSeats(Ttym& team, int step);

// 0 pitch, 1 facilities.
enum StadiumPart { partPitch = 0, partFacilities = 1 };
std::optional<std::string> upgradeRefusal(const World& w, const Ttym& team, StadiumPart part);
// Asks, checks the money, raises the level, pays, and gives the same level to the league's clubs
// sharing the stadium. True when done.
bool upgradeQuality(World& w, Ttym& team, StadiumPart part);

// The price line under the seat buttons while neither shows.
std::string seatPriceText();
// The line naming the quality limit while it stops the next 500 seats ("+500" is hidden by it).
std::optional<std::string> seatLimitText(const Ttym& team);
// The seat line: the limit while it stops the next 500 seats, else the price.
std::string seatLineText(const Ttym& team);
// "%d míst za %s€ v %d týdnech".
std::string plannedSeatsText(const Ttym& team);
// Whether the club-cup ticket price is shown: a club competition organised by the confederation of
// the user's country.
bool showsClubCupPrice(const World& w);

}  // namespace kvr
