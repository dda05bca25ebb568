#pragma once
// The token stream: the one text format of the world database, list files, competition definitions,
// scenario files and saved games. A run of self-delimiting tokens with no separators; texts are
// scrambled character by character. The program's texts are UTF-8; the stream carries cp1250 bytes,
// converted here and nowhere else.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kvr {

// Scrambling constants. The decoder undoes the shift by adding the width at most once, which holds
// because every key is at most kTokenWidth. The largest key product, 255 * 255 * 255 * M, stays
// below 2^31.
inline constexpr int kTokenLengthBase = 0;                      // B
inline constexpr int kTokenKeyMultiplier = 101;                 // M
inline constexpr int kTokenKeyModulus = 223;                    // N
inline constexpr int kTokenPrintableFloor = 32;                 // P: the space is the lowest code
inline constexpr int kTokenWidth = 256 - kTokenPrintableFloor;  // W
inline constexpr int kTokenMaxStringLength = 255 - kTokenLengthBase;
static_assert(kTokenKeyModulus <= kTokenWidth);
static_assert(int64_t{kTokenMaxStringLength} * kTokenMaxStringLength * 255 * kTokenKeyMultiplier <=
              INT32_MAX);

// Reads tokens from a byte buffer held whole in memory. Every read is bounds-checked: running off
// the end, or meeting a byte no writer produces, raises kvr::Error naming the source and the offset.
// A UTF-8 byte order mark before the first token is read past, in every file of tokens alike (list
// files of the world and of scenarios, name lists, team files, saved games); offsets count it. So is
// a CR before an LF where a text token begins (CRLF line ends; see readScrambled).
class TokenReader {
  public:
    explicit TokenReader(std::string bytes, std::string sourceName = "token stream");
    // Reads the file whole, as bytes (readBytesFromFile, with its size limit).
    static TokenReader fromFile(const std::filesystem::path& path, size_t maxBytes = SIZE_MAX);

    size_t position() const { return pos_; }
    size_t size() const { return data_.size(); }
    size_t remaining() const { return data_.size() - pos_; }
    bool atEnd() const { return pos_ >= data_.size(); }
    const std::string& sourceName() const { return name_; }

    uint8_t readChar() {
        if (pos_ >= data_.size()) endOfStream(1);
        return static_cast<uint8_t>(data_[pos_++]);
    }
    // The next n bytes, unchanged; valid while the reader lives.
    std::string_view readChars(size_t n) {
        if (n > remaining()) endOfStream(n);
        std::string_view out(data_.data() + pos_, n);
        pos_ += n;
        return out;
    }

    // Moves past a CR when an LF follows it.
    void skipCrBeforeLf() {
        if (remaining() >= 2 && data_[pos_] == '\r' && data_[pos_ + 1] == '\n') ++pos_;
    }

    // Raises kvr::Error for a broken stream at the given byte offset.
    [[noreturn]] void corrupt(size_t offset, const char* what) const;
    // Raises kvr::Error for data that end before `wanted` more bytes (at least that many when
    // `atLeast`): the file is cut short.
    [[noreturn]] void endOfStream(size_t wanted, bool atLeast = false) const;

  private:
    std::string data_;
    size_t pos_ = 0;
    std::string name_;
};

// Collects tokens in a byte buffer; the file is written whole at the end.
class TokenWriter {
  public:
    std::string& buffer() { return bytes_; }
    const std::string& bytes() const { return bytes_; }
    // Writes the buffer through a temporary file in the same folder and renames it over the target,
    // so a failed save never leaves a half-written file in place of a good one.
    void saveToFile(const std::filesystem::path& path) const;

  private:
    std::string bytes_;
};

// Writes bytes to a file as they are (temporary file, then rename); raises kvr::Error on failure,
// with the file's name and the system's reason in words a player reads. While a press stages its
// files the bytes go to the file's staged name (world/io/staged_files.h).
void writeBytesToFile(const std::filesystem::path& path, std::string_view bytes);
// Reads a whole regular file as bytes; raises kvr::Error naming the file when it cannot be read, is
// no regular file (a FIFO or a device is never waited on) or holds more than maxBytes.
std::string readBytesFromFile(const std::filesystem::path& path, size_t maxBytes = SIZE_MAX);

// Tests only: consulted at each step of writeBytesToFile ("open", "write", "close", "rename"); a
// non-zero answer makes that step fail with that error code. Empty to switch off.
using FileWriteFault = std::function<int(const char* step)>;
void setFileWriteFaultForTests(FileWriteFault fault);

// The scrambled STRING token of a UTF-8 text. Raises kvr::Error when the text is longer than
// kTokenMaxStringLength characters or holds a character the stream cannot carry (outside cp1250,
// or a control character below the printable floor).
std::string encodeToken(std::string_view text);
// The first character of a text that a STRING token cannot carry (U+FFFD for a broken UTF-8
// sequence), or nothing when every character can be written. The length is not looked at.
std::optional<char32_t> unwritableCharacter(std::string_view text);
// The text with every character a STRING token cannot carry replaced by "?", for a message.
std::string writableForm(std::string_view text);
// Reads one STRING token and returns its text as UTF-8.
std::string decodeToken(TokenReader& in);

// Writers. Texts are UTF-8.
void writeEncodedString(TokenWriter& out, std::string_view token);  // an already encoded token
void writeTokenString(TokenWriter& out, std::string_view text);
void writeTokenInt(TokenWriter& out, int32_t value);
void writeTokenInt64(TokenWriter& out, int64_t value);
void writeTokenBool(TokenWriter& out, bool value);
void writeTokenByte(TokenWriter& out, int32_t value);  // outside -128..127 written as 0
// What a SMALL token carries back: code = value + 100 in 0..227; the codes above read back as 0.
inline constexpr int32_t kLowestTokenByte = -100;
inline constexpr int32_t kHighestTokenByte = 127;
void writeRawString(TokenWriter& out, std::string_view text);
void writeRawText(TokenWriter& out, std::string_view tokens);  // token bytes, written unchanged

// Appenders to a buffer of token bytes (the cached match texts). Same encodings as the writers,
// except that appendTokenByte does not clamp (value + 100 taken modulo 256).
void appendEncodedString(std::string& buffer, std::string_view token);
void appendTokenString(std::string& buffer, std::string_view text);
void appendTokenInt(std::string& buffer, int32_t value);
void appendTokenBool(std::string& buffer, bool value);
void appendTokenByte(std::string& buffer, int32_t value);

// Readers.
// A count read from the stream: refused as damage (TokenReader::corrupt) when it is negative or above
// the limit, and as data cut short (TokenReader::endOfStream) when what is left could not hold its
// items at minItemBytes each.
int32_t checkedCount(TokenReader& in, int32_t count, int32_t limit, size_t minItemBytes, const char* what);
std::string readTokenString(TokenReader& in);
int32_t readTokenInt(TokenReader& in);    // empty token gives 0; non-numbers raise the conversion error
int64_t readTokenInt64(TokenReader& in);  // empty token raises the conversion error
int32_t readTokenByte(TokenReader& in);   // codes above 227 give 0
bool readTokenBool(TokenReader& in);
std::string readRawString(TokenReader& in);

}  // namespace kvr
