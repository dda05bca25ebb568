/*
 * Makes the transfer decisions of a computer club. planClubTransfers finds the planning points
 * that fall on the rounds played and runs one act for each. An act fills a fresh PlannerState
 * through assessClub, turns the squad and money states into a strategy text, strikes out letters
 * that open deals rule out and calls the actions whose letters are left. Those actions read the
 * shared state, so the assessment has to come first. Pass "t" ends with the listings; pass "o"
 * goes on to purchases, swaps, the stadium fund and outside bids.
 */
#include "market/club_planner.h"

#include <algorithm>

#include "core/random.h"
#include "market/deal_helpers.h"
#include "market/negotiation_slots.h"
#include "market/outside_bids.h"
#include "market/planner_listings.h"
#include "market/planner_purchases.h"
#include "market/planner_swaps.h"
#include "market/season_schedule.h"
#include "world/lookups.h"
#include "world/money.h"
#include "world/strength.h"

namespace kvr {

namespace {

constexpr int32_t kPlanningPoints = 12;  // of which the first 11 are used
constexpr int32_t kStadiumStep = 800'000;

int32_t clubCount(const World& w) {
    return std::clamp<int32_t>(w.currentLeague.clubCount, 0, 24);
}

bool contains(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}

// Mode "o": a rich club high in the table puts money into its stadium on the fifth round.
void feedStadiumFund(World& w, const PlannerState& st) {
    Ttym& club = w.leagueTeams[size_t(st.team)];
    // Skill stops at 50: an average of 45 is priced as 48, one of 49 as 50 and not 52.
    const int32_t b = std::min(st.teamAverage + 3, 50);
    const int32_t step = scaleByLeague(kStadiumStep);
    const double need = 1.1 * playerValue(st.level, float(b), float(b)) + 1.2 * double(st.salarySum) + step;
    if (!(double(club.money) > need) || leagueRoundNow(w) != 5 || club.position > 5) return;
    // The ceiling is drawn anew each time between 90,000 and 120,000 seats, so clubs stop building
    // at different sizes. The fixed tests come first, and a club that fails them uses up no random
    // number.
    if (club.capacity >= 90'000 + rng().next(30'001)) return;
    if (rng().next(2) != 1) return;
    payIntoStadiumFund(club, kStadiumStep);
}

}  // namespace

bool isRegularPlayer(const Thrac& p) {
    return p.value >= 51;
}

bool isOutsideLoan(const Thrac& p) {
    return p.loanMatches > 0;
}

double skillAverage(const Thrac& p) {
    return (double(p.fs) + p.ts) / 2;
}

int64_t salarySum(const Ttym& team) {
    int64_t sum = 0;
    for (int s = 1; s <= kSquadSize; ++s) sum += team.players[size_t(s)].salary;
    return sum;
}

bool affords(int64_t money, int32_t level, int32_t skill, int64_t salaries) {
    return double(money) >
           1.1 * playerValue(formulaLevel(level), float(skill), float(skill)) + 1.2 * double(salaries);
}

// Looks at the reserves alone; a club with a full eleven but one spare goalkeeper is still short
// of goalkeepers.
std::array<bool, 4> shortPositions(const Ttym& team) {
    int32_t count[4] = {0, 0, 0, 0};
    for (int s = kFirstSubstituteSlot; s <= kSquadSize; ++s) {
        const Thrac& p = team.players[size_t(s)];
        if (!p.name.empty() && isRegularPlayer(p) && !isOutsideLoan(p)) ++count[playerPositionIndex(p)];
    }
    return {count[0] < 2, count[1] < 2, count[2] < 3, count[3] < 2};
}

bool addDealCandidate(PlannerState& st, int32_t team, int32_t second, int32_t player) {
    if (st.dealCandidates.size() >= kMaxDealCandidates) return false;
    st.dealCandidates.push_back({team, second, player});
    return true;
}

// Draws a random number only for the user's club after an offer; every other case passes without
// touching the random sequence.
bool passesUserRule(const World& w, int32_t team, bool offeredToUser) {
    if (team != w.userTeamSlot || !offeredToUser) return true;
    return rng().next(2) == 1;
}

void assessClub(World& w, PlannerState& st) {
    const Ttym& club = w.leagueTeams[size_t(st.team)];
    st.level = formulaLevel(w.currentLeague.level);
    int32_t regulars = 0;
    for (int s = 1; s <= kSquadSize; ++s)
        if (!club.players[size_t(s)].name.empty() && isRegularPlayer(club.players[size_t(s)])) ++regulars;
    // Up to 21 regular players is short, 22 to 27 normal, 28 or more long.
    st.squadState = regulars <= 21 ? 0 : regulars >= 28 ? 2 : 1;
    st.salarySum = salarySum(club);
    st.teamAverage = teamAverage(club);
    st.moneyState = 1;
    // With salaries of 1,000,000 the club is poor below 1,200,000. The test for rich follows and
    // has the last word.
    if (double(club.money) < 1.2 * double(st.salarySum)) st.moneyState = 0;
    if (affords(club.money, st.level, st.teamAverage + 2, st.salarySum)) st.moneyState = 2;

    const std::string key = club.key.str();
    st.openPurchases = st.openSales = st.openListings = st.openSwaps = 0;
    for (int i = 1; i <= kPurchaseSlots; ++i) {
        if (club.purchases[size_t(i)].state >= 1) ++st.openPurchases;
        if (club.sales[size_t(i)].state >= 2) ++st.openSales;
        if (club.sales[size_t(i)].state == 1) ++st.openListings;
    }
    for (int i = 1; i <= kSwapSlots; ++i)
        if (club.swaps[size_t(i)].state >= 1) ++st.openSwaps;
    // A deal is stored in one club's slots only, so the other clubs are searched for this club's
    // key. Being named in another's sale slot counts as a purchase here, and in another's purchase
    // slot as a sale.
    for (int32_t e = 1; e <= clubCount(w); ++e) {
        if (e == st.team) continue;
        const Ttym& other = w.leagueTeams[size_t(e)];
        for (int i = 1; i <= kPurchaseSlots; ++i) {
            if (other.sales[size_t(i)].club.str() == key) ++st.openPurchases;
            if (other.purchases[size_t(i)].club.str() == key) ++st.openSales;
        }
        for (int i = 1; i <= kSwapSlots; ++i)
            if (other.swaps[size_t(i)].club.str() == key) ++st.openSwaps;
    }
    st.reserveShort = shortPositions(club);
}

void withdrawListing(Ttym& team, int32_t slot) {
    removeSaleSlot(team, slot);
}

// The act searches the result for its letters: "k" leads to a purchase offer, "v" to a swap, and
// "p" lets listings stand. The second letter picks the variant, and "klph" joins two pairs.
std::string chooseStrategy(int32_t squadState, int32_t moneyState, bool affordsBelowAverage) {
    if (squadState == 0) {
        if (moneyState == 0) return "vl";
        if (moneyState == 1) return affordsBelowAverage ? "kh" : "";
        return "kl";
    }
    if (moneyState == 0) return "pl";
    if (moneyState == 1) return "ph";
    return squadState == 1 ? "klph" : "vhph";
}

// Overwriting keeps the other pair intact: "klph" without "k" becomes "xlph", which no longer
// holds "kl" but still "ph".
void vetoLetter(std::string& strategy, char letter) {
    if (const size_t at = strategy.find(letter); at != std::string::npos) strategy[at] = 'x';
}

int32_t lastComputerClub(const World& w) {
    const int32_t n = clubCount(w);
    return w.userTeamSlot == n ? n - 1 : n;
}

void runPlanningAct(World& w, int32_t team, char planMode, bool& offeredToUser) {
    PlannerState st;
    st.team = team;
    st.planMode = planMode;
    assessClub(w, st);
    Ttym& club = w.leagueTeams[size_t(team)];

    // A listing of a position now short (or of a player gone) ends every listing; the club then
    // only withdraws in this act.
    bool withdrew = false;
    if (st.openListings > 0) {
        for (int32_t j = 1; j <= kSaleSlots && !withdrew; ++j) {
            const SaleSlot& s = club.sales[size_t(j)];
            if (s.state != 1) continue;
            const int32_t p = playerSlotByName(club, s.player.str());
            // The test for slot 0 must stay first, as a player who has left has no position to
            // look up.
            withdrew = p == 0 || st.reserveShort[size_t(playerPositionIndex(club.players[size_t(p)]))];
        }
    }
    if (withdrew)
        st.planStrategy.clear();
    else
        st.planStrategy = chooseStrategy(st.squadState, st.moneyState,
                                         affords(club.money, st.level, st.teamAverage - 1, st.salarySum));
    // A withdrawal leaves the strategy empty, so it holds no "p" and every bare listing goes here.
    if (st.openListings > 0 && !contains(st.planStrategy, "p")) {
        // j stays put after a withdrawal, because the next slot has moved into its place.
        for (int32_t j = 1; j <= kSaleSlots;)
            if (club.sales[size_t(j)].state == 1)
                withdrawListing(club, j);
            else
                ++j;
        st.openListings = 0;
    }

    // The number is drawn whatever the squad state, so swapping the two tests would change the
    // random sequence. One normal squad in five gives up buying.
    if (rng().next(5) == 4 && st.squadState == 1) vetoLetter(st.planStrategy, 'k');
    // The vetoes follow the withdrawal, which has set openListings to 0. An open swap blocks all
    // three letters; an open purchase still allows listings, and an open sale still allows
    // purchases.
    if (st.openPurchases > 0 || st.openSwaps > 0) vetoLetter(st.planStrategy, 'k');
    if (st.openListings > 0 || st.openSales > 0 || st.openSwaps > 0) vetoLetter(st.planStrategy, 'p');
    if (st.openPurchases > 0 || st.openSales > 0 || st.openSwaps > 0) vetoLetter(st.planStrategy, 'v');

    if (planMode == 't') {
        listPlayersForSale(w, st);
        return;
    }
    if (contains(st.planStrategy, "kl"))
        setPurchaseWindow(w, st, false);
    else if (contains(st.planStrategy, "kh"))
        setPurchaseWindow(w, st, true);
    if (contains(st.planStrategy, "k")) makePurchaseOffer(w, st, offeredToUser);
    if (contains(st.planStrategy, "vl")) offerSwapForCheaper(w, st);
    if (contains(st.planStrategy, "vh") && rng().next(4) == 1) offerSwapForBetter(w, st, offeredToUser);
    feedStadiumFund(w, st);
    // Drawn for each club in this pass though only the last computer club uses it; moving it
    // inside the test would shift later random results.
    const bool fromAbove = rng().next(3) == 1;
    if (team == lastComputerClub(w)) {
        bidsFromBelow(w, st, offeredToUser);
        if (fromAbove) bidsFromAbove(w, st, offeredToUser);
    }
}

void planClubTransfers(World& w, int32_t team, char planMode, bool& offeredToUser) {
    if (w.mezinObchod || leagueSeasonOver(w)) return;
    if (team < 1 || team > clubCount(w) || team == w.userTeamSlot) return;
    const int32_t rounds = leagueStageRounds(w);
    const int32_t played = leagueRoundsPlayed(w);
    // Points 1 to 11 are tried. In a short stage several can fall on the same round, and then the
    // club acts once for each.
    for (int32_t k = 1; k < kPlanningPoints; ++k)
        if (rounds > 0 && schedulePoint(k, rounds, kPlanningPoints) == played)
            runPlanningAct(w, team, planMode, offeredToUser);
}

}  // namespace kvr
