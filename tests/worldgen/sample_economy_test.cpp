// The sample world's economy as a newcomer meets it at a club of a middle first league: the crowds
// his league draws and the ticket money they bring, and in every first division a careful manager's
// money through a season.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "core/random.h"
#include "season/headless_run.h"
#include "season/new_game.h"
#include "season/season_fixtures.h"
#include "support/club_season_money.h"
#include "world/league_seeding.h"
#include "world/lookups.h"
#include "world/scripted_ui_port.h"

namespace kvr::test {
namespace {

const Tliga& leagueByCode(const World& w, const std::string& code) {
    for (const Tliga& l : w.leagues)
        if (l.code.str() == code) return l;
    throw std::runtime_error("no league " + code);
}

}  // namespace

// Half a season of the Czech first league (a league of the middle level) in batch simulation: every
// crowd stays within its ground and has thousands in it, the derby draws more than the league's
// usual crowd, and on a league day each home club takes its crowd times its league ticket price.
TEST(SampleEconomy, AMiddleFirstLeagueDrawsThousandsAndTakesTheirTicketMoney) {
    FixedClock clock;
    loadWorld();
    World& w = world();
    // The first two clubs of a first league are named in a derby line.
    const std::string user = leagueByCode(w, "cze1").clubs.at(1).key.str();
    setUpWorld(w, user, newGameOptions());
    ScopedScriptedPort port;
    rng().setSeed(20260815u);
    ASSERT_EQ(w.currentLeague.level, 2);
    ASSERT_TRUE(w.currentLeague.promotionTargets.empty());

    std::map<int32_t, int64_t> tickets;
    auto ticketLines = [&] {
        for (int32_t i = 1; i <= w.currentLeague.clubCount; ++i)
            tickets[w.leagueTeams[size_t(i)].id] = w.leagueTeams[size_t(i)].finance[financeTickets];
    };
    ticketLines();
    int32_t matches = 0, derbies = 0, derbyCrowds = 0, crowds = 0;
    std::set<std::tuple<size_t, size_t, size_t>> counted;
    HeadlessRunOptions options;
    options.simulation = true;
    options.maxDays = int32_t(w.calendar.size()) / 2;
    options.afterDay = [&](World& world) {
        const TCalendarDay& day = world.calendar[size_t(world.dayIndex - 1)];
        std::map<int32_t, int64_t> gate;
        const auto& stages = world.leagueCup->data.stages;
        for (size_t s = 0; s < stages.size(); ++s)
            for (size_t r = 0; r < stages[s].rounds.size(); ++r)
                for (size_t k = 0; k < stages[s].rounds[r].size(); ++k) {
                    const Tzps& m = stages[s].rounds[r][k];
                    if (!isPlayed(m) || !counted.insert({s, r, k}).second) continue;
                    const int32_t home = m.teams[1].teamId;
                    const Ttym* club = nullptr;
                    for (int32_t i = 1; i <= world.currentLeague.clubCount; ++i)
                        if (world.leagueTeams[size_t(i)].id == home) club = &world.leagueTeams[size_t(i)];
                    ASSERT_NE(club, nullptr);
                    const std::string match = m.teams[1].name.str() + " - " + m.teams[2].name.str();
                    EXPECT_LE(m.attendance, club->capacity) << match;
                    // About a thousand at the least, with the weakest visitors.
                    EXPECT_GE(m.attendance, 800) << match << " in " << club->capacity << " seats";
                    gate[home] += int64_t(m.attendance) * club->ticketPrices[0] / 100;
                    ++matches;
                    crowds += m.attendance;
                    if (isDerby(home, m.teams[2].teamId)) {
                        ++derbies;
                        derbyCrowds += m.attendance;
                        EXPECT_GE(m.attendance, 2000) << match;
                    }
                }
        if (day.code.str() == "l")
            for (int32_t i = 1; i <= world.currentLeague.clubCount; ++i) {
                const Ttym& t = world.leagueTeams[size_t(i)];
                EXPECT_EQ(t.finance[financeTickets] - tickets[t.id], gate[t.id]) << t.name.str();
            }
        ticketLines();
    };
    runHeadless(w, options);
    ASSERT_GE(matches, 40);
    ASSERT_GE(derbies, 1);
    EXPECT_GT(derbyCrowds / derbies, crowds / matches) << "the derby draws more than an ordinary match";
}

// A careful manager keeps his money: the mid-table club of every first division, its squad unchanged
// (no purchase, no sale, no seats), plays three seasons of different luck, and on average over all
// of them ends a season with more than it started with. Neither one season nor one league's three
// hold a bound: the board pays less the further the club ends below its forecast, so a club near
// the bottom can lose a third of its money in a season, and one such season can sink a league's
// average of three. bench_club_money prints the whole table.
TEST(SampleEconomy, AMidTableClubOfEveryFirstDivisionKeepsItsMoneyThroughAnUnchangedSeason) {
    FixedClock clock;
    loadWorld();
    const std::vector<std::string> leagues = firstDivisions(world());
    ASSERT_GE(leagues.size(), 20u);
    double sum = 0;
    int seasons = 0;
    std::string rows;
    for (const std::string& code : leagues) {
        for (const uint32_t seed : {20260601u, 1u, 2u}) {
            const ClubSeasonMoney m = measureClubSeason(sampleWorld(), code, seed);
            const std::string row = code + " " + m.club + " (seed " + std::to_string(seed) +
                                    "): " + std::to_string(m.start) + " -> " + std::to_string(m.end) +
                                    ", wages " + std::to_string(m.wages) + ", place " +
                                    std::to_string(m.finalPlace) + " of " + std::to_string(m.clubs) +
                                    " after rank " + std::to_string(m.rank);
            ASSERT_GT(m.start, 0) << row;
            const auto& league = world().leagueCup;
            ASSERT_TRUE(league && !league->data.stages.empty() && league->data.stages[0].completed)
                << row << ": the whole season";
            sum += double(m.end - m.start) / double(m.start);
            ++seasons;
            rows += row + "\n";
        }
    }
    EXPECT_GT(sum / seasons, 0.0) << "the mid-table clubs lose money on average\n" << rows;
}

}  // namespace kvr::test
