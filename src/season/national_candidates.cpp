/*
 * Fills the four candidate pools of every country from the squads of the league clubs and makes up
 * shortages with generated players. Both rebuilds write the squad templates, let collectCandidates
 * empty and refill the pools, and call topUp for the countries whose pools are not full. Every row
 * goes in through addNationalCandidate, which keeps a pool sorted and capped; headSum relies on
 * that order when the new season's ratings are taken from the first rows.
 */
#include "season/national_candidates.h"

#include <algorithm>

#include "core/random.h"
#include "core/strings.h"
#include "season/unique_names.h"
#include "world/formatting.h"
#include "world/name_lists.h"
#include "world/national_pools.h"
#include "world/team_store.h"

namespace kvr {
namespace {

int32_t skillSum(const TRepreHrac& row) {
    return int32_t(row.fs) + row.ts;
}

int32_t skillSum(const Thrac& player) {
    return int32_t(player.fs) + player.ts;
}

// One row for each pool: the member pointer lets the same loop work on any country's squad, with
// the position letter, the cap and the number topUp fills up to.
struct Pool {
    TRepreHracArray Trepre::*list;
    const char* letter;
    int32_t limit;
    int32_t nominated;
};

constexpr Pool kPools[] = {
    {&Trepre::goalkeepers, "B", kGoalkeeperPoolLimit, kNominatedGoalkeepers},
    {&Trepre::defenders, "O", kFieldPoolLimit, kNominatedDefenders},
    {&Trepre::midfielders, "Z", kFieldPoolLimit, kNominatedMidfielders},
    {&Trepre::forwards, "U", kFieldPoolLimit, kNominatedForwards},
};

const Pool* poolOfLetter(const std::string& letter) {
    for (const Pool& p : kPools)
        if (letter == p.letter) return &p;
    return nullptr;
}

int32_t ratingOfLetter(const TRatings& r, const std::string& letter) {
    if (letter == "B") return r.goalkeeper;
    if (letter == "O") return r.defenders;
    if (letter == "Z") return r.midfielders;
    if (letter == "U") return r.forwards;
    return 0;
}

// A player who counts for his nation: not lent to the user's club, no youth, no loan record away,
// not injured, of a known nationality.
bool countsAsCandidate(const World& w, const Thrac& p) {
    if (!p.loanedTo.empty()) return false;
    if (p.value >= 1 && p.value <= kYouthTrialEnds) return false;
    // A man lent within the league has two records. The owner's has a contract above 0 and is left
    // out here, the borrower's counts its matches at or below 0, so he enters a pool once.
    if (p.value < 0 && p.contractYears > 0) return false;
    if (p.injury > 0) return false;
    // collectCandidates and addNationalCandidate look this code up without a test of their own.
    return w.countryCodeMap.contains(p.nation.str());
}

void collectCandidates(World& w) {
    for (Tcountry& c : w.countries)
        for (const Pool& pool : kPools) (c.squad.*pool.list).clear();
    Ttym team;
    // Leagues are numbered from 1, so the highest usable index is the vector's size less one.
    const int32_t last = std::min(w.leagueCount, int32_t(w.leagues.size()) - 1);
    for (int32_t l = 1; l <= last; ++l) {
        const Tliga& league = w.leagues[size_t(l)];
        for (int32_t r = 1; r <= league.clubCount && size_t(r) < league.clubs.size(); ++r) {
            findTeam(league.clubs[size_t(r)].key.str(), team);
            for (int32_t s = 1; s <= kSquadSize; ++s) {
                const Thrac& p = team.players[size_t(s)];
                // Squads are kept without holes, so the first empty name ends the squad.
                if (p.name.empty()) break;
                if (!countsAsCandidate(w, p)) continue;
                const Pool* pool = poolOfLetter(p.position.str());
                if (!pool) continue;
                Tcountry& nation = w.countries[size_t(w.countryCodeMap.get(p.nation.str()))];
                addNationalCandidate(w, nation.squad.*pool->list, p, pool->limit, team.id);
            }
        }
    }
}

void topUp(World& w, int32_t countryIndex) {
    for (const Pool& pool : kPools) {
        // A pool of 3 with 5 wanted gets players number 4 and 5. The number also lowers their
        // skills, so later ones are weaker.
        for (int32_t n = int32_t((w.countries[size_t(countryIndex)].squad.*pool.list).size()) + 1;
             n <= pool.nominated; ++n) {
            Thrac generated;
            generateCountryPlayer(w, pool.letter, countryIndex, n, generated);
            addNationalCandidate(w, w.countries[size_t(countryIndex)].squad.*pool.list, generated, pool.limit,
                                 -1);
        }
    }
}

int32_t headSum(const TRepreHracArray& list, size_t n) {
    int32_t sum = 0;
    for (size_t i = 0; i < n && i < list.size(); ++i) sum += skillSum(list[i]);
    return sum;
}

}  // namespace

void writeNationalSquadTemplate(Trepre& squad) {
    static const char kTemplate[] = "BOOOOZZZZUUBOZZUBOOOZZZUU";
    // The template has 25 letters, one for each squad slot; more slots than that would read past
    // its end.
    for (size_t i = 0; i < squad.slots.size(); ++i) squad.slots[i] = std::string(1, kTemplate[i]);
}

void addNationalCandidate(const World& w, TRepreHracArray& list, const Thrac& player, int32_t limit,
                          int32_t clubTeamId) {
    const int32_t ageLimit = nationalAgeLimitOfSeason(w, w.seasonIndex);
    // With an age limit of 21 a player of 22 still gets in and one of 23 does not.
    if (ageLimit > 0 && player.age > ageLimit + 1) return;
    const int32_t sum = skillSum(player);
    if (limit <= 0) return;
    // A full pool takes a newcomer only when he beats its last row; an equal sum stays out.
    if (int32_t(list.size()) >= limit && skillSum(list[size_t(limit - 1)]) >= sum) return;
    const auto at =
        std::find_if(list.begin(), list.end(), [&](const TRepreHrac& r) { return skillSum(r) < sum; });
    // Kept as an index because adding a row can invalidate the iterator.
    const size_t p = size_t(at - list.begin());
    if (int32_t(list.size()) < limit)
        list.emplace_back();
    else
        list.resize(size_t(limit));
    // The rows from p on shift by one and the last is overwritten: with a limit of 3, sums 60, 55,
    // 50 and a new 55 become 60, 55, 55.
    std::move_backward(list.begin() + std::ptrdiff_t(p), list.end() - 1, list.end());
    TRepreHrac& row = list[p];
    row = TRepreHrac{};
    row.name = player.name;
    row.position = player.position;
    row.nation = w.countryCodeMap.get(player.nation.str());
    row.fs = player.fs;
    row.ts = player.ts;
    row.age = player.age;
    row.clubTeamId = clubTeamId;
}

void generateCountryPlayer(World& w, const std::string& position, int32_t countryIndex, int32_t number,
                           Thrac& player) {
    const Tcountry& c = w.countries.at(size_t(countryIndex));
    player = Thrac{};
    player.name = withNameSuffix(randomPlayerName(c.code.str()), "*" + position + intToText(number));
    player.position = position;
    player.nation = c.code;
    int32_t r = ratingOfLetter(c.ratings, position);
    if (const int32_t limit = nationalAgeLimitOfSeason(w, w.seasonIndex); limit > 0) {
        // A limit of 21 draws 0 to 4 and gives ages 17 to 21.
        player.age = int8_t(17 + rng().next(limit - 16));
        r -= 3;
    } else {
        player.age = int8_t(17 + rng().next(20));
    }
    // The sum falls by one with each number: a rating of 30 gives 30 and 30 to number 1, 30 and 29
    // to number 2, 29 and 29 to number 3.
    player.fs = int8_t(r - (number - 1) / 2);
    player.ts = int8_t(r - number / 2);
}

void rebuildNationalPoolsForNewGame(World& w) {
    for (Tcountry& c : w.countries) writeNationalSquadTemplate(c.squad);
    collectCandidates(w);
    for (size_t c = 0; c < w.countries.size(); ++c)
        if (!hasFullNationalPools(w.countries[c])) topUp(w, int32_t(c));
}

void rebuildNationalPoolsForNewSeason(World& w) {
    const bool nationalCoach = w.userTeamSlot == 25;
    const std::string own = toLower(w.leagueTeams[25].country.str());
    // The template would wipe the slots a national coach has filled, so his own country is passed
    // over; its pools are still rebuilt.
    for (Tcountry& c : w.countries)
        if (!nationalCoach || toLower(c.code.str()) != own) writeNationalSquadTemplate(c.squad);
    collectCandidates(w);
    for (size_t i = 0; i < w.countries.size(); ++i) {
        Tcountry& c = w.countries[i];
        if (!hasFullNationalPools(c)) {
            // A topped-up country keeps its ratings, since its generated players were themselves
            // derived from them.
            topUp(w, int32_t(i));
        } else if (!c.leagues.empty()) {
            // Each divisor is the players counted times their two skills: four defenders with a
            // total of 220 give 220 / 8, cut down to 27.
            c.ratings.goalkeeper = int8_t(headSum(c.squad.goalkeepers, 1) / 2);
            c.ratings.defenders = int8_t(headSum(c.squad.defenders, 4) / 8);
            c.ratings.midfielders = int8_t(headSum(c.squad.midfielders, 4) / 8);
            c.ratings.forwards = int8_t(headSum(c.squad.forwards, 2) / 4);
        }
    }
}

}  // namespace kvr
