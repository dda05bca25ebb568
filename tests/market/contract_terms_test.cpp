/*
 * Checks contract bargaining from demand to answer. A request carries the years and salary wanted;
 * a typed offer goes through an input check and a board limit, while contractAccepted separately
 * weighs an offer against the demand. The demand test draws from the shared random generator, so
 * it seeds it first and mostly checks ranges instead of single values.
 */
#include "market/contract_terms.h"

#include <gtest/gtest.h>

#include "core/random.h"
#include "world/strength.h"

namespace kvr {
namespace {

ContractRequest demanding(int32_t years, int32_t salary) {
    ContractRequest r;
    r.demandYears = years;
    r.demandSalary = salary;
    return r;
}

TEST(ContractAccepted, YearsWithinOneAndSalaryAboveNinetySevenPercent) {
    struct Case {
        int32_t years, salary;
        bool signs;
    };
    // The salary bound is strict: 97 % of 10,000 is 9,700, which is refused, while 9,701 signs.
    // Years may differ by one either way, and a high salary does not make up for a wider gap, as
    // 20,000 over 1 or 5 years shows.
    const Case cases[] = {
        {3, 10'000, true},  {2, 9'701, true},   {4, 9'701, true}, {3, 9'700, false}, {1, 20'000, false},
        {5, 20'000, false}, {0, 20'000, false}, {3, 0, false},    {3, -5, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(contractAccepted(demanding(3, 10'000), {c.years, c.salary}), c.signs)
            << c.years << " " << c.salary;
    // Exactly 97 % of a demand that 0.97 cannot hold exactly.
    EXPECT_FALSE(contractAccepted(demanding(2, 1'900'000), {2, 1'843'000}));
    EXPECT_TRUE(contractAccepted(demanding(2, 1'900'000), {2, 1'843'001}));
}

TEST(CheckContractOffer, BoardLimitAndIgnoredInput) {
    const ContractRequest r = demanding(3, 10'000);
    struct Case {
        const char* text;
        int32_t item;
        bool ignored;
        bool refused;
        ContractAnswer offer;
    };
    // The item is a list index, so item 2 means 3 years. The board stops at 130 % of the demand,
    // here 13,000 inclusive. Text that is not a whole number, a number too large for int32_t and
    // item -1 are ignored, which is a separate outcome from a refusal with a message.
    const Case cases[] = {
        {"13000", 2, false, false, {3, 13'000}},
        {"13001", 2, false, true, {}},
        {"0", 0, false, false, {1, 0}},
        {"-50", 5, false, false, {6, -50}},
        {" 800", 1, false, false, {2, 800}},
        {"12a", 1, true, false, {}},
        {"", 1, true, false, {}},
        {"99999999999", 1, true, false, {}},
        {"9000", -1, true, false, {}},
    };
    for (const Case& c : cases) {
        const ContractOfferCheck check = checkContractOffer(r, c.text, c.item);
        EXPECT_EQ(check.ignored, c.ignored) << c.text;
        EXPECT_EQ(!check.refusal.empty(), c.refused) << c.text;
        if (!c.ignored && !c.refused) {
            EXPECT_EQ(check.offer.offerYears, c.offer.offerYears) << c.text;
            EXPECT_EQ(check.offer.offerSalary, c.offer.offerSalary) << c.text;
        }
    }
    EXPECT_EQ(
        checkContractOffer(r, "13001", 2).refusal,
        "Plat hráče je moc vysoký, vedení klubu jej odmítlo akceptovat. Musíte navrhovaný plat snížit.");
    // Zero and negative salaries pass the dialog; the player refuses them.
    EXPECT_FALSE(contractAccepted(r, checkContractOffer(r, "0", 2).offer));
}

TEST(ContractDemands, ComputerClubsAndTheUser) {
    Thrac p;
    p.name = "Jan ,Novák";
    p.position = "Z";
    p.fs = 40;
    p.ts = 42;
    p.salary = 1'900'000;
    for (uint32_t seed = 0; seed < 200; ++seed) {
        rng().setSeed(seed);
        const ContractRequest r = computerPurchaseDemand(p);
        // 2,090,000 is above the cap: 2,000,000 less 0..5,000.
        EXPECT_GE(r.demandSalary, 1'995'000);
        EXPECT_LE(r.demandSalary, 2'000'000);
        EXPECT_GE(r.demandYears, 2);
        EXPECT_LE(r.demandYears, 4);
        const ContractAnswer a = computerContractOffer(r);
        EXPECT_GE(a.offerYears, r.demandYears);
        EXPECT_LE(a.offerYears, r.demandYears + 1);
        // A salary cut down to a whole number can lose up to 99 hundredths, hence the slack of 99
        // under the 97 % bound.
        EXPECT_GE(100 * int64_t(a.offerSalary), 97 * int64_t(r.demandSalary) - 99);
        EXPECT_LE(100 * int64_t(a.offerSalary), 103 * int64_t(r.demandSalary));
    }
    p.salary = 1'000;
    rng().setSeed(1);
    const ContractRequest user = userPurchaseDemand(p, 1);
    EXPECT_EQ(user.mode, "koupe");
    EXPECT_EQ(user.demandSalary, playerWage(40, 42, 1));  // his wage there beats 1,100
    EXPECT_EQ(user.playerName, "Jan ,Novák");
    EXPECT_EQ(user.skill1, 40);
    EXPECT_EQ(user.skill2, 42);
    // The salary equals the demand in these three calls, so only the years decide: 0 and 7 fall
    // outside, 6 is still allowed.
    EXPECT_FALSE(contractOfferAllowed(user, {7, user.demandSalary}));
    EXPECT_FALSE(contractOfferAllowed(user, {0, user.demandSalary}));
    EXPECT_TRUE(contractOfferAllowed(user, {6, user.demandSalary}));
}

TEST(ContractDemands, OneOfferInSevenAmongComputerClubsFails) {
    // The 97 % offer is the one that is refused: exactly one of the seven salaries.
    const ContractRequest r = demanding(3, 10'000);
    int refused = 0;
    // 97 gives 9,700, which the strict bound refuses; 98 gives 9,800 and signs.
    for (int percent = 97; percent <= 103; ++percent)
        if (!contractAccepted(r, {3, 10'000 * percent / 100})) ++refused;
    EXPECT_EQ(refused, 1);
}

}  // namespace
}  // namespace kvr
