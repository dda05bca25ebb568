/*
 * Carries a change to a player into the places that hold a copy of him or report on him: national
 * pool rows, transfer lists, the shortlist and the news inbox. notifyPlayerEvent is the main entry
 * and handles the pools first and the shortlist last, so shortlist news ends up on top. Rows are
 * found by the player's club before the event, so `team` must be that club. A move then writes the
 * new club id into the row, where the next event looks for it. The state lives in the shared
 * world().
 */
#include "world/news.h"

#include <fmt/printf.h>

#include "core/strings.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/ui_port.h"
#include "world/world_state.h"

namespace kvr {

namespace {

constexpr int64_t kBigTransferFee = 120'000'000;
constexpr int32_t kSeriousInjuryWeeks = 8;

bool isUserTeam(const Ttym& team) {
    const World& w = world();
    // Slots run from 1 to 25. An empty key is refused because it would otherwise equal a user slot
    // whose key is empty too.
    if (w.userTeamSlot < 1 || w.userTeamSlot > 25 || team.key.empty()) return false;
    return w.leagueTeams[size_t(w.userTeamSlot)].key == team.key;
}

// League code of a team id, empty when the id or its key is unknown (a candidate's club outside
// every league is simply not in the user's league).
std::string leagueCodeOfTeamId(int32_t id) {
    const World& w = world();
    // The id is an index into teamKeys. The key is lowercased before the lookup, so
    // teamLeagueIndex must hold lowercase keys, and a league index out of range counts as no
    // league.
    if (id < 0 || size_t(id) >= w.teamKeys.size()) return {};
    auto it = w.teamLeagueIndex.find(toLower(w.teamKeys[size_t(id)].str()));
    if (it == w.teamLeagueIndex.end() || it->second < 0 || size_t(it->second) >= w.leagues.size()) return {};
    return w.leagues[size_t(it->second)].code.str();
}

// Points into the given squad, so writes through the result change the country's own pool. Other
// letters give nullptr.
TRepreHracArray* poolOfPosition(Trepre& squad, const std::string& position) {
    if (position == "B") return &squad.goalkeepers;
    if (position == "O") return &squad.defenders;
    if (position == "Z") return &squad.midfielders;
    if (position == "U") return &squad.forwards;
    return nullptr;
}

Tsezona* currentSeason() {
    World& w = world();
    if (w.seasonIndex < 0 || size_t(w.seasonIndex) >= w.seasons.size()) return nullptr;
    return &w.seasons[size_t(w.seasonIndex)];
}

void recordTransfer(const Thrac& player, const Ttym& seller, const Ttym& buyer, int32_t fee) {
    World& w = world();
    const TTransferRecord record{player.name.str(), seller.id, buyer.id, fee};
    w.dailyTransfers.push_back(record);

    Tsezona* season = currentSeason();
    if (const int slot = activeSlotOfTeam(seller.key.str()); slot > 0) {
        w.leagueTeams[size_t(slot)].departures.push_back(record);
        if (slot == w.userTeamSlot && season) season->departures.push_back(record);
    }

    // An offer is matched by name alone and at most one is handled. A signed one stays in the list
    // after the message box; an unsigned one is dropped, with news unless the user's club is the
    // buyer.
    for (size_t i = 0; i < w.freeTransferOffers.size(); ++i) {
        if (w.freeTransferOffers[i].playerName != player.name) continue;
        if (w.freeTransferOffers[i].signedByte != 0) {
            showMessageBox("Chyba", "Volny hrac s podepsanou smlouvou je soucasti transakce", "OK");
        } else {
            if (!isUserTeam(buyer))
                pushNews(fmt::sprintf(
                    "%s, který měl od vašeho klubu nabídku na volný transfer, byl prodán do týmu %s",
                    playerDisplayName(player.name.str()), buyer.name.str()));
            w.freeTransferOffers.erase(w.freeTransferOffers.begin() + std::ptrdiff_t(i));
        }
        break;
    }

    if (const int slot = activeSlotOfTeam(buyer.key.str()); slot > 0) {
        w.leagueTeams[size_t(slot)].arrivals.push_back(record);
        if (slot == w.userTeamSlot && season) season->arrivals.push_back(record);
    }

    if (season) {
        // Strictly greater, so the earlier deal keeps its place on a tie: with 500 stored, a fee
        // of 500 changes nothing and 501 replaces it. The third value is the other club: the
        // seller for a purchase, the buyer for a sale.
        TSeasonBestPlayer& purchase = season->bestPlayers[bestPurchase];
        if (isUserTeam(buyer) && fee > purchase.value1) purchase = {player.name.str(), fee, seller.id};
        TSeasonBestPlayer& sale = season->bestPlayers[bestSale];
        if (isUserTeam(seller) && fee > sale.value1) sale = {player.name.str(), fee, buyer.id};
    }
}

void updateShortlist(const Thrac& player, const Ttym& team, const Ttym& other, int32_t code, int32_t amount) {
    std::vector<TShortlistRow>& list = world().shortlist;
    for (size_t i = 0; i < list.size(); ++i) {
        TShortlistRow& row = list[i];
        if (row.teamId != team.id || row.playerName != player.name || row.position != player.position ||
            row.age != player.age)
            continue;
        if (isUserTeam(other)) {
            // When the other club is the user's own, the row goes without news. The last row is
            // moved into the gap, so the list order changes, and `row` must not be used after the
            // pop.
            row = list.back();
            list.pop_back();
            return;
        }
        const std::string who = playerDisplayName(row.playerName.str());
        const std::string club = other.name.str();
        switch (code) {
            case playerEventTransfer:
                row.teamId = other.id;
                pushNews(fmt::sprintf("Sledovaný hráč %s přestoupil do klubu %s.", who, club));
                break;
            case playerEventLoanOut:
                row.teamId = other.id;
                pushNews(fmt::sprintf("Sledovaný hráč %s odešel na hostování do klubu %s.", who, club));
                break;
            case playerEventLoanReturn:
                row.teamId = other.id;
                pushNews(
                    fmt::sprintf("Sledovaný hráč %s se vrátil z hostování do svého klubu %s.", who, club));
                break;
            case playerEventInjury:
                if (isCurrentLeagueTeam(team.id))
                    pushNews(fmt::sprintf("Sledovaný hráč %s se zranil. Mimo bude %s.", who,
                                          pluralForm(amount, "týden", "týdny", "týdnů", true)));
                break;
            case playerEventFsRose:
                pushNews(
                    fmt::sprintf("Sledovaný hráč %s vylepšil své fyzické schopnosti na %d.", who, amount));
                break;
            case playerEventTsRose:
                pushNews(
                    fmt::sprintf("Sledovaný hráč %s vylepšil své technické schopnosti na %d.", who, amount));
                break;
            case playerEventFsFell:
                pushNews(
                    fmt::sprintf("Sledovaný hráč %s zhoršil své fyzické schopnosti na %d.", who, amount));
                break;
            case playerEventTsFell:
                pushNews(
                    fmt::sprintf("Sledovaný hráč %s zhoršil své technické schopnosti na %d.", who, amount));
                break;
            default:
                break;
        }
        return;
    }
}

}  // namespace

bool pushNews(const std::string& text) {
    std::vector<std::string>& inbox = world().inbox;
    // Newest first: a later message stands above the earlier ones. Each insert shifts the whole
    // list, so references into the inbox do not survive it.
    inbox.insert(inbox.begin(), text);
    return true;
}

void pushNewsProc(const std::string& text) {
    pushNews(text);
}

void updateNationalCandidate(TRepreHrac& row, const Thrac& player, int32_t teamId, int32_t otherTeamId) {
    // The club and the age rule out nearly every row before the names need comparing.
    if (row.clubTeamId != teamId || row.age != player.age || row.name != player.name) return;
    const World& w = world();
    row.fs = player.fs;
    row.ts = player.ts;
    const std::string userLeague = toLower(w.currentLeague.code.str());
    if (!userLeague.empty() && toLower(leagueCodeOfTeamId(teamId)) == userLeague) {
        // The injury is copied only when the present club is in the user's league, and cleared
        // again when the new club's id is at or above clubTeamCount or its league differs. A row
        // whose present club lies outside that league keeps its old injury value.
        row.injury = player.injury;
        if (otherTeamId > 0 &&
            (otherTeamId >= w.clubTeamCount || toLower(leagueCodeOfTeamId(otherTeamId)) != userLeague))
            row.injury = 0;
    }
    if (otherTeamId > 0) row.clubTeamId = otherTeamId;
}

void notifyPlayerEvent(const Thrac& player, const Ttym& team, const Ttym& other, int32_t code,
                       int32_t amount) {
    World& w = world();
    if (const int32_t ci = countryIndex(player.nation.str()); ci >= 0 && size_t(ci) < w.countries.size()) {
        // Runs for every event code, so skill changes and injuries reach the pools as well as
        // moves. Rows change in place and the pool's order is left alone.
        if (TRepreHracArray* pool = poolOfPosition(w.countries[size_t(ci)].squad, player.position.str()))
            for (TRepreHrac& row : *pool)
                if (row.clubTeamId == team.id) updateNationalCandidate(row, player, team.id, other.id);
    }

    if (code == playerEventTransfer) recordTransfer(player, team, other, amount);

    // Most events make no news: the display name is built only for those that do.
    auto name = [&player] { return playerDisplayName(player.name.str()); };
    if (isUserTeam(team)) {
        const char* text = nullptr;
        switch (code) {
            case playerEventFsRose:
                text = "Váš hráč %s vylepšil své fyzické schopnosti na %d.";
                break;
            case playerEventTsRose:
                text = "Váš hráč %s vylepšil své technické schopnosti na %d.";
                break;
            case playerEventFsFell:
                text = "Váš hráč %s zhoršil své fyzické schopnosti na %d.";
                break;
            case playerEventTsFell:
                text = "Váš hráč %s zhoršil své technické schopnosti na %d.";
                break;
            default:
                break;
        }
        if (text) pushNews(fmt::sprintf(text, name(), amount));
    }

    // Strictly more than 8 weeks: 8 gives no news, while 9 gives 9 / 4 = 2 months, as the division
    // drops the rest.
    if (code == playerEventInjury && amount > kSeriousInjuryWeeks && isCurrentLeagueTeam(team.id))
        pushNews(fmt::sprintf("%s z týmu %s se vážně zranil, mimo bude %d měsíce.", name(),
                              team.shortName.str(), amount / 4));

    if (code == playerEventTransfer && amount > kBigTransferFee)
        pushNews(fmt::sprintf("%s přestoupil do týmu %s za horentních %s €.", name(), other.shortName.str(),
                              formatMoneyShort(amount)));

    updateShortlist(player, team, other, code, amount);
}

// The borrower goes in as `team`, since the pool and shortlist rows carry its id during the loan.
// The amount is 0 because the loan-return case does not read it.
void notifyLoanReturn(const Thrac& player, const Ttym& leaving, const Ttym& ownClub) {
    notifyPlayerEvent(player, leaving, ownClub, playerEventLoanReturn, 0);
}

}  // namespace kvr
