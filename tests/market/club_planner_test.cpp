#include "market/club_planner.h"

#include <gtest/gtest.h>

#include <set>

#include "core/random.h"
#include "market/business_day.h"
#include "market/negotiation_slots.h"
#include "market/season_schedule.h"
#include "market_fixture.h"
#include "world/money.h"
#include "world/strength.h"

namespace kvr {
namespace {

using test::buildMarketWorld;
using test::club;

int32_t listings(const Ttym& t) {
    int32_t n = 0;
    for (int j = 1; j <= kSaleSlots; ++j) n += t.sales[size_t(j)].state == 1;
    return n;
}

TEST(PlannerAssessment, SquadMoneyAndWhatIsUnderWay) {
    struct SquadCase {
        int players, youth;
        int32_t state;
    };
    for (const SquadCase c : {SquadCase{21, 0, 0}, SquadCase{22, 0, 1}, SquadCase{24, 3, 0},
                              SquadCase{27, 0, 1}, SquadCase{28, 0, 2}, SquadCase{30, 2, 2}}) {
        World& w = test::planningDayWorld(c.players);
        for (int s = 1; s <= c.youth; ++s) club(w, 2).players[size_t(c.players - s + 1)].value = 40;
        PlannerState st;
        st.team = 2;
        assessClub(w, st);
        EXPECT_EQ(st.squadState, c.state) << c.players << " " << c.youth;
    }

    World& w = test::planningDayWorld();
    Ttym& t = club(w, 2);
    const int64_t s = salarySum(t);
    const int32_t a = teamAverage(t);
    const double rich = 1.1 * playerValue(1, float(a + 2), float(a + 2)) + 1.2 * double(s);
    struct MoneyCase {
        int64_t money;
        int32_t state;
    };
    for (const MoneyCase c :
         {MoneyCase{int64_t(1.2 * double(s)) - 1, 0}, MoneyCase{int64_t(1.2 * double(s)) + 1, 1},
          MoneyCase{int64_t(rich), 1}, MoneyCase{int64_t(rich) + 1, 2}, MoneyCase{-5, 0}}) {
        t.money = c.money;
        PlannerState st;
        st.team = 2;
        assessClub(w, st);
        EXPECT_EQ(st.moneyState, c.state) << c.money;
    }

    // What is under way, counted from both sides.
    t.purchases[1].state = 1;
    t.sales[1].state = 1;
    t.sales[2].state = 2;
    t.swaps[1].state = 1;
    club(w, 3).sales[1].club = t.key;      // beta bids for gama's listing: a purchase
    club(w, 4).purchases[1].club = t.key;  // delta buys from beta: a sale
    club(w, 4).swaps[2].club = t.key;
    PlannerState st;
    st.team = 2;
    assessClub(w, st);
    EXPECT_EQ(st.openPurchases, 2);
    EXPECT_EQ(st.openSales, 2);
    EXPECT_EQ(st.openListings, 1);
    EXPECT_EQ(st.openSwaps, 2);
    // Reserves 12..24: B O Z Z U O Z U B O Z U O: nothing short; without slot 20 the goalkeepers are.
    EXPECT_EQ(st.reserveShort, (std::array<bool, 4>{false, false, false, false}));
    t.players[20].value = 30;
    EXPECT_EQ(shortPositions(t), (std::array<bool, 4>{true, false, false, false}));
}

TEST(PlannerStrategy, ByTheSquadAndMoneyStates) {
    EXPECT_EQ(chooseStrategy(0, 0, true), "vl");
    EXPECT_EQ(chooseStrategy(0, 1, true), "kh");
    EXPECT_EQ(chooseStrategy(0, 1, false), "");
    EXPECT_EQ(chooseStrategy(0, 2, false), "kl");
    EXPECT_EQ(chooseStrategy(1, 0, true), "pl");
    EXPECT_EQ(chooseStrategy(1, 1, true), "ph");
    EXPECT_EQ(chooseStrategy(1, 2, true), "klph");
    EXPECT_EQ(chooseStrategy(2, 0, true), "pl");
    EXPECT_EQ(chooseStrategy(2, 1, true), "ph");
    EXPECT_EQ(chooseStrategy(2, 2, true), "vhph");
    std::string s = "klph";
    vetoLetter(s, 'k');
    vetoLetter(s, 'v');
    EXPECT_EQ(s, "xlph");
}

TEST(PlanningAct, AListingOfAShortPositionEndsEveryListingAndTheAct) {
    for (bool gone : {false, true}) {
        World& w = test::planningDayWorld();
        Ttym& t = club(w, 2);
        t.money = 0;  // poor with a normal squad: "pl" would list
        openSale(t, t.players[1].name.str(), 1000);
        openSale(t, t.players[3].name.str(), 1000);
        if (gone)
            t.players[3].name = "Odesel ,Jinam";
        else
            t.players[20].position = "O";  // one reserve goalkeeper left
        bool offered = false;
        rng().setSeed(1);
        runPlanningAct(w, 2, 't', offered);
        EXPECT_EQ(listings(t), 0) << gone;
    }
}

TEST(PlanningAct, ListingsWithoutASellingStrategyAreWithdrawnAndOpenDealsVeto) {
    World& w = test::planningDayWorld();
    Ttym& t = club(w, 2);
    t.money = 1'000'000'000;  // rich with a normal squad: "klph"
    openSale(t, t.players[15].name.str(), 1000);
    bool offered = false;
    rng().setSeed(3);
    runPlanningAct(w, 2, 't', offered);  // the listing vetoes the "p": nothing new is listed
    EXPECT_EQ(listings(t), 1);
    // A short squad of a rich club ("kl") lists nothing: its listing goes.
    World& s = test::planningDayWorld(21);
    club(s, 2).money = 1'000'000'000;
    openSale(club(s, 2), club(s, 2).players[15].name.str(), 1000);
    runPlanningAct(s, 2, 't', offered);
    EXPECT_EQ(listings(club(s, 2)), 0);

    // An open swap: no purchase, no listing, no swap in either pass.
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        World& v = test::planningDayWorld();
        Ttym& c = club(v, 2);
        c.money = 0;
        openSwap(c, "gama", "abc1", c.players[6].name.str(), club(v, 3).players[6].name.str(), 0, 0);
        rng().setSeed(seed);
        runPlanningAct(v, 2, 't', offered);
        runPlanningAct(v, 2, 'o', offered);
        EXPECT_EQ(listings(c), 0);
        EXPECT_EQ(c.purchases[1].state, 0);
        EXPECT_EQ(c.swaps[2].state, 0);
    }
}

// Days of a season on which the planning of a poor club (strategy "pl") lists players.
std::set<int32_t> listingDays(World& w, int32_t team, int32_t rounds) {
    std::set<int32_t> days;
    for (int32_t played = 1; played <= rounds; ++played) {
        test::setLeagueRounds(w, rounds, played);
        bool offered = false;
        planClubTransfers(w, team, 't', offered);
        if (listings(club(w, team)) > 0) days.insert(played);
        for (int j = kSaleSlots; j >= 1; --j) removeSaleSlot(club(w, team), j);
    }
    return days;
}

TEST(PlanningAct, ElevenPointsASeasonNeverForTheUserNorWithTheSwitch) {
    World& w = test::planningDayWorld();
    for (int i = 1; i <= 4; ++i) club(w, i).money = 0;
    rng().setSeed(4);
    EXPECT_EQ(listingDays(w, 2, 30), (std::set<int32_t>{3, 5, 8, 10, 13, 15, 18, 20, 23, 25, 28}));
    EXPECT_TRUE(listingDays(w, 1, 30).empty());  // the user's club
    w.mezinObchod = true;
    EXPECT_TRUE(listingDays(w, 2, 30).empty());
    w.mezinObchod = false;
    w.userTeamSlot = 25;  // a national coach: every club plans, the last one bids for the league
    EXPECT_EQ(listingDays(w, 1, 30).size(), 11u);
    EXPECT_EQ(lastComputerClub(w), 4);
    w.userTeamSlot = 4;
    EXPECT_EQ(lastComputerClub(w), 3);
}

TEST(StadiumFund, ARichClubHighInTheTableOnTheFifthRound) {
    for (int32_t rounds : {22, 30}) {
        int fed = 0;
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            World& w = test::planningDayWorld();
            test::setLeagueRounds(w, rounds, 4);
            Ttym& t = club(w, 2);
            t.money = 2'000'000'000;
            t.position = 5;
            t.capacity = 20'000;
            bool offered = false;
            rng().setSeed(seed);
            planClubTransfers(w, 2, 'o', offered);
            if (t.stadiumFund == 0) continue;
            ++fed;
            // The fund is the club's money set aside: no season line moves until seats are built.
            EXPECT_EQ(t.stadiumFund, 800'000);
            EXPECT_EQ(t.money, 2'000'000'000 - int64_t(scaleByLeague(800'000)));
            EXPECT_EQ(t.finance[financeStadium], 0);
        }
        if (rounds == 22)
            EXPECT_GT(fed, 5);  // one time in two
        else
            EXPECT_EQ(fed, 0);  // no planning point falls on round 4 of 30
    }
}

}  // namespace
}  // namespace kvr
