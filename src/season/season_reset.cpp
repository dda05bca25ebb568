/*
 * Prepares teams and players for a new season in two steps. The first wipes last season's
 * counters, transfers and saved line-ups in the league slots; the second picks computer line-ups
 * and renews market values, form, development plans and shirt numbers, then goes through the clubs
 * of the other leagues. Both spare some of what belongs to the user's team, such as its stadium
 * fund and shirt numbers. Every team visited in the second step may also have its origin shifted a
 * little.
 */
#include "season/season_reset.h"

#include <fmt/printf.h>

#include <algorithm>

#include "competitions/cup.h"
#include "core/random.h"
#include "season/ageing.h"
#include "season/season_teams.h"
#include "world/debug_log.h"
#include "world/development.h"
#include "world/lineup.h"
#include "world/lookups.h"
#include "world/strength.h"

namespace kvr {
namespace {

// Shown as strengths these limits are 20.00 and 47.50, since the log divides an origin by 22.
constexpr int32_t kLowestOrigin = 440;
constexpr int32_t kHighestOrigin = 1045;

void resetPlayer(Thrac& p) {
    p.seasonNote.clear();
    p.leagueMatches = 0;
    p.leagueGoals = 0;
    p.matches = 0;
    p.squadMatches = 0;
    p.gradeSum = 0;
    p.goals = 0;
    p.leagueYellows = 0;
    p.leagueReds = 0;
    p.yellows = 0;
    p.reds = 0;
    p.leagueYellowTally = 0;
    p.leagueRedTally = 0;
    p.cupReds = 0;
    p.cupYellows = 0;
    p.continentalReds = 0;
    p.continentalYellows = 0;
    p.injury = 0;
    p.playedToday = 0;
    p.spareFlag = 0;
    p.leagueGradeSum = 0;
    p.bookedInMatch = false;
    p.sentOffInMatch = false;
    p.shots = 0;
    p.crosses = 0;
    p.fouls = 0;
    p.shotsOnTarget = 0;
    p.accurateCrosses = 0;
    p.ballsWon = 0;
    p.ballsKept = 0;
    p.duels = 0;
    p.ballsHeld = 0;
    p.condition = 100.0;
}

// Purchases, sales and swaps are copied from the shared emptyTeam, so its values decide what an
// unused entry looks like.
void resetTeam(Ttym& t, bool keepFund) {
    t.position = 0;
    t.spareInt1 = 0;
    t.spareBytes = {};
    t.predictedPosition = 0;
    t.spareByte = 0;
    t.cupShare = 0;
    t.spareWords = {};
    t.finance = {};
    t.arrivals.clear();
    t.departures.clear();
    t.purchases = emptyTeam.purchases;
    t.sales = emptyTeam.sales;
    for (int s = 1; s <= kSwapSlots; ++s) t.swaps[size_t(s)] = emptyTeam.swaps[size_t(s)];
    if (!keepFund) t.stadiumFund = 0;
    for (int s = 1; s <= kSquadSize; ++s) resetPlayer(t.players[size_t(s)]);
}

// Takes the sum in 64 bits and stops at the 32-bit limits, so a large value cannot wrap round to a
// negative one.
int32_t clamp32(int64_t v) {
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

void resetSeasonStatistics(World& w) {
    seasonEndProgress(83);
    w.scouts.clear();
    w.dailyTransfers.clear();
    w.talentsTopCount = w.talentsHighCount = w.talentsNormalCount = 0;
    w.seasonResetByte = 0;
    // A saved line-up names last season's squad: the new season starts with empty slots.
    w.savedLineups.fill(SavedLineup{});
    // Slot 25, the national team's, is left out.
    for (int32_t s = 1; s <= 24; ++s) resetTeam(w.leagueTeams[size_t(s)], s == w.userTeamSlot);
    forgetUnsortedNameOrders();
    seasonEndProgress(84);
}

void driftTeamOrigin(World& w, const Ttym& team) {
    if (isReserveTeamId(team.key.str()) || rng().next(40) != 0) return;
    // A draw of 0 gives -22 and a draw of 1 gives +22, one whole point in the logged strength.
    const int32_t step = 44 * rng().next(2) - 22;
    if (team.id < 0 || size_t(team.id) >= w.teamOrigins.size() || team.id >= w.clubTeamCount) return;
    int32_t& origin = w.teamOrigins[size_t(team.id)];
    const int32_t old = origin;
    // Near a limit the step is cut short: 1040 + 22 ends at 1045.
    origin = std::min(kHighestOrigin, std::max(kLowestOrigin, old + step));
    debugLog({"Origin change: ", team.name.str(), fmt::sprintf("%.2f", old / 22.0), "->",
              fmt::sprintf("%.2f", origin / 22.0)});
}

void refreshSquads(World& w) {
    seasonEndProgress(87);
    const int32_t n = std::min<int32_t>(w.currentLeague.clubCount, 24);
    const int32_t rounds = leagueRoundCount(w.currentLeague);
    for (int32_t s = 1; s <= n; ++s)
        if (s != w.userTeamSlot) pickComputerLineup(w.leagueTeams[size_t(s)]);
    for (int32_t s = 1; s <= n; ++s) {
        Ttym& team = w.leagueTeams[size_t(s)];
        const bool computer = s != w.userTeamSlot;
        driftTeamOrigin(w, team);
        for (int32_t j = 1; j <= kSquadSize; ++j) {
            Thrac& p = team.players[size_t(j)];
            if (p.name.empty()) continue;
            // Values below kFirstMarketValue are left as they are. The others get a base from
            // level and the player's figures plus valueRounds times valueStep, multiplied in 64
            // bits.
            if (p.value >= kFirstMarketValue)
                p.value = clamp32(int64_t(playerValue(p.level, float(p.fs), float(p.ts))) +
                                  int64_t(p.valueRounds) * p.valueStep);
            p.form = randomFormForSlot(j);
            // Clearing the number lets assignShirtNumbers give a new one below; players with
            // keepNumber hold on to theirs.
            if (computer && !p.keepNumber) p.shirtNumber = 0;
            playerDevelopmentPlan(p, rounds);
            if (p.talentScouting > 0) p.talentScouting = 100;
        }
        if (computer) assignShirtNumbers(team);
    }
    const int32_t active = leagueIndexByCode(w.currentLeague);
    for (int32_t c = 1; c <= w.leagueCount; ++c) {
        // The active league's clubs were handled in their slots above, and a second pass would
        // drift and plan them twice.
        if (c == active) continue;
        forEachClubOfLeague(w, c, [&](Ttym& team) {
            driftTeamOrigin(w, team);
            for (int32_t j = 1; j <= kSquadSize; ++j) {
                Thrac& p = team.players[size_t(j)];
                // Stops at the first empty slot, where the loop above only skips it, so players
                // behind a gap would not be reached here.
                if (p.name.empty()) break;
                playerDevelopmentPlan(p, rounds);
                if (p.talentScouting > 0) p.talentScouting = 100;
                if (!p.keepNumber) p.shirtNumber = 0;
            }
            assignShirtNumbers(team);
        });
    }
}

}  // namespace kvr
