/*
 * Fixes the wording of the contract dialog, using one request whose years, salary and mode change
 * between checks.
 */
#include "market/contract_dialog_text.h"

#include <gtest/gtest.h>

namespace kvr::test {

TEST(ContractDialogText, HeadlineAndDemandLines) {
    ContractRequest r{"Jan ,Novák*2", "Záložník", 30, 35, 3, 800, "koupe"};
    // The comma and the "*2" suffix drop out of the name, and the position shrinks to its first
    // letter.
    EXPECT_EQ(contractHeadline(r), "Jan Novák (Z/30/35)");
    // Wages are grouped as every other sum of money is.
    const struct {
        int32_t salary;
        const char* line;
    } salaries[] = {{800, "Plat: 800 € / měsíc"},
                    {15000, "Plat: 15,000 € / měsíc"},
                    {1108571, "Plat: 1,108,571 € / měsíc"}};
    for (const auto& c : salaries) {
        r.demandSalary = c.salary;
        EXPECT_EQ(contractSalaryLine(r), c.line);
    }
    EXPECT_EQ(contractYearsLine(r), "Roků: 3 (do konce sezóny + 2)");
    r.demandYears = 1;
    EXPECT_EQ(contractYearsLine(r), "Roků: 1 (do konce sezóny + 0)");
    r.mode = "prodl";
    EXPECT_EQ(contractYearsLine(r), "Roků: 1");
    // The list index is years minus one, held within 0..5, so 9 gives 5 and -3 gives 0.
    const struct { int32_t years, item; } items[] = {{1, 0}, {4, 3}, {6, 5}, {0, 0}, {-3, 0}, {9, 5}};
    for (const auto& c : items) {
        r.demandYears = c.years;
        EXPECT_EQ(contractYearsItem(r), c.item) << c.years;
    }
}

}  // namespace kvr::test
