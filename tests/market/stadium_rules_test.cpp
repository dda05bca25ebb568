// Seats ordered through the fund, the capacity the quality allows, and the price of better levels.
#include "market/stadium_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "market/market_fixture.h"
#include "season/season_fixtures.h"
#include "world/formatting.h"
#include "world/money.h"
#include "world/scripted_ui_port.h"
#include "world/team_store.h"

namespace kvr::test {

TEST(StadiumSeats, TheQualityLimitAndTheOrderingCap) {
    World& w = buildMarketWorld();
    ScopedScriptedPort port;
    struct Case {
        int pitch, facilities, capacity, accepted;
        std::string limit;  // as the box names it; empty: the cap stops the seats
        std::string hint;   // as the seat line names it, grouped as the team screen groups seats
    } cases[] = {
        {10, 10, 149500, 1, "", ""},
        {10, 9, 119500, 1, "120000", "120,000"},
        {0, 0, 1500, 1, "2000", "2,000"},
        // A stadium beyond what its levels allow is offered nothing.
        {1, 2, 39000, 0, "3000", "3,000"},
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
        if (c.limit.empty()) continue;
        EXPECT_EQ(seatLineText(t),
                  "Se stávajícím koeficientem kvality lze stavět nejvýše do " + c.hint + " míst.");
        // A click that got through anyway is refused with the limit.
        EXPECT_FALSE(orderSeats(t, +1));
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_EQ(port.boxes[0].title, "Překročení limitu");
        EXPECT_EQ(port.boxes[0].text,
                  "Se stávajícím koeficientem kvality nemůžete vybudovat stadion s kapacitou nad " + c.limit +
                      " míst.");
    }
    // 149,999 would be within the ordering cap, but the limit of 150,000 leaves no room for 500.
    Ttym t = club(w, 1);
    t.pitch = t.facilities = 10;
    t.capacity = 149999;
    EXPECT_FALSE(canShowAddSeats(t));
    EXPECT_FALSE(orderSeats(t, +1));
}

// A career starts the clubs of the user's league at the levels their elevens give there. Every club
// of the sample world, in its own league, then plays in the ground its division would have, within
// the limit of those levels, and its account pays for a first step soon; "+500" is offered
// exactly where the rules take the order, the seat line says when the limit stops it, and one better
// pitch makes room.
TEST(StadiumSeats, EverySampleClubHasTheGroundOfItsDivisionWithinItsLimit) {
    loadWorld();
    World& w = world();
    ScopedScriptedPort port;
    // The size of the country's football (the level of its top league, 1 the largest) and the
    // division: the grounds' range and their median.
    struct Row {
        int topLevel;
        bool topDivision;
        int32_t lowest, highest, medianFrom, medianTo;
        std::vector<int32_t> seen = {};
    } rows[] = {
        {1, true, 15000, 70000, 18000, 30000}, {1, false, 1000, 12000, 2500, 6000},
        {2, true, 3000, 20000, 6000, 12000},   {2, false, 1000, 4000, 1200, 3000},
        {3, true, 1000, 10000, 2000, 5000},
    };
    int clubs = 0, waiting = 0;
    for (int32_t l = 1; l < w.leagueCount; ++l) {
        const Tliga& league = w.leagues[size_t(l)];
        const Tcountry& country = w.countries.at(w.countryCodeMap.get(league.country.str()));
        const int topLevel = w.leagues.at(size_t(country.leagues.at(0))).level;
        const bool topDivision = league.promotionTargets.empty();
        Row* row = nullptr;
        for (Row& r : rows)
            if (r.topLevel == topLevel && r.topDivision == topDivision) row = &r;
        ASSERT_NE(row, nullptr) << league.code.str();
        w.currentLeague = league;
        for (Ttym& t : w.leagueTeams) t = Ttym{};
        for (int32_t i = 1; i <= league.clubCount; ++i)
            findTeam(league.clubs[size_t(i)].key.str(), w.leagueTeams[size_t(i)]);
        initStadiumLevels();
        for (int32_t i = 1; i <= league.clubCount; ++i) {
            Ttym t = w.leagueTeams[size_t(i)];
            const std::string club = league.code.str() + " " + t.key.str() + ": " +
                                     std::to_string(t.capacity) + " seats at " + std::to_string(t.pitch) +
                                     "+" + std::to_string(t.facilities);
            row->seen.push_back(t.capacity);
            ++clubs;
            // The first step, a better pitch or better facilities or seats where the limit leaves
            // room, is paid for by the starting account and the next season's sponsor bonus (a
            // quarter of it); nearly every club pays at once.
            int64_t firstStep =
                std::min(qualityUpgradePrice(w, t.pitch), qualityUpgradePrice(w, t.facilities));
            if (t.capacity + kSeatStep <= capacityLimit(qualityCoefficient(t)))
                firstStep = std::min<int64_t>(firstStep, seatStepMoney());
            const int64_t start = startingBalance(t);
            EXPECT_LE(firstStep, start + start / 4) << club;
            if (firstStep > start) ++waiting;
            EXPECT_GE(t.capacity, row->lowest) << club;
            EXPECT_LE(t.capacity, row->highest) << club;
            EXPECT_LE(t.capacity, capacityLimit(qualityCoefficient(t))) << club;

            // The dialog offers "+500" exactly where the order goes through.
            t.money = 1'000'000'000;
            port.boxes.clear();
            const bool offered = canShowAddSeats(t);
            EXPECT_EQ(offered, !orderSeatsRefusal(t, +1).has_value()) << club;
            EXPECT_EQ(orderSeats(t, +1), offered) << club;
            if (offered) {
                EXPECT_TRUE(port.boxes.empty()) << club;
                continue;
            }
            EXPECT_EQ(seatLimitText(t), seatLineText(t)) << club;
            EXPECT_NE(seatLineText(t).find(capacityText(capacityLimit(qualityCoefficient(t)))),
                      std::string::npos)
                << club;
            ASSERT_EQ(port.boxes.size(), 1u) << club;
            EXPECT_EQ(port.boxes[0].title, "Překročení limitu");
            // A newcomer raises the pitch first; then the seats are offered.
            port.answers = {"Ano"};
            EXPECT_TRUE(upgradeQuality(w, t, partPitch)) << club;
            EXPECT_TRUE(canShowAddSeats(t)) << club;
            EXPECT_TRUE(orderSeats(t, +1)) << club;
        }
    }
    EXPECT_LE(waiting * 50, clubs) << waiting << " of " << clubs
                                   << " clubs wait a season for their first step";
    for (Row& r : rows) {
        const std::string row = std::to_string(r.topLevel) + (r.topDivision ? " top" : " lower");
        ASSERT_GE(r.seen.size(), 10u) << row;
        std::sort(r.seen.begin(), r.seen.end());
        const int32_t median = r.seen[r.seen.size() / 2];
        EXPECT_GE(median, r.medianFrom) << row;
        EXPECT_LE(median, r.medianTo) << row;
    }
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
