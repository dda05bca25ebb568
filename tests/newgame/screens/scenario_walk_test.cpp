// A scenario from the title screen, as the player starts it: "SCÉNÁŘE", the tiles (the hidden one
// absent), the detail of "zachrana", "HRÁT" confirmed, the main screen with its "Scénář" entry, a
// few presses, a goal met, and the detail in the game with the state of each goal.
//
// With KVR_README_PICTURES set to a folder (scripts/take_screenshots.sh, under a virtual display)
// the walk also writes the README's pictures of the list and the detail there.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

#include "core/random.h"
#include "core/strings.h"
#include "mainscreen/screens/main_screen.h"
#include "market/screens/stadium_dialog.h"
#include "newgame/scenario_list.h"
#include "newgame/screens/club_chooser_screen.h"
#include "newgame/screens/scenario_detail_screen.h"
#include "newgame/screens/scenario_list_screen.h"
#include "newgame/screens/scenario_start_screen.h"
#include "squad/screens/team_screen.h"
#include "support/gui_driver.h"
#include "support/gui_frame.h"
#include "support/gui_input.h"
#include "support/gui_layout_check.h"
#include "support/sample_world.h"
#include "support/sample_world_walk.h"
#include "support/temp_folder.h"
#include "ui/controls/align_edit.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/link_label.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/smooth_label.h"
#include "ui/frame/forms.h"
#include "ui/frame/qt_ui_port.h"
#include "ui/frame/screen_openers.h"
#include "ui/pictures/picture_cache.h"
#include "world/formatting.h"
#include "world/io/load_hook.h"
#include "world/io/token_stream.h"
#include "world/io/world_loader.h"
#include "world/lookups.h"
#include "world/picture_files.h"
#include "world/program_folders.h"
#include "world/scenario.h"
#include "world/scenario_files.h"

namespace kvr::test {
namespace {

namespace fs = std::filesystem;

// Fixture of the scenario tests. Each test gets its own world and title screen from
// startSampleWorld, so changes to money, goals or folders in one test are not carried into the
// next.
struct ScenarioWalk : SampleWorldWalk {
    ScenarioWalk() : SampleWorldWalk("scenario_walk") {}
    QtUiPort port;
    // A fatal assertion inside a helper only returns from that helper. The macro passes the
    // failure on, so SetUp stops too and the test body does not run on a half-built world.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startSampleWorld(port, 20261215u)); }
};

TEST_F(ScenarioWalk, FromTheTilesToAGoalMetInTheGame) {
    GuiDriver gui;
    // The handlers and the box answer are all set before the click on the title screen, because
    // the whole chain runs inside that click: the list opens, its handler clicks a tile, the
    // detail opens, its handler clicks play and the box is answered. The state is checked only
    // once the click has returned.
    gui.onForm("scenlistf", [&](QWidget* f) {
        picture("scenario_list.jpg");
        // findChild gives null only when no such widget exists, so this asks for more than a
        // hidden tile: none may be made at all.
        EXPECT_EQ(f->findChild<QWidget*>("tile_skryty"), nullptr);
        EXPECT_NE(f->findChild<QWidget*>("tile_jiny_svet"), nullptr);
        EXPECT_EQ(f->findChild<QWidget*>("pager"), nullptr);
        auto* tile = f->findChild<PictureBox*>("tile_zachrana");
        ASSERT_NE(tile, nullptr);
        sendClick(tile, {20, 20});
    });
    gui.onForm("scendetailf", [&](QWidget* f) {
        picture("scenario_detail.jpg");
        auto* grid = f->findChild<TMyGrid*>("goalsGrid");
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->rowCount(), 8);
        // Cells are addressed by column, then row, so this is the fourth goal. Before play, column
        // 0 holds the goal's text; in the game the same cell holds the picture of its state.
        EXPECT_EQ(grid->cell(0, 3), "Navýšit konto klubu na 5,000,000€");
        auto* play = f->findChild<TMenuButton*>("hratBtn");
        ASSERT_NE(play, nullptr);
        EXPECT_TRUE(play->isVisible());
        sendClick(play, {10, 10});
    });
    gui.answerBox("Scénář", "Ano");
    sendClick(title->scenariosB, {10, 10});
    EXPECT_TRUE(gui.idle());

    World& w = world();
    ASSERT_TRUE(w.scenarioMode);
    EXPECT_EQ(w.scenario.folder, "zachrana");
    // Slot 0 means that no club is taken, so the slot has to be above it before it is used as an
    // index into the league's teams.
    ASSERT_GT(w.userTeamSlot, 0);
    EXPECT_EQ(w.leagueTeams[size_t(w.userTeamSlot)].key.str(), w.scenario.teamKey.str());
    ASSERT_TRUE(screen->isVisible());
    EXPECT_TRUE(screen->scenarBtn->isVisible());
    EXPECT_TRUE(screen->pokrrb->isVisible());
    expectNoControlOverAnother(screen, "a scenario's main screen");

    // The days played below may raise boxes this test does not name; the default answer keeps them
    // from stopping the walk.
    gui.setDefaultBoxAnswer("OK");
    for (int press = 0; press < 2; ++press) {
        // Only progress is asked for, not a step of exactly one, so a press that moves over
        // several days passes as well.
        const int32_t before = w.dayIndex;
        sendClick(screen->pokrrb, {20, 10});
        EXPECT_GT(w.dayIndex, before);
    }

    // Money meets the goal at the next redraw.
    w.leagueTeams[size_t(w.userTeamSlot)].money += 100'000'000;
    // The goal asks for 5,000,000, so the 100,000,000 added above meets it from any balance down
    // to -95,000,000. The number of entries seen so far is kept because the announcement must be
    // the first new one.
    const size_t seenBefore = gui.seen().size();
    gui.answerBox("Scénář", "OK");
    // Changing the money announces nothing by itself; the goals are checked during this refresh,
    // so the box answer has to be in place before it.
    screen->refreshMainScreen();
    EXPECT_TRUE(gui.idle());
    ASSERT_GT(gui.seen().size(), seenBefore);
    EXPECT_EQ(gui.seen()[seenBefore].text.toStdString(),
              "Cíl scénáře splněn: Navýšit konto klubu na 5,000,000€");

    // This handler replaces the earlier expectations for the same form: opened from the main
    // screen, the detail shows states instead of texts and offers no play button.
    gui.onForm("scendetailf", [&](QWidget* f) {
        auto* grid = f->findChild<TMyGrid*>("goalsGrid");
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->cell(0, 3), pictureMarkup("scenar_goal_complete"));
        // The first goal is still open, which shows that the money marked its own goal and not the
        // whole list.
        EXPECT_EQ(grid->cell(0, 0), pictureMarkup("scenar_goal_incomplete"));
        // Here the button exists but is hidden, so its visibility is checked and not its absence.
        EXPECT_FALSE(f->findChild<QWidget*>("hratBtn")->isVisible());
        f->findChild<TMenuButton*>("zpetBtn")->setFocus();
        sendClick(f->findChild<TMenuButton*>("zpetBtn"), {10, 10});
    });
    sendClick(screen->scenarBtn, {5, 5});
    EXPECT_TRUE(gui.idle());

    // The developer's code word, then the live search with the panel open beside it.
    screen->searchE->setFocus();
    // The code word is compared with its case: the capitals must leave developer mode off.
    QTest::keyClicks(screen->searchE, "VEXLO");
    QTest::keyClick(screen->searchE, Qt::Key_Return);
    EXPECT_FALSE(w.developerMode);
    // Emptied first, so that the second attempt is not typed onto the end of anything left from
    // the first.
    screen->searchE->clear();
    QTest::keyClicks(screen->searchE, "vexlo");
    QTest::keyClick(screen->searchE, Qt::Key_Return);
    EXPECT_TRUE(w.developerMode);
    EXPECT_TRUE(screen->developerBtn->isVisible());
    expectNoControlOverAnother(screen, "the developer's button beside the search box");
    screen->developerBtn->click();
    EXPECT_TRUE(screen->betaPnl->isVisible());
    expectNoControlOverAnother(screen->betaPnl, "the developer panel");
    QTest::keyClicks(screen->searchE, "a");
    ASSERT_TRUE(screen->searchResultsGrid->isVisible());
    EXPECT_EQ(screen->searchResultsGrid->rowCount(), 10);
    // The first Down marks row 0 and the second row 1, so the marked row is the second club of the
    // list.
    QTest::keyClick(screen->searchE, Qt::Key_Down);
    QTest::keyClick(screen->searchE, Qt::Key_Down);
    EXPECT_EQ(screen->searchResultsGrid->markedRow, 1);
    // Enter opens the marked club on the team screen and closes the results.
    const int32_t marked = screen->searchResultIds.at(1);
    std::string shown;
    gui.onForm("sestf", [&](QWidget* f) {
        auto* team = static_cast<Tsestf*>(f);
        shown = team->team.key.str();
        team->zpetbClick();
    });
    QTest::keyClick(screen->searchE, Qt::Key_Return);
    EXPECT_TRUE(gui.idle());
    EXPECT_FALSE(screen->searchResultsGrid->isVisible());
    // Entries of searchResultIds follow the grid's rows and are indexes into teamKeys. The id was
    // read before Enter, while the results were still open, so the check does not depend on what
    // closing them leaves behind.
    EXPECT_EQ(shown, w.teamKeys.at(size_t(marked)).str());
    QTest::keyClicks(screen->searchE, "a");
    EXPECT_TRUE(screen->searchResultsGrid->isVisible());
    QTest::keyClick(screen->searchE, Qt::Key_Escape);
    EXPECT_FALSE(screen->searchResultsGrid->isVisible());
    EXPECT_TRUE(screen->searchE->text().isEmpty());
    // A club found by a part of its name, marked, with the panel's batch simulation in sight.
    QTest::keyClicks(screen->searchE, "brezn");
    ASSERT_EQ(screen->searchResultsGrid->rowCount(), 1);
    QTest::keyClick(screen->searchE, Qt::Key_Down);
    EXPECT_EQ(screen->searchResultsGrid->markedRow, 0);
    // The list and the panel's controls have different parents, so both rectangles are mapped to
    // the main screen's coordinates; compared in their own coordinates, an overlap would mean
    // nothing.
    const QRect list(screen->searchResultsGrid->mapTo(screen, QPoint(0, 0)),
                     screen->searchResultsGrid->size());
    for (const char* name : {"Label3", "SimSezonCount", "SimSezonu", "SimKolo"}) {
        auto* c = screen->betaPnl->findChild<QWidget*>(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_FALSE(list.intersects(QRect(c->mapTo(screen, QPoint(0, 0)), c->size()))) << name;
    }
    // Taken before Escape, while the list and its mark are still on the screen.
    picture("main_search.jpg");
    QTest::keyClick(screen->searchE, Qt::Key_Escape);
}

// The last goal of "zachrana", whose success ends the career, met on the team screen: the better
// pitch bought in the stadium dialog. Back on the main screen the goal and the career's end are
// announced and "POKRAČOVAT" is gone at once; pressing it anyway plays no day.
TEST_F(ScenarioWalk, TheLastGoalMetOnTheTeamScreenHidesContinueAtOnce) {
    GuiDriver gui;
    gui.setDefaultBoxAnswer("OK");
    ASSERT_TRUE(startScenario(readScenarioFolder(world().scenarioFolder, "zachrana")));
    EXPECT_TRUE(gui.idle());
    World& w = world();
    ASSERT_TRUE(screen->isVisible());
    ASSERT_TRUE(screen->pokrrb->isVisible());
    // The test rests on this scenario ending the career with its last goal; with continueAfter
    // set, the expected final message and the hidden button would not apply.
    ASSERT_FALSE(w.scenario.continueAfter);
    // Every goal but the pitch is marked as met, so the one purchase below completes the scenario.
    for (TScenarioGoal& g : w.scenario.goals) g.done = g.kind != "travnik";
    int32_t target = 0;
    for (const TScenarioGoal& g : w.scenario.goals)
        if (g.kind == "travnik") target = strToInt(g.parameter);
    // The target stays 0 if the scenario has no such goal, which stops the test here. Above 1, the
    // level set next is at least 1: a target of 5 would start the pitch at 4, one purchase short.
    ASSERT_GT(target, 1);
    w.leagueTeams[size_t(w.userTeamSlot)].pitch = int8_t(target - 1);

    // The assertions return from this lambda only, so after a failure the calling handler still
    // goes on to its next step. Visibility is checked because a click sent straight to a hidden
    // button would prove nothing about what the player can do.
    auto press = [](QWidget* f, const char* name) {
        auto* b = f->findChild<TMenuButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isVisible()) << name;
        sendClick(b, {10, 10});
    };
    gui.answerBox("Kvalita trávníku", "Ano");
    gui.onForm("stadionf", [&](QWidget* f) {
        press(f, "zlhr");
        EXPECT_EQ(static_cast<Tstadionf*>(f)->team.pitch, target);
        press(f, "zpetBtn");
    });
    // The stadium dialog is opened and left within the first click; only then is the team screen
    // closed, which leads back to the main screen, where the goal is announced.
    gui.onForm("sestf", [&](QWidget* f) {
        sendClick(static_cast<Tsestf*>(f)->stadiumBtn, {10, 10});
        static_cast<Tsestf*>(f)->zpetbClick();
    });
    const size_t seen = gui.seen().size();
    sendClick(screen->findChild<TLink*>("mujTymLbl"), {10, 5});
    EXPECT_TRUE(gui.idle());
    std::vector<std::string> boxes;
    // The record holds more than message boxes, so it is filtered by kind, starting after the
    // entries left by the scenario's start.
    for (size_t i = seen; i < gui.seen().size(); ++i)
        if (gui.seen()[i].kind == GuiDriver::Seen::Box) boxes.push_back(gui.seen()[i].text.toStdString());
    // At least three are expected: the purchase's question, the goal met and the end of the
    // career. The check also guards the index two from the end.
    ASSERT_GE(boxes.size(), 3u);
    EXPECT_EQ(boxes[boxes.size() - 2],
              "Cíl scénáře splněn: Zvýšit kvalitu trávníku na úroveň " + std::to_string(target));
    EXPECT_EQ(boxes.back(),
              "Gratulujeme! Scénář Záchrana byl úspěšně dokončen. Tímto úspěchem končí i vaše kariéra.");
    EXPECT_TRUE(allGoalsDone(w.scenario));
    EXPECT_FALSE(screen->pokrrb->isVisible());

    const int32_t day = w.dayIndex;
    // The handler is called directly, past the hidden button, to show that it refuses to play a
    // day by itself and does not rely on the button being out of reach.
    screen->Pokraovat1Click();
    EXPECT_TRUE(gui.idle());
    EXPECT_EQ(w.dayIndex, day);
    EXPECT_FALSE(screen->pokrrb->isVisible());
}

// Every sample scenario shows its own picture on its tile and in its detail. A picture is decoded at
// the tile's size, and one that declares more than the game decodes shows nothing: a photograph of
// 1,400 x 800 pixels fills the tile at 280 x 160, a 122 kB picture of 5,600 x 5,600 is left out.
TEST_F(ScenarioWalk, EveryTileShowsItsPictureAndAHugeOneIsLeftOut) {
    const fs::path root = userDir / "scenare";
    fs::copy(world().scenarioFolder, root, fs::copy_options::recursive);
    // The names are gathered before the two extra folders are made, so the loop over them covers
    // only the samples.
    std::vector<std::string> samples;
    for (const ScenarioTile& t : scenarioTiles(world())) samples.push_back(t.folder);
    ASSERT_EQ(samples.size(), 4u);
    // The format is given apart from the path, so the bytes need not match the file's extension:
    // the huge picture below is a PNG stored as motiv.jpg.
    auto saveAs = [&](const QImage& image, const char* format, const fs::path& path) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, format));
        writeBytesToFile(path, buffer.data().toStdString());
    };
    fs::copy(root / "zachrana", root / "obrovsky", fs::copy_options::recursive);
    // At one bit per pixel this is 700 bytes a row, 3,920,000 in all, and a blank picture
    // compresses to a small part of that.
    QImage huge(5600, 5600, QImage::Format_Mono);
    huge.fill(0);
    saveAs(huge, "PNG", root / "obrovsky" / "motiv.jpg");
    // The file must stay under the size limit, so that the picture is left out for its dimensions
    // and not for its length.
    ASSERT_LT(fs::file_size(root / "obrovsky" / "motiv.jpg"), kScenarioPictureFileLimit);
    fs::copy(root / "zachrana", root / "fotka", fs::copy_options::recursive);
    // 1,400 / 280 and 800 / 160 are both 5, so the photograph fits the tile exactly, with nothing
    // cropped or stretched.
    QImage photo(1400, 800, QImage::Format_RGB32);
    photo.fill(QColor(200, 40, 40));
    saveAs(photo, "JPG", root / "fotka" / "motiv.jpg");
    for (const char* folder : {"obrovsky", "fotka"})
        writeBytesToFile(root / folder / "info.kvr",
                         encodeToken(".") + encodeToken("1") + encodeToken(folder));
    world().scenarioFolder = root.string() + "/";

    GuiDriver gui;
    gui.onForm("scenlistf", [&](QWidget* f) {
        for (const std::string& folder : samples) {
            auto* motiv = f->findChild<TImage*>(QString::fromStdString("motiv_" + folder));
            ASSERT_NE(motiv, nullptr) << folder;
            EXPECT_FALSE(motiv->picture().isNull()) << folder << " has no picture";
        }
        EXPECT_EQ(f->findChild<TImage*>("motiv_fotka")->picture().size(), QSize(280, 160));
        // The middle of the 280 x 160 picture. The fill is one flat colour, so scaling has nothing
        // to blend.
        EXPECT_EQ(f->findChild<TImage*>("motiv_fotka")->picture().toImage().pixelColor(140, 80),
                  QColor(200, 40, 40));
        EXPECT_TRUE(f->findChild<TImage*>("motiv_obrovsky")->picture().isNull());
        sendClick(f->findChild<PictureBox*>("tile_obrovsky"), {20, 20});
        sendClick(f->findChild<TMenuButton*>("zpetBtn"), {10, 10});
    });
    gui.onForm("scendetailf", [&](QWidget* f) {
        // Only the oversized picture is missing; the crest still shows, so one refused picture
        // does not empty the rest of the detail.
        EXPECT_TRUE(f->findChild<TImage*>("motivImg")->picture().isNull());
        EXPECT_FALSE(f->findChild<TImage*>("logoImg")->picture().isNull());
        sendClick(f->findChild<TMenuButton*>("zpetBtn"), {10, 10});
    });
    sendClick(title->scenariosB, {10, 10});
    EXPECT_TRUE(gui.idle());
    // Looking through the list and a detail, then going back, must not start a scenario.
    EXPECT_FALSE(world().scenarioMode);
}

// A scenario folder without goals carries no mark before it is played, on its tile nor in its detail;
// a finished scenario's tile carries it.
TEST_F(ScenarioWalk, AScenarioWithoutGoalsCarriesNoMarkBeforeItIsPlayed) {
    const fs::path root = userDir / "scenare";
    fs::copy(world().scenarioFolder, root, fs::copy_options::recursive);
    fs::copy(root / "zachrana", root / "bez_cilu", fs::copy_options::recursive);
    writeBytesToFile(root / "bez_cilu" / "info.kvr",
                     encodeToken(".") + encodeToken("1") + encodeToken("Bez cílů"));
    writeBytesToFile(root / "bez_cilu" / "cile.kvr", encodeToken(".") + encodeToken("0"));
    world().scenarioFolder = root.string() + "/";
    // Finished scenarios are known by folder name, and the list has to be set before the screen
    // opens and draws its tiles.
    world().finishedScenarios = {"zachrana"};
    // The case under test: "every goal is done" holds trivially for an empty list, so a mark drawn
    // from that alone would show on a scenario nobody has played.
    ASSERT_TRUE(readScenarioFolder(root, "bez_cilu").goals.empty());

    GuiDriver gui;
    gui.onForm("scenlistf", [&](QWidget* f) {
        auto* done = f->findChild<PictureBox*>("tile_zachrana");
        auto* open = f->findChild<PictureBox*>("tile_bez_cilu");
        ASSERT_TRUE(done && open);
        // QPixmap has no comparison of its own, so the pictures are compared as images.
        EXPECT_EQ(done->picture().toImage(), getIcon("scenar_completed").toImage());
        EXPECT_TRUE(open->picture().isNull());
        sendClick(open, {20, 20});
        sendClick(f->findChild<TMenuButton*>("zpetBtn"), {10, 10});
    });
    gui.onForm("scendetailf", [&](QWidget* f) {
        auto* goals = f->findChild<TMyGrid*>("goalsGrid");
        ASSERT_NE(goals, nullptr);
        EXPECT_EQ(goals->cell(0, 0), "");
        EXPECT_TRUE(f->findChild<TImage*>("doneImg")->picture().isNull());
        sendClick(f->findChild<TMenuButton*>("zpetBtn"), {10, 10});
    });
    sendClick(title->scenariosB, {10, 10});
    EXPECT_TRUE(gui.idle());
    EXPECT_FALSE(world().scenarioMode);
}

// This scenario lets the player choose a club, and by then it has already changed the world.
// Leaving the chooser must therefore undo those changes as well as report that nothing started.
TEST_F(ScenarioWalk, AStartLeftWithoutAChoiceLoadsTheWorldAfresh) {
    const TScenario s = readScenarioFolder(world().scenarioFolder, "cesta_vzhuru");
    // Kept as a copy from before the start, since the scenario renames the country in the world
    // itself.
    const std::string svk = world().countries.at(size_t(countryIndex("SVK"))).name.str();
    GuiDriver gui;
    gui.onForm("teamPickerF", [&](QWidget* f) {
        // The scenario has already renamed the country the chooser shows, and its association.
        EXPECT_EQ(world().countries.at(size_t(countryIndex("SVK"))).name.str(), "Podhorská republika");
        EXPECT_EQ(static_cast<TteamPickerF*>(f)->foundedLbl->caption().toStdString(), "Fotbalový svaz: PFS");
        // Hiding the chooser closes it with no club picked, which makes startScenario return
        // false.
        f->hide();
    });
    EXPECT_FALSE(startScenario(s));
    EXPECT_TRUE(gui.idle());
    EXPECT_FALSE(world().scenarioMode);
    // The index is looked up again in the reloaded world, and the old name shows that the
    // scenario's renaming is gone.
    EXPECT_EQ(world().countries.at(size_t(countryIndex("SVK"))).name.str(), svk);
    EXPECT_EQ(world().userTeamSlot, 0);
}

}  // namespace
}  // namespace kvr::test
