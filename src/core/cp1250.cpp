/*
 * Converts text between code page 1250 and UTF-8, one code point at a time. Both directions rest
 * on one table for the upper 128 bytes, whose inverse is built on first use. UTF-8 input goes
 * through decodeUtf8, which turns broken input into U+FFFD; the table has no byte for that, so the
 * strict conversion fails on it and the lenient one writes '?'.
 */
#include "core/cp1250.h"

#include <array>
#include <unordered_map>

namespace kvr {
namespace {

// Entry i belongs to byte 0x80 + i. The entries must all differ, or the inverse table would keep
// only the first of two equal ones and a byte would not round-trip.
constexpr std::array<char16_t, 128> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

const std::unordered_map<char32_t, uint8_t>& reverseTable() {
    // A function-local static is built once, on the first call, and its initialisation is
    // thread-safe.
    static const std::unordered_map<char32_t, uint8_t> table = [] {
        std::unordered_map<char32_t, uint8_t> t;
        for (int i = 0; i < 128; ++i) t.emplace(kHigh[i], static_cast<uint8_t>(0x80 + i));
        return t;
    }();
    return table;
}

}  // namespace

char32_t cp1250ToUnicode(uint8_t byte) {
    return byte < 0x80 ? byte : kHigh[byte - 0x80];
}

std::optional<uint8_t> unicodeToCp1250(char32_t cp) {
    if (cp < 0x80) return static_cast<uint8_t>(cp);
    const auto& t = reverseTable();
    auto it = t.find(cp);
    if (it == t.end()) return std::nullopt;
    return it->second;
}

// The lead byte's high bits tell the length and each further byte carries six bits: U+010D becomes
// 0xC4 (0xC0 | 4) and 0x8D (0x80 | 0x0D).
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Needs pos < s.size(), as the first byte is read unchecked. Every path advances pos by at least
// one, which is what ends the callers' loops.
char32_t decodeUtf8(std::string_view s, size_t& pos) {
    const auto b0 = static_cast<uint8_t>(s[pos]);
    int extra;
    char32_t cp;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        // A continuation byte or 0xF8 and above cannot start a sequence.
        ++pos;
        return 0xFFFD;
    }
    // The last byte needed is at pos + extra, so a sequence cut off by the end of the text is
    // caught before it is read.
    if (pos + extra >= s.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<uint8_t>(s[pos + i]);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is decoded
            // afresh: 0xC4 0x41 gives U+FFFD and then "A".
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    pos += extra + 1;
    return cp;
}

std::string cp1250ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    // The cast matters where char is signed: byte 0x80 would otherwise be negative.
    for (char c : bytes) appendUtf8(out, cp1250ToUnicode(static_cast<uint8_t>(c)));
    return out;
}

std::optional<std::string> utf8ToCp1250Strict(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        auto b = unicodeToCp1250(decodeUtf8(text, pos));
        if (!b) return std::nullopt;
        out += static_cast<char>(*b);
    }
    return out;
}

std::string utf8ToCp1250(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        auto b = unicodeToCp1250(decodeUtf8(text, pos));
        out += static_cast<char>(b ? *b : '?');
    }
    return out;
}

size_t utf8Length(std::string_view text) {
    size_t n = 0;
    // Counts the bytes that are not continuation bytes, which is one per character in well-formed
    // text.
    for (char c : text)
        if ((static_cast<uint8_t>(c) & 0xC0) != 0x80) ++n;
    return n;
}

std::string utf8Left(std::string_view text, size_t n) {
    size_t pos = 0, count = 0;
    // Steps over whole characters, so the cut never splits one; a text shorter than n comes back
    // whole.
    while (pos < text.size() && count < n) {
        decodeUtf8(text, pos);
        ++count;
    }
    return std::string(text.substr(0, pos));
}

}  // namespace kvr
