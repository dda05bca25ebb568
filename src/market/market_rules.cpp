/*
 * Decides whether a player may enter a new deal and how far his club's asking price departs from
 * his value. isPlayerFreeForDeal searches the negotiations of the league and the market list by
 * name. transferPriceFactor combines age and standing in the team, and leaves a reason letter in
 * the world that can be turned into a hint for the user.
 */
#include "market/market_rules.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/error.h"
#include "world/news.h"
#include "world/strength.h"

namespace kvr {

namespace {

double ageFactor(int32_t age) {
    if (age < 0 || age >= 25) return 1.0;
    if (age <= 15) return 3.3;
    static constexpr double factors[] = {3.0, 2.7, 2.4, 2.1, 1.8, 1.5, 1.5, 1.2, 1.2};  // 16..24
    return factors[age - 16];
}

// The age must be 33 or more, since the table starts there; transferPriceFactor tests this before
// calling.
double veteranFactor(int32_t age) {
    static constexpr double factors[] = {0.97, 0.94, 0.91, 0.88, 0.85, 0.82, 0.79};  // 33..39
    return age >= 40 ? 0.75 : factors[age - 33];
}

template <typename Slots>
bool namesPlayer(const Slots& slots, int last, const Text<40>& name) {
    for (int i = 1; i <= last; ++i)
        if (slots[size_t(i)].player == name) return true;
    return false;
}

}  // namespace

bool isPlayerFreeForDeal(const World& w, int32_t teamSlot, int32_t playerSlot) {
    if (teamSlot < 0 || teamSlot > 25 || playerSlot < 0 || playerSlot > kSquadSize)
        raise("Range check error");
    const Ttym& team = w.leagueTeams[size_t(teamSlot)];
    const Thrac& p = team.players[size_t(playerSlot)];
    // Checked apart from the loop below, because the team may sit in slot 0 or beyond the league's
    // clubs.
    if (namesPlayer(team.sales, kSaleSlots, p.name)) return false;
    const int32_t last = std::clamp<int32_t>(w.currentLeague.clubCount, 0, 24);
    for (int32_t s = 1; s <= last; ++s) {
        const Ttym& t = w.leagueTeams[size_t(s)];
        if (namesPlayer(t.purchases, kPurchaseSlots, p.name) || namesPlayer(t.sales, kSaleSlots, p.name))
            return false;
        for (int i = 1; i <= kSwapSlots; ++i)
            if (t.swaps[size_t(i)].ownPlayer == p.name || t.swaps[size_t(i)].partnerPlayer == p.name)
                return false;
    }
    for (size_t i = 1; i < w.marketList.size(); ++i)
        if (w.marketList[i].player == p.name) return false;
    // A value of 0 passes, while 1..50 marks a youth player.
    if (p.value != 0 && p.value < 51) return false;
    return p.loanMatches <= 0;
}

long double transferPriceFactor(World& w, const Ttym& club, int32_t playerSlot) {
    if (playerSlot < 0 || playerSlot > kSquadSize) raise("Range check error");
    const Thrac& p = club.players[size_t(playerSlot)];
    const double age = ageFactor(p.age);
    const double clubAverage = teamStrength(club) / 22.0;
    const double key = (double(p.fs) + p.ts) / 2 >= clubAverage + 1.9 ? 1.3 : 1.0;
    const double m = std::max(age, key);
    char& reason = w.negotiation.priceReason;
    // A factor below 1.3 gives no reason, so a 24-year-old at 1.2 costs more without a hint. 'v'
    // means age decided, 'h' the key player.
    reason = m < 1.3 ? ' ' : age > key ? 'v' : 'h';
    // A veteran's discount applies unless he is a key player: at 35 he gets 0.91, as a key player
    // 1.3 * 1.05 = 1.365.
    if (age == 1.0 && key == 1.0 && p.age >= 33) return veteranFactor(p.age);
    return (long double)m * (long double)1.05;
}

void reportTransfer(World&, const Thrac& player, const Ttym& from, const Ttym& to, int32_t fee) {
    notifyPlayerEvent(player, from, to, playerEventTransfer, fee);
}

int32_t jitterPrice(int32_t n, int32_t p) {
    // For n = 25 the remainder is 4, so the price is taken at 94 %: 123,456 becomes 116,049 and is
    // cut to 116,000.
    const int64_t percent = 100 + (n % 21) - 10;
    const int64_t v = int64_t(std::nearbyint(double(p) * double(percent) / 100.0));
    const int64_t cut = v >= 10000 ? v / 1000 * 1000 : v;
    return int32_t(std::clamp<int64_t>(cut, INT32_MIN, INT32_MAX));
}

}  // namespace kvr
