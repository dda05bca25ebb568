// The country picker and the club chooser without their screens: alphabetical columns, which
// countries open, the random team, population texts, level pages, best and worst, and what a club
// link and the national-team button leave behind.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/random.h"
#include "newgame/club_chooser.h"
#include "newgame/country_picker.h"
#include "support/sample_world.h"
#include "support/test_game.h"
#include "world/collation.h"
#include "world/lookups.h"
#include "world/program_folders.h"
#include "world/scripted_ui_port.h"

namespace kvr {
namespace {

// A confederation of the given countries; the first has a league, the last only other teams.
World regionOf(const std::vector<std::string>& names) {
    // Needs at least one name, because front() and back() are taken at the end. With a single name
    // the same country would get both the league and the other team.
    World w;
    w.regions.resize(1);
    for (size_t i = 0; i < names.size(); ++i) {
        Tcountry c;
        // The index equals the position in the world's list, because the region refers to its
        // countries by that number.
        c.index = int32_t(i);
        c.name = names[i];
        c.code = "C" + std::to_string(10 + i);
        w.countries.push_back(c);
        w.regions[0].countries.push_back(int32_t(i));
    }
    // The helper sets up no league 1; the tests depend on the list not being empty, not on what
    // the number leads to.
    w.countries.front().leagues = {1};
    w.countries.back().otherClubKeys = {"samota"};
    return w;
}

TEST(CountryPicker, CountriesInCzechOrderNineteenToAColumn) {
    std::vector<std::string> names = {"Dánsko", "Čína", "Cejlon", "Chorvatsko", "Albánie", "Hondurasko"};
    // Fourteen fillers, "Země A" to "Země N", bring the six names to twenty, one more than a
    // column of nineteen holds.
    for (int i = 0; i < 14; ++i) names.push_back("Země " + std::string(1, char('A' + i)));
    const World w = regionOf(names);
    const std::vector<CountryLink> links = regionCountryLinks(w, 0, false);
    ASSERT_EQ(links.size(), 20u);
    std::vector<std::string> order;
    for (const CountryLink& l : links) order.push_back(l.name);
    // Č after C and before D; "ch" after "h".
    EXPECT_EQ((std::vector<std::string>(order.begin(), order.begin() + 6)),
              (std::vector<std::string>{"Albánie", "Cejlon", "Čína", "Dánsko", "Hondurasko", "Chorvatsko"}));
    // Link 18 is the nineteenth and closes column 0, and link 19 opens column 1: position / 19 is
    // the column and position % 19 the row.
    EXPECT_EQ(links[18].column, 0);
    EXPECT_EQ(links[18].row, 18);
    EXPECT_EQ(links[19].column, 1);
    EXPECT_EQ(links[19].row, 0);
    EXPECT_EQ(links[19].name, "Země N");
}

TEST(CountryPicker, CountriesWithoutLeaguesOpenOnlyInARunningGame) {
    const World w = regionOf({"Alfa", "Beta", "Gama"});
    auto enabled = [&](bool inGame) {
        // Keyed by name, so the comparison does not depend on the order of the links.
        std::map<std::string, bool> m;
        for (const CountryLink& l : regionCountryLinks(w, 0, inGame)) m[l.name] = l.enabled;
        return m;
    };
    // Alfa has a league, Gama only another club and Beta neither. A running game opens Gama as
    // well, but Beta stays closed because it has nothing to show.
    EXPECT_EQ(enabled(false),
              (std::map<std::string, bool>{{"Alfa", true}, {"Beta", false}, {"Gama", false}}));
    EXPECT_EQ(enabled(true), (std::map<std::string, bool>{{"Alfa", true}, {"Beta", false}, {"Gama", true}}));
    // The world has the single region 0; a region number past the end gives an empty list.
    EXPECT_TRUE(regionCountryLinks(w, 6, false).empty());
}

// A directory of clubs in two leagues and the pseudo-league "jine".
World directory(int clubsInLeagues, int otherClubs) {
    World w;
    w.leagues.resize(3);
    w.leagues[1].code = "aaa1";
    w.leagues[2].code = "jine";
    // The blank first key makes the numbers of real teams start at 1.
    w.teamKeys.push_back("");
    auto add = [&](const std::string& key, int league) {
        w.teamKeys.push_back(key);
        w.teamLeagueIndex[key] = league;
    };
    // The "jine" clubs go in first, so a candidate's number is not simply its rank among the
    // league clubs: directory(3, 5) gives the others 1 to 5 and the league clubs 6 to 8.
    for (int i = 0; i < otherClubs; ++i) add("jiny" + std::to_string(i), 2);
    for (int i = 0; i < clubsInLeagues; ++i) add("klub" + std::to_string(i), 1);
    return w;
}

TEST(CountryPicker, RandomTeamIsDrawnAmongLeagueClubsOnly) {
    World w = directory(3, 5);
    EXPECT_EQ(randomTeamCandidates(w), (std::vector<int32_t>{6, 7, 8}));
    // With a fixed seed the sixty draws are the same in each run, and they are plenty to bring up
    // all three candidates.
    rng().setSeed(7);
    std::set<std::string> drawn;
    for (int i = 0; i < 60; ++i) drawn.insert(drawRandomTeamKey(w));
    EXPECT_EQ(drawn, (std::set<std::string>{"klub0", "klub1", "klub2"}));
    // The offer is withdrawn for either of two reasons: the flag passed in, or a user who already
    // holds a team slot.
    EXPECT_TRUE(randomTeamOffered(w, false));
    EXPECT_FALSE(randomTeamOffered(w, true));
    w.userTeamSlot = 1;
    EXPECT_FALSE(randomTeamOffered(w, false));

    // Nothing outside "jine": no draw at all, and no button.
    World none = directory(0, 4);
    EXPECT_EQ(drawRandomTeamKey(none), "");
    EXPECT_FALSE(randomTeamOffered(none, false));
}

TEST(ClubChooser, PopulationTexts) {
    // A larger unit starts just above its round number: 1,000 stays plain while 1,001 is in
    // thousands, and 1,000,000 is still 1000 thousands. Thousands drop their remainder (999,999
    // gives 999), and 10.25 million shows as 10,2.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"},
        {1'000, "1000"},
        {1'001, "1 tisíc"},
        {999'999, "999 tisíc"},
        {1'000'000, "1000 tisíc"},
        {1'000'001, "1,0 milionů"},
        {10'250'000, "10,2 milionů"},
        {1'000'000'000, "1000,0 milionů"},
        {1'400'000'000, "1,4 miliardy"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(populationText(n), text) << n;
}

TEST(ClubChooser, LevelToggleCaptions) {
    // Entry n - 1 belongs to n leagues, three to a page. Up to three leagues fit on one page and
    // need no captions; a last page with one league shows "4" or "7" rather than a span.
    const std::vector<std::vector<std::string>> expected = {
        {}, {}, {}, {"1 - 3", "4"}, {"1 - 3", "4 - 5"}, {"1 - 3", "4 - 6"}, {"1 - 3", "4 - 6", "7"}};
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(levelPageCaptions(n), expected[size_t(n - 1)]) << n << " leagues";
    EXPECT_EQ(levelPageCount(7), 3);
    EXPECT_EQ(levelPageCount(3), 1);
}

TEST(ClubChooser, BestAndWorstCompareStrengthsAsNumbers) {
    // 209 / 22 = 9.50 is weaker than 220 / 22 = 10.00, though "9.50" sorts after "10.00" as text.
    BestAndWorst r = bestAndWorst({{"Deset", 220}, {"Devět a půl", 209}, {"Jedenáct", 242}});
    // 242 / 22 = 11.00 is the highest. Compared as text, "9.50" would have come out as the best.
    EXPECT_EQ(r.best, "Jedenáct");
    EXPECT_EQ(r.worst, "Devět a půl");
    // Equal at two decimals: the name sorting last is the best, the first the worst (case ignored).
    r = bestAndWorst({{"beta", 220}, {"Alfa", 220}, {"Gama", 220}});
    // Compared byte by byte, "beta" would sort after "Gama", because small letters follow capitals
    // in ASCII.
    EXPECT_EQ(r.best, "Gama");
    EXPECT_EQ(r.worst, "Alfa");
    EXPECT_EQ(bestAndWorst({}).best, "");
}

// Gives each test a started game on the sample world. The world and the program folders are shared
// by the whole process, so SetUp saves the folders before changing them and TearDown puts them
// back and resets the world.
class ChooserOnSampleWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        savedFolders_ = programFolders();
        programFolders().programFolder = test::sampleWorld().string() + "/";
        resetWorld();
        test::setUpTestGame(test::sampleWorld());
    }
    void TearDown() override {
        resetWorld();
        programFolders() = savedFolders_;
    }
    ProgramFolders savedFolders_;
    static int32_t countryOf(const std::string& code) { return countryIndex(code); }
};

TEST_F(ChooserOnSampleWorld, PagesListTheCountrysLeaguesWithClubsInOrder) {
    World& w = world();
    const int32_t cze = countryOf(w.currentLeague.country.str());
    const Tcountry& c = w.countries[size_t(cze)];
    const std::vector<ChooserLeague> page = levelPage(w, cze, 0);
    ASSERT_EQ(page.size(), std::min<size_t>(3, c.leagues.size()));
    EXPECT_EQ(page[0].tier, 1);
    EXPECT_EQ(page[0].column, 0);
    const std::string own = w.leagueTeams[size_t(w.userTeamSlot)].key.str();
    int owns = 0;
    for (size_t i = 0; i < page[0].clubs.size(); ++i) {
        const ChooserClub& club = page[0].clubs[i];
        // Neighbours are compared, so the first club has nothing to be compared with; equal names
        // are allowed.
        if (i > 0) {
            EXPECT_LE(compareCollated(page[0].clubs[i - 1].name, club.name), 0);
        }
        // The page is sorted by name, so a club's place on it is not its row in the league; the
        // row kept with it must lead back to the same club.
        EXPECT_EQ(w.leagues[size_t(page[0].league)].clubs[size_t(club.row)].key.str(), club.key);
        owns += club.own;
        if (club.own) {
            EXPECT_EQ(club.key, own);
        }
    }
    EXPECT_EQ(owns, 1);
    // The user's league is at the top: his country opens on page 0, as does any other.
    EXPECT_EQ(firstLevelPage(w, cze), 0);
    // Level 5 belongs to the second page of three, (5 - 1) / 3 = 1, but the page is held to the
    // last one the country has, which is 0 with three leagues or fewer.
    w.leagueTeams[size_t(w.userTeamSlot)].level = 5;
    EXPECT_EQ(firstLevelPage(w, cze), std::min(1, levelPageCount(int32_t(c.leagues.size())) - 1));
    EXPECT_EQ(firstLevelPage(w, cze == 0 ? 1 : 0), 0);
}

TEST_F(ChooserOnSampleWorld, ClubLinkWritesTheUsersLeagueBackAndChoosesOnlyBeforeACareer) {
    World& w = world();
    ScopedScriptedPort port;
    // Plays the team screen: it changes the team and answers true, which counts as a choice only
    // when the user has no team yet.
    port.onTeamScreen = [](Ttym& team, const TeamScreenRequest&) {
        team.money = 42;
        return true;
    };
    // In a career: a club of his league goes back into its slot; nothing is chosen.
    const TLeagueClub& club = w.currentLeague.clubs[4];
    EXPECT_FALSE(openChooserClub(w, club.key.str(), 4));
    ASSERT_EQ(port.teamScreens.size(), 1u);
    EXPECT_EQ(port.teamScreens[0].teamKey, club.key.str());
    EXPECT_EQ(w.leagueTeams[size_t(activeSlotOfTeam(club.key.str()))].money, 42);
    EXPECT_EQ(w.chosenCountry, "");

    // Before a career the choice becomes the new career's team.
    w.userTeamSlot = 0;
    const Tliga& other = w.leagues[2];
    EXPECT_TRUE(openChooserClub(w, other.clubs[1].key.str(), 1));
    EXPECT_EQ(w.chosenCountry, other.clubs[1].key.str());
    // Emptied so that the last check cannot be met or spoiled by the choice made above.
    w.chosenCountry.clear();
    port.onTeamScreen = nullptr;
    EXPECT_FALSE(openChooserClub(w, other.clubs[1].key.str(), 1));
    EXPECT_EQ(w.chosenCountry, "");
}

TEST_F(ChooserOnSampleWorld, NationalTeamButtonAsksBeforeACareerAndOnlyShowsInOne) {
    World& w = world();
    ScopedScriptedPort port;
    const int32_t country = countryOf(w.currentLeague.country.str());
    const std::string code = w.countries[size_t(country)].code.str();
    // A marker value: a club coach who only looks at the national team must leave it as it is.
    w.nationalCaptain = "Kapitán";
    EXPECT_FALSE(nationalTeamButton(w, country));  // a club coach looks at it
    ASSERT_EQ(port.teamScreens.size(), 1u);
    EXPECT_TRUE(port.boxes.empty());
    EXPECT_EQ(w.nationalCaptain.str(), "Kapitán");

    w.userTeamSlot = 0;
    // The answers are used up in order, so the first press is declined and the second confirmed.
    port.answers = {"Ne", "Ano"};
    EXPECT_FALSE(nationalTeamButton(w, country));
    EXPECT_EQ(w.chosenCountry, "");
    EXPECT_TRUE(nationalTeamButton(w, country));
    EXPECT_EQ(w.chosenCountry, code);
    // One box for each of the two presses before a career; the press during the career added none.
    ASSERT_EQ(port.boxes.size(), 2u);
    EXPECT_EQ(port.boxes[0].title, "Nová kariéra");
    EXPECT_EQ(port.boxes[0].text,
              "Chcete začít novou kariéru za tým " + w.countries[size_t(country)].name.str() + "?");
}

TEST_F(ChooserOnSampleWorld, CoachedNationalTeamKeepsWhatTheScreenChanged) {
    // SetUp has already started a club game, so the world is reset before a game with a national
    // coach takes its place.
    resetWorld();
    test::setUpTestGame(test::sampleWorld(), {.nationalCoach = true});
    World& w = world();
    ScopedScriptedPort port;
    // The screen answers false here, yet its changes to the team must still reach the world.
    port.onTeamScreen = [](Ttym& team, const TeamScreenRequest&) {
        team.captain = team.players[3].name.str();
        team.style = "b";
        return false;
    };
    const int32_t country = countryOf(w.currentLeague.country.str());
    nationalTeamButton(w, country);
    ASSERT_EQ(port.teamScreens.size(), 1u);
    EXPECT_EQ(w.nationalStyle.str(), "b");
    EXPECT_FALSE(w.nationalCaptain.empty());
}

}  // namespace
}  // namespace kvr
