// The team screen driven by the mouse: rows of the squad list and starters of the board dragged
// onto each other, the set-piece icons, the checks on leaving
// and the whole way through the port.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "competitions/screens/programme_screen.h"
#include "match/match_fixtures.h"
#include "squad/screens/team_screen.h"
#include "support/gui_driver.h"
#include "support/gui_input.h"
#include "support/gui_layout_check.h"
#include "support/role_icon_drag.h"
#include "support/team_screen_pixels.h"
#include "ui/controls/drag_image.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "ui/frame/qt_ui_port.h"
#include "ui/pictures/picture_cache.h"
#include "ui/squad/team_formation.h"
#include "ui/squad/team_grid.h"
#include "world/scripted_ui_port.h"
#include "world/world_state.h"

namespace kvr {
namespace {

using test::sendClick;
using test::sendDragMove;
using test::sendMove;
using test::sendPress;
using test::sendRelease;

// Holds one team screen inside a visible panel, with the user's club in league slot 3, so a test
// opens the form and sends mouse events to its grid, board and icons. Each test calls open() or
// sets form itself before using the helpers, because they all read through form. The tests then
// compare the form's own team with what the grid, the board and the labels show.
struct TeamScreen : ::testing::Test {
    std::unique_ptr<QWidget> panel;
    Tsestf* form = nullptr;

    void SetUp() override {
        resetWorld();
        World& w = world();
        w.userTeamSlot = 3;
        w.clubTeamCount = 100;
        w.currentLeague.code = "xyz1";
        w.currentLeague.country = "XYZ";
        // Letters go to slots from 1: goalkeeper 1, defenders 2 to 4, midfielders 5 to 9, forwards
        // 10 and 11, then the bench 12 to 16 and reserves 17 to 19. Many tests rely on these
        // slots, for example 14 as a bench midfielder.
        w.leagueTeams[3] = test::letteredTeam(
            "BOOOZZZZZUU"
            "BOZZU"
            "OZU",
            3);
        w.leagueTeams[3].level = 1;
        // The captain is kept by name while the other three roles are kept by slot number. Slots
        // 5, 7, 8 and 10 therefore hold the four roles, and slot 6 is free of any.
        w.leagueTeams[3].captain = w.leagueTeams[3].players[5].name;
        w.leagueTeams[3].cornerTaker = 7;
        w.leagueTeams[3].freeKickTaker = 8;
        w.leagueTeams[3].penaltyTaker = 10;
        panel = std::make_unique<QWidget>();
        panel->resize(1280, 720);
        panel->show();
    }
    void TearDown() override {
        // The panel is the parent of the form made in open(), so this also deletes the form, while
        // the world is still filled. The form pointer must not be used afterwards.
        panel.reset();
        resetWorld();
    }
    // Team and request are set before show(), because the show handler builds the view from them.
    // A test that wants another team or a pre-match visit must pass it here rather than change it
    // later.
    void open(const Ttym& team, const TeamScreenRequest& request = {}) {
        form = new Tsestf(panel.get());
        form->team = team;
        form->request = request;
        form->show();
    }
    TTeamGrid* grid() const { return form->teamGrid; }
    TTeamFormation* board() const { return form->formationBoard; }
    // A point inside the slot's row, in the grid's own coordinates. It goes through rowOfSlot()
    // because a slot number is not used as a row number directly.
    QPoint rowPoint(int slot) const {
        return QPoint(100, grid()->rowOfSlot(slot) * grid()->defaultRowHeight() + 10);
    }
    // Drags the row of one slot of the squad list over the row of another and lets go there.
    void dragRow(int from, int to, bool release = true) {
        sendPress(grid(), rowPoint(from));
        sendDragMove(grid(), rowPoint(from) + QPoint(0, 6));
        sendDragMove(grid(), rowPoint(to));
        // With release false the button stays down, so a test can look at the grid in the middle
        // of a drag. That test must then send the release itself.
        if (release) sendRelease(grid(), rowPoint(to));
    }
    // The target is worked out in the form's coordinates and turned into the icon's own for each
    // event. It is mapped again for the release because the icon follows the cursor: after the
    // move the same place on the form has other coordinates within the icon.
    void dragIcon(TDragImage* icon, int slot) {
        const QPoint target = board()->pos() + board()->slotRect(slot).center();
        sendPress(icon, QPoint(5, 5));
        sendDragMove(icon, icon->mapFrom(form, target));
        sendRelease(icon, icon->mapFrom(form, target));
    }
};

// Slots 2 to 4 are the only starting defenders here, so midfielder 14 may not replace one of them.
// The same man is accepted for slot 6, where a midfielder already stands.
TEST_F(TeamScreen, ABenchMidfielderCannotGoForADefenderOfABackThree) {
    open(world().leagueTeams[3]);
    ASSERT_EQ(form->teamViewMode, viewOwnClub);
    const std::string sub = form->team.players[14].name.str();
    dragRow(14, 2, false);
    EXPECT_TRUE(grid()->dragging);
    // While the button is held over a forbidden row, the row is drawn disabled and no row counts
    // as the drop target. Letting go must then clear both the drag and the disabled look without
    // moving anybody.
    EXPECT_EQ(grid()->cellState(grid()->rowOfSlot(2)), "disabled");
    EXPECT_EQ(grid()->dragOverRow, -1);
    sendRelease(grid(), rowPoint(2));
    EXPECT_FALSE(grid()->dragging);
    EXPECT_EQ(grid()->cellState(grid()->rowOfSlot(2)), "normal");
    EXPECT_EQ(form->team.players[14].name.str(), sub);

    dragRow(14, 6);
    EXPECT_EQ(form->team.players[6].name.str(), sub);
    // The board and the grid each answer with a team of their own, so a swap made in the list has
    // to reach both as well as the form. Checking only the form would miss a view left with the
    // old order.
    EXPECT_EQ(board()->team().players[6].name.str(), sub);
    EXPECT_EQ(grid()->team().players[6].name.str(), sub);
    EXPECT_TRUE(form->unsavedChanges);
}

TEST_F(TeamScreen, TheDetailViewTakesThePlaceOfTheBoard) {
    open(world().leagueTeams[3]);
    // What the show handler builds is on the screen.
    for (QWidget* c : {static_cast<QWidget*>(form->pozadi), static_cast<QWidget*>(form->tyml),
                       static_cast<QWidget*>(form->crestImg), static_cast<QWidget*>(grid())})
        EXPECT_TRUE(c->isVisibleTo(form)) << c->objectName().toStdString();
    TToggle* view = form->viewToggle;
    ASSERT_NE(view, nullptr);
    // Item 1 is the detail view with 23 columns, item 0 the plain one with 10. The board and the
    // style toggle go away together and must both return with item 0.
    sendClick(view, view->itemRect(1).center());
    EXPECT_EQ(grid()->colCount(), 23);
    EXPECT_EQ(grid()->colWidth(10), 70);  // the price column of the user's own club
    EXPECT_FALSE(board()->isVisibleTo(form));
    EXPECT_FALSE(form->styleToggle->isVisibleTo(form));
    sendClick(view, view->itemRect(0).center());
    EXPECT_EQ(grid()->colCount(), 10);
    EXPECT_TRUE(board()->isVisibleTo(form));
    EXPECT_TRUE(form->styleToggle->isVisibleTo(form));
}

// The user's own club: each of the ten lines of the season's money stands over its separator line
// on the painted screen.
TEST_F(TeamScreen, TheFinanceLinesArePaintedWithTheirSeparators) {
    open(world().leagueTeams[3]);
    ASSERT_EQ(form->teamViewMode, viewOwnClub);
    EXPECT_EQ(test::paintedFinanceSeparators(form), kFinanceLines);
}

// A new career's club has no takers yet: the round button of their automatic choice stands beside
// the takers' panel, apart from the finance captions and their separator lines.
TEST_F(TeamScreen, TheTakersAutomaticChoiceStandsApartFromTheFinanceLines) {
    Ttym team = world().leagueTeams[3];
    team.captain.clear();
    // Slots are counted from 1, so 0 stands for no taker. With all four roles empty the automatic
    // button is shown, which the overlap check needs.
    team.cornerTaker = team.freeKickTaker = team.penaltyTaker = 0;
    open(team);
    ASSERT_TRUE(form->autoExecBtn->isVisibleTo(form));
    // The button and this finance line must both be on the screen, or the overlap check below
    // could pass without having compared them.
    ASSERT_TRUE(form->financeLines[8]->isVisibleTo(form));
    test::expectNoControlOverAnother(form);
}

TEST_F(TeamScreen, ABoardDefenderSwapsOnlyWithADefender) {
    open(world().leagueTeams[3]);
    // The names are taken before any drag, because a swap moves the players between slots and the
    // slots alone could not tell who went where.
    const std::string second = form->team.players[2].name.str(), fourth = form->team.players[4].name.str();
    // The events go to the board itself, so slotRect() can be used as it is, without the mapping
    // that dragIcon() needs.
    auto drag = [&](int from, int to) {
        sendMove(board(), board()->slotRect(from).center());
        sendPress(board(), board()->slotRect(from).center());
        sendMove(board(), board()->slotRect(to).center());
        sendRelease(board(), board()->slotRect(to).center());
    };
    drag(2, 10);  // onto a forward: nothing
    EXPECT_EQ(form->team.players[2].name.str(), second);
    // Both ends are defenders, so the two change places: slot 2 gets the former fourth man and
    // slot 4 the former second. The grid has to follow a swap made on the board.
    drag(2, 4);
    EXPECT_EQ(form->team.players[2].name.str(), fourth);
    EXPECT_EQ(form->team.players[4].name.str(), second);
    EXPECT_EQ(grid()->team().players[4].name.str(), second);
}

// The dragged icon stays under the cursor at the point where it was grabbed, corners included; the
// hand comes back when it is let go.
TEST_F(TeamScreen, ADraggedIconIsHeldWhereItWasGrabbed) {
    // The flat icons are put in place before open() builds the screen; the same order is kept in
    // the next test.
    test::useFlatRoleIcons();
    open(world().leagueTeams[3]);
    test::expectIconsHeldWhereGrabbed(form->executorImgs);
}

// Before a match: every shirt number from 1 to 99 shows whole within its label, and each icon takes
// a press on its whole area, corners included.
TEST_F(TeamScreen, TheRoleNumbersShowWholeAndEachIconTakesAPressEverywhere) {
    test::useFlatRoleIcons();
    test::useFlatRolePanels();
    TeamScreenRequest request;
    request.preMatch = true;
    open(world().leagueTeams[3], request);
    const std::array<QSize, 4> placeSize = {QSize(56, 30), QSize(56, 30), QSize(56, 30), QSize(56, 30)};
    test::expectEveryRoleNumberWholeAndIconsPressable(form, placeSize, [&](int number) {
        // These are the slots of the captain and the corner, free-kick and penalty takers from
        // SetUp, so one number lands in all four labels at once. The largest, 99, still fits into
        // int8_t.
        for (int s : {5, 7, 8, 10}) form->team.players[size_t(s)].shirtNumber = int8_t(number);
        // The numbers were written straight into the team, past the form, so the labels have to be
        // refreshed by hand before they are measured.
        form->refreshSetPieceLabels();
    });
}

// The label shows the taker's shirt number, which equals his slot in this team. Dropping the icon
// on goalkeeper 1 leaves 7 in place, while defender 3 is accepted and the caption turns to "3".
TEST_F(TeamScreen, TheCornerIconRefusesTheGoalkeeper) {
    open(world().leagueTeams[3]);
    EXPECT_EQ(form->executorLbls[1]->caption(), "7");
    dragIcon(form->executorImgs[1], 1);
    EXPECT_EQ(form->team.cornerTaker, 7);
    dragIcon(form->executorImgs[1], 3);
    EXPECT_EQ(form->team.cornerTaker, 3);
    EXPECT_EQ(form->executorLbls[1]->caption(), "3");
    // A swap that moves the captain to the bench takes his armband: "--" and the automatic choice.
    dragRow(5, 14);
    EXPECT_TRUE(form->team.captain.empty());
    EXPECT_EQ(form->executorLbls[0]->caption(), "--");
    EXPECT_TRUE(form->autoExecBtn->isVisibleTo(form));
    // The button is offered while a role is empty. One click has to fill the captain in the team
    // and replace the "--" in his label too.
    sendClick(form->autoExecBtn, QPoint(5, 5));
    EXPECT_FALSE(form->team.captain.empty());
    EXPECT_NE(form->executorLbls[0]->caption(), "--");
}

TEST_F(TeamScreen, AClubOfTheUsersLeagueShowsItsFixtures) {
    ScopedScriptedPort port;
    Ttym other = test::letteredTeam("BOOOOZZZZUU", 4);
    other.level = 1;
    world().teamLeagueIndex["t4"] = 1;
    // The entry for "t4" points to index 1, so the vector needs two elements. That league gets the
    // same code as the current league set in SetUp, which makes the form open as viewLeagueClub.
    world().leagues.resize(2);
    world().leagues[1].code = "xyz1";
    open(other);
    ASSERT_EQ(form->teamViewMode, viewLeagueClub);
    EXPECT_EQ(test::paintedFinanceSeparators(form), kFinanceLines);
    {
        // "zápasy" opens the club's programme.
        test::GuiDriver gui;
        int32_t shownTeam = 0;
        // The handler is registered before the click and has to run while the click is being
        // handled, since shownTeam is read right after it. goBack() leaves the programme again.
        gui.onForm("programF", [&](QWidget* w) {
            auto* programme = static_cast<TprogramF*>(w);
            shownTeam = programme->request.teamId;
            programme->goBack();
        });
        sendClick(form->zapasyBtn, QPoint(5, 5));
        EXPECT_EQ(shownTeam, other.id);
    }
}

TEST_F(TeamScreen, ASavedLineUpComesBackAndAutopickFillsTheRoles) {
    world().developerMode = true;
    // With this marker present the hint about saved line-ups is not shown, so the boxes counted
    // below are questions only.
    world().onceMarkers = "_slotsave_";
    ScopedScriptedPort port;
    open(world().leagueTeams[3]);
    TEnterLeaveImage* slotA = form->slotImgs[0];
    ASSERT_TRUE(slotA->isVisibleTo(form));
    EXPECT_FALSE(form->slotCloseImgs[0]->isVisibleTo(form));
    const std::string second = form->team.players[2].name.str();
    // A click on an empty slot saves at once without asking; a click on a filled one loads it. The
    // second click asks first because the swap left unsaved changes, and "Ano" brings the old
    // second player back.
    sendClick(slotA, QPoint(5, 5));
    EXPECT_TRUE(world().savedLineups[0].active);
    EXPECT_TRUE(form->slotCloseImgs[0]->isVisibleTo(form));
    EXPECT_TRUE(port.boxes.empty());
    form->swapPlayers(2, 3);
    ASSERT_TRUE(form->unsavedChanges);
    port.answers = {"Ano"};
    sendClick(slotA, QPoint(5, 5));
    EXPECT_EQ(form->team.players[2].name.str(), second);
    EXPECT_FALSE(form->unsavedChanges);
    ASSERT_EQ(port.boxes.size(), 1u);
    port.answers = {"Ano"};
    // The small close picture is there only while the slot is filled. Deleting asks as well, so a
    // new answer is scripted before the click.
    sendClick(form->slotCloseImgs[0], QPoint(3, 3));
    EXPECT_FALSE(world().savedLineups[0].active);
    EXPECT_FALSE(form->slotCloseImgs[0]->isVisibleTo(form));

    ASSERT_TRUE(form->autoBtn->isVisibleTo(form));
    // The captain is emptied directly in the team so that the automatic line-up has a role to
    // fill; the label must show the new choice.
    form->team.captain.clear();
    sendClick(form->autoBtn, QPoint(5, 5));
    EXPECT_FALSE(form->team.captain.empty());
    EXPECT_NE(form->executorLbls[0]->caption(), "--");
}

TEST_F(TeamScreen, TheNominationOutsideItsDayOnlyExplains) {
    ScopedScriptedPort port;
    // User slot 25 and a team whose key equals the current league's country make the form open as
    // viewCoachedNation. The button then gives one explaining box and nothing else.
    world().userTeamSlot = 25;
    Ttym national = test::letteredTeam("BOOOOZZZZUU", 900);
    national.key = "XYZ";
    open(national);
    ASSERT_EQ(form->teamViewMode, viewCoachedNation);
    sendClick(form->nominaceBtn, QPoint(5, 5));
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].title, "Nominace");
    EXPECT_EQ(port.boxes[0].text,
              "Nominaci je možno měnit pouze před prvním ze série reprezentačních zápasů.");
}

TEST_F(TeamScreen, BeforeAMatchTwoInjuredStartersAndNoPenaltyTakerKeepTheScreen) {
    Ttym t = world().leagueTeams[3];
    t.players[3].injury = 2;
    t.players[9].injury = 1;
    t.penaltyTaker = 0;
    TeamScreenRequest request;
    request.preMatch = true;
    ScopedScriptedPort port;
    open(t, request);
    EXPECT_EQ(form->zpetBtn->caption(), "Pokračovat");
    sendClick(form->zpetBtn, QPoint(5, 5));
    // The two injured starters and the missing penalty taker together account for the three boxes.
    // The screen stays open after them, so the user can put the line-up right.
    EXPECT_EQ(port.boxes.size(), 3u);
    EXPECT_FALSE(form->closed());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(TeamScreen, DuplicateNumbersAreTheOnlyReasonGiven) {
    Ttym t = world().leagueTeams[3];
    t.players[9].shirtNumber = 2;
    // An injured starter would bring a box of his own, as in the test above. Here only one
    // appears, because duplicate numbers are reported first and end the checks.
    t.players[3].injury = 2;
    TeamScreenRequest request;
    request.preMatch = true;
    ScopedScriptedPort port;
    open(t, request);
    EXPECT_TRUE(grid()->isDuplicateNumber(9));
    sendClick(form->zpetBtn, QPoint(5, 5));
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].title, "Duplikátní čísla");
    EXPECT_FALSE(form->closed());
}

TEST_F(TeamScreen, YesToTheCaptainQuestionChoosesOneAndCloses) {
    Ttym t = world().leagueTeams[3];
    t.captain.clear();
    TeamScreenRequest request;
    request.preMatch = true;
    ScopedScriptedPort port;
    port.answers = {"Ano"};
    open(t, request);
    sendClick(form->zpetBtn, QPoint(5, 5));
    // The other three roles are still filled from SetUp, so the captain is the only question.
    // "Ano" both picks one and lets the screen close in the same click.
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].text,
              "Není zvolen kapitán týmu. Můžete jej vybrat přetažením ikonky kapitána na rozestavení týmu. "
              "Chcete ho vybrat automaticky?");
    EXPECT_TRUE(form->closed());
    EXPECT_FALSE(form->team.captain.empty());
}

TEST_F(TeamScreen, ChoosingAClubForANewCareer) {
    world().userTeamSlot = 0;
    ScopedScriptedPort port;
    // The answers are used in order: the first click is declined and keeps the screen open, the
    // second is confirmed, closes it and sets chosen.
    port.answers = {"Ne", "Ano"};
    open(world().leagueTeams[3]);
    ASSERT_EQ(form->teamViewMode, viewNewCareer);
    ASSERT_TRUE(form->vybratBtn->isVisibleTo(form));
    sendClick(form->vybratBtn, QPoint(5, 5));
    EXPECT_FALSE(form->closed());
    sendClick(form->vybratBtn, QPoint(5, 5));
    EXPECT_TRUE(form->closed());
    EXPECT_TRUE(form->chosen);
}

// The pre-match step through the port as the program runs it: the screen opens modally and the
// user's change reaches his league slot.
TEST_F(TeamScreen, ThroughThePortTheChangedTeamGoesBackToItsSlot) {
    QtUiPort port;
    installUiPort(&port);
    test::GuiDriver gui;
    const std::string sub = world().leagueTeams[3].players[14].name.str();
    gui.onForm("sestf", [&](QWidget* w) {
        // dragRow() works through form, so it has to point to the screen opened by the port before
        // the drag.
        form = static_cast<Tsestf*>(w);
        // Slot 6 holds none of the four roles, so this swap leaves them all filled and the click
        // on the button closes the screen without a question.
        dragRow(14, 6);
        sendClick(form->zpetBtn, QPoint(5, 5));
    });
    TeamScreenRequest request;
    request.preMatch = true;
    EXPECT_FALSE(openTeamScreen(world(), userTeamKey(world()), request));
    // The port is a local object, so it is taken out before the test ends and it is destroyed.
    installUiPort(nullptr);
    EXPECT_EQ(world().leagueTeams[3].players[6].name.str(), sub);
    EXPECT_TRUE(gui.idle());
}

}  // namespace
}  // namespace kvr
