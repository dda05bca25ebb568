#pragma once
// Turning numbers and names into the texts the game shows: money, percentages, coefficients in
// thousandths, Czech noun forms, sort keys, grid markup tokens, player-name parts and picture keys.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvr {

struct Thrac;

// Callers put it after an amount ("%s €" or "%s€").
inline constexpr std::string_view kEuroSign = "€";

// --- Numbers and money ---

// "," between groups of three digits from the right; a leading "-" stays in front.
std::string formatThousands(std::string_view numberText);
std::string formatInt64(int64_t value);
// A stadium's seats as every screen shows them: "52,000 míst".
std::string capacityText(int64_t seats);
// 2,350,000 -> "2,3M" (truncated), 100,000,000 -> "100M", 5,000 -> "5K"; below 1,000 the plain number.
std::string formatMoneyShort(int64_t value);
// Nearest integer, halves to even; raises "Range check error" outside 32 bits.
int32_t roundToInt(long double value);
// Keeps the three leading digits (123456 -> 123000); 9 and less give 0, 10..99 stay as they are.
int32_t roundToThreeDigits(int32_t n);
// How a text reads as a decimal number: "." or "," as the separator, an optional exponent, no "inf",
// "nan" or hexadecimal. A number too close to zero for a double reads as zero; one too large for it
// (1e400, -1e400) has no value but is still a number.
enum class DecimalText { number, tooLarge, notANumber };
DecimalText readDecimalText(std::string_view text, double& value);
// The same, raising the conversion error on a text that is no number and on one too large.
double parseFloatText(std::string_view text);
// Whether the text is a decimal number within lo..hi.
bool isDecimalNumberIn(std::string_view text, double lo, double hi);
int32_t maxInt(int32_t a, int32_t b);
double maxDouble(double a, double b);
std::string intToText(int64_t value);
std::string signedIntText(int32_t value);  // "+0", "+3", "-2"
std::string formatTwoDecimals(double value);
std::string formatPercent(int32_t a, int32_t b);  // "-" when b = 0, else a * 100 div b + "%"
std::string formatRatio2(double a, double b);     // "-" when b = 0, else "%.2f"
std::string formatRatio1(double a, double b);     // "-" when b = 0, else "%.1f"
// The current local date and time as seconds since 1 January 1970.
int64_t unixTimeNow();
// Replaces the clock unixTimeNow reads (tests and benchmarks fix it); an empty one restores the
// system clock.
void setUnixTimeSource(std::function<int64_t()> source);

// --- Coefficients in thousandths ---

std::string padThreeDecimals(std::string_view text);  // "2" -> "2.000", "1,5" -> "1,500"
int32_t parseThousandths(std::string_view text);      // "12.5" -> 12500; raises the conversion error
// The same reading without raising: nothing where parseThousandths would raise.
std::optional<int32_t> tryParseThousandths(std::string_view text);
// The highest coefficient text a game keeps, in thousandths: far above any season's points.
inline constexpr int32_t kCoefficientLimit = 1'000'000;
// What is wrong with a coefficient's text: no number of thousandths ("1,5", ":"), or a number outside
// 0..kCoefficientLimit however it is written (1000.001, 99999999999, 1e400).
enum class CoefficientFault { none, notANumber, outOfRange };
CoefficientFault coefficientFault(std::string_view text);
std::string formatThousandths(int32_t n, bool padded);  // 12500 -> "12,5" or "12,500"

// --- Czech noun forms ---

std::string pluralForm(int32_t n, std::string_view one, std::string_view twoToFour, std::string_view many,
                       bool withNumber);
std::string matchesNoun(int32_t n);
// A count with its noun in the form the number takes, the number grouped as a refusal shows every
// number: "1 tým", "3 týmy", "1,250 týmů".
std::string countText(int64_t n, std::string_view one, std::string_view twoToFour, std::string_view many);
// "1 tým", "3 týmy", "1,250 týmů"; "1 kolo", "2 kola", "5 kol".
std::string teamsText(int64_t n);
// "1 bajt", "3 bajty", "592,194 bajtů": a size or count of bytes, grouped as every number shown.
std::string bytesText(int64_t n);
std::string roundsText(int32_t n);
std::string weeksNoun(int32_t n);

// --- Sort keys ---

// Zeros in front until the integer part (before the first "." or else ",") has the width.
std::string zeroPad(std::string_view numberText, int32_t width);
std::string zeroPadInt(int32_t value);  // 42 -> "000042"
std::string zeroPadIntWidth(int32_t value, int32_t width);
std::string zeroPadNumberText(std::string_view numberText);  // "3.25" -> "000003.25"

// --- Markup tokens of the list grid ---

std::string pictureMarkup(std::string_view pictureKey);  // "&key;"
std::string crestMarkup(int32_t teamId);                 // "@12"
// "#" + the country's index, empty for a code that is not a known country.
std::string flagMarkup(std::string_view countryCode);
std::string teamFlagMarkup(int32_t teamId);  // the flag of the team's country
// "^" + id for clubs and for teams whose key is no country code; a national team's flag otherwise.
std::string shirtMarkup(int32_t teamId);
// "1".."5" for the form modifiers +2..-2, empty otherwise (suffix of "ico_forma_").
std::string formIconNumber(int32_t formModifier);

// --- Player-name parts ("Jan ,Novák", generated players "Jan ,Novák*3") ---

std::string playerFirstName(std::string_view name);    // "Jan " (the blank before the comma kept)
std::string playerSurname(std::string_view name);      // "Novák"
std::string playerDisplayName(std::string_view name);  // "Jan Novák"
std::string playerInitial(std::string_view name);      // "J. ", empty without first names
// "Jan Novák (Z, 24 let, 30/35)": position, age, FS/TS.
std::string playerSummaryText(const Thrac& player);

// --- Other texts ---

// Replaces the accented letters of the picture-key table by plain ones; everything else stays.
std::string stripDiacritics(std::string_view text);
// The form every search compares: lower case without accents ("Žďár" -> "zdar").
std::string normalizeForSearch(std::string_view text);
std::string pictureKeyRegio(std::string_view name);  // "Horní Ves" -> "regio_horni_ves"
std::string truncateWithEllipsis(std::string_view text, int32_t n);
// Picture path of a default kit under the graphics folder: "dresy<size>/default/<team mod 10>.png".
std::string defaultKitPath(int32_t teamNumber, int32_t size);
std::vector<std::string> splitText(std::string_view text, std::string_view separator);
std::string joinStrings(const std::vector<std::string>& items, std::string_view separator);
int32_t indexOfString(std::string_view text, const std::vector<std::string>& items);
bool containsInt(const std::vector<int32_t>& items, int32_t value);

// Comma-separated lists in the string list's comma-text form (quotes around items with blanks,
// commas or quotes).
std::vector<std::string> parseCommaText(std::string_view text);
std::string makeCommaText(const std::vector<std::string>& items);

// The arrangement of the comma text's items that puts the most items on a position whose allowed
// values (a comma text per position) contain it; the first such arrangement in exchange order wins.
std::string bestMatchingPermutation(std::string_view commaText, const std::vector<std::string>& allowed);

}  // namespace kvr
