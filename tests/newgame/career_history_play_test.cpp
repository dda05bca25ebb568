// The career history of a career played by a scripted user: three seasons, a job at a club of
// another league taken at the first season's end, a save and a load in the second season. What the
// history screens show is checked against the season records the play filled.
#include <gtest/gtest.h>

#include "core/strings.h"
#include "mainscreen/saved_game.h"
#include "newgame/career_history.h"
#include "season/season_fixtures.h"
#include "support/career_run.h"
#include "support/sample_world.h"
#include "world/io/token_stream.h"
#include "world/league.h"

namespace kvr {
namespace {

TEST(CareerHistory, AHistoryMadeByPlay) {
    test::FixedClock clock;
    ScopedScriptedPort port;
    resetWorld();
    loadWorldDatabase(test::sampleWorld());
    test::CareerPlan plan;
    plan.world = test::sampleWorld();
    // A club whose first season ends with an offer from a lower league of its country.
    plan.key = world().leagues[1].clubs[7].key.str();
    plan.seasons = 3;
    plan.playMode = true;
    int32_t firstLeague = 0;
    plan.returnStadiumFund = true;
    port.chooser = [](const ScriptedUiPort::ShownBox& b) {
        if (b.title == "Peníze na stadion") return std::string("Ne");
        if (b.button2 == "Ne" && b.text.find("navrhnout novou") != std::string::npos)
            return std::string("Ne");
        return b.button1;
    };
    // At the first season's end the user takes a club of another league when one offers (not one
    // promoted into his own).
    bool offered = false;
    int evaluations = 0;
    port.evaluationChooser = [&](const SeasonEvaluation& e) {
        if (++evaluations > 1) return kStayWithTeam;
        const World& w = world();
        for (size_t i = 0; i < e.offers.size(); ++i)
            if (e.offers[i].club < w.clubTeamCount && e.offers[i].league != firstLeague &&
                e.offers[i].note != "Postup") {
                offered = true;
                return int(i);
            }
        return kStayWithTeam;
    };
    plan.beforeSeasonEnd = [&](World& w) {
        if (firstLeague == 0) firstLeague = w.seasons[0].league;
    };
    // In the second season: saved and loaded in place of the running game.
    plan.afterSeasonEnd = [&](World& w, int32_t ends) {
        if (ends != 1) return;
        TokenWriter out;
        writeSavedGame(w, out);
        std::unique_ptr<World> loaded = readSavedGameWorld(out.bytes(), "history.svc", w);
        w = std::move(*loaded);
        installSeasonEnd();
    };
    const test::CareerResult r = test::runCareer(plan, port);
    ASSERT_EQ(r.seasonEnds, 2);
    for (const std::string& p : r.problems) ADD_FAILURE() << p;

    World& w = world();
    ASSERT_EQ(w.seasonIndex, 2);
    const CareerOverview o = careerOverview(w);
    ASSERT_EQ(o.rows.size(), 3u);
    for (int32_t i = 0; i < 2; ++i) {
        const Tsezona& s = w.seasons[size_t(i)];
        // A finished season's squad keeps no careers, nor their storage, season after season.
        for (const Thrac& p : s.team.players) EXPECT_EQ(p.career.capacity(), 0u) << i;
        EXPECT_EQ(o.rows[size_t(i)][2], toUpper(historyTeamName(w, s.teamId))) << i;
        EXPECT_EQ(o.rows[size_t(i)][4], w.leagues[size_t(s.league)].name.str()) << i;
        ASSERT_FALSE(s.positionHistory.empty()) << i;
        EXPECT_EQ(o.rows[size_t(i)][6], std::to_string(s.positionHistory.back()) + ". místo") << i;
        // One point of the graph per league round played, the season's table as recorded.
        const SeasonReport report = seasonReport(w, i);
        EXPECT_EQ(report.graph.course.size(), size_t(leagueRoundCount(w.leagues[size_t(s.league)]))) << i;
        ASSERT_EQ(report.table.size(), s.leagueTable.size());
        for (size_t k = 0; k < s.leagueTable.size(); ++k) {
            EXPECT_EQ(report.table[k][2], historyTeamName(w, s.leagueTable[k].teamId));
            EXPECT_EQ(report.table[k][3], std::to_string(s.leagueTable[k].points) + "b");
        }
        const TradeList arrivals = tradeList(w, s.arrivals, true);
        ASSERT_EQ(arrivals.rows.size(), s.arrivals.size());
        for (size_t k = 0; k < s.arrivals.size(); ++k)
            EXPECT_EQ(arrivals.rows[k][3], tradeFeeText(s.arrivals[s.arrivals.size() - 1 - k].fee));
        const TradeList departures = tradeList(w, s.departures, false);
        ASSERT_EQ(departures.rows.size(), s.departures.size());
    }
    EXPECT_TRUE(offered);  // the sample world's first season brings such an offer
    if (offered) {
        EXPECT_NE(w.seasons[1].league, w.seasons[0].league);
        EXPECT_NE(w.seasons[1].teamId, w.seasons[0].teamId);
    }
    // The one load, in the second season.
    const GridRows loads = loadLogRows(w);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0][0], "2. sezóna");

    // The hall of fame counts what the records hold; a win written into an entry shows "1x".
    auto countOf = [&](const std::string& id) {
        for (const Trophy& t : hallOfFame(w))
            if (t.id == id) return t.count;
        return -1;
    };
    int32_t cups = 0;
    for (int32_t i = 0; i <= w.seasonIndex; ++i)
        for (const TSeasonCupEntry& e : w.seasons[size_t(i)].cups)
            cups += e.cupId == "n" && e.winner > 0 && e.winner == w.seasons[size_t(i)].teamId;
    EXPECT_EQ(countOf("n"), cups);
    for (TSeasonCupEntry& e : w.seasons[0].cups)
        if (e.cupId == "n") e.winner = w.seasons[0].teamId;
    bool hasCup = false;
    for (const TSeasonCupEntry& e : w.seasons[0].cups) hasCup |= e.cupId == "n";
    if (hasCup && cups == 0) {
        EXPECT_EQ(countOf("n"), 1);
    }
    resetWorld();
}

}  // namespace
}  // namespace kvr
