#include "world/picture_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/error_text.h"
#include "support/temp_folder.h"
#include "world/competition.h"
#include "world/history_crests.h"
#include "world/scenario_files.h"
#include "world/world_state.h"

namespace kvr::test {

namespace fs = std::filesystem;

namespace {

class LoosePictures : public ::testing::Test {
  protected:
    void SetUp() override {
        resetWorld();
        initGraphicsFolder(world(), root);
        world().scenarioFolder = (root / "scenare").string() + "/";
        world().scenario.folder = "jaro";
        world().pictures.emptyIcon = std::make_shared<const std::string>("EMPTY");
    }
    void TearDown() override { resetWorld(); }
    void put(const fs::path& file, const std::string& bytes) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    fs::path graphics() const { return root / "update" / "grafika"; }
    // What an entry shows once read: its file's bytes, the "empty" icon's, or "-" when not loaded.
    static std::string shown(const PictureRef& entry) {
        return entry ? readPictureSource(world(), *entry) : std::string("-");
    }
    fs::path scenario() const { return root / "scenare" / "jaro"; }
    TempFolder temp_{"loose"};
    const std::filesystem::path root = temp_.path();
};

}  // namespace

TEST(PicturePaths, NamesFromDataNeverLeaveTheirFolder) {
    EXPECT_EQ(picturePath("znaky22", "CZE", "sparta", "png"), "znaky22/CZE/sparta.png");
    EXPECT_EQ(picturePath("vlajky14", "CZE", "png"), "vlajky14/CZE.png");
    for (const char* bad : {"..", ".", "", "a/b", "a\\b", "/etc", "c:x"}) {
        EXPECT_FALSE(isSafePathName(bad)) << bad;
        EXPECT_FALSE(picturePath(bad, "CZE", "sparta", "png")) << bad;
        EXPECT_FALSE(picturePath("znaky22", bad, "sparta", "png")) << bad;
    }
    for (const char* bad : {"a/b", "..\\..\\x", "/etc/passwd"})
        EXPECT_FALSE(picturePath("znaky22", "CZE", bad, "png")) << bad;
    EXPECT_FALSE(picturePath("znaky22", "CZE", "", "png"));
    EXPECT_TRUE(isSafePathName("regio_horni_ves"));
}

TEST_F(LoosePictures, GraphicsFolderThenFallback) {
    put(graphics() / "znaky22" / "CZE" / "sparta.png", "G");
    EXPECT_EQ(readLoosePicture(world(), "znaky22/CZE/sparta.png"), "G");
    EXPECT_EQ(readLoosePicture(world(), "znaky22\\CZE\\sparta.png"), "G");  // either separator
    EXPECT_FALSE(readLoosePicture(world(), "znaky22/CZE/slavia.png"));
    EXPECT_EQ(shown(loosePictureOrEmpty(world(), "znaky22/CZE/slavia.png")), "EMPTY");
    // A path that tries to climb out is never looked up.
    put(root / "update" / "secret.png", "S");
    EXPECT_FALSE(readLoosePicture(world(), "znaky22/../../secret.png"));
    EXPECT_FALSE(readLoosePicture(world(), "/etc/passwd"));
}

TEST_F(LoosePictures, ScenarioCopyWinsOnlyInScenarioMode) {
    put(graphics() / "znaky50" / "CZE" / "sparta.png", "G");
    put(scenario() / "znaky50" / "CZE" / "sparta.png", "S");
    put(scenario() / "znaky50" / "CZE" / "slavia.png", "S2");
    EXPECT_EQ(readLoosePicture(world(), "znaky50/CZE/sparta.png"), "G");
    EXPECT_FALSE(readLoosePicture(world(), "znaky50/CZE/slavia.png"));
    world().scenarioMode = true;
    EXPECT_EQ(readLoosePicture(world(), "znaky50/CZE/sparta.png"), "S");   // present in both
    EXPECT_EQ(readLoosePicture(world(), "znaky50/CZE/slavia.png"), "S2");  // only in the scenario
    // A copy that is a link out of the scenario root, or over a picture's size, is passed over.
    put(root / "venku.png", "V");
    fs::remove(scenario() / "znaky50" / "CZE" / "sparta.png");
    fs::create_symlink(root / "venku.png", scenario() / "znaky50" / "CZE" / "sparta.png");
    EXPECT_EQ(readLoosePicture(world(), "znaky50/CZE/sparta.png"), "G");
    fs::resize_file(scenario() / "znaky50" / "CZE" / "slavia.png", kScenarioPictureFileLimit + 1);
    EXPECT_FALSE(readLoosePicture(world(), "znaky50/CZE/slavia.png"));
    EXPECT_FALSE(findLoosePicture(world(), "znaky50/CZE/slavia.png"));
    // A scenario folder name that would climb out is skipped, the graphics folder still serves.
    world().scenario.folder = "..";
    EXPECT_EQ(readLoosePicture(world(), "znaky50/CZE/sparta.png"), "G");
}

TEST_F(LoosePictures, ArraysFollowTheSearchOrder) {
    auto& w = world();
    w.countries.resize(2);
    w.countries[0].code = "CZE";
    w.countries[1].code = "../x";
    put(graphics() / "vlajky14" / "CZE.png", "F14");
    put(graphics() / "vlajky24" / "CZE.png", "F24");
    fillAllCountryFlags(w);
    ASSERT_EQ(w.pictures.flags14.size(), 2u);
    EXPECT_EQ(shown(w.pictures.flags14[0]), "F14");
    EXPECT_EQ(shown(w.pictures.flags24[0]), "F24");
    EXPECT_EQ(shown(w.pictures.flags10[0]), "EMPTY");
    EXPECT_EQ(shown(w.pictures.flags14[1]), "EMPTY");

    w.teamKeys.resize(4);
    w.leagues.resize(2);
    w.leagues[1].clubs.resize(3);
    w.leagues[1].clubs[1].key = "sparta";
    w.leagues[1].clubs[1].country = "CZE";
    w.leagues[1].clubs[1].teamId = 1;
    w.leagues[1].clubs[2].key = "slavia";
    w.leagues[1].clubs[2].country = "CZE";
    w.leagues[1].clubs[2].teamId = 3;
    put(graphics() / "znaky22" / "CZE" / "sparta.png", "C22");
    put(graphics() / "dresy18" / "CZE" / "slavia.png", "K18");
    w.pictures.crests50.assign(1, std::make_shared<const PictureSource>(PictureSource{"old"}));
    fillClubPictures(w);
    ASSERT_EQ(w.pictures.crests22.size(), 4u);
    EXPECT_EQ(shown(w.pictures.crests22[1]), "C22");
    EXPECT_EQ(shown(w.pictures.crests22[3]), "EMPTY");
    EXPECT_EQ(shown(w.pictures.kits18[3]), "K18");
    EXPECT_EQ(w.pictures.crests22[2], nullptr);  // not a league club
    EXPECT_EQ(w.pictures.crests50[0], nullptr);  // cleared

    put(graphics() / "znaky50" / "CZE" / "sparta.png", "C50");
    EXPECT_TRUE(loadClubCrest50(w, 1, "CZE", "sparta"));
    EXPECT_EQ(shown(w.pictures.crests50[1]), "C50");
    EXPECT_FALSE(loadClubCrest50(w, 3, "CZE", "slavia"));
    EXPECT_EQ(w.pictures.crests50[3], nullptr);  // tried again next time

    clearPictureArrays(w);
    EXPECT_TRUE(w.pictures.crests22.empty());
    EXPECT_TRUE(w.pictures.flags24.empty());
    EXPECT_NE(w.pictures.emptyIcon, nullptr);
}

// The arrays say where each picture is and read nothing: clubs whose crests are at the size limit
// cost their paths. A scenario's file is held to its checks again when it is read.
TEST_F(LoosePictures, ArraysHoldWhereEachPictureIsAndReadItWhenShown) {
    auto& w = world();
    constexpr int kClubs = 200;
    w.teamKeys.resize(kClubs + 1);
    w.leagues.resize(2);
    w.leagues[1].clubs.resize(kClubs + 1);
    for (int32_t id = 1; id <= kClubs; ++id) {
        TLeagueClub& club = w.leagues[1].clubs[size_t(id)];
        club.key = "klub" + std::to_string(id);
        club.country = "CZE";
        club.teamId = id;
        const fs::path crest = scenario() / "znaky22" / "CZE" / ("klub" + std::to_string(id) + ".png");
        put(crest, "S");
        fs::resize_file(crest, kScenarioPictureFileLimit);  // sparse
    }
    w.scenarioMode = true;
    fillClubPictures(w);
    EXPECT_LT(pictureArraysBytes(w.pictures), size_t(100) << 10);
    ASSERT_TRUE(w.pictures.crests22[7] && w.pictures.crests22[7]->fromScenario);
    EXPECT_EQ(shown(w.pictures.crests22[7]).size(), kScenarioPictureFileLimit);

    const fs::path grown = scenario() / "znaky22" / "CZE" / "klub7.png";
    fs::resize_file(grown, kScenarioPictureFileLimit + 1);
    EXPECT_EQ(test::errorText([&] { shown(w.pictures.crests22[7]); }),
              "Scénář jaro, soubor znaky22/CZE/klub7.png: soubor je příliš velký");
    fs::remove(grown);
    put(graphics() / "venku.png", "G");
    fs::create_symlink(graphics() / "venku.png", grown);
    EXPECT_EQ(test::errorText([&] { shown(w.pictures.crests22[7]); }),
              "Scénář jaro, soubor znaky22/CZE/klub7.png: odkaz vede mimo složku scénářů");
}

// Crests of former clubs and competition entrants: loaded once each, from the scenario first,
// national teams skipped, a miss tried again later.
TEST_F(LoosePictures, CrestsOfFormerClubsAndEntrantsLoadOnDemand) {
    auto& w = world();
    const char* keys[] = {"", "sparta", "slavia", "bohemka", "cze"};
    for (const char* key : keys) w.teamKeys.push_back(key);
    w.clubTeamCount = 4;  // team 4 is the national team
    w.leagues.resize(2);
    w.leagueCount = 1;
    w.leagues[1].code = "cze1";
    w.leagues[1].clubCount = 3;
    w.leagues[1].clubs.resize(4);
    for (int32_t id = 1; id <= 3; ++id) {
        w.leagues[1].clubs[size_t(id)].key = keys[id];
        w.leagues[1].clubs[size_t(id)].country = "CZE";
        w.leagues[1].clubs[size_t(id)].teamId = id;
        w.teamLeagueIndex[keys[id]] = 1;
        w.teamNames[keys[id]] = keys[id];
    }
    put(graphics() / "znaky50" / "CZE" / "sparta.png", "G1");
    put(graphics() / "znaky50" / "CZE" / "slavia.png", "G2");
    put(scenario() / "znaky50" / "CZE" / "slavia.png", "S2");

    // Seasons 0 and 1 with Sparta, season 2 (the current one) with Slavia: Slavia is not loaded.
    w.seasons.resize(3);
    w.seasons[0].teamId = 1;
    w.seasons[1].teamId = 1;
    w.seasons[2].teamId = 2;
    w.seasonIndex = 2;
    loadHistoryCrests(w);
    ASSERT_GE(w.pictures.crests50.size(), 2u);
    EXPECT_EQ(shown(w.pictures.crests50[1]), "G1");
    EXPECT_TRUE(w.pictures.crests50.size() < 3 || !w.pictures.crests50[2]);
    // A present crest is kept as it is.
    w.pictures.crests50[1] = std::make_shared<const PictureSource>(PictureSource{"kept"});
    loadHistoryCrests(w);
    EXPECT_EQ(w.pictures.crests50[1]->file, "kept");

    TCup cup;
    cup.data.stages.resize(2);
    cup.data.stages[0].teams = {{2, 0, 0, 0}, {3, 0, 0, 0}, {4, 0, 0, 0}};
    cup.data.stages[1].teams = {{1, 0, 0, 0}};
    w.scenarioMode = true;
    loadCupCrests(w, cup);
    EXPECT_EQ(shown(w.pictures.crests50[2]), "S2");  // the scenario's own crest
    EXPECT_EQ(w.pictures.crests50[1]->file, "kept");
    EXPECT_EQ(w.pictures.crests50[3], nullptr);  // found nowhere: tried again next time
    EXPECT_TRUE(w.pictures.crests50.size() < 5 || !w.pictures.crests50[4]);  // national team skipped
    put(graphics() / "znaky50" / "CZE" / "bohemka.png", "G3");  // the scenario lacks it: graphics
    loadCupCrests(w, cup);
    EXPECT_EQ(shown(w.pictures.crests50[3]), "G3");
}

}  // namespace kvr::test
