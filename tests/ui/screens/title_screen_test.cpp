/*
 * Drives the title screen and the wait screen through a real frame and checks what the player
 * would see: labels, pictures, visibility and the exit code. Most tests share a fixture that
 * builds the screens; a test sets a world loader or a menu hook, starts the loading or calls a
 * click handler, and looks at the widgets afterwards. Hooks, folder settings, the exit code and
 * the wait screen's permission to close are reached through free functions and globals, so a test
 * that changes them has to put them back. The last tests need no fixture or just a bare frame.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QFileDialog>
#include <QTest>
#include <QTimer>

#include "core/error.h"
#include "support/gui_driver.h"
#include "support/gui_frame.h"
#include "support/sample_world.h"
#include "support/temp_folder.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/progress_bar.h"
#include "ui/controls/smooth_label.h"
#include "ui/frame/app_errors.h"
#include "ui/frame/frame_hooks.h"
#include "ui/frame/master_form.h"
#include "ui/frame/plain_message.h"
#include "ui/frame/qt_ui_port.h"
#include "ui/frame/screen_openers.h"
#include "ui/screens/title_screen.h"
#include "ui/screens/title_screen_art.h"
#include "ui/screens/wait_screen.h"
#include "world/io/load_hook.h"
#include "world/program_folders.h"
#include "world/scripted_ui_port.h"
#include "world/world_state.h"

#include <QLabel>

namespace kvr::test {

namespace fs = std::filesystem;

namespace {

// The frame with its title and wait screens, as the program builds them.
struct TitleFixture : FrameScreens {
    void SetUp() override { buildScreens(); }
    // The menu hooks outlive a test, and several of them are lambdas holding references to a
    // test's locals. Assigning a default value drops them, so that a later click cannot call into
    // a finished test.
    void TearDown() override {
        tearDownScreens();
        titleScreenActions() = TitleScreenActions{};
    }
    void start() { startAndWait(3000); }
};

}  // namespace

TEST_F(TitleFixture, LoadingRunsBehindTheWaitScreenAndUncoversTheMenu) {
    std::vector<int> seen;
    // The loader runs inside start(), so the expectations in it look at the screens in the middle
    // of loading, which cannot be seen once start() has returned.
    setWorldLoader([&](const WorldLoadProgress& progress) {
        EXPECT_TRUE(wait->isVisible());
        EXPECT_TRUE(wait->bar->isVisible());
        EXPECT_EQ(wait->pictureName().rfind("wait_long_", 0), 0u);
        EXPECT_TRUE(errorReportsOn);
        for (int p : {20, 40, 60, 80, 100}) {
            progress(p);
            // The position is read straight after the report, so the bar has to take the new value
            // within the call: progress(40) must give 40 before the loader goes on to 60.
            seen.push_back(wait->bar->position());
        }
        // The text becomes the part of the label after "Soupisky: ". The flag marks official data;
        // with true the red label stays hidden.
        return WorldLoadResult{"Sezona 2026", true};
    });
    start();
    ASSERT_TRUE(title->loaded());
    EXPECT_EQ(seen, (std::vector<int>{20, 40, 60, 80, 100}));
    EXPECT_FALSE(wait->isVisible());
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->updateLabel->caption(), "Soupisky: Sezona 2026");
    EXPECT_EQ(title->versionLabel->caption(), "Verze: 1.0");
    EXPECT_TRUE(title->redLabel->isHidden());
    EXPECT_EQ(exitCode(), -1);
}

TEST_F(TitleFixture, ALoaderErrorShowsOneMessageAndEndsTheProgram) {
    // The return type is spelled out because the body ends by raising: without a return statement
    // the lambda would be deduced as void and would not fit as a loader.
    setWorldLoader([](const WorldLoadProgress& progress) -> WorldLoadResult {
        progress(20);
        raise("Nenalezen soubor %s", "info.kvr");
    });
    // The scripted port records message boxes. Its empty list at the end shows that the failure
    // was reported by the plain message alone and not a second time through a box.
    ScopedScriptedPort port;
    start();
    EXPECT_EQ(exitCode(), 1);
    ASSERT_EQ(plain().size(), 1u);
    EXPECT_EQ(plain()[0], "Chyba v Update, neni mozne KVR spustit.");
    EXPECT_EQ(plainDetails()[0], "Nenalezen soubor info.kvr");
    EXPECT_TRUE(port.boxes.empty());
    EXPECT_FALSE(title->loaded());
}

TEST_F(TitleFixture, UnofficialDataAreMarkedAndExplainedOnClick) {
    setWorldLoader([](const WorldLoadProgress&) {
        return WorldLoadResult{"Sezona 2026 (neoficiální)", false};
    });
    start();
    ASSERT_TRUE(title->loaded());
    EXPECT_FALSE(title->redLabel->isHidden());
    EXPECT_EQ(title->redLabel->width(), title->updateLabel->width());
    ScopedScriptedPort port;
    // The click goes to the label with the data's name, not to the red mark, so that label has to
    // react to the mouse as well.
    QTest::mouseClick(title->updateLabel, Qt::LeftButton);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].title, "Neoficiální update");
}

// The points are passed straight to the mouse handler, in the coordinates of the menu map, so
// neither the real cursor nor the loading is involved. isHidden() reads a button's own flag,
// whether or not its parents are on screen.
TEST_F(TitleFixture, HoverShowsTheButtonUnderTheMouseOnly) {
    using title_art::MenuItem;
    struct Case {
        QPoint at;
        PictureBox* expected;
    } cases[] = {
        {title_art::menuItemRect(MenuItem::NewGame).center(), title->newGameB},
        {title_art::menuItemRect(MenuItem::Load).center(), title->loadGameB},
        {title_art::menuItemRect(MenuItem::Scenarios).center(), title->scenariosB},
        {title_art::menuItemRect(MenuItem::About).center(), title->aboutB},
        {title_art::menuItemRect(MenuItem::Exit).center(), title->exitB},
        {QPoint(300, 300), nullptr},   // the left 500 pixels never show a button
        {QPoint(640, 700), nullptr},   // below the map
        {QPoint(1270, 660), nullptr},  // inside the map, on no button
    };
    PictureBox* buttons[] = {title->newGameB, title->loadGameB, title->scenariosB, title->aboutB,
                             title->exitB};
    // All points go through one title screen without a reset, so each step also checks that the
    // previous button goes out: after Exit is lit, the move to (300, 300) must hide it again.
    for (const Case& c : cases) {
        title->menuMapMouseMove(c.at);
        for (PictureBox* b : buttons)
            EXPECT_EQ(!b->isHidden(), b == c.expected) << c.at.x() << "," << c.at.y();
    }
}

// A menu entry's screen closes with the mouse elsewhere: the entry's bright picture goes at once,
// not at the next move. Closed with the mouse over an entry, that entry shows.
TEST_F(TitleFixture, TheHoverLookFollowsTheMouseWhenAScreenCloses) {
    using title_art::MenuItem;
    start();
    const QPoint scenarios = title_art::menuItemRect(MenuItem::Scenarios).center();
    const QPoint load = title_art::menuItemRect(MenuItem::Load).center();
    title->menuMapMouseMove(scenarios);
    ASSERT_FALSE(title->scenariosB->isHidden());
    QPoint leaveAt(100, 100);
    // The hook stands in for the opened screen: it moves the real cursor and returns at once, as
    // if the player had closed the screen there. It holds leaveAt by reference, so changing the
    // variable later redirects the same hook.
    titleScreenActions().scenarios = [&] { QCursor::setPos(title->mapToGlobal(leaveAt)); };
    title->scenareBtnClick();
    EXPECT_TRUE(title->scenariosB->isHidden());
    for (PictureBox* b : {title->newGameB, title->loadGameB, title->aboutB, title->exitB})
        EXPECT_TRUE(b->isHidden());

    // The first return left all buttons hidden. Lighting Scenarios again gives the second return a
    // button to put out as well as one to show.
    title->menuMapMouseMove(scenarios);
    leaveAt = load;
    title->scenareBtnClick();
    EXPECT_TRUE(title->scenariosB->isHidden());
    EXPECT_FALSE(title->loadGameB->isHidden());
}

TEST_F(TitleFixture, MenuEntriesWithoutTheirScreenDoNothing) {
    start();
    ScopedScriptedPort port;
    title->novahraClick();
    title->nahratbClick();
    title->scenareBtnClick();
    EXPECT_TRUE(port.boxes.empty());
    EXPECT_FALSE(wait->isVisible());

    // The same click handler now finds a hook and calls it, which shows that the silence above
    // came from the empty hook.
    bool started = false;
    titleScreenActions().newGame = [&] { started = true; };
    title->novahraClick();
    EXPECT_TRUE(started);
}

// The load dialog opens over the middle of the game, as the save dialog does, not at the corner of
// the screen.
TEST_F(TitleFixture, TheLoadDialogOpensCentredOnTheFrame) {
    TempFolder dir("load_dialog");
    const ProgramFolders saved = programFolders();
    programFolders().userFolder = dir.folder();
    start();
    bool loaded = false;
    frameHooks().loadSavedGame = [&](const std::string&) { return loaded = true; };
    GuiDriver gui;
    QPoint dialogCentre;
    // The answer is registered before the click because the dialog opens and closes within
    // nahratbClick(). Its centre is noted while it is still open, and rejecting it means that the
    // load hook must not run.
    gui.onForm("QFileDialog", [&](QWidget* d) {
        dialogCentre = d->frameGeometry().center();
        static_cast<QFileDialog*>(d)->reject();
    });
    title->nahratbClick();
    const QPoint frameCentre = frame->frameGeometry().center();
    // The Manhattan length is the sum of both offsets: 2 pixels across and 2 down still pass, 3
    // and 2 do not. The slack leaves room for rounding when halving sizes.
    EXPECT_LE((dialogCentre - frameCentre).manhattanLength(), 4)
        << dialogCentre.x() << "," << dialogCentre.y();
    EXPECT_FALSE(loaded);
    // The hook refers to the local flag, so it is removed before that flag goes out of scope.
    frameHooks().loadSavedGame = nullptr;
    programFolders() = saved;
}

TEST_F(TitleFixture, ExitEndsTheProgramOnlyThroughItsButton) {
    start();
    // Closing the window is refused and leaves the exit code at -1, which means that no end was
    // asked for. The button sets 0, while a failed loading sets 1.
    EXPECT_FALSE(title->close());
    EXPECT_EQ(exitCode(), -1);
    title->konecbClick();
    EXPECT_EQ(exitCode(), 0);
}

// The history pages are unpacked into a temporary folder made afresh for the owner; a link
// planted in its place stops the credits before anything is written.
TEST_F(TitleFixture, CreditsUnpackTheHistoryIntoAFreshPrivateFolder) {
    const ProgramFolders saved = programFolders();
    TempFolder root("credits");
    programFolders().programFolder = sampleWorld().string() + "/";
    programFolders().tempRoot = root.folder();
    programFolders().tempFolder = root.folder() + "KVR/";
    bool shown = false;
    // The folder exists just while the credits are shown, so its content and rights are checked
    // inside the hook; after CreditsClick() it is gone.
    titleScreenActions().credits = [&] {
        shown = true;
        const fs::path hist = world().historyTempFolder;
        EXPECT_TRUE(fs::is_regular_file(hist / "historie.html"));
        // The mask leaves the nine read, write and execute bits; of these exactly the owner's
        // three must be set, so group and others have no access.
        EXPECT_EQ(fs::status(root / "KVR").permissions() & fs::perms::all, fs::perms::owner_all);
        EXPECT_FALSE(wait->isHidden());
    };
    title->CreditsClick();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(fs::exists(root / "KVR"));  // emptied again afterwards
    EXPECT_TRUE(wait->isHidden());

    shown = false;
    fs::create_directories(root / "jinde");
    // The first run removed KVR, so the link can take its name. It leads to an existing empty
    // folder, where any file written through the link would show up.
    fs::create_directory_symlink(root / "jinde", root / "KVR");
    EXPECT_THROW(title->CreditsClick(), Error);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(fs::is_empty(root / "jinde"));
    programFolders() = saved;
}

TEST(TitleScreen, OnlyTheProgramsOwnAddressesOpen) {
    EXPECT_FALSE(openDocument("https://elsewhere.example/"));
    EXPECT_FALSE(openDocument("file:///etc/passwd"));
    EXPECT_FALSE(openDocument("relative/file.txt"));
}

TEST(WaitScreen, PictureByModeAndCloseOnlyWhenAllowed) {
    TMasterForm frame;
    // The wait screen is a child of the frame but lives on the stack. Declared after the frame, it
    // is destroyed first; in the other order the frame would try to delete it.
    Tioform wait(frame.contentPanel());
    frame.show();
    struct Case {
        uint8_t mode;
        std::string picture;
    } cases[] = {{Tioform::ShortWait, "wait_short"}, {Tioform::SaveWait, "wait_save"}};
    for (const Case& c : cases) {
        // The mode has to be set before show(), which chooses the picture by it. After closing, it
        // is back at ShortWait.
        wait.waitMode = c.mode;
        wait.show();
        EXPECT_EQ(wait.pictureName(), c.picture);
        EXPECT_TRUE(wait.bar->isHidden());
        EXPECT_FALSE(wait.close());  // not allowed yet
        EXPECT_TRUE(wait.isVisible());
        // The permission serves for one closing: the next round starts with close() being refused
        // again, so it must be given each time.
        waitScreenMayClose = true;
        EXPECT_TRUE(wait.close());
        EXPECT_EQ(wait.waitMode, Tioform::ShortWait);
    }
    wait.waitMode = Tioform::LongWait;
    wait.show();
    const std::string longPicture = wait.pictureName();
    EXPECT_EQ(longPicture, "wait_long_" + waitPictureNumber);
    waitScreenMayClose = true;
    wait.close();
    // KeepPicture shows the picture of the previous wait again instead of choosing one. The mode
    // falls back to ShortWait already while the screen is up, so the request holds for one
    // showing.
    wait.waitMode = Tioform::KeepPicture;
    wait.show();
    EXPECT_EQ(wait.pictureName(), longPicture);
    EXPECT_EQ(wait.waitMode, Tioform::ShortWait);
    waitScreenMayClose = true;
    wait.close();

    setHomeClubWaitTest([] { return true; });
    wait.waitMode = Tioform::SeasonWait;
    wait.show();
    EXPECT_EQ(wait.pictureName(), "wait_long_lipovec");
    // The home club test is shared by all wait screens; left in place, it would also answer for
    // later tests.
    setHomeClubWaitTest(nullptr);
    waitScreenMayClose = true;
    wait.close();
}

// The season's long wait as the program puts it up (through its port, with the screens' hooks
// installed as at start-up) on a small career at the club "lipovec": its own picture in the first
// season with the club, a random long-wait picture in the next one and for another club.
TEST_F(TitleFixture, TheSeasonsLongWaitShowsTheHomeClubInItsFirstSeasonWithIt) {
    QtUiPort port;
    installUiPort(&port);
    installScreenOpeners();
    setWorldLoader([](const WorldLoadProgress&) { return WorldLoadResult{"Lipovec", true}; });
    start();
    ASSERT_TRUE(title->loaded());
    ASSERT_FALSE(wait->isVisible());
    World& w = world();
    w.userTeamSlot = 2;
    w.leagueTeams[2].key = "lipovec";
    w.leagueTeams[2].id = 4;
    w.seasonIndex = 0;
    // Two seasons are needed because the second step sets the season index to 1.
    w.seasons.resize(2);
    w.seasons[0].teamId = 4;
    const struct {
        const char* what;
        int32_t season;
        const char* key;
        bool home;
    } steps[] = {
        {"his first season at the club", 0, "lipovec", true},
        {"his second season there", 1, "lipovec", false},
        {"another club's first season", 0, "liponec", false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        w.seasonIndex = step.season;
        // The team id stays 4 in all steps. In the second step seasons 0 and 1 both hold it, so
        // season 1 is not the first with the club; in the third just the key differs, by one
        // letter.
        w.seasons[size_t(step.season)].teamId = 4;
        w.leagueTeams[2].key = step.key;
        // The result tells whether the wait screen was already up. It is handed back to
        // endWaitScreen(), which takes the screen down here because it was not.
        const bool wasUp = port.beginWaitScreen(Tioform::SeasonWait);
        EXPECT_FALSE(wasUp);
        EXPECT_TRUE(wait->isVisible());
        if (step.home)
            EXPECT_EQ(wait->pictureName(), "wait_long_lipovec");
        else
            EXPECT_EQ(wait->pictureName(), "wait_long_" + waitPictureNumber);
        port.endWaitScreen(wasUp);
        EXPECT_FALSE(wait->isVisible());
    }
    clearScreenOpeners();
    // The port is a local object, so it is uninstalled before the test body ends; TearDown() runs
    // after it is gone.
    installUiPort(nullptr);
    resetWorld();
}

TEST(WaitScreen, LongWaitPicturesCoverOneToFourteen) {
    // The number is the tick's remainder by 14, plus 1: 13 gives 14 and 14 starts again at 1. The
    // largest 32-bit tick, 4294967295, leaves 3 and gives 4, which would go wrong if the tick were
    // treated as a signed number.
    const std::pair<uint32_t, int> cases[] = {{0, 1}, {13, 14}, {14, 1}, {27, 14}, {4294967295u, 4}};
    for (const auto& [tick, number] : cases) EXPECT_EQ(longWaitPictureNumber(tick), number) << tick;
}

}  // namespace kvr::test
