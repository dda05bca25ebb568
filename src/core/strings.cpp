/*
 * Folds the case of UTF-8 text, prepares values from outside for messages and reads decimal
 * integers. Case mapping goes code point by code point through mapCase, with a shorter way in
 * toLower for pure ASCII. The integer readers share parseInt and differ in how they tell of a
 * failure: an error, an empty optional, a default or false. quotedValue and nameOrKey build on
 * shownValue, which replaces control characters and limits the length.
 */
#include "core/strings.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <charconv>

#include "core/cp1250.h"
#include "core/error.h"

namespace kvr {
namespace {

template <typename F>
std::string mapCase(std::string_view s, F f) {
    std::string out;
    out.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) {
        char32_t cp = decodeUtf8(s, pos);
        appendUtf8(out, static_cast<char32_t>(f(static_cast<UChar32>(cp))));
    }
    return out;
}

// std::from_chars takes neither blanks nor a plus sign, so both are stripped first. The number
// must then run to the very end: " +42" gives 42, while "42 ", "" and a value too large for T give
// false.
template <typename T>
bool parseInt(std::string_view s, T& out) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    s.remove_prefix(i);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}

}  // namespace

std::string toLower(std::string_view s) {
    // Keys and codes are mostly plain ASCII, where the mapping is A-Z alone.
    if (std::all_of(s.begin(), s.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; })) {
        std::string out(s);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        return out;
    }
    return mapCase(s, u_tolower);
}
std::string toUpper(std::string_view s) {
    return mapCase(s, u_toupper);
}
bool sameText(std::string_view a, std::string_view b) {
    return toLower(a) == toLower(b);
}

std::string shownValue(std::string_view value, size_t maxChars) {
    std::string shown;
    shown.reserve(value.size());
    for (size_t pos = 0; pos < value.size();) {
        const size_t from = pos;
        const char32_t cp = decodeUtf8(value, pos);
        // C0, DEL and C1 (cp1250's undefined codes read as U+0081 ... U+0098).
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F))
            shown += '?';
        else
            shown.append(value.substr(from, pos - from));
    }
    // The ellipsis counts as a character: with maxChars 24 a value of 30 characters keeps 23 and
    // gets "…". maxChars must be at least 1.
    if (utf8Length(shown) > maxChars) {
        shown = utf8Left(shown, maxChars - 1);
        shown += "…";
    }
    return shown;
}

std::string quotedValue(std::string_view value, size_t maxChars) {
    std::string quoted(1, '\'');
    quoted += shownValue(value, maxChars);
    quoted += '\'';
    return quoted;
}

std::string nameOrKey(std::string_view name, std::string_view key, size_t maxChars) {
    // Taken uncut, so that it differs from the name only where a control character became "?".
    const std::string shown = shownValue(name, SIZE_MAX);
    if (trim(name).empty() || shown != name) return quotedValue(key);
    return shownValue(name, maxChars);
}

std::string lowerFirst(std::string_view s) {
    // The first letter may take several bytes, so the rest starts at its byte length, not at 1.
    const std::string first = utf8Left(s, 1);
    return toLower(first) + std::string(s.substr(first.size()));
}

// Bytes are compared unsigned: those of a multi-byte character are 0x80 or more and must not count
// as blanks.
std::string trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && static_cast<uint8_t>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<uint8_t>(s[e - 1]) <= ' ') --e;
    return std::string(s.substr(b, e - b));
}

int32_t strToInt(std::string_view s) {
    const std::optional<int32_t> v = tryStrToInt(s);
    if (!v) raise("'%s' is not a valid integer value", shownValue(s));
    return *v;
}

std::optional<int32_t> tryStrToInt(std::string_view s) {
    int32_t v;
    if (!parseInt(s, v)) return std::nullopt;
    return v;
}

int64_t strToInt64(std::string_view s) {
    int64_t v;
    if (!parseInt(s, v)) raise("'%s' is not a valid integer value", shownValue(s));
    return v;
}

int32_t strToIntDef(std::string_view s, int32_t def) {
    int32_t v;
    return parseInt(s, v) ? v : def;
}

bool isWholeNumberIn(std::string_view s, int64_t lo, int64_t hi) {
    int64_t v = 0;
    return parseInt(trim(s), v) && v >= lo && v <= hi;
}

}  // namespace kvr
