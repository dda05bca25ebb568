// The season files of the sample world: the calendar template follows the club competitions'
// definitions and fits every league of the world, the golden balls name real clubs, and the data
// keep the rules the new game and the season rely on.
#include "sample_season.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "competitions/definitions.h"
#include "competitions/national_cup.h"
#include "competitions/registry.h"
#include "core/strings.h"
#include "sample_cups.h"
#include "sample_world.h"
#include "season/new_game.h"
#include "season/season_calendar.h"
#include "support/sample_world.h"
#include "world/io/list_file.h"
#include "world/league.h"

namespace kvr {
namespace {

std::vector<std::string> sampleTemplate() {
    std::vector<std::string> codes;
    for (const auto& c : readDayCodeTemplate(test::sampleWorld() / "update" / "data" / "program.kvr"))
        codes.push_back(c.str());
    return codes;
}

int totalRounds(const TCupInfo& cup) {
    int n = 0;
    for (const TStage& s : cup.stages) n += s.rounds;
    return n;
}

TEST(SampleSeason, TemplateCountsFollowTheDefinitions) {
    const worldgen::SampleWorld model = worldgen::buildSampleWorld(1);
    const std::vector<std::string> codes = sampleTemplate();
    EXPECT_EQ(codes, worldgen::sampleDayCodes(worldgen::sampleClubCups(model)));
    std::map<std::string, int> count, lBeforeSixthP, lxAfterSixthP;
    int p = 0;
    for (const std::string& c : codes) {
        ++count[c];
        if (c == "p") ++p;
        if (c == "l" && p < 6) ++lBeforeSixthP["l"];
        if (c == "lx" && p >= 6) ++lxAfterSixthP["lx"];
    }
    EXPECT_EQ(count["p"], 11);
    EXPECT_EQ(count["l"], 26);
    EXPECT_LE(lBeforeSixthP["l"], 15);
    EXPECT_EQ(count["lx"], 2);
    EXPECT_EQ(lxAfterSixthP["lx"], 2);
    EXPECT_EQ(count["n"], 9);
    EXPECT_EQ(count["r"], 12);
    size_t known = 5;
    for (const TCupInfo& cup : worldgen::sampleClubCups(model)) {
        EXPECT_EQ(count[cup.id.str()], totalRounds(cup)) << cup.id.str();
        ++known;
    }
    EXPECT_EQ(count.size(), known);
}

// Teams a stage takes from a stage of a club competition (its own earlier ones included) have played
// out that stage by then; a day's round is the how-many-th day of its competition.
TEST(SampleSeason, EveryStagePlaysAfterTheStagesItTakesTeamsFrom) {
    const worldgen::SampleWorld model = worldgen::buildSampleWorld(1);
    const std::vector<TCupInfo> cups = worldgen::sampleClubCups(model);
    const std::vector<std::string> codes = sampleTemplate();
    std::map<std::string, std::vector<size_t>> daysOf;  // competition id -> day of each round
    for (size_t d = 0; d < codes.size(); ++d) daysOf[codes[d]].push_back(d);
    auto stageDays = [&](const TCupInfo& cup, size_t stage) {
        size_t first = 0;
        for (size_t s = 0; s < stage; ++s) first += size_t(cup.stages[s].rounds);
        const std::vector<size_t>& days = daysOf[cup.id.str()];
        return std::pair{days.at(first), days.at(first + size_t(cup.stages[stage].rounds) - 1)};
    };
    int checked = 0;
    for (const TCupInfo& cup : cups)
        for (size_t s = 0; s < cup.stages.size(); ++s)
            for (const TQuota& q : cup.stages[s].quotas)
                for (const TCupInfo& source : cups) {
                    if (source.id != q.source) continue;
                    for (size_t t = 0; t < source.stages.size(); ++t) {
                        if (source.stages[t].id != q.kind) continue;
                        EXPECT_LT(stageDays(source, t).second, stageDays(cup, s).first)
                            << cup.id.str() << " " << cup.stages[s].id.str() << " after " << source.id.str()
                            << " " << source.stages[t].id.str();
                        ++checked;
                    }
                }
    EXPECT_GT(checked, 10);
}

// Every league size of the world, also of the larger worlds, gets exactly its rounds.
TEST(SampleSeason, EveryLeagueOfTheWorldGetsItsRounds) {
    std::set<int32_t> sizes;
    for (int scale : {1, 4})
        for (const auto& c : worldgen::buildSampleWorld(scale).countries)
            for (const auto& l : c.leagues) sizes.insert(int32_t(l.clubs.size()));
    const std::vector<Text<3>> days =
        readDayCodeTemplate(test::sampleWorld() / "update" / "data" / "program.kvr");
    for (int32_t clubs : sizes) {
        resetWorld();
        World& w = world();
        w.userTeamSlot = 1;
        w.currentLeague.clubCount = clubs;
        w.currentLeague.cycles = leagueCycles(clubs);
        TCupInfo info;
        buildLeagueCupInfo(w.currentLeague, info);
        w.leagueCup = TCup::Create(w, info);
        w.dayCodeTemplate = days;
        buildSeasonCalendar(w);
        int leagueDays = 0;
        for (const TCalendarDay& d : w.calendar) leagueDays += d.code == "l";
        EXPECT_EQ(leagueDays, leagueRoundCount(w.currentLeague)) << clubs << " clubs";
    }
    EXPECT_GE(sizes.size(), 4u);
    resetWorld();
}

TEST(SampleSeason, GoldenBallsOfTheYearsBeforeNameClubsAndTheirPlayers) {
    const worldgen::SampleWorld model = worldgen::buildSampleWorld(1);
    const std::vector<std::string> items =
        readStringListFile(test::sampleWorld() / "update" / "data" / "zlatemice.kvr").items();
    const size_t years = size_t(worldgen::kGoldenBallYears);
    ASSERT_EQ(items.size(), 4 * years);
    std::map<std::string, const worldgen::SampleClub*> clubs;
    std::set<std::string> countries;
    for (const auto& c : model.countries) {
        countries.insert(c.code);
        for (const auto& l : c.leagues)
            for (const auto& k : l.clubs) clubs[k.key] = &k;
    }
    std::set<std::string> winners;
    for (size_t r = 0; r < years; ++r) {
        EXPECT_EQ(items[4 * r], std::to_string(model.baseYear - int(years) + int(r)));
        if (r == size_t(worldgen::kGoldenBallVacantYear)) {
            EXPECT_EQ(items[4 * r + 1] + items[4 * r + 2] + items[4 * r + 3], "");
            continue;
        }
        ASSERT_TRUE(clubs.count(items[4 * r + 3])) << items[4 * r + 3];
        EXPECT_TRUE(winners.insert(items[4 * r + 3]).second) << "one ball per club";
        const auto& players = clubs[items[4 * r + 3]]->players;
        EXPECT_TRUE(std::any_of(players.begin(), players.end(), [&](const worldgen::SamplePlayer& p) {
            return p.name == items[4 * r + 1] && p.nation == items[4 * r + 2];
        })) << items[4 * r + 1];
        EXPECT_TRUE(countries.count(items[4 * r + 2]));
    }
}

// What the season's set-ups and calendar rely on in the data.
TEST(SampleSeason, HardRulesOfTheWorldData) {
    for (int scale : {1, 4}) {
        SCOPED_TRACE(scale);
        const worldgen::SampleWorld model = worldgen::buildSampleWorld(scale);
        // Club names and short names are unique in the world: rows and slots are matched by them.
        std::set<std::string> names, shortNames;
        auto check = [&](const worldgen::SampleClub& k) {
            EXPECT_TRUE(names.insert(k.name).second) << k.name;
            EXPECT_TRUE(shortNames.insert(k.shortName).second) << k.shortName;
        };
        for (const auto& c : model.countries)
            for (const auto& l : c.leagues)
                for (const auto& k : l.clubs) check(k);
        for (const auto& k : model.otherClubs) check(k);
        // The national-team friendly league of 12 teams is made of countries outside the first region.
        int outside = 0;
        for (const auto& c : model.countries) outside += c.region != model.regions.front().code;
        EXPECT_GE(outside, 12);
    }
    // Tournament years follow the four-year cycle from the base year; qualifications fit the twelve
    // national-team days.
    const worldgen::SampleWorld model = worldgen::buildSampleWorld(1);
    ASSERT_EQ(model.baseYear, 2026);
    const std::map<std::string, int32_t> years = {
        {"ca", 2027}, {"euro", 2028}, {"jeuro", 2029}, {"wc", 2030}};
    for (const auto& [id, year] : years) EXPECT_EQ(cupDefinitionYear(id, model.baseYear), year) << id;
    for (const TCupInfo& cup : worldgen::sampleNationalCups(model)) {
        const std::string id = cup.id.str();
        if (id == "qeuro" || id == "qjeuro") {
            EXPECT_EQ(totalRounds(cup), 12) << id;
        } else if (id.starts_with("q")) {
            EXPECT_LE(totalRounds(cup), 12) << id;
        }
    }
}

}  // namespace
}  // namespace kvr
