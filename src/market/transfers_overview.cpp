/*
 * Turns a club's negotiations and past transfers into grids of text rows and carries out clicks on
 * them. Each list has its own builder, which walks the shown club's slots and, for purchases and
 * sales, also the slots in which other league clubs deal with it. Beside its cells a row keeps the
 * kind, slot and action that applyOverviewClick later needs. A click rebuilds the list, asks the
 * user and then passes the slot to the matching negotiation function, so building and clicking
 * must agree on the order of rows.
 */
#include "market/transfers_overview.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/error.h"
#include "core/strings.h"
#include "market/deal_helpers.h"
#include "market/negotiation_slots.h"
#include "world/formatting.h"
#include "world/league_seeding.h"
#include "world/lookups.h"
#include "world/squad_tactics.h"
#include "world/ui_port.h"

namespace kvr {

namespace {

constexpr const char* kCancelTitle = "Zrušit jednání";
constexpr const char* kCancelText = "Skutečně chcete zrušit toto jednání?";

int32_t clubCount(const World& w) {
    // The clamp keeps loops over 1..clubCount inside the league table even when the stored count
    // is out of range.
    return std::clamp<int32_t>(w.currentLeague.clubCount, 0, 24);
}

// The league slot 1..clubCount holding the key; 0 when none (slot 0 is the steps' scratch slot).
int32_t leagueSlotByKey(const World& w, const std::string& key) {
    // Without this test an empty key would match the first league slot that has no club.
    if (key.empty()) return 0;
    for (int32_t i = 1; i <= clubCount(w); ++i)
        if (w.leagueTeams[size_t(i)].key.str() == key) return i;
    return 0;
}

// Gives an empty text when the user has no club, so a caller comparing it with a key that may
// itself be empty has to test for that first.
std::string userKey(const World& w) {
    return w.userTeamSlot >= 1 && w.userTeamSlot <= 25 ? w.leagueTeams[size_t(w.userTeamSlot)].key.str()
                                                       : std::string();
}

std::string euros(int64_t amount) {
    return formatInt64(amount) + "€";
}

// A club named by a slot: the shown club, a league club, or one loaded from outside into a local
// copy. Unknown keys leave `found` false.
struct ClubView {
    bool found = false;
    Ttym outside;
    const Ttym* team = nullptr;
};

// The shown club is tried before the league table, so its rows reflect the record the caller
// passed in. An outside club is loaded only when both fail, and a failed load is not an error: the
// caller gets `found` false and shows the key.
ClubView findClub(const World& w, const Ttym& shown, const std::string& key) {
    ClubView v;
    if (key.empty()) return v;
    if (key == shown.key.str()) {
        v.team = &shown;
    } else if (const int32_t s = leagueSlotByKey(w, key)) {
        v.team = &w.leagueTeams[size_t(s)];
    } else {
        try {
            if (loadOutsideClub(key, v.outside)) v.team = &v.outside;
        } catch (const Error&) {
            // An old or unknown key: the row shows the key.
        }
    }
    v.found = v.team != nullptr;
    return v;
}

// Position, age, FS and TS of a player in a club; empty cells when he is not there.
std::array<std::string, 4> playerCells(const Ttym* club, const Text<40>& name) {
    if (!club) return {};
    const int32_t s = playerSlotByName(*club, name.str());
    if (s < 1) return {};
    const Thrac& p = club->players[size_t(s)];
    return {p.position.str(), intToText(p.age), intToText(p.fs), intToText(p.ts)};
}

std::string clubName(const ClubView& v, const std::string& key) {
    return v.found ? v.team->name.str() : key;
}

void page(OverviewGridData& g) {
    // Ten rows still fit on one page; eleven are split into pages of 9 and 2.
    if (g.rows.size() >= 11) {
        g.rowsPerPage = 9;
        g.pageCaptions = pageLabels(int32_t(g.rows.size()), 9);
    }
}

// Rows come from three places in a fixed order: the shown club's own purchase slots, other league
// clubs' sale slots where it is the bidder, and its offers to players without a renewed contract.
// The kind of each row tells a click which of the three to change.
OverviewGridData purchases(const World& w, const Ttym& shown) {
    OverviewGridData g;
    const bool user = shown.key.str() == userKey(w);
    // Own slots are read only up to the first one with state 0, so a used slot behind a free one
    // would not be listed.
    for (int i = 1; i <= kPurchaseSlots && shown.purchases[size_t(i)].state != 0; ++i) {
        const PurchaseSlot& s = shown.purchases[size_t(i)];
        const ClubView seller = findClub(w, shown, s.club.str());
        const auto cells = playerCells(seller.team, s.player);
        OverviewRow row;
        row.cells = {
            playerDisplayName(s.player.str()), "", euros(s.price), cells[0], cells[1], cells[2], cells[3],
            clubName(seller, s.club.str())};
        row.kind = OverviewRowKind::ownPurchase;
        row.slot = i;
        row.player = s.player;
        // Talks can be cancelled when the user is on either side of them, as buyer here or as the
        // selling club.
        if (user || s.club.str() == userKey(w)) row.action = OverviewAction::cancelTalks;
        g.rows.push_back(std::move(row));
    }
    for (int32_t c = 1; c <= clubCount(w); ++c) {
        const Ttym& club = w.leagueTeams[size_t(c)];
        if (club.key == shown.key || club.key.empty()) continue;
        for (int i = 1; i <= kSaleSlots; ++i) {
            const SaleSlot& s = club.sales[size_t(i)];
            // The club key counts only together with the current league's code, so a bidder
            // recorded under another league is not mistaken for the shown club. Free slots are
            // skipped rather than ending the scan.
            if (s.state == 0 || s.club.str() != shown.key.str() ||
                s.league.str() != w.currentLeague.code.str())
                continue;
            const auto cells = playerCells(&club, s.player);
            OverviewRow row;
            row.cells = {playerDisplayName(s.player.str()),
                         "",
                         euros(s.price),
                         cells[0],
                         cells[1],
                         cells[2],
                         cells[3],
                         club.name.str()};
            row.kind = OverviewRowKind::otherSale;
            row.clubSlot = c;
            row.slot = i;
            row.player = s.player;
            if (user || c == w.userTeamSlot) row.action = OverviewAction::cancelTalks;
            g.rows.push_back(std::move(row));
        }
    }
    for (size_t k = 0; k < w.freeTransferOffers.size(); ++k) {
        const TFreeTransferOffer& o = w.freeTransferOffers[k];
        if (o.offeringTeamId != shown.id) continue;
        Thrac p;
        try {
            getPlayerOfTeam(o.playerTeamId, o.playerName.str(), p);
        } catch (const Error&) {
            // Resets the record after a failed lookup, so the empty name marks the player as
            // unknown and his cells stay blank while the offer itself is still listed.
            p = Thrac{};
        }
        std::string club;
        if (o.playerTeamId >= 0 && size_t(o.playerTeamId) < w.teamKeys.size()) {
            const auto it = w.teamNames.find(w.teamKeys[size_t(o.playerTeamId)].str());
            if (it != w.teamNames.end()) club = it->second;
        }
        OverviewRow row;
        const bool known = !p.name.empty();
        // The fee is widened to 64 bits before the bonus is added, so the sum cannot overflow 32
        // bits.
        row.cells = {playerDisplayName(o.playerName.str()), "&kontrakt;",
                     euros(int64_t(o.fee) + o.bonus),       known ? p.position.str() : "",
                     known ? intToText(p.age) : "",         known ? intToText(p.fs) : "",
                     known ? intToText(p.ts) : "",          club};
        row.kind = OverviewRowKind::freeTransfer;
        // This index holds only until freeTransferOffers changes, which is why a click works from
        // a freshly built list.
        row.offer = int32_t(k);
        row.player = o.playerName;
        // Offers are only ever the user's own; whichever overview lists one lets it be withdrawn.
        row.action = OverviewAction::cancelTalks;
        g.rows.push_back(std::move(row));
    }
    page(g);
    return g;
}

// Own sale slots come first, then other league clubs' purchase slots aimed at the shown club. The
// player is looked up in the shown club both times, since he is still in its squad while talks
// run.
OverviewGridData sales(const World& w, const Ttym& shown) {
    OverviewGridData g;
    const std::string user = userKey(w);
    const bool isUser = shown.key.str() == user;
    for (int i = 1; i <= kSaleSlots && shown.sales[size_t(i)].state != 0; ++i) {
        const SaleSlot& s = shown.sales[size_t(i)];
        const auto cells = playerCells(&shown, s.player);
        std::string bidder;
        // A bidder is named only from state 2 on. Under the league text "rtymy" the club text is
        // printed as stored, without looking up a club.
        if (s.state > 1) {
            if (s.league == "rtymy")
                bidder = s.club.str();
            else
                bidder = clubName(findClub(w, shown, s.club.str()), s.club.str());
        }
        OverviewRow row;
        row.cells = {playerDisplayName(s.player.str()),
                     euros(s.price),
                     cells[0],
                     cells[1],
                     cells[2],
                     cells[3],
                     bidder};
        row.kind = OverviewRowKind::ownSale;
        row.slot = i;
        row.player = s.player;
        // The user's own listing can be withdrawn while nobody bids, and its talks cancelled once
        // someone does. On another club's listing the user may cancel his own bid or, if he has a
        // club and the player has no bidder, make one. A listing with a third club as bidder
        // offers no action.
        if (isUser)
            row.action = s.club.empty() ? OverviewAction::withdraw : OverviewAction::cancelTalks;
        else if (!s.club.empty() && s.club.str() == user)
            row.action = OverviewAction::cancelTalks;
        else if (s.club.empty() && !user.empty())
            row.action = OverviewAction::bid;
        g.rows.push_back(std::move(row));
    }
    for (int32_t c = 1; c <= clubCount(w); ++c) {
        const Ttym& club = w.leagueTeams[size_t(c)];
        if (club.key == shown.key || club.key.empty()) continue;
        for (int i = 1; i <= kPurchaseSlots; ++i) {
            const PurchaseSlot& s = club.purchases[size_t(i)];
            if (s.state == 0 || s.club.str() != shown.key.str() ||
                s.league.str() != w.currentLeague.code.str())
                continue;
            const auto cells = playerCells(&shown, s.player);
            OverviewRow row;
            row.cells = {playerDisplayName(s.player.str()),
                         euros(s.price),
                         cells[0],
                         cells[1],
                         cells[2],
                         cells[3],
                         club.name.str()};
            // The slot belongs to the buying club, so the row keeps that club's league slot; a
            // click then changes the buyer's record and not the shown one.
            row.kind = OverviewRowKind::otherPurchase;
            row.clubSlot = c;
            row.slot = i;
            row.player = s.player;
            if (isUser || c == w.userTeamSlot) row.action = OverviewAction::cancelTalks;
            g.rows.push_back(std::move(row));
        }
    }
    page(g);
    return g;
}

// Lists only swaps held in the shown club's own slots; one that another club holds with it does
// not appear here. The partner is shown by short name, or by key when the club cannot be found.
OverviewGridData swaps(const World& w, const Ttym& shown) {
    OverviewGridData g;
    const std::string user = userKey(w);
    for (int i = 1; i <= kSwapSlots && shown.swaps[size_t(i)].state != 0; ++i) {
        const SwapSlot& s = shown.swaps[size_t(i)];
        const int32_t own = playerSlotByName(shown, s.ownPlayer.str());
        const ClubView partner = findClub(w, shown, s.club.str());
        OverviewRow row;
        row.cells = {playerDisplayName(s.ownPlayer.str()), fmt::format("+{}", euros(s.ownerPays)),
                     own > 0 ? shown.players[size_t(own)].position.str() : "",
                     playerDisplayName(s.partnerPlayer.str()),
                     partner.found ? partner.team->shortName.str() : s.club.str()};
        row.kind = OverviewRowKind::ownSwap;
        row.slot = i;
        row.player = s.ownPlayer;
        if (shown.key.str() == user || s.club.str() == user) row.action = OverviewAction::cancelTalks;
        g.rows.push_back(std::move(row));
    }
    return g;
}

// Zero and negative fees are codes, not amounts: 0 prints as a swap, -1 as a release and anything
// lower as a free player.
std::string feeText(int32_t fee) {
    if (fee > 0) return euros(fee);
    if (fee == 0) return "Výměna";
    if (fee == -1) return "Uvolnění";
    return "Volný hráč";
}

OverviewGridData transfers(const World& w, const std::vector<TTransferRecord>& records, bool arrivals) {
    OverviewGridData g;
    // Walks the records from the back, so the last one stored comes out on top.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        // The record keeps the club he left in `age`, the club he joined in `otherTeamId`.
        const int32_t other = arrivals ? it->age : it->otherTeamId;
        std::string club;
        // Index 0 and numbers beyond the known clubs get no name: a departure then reads as a move
        // to a lower league, while an arrival leaves the cell blank. A club that has a key but no
        // name shows its key.
        if (other >= 1 && other < w.clubTeamCount && size_t(other) < w.teamKeys.size()) {
            const std::string key = w.teamKeys[size_t(other)].str();
            const auto found = w.teamNames.find(key);
            club = found != w.teamNames.end() ? found->second : key;
        } else if (!arrivals) {
            club = "Nižší liga";
        }
        OverviewRow row;
        row.cells = {playerDisplayName(it->playerName.str()), crestMarkup(other), club, feeText(it->fee)};
        row.player = it->playerName;
        g.rows.push_back(std::move(row));
    }
    page(g);
    return g;
}

// The message box answers with the caption of the chosen button, so anything but "Ano" counts as a
// refusal, and so does a row without an action.
bool ask(OverviewAction action) {
    switch (action) {
        case OverviewAction::withdraw:
            return showMessageBox("Vzít z trhu", "Opravdu chcete vzít tohoto hráče z trhu?", "Ano", "Ne") ==
                   "Ano";
        case OverviewAction::bid:
            return showMessageBox("Podat nabídku", "Skutečně chcete podat nabídku na tohoto hráče?", "Ano",
                                  "Ne") == "Ano";
        case OverviewAction::cancelTalks:
            return showMessageBox(kCancelTitle, kCancelText, "Ano", "Ne") == "Ano";
        case OverviewAction::none:
            break;
    }
    return false;
}

}  // namespace

OverviewGridData buildOverviewList(const World& w, const Ttym& shown, int list) {
    switch (list) {
        case purchasesList:
            return purchases(w, shown);
        case salesList:
            return sales(w, shown);
        case swapsList:
            return swaps(w, shown);
        case arrivalsList:
            return transfers(w, shown.arrivals, true);
        case departuresList:
            return transfers(w, shown.departures, false);
        default:
            return {};
    }
}

TransfersOverview buildOverview(const World& w, const Ttym& shown) {
    TransfersOverview o;
    o.title = toUpper(shown.name.str() + " - Obchody");
    // The empty key is ruled out first, since userKey is empty too when the user has no club and
    // the two would compare equal.
    const bool user = !shown.key.empty() && shown.key.str() == userKey(w);
    // The money is the user's even when another club is shown; it is read from `shown` when that
    // is his own club, and is 0 when he has none.
    o.userMoney =
        user
            ? shown.money
            : (w.userTeamSlot >= 1 && w.userTeamSlot <= 25 ? w.leagueTeams[size_t(w.userTeamSlot)].money : 0);
    for (int i = 0; i < 5; ++i) o.lists[size_t(i)] = buildOverviewList(w, shown, i);
    return o;
}

// Only the first three lists react to clicks. The row index is checked against the list as it
// stands now, and nothing is written before the user has agreed. The row lives in the local grid,
// so changing the slots does not disturb it.
bool applyOverviewClick(World& w, Ttym& shown, int list, int rowIndex) {
    if (list < purchasesList || list > swapsList) return false;
    const OverviewGridData g = buildOverviewList(w, shown, list);
    if (rowIndex < 0 || size_t(rowIndex) >= g.rows.size()) return false;
    const OverviewRow& row = g.rows[size_t(rowIndex)];
    if (row.action == OverviewAction::none || !ask(row.action)) return false;
    switch (row.kind) {
        case OverviewRowKind::ownPurchase:
            cancelPurchase(shown, row.slot);
            return true;
        case OverviewRowKind::otherSale:
            cancelBidOnListing(w.leagueTeams[size_t(row.clubSlot)], row.slot);
            return true;
        case OverviewRowKind::freeTransfer:
            // Erasing moves later offers down by one: after offer 1 of 0..2 goes, the old offer 2
            // has index 1, so lists built earlier must be refilled.
            if (row.offer >= 0 && size_t(row.offer) < w.freeTransferOffers.size())
                w.freeTransferOffers.erase(w.freeTransferOffers.begin() + row.offer);
            return true;
        case OverviewRowKind::ownSale:
            // A bid can fail, so its own result is passed on instead of true.
            if (row.action == OverviewAction::bid)
                return bidOnListing(shown, row.slot, userKey(w), w.currentLeague.code.str());
            // The user's own listing ends through cancelSale, whether or not there is a bidder. On
            // another club's listing this point is reached only by the user as bidder, and the
            // slot goes to returnSaleToListing instead.
            if (shown.key.str() == userKey(w))
                cancelSale(shown, row.slot);
            else
                returnSaleToListing(shown.sales[size_t(row.slot)]);
            return true;
        case OverviewRowKind::otherPurchase:
            cancelPurchase(w.leagueTeams[size_t(row.clubSlot)], row.slot);
            return true;
        case OverviewRowKind::ownSwap:
            cancelSwap(shown, row.slot);
            return true;
        // Past transfers belong to lists refused at the top, so this case only completes the
        // switch.
        case OverviewRowKind::transfer:
            break;
    }
    return false;
}

}  // namespace kvr
