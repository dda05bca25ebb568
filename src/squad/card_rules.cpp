/*
 * Answers questions about one player of the shown team and carries out his removal from its squad.
 * The lookups scan slots counted from 1 and give 0 for no match, so a result can be tested like a
 * flag. The talk counts read each club through cardLeagueClub, which puts the caller's edited copy
 * in place of the stored club; reading w.leagueTeams directly would miss what the card has
 * changed. Only removeFromSquad writes, and it changes the passed team alone, not its league slot.
 */
#include "squad/card_rules.h"

#include <algorithm>
#include <utility>

#include "core/error.h"
#include "market/deal_helpers.h"
#include "world/lineup.h"
#include "world/ui_port.h"

namespace kvr {

// The clamp keeps loops over 1..count inside leagueTeams even when the stored count is out of
// range.
int32_t leagueClubCount(const World& w) {
    return std::clamp<int32_t>(w.currentLeague.clubCount, 0, 24);
}

int32_t cardLeagueSlotOf(const World& w, const Ttym& team) {
    // Without this an empty key would match the first league slot whose key is empty too.
    if (team.key.empty()) return 0;
    for (int c = 1; c <= leagueClubCount(w); ++c)
        if (w.leagueTeams[size_t(c)].key == team.key) return c;
    return 0;
}

const Ttym& userClub(const World& w) {
    // Slot 25 is accepted too, one past the highest slot the league scans reach.
    if (w.userTeamSlot < 1 || w.userTeamSlot > 25) raise("Trenér právě nevede žádný tým.");
    return w.leagueTeams[size_t(w.userTeamSlot)];
}

bool isUserClub(const World& w, const Ttym& team) {
    return w.userTeamSlot >= 1 && w.userTeamSlot <= 25 && !team.key.empty() &&
           team.key == w.leagueTeams[size_t(w.userTeamSlot)].key;
}

const Ttym& cardLeagueClub(const World& w, const Ttym& shown, int32_t i) {
    const Ttym& club = w.leagueTeams[size_t(std::clamp(i, 0, 25))];
    return !shown.key.empty() && club.key == shown.key ? shown : club;
}

int32_t saleSlotOf(const Ttym& team, const Text<40>& name) {
    for (int i = 1; i <= kSaleSlots; ++i)
        if (team.sales[size_t(i)].state > 0 && team.sales[size_t(i)].player == name) return i;
    return 0;
}

std::vector<int32_t> purchaseTalksAbout(const World& w, const Ttym& shown, const Text<40>& name,
                                        bool skipUser) {
    std::vector<int32_t> clubs;
    for (int c = 1; c <= leagueClubCount(w); ++c) {
        if (skipUser && c == w.userTeamSlot) continue;
        const Ttym& club = cardLeagueClub(w, shown, c);
        for (int i = 1; i <= kPurchaseSlots; ++i) {
            const PurchaseSlot& s = club.purchases[size_t(i)];
            // A club with two matching slots is entered twice, so the size of the list is the
            // number of talks, not of clubs.
            if (s.state > 0 && s.club.str() == shown.key.str() && s.player == name) clubs.push_back(c);
        }
    }
    return clubs;
}

int32_t swapTalksAbout(const World& w, const Ttym& shown, const Text<40>& name) {
    int32_t n = 0;
    for (int c = 1; c <= leagueClubCount(w); ++c) {
        const Ttym& club = cardLeagueClub(w, shown, c);
        for (int i = 1; i <= kSwapSlots; ++i) {
            const SwapSlot& s = club.swaps[size_t(i)];
            // A slot counts once even when both sides carry the name.
            if (s.state > 0 && (s.ownPlayer == name || s.partnerPlayer == name)) ++n;
        }
    }
    return n;
}

int32_t marketEntryOf(const World& w, const Text<40>& name) {
    for (size_t e = 1; e < w.marketList.size(); ++e)
        if (!w.marketList[e].player.empty() && w.marketList[e].player == name) return int32_t(e);
    return 0;
}

// In variant A four bench players worth more than 50 and one starter worth 40 give 4 - 1 = 3, just
// enough for an outfield position; a second such starter makes it 2, too thin. The result can fall
// below zero.
int32_t benchCover(const Ttym& team, const Text<1>& position, CoverVariant variant) {
    if (variant == CoverVariant::B) return positionCover(team, position);
    int32_t count = 0;
    for (int s = kFirstSubstituteSlot; s <= kSquadSize; ++s) {
        const Thrac& p = team.players[size_t(s)];
        if (p.position == position && p.loanMatches <= 0 && p.value > 50) ++count;
    }
    for (int s = 1; s <= kLastStarterSlot; ++s) {
        const Thrac& p = team.players[size_t(s)];
        if (p.position == position && p.loanMatches <= 0 && p.value <= 50) --count;
    }
    return count;
}

bool benchCoverTooThin(const Ttym& team, const Text<1>& position, CoverVariant variant) {
    return benchCover(team, position, variant) < (position == "B" ? 2 : 3);
}

bool removeFromSquad(Ttym& team, int32_t slot) {
    if (slot < 1 || slot > kSquadSize) raise("Range check error");
    auto& players = team.players;
    // Copied before the slot is blanked, because the searches for a replacement compare against
    // it.
    const Text<1> position = players[size_t(slot)].position;
    players[size_t(slot)] = Thrac{};
    int32_t hole = slot;
    bool unfilled = false;
    // The hole travels down the squad: if 5 leaves and 13 is the first match, 13 moves to 5, a
    // reserve of that position, say 18, moves to 13, and the hole ends at 18.
    if (slot <= kLastSubstituteSlot) {
        int32_t t = 0;
        for (int s = kFirstSubstituteSlot; s <= kSquadSize && !t; ++s)
            if (s != hole && !players[size_t(s)].name.empty() && players[size_t(s)].position == position)
                t = s;
        if (t) {
            players[size_t(hole)] = std::move(players[size_t(t)]);
            players[size_t(t)] = Thrac{};
            hole = t;
        } else if (slot <= kLastStarterSlot) {
            unfilled = true;
        }
        if (!unfilled) {
            int32_t r = 0;
            for (int s = kFirstReserveSlot; s <= kSquadSize && !r; ++s)
                if (s != hole && !players[size_t(s)].name.empty() && players[size_t(s)].position == position)
                    r = s;
            // Without one the close-up below fills the hole with the last player.
            if (r) {
                players[size_t(hole)] = std::move(players[size_t(r)]);
                players[size_t(r)] = Thrac{};
                hole = r;
            }
        }
    }
    // f is the first free slot apart from the hole, so f - 1 is the last player of the unbroken
    // run. With 20 players and the hole at 18, f is 21 and player 20 moves to 18; if the hole was
    // the last place, nothing moves.
    int32_t f = kSquadSize + 1;
    for (int s = 1; s <= kSquadSize; ++s)
        if (s != hole && players[size_t(s)].name.empty()) {
            f = s;
            break;
        }
    if (f - 1 > hole) {
        players[size_t(hole)] = std::move(players[size_t(f - 1)]);
        players[size_t(f - 1)] = Thrac{};
    }
    if (!unfilled) return false;
    autoLineup(team);
    team.captain = "";
    team.cornerTaker = 0;
    team.freeKickTaker = 0;
    team.penaltyTaker = 0;
    showMessageBox(
        "Uvolnit hráče",
        "Odchodem jednoho či více hráčů vznikl problém v rozestavení, to bylo automaticky upraveno a "
        "proběhl reset týmových rolí.",
        "OK");
    return true;
}

}  // namespace kvr
