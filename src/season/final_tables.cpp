/*
 * Ranks the clubs of the leagues and then puts the leagues into that order. The user's league
 * takes the places its teams reached, while other leagues are ranked by team average plus a small
 * random draw. buildFinalTables must run first, because putLeaguesInFinalOrder finds clubs by the
 * names in w.finalTables. Leagues, places and slots all count from 1.
 */
#include "season/final_tables.h"

#include <cmath>
#include <string>

#include "core/arith.h"
#include "core/random.h"
#include "world/strength.h"
#include "world/team_store.h"
#include "world/ui_port.h"

namespace kvr {
namespace {

constexpr int32_t kTablePlaces = 24;

// Row 0 holds no club, so 19 rows allow at most 18 clubs, whatever clubCount says.
int32_t clubCountOf(const Tliga& league) {
    return std::clamp<int32_t>(league.clubCount, 0,
                               std::min<int32_t>(kTablePlaces, int32_t(league.clubs.size()) - 1));
}

bool isUserLeague(const World& w, const Tliga& league) {
    return league.code == w.currentLeague.code;
}

// The user's league: each team at its league position. A position outside the table or taken
// twice (a league not played to its end) leaves the team for the first free place in slot order.
void playedTable(const World& w, int32_t n, TFinalTable& table) {
    std::vector<int32_t> unplaced;
    for (int32_t s = 1; s <= n; ++s) {
        const Ttym& team = w.leagueTeams[size_t(s)];
        const int32_t p = team.position;
        if (p >= 1 && p <= n && table[size_t(p)].empty())
            table[size_t(p)] = team.name.str();
        else
            unplaced.push_back(s);
    }
    // With four clubs at positions 1, 2, 2 and 0, slots 3 and 4 are left over and take places 3
    // and 4.
    size_t next = 0;
    for (int32_t p = 1; p <= n && next < unplaced.size(); ++p)
        if (table[size_t(p)].empty()) table[size_t(p)] = w.leagueTeams[size_t(unplaced[next++])].name.str();
}

void simulatedTable(const Tliga& league, int32_t n, TFinalTable& table) {
    std::vector<int32_t> scores(size_t(n), 0);
    Ttym team;
    for (int32_t r = 1; r <= n; ++r) {
        findTeam(league.clubs[size_t(r)].key.str(), team);
        // The draw adds 0 to 2, so a club can finish above one whose average is a point higher.
        const int32_t draw = rng().next(3);
        scores[size_t(r - 1)] = teamAverage(team) + draw;
    }
    const std::vector<int32_t> order = exchangeSortOrder(scores);
    for (int32_t k = 1; k <= n; ++k)
        table[size_t(k)] = league.clubs[size_t(order[size_t(k - 1)] + 1)].name.str();
}

}  // namespace

std::vector<int32_t> exchangeSortOrder(const std::vector<int32_t>& scores) {
    const size_t n = scores.size();
    std::vector<int32_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = int32_t(i);
    // Runs n full passes and swaps equal scores too, so the order of ties depends on the whole
    // list: scores 5, 5 give 0, 1 but 5, 5, 9 give 2, 1, 0. Another sort could order ties
    // differently.
    for (size_t pass = 0; pass < n; ++pass)
        for (size_t i = 0; i + 1 < n; ++i)
            if (scores[size_t(order[i + 1])] >= scores[size_t(order[i])]) std::swap(order[i], order[i + 1]);
    return order;
}

void buildFinalTables(World& w) {
    if (w.finalTables.size() < size_t(std::max(0, w.leagueCount)) + 1)
        w.finalTables.resize(size_t(std::max(0, w.leagueCount)) + 1);
    for (int32_t b = 1; b < w.leagueCount; ++b) {
        TFinalTable& table = w.finalTables[size_t(b)];
        // Cleared first, because playedTable takes an empty name to mean a free place.
        table = TFinalTable{};
        uiPort().setWaitProgress(3 + roundEven(double(b) / w.leagueCount * 5));
        const Tliga& league = w.leagues[size_t(b)];
        const int32_t n = clubCountOf(league);
        if (isUserLeague(w, league))
            playedTable(w, std::min<int32_t>(n, w.currentLeague.clubCount), table);
        else
            simulatedTable(league, n, table);
    }
}

void putLeaguesInFinalOrder(World& w) {
    int32_t newUserSlot = 0;
    for (int32_t c = 1; c < w.leagueCount; ++c) {
        Tliga& league = w.leagues[size_t(c)];
        const int32_t n = clubCountOf(league);
        const bool user = isUserLeague(w, league);
        // A copy, since places are overwritten in turn and a row may still be needed for a later
        // place.
        const std::vector<TLeagueClub> rows = league.clubs;
        std::vector<Ttym> slots;
        if (user) slots.assign(w.leagueTeams.begin(), w.leagueTeams.begin() + n + 1);
        const TFinalTable& table = w.finalTables[size_t(c)];
        for (int32_t k = 1; k <= n; ++k) {
            for (int32_t i = 1; i <= n; ++i) {
                if (rows[size_t(i)].name.str() != table[size_t(k)].str()) continue;
                league.clubs[size_t(k)] = rows[size_t(i)];
                break;
            }
            // Rows and slots hold the league in the same order; the slots are matched by name all
            // the same, so that a slot can never take another club's row.
            for (int32_t i = 1; user && i <= n; ++i) {
                if (slots[size_t(i)].name.str() != table[size_t(k)].str()) continue;
                w.leagueTeams[size_t(k)] = slots[size_t(i)];
                // w.userTeamSlot keeps the old slot until everything is moved, because this test
                // compares old slots. A user in slot 7 who finished second gets slot 2.
                if (i == w.userTeamSlot) newUserSlot = k;
                break;
            }
        }
        if (user) w.currentLeague.clubs = league.clubs;
    }
    if (newUserSlot > 0) w.userTeamSlot = newUserSlot;
}

}  // namespace kvr
