#include "market/board_economy.h"

#include <gtest/gtest.h>

#include "market/season_schedule.h"
#include "market_fixture.h"

namespace kvr {
namespace {

using test::buildMarketWorld;
using test::club;

// Every player earns 10,000 a month: the salary base of a full squad of 24 is 480,000.
void flatSalaries(Ttym& t) {
    for (int s = 1; s <= kSquadSize; ++s)
        if (!t.players[size_t(s)].name.empty()) t.players[size_t(s)].salary = 10'000;
}

TEST(BoardIncome, MeasuredAgainstThePredictionAndThePosition) {
    struct Case {
        int32_t clubs, predicted, position;
        int64_t amount;
    };
    const Case cases[] = {
        {16, 5, 5, 430'080},   // as predicted: 0.8 × 480,000 × 1.12
        {16, 1, 16, 0},        // predicted first, last of 16: ratio 0
        {16, 16, 1, 890'880},  // predicted last, leads: 0.8 × 480,000 × 2 × 1.16
        {17, 3, 7, 319'680},   // 4 places worse of 17: ratio 0.75, × 1.11
        {17, 7, 3, 552'000},   // 4 places better: ratio 1.25, × 1.15
        {1, 1, 1, 387'840},    // a league of one club: nothing to divide by, × 1.01
    };
    for (const Case& c : cases) {
        World& w = buildMarketWorld(4);
        w.currentLeague.clubCount = c.clubs;
        Ttym& t = club(w, 1);
        flatSalaries(t);
        t.predictedPosition = int8_t(c.predicted);
        t.position = int8_t(c.position);
        const int64_t money = t.money;
        const int64_t paid = payBoardIncome(w, 1);
        EXPECT_NEAR(double(paid), double(c.amount), 1.0)
            << c.clubs << " " << c.predicted << " " << c.position;
        EXPECT_EQ(t.money - money, paid);
        EXPECT_EQ(t.finance[financeSponsorsTv], paid);
    }
}

TEST(BoardIncome, YouthPlayersAndEmptySlotsCountNothingButYouthSalariesArePaid) {
    World& w = buildMarketWorld(4, 20);
    Ttym& t = club(w, 2);
    flatSalaries(t);
    t.players[18].value = 30;  // a youth player
    t.players[19].value = -2;  // on loan within the league
    t.predictedPosition = t.position = 4;
    // 18 regular players: base 360,000; 0.8 × 360,000 × 1.01.
    EXPECT_EQ(payBoardIncome(w, 2), 290'880);
    EXPECT_EQ(paySalaries(w, 2), 200'000);
    EXPECT_EQ(t.finance[financeSalaries], -200'000);
    EXPECT_EQ(t.money, test::kStartMoney + 290'880 - 200'000);
}

TEST(BoardIncome, PredictionsRenewedAfterTheFirstClubsIncome) {
    World& w = buildMarketWorld(4);
    test::setLeagueRounds(w, 30, 5);  // income point 1 of 30 rounds
    for (int i = 1; i <= 4; ++i) {
        flatSalaries(club(w, i));
        club(w, i).position = int8_t(i);
        club(w, i).predictedPosition = int8_t(5 - i);
    }
    // Club 3 is the strongest, clubs 1 and 4 tie behind it and keep their slot order.
    club(w, 3).players[2].fs += 5;
    club(w, 2).players[2].fs -= 5;
    runBoardEconomy(w, 1);
    EXPECT_EQ(club(w, 3).predictedPosition, 1);
    EXPECT_EQ(club(w, 1).predictedPosition, 2);
    EXPECT_EQ(club(w, 4).predictedPosition, 3);
    EXPECT_EQ(club(w, 2).predictedPosition, 4);
    // Club 1 was measured against its old prediction (4th, stands 1st): 0.8 × base × 2 × 1.04.
    EXPECT_EQ(club(w, 1).finance[financeSponsorsTv], 798'720);
    // Club 2 against the new one (4th, stands 2nd): ratio 1 + 2/3.
    runBoardEconomy(w, 2);
    EXPECT_NEAR(double(club(w, 2).finance[financeSponsorsTv]), 0.8 * 480'000 * (5.0 / 3) * 1.03, 1.0);
    // Salaries fall on rounds 3, 5, 8, ...: round 5 is one.
    EXPECT_EQ(club(w, 1).finance[financeSalaries], -240'000);
}

TEST(BoardIncome, PaymentsOfASeason) {
    struct Case {
        int32_t rounds, incomes, salaries;
    };
    for (const Case c : {Case{34, 5, 11}, Case{30, 6, 12}, Case{38, 6, 12}, Case{20, 5, 11}}) {
        World& w = buildMarketWorld(4);
        Ttym& t = club(w, 2);
        flatSalaries(t);
        t.predictedPosition = t.position = 2;
        int incomes = 0, salaries = 0;
        for (int32_t played = 1; played <= c.rounds; ++played) {
            test::setLeagueRounds(w, c.rounds, played);
            const int64_t sponsors = t.finance[financeSponsorsTv];
            const int64_t paid = t.finance[financeSalaries];
            runBoardEconomy(w, 2);
            incomes += t.finance[financeSponsorsTv] != sponsors;
            salaries += t.finance[financeSalaries] != paid;
        }
        EXPECT_EQ(incomes, c.incomes) << c.rounds;
        EXPECT_EQ(salaries, c.salaries) << c.rounds;
    }
}

}  // namespace
}  // namespace kvr
