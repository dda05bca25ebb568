/*
 * Carries out loans from the player card: lending the user's player, borrowing another club's, and
 * ending a borrowed player's loan early. Lending goes from refusals to interested clubs, their
 * offers and the user's choice; borrowing goes from refusals to the lender's decision, the terms
 * and the fee. Both finish their checks before they touch money or squads, so a path that stops
 * early returns an empty outcome. During a loan the player stands in both squads, and the two
 * records must agree on length and pay. Inside the league each record's value is overwritten with
 * a code for the other club's slot, and a value below zero is what the checks take as a running
 * loan.
 */
#include "squad/loan_deals.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>
#include <cmath>

#include "competitions/registry.h"
#include "core/random.h"
#include "core/strings.h"
#include "market/market_rules.h"
#include "season/loans.h"
#include "squad/card_rules.h"
#include "world/formatting.h"
#include "world/frame_state.h"
#include "world/league.h"
#include "world/lineup.h"
#include "world/lookups.h"
#include "world/money.h"
#include "world/news.h"
#include "world/squad_tactics.h"
#include "world/strength.h"
#include "world/team_store.h"
#include "world/ui_port.h"

namespace kvr {

namespace {

constexpr const char* kTitle = "Hostovat";
constexpr const char* kOff = "Hostování se neuskuteční.";

// This is the sum of two ratings, so half of it is the player's average. An eleven's sum is
// divided by 22, eleven players times two ratings, to land on the same scale.
int32_t skill(const Thrac& p) {
    return p.fs + p.ts;
}

// Sum of FS + TS over slots 1..11.
int32_t elevenSum(const Ttym& t) {
    int32_t sum = 0;
    for (int s = 1; s <= kLastStarterSlot; ++s) sum += skill(t.players[size_t(s)]);
    return sum;
}

// Counts up to the first free slot; a player standing behind a gap would not be seen by
// interestedClubs.
int32_t contiguous(const Ttym& t) {
    int last = 0;
    while (last < kSquadSize && !isFreeSlot(t.players[size_t(last + 1)])) ++last;
    return last;
}

void showAll(const std::vector<std::string>& refusals, const char* title) {
    for (const std::string& r : refusals) showMessageBox(title, r, "OK");
}

std::string thousands(int64_t v) {
    return formatInt64(v);
}

// teamId is the club he goes to, not the one he leaves: both callers pass the borrower's id.
void noteDeparture(World& w, int32_t teamId, const Thrac& p) {
    w.departedPlayers.push_back({teamId, p.name, p.position, p.age});
}

}  // namespace

// --- Loan out ---

std::vector<std::string> loanOutRefusals(const World& w, const Ttym& team, int32_t slot) {
    // Every reason is collected rather than stopping at the first, since the caller shows one box
    // for each. An invalid or free slot returns at once, because the later checks read the player.
    std::vector<std::string> out;
    if (slot < 1 || slot > kSquadSize || isFreeSlot(team.players[size_t(slot)])) return {"?"};
    const Thrac& p = team.players[size_t(slot)];
    int lent = 0;
    for (int s = 1; s <= kSquadSize; ++s) lent += isLoanedOutInLeague(team.players[size_t(s)]);
    // Five players already out block a sixth; four still allow one more.
    if (lent > 4) out.push_back("Nemůžete poslat na hostování více jak pět hráčů.");
    if (benchCoverTooThin(team, p.position, CoverVariant::A))
        out.push_back(
            "Váš tým si nemůže dovolit poslat tohoto hráče na hostování, nemá dostatek náhradníků na "
            "tomto postu.");
    if (p.position != "B" && countOutfieldPlayers(team) < 15)
        out.push_back("Váš tým nemůže tohoto hráče pustit, protože by neměl dostatek hráčů na lavičce.");
    if (p.value >= 0 && p.value <= 50) out.push_back("Nemůžete poslat na hostování dorostence.");
    if (p.value < 0) out.push_back("Tento hráč na hostování je.");
    if (p.loanMatches > 0) out.push_back("Tento hráč na hostování je.");
    for (int i = 1; i <= kSaleSlots; ++i) {
        const SaleSlot& sale = team.sales[size_t(i)];
        if (sale.player != p.name) continue;
        // An asterisk in the slot's league text separates talks with a club from an open market
        // listing. The slot's state is not looked at here, only the name.
        out.push_back(sale.league.str().find('*') == std::string::npos
                          ? "Tento hráč je umístěn na trhu, není možné jej poslat na hostování."
                          : "O prodeji tohoto hráče jednáte s některým týmem.");
    }
    // The text is added once per talk, so three clubs bidding for him give three identical boxes.
    for (size_t i = 0; i < purchaseTalksAbout(w, team, p.name, false).size(); ++i)
        out.push_back("O prodeji tohoto hráče jednáte s některým týmem.");
    for (int32_t i = 0; i < swapTalksAbout(w, team, p.name); ++i)
        out.push_back("Tento hráč je součástí výměnné transakce s jiným týmem.");
    // Injury is tested last and only when nothing else speaks against the loan. A player already
    // lent in the league also carries a number here, because acceptLoanOffer stores the loan
    // length in injury, and he should be refused as lent, not as hurt.
    if (out.empty() && p.injury > 0)
        out.push_back(
            "Tento hráč je v současné době zraněn, žádný tým nyní nebude mít zájem o jeho hostování.");
    return out;
}

std::vector<int32_t> interestedClubs(const World& w, const Ttym& team, int32_t slot) {
    const Thrac& p = team.players[size_t(slot)];
    const double half = skill(p) / 2.0;
    const int32_t clubs = leagueClubCount(w);
    // t is the tolerance for how far a club's eleven may lie below the player, and the first
    // tolerance that finds anyone ends the search. With half at 70, a club averaging 67.5 fails at
    // t = 2 (69.5) and passes at t = 3 (70.5), but it is listed only if no club passed at 2.
    for (int t = 2; t <= 5; ++t) {
        std::vector<int32_t> found;
        for (int32_t k = 1; k <= clubs; ++k) {
            const Ttym& club = cardLeagueClub(w, team, k);
            if (k == w.userTeamSlot || club.key == team.key) continue;
            const int last = contiguous(club);
            int loanedIn = 0;
            for (int s = 1; s <= last; ++s) loanedIn += isLoanedInFromLeague(club.players[size_t(s)]);
            // The club needs a spare loan place, at most 26 players and money for a third of his
            // value, the same third that the full-season fee starts from.
            if (loanedIn > 2 || last > 26 || club.money < p.value / 3) continue;
            int32_t sum = 0, count = 0;
            for (int s = 12; s <= 16 && s <= last; ++s)
                if (club.players[size_t(s)].position == p.position) {
                    sum += skill(club.players[size_t(s)]);
                    ++count;
                }
            // His rivals on the bench must be weaker on average than he is. With none of his
            // position the sum is 0, and max(count, 1) turns that into an average of 0 instead of
            // a division by zero.
            if (sum / (2.0 * std::max(count, 1)) >= half) continue;
            if (elevenSum(club) / 22.0 + t < half) continue;
            found.push_back(k);
        }
        if (!found.empty()) return found;
    }
    return {};
}

int32_t baseLoanShare(const Ttym& team, int32_t slot) {
    const int32_t a = elevenSum(team) / 22;
    // Rounding comes before doubling, so g is always even and the switch needs no odd cases. An
    // eleven sum of 1540 gives a = 70; a player with skill 136 averages 68, so g = 4 and the share
    // is 90. Values above 10 or below -50 end in the default.
    const int32_t g = 2 * int32_t(std::nearbyint(a - skill(team.players[size_t(slot)]) / 2.0));
    if (g >= -50 && g <= 2) return 100;
    switch (g) {
        case 4:
            return 90;
        case 6:
            return 80;
        case 8:
            return 60;
        case 10:
            return 50;
        default:
            return 40;
    }
}

std::vector<LoanOffer> loanOutOffers(const World& w, const Ttym& team, int32_t slot,
                                     const std::vector<int32_t>& clubs) {
    const Thrac& p = team.players[size_t(slot)];
    const double half = skill(p) / 2.0;
    const int32_t base = baseLoanShare(team, slot);
    const int32_t r = std::max(1, leagueRoundCount(w.currentLeague));
    const int32_t n = currentLeagueRound(w);
    std::vector<LoanOffer> offers;
    for (int32_t k : clubs) {
        const Ttym& club = cardLeagueClub(w, team, k);
        const int32_t c = elevenSum(club) / 22;
        // A club more than a point weaker than the player pays ten percent more of his wage, one
        // more than a point stronger pays ten less. The clamp lifts a base of 40 to at least 50
        // and stops 100 from becoming 110.
        int32_t share = base;
        if (c + 1 < half)
            share = base + 10;
        else if (c - 1 > half)
            share = base - 10;
        share = std::clamp(share, 50, 100);
        // A club without a starter of his position counts his place as empty: average 0, role 1.
        int32_t sum = 0, count = 0;
        for (int s = 1; s <= kLastStarterSlot && !isFreeSlot(club.players[size_t(s)]); ++s)
            if (club.players[size_t(s)].position == p.position) {
                sum += skill(club.players[size_t(s)]);
                ++count;
            }
        const double m = count > 0 ? sum / (2.0 * count) : 0.0;
        // 3 means the club's starters in his position are better than he is, 1 that they are more
        // than a point worse, 2 anything between.
        const int role = m > half ? 3 : m + 1 < half ? 1 : 2;
        // The default is the rest of the season, and weaker competition shortens it to the half or
        // three-quarter mark if at least 10 rounds remain until then. With r = 30 and n = 6 the
        // rest is 25, h is 10 and q is 17, so roles 1, 2 and 3 give 10, 17 and 25. One round later
        // h is 9, and role 1 falls through to q = 16.
        int32_t length = r - n + 1;
        const int32_t h = r / 2 - n + 1, q = (3 * r) / 4 - n + 1;
        if (role == 1 && h >= 10)
            length = h;
        else if (role <= 2 && q >= 10)
            length = q;
        // A third of the value is the price of a whole season, cut down to the loan's part of it:
        // 900000 over 10 of 30 rounds gives 100000 before jitterPrice is applied.
        const int32_t fee =
            jitterPrice(club.id, int32_t(std::nearbyint(double(std::max(p.value, 0)) / 3.0 / r * length)));
        offers.push_back({club.id, share, std::max(length, 1), fee});
    }
    return offers;
}

// Nothing is written until the club has been found in the league again and has a free slot; each
// failure before that returns an unchanged outcome without a message. The borrower is changed in
// the world, the lender only in the card's copy.
CardOutcome acceptLoanOffer(World& w, Ttym& team, int32_t slot, const LoanOffer& offer) {
    if (offer.teamId < 0 || size_t(offer.teamId) >= w.teamKeys.size()) return {};
    const int32_t b = activeSlotOfTeam(w.teamKeys[size_t(offer.teamId)].str());
    if (b < 1 || b > 24 || b == w.userTeamSlot) return {};
    Ttym& borrower = w.leagueTeams[size_t(b)];
    const int32_t j = firstFreeSlot(borrower);
    if (j <= 0) return {};
    Thrac& p = team.players[size_t(slot)];
    // The event and the departure entry are made while p still holds his own value and salary;
    // further down both fields are overwritten for the loan.
    notifyPlayerEvent(p, team, borrower, playerEventLoanOut, offer.fee);
    noteDeparture(w, borrower.id, p);
    // The fee is booked once on each side: the user's club on the card's copy, which goes back to
    // its league slot when the screen closes.
    bookMoney(borrower, financeArrivals, -int64_t(offer.fee));
    bookMoney(team, financeDepartures, offer.fee);
    // The share comes in steps of ten, so share / 10 loses nothing: 90 percent of 12345 is 9 *
    // 12345 / 10 = 11110, the same figure the message shows.
    const int32_t paid = (offer.share / 10) * p.salary / 10;
    // The copy must be taken before p is marked as lent, or the borrower would receive the
    // lender's loan marks and reduced salary.
    borrower.players[size_t(j)] = p;
    borrower.players[size_t(j)].shirtNumber = 0;
    assignShirtNumbers(borrower);
    showMessageBox(
        kTitle,
        fmt::sprintf("Váš tým posílá hráče na hostování do klubu %s po dobu %d zápasů. Měsíčně Vám bude "
                     "tým splácet %s€ z platu hráče, k tomu Vám jednorázově zaplatí %s€.",
                     borrower.name.str(), offer.length, thousands(int64_t(p.salary) * offer.share / 100),
                     thousands(offer.fee)),
        "OK");
    const int32_t own = activeSlotOfTeam(team.key.str());
    for (int s = 1; s <= kSquadSize; ++s) {
        Thrac& copy = borrower.players[size_t(s)];
        if (copy.name != p.name || s == 0) continue;
        // The two records point at each other: this one holds the lender's slot, p below holds the
        // borrower's. The negative contractYears carries the number of matches, and loanInRefusals
        // relies on it being below 1 to tell a borrowed player from a lent one.
        copy.value = encodeLeagueLoan(own);
        copy.contractYears = -offer.length;
        copy.salary = paid;
    }
    p.value = encodeLeagueLoan(b);
    p.shirtNumber = 0;
    // The loan length goes into injury and unavailable on the lender's side. Both are capped at
    // 127 because a longer loan would not fit the int8_t.
    p.injury = int8_t(std::min(offer.length, 127));
    p.unavailable = p.injury;
    // Only the rest of the wage stays with the lender, so the two salaries add up to the old one:
    // 10000 at 90 percent becomes 9000 and 1000.
    p.salary -= paid;
    return {true, false};
}

// Each stage feeds the next, and everything up to the user's choice only reads the squads. An
// index outside the offers counts as no choice and ends the deal with nothing changed.
CardOutcome lendPlayer(World& w, Ttym& team, int32_t slot) {
    const std::vector<std::string> refusals = loanOutRefusals(w, team, slot);
    if (!refusals.empty()) {
        showAll(refusals, kTitle);
        return {};
    }
    setActivityCode("S_HOST1");
    const std::vector<int32_t> clubs = interestedClubs(w, team, slot);
    setActivityCode("S_HOST2");
    if (clubs.empty()) {
        showMessageBox(kTitle, "Žádný tým nemá zájem o hostování tohoto hráče.", "OK");
        return {};
    }
    setActivityCode("S_HOST2a");
    // The gap between the user's eleven and the player, written as the real number it is computed as.
    const double gap = (elevenSum(team) / 22 - skill(team.players[size_t(slot)]) / 2.0) * 2;
    setActivityCode(fmt::format("S_H{}", gap));
    setActivityCode("S_H2d");
    setActivityCode("S_HOST3");
    const std::vector<LoanOffer> offers = loanOutOffers(w, team, slot, clubs);
    setActivityCode("S_HOST4");
    const int chosen = chooseLoanOffer(offers);
    if (chosen < 0 || size_t(chosen) >= offers.size()) return {};
    return acceptLoanOffer(w, team, slot, offers[size_t(chosen)]);
}

// --- Loan in ---

std::vector<std::string> loanInRefusals(const World& w, const Ttym& team, int32_t slot, bool otherLeague) {
    // The roles are reversed compared with loanOutRefusals: team is the lender, u the user's club
    // that must have the room. userClub raises an error when the user manages no club, which also
    // covers the later direct use of userTeamSlot in borrowPlayer.
    std::vector<std::string> out;
    if (slot < 1 || slot > kSquadSize || isFreeSlot(team.players[size_t(slot)])) return {"?"};
    const Ttym& u = userClub(w);
    const Thrac& p = team.players[size_t(slot)];
    int t = 0, outside = 0;
    for (int s = 1; s <= kSquadSize; ++s) {
        const Thrac& q = u.players[size_t(s)];
        if (isFreeSlot(q)) continue;
        // A value below zero occurs on both sides of a league loan, so contractYears decides: the
        // borrower's record holds minus the length, and only that one counts here. Loans from
        // other leagues are recognised by loanMatches and enter both counters.
        if (q.loanMatches > 0 || (q.value < 0 && q.contractYears < 1)) ++t;
        if (q.loanMatches > 0) ++outside;
    }
    if (t > 4)
        out.push_back("Nemůžete vzít na hostování více jak pět hráčů.");
    else if (otherLeague && outside > 2)
        out.push_back("Nemůžete vzít na hostování více jak tři hráče z jiné ligy.");
    // New players go into the first free slot and squads are kept closed up, so an occupied last
    // slot means a full squad.
    if (!isFreeSlot(u.players[kSquadSize])) out.push_back("Nemáte v sestavě dost místa.");
    if (benchCoverTooThin(team, p.position, CoverVariant::B))
        out.push_back(
            "Tým si nemůže dovolit poslat tohoto hráče na hostování, nemá dostatek náhradníků na tomto "
            "postu.");
    if (p.value >= 0 && p.value <= 50) out.push_back("Nemůžete vzít na hostování dorostence.");
    if (p.value < 0) out.push_back("Tento hráč na hostování je.");
    if (p.loanMatches > 0) out.push_back("Tento hráč na hostování je.");
    for (int i = 1; i <= kPurchaseSlots; ++i)
        if (u.purchases[size_t(i)].player == p.name && u.purchases[size_t(i)].club.str() == team.key.str())
            out.push_back("Tohoto hráče již kupujete.");
    // The user's club is skipped because its own purchase slots were checked just above with a
    // different text; otherwise one negotiation would produce two boxes.
    for (size_t i = 0; i < purchaseTalksAbout(w, team, p.name, true).size(); ++i)
        out.push_back("O prodeji tohoto hráče již tým jedná s jiným týmem.");
    for (int i = 1; i <= kSaleSlots; ++i) {
        const SaleSlot& sale = team.sales[size_t(i)];
        if (sale.player != p.name) continue;
        out.push_back(sale.league.str().find('*') == std::string::npos
                          ? "Tento hráč je k dispozici na trhu, tým nemá zájem ho poslat na hostování."
                          : "O prodeji tohoto hráče již tým jedná s jiným týmem.");
    }
    for (int i = 1; i <= 25; ++i)
        if (w.marketList[size_t(i)].player == p.name) out.push_back("Tento hráč je k dispozici na trhu.");
    for (int32_t i = 0; i < swapTalksAbout(w, team, p.name); ++i)
        out.push_back("Tento hráč je již součástí výměnné transakce s některým týmem.");
    return out;
}

bool isReserveLoan(const World& w, const Ttym& team) {
    const Ttym& u = userClub(w);
    return isReserveTeamOf(u, team) || isReserveTeamOf(team, u);
}

// An empty optional means the lender agrees; otherwise the text is the refusal to show. The order
// of the tests matters: a waives the test of the user's strength and the limit on lent players,
// while z waives the limit and then agrees outright, but only after the strength test.
std::optional<std::string> lenderDecision(const World& w, const Ttym& team, int32_t slot,
                                          int32_t moneyLevel) {
    const Ttym& u = userClub(w);
    const bool a = isReserveTeamOf(u, team), z = isReserveTeamOf(team, u);
    const double half = skill(team.players[size_t(slot)]) / 2.0;
    double p = teamStrength(u) / 22.0;
    // For a club from another country, a user league below moneyLevel sets the strength to 0, so
    // that any player averaging above 3 is refused unless a holds.
    if (toLower(team.country.str()) != toLower(w.currentLeague.country.str()) &&
        w.currentLeague.level < moneyLevel)
        p = 0;
    const std::string no = "Tým nemá zájem poslat tohoto hráče na hostování.";
    if (!a && p < half - 3)
        return std::string("Tým nemá zájem poslat tohoto hráče na hostování do Vašeho klubu.");
    const double q = teamStrength(team) / 22.0;
    int lent = 0;
    for (int s = 1; s <= kSquadSize; ++s) lent += isLoanedOutInLeague(team.players[size_t(s)]);
    if (lent >= 2 && !a && !z) return no;
    if (z) return std::nullopt;
    // The nearer he is to the eleven, the more the team must outclass him. With q = 70 and a
    // player at 68.5, one in slot 20 may go (69 is enough), one in slot 14 may not (68 is too
    // little), and a starter is always kept.
    if (slot > 16 && q - 1 >= half) return std::nullopt;
    if (slot <= kLastStarterSlot) return no;
    if (q - 2 >= half) return std::nullopt;
    return no;
}

std::vector<int32_t> loanLengthChoices(int32_t r, int32_t n) {
    std::vector<int32_t> choices;
    // o follows k so that a choice is added only while k is less than the r - n + 1 matches left,
    // which keeps the final entry from appearing twice. With r = 30 and n = 6 the list is 10, 15,
    // 20, 25; near the season's end only the remainder is offered, at least 1.
    for (int32_t k = 10, o = n - 1; o < r - 10; k += 5, o += 5) choices.push_back(k);
    choices.push_back(std::max(1, r - n + 1));
    return choices;
}

// g is twice the gap between the team's average and the player's. A player better than the team
// gives a negative g and falls to 40, which any offer meets because borrowPlayer raises the share
// to at least 50.
int32_t askedShare(int32_t g) {
    if (g >= 0 && g <= 3) return 100;
    if (g == 4 || g == 5) return 90;
    if (g == 6) return 80;
    if (g == 7) return 70;
    if (g == 8) return 60;
    if (g == 9 || g == 10) return 50;
    return 40;
}

CardOutcome borrowPlayer(World& w, Ttym& team, int32_t slot, const Tliga& teamLeague, int32_t moneyLevel) {
    const bool otherLeague = teamLeague.code != w.currentLeague.code;
    const std::vector<std::string> refusals = loanInRefusals(w, team, slot, otherLeague);
    if (!refusals.empty()) {
        showAll(refusals, kTitle);
        return {};
    }
    if (const auto refusal = lenderDecision(w, team, slot, moneyLevel)) {
        showMessageBox(kTitle, *refusal, "OK");
        return {};
    }
    const bool reserve = isReserveLoan(w, team);
    if (!reserve)
        showMessageBox(
            kTitle,
            "Tým souhlasí s uvolněním tohoto hráče na hostování do Vašeho týmu, nyní musíte upřesnit "
            "detaily.",
            "OK");
    Thrac& p = team.players[size_t(slot)];
    // A record without a salary gets a computed wage, used for the terms dialog and for the pay of
    // a loan from another league.
    const int32_t c = p.salary >= 1 ? p.salary : playerWage(p.fs, p.ts, moneyLevel);
    const int32_t r = std::max(1, leagueRoundCount(w.currentLeague));
    const int32_t n = currentLeagueRound(w);
    // These defaults are the terms of a loan between a club and its reserve team: the rest of the
    // season, half the wage and no fee. The whole negotiation below is skipped for it.
    int32_t length = std::max(1, r - n + 1), share = 50, fee = 0;
    if (!reserve) {
        std::vector<std::string> texts;
        for (int32_t k : loanLengthChoices(r, n)) texts.push_back(std::to_string(k));
        const LoanTerms terms = askLoanTerms(texts, c);
        if (terms.length <= 0 || terms.share <= 0) {
            showMessageBox(kTitle, kOff, "OK");
            return {};
        }
        length = terms.length;
        share = std::clamp(terms.share, 50, 100);
        // Doubling comes before rounding here, so odd gaps occur, unlike in baseLoanShare: a team
        // at 71.5 and a player at 68 give 7, and the lender asks for 70 percent.
        const int32_t gap = int32_t(std::nearbyint((teamAverage(team) - skill(p) / 2.0) * 2));
        if (share < askedShare(gap)) {
            showMessageBox(kTitle, "Tým nesouhlasí s Vaší nabídkou. Hostování se neuskuteční.", "OK");
            return {};
        }
        fee = roundToThreeDigits(int32_t(std::nearbyint(double(length) / r * std::max(p.value, 0) / 3.0)));
        if (showMessageBox(
                kTitle,
                fmt::sprintf("Tým souhlasí s Vaším návrhem. Za hostování svého hráče po uvedenou dobu "
                             "požaduje %s€. Chcete uskutečnit hostování?",
                             thousands(fee)),
                "Ano", "Ne") != "Ano") {
            showMessageBox(kTitle, kOff, "OK");
            return {};
        }
        // This is the last check of the money, made after the user has accepted the fee and before
        // anything is booked.
        if (userClub(w).money < fee) {
            showMessageBox(kTitle, "Nemáte dost peněz, hostování se neuskuteční.", "OK");
            return {};
        }
    }
    Ttym& u = w.leagueTeams[size_t(w.userTeamSlot)];
    const int32_t j = firstFreeSlot(u);
    if (j <= 0) return {};
    notifyPlayerEvent(p, team, u, playerEventLoanOut, fee);
    noteDeparture(w, u.id, p);
    bookMoney(u, financeArrivals, -int64_t(fee));
    bookMoney(team, financeDepartures, fee);
    // Taken before p is changed, so the borrower's record starts from his unmarked data.
    Thrac copy = p;
    copy.shirtNumber = 0;
    // A lender outside the user's league has no league slot to encode, so the copy carries the
    // club's name, key and league itself, and counts the matches in loanMatches. Its contractYears
    // is positive, whereas a league loan stores minus the length.
    if (otherLeague) {
        copy.loanClubName = team.shortName.str();
        copy.spareCount = leagueIndexByCode(teamLeague.code.str());  // the lender's league
        copy.loanClubKey = team.key.str();
        copy.loanMatches = int8_t(std::min(length, 127));
        copy.condition = 100.0;
        copy.level = int8_t(moneyLevel);
        copy.form = int8_t(5 + rng().next(11));
        p.shirtNumber = 0;
        copy.contractYears = length;
        copy.salary = int32_t(int64_t(share) * c / 100);
    } else {
        // Half of a salary of 9001 is 4500 for the user, and the lender keeps the 4501 left after
        // the subtraction below, so rounding loses nothing. The 64-bit product avoids an overflow
        // before the division.
        const int32_t paid = int32_t(int64_t(p.salary) * share / 100);
        copy.value = encodeLeagueLoan(activeSlotOfTeam(team.key.str()));
        copy.contractYears = -length;
        copy.salary = paid;
        p.value = encodeLeagueLoan(w.userTeamSlot);
        p.shirtNumber = 0;
        p.injury = int8_t(std::min(length, 127));
        p.unavailable = p.injury;
        p.salary -= paid;
    }
    u.players[size_t(j)] = copy;
    assignShirtNumbers(u);
    // The lender's copy is marked as every lookup of the lender will mark it from now on.
    if (otherLeague) applyLeagueLoans(w, team);
    if (reserve)
        showMessageBox(
            kTitle,
            "Tým posílá hráče do Vašeho týmu na hostování zadarmo v rámci spolupráce mezi A a B týmem. "
            "Příspěvek na plat je 50% a hostování je možno kdykoliv ukončit.",
            "OK");
    else
        showMessageBox(
            kTitle,
            fmt::sprintf("Tým posílá hráče do Vašeho týmu na hostování po dobu %d zápasů. Měsíčně budete "
                         "z platu hráče splácet %s€, navíc týmu jednorázově zaplatíte %s€.",
                         length, thousands(copy.salary), thousands(fee)),
            "OK");
    return {true, false};
}

// --- Sending back ---

bool isReserveLoanPlayer(const World& w, const Ttym& team, int32_t slot) {
    // The lender's key comes from the record itself for a loan from another league, or from the
    // encoded slot for a league loan. Keys that differ only by a trailing "-2" belong together,
    // whichever of the two clubs is the lender. Without a known lender the answer is false.
    if (slot < 1 || slot > kSquadSize) return false;
    const Thrac& p = team.players[size_t(slot)];
    std::string lender;
    if (!p.loanClubKey.empty())
        lender = p.loanClubKey.str();
    else if (isLoanedInFromLeague(p) && leagueLoanSlot(p) >= 1 && leagueLoanSlot(p) <= 24)
        lender = w.leagueTeams[size_t(leagueLoanSlot(p))].key.str();
    if (lender.empty()) return false;
    const std::string own = team.key.str();
    return lender == own + "-2" || own == lender + "-2";
}

CardOutcome sendBack(World& w, Ttym& team, int32_t slot) {
    if (slot < 1 || slot > kSquadSize || isFreeSlot(team.players[size_t(slot)])) return {};
    // A copy, not a reference: removeFromSquad blanks the slot and may move another player into
    // it, while the lender still has to be worked out from this record.
    const Thrac p = team.players[size_t(slot)];
    const bool outside = !p.loanClubKey.empty();
    if (!outside && !isLoanedInFromLeague(p)) return {};
    const int32_t o = leagueLoanSlot(p);
    const std::string lender = outside             ? p.loanClubName.str()
                               : o >= 1 && o <= 24 ? w.leagueTeams[size_t(o)].name.str()
                                                   : std::string();
    // A loan from another league is taken as held without looking. Inside the league the encoded
    // slot must be another club that still has a player of this name, or there would be no record
    // to return him to.
    const bool lenderHolds = outside || (o >= 1 && o <= 24 && o != w.userTeamSlot &&
                                         playerSlotByName(w.leagueTeams[size_t(o)], p.name.str()) > 0);
    if (!lenderHolds) {
        // The lender no longer holds him: he stays, as at the loan's natural end.
        Thrac& kept = team.players[size_t(slot)];
        // His value field held the loan code, so a real value is computed again from his ratings;
        // together with the one-year contract this makes him an ordinary player of the team.
        kept.value = playerValue(kept.level, kept.fs, kept.ts) + kept.valueRounds * kept.valueStep;
        kept.contractYears = 1;
        const std::string text = fmt::sprintf("Hráč %s zůstává po skončení hostování v klubu %s natrvalo.",
                                              playerDisplayName(p.name.str()), team.name.str());
        pushNews(text);
        showMessageBox("Hostování", text, "OK");
        return {true, false};
    }
    showMessageBox("Hostování",
                   fmt::sprintf("Hráč %s ukončil hostování ve Vašem klubu a vrátil se do týmu %s.",
                                playerDisplayName(p.name.str()), lender),
                   "OK");
    // The lender is served first, from the copy; only then does he leave this squad. The removal
    // can open a second box if nobody can fill his place in the eleven.
    returnToLender(w, team, p);
    removeFromSquad(team, slot);
    return {true, true};
}

}  // namespace kvr
