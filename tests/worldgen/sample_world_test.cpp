#include "sample_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "core/cp1250.h"
#include "season/new_game.h"
#include "season/season_fixtures.h"
#include "world/lineup.h"
#include "world/lookups.h"
#include "world/strength.h"
#include "world/team_store.h"

namespace kvr {
namespace {

// Deals find a player by his stored name (cut to 40 characters), the first match in his squad.
TEST(SampleWorld, NoTwoPlayersOfAClubShareAStoredName) {
    for (int scale : {1, 4}) {
        const worldgen::SampleWorld world = worldgen::buildSampleWorld(scale);
        size_t clubs = 0;
        auto check = [&](const worldgen::SampleClub& club) {
            ++clubs;
            std::set<std::string> names;
            for (const worldgen::SamplePlayer& p : club.players)
                EXPECT_TRUE(names.insert(utf8Left(p.name, 40)).second) << club.key << ": " << p.name;
        };
        for (const auto& country : world.countries)
            for (const auto& league : country.leagues)
                for (const auto& club : league.clubs) check(club);
        for (const auto& club : world.otherClubs) check(club);
        EXPECT_GT(clubs, scale == 1 ? 400u : 1000u);
    }
}

// A country's youth ceiling ("$max_dorost") is a skill its new players may reach: near its top league's
// mean skill, so the best clubs' youth keep their level, and higher the stronger the country.
TEST(SampleWorld, YouthCeilingsFollowTheTopLeagues) {
    const worldgen::SampleWorld world = worldgen::buildSampleWorld(1);
    std::vector<std::pair<double, int>> countries;  // top league's mean skill, ceiling
    for (const auto& country : world.countries) {
        if (country.leagues.empty()) continue;
        int ceiling = 0;
        for (const std::string& setting : country.leagues[0].settings)
            if (setting.starts_with("$max_dorost=")) ceiling = std::stoi(setting.substr(12));
        double sum = 0;
        int players = 0;
        for (const auto& club : country.leagues[0].clubs)
            for (const worldgen::SamplePlayer& p : club.players) sum += (p.fs + p.ts) / 2.0, ++players;
        const double mean = sum / players;
        EXPECT_GE(ceiling, mean - 8) << country.code;
        EXPECT_LE(ceiling, mean + 2) << country.code;
        countries.emplace_back(mean, ceiling);
    }
    std::sort(countries.begin(), countries.end());
    for (size_t i = 1; i < countries.size(); ++i) EXPECT_LE(countries[i - 1].second, countries[i].second);
    EXPECT_GT(countries.size(), 10u);
}

// Every country with a second division has reserve teams there: a first-league club's key with
// "-2", its name with " B", after the division's own clubs (its national-cup row takes those).
TEST(SampleWorld, ReserveTeamsPlayInTheSecondDivisionBelowTheirClubs) {
    for (int scale : {1, 4}) {
        const worldgen::SampleWorld world = worldgen::buildSampleWorld(scale);
        int countries = 0;
        for (const auto& country : world.countries) {
            if (country.leagues.size() < 2) continue;
            ++countries;
            const auto& top = country.leagues[0].clubs;
            const auto& second = country.leagues[1].clubs;
            int reserves = 0;
            for (size_t i = 0; i < second.size(); ++i) {
                const worldgen::SampleClub& b = second[i];
                if (!b.key.ends_with("-2")) {
                    EXPECT_EQ(reserves, 0) << b.key << ": a club after the reserve teams";
                    continue;
                }
                ++reserves;
                const auto a = std::find_if(top.begin(), top.end(), [&](const worldgen::SampleClub& k) {
                    return k.key + "-2" == b.key;
                });
                ASSERT_NE(a, top.end()) << b.key;
                EXPECT_EQ(b.name, a->name + " B");
                EXPECT_EQ(b.shortName, a->shortName + " B");
                EXPECT_LE(b.key.size(), 20u);
                EXPECT_LE(utf8Length(b.name), 40u);
                EXPECT_LE(utf8Length(b.shortName), 20u);
                EXPECT_GE(b.players.size(), 21u);
            }
            EXPECT_EQ(reserves, 2) << country.code;
        }
        EXPECT_GE(countries, 3);
    }
}

// The best players are spread below the ceiling as the rest are spread: a handful at most reach 50
// in both skills or share the top value, and the best hundred span several skill points.
TEST(SampleWorld, TheBestPlayersSpreadBelowTheCeiling) {
    const worldgen::SampleWorld world = worldgen::buildSampleWorld(1);
    std::vector<int> sums;  // fs + ts of every league player
    int atCeiling = 0;
    int32_t topValue = 0;
    int atTopValue = 0;
    for (const auto& country : world.countries)
        for (const auto& league : country.leagues)
            for (const auto& club : league.clubs)
                for (const worldgen::SamplePlayer& p : club.players) {
                    EXPECT_LE(std::max(p.fs, p.ts), 50) << p.name;
                    sums.push_back(p.fs + p.ts);
                    atCeiling += p.fs == 50 && p.ts == 50;
                    const int32_t value = playerValue(league.level, float(p.fs), float(p.ts));
                    if (value > topValue) topValue = value, atTopValue = 0;
                    atTopValue += value == topValue;
                }
    EXPECT_LE(atCeiling, 5);
    EXPECT_LE(atTopValue, 5) << topValue;
    std::sort(sums.rbegin(), sums.rend());
    ASSERT_GE(sums.size(), 100u);
    // Several skill points of the mean skill between the best and the hundredth best.
    EXPECT_GE(sums[0] - sums[99], 2 * 3) << sums[0] << " .. " << sums[99];
    // And the strongest are strong: the ceiling is nearly reached.
    EXPECT_GE(sums[0], 96);
}

// Every first league has a club of a neighbour, of each confederation alike: shown with that country
// (its second country) and fielding mostly its players. So do the guests of the English and German
// leagues, clubs of their own country. Nowhere else does a club come from another country.
TEST(SampleWorld, FirstLeaguesHaveClubsOfTheirNeighbours) {
    const worldgen::SampleWorld world = worldgen::buildSampleWorld(1);
    auto regionOf = [&](const std::string& code) {
        for (const auto& c : world.countries)
            if (c.code == code) return c.region;
        return std::string("?");
    };
    std::map<std::string, std::set<std::string>> neighbours, guests;
    for (const auto& country : world.countries)
        for (size_t d = 0; d < country.leagues.size(); ++d)
            for (const worldgen::SampleClub& club : country.leagues[d].clubs) {
                const std::string shown = club.altCountry.empty() ? club.country : club.altCountry;
                if (shown == country.code) continue;
                SCOPED_TRACE(club.key);
                EXPECT_EQ(d, 0u);
                EXPECT_EQ(regionOf(shown), country.region);
                const auto own =
                    std::count_if(club.players.begin(), club.players.end(),
                                  [&](const worldgen::SamplePlayer& p) { return p.nation == shown; });
                EXPECT_GT(2 * size_t(own), club.players.size()) << shown;
                (club.altCountry.empty() ? guests : neighbours)[country.code].insert(shown);
                if (!club.altCountry.empty()) {
                    EXPECT_EQ(club.country, country.code);
                }
            }
    using Set = std::set<std::string>;
    const std::pair<const char*, Set> expected[] = {
        {"CZE", {"SVK"}}, {"POR", {"ESP"}}, {"ESP", {"POR"}}, {"SWE", {"NOR"}},
        {"BRA", {"URU"}}, {"MEX", {"USA"}}, {"JPN", {"KOR"}}, {"EGY", {"NGA"}},
    };
    for (const auto& [league, countries] : expected) EXPECT_EQ(neighbours[league], countries) << league;
    EXPECT_EQ(guests, (std::map<std::string, Set>{{"ENG", {"SCO"}}, {"GER", {"AUT"}}}));
    size_t withLeagues = 0;
    for (const auto& country : world.countries) withLeagues += !country.leagues.empty();
    EXPECT_EQ(neighbours.size(), withLeagues);
}

// A new career opens on the squads the game's own automatic line-up picks: the best goalkeeper in
// goal, the best of each line in the eleven and on the bench, reserves best first, no filler made.
// The shipped team files are arranged so, and the new game leaves them as they are.
TEST(SampleWorld, ANewCareerStartsOnTheAutomaticLineups) {
    test::FixedClock clock;
    test::loadWorld();
    World& w = world();
    const Tliga& cze1 = w.leagues[size_t(leagueIndexByCode("cze1"))];
    setUpWorld(w, cze1.clubs.at(1).key.str(), test::newGameOptions());
    // Among players of one line with equal sums the automatic line-up may swap them: compare what it
    // chooses by, the line and the skill sum of each slot.
    auto choice = [](const Ttym& t) {
        std::vector<std::pair<int32_t, int32_t>> slots;
        for (int s = 1; s <= kSquadSize; ++s)
            slots.emplace_back(
                t.players[size_t(s)].name.empty() ? -1 : playerPositionIndex(t.players[size_t(s)]),
                playerSkillSum(t.players[size_t(s)]));
        return slots;
    };
    int clubs = 0;
    for (size_t l = 1; l < w.leagues.size(); ++l)
        for (int32_t r = 1; r <= w.leagues[l].clubCount; ++r) {
            Ttym team;
            findTeam(w.leagues[l].clubs.at(size_t(r)).key.str(), team);
            Ttym arranged = team;
            autoLineup(arranged);
            EXPECT_EQ(choice(arranged), choice(team)) << team.key.str();
            ++clubs;
        }
    EXPECT_GT(clubs, 400);
}

}  // namespace
}  // namespace kvr
