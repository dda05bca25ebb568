// An error raised inside a screen a press shows (the watched live match's timer) is the press's: the
// live screen goes, the game and its files are as before the press, the player reads the press's one
// sentence and no crash box, and the next press plays the day with the match watched to its end.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "competitions/registry.h"
#include "core/error.h"
#include "core/strings.h"
#include "mainscreen/all_or_nothing.h"
#include "mainscreen/saved_game.h"
#include "match/screens/match_screen.h"
#include "match/screens/tactics_screen.h"
#include "newgame/screens/country_picker_screen.h"
#include "season/headless_run.h"
#include "support/gui_driver.h"
#include "support/gui_input.h"
#include "support/live_match_walk.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/smooth_label.h"
#include "ui/frame/app_errors.h"
#include "ui/frame/message_box.h"
#include "ui/frame/modal.h"
#include "ui/frame/qt_ui_port.h"
#include "world/lookups.h"
#include "world/scripted_ui_port.h"

namespace kvr::test {
namespace {

std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct PressErrors : LiveMatchWalk {
    PressErrors() : LiveMatchWalk("press_errors") {}
    // The game as a saved file: every field the save keeps, byte for byte.
    std::string savedNow(const char* name) {
        const std::filesystem::path file = userDir / name;
        EXPECT_TRUE(saveGame(world(), file));
        return fileBytes(file);
    }
};

// Plays the live screen to its final whistle and leaves it.
void playToTheEnd(Tdetailyf* screen) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->vykopBtn->isVisible() && screen->timeline().drained(); },
                                10000));
    screen->popis->setChecked(false);
    QElapsedTimer time;
    time.start();
    while (!screen->pokrBtn->isVisible() && time.elapsed() < 50000) {
        QTest::qWait(5);
        if (screen->timeline().drained() && screen->vykopBtn->isVisible())
            sendClick(screen->vykopBtn, {5, 5});
    }
    ASSERT_TRUE(screen->pokrBtn->isVisible());
    sendClick(screen->pokrBtn, {5, 5});
}

TEST_F(PressErrors, ALiveMatchThatRaisesUndoesItsPress) {
    World& w = world();
    const std::string own = firstCzechClub();
    ASSERT_TRUE(setUpChosenTeam(own));
    // The club's first league match, the days before it without screens.
    int32_t matchDay = -1;
    for (int32_t d = w.dayIndex; d < int32_t(w.calendar.size()) && matchDay < 0; ++d) {
        if (w.calendar[size_t(d)].code != "l") continue;
        TOpposition fixture;
        teamFixtureOnDay(w, d, teamIndexByKey(own), fixture);
        if (fixture.opponent > 0) matchDay = d;
    }
    ASSERT_GE(matchDay, 0);
    playWithoutScreensTo(matchDay);
    ASSERT_EQ(w.dayIndex, matchDay);
    w.autosaveEachRound = true;
    const std::string before = savedNow("before.svc");
    const std::filesystem::path saves = userDir / "savegames";
    std::filesystem::create_directories(saves);
    std::ofstream(saves / "autosave_kolo.svc") << "dříve uloženo";

    GuiDriver gui(60000);
    gui.setDefaultBoxAnswer("OK");
    goOnFromTheTactics(gui);
    std::vector<std::string> errors;
    gui.onBox(
        "Chyba",
        [&](Tzpravaf* b) {
            errors.push_back(b->text->caption().toStdString());
            b->choiceMade(1);
        },
        GuiDriver::kEveryTime);
    bool shown = false;
    gui.onForm("detailyf", [&](QWidget* f) {
        shown = true;
        // The match's own loop meets the error once the screen runs.
        QTimer::singleShot(0, f, [] { raise("Živý zápas selhal"); });
    });
    sendClick(screen->pokrrb, {20, 10});

    ASSERT_TRUE(shown) << "the match was not watched live";
    EXPECT_EQ(errors, std::vector<std::string>{undonePressText(PressKind::days)});
    EXPECT_TRUE(plain().empty()) << "no crash box";
    EXPECT_TRUE(frame->findChildren<Tdetailyf*>().empty()) << "the live screen went";
    EXPECT_EQ(modalCounter, 0);
    EXPECT_TRUE(frame->contentPanel()->isEnabled());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_TRUE(screen->pokrrb->isVisible());
    EXPECT_EQ(w.dayIndex, matchDay);
    EXPECT_TRUE(savedNow("after.svc") == before) << "the game changed";
    EXPECT_TRUE(fileBytes(saves / "autosave_kolo.svc") == "dříve uloženo")
        << "the round autosave was replaced";
    EXPECT_NE(fileBytes(crashReportPath()).find("Živý zápas selhal"), std::string::npos);

    // The next press plays the day, the match watched to its end.
    bool played = false;
    gui.onForm("detailyf", [&](QWidget* f) {
        played = true;
        playToTheEnd(static_cast<Tdetailyf*>(f));
    });
    sendClick(screen->pokrrb, {20, 10});
    EXPECT_TRUE(played);
    EXPECT_GT(w.dayIndex, matchDay);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(fileBytes(saves / "autosave_kolo.svc") != "dříve uloženo") << "no round autosave";
    EXPECT_TRUE(gui.idle());
    for (const GuiDriver::Seen& s : gui.seen()) EXPECT_FALSE(s.timedOut) << s.name.toStdString();
}

}  // namespace
}  // namespace kvr::test
