#pragma once
// The team record, its negotiation slots and the squad slot conventions.
#include <array>
#include <cstdint>
#include <vector>

#include "core/text_field.h"
#include "world/player.h"

namespace kvr {

// A purchase or sale negotiation (both share one layout; in a sale the other club is the bidder).
// States of a purchase: 0 free, 1 the seller answers, 2 the player decides, 3 the final step, 5 in
// scratch slot 0 only: executed. Of a sale: 0 free, 1 listed, 2 bid, 3 the player decides, 4 the
// final step. "*" in the league code marks a market-list purchase or an unsolicited outside bid.
struct PurchaseSlot {
    Text<40> club;  // the other club's key; a regional bidder's name
    // The other club's league code; "rtymy" for a regional bidder. One place beyond the longest
    // code, so that a five-character code keeps its "*".
    Text<6> league;
    int32_t price = 0;
    int8_t state = 0;
    Text<40> player;            // stored name
    int32_t waited = 0;         // 1 after "Počkat": the next question offers no wait
    int32_t contractYears = 0;  // 0 = no contract agreed
    int32_t contractSalary = 0;
};
using SaleSlot = PurchaseSlot;

// A player swap, kept by the owner (the club that offers its player).
struct SwapSlot {
    Text<40> club;   // the partner's key; empty in a free slot
    Text<5> league;  // the partner's league code
    int32_t ownerPays = 0;
    int32_t partnerPays = 0;
    int8_t state = 0;  // 0 free, 1 partner decides, 2 players decide, 3 final step
    Text<40> ownPlayer;
    Text<40> partnerPlayer;
    int32_t waited = 0;
    int32_t ownContractYears = 0;
    int32_t ownContractSalary = 0;
    int32_t partnerContractYears = 0;
    int32_t partnerContractSalary = 0;
};

// A player's move: the team's arrivals and departures, the season record, the day's transfers.
struct TTransferRecord {
    Text<40> playerName;
    int32_t age = 0;          // in dailyTransfers: the selling club's team id
    int32_t otherTeamId = 0;  // below 1 = a club of a lower league; in dailyTransfers: the buyer
    int32_t fee = 0;          // 0 exchange, -1 release, other negative = free transfer
};

constexpr int kSquadSize = 30;  // slots 1..30, slot 0 scratch
constexpr int kGoalkeeperSlot = 1;
constexpr int kLastStarterSlot = 11;
constexpr int kFirstSubstituteSlot = 12;  // also the reserve goalkeeper
constexpr int kLastSubstituteSlot = 16;
constexpr int kFirstReserveSlot = 17;
constexpr int kPurchaseSlots = 10;
constexpr int kSaleSlots = 10;
constexpr int kSwapSlots = 5;

// Finance lines of Ttym::finance.
enum FinanceLine : int {
    financeSeasonCosts = 0,
    financePrizeMoney = 1,
    financeArrivals = 2,
    financeDepartures = 3,
    financeTickets = 4,
    financeSalaries = 5,
    financeSponsorsTv = 6,
    financeStadium = 7,
};

struct Ttym {
    int32_t id = 0;
    Text<20> key;
    Text<40> name;
    Text<20> shortName;
    int8_t level = 0;
    Text<40> stadiumName;
    int32_t capacity = 0;
    Text<3> country;
    Text<3> altCountry;
    std::array<uint16_t, 3> ticketPrices{};  // league, national cup, club cup
    uint16_t spareWord = 0;
    int32_t spareInt1 = 0;
    int64_t money = 0;
    int8_t position = 0;
    std::array<int8_t, 3> spareBytes{};
    int32_t stadiumFund = 0;
    int64_t cupShare = 0;  // prize money booked for the season's end
    int8_t predictedPosition = 0;
    int8_t spareByte = 0;
    int8_t facilities = 0;
    int8_t pitch = 0;
    int32_t pointsPercent = 0;
    Text<7> shirtBackColor;
    Text<40> captain;
    std::array<uint16_t, 2> spareWords{};
    std::array<int64_t, 8> finance{};  // FinanceLine; booked with the account by bookMoney
    int8_t cornerTaker = 0;
    int8_t freeKickTaker = 0;
    int8_t penaltyTaker = 0;
    Text<1> style;  // "n", "p", "l", "b"
    int8_t aggression = 0;
    std::array<PurchaseSlot, kPurchaseSlots + 1> purchases{};
    std::vector<TTransferRecord> arrivals;
    std::vector<TTransferRecord> departures;
    std::array<SaleSlot, kSaleSlots + 1> sales{};
    std::array<SwapSlot, kSwapSlots + 1> swaps{};
    std::array<Thrac, kSquadSize + 1> players{};
    int32_t origin = 0;  // origin strength times 22
};

// Clearing a team: the empty record.
inline void clearTeam(Ttym& t) {
    t = Ttym{};
}

// The highest slot 30..1 whose name is not empty; 0 for an empty squad.
int lastPlayerSlot(const Ttym& t);
// The first free slot in first..last (clamped to 1..30); 0 when none is free.
int firstFreeSlot(const Ttym& t, int first = 1, int last = kSquadSize);
// Number of occupied slots 1..30.
int playerCount(const Ttym& t);
// Slots from 1 up to the first free slot, the way a squad read from a team file ends.
int contiguousSquadSize(const Ttym& t);

bool isStarterSlot(int slot);     // 1..11
bool isSubstituteSlot(int slot);  // 12..16
bool isReserveSlot(int slot);     // 17..30

}  // namespace kvr
