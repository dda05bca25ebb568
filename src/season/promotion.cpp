/*
 * Moves clubs between divisions at the season's end and brings the league tables back in line.
 * Working from the leagues of division 2 and below, promoteAndRelegateAll exchanges promoted rows
 * for relegated rows of the league above. The clubs of the user's league live in w.leagueTeams and
 * the others in the team store, so an exchange has to move team data, table rows and the
 * team-to-league index together. If the user's own club moves, the whole active league is swapped
 * for the new one. refreshLeagueTables then rebuilds tables and index from the result.
 */
#include "season/promotion.h"

#include <fmt/printf.h>

#include <algorithm>

#include "core/arith.h"
#include "core/random.h"
#include "core/strings.h"
#include "season/season_teams.h"
#include "world/debug_log.h"
#include "world/development.h"
#include "world/formatting.h"
#include "world/frame_state.h"
#include "world/lookups.h"
#include "world/money.h"
#include "world/strength.h"
#include "world/team_store.h"
#include "world/ui_port.h"

namespace kvr {
namespace {

// One side of an exchange: the club rows that leave a league, and their teams.
struct Movers {
    // The three lists run in parallel: entry k of each is the same club. takeTeams fills teams and
    // slots from the rows.
    std::vector<int32_t> rows;
    std::vector<Ttym> teams;
    std::vector<int32_t> slots;  // active slots they left (user's league only), else 0
};

// Returns 0 if no league has the code; index 0 is never searched, so 0 is free to mean none.
int32_t findLeagueByCode(const World& w, const std::string& code) {
    for (int32_t i = 1; i < w.leagueCount; ++i)
        if (w.leagues[size_t(i)].code.str() == code) return i;
    return 0;
}

int32_t countryOfLeague(const Tliga& league) {
    return countryIndex(league.country.str());
}

void takeTeams(World& w, int32_t leagueIndex, Movers& movers, int8_t level) {
    const Tliga& league = w.leagues[size_t(leagueIndex)];
    const bool active = isActiveLeague(w, league);
    for (int32_t row : movers.rows) {
        const std::string key = league.clubs[size_t(row)].key.str();
        Ttym team;
        int32_t slot = active ? activeSlotOfKey(w, key) : 0;
        if (slot > 0) {
            team = w.leagueTeams[size_t(slot)];
            // The copy in team keeps the key. The emptied slot is how promoteAndRelegate later
            // sees that the user's own club has left.
            w.leagueTeams[size_t(slot)].key.clear();
        } else {
            findTeam(key, team);
            // Taken out of the store, the club exists just in movers until it is placed again, so
            // each path after this has to place it.
            unstoreTeam(key);
        }
        team.level = level;
        movers.teams.push_back(team);
        movers.slots.push_back(slot);
    }
}

void storeAll(World& w, std::vector<Ttym>& teams) {
    for (const Ttym& t : teams) storeTeam(w, t);
}

// The user's team goes with its movers into league `to`: the clubs coming the other way take the
// slots the movers left, the whole active league goes into the store, the movers fill the first
// slots and the rest of `to` follows in row order.
void moveActiveLeague(World& w, const Movers& incoming, const Movers& userSide, int32_t to) {
    // The newcomers take slots first so that the loop below stores them along with the clubs that
    // stay.
    for (size_t k = 0; k < incoming.teams.size() && k < userSide.slots.size(); ++k)
        if (userSide.slots[k] > 0) w.leagueTeams[size_t(userSide.slots[k])] = incoming.teams[k];
    const int32_t n = std::min<int32_t>(w.currentLeague.clubCount, 24);
    for (int32_t s = 1; s <= n; ++s)
        if (!w.leagueTeams[size_t(s)].key.empty()) storeTeam(w, w.leagueTeams[size_t(s)]);
    for (int32_t s = 0; s <= 24; ++s) w.leagueTeams[size_t(s)] = emptyTeam;

    const Tliga& target = w.leagues[size_t(to)];
    int32_t slot = 1;
    for (const Ttym& t : userSide.teams) w.leagueTeams[size_t(slot++)] = t;
    for (int32_t r = 1; r <= target.clubCount && slot <= 24; ++r) {
        const std::string key = target.clubs[size_t(r)].key.str();
        // The target's table still lists the clubs that left it, because renameRows runs later;
        // they are passed over here. With two movers and 16 clubs, slots 1 and 2 hold the movers
        // and 3 to 16 the 14 that stayed.
        const bool moving = std::any_of(incoming.teams.begin(), incoming.teams.end(),
                                        [&key](const Ttym& t) { return t.key.str() == key; });
        if (moving) continue;
        findTeam(key, w.leagueTeams[size_t(slot++)]);
        unstoreTeam(key);
    }
}

void renameRows(World& w, Tliga& league, const std::vector<int32_t>& rows, const std::vector<Ttym>& teams,
                int8_t level, int32_t leagueIndex) {
    // Row rows[k] passes from the club that left to teams[k], so a club coming down takes a
    // promoted club's row in the lower league and one going up a relegated club's row in the
    // upper.
    for (size_t k = 0; k < rows.size() && k < teams.size(); ++k) {
        TLeagueClub& row = league.clubs[size_t(rows[k])];
        row.key = teams[k].key;
        row.name = teams[k].name.str();
        row.level = level;
        row.teamId = teams[k].id;
        // The index follows at once, so that the club is priced at its new league from now on.
        w.teamLeagueIndex[toLower(teams[k].key.str())] = leagueIndex;
    }
}

}  // namespace

void setUpEnteringTeam(World& w, Ttym& team) {
    team.aggression = 50;
    // The caller picks teams with an empty style; setting it here keeps a club from being set up
    // twice.
    team.style = "n";
    // A reference, so the repair to 1/1 stays in the running league; refreshLeagueTables carries
    // it over.
    TMoneyFraction& f = w.currentLeague.moneyFraction;
    if (f.numerator == 0 || f.denominator == 0) f.numerator = f.denominator = 1;
    team.money = startingBalance(team);
    const int32_t level = w.currentLeague.level;
    for (int32_t s = 1; s <= kSquadSize; ++s) {
        Thrac& p = team.players[size_t(s)];
        if (p.name.empty()) continue;
        p.level = int8_t(level);
        p.value = playerValue(level, float(p.fs), float(p.ts));
        p.contractYears = ageHashRound(p) == 0 ? 5 : 1 + rng().next(4);
        p.salary = playerWage(p.fs, p.ts, level);
        p.form = randomFormForSlot(s);
    }
}

void assignRelegationTargets(World& w, int32_t leagueIndex) {
    Tliga& league = w.leagues[size_t(leagueIndex)];
    const std::string targets = league.relegationTargets.str();
    if (targets.find(',') == std::string::npos) return;
    const int32_t ci = countryOfLeague(league);
    const std::vector<TTeamLevel>* levels =
        ci >= 0 && size_t(ci) < w.countries.size() ? &w.countries[size_t(ci)].levels : nullptr;
    // With no club preferences known for the country, the places take the targets in the listed
    // order.
    if (!levels || levels->empty()) {
        league.relegationAssignments = targets;
        return;
    }
    std::vector<std::string> preferences;
    const int32_t relegated = league.relegated;
    for (int32_t r = 1; r <= relegated; ++r) {
        // With 16 clubs and 3 relegated, r runs over places 14, 15 and 16. Each adds one
        // preference, an empty one where none is known, so that list positions match places.
        const int32_t place = league.clubCount - relegated + r;
        std::string preference;
        if (place >= 1 && size_t(place) < league.clubs.size())
            for (const TTeamLevel& pair : *levels)
                if (sameText(pair.teamKey, league.clubs[size_t(place)].key.str())) {
                    preference = pair.leagueCode;
                    break;
                }
        preferences.push_back(preference);
    }
    league.relegationAssignments = bestMatchingPermutation(targets, preferences);
}

void promoteAndRelegate(World& w, int32_t lowerIndex, int32_t b) {
    Tliga& lower = w.leagues[size_t(lowerIndex)];
    const std::string lowerCode = lower.code.str();
    const int32_t p = divisionFromLeagueCode(lower.promotionTargets.str());
    const std::string bDigit = std::to_string(b).substr(0, 1);
    if (lowerCode.find(bDigit) == std::string::npos || p < 1) return;
    // The upper code is the lower one's first three characters plus the target division: "abc2"
    // with p = 1 looks for "abc1".
    const int32_t upperIndex = findLeagueByCode(w, lowerCode.substr(0, 3) + std::to_string(p).substr(0, 1));
    if (upperIndex == 0 || upperIndex == lowerIndex) return;
    Tliga& upper = w.leagues[size_t(upperIndex)];

    const bool userInLeagues = w.userTeamSlot >= 1 && w.userTeamSlot <= 24;
    const std::string userKey =
        userInLeagues ? w.leagueTeams[size_t(w.userTeamSlot)].key.str() : std::string();
    const bool lowerActive = isActiveLeague(w, lower);
    const bool upperActive = isActiveLeague(w, upper);

    // Promoted rows of the lower league.
    const int32_t n = std::max<int32_t>(0, lower.promoted);
    Movers up, down;
    // Reserve teams are passed over on the way to division 1: with two to go up and a reserve team
    // first, places 2 and 3 go. The search stops above the relegated places.
    if (p == 1)
        for (int32_t place = 1; place <= lower.clubCount - lower.relegated && int32_t(up.rows.size()) < n;
             ++place)
            if (!isReserveTeam(lower.clubs[size_t(place)].teamId)) up.rows.push_back(place);
    // Also the normal way for other divisions, where the list is still empty. For division 1 it
    // starts afresh, and reserve teams then go up too.
    if (int32_t(up.rows.size()) < n) {
        up.rows.clear();
        for (int32_t place = 1; place <= std::min(n, lower.clubCount); ++place) up.rows.push_back(place);
    }

    // Relegated rows of the upper league.
    if (lower.promoted != upper.relegated) {
        // The upper league's drop is shared among lower leagues. With 16 clubs, 3 relegated and
        // the order "a,b,a", league a takes places 14 and 16. A used entry is overwritten, not
        // removed, so that positions still match places for the next league.
        std::vector<std::string> order = splitText(upper.relegationAssignments.str(), ",");
        for (int32_t k = 0; k < n; ++k) {
            const auto it = std::find(order.begin(), order.end(), lowerCode);
            if (it == order.end()) break;
            *it = "xxxx";
            const int32_t place = upper.clubCount - upper.relegated + int32_t(it - order.begin()) + 1;
            if (place >= 1 && place <= upper.clubCount) down.rows.push_back(place);
        }
        upper.relegationAssignments = joinStrings(order, ",");
    } else {
        for (int32_t place = upper.clubCount - n + 1; place <= upper.clubCount; ++place)
            if (place >= 1) down.rows.push_back(place);
    }
    // As many go each way as both sides supply.
    const size_t pairs = std::min(up.rows.size(), down.rows.size());
    if (up.rows.size() != pairs || down.rows.size() != pairs || int32_t(pairs) != n)
        debugLog({"Promotion mismatch", lowerCode, upper.code.str(), std::to_string(up.rows.size()),
                  std::to_string(down.rows.size())});
    // League sizes must stay as they are, so the surplus of the longer list stays put.
    up.rows.resize(pairs);
    down.rows.resize(pairs);
    if (pairs == 0) return;

    takeTeams(w, lowerIndex, up, int8_t(p));
    takeTeams(w, upperIndex, down, int8_t(b));

    const bool userMoved =
        !userKey.empty() && (lowerActive || upperActive) && w.leagueTeams[size_t(w.userTeamSlot)].key.empty();
    const bool userRelegated = userMoved && upperActive;
    int32_t newActive = 0;
    if (userMoved) {
        newActive = userRelegated ? lowerIndex : upperIndex;
        if (userRelegated)
            moveActiveLeague(w, up, down, lowerIndex);
        else
            moveActiveLeague(w, down, up, upperIndex);
    } else {
        // The arrivals take the slots of the departed, pair by pair, so no other club changes its
        // slot.
        if (upperActive)
            for (size_t k = 0; k < pairs; ++k) w.leagueTeams[size_t(down.slots[k])] = up.teams[k];
        else
            storeAll(w, up.teams);
        if (lowerActive)
            for (size_t k = 0; k < pairs; ++k) w.leagueTeams[size_t(up.slots[k])] = down.teams[k];
        else
            storeAll(w, down.teams);
    }

    // Must follow the moves above: moveActiveLeague still needs the old rows, and the copy into
    // w.currentLeague below needs the new ones.
    renameRows(w, lower, up.rows, down.teams, int8_t(b), lowerIndex);
    renameRows(w, upper, down.rows, up.teams, int8_t(p), upperIndex);

    if (newActive > 0) {
        w.currentLeague = w.leagues[size_t(newActive)];
        w.userTeamSlot = activeSlotOfKey(w, userKey);
        if (!w.simulationMode) {
            const std::string title = w.leagueTeams[size_t(w.userTeamSlot)].shortName.str();
            showMessageBox(title, userRelegated ? "Váš tým sestoupil :(" : "Váš tým postoupil!", "OK");
        }
    } else {
        // The active league's table changed under it.
        if (lowerActive) w.currentLeague.clubs = lower.clubs;
        if (upperActive) w.currentLeague.clubs = upper.clubs;
    }

    // Clubs entering the user's league are set up for it.
    const int32_t activeIndex =
        lowerActive || upperActive || newActive ? leagueIndexByCode(w.currentLeague) : 0;
    // Index 0 stands for an exchange that did not touch the user's league and equals neither side.
    if (activeIndex == lowerIndex || activeIndex == upperIndex) {
        const int32_t division = leagueDivision(w.currentLeague);
        const int32_t clubs = std::min<int32_t>(w.currentLeague.clubCount, 24);
        for (int32_t s = 1; s <= clubs; ++s) {
            Ttym& team = w.leagueTeams[size_t(s)];
            team.level = int8_t(division);
            if (team.style.empty()) setUpEnteringTeam(w, team);
        }
    }
}

void promoteAndRelegateAll(World& w) {
    setActivityCode("1%");
    seasonEndProgress(71);
    // Every league's relegation targets first, so that an exchange never reads a stale order
    // whatever the order of the leagues.
    for (int32_t i = 1; i < w.leagueCount; ++i) assignRelegationTargets(w, i);
    for (int32_t i = 1; i < w.leagueCount; ++i) {
        const int32_t division = leagueDivision(w.leagues[size_t(i)]);
        // Each exchange is run from its lower league, so division 1 has none of its own.
        if (division >= 2) promoteAndRelegate(w, i, division);
        seasonEndProgress(72 + roundEven(double(i) / w.leagueCount * 10));
    }
}

void refreshLeagueTables(World& w) {
    setActivityCode("2%");
    const int32_t active = leagueIndexByCode(w.currentLeague);
    const int32_t n = std::min<int32_t>(w.currentLeague.clubCount, 24);
    if (active >= 1 && size_t(active) < w.leagues.size()) {
        Tliga& league = w.leagues[size_t(active)];
        // The slots decide for the user's league: moveActiveLeague puts the movers first, so rows
        // and slots can differ until this copy. It has to precede the loops below, which read the
        // row keys.
        for (int32_t s = 1; s <= n && size_t(s) < league.clubs.size(); ++s) {
            const Ttym& team = w.leagueTeams[size_t(s)];
            league.clubs[size_t(s)].key = team.key;
            league.clubs[size_t(s)].name = team.name.str();
            league.clubs[size_t(s)].level = team.level;
        }
    }
    w.teamLeagueIndex.clear();
    for (int32_t d = 1; d <= w.leagueCount; ++d)
        for (int32_t r = 1; r <= w.leagues[size_t(d)].clubCount; ++r)
            w.teamLeagueIndex[toLower(w.leagues[size_t(d)].clubs[size_t(r)].key.str())] = d;
    Ttym team;
    for (int32_t d = 1; d <= w.leagueCount; ++d) {
        Tliga& league = w.leagues[size_t(d)];
        for (int32_t r = 1; r <= league.clubCount; ++r) {
            TLeagueClub& row = league.clubs[size_t(r)];
            findTeam(row.key.str(), team);
            row.strength = teamStrength(team);
            row.teamId = team.id;
            row.country = team.country.str();
        }
    }
    // The running league is its record again, the order its relegated clubs went in included; only
    // a money fraction the season repaired to 1/1 stays.
    if (active >= 1 && size_t(active) < w.leagues.size()) {
        // Saved first, as the assignment below overwrites it.
        const TMoneyFraction fraction = w.currentLeague.moneyFraction;
        w.currentLeague = w.leagues[size_t(active)];
        TMoneyFraction& f = w.currentLeague.moneyFraction;
        if (f.numerator == 0 || f.denominator == 0) f = fraction;
    }
    setActivityCode("3%");
}

}  // namespace kvr
