/*
 * Encodes team records into the bytes of a team file, writes them to a temporary folder and reads
 * them back with readTeamFile, comparing what survives in each format variant. Birth years are
 * stored in place of ages, so the base year given to the encoder and the one in the global world
 * must agree for an age to come back unchanged. The fixture sets that year before each test and
 * resets the world afterwards. Other tests damage the encoded bytes or shift the base year, and
 * check that the error names the file and the place.
 */
#include "world/io/team_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/cp1250.h"
#include "core/error.h"
#include "core/system_errors.h"
#include "support/error_text.h"
#include "support/grouped_numbers.h"
#include "support/temp_folder.h"
#include "world/io/token_stream.h"
#include "world/world_state.h"

namespace kvr::test {
namespace {

namespace fs = std::filesystem;

class TeamFile : public ::testing::Test {
  protected:
    // The reader turns birth years into ages with world().baseYear, while the encoder is given
    // 2026 as an argument. With any other year here the round-trip ages would be off by the
    // difference.
    void SetUp() override {
        resetWorld();
        world().baseYear = 2026;
    }
    void TearDown() override { resetWorld(); }

    // Fills slots 1 to 4, one player for each position letter, and leaves the rest empty so that
    // the end of the squad is tested too. Ages run 18, 23, 28, 33, fs rises from 10 and ts falls
    // from 40, so two swapped fields or slots would show up.
    static Ttym sampleTeam() {
        Ttym t;
        t.name = "Sokol Žďár nad Sázavou";
        t.shortName = "Žďár";
        t.stadiumName = "Stadion U Řeky";
        t.capacity = 12345;
        t.country = "CZE";
        t.level = 2;
        t.shirtBackColor = "#00FF7F";
        const char* names[] = {"Jiří ,Šťastný", "Ondřej ,Kůň", "Łukasz ,Dąbrowski", "Jörg ,Öller"};
        const char* positions[] = {"B", "O", "Z", "U"};
        for (int i = 0; i < 4; ++i) {
            Thrac& p = t.players[size_t(i + 1)];
            p.name = names[i];
            p.position = positions[i];
            p.nation = i == 2 ? "POL" : "CZE";
            p.age = int8_t(18 + 5 * i);
            p.fs = int8_t(10 + i);
            p.ts = int8_t(40 - i);
            // Gives the numbers 7, 0, 9 and 10. The 0 in slot 2 is a player without a number,
            // which the round trip must tell apart from a kept one.
            p.shirtNumber = int8_t(i == 1 ? 0 : 7 + i);
        }
        return t;
    }

    fs::path write(const std::string& name, const std::string& bytes) {
        const fs::path path = dir_ / name;
        writeBytesToFile(path, bytes);
        return path;
    }

    // The id 77 is arbitrary and is checked after the read. Level 0 leaves the level of the file
    // in force, and pairs is a flat list of team key and country in turn.
    Ttym read(const fs::path& path, int level = 0, const std::vector<std::string>& pairs = {}) {
        Ttym t;
        readTeamFile(path, 77, false, level, pairs, t);
        return t;
    }

    // Must stay declared before dir_: members are initialised in declaration order, and dir_ takes
    // its path from temp_.
    TempFolder temp_{"teamfile"};
    const std::filesystem::path dir_ = temp_.path();
};

TEST_F(TeamFile, FieldEncodingCarriesEveryCodePageCharacter) {
    // Every byte value, in texts no longer than the stadium field holds.
    for (int start = 0; start < 256; start += 40) {
        // Chunks start at 0, 40 and so on up to 240, the last one holding only 16 bytes. The
        // counter is an int because a char could never reach 256 to end the loop.
        std::string bytes;
        for (int c = start; c < std::min(256, start + 40); ++c) bytes += char(c);
        Ttym t;
        t.name = "x";
        // Records hold UTF-8 and files hold cp1250, so the bytes are converted on the way in and
        // back again for the comparison. Codes that cp1250 leaves undefined must survive both
        // conversions as well.
        t.stadiumName = cp1250ToUtf8(bytes);
        const Ttym back = read(write("all.tym", encodeTeamFile(t, TeamFileVersion::format(2), 2026)));
        EXPECT_EQ(utf8ToCp1250(back.stadiumName.str()), bytes);
    }
    // The longest text a field holds.
    std::string longest;
    for (int c = 0; c < kTeamFieldMaxLength; ++c) longest += char(255 - c);
    // A field is one length byte followed by the text, hence the size of one more than the
    // maximum, and 255 as the largest length the byte can state.
    const std::string field = encodeTeamField(cp1250ToUtf8(longest));
    ASSERT_EQ(field.size(), size_t(kTeamFieldMaxLength) + 1);
    EXPECT_EQ(uint8_t(field[0]), 255);
    // One character more no longer fits the length byte and must be refused rather than cut. The
    // next line is refused for another reason: the character has no cp1250 code.
    EXPECT_THROW(encodeTeamField(cp1250ToUtf8(longest + "a")), Error);
    EXPECT_THROW(encodeTeamField("中"), Error);
}

TEST_F(TeamFile, EveryVariantRoundTripsItsFields) {
    const Ttym t = sampleTeam();
    // The flags say which optional data a variant carries. Format 0 behaves like the plain one
    // here, although formats 1 and 2 bring both shirt numbers and the back colour.
    const struct {
        TeamFileVersion version;
        bool numbers, backColour;
    } cases[] = {
        {TeamFileVersion::plain(), false, false},   {TeamFileVersion::numbered(), true, false},
        {TeamFileVersion::format(1), true, true},   {TeamFileVersion::format(2), true, true},
        {TeamFileVersion::format(0), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version.text());
        TeamFileExtras extras{
            "poznámka", {{"shirtColor", "#112233"}, {"shirtBackColor2", "x"}}, {"", "a", "bb", "", "ccc"}};
        // The file name has a capital letter and a second dot on purpose: the key is expected to
        // be the lower-case part before the first dot, "sokol".
        const fs::path path = write("Sokol.Zdar.tym", encodeTeamFile(t, c.version, 2026, extras));
        const Ttym back = read(path);
        EXPECT_EQ(back.id, 77);
        EXPECT_EQ(back.key, "sokol");
        EXPECT_EQ(back.name, t.name);
        EXPECT_EQ(back.shortName, t.shortName);
        EXPECT_EQ(back.stadiumName, t.stadiumName);
        EXPECT_EQ(back.capacity, t.capacity);
        EXPECT_EQ(back.country, t.country);
        EXPECT_EQ(back.level, 2);
        // A variant without the colour must leave the field empty, not filled with some default.
        EXPECT_EQ(back.shirtBackColor, c.backColour ? "#00FF7F" : "");
        for (int slot = 1; slot <= 4; ++slot) {
            const Thrac &p = back.players[size_t(slot)], &q = t.players[size_t(slot)];
            EXPECT_EQ(p.name, q.name);
            EXPECT_EQ(p.position, q.position);
            EXPECT_EQ(p.nation, q.nation);
            EXPECT_EQ(p.age, q.age);
            EXPECT_EQ(p.fs, q.fs);
            EXPECT_EQ(p.ts, q.ts);
            EXPECT_EQ(p.shirtNumber, c.numbers ? q.shirtNumber : 0);
            // Only a number above 0 is marked as kept, so slot 2 stays unmarked even in the
            // variants that store numbers.
            EXPECT_EQ(p.keepNumber, c.numbers && q.shirtNumber > 0);
            // The reader starts each player's career with one row, made of the team's short name
            // and his current skills. The ASSERT protects the access to career[0].
            ASSERT_EQ(p.career.size(), 1u);
            EXPECT_EQ(p.career[0].club, "Žďár");
            EXPECT_EQ(p.career[0].fs, q.fs);
            EXPECT_EQ(p.career[0].ts, q.ts);
        }
        // An unused slot gets no career row either; otherwise a free slot would look partly
        // filled.
        EXPECT_TRUE(back.players[5].name.empty());
        EXPECT_TRUE(back.players[5].career.empty());
    }
}

TEST_F(TeamFile, ExtraTextBelongsToFormatTwoOnly) {
    const Ttym t = sampleTeam();
    // Indexed by slot, so the first entry is a placeholder for slot 0 and the four players take
    // the other ones.
    const TeamFileExtras extras{"", {}, {"", "navíc", "", "x", "yz"}};
    const std::string v1 = encodeTeamFile(t, TeamFileVersion::format(1), 2026, extras);
    // Expected growth is 12 bytes: four length bytes plus eight characters of text. The literal
    // has nine bytes in UTF-8 because í takes two, but only one in cp1250, hence the - 1.
    const std::string v2 = encodeTeamFile(t, TeamFileVersion::format(2), 2026, extras);
    // v2 carries one field per player (four players) beyond v1: the texts plus a length each.
    EXPECT_EQ(v2.size(), v1.size() + 4 + std::string("navícxyz").size() - 1);
    // Equal names and ts values show that the extra field does not shift the fields after it. Slot
    // 5 is included to check that the squad ends at the same place in both.
    const Ttym a = read(write("a.tym", v1)), b = read(write("b.tym", v2));
    for (int slot = 1; slot <= 5; ++slot) {
        EXPECT_EQ(a.players[size_t(slot)].name, b.players[size_t(slot)].name);
        EXPECT_EQ(a.players[size_t(slot)].ts, b.players[size_t(slot)].ts);
    }
}

TEST_F(TeamFile, SquadEndsAtTheFirstEmptyName) {
    Ttym t = sampleTeam();
    t.players[2] = Thrac{};  // the players after the gap are dropped
    const Ttym back = read(write("gap.tym", encodeTeamFile(t, TeamFileVersion::numbered(), 2026)));
    EXPECT_EQ(back.players[1].name, t.players[1].name);
    // Slots 3 and 4 still held names when the team was encoded, so finding them empty proves the
    // cut and not just the gap.
    for (int slot = 2; slot <= kSquadSize; ++slot) EXPECT_TRUE(back.players[size_t(slot)].name.empty());

    // With no player at all the team's own fields must still be readable.
    Ttym none = sampleTeam();
    for (auto& p : none.players) p = Thrac{};
    const Ttym empty = read(write("none.tym", encodeTeamFile(none, TeamFileVersion::format(2), 2026)));
    EXPECT_EQ(empty.name, none.name);
    EXPECT_TRUE(empty.players[1].name.empty());
}

TEST_F(TeamFile, LevelAndSecondCountryComeFromTheCaller) {
    const fs::path path = write("zdar.tym", encodeTeamFile(sampleTeam(), TeamFileVersion::plain(), 2026));
    // A level other than 0 from the caller replaces the 2 in the file.
    EXPECT_EQ(read(path, 3).level, 3);
    EXPECT_EQ(read(path, 0).level, 2);
    // The pair with "zdar", the key from the file name, decides: the result is AUT, not the POL of
    // the upper-case entry. Without a matching pair the second country stays empty.
    EXPECT_EQ(read(path, 0, {"jiny", "SVK", "ZDAR", "POL", "zdar", "AUT"}).altCountry, "AUT");
    EXPECT_EQ(read(path, 0, {"jiny", "SVK"}).altCountry, "");
}

TEST_F(TeamFile, BrokenFilesRaiseErrorsNamingTheFile) {
    const std::string good = encodeTeamFile(sampleTeam(), TeamFileVersion::format(2), 2026);
    std::string badVersion = good, badNumber = good, bigVersion = good, controlVersion = good;
    // The whole first field is exchanged together with its length byte, so the file stays well
    // formed and only the version text is wrong.
    badVersion.replace(0, encodeTeamField("v2").size(), encodeTeamField("x"));
    bigVersion.replace(0, encodeTeamField("v2").size(), encodeTeamField("v300"));
    // cp1250's undefined codes 0x81 and 0x90 read as C1 control characters.
    controlVersion.replace(0, encodeTeamField("v2").size(), encodeTeamField("v\u0081\u0090"));
    Ttym old = sampleTeam();
    old.players[1].age = 100;  // born 1926: 2026 - 1926 fits, but with base year 2300 it does not
    // Each row gives the bytes, the expected fragment and the reader's base year. The fragment for
    // half.tym names no field, so it holds wherever the middle falls. Cutting one byte is reported
    // at slot 30, although only four players are named. The backslash in 'v?\?' keeps the
    // characters from forming a trigraph.
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
        int baseYear;
    } cases[] = {
        {"version.tym", badVersion, ", verze formátu: 'x' není +, * ani v s číslem -128 až 127.", 2026},
        {"bigversion.tym", bigVersion, ", verze formátu: 'v300' není +, * ani v s číslem -128 až 127.", 2026},
        {"controlversion.tym", controlVersion,
         ", verze formátu: 'v?\?' není +, * ani v s číslem -128 až 127.", 2026},
        {"empty.tym", "", ", verze formátu: soubor je zkrácený.", 2026},
        {"half.tym", good.substr(0, good.size() / 2), ": soubor je zkrácený.", 2026},
        {"short.tym", good.substr(0, good.size() - 1), ", hráč 30 (TS): soubor je zkrácený.", 2026},
        {"age.tym", encodeTeamFile(old, TeamFileVersion::plain(), 2026),
         ", hráč 1 (věk): hodnota 374 není v rozmezí 0 až 100.", 2300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set after all files were encoded with 2026, so only the reader sees 2300, and 2300 -
        // 1926 gives the 374 in the message.
        world().baseYear = c.baseYear;
        const fs::path path = write(c.name, c.bytes);
        // Caught by hand because the text is checked, not only the type. ADD_FAILURE does not stop
        // the test, so the remaining rows still run.
        try {
            read(path);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find(c.message), std::string::npos) << m;
            expectNumbersGrouped(m);
            EXPECT_NE(m.find(c.name), std::string::npos) << m;
        }
    }
}

// Takes two digits per byte, so "2166" becomes 0x21 and 0x66. A last single digit is dropped, and
// a pair that does not begin with a hex number makes stoi throw.
std::string fromHex(std::string_view hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += char(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return out;
}

// A birth year of -2147483648: the age is taken in 64 bits and refused, never wrapped.
TEST_F(TeamFile, BirthYearAtTheEndOfTheRangeIsAClearError) {
    const std::string bytes = fromHex("216620202020216b206421b320202b686d6c6f726f736e716f73");
    const fs::path path = write("rok.tym", bytes);
    // The age is 2026 + 2,147,483,648 = 2,147,485,674, just above the 32-bit maximum of
    // 2,147,483,647; a wrapped result would be negative. The whole message is compared here, not a
    // fragment.
    EXPECT_EQ(errorText([&] { read(path); }),
              "Soubor \"" + shortPathForMessage(path.string()) +
                  "\", hráč 1 (věk): hodnota 2,147,485,674 není v rozmezí 0 až 100.");
}

}  // namespace
}  // namespace kvr::test
