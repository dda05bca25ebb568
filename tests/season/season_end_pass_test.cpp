/*
 * Checks the steps that close a season: the seed taken from the game state, the update of country
 * and club coefficients from the season's cup matches, and the entry of clubs into the next
 * continental competitions. Each test starts from the sample world on a season's last day and
 * changes only what it needs. The entry tests must build the final tables, then put the leagues in
 * final order, then derive the qualification rows, because each step works on the result of the
 * one before. Small hand-made cups keep the coefficient sums easy to follow.
 */
#include "season/season_end_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "competitions/cup.h"
#include "competitions/definitions.h"
#include "competitions/fixtures.h"
#include "season/continental_entries.h"
#include "season/final_tables.h"
#include "season_end_fixtures.h"
#include "support/career_run.h"
#include "world/lookups.h"

namespace kvr {
namespace {

class SeasonEndPass : public ::testing::Test {
  protected:
    void SetUp() override { test::loadSeasonEndWorld(); }
    void TearDown() override { resetWorld(); }

    // Rows count from 1. In the freshly loaded world they are the starting order, so a row stands
    // for a particular club, not for a final placing.
    static int32_t club(const std::string& league, int32_t row) {
        const World& w = world();
        return w.leagues[size_t(test::leagueNumber(w, league))].clubs[size_t(row)].teamId;
    }
    // The sample world's club competitions, without holders.
    static void loadClubCupDefinitions() {
        World& w = world();
        for (const std::string& id : cupDefinitionIds(test::sampleWorld(), kClubCupSet)) {
            TCupInfo info;
            loadClubCupDefinition(w, test::sampleWorld(), id, info);
            // Cleared so that a test names the holders itself and no holder from the data files
            // affects who is entered.
            info.holderKey.clear();
            w.clubCupDefinitions.push_back(info);
        }
    }
    static Tzps played(int32_t home, int32_t away, int hg, int ag) {
        Tzps m = makeFixture(home, away);
        m.attendance = 100;
        m.teams[1].goals = int8_t(hg);
        m.teams[2].goals = int8_t(ag);
        // The country comes from the team's own record, so a match between clubs of two countries
        // carries the right one on each side.
        for (int side = 1; side <= 2; ++side)
            m.teams[side].country = teamSummary(m.teams[side].teamId).country.str();
        return m;
    }
    // A one-stage competition: 1 point for taking part, 2 a win, 1 a draw.
    static std::unique_ptr<TCup> cup(const char* id, std::vector<Tzps> matches) {
        TCupInfo d;
        d.id = id;
        TStage s;
        s.id = "finale";
        s.rounds = 1;
        // Two teams per match, so an empty list gives a competition without teams, as "ecl" is
        // used below.
        s.teamCount = int32_t(2 * matches.size());
        s.coeffBonus = "1";
        s.coeffWin = "2";
        s.coeffDraw = "1";
        d.stages = {s};
        auto c = TCup::Create(world(), d);
        // Adds both sides of each match to the stage's teams, in match order. A club with two
        // matches in one cup would be listed twice, so the callers give each club at most one.
        for (const Tzps& m : matches)
            for (int side = 1; side <= 2; ++side)
                c->data.stages[0].teams.push_back({m.teams[side].teamId, 0, 0, 0});
        // All matches form the single round, and the stage is marked as drawn by hand because no
        // draw is run here.
        c->data.stages[0].rounds = {matches};
        c->data.stages[0].drawn = true;
        return c;
    }
};

TEST_F(SeasonEndPass, TheSeedComesFromTheGameStateWithThirtyTwoBitWrap) {
    World& w = world();
    w.userTeamSlot = 5;
    w.seasonIndex = 3;
    w.leagueTeams[5].players[1].age = 30;
    // For a club coach the seed is the age of the first player times the season index, the slot
    // and the league's index, all as unsigned 32-bit numbers.
    EXPECT_EQ(seasonEndSeed(w), 30u * 3u * 5u * uint32_t(leagueIndexByCode(w.currentLeague)));
    w.leagueTeams[5].players[1].age = -2;  // a signed byte
    w.seasonIndex = 2000000;
    // The age -2 converts to 4294967294; multiplied by 2000000 and 5 it wraps to 4274967296 even
    // before the league index is applied.
    EXPECT_EQ(seasonEndSeed(w), uint32_t(-2) * 2000000u * 5u * uint32_t(leagueIndexByCode(w.currentLeague)));
    w.userTeamSlot = 25;
    // For a national coach, slot 25, neither the age nor the slot enters the product.
    EXPECT_EQ(seasonEndSeed(w), uint32_t(leagueIndexByCode(w.currentLeague)) * 2000000u);
}

TEST_F(SeasonEndPass, ACountrysCoefficientCountsEachOfItsClubsOnce) {
    World& w = world();
    w.seasonIndex = 3;
    const int32_t x = club("cze1", 1), z = club("cze1", 2), y = club("svk1", 1);
    w.clubCups.push_back(cup("chl", {played(x, y, 2, 0)}));
    w.clubCups.push_back(cup("eul", {played(x, z, 1, 1)}));
    w.clubCups.push_back(cup("ecl", {}));
    Tcountry& cze = w.countries[size_t(countryIndex("CZE"))];
    Tcountry& svk = w.countries[size_t(countryIndex("SVK"))];
    // One club of the competitions with a short history, and one club that plays in none, whose
    // row must stay as it is. The club x has no row at all yet.
    cze.clubCoefficients = {{z, {100}}, {club("cze2", 1), {5, 6}}};
    const std::vector<Text<6>> before = cze.coefficients;
    ASSERT_EQ(before.size(), 6u);
    // A region-0 country without a club in the competitions, and one marked "x".
    Tcountry* idle = nullptr;
    Tcountry* marked = nullptr;
    for (int32_t ci : w.regions[0].countries) {
        Tcountry& c = w.countries[size_t(ci)];
        // Takes the first two other countries that have coefficients; countries without any are
        // skipped, since cell 0 is read and written below.
        if (&c == &cze || &c == &svk || c.coefficients.empty()) continue;
        if (!idle) {
            idle = &c;
        } else if (!marked) {
            marked = &c;
            break;
        }
    }
    ASSERT_TRUE(idle && marked);
    // An "x" in the first cell exempts the country: its whole row must come through the update
    // unchanged.
    marked->coefficients[0] = "x";
    const std::vector<Text<6>> idleBefore = idle->coefficients, markedBefore = marked->coefficients;

    // Ranks follow the coefficients as they stood before this season's cell.
    const auto ranking = rankCountriesByCoefficient();
    updateCountryCoefficients(w);
    // CZE: chl 1 + 2 for x, eul 1 + 1 for x and for z: 7 over two clubs.
    EXPECT_EQ(cze.coefficients.back().str(), "3.500");
    // The cells form a sliding window: the oldest drops out, the others move one place forward and
    // the new season is appended.
    EXPECT_TRUE(std::equal(before.begin() + 1, before.end(), cze.coefficients.begin()));
    // The Slovak club lost its only match, so it has just the 1 point for taking part, divided by
    // one club.
    EXPECT_EQ(svk.coefficients.back().str(), "1.000");
    EXPECT_EQ(idle->coefficients.back().str(), "0.000");
    EXPECT_EQ(idle->coefficients[0], idleBefore[1]);
    EXPECT_EQ(marked->coefficients, markedBefore);
    // Club rows: this season's points at entry 2 (the third season), the rest as they were.
    auto row = [&](int32_t id) {
        for (const TteamCoeff& r : cze.clubCoefficients)
            if (r.teamId == id) return r.points;
        // A value no real row holds here, so a missing row shows up as a failed comparison.
        return std::vector<int32_t>{-1};
    };
    // Points are stored in thousandths: 3 from chl and 2 from eul make 5000. A missing row or a
    // short one is filled with zeros up to entry 2.
    EXPECT_EQ(row(x), (std::vector<int32_t>{0, 0, 5000}));
    EXPECT_EQ(row(z), (std::vector<int32_t>{100, 0, 2000}));
    EXPECT_EQ(row(club("cze2", 1)), (std::vector<int32_t>{5, 6}));
    // Ranks count from 1, while positions in the ranking count from 0.
    for (size_t p = 0; p < ranking.size(); ++p)
        EXPECT_EQ(w.countries[size_t(ranking[p])].coefficientRank, int8_t(p + 1));
}

TEST_F(SeasonEndPass, AHolderAlreadyEnteredGivesHisPlaceToTheNextClubOfHisCountryButPlaysHisSuperCup) {
    World& w = world();
    loadClubCupDefinitions();
    buildFinalTables(w);
    putLeaguesInFinalOrder(w);
    TLeagueResultArray rows = buildQualificationRows(w);
    const int32_t cze = countryIndex("CZE");
    const int32_t holder = rows[size_t(cze)].candidates.front();  // the champion of cze1
    // The other cup's holder: the champion of another country with a league.
    int32_t second = 0;
    for (size_t c = 0; c < rows.size() && second == 0; ++c)
        if (int32_t(c) != cze && !w.countries[c].leagues.empty() && !rows[c].candidates.empty())
            second = rows[c].candidates.front();
    ASSERT_GT(second, 0);
    for (TCupInfo& d : w.clubCupDefinitions) {
        if (d.id == "chl") d.holderKey = w.teamKeys[size_t(holder)];
        if (d.id == "eul") d.holderKey = w.teamKeys[size_t(second)];
    }
    enterContinentalClubs(w, rows, false);
    // Collects team ids over all stages of one competition, so a club entered in two stages would
    // be counted twice.
    auto entered = [&](const char* id) {
        std::vector<int32_t> ids;
        for (const auto& c : w.clubCups)
            if (c->info.id == id)
                for (const TStageData& s : c->data.stages)
                    for (const TTeamAndPath& t : s.teams) ids.push_back(t.teamId);
        return ids;
    };
    auto count = [](const std::vector<int32_t>& ids, int32_t id) {
        return std::count(ids.begin(), ids.end(), id);
    };
    // The club qualifies both as champion and as holder, yet may take only one place.
    EXPECT_EQ(count(entered("chl"), holder), 1);
    // The super cup is the two holders' own match: nobody of the first holder's country stands in
    // for him, so the second holder finds his place.
    std::vector<int32_t> super = entered("esu");
    std::sort(super.begin(), super.end());
    EXPECT_EQ(super, (std::vector<int32_t>{std::min(holder, second), std::max(holder, second)}));
    EXPECT_TRUE(test::superCupsWithoutTheirHolders(w).empty());
}

// Every club enters the season's club competitions at most once, the first competition's holder
// whatever his country's rank (a holder from a country no row of his competition names stayed a
// candidate of his country, and the next competition entered him too).
TEST_F(SeasonEndPass, AHolderFromACountryOfEveryRankIsEnteredOnce) {
    World& w = world();
    loadClubCupDefinitions();
    buildFinalTables(w);
    putLeaguesInFinalOrder(w);
    // Kept constant, because `ranked` points into it and each pass starts from a fresh copy of it.
    const TLeagueResultArray rows = buildQualificationRows(w);
    std::vector<const TLeagueResult*> ranked;
    for (const TLeagueResult& row : rows)
        if (row.rank > 0 && !row.candidates.empty()) ranked.push_back(&row);
    std::sort(ranked.begin(), ranked.end(),
              [](const TLeagueResult* a, const TLeagueResult* b) { return a->rank < b->rank; });
    // Makes sure that the loop below really covers a spread of ranks and does not pass by having
    // nothing to check.
    ASSERT_GE(ranked.size(), 8u);
    for (const TLeagueResult* country : ranked) {
        SCOPED_TRACE(fmt::format("rank {} ({})", int(country->rank), country->country.str()));
        const int32_t holder = country->candidates.front();
        // Overwrites the holder of the previous pass, so only one country's champion is the holder
        // at a time.
        w.clubCupDefinitions.front().holderKey = w.teamKeys[size_t(holder)];
        TLeagueResultArray pools = rows;
        // The check below relies on this call replacing the competitions of the previous pass;
        // entries left over from it would be reported as duplicates.
        enterContinentalClubs(w, pools, false);
        std::map<int32_t, std::string> entered;
        for (const auto& cup : w.clubCups) {
            // Left out because a super cup is played in addition to the holder's own competition.
            if (cup->isSuperCup()) continue;
            for (const TStageData& stage : cup->data.stages)
                for (const TTeamAndPath& t : stage.teams) {
                    // The map keeps the first competition found for a club, so a second entry
                    // fails and the message can name both.
                    const auto [at, fresh] = entered.emplace(t.teamId, cup->info.id.str());
                    EXPECT_TRUE(fresh) << w.teamKeys[size_t(t.teamId)].str() << " in " << at->second
                                       << " and " << cup->info.id.str();
                }
        }
        // If the holder was entered nowhere, the lookup yields an empty string and the comparison
        // fails as well.
        EXPECT_EQ(entered[holder], w.clubCupDefinitions.front().id.str());
    }
}

}  // namespace
}  // namespace kvr
