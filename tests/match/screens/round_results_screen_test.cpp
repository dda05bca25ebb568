// The round results screen: marking matches to watch, the user's page, details of a played match,
// the competition button, and the screen that closes by itself and leaves its picture to the
// wait screen.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "competitions/screens/competition_viewer.h"
#include "match/screens/match_screen.h"
#include "match/screens/round_results_screen.h"
#include "support/gui_driver.h"
#include "support/gui_input.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "ui/frame/forms.h"
#include "ui/frame/qt_ui_port.h"
#include "ui/screens/wait_screen.h"
#include "world/scripted_ui_port.h"
#include "world/world_state.h"

namespace kvr {
namespace {

using test::sendClick;
using test::sendMove;

// Runs the round results screen on a cup of one stage with one round, which the fixture fills and
// the form reaches through a pointer. A test first calls round() to lay out the matches, then
// open() to show the form, then clicks rows or buttons. Marks set by clicks land in the cup's own
// matches, so the tests read them there as well as in the grid cells. Closing a form does not
// destroy it: the tests still read it afterwards and then delete it.
constexpr int32_t kUserTeam = 500;

struct RoundResultsScreen : ::testing::Test {
    std::unique_ptr<QWidget> panel;
    TCup cup;

    // The calendar's single day and the cup share the code "l", and open() selects that day by
    // index 0. The day's caption is what the form shows in capitals as its heading.
    void SetUp() override {
        resetWorld();
        World& w = world();
        w.userTeamSlot = 1;
        w.leagueTeams[1].id = kUserTeam;
        w.currentLeague.country = "CZE";
        TCalendarDay day;
        day.code = "l";
        day.caption = "Liga - 5. kolo";
        w.calendar.push_back(day);
        cup.info.id = "l";
        cup.info.stages.resize(1);
        cup.data.stages.resize(1);
        cup.data.stages[0].rounds.resize(1);
        panel = std::make_unique<QWidget>();
        panel->resize(1280, 720);
        panel->show();
    }
    void TearDown() override {
        panel.reset();
        resetWorld();
    }
    // Match i gets the team ids 2i+1 and 2i+2, so match 3 has 7 and 8 and no id repeats. The
    // user's id 500 stays distinct while n is below 250. With userAt -1 no match is the user's.
    // assign() replaces the whole round, so marks and goals of an earlier call are gone.
    TMatchArray& round(int n, int userAt, bool played) {
        TMatchArray& r = cup.data.stages[0].rounds[0];
        r.assign(size_t(n), Tzps{});
        for (int i = 0; i < n; ++i) {
            r[size_t(i)].teams[1].teamId = 2 * i + 1;
            r[size_t(i)].teams[2].teamId = i == userAt ? kUserTeam : 2 * i + 2;
            r[size_t(i)].teams[1].name = "Domaci " + std::to_string(i);
            r[size_t(i)].teams[2].name = "Hoste " + std::to_string(i);
            // Attendance alone makes a match count as played here; the goals keep their defaults.
            if (played) r[size_t(i)].attendance = 500;
        }
        return r;
    }
    TzapasyF* open() {
        auto* form = new TzapasyF(panel.get());
        form->dayIndex = 0;
        form->competition = &cup;
        form->show();
        return form;
    }
    // The row counts from 0 within the page on view, not within the round.
    void clickRow(TzapasyF* form, int visibleRow) {
        const QPoint at = form->resultsGrid->cellRect(1, visibleRow).center();
        sendMove(form->resultsGrid, at);
        sendClick(form->resultsGrid, at);
    }
};

TEST_F(RoundResultsScreen, OtherMatchesAreMarkedToWatchAndTheUsersPageOpens) {
    round(33, 20, false);
    TzapasyF* form = open();
    EXPECT_EQ(form->cupNameLbl->caption(), "LIGA - 5. KOLO");
    ASSERT_NE(form->pager, nullptr);
    // 33 matches at 16 to a page give two full pages and a last one holding a single match. The
    // user's match 20 lies on page 20 / 16 = 1, counted from 0, so that page opens first.
    EXPECT_EQ(form->pager->captions(), (std::vector<std::string>{"1 - 16", "17 - 32", "33"}));
    EXPECT_TRUE(form->pager->isItemSelected(1));
    EXPECT_EQ(form->resultsGrid->page, 1);
    EXPECT_TRUE(form->continueBtn->isVisible());
    EXPECT_TRUE(form->cupBtn->isVisible());

    // Page 1 starts at match 16, so visible row 5 is 16 + 5 = 21. The grid's cells are addressed
    // by the match's index in the round.
    clickRow(form, 5);  // match 21 of the round
    EXPECT_EQ(cup.data.stages[0].rounds[0][21].userMatch, 1);
    EXPECT_EQ(form->resultsGrid->cell(3, 21), "&tv_30;");
    clickRow(form, 5);
    EXPECT_EQ(cup.data.stages[0].rounds[0][21].userMatch, 0);
    EXPECT_EQ(form->resultsGrid->cell(3, 21), "vs");
    clickRow(form, 4);  // the user's own match
    // The user's match shows the picture without the userMatch mark, and a click neither sets the
    // mark nor removes the picture.
    EXPECT_EQ(cup.data.stages[0].rounds[0][20].userMatch, 0);
    EXPECT_EQ(form->resultsGrid->cell(3, 20), "&tv_30;");

    // Only "pokračovat" closes it.
    form->close();
    EXPECT_TRUE(form->isVisible());
    sendClick(form->continueBtn, QPoint(5, 5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->closed(); }, 2000));
    EXPECT_FALSE(form->screenshot.isNull());
    EXPECT_EQ(form->pager, nullptr);
    delete form;
}

TEST_F(RoundResultsScreen, APlayedRowOpensTheMatchAndTheButtonOpensTheCompetition) {
    TMatchArray& r = round(4, 1, true);
    // The three goals identify the row: they must turn up in the details that the click opens.
    r[2].teams[1].goals = 3;
    TzapasyF* form = open();
    EXPECT_TRUE(form->layout().played);
    EXPECT_EQ(form->resultsGrid->cell(3, 2), "&skore_50_3;");
    test::GuiDriver gui;
    // The handler is registered before the click, because the details open and are closed again
    // while the click is handled.
    gui.onForm("detailyf", [](QWidget* w) {
        auto* details = static_cast<Tdetailyf*>(w);
        EXPECT_FALSE(details->live);
        EXPECT_EQ(details->match.teams[1].goals, 3);
        details->pokrBtnClick();
    });
    clickRow(form, 2);
    EXPECT_TRUE(gui.idle());
    // "soutěž" opens the competition at the day's round.
    bool viewer = false;
    gui.onForm("cupVisualF", [&](QWidget* w) {
        auto* v = static_cast<TcupVisualF*>(w);
        viewer = true;
        EXPECT_TRUE(v->request.fromRoundResults);
        EXPECT_EQ(v->cup, &cup);
        v->goBack();
    });
    sendClick(form->cupBtn, QPoint(5, 5));
    EXPECT_TRUE(viewer);
    EXPECT_TRUE(form->isVisible());
    delete form;
}

TEST_F(RoundResultsScreen, WithoutTheUsersMatchItClosesByItselfAndLeavesItsPicture) {
    // 19 matches are more than one page of 16, yet the form is expected to have no pager when it
    // closes by itself.
    round(19, -1, true);
    world().userNotPlayingToday = true;
    Tioform wait(panel.get());
    forms().ioform = &wait;
    QtUiPort port;
    QElapsedTimer time;
    time.start();
    port.showRoundResults(0, cup);
    // The call returns only after the form has closed. Its delay is 1000 ms, and the bound of 900
    // leaves room for timer tolerance.
    EXPECT_GE(time.elapsed(), 900);
    EXPECT_TRUE(wait.isVisible());
    EXPECT_FALSE(wait.pozadi->picture().isNull());
    EXPECT_EQ(wait.pozadi->picture().size(), QSize(1280, 720));
    // forms().ioform holds the address of the local wait screen, so the forms are reset while that
    // object still exists.
    resetForms();

    // The form itself: no buttons, no pager, and clicks do nothing.
    TzapasyF* form = open();
    EXPECT_FALSE(form->continueBtn->isVisible());
    EXPECT_EQ(form->pager, nullptr);
    EXPECT_EQ(form->layout().selfCloseMs, 1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->closed(); }, 3000));
    delete form;
}

// With no matches there is nothing to count as played and the list is hidden. A click where its
// first row would be must do no harm, and the continue button still closes the form.
TEST_F(RoundResultsScreen, AnEmptyRoundShowsAnEmptyList) {
    round(0, -1, false);
    TzapasyF* form = open();
    EXPECT_FALSE(form->layout().played);
    EXPECT_FALSE(form->resultsGrid->isVisible());
    clickRow(form, 0);
    sendClick(form->continueBtn, QPoint(5, 5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->closed(); }, 2000));
    delete form;
}

}  // namespace
}  // namespace kvr
