/*
 * Checks what the end of a season does to the stadium fund, the expected places, the season goal
 * and the autosaves. The fixture tests edit the shared running world in place, call one season-end
 * function and compare the teams with values copied beforehand. Questions to the user go through a
 * scripted port, which supplies the answers and records the boxes shown. The last test does
 * without the fixture: it plays whole careers into a temporary folder and looks at the files and
 * messages they leave.
 */
#include "season/season_end.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "season/daily_upkeep.h"
#include "season/job_change.h"
#include "season/new_season.h"
#include "season_end_fixtures.h"
#include "season_fixtures.h"
#include "support/career_run.h"
#include "support/temp_folder.h"
#include "world/formatting.h"
#include "world/money.h"
#include "world/scripted_ui_port.h"

namespace kvr {
namespace {

namespace fs = std::filesystem;

// The tests change teams and names of the one global world, so it is loaded before each test and
// reset after it; otherwise one test's edits would reach the next.
class SeasonEnd : public ::testing::Test {
  protected:
    void SetUp() override { test::loadSeasonEndWorld(); }
    void TearDown() override { resetWorld(); }
};

// The stadium fund is the club's own money set aside: paying into it and taking it back (at the
// fund question, at a job change) move no season line; the seats built from it are booked on the
// stadium line, once. Through every step the account with the fund moves exactly with the lines.
TEST_F(SeasonEnd, TheStadiumLineBooksTheSeatsBuiltFromTheFundOnce) {
    World& w = world();
    ScopedScriptedPort port;
    // Both are references into the world, so the steps below change what they show. A step that
    // resized leagueTeams would leave them dangling.
    Ttym& user = w.leagueTeams[1];
    Ttym& club = w.leagueTeams[2];
    user.stadiumFund = club.stadiumFund = 0;
    // Sums over the whole finance array, so a booking on a line this test does not name still
    // shows up. Two wrong bookings that cancel each other out would not.
    auto lines = [](const Ttym& t) {
        int64_t sum = 0;
        for (int64_t line : t.finance) sum += line;
        return sum;
    };
    // One building step in the money of this league. The payments are multiples of it: 120000 /
    // 40000 gives the user 3 steps, 80000 / 40000 gives the club 2.
    const int64_t step = scaleByLeague(40000);
    const int32_t userSeats = user.capacity, clubSeats = club.capacity;
    // The order of the rows matters, because each step works on the fund the one before it left.
    // The lambdas capture by reference and do nothing until run() is called in the loop.
    const struct {
        const char* what;
        std::function<void()> run;
        int64_t userMoney, clubMoney;  // account changes of the step
        int64_t userLine, clubLine;    // stadium line changes of the step
    } steps[] = {
        {"payment", [&] { payIntoStadiumFund(user, 120000), payIntoStadiumFund(club, 80000); }, -3 * step,
         -2 * step, 0, 0},
        {"seats built", [&] { buildStadiumStep(w); }, 0, 0, -step, -step},
        {"fund question", [&] { port.answers = {"Ne"}, askAboutStadiumFund(w); }, 2 * step, 0, 0, 0},
        {"job change", [&] { handOverToComputer(w, 2); }, 0, step, 0, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        // These are copies taken before run(), since user and club themselves change during the
        // step.
        const int64_t userMoney = user.money, clubMoney = club.money;
        const int64_t userWealth = moneyWithStadiumFund(user), clubWealth = moneyWithStadiumFund(club);
        const int64_t userLines = lines(user), clubLines = lines(club);
        const int64_t userStadium = user.finance[financeStadium], clubStadium = club.finance[financeStadium];
        s.run();
        EXPECT_EQ(user.money - userMoney, s.userMoney);
        EXPECT_EQ(club.money - clubMoney, s.clubMoney);
        EXPECT_EQ(user.finance[financeStadium] - userStadium, s.userLine);
        EXPECT_EQ(club.finance[financeStadium] - clubStadium, s.clubLine);
        // No other line moves, and the account with the fund moves with the lines.
        EXPECT_EQ(lines(user) - userLines, s.userLine);
        EXPECT_EQ(lines(club) - clubLines, s.clubLine);
        // At the payment the account loses 3 steps and the fund gains 3, so both sides are 0; at
        // the building both are -1 step.
        EXPECT_EQ(moneyWithStadiumFund(user) - userWealth, lines(user) - userLines);
        EXPECT_EQ(moneyWithStadiumFund(club) - clubWealth, lines(club) - clubLines);
    }
    EXPECT_EQ(user.stadiumFund, 0);
    EXPECT_EQ(club.stadiumFund, 0);
    EXPECT_EQ(user.capacity, userSeats + 500);
    EXPECT_EQ(club.capacity, clubSeats + 500);
}

// The question names at most 400000 for 5000 seats, even with 1000000 in the fund. 30000 is below
// the 40000 of one step, so it offers 0 seats while still naming the 30000. A refusal returns the
// whole fund, not just the part above 400000.
TEST_F(SeasonEnd, TheStadiumFundQuestionOffersWhatTheSummerCanBuild) {
    World& w = world();
    ScopedScriptedPort port;
    Ttym& user = w.leagueTeams[1];
    const struct {
        int32_t fund;
        const char* answer;
        int32_t seats, building;
        bool returned;
    } cases[] = {{1000000, "Ne", 5000, 400000, true},
                 {30000, "Ano", 0, 30000, false},
                 {400000, "Ano", 5000, 400000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fund);
        // The port serves all cases and collects boxes, so they are cleared before each question
        // to make the count of one meaningful.
        port.boxes.clear();
        port.answers = {c.answer};
        user.stadiumFund = c.fund;
        const int64_t money = user.money;
        askAboutStadiumFund(w);
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_EQ(port.boxes[0].title, "Peníze na stadion");
        EXPECT_EQ(port.boxes[0].text,
                  "Máte " + formatInt64(scaleByLeague(c.fund)) +
                      "€ ve fondu na stavbu stadionu. Pokud je tam ponecháte, postaví se přes "
                      "letní pauzu " +
                      std::to_string(c.seats) + " míst (" + formatInt64(scaleByLeague(c.building)) +
                      "€). Chcete peníze na stavbu použít?");
        EXPECT_EQ(port.boxes[0].button1, "Ano");
        EXPECT_EQ(port.boxes[0].button2, "Ne");
        EXPECT_EQ(user.money, money + (c.returned ? scaleByLeague(c.fund) : 0));
        EXPECT_EQ(user.stadiumFund, c.returned ? 0 : c.fund);
    }
    port.boxes.clear();
    user.stadiumFund = 0;
    askAboutStadiumFund(w);
    EXPECT_TRUE(port.boxes.empty());
}

TEST_F(SeasonEnd, ExpectedPlacesGoByStrengthAndEqualsKeepTheirSlotOrder) {
    World& w = world();
    w.leagueTeams[5] = w.leagueTeams[3];  // two equal teams: slot 3 stays ahead of slot 5
    // The assignment copied the key too; without a new one two slots would carry the same key.
    w.leagueTeams[5].key = "kopie";
    setExpectedPlaces(w);
    const int32_t n = w.currentLeague.clubCount;
    // Turns slot to place into place to slot. Entry 0 stays unused as places start at 1, and each
    // place must lie in 1..n or the write leaves the vector.
    std::vector<int32_t> bySlot(size_t(n) + 1);
    for (int32_t s = 1; s <= n; ++s) bySlot[size_t(w.leagueTeams[size_t(s)].predictedPosition)] = s;
    // Comparing neighbours is enough to prove the whole order. Equal strengths pass here, so the
    // tie is checked separately below.
    for (int32_t p = 1; p < n; ++p)
        EXPECT_GE(teamStrength(w.leagueTeams[size_t(bySlot[size_t(p)])]),
                  teamStrength(w.leagueTeams[size_t(bySlot[size_t(p + 1)])]));
    EXPECT_EQ(w.leagueTeams[5].predictedPosition, w.leagueTeams[3].predictedPosition + 1);
}

TEST_F(SeasonEnd, AReserveTeamExpectedToGoUpAimsForTheTopPlacesInstead) {
    test::loadSeasonEndWorld({"cze2", 1});
    World& w = world();
    w.leagueTeams[1].predictedPosition = 3;
    setSeasonGoal(w);
    EXPECT_EQ(w.seasons[1].goal.code, 2);
    EXPECT_EQ(w.inbox.front(), "Cíl v lize: Postup do vyšší soutěže");
    // Only the name in the directory changes, the predicted place stays 3, so the different goal
    // comes from the " B" ending alone.
    w.teamNames[w.leagueTeams[1].key.str()] += " B";
    setSeasonGoal(w);
    EXPECT_EQ(w.seasons[1].goal.code, 3);
    EXPECT_EQ(w.seasons[1].goal.expectedPosition, 3);
    EXPECT_EQ(w.inbox.front(), "Cíl v lize: Přední příčky tabulky");
}

// Batch simulation keeps one season-end autosave per season and overwrites the season-start one;
// a save that fails is reported and the season's end goes on.
TEST(SeasonEndSaves, OnePerSeasonInBatchSimulationAndAFailureIsOnlyReported) {
    test::FixedClock clock;
    test::TempFolder folder("season_end_saves");
    ScopedScriptedPort port;
    test::CareerPlan plan;
    plan.world = test::sampleWorld();
    // The world is loaded here just to read the key of a club for the plan.
    resetWorld();
    loadWorldDatabase(plan.world);
    plan.key = world().leagues[1].clubs[6].key.str();
    plan.seasons = 3;
    plan.userFolder = folder.path();
    test::CareerResult r = test::runCareer(plan, port);
    // A plan of 3 seasons passes 2 season ends, which gives the autosaves numbered 0 and 1.
    EXPECT_EQ(r.seasonEnds, 2);
    const fs::path saves = folder.path() / "savegames";
    EXPECT_TRUE(fs::is_regular_file(saves / "autosave_konec_sezony0.svc"));
    EXPECT_TRUE(fs::is_regular_file(saves / "autosave_konec_sezony1.svc"));
    EXPECT_TRUE(fs::is_regular_file(saves / "autosave_zacatek_sezony.svc"));
    EXPECT_FALSE(fs::exists(saves / "autosave_konec_sezony.svc"));

    // A user folder that is a file: nothing can be saved there.
    const fs::path blocked = folder.path() / "soubor";
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // career starts.
    std::ofstream(blocked) << "x";
    plan.userFolder = blocked;
    plan.seasons = 2;
    // Drops the messages of the first run so that only failures of the blocked one are counted.
    port.boxes.clear();
    r = test::runCareer(plan, port);
    EXPECT_EQ(r.seasonEnds, 1);
    EXPECT_TRUE(r.problems.empty());
    int failures = 0;
    for (const auto& b : port.boxes) failures += b.text.find("Error") != std::string::npos;
    EXPECT_EQ(failures, 2);
}

}  // namespace
}  // namespace kvr
