/*
 * Tests the token format that carries strings, numbers, flags and raw text. A string token is a
 * length character followed by one encoded character for each character of the text; integers are
 * string tokens of their digits, while small numbers and flags take one byte holding the value
 * plus 100. Writers fill a TokenWriter, appenders a plain string, and both give the same bytes for
 * values in range. A TokenReader moves forward token by token, so reads must follow the order of
 * the writes, and damaged input must end in an error.
 */
#include "world/io/token_stream.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <random>

#include "core/cp1250.h"
#include "core/error.h"
#include "core/system_errors.h"
#include "support/error_text.h"
#include "support/temp_folder.h"

namespace kvr::test {
namespace {

// Bytes P to P + W - 1 are the code page 1250 characters from which the exhaustive test below
// builds its texts.
constexpr int P = kTokenPrintableFloor;
constexpr int W = kTokenWidth;

std::string roundTrip(std::string_view text) {
    TokenReader in(encodeToken(text));
    std::string back = readTokenString(in);
    // Equal text is not enough: the token must also be used up to its last byte.
    EXPECT_TRUE(in.atEnd());
    return back;
}

class TempDir : public ::testing::Test {
  protected:
    // Declared before dir_, which is initialised from it; in the opposite order path() would be
    // called on an object not yet constructed.
    TempFolder temp_{"tokens"};
    const std::filesystem::path dir_ = temp_.path();
};

TEST(TokenStream, EveryCharacterAtEveryPositionOfEveryLengthRoundTrips) {
    // For each length and shift, position j holds P + (j + shift) mod W: over all shifts every
    // carried character appears at every position, after varied predecessors.
    std::string bytes;
    for (int len = 1; len <= kTokenMaxStringLength; ++len) {
        for (int shift = 0; shift < W; ++shift) {
            bytes.resize(len);
            // Neighbouring characters differ by 7 modulo W: with shift 3 the text begins P + 3, P
            // + 10, P + 17.
            for (int j = 0; j < len; ++j) bytes[j] = static_cast<char>(P + (j * 7 + shift) % W);
            const std::string text = cp1250ToUtf8(bytes);
            const std::string token = encodeToken(text);
            ASSERT_EQ(token.size(), static_cast<size_t>(len) + 1);
            // The mask keeps the expected value within one byte when length plus base passes 255.
            ASSERT_EQ(static_cast<uint8_t>(token[0]), (len + kTokenLengthBase) & 0xFF);
            // Encoded characters stay at or above P, so the body of a token holds no control
            // characters. The length character is exempt, hence the start at 1.
            for (size_t j = 1; j < token.size(); ++j) ASSERT_GE(static_cast<uint8_t>(token[j]), P);
            TokenReader in(token);
            ASSERT_EQ(readTokenString(in), text) << "length " << len << " shift " << shift;
        }
    }
}

TEST(TokenStream, SpaceAndCzechTextRoundTrip) {
    // Spaces at either end must not be trimmed, and the typographic signs test the upper half of
    // code page 1250.
    for (const char* text : {" ", "  a  b  ", "Žluťoučký kůň úpěl ďábelské ódy", "€‚„…†‡‰Š‹ŚŤŽŹ", "˙ý"}) {
        EXPECT_EQ(roundTrip(text), text);
    }
}

TEST(TokenStream, EmptyTextIsTheLengthCharacterAlone) {
    EXPECT_EQ(encodeToken(""), std::string(1, static_cast<char>(kTokenLengthBase)));
    TokenReader in(encodeToken("") + encodeToken("x"));
    EXPECT_EQ(readTokenString(in), "");
    // An empty token takes exactly one byte, so the next read starts at position 1.
    EXPECT_EQ(in.position(), 1u);
    EXPECT_EQ(readTokenString(in), "x");
}

TEST(TokenStream, LongestTextRoundTripsAndLongerIsAWriterError) {
    const std::string longest(kTokenMaxStringLength, 'z');
    EXPECT_EQ(roundTrip(longest), longest);
    // Counted in characters, not UTF-8 bytes.
    std::string czech;
    // The letter ř takes two bytes in UTF-8, so this text is twice the limit in bytes and still
    // allowed.
    for (int i = 0; i < kTokenMaxStringLength; ++i) czech += "ř";
    EXPECT_EQ(roundTrip(czech), czech);

    TokenWriter out;
    EXPECT_NE(errorText([&] { writeTokenString(out, longest + "z"); }).find("příliš dlouhý"),
              std::string::npos);
    std::string buffer;
    EXPECT_THROW(appendTokenString(buffer, czech + "ř"), Error);
}

TEST(TokenStream, CharactersTheStreamCannotCarryAreRejected) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the zero byte in the text; a plain literal would end before it and leave
    // a writable "nul".
    for (std::string_view text :
         {"a\nb"sv, "tab\there"sv, "nul\0"sv, "x\x1f"sv, "日本"sv, "bad \xC3 utf8"sv}) {
        std::string buffer;
        EXPECT_THROW(appendTokenString(buffer, text), Error) << text;
        EXPECT_TRUE(unwritableCharacter(text)) << text;  // the same answer without raising
    }
    // Returns the offending character as a code point where the writer raises; nullopt means that
    // the text can be written.
    EXPECT_EQ(unwritableCharacter("tab\there"), U'\t');
    EXPECT_EQ(unwritableCharacter("Žluťoučký kůň"), std::nullopt);
    // Each unwritable character becomes one question mark, so the three UTF-8 bytes of 日 give a
    // single one.
    EXPECT_EQ(writableForm("a\nb 日 č"), "a?b ? č");
    EXPECT_NE(errorText([] { encodeToken("Praha 日"); }).find("U+65E5"), std::string::npos);

    // A raw string carries control characters, but only code page 1250 text.
    TokenWriter out;
    writeRawString(out, "line 1\r\nline 2\tend ščř");
    EXPECT_THROW(writeRawString(out, "日"), Error);
    TokenReader in(out.bytes());
    EXPECT_EQ(readRawString(in), "line 1\r\nline 2\tend ščř");
    EXPECT_TRUE(in.atEnd());
}

TEST(TokenStream, IntegersRoundTrip) {
    TokenWriter out;
    // The extremes of both widths show whether a sign or a digit gets lost in the text form.
    const int32_t ints[] = {0, 1, -1, 42, 10002, INT32_MAX, INT32_MIN};
    const int64_t longs[] = {0, -5, 1700000000000LL, INT64_MAX, INT64_MIN};
    for (int32_t v : ints) writeTokenInt(out, v);
    for (int64_t v : longs) writeTokenInt64(out, v);
    std::string buffer;
    appendTokenInt(buffer, -77);
    // appendTokenInt has already encoded the number, so it is added as raw text and the reader
    // meets an ordinary integer token.
    writeRawText(out, buffer);

    TokenReader in(out.bytes());
    for (int32_t v : ints) EXPECT_EQ(readTokenInt(in), v);
    for (int64_t v : longs) EXPECT_EQ(readTokenInt64(in), v);
    EXPECT_EQ(readTokenInt(in), -77);
    EXPECT_TRUE(in.atEnd());
}

TEST(TokenStream, NumberTokenConversions) {
    struct Case {
        const char* text;
        bool is64;
        const char* error;  // nullptr: reads as value
        int64_t value;
    };
    // The two widths differ on an empty token: the 32-bit reader gives 0, the 64-bit reader
    // raises. 2147483648 is one above the 32-bit maximum, so it is an error in one width and a
    // value in the other.
    const Case cases[] = {
        {"", false, nullptr, 0},
        {"", true, "'' is not a valid integer value", 0},
        {"abc", false, "'abc' is not a valid integer value", 0},
        {"12x", true, "'12x' is not a valid integer value", 0},
        {"2147483648", false, "'2147483648' is not a valid integer value", 0},
        {"2147483648", true, nullptr, 2147483648LL},
        {"čtyři", false, "'čtyři' is not a valid integer value", 0},
        {"+15", false, nullptr, 15},
    };
    for (const Case& c : cases) {
        TokenReader in(encodeToken(c.text));
        auto read = [&]() -> int64_t { return c.is64 ? readTokenInt64(in) : readTokenInt(in); };
        if (c.error) {
            EXPECT_EQ(errorText(read), c.error) << c.text;
        } else {
            EXPECT_EQ(read(), c.value) << c.text;
        }
    }
}

TEST(TokenStream, SmallValuesClampOnWriteOnly) {
    struct Case {
        int32_t value;
        uint8_t written;   // by writeTokenByte
        uint8_t appended;  // by appendTokenByte
        int32_t readBack;
    };
    // A value is stored as value plus 100 in one byte. writeTokenByte first turns values outside
    // -128 to 127 into 0, so 128 gives 100; appendTokenByte lets the byte wrap, so 1000 gives 1100
    // mod 256 = 76, or 0x4C. On reading, a byte above 227 would mean more than 127 and gives 0,
    // which is why -101, stored as 255, does not come back.
    const Case cases[] = {
        {0, 100, 100, 0},     {1, 101, 101, 1},    {-100, 0, 0, -100},  {127, 227, 227, 127},
        {128, 100, 228, 0},   {-101, 255, 255, 0}, {-128, 228, 228, 0}, {-129, 100, 227, 0},
        {1000, 100, 0x4C, 0}, {-90, 10, 10, -90},
    };
    for (const Case& c : cases) {
        TokenWriter out;
        writeTokenByte(out, c.value);
        ASSERT_EQ(out.bytes().size(), 1u);
        EXPECT_EQ(static_cast<uint8_t>(out.bytes()[0]), c.written) << c.value;
        std::string buffer;
        appendTokenByte(buffer, c.value);
        EXPECT_EQ(static_cast<uint8_t>(buffer[0]), c.appended) << c.value;
        TokenReader in(out.bytes());
        EXPECT_EQ(readTokenByte(in), c.readBack) << c.value;
    }
}

TEST(TokenStream, BoolsAndAppendersMatchWriters) {
    TokenWriter out;
    std::string buffer;
    writeTokenBool(out, true);
    writeTokenBool(out, false);
    writeTokenString(out, "Kladno");
    writeTokenInt(out, 31);
    writeTokenByte(out, 5);
    appendTokenBool(buffer, true);
    appendTokenBool(buffer, false);
    appendTokenString(buffer, "Kladno");
    appendTokenInt(buffer, 31);
    appendTokenByte(buffer, 5);
    EXPECT_EQ(out.bytes(), buffer);

    // The added tokens are read as other kinds: an empty string token as the integer 0, and byte
    // 102, the value 2, as a flag.
    TokenReader in(buffer + encodeToken("") + std::string(1, char(102)));
    EXPECT_TRUE(readTokenBool(in));
    EXPECT_FALSE(readTokenBool(in));
    EXPECT_EQ(readTokenString(in), "Kladno");
    EXPECT_EQ(readTokenInt(in), 31);
    EXPECT_EQ(readTokenByte(in), 5);
    EXPECT_EQ(readTokenInt(in), 0);
    EXPECT_FALSE(readTokenBool(in));  // 2 is not true
}

// A stream with every token kind; its line-break bytes must survive the file unchanged.
TokenWriter mixedStream() {
    TokenWriter out;
    writeTokenString(out, ".");
    writeTokenInt(out, 10002);
    writeTokenInt64(out, -9000000000LL);
    // -90 + 100 is 10 and -87 + 100 is 13, so these two tokens are the line-break bytes
    // themselves.
    writeTokenByte(out, -90);  // '\n'
    writeTokenByte(out, -87);  // '\r'
    writeTokenBool(out, true);
    writeTokenString(out, "Ondřej ,Kovář");
    writeRawString(out, "zpráva\r\nřádek 2");
    std::string match;
    appendTokenString(match, "Sparta");
    appendTokenByte(match, 3);
    // Takes a token that is already encoded; the reader sees an ordinary empty string.
    writeEncodedString(out, encodeToken(""));
    writeRawText(out, match);
    return out;
}

// Must mirror mixedStream call for call. Errors from the reader pass through to the caller, which
// the truncation test relies on.
void readMixedStream(TokenReader& in) {
    EXPECT_EQ(readTokenString(in), ".");
    EXPECT_EQ(readTokenInt(in), 10002);
    EXPECT_EQ(readTokenInt64(in), -9000000000LL);
    EXPECT_EQ(readTokenByte(in), -90);
    EXPECT_EQ(readTokenByte(in), -87);
    EXPECT_TRUE(readTokenBool(in));
    EXPECT_EQ(readTokenString(in), "Ondřej ,Kovář");
    EXPECT_EQ(readRawString(in), "zpráva\r\nřádek 2");
    EXPECT_EQ(readTokenString(in), "");
    EXPECT_EQ(readTokenString(in), "Sparta");
    EXPECT_EQ(readTokenByte(in), 3);
}

using TokenFile = TempDir;

TEST_F(TokenFile, MixedStreamRoundTripsThroughAFileByteForByte) {
    const TokenWriter out = mixedStream();
    const auto path = dir_ / "stream.dat";
    out.saveToFile(path);
    // Comparing raw bytes before decoding shows a changed line ending here and not as a puzzling
    // read error later.
    EXPECT_EQ(readBytesFromFile(path), out.bytes());
    // A successful save must leave no temporary file beside the target.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "stream.dat.tmp"));
    TokenReader in = TokenReader::fromFile(path);
    readMixedStream(in);
    EXPECT_TRUE(in.atEnd());
}

TEST_F(TokenFile, ASizeLimitRefusesALargerFileWithItsName) {
    const auto path = dir_ / "velky.dat";
    writeBytesToFile(path, std::string(2048, 'x'));
    // The limit is inclusive: 2048 bytes pass with 2048 and fail with 2047. The message rounds
    // down to whole kilobytes, so 2047 reads as 1 kB, while a limit of 100 is given in bytes.
    EXPECT_EQ(readBytesFromFile(path, 2048).size(), 2048u);
    EXPECT_EQ(errorText([&] { readBytesFromFile(path, 2047); }),
              "Soubor \"" + shortPathForMessage(path.string()) + "\" je příliš velký: smí mít nejvýše 1 kB.");
    EXPECT_NE(errorText([&] { TokenReader::fromFile(path, 100); }).find("nejvýše 100 B"), std::string::npos);
}

TEST_F(TokenFile, MissingFileAndUnwritablePathRaise) {
    EXPECT_NE(errorText([&] { TokenReader::fromFile(dir_ / "none.dat"); }).find("none.dat"),
              std::string::npos);
    // Saving does not create a missing folder; it raises.
    EXPECT_THROW(TokenWriter().saveToFile(dir_ / "no_folder" / "x.dat"), Error);
}

TEST(TokenStream, EveryTruncationOfAStreamRaises) {
    const std::string bytes = mixedStream().bytes();
    // The cut runs from no bytes at all to all but the last one. Each prefix lacks some part of
    // the stream, so a read has to fail, and with the truncation message instead of a wrong value.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        TokenReader in(bytes.substr(0, cut), "save.svc");
        const std::string error = errorText([&] { readMixedStream(in); });
        EXPECT_NE(error.find("Soubor \"save.svc\" je zkrácený"), std::string::npos) << cut << ": " << error;
    }
}

TEST(TokenStream, RandomBytesRaiseAndNeverOverrun) {
    // The fixed seed gives the same 200 byte strings on each run, so a failure can be repeated.
    std::mt19937 gen(20240607);
    for (int file = 0; file < 200; ++file) {
        std::string bytes(gen() % 600, '\0');
        for (char& b : bytes) b = static_cast<char>(gen() & 0xFF);
        TokenReader in(bytes);
        // Every read consumes at least one byte, so this ends with an error.
        const std::string error = errorText([&] {
            // The loop has no exit of its own: it cycles through five readers until one of them
            // raises, on malformed content or at the end of the data.
            for (int kind = 0;; kind = (kind + 1) % 5) {
                switch (kind) {
                    case 0:
                        readTokenString(in);
                        break;
                    case 1:
                        readTokenByte(in);
                        break;
                    case 2:
                        readRawString(in);
                        break;
                    case 3:
                        readTokenInt64(in);
                        break;
                    default:
                        readTokenInt(in);
                        break;
                }
            }
        });
        EXPECT_NE(error, "(no error)");
        // A failed read must not leave the position past the end, even when a length promised more
        // bytes than there are.
        EXPECT_LE(in.position(), bytes.size());
    }
}

TEST(TokenStream, HugeRawLengthFailsWithoutAllocating) {
    TokenWriter out;
    // A raw string is an integer length followed by that many bytes, so this claims INT32_MAX
    // bytes where three follow. The length has to be compared with the remaining data before a
    // buffer is reserved.
    writeTokenInt(out, INT32_MAX);
    writeRawText(out, "abc");
    TokenReader in(out.bytes());
    EXPECT_NE(errorText([&] { readRawString(in); }).find("je zkrácený"), std::string::npos);

    TokenWriter negative;
    // A negative length has a message of its own, distinct from the one for data that ends too
    // early.
    writeTokenInt(negative, -3);
    TokenReader in2(negative.bytes());
    EXPECT_NE(errorText([&] { readRawString(in2); }).find("záporná délka textu"), std::string::npos);
}

}  // namespace
}  // namespace kvr::test
