/*
 * Checks how the lookup functions find leagues, teams, countries, players and negotiations in the
 * global world state. The fixture rebuilds a small world before a test body runs, so a test may
 * alter leagues or slots without disturbing the next. Leagues come first, then team ids that
 * follow the order of the key table, and last the current league and its active slots, filled from
 * the finished rows. Expected results rest on those numbers, so reordering the fixture's clubs
 * shifts ids and rows in many tests. The coefficient ranking test builds its own countries
 * instead.
 */
#include "world/lookups.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/error.h"
#include "support/error_text.h"
#include "world/world_state.h"

namespace kvr::test {
namespace {

// Clubs arrive as name and key pairs and land in rows 1 to clubCount, with row 0 left blank. The
// league's country is the first three characters of its code, so "cze1" gives "cze".
Tliga makeLeague(const std::string& code, std::vector<std::pair<std::string, std::string>> clubs,
                 const std::string& promotion = "", int8_t level = 1) {
    Tliga l;
    l.code = code;
    l.promotionTargets = promotion;
    l.level = level;
    l.country = code.substr(0, 3);
    l.clubs.resize(1);
    for (auto& [name, key] : clubs) {
        TLeagueClub c;
        c.name = name;
        c.key = key;
        c.country = "CZE";
        l.clubs.push_back(c);
    }
    l.clubCount = static_cast<int32_t>(clubs.size());
    return l;
}

// A small world: two Czech divisions, the pseudo-league, a country with a regional team.
class Lookups : public ::testing::Test {
  protected:
    void SetUp() override {
        resetWorld();
        World& w = world();
        w.leagues.resize(1);
        w.leagues.push_back(makeLeague("cze1", {{"Sparta", "spa"}, {"Slavia", "sla"}, {"Sparta", "sp2"}}));
        w.leagues.push_back(makeLeague("cze2", {{"Kladno", "kla"}, {"Jihlava B", "jih-2"}}, "cze1", 2));
        w.leagues.push_back(makeLeague("jine", {{"Tatran", "tat"}}));
        w.leagueCount = 3;
        // The position in this table is the team id: 0 is blank, 1 to 6 are the clubs in league
        // order, 7 is the regional team and 8 the national team. The club count of 7 set below
        // takes in the blank entry.
        w.teamKeys = {"", "spa", "sla", "sp2", "kla", "jih-2", "tat", "czeregio_0", "cze"};
        w.clubTeamCount = 7;
        // Ids run on across the leagues, so Kladno, first in the second league, gets 4. They must
        // stay in step with the positions in teamKeys.
        int id = 1;
        for (int li = 1; li <= 3; ++li) {
            for (int r = 1; r <= w.leagues[li].clubCount; ++r) {
                TLeagueClub& c = w.leagues[li].clubs[r];
                c.teamId = id++;
                // 1341 in all; over 22 that is 60.95, and the expected average of 60 shows that
                // the fraction is cut off, not rounded.
                c.strength = 22 * 60 + 21;
                w.teamNames[c.key.str()] = c.name.str();
                w.teamLeagueIndex[c.key.str()] = li;
            }
        }
        w.teamNames["czeregio_0"] = "Vysočina";
        w.teamNames["cze"] = "Česko";
        auto stored = std::make_unique<TTymObject>();
        // The pseudo-league itself has level 1, so a result of 3 can come only from this stored
        // team.
        stored->editTeam().level = 3;
        w.teamStore["tat"] = std::move(stored);

        Tcountry cze;
        cze.code = "CZE";
        cze.name = "Česko";
        cze.region = 0;
        cze.stadiumName = "Letná";
        cze.stadiumCapacity = 19000;
        // The sum is 268, which gives the national team's average of 67.
        cze.ratings = {70, 66, 68, 64};
        TTeamDescriptor regio;
        regio.level = 4;
        // The sum is 208, which gives the regional team's average of 52.
        regio.strengths = {50, 51, 52, 55};
        cze.regionalTeams.push_back(regio);
        w.countries.push_back(cze);
        // The index found through this map must equal the country's position in countries, so both
        // are filled in the same order.
        w.countryCodeMap.add("CZE");

        // Taken after the loop above, so that the current league's rows already carry their team
        // ids and strengths.
        w.currentLeague = w.leagues[1];
        for (int s = 1; s <= 3; ++s) {
            w.leagueTeams[s].key = w.leagues[1].clubs[s].key.str();
            w.leagueTeams[s].name = w.leagues[1].clubs[s].name.str();
            w.leagueTeams[s].id = w.leagues[1].clubs[s].teamId;
        }
        w.leagueTeams[2].shortName = "SK Slavia";
        w.leagueTeams[3].key = "spa";  // two slots holding the same key
    }
};

// Slot 0 means that no active team matched. Keys are compared with case, and a league row whose
// club is not active gives 0, while a league index out of range is an error.
TEST_F(Lookups, ActiveSlots) {
    EXPECT_EQ(activeSlotOfTeam("spa"), 3);  // the higher of two slots
    EXPECT_EQ(activeSlotOfTeam("SPA"), 0);
    EXPECT_EQ(activeSlotByTeamName("SK Slavia"), 2);
    EXPECT_EQ(activeSlotByTeamName("Sparta"), 3);
    EXPECT_EQ(activeSlotOfLeagueRow(1, 2), 2);
    EXPECT_EQ(activeSlotOfLeagueRow(2, 1), 0);
    EXPECT_THROW(activeSlotOfLeagueRow(9, 1), Error);
    EXPECT_TRUE(isCurrentLeagueTeam(2));
    EXPECT_FALSE(isCurrentLeagueTeam(4));
}

// Stored names have a comma before the surname; the display form drops it, and both find the
// player. With duplicates the lowest slot wins, the reverse of the team slot lookups.
TEST_F(Lookups, PlayerSlotByStoredOrDisplayName) {
    Ttym t;
    t.players[4].name = "Jan ,Novák";
    t.players[9].name = "Jan ,Novák";
    t.players[12].name = "Petr ,Svoboda";
    EXPECT_EQ(playerSlotByName(t, "Jan ,Novák"), 4);  // the lower of two
    EXPECT_EQ(playerSlotByName(t, "Petr Svoboda"), 12);
    EXPECT_EQ(playerSlotByName(t, "Karel ,Nikdo"), 0);
}

// Case handling differs between these functions: leagueIndexByCode and leagueOfTeam ignore it,
// leagueTeamKeyByName does not. So does a miss: leagueOfTeam raises an error, the index and row
// lookups return 0, and the key lookup returns an empty text.
TEST_F(Lookups, LeaguesByCodeKeyAndRow) {
    EXPECT_EQ(leagueIndexByCode("CZE1"), 1);
    EXPECT_EQ(leagueIndexByCode(world().leagues[2]), 2);
    EXPECT_EQ(leagueIndexByCode("svk1"), 0);
    EXPECT_EQ(leagueOfTeam("KLA").code, "cze2");
    EXPECT_EQ(errorText([] { leagueOfTeam("nobody"); }), "Key \"nobody\" not found");
    EXPECT_EQ(leagueIndexOfTeamKey("jih-2"), 2);
    EXPECT_EQ(leagueIndexOfTeamKey("xyz"), 0);
    EXPECT_EQ(leagueTeamKeyByName("cze1", "Sparta"), "sp2");  // the last matching row
    EXPECT_EQ(leagueTeamKeyByName("CZE1", "Sparta"), "");
    const Tliga& first = world().leagues[1];
    EXPECT_EQ(leagueRowByNameOrKey(first, "sla"), 2);
    EXPECT_EQ(leagueRowByNameOrKey(first, "Sparta"), 3);
    EXPECT_EQ(leagueRowOfTeamId(first, 3), 3);
    EXPECT_EQ(leagueRowOfTeamId(first, 4), 0);
    EXPECT_EQ(leagueRowOfTeamKey(first, "spa"), 1);

    Ttym stored;
    stored.key = "tat";
    stored.level = 3;
    EXPECT_EQ(teamLeagueLevel(stored), 3);  // pseudo-league: the team's own level
    stored.key = "kla";
    // The stored level is still 3, so the 2 comes from the league "cze2".
    EXPECT_EQ(teamLeagueLevel(stored), 2);
}

TEST_F(Lookups, TiersDivisionsAndRegions) {
    World& w = world();
    EXPECT_EQ(leagueTier(w.leagues[1]), 1);
    EXPECT_EQ(leagueTier(w.leagues[2]), 2);
    // The promotion target names no known league, yet having one at all still puts the league a
    // tier below the top.
    Tliga orphan = makeLeague("cze3", {}, "nowhere");
    EXPECT_EQ(leagueTier(orphan), 2);
    // Now cze1 leads to cze2 and cze2 back to cze1, so following the targets would not end. The
    // walk has to notice this and raise an error.
    w.leagues[1].promotionTargets = "cze2";  // a cycle
    EXPECT_NE(errorText([&] { leagueTier(w.leagues[2]); }).find("v kruhu"), std::string::npos);

    struct Case {
        const char* code;
        int32_t division;
    };
    // The division is the number after the three-letter country part, of one digit or more. A bare
    // "cze" leaves an empty text, which fails the integer conversion.
    for (Case c : {Case{"cze1", 1}, Case{"eng10", 10}}) EXPECT_EQ(divisionFromLeagueCode(c.code), c.division);
    EXPECT_EQ(errorText([] { divisionFromLeagueCode("cze"); }), "'' is not a valid integer value");
    EXPECT_EQ(leagueDivision(w.leagues[2]), 2);
    EXPECT_EQ(leagueRegion(w.leagues[1]), 0);
    EXPECT_EQ(errorText([&] { leagueRegion(makeLeague("svk1", {})); }), "Item not in ID map: svk");
}

// A missing country is -1 here, because 0 is a valid index, unlike the league and slot lookups.
TEST_F(Lookups, CountriesAndNationalities) {
    EXPECT_EQ(countryIndex("cze"), 0);
    EXPECT_EQ(countryIndex("svk"), -1);
    EXPECT_EQ(nationalityName("Cze", false), "Česko");
    EXPECT_EQ(nationalityName("svk", false), "");
    EXPECT_EQ(errorText([] { nationalityNameOrRaise("svk"); }), "Zeme svk neni v narodnich tymech");
    EXPECT_EQ(nationalStadiumInfo("cze", "n"), "Letná");
    EXPECT_EQ(nationalStadiumInfo("cze", "k"), "19000");
    EXPECT_EQ(errorText([] { nationalStadiumInfo("svk", "n"); }), "Item not in ID map: svk");
}

// An id past the end of the key table is simply not a national team, but asking for its summary is
// an error. The summary's kind is the league code for a club, "regio" for a regional team and
// "repre" for a national one.
TEST_F(Lookups, TeamsById) {
    EXPECT_EQ(teamIndexByKey("kla"), 4);
    EXPECT_EQ(teamIndexByKey(""), 0);  // the key of entry 0
    EXPECT_TRUE(isNationalTeam(8));
    EXPECT_FALSE(isNationalTeam(7));
    EXPECT_FALSE(isNationalTeam(1));
    EXPECT_FALSE(isNationalTeam(99));

    const TteamSummary club = teamSummary(4);
    EXPECT_EQ(club.name, "Kladno");
    EXPECT_EQ(club.kind, "cze2");
    EXPECT_EQ(club.country, "CZE");
    EXPECT_EQ(club.tier, 2);
    EXPECT_EQ(club.level, 2);
    EXPECT_EQ(club.averageSkill, 60);
    EXPECT_EQ(teamSummary(6).level, 3);  // pseudo-league: the stored team's level

    const TteamSummary regio = teamSummary(7);
    EXPECT_EQ(regio.name, "Vysočina");
    EXPECT_EQ(regio.secondName, "Vysočina");
    EXPECT_EQ(regio.country, "CZE");
    EXPECT_EQ(regio.kind, "regio");
    EXPECT_EQ(regio.tier, 4);
    EXPECT_EQ(regio.averageSkill, 52);

    const TteamSummary national = teamSummary(8);
    EXPECT_EQ(national.kind, "repre");
    EXPECT_EQ(national.name, "Česko");
    EXPECT_EQ(national.averageSkill, 67);
    EXPECT_EQ(national.level, 0);
    EXPECT_THROW(teamSummary(42), Error);
}

// "Bílovec" guards against taking a leading B for the reserve mark; "Brno-2" shows that the "-2"
// ending counts in names as well as in keys.
TEST_F(Lookups, ReserveTeams) {
    struct Case {
        const char* name;
        bool reserve;
    };
    const Case names[] = {{"Northtown B", true}, {"Jong Westbury", true}, {"Eastfield", false},
                          {"FC Rezerva", true},  {"Brno-2", true},        {"Bílovec", false}};
    for (const Case& c : names) EXPECT_EQ(isReserveTeamName(c.name), c.reserve) << c.name;
    EXPECT_TRUE(hasReserveSuffix("jih-2"));
    EXPECT_TRUE(isReserveTeam(5));
    EXPECT_FALSE(isReserveTeam(4));
    EXPECT_EQ(errorText([] { isReserveTeamId("nobody"); }), "Key \"nobody\" not found");
    Ttym a, b;
    a.key = "spa-2";
    b.key = "spa";
    // The reserve team goes first: "spa-2" is "spa" plus the suffix, and the swapped call is
    // false.
    EXPECT_TRUE(isReserveTeamOf(a, b));
    EXPECT_FALSE(isReserveTeamOf(b, a));
}

// The letter comes from the start of the text, but the index needs the whole text to match. So
// "Ztr" gives the letter Z and yet index 3, the same fallback as for unknown or empty text.
TEST_F(Lookups, PositionsAndPlayers) {
    struct Case {
        const char* text;
        const char* letter;
        int32_t index;
    };
    const Case cases[] = {{"B", "B", 0}, {"O", "O", 1}, {"Z", "Z", 2},  {"U", "U", 3},
                          {"X", "", 3},  {"", "", 3},   {"Ztr", "Z", 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(positionLetter(c.text), c.letter) << c.text;
        EXPECT_EQ(positionIndex(c.text), c.index) << c.text;
    }
    const char* byIndex[] = {"B", "O", "Z", "U", "U"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(positionLetterByIndex(i), byIndex[i]);

    Thrac p;
    p.position = "O";
    p.fs = 60;
    p.ts = 55;
    EXPECT_EQ(playerPositionIndex(p), 1);
    EXPECT_EQ(playerSkillSum(p), 115);
    EXPECT_FALSE(hasMovedThisSeason(p));
    p.career.push_back({});
    p.career.back().club = "Kladno, Slavia";
    EXPECT_TRUE(hasMovedThisSeason(p));
}

// An index key is the player's name followed by the key of the team he would leave, and the value
// is the other team. Slavia's bid for Novák of "spa" is thus stored under "Jan ,Novákspa" as
// "sla". A swap gives two entries, one for either player.
TEST_F(Lookups, Negotiations) {
    World& w = world();
    Ttym& sparta = w.leagueTeams[1];
    Ttym& slavia = w.leagueTeams[2];
    slavia.purchases[1].player = "Jan ,Novák";
    slavia.purchases[1].club = "spa";
    sparta.sales[1].player = "Jan ,Novák";
    sparta.swaps[1].ownPlayer = "Ota ,Malý";
    sparta.swaps[1].partnerPlayer = "Eda ,Velký";
    sparta.swaps[1].club = "sla";

    std::unordered_map<std::string, std::string> index;
    buildNegotiationIndex(index, false);
    EXPECT_EQ(index["Jan ,Novákspa"], "sla");
    buildNegotiationIndex(index, true);
    EXPECT_EQ(index["Jan ,Novákspa"], "sla");  // the later slot's purchase replaces the sale
    // This sale has no club set, so the index holds "x" in place of a team key.
    slavia.sales[1].player = "Ivo ,Nový";
    buildNegotiationIndex(index, true);
    EXPECT_EQ(index["Ivo ,Novýsla"], "x");
    EXPECT_EQ(index["Ota ,Malýspa"], "sla");
    EXPECT_EQ(index["Eda ,Velkýsla"], "spa");

    EXPECT_EQ(findNegotiatingTeam("Jan ,Novák", sparta), "sla");
    EXPECT_EQ(findNegotiatingTeam("Ota ,Malý", sparta), "sla");
    // The swap is recorded in Sparta's list, so the search must also look through the other teams'
    // deals.
    EXPECT_EQ(findNegotiatingTeam("Eda ,Velký", slavia), "spa");
    EXPECT_EQ(findNegotiatingTeam("Nikdo", sparta), "");
}

TEST_F(Lookups, RecentTeams) {
    auto& recent = world().recentTeams;
    addRecentTeam("a");
    addRecentTeam("b");
    addRecentTeam("c");
    addRecentTeam("a");  // moves to the front, the others keep their order
    EXPECT_EQ(recent, (std::vector<Text<20>>{"a", "c", "b"}));
    addRecentTeam("a");
    EXPECT_EQ(recent, (std::vector<Text<20>>{"a", "c", "b"}));
    // Thirty new names overflow the limit of 25: t29 down to t5 remain, while t0 to t4 and the
    // older a, c and b drop off the end.
    for (int i = 0; i < 30; ++i) addRecentTeam(fmt::format("t{}", i));
    ASSERT_EQ(recent.size(), 25u);
    EXPECT_EQ(recent.front(), "t29");
    EXPECT_EQ(recent.back(), "t5");
}

}  // namespace
}  // namespace kvr::test

namespace kvr::test {

// The current ranking adds coefficients 0 to 4 and the next season's adds 1 to 5. The "x" at
// position 0 therefore hides country 1 from the first ranking but not from the second, where it
// has 9 × 4 + 0 = 36. Results are country indices, best first: 15 beats 14.5 now.
TEST(CoefficientRanking, BestFirstSkippingUnrankedAndNextSeasonWindow) {
    resetWorld();
    World& w = world();
    w.regions.resize(1);
    const std::vector<std::vector<std::string>> texts = {
        {"10.5", "1", "1", "1", "1", "50"},  // 14.5 now, 53 next season
        {"x", "9", "9", "9", "9", "0"},      // not ranked now, 36 next
        {"3", "3", "3", "3", "3", "3"},      // 15 now, 15 next
    };
    for (size_t i = 0; i < texts.size(); ++i) {
        Tcountry c;
        for (const auto& t : texts[i]) c.coefficients.push_back(t);
        w.countries.push_back(c);
        w.regions[0].countries.push_back(int32_t(i));
    }
    EXPECT_EQ(rankCountriesByCoefficient(), (std::vector<int32_t>{2, 0}));
    EXPECT_EQ(rankCountriesByNextCoefficient(), (std::vector<int32_t>{0, 1, 2}));
    // Position 3 lies inside the next season's window, and there an unreadable number raises an
    // error.
    w.countries[2].coefficients[3] = "abc";
    EXPECT_THROW(rankCountriesByNextCoefficient(), Error);
    resetWorld();
}

}  // namespace kvr::test
