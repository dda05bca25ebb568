#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>

#include "mainscreen/saved_game.h"
#include "support/gui_frame.h"
#include "support/sample_world.h"
#include "support/temp_folder.h"
#include "support/test_game.h"
#include "ui/frame/forms.h"
#include "ui/frame/frame_hooks.h"
#include "ui/frame/qt_ui_port.h"
#include "world/program_folders.h"

namespace kvr::test {
namespace {

// The program's frame, title and wait screens with the real save and load behind the keys, over a
// game on the sample world; a plain widget stands in for the main game screen.
struct SavedGameKeys : FrameScreens {
    TempFolder userDir{"saved_game_keys"};
    ProgramFolders savedFolders;
    QtUiPort port;
    QWidget* mainScreen = nullptr;

    void SetUp() override {
        savedFolders = programFolders();
        programFolders().programFolder = sampleWorld().string() + "/";
        programFolders().userFolder = userDir.folder();
        setUnixTimeSource([] { return kTestClock; });
        installUiPort(&port);
        frameHooks().saveGame = [](const std::string& path) { return saveGame(path); };
        frameHooks().loadSavedGame = [](const std::string& path) { return loadSavedGame(path); };
        buildScreens();
        setWorldLoader([this](const WorldLoadProgress&) {
            setUpTestGame(sampleWorld());
            world().userFolder = programFolders().userFolder;
            return WorldLoadResult{"Test", true};
        });
        startAndWait(10000);
        mainScreen = new QWidget(frame->contentPanel());
        mainScreen->setGeometry(0, 0, 1280, 720);
        mainScreen->hide();
        forms().hlmenuf = mainScreen;
    }
    void TearDown() override {
        tearDownScreens();
        frameHooks() = FrameHooks{};
        installUiPort(nullptr);
        setUnixTimeSource({});
        programFolders() = savedFolders;
        resetWorld();
    }
    std::string quickSave() const { return userDir.file("savegames/quicksave.svc"); }
    void press(int key, bool held = false) { frame->handleShortcut(key, Qt::ControlModifier, held); }
    void otherKey() { frame->handleShortcut(Qt::Key_Control, Qt::ControlModifier, false); }
};

TEST_F(SavedGameKeys, CtrlSSavesOnceOnTheMainScreenAndCtrlLLoadsItOnTheTitleScreen) {
    ASSERT_TRUE(title->loaded());
    press(Qt::Key_S);  // the title screen is up: nothing to save
    EXPECT_FALSE(std::filesystem::exists(quickSave()));

    otherKey();
    title->hide();
    mainScreen->show();
    press(Qt::Key_S);
    ASSERT_TRUE(std::filesystem::exists(quickSave()));
    std::filesystem::remove(quickSave());
    press(Qt::Key_S, true);  // still held
    EXPECT_FALSE(std::filesystem::exists(quickSave()));

    otherKey();
    QWidget lineup(frame->contentPanel());  // another screen over the main screen
    lineup.show();
    press(Qt::Key_S);
    EXPECT_FALSE(std::filesystem::exists(quickSave()));
    lineup.hide();
    otherKey();
    press(Qt::Key_S);
    ASSERT_TRUE(std::filesystem::exists(quickSave()));
    EXPECT_FALSE(wait->isVisible());

    // Back on the title screen with another game in memory: Ctrl+L brings the saved one back.
    press(Qt::Key_L);  // not while the main screen is up
    EXPECT_FALSE(frame->quickLoadDone());
    mainScreen->hide();
    title->show();
    const World* before = &world();
    world().gameId = "jina";
    press(Qt::Key_L);
    EXPECT_TRUE(frame->quickLoadDone());
    EXPECT_NE(&world(), before);
    EXPECT_EQ(world().gameId, "HRA-1234");
    EXPECT_TRUE(mainScreen->isVisible());
    EXPECT_FALSE(title->isVisible());
    EXPECT_FALSE(wait->isVisible());
}

}  // namespace
}  // namespace kvr::test
