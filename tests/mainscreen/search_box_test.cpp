// The live search box: what it finds as the player types, and its code words.
#include "mainscreen/search_box.h"

#include <gtest/gtest.h>

#include "core/strings.h"
#include "season/season_fixtures.h"
#include "world/formatting.h"

namespace kvr {
namespace {

// Runs the search on the test world and checks the ids, names, order and number of the rows it
// returns. The world is one shared object, so the tests that search begin with searchWorld, which
// loads it and seats the user in slot 1 with id 1. It also sets clubTeamCount to the number of
// team keys, which lets a test tell a country from a club by its id alone. The code words are
// checked without a world.
World& searchWorld() {
    test::loadWorld();
    World& w = world();
    w.clubTeamCount = int32_t(w.teamKeys.size());
    w.userTeamSlot = 1;
    w.leagueTeams[1].id = 1;
    w.currentLeague = w.leagues.at(1);
    return w;
}

TEST(SearchBox, FindsClubsThenCountriesTenAtMostNeverTheUsersOwn) {
    World& w = searchWorld();
    const std::string own = w.teamNames.at(w.teamKeys[1].str());
    // The user's own club name is the text sure to match the user's team, so it shows that the
    // team is left out.
    for (const std::string& text : std::vector<std::string>{"a", "ova", own}) {
        const std::vector<TeamSearchRow> rows = searchResults(w, text);
        EXPECT_LE(rows.size(), kSearchResultRows);
        bool countries = false;
        for (const TeamSearchRow& r : rows) {
            EXPECT_NE(r.id, 1) << text;
            EXPECT_NE(normalizeForSearch(r.name).find(normalizeForSearch(text)), std::string::npos);
            const bool country = r.id >= w.clubTeamCount;
            EXPECT_FALSE(countries && !country) << "a club after a country";
            // Once a country is seen the flag stays set, so a club in a later row fails the check
            // above.
            countries = countries || country;
        }
    }
    // The bound in the loop would also hold for no rows; this asks for a full list.
    EXPECT_EQ(searchResults(w, "a").size(), kSearchResultRows);
    EXPECT_TRUE(searchResults(w, "zzzqqq").empty());
    EXPECT_TRUE(searchResults(w, "").empty());
}

TEST(SearchBox, AccentsAndCaseDoNotMatter) {
    World& w = searchWorld();
    const Tcountry& c = w.countries.front();
    const std::string name = c.name.str();
    auto ids = [&](const std::string& text) {
        std::vector<int32_t> out;
        for (const TeamSearchRow& r : searchResults(w, text)) out.push_back(r.id);
        return out;
    };
    EXPECT_EQ(ids(name), ids(stripDiacritics(name)));
    EXPECT_EQ(ids(name), ids(toUpper(name)));
}

TEST(SearchBox, ANationalCoachDoesNotFindHisOwnCountry) {
    World& w = searchWorld();
    const Tcountry& c = w.countries.front();
    // The league's country already matches here, so the slot number is the sole difference between
    // the two checks below.
    w.currentLeague.country = c.code.str();
    auto hasCountry = [&] {
        for (const TeamSearchRow& r : searchResults(w, c.name.str()))
            if (r.id == c.nationalTeamId) return true;
        return false;
    };
    EXPECT_TRUE(hasCountry());
    w.userTeamSlot = 25;
    EXPECT_FALSE(hasCountry());
}

TEST(SearchBox, CodeWordsAreExact) {
    EXPECT_EQ(searchCodeWord("vexlo"), SearchWord::developer);
    EXPECT_EQ(searchCodeWord("drumpak"), SearchWord::developer);
    EXPECT_EQ(searchCodeWord("VEXLO"), SearchWord::none);
    EXPECT_EQ(searchCodeWord("nahlednisumy"), SearchWord::digest);
    EXPECT_EQ(searchCodeWord("abc"), SearchWord::none);
}

}  // namespace
}  // namespace kvr
