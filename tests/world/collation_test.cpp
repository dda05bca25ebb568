/*
 * Checks how texts are ordered by Czech rules, the two sorts built on that order, and the debug
 * log. One sort moves whole pairs and settles equal texts by their keys, the other moves only the
 * first texts and leaves the second ones in place. The log test works through switches in the
 * shared world, so it resets the world before and after.
 */
#include "world/collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "world/debug_log.h"
#include "world/world_state.h"

namespace kvr::test {

// The list covers the places where byte order would go wrong: "Ch" is a letter after H, so Hrubý
// stands before Chalupa, and Č, Ř, Š and Ž follow the whole of C, R, S and Z.
TEST(Collation, CzechLetterOrder) {
    std::vector<TsortItem> items;
    const std::vector<std::string> expected = {"Cibulka", "Čech",  "Dvořák",  "Hrubý",   "Chalupa", "Izák",
                                               "Rychlý",  "Řezáč", "Svoboda", "Šťastný", "Zeman",   "Žák"};
    std::vector<std::string> shuffled = expected;
    std::reverse(shuffled.begin(), shuffled.end());
    // Reversing and then rotating leaves an input that is neither sorted nor simply backwards.
    // Each key is an index into this list, so it must stay as it is while the items are sorted.
    std::rotate(shuffled.begin(), shuffled.begin() + 5, shuffled.end());
    for (size_t i = 0; i < shuffled.size(); ++i) items.push_back({static_cast<int32_t>(i), shuffled[i]});
    sortPairsCollated(items);
    ASSERT_EQ(items.size(), expected.size());
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].text, expected[i]) << i;
        // Each key travels with its text.
        EXPECT_EQ(shuffled[items[i].key], items[i].text);
    }
}

// Pairs such as "cz" and "č" show that a letter with a háček is a letter of its own, after any
// word in the plain one. An acute accent only breaks a tie: "á" comes after "a" but before "b".
TEST(Collation, CompareCollatedDetails) {
    EXPECT_LT(compareCollated("h", "ch"), 0);
    EXPECT_LT(compareCollated("ch", "i"), 0);
    EXPECT_LT(compareCollated("cz", "č"), 0);
    EXPECT_LT(compareCollated("rz", "ř"), 0);
    EXPECT_LT(compareCollated("sz", "š"), 0);
    EXPECT_LT(compareCollated("zz", "ž"), 0);
    EXPECT_LT(compareCollated("a", "á"), 0);  // accents only after the letters
    EXPECT_LT(compareCollated("á", "b"), 0);
    EXPECT_LT(compareCollated("novák", "Novák"), 0);  // case counts: lower case first
    EXPECT_EQ(compareCollated("Novák", "Novák"), 0);
    EXPECT_EQ(compareCollatedIgnoreCase("novák", "NOVÁK"), 0);
    EXPECT_NE(compareCollatedIgnoreCase("novak", "novák"), 0);
}

TEST(Collation, PairsSortByTextThenKeyText) {
    std::vector<TsortItem> items = {{3, "Novák"}, {1, "Nováková"}, {12, "Novák"}, {2, "Adam"}};
    sortPairsCollated(items);
    // "Novák~12" before "Novák~3": the key is compared as text; a shorter name comes first.
    const std::vector<std::pair<int32_t, std::string>> expected = {
        {2, "Adam"}, {12, "Novák"}, {3, "Novák"}, {1, "Nováková"}};
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].key, expected[i].first) << i;
        EXPECT_EQ(items[i].text, expected[i].second) << i;
    }
    // Sort keys padded to equal length sort as numbers, as the country rankings need.
    std::vector<TsortItem> ranked = {{0, "012345"}, {1, "009999"}, {2, "100000"}};
    sortPairsCollated(ranked);
    EXPECT_EQ(ranked[0].key, 1);
    EXPECT_EQ(ranked[2].key, 2);
}

// The characters "~" and ";" inside a text must not be taken for a border between key and text:
// "b~x" has to come back whole with its key 7, and a negative key has to keep its sign.
TEST(Collation, TextsWithTheJoiningCharactersStayWhole) {
    std::vector<TsortItem> items = {{7, "b~x"}, {-4, "a"}};
    sortPairsCollated(items);
    EXPECT_EQ(items[0].key, -4);
    EXPECT_EQ(items[1].text, "b~x");
    EXPECT_EQ(items[1].key, 7);

    std::vector<TsortItemStr> pairs = {{"one", "b;2"}, {"two", "a;1"}};
    sortPairsByKey(pairs);
    EXPECT_EQ(pairs[0].key, "two");
    EXPECT_EQ(pairs[1].key, "one");
}

// The pairs are torn apart on purpose here: "c" came in with Praha and ends up beside Brno.
TEST(Collation, SortPairsByKeyMovesOnlyFirstTexts) {
    std::vector<TsortItemStr> pairs = {{"Praha", "c"}, {"Brno", "A"}, {"Ostrava", "b"}, {"Zlín", "Č"}};
    sortPairsByKey(pairs);
    const char* firsts[] = {"Brno", "Ostrava", "Praha", "Zlín"};
    const char* seconds[] = {"c", "A", "b", "Č"};  // keep their old places
    for (size_t i = 0; i < pairs.size(); ++i) {
        EXPECT_EQ(pairs[i].key, firsts[i]) << i;
        EXPECT_EQ(pairs[i].text, seconds[i]) << i;
    }
    std::vector<TsortItemStr> none;
    sortPairsByKey(none);
    EXPECT_TRUE(none.empty());
}

TEST(DebugLog, WritesOnlyWhenBothSwitchesAreOn) {
    resetWorld();
    World& s = world();
    const struct {
        bool developer, console;
        const char* out;
    } cases[] = {{false, false, ""},
                 {true, false, ""},
                 {false, true, ""},
                 {true, true, "Origin change:  Novák, , 3, \n"}};
    for (const auto& c : cases) {
        s.developerMode = c.developer;
        s.consoleLog = c.console;
        testing::internal::CaptureStderr();
        // An item whose last character but one is ":" counts as a label and is followed by a space
        // alone. Other items get ", " after them, even an empty one, which gives the ", , " in the
        // expected text.
        debugLog({"Origin change: ", "Novák", "", "3"});
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.out);
    }
    s.developerMode = s.consoleLog = true;
    testing::internal::CaptureStderr();
    // "ř" takes two bytes, so the colon must be looked for by characters. "x:" ends in the colon
    // itself and is therefore no label, which is why a comma follows it.
    debugLog({"Čas:ř", "x:"});  // a multi-byte last character after ":" is still a label
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Čas:ř x:, \n");
    resetWorld();
}

}  // namespace kvr::test
