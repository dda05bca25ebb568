/*
 * Builds a previous season for a new game by ranking clubs on strength, and answers later lookups
 * about derbies, players and transfer offers. Seeding works in three steps that depend on their
 * order: place orders and final tables are computed from the old rows, the club tables are then
 * rewritten so that row equals place, and the country summaries read those rewritten rows. It
 * works on the shared world, where the user's league also has active team slots that must move
 * along with its rows. Draws from the shared random generator pick cup winners and vary the extra
 * teams.
 */
#include "world/league_seeding.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "core/error.h"
#include "core/random.h"
#include "core/strings.h"
#include "world/collation.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/player_ratings.h"
#include "world/world_state.h"

namespace kvr {

namespace {

struct SeedPair {
    int32_t id = 0;  // a club row, or a team id for countries without leagues
    int32_t average = 0;
};

// Rounds toward minus infinity where plain division rounds toward zero: -5 / 22 gives -1 here, not
// 0.
int32_t floorDiv(int32_t a, int32_t b) {
    const int32_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// N passes over the neighbours, swapping when the first is not stronger: equal averages keep
// swapping, which decides the order of ties.
void exchangeSort(std::vector<SeedPair>& pairs) {
    // The number of passes shapes the result too: rows 1, 2, 3 with averages 5, 5, 3 swap the tied
    // pair once per pass and end as 2, 1, 3 after three passes. A stable sort or an early exit
    // would give another order.
    const size_t n = pairs.size();
    for (size_t pass = 0; pass < n; ++pass)
        for (size_t k = 0; k + 1 < n; ++k)
            if (!(pairs[k].average > pairs[k + 1].average)) std::swap(pairs[k], pairs[k + 1]);
}

int32_t seededClubCount(const Tliga& league) {
    // Row 0 is unused, so the usable rows are one fewer than the size; an empty table gives -1,
    // which the clamp turns into 0.
    const int32_t rows = static_cast<int32_t>(league.clubs.size()) - 1;
    return std::clamp(std::min(league.clubCount, rows), 0, kSeededPlaces);
}

bool isUserLeague(const World& w, const Tliga& league) {
    // Without the first test, a league with no code would match a running league that has none
    // either.
    return !league.code.empty() && league.code == w.currentLeague.code;
}

// Moves the user's club to the scenario's place; the clubs between shift toward its old place.
void applyScenarioPlace(const World& w, std::vector<SeedPair>& pairs) {
    const int32_t place = w.scenario.userTeamPlace;
    if (!w.scenarioMode || place <= 0 || pairs.empty()) return;
    const auto it =
        std::find_if(pairs.begin(), pairs.end(), [&](const SeedPair& p) { return p.id == w.userTeamSlot; });
    if (it == pairs.end()) return;
    // Computed before the erase: a place past the end becomes the last index, which is still a
    // valid insert position in the shortened list. Rows 4, 2, 7, 5 with the user in row 5 and
    // place 2 become 4, 5, 2, 7.
    const size_t to = std::min(static_cast<size_t>(place), pairs.size()) - 1;
    const SeedPair user = *it;
    pairs.erase(it);
    pairs.insert(pairs.begin() + static_cast<std::ptrdiff_t>(to), user);
}

// Reorders the league's club table (and, for the user's league, the active team slots) so that
// row k holds the club of place k. Rows beyond the seeded places stay where they are.
void reorderLeague(World& w, Tliga& league, const std::vector<int32_t>& order) {
    const bool user = isUserLeague(w, league);
    // Rows are overwritten while later places still need their old contents, so the loop reads
    // from copies.
    const std::vector<TLeagueClub> clubs = league.clubs;
    const auto teams = w.leagueTeams;
    int32_t userSlot = w.userTeamSlot;
    for (size_t k = 0; k < order.size(); ++k) {
        const int32_t place = static_cast<int32_t>(k) + 1;
        const int32_t row = order[k];
        league.clubs[place] = clubs[row];
        if (user && row < static_cast<int32_t>(teams.size()) && place < static_cast<int32_t>(teams.size())) {
            w.leagueTeams[place] = teams[row];
            // Compares with the old slot, which the world keeps until the loop ends; updating it
            // here could let a later row match the new slot.
            if (row == w.userTeamSlot) userSlot = place;
        }
    }
    if (user) {
        w.userTeamSlot = userSlot;
        w.currentLeague.clubs = league.clubs;  // the running copy of the user's league follows
    }
}

int32_t coefficientRankOf(const std::vector<int32_t>& ranking, int32_t country) {
    const auto it = std::find(ranking.begin(), ranking.end(), country);
    return it == ranking.end() ? 0 : static_cast<int32_t>(it - ranking.begin()) + 1;
}

// Expects the leagues already reordered, because it reads row numbers as places, and a country
// with at least one league. Candidates are the top league's clubs in place order, then up to four
// more from the second league or the regional teams. A top league index out of range leaves the
// row without candidates or a drawn cup winner.
void rankCountryWithLeagues(const World& w, const Tcountry& country, TLeagueResult& row) {
    const int32_t top = country.leagues[0];
    if (top <= 0 || top >= static_cast<int32_t>(w.leagues.size())) return;
    const Tliga& league = w.leagues[top];
    const int32_t n = seededClubCount(league);
    for (int32_t place = 1; place <= n; ++place) row.candidates.push_back(league.clubs[place].teamId);
    if (country.leagues.size() >= 2 && country.leagues[1] > 0 &&
        country.leagues[1] < static_cast<int32_t>(w.leagues.size())) {
        const Tliga& second = w.leagues[country.leagues[1]];
        const int32_t rows = std::min(4, static_cast<int32_t>(second.clubs.size()) - 1);
        for (int32_t r = 1; r <= rows; ++r) row.candidates.push_back(second.clubs[r].teamId);
    } else {
        // A country with fewer than four regional teams contributes the ones it has.
        const size_t count = std::min<size_t>(4, country.regionalTeams.size());
        for (size_t r = 0; r < count; ++r) row.candidates.push_back(country.regionalTeams[r].id);
    }
    // The cup winner: a club of the upper third of the seeded table.
    if (n > 0) {
        // Rounds the third up: 16 clubs give 6, 24 give 8, and a single club gives 1.
        const int32_t upper = std::max(1, (n + 2) / 3);
        row.cupWinner = league.clubs[1 + rng().next(upper)].teamId;
    }
}

// Takes clubs from the pseudo-league first, then extra teams, under one shared cap, so the extras
// fill only places the clubs leave free. Both kinds carry an average and are sorted together.
void rankCountryWithoutLeagues(const World& w, const Tcountry& country, TLeagueResult& row) {
    std::vector<SeedPair> candidates;
    // The pseudo-league sits at index leagueCount, just after the real ones, and the seeding loops
    // stop before it.
    if (w.leagueCount > 0 && w.leagueCount < static_cast<int32_t>(w.leagues.size())) {
        const Tliga& others = w.leagues[w.leagueCount];
        for (const auto& key : country.otherClubKeys) {
            if (static_cast<int32_t>(candidates.size()) >= kSeededPlaces) break;
            const int32_t r = leagueRowOfTeamKey(others, key.str());
            if (r <= 0 || r >= static_cast<int32_t>(others.clubs.size())) continue;
            candidates.push_back({others.clubs[r].teamId, floorDiv(others.clubs[r].strength, 22)});
        }
    }
    for (const auto& extra : country.extraTeams) {
        if (static_cast<int32_t>(candidates.size()) >= kSeededPlaces) break;
        const int32_t sum =
            int32_t(extra.strengths[0]) + extra.strengths[1] + extra.strengths[2] + extra.strengths[3];
        // Strengths 60, 62, 64 and 65 sum to 251 and average 62 by integer division, before the
        // random bonus.
        const int32_t bonus = rng().next(4);
        candidates.push_back({extra.id, bonus + sum / 4});
    }
    exchangeSort(candidates);
    for (const auto& c : candidates) row.candidates.push_back(c.id);
    if (!candidates.empty())
        row.cupWinner = candidates[rng().next(static_cast<int32_t>(candidates.size()))].id;
}

}  // namespace

std::vector<int32_t> seededLeagueOrder(const Tliga& league) {
    const int32_t n = seededClubCount(league);
    std::vector<SeedPair> pairs;
    for (int32_t r = 1; r <= n; ++r) pairs.push_back({r, floorDiv(league.clubs[r].strength, 22)});
    exchangeSort(pairs);
    std::vector<int32_t> order;
    for (const auto& p : pairs) order.push_back(p.id);
    return order;
}

void seedNewGameLeagues(std::vector<TLeagueResult>& results) {
    World& w = world();
    w.finalTables.assign(static_cast<size_t>(std::max(0, w.leagueCount)) + 1, TFinalTable{});
    const int32_t lastLeague = std::min(w.leagueCount - 1, static_cast<int32_t>(w.leagues.size()) - 1);

    std::vector<std::vector<int32_t>> orders(w.finalTables.size());
    for (int32_t l = 1; l <= lastLeague; ++l) {
        Tliga& league = w.leagues[l];
        std::vector<SeedPair> pairs;
        for (int32_t row : seededLeagueOrder(league)) pairs.push_back({row, 0});
        if (isUserLeague(w, league)) applyScenarioPlace(w, pairs);
        for (size_t k = 0; k < pairs.size(); ++k) {
            orders[l].push_back(pairs[k].id);
            // The name is read through the old row number, so this must run before the reorder
            // below.
            w.finalTables[l][k + 1] = league.clubs[pairs[k].id].name.str();
        }
    }
    for (int32_t l = 1; l <= lastLeague; ++l) reorderLeague(w, w.leagues[l], orders[l]);

    const std::vector<int32_t> coefficientRanking = rankCountriesByCoefficient();
    results.assign(w.countries.size(), TLeagueResult{});
    for (size_t c = 0; c < w.countries.size(); ++c) {
        const Tcountry& country = w.countries[c];
        TLeagueResult& row = results[c];
        row.country = country.code.str();
        // Quota rows name ranks as shortints; ranks beyond 127 cannot be named.
        row.rank = country.region == 0
                       ? static_cast<int8_t>(std::min<int32_t>(
                             127, coefficientRankOf(coefficientRanking, static_cast<int32_t>(c))))
                       : 0;
        if (!country.leagues.empty())
            rankCountryWithLeagues(w, country, row);
        else
            rankCountryWithoutLeagues(w, country, row);
    }
}

bool isDerby(int32_t teamA, int32_t teamB) {
    const World& w = world();
    const int32_t keys = static_cast<int32_t>(w.teamKeys.size());
    if (teamA < 0 || teamB < 0 || teamA >= keys || teamB >= keys) return false;
    const int32_t country = countryIndex(w.currentLeague.country.str());
    if (country < 0 || country >= static_cast<int32_t>(w.countries.size())) return false;
    const std::string a = toLower(w.teamKeys[teamA].str());
    const std::string b = toLower(w.teamKeys[teamB].str());
    // An empty key would be found in every line, so it must not reach the search.
    if (a.empty() || b.empty()) return false;
    for (const auto& line : w.countries[country].derbies) {
        const std::string& text = line.str();
        if (text.find(a) != std::string::npos && text.find(b) != std::string::npos) return true;
    }
    return false;
}

void snapshotTeamForSeason(const Ttym& team, Ttym& snapshot) {
    const World& w = world();
    // A caller may pass the same team twice to convert it in place.
    if (&team != &snapshot) snapshot = team;
    struct Entry {
        int group;
        double rating;
        int slot;
    };
    std::vector<Entry> entries;
    for (int s = 1; s <= kSquadSize; ++s) {
        Thrac& p = snapshot.players[s];
        if (isFreeSlot(p)) continue;
        // A negative value holds the borrower's slot: -7 means the player is with the team in slot
        // 7. If that team or the player in it cannot be found, the snapshot's own record stays.
        if (p.value < 0 && p.contractYears > 0) {
            // Away on loan in the league: the borrower's current record of him.
            const int32_t slot = -p.value;
            if (slot >= 1 && slot < static_cast<int32_t>(w.leagueTeams.size())) {
                const Ttym& borrower = w.leagueTeams[slot];
                const int32_t at = playerSlotByName(borrower, p.name.str());
                if (at > 0) {
                    p = borrower.players[at];
                    p.shirtNumber = 0;
                }
            }
        }
        // Runs after the loan swap, so a loaned player's last row comes from the borrower's
        // record, and before the career is cleared below.
        if (!p.career.empty()) {
            p.continentalYellows = p.career.back().fs;
            p.continentalReds = p.career.back().ts;
        }
        p.form = 10;
        p.unavailable = 0;
        p.injury = 0;
        p.condition = 100.0;
        p.career.clear();
        const std::string pos = p.position.str();
        const int group = pos == "B" ? 0 : pos == "O" ? 1 : pos == "Z" ? 2 : 3;
        entries.push_back({group, overallRating(p), s});
    }
    // Best first within each group; of equal ratings the player of the higher slot number first.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) {
        if (x.group != y.group) return x.group < y.group;
        if (x.rating != y.rating) return x.rating > y.rating;
        return x.slot > y.slot;
    });
    // Moves go through a separate array because a target slot may still hold a player who is
    // placed later. Free slots in the middle disappear, since only listed players are put back.
    std::array<Thrac, kSquadSize + 1> players;
    for (int s = 1; s <= kSquadSize; ++s) players[size_t(s)] = std::move(snapshot.players[size_t(s)]);
    for (size_t k = 0; k < entries.size(); ++k) snapshot.players[k + 1] = std::move(players[entries[k].slot]);
    // Every player once: the slots after the last one are free.
    for (size_t s = entries.size() + 1; s <= static_cast<size_t>(kSquadSize); ++s)
        clearPlayer(snapshot.players[s]);
}

void getPlayerOfTeam(int32_t teamId, std::string_view playerName, Thrac& player) {
    const World& w = world();
    const Ttym* team = nullptr;
    if (teamId >= 0 && teamId < static_cast<int32_t>(w.teamKeys.size())) {
        const std::string key = w.teamKeys[teamId].str();
        // The stored team wins over the active one; a key stored without a team falls through to
        // the active slots, where the last match counts.
        if (const auto it = w.teamStore.find(key); it != w.teamStore.end() && it->second) {
            team = &it->second->team();
        } else if (!key.empty()) {
            for (size_t s = 1; s < w.leagueTeams.size(); ++s)
                if (w.leagueTeams[s].key.str() == key) team = &w.leagueTeams[s];
        }
    }
    if (!team) raise("Nelze najit hracuv tym: %s (%d)", std::string(playerName), teamId);
    player = team->players[playerSlotByName(*team, playerName)];
}

bool isFreeTransferCandidate(const Thrac&) {
    return false;
}

int32_t findSignedFreeTransferOffer(const Thrac& player) {
    const auto& offers = world().freeTransferOffers;
    for (size_t i = 0; i < offers.size(); ++i)
        if (offers[i].playerName == player.name && offers[i].signedByte != 0) return static_cast<int32_t>(i);
    return -1;
}

// Matches by team id and counts unsigned offers too, unlike the search for a signed one.
bool hasUserFreeTransferOffer(const Thrac& player) {
    const World& w = world();
    if (w.userTeamSlot < 0 || w.userTeamSlot >= static_cast<int32_t>(w.leagueTeams.size())) return false;
    const int32_t userId = w.leagueTeams[w.userTeamSlot].id;
    for (const auto& offer : w.freeTransferOffers)
        if (offer.playerName == player.name && offer.offeringTeamId == userId) return true;
    return false;
}

}  // namespace kvr
