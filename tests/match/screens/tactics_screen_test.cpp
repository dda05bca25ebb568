// The tactics screen driven by the mouse: substitutes dragged from the bench onto the board, the
// undo button, the set-piece icons and the continue button.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "match/match_fixtures.h"
#include "match/screens/tactics_screen.h"
#include "support/gui_driver.h"
#include "support/gui_input.h"
#include "support/gui_layout_check.h"
#include "support/role_icon_drag.h"
#include "ui/controls/drag_image.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "ui/pictures/picture_cache.h"
#include "ui/squad/team_formation.h"
#include "world/scripted_ui_port.h"
#include "world/world_state.h"

namespace kvr {
namespace {

using test::sendClick;
using test::sendDragMove;
using test::sendPress;
using test::sendRelease;

// Drives the tactics screen with synthetic presses, drag moves and releases and checks both the
// form and the session behind it. The form works on the fixture's session, so a drop on the board
// shows up in the session's teams, substitution counts and set-piece takers. Most tests call
// open() with a match minute, which builds both teams and the form; minute 0 means before
// kick-off. The tests for a foreign user and for the live match fill the session themselves.
Ttym lettered(const std::string& letters, int id) {
    return test::letteredTeam(letters, id);
}

// The session counts its teams from 1, while the form counts sides, boards and benches from 0:
// session.teams[1] belongs to side 0. side() is -1 when neither team is the user's. Player slots
// count from 1 in both.
struct TacticsScreen : ::testing::Test {
    std::unique_ptr<QWidget> panel;
    TacticsSession session;
    TtacticsF* form = nullptr;
    int captainSlot = 5;  // 0: no captain

    void SetUp() override {
        resetWorld();
        panel = std::make_unique<QWidget>();
        panel->resize(1280, 720);
        panel->show();
    }
    void TearDown() override {
        panel.reset();
        resetWorld();
    }
    // The first eleven letters are the starters, the rest the bench. For the user's team that
    // makes slot 1 the goalkeeper, 2 to 4 a back three, 5 to 9 midfielders and 10 to 11 forwards,
    // then a bench from slot 12. Tests rely on these positions when they choose whom to drag
    // where.
    void open(int minute) {
        session.teams[1] = lettered(
            "BOOOZZZZZUU"
            "BOZZU"
            "OZU",
            101);
        session.teams[2] = lettered(
            "BOOOOZZZZUU"
            "BOZZU",
            202);
        session.minute = minute;
        // The minute is part of the loop condition, so at minute 0 no starter is marked as having
        // played.
        for (int side = 1; side <= 2 && minute > 0; ++side)
            for (int s = 1; s <= 11; ++s) session.teams[size_t(side)].players[size_t(s)].playedToday = 1;
        Ttym& t = session.teams[1];
        // The captain is kept by name, the other three roles by slot number. captainSlot is read
        // here, so a test must change it before calling open().
        if (captainSlot > 0) t.captain = t.players[size_t(captainSlot)].name;
        t.cornerTaker = 7;
        t.freeKickTaker = 8;
        t.penaltyTaker = 11;
        form = new TtacticsF(panel.get(), session, 101);
        form->show();
    }
    TTeamFormation* board() const { return form->tacticsBoards[0]; }
    // Drags a picture of the form onto a starter of the user's board and lets go.
    void dragOnto(TDragImage* from, int slot) {
        // slotRect() is relative to the board, so adding the board's position gives a point on the
        // form. mapFrom() then turns it into the dragged picture's own coordinates, which its
        // mouse events use.
        const QPoint target = board()->pos() + board()->slotRect(slot).center();
        sendPress(from, QPoint(10, 10));
        sendDragMove(from, from->mapFrom(form, target));
        sendRelease(from, from->mapFrom(form, target));
    }
    // Picture k stands for slot 12 + k, so bench(2) is slot 14 and bench(4) is slot 16.
    TDragImage* bench(int k) const { return form->benchImages[0][size_t(k)]; }
};

TEST_F(TacticsScreen, TwoSubstitutionsUndoneThenOneIsConfirmed) {
    open(60);
    ASSERT_EQ(form->side(), 0);
    EXPECT_EQ(form->pokrBtn->caption(), "Pokračovat");
    EXPECT_FALSE(form->undoBtn->isVisibleTo(form));
    const std::string midfielder = session.teams[1].players[6].name.str();
    dragOnto(bench(2), 6);  // slot 14, a midfielder, for a midfielder
    EXPECT_EQ(session.substitutionCount[1], 1);
    EXPECT_EQ(form->pokrBtn->caption(), "Potvrdit");
    EXPECT_EQ(form->pokrBtn->y(), 628);
    EXPECT_TRUE(form->undoBtn->isVisibleTo(form));
    // During the match a substitute who has come on disappears from the bench.
    EXPECT_FALSE(bench(2)->isVisibleTo(form));
    dragOnto(bench(4), 10);  // slot 16, a forward, for a forward
    EXPECT_EQ(session.substitutionCount[1], 2);
    // The board shows its own view of the team, which must follow the session after each drop.
    EXPECT_EQ(board()->team().players[10].name, session.teams[1].players[10].name);

    // One click takes back both substitutions, and the button then reads "Zpět", not the
    // "Pokračovat" it had at the start.
    sendClick(form->undoBtn, QPoint(5, 5));
    EXPECT_EQ(session.substitutionCount[1], 0);
    EXPECT_EQ(session.teams[1].players[6].name.str(), midfielder);
    EXPECT_EQ(form->pokrBtn->caption(), "Zpět");
    EXPECT_TRUE(bench(2)->isVisibleTo(form));

    dragOnto(bench(2), 6);
    // The scripted port is in place before the click, so a question from the screen would be
    // recorded in boxes. None is expected, since the captain in slot 5 is still on the pitch.
    ScopedScriptedPort port;
    sendClick(form->pokrBtn, QPoint(5, 5));
    EXPECT_TRUE(port.boxes.empty());
    EXPECT_TRUE(form->closed());
    EXPECT_EQ(session.substitutionCount[1], 1);
    // Row 1 keeps the name of the player who went off. Row 2 must be empty: the forward's
    // substitution was undone and must leave no trace.
    EXPECT_EQ(session.substitutionRows[1][1][2].str(), midfielder);
    EXPECT_TRUE(session.substitutionRows[1][2][1].empty());
    // open() marked just slots 1 to 11, so the newcomer now in slot 6 must have received the mark
    // through the substitution.
    for (int s = 1; s <= 11; ++s) EXPECT_EQ(session.teams[1].players[size_t(s)].playedToday, 1);
}

TEST_F(TacticsScreen, AMidfielderFromTheBenchCannotReplaceADefenderOfABackThree) {
    open(60);
    TDragImage* sub = bench(2);
    const QPoint defender = board()->pos() + board()->slotRect(3).center();
    sendPress(sub, QPoint(10, 10));
    // The blocked places are known from the press on, before any movement. Slot 3 belongs to the
    // back three, slot 6 is a midfielder's.
    EXPECT_TRUE(board()->isBlocked(3));
    EXPECT_FALSE(board()->isBlocked(6));
    sendDragMove(sub, sub->mapFrom(form, defender));
    // Slots count from 1, so 0 means there is no place to drop on. The release then changes
    // nothing and lifts the blocking.
    EXPECT_EQ(board()->dropTarget(), 0);
    sendRelease(sub, sub->mapFrom(form, defender));
    EXPECT_EQ(session.substitutionCount[1], 0);
    EXPECT_FALSE(board()->isBlocked(3));
}

TEST_F(TacticsScreen, TheCornerIconRefusesTheGoalkeeper) {
    open(20);
    TDragImage* corner = form->executorImgs[1];
    EXPECT_EQ(form->executorLbls[1]->caption(), "7");
    // Slot 1 is the goalkeeper: the drop is refused and the previous taker, 7, stays.
    dragOnto(corner, 1);
    EXPECT_EQ(session.teams[1].cornerTaker, 7);
    dragOnto(corner, 4);
    EXPECT_EQ(session.teams[1].cornerTaker, 4);
    EXPECT_EQ(form->executorLbls[1]->caption(), "4");
    // The captain icon may go to the goalkeeper.
    dragOnto(form->executorImgs[0], 1);
    EXPECT_EQ(session.teams[1].captain, session.teams[1].players[1].name);
}

// The dragged icon stays under the cursor at the point where it was grabbed, corners included.
TEST_F(TacticsScreen, ADraggedIconIsHeldWhereItWasGrabbed) {
    test::useFlatRoleIcons();
    open(20);
    test::expectIconsHeldWhereGrabbed(form->executorImgs);
}

// Every shirt number from 1 to 99 shows whole within its label, the captain's large one too, before
// kick-off and during the match, and each icon takes a press on its whole area: the captain's
// number lies over no corner of the corner icon.
TEST_F(TacticsScreen, TheRoleNumbersShowWholeAndEachIconTakesAPressEverywhere) {
    test::useFlatRoleIcons();
    test::useFlatRolePanels();
    const std::array<QSize, 4> placeSize = {QSize(34, 33), QSize(32, 33), QSize(37, 33), QSize(37, 33)};
    for (const int minute : {0, 60}) {
        SCOPED_TRACE(minute);
        open(minute);
        test::expectEveryRoleNumberWholeAndIconsPressable(form, placeSize, [&](int number) {
            // These slots are the holders of the four roles as open() assigns them: captain 5,
            // corners 7, free kicks 8, penalties 11. The numbers are written straight into the
            // session, so the form must be told to refresh its labels.
            for (int s : {5, 7, 8, 11}) session.teams[1].players[size_t(s)].shirtNumber = int8_t(number);
            form->refreshExecutors();
        });
        // The form goes before open() rebuilds the session for the next minute and creates another
        // one.
        delete form;
        form = nullptr;
    }
}

// With no captain the continue button asks for one, in the words of the team screen.
TEST_F(TacticsScreen, ContinueWithoutACaptainAsksForOne) {
    captainSlot = 0;
    open(60);
    EXPECT_EQ(form->executorLbls[0]->layout().lines, QStringList{"--"});
    ScopedScriptedPort port;
    // The answer is queued before the click because the box is answered while the click is
    // handled. Declining leaves the screen open with no captain chosen.
    port.answers = {"Ne"};
    sendClick(form->pokrBtn, QPoint(5, 5));
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].title, "Kapitán týmu");
    EXPECT_EQ(port.boxes[0].text,
              "Není zvolen kapitán týmu. Můžete jej vybrat přetažením ikonky kapitána na rozestavení týmu. "
              "Chcete ho vybrat automaticky?");
    EXPECT_FALSE(form->closed());
}

// Before kick-off the two players trade slots, 7 and 15, and no substitution is counted. The bench
// picture stays visible because it now stands for the former starter.
TEST_F(TacticsScreen, BeforeKickOffASubstituteSwaps) {
    open(0);
    const std::string starter = session.teams[1].players[7].name.str();
    dragOnto(bench(3), 7);
    EXPECT_EQ(session.substitutionCount[1], 0);
    EXPECT_EQ(session.teams[1].players[15].name.str(), starter);
    EXPECT_TRUE(bench(3)->isVisibleTo(form));
    EXPECT_EQ(form->pokrBtn->caption(), "Pokračovat");
    EXPECT_FALSE(form->closed());
}

TEST_F(TacticsScreen, WithoutTheUsersTeamEverythingIsReadOnly) {
    session.teams[1] = lettered(
        "BOOOOZZZZUU"
        "BOZZU",
        101);
    session.teams[2] = lettered(
        "BOOOOZZZZUU"
        "BOZZU",
        202);
    session.minute = 30;
    // The id 999 matches neither 101 nor 202, which is what gives side -1.
    form = new TtacticsF(panel.get(), session, 999);
    form->show();
    EXPECT_EQ(form->side(), -1);
    EXPECT_FALSE(form->executorImgs[0]->isVisibleTo(form));
    EXPECT_FALSE(form->styleToggles[0]->isEnabled());
    EXPECT_FALSE(form->attackToggles[1]->isEnabled());
    // This is a copy, so the comparison after the drag is against the state before it.
    const TacticsSession before = session;
    dragOnto(form->benchImages[0][2], 6);
    EXPECT_EQ(session.teams[1].players[6].name, before.teams[1].players[6].name);
    sendClick(form->pokrBtn, QPoint(5, 5));
    EXPECT_TRUE(form->closed());
}

// As the live match opens it: modally, for the team of the user's league slot.
TEST_F(TacticsScreen, TheLiveMatchOpensItModally) {
    session.teams[1] = lettered(
        "BOOOOZZZZUU"
        "BOZZU",
        101);
    session.teams[2] = lettered(
        "BOOOOZZZZUU"
        "BOZZU",
        202);
    // open() is not used here, so the roles are filled by hand. Without a captain the continue
    // button would ask for one and the screen would not close.
    session.teams[2].captain = session.teams[2].players[3].name;
    session.teams[2].cornerTaker = 4;
    session.teams[2].freeKickTaker = 5;
    session.teams[2].penaltyTaker = 10;
    // The user's team is found through the league slot: slot 2 holds id 202, which is
    // session.teams[2] and therefore side 1.
    world().userTeamSlot = 2;
    world().leagueTeams[2].id = 202;
    test::GuiDriver gui;
    // runTacticsScreen() returns only when the screen has closed, so the clicks must be registered
    // beforehand. The style chosen by item 3 of the side's toggle is read from the session after
    // the screen is gone.
    gui.onForm("tacticsF", [](QWidget* w) {
        auto* screen = static_cast<TtacticsF*>(w);
        EXPECT_EQ(screen->side(), 1);
        sendClick(screen->styleToggles[1], screen->styleToggles[1]->itemRect(3).center());
        sendClick(screen->pokrBtn, QPoint(5, 5));
    });
    runTacticsScreen(session);
    EXPECT_EQ(session.teams[2].style, "b");
    EXPECT_TRUE(gui.idle());
}

}  // namespace
}  // namespace kvr
