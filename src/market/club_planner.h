#pragma once
// The transfer planning of a computer club of the user's league: eleven planning points a season,
// an assessment of its squad and money, a strategy, and the actions it leads to (listings in the
// first pass, purchases, swaps, the stadium fund and the outside bids in the second).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "world/world_state.h"

namespace kvr {

// A candidate of a deal: a league slot or a club row, a league index or a sale slot, a squad slot.
struct DealCandidate {
    int32_t team = 0;
    int32_t second = 0;
    int32_t player = 0;
};

inline constexpr size_t kMaxDealCandidates = 200;

// The working values of one planning act; every act starts from a fresh one.
struct PlannerState {
    int32_t team = 0;  // the club's league slot
    char planMode = 't';
    int32_t level = 1;        // the league's level, as the value formula knows it
    int64_t salarySum = 0;    // S
    int32_t teamAverage = 0;  // A
    int32_t squadState = 1;   // 0 short, 1 normal, 2 long
    int32_t moneyState = 1;   // 0 poor, 1 normal, 2 rich
    int32_t openPurchases = 0;
    int32_t openSales = 0;
    int32_t openListings = 0;
    int32_t openSwaps = 0;
    std::array<bool, 4> reserveShort{};  // by position index: B, O, Z, U
    std::string planStrategy;
    std::string targetPosition;
    int32_t skillFloor = 0;
    int32_t skillCeiling = 0;
    int32_t offeredPlayerSlot = 0;
    std::array<int32_t, 16> rankedSlots{};  // 1..15, 0 = empty (the empty player of slot 0)
    std::vector<DealCandidate> dealCandidates;
};

// --- Shared by the actions ---

// A regular player: value 51 or more.
bool isRegularPlayer(const Thrac& p);
// On loan from a club outside the league.
bool isOutsideLoan(const Thrac& p);
double skillAverage(const Thrac& p);
// The sum of the salaries of squad slots 1..30.
int64_t salarySum(const Ttym& team);
// Money exceeds 1.1 × the value of a player of `skill` (both skills) at `level` + 1.2 × S; compared
// in real numbers against the 64-bit account.
bool affords(int64_t money, int32_t level, int32_t skill, int64_t salaries);
// Regular players of slots 12..30 that are not outside loans are below 2 goalkeepers, 2 defenders,
// 3 midfielders or 2 forwards.
std::array<bool, 4> shortPositions(const Ttym& team);
// Adds a candidate unless 200 are in use; false when the list is full.
bool addDealCandidate(PlannerState& st, int32_t team, int32_t second, int32_t player);
// The user rule: a player of the user's team enters a list, once the user has been offered to in
// this call, only on a random 0..1 being 1.
bool passesUserRule(const World& w, int32_t team, bool offeredToUser);

// --- The planner ---

// The club's slot lists in the assessment: squad, money and what is under way.
void assessClub(World& w, PlannerState& st);
// Withdraws listing j of the club: the later slots move up.
void withdrawListing(Ttym& team, int32_t slot);
// The strategy of a squad and money state ("vl", "kh", "kl", "pl", "ph", "klph", "vhph" or empty).
std::string chooseStrategy(int32_t squadState, int32_t moneyState, bool affordsBelowAverage);
// Replaces the first occurrence of `letter` by "x".
void vetoLetter(std::string& strategy, char letter);

// The league's last computer club: slot N, or N - 1 when the user holds N.
int32_t lastComputerClub(const World& w);

// The planning acts of league slot `team` whose points fall on the rounds played (none for the
// user's club), in pass `planMode` ('t' or 'o'). `offeredToUser` lives for the planner call.
void planClubTransfers(World& w, int32_t team, char planMode, bool& offeredToUser);
// One act.
void runPlanningAct(World& w, int32_t team, char planMode, bool& offeredToUser);

}  // namespace kvr
