/*
 * Checks a list that holds texts and numbers together, a map that hands out consecutive ids, and
 * the MD5 digest of files read one after another. The list can be given to the digest as the list
 * of paths, and both digest plain concatenation with nothing between the parts. Broken rules are
 * checked through the exact error texts, so a reworded message fails here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/error.h"
#include "core/system_errors.h"
#include "support/error_text.h"
#include "support/temp_folder.h"
#include "world/containers.h"
#include "world/io/digest.h"

namespace kvr::test {
namespace {

// The second separator stands only between the last two items, so two items use it alone and the
// first separator appears from three items on.
TEST(ArrayList, JoinOfZeroToThreeItems) {
    const struct {
        std::vector<std::string> items;
        std::string joined;
    } cases[] = {{{}, ""},
                 {{"x"}, "x"},
                 {{"x", "y"}, "x a y"},
                 {{"x", "y", "z"}, "x, y a z"},
                 {{"w", "x", "y", "z"}, "w, x, y a z"}};
    for (const auto& c : cases) {
        ArrayList list;
        for (const auto& i : c.items) list.add(i);
        EXPECT_EQ(list.join(", ", " a "), c.joined);
    }
}

// Without the flag both "a" stay. Clearing removes the items but not the flag, so the second "b"
// is still refused. The final count of 3 is one "b" and two fives.
TEST(ArrayList, UniqueFlagIsCaseSensitiveAndSurvivesClear) {
    ArrayList list;
    list.add("a");
    list.add("a");
    EXPECT_EQ(list.size(), 2);
    list.clear();
    list.setUnique();
    list.add("a");
    list.add("a");
    list.add("A");
    EXPECT_EQ(list.size(), 2);
    list.clear();
    EXPECT_TRUE(list.isEmpty());
    list.add("b");
    list.add("b");
    EXPECT_EQ(list.size(), 1);
    // addInt never checks uniqueness.
    list.addInt(5);
    list.addInt(5);
    EXPECT_EQ(list.size(), 3);
}

// Items are popped from the front, in the order they were added: -12 first, then "7". Reading a
// text that is no number as a number raises an error instead of giving 0.
TEST(ArrayList, IndexOverflowAndEmptyPop) {
    ArrayList list;
    list.addInt(-12);
    list.add("7");
    EXPECT_EQ(list.getInt(0), -12);
    EXPECT_EQ(errorText([&] { list.get(2); }), "Index overflow index: 2, size: 2");
    EXPECT_EQ(errorText([&] { list.get(-1); }), "Index overflow index: -1, size: 2");
    EXPECT_EQ(list.popInt(), -12);
    EXPECT_EQ(list.pop(), "7");
    EXPECT_EQ(errorText([&] { list.pop(); }), "Array is empty, cannot pop");
    list.add("x");
    EXPECT_THROW(list.getInt(0), Error);
}

TEST(ArrayList, RemoveAtMovesLaterItemsDown) {
    ArrayList list;
    for (auto s : {"a", "b", "c"}) list.add(s);
    list.removeAt(1);
    EXPECT_EQ(list.join(",", ","), "a,c");
    EXPECT_TRUE(list.contains("c"));
    EXPECT_FALSE(list.contains("C"));
    // Two items are left after the removal, so index 2, valid a moment ago, is now past the end.
    EXPECT_EQ(errorText([&] { list.removeAt(2); }), "Index overflow index: 2, size: 2");
}

// The items are joined without a separator, so "a" and "bc" give the same digest as the single
// text "abc".
TEST(ArrayList, Md5HexOfItemsConcatenated) {
    ArrayList list;
    EXPECT_EQ(list.md5Hex(), "D41D8CD98F00B204E9800998ECF8427E");
    list.add("a");
    list.add("bc");
    EXPECT_EQ(list.md5Hex(), "900150983CD24FB0D6963F7D28E17F72");  // md5("abc")
}

// Ids start at 0 and follow the order of adding. Spellings that differ only in case are one entry,
// so adding "Cze" after "CZE" is an error, and the message repeats the spelling just given.
// Clearing starts the numbering again from 0.
TEST(IdMap, ConsecutiveIdsCaseInsensitive) {
    IdMap map;
    EXPECT_EQ(map.add("CZE"), 0);
    EXPECT_EQ(map.add("svk"), 1);
    EXPECT_EQ(map.get("cze"), 0);
    EXPECT_EQ(map.get("SVK"), 1);
    EXPECT_TRUE(map.contains("Cze"));
    EXPECT_EQ(map.count(), 2);
    EXPECT_EQ(errorText([&] { map.add("Cze"); }), "Item already in ID map: Cze");
    EXPECT_EQ(errorText([&] { map.get("Pol"); }), "Item not in ID map: Pol");
    map.clear();
    EXPECT_EQ(map.count(), 0);
    EXPECT_FALSE(map.contains("cze"));
    EXPECT_EQ(map.add("pol"), 0);
}

// Lowering only the letters A to Z would leave "Č" and "č" apart and the lookup would fail.
TEST(IdMap, LowerCasesCentralEuropeanLetters) {
    IdMap map;
    map.add("ČR");
    EXPECT_EQ(map.get("čr"), 0);
}

class Md5OfFileList : public ::testing::Test {
  protected:
    std::string write(const std::string& name, const std::string& content) {
        auto path = (dir_ / name).string();
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before the path is returned. Binary mode keeps them exactly as given.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    // This must stay above dir_, which is initialised from it: members are set up in the order
    // they are declared.
    TempFolder temp_{"digest"};
    const std::filesystem::path dir_ = temp_.path();
};

TEST_F(Md5OfFileList, EmptyListAndNoSaltIsTheEmptyDigest) {
    EXPECT_EQ(digestHex(md5OfFileList(std::vector<std::string>{}, "")), "D41D8CD98F00B204E9800998ECF8427E");
}

TEST_F(Md5OfFileList, SaltThenFilesInOrder) {
    auto a = write("a.kvr", "message ");
    // Larger than one 4096-byte block so the read loop runs more than once.
    std::string big(5000, 'x');
    auto b = write("b.kvr", "digest");
    // md5("abc" + "message " + "digest") = md5("abcmessage digest")
    Md5 expected;
    expected.update("abcmessage digest");
    EXPECT_EQ(digestHex(md5OfFileList(std::vector<std::string>{a, b}, "abc")), digestHex(expected.finish()));
    // md5("message digest") is a published test vector.
    ArrayList list;
    list.add(a);
    list.add(b);
    EXPECT_EQ(digestHex(md5OfFileList(list, "")), "F96B697D7CB7938D525A2F31AAF161D0");

    // The 5000 bytes are one full block of 4096 and a rest of 904, so the digest also shows that
    // only the bytes really read from the last block are counted.
    auto c = write("c.kvr", big);
    Md5 bigExpected;
    bigExpected.update(big);
    EXPECT_EQ(digestHex(md5OfFileList(std::vector<std::string>{c}, "")), digestHex(bigExpected.finish()));
}

// In UTF-8 the letter would be two bytes and give another digest.
TEST_F(Md5OfFileList, SaltIsHashedAsCp1250) {
    Md5 expected;
    const unsigned char bytes[] = {0xE8};  // "č" in cp1250
    expected.updateBytes(bytes, 1);
    EXPECT_EQ(digestHex(md5OfFileList(std::vector<std::string>{}, "č")), digestHex(expected.finish()));
}

TEST_F(Md5OfFileList, MissingFileOrFolderRaises) {
    auto missing = (dir_ / "none.kvr").string();
    EXPECT_EQ(
        errorText([&] { md5OfFileList(std::vector<std::string>{missing}, "s"); }),
        "Soubor \"" + shortPathForMessage(missing) + "\" nelze otevřít: soubor nebo složka neexistuje.");
    // A folder must raise as well, not pass for an empty file.
    EXPECT_THROW(md5OfFileList(std::vector<std::string>{dir_.string()}, "s"), Error);
}

}  // namespace
}  // namespace kvr::test
