/*
 * Moves one exchange of players between two clubs forward by a single state per call. In state 1
 * the partner club or the user answers the offer, in state 2 both players negotiate their
 * contracts, and in state 3 the deal is confirmed, paid and carried out. A refusal or a missing
 * player closes the slot, while a wish to wait keeps the state, so the next call repeats the same
 * step. Team 0 of the league array serves as scratch space for the partner and is emptied after
 * the step, so each step has to load it again.
 */
#include "market/swap_step.h"

#include <fmt/printf.h>

#include <cmath>
#include <string>
#include <utility>

#include "core/error.h"
#include "market/deal_helpers.h"
#include "market/market_rules.h"
#include "market/negotiation_slots.h"
#include "market/purchase_step.h"
#include "world/debug_log.h"
#include "world/formatting.h"
#include "world/lineup.h"
#include "world/lookups.h"
#include "world/money.h"
#include "world/strength.h"
#include "world/team_store.h"
#include "world/ui_port.h"

namespace kvr {

namespace {

constexpr const char* kSwapTitle = "Výměna hráčů";
constexpr const char* kNoSwap = "Výměna se neuskuteční.";

void tell(const std::string& text) {
    tellUser(kSwapTitle, text);
}

// The context of one step, built anew by stepSwapNegotiation on each call. It holds references
// into the world's teams, so it must not outlive the call.
struct Swap {
    World& w;
    int32_t team;
    int32_t slot;
    Ttym& owner;
    SwapSlot& ss;  // valid until the slot is closed (the list is then packed)
    bool partnerInLeague;
    int32_t partner = 0;  // the partner's league slot; 0, the scratch team, for a club elsewhere
    bool userOwner = false;
    bool userPartner = false;

    bool userInvolved() const { return userOwner || userPartner; }
    // For a club from elsewhere this is the scratch team, which is meaningful only after
    // loadPartnerCopy has succeeded in the same step.
    Ttym& partnerTeam() { return w.leagueTeams[size_t(partner)]; }

    void close() { removeSwapSlot(owner, slot); }
    // Logs before closing, because the names are read from the slot that close() removes. The user
    // gets no message on this path.
    void fail(const char* why) {
        debugLog({"Swap ended:", why, ss.ownPlayer.str(), ss.partnerPlayer.str(), ss.club.str()});
        close();
    }

    // The partner in the scratch team (a copy of a league club, or a club from elsewhere).
    bool loadPartnerCopy() {
        Ttym& scratch = w.leagueTeams[0];
        if (partnerInLeague) {
            scratch = w.leagueTeams[size_t(partner)];
            return true;
        }
        return loadOutsideClub(ss.club.str(), scratch);
    }

    // Reads the scratch team, so loadPartnerCopy has to come first.
    int32_t partnerLevel() { return valuationLevel(w, ss.league.str(), w.leagueTeams[0]); }

    void revalueScratch(int32_t level, bool withValueChange) {
        for (Thrac& p : w.leagueTeams[0].players)
            if (!p.name.empty())
                p.value =
                    withValueChange ? valueAtLevel(p, level) : playerValue(level, float(p.fs), float(p.ts));
    }

    void partnerAnswers();
    void userAnswers(int32_t io);
    void playersDecide();
    void finalStep();
};

// The user is the partner here, and `io` is the offered player's place in the owner's squad,
// already checked by partnerAnswers. With questions silenced the offer counts as refused and the
// slot closes without a message.
void Swap::userAnswers(int32_t io) {
    const Ttym& user = partnerTeam();
    const int32_t jp = squadSlotOfStoredName(user, ss.partnerPlayer);
    if (jp == 0) return fail("wanted player not in the user's squad");
    const bool silent = userQuestionsSilenced(w);
    const std::string answer =
        silent ? "Ne"
               : askYesWaitNo(
                     nullptr, 0, kSwapTitle,
                     fmt::sprintf("Tým %s nabízí svého hráče jménem %s + %s€ za Vašeho hráče jménem %s + "
                                  "%s€. Chcete hráče vyměnit?",
                                  owner.name.str(), playerSummaryText(owner.players[size_t(io)]),
                                  money(ss.ownerPays), playerSummaryText(user.players[size_t(jp)]),
                                  money(ss.partnerPays)),
                     ss.waited != 0);
    // After "Počkat" the state stays 1, so the same question returns at the next call, which is
    // told through `waited` that it was put off before.
    ss.waited = answer == "Počkat" ? 1 : 0;
    if (answer == "Ano") {
        ss.state = 2;
        tell(fmt::sprintf("%s se rozhodne, zda chce přestoupit do týmu %s.",
                          playerDisplayName(ss.partnerPlayer.str()), owner.name.str()));
        tell(fmt::sprintf("%s se rozhodne, zda chce přestoupit do Vašeho týmu.",
                          playerDisplayName(ss.ownPlayer.str())));
    } else if (answer == "Ne") {
        if (!silent) tell(kNoSwap);
        close();
    }
}

void Swap::partnerAnswers() {
    const int32_t io = squadSlotOfStoredName(owner, ss.ownPlayer);
    if (io == 0) return fail("offered player not in the owner's squad");
    // The user decides for himself, so the valuation below applies only to other clubs.
    if (userPartner) return userAnswers(io);
    if (!loadPartnerCopy()) return fail("partner not found");
    Ttym& scratch = w.leagueTeams[0];
    const int32_t level = partnerLevel();
    // A club from elsewhere has its players valued at its own league's level first; those of a
    // league club keep the values they have.
    if (!partnerInLeague) revalueScratch(level, true);
    const int32_t jp = squadSlotOfStoredName(scratch, ss.partnerPlayer);
    if (jp == 0) return fail("wanted player not in the partner's squad");
    const Thrac& offered = owner.players[size_t(io)];
    const Thrac& wanted = scratch.players[size_t(jp)];
    const long double v = wanted.value;

    int32_t eleven = 0;
    for (int s = 1; s <= kLastStarterSlot; ++s)
        eleven += int32_t(scratch.players[size_t(s)].fs) + scratch.players[size_t(s)].ts;
    // Two ratings for each of eleven players make 22 numbers: a sum of 1463 gives 66.5, floored to
    // 66. The offered player is then refused if the mean of his own two ratings is below 64, or at
    // any strength once he is over 31.
    const double average = std::floor(eleven / 22.0);
    const bool refused = offered.age > 31 || average - 2 > (double(offered.fs) + offered.ts) / 2;

    long double factor = transferPriceFactor(w, scratch, jp);
    // A partner of a lower league asks at least 65 % of the player's price at the owner's level.
    const int32_t current = w.currentLeague.level;
    // A higher level number is a lower league, and `v > 0` guards the division below. With v =
    // 100000, a value of 200000 at the owner's level and a factor of 1.2, 156000 exceeds 120000,
    // so the factor becomes 1.56 and v × factor gives the 156000.
    if (current < level && v > 0) {
        const long double atOwnerLevel = playerValue(formulaLevel(current), wanted.fs, wanted.ts);
        if (roundToInt(atOwnerLevel * factor * 0.65) > roundToInt(v * factor))
            factor = factor * 0.65 * atOwnerLevel / v;
    }
    // Each side's player and payment are weighed together, and equality is enough. If the wanted
    // player comes to 156000, the offered one is worth 100000 and the partner pays nothing, the
    // owner must add at least 56000.
    const bool accepted =
        !refused && (long double)offered.value + ss.ownerPays >= v * factor + (long double)ss.partnerPays;
    if (accepted) {
        // The players are not asked in this call; the next one finds state 2 and runs
        // playersDecide.
        ss.state = 2;
        if (userOwner) {
            tell(fmt::sprintf("Tým %s přijal Vaši nabídku %s + %s€ za hráče jménem %s.", scratch.name.str(),
                              playerSummaryText(offered), money(ss.ownerPays), playerSummaryText(wanted)));
            tellUser(scratch, jp, kSwapTitle,
                     fmt::sprintf("%s se rozhodne, zda chce přestoupit do Vašeho týmu.",
                                  playerDisplayName(ss.partnerPlayer.str())));
            tellUser(owner, io, kSwapTitle,
                     fmt::sprintf("%s se rozhodne, zda chce přestoupit do týmu %s.",
                                  playerDisplayName(ss.ownPlayer.str()), scratch.name.str()));
        }
        return;
    }
    if (userOwner) {
        if (refused) {
            tell(fmt::sprintf("Tým %s nemá zájem o Vašeho hráče jménem %s.", scratch.name.str(),
                              playerDisplayName(ss.ownPlayer.str())));
        } else {
            // The counter price is only told to the user and not stored: the exchange ends here,
            // and a better offer needs a new slot.
            const int32_t ask = counterOfferAbove(int32_t(v), roundToInt(v * factor));
            tell(fmt::sprintf("Tým %s odmítl Vaši nabídku %s + %s€ za hráče jménem %s.", scratch.name.str(),
                              playerDisplayName(ss.ownPlayer.str()), money(ss.ownerPays),
                              playerDisplayName(ss.partnerPlayer.str())) +
                 priceReasonHint(w.negotiation.priceReason, scratch) + money(ask) + "€.");
        }
        tell(kNoSwap);
    }
    close();
}

// Borrows the purchase negotiation for both contracts: each club in turn acts as buyer through its
// purchase slot 0, which is filled for the call and cleared straight after.
void Swap::playersDecide() {
    if (!partnerInLeague && !loadPartnerCopy()) return fail("partner not found");
    if (squadSlotOfStoredName(owner, ss.ownPlayer) == 0)
        return fail("offered player not in the owner's squad");
    if (squadSlotOfStoredName(partnerTeam(), ss.partnerPlayer) == 0)
        return fail("wanted player not in the partner's squad");

    // The owner's player decides on a move to the partner.
    PurchaseSlot& toPartner = partnerTeam().purchases[0];
    toPartner = PurchaseSlot{};
    toPartner.club = owner.key;
    toPartner.league = w.currentLeague.code;
    toPartner.price = ss.ownerPays;
    toPartner.player = ss.ownPlayer;
    // The purchase enters at state 2, past the clubs' own bargaining, which the exchange has
    // already settled.
    toPartner.state = 2;
    stepPurchaseNegotiation(w, partner, 0);
    // Copied before the slot is cleared, since `toPartner` is a reference to that slot and the
    // result would be lost with it.
    const PurchaseSlot own = toPartner;
    toPartner = PurchaseSlot{};
    if (own.state == 0) {
        if (userInvolved()) tell(kNoSwap);
        return close();
    }
    // Neither ended nor settled: the exchange stays in state 2 and the next call negotiates again
    // from the start. The same holds for the second player below, so the owner's player is then
    // asked once more even if he had agreed.
    if (own.state != 3) return;
    ss.ownContractYears = own.contractYears;
    ss.ownContractSalary = own.contractSalary;

    // Then the partner's player on a move to the owner.
    PurchaseSlot& toOwner = owner.purchases[0];
    toOwner = PurchaseSlot{};
    toOwner.club = ss.club;
    toOwner.league = ss.league;
    toOwner.price = ss.partnerPays;
    toOwner.player = ss.partnerPlayer;
    toOwner.state = 2;
    stepPurchaseNegotiation(w, team, 0);
    const PurchaseSlot theirs = toOwner;
    toOwner = PurchaseSlot{};
    if (theirs.state == 0) {
        if (userInvolved()) tell(kNoSwap);
        return close();
    }
    if (theirs.state != 3) return;
    ss.partnerContractYears = theirs.contractYears;
    ss.partnerContractSalary = theirs.contractSalary;
    // Set only when both negotiations have reached state 3, so finalStep always has both
    // contracts' terms at hand.
    ss.state = 3;
}

// Checks everything first and changes the clubs last: contracts, the user's consent and both
// accounts must pass before money is booked or a player moves. A failure closes the slot, while
// waiting leaves it for the next call.
void Swap::finalStep() {
    int32_t level = 0;
    if (!partnerInLeague) {
        if (!loadPartnerCopy()) return fail("partner not found");
        // A club from elsewhere pays from this fixed budget, which the money check below then
        // reads.
        w.leagueTeams[0].money = kOutsideBudget;
        level = partnerLevel();
        revalueScratch(level, false);
    }
    Ttym& other = partnerTeam();
    // Looked up again, because places in the squads may have changed since the earlier steps; 0
    // means the player is gone.
    const int32_t io = squadSlotOfStoredName(owner, ss.ownPlayer);
    const int32_t jp = squadSlotOfStoredName(other, ss.partnerPlayer);
    if (io == 0 || jp == 0) return fail("player no longer in his squad");

    bool failed = false;
    // No contract years means the player refused. Both players are checked before the exchange
    // ends, so the user hears of each refusal.
    if (ss.ownContractYears == 0) {
        if (userInvolved())
            tellUser(owner, io, kSwapTitle,
                     fmt::sprintf("%s z týmu %s nesouhlasí s nabídnutou smlouvou.",
                                  playerDisplayName(ss.ownPlayer.str()), owner.name.str()));
        failed = true;
    }
    if (ss.partnerContractYears == 0) {
        if (userInvolved())
            tellUser(other, jp, kSwapTitle,
                     fmt::sprintf("%s z týmu %s nesouhlasí s nabídnutou smlouvou.",
                                  playerDisplayName(ss.partnerPlayer.str()), other.name.str()));
        failed = true;
    }
    std::string answer;
    if (!failed && userInvolved()) {
        tellUser(owner, io, kSwapTitle,
                 fmt::sprintf("%s z týmu %s souhlasí s nabídnutou smlouvou.",
                              playerSummaryText(owner.players[size_t(io)]), owner.name.str()));
        tellUser(other, jp, kSwapTitle,
                 fmt::sprintf("%s z týmu %s souhlasí s nabídnutou smlouvou.",
                              playerSummaryText(other.players[size_t(jp)]), other.name.str()));
        const int64_t userMoney = w.leagueTeams[size_t(w.userTeamSlot)].money;
        const std::string question =
            userOwner ? fmt::sprintf("Vaše konto: %s€, doplatíte: %s€. Chcete uskutečnit výměnu?",
                                     formatInt64(userMoney), money(ss.ownerPays))
                      : fmt::sprintf("Vaše konto: %s€, obdržíte: %s€. Chcete uskutečnit výměnu?",
                                     formatInt64(userMoney), money(int64_t(ss.ownerPays) - ss.partnerPays));
        // Asked only when the user's club takes part; between two other clubs `answer` stays
        // empty, which counts as consent.
        answer = askYesWaitNo(nullptr, 0, kSwapTitle, question, ss.waited != 0);
        if (answer == "Ne") failed = true;
    }
    const bool waiting = answer == "Počkat";
    ss.waited = waiting ? 1 : 0;
    if (!failed && !waiting) {
        constexpr const char* kOwnShort = "Váš tým nemá dostatek peněz na dokončení transakce.";
        constexpr const char* kTheirShort = "Tým %s nemá dostatek peněz na dokončení transakce.";
        // Checked after the question, and only for a side that really pays, so a club in debt can
        // still exchange without a payment.
        if (ss.ownerPays > 0 && owner.money < ss.ownerPays) {
            if (userOwner) tell(kOwnShort);
            if (userPartner) tell(fmt::sprintf(kTheirShort, owner.name.str()));
            failed = true;
        }
        if (ss.partnerPays > 0 && other.money < ss.partnerPays) {
            if (userPartner) tell(kOwnShort);
            if (userOwner) tell(fmt::sprintf(kTheirShort, other.name.str()));
            failed = true;
        }
    }
    if (failed) {
        if (userInvolved()) tell(kNoSwap);
        return close();
    }
    if (waiting) return;

    if (userInvolved() && !userQuestionsSilenced(w))
        showMessageBox(
            "Transakce",
            fmt::sprintf("Hráč %s(%s) + %s€ byl vyměněn za hráče jménem %s(%s).",
                         playerDisplayName(ss.ownPlayer.str()), owner.name.str(), money(ss.ownerPays),
                         playerDisplayName(ss.partnerPlayer.str()), other.name.str()),
            "OK");
    // Each payment is booked twice, as income from a departure and as a cost of an arrival. If the
    // owner pays 50000 and the partner nothing, the partner gains 50000, the owner loses 50000 and
    // the other two bookings are zero.
    bookMoney(other, financeDepartures, ss.ownerPays);
    bookMoney(other, financeArrivals, -int64_t(ss.partnerPays));
    bookMoney(owner, financeDepartures, ss.partnerPays);
    bookMoney(owner, financeArrivals, -int64_t(ss.ownerPays));

    Thrac& own = owner.players[size_t(io)];
    Thrac& wanted = other.players[size_t(jp)];
    // The new terms go onto the records before the swap, because the records then change squads as
    // a whole.
    own.contractYears = ss.ownContractYears;
    own.salary = ss.ownContractSalary;
    wanted.contractYears = ss.partnerContractYears;
    wanted.salary = ss.partnerContractSalary;
    // The reports and career entries must come before std::swap: `own` and `wanted` are places in
    // the squads, and afterwards each holds the other player.
    reportTransfer(w, own, owner, other, 0);
    reportTransfer(w, wanted, other, owner, 0);
    if (!partnerInLeague) wanted.level = int8_t(level);
    markMoveInCareer(own, owner, other);
    markMoveInCareer(wanted, other, owner);
    // The numbers belonged to the old clubs. They are cleared before the swap and assigned after
    // it, when each squad already holds its new player.
    own.shirtNumber = 0;
    wanted.shirtNumber = 0;
    std::swap(own, wanted);
    assignShirtNumbers(owner);
    if (partner >= 1) assignShirtNumbers(other);
    if (!partnerInLeague) {
        promoteBetterReserves(other);
        // The club from elsewhere exists here only as the scratch copy, which is emptied after the
        // step, so its changed squad must be stored now.
        putTeam(other);
    }
    close();
}

}  // namespace

// Team and slot must be in range, or an error is raised; a slot in any state other than 1 to 3 is
// left untouched.
void stepSwapNegotiation(World& w, int32_t team, int32_t slot) {
    if (team < 0 || team > 25 || slot < 0 || slot > kSwapSlots) raise("Range check error");
    Ttym& owner = w.leagueTeams[size_t(team)];
    SwapSlot& ss = owner.swaps[size_t(slot)];
    if (ss.state < 1 || ss.state > 3) return;
    Swap s{w, team, slot, owner, ss, ss.league == w.currentLeague.code};
    if (s.partnerInLeague) {
        s.partner = activeSlotOfTeam(ss.club.str());
        // A partner of the same league must be found in an active slot and must not be the owner,
        // since a club can't exchange players with itself.
        if (s.partner < 1 || s.partner == team) {
            s.fail("partner not in the league");
            w.leagueTeams[0] = emptyTeam;
            return;
        }
    }
    s.userOwner = team == w.userTeamSlot;
    // The lower bound keeps a club from elsewhere, whose `partner` is 0, from being taken for the
    // user's club.
    s.userPartner = s.partner >= 1 && s.partner == w.userTeamSlot;
    // The state is read once, so a step that advances it doesn't run the next one in the same
    // call. Afterwards the slot may be closed, so `ss` is not used again.
    switch (ss.state) {
        case 1:
            s.partnerAnswers();
            break;
        case 2:
            s.playersDecide();
            break;
        default:
            s.finalStep();
            break;
    }
    w.leagueTeams[0] = emptyTeam;
}

}  // namespace kvr
