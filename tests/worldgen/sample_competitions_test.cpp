// The competitions the generator writes into the sample world: they read back as written, every
// stage can fill, every national cup passes the new game's checks, and the data stay official.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "artwork_names.h"
#include "competition_ids.h"
#include "competitions/competition_fixtures.h"
#include "competitions/cup.h"
#include "competitions/definitions.h"
#include "competitions/national_cup.h"
#include "core/error.h"
#include "core/strings.h"
#include "sample_cups.h"
#include "sample_world.h"
#include "support/sample_world.h"
#include "support/test_isolation.h"
#include "world/io/list_file.h"
#include "world/io/world_loader.h"
#include "world/world_state.h"

namespace kvr {
namespace {

namespace fs = std::filesystem;

// Matches a substring, so a case below may give just the telling part of a message. An empty list
// gives false.
bool mentions(const std::vector<std::string>& problems, const std::string& text) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

// Loads the sample world and both cup sets once for the whole suite; SetUp and TearDown then pair
// lend() with takeBack() around each test.
class SampleCompetitions : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        resetWorld();
        // Has to come first: the loop below picks countries by the leagues they hold.
        official_ = loadWorldDatabase(test::sampleWorld());
        World& w = world();
        for (size_t c = 0; c < w.countries.size(); ++c)
            if (!w.countries[c].leagues.empty()) loadRegionalTeams(test::sampleWorld(), int32_t(c));
        loadExtraTeams(test::sampleWorld());
        for (const auto& id : cupDefinitionIds(test::sampleWorld(), kClubCupSet)) {
            // The entry is added first and filled in place, so clubs_ keeps the order of the ids,
            // which the read-back test relies on when it compares by index.
            clubs_.emplace_back();
            loadClubCupDefinition(w, test::sampleWorld(), id, clubs_.back());
        }
        for (const auto& id : cupDefinitionIds(test::sampleWorld(), kNationalCupSet)) {
            national_.emplace_back();
            loadNationalCupDefinition(w, test::sampleWorld(), id, national_.back());
        }
        // The generator's own model in memory, from which the expected definitions are made.
        model_ = new worldgen::SampleWorld(worldgen::buildSampleWorld(1));
        // Runs last, when the world already holds the leagues and teams loaded above.
        sample_.keep();
    }
    static void TearDownTestSuite() {
        // Statics outlive the suite, so they are emptied by hand; the null pointer keeps a second
        // delete harmless.
        delete model_;
        model_ = nullptr;
        clubs_.clear();
        national_.clear();
        sample_.release();
    }
    void SetUp() override { sample_.lend(); }
    void TearDown() override { sample_.takeBack(); }

    // Static because gtest builds a new fixture object for each test. A change made to them would
    // reach the tests that follow, so a test that edits definitions must work on copies.
    static bool official_;
    static std::vector<TCupInfo> clubs_, national_;
    static worldgen::SampleWorld* model_;
    static test::SuiteWorld sample_;
};

bool SampleCompetitions::official_ = false;
std::vector<TCupInfo> SampleCompetitions::clubs_, SampleCompetitions::national_;
worldgen::SampleWorld* SampleCompetitions::model_ = nullptr;
test::SuiteWorld SampleCompetitions::sample_;

TEST_F(SampleCompetitions, BothSetsReadBackAsWrittenAndPassTheSetCheck) {
    EXPECT_TRUE(official_);
    const std::vector<TCupInfo> clubs = worldgen::sampleClubCups(*model_);
    const std::vector<TCupInfo> national = worldgen::sampleNationalCups(*model_);
    // ASSERT, not EXPECT: the loops index both lists by one counter, and a shorter loaded list
    // would be read past its end.
    ASSERT_EQ(clubs_.size(), clubs.size());
    ASSERT_EQ(national_.size(), national.size());
    for (size_t i = 0; i < clubs.size(); ++i) {
        SCOPED_TRACE(clubs[i].id.str());
        testing::expectSameDefinition(clubs_[i], clubs[i]);
        EXPECT_EQ(clubs_[i].year, 0);
    }
    for (size_t i = 0; i < national.size(); ++i) {
        SCOPED_TRACE(national[i].id.str());
        testing::expectSameDefinition(national_[i], national[i]);
        // A national cup gets its year from its id and the world's base year, while a club cup is
        // expected to keep 0.
        EXPECT_EQ(national_[i].year, cupDefinitionYear(national[i].id.str(), world().baseYear));
    }
    // Compared with an empty list rather than tested with empty(), so that a failure prints the
    // problems found.
    EXPECT_EQ(checkCupDefinitionSet(world(), clubs_, national_), std::vector<std::string>{});
}

TEST_F(SampleCompetitions, EveryNationalCupPassesTheNewGameChecks) {
    const World& w = world();
    std::set<int> homeRules;
    int cups = 0;
    for (const Tcountry& c : w.countries) {
        if (c.leagues.empty()) continue;
        SCOPED_TRACE(c.code.str());
        TCupInfo cup;
        // The cup is built from the country's first league; countries without a league were
        // skipped above, so index 0 exists.
        buildNationalCupInfo(w, test::sampleWorld(), w.leagues[size_t(c.leagues[0])], cup);
        EXPECT_EQ(checkNationalCupInfo(w, c, cup), std::vector<std::string>{});
        EXPECT_EQ(checkCupDefinition(cup), std::vector<std::string>{});
        homeRules.insert(cup.homeRule);
        ++cups;
    }
    // Keeps the test from passing on a world where the loop skipped nearly every country.
    EXPECT_GE(cups, 20);
    // Together the cups must use all three home rules and no other value.
    EXPECT_EQ(homeRules, (std::set<int>{0, 1, 2}));
}

TEST_F(SampleCompetitions, DefinitionsCoverWhatTheSeasonUses) {
    World& w = world();
    // The written return type makes this return a reference into the set instead of a copy. A
    // missing id throws, which fails the test with the id in the message.
    auto find = [](const std::vector<TCupInfo>& set, const std::string& id) -> const TCupInfo& {
        for (const TCupInfo& c : set)
            if (c.id.str() == id) return c;
        throw Error("no " + id);
    };
    const TCupInfo& chl = find(clubs_, "chl");
    for (int s : {0, 1}) {  // two-leg qualifying rounds with their own costs
        EXPECT_EQ(chl.stages[size_t(s)].groups, 0);
        EXPECT_EQ(chl.stages[size_t(s)].rounds, 2);
    }
    EXPECT_TRUE(chl.hasGroupCoeff && chl.hasGroupMoney);
    bool flag = false, pool = false, rank = false, code = false, cup = false, losers = false;
    for (const TCupInfo& c : clubs_)
        for (const TStage& s : c.stages) {
            flag = flag || s.sameCountryRule;
            pool = pool || s.money[4] > 0;
            for (const TQuota& q : s.quotas) {
                // Tells a rank from a code: "25" is short and parses above 0, so it is a rank;
                // "cze" has three characters and counts as a code, as would "0", which doesn't
                // parse above 0.
                const bool numeric = q.kind.length() < 3 && strToIntDef(q.kind.str(), 0) > 0;
                rank = rank || (q.source == "liga" && numeric);
                code = code || (q.source == "liga" && !numeric);
                cup = cup || q.source == "pohar";
                losers = losers || (c.id == "eul" && q.source == "chl");
            }
        }
    // Each flag only ever turns from false to true, so one matching stage or row anywhere in the
    // club cups is enough for it.
    EXPECT_TRUE(flag && pool && rank && code && cup && losers);
    EXPECT_FALSE(chl.stages[2].coeffWin.empty());
    for (const char* id : {"esu", "rsu", "cwc"}) {
        const auto superCup = TCup::Create(w, find(clubs_, id));
        EXPECT_TRUE(superCup->isSuperCup());
        EXPECT_FALSE(superCup->info.hostVenues.empty()) << id;
    }
    EXPECT_EQ(find(national_, "qeuro").stages.size(), 2u);
}

TEST_F(SampleCompetitions, BrokenSetsAreCaught) {
    // A problem lies in the set whose file the new game names; one of a country's candidates names
    // the country, whose regional teams a scenario may bring.
    struct Case {
        const char* name;
        // Gets the case's own copies of both sets and breaks them in place.
        std::function<void(std::vector<TCupInfo>& clubs, std::vector<TCupInfo>& national)> change;
        const char* problem;
        // A case that leaves out the last two fields expects a problem in the club set that names
        // no country.
        bool national = false;
        const char* country = "";
    };
    // Returns a reference so that the edit lands in the copied set; at() throws if the stage
    // doesn't exist.
    auto stageOf = [](std::vector<TCupInfo>& set, const std::string& id, size_t s) -> TStage& {
        for (TCupInfo& c : set)
            if (c.id.str() == id) return c.stages.at(s);
        throw Error("no " + id);
    };
    auto cupOf = [](std::vector<TCupInfo>& set, const std::string& id) -> TCupInfo& {
        for (TCupInfo& c : set)
            if (c.id.str() == id) return c;
        throw Error("no " + id);
    };
    // The expected texts carry the numbers each change leads to. Rank 25 lies outside 1..19;
    // asking for 6 losers where 4 leave path 0 reports both figures; 9 rounds are reported against
    // the 12 required. The rotation moves the first club cup to the end, so "eul" leads the set
    // and its id doesn't begin with c.
    const Case cases[] = {
        {"holder not a club", [&](auto& c, auto&) { cupOf(c, "chl").holderKey = "nikdo"; },
         "Soutěž Liga hvězd: obhájce 'nikdo' není klub"},
        {"rank no country holds", [&](auto& c, auto&) { stageOf(c, "ecl", 0).quotas[0].kind = "25"; },
         "řádek 'liga/25': pořadí '25' nemá žádná země (pořadí jsou 1..19)"},
        {"first club competition", [&](auto& c, auto&) { std::rotate(c.begin(), c.begin() + 1, c.end()); },
         "První klubová soutěž Kontinentální pohár má id 'eul', musí mít id začínající na c"},
        {"super cup hosted by a club",
         [&](auto& c, auto&) { cupOf(c, "esu").hostCountry = cupOf(c, "eul").hostCountry; },
         "Soutěž Superpohár hvězd: hostitel"},
        {"too many places for one rank", [&](auto& c, auto&) { stageOf(c, "chl", 2).quotas[2].count = 12; },
         "Země Norsko má pro evropské poháry klubů: 6, může jich být potřeba 14", false, "NOR"},
        {"more losers wanted than leave", [&](auto& c, auto&) { stageOf(c, "ecl", 1).quotas[1].count = 6; },
         "Soutěž Kontinentální pohár, fáze Předkolo: z cesty 0 odchází poražených: 4, řádky jich chtějí 6"},
        {"short European qualification", [&](auto&, auto& n) { stageOf(n, "qjeuro", 0).rounds = 9; },
         "Soutěž Kvalifikace kontinentu U21 musí mít 12 kol, má 9 kol", true},
        {"no spare for a host", [&](auto&, auto& n) { stageOf(n, "qna", 0).quotas.pop_back(); },
         "Při hostiteli Mexiko se fáze Skupina soutěže Kvalifikace MS (Severní Amerika) nenaplní (2 z 3 "
         "týmů)",
         true},
        {"a European team outside the European group",
         [&](auto&, auto& n) {
             TStage& s = stageOf(n, "qaf", 0);
             // The new row brings one team, so teamCount goes up by one with it; otherwise the
             // stage's total would no longer agree with its rows.
             s.quotas.insert(s.quotas.begin(), testing::quota("repre", "cze", 1));
             ++s.teamCount;
         },
         "Země Česko může hrát soutěž Kvalifikace MS (Afrika) i podle pořadí v soutěži Kvalifikace MS "
         "(Evropa)",
         true},
        {"ranking rows outside the European world-cup group",
         [&](auto&, auto& n) { stageOf(n, "qna", 0).quotas[0].kind = "top"; },
         "řádek 'repre/top' patří jen do soutěže Kvalifikace MS (Evropa)", true},
        {"tie of one leg in a qualification", [&](auto&, auto& n) { stageOf(n, "qas", 0).rounds = 1; },
         "Soutěž Kvalifikace MS (Asie), fáze Baráž: vyřazovací fáze kvalifikace musí mít 2 kola, má 1 kolo",
         true},
    };
    for (const Case& c : cases) {
        // Fresh copies for each case, so that one break can't hide or cause a problem in the next,
        // nor reach the shared sets.
        std::vector<TCupInfo> clubs = clubs_, national = national_;
        c.change(clubs, national);
        const std::vector<std::string> problems = checkCupDefinitionSet(world(), clubs, national);
        EXPECT_TRUE(mentions(problems, c.problem)) << c.name << ": " << ::testing::PrintToString(problems);
        // The same sets checked again in the form that also tells which set and country a problem
        // belongs to.
        for (const CupSetProblem& p : cupDefinitionSetProblems(world(), clubs, national)) {
            // One change may raise further problems; only those with the expected text are held to
            // the case's set and country.
            if (p.text.find(c.problem) == std::string::npos) continue;
            EXPECT_EQ(p.national, c.national) << c.name;
            // A negative index means no country and is compared as an empty code, so it must be
            // tested before the lookup.
            EXPECT_EQ(p.country < 0 ? "" : world().countries.at(size_t(p.country)).code.str(), c.country)
                << c.name;
        }
    }
}

TEST_F(SampleCompetitions, IconsFollowTheDefinitions) {
    // The order matters, as the lists are compared element by element: built-in ids, then club
    // cups, then national cups. A cup added to the definitions without an entry at the same place
    // in kCompetitionIds fails here.
    std::vector<std::string> ids(worldgen::kBuiltInCompetitionIds.begin(),
                                 worldgen::kBuiltInCompetitionIds.end());
    for (const auto& id : cupDefinitionIds(test::sampleWorld(), kClubCupSet)) ids.push_back(id);
    for (const auto& id : cupDefinitionIds(test::sampleWorld(), kNationalCupSet)) ids.push_back(id);
    EXPECT_EQ(ids,
              std::vector<std::string>(worldgen::kCompetitionIds.begin(), worldgen::kCompetitionIds.end()));
    // The limit holds for club cups only; national ids such as "qjeuro" are longer.
    for (const TCupInfo& c : clubs_) EXPECT_LE(c.id.length(), 3u);
}

}  // namespace
}  // namespace kvr
