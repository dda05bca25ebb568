#include "world/io/list_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <random>

#include "core/error.h"
#include "support/error_text.h"
#include "support/temp_folder.h"

namespace kvr::test {
namespace {

ArrayList listOf(const std::vector<std::string>& items) {
    ArrayList list;
    for (const std::string& item : items) list.add(item);
    return list;
}

class ListFile : public ::testing::Test {
  protected:
    std::filesystem::path file(const std::string& bytes) {
        const auto path = dir_ / "list.dat";
        writeBytesToFile(path, bytes);
        return path;
    }
    TempFolder temp_{"lists"};
    const std::filesystem::path dir_ = temp_.path();
};

TEST_F(ListFile, RoundTripKeepsOrderRepeatsAndEmptyItems) {
    const std::vector<std::string> lists[] = {
        {},
        {"cze", "Česká republika", "", "cze", "3", "Žďár nad Sázavou"},
        std::vector<std::string>(1000, "opakovaná položka"),
    };
    for (const auto& list : lists) {
        const auto path = dir_ / "countries.dat";
        writeStringListFile(listOf(list), path);
        EXPECT_EQ(readStringListFile(path).items(), list);
    }
}

TEST_F(ListFile, LayoutIsHeaderCountItems) {
    writeStringListFile(listOf({"a", "b"}), dir_ / "x.dat");
    EXPECT_EQ(readBytesFromFile(dir_ / "x.dat"),
              encodeToken(".") + encodeToken("2") + encodeToken("a") + encodeToken("b"));
}

TEST_F(ListFile, AnyHeaderAndAnEmptyCountAreAccepted) {
    EXPECT_EQ(readStringListFile(file(encodeToken("hlavička") + encodeToken("1") + encodeToken("x"))).items(),
              std::vector<std::string>{"x"});
    EXPECT_TRUE(readStringListFile(file(encodeToken(".") + encodeToken(""))).isEmpty());
}

// A text editor's UTF-8 byte order mark before the header is read past, only there.
TEST_F(ListFile, ByteOrderMarkBeforeTheHeaderIsReadPast) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string list = encodeToken(".") + encodeToken("2") + encodeToken("Žďár") + encodeToken("");
    EXPECT_EQ(readStringListFile(file(bom + list)).items(), (std::vector<std::string>{"Žďár", ""}));
    EXPECT_EQ(test::errorText([&] { readStringListFile(file(bom)); }), "soubor je prázdný");
    EXPECT_EQ(test::errorText([&] { readStringListFile(file(bom + bom + list)); }),
              "hlavička: soubor je zkrácený");
}

// A list saved with CRLF line ends (a text editor, a download unpacked on another system) has a CR
// before every LF. An LF is the length of a ten-character item, so such a CR stands where a text
// begins and is read past; a CR that is the length of a thirteen-character item stays what it is.
TEST_F(ListFile, CrlfLineEndsAreReadPast) {
    const std::vector<std::string> items = {"desetznaku", "třináctznaků!", "", "desetznaku", "x"};
    writeStringListFile(listOf(items), dir_ / "lf.dat");
    const std::string bytes = readBytesFromFile(dir_ / "lf.dat");
    ASSERT_NE(bytes.find('\n'), std::string::npos);
    ASSERT_NE(bytes.find('\r'), std::string::npos);
    std::string crlf;
    for (const char c : bytes) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    EXPECT_EQ(readStringListFile(file(crlf)).items(), items);
    EXPECT_EQ(readStringListFile(file("\xEF\xBB\xBF" + crlf + "\r\n")).items(), items);
}

TEST_F(ListFile, BrokenFilesRaise) {
    struct Case {
        std::string bytes;
        const char* error;
    };
    // Told by the part of the file, in the player's words; the reader that knows the file names it.
    const Case cases[] = {
        {encodeToken(".") + encodeToken("dva") + encodeToken("x"), "počet položek: 'dva' není celé číslo"},
        {encodeToken(".") + encodeToken("-1"), "počet položek: -1 je záporný"},
        {encodeToken(".") + encodeToken("3") + encodeToken("x") + encodeToken("y"),
         "soubor je zkrácený, končí po 2 z 3 položek"},
        {encodeToken(".") + encodeToken("2000000000"),
         "soubor je zkrácený, končí po 0 z 2,000,000,000 položek"},
        {encodeToken(".") + encodeToken("2") + encodeToken("x") + std::string(1, char(0x05)),
         "položka 1: soubor je zkrácený"},
        {"", "soubor je prázdný"},
        {encodeToken(".").substr(0, 1), "hlavička: soubor je zkrácený"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(test::errorText([&] { readStringListFile(file(c.bytes)); }), c.error);
    EXPECT_THROW(readStringListFile(dir_ / "missing.dat"), Error);
}

TEST_F(ListFile, RandomBytesRaise) {
    std::mt19937 gen(7);
    for (int i = 0; i < 100; ++i) {
        std::string bytes(1 + gen() % 300, '\0');
        for (char& b : bytes) b = static_cast<char>(gen() & 0xFF);
        bytes[0] = 1;  // a one-character header, so the count token is random
        EXPECT_THROW(readStringListFile(file(bytes)), Error) << i;
    }
}

TEST_F(ListFile, UnwritableItemFailsBeforeTouchingTheFile) {
    const auto path = dir_ / "keep.dat";
    writeStringListFile(listOf({"old"}), path);
    EXPECT_THROW(writeStringListFile(listOf({"ok", "bad\nitem"}), path), Error);
    EXPECT_EQ(readStringListFile(path).items(), std::vector<std::string>{"old"});
}

}  // namespace
}  // namespace kvr::test
