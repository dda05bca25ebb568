// Refusals of outside input show their numbers grouped by thousands, as the game shows every
// number; years and quoted values stay as they are. The tables of the saved game's, the world's,
// the team files', the scenarios' and the definitions' refusals check the same on their own texts.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/error_text.h"
#include "support/grouped_numbers.h"
#include "world/formatting.h"
#include "world/io/list_file.h"
#include "world/io/team_file.h"
#include "world/io/token_stream.h"
#include "world/scenario.h"
#include "world/world_state.h"

namespace kvr::test {
namespace {

TEST(RefusalNumbers, TheCheckFindsWhatIsUngroupedAndLeavesYearsAndQuotesAside) {
    const struct {
        const char* text;
        std::vector<std::string> ungrouped;
    } cases[] = {
        {"Tým x má kapacitu 2000000 mimo 0..1000000", {"2000000", "1000000"}},
        {"Tým x má kapacitu 2,000,000 mimo 0..1,000,000", {}},
        {"položka 12345: 'ab12345' není celé číslo", {"12345"}},
        {"Soubor \"/tmp/kvr_12345/a.tym\": rok dat: hodnota 3000 není v rozmezí 1900 až 2500.", {}},
        {"rok 2300 je mimo 1950..2100; hra stojí 5000 dní", {"5000"}},
        {"znak U+0009 v poli, koeficient 12.3456", {}},
        {"byla uložena v novější verzi KVR (10003), má 1234 bajtů", {"1234"}},
    };
    for (const auto& c : cases) EXPECT_EQ(ungroupedNumbers(c.text), c.ungrouped) << c.text;
}

// A refusal of each kind, each with a number of four digits or more.
TEST(RefusalNumbers, EachKindOfRefusalGroupsItsNumbers) {
    world().baseYear = 2026;
    TScenario tooMany;
    tooMany.folder = "zachrana";
    tooMany.changes.assign(kMaxScenarioChanges + 1, TScenarioChange{"penize", "klub", "1"});
    TScenario lateGoal;
    lateGoal.folder = "zachrana";
    lateGoal.goals.push_back({"penize", "12345678", 5000, false});
    Ttym old;
    old.name = "FK Stary";
    old.players[1].name = "Jan ,Novak";
    old.players[1].age = 100;  // born 1926; with the base year 9999 the age is 8,073
    const std::string oldTeam = encodeTeamFile(old, TeamFileVersion::plain(), 2026);

    const struct {
        const char* name;
        std::function<void()> refuse;
        const char* grouped;  // the number as the refusal shows it
    } cases[] = {
        {"a list's negative count",
         [] {
             TokenReader in(encodeToken(".") + encodeToken("-12345"), "seznam.kvr");
             readStringList(in);
         },
         "-12,345 je záporný"},
        {"a list that ends before its count",
         [] {
             TokenReader in(encodeToken(".") + encodeToken("2000000000") + encodeToken("x"), "seznam.kvr");
             readStringList(in);
         },
         "končí po 1 z 2,000,000,000 položek"},
        {"a team file's age out of range",
         [&] {
             world().baseYear = 9999;
             Ttym t;
             readTeamFileBytes(oldTeam, "stary.tym", 1, false, 0, {}, t);
         },
         "hodnota 8,073 není v rozmezí"},
        {"a text too long to save", [] { encodeToken(std::string(1500, 'a')); },
         "(1,500 znaků, nejvýše 255)"},
        {"a text too long for a team file", [] { encodeTeamField(std::string(1500, 'a')); },
         "(1,500 znaků, nejvýše 223)"},
        {"a scenario of too many changes", [&] { checkScenarioShape(tooMany); },
         "má 1,001 změn, nejvýše 1,000"},
        {"a scenario goal's deadline", [&] { checkScenarioShape(lateGoal); }, "'12345678' 5,000): termín"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = errorText(c.refuse);
        EXPECT_NE(text.find(c.grouped), std::string::npos) << text;
        expectNumbersGrouped(text);
    }
    world().baseYear = 2026;
}

}  // namespace
}  // namespace kvr::test
