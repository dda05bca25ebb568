/*
 * Pins down the exact texts and numbers the formatting helpers return, down to separators,
 * padding, rounding and the edges of each integer range. A typical test walks a table of inputs
 * and expected results and streams the input into the check, so a failed row names itself.
 * Expected texts are UTF-8 with Czech letters, and several rows exist to show that a helper works
 * by characters and not by bytes. The flag and shirt test also fills the shared world, and so
 * resets it before and after.
 */
#include "world/formatting.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "core/error.h"
#include "core/system_errors.h"
#include "world/player.h"
#include "world/world_state.h"

namespace kvr::test {

// Grouping counts digits from the right and must leave the sign out of the count. "-100" has four
// characters but three digits, so it gets no comma; counting the sign would give "-,100".
TEST(Formatting, ThousandsGroupingAndSign) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"123", "123"},
        {"1000", "1,000"},
        {"-100", "-100"},
        {"-1234567", "-1,234,567"},
        {"100000", "100,000"},
        {"1000000", "1,000,000"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatThousands(c.in), c.out) << c.in;
    // The lowest int64_t has no positive counterpart in the type, so negating it to print the
    // digits would overflow.
    EXPECT_EQ(formatInt64(INT64_MIN), "-9,223,372,036,854,775,808");
    EXPECT_EQ(formatInt64(0), "0");
    EXPECT_EQ(formatInt64(2'500'000'000LL), "2,500,000,000");
    // Every screen shows a stadium's seats alike.
    EXPECT_EQ(capacityText(52000), "52,000 míst");
    EXPECT_EQ(capacityText(800), "800 míst");
}

// Amounts are cut, not rounded, so a short form never overstates: 2,350,000 gives "2,3M" and
// 999,999 stays "999K". The decimal shows from one million and goes at a hundred million, which
// keeps 99,999,999 at "99,9M". There is no unit above M, and negative amounts stay plain digits
// without a suffix or grouping.
TEST(Formatting, MoneyShortFormAroundTheSwitches) {
    const struct {
        int64_t in;
        const char* out;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1'000, "1K"},
        {1'999, "1K"},
        {999'999, "999K"},
        {1'000'000, "1,0M"},
        {2'350'000, "2,3M"},
        {99'999'999, "99,9M"},
        {100'000'000, "100M"},
        {2'500'000'000LL, "2500M"},
        {-1, "-1"},
        {-5'000, "-5000"},
        {-3'000'000, "-3000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatMoneyShort(c.in), c.out) << c.in;
}

// A half goes to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4.
TEST(Formatting, RoundingHalvesToEvenAndRange) {
    EXPECT_EQ(roundToInt(2.5L), 2);
    EXPECT_EQ(roundToInt(3.5L), 4);
    EXPECT_EQ(roundToInt(-2.5L), -2);
    // The range applies to the rounded value, not the input. 2147483647.4 rounds down to INT32_MAX
    // and passes, while 2147483647.5 lies halfway, goes to the even 2147483648 and throws.
    EXPECT_EQ(roundToInt(2147483647.4L), INT32_MAX);
    EXPECT_EQ(roundToInt(-2147483648.0L), INT32_MIN);
    EXPECT_THROW(roundToInt(2147483647.5L), Error);
    EXPECT_THROW(roundToInt(-2147483649.0L), Error);
}

// Digits after the third become zeros without rounding: 1999 gives 1990, and INT32_MAX gives
// 2140000000, which still fits. One-digit and negative inputs all give 0, yet 42 comes back
// unchanged.
TEST(Formatting, RoundToThreeDigits) {
    const struct {
        int32_t in, out;
    } cases[] = {
        {123456, 123000}, {999, 999}, {100, 100}, {1000, 1000}, {1999, 1990}, {INT32_MAX, 2140000000},
        {9, 0},           {0, 0},     {-5, 0},    {-123456, 0}, {42, 42}};
    for (const auto& c : cases) EXPECT_EQ(roundToThreeDigits(c.in), c.out) << c.in;
}

TEST(Formatting, SmallNumberTexts) {
    // Zero carries a plus sign too.
    EXPECT_EQ(signedIntText(0), "+0");
    EXPECT_EQ(signedIntText(3), "+3");
    EXPECT_EQ(signedIntText(-2), "-2");
    EXPECT_EQ(intToText(-17), "-17");
    // Two-decimal text is rounded, 0.666... to "0.67", unlike formatPercent below, which cuts 2/3
    // to "66%".
    EXPECT_EQ(formatTwoDecimals(2.0 / 3.0), "0.67");
    EXPECT_EQ(maxInt(-3, 2), 2);
    EXPECT_EQ(maxDouble(1.5, -1.0), 1.5);
}

// A zero denominator gives "-" in place of a number, even for 0/0, so callers need no check of
// their own before dividing.
TEST(Formatting, PercentAndRatios) {
    EXPECT_EQ(formatPercent(1, 3), "33%");
    EXPECT_EQ(formatPercent(2, 3), "66%");
    EXPECT_EQ(formatPercent(-1, 3), "-33%");
    EXPECT_EQ(formatPercent(5, 0), "-");
    EXPECT_EQ(formatPercent(INT32_MAX, 1), "214748364700%");  // no overflow of a * 100
    EXPECT_EQ(formatRatio2(1, 3), "0.33");
    EXPECT_EQ(formatRatio1(5, 2), "2.5");
    EXPECT_EQ(formatRatio1(1, 0), "-");
    EXPECT_EQ(formatRatio2(0, 0), "-");
}

TEST(Formatting, ParseFloatTakesEitherSeparator) {
    EXPECT_DOUBLE_EQ(parseFloatText("1.5"), 1.5);
    EXPECT_DOUBLE_EQ(parseFloatText("1,5"), 1.5);
    EXPECT_DOUBLE_EQ(parseFloatText("-12"), -12.0);
    // strtod would accept "inf", "nan" and "0x10", so the parser has to refuse them itself. Either
    // separator may appear, but only once and not mixed with the other.
    for (const char* bad : {"", "abc", "1.2.3", "1,2.3", "inf", "nan", "0x10"})
        EXPECT_THROW(parseFloatText(bad), Error) << bad;
}

// A number past a double's range is a number all the same: one too large is told apart from a text
// that is none, one too close to zero reads as zero (1234e-330 lies below the smallest denormal, which
// reads as itself).
TEST(Formatting, ADecimalPastADoubleIsStillANumber) {
    // The largest double is about 1.798e308, so 1.7e308 fits and 1.8e308 does not. The exponent
    // alone cannot decide: 0.00012e313 is 1.2e309 and too large, although its digits start far
    // below one.
    const struct {
        const char* text;
        DecimalText kind;
        double value;
    } cases[] = {
        {"1e400", DecimalText::tooLarge, 0},       {"-1,5E+400", DecimalText::tooLarge, 0},
        {"0.00012e313", DecimalText::tooLarge, 0}, {"1e99999999999999999999999", DecimalText::tooLarge, 0},
        {"1e-400", DecimalText::number, 0},        {"-1e-400", DecimalText::number, 0},
        {"1234e-330", DecimalText::number, 0},     {"5e-324", DecimalText::number, 5e-324},
        {"1.8e308", DecimalText::tooLarge, 0},     {"1.7e308", DecimalText::number, 1.7e308},
        {"1e4x", DecimalText::notANumber, 0},
    };
    for (const auto& c : cases) {
        // Starting from -1 shows that the call really wrote a zero, which an initial 0 would hide.
        double value = -1;
        EXPECT_EQ(readDecimalText(c.text, value), c.kind) << c.text;
        if (c.kind == DecimalText::number) {
            EXPECT_EQ(value, c.value) << c.text;
            // Negative zero compares equal to 0, so the check above would let it through.
            // "-1e-400" must read as a zero without a sign.
            EXPECT_FALSE(std::signbit(value)) << c.text;
        }
    }
    EXPECT_EQ(parseFloatText("-1e-400"), 0.0);
    try {
        parseFloatText("-1e400");
        // Reached only if nothing was thrown. The try block stands in for EXPECT_THROW because the
        // message has to be read as well.
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(conversionErrorInCzech(e.what()), "'-1e400' je číslo mimo rozsah desetinných čísel");
    }
}

// The two clocks may differ by the local time zone, so the test allows 15 hours and 5 seconds, an
// hour more than the largest offset. It catches a wrong unit or epoch, not a wrong zone.
TEST(Formatting, UnixTimeIsNearTheClock) {
    const int64_t t = unixTimeNow();
    const int64_t utc = std::time(nullptr);
    EXPECT_LE(std::llabs(t - utc), 15 * 3600 + 5);  // local offset at most 14 hours
}

// Coefficients are kept as whole thousandths, so "12.5" is 12500 and no binary fraction is
// involved in the stored value.
TEST(Formatting, CoefficientsInThousandths) {
    const struct {
        const char* in;
        const char* padded;
    } pads[] = {{"2", "2.000"},     {"1,5", "1,500"}, {"0.1234", "0.1234"},
                {"12.5", "12.500"}, {"3.", "3.000"},  {"", ".000"}};
    // Padding keeps the separator it finds and adds a "." only when there is none. It never
    // shortens: "0.1234" keeps its fourth decimal.
    for (const auto& c : pads) EXPECT_EQ(padThreeDecimals(c.in), c.padded) << c.in;

    const struct {
        const char* in;
        int32_t value;
    } parses[] = {{"12.5", 12500}, {"2", 2000}, {"0.125", 125}, {"-1.5", -1500}, {"12.345", 12345}, {"0", 0}};
    for (const auto& c : parses) EXPECT_EQ(parseThousandths(c.in), c.value) << c.in;
    // Only "." is accepted here, unlike in parseFloatText, which reads "1,5" as 1.5.
    EXPECT_THROW(parseThousandths("1,5"), Error);
    EXPECT_THROW(parseThousandths("x"), Error);

    // A number past what thousandths hold is out of range however it is written; "1,5" is no
    // coefficient though it is a number.
    const struct {
        const char* in;
        CoefficientFault fault;
    } faults[] = {{"1000", CoefficientFault::none},
                  {"1000.001", CoefficientFault::outOfRange},
                  {"99999999999", CoefficientFault::outOfRange},
                  {"1e400", CoefficientFault::outOfRange},
                  {"-0.001", CoefficientFault::outOfRange},
                  {"1,5", CoefficientFault::notANumber},
                  {":", CoefficientFault::notANumber}};
    // The check is stricter than the parser. "-1.5" parses to -1500 above, but here "-0.001" is
    // already out of range, and so is "1000.001", just past the allowed 1000.
    for (const auto& c : faults) EXPECT_EQ(coefficientFault(c.in), c.fault) << c.in;

    // Output uses a comma, which parseThousandths refuses, so a formatted fraction cannot be
    // parsed back as it stands. The sign must be written apart from the whole part: -250 / 1000 is
    // 0 and would lose the minus of "-0,25". INT32_MIN checks that the magnitude is taken without
    // overflow.
    const struct {
        int32_t n;
        const char* plain;
        const char* padded;
    } formats[] = {{12500, "12,5", "12,500"}, {12345, "12,345", "12,345"},
                   {12000, "12", "12,000"},   {0, "0", "0,000"},
                   {1, "0,001", "0,001"},     {-1500, "-1,5", "-1,500"},
                   {-250, "-0,25", "-0,250"}, {INT32_MIN, "-2147483,648", "-2147483,648"}};
    for (const auto& c : formats) {
        EXPECT_EQ(formatThousandths(c.n, false), c.plain) << c.n;
        EXPECT_EQ(formatThousandths(c.n, true), c.padded) << c.n;
    }
}

// The form depends on the whole number, not its last digit: 2 to 4 take the second form, but 22
// takes the third. For 0 and negatives the helpers part ways: pluralForm gives the third form,
// while matchesNoun and weeksNoun give the singular.
TEST(Formatting, CzechNounForms) {
    const struct {
        int32_t n;
        const char* form;
        const char* matches;
        const char* weeks;
    } cases[] = {
        {-1, "gólů", "zápas", "týden"},  {0, "gólů", "zápas", "týden"},   {1, "gól", "zápas", "týden"},
        {2, "góly", "zápasy", "týdny"},  {4, "góly", "zápasy", "týdny"},  {5, "gólů", "zápasů", "týdnů"},
        {21, "gólů", "zápasů", "týdnů"}, {22, "gólů", "zápasů", "týdnů"}, {100, "gólů", "zápasů", "týdnů"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pluralForm(c.n, "gól", "góly", "gólů", false), c.form) << c.n;
        EXPECT_EQ(pluralForm(c.n, "gól", "góly", "gólů", true), std::to_string(c.n) + " " + c.form) << c.n;
        EXPECT_EQ(matchesNoun(c.n), c.matches) << c.n;
        EXPECT_EQ(weeksNoun(c.n), c.weeks) << c.n;
    }
}

// Only the part before the separator is padded to the width, so "3.25" at width 6 becomes
// "000003.25", and a longer part is left whole. A minus counts as a character and ends up behind
// the zeros, as in "0000-5".
TEST(Formatting, ZeroPaddedSortKeys) {
    const struct {
        const char* in;
        int32_t width;
        const char* out;
    } cases[] = {
        {"42", 6, "000042"},
        {"3.25", 6, "000003.25"},
        {"3,25", 6, "000003,25"},
        {"1234567", 6, "1234567"},
        {"-5", 6, "0000-5"},
        {"", 3, "000"},
        {"7", 0, "7"},
        {"1.5,2", 4, "0001.5,2"},
        {"12,5.1", 4, "12,5.1"},  // the "." decides before ","
    };
    for (const auto& c : cases) EXPECT_EQ(zeroPad(c.in, c.width), c.out) << c.in;
    EXPECT_EQ(zeroPadInt(42), "000042");
    EXPECT_EQ(zeroPadInt(999999), "999999");
    EXPECT_EQ(zeroPadIntWidth(7, 3), "007");
    EXPECT_EQ(zeroPadNumberText("3.25"), "000003.25");
    // Keys of 0..999,999 sort as their numbers.
    EXPECT_LT(zeroPadInt(9), zeroPadInt(10));
    // As plain text "99999" would sort after "100000", because '9' is greater than '1'. The
    // leading zero in "099999" puts it first.
    EXPECT_LT(zeroPadInt(99999), zeroPadInt(100000));
}

TEST(Formatting, MarkupTokens) {
    EXPECT_EQ(pictureMarkup("ico_zraneni"), "&ico_zraneni;");
    EXPECT_EQ(crestMarkup(12), "@12");
    const char* icons[] = {"5", "4", "3", "2", "1"};
    // Icon numbers run against the form value: -2 gives "5" and 2 gives "1". Adding 2 turns the
    // value into an array index, and anything outside -2..2 gives an empty text.
    for (int m = -2; m <= 2; ++m) EXPECT_EQ(formIconNumber(m), icons[m + 2]) << m;
    EXPECT_EQ(formIconNumber(3), "");
    EXPECT_EQ(formIconNumber(-3), "");
}

TEST(Formatting, FlagAndShirtMarkupFromTheWorld) {
    resetWorld();
    World& w = world();
    // A flag's number is the code's position in this map, so the order of the two add calls fixes
    // CZE as 0 and SVK as 1.
    w.countryCodeMap.add("CZE");
    w.countryCodeMap.add("SVK");
    w.teamKeys = {"", "sparta", "svk", "cze", "svk", "czeregio_1"};  // id 2: a club keyed like a country
    // Ids below this count are clubs and keep their own shirt even if the key matches a country,
    // so id 2 gives "^2". Id 4 has the same key "svk" but lies past the clubs and gets the flag
    // "#1".
    w.clubTeamCount = 3;
    EXPECT_EQ(flagMarkup("CZE"), "#0");
    EXPECT_EQ(flagMarkup("svk"), "#1");  // letter case ignored
    EXPECT_EQ(flagMarkup("XYZ"), "");
    EXPECT_EQ(flagMarkup(""), "");
    const struct {
        int32_t id;
        const char* token;
    } shirts[] = {{1, "^1"}, {2, "^2"}, {3, "#0"}, {4, "#1"}, {5, "^5"}, {6, "^6"}, {-1, "^-1"}};
    // Id 5 only starts with a country code, and the whole key must match. Ids 6 and -1 fall
    // outside teamKeys and still give a shirt token, without an index into the list.
    for (const auto& c : shirts) EXPECT_EQ(shirtMarkup(c.id), c.token) << c.id;
    resetWorld();
}

// The summary uses the display form of the name, so the comma and the "*3" tail disappear. A zero
// is printed like any other value, as in "0/50".
TEST(Formatting, PlayerSummaryText) {
    Thrac p;
    p.name = "Jan ,Novák*3";
    p.position = "Z";
    p.age = 24;
    p.fs = 30;
    p.ts = 35;
    EXPECT_EQ(playerSummaryText(p), "Jan Novák (Z, 24 let, 30/35)");
    p.name = "Ronaldinho";
    p.position = "U";
    p.age = 19;
    p.fs = 0;
    p.ts = 50;
    EXPECT_EQ(playerSummaryText(p), "Ronaldinho (U, 19 let, 0/50)");
}

// The first comma ends the first name, and later ones belong to the surname, as in "Novák,ml.".
// The first name keeps its trailing space, so the display name is just the two parts joined. A "*"
// and what follows it are dropped. The initial is the first character whatever it is, hence "Ř. "
// for a two-byte letter and " . " for a space.
TEST(Formatting, PlayerNameParts) {
    const struct {
        const char* name;
        const char* first;
        const char* surname;
        const char* display;
        const char* initial;
    } cases[] = {
        {"Jan ,Novák", "Jan ", "Novák", "Jan Novák", "J. "},
        {"Jan ,Novák*3", "Jan ", "Novák", "Jan Novák", "J. "},
        {"Jan Pavel ,Dvořák", "Jan Pavel ", "Dvořák", "Jan Pavel Dvořák", "J. "},
        {"Řehoř ,Šťastný", "Řehoř ", "Šťastný", "Řehoř Šťastný", "Ř. "},
        {"Ronaldinho", "", "Ronaldinho", "Ronaldinho", ""},  // no separator: all of it is the surname
        {"Pelé*12", "", "Pelé", "Pelé", ""},
        {" ,Kaká", " ", "Kaká", " Kaká", " . "},
        {",Kaká", "", "Kaká", "Kaká", ""},
        {"", "", "", "", ""},
        {"Jan ,Novák,ml.", "Jan ", "Novák,ml.", "Jan Novák,ml.", "J. "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(playerFirstName(c.name), c.first) << c.name;
        EXPECT_EQ(playerSurname(c.name), c.surname) << c.name;
        EXPECT_EQ(playerDisplayName(c.name), c.display) << c.name;
        EXPECT_EQ(playerInitial(c.name), c.initial) << c.name;
    }
}

TEST(Formatting, StripDiacriticsOfAllTableLetters) {
    const std::string accented = "ÁÄáâăäĆÇČćçčĎďÉéëěÍíîĽľŇňÓÖóôöŘřŠŚŞšśşŤťţŮÚÜůúüÝýŽŹŻžź";
    const std::string plain = "AAaaaaCCCcccDdEeeeIiiLlNnOOoooRrSSSsssTttUUUuuuYyZZZzz";
    // The expected text is plain ASCII, so its byte count is its letter count. A slip in it stops
    // the test here, before the comparison.
    ASSERT_EQ(plain.size(), 54u);
    EXPECT_EQ(stripDiacritics(accented), plain);
    // Letters outside the table, plain text, and a broken sequence pass through untouched.
    for (const std::string other : {"ĚŁŐŰßżĄąŔĹÂĂÎÔŢËĐđőűł", "abc XYZ 123-_.", "x\xC3y", "日本"})
        EXPECT_EQ(stripDiacritics(other), other) << other;
    // The table holds the small "ě" but not the capital "Ě", so "Ěda" stays as it is.
    EXPECT_EQ(stripDiacritics("Žluťoučký kůň Ěda"), "Zlutoucky kun Ěda");
}

// The order matters: "Ě" has no entry in the table, but lower-cased to "ě" it has one, so "ĚDA"
// becomes "eda". Stripping first would leave "ěda".
TEST(Formatting, NormalizeForSearchLowersThenStrips) {
    EXPECT_EQ(normalizeForSearch("Žďár ĚDA Nováková"), "zdar eda novakova");
    EXPECT_EQ(normalizeForSearch("ŁÓDŹ 12"), "łodz 12");  // letters outside the table stay, lower-cased
    EXPECT_EQ(normalizeForSearch(""), "");
}

// The key is the search form of the name with spaces turned into underscores behind a fixed
// prefix.
TEST(Formatting, RegionalPictureKey) {
    EXPECT_EQ(pictureKeyRegio("Horní Ves"), "regio_horni_ves");
    EXPECT_EQ(pictureKeyRegio("Ústí nad Labem"), "regio_usti_nad_labem");
    EXPECT_EQ(pictureKeyRegio("ŁÓDŹ"), "regio_łodz");  // Ł stays, lower-cased
}

// A text one character over the limit stays whole: ten characters survive a limit of 9 and are cut
// at 8. The dots come on top of the limit, so the cut text is 11 characters long.
TEST(Formatting, TruncateWithEllipsis) {
    EXPECT_EQ(truncateWithEllipsis("abcdefghij", 9), "abcdefghij");
    EXPECT_EQ(truncateWithEllipsis("abcdefghij", 8), "abcdefgh...");
    EXPECT_EQ(truncateWithEllipsis("Čeřňščžýáí", 8), "Čeřňščžý...");  // counts characters, not bytes
    EXPECT_EQ(truncateWithEllipsis("Čeřňščžýáí", 9), "Čeřňščžýáí");
    EXPECT_EQ(truncateWithEllipsis("ab", 0), "...");
    EXPECT_EQ(truncateWithEllipsis("", 0), "");
}

TEST(Formatting, DefaultKitPath) {
    EXPECT_EQ(defaultKitPath(23, 18), "dresy18/default/3.png");
    EXPECT_EQ(defaultKitPath(10, 50), "dresy50/default/0.png");
}

TEST(Formatting, SplitJoinAndSearch) {
    using V = std::vector<std::string>;
    EXPECT_EQ(splitText("a,b,,c", ","), (V{"a", "b", "", "c"}));
    // A separator at the end adds no empty item, while one in the middle does. Joining therefore
    // restores "a,b,,c" but would turn "a,b," into "a,b".
    EXPECT_EQ(splitText("a,b,", ","), (V{"a", "b"}));
    EXPECT_EQ(splitText("", ","), V{});
    EXPECT_EQ(splitText(",", ","), V{""});
    EXPECT_EQ(splitText("a::b", "::"), (V{"a", "b"}));
    EXPECT_EQ(splitText("abc", ""), V{"abc"});  // no separator to find: no endless loop
    EXPECT_EQ(joinStrings({"a", "b", "c"}, ", "), "a, b, c");
    EXPECT_EQ(joinStrings({}, ","), "");
    EXPECT_EQ(joinStrings(splitText("a,b,,c", ","), ","), "a,b,,c");
    EXPECT_EQ(indexOfString("b", {"a", "b", "b"}), 1);
    EXPECT_EQ(indexOfString("B", {"a", "b"}), -1);
    EXPECT_TRUE(containsInt({1, 5, 9}, 5));
    EXPECT_FALSE(containsInt({}, 0));
}

TEST(Formatting, CommaTextRoundTrip) {
    using V = std::vector<std::string>;
    EXPECT_EQ(parseCommaText("a,b,,c"), (V{"a", "b", "", "c"}));
    // Unlike splitText, a trailing comma here does yield a last empty item.
    EXPECT_EQ(parseCommaText("a,"), (V{"a", ""}));
    EXPECT_EQ(parseCommaText(" a , b "), (V{"a", "b"}));
    EXPECT_EQ(parseCommaText("\"x y\",\"q\"\"r\""), (V{"x y", "q\"r"}));
    EXPECT_EQ(parseCommaText(""), V{});
    EXPECT_EQ(makeCommaText({"x y", "q\"r", "z"}), "\"x y\",\"q\"\"r\",z");
    // A single empty item is written as a pair of quotes, because an empty text parses back to an
    // empty list.
    EXPECT_EQ(makeCommaText({""}), "\"\"");
}

TEST(Formatting, BestMatchingPermutation) {
    // Exchange order: abc acb bac bca cba cab.
    EXPECT_EQ(bestMatchingPermutation("a,b,c", {"c", "a"}), "c,a,b");
    EXPECT_EQ(bestMatchingPermutation("a,b,c", {"x", "y"}), "a,b,c");  // nothing matches: the first
    // An entry may list several accepted items for its position. "b,a,c", "b,c,a" and "c,a,b" all
    // match both positions, and the earliest in exchange order wins.
    EXPECT_EQ(bestMatchingPermutation("a,b,c", {"b,c", "a,c"}), "b,a,c");
    EXPECT_EQ(bestMatchingPermutation("lm,lm,pe", {"pe", "lm", "lm"}), "pe,lm,lm");
    EXPECT_EQ(bestMatchingPermutation("", {"a"}), "");
    // More positions than items: the extra positions simply do not match.
    EXPECT_EQ(bestMatchingPermutation("a,b", {"b", "a", "c"}), "b,a");
}

}  // namespace kvr::test
