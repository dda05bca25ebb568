// The start-up as the program runs it: the title screen reads the picture package when it is
// created, the loading sequence reads the real world database, and the screens show the package's
// pictures.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "support/gui_driver.h"
#include "support/gui_frame.h"
#include "support/sample_world.h"
#include "support/temp_folder.h"
#include "ui/controls/picture_box.h"
#include "ui/frame/app_errors.h"
#include "ui/frame/master_form.h"
#include "ui/frame/message_box.h"
#include "ui/frame/plain_message.h"
#include "ui/pictures/picture_cache.h"
#include "ui/screens/title_screen.h"
#include "ui/screens/wait_screen.h"
#include "world/io/load_hook.h"
#include "world/io/world_loader.h"
#include "world/picture_files.h"
#include "world/program_folders.h"
#include "world/scripted_ui_port.h"
#include "world/world_state.h"

namespace fs = std::filesystem;

namespace kvr::test {

namespace {

bool samePicture(const QPixmap& a, const QPixmap& b) {
    return !a.isNull() && a.cacheKey() == b.cacheKey();
}

// The frame with the title and wait screens built as the program builds them, over a program folder.
struct StartUp : FrameScreens {
    ProgramFolders savedFolders;

    void build(const fs::path& programFolder) {
        savedFolders = programFolders();
        programFolders().programFolder = programFolder.string() + "/";
        buildScreens();
    }
    void start() { startAndWait(10000); }
    void TearDown() override {
        tearDownScreens();
        programFolders() = savedFolders;
        resetWorld();
    }
};

}  // namespace

TEST_F(StartUp, SampleWorldLoadsWithThePackagesPicturesAndTheCountriesFlags) {
    build(sampleWorld());
    installWorldDatabaseLoader(sampleWorld());
    ASSERT_TRUE(iconCacheContains("empty.png"));  // read when the title screen was made
    ASSERT_TRUE(backgroundCacheContains("start.jpg"));
    start();
    ASSERT_TRUE(title->loaded());
    EXPECT_TRUE(plain().empty());
    EXPECT_EQ(exitCode(), -1);

    // The wait screen covered the loading with a long-wait picture of the package, not its drawing.
    EXPECT_EQ(wait->pictureName().rfind("wait_long_", 0), 0u);
    EXPECT_TRUE(samePicture(wait->pozadi->picture(), getBackground(wait->pictureName())));
    EXPECT_TRUE(samePicture(title->pozadi->picture(), getBackground("start")));
    EXPECT_TRUE(samePicture(title->logo->picture(), getIcon("logo")));
    EXPECT_TRUE(samePicture(title->exitB->picture(), getIcon("but_ukoncit")));
    EXPECT_EQ(QImage(title->menuMapPicture()).size(), getIcon("startmap").size());

    // Every country has its three flags, read from the graphics folder.
    const World& w = world();
    ASSERT_FALSE(w.countries.empty());
    for (const auto* flags : {&w.pictures.flags10, &w.pictures.flags14, &w.pictures.flags24}) {
        ASSERT_EQ(flags->size(), w.countries.size());
        for (const PictureRef& entry : *flags) {
            ASSERT_TRUE(entry);
            EXPECT_FALSE(entry->file.empty());  // not the "empty" icon
        }
    }
    EXPECT_EQ(getCountryFlag(0, 14).height(), 14);
    EXPECT_EQ(getCountryFlag(0, 24).height(), 24);

    // The message box and its dialog frame show the package's icon and background.
    GuiDriver gui;
    gui.onBox("Otázka", [](Tzpravaf* box) {
        EXPECT_TRUE(samePicture(box->iconImg->picture(), getIcon("dialog_query")));
        auto* back = box->findChild<PictureBox*>("pozadi");
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(samePicture(back->picture(), getBackground("dialog")));
        box->choiceMade(1);
    });
    EXPECT_EQ(runMessageBox(nullptr, 0, "Otázka", "Pokračovat?", "Ano", "Ne", ""), "Ano");
}

TEST_F(StartUp, BrokenTeamFileEndsTheLoadingWithOneMessageAndItsCause) {
    TempFolder dir("startup");
    // The data files without the loose pictures, which loading does not need.
    const fs::path root = copySampleWorld(dir.path());
    std::vector<fs::path> teamFiles;
    findFilesRecursive(teamFiles, root / "update", ".tym");
    ASSERT_FALSE(teamFiles.empty());
    const fs::path broken = teamFiles[teamFiles.size() / 2];
    fs::resize_file(broken, 0);

    build(root);
    installWorldDatabaseLoader(root);
    ScopedScriptedPort port;
    start();
    EXPECT_EQ(exitCode(), 1);
    ASSERT_EQ(plain().size(), 1u);
    EXPECT_EQ(plain()[0], "Chyba v Update, neni mozne KVR spustit.");
    // Below it the player reads which file is wrong and how.
    EXPECT_EQ(plainDetails()[0].toStdString(), "Soubor \"" +
                                                   broken.lexically_relative(root).generic_string() +
                                                   "\", verze formátu: soubor je zkrácený.");
    EXPECT_TRUE(port.boxes.empty());
    EXPECT_FALSE(title->loaded());
    EXPECT_FALSE(world().teamStoreLoaded);
}

TEST_F(StartUp, BrokenPackageKeepsThePicturesBeforeTheFaultAndSaysNothingYet) {
    TempFolder dir("startup");
    const fs::path root = dir.path();
    fs::create_directories(root / "data");
    const fs::path whole = sampleWorld() / "data" / "grafika.kvr";
    fs::copy_file(whole, root / "data" / "grafika.kvr");
    fs::resize_file(root / "data" / "grafika.kvr", fs::file_size(whole) / 3);

    ScopedScriptedPort port;
    build(root);
    const int read = iconCacheSize() + backgroundCacheSize();
    EXPECT_GT(read, 0);
    // Errors before the loading sequence pass without a message; the program goes on.
    EXPECT_TRUE(plain().empty());
    EXPECT_TRUE(port.boxes.empty());
    EXPECT_EQ(exitCode(), -1);

    clearPictureCache();
    EXPECT_EQ(loadProgramPictures(sampleWorld()), "");
    EXPECT_LT(read, iconCacheSize() + backgroundCacheSize());
}

TEST(WorldPictures, RefilledArraysDropDecodedLooseFiles) {
    TempFolder dir("pictures");
    World& w = world();
    w.graphicsFolder = dir.folder();
    EXPECT_TRUE(getCompetitionIcon("pohar").isNull());  // found nowhere (and no package read)

    fs::create_directories(fs::path(w.graphicsFolder) / "cup20");
    QImage icon(20, 20, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    ASSERT_TRUE(icon.save(QString::fromStdString(w.graphicsFolder + "cup20/pohar.png")));
    EXPECT_TRUE(getCompetitionIcon("pohar").isNull());  // the answer is kept ...

    fillAllCountryFlags(w);  // ... until the world's pictures are filled again
    EXPECT_EQ(getCompetitionIcon("pohar").size(), QSize(20, 20));
    resetWorld();
}

}  // namespace kvr::test
