#pragma once
// Small text helpers shared by the game: case folding and the platform's number conversions.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvr {

// Lower/upper case of a UTF-8 text, also for the letters of code page 1250.
std::string toLower(std::string_view s);
std::string toUpper(std::string_view s);
bool sameText(std::string_view a, std::string_view b);  // case-insensitive equality
std::string trim(std::string_view s);
// The text with its first letter (a Czech one too) in lower case: a message inside a sentence.
std::string lowerFirst(std::string_view s);

// A value read from outside input as a message quotes it: in apostrophes, control characters shown
// as "?", and a long one cut with "…" so a damaged file cannot fill the box ('abcdef…').
inline constexpr size_t kQuotedValueChars = 24;
std::string quotedValue(std::string_view value, size_t maxChars = kQuotedValueChars);
// The same without the apostrophes, for a message whose format quotes it. No control character
// (a NUL would end the message's text where it stands) and no flood of a long value gets in.
std::string shownValue(std::string_view value, size_t maxChars = kQuotedValueChars);

// Names from a file as a refusal shows them: cut at this many characters.
inline constexpr size_t kShownNameChars = 60;
// A record a refusal names (a team, a league, a country): by the name the screens show, as shownValue
// gives it, or by its key quoted where the name is empty or holds a control character, so that a
// damaged name is shown as the damage it is.
std::string nameOrKey(std::string_view name, std::string_view key, size_t maxChars = kShownNameChars);

// Decimal text -> integer; raises "'%s' is not a valid integer value" on anything else, the value
// as shownValue gives it.
int32_t strToInt(std::string_view s);
// The same reading without raising: nothing where strToInt would raise.
std::optional<int32_t> tryStrToInt(std::string_view s);
int64_t strToInt64(std::string_view s);
// Decimal text -> integer, or the default on anything else.
int32_t strToIntDef(std::string_view s, int32_t def);
// Whether the text, blanks around it aside, is a whole number in lo..hi.
bool isWholeNumberIn(std::string_view s, int64_t lo, int64_t hi);

}  // namespace kvr
