/*
 * Checks the core's text, number and random helpers against fixed results: cp1250 to UTF-8 and
 * back, text fields of limited length, the seeded generator, rounding and wrapping integers, and
 * string conversion. The tests don't build on each other. The one thing they could leave behind is
 * the installed randomize source, which its test takes out again.
 */
#include <gtest/gtest.h>

#include "core/arith.h"
#include "core/cp1250.h"
#include "core/random.h"
#include "core/strings.h"
#include "core/text_field.h"

namespace kvr::test {

TEST(Cp1250, EveryByteRoundTrips) {
    for (int b = 0; b < 256; ++b) {
        std::string byte(1, static_cast<char>(b));
        std::string utf8 = cp1250ToUtf8(byte);
        auto back = utf8ToCp1250Strict(utf8);
        ASSERT_TRUE(back.has_value()) << b;
        EXPECT_EQ(*back, byte) << b;
    }
}

// The lenient conversion writes one question mark for a whole character outside cp1250, though 日
// has three UTF-8 bytes; the strict one returns no value for the same text.
TEST(Cp1250, CzechLettersAndUnrepresentable) {
    EXPECT_EQ(cp1250ToUtf8("\x8A\xE8\xF8\x9E\xF9"), "Ščřžů");
    EXPECT_EQ(utf8ToCp1250("Žluťoučký"), "\x8Elu\x9Dou\xE8k\xFD");
    EXPECT_EQ(utf8ToCp1250("a日b"), "a?b");
    EXPECT_FALSE(utf8ToCp1250Strict("a日b").has_value());
}

TEST(TextField, TruncatesCodePointsNotBytes) {
    // 40 characters, many of them two bytes long.
    const std::string forty = "Řehoř Šťastný-Žďárský ,Čeňkův Ůlehla Ďáb";
    ASSERT_EQ(utf8Length(forty), 40u);
    Text<40> t = forty;
    EXPECT_EQ(t.str(), forty);
    t = forty + "X";
    EXPECT_EQ(t.str(), forty);
    Text<3> code = "CZE1";
    EXPECT_EQ(code, "CZE");
    Text<2> two = "ěš";
    EXPECT_EQ(two.length(), 2u);
}

TEST(Random, FirstDrawsFollowTheFormula) {
    // seed 1: 1*134775813+1 = 134775814; 134775814*10 >> 32 = 0.
    // next: 134775814*134775813+1 mod 2^32 = 2449713159 (worked out by hand below).
    Random r(1);
    EXPECT_EQ(r.next(10), 0);
    EXPECT_EQ(r.seed(), 134775814u);
    uint32_t s = static_cast<uint32_t>(134775814ull * 134775813ull + 1ull);
    EXPECT_EQ(r.next(1000), static_cast<int32_t>((uint64_t(s) * 1000) >> 32));
    EXPECT_EQ(r.seed(), s);
    EXPECT_EQ(r.next(0), 0);  // still a step
    EXPECT_NE(r.seed(), s);
    Random z(0);
    // Seed 0 steps to 0 * 134775813 + 1 = 1, and real() divides the new seed by 2^32.
    EXPECT_DOUBLE_EQ(z.real(), 1.0 / 4294967296.0);
}

TEST(Random, RandomizeTakesTheInstalledClockSource) {
    uint32_t next = 41;
    setRandomizeSource([&] { return ++next; });
    Random r(7);
    r.randomize();
    EXPECT_EQ(r.seed(), 42u);
    r.randomize();
    EXPECT_EQ(r.seed(), 43u);
    // The installed lambda refers to the local counter, so it has to go before the test returns,
    // or a later randomize would read a dead variable.
    setRandomizeSource({});
    r.randomize();
    EXPECT_NE(r.seed(), 44u);  // the clock again (one chance in 2^32 of a false alarm)
}

TEST(Arith, RoundHalfToEvenAndRange) {
    // Exact halves go to the even neighbour, so 0.5 gives 0 and 1.5 gives 2, while 2.51 rounds to
    // the nearest, 3.
    const std::pair<double, int> cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2}, {-0.5, 0},
                                            {-1.5, -2}, {2.4999, 2}, {2.51, 3}};
    for (auto [x, want] : cases) EXPECT_EQ(roundEven(x), want) << x;
    EXPECT_THROW(roundEven(3e9), Error);
    EXPECT_EQ(wrapAdd(2147483647, 1), -2147483647 - 1);
    EXPECT_EQ(wrapMul(65536, 65536), 0);
}

TEST(Strings, IntConversionAndCase) {
    EXPECT_EQ(strToInt("-42"), -42);
    EXPECT_THROW(strToInt("4x"), Error);
    EXPECT_THROW(strToInt(""), Error);
    EXPECT_EQ(strToIntDef("abc", 7), 7);
    EXPECT_EQ(toLower("ŽILINA"), "žilina");
    // The explicit length keeps the embedded zero and the Q after it. The signs @, [, ` and {
    // border the ASCII letter ranges and must stay unchanged.
    EXPECT_EQ(toLower(std::string("AZ@[`{az09 -_\0Q", 15)), std::string("az@[`{az09 -_\0q", 15));
    EXPECT_TRUE(sameText("Čechy", "čECHY"));
}

// A quoted value shows no control character of any range (C0, DEL, C1: a file's undefined cp1250
// codes read as C1), keeps every letter, and a long one is cut to its first characters and "…".
TEST(Strings, QuotedValuesShowNoControlCharacter) {
    // The last value has 3 + 30 = 33 characters and keeps 23 before the ellipsis; its control
    // character takes two bytes in UTF-8 but becomes one question mark.
    const struct {
        std::string value, quoted;
    } cases[] = {
        {"Nový\aklub\r", "'Nový?klub?'"},
        {std::string("a\0b", 3) + "\x7F", "'a?b?'"},
        {"\u0080x\u0081\u0090\u009F", "'?x?\?\?'"},
        {"\u00A0Žluťoučký kůň €", "'\u00A0Žluťoučký kůň €'"},
        {"19\u0083" + std::string(30, 'a'), "'19?" + std::string(20, 'a') + "…'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quotedValue(c.value), c.quoted) << c.value;
        EXPECT_EQ(shownValue(c.value), c.quoted.substr(1, c.quoted.size() - 2)) << c.value;
    }
}

}  // namespace kvr::test
