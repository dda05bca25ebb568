/*
 * Checks the rows from which countries enter the continental cups: an ordered list of candidates,
 * a cup winner and a rank for each country. The fixture builds the final tables and then puts the
 * leagues in that order, so clubs[k] is the club that finished k-th when the rows are built. The
 * first test covers the country whose national cup has a real winner, the second those whose
 * winner is drawn, over several seeds.
 */
#include "season/continental_entries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "season/final_tables.h"
#include "season_end_fixtures.h"
#include "world/lookups.h"

namespace kvr {
namespace {

class QualificationRows : public ::testing::Test {
  protected:
    void SetUp() override {
        test::loadSeasonEndWorld();
        World& w = world();
        buildFinalTables(w);
        putLeaguesInFinalOrder(w);
    }
    void TearDown() override { resetWorld(); }
};

TEST_F(QualificationRows, ALeagueCountryQualifiesByFinalPlaceThenItsSecondLeaguesBest) {
    World& w = world();
    w.nationalCup = std::make_unique<TCup>();
    // Only the winner is filled in; the row needs nothing else from the cup here.
    w.nationalCup->data.winner = w.leagueTeams[7].id;
    const TLeagueResultArray rows = buildQualificationRows(w);
    ASSERT_EQ(rows.size(), w.countries.size());
    const int32_t ci = countryIndex("CZE");
    const TLeagueResult& cze = rows[size_t(ci)];
    EXPECT_EQ(cze.country.str(), "CZE");
    const Tliga& top = w.leagues[size_t(w.countries[size_t(ci)].leagues[0])];
    const Tliga& second = w.leagues[size_t(w.countries[size_t(ci)].leagues[1])];
    // The whole top league comes first, then four clubs of the second. With 16 top clubs,
    // candidates 0 to 15 are places 1 to 16, and 16 to 19 the second league's first four.
    ASSERT_EQ(cze.candidates.size(), size_t(top.clubCount) + 4);
    for (int32_t k = 1; k <= top.clubCount; ++k)
        EXPECT_EQ(cze.candidates[size_t(k - 1)], top.clubs[size_t(k)].teamId);
    for (int32_t k = 1; k <= 4; ++k)
        EXPECT_EQ(cze.candidates[size_t(top.clubCount + k - 1)], second.clubs[size_t(k)].teamId);
    // The user's country: the real national cup's winner.
    EXPECT_EQ(cze.cupWinner, w.leagueTeams[7].id);
    EXPECT_TRUE(cze.entered.empty());
    const auto ranking = rankCountriesByCoefficient();
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto at = std::find(ranking.begin(), ranking.end(), int32_t(i));
        // Rank is the position in the coefficient order counted from 1; a country absent from that
        // order has 0.
        EXPECT_EQ(rows[i].rank, at == ranking.end() ? 0 : int8_t(at - ranking.begin() + 1)) << i;
    }
}

TEST_F(QualificationRows, OtherCountriesDrawTheirCupWinnerFromTheirBestClubs) {
    World& w = world();
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        // The winner is drawn while the rows are built, so the seed is set first, and twenty seeds
        // give rarer outcomes a chance.
        rng().setSeed(seed);
        const TLeagueResultArray rows = buildQualificationRows(w);
        for (size_t i = 0; i < rows.size(); ++i) {
            const Tcountry& c = w.countries[i];
            const TLeagueResult& row = rows[i];
            SCOPED_TRACE(c.code.str());
            if (c.leagues.empty()) {
                // Only other and extra teams: the best 24 of them, the winner one of those.
                EXPECT_LE(row.candidates.size(), 24u);
                EXPECT_EQ(row.candidates.size(),
                          std::min<size_t>(24, c.otherClubKeys.size() + c.extraTeams.size()));
                // A country without teams has no candidates, and then its winner is not checked.
                if (!row.candidates.empty()) {
                    EXPECT_NE(std::find(row.candidates.begin(), row.candidates.end(), row.cupWinner),
                              row.candidates.end());
                }
                continue;
            }
            // Its winner comes from the real cup, not from a draw, and is covered by the test
            // above.
            if (sameText(c.code.str(), "CZE")) continue;
            // A club of the top league (or, rarely, of the second).
            std::set<int32_t> allowed;
            // Leagues below the second never supply a winner; a country with one league offers
            // just that one.
            for (size_t l = 0; l < std::min<size_t>(2, c.leagues.size()); ++l) {
                const Tliga& league = w.leagues[size_t(c.leagues[l])];
                for (int32_t r = 1; r <= league.clubCount; ++r)
                    allowed.insert(league.clubs[size_t(r)].teamId);
            }
            EXPECT_TRUE(allowed.count(row.cupWinner)) << row.cupWinner;
            // Without a second league, the last four candidates are the first four regional teams,
            // in their own order.
            if (c.leagues.size() == 1) {
                for (size_t k = 0; k < 4; ++k)
                    EXPECT_EQ(row.candidates[row.candidates.size() - 4 + k], c.regionalTeams[k].id);
            }
        }
    }
}

}  // namespace
}  // namespace kvr
