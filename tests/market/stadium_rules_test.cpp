// Seats ordered through the fund, the capacity the quality allows, and the price of better levels.
#include "market/stadium_rules.h"

#include <gtest/gtest.h>

#include "market/market_fixture.h"
#include "season/season_fixtures.h"
#include "world/money.h"
#include "world/scripted_ui_port.h"
#include "world/team_store.h"

namespace kvr::test {

TEST(StadiumSeats, TheQualityLimitAndTheOrderingCap) {
    World& w = buildMarketWorld();
    ScopedScriptedPort port;
    struct Case {
        int pitch, facilities, capacity, accepted;
        std::string limitText;
    } cases[] = {
        {10, 10, 149500, 1, ""},
        {10, 9, 119500, 1,
         "Se stávajícím koeficientem kvality nemůžete vybudovat stadion s kapacitou nad 120000 míst."},
        {0, 0, 1500, 1,
         "Se stávajícím koeficientem kvality nemůžete vybudovat stadion s kapacitou nad 2000 míst."},
        // A stadium beyond what its levels allow is offered nothing.
        {1, 2, 39000, 0,
         "Se stávajícím koeficientem kvality nemůžete vybudovat stadion s kapacitou nad 3000 míst."},
    };
    for (const Case& c : cases) {
        Ttym t = club(w, 1);
        t.pitch = int8_t(c.pitch);
        t.facilities = int8_t(c.facilities);
        t.capacity = c.capacity;
        port.boxes.clear();
        // "+500" is offered exactly while the rules accept it.
        int accepted = 0;
        while (canShowAddSeats(t) && orderSeats(t, +1)) ++accepted;
        EXPECT_EQ(accepted, c.accepted) << c.capacity;
        EXPECT_TRUE(port.boxes.empty()) << c.capacity;
        EXPECT_FALSE(canShowAddSeats(t));
        if (c.limitText.empty()) continue;
        EXPECT_EQ(seatLineText(t), "Další místa koeficient kvality nedovolí.");
        // A click that got through anyway is refused with the limit.
        EXPECT_FALSE(orderSeats(t, +1));
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_EQ(port.boxes[0].title, "Překročení limitu");
        EXPECT_EQ(port.boxes[0].text, c.limitText);
    }
    // 149,999 would be within the ordering cap, but the limit of 150,000 leaves no room for 500.
    Ttym t = club(w, 1);
    t.pitch = t.facilities = 10;
    t.capacity = 149999;
    EXPECT_FALSE(canShowAddSeats(t));
    EXPECT_FALSE(orderSeats(t, +1));
}

// A career starts the clubs of the user's league at the levels their elevens give there: every
// club of the sample world, in its own league, is then offered its first 500 seats and gets them.
TEST(StadiumSeats, EverySampleClubCanBuildWhenACareerStartsInItsLeague) {
    loadWorld();
    World& w = world();
    ScopedScriptedPort port;
    size_t clubs = 0;
    for (int32_t l = 1; l < w.leagueCount; ++l) {
        const Tliga& league = w.leagues[size_t(l)];
        w.currentLeague = league;
        for (Ttym& t : w.leagueTeams) t = Ttym{};
        for (int32_t i = 1; i <= league.clubCount; ++i)
            findTeam(league.clubs[size_t(i)].key.str(), w.leagueTeams[size_t(i)]);
        initStadiumLevels();
        for (int32_t i = 1; i <= league.clubCount; ++i) {
            Ttym t = w.leagueTeams[size_t(i)];
            t.money = 1'000'000'000;
            EXPECT_TRUE(canShowAddSeats(t)) << league.code.str() << " " << t.key.str() << ": " << t.capacity
                                            << " seats at " << int(t.pitch) << "+" << int(t.facilities);
            EXPECT_TRUE(orderSeats(t, +1)) << t.key.str();
            ++clubs;
        }
    }
    EXPECT_TRUE(port.boxes.empty());
    EXPECT_GT(clubs, 300u);
}

TEST(StadiumSeats, PlusThenMinusLeavesMoneyAndFundAsTheyWere) {
    World& w = buildMarketWorld();
    ScopedScriptedPort port;
    Ttym t = club(w, 1);
    t.pitch = t.facilities = 5;
    t.capacity = 10000;
    const int64_t money = t.money;
    const auto finance = t.finance;
    EXPECT_FALSE(canShowRemoveSeats(t));
    ASSERT_TRUE(orderSeats(t, +1));
    EXPECT_EQ(t.money, money - seatStepMoney());
    EXPECT_EQ(t.stadiumFund, 40000);
    EXPECT_EQ(plannedSeatsText(t), "500 míst za 1,600,000€ v 1 týdnech");
    ASSERT_TRUE(orderSeats(t, -1));
    EXPECT_EQ(t.money, money);
    EXPECT_EQ(t.stadiumFund, 0);
    EXPECT_EQ(t.finance, finance);
    EXPECT_FALSE(orderSeats(t, -1));
    t.money = seatStepMoney() - 1;
    EXPECT_FALSE(canShowAddSeats(t));
    EXPECT_EQ(seatPriceText(), "Na postavení 500 míst potřebujete 1,600,000€");
    EXPECT_EQ(seatLineText(t), seatPriceText());
}

TEST(StadiumQuality, UpgradesFromNineAndTheSharedStadium) {
    World& w = buildMarketWorld();
    ScopedScriptedPort port;
    EXPECT_EQ(qualityUpgradePrice(w, 9), 1'000'000'000);
    EXPECT_EQ(qualityUpgradePrice(w, 0), 40'000);
    w.currentLeague.moneyFraction = w.leagues[1].moneyFraction = {1, 4};
    EXPECT_EQ(qualityUpgradePrice(w, 9), 850'000'000);
    w.currentLeague.level = 2;
    EXPECT_EQ(qualityUpgradePrice(w, 9), 700'000'000);
    w.currentLeague.level = 1;
    w.currentLeague.moneyFraction = w.leagues[1].moneyFraction = {1, 1};

    Ttym t = club(w, 1);
    club(w, 3).stadiumName = t.stadiumName = "Společný stadion";
    t.pitch = 9;
    t.money = 999'999'999;
    port.answers = {"Ano"};
    EXPECT_FALSE(upgradeQuality(w, t, partPitch));
    EXPECT_EQ(port.boxes.back().text, "Na zvýšení kvality nemáte dost peněz.");
    t.money = 1'200'000'000;
    port.answers = {"Ne"};
    EXPECT_FALSE(upgradeQuality(w, t, partPitch));
    port.answers = {"Ano"};
    ASSERT_TRUE(upgradeQuality(w, t, partPitch));
    EXPECT_EQ(t.pitch, 10);
    EXPECT_EQ(t.money, 200'000'000);
    EXPECT_EQ(t.finance[financeStadium], -1'000'000'000);
    EXPECT_EQ(club(w, 3).pitch, 10);
    EXPECT_NE(club(w, 2).pitch, 10);
    EXPECT_FALSE(upgradeQuality(w, t, partPitch));  // at the top already
    EXPECT_FALSE(showsClubCupPrice(w));
}

}  // namespace kvr::test
