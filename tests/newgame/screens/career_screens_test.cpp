// The career history's screens on a game in progress, walked as the player walks them from the main
// screen: the overview with an autosave switch, a season's report stepped with the arrow keys to
// both ends, its trades into a national-team season and back, the details, the hall of fame, the
// golden balls, and the season caption's report. Every form fits the screen, takes back navigation
// while shown and refuses any other close.
#include <gtest/gtest.h>

#include <QTest>

#include "mainscreen/screens/main_screen.h"
#include "newgame/career_history.h"
#include "newgame/screens/career_overview_screen.h"
#include "newgame/screens/season_report_screen.h"
#include "newgame/screens/season_trades_screen.h"
#include "support/gui_driver.h"
#include "support/gui_frame.h"
#include "support/gui_input.h"
#include "support/gui_layout_check.h"
#include "support/sample_world.h"
#include "support/test_game.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "ui/frame/back_navigation.h"
#include "ui/frame/qt_ui_port.h"
#include "ui/frame/screen_openers.h"
#include "ui/squad/team_grid.h"
#include "world/debug_log.h"
#include "world/io/load_hook.h"
#include "world/lookups.h"
#include "world/program_folders.h"

namespace kvr::test {
namespace {

struct CareerScreens : FrameScreens {
    ProgramFolders savedFolders;
    QtUiPort port;

    void SetUp() override {
        savedFolders = programFolders();
        programFolders().programFolder = sampleWorld().string() + "/";
        setUnixTimeSource([] { return kTestClock; });
        installUiPort(&port);
        buildScreens();
        installScreenOpeners();
        setWorldLoader([](const WorldLoadProgress&) {
            setUpTestGame(sampleWorld());
            return WorldLoadResult{"Test", true};
        });
        startAndWait(10000);
        ASSERT_TRUE(title->loaded());
        // Three seasons: a national-team season before the two club seasons of the test game.
        World& w = world();
        Tsezona national;
        national.national = true;
        national.league = 1;
        national.teamId = w.countries[size_t(countryIndex(w.leagues[1].country.str()))].nationalTeamId;
        national.rating = 3;
        w.seasons.insert(w.seasons.begin(), national);
        w.seasonIndex = 2;
        w.seasons[1].cups.push_back({"n", w.seasons[1].teamId});
    }
    void TearDown() override {
        clearScreenOpeners();
        tearDownScreens();
        installUiPort(nullptr);
        setUnixTimeSource({});
        programFolders() = savedFolders;
        resetWorld();
    }
    // What every form of the history keeps to while shown.
    static void expectScreenRules(QWidget* f) {
        EXPECT_LE(f->width(), 1280);
        EXPECT_LE(f->height(), 720);
        const int handlers = backHandlerCount();
        EXPECT_GE(handlers, 1);
        f->close();  // refused: only the back button closes it
        EXPECT_TRUE(f->isVisible());
    }
    // A click where the player clicks: the centre, delivered to whatever lies there.
    static void pressButton(QWidget* f, const char* name) {
        auto* b = f->findChild<TMenuButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isVisible()) << name;
        clickCentre(b);
    }
    bool arrow(bool left) {
        QTest::qWait(110);  // the frame takes one arrow key per 100 ms
        return frame->handleShortcut(left ? Qt::Key_Left : Qt::Key_Right, Qt::NoModifier, false);
    }
};

TEST_F(CareerScreens, TheWalkThroughTheCareer) {
    World& w = world();
    GuiDriver gui;
    gui.setStrict(true);
    const bool eachRound = w.autosaveEachRound;
    int reportShown = -1;
    bool trades = false, details = false, fame = false, balls = false;
    // Years before the career as the sample world ships them: more than a page, one without a winner.
    const TgoldenBall won = w.goldenBalls.back();
    w.goldenBalls.assign(24, won);
    w.goldenBalls[6] = TgoldenBall{};

    gui.answerBox("Změna nastavení autosave", "OK");
    gui.onForm("karSeasonf", [&](QWidget* f) {
        auto* report = static_cast<TkarSeasonf*>(f);
        expectScreenRules(f);
        reportShown = report->shownSeason;
        EXPECT_EQ(reportShown, 1);
        EXPECT_TRUE(f->findChild<QWidget*>("obchodyBtn")->isVisible());
        // Right to the end: no "Další" there, and the key does nothing more.
        EXPECT_TRUE(arrow(false));
        EXPECT_EQ(report->shownSeason, 2);
        expectNoControlOverAnother(f, "the running season");
        EXPECT_FALSE(f->findChild<QWidget*>("nextBtn")->isVisible());
        EXPECT_TRUE(arrow(false));
        EXPECT_EQ(report->shownSeason, 2);
        // Left to the national-team season at the start.
        EXPECT_TRUE(arrow(true));
        EXPECT_TRUE(arrow(true));
        EXPECT_EQ(report->shownSeason, 0);
        expectNoControlOverAnother(f, "a national team's season");
        EXPECT_FALSE(f->findChild<QWidget*>("prevBtn")->isVisible());
        EXPECT_FALSE(f->findChild<QWidget*>("obchodyBtn")->isVisible());
        EXPECT_TRUE(arrow(true));
        EXPECT_EQ(report->shownSeason, 0);
        EXPECT_TRUE(arrow(false));
        EXPECT_EQ(report->shownSeason, 1);
        // The league table is the season's.
        // (The grids of the seasons shown before are hidden, their deletion pending.)
        TMyGrid* table = nullptr;
        for (TMyGrid* g : f->findChildren<TMyGrid*>("leagueTable"))
            if (g->isVisible()) table = g;
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->rowCount(), int(w.seasons[1].leagueTable.size()));
        pressButton(f, "obchodyBtn");
        pressButton(f, "zpetb");
    });
    gui.onForm("karObchodyF", [&](QWidget* f) {
        auto* form = static_cast<TkarObchodyF*>(f);
        trades = true;
        expectScreenRules(f);
        EXPECT_EQ(form->shownSeason, 1);
        ASSERT_NE(form->squadGrid(), nullptr);
        EXPECT_EQ(form->squadGrid()->viewType(), 6);
        auto* arrivals = f->findChild<TMyGrid*>("arrivalsGrid");
        ASSERT_NE(arrivals, nullptr);
        EXPECT_EQ(arrivals->rowCount(), int(w.seasons[1].arrivals.size()));
        EXPECT_TRUE(f->findChild<QWidget*>("noOdchody")->isVisible());
        pressButton(f, "prevBtn");
        EXPECT_EQ(form->shownSeason, 0);
        EXPECT_EQ(form->squadGrid(), nullptr);  // a national-team season: the header only
        expectNoControlOverAnother(f, "a national team's season");
        pressButton(f, "nextBtn");
        EXPECT_NE(form->squadGrid(), nullptr);
        sendClick(f, {600, 600}, Qt::RightButton);
    });
    gui.onForm("karDetailsF", [&](QWidget* f) {
        details = true;
        expectScreenRules(f);
        auto* grid = f->findChild<TMyGrid*>("loadGrid");
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->rowCount(), int(loadLogRows(w).size()));
        EXPECT_EQ(f->findChild<TSmoothLabel*>("saveHashL")->caption().toStdString(), w.gameId);
        pressButton(f, "zpetb");
    });
    gui.onForm("trophiesF", [&](QWidget* f) {
        fame = true;
        expectScreenRules(f);
        auto* cups = f->findChild<TSmoothLabel*>("count_n");
        ASSERT_NE(cups, nullptr);
        EXPECT_EQ(cups->caption().toStdString(), "1x");
        pressButton(f, "zpetb");
    });
    gui.onForm("goldenBallsF", [&](QWidget* f) {
        balls = true;
        expectScreenRules(f);
        auto* grid = f->findChild<TMyGrid*>("winnersGrid");
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->rowCount(), int(w.goldenBalls.size()) + 1);
        auto* pages = f->findChild<TToggle*>("pageToggle");
        ASSERT_NE(pages, nullptr);
        EXPECT_EQ(pages->itemCount(), 2);
        int vacant = 0;
        for (int r = 1; r < grid->rowCount(); ++r) vacant += grid->cell(5, r) == "Cena neudělena";
        EXPECT_EQ(vacant, 1);
        pressButton(f, "zpetb");
    });
    gui.onForm("karf", [&](QWidget* f) {
        auto* overview = static_cast<Tkarf*>(f);
        expectScreenRules(f);
        ASSERT_NE(overview->seasonGrid(), nullptr);
        EXPECT_EQ(overview->seasonGrid()->rowCount(), 3);
        TToggle* autosave = overview->autosaveToggle();
        sendClick(autosave, autosave->itemRect(0).center());
        EXPECT_EQ(w.autosaveEachRound, !eachRound);
        overview->seasonClick(1);
        EXPECT_FALSE(arrow(false));  // the report is gone: no arrow-key callback
        pressButton(f, "detailsB");
        pressButton(f, "sinSlavyBtn");
        pressButton(f, "goldenBallBtn");
        pressButton(f, "zpetb");
    });
    // Every picture the screens ask for is in the package: the developer log names none missing.
    w.developerMode = w.consoleLog = true;
    testing::internal::CaptureStderr();
    mainScreenActions().career();
    const std::string log = testing::internal::GetCapturedStderr();
    w.developerMode = w.consoleLog = false;
    EXPECT_EQ(log.find("Not found icon"), std::string::npos) << log;
    EXPECT_TRUE(trades && details && fame && balls);
    EXPECT_EQ(reportShown, 1);
    EXPECT_EQ(gui.boxTitles(), (std::vector<std::string>{"Změna nastavení autosave"}));

    // The season caption opens the running season's report.
    gui.onForm("karSeasonf", [&](QWidget* f) {
        EXPECT_EQ(static_cast<TkarSeasonf*>(f)->shownSeason, w.seasonIndex);
        sendClick(f, {600, 600}, Qt::RightButton);
    });
    mainScreenActions().seasonReport();
    EXPECT_FALSE(arrow(true));
    EXPECT_TRUE(gui.idle());
}

}  // namespace
}  // namespace kvr::test
