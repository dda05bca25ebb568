#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "match/kits.h"
#include "world/world_state.h"

namespace kvr {
namespace {

namespace fs = std::filesystem;

uint32_t rgb(int r, int g, int b) {
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16;
}

// The first n pixels (column by column) in one colour, the rest in another.
KitSample split(int n, uint32_t first, uint32_t rest) {
    KitSample s = KitSample::uniform(rest);
    for (int i = 0; i < n; ++i) s.color[size_t(i)] = first;
    return s;
}

// Red and green pixels, too few to count on their own; the rest skipped.
KitSample few(int red, int green) {
    KitSample s = KitSample::uniform(rgb(49, 49, 49));
    for (int i = 0; i < red; ++i) s.color[size_t(i)] = rgb(200, 16, 46);
    for (int i = red; i < red + green; ++i) s.color[size_t(i)] = rgb(14, 132, 61);
    return s;
}

TEST(KitColours, Classification) {
    const uint32_t white = rgb(230, 230, 230), black = rgb(20, 20, 20), skip = rgb(49, 49, 49);
    const struct {
        const char* what;
        KitSample sample;
        const char* letters;
    } cases[] = {
        {"white and black halves", split(100, white, black), "bw"},
        {"black below twenty", split(19, black, white), "w"},
        {"twenty is enough", split(20, black, white), "bw"},
        {"every pixel skipped", KitSample::uniform(skip), "b"},
        {"glare and shadow only", split(100, rgb(255, 255, 255), rgb(0, 1, 1)), "b"},
        {"yellow", KitSample::uniform(rgb(248, 209, 14)), "y"},
        {"orange counts as yellow", KitSample::uniform(rgb(245, 127, 32)), "y"},
        {"red", KitSample::uniform(rgb(200, 16, 46)), "r"},
        {"light blue", KitSample::uniform(rgb(92, 184, 228)), "a"},
        {"blue", KitSample::uniform(rgb(14, 51, 160)), "u"},
        {"green", KitSample::uniform(rgb(14, 132, 61)), "g"},
        {"few of each: the largest wins", few(12, 15), "g"},
        {"few of each: the first on a tie", few(15, 15), "r"},
        {"a colour no rule takes", KitSample::uniform(rgb(14, 109, 91)), "b"},
        {"all letters in their order", split(100, rgb(248, 209, 14), rgb(14, 51, 160)), "uy"},
    };
    for (const auto& c : cases) EXPECT_EQ(classifyKitColours(c.sample), c.letters) << c.what;
}

TEST(KitColours, AKitSmallerThanTheSampleSkipsWhatIsMissing) {
    KitSample s;
    for (int x = 30; x < 33; ++x)
        for (int y = 35; y < 55; ++y) s.set(x, y, rgb(200, 16, 46));  // 60 red pixels only
    s.set(29, 40, rgb(20, 20, 20));                                   // outside the block: ignored
    EXPECT_EQ(classifyKitColours(s), "r");
    EXPECT_EQ(dominantKitColour(s), rgb(200, 16, 46));
    EXPECT_EQ(classifyKitColours(KitSample{}), "b");
    EXPECT_EQ(dominantKitColour(KitSample{}), 0u);
}

TEST(KitColours, DominantColour) {
    // A tie goes to the colour seen first; near-black and skipped pixels do not count.
    EXPECT_EQ(dominantKitColour(split(100, rgb(10, 20, 30), rgb(30, 20, 10))), rgb(10, 20, 30));
    EXPECT_EQ(dominantKitColour(split(150, rgb(2, 2, 1), rgb(30, 20, 10))), rgb(30, 20, 10));
    // Everything skipped: the last pixel read.
    KitSample s = KitSample::uniform(rgb(49, 49, 49));
    s.color[199] = rgb(255, 255, 255);
    EXPECT_EQ(dominantKitColour(s), rgb(255, 255, 255));
}

TEST(KitColours, ShirtColourText) {
    EXPECT_EQ(hexToColour("FF0000"), rgb(255, 0, 0));
    EXPECT_EQ(hexToColour("00ff7f"), rgb(0, 255, 127));
    for (const char* bad : {"", "#FF0000", "FF00", "GG0000", "FF00001", " FF000"})
        EXPECT_FALSE(hexToColour(bad).has_value()) << bad;
    Ttym t;
    const KitSample green = KitSample::uniform(rgb(14, 132, 61));
    EXPECT_EQ(teamKitColour(green, t), rgb(14, 132, 61));
    t.shirtBackColor = "0000FF";
    EXPECT_EQ(teamKitColour(green, t), rgb(0, 0, 255));
    t.shirtBackColor = "#0000F";  // malformed: the kit's own colour
    EXPECT_EQ(teamKitColour(green, t), rgb(14, 132, 61));
}

struct KitPaths : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("kvr_kits_" + std::to_string(::getpid()));
    void SetUp() override {
        resetWorld();
        fs::create_directories(root);
        world().graphicsFolder = root.string() + "/";
        for (const char* f :
             {"dresy60/CZE/sparta.png", "dresy60/CZE/regio_vyber_brna.png", "dresy60/repre/cze.png",
              "dresy60/default/3.png", "dresy60/repre/zim.png", "dresy60/repre/fij.png"})
            touch(f);
        world().countries.resize(1);
        world().countries[0].code = "CZE";
        world().countries[0].name = "Česko";
        world().countryCodeMap.add("CZE");
    }
    void TearDown() override {
        fs::remove_all(root);
        resetWorld();
    }
    void touch(const std::string& relative) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << "x";
    }
    static Ttym team(const char* key, const char* name, int id) {
        Ttym t;
        t.key = key;
        t.name = name;
        t.country = "CZE";
        t.id = id;
        return t;
    }
};

TEST_F(KitPaths, OwnKitsAndFallbacks) {
    const World& w = world();
    const auto none = KitLetters();
    EXPECT_EQ(teamKitPath(w, team("sparta", "Sparta", 1), "", none), root / "dresy60/CZE/sparta.png");
    EXPECT_EQ(teamKitPath(w, team("cze_regio_2", "Výběr Brna", 2), "", none),
              root / "dresy60/CZE/regio_vyber_brna.png");
    EXPECT_EQ(teamKitPath(w, team("CZE", "Česko", 3), "", none), root / "dresy60/repre/cze.png");
    // A club without a kit of its own, and a club whose name has a regional picture but whose key
    // is no regional key, wear the default kit by team id.
    EXPECT_EQ(teamKitPath(w, team("slavia", "Výběr Brna", 13), "", none), root / "dresy60/default/3.png");
    EXPECT_EQ(playerKitPath(w, team("slavia", "Výběr Brna", 13)), root / "dresy60/CZE/regio_vyber_brna.png");
    // Names from data never leave the graphics folder.
    EXPECT_EQ(teamKitPath(w, team("../../etc", "x", 3), "", none), root / "dresy60/default/3.png");
    // A kit the front end cannot show is passed over as a missing one is.
    const KitShows notSparta = [](const fs::path& p) { return p.filename() != "sparta.png"; };
    EXPECT_EQ(teamKitPath(w, team("sparta", "Sparta", 13), "", none, notSparta),
              root / "dresy60/default/3.png");
    EXPECT_EQ(playerKitPath(w, team("sparta", "Výběr Brna", 13), notSparta),
              root / "dresy60/CZE/regio_vyber_brna.png");
}

TEST_F(KitPaths, AClashChangesToAnAlternativeKit) {
    const World& w = world();
    const Ttym sparta = team("sparta", "Sparta", 1);
    auto letters = [](const char* answer) {
        return [answer](const fs::path&) { return std::string(answer); };
    };
    EXPECT_EQ(teamKitPath(w, sparta, "rw", letters("rw")), root / "dresy60/repre/zim.png");
    EXPECT_EQ(teamKitPath(w, sparta, "wy", letters("wy")), root / "dresy60/repre/fij.png");
    EXPECT_EQ(teamKitPath(w, sparta, "rw", letters("r")), root / "dresy60/CZE/sparta.png");
    // An alternative kit that cannot be shown leaves the team in its own.
    EXPECT_EQ(teamKitPath(w, sparta, "rw", letters("rw"),
                          [](const fs::path& p) { return p.filename() != "zim.png"; }),
              root / "dresy60/CZE/sparta.png");
    // The letters a board made without an opponent passes can never be produced.
    EXPECT_EQ(
        teamKitPath(w, sparta, "xx", [](const fs::path& p) { return classifyKitColours({}) + p.string(); }),
        root / "dresy60/CZE/sparta.png");
    EXPECT_TRUE(isAlternativeKit(root / "dresy60/repre/zim.png"));
    EXPECT_TRUE(isAlternativeKit(root / "dresy60/repre/fij.png"));
    EXPECT_FALSE(isAlternativeKit(root / "dresy60/CZE/zim.png"));
}

}  // namespace
}  // namespace kvr
