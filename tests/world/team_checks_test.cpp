// The one check of a team record: every value at and beyond its bound, on a club of the sample world,
// and every text one the saved game can write.
#include "world/team_checks.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/strings.h"
#include "support/grouped_numbers.h"
#include "support/sample_world.h"
#include "support/test_isolation.h"
#include "world/io/world_loader.h"
#include "world/world_state.h"

namespace kvr {
namespace {

// Loads the sample world once for the whole suite and lends it to each test between SetUp and
// TearDown. The tests therefore share one world: they read it through a const reference and make
// their changes on copies from club().
class TeamRecordCheck : public ::testing::Test {
  protected:
    // The reset comes first so that nothing an earlier suite left in the global world mixes with
    // the sample data. keep() follows the load because the loaded state is what the tests are to
    // be lent.
    static void SetUpTestSuite() {
        resetWorld();
        loadWorldDatabase(test::sampleWorld());
        sample_.keep();
    }
    static void TearDownTestSuite() { sample_.release(); }
    void SetUp() override { sample_.lend(); }
    void TearDown() override { sample_.takeBack(); }

    // Takes the key of one club from its league and looks that key up in the team store. The
    // record is returned by value, so a case can spoil it without touching the stored team. A
    // missing league, club or key makes at() throw instead of giving the cases an empty team.
    static Ttym club() {
        const World& w = world();
        return w.teamStore.at(w.leagues.at(1).clubs.at(1).key.str())->team();
    }

    static test::SuiteWorld sample_;
};

// The static member is declared without inline in the class, so it needs this single definition to
// link.
test::SuiteWorld TeamRecordCheck::sample_;

// An empty result means the record is accepted. Dereferencing found in the message is fine here,
// because gtest evaluates the streamed values only when the expectation fails, and then found
// holds a text.
TEST_F(TeamRecordCheck, EveryTeamOfTheSampleWorldPasses) {
    const World& w = world();
    for (const auto& [key, stored] : w.teamStore) {
        const auto found = teamRecordProblem(w, stored->team(), TeamPlace::store);
        EXPECT_FALSE(found) << key << ": " << *found;
    }
}

TEST_F(TeamRecordCheck, EachValueIsHeldToItsRange) {
    // One row makes one change to a good club. The message is only a fragment to be found in the
    // full text, so it may stop before the limits. Rows that name no place are checked as stored
    // teams.
    struct Case {
        const char* name;
        std::function<void(Ttym&)> change;
        const char* message;  // empty: the value is still inside its range
        TeamPlace place = TeamPlace::store;
    };
    const Case cases[] = {
        {"capacityTop", [](Ttym& t) { t.capacity = kTeamCapacityLimit; }, ""},
        {"capacityAbove", [](Ttym& t) { t.capacity = kTeamCapacityLimit + 1; },
         "má kapacitu 1,000,001 mimo 0..1,000,000"},
        {"capacityNegative", [](Ttym& t) { t.capacity = -1; }, "má kapacitu -1"},
        {"fundNegative", [](Ttym& t) { t.stadiumFund = -1; }, "má fond stadionu -1"},
        {"moneyTop", [](Ttym& t) { t.money = kTeamMoneyLimit; }, ""},
        {"moneyBelow", [](Ttym& t) { t.money = -kTeamMoneyLimit - 1; }, "na kontě"},
        {"cupShare", [](Ttym& t) { t.cupShare = INT64_MAX; }, "podíl z pohárových prémií"},
        {"financeLine", [](Ttym& t) { t.finance[7] = INT64_MIN; }, "ve finančním řádku 8"},
        {"skillTop", [](Ttym& t) { t.players[1].fs = 50; }, ""},
        {"skillAbove", [](Ttym& t) { t.players[1].ts = 51; }, "má dovednost 51 mimo 0..50"},
        {"skillNegative", [](Ttym& t) { t.players[2].fs = -1; }, "má dovednost -1"},
        {"playerLevel", [](Ttym& t) { t.players[1].level = 4; }, "má úroveň 4 mimo 0..3"},
        // A loan within the league is a slot's code: a stored club's player has none.
        {"loanValue", [](Ttym& t) { t.players[1].value = -24; }, "", TeamPlace::leagueSlot},
        {"valueBelow", [](Ttym& t) { t.players[1].value = -25; }, "má hodnotu -25 mimo -24..",
         TeamPlace::leagueSlot},
        {"storedLoanValue", [](Ttym& t) { t.players[1].value = -1; }, "má hodnotu -1 mimo 0..1,000,000,000"},
        {"salary", [](Ttym& t) { t.players[1].salary = -1; }, "má plat -1"},
        // A league's club prices a player with a market value by his level every day; a stored one
        // is priced by its league when it is fetched.
        {"slotPricedAtLevel0", [](Ttym& t) { t.players[1].level = 0, t.players[1].value = 100'000; },
         "má úroveň 0, ale hra mu každý den počítá hodnotu z úrovně 1..3", TeamPlace::leagueSlot},
        {"storedAtLevel0", [](Ttym& t) { t.players[1].level = 0, t.players[1].value = 100'000; }, ""},
        {"valueGrowthTop",
         [](Ttym& t) { t.players[1].valueRounds = 39, t.players[1].valueStep = 20'000'000; }, ""},
        // The day's value would pass a price's limit, or 32 bits.
        {"valueRoundsAbove", [](Ttym& t) { t.players[1].valueRounds = 40; },
         "má růst hodnoty 40 kol po 0 €, smí mít 0..39 kol po 0..20,000,000 €"},
        {"valueStepAbove", [](Ttym& t) { t.players[1].valueStep = INT32_MAX; },
         "má růst hodnoty 0 kol po 2,147,483,647 €"},
        {"levelTop", [](Ttym& t) { t.level = kHighestTeamLevel; }, ""},
        {"levelAbove", [](Ttym& t) { t.level = 100; }, "má úroveň 100 mimo 0..99"},
        {"levelNegative", [](Ttym& t) { t.level = -1; }, "má úroveň -1"},
        {"pitchTop", [](Ttym& t) { t.pitch = 10, t.facilities = 10; }, ""},
        {"pitchAbove", [](Ttym& t) { t.pitch = 11; }, "má kvalitu trávníku 11 mimo 0..10"},
        {"facilitiesNegative", [](Ttym& t) { t.facilities = -1; }, "má vybavení stadionu -1"},
        {"unknownCountry", [](Ttym& t) { t.country = "XYZ"; }, "má zemi 'XYZ', která není mezi zeměmi"},
        {"unknownSecondCountry", [](Ttym& t) { t.altCountry = "XYZ"; }, "má druhou zemi 'XYZ'"},
        {"unknownNationality", [](Ttym& t) { t.players[5].nation = "QQQ"; }, "má národnost 'QQQ'"},
        {"unknownPosition", [](Ttym& t) { t.players[5].position = "G"; }, "má pozici 'G' mimo B, O, Z, U"},
        {"accents", [](Ttym& t) { t.name = "Žluťoučký kůň", t.players[1].name = "Ďáblík ,Ťuk"; }, ""},
        {"controlInTheName", [](Ttym& t) { t.name = "A\tB"; }, "má v poli název ('A?B') znak U+0009"},
        {"notInTheCodePage", [](Ttym& t) { t.stadiumName = "Aréna \u263A"; }, "v poli stadion"},
        {"controlInAPlayer", [](Ttym& t) { t.players[3].name = "Jan ,\x01"; }, "v poli jméno hráče"},
        {"controlInACareer", [](Ttym& t) { t.players[3].career.push_back({"\x1f"}); }, "kariéra hráče"},
        {"controlInASale", [](Ttym& t) { t.sales[2].player = "\n"; }, "v poli jednání"},
        {"freeSlotIgnored", [](Ttym& t) { t.players[30] = Thrac{}, t.players[30].fs = 99; }, ""},
    };
    const World& w = world();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each row keeps the changes from adding up; otherwise the first bad
        // value could hide the result of the later rows.
        Ttym team = club();
        c.change(team);
        const auto found = teamRecordProblem(w, team, c.place);
        // Rows with an empty message expect no problem at all, and the continue keeps them away
        // from the assertion below, which demands one.
        if (*c.message == '\0') {
            EXPECT_FALSE(found) << *found;
            continue;
        }
        // Has to be an ASSERT: the lines below dereference found. A failure here also ends the
        // test, so later rows are not run.
        ASSERT_TRUE(found);
        EXPECT_NE(found->find(c.message), std::string::npos) << *found;
        // The team by its name; by its key, quoted, where the name is what is wrong.
        const bool badName = std::string(c.name) == "controlInTheName";
        // The spaces around the name make sure it stands as a separate word. For controlInTheName
        // the raw name holds a tab, which the message shows as 'A?B', so searching for the name
        // itself would miss.
        EXPECT_NE(found->find(badName ? quotedValue(team.key.str()) : " " + team.name.str() + " "),
                  std::string::npos)
            << *found;
        // Reached only by refused rows; the expected fragments above show the grouping, as in
        // 1,000,001.
        test::expectNumbersGrouped(*found);
    }
}

}  // namespace
}  // namespace kvr
