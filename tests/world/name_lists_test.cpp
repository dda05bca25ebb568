/*
 * Checks how lists of first names and surnames are read from token files, filtered, stored by
 * nation code and used to draw player names. The fixture writes small lists into a temporary
 * folder with an "update" and a "scenario" part. loadNameLists fills the world's map from them,
 * and randomPlayerName then reads that map, so loading has to come first. The final test runs the
 * same path over the generated sample world.
 */
#include "world/name_lists.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/error.h"
#include "core/random.h"
#include "support/sample_world.h"
#include "support/temp_folder.h"
#include "world/io/token_stream.h"
#include "world/world_state.h"

namespace kvr::test {
namespace {

namespace fs = std::filesystem;

class NameListsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetWorld();
        fs::create_directories(dir / "update");
        fs::create_directories(dir / "scenario");
    }

    // A list file: three header tokens, first names, "end", one token, surnames, "end".
    static void writeList(const fs::path& path, const std::vector<std::string>& first,
                          const std::vector<std::string>& last, bool withEnds = true) {
        TokenWriter out;
        writeTokenString(out, ".");
        // The second header token is an integer while its neighbours are strings, so the writer
        // must keep this order and these types.
        writeTokenInt(out, 0);
        writeTokenString(out, ".");
        for (const std::string& n : first) writeTokenString(out, n);
        if (withEnds) writeTokenString(out, "end");
        writeTokenString(out, ".");
        for (const std::string& n : last) writeTokenString(out, n);
        if (withEnds) writeTokenString(out, "end");
        out.saveToFile(path);
    }

    // Must be declared before dir, which takes its path: members are initialized in the order of
    // declaration.
    TempFolder temp_{"names"};
    const std::filesystem::path dir = temp_.path();
};

TEST_F(NameListsTest, OnlyAcceptableEntriesAreKept) {
    // Dropped are entries with a space at either end, a semicolon, a digit or no text, and "ąnna",
    // whose first byte 185 lies above the permitted 172. "End" and "END" stay ordinary names
    // because the closing marker is matched with case. The nation code is the start of the file
    // name in lower case.
    writeList(dir / "update" / "ABCjmena.kvr",
              {"Jan", " Jan", "Jan ", "Ja;n", "", "Jan2", "O'Neil", "Jean-Luc", "End", "Žofie", "J. R.",
               "ąnna", "Ąnna"},
              {"Novák", "END", "Łukasz"});
    const TJmena lists = loadNameList(dir / "update" / "ABCjmena.kvr");
    EXPECT_EQ(lists.nationCode, "abc");
    std::vector<std::string> first;
    for (const auto& n : lists.firstNames) first.push_back(n.str());
    EXPECT_EQ(first, (std::vector<std::string>{"Jan", "O'Neil", "Jean-Luc", "End", "Žofie", "J. R.",
                                               "Ąnna"}));  // ą is 185, Ą 165
    ASSERT_EQ(lists.surnames.size(), 3u);
    EXPECT_EQ(lists.surnames[1], "END");
}

TEST_F(NameListsTest, NameCharacters) {
    // The counter is an int because a uint8_t would wrap at 255 and the loop would not end.
    for (int c = 0; c < 256; ++c) {
        // Besides the letter range this admits space, apostrophe, hyphen and full stop. The comma,
        // 44, has to stay out, since it separates first name and surname in a player's name.
        const bool expected = c == 32 || c == 39 || c == 45 || c == 46 || (c >= 61 && c <= 172) || c == 223;
        EXPECT_EQ(isNameChar(uint8_t(c)), expected) << c;
    }
    EXPECT_TRUE(isNameText("Řehoř"));
    EXPECT_FALSE(isNameText("Jan,"));
    EXPECT_FALSE(isAcceptableName("Jan*"));  // 42 is below the letters
}

TEST_F(NameListsTest, BrokenListsAreErrorsWhenLoaded) {
    writeList(dir / "noend.kvr", {"Jan", "Petr"}, {"Novák"}, false);
    EXPECT_THROW(loadNameList(dir / "noend.kvr"), Error);
    // Both first names are filtered out, so a list that has entries in the file can still count as
    // empty.
    writeList(dir / "nofirst.kvr", {" ", "1"}, {"Novák"});
    EXPECT_THROW(loadNameList(dir / "nofirst.kvr"), Error);
    writeList(dir / "nolast.kvr", {"Jan"}, {});
    EXPECT_THROW(loadNameList(dir / "nolast.kvr"), Error);
    writeBytesToFile(dir / "truncated.kvr", std::string("\x05", 1));
    EXPECT_THROW(loadNameList(dir / "truncated.kvr"), Error);
}

TEST_F(NameListsTest, ScenarioCopiesReplaceFilesOfTheSameName) {
    writeList(dir / "update" / "abcjmena.kvr", {"Adam"}, {"Zeman"});
    writeList(dir / "update" / "jinejmena.kvr", {"Otto"}, {"Jiný"});
    writeList(dir / "scenario" / "abcjmena.kvr", {"Scenárius"}, {"Scénář"});
    writeList(dir / "scenario" / "xyzjmena.kvr", {"Xaver"}, {"Ypsilon"});  // only in the scenario: not read
    fs::create_directories(dir / "update" / "dirjmena.kvr");               // a folder, not a list
    // The update folder decides which nations exist, and the scenario folder can only replace
    // their files. That leaves two lists, "abc" and "jine".
    loadNameLists(dir / "update", dir / "scenario");
    const auto& lists = world().nameLists;
    EXPECT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists.at("abc")->firstNames[0], "Scenárius");
    EXPECT_EQ(lists.count("xyz"), 0u);

    // With one entry per list the draw has a single outcome. The upper-case code also finds the
    // list stored as "abc".
    EXPECT_EQ(randomPlayerName("ABC"), "Scenárius ,Scénář");
    EXPECT_EQ(randomPlayerName("qqq"), "Otto ,Jiný");  // nations without lists borrow "jine"

    // A copy that leads out of the scenario's folder is passed over for the world's own list.
    fs::remove(dir / "scenario" / "abcjmena.kvr");
    fs::create_directories(dir / "venku");
    writeList(dir / "venku" / "abcjmena.kvr", {"Cizí"}, {"Cizinec"});
    fs::create_symlink(dir / "venku" / "abcjmena.kvr", dir / "scenario" / "abcjmena.kvr");
    loadNameLists(dir / "update", dir / "scenario");
    EXPECT_EQ(randomPlayerName("abc"), "Adam ,Zeman");

    loadNameLists(dir / "update", "");
    EXPECT_EQ(randomPlayerName("abc"), "Adam ,Zeman");
    // Without the fallback list, a nation that lacks its own has nothing to draw from and raises
    // an error.
    world().nameLists.erase("jine");
    try {
        randomPlayerName("qqq");
        // FAIL records the failure and returns from the test, so the handler below sees just the
        // error thrown by the call.
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(),
                     "Národ 'qqq' nemá vlastní seznam jmen a chybí i seznam ostatních národů "
                     "\"update/jmena/jinejmena.kvr\".");
    }
}

TEST_F(NameListsTest, RandomNameDrawsFirstNameThenSurname) {
    TJmena lists;
    lists.nationCode = "abc";
    for (const char* n : {"A", "B", "C"}) lists.firstNames.emplace_back(n);
    for (const char* n : {"X", "Y", "Z", "W"}) lists.surnames.emplace_back(n);
    rng().setSeed(1234);
    // A second generator with the same seed predicts the draws. The sequences agree over 20 names
    // only if a name takes exactly two numbers, first name before surname; the list sizes 3 and 4
    // differ so that a swapped order would show.
    Random expected(1234);
    for (int i = 0; i < 20; ++i) {
        const int32_t f = expected.next(3);
        const int32_t s = expected.next(4);
        EXPECT_EQ(randomName(lists),
                  lists.firstNames[size_t(f)].str() + " ," + lists.surnames[size_t(s)].str());
    }
}

}  // namespace
}  // namespace kvr::test

namespace kvr::test {
namespace {

// The generator's name lists load through the same reader and give a name for every nation.
TEST(SampleWorldNameLists, EveryListLoads) {
    resetWorld();
    loadNameLists(sampleWorld() / "update" / "jmena", "");
    const auto& lists = world().nameLists;
    ASSERT_GT(lists.size(), 2u);
    // The other nations fall back on this list, so the sample world must contain it.
    ASSERT_EQ(lists.count("jine"), 1u);
    for (const auto& [code, names] : lists) {
        const std::string name = randomPlayerName(code);
        EXPECT_NE(name.find(" ,"), std::string::npos) << code;
        EXPECT_TRUE(isAcceptableName(name.substr(0, name.find(" ,")))) << code;
    }
}

}  // namespace
}  // namespace kvr::test
