/*
 * Moves one purchase slot forward: in state 1 the selling club answers the bid, in state 2 the
 * player decides, in state 3 the transfer is confirmed, checked and carried out. What must outlast
 * a call, such as the price, the contract terms and the waited flag, lives in the slot, while
 * Purchase holds the context of a single call. States 2 and 3 load the seller afresh into
 * w.workTeam, and changes to that copy last only because execute writes it back. Talks that break
 * off go through end or fail, which clear the slot; a wait leaves the state unchanged.
 */
#include "market/purchase_step.h"

#include <fmt/printf.h>

#include <string>

#include "core/error.h"
#include "market/contract_terms.h"
#include "market/deal_helpers.h"
#include "market/market_rules.h"
#include "market/negotiation_slots.h"
#include "world/debug_log.h"
#include "world/development.h"
#include "world/formatting.h"
#include "world/lineup.h"
#include "world/lookups.h"
#include "world/money.h"
#include "world/squad_tactics.h"
#include "world/strength.h"
#include "world/team_store.h"
#include "world/ui_port.h"

namespace kvr {

namespace {

constexpr const char* kBuyTitle = "Koupit hráče";
constexpr const char* kSellTitle = "Prodat hráče";
constexpr const char* kMoveTitle = "Přestup";

// One call of the step: the buyer in its league slot, its purchase slot and who the user is.
struct Purchase {
    World& w;
    int32_t team;
    int32_t slot;
    Ttym& buyer;
    PurchaseSlot& ps;  // valid until the negotiation ends (the list may then be packed)
    bool userBuys;
    bool userSells;
    bool sellerInLeague;
    int32_t sellerSlot = 0;  // the seller's league slot, once loaded

    // Gates the dialogs: a deal between two computer clubs runs through the same steps without
    // messages.
    bool userTakesPart() const { return userBuys || userSells; }

    // The negotiation ends: the slot is cleared, slots 1..10 are packed; an executed transfer
    // leaves state 5 in the scratch slot for the caller.
    void end(bool executed = false) {
        w.workTeam = emptyTeam;
        removePurchaseSlot(buyer, slot);
        if (executed && slot == 0) buyer.purchases[0].state = 5;
    }

    // A club or player that can no longer be found: the talks end without money or messages.
    void fail(const char* why) {
        debugLog({"Purchase ended:", why, ps.player.str(), ps.club.str()});
        end();
    }

    // The seller of states 2 and 3 in w.workTeam: a league club as it stands, a club from
    // elsewhere with values, contracts and wages for its league level. Sets the level L.
    bool loadSeller(int32_t& level) {
        Ttym& seller = w.workTeam;
        if (sellerInLeague) {
            sellerSlot = activeSlotOfTeam(ps.club.str());
            if (sellerSlot < 1 || sellerSlot == team) return false;
            seller = w.leagueTeams[size_t(sellerSlot)];
            level = formulaLevel(w.currentLeague.level);
            return true;
        }
        if (!loadOutsideClub(ps.club.str(), seller)) return false;
        level = valuationLevel(w, ps.league.str(), seller);
        for (int s = 1; s <= kSquadSize; ++s) {
            Thrac& p = seller.players[size_t(s)];
            if (p.name.empty()) continue;
            p.value = valueAtLevel(p, level);
            // Gives 2 to 4 years, drawn anew on each load. For the player being bought, execute
            // later replaces both years and wage with the agreed terms.
            p.contractYears = 2 + rng().next(3);
            p.salary = playerWage(p.fs, p.ts, level);
        }
        return true;
    }

    void sellerAnswers();
    void userAnswersOffer();
    void playerDecides();
    void finalStep();
    bool checksPass(const Ttym& seller, int32_t k, bool& wait);
    void execute(Ttym& seller, int32_t k, int32_t level);
};

// Compares the bid with value * factor. A bid that reaches it moves the slot to state 2; otherwise
// a computer buyer is out, and the user gets a counter-offer. A factor of 0 makes the asking price
// 0, which is how a club is made to accept.
void Purchase::sellerAnswers() {
    if (userSells) return userAnswersOffer();
    Ttym outside;
    const Ttym* seller = nullptr;
    int32_t k = 0;
    long double value = 0;
    long double factor = 0;
    bool marketPurchase = false;
    if (sellerInLeague) {
        const int32_t s = activeSlotOfTeam(ps.club.str());
        if (s < 1 || s == team) return fail("seller not found");
        seller = &w.leagueTeams[size_t(s)];
        k = squadSlotOfStoredName(*seller, ps.player);
        if (k == 0) return fail("player not in the seller's squad");
        value = seller->players[size_t(k)].value;
        // In the scratch slot a club of the league accepts every bid.
        factor = transferPriceFactor(w, *seller, k) * (slot == 0 ? 0 : 1);
    } else {
        if (!loadOutsideClub(ps.club.str(), outside)) return fail("seller not found");
        seller = &outside;
        k = squadSlotOfStoredName(outside, ps.player);
        if (k == 0) return fail("player not in the seller's squad");
        marketPurchase = hasMarketMark(ps.league);
        // The mark is recorded before it is stripped from the league code, since valuationLevel
        // and the later steps work with the plain code.
        w.negotiation.marketOfferAnswered = marketPurchase;
        if (marketPurchase) ps.league = withoutMarketMark(ps.league);
        const int32_t level = valuationLevel(w, ps.league.str(), outside);
        Thrac& p = outside.players[size_t(k)];
        p.value = valueAtLevel(p, level);
        value = p.value;
        const long double base = transferPriceFactor(w, outside, k);
        factor = slot == 0 || marketPurchase ? 0 : base;
        // A club of a lower league asks at least 65 % of his price at the buyer's level.
        if (!marketPurchase && w.currentLeague.level < level && value > 0) {
            // Takes 65 % of the usual factor on his price at the buyer's level and keeps it if it
            // is the higher demand. With base 1.2, a value of 100,000 and 300,000 at the buyer's
            // level, 234,000 beats 120,000 and the factor becomes 2.34. The factor of 0 in the
            // scratch slot can be replaced here too. The test value > 0 above protects the
            // division.
            const long double g = base * 0.65;
            const long double atBuyerLevel = playerValue(formulaLevel(w.currentLeague.level), p.fs, p.ts);
            if (roundToInt(g * atBuyerLevel) > roundToInt(value * factor)) factor = g * atBuyerLevel / value;
        }
    }
    const int32_t asking = roundToInt(value * factor);
    // A computer buyer raises its bid to the asking price if it has more money than that. A bid of
    // 80,000 against 100,000 is raised with 150,000 in the account; with 90,000 it stays too low
    // and the talks end below.
    if (!userBuys && asking > ps.price && (long double)buyer.money > value * factor) ps.price = asking;

    const Thrac& player = seller->players[size_t(k)];
    const std::string display = playerDisplayName(player.name.str());
    if (asking <= ps.price || marketPurchase) {
        ps.state = 2;
        if (userBuys) {
            tellUser(*seller, k, kBuyTitle,
                     fmt::sprintf("Tým %s přijal Vaši nabídku %s€ za hráče jménem %s.", seller->name.str(),
                                  money(ps.price), playerSummaryText(player)));
            tellUser(*seller, k, kBuyTitle,
                     fmt::sprintf("%s se rozhodne, zda chce přestoupit do Vašeho týmu.", display));
        }
        return;
    }
    if (!userBuys) return end();

    const int32_t counter = counterOfferAbove(int32_t(value), asking);
    const std::string text = fmt::sprintf("Tým %s odmítl Vaši nabídku %s€ za hráče jménem %s.",
                                          seller->name.str(), money(ps.price), playerSummaryText(player)) +
                             priceReasonHint(w.negotiation.priceReason, *seller) + money(counter) + "€.";
    // The dialog answers with the text of a button, so label and comparison must change together.
    // Accepting the counter-offer changes just the price: the state stays 1, and the club answers
    // the new bid in the next step.
    if (askUser(seller, k, kBuyTitle, text, "Nabídnout", "Zrušit", "", "Zrušit") == "Nabídnout") {
        ps.price = counter;
        return;
    }
    tellUser(*seller, k, kBuyTitle, fmt::sprintf("%s zůstává v týmu %s.", display, seller->name.str()));
    end();
}

// The user's counterpart of the seller's answer: the computer buyer may first improve its bid,
// then the user says yes, no or wait. Only yes moves the slot to state 2.
void Purchase::userAnswersOffer() {
    Ttym& user = w.leagueTeams[size_t(w.userTeamSlot)];
    const int32_t k = playerSlotByName(user, ps.player.str());
    if (k == 0) return fail("player not in the user's squad");
    const Thrac& player = user.players[size_t(k)];
    const long double factor = transferPriceFactor(w, user, k);
    // The bid is improved and rounded in a regular slot or while an outside bid is active; any
    // other scratch purchase keeps the price it was filed with.
    if (slot >= 1 || w.negotiation.outsideBidActive) {
        const long double asked = player.value * factor;
        const int32_t asking = roundToInt(asked);
        if (asking > ps.price && (long double)buyer.money > asked) ps.price = asking;
        ps.price = roundToThreeDigits(ps.price);
    }
    // Listed: a sale slot holds him, and not for an unsolicited bid (that one is no listing).
    bool listed = false;
    for (int i = 1; i <= kSaleSlots; ++i)
        if (user.sales[size_t(i)].player == ps.player && !hasMarketMark(user.sales[size_t(i)].league))
            listed = true;
    const std::string title = team >= 1 && listed ? "Nabídka na hráče z trhu" : "Nabídka na hráče";
    const std::string display = playerDisplayName(player.name.str());

    // With questions silenced the offer counts as refused, and the closing message is left out as
    // well.
    const bool silent = userQuestionsSilenced(w);
    const std::string answer =
        silent ? "Ne"
               : askYesWaitNo(&user, k, title,
                              fmt::sprintf("Tým %s nabízí %s€ za hráče jménem %s. Chcete hráče prodat?",
                                           buyer.name.str(), money(ps.price), playerSummaryText(player)),
                              ps.waited != 0);
    // The state stays 1, so the question comes back in the next step, with the dialog told that
    // the user has already waited.
    if (answer == "Počkat") {
        ps.waited = 1;
        return;
    }
    // Cleared so that a wait used on the offer does not use up the one finalStep can grant.
    ps.waited = 0;
    if (answer == "Ano") {
        ps.state = 2;
        tellUser(user, k, title,
                 fmt::sprintf("%s se rozhodne, zda chce přestoupit do týmu %s.", display, buyer.name.str()));
        return;
    }
    if (!silent) tellUser(user, k, title, fmt::sprintf("%s zůstává ve Vašem týmu.", display));
    end();
}

// Asks first whether the player wants to join the buyer at all, then agrees a contract. State 3
// follows even when he turns the terms down: contractYears and contractSalary are stored on
// agreement alone, and finalStep reads years of 0 or less as his refusal.
void Purchase::playerDecides() {
    int32_t level = 0;
    if (!loadSeller(level)) return fail("seller not found");
    Ttym& seller = w.workTeam;
    const int32_t k = squadSlotOfStoredName(seller, ps.player);
    if (k == 0) return fail("player not in the seller's squad");
    const Thrac player = seller.players[size_t(k)];
    const std::string display = playerDisplayName(player.name.str());
    const std::string sellerName = seller.name.str();
    const bool willing = playerAcceptsTeam(player, level, w.currentLeague.level, teamStrength(buyer) / 22.0);
    NegotiationState& n = w.negotiation;

    if (willing && userBuys) {
        tellUser(seller, k, kMoveTitle,
                 fmt::sprintf("%s z týmu %s souhlasí s přestupem do Vašeho klubu.", playerSummaryText(player),
                              sellerName));
        tellUser(seller, k, kMoveTitle, "Teď musíte s hráčem dojednat smlouvu.");
        n.contractRequest = userPurchaseDemand(player, formulaLevel(w.currentLeague.level));
        n.contractAnswer = offerContract(n.contractRequest);
        // An answer the dialog could not give counts as a cancellation.
        if (!contractOfferAllowed(n.contractRequest, n.contractAnswer)) n.contractAnswer = {};
        // The terms are taken out and the shared negotiation state is emptied before either exit,
        // so no old request or answer remains there after this step.
        const ContractRequest request = n.contractRequest;
        const ContractAnswer answer = n.contractAnswer;
        n.contractRequest = {};
        n.contractAnswer = {};
        // Zero years means the user cancelled. That ends the talks now, unlike an offer the player
        // rejects, which is reported in state 3.
        if (answer.offerYears == 0) {
            tellUser(seller, k, kMoveTitle, fmt::sprintf("%s zůstává v týmu %s.", display, sellerName));
            return end();
        }
        tellUser(seller, k, kMoveTitle, "Nabídka smlouvy byla podána.");
        ps.state = 3;
        if (contractAccepted(request, answer)) {
            ps.contractYears = answer.offerYears;
            ps.contractSalary = answer.offerSalary;
        }
    } else if (willing) {
        if (userSells) {
            tellUser(seller, k, kMoveTitle,
                     fmt::sprintf("%s souhlasí s přestupem do klubu %s.", playerSummaryText(player),
                                  buyer.name.str()));
            tellUser(seller, k, kMoveTitle, fmt::sprintf("%s teď nabídne hráči smlouvu.", buyer.name.str()));
        }
        // Terms between clubs are agreed without the dialog.
        const ContractRequest request = computerPurchaseDemand(player);
        const ContractAnswer answer = computerContractOffer(request);
        ps.state = 3;
        // The user selling lets the buyer's terms stand.
        if (contractAccepted(request, answer) || userSells) {
            ps.contractYears = answer.offerYears;
            ps.contractSalary = answer.offerSalary;
        }
    } else {
        if (userBuys) {
            tellUser(seller, k, kBuyTitle,
                     fmt::sprintf("%s z týmu %s nemá zájem hrát ve Vašem klubu.", display, sellerName));
            tellUser(seller, k, kBuyTitle, fmt::sprintf("%s zůstává v týmu %s.", display, sellerName));
        } else if (userSells) {
            tellUser(seller, k, kSellTitle,
                     fmt::sprintf("%s nemá zájem hrát v klubu %s.", display, buyer.name.str()));
            tellUser(seller, k, kSellTitle, fmt::sprintf("%s zůstává v týmu %s.", display, sellerName));
        }
        return end();
    }
    // The paths that go on to state 3 do not pass through end, so the working copy is emptied
    // here.
    w.workTeam = emptyTeam;
}

// Runs the conditions for the transfer and returns true if none fails. A failure does not stop the
// later checks, so the user may see several dialogs in a row; one answer of "Počkat" is enough to
// set wait. Between computer clubs a failure blocks silently and without a wait.
bool Purchase::checksPass(const Ttym& seller, int32_t k, bool& wait) {
    bool blocked = false;
    const std::string buyerName = buyer.name.str();
    auto check = [&](bool fails, const std::string& buyingAsk, const std::string& buyingEnd,
                     const std::string& sellingAsk, const std::string& sellingEnd) {
        if (!fails) return;
        blocked = true;
        if (!userTakesPart()) return;
        const char* title = userBuys ? kBuyTitle : kSellTitle;
        // The choice to wait is offered once. When waited is already set, the same failure is just
        // announced and finalStep ends the talks.
        if (ps.waited == 0) {
            if (askUser(&seller, k, title, userBuys ? buyingAsk : sellingAsk, "Zrušit", "Počkat", "",
                        "Zrušit") == "Počkat")
                wait = true;
        } else {
            tellUser(seller, k, title, userBuys ? buyingEnd : sellingEnd);
        }
    };
    const Thrac& player = seller.players[size_t(k)];
    check(buyer.money < ps.price, "Nemáte dost peněz, chcete jeden týden počkat?",
          "Nemáte dostatek peněz. Přestup je zrušen.",
          fmt::sprintf("Tým %s bohužel nemá dostatek peněz. Chcete týden počkat?", buyerName),
          fmt::sprintf("Tým %s bohužel nemá dostatek peněz. Přestup je zrušen.", buyerName));
    // The last squad slot stands for the whole bench: while it is empty, execute is sure to find a
    // place for the arrival.
    check(!buyer.players[kSquadSize].name.empty(), "Nemáte volné místo mezi náhradníky. Chcete týden počkat?",
          "Nemáte volné místo mezi náhradníky. Přestup je zrušen.",
          "Tým bohužel nemá volné místo mezi náhradníky. Chcete týden počkat?",
          "Tým bohužel nemá volné místo mezi náhradníky. Přestup je zrušen.");
    check(hasTooFewPlayers(seller),
          "Tým má příliš málo hráčů a žádný hráč momentálně nemůže odejít. Chcete týden počkat?",
          "Tým má příliš málo hráčů a žádný hráč momentálně nemůže odejít.",
          "Váš tým má příliš málo hráčů a žádný hráč momentálně nemůže odejít. Chcete týden počkat?",
          "Váš tým má příliš málo hráčů a žádný hráč momentálně nemůže odejít.");
    const bool goalkeeper = player.position == "B";
    // Cover for his position must reach 2 for a goalkeeper and 3 for an outfield player, or the
    // seller keeps him.
    const bool noCover = positionCover(seller, player.position) < (goalkeeper ? 2 : 3);
    check(
        noCover,
        "Tým si nemůže dovolit Vám hráče prodat, nemá dostatek náhradníků na tomto postu. Chcete týden "
        "počkat?",
        "Tým si nemůže dovolit Vám hráče prodat, nemá dostatek náhradníků na tomto postu. Přestup je zrušen.",
        "Váš tým si nemůže dovolit hráče prodat, nemá dostatek náhradníků na tomto postu. Chcete týden "
        "počkat?",
        "Váš tým si nemůže dovolit hráče prodat, nemá dostatek náhradníků na tomto postu. Přestup je "
        "zrušen.");
    // Left out when the cover check has already failed, so the user does not get two messages
    // about the bench, and for goalkeepers, whose sale does not reduce the outfield count. With 14
    // outfield players the sale is blocked, with 15 it passes.
    check(
        !noCover && !goalkeeper && countOutfieldPlayers(seller) < 15,
        "Tento tým nemůže hráče pustit, protože by neměl dostatek hráčů na lavičce. Chcete jeden týden "
        "počkat?",
        "Tento tým nemůže hráče pustit, protože by neměl dostatek hráčů na lavičce.",
        "Váš tým nemůže tohoto hráče pustit, protože by neměl dostatek hráčů na lavičce. Chcete jeden týden "
        "počkat?",
        "Váš tým nemůže tohoto hráče pustit, protože by neměl dostatek hráčů na lavičce.");
    return !blocked;
}

// The order is fixed: the player's refusal comes first, then the user's confirmation, then the
// checks, and money and players move last. Each exit before execute leaves both squads and
// accounts as they were.
void Purchase::finalStep() {
    int32_t level = 0;
    if (!loadSeller(level)) return fail("seller not found");
    Ttym& seller = w.workTeam;
    const int32_t k = squadSlotOfStoredName(seller, ps.player);
    if (k == 0) return fail("player not in the seller's squad");
    const Thrac& player = seller.players[size_t(k)];
    const std::string display = playerDisplayName(player.name.str());
    const std::string sellerName = seller.name.str();
    auto staysText = [&] { return fmt::sprintf("%s zůstává v týmu %s.", display, sellerName); };

    if (ps.contractYears <= 0) {
        if (userTakesPart()) {
            tellUser(seller, k, kMoveTitle,
                     fmt::sprintf("%s z týmu %s nesouhlasí s nabídnutou smlouvou.", display, sellerName));
            tellUser(seller, k, kMoveTitle, staysText());
        }
        return end();
    }

    std::string answer;
    const int64_t userMoney = w.leagueTeams[size_t(w.userTeamSlot)].money;
    if (userBuys) {
        tellUser(seller, k, kBuyTitle,
                 fmt::sprintf("%s z týmu %s souhlasí s nabídnutou smlouvou.", playerSummaryText(player),
                              sellerName));
        answer = askYesWaitNo(&seller, k, kBuyTitle,
                              fmt::sprintf("Chcete uskutečnit přestup? (Konto: %s€, zaplatíte: %s€)",
                                           formatInt64(userMoney), formatInt64(ps.price)),
                              ps.waited != 0);
    } else if (userSells) {
        tellUser(seller, k, kSellTitle,
                 fmt::sprintf("%s souhlasí s nabídnutou smlouvou.", playerSummaryText(player)));
        answer = askYesWaitNo(&seller, k, kSellTitle,
                              fmt::sprintf("Chcete opravdu hráče prodat? (Konto: %s€, obdržíte: %s€)",
                                           formatInt64(userMoney), formatInt64(ps.price)),
                              ps.waited != 0);
    }
    // Waiting keeps state 3 with its price and terms. The flag is shared with checksPass, so a
    // wait taken at this question makes a check that fails next time final.
    if (answer == "Počkat") ps.waited = 1;
    // Without the user the answer is still empty, so userTakesPart has to be tested before the
    // text is judged.
    if (userTakesPart() && answer != "Ano") {
        if (answer == "Počkat") {
            w.workTeam = emptyTeam;
            return;
        }
        tellUser(seller, k, kMoveTitle, staysText());
        return end();
    }

    bool wait = false;
    if (!checksPass(seller, k, wait)) {
        if (wait) {
            ps.waited = 1;
            w.workTeam = emptyTeam;
            return;
        }
        if (userTakesPart()) tellUser(seller, k, kMoveTitle, staysText());
        return end();
    }
    execute(seller, k, level);
}

// Moves money and player, repairs the seller's squad and stores the result. It works on the copy
// in w.workTeam but directly on the buyer's league slot.
void Purchase::execute(Ttym& seller, int32_t k, int32_t level) {
    if (!userTakesPart()) ps.price = roundToThreeDigits(ps.price);
    // Kept in a local because the report and messages below need the final amount.
    const int32_t price = ps.price;
    // A club from outside the league gets no booking, while the buyer pays in either case. The
    // seller's income goes into the working copy and reaches the league with the write-back below.
    if (sellerInLeague) bookMoney(seller, financeDepartures, price);
    bookMoney(buyer, financeArrivals, -int64_t(price));

    Thrac& sold = seller.players[size_t(k)];
    // The new terms are set before the player is copied, so both the report and the buyer's squad
    // carry them.
    sold.contractYears = ps.contractYears;
    sold.salary = ps.contractSalary;
    if (sold.level == 0) sold.level = int8_t(level);
    // A copy, because his slot is blanked below while his name and position are still needed for
    // the replacement and the report.
    const Thrac reported = sold;
    const int32_t j = firstFreeSlot(buyer, kFirstSubstituteSlot, kSquadSize);
    if (j == 0) raise("V kádru není volné místo pro hráče %s.", sold.name.str());
    Thrac& arrived = buyer.players[size_t(j)];
    arrived = sold;
    markMoveInCareer(arrived, seller, buyer);
    // Drops the number he wore for the seller before the buyer's numbers are assigned.
    arrived.shirtNumber = 0;
    assignShirtNumbers(buyer);
    if (userTakesPart() && !userQuestionsSilenced(w))
        tellUser(
            buyer, j, "Transakce",
            fmt::sprintf("%s z týmu %s byl koupen klubem %s za %s €.", playerDisplayName(reported.name.str()),
                         seller.name.str(), buyer.name.str(), money(price)));
    if (buyer.shortName.empty()) buyer.shortName = shortNameFromName(buyer.name.str());

    // The gap: the first reserve of his position takes his place, the first one from 17 on that
    // reserve's, and the last player of the squad closes the hole left at the end.
    int32_t hole = k;
    // Blanked before the search, which skips empty names, so a sold substitute cannot be picked as
    // his own replacement.
    seller.players[size_t(k)] = Thrac{};
    // Example with slots 1 to 19 filled: slot 5 is sold, the reserve in 13 moves to 5, the one in
    // 18 to 13, and the last player, from 19, to 18. A player sold from behind the substitutes
    // skips the first two moves.
    if (k <= kLastSubstituteSlot) {
        int32_t m = 0;
        for (int s = kFirstSubstituteSlot; s <= kSquadSize && m == 0; ++s)
            if (!seller.players[size_t(s)].name.empty() &&
                seller.players[size_t(s)].position == reported.position)
                m = s;
        if (m != 0) {
            seller.players[size_t(hole)] = seller.players[size_t(m)];
            hole = m;
            // If nobody from kFirstReserveSlot on shares the position, the player in the last
            // squad slot steps in, provided there is one. If the reserve already came from that
            // range, m2 equals m and the hole stays where it is.
            int32_t m2 = kSquadSize;
            for (int s = kFirstReserveSlot; s <= kSquadSize; ++s) {
                if (!seller.players[size_t(s)].name.empty() &&
                    seller.players[size_t(s)].position == reported.position) {
                    m2 = s;
                    break;
                }
            }
            if (!seller.players[size_t(m2)].name.empty()) {
                seller.players[size_t(hole)] = seller.players[size_t(m2)];
                hole = m2;
            }
        }
    }
    // Looks for the first empty slot other than the hole, which may itself be blank; s - 1 is then
    // the last player. In a full squad s stays at kSquadSize + 1. If the hole is the last filled
    // slot, the copy changes nothing and the slot is simply blanked.
    int32_t s = kSquadSize + 1;
    for (int i = 1; i <= kSquadSize; ++i) {
        if (i != hole && seller.players[size_t(i)].name.empty()) {
            s = i;
            break;
        }
    }
    if (s - 1 >= 1) {
        seller.players[size_t(hole)] = seller.players[size_t(s - 1)];
        seller.players[size_t(s - 1)] = Thrac{};
    }
    // The user's line-up is not rearranged beyond filling the gap.
    if (!isUserTeamKey(w, seller.key.str())) promoteBetterReserves(seller);

    // Written back before the report, which files the departure in the seller's active record.
    if (sellerInLeague) {
        // Overwrites the whole league slot. loadSeller refused a seller equal to the buyer, so
        // this cannot undo the arrival.
        w.leagueTeams[size_t(sellerSlot)] = seller;
    } else {
        if (ps.league.empty()) debugLog({"Purchase from a club without a league code:", seller.key.str()});
        putTeam(seller);
    }
    reportTransfer(w, reported, seller, buyer, price);
    // Comes after the report, since end empties w.workTeam, to which seller refers.
    end(true);
}

}  // namespace

void stepPurchaseNegotiation(World& w, int32_t team, int32_t slot) {
    if (team < 0 || team > 25 || slot < 0 || slot > kPurchaseSlots) raise("Range check error");
    Ttym& buyer = w.leagueTeams[size_t(team)];
    PurchaseSlot& ps = buyer.purchases[size_t(slot)];
    // An empty slot, or a scratch slot still showing state 5, is left untouched.
    if (ps.state < 1 || ps.state > 3) return;
    // Aggregate initialisation: the values must follow the order of the members in Purchase.
    Purchase p{w,
               team,
               slot,
               buyer,
               ps,
               team == w.userTeamSlot,
               isUserTeamKey(w, ps.club.str()),
               ps.league.str() == w.currentLeague.code.str()};
    switch (ps.state) {
        case 1:
            p.sellerAnswers();
            break;
        case 2:
            p.playerDecides();
            break;
        default:
            p.finalStep();
            break;
    }
}

}  // namespace kvr
