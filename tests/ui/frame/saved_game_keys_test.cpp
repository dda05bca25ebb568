#include <gtest/gtest.h>

#include <QTest>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "mainscreen/saved_game.h"
#include "support/gui_driver.h"
#include "support/gui_frame.h"
#include "support/message_box_room.h"
#include "support/sample_world.h"
#include "support/temp_folder.h"
#include "support/test_game.h"
#include "ui/controls/fonts.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/smooth_label.h"
#include "ui/frame/forms.h"
#include "ui/frame/frame_hooks.h"
#include "ui/frame/message_box.h"
#include "ui/frame/qt_ui_port.h"
#include "world/io/token_stream.h"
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

// A save the disk refuses and a damaged file refused at the load each come in a box with its title,
// the painted text at the box's own size and a line clear of the button; the game goes on.
TEST_F(SavedGameKeys, AFailedSaveAndARefusedLoadShowTheirTitleAndRoomForTheText) {
    ASSERT_TRUE(title->loaded());
    title->hide();
    mainScreen->show();
    // An earlier save that stays: the box says so too, the longest of these texts.
    press(Qt::Key_S);
    ASSERT_TRUE(std::filesystem::exists(quickSave()));
    for (const int code : {EROFS, ENOSPC, EACCES}) {
        SCOPED_TRACE(code);
        GuiDriver gui;
        gui.onBox(kSaveErrorTitle, [](Tzpravaf* box) {
            expectTextClearAboveButtons(box);
            QTest::keyClick(box, Qt::Key_Return);
        });
        setFileWriteFaultForTests(
            [code](const char* step) { return std::string(step) == "open" ? code : 0; });
        otherKey();
        press(Qt::Key_S);
        setFileWriteFaultForTests({});
        EXPECT_EQ(gui.boxTitles(), std::vector<std::string>{kSaveErrorTitle});
        EXPECT_TRUE(mainScreen->isVisible());
    }
    World& w = world();
    SavedGameLayout layout{};
    TokenWriter good;
    writeSavedGame(w, good, {}, &layout);
    std::string bytes = good.bytes();
    const size_t dayIndexAt = layout[6] + 1;  // after the one-character programme page
    const std::string notANumber =
        bytes.replace(dayIndexAt, size_t(uint8_t(bytes[dayIndexAt])) + 1, encodeToken("f"));
    const int32_t capacity = w.leagueTeams[4].capacity;
    w.leagueTeams[4].capacity = 2'000'000;
    TokenWriter outOfRange;
    writeSavedGame(w, outOfRange);
    w.leagueTeams[4].capacity = capacity;

    mainScreen->hide();
    title->show();
    const World* before = &w;
    const struct {
        const char* name;
        std::string bytes;
    } damaged[] = {
        {"not a number", notANumber},
        {"cut short", good.bytes().substr(0, good.bytes().size() / 2)},
        {"a value out of range", outOfRange.bytes()},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.name);
        const std::string path = userDir.file("savegames/poskozena_hra.svc");
        std::ofstream(path, std::ios::binary) << d.bytes;
        GuiDriver gui;
        gui.onBox(kLoadErrorTitle, [](Tzpravaf* box) {
            expectTextClearAboveButtons(box);
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_FALSE(loadSavedGame(path));
        EXPECT_EQ(gui.boxTitles(), std::vector<std::string>{kLoadErrorTitle});
        EXPECT_EQ(&world(), before);
        EXPECT_TRUE(title->isVisible());
    }
}

}  // namespace
}  // namespace kvr::test
