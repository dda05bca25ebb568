/*
 * Carries out the deals offered on a player's card: listing, buying, a new contract, release,
 * exchange, watching and cancelling talks. For the larger deals a refusal function first collects
 * texts, passes shows each in its own box, and the action goes on only when there were none.
 * Purchase and exchange offers are filed on the user's club in the world, while sale slots and
 * squad changes are made on the team passed in, which may be a copy of a league slot. The first
 * flag of the returned outcome reports a change to the caller.
 */
#include "squad/card_deals.h"

#include <fmt/printf.h>

#include <algorithm>
#include <utility>

#include "core/error.h"
#include "core/random.h"
#include "market/contract_terms.h"
#include "market/deal_helpers.h"
#include "market/market_rules.h"
#include "market/negotiation_slots.h"
#include "squad/card_rules.h"
#include "world/development.h"
#include "world/formatting.h"
#include "world/lineup.h"
#include "world/lookups.h"
#include "world/squad_tactics.h"
#include "world/strength.h"
#include "world/team.h"
#include "world/ui_port.h"

namespace kvr {

namespace {

constexpr const char* kMovedThisSeason =
    "Tento hráč již v této sezóně přestoupil a proto nemůže znovu změnit klub.";
constexpr const char* kOnLoan = "Tento hráč je na hostování.";
constexpr const char* kInSwap = "Tento hráč je již součástí výměnné transakce s některým týmem.";
constexpr const char* kTalksOwn = "O prodeji tohoto hráče již jednáte s některým týmem.";
constexpr const char* kTalksOther = "O prodeji tohoto hráče již tým jedná s jiným týmem.";
constexpr const char* kAlreadyBuying = "Tohoto hráče již kupujete.";
constexpr const char* kVeteran =
    "%s zvažuje ukončení kariéry a nemá zájem přestoupit do týmu, kde by neměl zápasové vytížení.";

constexpr const char* kSellTitle = "Prodat hráče";
constexpr const char* kBuyTitle = "Koupit hráče";
constexpr const char* kContractTitle = "Nová smlouva";
constexpr const char* kReleaseTitle = "Uvolnit hráče";
constexpr const char* kSwapTitle = "Vyměnit hráče";

// Slots outside 1..kSquadSize raise an error instead of reading past the squad. The actions index
// players directly afterwards, relying on this check having run in their refusal function.
const Thrac& playerAt(const Ttym& team, int32_t slot) {
    if (slot < 1 || slot > kSquadSize) raise("Range check error");
    return team.players[size_t(slot)];
}

// The value field doubles as a status: 0 to 50 marks a youth player and anything below 0 a player
// on loan, so 50 is still youth and 51 is not.
bool isYouth(const Thrac& p) {
    return p.value >= 0 && p.value <= 50;
}

// Shows each refusal in its own box; true when there was none.
bool passes(const std::vector<std::string>& refusals, const char* title) {
    for (const std::string& r : refusals) showMessageBox(title, r, "OK");
    return refusals.empty();
}

bool yes(const std::string& title, const std::string& text) {
    return showMessageBox(title, text, "Ano", "Ne") == "Ano";
}

std::string displayName(const Thrac& p) {
    return playerDisplayName(p.name.str());
}

// Averages the two skills of the starters: 11 players times 2 gives the divisor 22, so a sum of
// 1,550 gives 70 after truncation.
int32_t squadAverage(const Ttym& club) {
    int32_t sum = 0;
    for (int s = 1; s <= kLastStarterSlot; ++s)
        sum += int32_t(club.players[size_t(s)].fs) + club.players[size_t(s)].ts;
    return sum / 22;
}

// Slot 28 alone decides. With players packed from slot 1 on, a club of 27 still takes one more and
// a club of 28 does not.
bool hasRoom(const Ttym& club) {
    return club.players[28].name.empty();
}

}  // namespace

// --- Sale ---

std::vector<std::string> listingRefusals(const World& w, const Ttym& team, int32_t slot) {
    const Thrac& p = playerAt(team, slot);
    std::vector<std::string> r;
    if (hasMovedThisSeason(p)) r.push_back(kMovedThisSeason);
    // The last slot stands for the whole list: once it is in use the list is read as full, which
    // relies on slots being filled from the front without gaps.
    if (team.sales[kSaleSlots].state > 0)
        r.push_back("Dohromady můžete mít pouze 10 jednání o prodeji a hráčů na trhu.");
    if (isYouth(p)) r.push_back("Nemůžete prodat dorostence.");
    if (p.value < 0) r.push_back(kOnLoan);
    if (p.loanMatches > 0) r.push_back(kOnLoan);
    int32_t listings = 0;
    for (int i = 1; i <= kSaleSlots; ++i) {
        const SaleSlot& s = team.sales[size_t(i)];
        // A marked league field means talks with a club, an unmarked one a plain market listing.
        // Only plain listings count towards the limit of eight.
        if (s.state > 0 && !hasMarketMark(s.league)) ++listings;
        if (s.state > 0 && s.player == p.name)
            r.push_back(hasMarketMark(s.league) ? kTalksOwn : "Tento hráč již na trhu je.");
    }
    // Tested only when nothing else refused: 7 listings let one more through, 8 do not.
    if (r.empty() && listings > 7) r.push_back("Na trhu můžete nabízet pouze 8 hráčů.");
    // Each talk found adds its own refusal, so a player in two talks produces two boxes.
    for (size_t n = purchaseTalksAbout(w, team, p.name, false).size(); n > 0; --n) r.push_back(kTalksOwn);
    for (int32_t n = swapTalksAbout(w, team, p.name); n > 0; --n) r.push_back(kInSwap);
    return r;
}

CardOutcome listPlayer(World& w, Ttym& team, int32_t slot) {
    if (!passes(listingRefusals(w, team, slot), kSellTitle)) return {};
    const Thrac& p = team.players[size_t(slot)];
    const int32_t price = playerTransferPrice(p, p.level);
    const std::string text =
        p.age > 30 ? fmt::sprintf(
                         "Hráč bude umístěn na trh za 85%% své ceny, dále snížené kvůli věku hráče na %s€, "
                         "která bude automaticky aktualizována v případě zlepšení či zhoršení hráče. "
                         "Souhlasíte s umístěním na trh?",
                         formatInt64(price))
                   : fmt::sprintf(
                         "Hráč bude umístěn na trh za 85%% své ceny (%s€), která bude automaticky "
                         "aktualizována v případě zlepšení či zhoršení hráče. Souhlasíte s umístěním na trh?",
                         formatInt64(price));
    if (!yes(kSellTitle, text)) return {};
    // An empty string means the listing was filed; otherwise the text is the reason it was not and
    // is shown as it stands.
    const std::string refusal = fileUserListing(team, p.name.str(), price);
    if (!refusal.empty()) {
        showMessageBox(kSellTitle, refusal, "OK");
        return {};
    }
    return {true, false};
}

CardOutcome withdrawPlayerListing(Ttym& team, int32_t slot) {
    const Thrac& p = playerAt(team, slot);
    // The empty-name test keeps an empty squad slot from matching an unused sale slot whose player
    // is blank too.
    for (int i = 1; i <= kSaleSlots; ++i)
        if (team.sales[size_t(i)].player == p.name && !p.name.empty()) {
            removeSaleSlot(team, i);
            return {true, false};
        }
    return {};
}

// --- Purchase ---

namespace {
// What stops a buy and a swap alike, in the order both give it: a player on loan, the user's own
// talks about him, other clubs' talks about him.
void addLoanAndTalkRefusals(const World& w, const Ttym& user, const Ttym& team, const Thrac& p,
                            std::vector<std::string>& r) {
    if (p.value < 0) r.push_back(kOnLoan);
    if (p.loanMatches > 0) r.push_back(kOnLoan);
    for (int i = 1; i <= kPurchaseSlots; ++i) {
        const PurchaseSlot& s = user.purchases[size_t(i)];
        if (s.state > 0 && s.player == p.name && s.club.str() == team.key.str()) r.push_back(kAlreadyBuying);
    }
    for (size_t n = purchaseTalksAbout(w, team, p.name, true).size(); n > 0; --n) r.push_back(kTalksOther);
}
}  // namespace

// Collects the refusals and also finds out where the player is on offer: an unmarked sale slot of
// the team sets listedSlot, the general market list sets marketEntry, and 0 in either means he is
// not there.
PurchaseChecks purchaseChecks(const World& w, const Ttym& team, int32_t slot) {
    const Thrac& p = playerAt(team, slot);
    const Ttym& user = userClub(w);
    PurchaseChecks c;
    auto& r = c.refusals;
    if (hasMovedThisSeason(p)) r.push_back(kMovedThisSeason);
    if (isYouth(p)) r.push_back("Nemůžete koupit dorostence.");
    addLoanAndTalkRefusals(w, user, team, p, r);
    for (int i = 1; i <= kSaleSlots; ++i) {
        const SaleSlot& s = team.sales[size_t(i)];
        if (s.state == 0 || s.player != p.name) continue;
        if (hasMarketMark(s.league))
            r.push_back(kTalksOther);
        else
            c.listedSlot = i;
    }
    c.marketEntry = marketEntryOf(w, p.name);
    for (int32_t n = swapTalksAbout(w, team, p.name); n > 0; --n) r.push_back(kInSwap);
    if (r.empty() && veteranRefusesTransfer(p, user)) r.push_back(fmt::sprintf(kVeteran, displayName(p)));
    // The purchase limit is not applied to a player the team has listed, since that bid is placed
    // in the team's own sale slot. For the rest, a used last purchase slot is read as a full list.
    if (r.empty() && c.listedSlot == 0 && user.purchases[kPurchaseSlots].state > 0)
        r.push_back("Můžete najednou nakupovat jen deset hráčů.");
    return c;
}

// After the checks, the first of three routes that fits is taken: a bid on the team's own listing,
// a purchase from the market list, or an amount of the user's choice offered to the club. The
// first two offer the stated price and skip both the finance test and the keypad. Thin bench cover
// at the seller only brings a warning and does not stop the deal.
CardOutcome buyPlayer(World& w, Ttym& team, int32_t slot, const Tliga& teamLeague) {
    const PurchaseChecks c = purchaseChecks(w, team, slot);
    if (!passes(c.refusals, kBuyTitle)) return {};
    // Copied by value, so the name and position stay the same whatever the filing calls below do
    // to the squad.
    const Thrac p = team.players[size_t(slot)];
    if (benchCoverTooThin(team, p.position, CoverVariant::A))
        showMessageBox(
            "Upozornění",
            "Tento tým nemá v současné době dostatek náhradníků na tomto postu. Pokud by do týmu nepřišel "
            "žádný nový hráč, hrající na tomto postu, transakce by se nemohla uskutečnit.",
            "OK");
    const char* listedQuestion = "Tento hráč je k dispozici na trhu za %s€. Chcete tuto částku nabídnout?";
    if (c.listedSlot > 0) {
        if (!yes(kBuyTitle,
                 fmt::sprintf(listedQuestion, formatInt64(team.sales[size_t(c.listedSlot)].price))))
            return {};
        return {bidOnListing(team, c.listedSlot, userClub(w).key.str(), w.currentLeague.code.str()), false};
    }
    if (c.marketEntry > 0) {
        if (!yes(kBuyTitle,
                 fmt::sprintf(listedQuestion, formatInt64(w.marketList[size_t(c.marketEntry)].price))))
            return {};
        const std::string refusal = fileUserMarketPurchase(w, c.marketEntry);
        if (!refusal.empty()) showMessageBox(kBuyTitle, refusal, "OK");
        // The talks are the user's club's and the entry left the market list: the team copy is
        // unchanged, yet the seller's list marks the player afresh.
        return {true, false};
    }
    const Ttym& user = userClub(w);
    int64_t pendingIncome = 0;
    // Sales with a named buyer count as money to come; plain listings, whose club is empty, do
    // not.
    for (int i = 1; i <= kSaleSlots; ++i)
        if (user.sales[size_t(i)].state > 0 && !user.sales[size_t(i)].club.empty())
            pendingIncome += user.sales[size_t(i)].price;
    // The player's value may exceed the user's money plus expected income by up to 30,000,000. A
    // value of 50,000,000 with 15,000,000 in hand and 4,000,000 pending leaves 31,000,000 and is
    // turned down; with 5,000,000 pending it passes. The 64-bit sums keep large amounts from
    // overflowing.
    if (int64_t(p.value) - user.money - pendingIncome > 30'000'000) {
        showMessageBox(kBuyTitle, "Vzhledem ke stavu vašich financí s vámi tým odmítá o prodeji jednat",
                       "OK");
        return {};
    }
    // From the keypad on, the change is reported whatever the answers: an offer filed lives in the
    // user's club, not in the team copy, and the seller's list must show it.
    const int32_t amount = askAmount(p.value);
    // A negative amount ends the purchase without an offer. An amount above the user's money is
    // allowed, after a warning that names the shortfall.
    if (amount < 0) return {true, false};
    if (amount > user.money)
        showMessageBox(
            "Upozornění",
            fmt::sprintf("V současné době nemáte na hráče dostatek peněz. Pro dokončení transakce bude "
                         "třeba sehnat ještě %s€.",
                         money(int64_t(amount) - user.money)),
            "OK");
    if (!yes(kBuyTitle, "Opravdu chcete podat nabídku na tohoto hráče?")) return {true, false};
    const std::string refusal =
        fileUserPurchase(w, team.key.str(), teamLeague.code.str(), p.name.str(), amount);
    if (!refusal.empty()) showMessageBox(kBuyTitle, refusal, "OK");
    return {true, false};
}

// --- New contract ---

std::vector<std::string> contractRefusals(const World& w, const Ttym& team, int32_t slot) {
    const Thrac& p = playerAt(team, slot);
    std::vector<std::string> r;
    const char* talks = "Nelze nabídnout novou smlouvu hráči, jestliže jednáte o jeho prodeji či výměně.";
    if (isYouth(p)) r.push_back("Nelze uzavřít smlouvu s dorostencem vypůjčeným na zkoušku.");
    if (p.loanMatches > 0) r.push_back("Nelze uzavřít smlouvu s hráčem, který je na hostování.");
    if (p.value < 0) r.push_back("Nelze uzavřít smlouvu s hráčem, který je na hostování.");
    for (int i = 1; i <= kSaleSlots; ++i) {
        const SaleSlot& s = team.sales[size_t(i)];
        // A filled club field tells talks from a plain listing here, and both refuse the contract
        // with their own text.
        if (s.state > 0 && s.player == p.name)
            r.push_back(!s.club.empty() ? talks
                                        : "Nelze nabídnout novou smlouvu hráči, který byl umístěn na trh.");
    }
    for (size_t n = purchaseTalksAbout(w, team, p.name, false).size(); n > 0; --n) r.push_back(talks);
    for (int32_t n = swapTalksAbout(w, team, p.name); n > 0; --n) r.push_back(talks);
    // The remaining term is looked at only when nothing else refused: 2 or more years left rule
    // out a new contract, 1 or fewer allow it.
    if (r.empty() && p.contractYears > 1)
        r.push_back("Tomuto hráči nekončí v této sezóně smlouva, není mu tedy třeba nabízet novou.");
    return r;
}

CardOutcome offerNewContract(World& w, Ttym& team, int32_t slot) {
    if (!passes(contractRefusals(w, team, slot), kContractTitle)) return {};
    Thrac& p = team.players[size_t(slot)];
    if (!yes(displayName(p), "Opravdu chcete nabídnout tomuto hráči novou smlouvu?")) return {};
    // The player's demand is set once, before the loop, so repeated offers in one talk face the
    // same term of 3 to 5 years and the same salary.
    ContractRequest& rq = w.negotiation.contractRequest;
    rq = {};
    rq.playerName = p.name.str();
    rq.position = p.position.str();
    rq.skill1 = p.fs;
    rq.skill2 = p.ts;
    rq.demandYears = 3 + rng().next(3);
    rq.mode = "koupe";
    const int32_t wage = playerWage(p.fs, p.ts, p.level);
    const int64_t raised = int64_t(1.2L * (long double)p.salary);
    // The demand is the larger of the current salary plus 20% and the wage worked out from his
    // skills and level. A salary of 100,000 asks for 120,000 when that wage is 110,000, but for
    // 150,000 when the wage is 150,000. The result then passes through capSalaryDemand.
    rq.demandSalary = capSalaryDemand(wage <= 1.2L * (long double)p.salary ? raised : int64_t(wage));
    bool changed = false;
    // Repeats until an offer is accepted or the talk is cancelled, with zero years standing for a
    // cancellation. The answer is a reference into the world, so one turned into a cancellation is
    // reset there as well.
    for (;;) {
        ContractAnswer& a = w.negotiation.contractAnswer;
        a = offerContract(rq);
        // An answer the dialog could not have given ends the talk like a cancellation.
        if (a.offerYears != 0 && !contractOfferAllowed(rq, a)) a = {};
        if (a.offerYears != 0 && contractAccepted(rq, a)) {
            p.contractYears = a.offerYears;
            p.salary = a.offerSalary;
            changed = true;
            break;
        }
        if (a.offerYears == 0) {
            showMessageBox(kContractTitle, "Nabídka smlouvy byla zrušena.", "OK");
            break;
        }
        showMessageBox(kContractTitle, "Hráč vaši nabídku nepřijal.", "OK");
    }
    // Both records live in the world and are cleared on either way out of the loop, so nothing of
    // this talk is left for the next one.
    w.negotiation.contractRequest = {};
    w.negotiation.contractAnswer = {};
    return {changed, false};
}

// --- Release ---

bool releaseHasRoom(const World& w) {
    for (int c = 1; c <= leagueClubCount(w); ++c)
        if (c != w.userTeamSlot && hasRoom(w.leagueTeams[size_t(c)])) return true;
    return false;
}

std::vector<std::string> releaseRefusals(const World& w, const Ttym& team, int32_t slot) {
    const Thrac& p = playerAt(team, slot);
    std::vector<std::string> r;
    // On the day coded "k" the rule against moving twice in a season is lifted. The index is
    // tested first, so a day outside the calendar counts as an ordinary one.
    const bool lastDay = w.dayIndex >= 0 && size_t(w.dayIndex) < w.calendar.size() &&
                         w.calendar[size_t(w.dayIndex)].code == "k";
    if (!lastDay && hasMovedThisSeason(p))
        r.push_back(
            "Tento hráč již v této sezóně přestoupil a proto nemůže znovu změnit klub. Uvolnit jej můžete až "
            "po "
            "skončení sezóny.");
    if (isYouth(p)) r.push_back("Nemůžete uvolnit dorostence.");
    if (p.value < 0) r.push_back("Nemůžete uvolnit hráče, který je na hostování.");
    if (p.loanMatches > 0) r.push_back("Nemůžete uvolnit hráče, který je na hostování.");
    if (hasTooFewPlayers(team))
        r.push_back("Váš tým má příliš málo hráčů a žádný hráč momentálně nemůže odejít.");
    const char* talks = "Nemůžete hráče uvolnit, když již jednáte o jeho prodeji.";
    for (int i = 1; i <= kSaleSlots; ++i) {
        const SaleSlot& s = team.sales[size_t(i)];
        if (s.state > 0 && s.player == p.name)
            r.push_back(hasMarketMark(s.league) ? talks : "Tento hráč je na trhu, nemůže být uvolněn.");
    }
    for (size_t n = purchaseTalksAbout(w, team, p.name, false).size(); n > 0; --n) r.push_back(talks);
    for (int32_t n = swapTalksAbout(w, team, p.name); n > 0; --n)
        r.push_back("Nemůžete tohoto hráče uvolnit, je již součástí výměnné transakce s některým týmem.");
    // At most one of these two texts is added, since thin cover at his position hides the bench
    // test. The bench test leaves out position "B" and refuses below 15 outfield players, with the
    // one leaving still counted.
    if (benchCoverTooThin(team, p.position, CoverVariant::B))
        r.push_back("Váš tým si nemůže dovolit hráče uvolnit, nemá dostatek náhradníků na tomto postu.");
    else if (p.position != "B" && countOutfieldPlayers(team) < 15)
        r.push_back("Váš tým nemůže tohoto hráče pustit, protože by neměl dostatek hráčů na lavičce.");
    return r;
}

// Looks for a club near the player's level in up to 100 counted random tries, then falls back on a
// ranking of all clubs. The result is a league slot, or 0 when no club but the user's has room.
int32_t chooseReleaseClub(const World& w, const Thrac& player) {
    const int32_t n = leagueClubCount(w);
    // The draw loop depends on this test: draws of the user's club or of a full one are not
    // counted, so without an eligible club it would not end.
    if (!releaseHasRoom(w)) return 0;
    const int32_t a = (int32_t(player.fs) + player.ts) / 2;
    int32_t c = 0;
    for (int counted = 0; counted < 100;) {
        const int32_t k = 1 + rng().next(n);
        if (k == w.userTeamSlot || !hasRoom(w.leagueTeams[size_t(k)])) continue;
        ++counted;
        c = squadAverage(w.leagueTeams[size_t(k)]);
        // The range leans towards stronger clubs: a player averaging 70 is taken by clubs
        // averaging 67 to 75.
        if (a - 3 <= c && c <= a + 5) return k;
    }
    // Each club scores its average plus a draw of 0 to 5, so clubs close in strength can change
    // places. The user's club and full clubs get a draw too and are passed over only in the final
    // pick; leaving their draws out would shift the random sequence.
    std::vector<std::pair<int32_t, int32_t>> scored;  // (score, club)
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t draw = rng().next(6);
        scored.emplace_back(squadAverage(w.leagueTeams[size_t(i)]) + draw, i);
    }
    // Each pass carries the lowest score left to the end, so n passes put the list in descending
    // order.
    for (int32_t pass = 0; pass < n; ++pass)
        for (size_t j = 1; j < scored.size(); ++j)
            if (scored[j].first >= scored[j - 1].first) std::swap(scored[j], scored[j - 1]);
    // Here c still holds the average of the last club tried, which lay outside the range. For a
    // player at 60, a last club at 70 turns the order to weakest first, while one at 50 leaves the
    // strongest in front.
    if (a < c) std::reverse(scored.begin(), scored.end());
    for (const auto& [score, club] : scored)
        if (club != w.userTeamSlot && hasRoom(w.leagueTeams[size_t(club)])) return club;
    return 0;
}

CardOutcome releasePlayer(World& w, Ttym& team, int32_t slot) {
    // Called for its range check alone, so a bad slot raises before any box is shown.
    playerAt(team, slot);
    if (!releaseHasRoom(w)) {
        showMessageBox(kReleaseTitle, "Žádný ligový tým nemá volné místo pro angažování nového hráče.", "OK");
        return {};
    }
    if (!passes(releaseRefusals(w, team, slot), kReleaseTitle)) return {};
    if (!yes(kReleaseTitle, "Opravdu chcete uvolnit tohoto hráče?")) return {};
    Thrac& p = team.players[size_t(slot)];
    const int32_t clubSlot = chooseReleaseClub(w, p);
    if (clubSlot == 0) return {};
    Ttym& club = w.leagueTeams[size_t(clubSlot)];
    // The place is found before the player is changed, so returning here leaves him as he was.
    const int32_t free = firstFreeSlot(club, kFirstSubstituteSlot, kSquadSize);
    if (free == 0) return {};

    // The new contract runs 2 to 4 years. A salary below the wage for his skills rises to that
    // wage, and any other grows by 10%: 100,000 against a wage of 90,000 becomes 110,000 before
    // the cap.
    p.contractYears = 2 + rng().next(3);
    const int32_t wage = playerWage(p.fs, p.ts, p.level);
    p.salary = capSalaryDemand(p.salary < wage ? int64_t(wage) : int64_t(1.1L * (long double)p.salary));
    // A separate copy taken after the new terms are set, so it carries them along. The career mark
    // and the cleared shirt number then touch the copy alone, not the player still in the old
    // squad.
    Thrac moved = p;
    markMoveInCareer(moved, team, club);
    moved.shirtNumber = 0;
    club.players[size_t(free)] = moved;

    // The transfer report writes the departure into the seller's league slot, which the team screen
    // overwrites with the card's copy when it closes: the copy gets the same row.
    const int32_t ownSlot = cardLeagueSlotOf(w, team);
    // Remembering the old length lets just the rows added by the report be copied. If the team is
    // the league slot itself, the address test below skips the copying, as the rows are already
    // there and would be doubled.
    const size_t departuresBefore = ownSlot > 0 ? w.leagueTeams[size_t(ownSlot)].departures.size() : 0;
    reportTransfer(w, p, team, club, -1);
    if (ownSlot > 0 && &w.leagueTeams[size_t(ownSlot)] != &team) {
        const auto& rows = w.leagueTeams[size_t(ownSlot)].departures;
        for (size_t i = departuresBefore; i < rows.size(); ++i) team.departures.push_back(rows[i]);
    }

    // Form counts in whole numbers here: the modifier is cut to an integer before doubling, so 1.5
    // adds 2 and not 3. Promotion can move the newcomer out of the slot he was put in, so the
    // message box below looks him up by name.
    promoteBetterReserves(club,
                          [](const Thrac& q) { return 2 * int32_t(formToModifier(q.form)) + q.fs + q.ts; });
    assignShirtNumbers(club);
    showPlayerMessageBox(club, squadSlotOfStoredName(club, moved.name), kReleaseTitle,
                         fmt::sprintf("Vašeho hráče angažoval tým %s.", club.name.str()), "OK");
    TSearchNT row;
    row.teamId = club.id;
    row.name = moved.name;
    w.departedPlayers.push_back(row);
    // Comes last because p refers to this squad slot and has to remain the released player while
    // the transfer is reported. Release is the one action here that sets the second flag of its
    // outcome.
    removeFromSquad(team, slot);
    return {true, true};
}

// --- Exchange ---

std::vector<std::string> swapRefusals(const World& w, const Ttym& team, int32_t slot) {
    const Thrac& p = playerAt(team, slot);
    const Ttym& user = userClub(w);
    std::vector<std::string> r;
    if (hasMovedThisSeason(p)) r.push_back(kMovedThisSeason);
    if (std::string full = checkUserSwap(w); !full.empty()) r.push_back(full);
    if (isYouth(p)) r.push_back("Nemůžete získat dorostence z jiného týmu.");
    addLoanAndTalkRefusals(w, user, team, p, r);
    // Unlike a purchase, an exchange is refused for a listed player, whether he stands in the
    // team's sale slots or on the market list checked further down.
    for (int i = 1; i <= kSaleSlots; ++i) {
        const SaleSlot& s = team.sales[size_t(i)];
        if (s.state > 0 && s.player == p.name)
            r.push_back(hasMarketMark(s.league) ? kTalksOther
                                                : "Tento hráč je nyní na trhu, lze ho získat pouze tam.");
    }
    for (int32_t n = swapTalksAbout(w, team, p.name); n > 0; --n) r.push_back(kInSwap);
    // Entries are read from index 1, and the name test keeps an empty squad slot from matching a
    // blank entry.
    for (size_t e = 1; e < w.marketList.size(); ++e)
        if (!p.name.empty() && w.marketList[e].player == p.name)
            r.push_back("Tento hráč je k dispozici na trhu a lze ho nyní získat pouze tam.");
    if (r.empty() && veteranRefusesTransfer(p, user)) r.push_back(fmt::sprintf(kVeteran, displayName(p)));
    return r;
}

CardOutcome proposeSwap(World& w, Ttym& team, int32_t slot, const Tliga& teamLeague) {
    if (!passes(swapRefusals(w, team, slot), kSwapTitle)) return {};
    // The dialog files its offer on the user's club; the seller's list shows the talks.
    showExchangeDialog(team, slot, teamLeague);
    return {true, false};
}

// --- Shortlist and cancelling talks ---

namespace {
// A watched player is recognised by club, stored name, position and age together, so his row stops
// matching once one of them changes.
bool rowMatches(const TShortlistRow& row, const Ttym& team, const Thrac& p) {
    return row.teamId == team.id && row.playerName == p.name && row.position == p.position &&
           row.age == p.age;
}
}  // namespace

bool isWatched(const World& w, const Ttym& team, const Thrac& player) {
    return std::any_of(w.shortlist.begin(), w.shortlist.end(),
                       [&](const TShortlistRow& r) { return rowMatches(r, team, player); });
}

CardOutcome watchPlayer(World& w, const Ttym& team, int32_t slot) {
    const Thrac& p = playerAt(team, slot);
    // Fills the same four fields that rowMatches compares; a field added to the comparison has to
    // be filled here too, or new rows would not be found.
    TShortlistRow row;
    row.teamId = team.id;
    row.playerName = p.name;
    row.position = p.position;
    row.age = p.age;
    w.shortlist.push_back(row);
    return {true, false};
}

CardOutcome unwatchPlayer(World& w, const Ttym& team, int32_t slot) {
    const Thrac& p = playerAt(team, slot);
    auto& list = w.shortlist;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!rowMatches(list[i], team, p)) continue;
        // The last row takes the place of the removed one, which avoids shifting the rest but does
        // not keep the order of the list. A match in the last row is simply dropped.
        if (i + 1 < list.size()) list[i] = list.back();
        list.pop_back();
        return {true, false};
    }
    return {};
}

bool inUserTalks(const World& w, const Ttym& team, int32_t slot) {
    const Thrac& p = playerAt(team, slot);
    const Ttym& user = userClub(w);
    // The user's talks can sit in two places: the purchase slots of the user's club, or a sale
    // slot of this team with that club as bidder. The bidder's key is compared because the slot
    // may belong to talks with another club.
    for (int i = 1; i <= kPurchaseSlots; ++i)
        if (user.purchases[size_t(i)].state > 0 && user.purchases[size_t(i)].player == p.name) return true;
    for (int i = 1; i <= kSaleSlots; ++i)
        if (team.sales[size_t(i)].state > 0 && team.sales[size_t(i)].player == p.name &&
            team.sales[size_t(i)].club.str() == user.key.str())
            return true;
    return false;
}

CardOutcome cancelTalks(World& w, Ttym& team, int32_t slot) {
    const Thrac& p = playerAt(team, slot);
    if (!yes("Zrušit jednání", "Skutečně chcete zrušit toto jednání?")) return {};
    // The clamp keeps the index within 1 to 25 before the club is opened for writing.
    Ttym& user = w.leagueTeams[size_t(std::clamp(w.userTeamSlot, 1, 25))];
    for (int i = 1; i <= kPurchaseSlots; ++i)
        if (user.purchases[size_t(i)].state > 0 && user.purchases[size_t(i)].player == p.name) {
            removePurchaseSlot(user, i);
            break;
        }
    // Together with the loop above this covers the two places inUserTalks looks at. A purchase
    // slot is removed, while a sale slot goes back to being a plain listing. A change is reported
    // even if neither loop found anything.
    for (int i = 1; i <= kSaleSlots; ++i) {
        SaleSlot& s = team.sales[size_t(i)];
        if (s.state > 0 && s.player == p.name && s.club.str() == user.key.str()) {
            returnSaleToListing(s);
            break;
        }
    }
    return {true, false};
}

}  // namespace kvr
