/*
 * Keeps the market list in entries 1..25 of the world. renewMarketList packs the list, empties
 * some random entries, fills free ones from the pool and packs again. Each new entry comes from a
 * club loaded into league slot 0, which serves as scratch space and is emptied afterwards.
 * Counting and filling rely on a packed list, so packMarketList has to run after anything that
 * leaves gaps. runMarketListSchedule decides how many renewals a round brings.
 */
#include "market/market_list.h"

#include "core/error.h"
#include "core/random.h"
#include "market/market_rules.h"
#include "market/season_schedule.h"
#include "world/debug_log.h"
#include "world/lookups.h"
#include "world/news.h"
#include "world/squad_tactics.h"
#include "world/strength.h"
#include "world/team_store.h"

namespace kvr {

namespace {

constexpr int32_t kEntries = 25;
constexpr int32_t kClubDraws = 20;  // draws for a club with 21 players
// The first club is not counted, so up to 21 clubs are tried for one entry.
constexpr int32_t kRedraws = 20;    // further clubs tried when a drawn club offers nobody
constexpr size_t kKept = 15;

bool listed(const MarketEntry& e) {
    return !e.player.empty();
}

// 0 goalkeepers (every letter but O, Z, U), 1 defenders, 2 midfielders, 3 forwards.
int32_t reserveGroup(const Thrac& p) {
    if (p.position == "O") return 1;
    if (p.position == "Z") return 2;
    if (p.position == "U") return 3;
    return 0;
}

// Draws clubs of the pool into the scratch team until one has 21 players; false after the draws.
bool drawClub(World& w, const std::vector<std::string>& pool, int32_t& leagueIndex) {
    Ttym& scratch = w.leagueTeams[0];
    for (int32_t d = 0; d < kClubDraws; ++d) {
        const std::string& key = pool[size_t(rng().next(int32_t(pool.size())))];
        scratch = emptyTeam;
        const auto it = w.teamLeagueIndex.find(key);
        // Clubs without a known league are passed over, and so are those holding an active league
        // slot, whose players the user meets in his own league. Each skip uses up one draw.
        if (it == w.teamLeagueIndex.end() || activeSlotOfTeam(key) > 0) continue;
        try {
            findTeam(key, scratch);
        } catch (const Error& e) {
            debugLog({"Market list club not found:", key, e.message()});
            scratch = emptyTeam;
            continue;
        }
        leagueIndex = it->second;
        // Slot 21 filled stands for a squad of at least 21 players. On failure the scratch team
        // may still hold a smaller club, which fillEntry clears.
        if (!scratch.players[21].name.empty()) return true;
    }
    return false;
}

// The 15 weakest players of the scratch team that may be listed, weakest first (slot order on ties).
std::vector<int32_t> weakestCandidates(const World& w) {
    const Ttym& club = w.leagueTeams[0];
    int32_t reserves[4] = {0, 0, 0, 0};
    for (int s = kFirstSubstituteSlot; s <= kSquadSize; ++s)
        if (!club.players[size_t(s)].name.empty()) ++reserves[reserveGroup(club.players[size_t(s)])];
    // A club short of reserves in a group lists nobody from that group, not even a starter: fewer
    // than three midfielders behind the eleven, or fewer than two in another group.
    const bool shortOf[4] = {reserves[0] < 2, reserves[1] < 2, reserves[2] < 3, reserves[3] < 2};
    std::vector<int32_t> kept;
    for (int32_t s = 1; s <= kSquadSize; ++s) {
        const Thrac& p = club.players[size_t(s)];
        if (p.name.empty() || shortOf[reserveGroup(p)] || hasMovedThisSeason(p) ||
            !isPlayerFreeForDeal(w, 0, s))
            continue;
        const int32_t skill = playerSkillSum(p);
        // Inserts before the first stronger player, which keeps the list sorted and leaves equal
        // players in slot order. With 100, 110 and 120 kept, a second 110 goes between 110 and
        // 120.
        auto at = std::find_if(kept.begin(), kept.end(),
                               [&](int32_t k) { return playerSkillSum(club.players[size_t(k)]) > skill; });
        // With 15 kept, a player no weaker than the last is skipped; a weaker one is inserted and
        // the strongest drops off below.
        if (at == kept.end() && kept.size() >= kKept) continue;
        kept.insert(at, s);
        if (kept.size() > kKept) kept.pop_back();
    }
    return kept;
}

// Places 6..13 when the club has six candidates or more (neither its weakest five nor its best),
// else 1..6; a place is drawn again until it holds a candidate.
int32_t choosePlace(size_t count) {
    const int32_t first = count >= 6 ? 6 : 1;
    const int32_t span = count >= 6 ? 8 : 6;
    for (;;) {
        // With 8 candidates the draw gives 6..13 and repeats until it is 6, 7 or 8. `count` must
        // be at least 1, or no place would ever fit; fillEntry skips clubs without candidates.
        const int32_t place = first + rng().next(span);
        if (size_t(place) <= count) return place;
    }
}

// Fills entry `e` from the pool; the entry stays free when no club offers anybody.
void fillEntry(World& w, const std::vector<std::string>& pool, int32_t e) {
    Ttym& scratch = w.leagueTeams[0];
    for (int32_t redraw = 0; redraw <= kRedraws; ++redraw) {
        int32_t leagueIndex = 0;
        // When all draws fail, further tries are given up at once. A club that was found but has
        // no candidates costs just one redraw.
        if (!drawClub(w, pool, leagueIndex)) break;
        const std::vector<int32_t> kept = weakestCandidates(w);
        if (kept.empty()) continue;
        const Thrac& p = scratch.players[size_t(kept[size_t(choosePlace(kept.size()) - 1)])];
        const Tliga& league = w.leagues[size_t(leagueIndex)];
        MarketEntry& entry = w.marketList[size_t(e)];
        entry.league = leagueIndex;
        entry.row = leagueRowOfTeamKey(league, scratch.key.str());
        // The entry stores the league, the row in it and the name, from which entryClubKey later
        // finds the club again. The price is fixed now and does not follow the player's value.
        entry.player = p.name;
        entry.price = computePlayerPrice(p, clubMoneyLevel(league, scratch), false);
        break;
    }
    // Slot 0 must not keep the drawn club, whichever way the loop ended.
    scratch = emptyTeam;
}

// The club of a listed entry; empty when the entry names no club.
std::string entryClubKey(const World& w, const MarketEntry& e) {
    if (e.league < 1 || size_t(e.league) >= w.leagues.size()) return {};
    const Tliga& league = w.leagues[size_t(e.league)];
    if (e.row < 1 || size_t(e.row) >= league.clubs.size()) return {};
    return league.clubs[size_t(e.row)].key.str();
}

// Entries whose clubs may no longer let their players go are emptied.
void dropPlayersWhoMayNotLeave(World& w) {
    Ttym club;
    for (int32_t i = 1; i <= kEntries; ++i) {
        MarketEntry& e = w.marketList[size_t(i)];
        if (!listed(e)) continue;
        const std::string key = entryClubKey(w, e);
        try {
            findTeam(key, club);
        } catch (const Error& err) {
            debugLog({"Market list club not found:", key, err.message()});
            // A club that can no longer be loaded takes its entry with it. Entries are emptied in
            // place, so the caller has to pack the list afterwards.
            e = MarketEntry{};
            continue;
        }
        if (!canPlayerLeave(playerSlotByName(club, e.player.str()), club)) e = MarketEntry{};
    }
}

}  // namespace

void packMarketList(World& w) {
    auto& list = w.marketList;
    size_t to = 1;
    // `to` never runs ahead of `i`, so no entry is overwritten before it has been moved. Entries
    // 1, 3 and 4 become 1, 2 and 3, and the rest are cleared.
    for (size_t i = 1; i <= size_t(kEntries); ++i)
        if (listed(list[i])) {
            if (i != to) list[to] = std::move(list[i]);
            ++to;
        }
    for (; to <= size_t(kEntries); ++to) list[to] = MarketEntry{};
}

// Stops at the first gap, so entries behind a gap are not counted.
int32_t marketListCount(const World& w) {
    if (listed(w.marketList[size_t(kEntries)])) return kEntries;
    for (int32_t i = 1; i <= kEntries; ++i)
        if (!listed(w.marketList[size_t(i)])) return i - 1;
    return kEntries;
}

void clearMarketList(World& w) {
    for (int32_t i = 1; i <= kEntries; ++i) w.marketList[size_t(i)] = MarketEntry{};
}

// Unknown countries or regions give an empty pool, and renewMarketList then adds nobody.
std::vector<std::string> marketListPool(const World& w) {
    std::vector<std::string> pool;
    const int32_t ci = countryIndex(w.currentLeague.country.str());
    if (ci < 0 || size_t(ci) >= w.countries.size()) return pool;
    const int32_t region = w.countries[size_t(ci)].region;
    if (region < 0 || size_t(region) >= w.regions.size()) return pool;
    for (int32_t member : w.regions[size_t(region)].countries) {
        if (member < 0 || size_t(member) >= w.countries.size()) continue;
        const Tcountry& c = w.countries[size_t(member)];
        for (int32_t l : c.leagues) {
            if (l < 1 || size_t(l) >= w.leagues.size()) continue;
            const Tliga& league = w.leagues[size_t(l)];
            if (league.code == w.currentLeague.code) continue;
            for (int32_t r = 1; r <= league.clubCount && size_t(r) < league.clubs.size(); ++r)
                pool.push_back(league.clubs[size_t(r)].key.str());
        }
        for (const Text<20>& key : c.otherClubKeys) pool.push_back(key.str());
    }
    return pool;
}

void renewMarketList(World& w) {
    if (!isNationalCoach()) pushNews("Proběhla aktualizace hráčského trhu.");
    // Packed first, so that the n players stand in entries 1..n and the draws below can be limited
    // to that range.
    packMarketList(w);
    int32_t n = marketListCount(w);
    const int32_t r = n > 0 ? 1 + rng().next(n - 1) : 0;
    for (int32_t i = 0; i < r; ++i) {
        int32_t e = 0;
        do e = 1 + rng().next(n);
        while (!listed(w.marketList[size_t(e)]));
        w.marketList[size_t(e)] = MarketEntry{};
    }
    packMarketList(w);
    n -= r;
    // A list that had players has just lost at least one, so there is room for one or more. With
    // 20 players and 5 removed, 15 stay and 1..10 are tried, from entry 16 up to 25 at most.
    const int32_t additions = 1 + rng().next(kEntries - n);
    const std::vector<std::string> pool = marketListPool(w);
    if (!pool.empty())
        for (int32_t e = 1; e <= additions; ++e) fillEntry(w, pool, n + e);
    // Runs over old and new entries alike, so even a player just added can drop out before the
    // final packing.
    dropPlayersWhoMayNotLeave(w);
    packMarketList(w);
}

void runMarketListSchedule(World& w) {
    constexpr int32_t kPoints = 12;
    // The count is taken once before the loop; when several points fall on the same round, the
    // list is renewed once for each.
    for (int32_t i = pointsOnRound(leagueRoundsPlayed(w), leagueStageRounds(w), kPoints, kPoints - 1); i > 0;
         --i)
        renewMarketList(w);
}

}  // namespace kvr
