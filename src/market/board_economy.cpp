/*
 * Works out and books the board's payments and the salaries of one league slot. runBoardEconomy
 * asks the season schedule how many income and salary points fall on the rounds played and pays
 * once for each. Income is measured against predictedPosition, which renewBoardPredictions
 * rewrites for the whole league once club 1 has been paid. A slot outside 1..clubCount raises an
 * error before its money moves.
 */
#include "market/board_economy.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "core/error.h"
#include "market/season_schedule.h"
#include "world/debug_log.h"
#include "world/formatting.h"
#include "world/money.h"

namespace kvr {

namespace {

constexpr int32_t kIncomePoints = 6;
constexpr int32_t kSalaryPoints = 12;

int32_t clubCount(const World& w) {
    return std::clamp<int32_t>(w.currentLeague.clubCount, 0, 24);
}

Ttym& leagueClub(World& w, int32_t team) {
    if (team < 1 || team > clubCount(w)) raise("Range check error");
    return w.leagueTeams[size_t(team)];
}

int32_t elevenSkills(const Ttym& t) {
    int32_t sum = 0;
    for (int s = 1; s <= kLastStarterSlot; ++s)
        sum += int32_t(t.players[size_t(s)].fs) + t.players[size_t(s)].ts;
    return sum;
}

}  // namespace

int64_t payBoardIncome(World& w, int32_t team) {
    Ttym& club = leagueClub(w, team);
    const int32_t n = clubCount(w);
    const int32_t d = std::abs(int32_t(club.predictedPosition) - club.position);
    // A league of one club has no distance to measure.
    long double ratio = n > 1 ? (long double)d / (n - 1) : 0;
    if (club.position < club.predictedPosition)
        ratio = 1 + ratio;
    else if (club.position > club.predictedPosition)
        ratio = 1 - ratio;
    else
        ratio = 1.0;
    int64_t base = 0;
    for (int s = 1; s <= kSquadSize; ++s) {
        // The same limit as isRegularPlayer, value 51 or more; empty squad slots add nothing.
        const Thrac& p = club.players[size_t(s)];
        if (!p.name.empty() && p.value > 50) base += 2 * int64_t(p.salary);
    }
    const bool user = team == w.userTeamSlot;
    if (user)
        debugLog({"Prognoza:", intToText(club.predictedPosition), "Actual:", intToText(club.position),
                  "Diff:", formatTwoDecimals(double(ratio)), "Platy:", formatInt64(base)});
    // With 16 clubs, predicted 4th and standing 1st, d is 3, ratio is 1 + 3/15 = 1.2 and the
    // position factor is 16/100 + 1 = 1.16. A base of 1,000,000 gives a gross of about 1,392,000,
    // of which 80 % is paid, about 1,113,600.
    const long double gross = (long double)base * ratio * ((long double)(n + 1 - club.position) / 100 + 1);
    const long double paid = (long double)0.8 * gross;
    const int64_t amount = int64_t(paid);
    if (user)
        debugLog({"Ratio1:", formatTwoDecimals(double(gross)), "Ratio2:", formatTwoDecimals(double(paid)),
                  "Amount:", formatInt64(amount)});
    bookMoney(club, financeSponsorsTv, amount);
    return amount;
}

void renewBoardPredictions(World& w) {
    const int32_t n = clubCount(w);
    std::vector<int32_t> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 1);
    std::vector<int32_t> strength(static_cast<size_t>(n) + 1);
    // The strengths are taken once before the sort, so the comparison is a plain lookup; index 0
    // stays unused to match the slots 1..N.
    for (int32_t i = 1; i <= n; ++i) strength[size_t(i)] = elevenSkills(w.leagueTeams[size_t(i)]);
    std::stable_sort(order.begin(), order.end(),
                     [&](int32_t a, int32_t b) { return strength[size_t(a)] > strength[size_t(b)]; });
    for (int32_t place = 1; place <= n; ++place)
        w.leagueTeams[size_t(order[size_t(place - 1)])].predictedPosition = int8_t(place);
}

int64_t paySalaries(World& w, int32_t team) {
    Ttym& club = leagueClub(w, team);
    int64_t sum = 0;
    for (int s = 1; s <= kSquadSize; ++s) sum += club.players[size_t(s)].salary;
    bookMoney(club, financeSalaries, -sum);
    return sum;
}

void runBoardEconomy(World& w, int32_t team) {
    const int32_t rounds = leagueStageRounds(w);
    const int32_t played = leagueRoundsPlayed(w);
    for (int32_t i = pointsOnRound(played, rounds, kIncomePoints, kIncomePoints); i > 0; --i) {
        payBoardIncome(w, team);
        // When the clubs are run from 1 upwards, clubs 2..N are measured against the predictions
        // renewed here, so the order of the calls matters.
        if (team == 1) renewBoardPredictions(w);
    }
    for (int32_t i = pointsOnRound(played, rounds, kSalaryPoints, kSalaryPoints); i > 0; --i)
        paySalaries(w, team);
}

}  // namespace kvr
