// The interaction screen driven by the mouse: lines, starters exchanged, substitutes brought on,
// the limits, undo, and the way back to the tactics screen.
#include <gtest/gtest.h>

#include <memory>

#include "match/match_fixtures.h"
#include "match/screens/interaction_screen.h"
#include "match/screens/tactics_screen.h"
#include "support/gui_driver.h"
#include "support/gui_input.h"
#include "support/sample_world.h"
#include "ui/controls/drag_image.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/menu_button.h"
#include "ui/pictures/picture_cache.h"
#include "world/world_state.h"

namespace kvr {
namespace {

using test::sendClick;
using test::sendMove;
using test::sendPress;
using test::sendRelease;

// form stays null until open() or a driver callback sets it, and centre, drag and home all need
// it.
struct InteractionScreen : ::testing::Test {
    std::unique_ptr<QWidget> panel;
    TacticsSession session;
    TinterakceF* form = nullptr;

    static void SetUpTestSuite() { ASSERT_EQ(loadProgramPictures(test::sampleWorld()), ""); }
    void SetUp() override {
        resetWorld();
        panel = std::make_unique<QWidget>();
        panel->resize(1280, 720);
        panel->show();
        // Home: a back three (slots 2..4), five midfielders, two forwards; bench G, D, M, M, F.
        session.teams[1] = test::letteredTeam("BOOOZZZZZUUBOZZU", 101);
        // The n-th letter is the position in slot n, the first eleven being the starters. At home
        // slots 5 to 9 are therefore Z, 10 and 11 U, and the bench has Z in 14 and 15 and U in 16.
        // The tests choose their slots by this.
        session.teams[2] = test::letteredTeam("BOOOOZZZZUUBOZZU", 202);
        session.minute = 60;
        for (int side = 1; side <= 2; ++side)
            for (int s = 1; s <= 11; ++s) session.teams[size_t(side)].players[size_t(s)].playedToday = 1;
    }
    void TearDown() override {
        panel.reset();
        resetWorld();
    }
    void open(int32_t userTeamId) {
        form = new TinterakceF(panel.get(), session, {}, userTeamId);
        form->show();
    }
    // Teams count from 0 here and in figureBox, but from 1 in the session: team 0 is
    // session.teams[1].
    QPoint centre(int team, int slot) const { return form->figureBox(team, slot).center(); }
    // Drags the user's figure onto another one and lets go (points in form coordinates).
    void drag(int team, int from, int to) {
        QWidget* source = from > 11 ? static_cast<QWidget*>(team == 0 ? form->subst1Img : form->subst2Img)
                                    : static_cast<QWidget*>(form->hristeImg);
        // Both points are taken before the press, so nothing that changes during the drag can move
        // the target.
        const QPoint a = centre(team, from), b = centre(team, to);
        sendMove(source, source->mapFrom(form, a));
        sendPress(source, source->mapFrom(form, a));
        // The move and the release go to the widget that was pressed, even when the target lies on
        // another one, because Qt keeps sending the mouse to that widget until the button is up.
        // From the bench to the pitch the mapped point is outside the source.
        sendMove(source, source->mapFrom(form, b));
        sendRelease(source, source->mapFrom(form, b));
    }
    const Ttym& home() const { return form->session.teams[1]; }
};

TEST_F(InteractionScreen, WithoutTheUsersTeamTheLinesAreGreyAndNothingReacts) {
    // 999 is neither team's id (101 and 202), so the screen has no side of the user's.
    open(999);
    EXPECT_EQ(form->side(), -1);
    EXPECT_GT(form->pairingCount(), 0);
    const QPoint p = centre(0, 6);
    sendMove(form->hristeImg, form->hristeImg->mapFrom(form, p));
    EXPECT_EQ(form->hoverSlot(), 0);
    sendPress(form->hristeImg, form->hristeImg->mapFrom(form, p));
    EXPECT_FALSE(form->dragging());
    // Grey only: no green or red pixel on the pitch.
    const QImage pitch = form->pitchPicture();
    int coloured = 0;
    for (int y = 0; y < pitch.height(); y += 3)
        for (int x = 0; x < pitch.width(); x += 3) {
            const QColor c = pitch.pixelColor(x, y);
            coloured += c == QColor(100, 255, 132) || c == QColor(255, 96, 114);
        }
    EXPECT_EQ(coloured, 0);
    form->zpetBtnClick();
    EXPECT_TRUE(form->closed());
    delete form;
}

TEST_F(InteractionScreen, StartersOfALineExchangeAndASubstituteCountsOnce) {
    open(101);
    ASSERT_EQ(form->side(), 0);
    // The names are kept from before the drag, because the exchange moves the players between the
    // slots.
    const std::string m6 = session.teams[1].players[6].name.str(),
                      m7 = session.teams[1].players[7].name.str();
    drag(0, 6, 7);
    EXPECT_EQ(home().players[6].name.str(), m7);
    EXPECT_EQ(home().players[7].name.str(), m6);
    EXPECT_EQ(form->session.substitutionCount[1], 0);
    EXPECT_TRUE(form->zpetBtn->isVisibleTo(form));
    EXPECT_FALSE(form->undoBtn->isVisibleTo(form));
    // A starter onto one of another line: nothing.
    drag(0, 6, 2);
    EXPECT_EQ(home().players[6].name.str(), m7);

    // A midfielder from the bench cannot take a defender's place in a back three, only a
    // midfielder's.
    const std::string sub = session.teams[1].players[14].name.str();
    // Slot 14 is a Z: slot 3 is an O and refuses him, slot 8 is a Z and takes him.
    drag(0, 14, 3);
    EXPECT_EQ(form->session.substitutionCount[1], 0);
    drag(0, 14, 8);
    EXPECT_EQ(form->session.substitutionCount[1], 1);
    EXPECT_EQ(home().players[8].name.str(), sub);
    // The indices are the team, the number of the substitution and the entry, which holds the
    // incoming player's name.
    EXPECT_EQ(form->session.substitutionRows[1][1][1].str(), sub);
    EXPECT_TRUE(form->changed);
    // Once a substitution is made, the plain way back gives place to undo and apply. An exchange
    // of starters alone, as above, does not do that.
    EXPECT_TRUE(form->undoBtn->isVisibleTo(form));
    EXPECT_TRUE(form->applyBtn->isVisibleTo(form));
    EXPECT_FALSE(form->zpetBtn->isVisibleTo(form));
    // Both players are off the bench now.
    EXPECT_TRUE(form->figureBox(0, 14).isEmpty());
    EXPECT_TRUE(form->hasBeenSubst(1, 14));

    // "zrušit změny" restores the screen as it opened, the exchange before the substitution too.
    sendClick(form->undoBtn, QPoint(5, 5));
    EXPECT_EQ(form->session.substitutionCount[1], 0);
    EXPECT_EQ(home().players[6].name.str(), m6);
    EXPECT_EQ(home().players[14].name.str(), sub);
    EXPECT_FALSE(form->changed);
    EXPECT_TRUE(form->zpetBtn->isVisibleTo(form));
    EXPECT_FALSE(form->figureBox(0, 14).isEmpty());
    delete form;
}

TEST_F(InteractionScreen, NoSubstituteCanBePickedOnceAllAreUsed) {
    // Set before open(), so the screen starts with the limit in place.
    session.maxSubstitutions = 1;
    open(101);
    drag(0, 16, 10);
    EXPECT_EQ(form->session.substitutionCount[1], 1);
    // Slot 15 has not been used. Its figure disappears because 1 of 1 substitutions is spent.
    EXPECT_TRUE(form->figureBox(0, 15).isEmpty()) << "the bench is empty once the limit is reached";
    // A fixed point on the bench picture, since an empty figure box has no centre to aim at.
    const QPoint p = QPoint(60, 200);
    sendMove(form->subst1Img, p);
    sendPress(form->subst1Img, p);
    EXPECT_FALSE(form->dragging());
    delete form;
}

TEST_F(InteractionScreen, TheTacticsScreenTakesBackWhatWasMadeThere) {
    // The world has to name team 101 as the user's, the same id the tactics screen is given.
    world().userTeamSlot = 1;
    world().leagueTeams[1].id = 101;
    Ttym& t = session.teams[1];
    // The captain is held by name, the takers by slot. None of them is in slot 9, where the
    // substitute comes on later.
    t.captain = t.players[5].name;
    t.cornerTaker = 7;
    t.freeKickTaker = 8;
    t.penaltyTaker = 11;
    auto* tactics = new TtacticsF(panel.get(), session, 101);
    tactics->show();
    const std::string sub = session.teams[1].players[15].name.str();
    test::GuiDriver gui;
    // Registered before the click that opens the screen, because the steps run while that click is
    // still being handled. Setting form lets drag() work on the screen opened there.
    gui.onForm("interakceF", [&](QWidget* w) {
        form = static_cast<TinterakceF*>(w);
        drag(0, 15, 9);
        ASSERT_TRUE(form->changed);
        sendClick(form->applyBtn, QPoint(5, 5));
    });
    sendClick(tactics->interakceBtn, QPoint(5, 5));
    EXPECT_TRUE(gui.idle());
    // The count and the new player arrive in the test's own session, which the tactics screen
    // works on.
    EXPECT_EQ(session.substitutionCount[1], 1);
    EXPECT_EQ(session.teams[1].players[9].name.str(), sub);
    EXPECT_EQ(tactics->pokrBtn->caption(), "Potvrdit");
    EXPECT_TRUE(tactics->undoBtn->isVisibleTo(tactics));

    // Back without a change: the tactics screen keeps what it had.
    gui.onForm("interakceF", [](QWidget* w) { static_cast<TinterakceF*>(w)->zpetBtnClick(); });
    sendClick(tactics->interakceBtn, QPoint(5, 5));
    // The second visit ends by the way back, so the earlier substitution is neither lost nor
    // counted twice.
    EXPECT_EQ(session.substitutionCount[1], 1);
    EXPECT_EQ(tactics->pokrBtn->caption(), "Potvrdit");
    delete tactics;
}

}  // namespace
}  // namespace kvr
