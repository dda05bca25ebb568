/*
 * Checks the picture package format: scrambling of names, writing and reading back, and behaviour
 * on damaged bytes. A package is a four-byte count followed by entries, each made of a name
 * length, the scrambled name, a data size and the data. The reader hands entries over one at a
 * time through a callback, so those before a damaged spot have already arrived when the error is
 * raised. Most tests build a good package first and then cut or patch its bytes.
 */
#include "world/io/picture_package.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "core/error.h"
#include "support/temp_folder.h"

namespace kvr::test {

namespace {

// The result lives outside the try block, so entries received before a failure are still returned.
// Without an error pointer the exception is passed on and fails the test.
std::vector<PicturePackageEntry> readAll(std::string_view bytes, std::string* error = nullptr) {
    std::vector<PicturePackageEntry> got;
    try {
        readPicturePackageBytes(bytes, "test", [&](PicturePackageEntry&& e) { got.push_back(std::move(e)); });
    } catch (const Error& e) {
        if (!error) throw;
        *error = e.message();
    }
    return got;
}

// Lowest byte first, so 1 becomes 01 00 00 00 and -5 becomes FB FF FF FF.
std::string int32Bytes(int32_t v) {
    std::string s;
    for (int k = 0; k < 4; ++k) s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF));
    return s;
}

// The writer takes a path, so the package goes through a temporary file and comes back as a string
// that can be cut up.
std::string packageBytes(const std::vector<std::pair<std::string, std::string>>& entries) {
    TempFolder temp("package");
    const auto file = temp / "bytes.kvr";
    writePicturePackage(file, entries);
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(PicturePackage, EveryByteOfEveryNameLengthRoundTrips) {
    // Each byte value at each position, after each previous byte, for short and long names.
    for (size_t length : {1u, 2u, 3u, 7u, 64u, 255u, 300u}) {
        // Over the 256 starting values each position takes each byte value once. The step of 37 is
        // odd, so within a name the values repeat only after 256 bytes.
        for (int first = 0; first < 256; ++first) {
            std::string plain(length, '\0');
            for (size_t i = 0; i < length; ++i) plain[i] = static_cast<char>((first + i * 37) & 0xFF);
            const std::string stored = scramblePackageName(plain);
            ASSERT_EQ(stored.size(), plain.size());
            ASSERT_EQ(unscramblePackageName(stored), plain) << length << " " << first;
        }
    }
}

TEST(PicturePackage, NamesAreScrambledOnDisk) {
    const std::string stored = scramblePackageName("empty.png");
    // Without this, a scrambler that changed nothing would pass the round trip.
    EXPECT_NE(stored, "empty.png");
    EXPECT_EQ(unscramblePackageName(stored), "empty.png");
}

TEST(PicturePackage, WriteThenReadKeepsOrderNamesAndBytes) {
    // The first entry's data contains a zero byte, so its length of 7 is given; otherwise the
    // string would end after "PNG". The last entry checks that empty data is kept.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"empty.png", std::string("\x89PNG\0\x01\xff", 7)},
        {"default.jpg", "jpegbytes"},
        {"Vlajka_Česko.png", "x"},  // cp1250 letters survive
        {"nothing.gif", ""},
    };
    const auto got = readAll(packageBytes(entries));
    ASSERT_EQ(got.size(), entries.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].name, entries[i].first);
        EXPECT_EQ(got[i].data, entries[i].second);
    }
}

TEST(PicturePackage, CountZeroOrNegativeGivesNoEntries) {
    EXPECT_TRUE(readAll(int32Bytes(0)).empty());
    EXPECT_TRUE(readAll(int32Bytes(-5) + "trailing garbage").empty());
}

TEST(PicturePackage, NothingAfterTheLastCountedEntryIsRead) {
    std::string bytes = packageBytes({{"a.png", "1"}, {"b.png", "2"}});
    // Overwrites the count of 2 with 1 and leaves the second entry's bytes in place.
    bytes.replace(0, 4, int32Bytes(1));
    const auto got = readAll(bytes);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].name, "a.png");
}

TEST(PicturePackage, BrokenPackageKeepsWhatWasReadAndStopsWithAnError) {
    const std::string good = packageBytes({{"a.png", "1111"}, {"b.png", "2222"}});
    // Skips the count and takes 17 bytes: name length (4), "a.png" (5), data size (4) and "1111"
    // (4).
    const std::string firstEntry = good.substr(4, 4 + 5 + 4 + 4);

    struct Case {
        const char* what;
        std::string bytes;
        size_t kept;
    };
    // The number is how many whole entries must arrive before the error. The second cut leaves two
    // of the four bytes of the second entry's data size.
    const std::vector<Case> cases = {
        {"cut inside the second entry's data", good.substr(0, good.size() - 1), 1},
        {"cut inside the second entry's size", good.substr(0, 4 + firstEntry.size() + 4 + 5 + 2), 1},
        {"count larger than the entries", int32Bytes(3) + good.substr(4), 2},
        {"negative name length", int32Bytes(2) + firstEntry + int32Bytes(-1), 1},
        {"negative data size", int32Bytes(2) + firstEntry + int32Bytes(1) + "x" + int32Bytes(-7), 1},
        {"huge name length", int32Bytes(2) + firstEntry + int32Bytes(INT32_MAX) + "abc", 1},
        {"no count at all", "ab", 0},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto got = readAll(c.bytes, &error);
        EXPECT_EQ(got.size(), c.kept) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        // The case without a count yields no entries, so there is no first one to look at.
        if (!got.empty()) {
            EXPECT_EQ(got[0].data, "1111") << c.what;
        }
    }
}

TEST(PicturePackage, MissingFileRaises) {
    EXPECT_THROW(readPicturePackage("/nonexistent/kvr/grafika.kvr", [](PicturePackageEntry&&) {}), Error);
}

TEST(PicturePackage, KindIsTheLowerCasedLastThreeCharacters) {
    EXPECT_EQ(pictureKind("Logo.PNG"), "png");
    EXPECT_EQ(pictureKind("back.jpg"), "jpg");
    EXPECT_EQ(pictureKind("readme.txt"), "txt");
    // A name shorter than three characters is returned whole.
    EXPECT_EQ(pictureKind("ab"), "ab");
}

}  // namespace kvr::test
