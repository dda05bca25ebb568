/*
 * Runs two tables of cases through the keypad functions, one of digit presses on a text with or
 * without a selection, the other of finished texts turned into amounts.
 */
#include "market/amount_keypad_rules.h"

#include <gtest/gtest.h>

namespace kvr::test {

// A selection is replaced whole, so "12" selected and then 7 gives "7", while an unselected "12"
// and then 3 gives "123".
TEST(AmountKeypadRules, DigitsReplaceZeroOrASelectionAndStopAtNineCharacters) {
    const struct {
        const char* text;
        bool selected;
        char digit;
        const char* expected;
    } cases[] = {
        {"0", false, '5', "5"},
        {"12", false, '3', "123"},
        {"12", true, '7', "7"},
        {"", true, '0', "0"},
        {"", false, '4', "4"},
        {"123456789", false, '1', "123456789"},
        {"12345678", false, '9', "123456789"},
        {"0", true, '0', "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keypadPressDigit(c.text, c.selected, c.digit), c.expected) << c.text << " + " << c.digit;
    EXPECT_EQ(keypadClear(), "0");
}

TEST(AmountKeypadRules, OnlyWholeAmountsOfZeroOrMoreAreConfirmed) {
    const struct {
        const char* text;
        int32_t expected;  // -1: not an amount
    } cases[] = {
        {"0", 0},
        {"999999999", 999999999},
        {"1500000", 1500000},
        {"-5", -1},
        {"", -1},
        {"12a", -1},
        {"1.5", -1},
        {"-0", 0},
    };
    for (const auto& c : cases) {
        // No row expects a negative amount, so -1 can stand for an empty result; "-0" still counts
        // as 0.
        const auto v = keypadAmount(c.text);
        EXPECT_EQ(v.value_or(-1), c.expected) << '"' << c.text << '"';
    }
}

}  // namespace kvr::test
