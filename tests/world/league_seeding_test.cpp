/*
 * Checks the seeding of a new game's leagues and country rankings, and then the derby, season
 * snapshot, player lookup and free transfer functions. The fixture fills the global world() before
 * each test; a test adjusts it, makes its calls and reads the outcome from out parameters or from
 * the world itself. Seeding moves clubs between rows and between active team slots, so a club's
 * row or slot has to be read after seedNewGameLeagues, not before. Random draws come from the
 * shared rng(), which the fixture seeds so that a run can be repeated.
 */
#include "world/league_seeding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/error.h"
#include "core/random.h"
#include "world/world_state.h"

namespace kvr::test {

namespace {

// A small world: CZE with two leagues and regional teams, SVK with one league, XYZ without leagues
// (clubs in the pseudo-league and extra teams), the pseudo-league "jine" last.
class SeedingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetWorld();
        World& w = world();
        // Leagues are numbered from 1, so five entries hold four leagues and index 0 stays blank.
        w.leagues.resize(5);
        w.leagueCount = 4;
        // A club's strength is a sum that the seeding divides by 22 as an integer. Slavia's 45 *
        // 22 + 21 = 1011 therefore still averages 45, not 46.
        addLeague(1, "cze1", "CZE",
                  {{"Sparta", 40 * 22},
                   {"Slavia", 45 * 22 + 21},
                   {"Bohemka", 38 * 22},
                   {"Plzeň", 44 * 22},
                   {"Zlín", 30 * 22}});
        addLeague(2, "cze2", "CZE",
                  {{"Jihlava", 20 * 22},
                   {"Vlašim", 25 * 22},
                   {"Líšeň", 22 * 22},
                   {"Táborsko", 21 * 22},
                   {"Prostějov", 23 * 22}});
        addLeague(3, "svk1", "SVK", {{"Trnava", 40 * 22}, {"Žilina", 42 * 22}, {"Košice", 41 * 22}});
        addLeague(4, "jine", "", {{"Xyz A", 30 * 22}, {"Xyz B", 33 * 22}});
        // The country's otherClubKeys are matched with the keys in the club rows, so these two
        // must agree with the list given to XYZ below.
        w.leagues[4].clubs[1].key = "xyz_a";
        w.leagues[4].clubs[2].key = "xyz_b";

        w.countries.resize(3);
        setCountry(0, "CZE", 0, {1, 2});
        setCountry(1, "SVK", 0, {3});
        setCountry(2, "XYZ", 1, {});
        for (int i = 0; i < 4; ++i) w.countries[0].regionalTeams.push_back({100 + i, "Regio", 0, {}});
        for (int i = 0; i < 5; ++i) w.countries[1].regionalTeams.push_back({200 + i, "Regio", 0, {}});
        w.countries[2].otherClubKeys = {"xyz_a", "xyz_b"};
        // The averages 10 and 40 lie far from the two clubs' 30 and 33. With a random gain of up
        // to 3, 13 stays below 30 and 40 stays above 36, so the last and first places hold for any
        // draw.
        w.countries[2].extraTeams.push_back({300, "Extra 1", 0, {10, 10, 10, 10}});
        w.countries[2].extraTeams.push_back({301, "Extra 2", 0, {40, 40, 40, 40}});
        // Only the first five values count: 1.5 + 2 + 2 + 2 + 2 = 9.5 against 15 for SVK. If the
        // sixth were added, CZE would have 18.5 and wrongly lead.
        w.countries[0].coefficients = {"1.5", "2", "2", "2", "2", "9"};
        w.countries[1].coefficients = {"3", "3", "3", "3", "3", "0"};
        w.regions.resize(1);
        w.regions[0].countries = {0, 1};

        // The user coaches Bohemka; the active slots hold the league's teams in row order.
        w.currentLeague = w.leagues[1];
        w.currentLeague.country = "CZE";
        for (int r = 1; r <= 5; ++r) {
            w.leagueTeams[r].key = w.leagues[1].clubs[r].key;
            w.leagueTeams[r].name = w.leagues[1].clubs[r].name;
            w.leagueTeams[r].id = w.leagues[1].clubs[r].teamId;
        }
        // Slot 3 is Bohemka's row before seeding; the slot number has to follow the club when the
        // rows are sorted.
        w.userTeamSlot = 3;
        rng().setSeed(12345);
    }
    void TearDown() override { resetWorld(); }

    void addLeague(int index, const char* code, const char* country,
                   const std::vector<std::pair<std::string, int>>& clubs) {
        World& w = world();
        Tliga& l = w.leagues[index];
        l.code = code;
        l.country = country;
        l.clubCount = static_cast<int32_t>(clubs.size());
        // Club rows are 1-based like the leagues, so one extra element keeps row 0 blank.
        l.clubs.resize(clubs.size() + 1);
        for (size_t r = 0; r < clubs.size(); ++r) {
            TLeagueClub& c = l.clubs[r + 1];
            c.name = clubs[r].first;
            c.key = std::string(code) + "_" + std::to_string(r + 1);
            c.country = country;
            c.strength = clubs[r].second;
            // A team id is the club's index in teamKeys, so it must be taken before the key is
            // appended.
            c.teamId = static_cast<int32_t>(w.teamKeys.size());
            w.teamKeys.push_back(c.key);
        }
    }
    void setCountry(int index, const char* code, int region, std::vector<int32_t> leagues) {
        Tcountry& c = world().countries[index];
        c.index = index;
        c.code = code;
        c.region = static_cast<int8_t>(region);
        c.leagues = std::move(leagues);
        world().countryCodeMap.add(code);
    }
    std::vector<std::string> tableOf(int league) {
        std::vector<std::string> names;
        // A table has up to 24 places and ends at the first empty name, so a league that was not
        // seeded gives an empty list.
        for (int k = 1; k <= 24 && !world().finalTables[league][k].empty(); ++k)
            names.push_back(world().finalTables[league][k].str());
        return names;
    }
    std::vector<std::string> rowsOf(int league) {
        std::vector<std::string> names;
        for (size_t r = 1; r < world().leagues[league].clubs.size(); ++r)
            names.push_back(world().leagues[league].clubs[r].name.str());
        return names;
    }
};

}  // namespace

TEST_F(SeedingTest, LeaguesAreOrderedByAverageAndStoredAsLastSeasonsTables) {
    std::vector<TLeagueResult> results;
    seedNewGameLeagues(results);
    World& w = world();
    // One table per league entry, with the blank index 0 included.
    ASSERT_EQ(w.finalTables.size(), 5u);
    EXPECT_EQ(tableOf(3), (std::vector<std::string>{"Žilina", "Košice", "Trnava"}));  // 42, 41, 40
    EXPECT_EQ(tableOf(1), (std::vector<std::string>{"Slavia", "Plzeň", "Sparta", "Bohemka", "Zlín"}));
    EXPECT_TRUE(tableOf(4).empty());  // the pseudo-league is not seeded
    // The club tables follow, and the user's active slot moves with his club.
    for (int l = 1; l <= 3; ++l) EXPECT_EQ(rowsOf(l), tableOf(l)) << l;
    // Bohemka's 38 comes after 45, 44 and 40, so the user goes from slot 3 to slot 4.
    EXPECT_EQ(w.userTeamSlot, 4);
    EXPECT_EQ(w.leagueTeams[4].name, "Bohemka");
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(w.leagueTeams[r].key, w.leagues[1].clubs[r].key) << r;
    // currentLeague is a separate copy of the league, so it has to be reordered along with
    // w.leagues[1].
    EXPECT_EQ(w.currentLeague.clubs[1].name, "Slavia");
}

TEST_F(SeedingTest, EqualAveragesKeepSwapping) {
    Tliga league;
    league.clubCount = 3;
    league.clubs.resize(4);
    for (int r = 1; r <= 3; ++r) league.clubs[r].strength = 40 * 22 + r;  // all average 40
    // Three passes of swapping every equal pair: 1 2 3 -> 2 3 1 -> 3 1 2 -> 1 2 3.
    EXPECT_EQ(seededLeagueOrder(league), (std::vector<int32_t>{1, 2, 3}));
    // The table still has three rows; clubCount limits both the rows taken and the number of
    // passes.
    league.clubCount = 2;
    EXPECT_EQ(seededLeagueOrder(league), (std::vector<int32_t>{1, 2}));  // two passes: back where it was
    league.clubCount = 4;  // more than the table holds: only the rows there are
    EXPECT_EQ(seededLeagueOrder(league).size(), 3u);
}

TEST_F(SeedingTest, ScenarioPlaceMovesTheUsersClub) {
    World& w = world();
    w.scenarioMode = true;
    w.scenario.userTeamPlace = 1;
    w.userTeamSlot = 5;  // Zlín, seeded 5th
    std::vector<TLeagueResult> results;
    seedNewGameLeagues(results);
    // The user's club is lifted from place 5 to place 1 and the others move down one, keeping
    // their seeded order among themselves.
    EXPECT_EQ(tableOf(1), (std::vector<std::string>{"Zlín", "Slavia", "Plzeň", "Sparta", "Bohemka"}));
    EXPECT_EQ(rowsOf(1), tableOf(1));
    EXPECT_EQ(w.userTeamSlot, 1);
    EXPECT_EQ(w.leagueTeams[1].name, "Zlín");
    EXPECT_EQ(w.leagueTeams[2].name, "Slavia");
    // Other leagues are not touched by the scenario place.
    EXPECT_EQ(tableOf(3), (std::vector<std::string>{"Žilina", "Košice", "Trnava"}));
}

TEST_F(SeedingTest, CountryRowsRankTheirClubs) {
    std::vector<TLeagueResult> results;
    seedNewGameLeagues(results);
    World& w = world();
    ASSERT_EQ(results.size(), 3u);
    // Looks the id up by name after seeding, because the id travels with the club while its row
    // changes.
    auto idOf = [&](int league, const char* name) {
        for (const auto& c : w.leagues[league].clubs)
            if (c.name == name) return c.teamId;
        return -1;
    };
    // Two leagues: the top league in seeded order, then rows 1..4 of the second league.
    const TLeagueResult& cze = results[0];
    EXPECT_EQ(cze.country, "CZE");
    // Five clubs of the first league plus four of the second. Jihlava, with the lowest average of
    // 20, ends in row 5 and is left out.
    ASSERT_EQ(cze.candidates.size(), 9u);
    EXPECT_EQ(cze.candidates[0], idOf(1, "Slavia"));
    EXPECT_EQ(cze.candidates[4], idOf(1, "Zlín"));
    EXPECT_EQ(cze.candidates[5], w.leagues[2].clubs[1].teamId);
    EXPECT_EQ(cze.candidates[8], w.leagues[2].clubs[4].teamId);
    EXPECT_TRUE(cze.entered.empty());
    // One league: four regional teams end the ranking.
    const TLeagueResult& svk = results[1];
    // Three clubs plus four regional teams; the fifth regional team, 204, is not taken.
    ASSERT_EQ(svk.candidates.size(), 7u);
    EXPECT_EQ(std::vector<int32_t>(svk.candidates.begin() + 3, svk.candidates.end()),
              (std::vector<int32_t>{200, 201, 202, 203}));
    // The cup winner comes from the upper part of the top league.
    EXPECT_TRUE(cze.cupWinner == idOf(1, "Slavia") || cze.cupWinner == idOf(1, "Plzeň")) << cze.cupWinner;
    // Five clubs leave two possible winners but three leave only one, so this result does not
    // depend on the draw.
    EXPECT_EQ(svk.cupWinner, idOf(3, "Žilina"));
    // Coefficients: SVK 15 before CZE 9.5 in the first region; other regions get 0.
    EXPECT_EQ(svk.rank, 1);
    EXPECT_EQ(cze.rank, 2);
    EXPECT_EQ(results[2].rank, 0);
    // No leagues: its pseudo-league clubs and extra teams, all of them once, by average.
    const TLeagueResult& xyz = results[2];
    ASSERT_EQ(xyz.candidates.size(), 4u);
    EXPECT_EQ(xyz.candidates.front(), 301);  // 40 + up to 3
    EXPECT_EQ(xyz.candidates.back(), 300);   // 10 + up to 3
    EXPECT_EQ(std::set<int32_t>(xyz.candidates.begin(), xyz.candidates.end()).size(), 4u);
    EXPECT_NE(std::find(xyz.candidates.begin(), xyz.candidates.end(), xyz.cupWinner), xyz.candidates.end());
}

TEST_F(SeedingTest, SeededRunIsCompleteAndStable) {
    // Many clubs with random strengths: every club once, and the same seed gives the same tables.
    auto run = [&](uint32_t seed) {
        // Rebuilds the world, since the previous run has already sorted the rows and added teams.
        SetUp();
        World& w = world();
        // Strengths come from a generator of their own, so building the data does not use up draws
        // of the shared rng().
        Random strengths(seed);
        for (auto& c : w.countries[2].extraTeams) c.strengths = {1, 1, 1, 1};
        // With the two extra teams and two pseudo-league clubs already there, this makes 26
        // entries, two more than the ranking can hold.
        for (int i = 0; i < 22; ++i)
            w.countries[2].extraTeams.push_back(
                {400 + i, "Extra", 0, {int8_t(strengths.next(80)), 20, 20, int8_t(strengths.next(80))}});
        w.leagues[1].clubs.resize(21);
        w.leagues[1].clubCount = 20;
        for (int r = 6; r <= 20; ++r) {
            // Distinct names and ids let the set sizes below reveal a club that was lost or listed
            // twice.
            w.leagues[1].clubs[r].name = "Klub " + std::to_string(r);
            w.leagues[1].clubs[r].teamId = 1000 + r;
        }
        for (int r = 1; r <= 20; ++r) w.leagues[1].clubs[r].strength = strengths.next(60 * 22);
        rng().setSeed(seed);
        std::vector<TLeagueResult> results;
        seedNewGameLeagues(results);
        return std::make_pair(tableOf(1), results);
    };
    const auto [table, results] = run(7);
    EXPECT_EQ(table.size(), 20u);
    EXPECT_EQ(std::set<std::string>(table.begin(), table.end()).size(), 20u);
    EXPECT_EQ(results[2].candidates.size(), 24u);  // capped at the seeding's places
    EXPECT_EQ(std::set<int32_t>(results[2].candidates.begin(), results[2].candidates.end()).size(), 24u);
    const auto [again, resultsAgain] = run(7);
    EXPECT_EQ(again, table);
    EXPECT_EQ(resultsAgain[2].candidates, results[2].candidates);
    EXPECT_EQ(resultsAgain[0].cupWinner, results[0].cupWinner);
    // Each place's average is not above the one before it.
    const World& w = world();
    // Compares whole averages, not sums: 1011 and 990 both average 45, so either may stand first.
    for (int k = 2; k <= 20; ++k)
        EXPECT_LE(w.leagues[1].clubs[k].strength / 22, w.leagues[1].clubs[k - 1].strength / 22) << k;
}

TEST_F(SeedingTest, DerbyNeedsBothClubsInOneLine) {
    World& w = world();
    w.teamKeys.push_back("Sparta");
    w.teamKeys.push_back("slavia");
    w.teamKeys.push_back("bohemka");
    // Index of the first of the three keys just added; + 1 is slavia and + 2 is bohemka. "Sparta"
    // against "sparta" in the derby line also checks that case is ignored.
    const int32_t sparta = static_cast<int32_t>(w.teamKeys.size()) - 3;
    w.countries[0].derbies = {"sparta slavia", "bohemka zizkov"};
    EXPECT_TRUE(isDerby(sparta, sparta + 1));
    EXPECT_TRUE(isDerby(sparta + 1, sparta));
    EXPECT_FALSE(isDerby(sparta, sparta + 2));  // different lines
    // An id beyond the key list gives false instead of an error.
    EXPECT_FALSE(isDerby(sparta, 99999));
    w.currentLeague.country = "SVK";  // the lines of the user's country only
    EXPECT_FALSE(isDerby(sparta, sparta + 1));
}

// The snapshot sorts by line (B, O, Z, U) and then by skill, best first. Of the two equal 30/30
// defenders, the one in slot 7 comes before the one in slot 2.
TEST_F(SeedingTest, SnapshotTakesLoanedPlayersFromTheirBorrower) {
    World& w = world();
    Ttym team;
    auto player = [](const char* name, const char* pos, int fs, int ts) {
        Thrac p;
        p.name = name;
        p.position = pos;
        p.fs = static_cast<int8_t>(fs);
        p.ts = static_cast<int8_t>(ts);
        p.condition = 60;
        p.form = 3;
        p.injury = 2;
        p.shirtNumber = 9;
        // Two career rows with different numbers show which one is read: 21 and 22 can only come
        // from the last.
        p.career.push_back({"Old", 11, 12, 0, 0, 0});
        p.career.push_back({"Bohemka", 21, 22, 0, 0, 0});
        return p;
    };
    team.players[1] = player("Útočník", "U", 50, 50);
    team.players[2] = player("Obránce slabý", "O", 30, 30);
    team.players[4] = player("Brankář", "B", 40, 40);
    team.players[5] = player("Obránce silný", "O", 60, 60);
    team.players[6] = player("Záložník", "Z", 45, 45);
    team.players[7] = player("Obránce rovný", "O", 30, 30);
    // Away on loan at slot 2's club, which now holds a better record of him.
    team.players[8] = player("Hostující", "Z", 20, 20);
    // A negative value with positive contract years marks a player who is away, and -2 points to
    // team slot 2.
    team.players[8].value = -2;
    team.players[8].contractYears = 2;
    w.leagueTeams[2].players[14] = player("Hostující", "Z", 70, 70);
    // Differs from the 21 in the lender's copy, so the 33 expected below proves whose career row
    // was used. The 70/70 skills also put him ahead of the 45/45 midfielder, which his own 20/20
    // would not.
    w.leagueTeams[2].players[14].career.back().fs = 33;

    Ttym snapshot;
    snapshotTeamForSeason(team, snapshot);
    const std::vector<std::string> expected = {"Brankář",   "Obránce silný", "Obránce rovný", "Obránce slabý",
                                               "Hostující", "Záložník",      "Útočník"};
    for (size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(snapshot.players[k + 1].name.str(), expected[k]) << k;
    for (int s = static_cast<int>(expected.size()) + 1; s <= kSquadSize; ++s)
        EXPECT_TRUE(isFreeSlot(snapshot.players[s])) << s;
    const Thrac& loaned = snapshot.players[5];
    EXPECT_EQ(loaned.fs, 70);  // the borrower's record
    // The borrower's record has number 9, but a player away on loan carries no number in the
    // snapshot.
    EXPECT_EQ(loaned.shirtNumber, 0);
    EXPECT_EQ(loaned.continentalYellows, 33);
    EXPECT_EQ(loaned.continentalReds, 22);
    const Thrac& keeper = snapshot.players[1];
    EXPECT_EQ(keeper.shirtNumber, 9);
    // The last career row's skills are kept in the two continental card fields, while the career
    // itself is emptied.
    EXPECT_EQ(keeper.continentalYellows, 21);
    // Form 3, injury 2 and condition 60 are replaced by fresh season values.
    EXPECT_EQ(keeper.form, 10);
    EXPECT_EQ(keeper.injury, 0);
    EXPECT_EQ(keeper.condition, 100.0);
    EXPECT_TRUE(keeper.career.empty());
}

TEST_F(SeedingTest, PlayerOfAnyTeam) {
    World& w = world();
    w.leagueTeams[1].players[3].name = "Novák";
    w.leagueTeams[1].players[3].fs = 55;
    Thrac p;
    getPlayerOfTeam(w.leagueTeams[1].id, "Novák", p);
    EXPECT_EQ(p.fs, 55);
    Ttym stored;
    stored.players[2].name = "Novák";
    stored.players[2].fs = 77;
    // The store is keyed by the team's key, not its id, so the id is first turned into a key
    // through teamKeys.
    w.teamStore[w.teamKeys[w.leagueTeams[1].id].str()] = std::make_unique<TTymObject>(stored);
    getPlayerOfTeam(w.leagueTeams[1].id, "Novák", p);
    EXPECT_EQ(p.fs, 77);  // the stored team comes first
    try {
        // This club is neither in an active slot nor in the store. The error is caught by hand
        // because its text, with the player's name and team id, is checked too.
        getPlayerOfTeam(w.leagues[3].clubs[1].teamId, "Kolář", p);
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(),
                  fmt::sprintf("Nelze najit hracuv tym: Kolář (%d)", w.leagues[3].clubs[1].teamId));
    }
    EXPECT_THROW(getPlayerOfTeam(-1, "Kolář", p), Error);
}

TEST_F(SeedingTest, FreeTransferOffers) {
    World& w = world();
    Thrac p;
    p.name = "Novák";
    EXPECT_FALSE(isFreeTransferCandidate(p));
    EXPECT_EQ(findSignedFreeTransferOffer(p), -1);
    EXPECT_FALSE(hasUserFreeTransferOffer(p));
    TFreeTransferOffer offer;
    offer.playerName = "Novák";
    offer.offeringTeamId = w.leagueTeams[1].id;
    w.freeTransferOffers.push_back(offer);
    // The same offer object is changed and pushed again, giving index 0 unsigned, index 1 signed,
    // and index 2 signed for the user's team.
    offer.signedByte = 1;
    w.freeTransferOffers.push_back(offer);
    offer.offeringTeamId = w.leagueTeams[w.userTeamSlot].id;
    w.freeTransferOffers.push_back(offer);
    // The first signed offer wins: index 0 is skipped as unsigned, and index 2 comes too late.
    EXPECT_EQ(findSignedFreeTransferOffer(p), 1);
    EXPECT_TRUE(hasUserFreeTransferOffer(p));
    p.name = "Kolář";
    EXPECT_EQ(findSignedFreeTransferOffer(p), -1);
    EXPECT_FALSE(hasUserFreeTransferOffer(p));
}

}  // namespace kvr::test
