/*
 * Converts game values into display texts, sort keys and markup, and reads typed or stored texts
 * back. Coefficients are held as whole thousandths: padThreeDecimals brings a text to three
 * decimals before it is parsed, and formatThousandths goes the other way. The floating point
 * readers and the coefficient check share readDecimalText, so they agree on what a number is.
 * Comma lists are read by parseCommaText and written by makeCommaText, and the permutation search
 * at the end relies on both. Most functions depend on their arguments alone; the flag and shirt
 * markup reads the world, and the clock has a replaceable source.
 */
#include "world/formatting.h"
#include "world/lookups.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <string_view>

#include "core/cp1250.h"
#include "core/error.h"
#include "core/strings.h"
#include "world/player.h"
#include "world/world_state.h"

namespace kvr {

// --- Numbers and money ---

std::string formatThousands(std::string_view numberText) {
    // Set aside so that the sign does not count as a digit; "-123" would otherwise become "-,123".
    std::string sign;
    if (!numberText.empty() && numberText.front() == '-') {
        sign = "-";
        numberText.remove_prefix(1);
    }
    std::string out;
    out.reserve(numberText.size() + numberText.size() / 3 + 1);
    const size_t n = numberText.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes in wherever a multiple of three characters remains: in "1234567" before
        // positions 1 and 4, giving "1,234,567". A decimal part would be counted as well, so the
        // text should be a whole number.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += numberText[i];
    }
    return sign + out;
}

std::string formatInt64(int64_t value) {
    return formatThousands(std::to_string(value));
}

std::string capacityText(int64_t seats) {
    return formatInt64(seats) + " míst";
}

std::string formatMoneyShort(int64_t value) {
    if (value >= 100'000'000) return fmt::format("{}M", value / 1'000'000);
    // The decimal is cut, not rounded: 1,290,000 gives "1,2M". From 100 million on it is left out
    // altogether.
    if (value >= 1'000'000) return fmt::format("{},{}M", value / 1'000'000, value % 1'000'000 / 100'000);
    if (value >= 1'000) return fmt::format("{}K", value / 1'000);
    // Negative amounts fail all the tests above and are written in full, without a unit.
    return std::to_string(value);
}

int32_t roundToInt(long double value) {
    const long double r = std::nearbyintl(value);  // the default rounding mode sends halves to even
    // Written as a negated test so that NaN, for which both comparisons are false, is refused too.
    // The check follows the rounding, so 2147483647.4 still fits.
    if (!(r >= -2147483648.0L && r <= 2147483647.0L)) throw Error("Range check error");
    return static_cast<int32_t>(r);
}

int32_t roundToThreeDigits(int32_t n) {
    // Negative numbers end here as well and give 0.
    if (n <= 9) return 0;
    if (n < 100) return n;  // fewer than three digits: nothing to cut
    int32_t unit = 1;
    for (size_t d = std::to_string(n).size(); d > 3; --d) unit *= 10;
    // Integer division cuts the lower digits instead of rounding: 12345 has the unit 100 and gives
    // 12300.
    return n / unit * unit;
}

namespace {
// For a number from_chars finds out of a double's range ([-]digits[.digits][e[+-]digits]): whether it
// lies beyond the largest double rather than below the smallest, that is whether it is at least 1.
bool atLeastOne(std::string_view v) {
    if (!v.empty() && v.front() == '-') v.remove_prefix(1);
    const size_t e = v.find_first_of("eE");
    const std::string_view mantissa = v.substr(0, e);
    int64_t exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = v.substr(e + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
        // Far past any double's exponent, and no overflow however many digits follow.
        for (const char c : digits)
            exponent = std::min<int64_t>(exponent * 10 + (c - '0'), 1'000'000'000'000);
        if (negative) exponent = -exponent;
    }
    const size_t first = mantissa.find_first_of("123456789");
    // A mantissa of zeros is zero whatever its exponent, so it cannot be too large.
    if (first == std::string_view::npos) return false;
    // The power of ten of the first digit that is not zero.
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    // "123.4" has its first digit at 0 and the point at 3, which gives order 2; "0.05" has them at
    // 3 and 1, which gives -2. With the exponent added, 0 or more means a magnitude of at least 1.
    const int64_t order = first < point ? int64_t(point - first) - 1 : -int64_t(first - point);
    return order + exponent >= 0;
}
}  // namespace

// The caller's value is written only when the result is number, so a refusal leaves it as it was.
DecimalText readDecimalText(std::string_view text, double& value) {
    std::string s = trim(text);
    // A comma serves as the decimal mark too, so "1,5" reads as 1.5. With two marks, as in
    // "1,234.5", from_chars stops at the second and the text is refused.
    std::replace(s.begin(), s.end(), ',', '.');
    std::string_view v = s;
    // from_chars does not accept a leading plus.
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    // Only plain decimal numbers with an optional exponent; no "inf", "nan" or hexadecimal.
    const bool plain = !v.empty() && std::all_of(v.begin(), v.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
    });
    if (!plain) return DecimalText::notANumber;
    double result = 0;
    const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), result);
    // Tested before the error code because from_chars also moves ptr past a number that is out of
    // range. Trailing characters are thus refused in both cases.
    if (ptr != v.data() + v.size()) return DecimalText::notANumber;
    if (ec == std::errc()) {
        value = result;
        return DecimalText::number;
    }
    if (ec != std::errc::result_out_of_range) return DecimalText::notANumber;
    if (atLeastOne(v)) return DecimalText::tooLarge;
    // Below the smallest double: as good as zero, and shown as "0" whatever its sign.
    value = 0;
    return DecimalText::number;
}

double parseFloatText(std::string_view text) {
    double value = 0;
    switch (readDecimalText(text, value)) {
        case DecimalText::number:
            return value;
        case DecimalText::tooLarge:
            raise("'%s' is out of the range of floating point values", shownValue(text));
        case DecimalText::notANumber:
            break;
    }
    raise("'%s' is not a valid floating point value", shownValue(text));
}

bool isDecimalNumberIn(std::string_view text, double lo, double hi) {
    double value = 0;
    // Both limits are included, and text that is no number or is too large gives false instead of
    // raising.
    return readDecimalText(text, value) == DecimalText::number && value >= lo && value <= hi;
}

int32_t maxInt(int32_t a, int32_t b) {
    return a > b ? a : b;
}
double maxDouble(double a, double b) {
    return a > b ? a : b;
}

std::string intToText(int64_t value) {
    return std::to_string(value);
}

std::string signedIntText(int32_t value) {
    // Zero gets a plus too: "+0".
    return value >= 0 ? "+" + std::to_string(value) : std::to_string(value);
}

std::string formatTwoDecimals(double value) {
    return fmt::sprintf("%.2f", value);
}

std::string formatPercent(int32_t a, int32_t b) {
    if (b == 0) return "-";
    // Widened before the multiplication, which would overflow 32 bits from about 21.5 million on.
    // The result is cut: 2 of 3 gives "66%".
    return fmt::sprintf("%d%%", static_cast<int64_t>(a) * 100 / b);
}

std::string formatRatio2(double a, double b) {
    return b == 0 ? "-" : fmt::sprintf("%.2f", a / b);
}
std::string formatRatio1(double a, double b) {
    return b == 0 ? "-" : fmt::sprintf("%.1f", a / b);
}

namespace {
std::function<int64_t()>& unixTimeSource() {
    static std::function<int64_t()> source;
    return source;
}
}  // namespace

void setUnixTimeSource(std::function<int64_t()> source) {
    unixTimeSource() = std::move(source);
}

int64_t unixTimeNow() {
    // An installed source replaces the clock completely: its value is returned as it is, with no
    // time zone shift or rounding.
    if (unixTimeSource()) return unixTimeSource()();
    using namespace std::chrono;
    const auto now = system_clock::now();
    const int64_t ms = duration_cast<milliseconds>(now.time_since_epoch()).count();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    // Fills in tm_gmtoff, the offset from UTC in seconds with daylight saving included. Two hours
    // east of UTC adds 7200 to the result.
    localtime_r(&t, &local);
    // Local wall-clock time counted as if it were UTC, rounded to whole seconds.
    const int64_t localMs = ms + static_cast<int64_t>(local.tm_gmtoff) * 1000;
    return static_cast<int64_t>(std::nearbyint(static_cast<double>(localMs) / 1000.0));
}

// --- Coefficients in thousandths ---

std::string padThreeDecimals(std::string_view text) {
    size_t sep = text.find('.');
    if (sep == std::string_view::npos) sep = text.find(',');
    std::string out(text);
    if (sep == std::string_view::npos) return out + ".000";
    const size_t decimals = text.size() - sep - 1;
    // "1.5" has one decimal and becomes "1.500"; a comma is kept as written, so "1,5" becomes
    // "1,500". Longer fractions are not cut.
    if (decimals < 3) out.append(3 - decimals, '0');
    return out;
}

namespace {
// The digits the thousandths are read from: three decimals, the separator dropped.
std::string thousandthsDigits(std::string_view text) {
    std::string s = padThreeDecimals(text);
    // "1.5" has become "1.500" by now and leaves as "1500". Only the point is dropped, so a comma
    // stays in the text passed to the integer parser.
    s.erase(std::remove(s.begin(), s.end(), '.'), s.end());
    return s;
}
}  // namespace

int32_t parseThousandths(std::string_view text) {
    return strToInt(thousandthsDigits(text));
}

std::optional<int32_t> tryParseThousandths(std::string_view text) {
    return tryStrToInt(thousandthsDigits(text));
}

CoefficientFault coefficientFault(std::string_view text) {
    if (const std::optional<int32_t> thousandths = tryParseThousandths(text))
        return *thousandths < 0 || *thousandths > kCoefficientLimit ? CoefficientFault::outOfRange
                                                                    : CoefficientFault::none;
    // No number of thousandths: one past what they hold, or written with an exponent, is still a
    // number out of range; one within it in another form ("1,5") is no coefficient.
    double value = 0;
    // This reader accepts commas and exponents, which the first attempt does not, so it can tell a
    // number outside the range from one in the wrong form.
    switch (readDecimalText(text, value)) {
        case DecimalText::tooLarge:
            return CoefficientFault::outOfRange;
        case DecimalText::number:
            return value >= 0 && value <= kCoefficientLimit / 1000.0 ? CoefficientFault::notANumber
                                                                     : CoefficientFault::outOfRange;
        case DecimalText::notANumber:
            break;
    }
    return CoefficientFault::notANumber;
}

std::string formatThousandths(int32_t n, bool padded) {
    // n / 1000 written exactly, without trailing zeros (12500 -> "12.5", 12000 -> "12").
    const int64_t v = n;
    // Negated in 64 bits, because the smallest int32_t has no positive counterpart in 32.
    const int64_t a = v < 0 ? -v : v;
    // The sign is written separately, as -500 / 1000 is 0 and would lose it; the result is "-0,5".
    std::string s = (v < 0 ? "-" : "") + std::to_string(a / 1000);
    if (const int64_t frac = a % 1000; frac != 0) {
        // Leading zeros matter: 12050 has the fraction 50, which must read "050" and then "05", or
        // it would turn into 12.5. Trimming stops in time because frac is not 0.
        std::string digits = fmt::format("{:03}", frac);
        while (digits.back() == '0') digits.pop_back();
        s += "." + digits;
    }
    // 12500 gives "12,5" without padding and "12,500" with it.
    if (padded) s = padThreeDecimals(s);
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

// --- Czech noun forms ---

std::string pluralForm(int32_t n, std::string_view one, std::string_view twoToFour, std::string_view many,
                       bool withNumber) {
    // The whole number decides, not its last digit, so 22 takes the form many, as do 0 and
    // negative numbers.
    const std::string_view form = n == 1 ? one : (n >= 2 && n <= 4) ? twoToFour : many;
    if (withNumber) return fmt::format("{} {}", n, form);
    return std::string(form);
}

std::string countText(int64_t n, std::string_view one, std::string_view twoToFour, std::string_view many) {
    // The clamp keeps counts beyond 32 bits from wrapping into a wrong form: from 5 up they act as
    // 5 and below zero as 0, and both take many.
    return formatInt64(n) + " " +
           pluralForm(int32_t(std::clamp<int64_t>(n, 0, 5)), one, twoToFour, many, false);
}
std::string teamsText(int64_t n) {
    return countText(n, "tým", "týmy", "týmů");
}
std::string bytesText(int64_t n) {
    return countText(n, "bajt", "bajty", "bajtů");
}
std::string roundsText(int32_t n) {
    return countText(n, "kolo", "kola", "kol");
}

std::string matchesNoun(int32_t n) {
    // Here 0 and negative counts take the singular, unlike in pluralForm.
    return n <= 1 ? "zápas" : n <= 4 ? "zápasy" : "zápasů";
}
std::string weeksNoun(int32_t n) {
    return n <= 1 ? "týden" : n <= 4 ? "týdny" : "týdnů";
}

// --- Sort keys ---

std::string zeroPad(std::string_view numberText, int32_t width) {
    size_t intLength = numberText.find('.');
    if (intLength == std::string_view::npos) intLength = numberText.find(',');
    if (intLength == std::string_view::npos) intLength = numberText.size();
    std::string out;
    // Only the part before the decimal mark is measured, so that numbers with different decimals
    // line up when sorted as text: "12.5" at width 6 becomes "000012.5".
    if (width > 0 && intLength < static_cast<size_t>(width)) out.assign(width - intLength, '0');
    out += numberText;
    return out;
}

std::string zeroPadInt(int32_t value) {
    return zeroPad(std::to_string(value), 6);
}
std::string zeroPadIntWidth(int32_t value, int32_t width) {
    return zeroPad(std::to_string(value), width);
}
std::string zeroPadNumberText(std::string_view numberText) {
    return zeroPad(numberText, 6);
}

// --- Markup tokens ---

std::string pictureMarkup(std::string_view pictureKey) {
    return "&" + std::string(pictureKey) + ";";
}
std::string crestMarkup(int32_t teamId) {
    return "@" + std::to_string(teamId);
}

std::string flagMarkup(std::string_view countryCode) {
    const std::string code(countryCode);
    const IdMap& countries = world().countryCodeMap;
    // Tested first because get raises for an unknown code, while here it just means no flag.
    if (!countries.contains(code)) return "";
    return "#" + std::to_string(countries.get(code));
}

std::string teamFlagMarkup(int32_t teamId) {
    return flagMarkup(teamSummary(teamId).country.str());
}

std::string shirtMarkup(int32_t teamId) {
    const World& w = world();
    // Ids outside the directory have no key to look at: they keep the shirt token.
    if (teamId >= w.clubTeamCount && teamId >= 0 && static_cast<size_t>(teamId) < w.teamKeys.size()) {
        // From clubTeamCount on, a team whose key is a known country code shows that flag. Teams
        // below it keep the shirt whatever their key.
        const std::string& key = w.teamKeys[teamId].str();
        if (w.countryCodeMap.contains(key)) return flagMarkup(key);
    }
    return "^" + std::to_string(teamId);
}

std::string formIconNumber(int32_t formModifier) {
    // The icon number is 3 minus the modifier, so the best form comes first. Values outside -2..2
    // have no icon.
    switch (formModifier) {
        case 2:
            return "1";
        case 1:
            return "2";
        case 0:
            return "3";
        case -1:
            return "4";
        case -2:
            return "5";
        default:
            return "";
    }
}

// --- Player-name parts ---

std::string playerFirstName(std::string_view name) {
    const size_t comma = name.find(',');
    if (comma == std::string_view::npos) return "";
    return std::string(name.substr(0, comma));
}

std::string playerSurname(std::string_view name) {
    const size_t comma = name.find(',');
    const size_t start = comma == std::string_view::npos ? 0 : comma + 1;
    // Searched for only after the comma; the star and what follows it are left out. "Ab, Cd*2"
    // gives " Cd", with its blank kept. Without a comma the surname starts at the beginning.
    const size_t star = name.find('*', start);
    return std::string(
        name.substr(start, star == std::string_view::npos ? std::string_view::npos : star - start));
}

std::string playerDisplayName(std::string_view name) {
    // Nothing is put between the parts, since a blank after the comma is still in the surname:
    // "Ab, Cd*2" becomes "Ab Cd".
    return playerFirstName(name) + playerSurname(name);
}

std::string playerInitial(std::string_view name) {
    const std::string first = playerFirstName(name);
    if (first.empty()) return "";
    // Cut by character and not by byte, so an accented initial stays whole.
    return utf8Left(first, 1) + ". ";
}

std::string playerSummaryText(const Thrac& player) {
    return fmt::format("{}{} ({}, {} let, {}/{})", playerFirstName(player.name.str()),
                       playerSurname(player.name.str()), player.position.str(), int(player.age),
                       int(player.fs), int(player.ts));
}

// --- Other texts ---

namespace {

// Accented letters with their plain letters; exactly these, any other letter stays.
struct PlainLetters {
    std::u32string_view letters;
    char plain;
};
constexpr PlainLetters kPlainLetters[] = {
    {U"ÁÄ", 'A'},  {U"áâăä", 'a'}, {U"ĆÇČ", 'C'}, {U"ćçč", 'c'}, {U"Ď", 'D'},   {U"ď", 'd'},   {U"É", 'E'},
    {U"éëě", 'e'}, {U"Í", 'I'},    {U"íî", 'i'},  {U"Ľ", 'L'},   {U"ľ", 'l'},   {U"Ň", 'N'},   {U"ň", 'n'},
    {U"ÓÖ", 'O'},  {U"óôö", 'o'},  {U"Ř", 'R'},   {U"ř", 'r'},   {U"ŠŚŞ", 'S'}, {U"šśş", 's'}, {U"Ť", 'T'},
    {U"ťţ", 't'},  {U"ŮÚÜ", 'U'},  {U"ůúü", 'u'}, {U"Ý", 'Y'},   {U"ý", 'y'},   {U"ŽŹŻ", 'Z'}, {U"žź", 'z'},
};

char plainLetter(char32_t cp) {
    // The table has no letter below this code, so ASCII skips the search. A result of 0 means no
    // replacement.
    if (cp < 0xC0) return 0;
    for (const PlainLetters& row : kPlainLetters)
        if (row.letters.find(cp) != std::u32string_view::npos) return row.plain;
    return 0;
}

}  // namespace

std::string stripDiacritics(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const size_t start = pos;
        // Moves pos past the character, so that start to pos spans its original bytes for the copy
        // below.
        const char32_t cp = decodeUtf8(text, pos);
        if (const char plain = plainLetter(cp)) {
            out += plain;
        } else {
            out.append(text.substr(start, pos - start));  // untouched bytes, even a broken sequence
        }
    }
    return out;
}

std::string normalizeForSearch(std::string_view text) {
    return stripDiacritics(toLower(text));
}

std::string pictureKeyRegio(std::string_view name) {
    std::string key = toLower(stripDiacritics(name));
    // "Nový Jičín" ends up as "regio_novy_jicin".
    std::replace(key.begin(), key.end(), ' ', '_');
    return "regio_" + key;
}

std::string truncateWithEllipsis(std::string_view text, int32_t n) {
    // A text one character over the limit is still shown whole: with n = 5, six characters stay
    // and seven become five plus the dots. The comparison is in 64 bits so that n + 1 cannot
    // overflow.
    if (static_cast<int64_t>(utf8Length(text)) > static_cast<int64_t>(n) + 1)
        return utf8Left(text, n < 0 ? 0 : static_cast<size_t>(n)) + "...";
    return std::string(text);
}

std::string defaultKitPath(int32_t teamNumber, int32_t size) {
    // The last digit of the number picks one of ten kits, so team 23 uses picture 3.
    return fmt::format("dresy{}/default/{}.png", size, teamNumber % 10);
}

std::vector<std::string> splitText(std::string_view text, std::string_view separator) {
    std::vector<std::string> items;
    // An empty separator would be found at position 0 again and again without using up any text,
    // so the text is then returned as one item.
    if (!separator.empty()) {
        for (size_t at; (at = text.find(separator)) != std::string_view::npos;) {
            items.emplace_back(text.substr(0, at));
            text.remove_prefix(at + separator.size());
        }
    }
    // An empty rest adds nothing, but empty items between separators are kept: with ";" the text
    // "a;b;" gives two items and "a;;b" three.
    if (!text.empty()) items.emplace_back(text);
    return items;
}

std::string joinStrings(const std::vector<std::string>& items, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += separator;
        out += items[i];
    }
    return out;
}

int32_t indexOfString(std::string_view text, const std::vector<std::string>& items) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == text) return static_cast<int32_t>(i);
    return -1;
}

bool containsInt(const std::vector<int32_t>& items, int32_t value) {
    return std::find(items.begin(), items.end(), value) != items.end();
}

namespace {

bool isBlank(char c) {
    return c != '\0' && static_cast<unsigned char>(c) <= ' ';
}

}  // namespace

std::vector<std::string> parseCommaText(std::string_view text) {
    std::vector<std::string> items;
    size_t p = 0;
    const size_t n = text.size();
    auto skipBlanks = [&] {
        while (p < n && isBlank(text[p])) ++p;
    };
    skipBlanks();
    while (p < n) {
        std::string item;
        if (text[p] == '"') {
            // Quoted item: "" stands for one quote; the item ends at the closing quote.
            ++p;
            while (p < n) {
                if (text[p] == '"') {
                    if (p + 1 < n && text[p + 1] == '"') {
                        item += '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += text[p++];
            }
        } else {
            const size_t start = p;
            while (p<n&& static_cast<unsigned char>(text[p])> ' ' && text[p] != ',') ++p;
            // A blank ends an unquoted item just as a comma does, so "a b" gives two items. A
            // comma with nothing before it gives an empty one: "a,,b" has three.
            item.assign(text.substr(start, p - start));
        }
        items.push_back(std::move(item));
        skipBlanks();
        // The comma is optional, since blanks alone also separate items. One comma at most is
        // taken here, so a second one starts an empty item.
        if (p < n && text[p] == ',') {
            if (p + 1 == n) items.emplace_back();  // a trailing comma closes an empty item
            ++p;
            skipBlanks();
        }
    }
    return items;
}

std::string makeCommaText(const std::vector<std::string>& items) {
    // Needs the quotes because an empty text would be read back as no items at all.
    if (items.size() == 1 && items[0].empty()) return "\"\"";
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ',';
        const std::string& s = items[i];
        // These characters would end or open an item in parseCommaText, so an item holding one
        // must be quoted.
        const bool quote = std::any_of(s.begin(), s.end(), [](char c) {
            return static_cast<unsigned char>(c) <= ' ' || c == '"' || c == ',';
        });
        if (!quote) {
            // An empty item among several stays bare, as the commas show its place: "a" and an
            // empty item give "a,", which parses back to two.
            out += s;
            continue;
        }
        out += '"';
        for (char c : s) {
            // Doubled inside the quotes, since a single one would close the item when read back.
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
    }
    return out;
}

namespace {

// Goes through the orders of items and keeps the one with the most items allowed at their
// positions, where allowed[p] lists the texts accepted at position p. The work grows with the
// factorial of the item count, 720 orders for 6 items and 3,628,800 for 10, so the list must stay
// short.
struct PermutationSearch {
    std::vector<std::string> items;
    std::vector<std::vector<std::string>> allowed;
    int bestCount = -1;
    std::string best;

    void score() {
        int count = 0;
        // Positions beyond the list cannot match.
        const size_t positions = std::min(allowed.size(), items.size());
        for (size_t p = 0; p < positions; ++p)
            if (std::find(allowed[p].begin(), allowed[p].end(), items[p]) != allowed[p].end()) ++count;
        // Strictly greater, so the first order found wins a tie. As bestCount starts at -1, the
        // first order is recorded even without a single match.
        if (count > bestCount) {
            bestCount = count;
            best = makeCommaText(items);
        }
    }

    void permute(size_t k) {
        // The last position has no choice left, so the order is complete one step early.
        if (k + 1 >= items.size()) {
            score();
            return;
        }
        for (size_t j = k; j < items.size(); ++j) {
            // Starts with j equal to k, which changes nothing, so the order as given is scored
            // first and wins ties.
            std::swap(items[k], items[j]);
            permute(k + 1);
            // Undone so that the next j starts from the same order; the list is back in its
            // original order when the search ends.
            std::swap(items[k], items[j]);
        }
    }
};

}  // namespace

std::string bestMatchingPermutation(std::string_view commaText, const std::vector<std::string>& allowed) {
    PermutationSearch search;
    search.items = parseCommaText(commaText);
    if (search.items.empty()) return "";
    // An entry is itself a comma list of the texts accepted at its position: "a,b" as the first
    // entry lets either stand first.
    for (const std::string& a : allowed) search.allowed.push_back(parseCommaText(a));
    search.permute(0);
    return search.best;
}

}  // namespace kvr
