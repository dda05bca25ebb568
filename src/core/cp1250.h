#pragma once
// Conversion between the program's UTF-8 texts and the code page 1250 bytes of the data files.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvr {

// Unicode code point of a cp1250 byte. The five codes that cp1250 leaves undefined
// (0x81, 0x83, 0x88, 0x90, 0x98) map to the C1 control of the same number, so every byte round-trips.
char32_t cp1250ToUnicode(uint8_t byte);

// cp1250 byte of a code point, or nothing when cp1250 cannot hold it.
std::optional<uint8_t> unicodeToCp1250(char32_t cp);

// Bytes -> UTF-8. Never fails.
std::string cp1250ToUtf8(std::string_view bytes);

// UTF-8 -> bytes. A character cp1250 cannot hold (or a broken UTF-8 sequence) becomes '?'.
std::string utf8ToCp1250(std::string_view text);

// UTF-8 -> bytes, or nothing when some character cannot be held.
std::optional<std::string> utf8ToCp1250Strict(std::string_view text);

// Decodes one code point at pos and advances pos; a broken sequence yields U+FFFD and skips one byte.
char32_t decodeUtf8(std::string_view text, size_t& pos);
void appendUtf8(std::string& out, char32_t cp);

// Number of code points of a UTF-8 text.
size_t utf8Length(std::string_view text);

// The first n code points of a UTF-8 text.
std::string utf8Left(std::string_view text, size_t n);

}  // namespace kvr
