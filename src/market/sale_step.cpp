/*
 * Plays the bidder's side of one sale in state 2, 3 or 4. stepSaleSlot finds the bidder either
 * among the active teams of the current league or, through loadBidder, in the scratch team
 * leagueTeams[0]. It then writes the sale into that team's purchase slot 0, lets
 * stepPurchaseNegotiation work on it and translates the state that comes back into a change of the
 * sale. Both scratch places are shared, so they are filled anew for a step and emptied after it.
 */
#include "market/sale_step.h"

#include "core/error.h"
#include "market/deal_helpers.h"
#include "market/negotiation_slots.h"
#include "market/purchase_step.h"
#include "world/debug_log.h"
#include "world/lookups.h"
#include "world/team_store.h"

namespace kvr {

namespace {

constexpr const char* kRegionalLeague = "rtymy";

// A strong stand-in squad for a regional bidder while the player decides.
void fillRegionalPlaceholder(Ttym& team) {
    team.shortName = "regio";
    for (int s = 1; s <= kLastStarterSlot; ++s) {
        Thrac& p = team.players[size_t(s)];
        p.name = "x";
        p.fs = 50;
        p.ts = 50;
        // The tests run in order, so s = 7 fails the first two and gets "Z"; slots from 10 on get
        // "U".
        p.position = s == 1 ? "B" : s <= 5 ? "O" : s <= 9 ? "Z" : "U";
    }
}

// The regional team of the current league's country named `name`; false when there is none.
bool loadRegionalTeam(const World& w, const std::string& name, Ttym& team) {
    const int32_t ci = countryIndex(w.currentLeague.country.str());
    if (ci < 0 || size_t(ci) >= w.countries.size()) return false;
    for (const TTeamDescriptor& d : w.countries[size_t(ci)].regionalTeams) {
        if (d.name.str() != name) continue;
        // Key 0 is never accepted. A bad id on the first entry with this name ends the search;
        // later entries are not tried.
        if (d.id < 1 || size_t(d.id) >= w.teamKeys.size()) return false;
        return loadOutsideClub(w.teamKeys[size_t(d.id)].str(), team);
    }
    return false;
}

// Loads a bidder from outside the league into the scratch team; false when it cannot be found.
bool loadBidder(World& w, const SaleSlot& sale) {
    Ttym& scratch = w.leagueTeams[0];
    // Cleared first, because the regional branch below sets only a few fields and would otherwise
    // keep parts of an earlier bidder.
    scratch = emptyTeam;
    bool found = true;
    if (sale.league == kRegionalLeague) {
        // A regional club is loaded for real only in state 4. In state 2 its name is enough and in
        // state 3 it gets the placeholder squad, so such a bidder can be "not found" only in state
        // 4.
        if (sale.state == 4) {
            found = loadRegionalTeam(w, sale.club.str(), scratch);
        } else {
            scratch.name = sale.club.str();
            if (sale.state == 3) fillRegionalPlaceholder(scratch);
        }
    } else {
        found = loadOutsideClub(sale.club.str(), scratch);
    }
    // Set after loading, so it replaces whatever money the loaded club brought along.
    scratch.money = kOutsideBudget;
    return found;
}

}  // namespace

void stepSaleSlot(World& w, int32_t team, int32_t slot) {
    if (team < 0 || team > 25 || slot < 0 || slot > kSaleSlots) raise("Range check error");
    Ttym& seller = w.leagueTeams[size_t(team)];
    SaleSlot& sale = seller.sales[size_t(slot)];
    // The state on entry is kept, because the outcome is judged below against the stage the sale
    // was in before the purchase step.
    const int8_t state = sale.state;
    if (state < 2 || state > 4) return;

    const bool inLeague = sale.league.str() == w.currentLeague.code.str();
    const bool regional = sale.league == kRegionalLeague;
    // The bidder's league slot; 0, the scratch team, for a club from elsewhere.
    const int32_t bidder = inLeague ? activeSlotOfTeam(sale.club.str()) : 0;
    // loadBidder runs only for a club from elsewhere; a league bidder must have a slot of at least
    // 1 and must not be the seller itself.
    const bool found = inLeague ? bidder >= 1 && bidder != team : loadBidder(w, sale);
    if (!found) {
        debugLog({"Sale ended, bidder not found:", sale.club.str(), sale.player.str()});
        endSaleTalks(seller, slot);
        w.leagueTeams[0] = emptyTeam;
        return;
    }

    PurchaseSlot& mirror = w.leagueTeams[size_t(bidder)].purchases[0];
    mirror = PurchaseSlot{};
    mirror.club = seller.key;
    mirror.price = sale.price;
    mirror.player = sale.player;
    mirror.league = w.currentLeague.code;
    // The purchase side counts one lower: sale states 2, 3 and 4 become purchase states 1, 2 and
    // 3.
    mirror.state = int8_t(state - 1);
    if (state != 3) mirror.waited = sale.waited;
    if (state == 4) {
        mirror.contractYears = sale.contractYears;
        mirror.contractSalary = sale.contractSalary;
    }
    const bool outsideBid = state == 2 && hasMarketMark(sale.league);
    // Raised only around this one call, so that other negotiation steps do not run with the flag
    // set.
    if (outsideBid) w.negotiation.outsideBidActive = true;
    stepPurchaseNegotiation(w, bidder, 0);
    if (outsideBid) w.negotiation.outsideBidActive = false;

    const PurchaseSlot outcome = mirror;
    if (outcome.state == 0) {
        endSaleTalks(seller, slot);
    } else if (state == 2 && outcome.state == 1) {
        sale.price = outcome.price;
        sale.waited = outcome.waited;
    } else if (state == 2 && outcome.state == 2) {
        // The bid was accepted: mirrored as 1, it came back as 2, so the sale moves on to 3 and
        // its waiting starts again at 0. Pairs of states that no branch names leave the sale as it
        // was.
        sale.state = 3;
        sale.waited = 0;
        sale.price = outcome.price;
    } else if (state == 3 && outcome.state == 3) {
        sale.waited = outcome.waited;
        sale.contractYears = outcome.contractYears;
        sale.contractSalary = outcome.contractSalary;
        sale.state = 4;
    } else if (state == 4 && outcome.state == 3) {
        sale.waited = outcome.waited;
    } else if (state == 4 && outcome.state == 5) {
        // A club loaded from outside exists only in the scratch team, so it must be stored before
        // the clearing below. A league bidder already lives in leagueTeams, and a regional one is
        // not stored.
        if (!inLeague && !regional) {
            Ttym& scratch = w.leagueTeams[0];
            promoteBetterReserves(scratch);
            if (sale.league.empty()) debugLog({"Sale to a club without a league code:", scratch.key.str()});
            putTeam(scratch);
        }
        removeSaleSlot(seller, slot);
    }
    mirror = PurchaseSlot{};
    w.leagueTeams[0] = emptyTeam;
}

}  // namespace kvr
