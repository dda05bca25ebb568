/*
 * Keeps each country's candidates in four pools by position, ordered so that the first rows of a
 * pool are its nominated players, and carries a coached national team back into those pools.
 * Nomination sorts the pools by skill and then swaps unfit players out of the first rows. In the
 * other direction the squad's players overwrite the first rows, and the slot letters are stored
 * with them, so a later injury replacement knows how many rows of each pool are in use. Captain,
 * takers, style and aggression live in the world and are copied to and from the team separately.
 */
#include "world/national_pools.h"

#include <fmt/printf.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/strings.h"
#include "world/collation.h"
#include "world/formatting.h"
#include "world/news.h"
#include "world/world_state.h"

namespace kvr {

namespace {

Tcountry& countryAt(int32_t index) {
    std::vector<Tcountry>& countries = world().countries;
    // The signed test comes first, because a negative index cast to size_t would become a huge
    // number.
    if (index < 0 || size_t(index) >= countries.size())
        raise("Index overflow index: %d, size: %d", index, int(countries.size()));
    return countries[size_t(index)];
}

// 0 goalkeepers, 1 defenders, 2 midfielders, 3 forwards; -1 for any other letter.
int poolIndexOfLetter(const std::string& letter) {
    return letter == "B" ? 0 : letter == "O" ? 1 : letter == "Z" ? 2 : letter == "U" ? 3 : -1;
}

// Sick or injured heads of the nomination swap with the first fit row beyond it; with none left
// the row stays and is declared fit. Returns the rows changed.
int32_t bringFitToHeads(TRepreHracArray& pool, size_t nominated) {
    // Counts every unfit nominee, whether swapped or declared fit. With three nominated and
    // injuries 0, 4, 0, 2, 0, the second row trades places with the fifth and the result is 1.
    int32_t changed = 0;
    for (size_t i = 0; i < nominated && i < pool.size(); ++i) {
        if (pool[i].injury <= 0) continue;
        ++changed;
        bool swapped = false;
        // The search can restart at the same row each time: a row already swapped out now holds an
        // unfit player and is passed over.
        for (size_t j = nominated; j < pool.size(); ++j) {
            if (pool[j].injury == 0) {
                std::swap(pool[i], pool[j]);
                swapped = true;
                break;
            }
        }
        // Clearing the injury guarantees that no nominated row is left unfit, even in a pool with
        // no replacement.
        if (!swapped) pool[i].injury = 0;
    }
    return changed;
}

// A candidate row from a player whose value holds his club's team id.
TRepreHrac candidateRow(const Thrac& player, const IdMap& countryCodes) {
    TRepreHrac row;
    row.name = player.name;
    row.position = player.position;
    // The nation code becomes the country's index here, so a row can't be compared with a player's
    // nation directly.
    row.nation = countryCodes.get(player.nation.str());
    row.fs = player.fs;
    row.ts = player.ts;
    row.age = player.age;
    row.clubTeamId = player.value;
    row.injury = player.injury;
    row.unavailable = player.unavailable;
    row.shirtNumber = player.shirtNumber;
    return row;
}

}  // namespace

int32_t nationalAgeLimitOfSeason(const World& w, int32_t season) {
    // One season in four has the limit, by the calendar year after the season's first: base year
    // 2020 gives 21 in season 0 (2021) and 0, meaning no limit, in season 1. The sum is taken in
    // 64 bits so that it can't overflow.
    return (int64_t(w.baseYear) + season + 1) % 4 == 1 ? 21 : 0;
}

int32_t nationalAgeLimit() {
    const World& w = world();
    return nationalAgeLimitOfSeason(w, w.seasonIndex);
}

// Sorts the rows from first to the end and leaves those before it alone. A negative first counts
// as 0, and one past the end changes nothing. The order is built ascending and then read
// backwards, which reverses ties too: of rows 9 and 10 with equal skill, "10" collates first, so
// row 9 ends up ahead.
void sortCandidatesBySkill(TRepreHracArray& pool, int32_t first) {
    if (first < 0) first = 0;
    if (size_t(first) >= pool.size()) return;
    const size_t n = pool.size() - size_t(first);
    bool sixDigits = true;
    for (size_t i = size_t(first); i < pool.size(); ++i) {
        const int32_t skill = pool[i].fs + pool[i].ts;
        // Outside this range the padded text is no longer six plain digits, so the shortcut below
        // would not match the collated order.
        sixDigits = sixDigits && skill >= 0 && skill <= 999'999;
    }
    std::vector<size_t> order;
    order.reserve(n);
    if (sixDigits) {
        // The texts "<six digits>~<row>" collate as their bytes compare: by the skill, then by the
        // row number's digits as text ("10" before "9"), both taken here without building the texts.
        struct Item {
            int32_t skill;
            uint64_t rowDigits;  // the row's digits, one plus each in a nibble from the top, so
                                 // a shorter prefix orders first as it does in text
            size_t row;
        };
        std::vector<Item> items;
        items.reserve(n);
        for (size_t i = size_t(first); i < pool.size(); ++i) {
            const std::string digits = std::to_string(i);
            uint64_t packed = 0;
            // Row 10 packs to hex 21 and row 9 to hex A, both followed by zeros, so 10 compares
            // lower. The added one keeps a real digit 0 apart from a missing digit.
            for (size_t d = 0; d < 16; ++d)
                packed = (packed << 4) | (d < digits.size() ? uint64_t(digits[d] - '0' + 1) : 0u);
            items.push_back({pool[i].fs + pool[i].ts, packed, i});
        }
        // Row numbers are distinct, so no two items compare equal and the result doesn't depend on
        // std::sort being unstable.
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            return a.skill != b.skill ? a.skill < b.skill : a.rowDigits < b.rowDigits;
        });
        for (const Item& item : items) order.push_back(item.row);
    } else {
        // The slow path sorts real texts by collation; the key carries the row number through the
        // sort.
        std::vector<TsortItem> items;
        items.reserve(n);
        for (size_t i = size_t(first); i < pool.size(); ++i)
            items.push_back({int32_t(i), zeroPadInt(pool[i].fs + pool[i].ts)});
        sortPairsCollated(items);
        for (const TsortItem& item : items) order.push_back(size_t(item.key));
    }
    // Highest first; each row is taken once, so it can be moved.
    TRepreHracArray sorted;
    sorted.reserve(n);
    for (auto it = order.rbegin(); it != order.rend(); ++it) sorted.push_back(std::move(pool[*it]));
    // Exactly n rows come back, so the pool keeps its size.
    std::move(sorted.begin(), sorted.end(), pool.begin() + first);
}

// An index outside the countries returns 0 here, where the nomination raises an error.
int32_t replaceInjuredNominees(World& w, int32_t countryIndex) {
    if (countryIndex < 0 || size_t(countryIndex) >= w.countries.size()) return 0;
    Trepre& s = w.countries[size_t(countryIndex)].squad;
    // The squad takes as many heads of each pool as the template has slots of its position.
    size_t inSquad[4] = {0, 0, 0, 0};
    for (const Text<1>& letter : s.slots)
        if (const int p = poolIndexOfLetter(letter.str()); p >= 0) ++inSquad[p];
    int32_t replaced = 0;
    TRepreHracArray* pools[4] = {&s.goalkeepers, &s.defenders, &s.midfielders, &s.forwards};
    for (int p = 0; p < 4; ++p) replaced += bringFitToHeads(*pools[p], inSquad[p]);
    return replaced;
}

// Only the number of candidates matters; injured ones count as well.
bool hasFullNationalPools(const Tcountry& c) {
    const Trepre& s = c.squad;
    return int32_t(s.goalkeepers.size()) >= kNominatedGoalkeepers &&
           int32_t(s.defenders.size()) >= kNominatedDefenders &&
           int32_t(s.midfielders.size()) >= kNominatedMidfielders &&
           int32_t(s.forwards.size()) >= kNominatedForwards;
}

bool countryHasFullNationalPools(int32_t countryIndex) {
    return hasFullNationalPools(countryAt(countryIndex));
}

void nominateNationalSquad(int32_t countryIndex) {
    World& w = world();
    Tcountry& country = countryAt(countryIndex);
    Trepre& s = country.squad;
    const std::pair<TRepreHracArray*, int32_t> pools[] = {{&s.goalkeepers, kNominatedGoalkeepers},
                                                          {&s.defenders, kNominatedDefenders},
                                                          {&s.midfielders, kNominatedMidfielders},
                                                          {&s.forwards, kNominatedForwards}};
    // Sorting has to finish before the unfit are swapped out, because a later sort would bring
    // them back to the front.
    for (auto& [pool, n] : pools) sortCandidatesBySkill(*pool, 0);
    for (auto& [pool, n] : pools) bringFitToHeads(*pool, size_t(n));

    // From here on it is only the news for the user. Without a valid team slot the nomination
    // above still stands.
    if (w.userTeamSlot < 1 || w.userTeamSlot > 25) return;
    const int32_t userId = w.leagueTeams[size_t(w.userTeamSlot)].id;
    std::vector<std::string> names;
    for (auto& [pool, n] : pools)
        for (size_t i = 0; i < size_t(n) && i < pool->size(); ++i)
            if ((*pool)[i].clubTeamId == userId) names.push_back((*pool)[i].name.str());
    if (names.empty()) return;

    std::string countryName = country.name.str();
    if (const int32_t limit = nationalAgeLimit(); limit > 0) countryName += fmt::sprintf(" (U%d)", limit);
    if (names.size() == 1) {
        pushNews(fmt::sprintf("Váš hráč %s byl nominován do reprezentace země %s.",
                              playerDisplayName(names[0]), countryName));
        return;
    }
    std::string joined = playerSurname(names[0]);
    // Commas separate the surnames and " a " stands before the last: three names read "X, Y a Z".
    for (size_t i = 1; i < names.size(); ++i)
        joined += (i + 1 == names.size() ? " a " : ", ") + playerSurname(names[i]);
    pushNews(fmt::sprintf("Vaši hráči %s byli nominováni do reprezentace země %s.", joined, countryName));
}

// Corner taker goes to bits 8 to 15, free-kick taker to 16 to 23, penalty taker to 24 to 31, and
// the lowest byte stays 0. Takers 7, 10 and 9 give hex 090A0700. The step through uint8_t stops a
// negative value from spreading its sign over the neighbouring bytes.
int32_t packNationalTakers(const Ttym& team) {
    const uint32_t packed = uint32_t(uint8_t(team.cornerTaker)) << 8 |
                            uint32_t(uint8_t(team.freeKickTaker)) << 16 |
                            uint32_t(uint8_t(team.penaltyTaker)) << 24;
    return int32_t(packed);
}

void unpackNationalTakers(int32_t packed, Ttym& team) {
    // The shifts are done unsigned, so a value whose top bit is set comes back unchanged.
    const uint32_t bits = uint32_t(packed);
    team.cornerTaker = int8_t(uint8_t(bits >> 8));
    team.freeKickTaker = int8_t(uint8_t(bits >> 16));
    team.penaltyTaker = int8_t(uint8_t(bits >> 24));
}

void applyNationalSettings(const World& w, Ttym& team) {
    team.captain = w.nationalCaptain.str();
    unpackNationalTakers(w.nationalTakers, team);
    team.style = w.nationalStyle;
    team.aggression = int8_t(w.nationalAggression);
}

// Each player's value field must hold his club's team id at this point, as candidateRow copies it
// as such.
void writeSquadToPools(World& w, int32_t countryIndex, const Ttym& team) {
    if (countryIndex < 0 || size_t(countryIndex) >= w.countries.size())
        raise("Index overflow index: %d, size: %d", countryIndex, int(w.countries.size()));
    // The rows are made first, so the pools are either written whole or left as they were.
    struct Row {
        int pool;
        TRepreHrac row;
    };
    std::vector<Row> rows;
    rows.reserve(25);
    for (int s = 1; s <= 25; ++s) {
        const Thrac& p = team.players[size_t(s)];
        const int pool = poolIndexOfLetter(p.position.str());
        // A player without one of the four position letters gets no pool row, although his slot
        // letter is still stored below.
        if (pool >= 0) rows.push_back({pool, candidateRow(p, w.countryCodeMap)});
    }
    Trepre& squad = w.countries[size_t(countryIndex)].squad;
    // Player slots count from 1 and the template from 0. Storing the letters together with the
    // rows keeps the head counts in replaceInjuredNominees in step with the pools.
    for (int s = 1; s <= 25; ++s) squad.slots[size_t(s - 1)] = team.players[size_t(s)].position;
    TRepreHracArray* pools[4] = {&squad.goalkeepers, &squad.defenders, &squad.midfielders, &squad.forwards};
    // One write position per pool: the first defender replaces row 0 of the defenders, the second
    // row 1, and so on. Rows beyond the squad's players are left as they were.
    size_t next[4] = {0, 0, 0, 0};
    for (Row& r : rows) {
        TRepreHracArray& list = *pools[r.pool];
        // A pool shorter than the squad grows rather than being written past its end.
        if (next[r.pool] < list.size())
            list[next[r.pool]] = std::move(r.row);
        else
            list.push_back(std::move(r.row));
        ++next[r.pool];
    }
}

// The current league's country picks the pools, so it must still be that of the coached national
// team. An unknown country raises an error before anything is stored.
void storeCoachedNationalTeam(World& w, const Ttym& team) {
    const std::string code = w.currentLeague.country.str();
    int32_t index = -1;
    for (size_t i = 0; i < w.countries.size(); ++i)
        if (toLower(w.countries[i].code.str()) == toLower(code)) index = int32_t(i);
    if (index < 0) raise("Zeme %s neni v narodnich tymech", code);
    writeSquadToPools(w, index, team);
    w.nationalCaptain = team.captain.str();
    w.nationalTakers = packNationalTakers(team);
    w.nationalStyle = team.style;
    w.nationalAggression = uint8_t(team.aggression);
}

void makeNationalCandidate(Thrac player, TRepreHrac& row) {
    // The row is replaced whole, so nothing of its earlier content remains. The player's value
    // field has to hold his club's team id.
    row = candidateRow(player, world().countryCodeMap);
}

}  // namespace kvr
