/*
 * Lets the user offer one of his players in exchange for a player of another club.
 * exchangeCandidates lists the players who fit and marks those exchangeRefusals objects to.
 * offerExchange asks for those refusals again, takes the extra payment and the confirmation, and
 * hands the swap to fileUserSwap. The world stays unchanged here until that last step. All of it
 * needs a user who currently leads a team; otherwise userClubOf raises.
 */
#include "market/exchange_offer.h"

#include <algorithm>

#include "core/error.h"
#include "market/negotiation_slots.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/squad_tactics.h"
#include "world/ui_port.h"

namespace kvr {

namespace {

constexpr const char* kTitle = "Vyměnit hráče";

const Ttym& userClubOf(const World& w) {
    if (w.userTeamSlot < 1 || w.userTeamSlot > 25) raise("Trenér právě nevede žádný tým.");
    return w.leagueTeams[size_t(w.userTeamSlot)];
}

}  // namespace

std::vector<ExchangeCandidate> exchangeCandidates(const World& w, const Thrac& wanted) {
    std::vector<ExchangeCandidate> list;
    const Ttym& user = userClubOf(w);
    for (int32_t i = 1; i <= kSquadSize; ++i) {
        const Thrac& p = user.players[size_t(i)];
        // The wanted player's position must match exactly, and a value of exactly 50 still passes.
        if (p.name.empty() || p.position != wanted.position || p.value < 50 || p.loanMatches != 0) continue;
        ExchangeCandidate c;
        c.slot = i;
        // A player who cannot be offered stays in the list, so that the dialog can still show him
        // and explain why.
        c.offerable = canOfferInSwap(w, i);
        // The order of the cells is the column order given at ExchangeCandidate. Hidden skills
        // show "?" instead of the number.
        c.cells = {playerDisplayName(p.name.str()),
                   positionLetter(p.position.str()),
                   std::to_string(p.age),
                   flagMarkup(p.nation.str()),
                   isPhysicalSkillHidden(p) ? "?" : std::to_string(p.fs),
                   isTechnicalSkillHidden(p) ? "?" : std::to_string(p.ts),
                   formatThousands(std::to_string(p.value)) + "€",
                   std::to_string(p.contractYears) + "r/" + formatInt64(p.salary) + "€/m"};
        list.push_back(std::move(c));
    }
    return list;
}

// Collects the reasons instead of stopping at the first one. The same sentence can appear more
// than once, for instance when two clubs are negotiating for him.
std::vector<std::string> exchangeRefusals(const World& w, int32_t userSlot) {
    const Ttym& user = userClubOf(w);
    if (userSlot < 1 || userSlot > kSquadSize) raise("Range check error");
    const Thrac& p = user.players[size_t(userSlot)];
    std::vector<std::string> r;
    for (int i = 1; i <= kSaleSlots; ++i) {
        const SaleSlot& s = user.sales[size_t(i)];
        // An unmarked sale is the user's own listing, a marked one is a talk with a particular
        // club; hence the two texts.
        if (s.state > 0 && s.player == p.name)
            r.push_back(hasMarketMark(s.league) ? "O prodeji tohoto hráče již jednáte s některým týmem."
                                                : "Tento hráč je na trhu, nemůžete ho tedy vyměnit.");
    }
    const int32_t clubs = std::clamp<int32_t>(w.currentLeague.clubCount, 0, 24);
    for (int c = 1; c <= clubs; ++c)
        for (int i = 1; i <= kPurchaseSlots; ++i) {
            const PurchaseSlot& s = w.leagueTeams[size_t(c)].purchases[size_t(i)];
            // Purchases are stored with the buyer, so every club of the league has to be searched.
            // The club key is compared too, because a player of the same name may belong to
            // another seller.
            if (s.state > 0 && s.club.str() == user.key.str() && s.player == p.name)
                r.push_back("O prodeji tohoto hráče již jednáte s některým týmem.");
        }
    for (int c = 1; c <= clubs; ++c)
        for (int i = 1; i <= kSwapSlots; ++i) {
            const SwapSlot& s = w.leagueTeams[size_t(c)].swaps[size_t(i)];
            // The player blocks a new swap on either side of an existing one, whether his club
            // proposed it or the other did.
            if (s.state > 0 && (s.ownPlayer == p.name || s.partnerPlayer == p.name))
                r.push_back("Tento hráč je již součástí výměnné transakce s některým týmem.");
        }
    if (hasMovedThisSeason(p))
        r.push_back("Tento hráč již v této sezóně přestoupil a proto nemůže znovu změnit klub.");
    return r;
}

bool offerExchange(World& w, const Ttym& otherTeam, int32_t wantedSlot, const Tliga& otherLeague,
                   int32_t userSlot) {
    if (wantedSlot < 1 || wantedSlot > kSquadSize) raise("Range check error");
    // Checked again here because fileUserSwap itself tests only for a free swap slot.
    const std::vector<std::string> refusals = exchangeRefusals(w, userSlot);
    for (const std::string& r : refusals) showMessageBox(kTitle, r, "OK");
    if (!refusals.empty()) return false;
    showMessageBox(kTitle, "Teď zadáte, kolik chcete týmu doplatit.", "OK");
    const int32_t amount = askAmount(0);
    // A negative amount ends the dialog without an offer; 0 is a valid offer with no extra
    // payment.
    if (amount < 0) return false;
    if (showMessageBox(kTitle, "Chcete podat návrh na výměnu?", "Ano", "Ne") != "Ano") return false;
    // The slot stores names and keys rather than squad slots, so the deal survives a reordering of
    // either squad. The amount is what the user's club pays.
    const std::string refusal = fileUserSwap(w, otherTeam.key.str(), otherLeague.code.str(),
                                             userClubOf(w).players[size_t(userSlot)].name.str(),
                                             otherTeam.players[size_t(wantedSlot)].name.str(), amount);
    if (!refusal.empty()) {
        showMessageBox(kTitle, refusal, "OK");
        return false;
    }
    return true;
}

}  // namespace kvr
