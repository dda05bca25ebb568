// Where the frame window stands on the display, as the player sees it: on the primary screen of
// 1280 x 800 and on the second screen of 1024 x 600, smaller than the window (tests/support/gui_main).
// A move of the shown frame goes through the platform and comes back as the platform's move event,
// as a window manager's move does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <functional>

#include "ui/frame/master_form.h"

namespace kvr::test {
namespace {

struct PlacementCase {
    const char* name;
    bool smallScreen;
    std::function<void(TMasterForm&, QPoint screenOrigin)> act;  // after the frame is shown
    QRect expected;                                              // the frame's place afterwards
};

void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// The player drags the frame partly off the display and lets go; the drag is over.
void dragOffByPlayer(TMasterForm& f, QPoint screenOrigin) {
    f.playerDragStarted();
    f.move(screenOrigin + QPoint(-384, -106));
    settle();
    QTest::mouseRelease(f.contentPanel(), Qt::LeftButton, {}, QPoint(900, 300));
    QTRY_VERIFY(!f.playerDragging());
}

// The window manager moves the frame for the player in four steps, the program seeing neither his
// press nor his keys: its Alt+drag with the key held, or its keyboard move, which carries the pointer
// along with the window. Each step stays where the manager put it.
void managersDrag(TMasterForm& f, QPoint to, bool altHeld) {
    const QPoint from = f.pos(), grip(640, 11);  // the pointer on the title bar
    QCursor::setPos(from + grip);
    settle();
    if (altHeld) QTest::keyPress(f.windowHandle(), Qt::Key_Alt, Qt::AltModifier);
    for (int step = 1; step <= 4; ++step) {
        const QPoint at = from + (to - from) * step / 4;
        if (!altHeld) QCursor::setPos(at + grip);
        f.move(at);
        settle();
        EXPECT_EQ(f.pos(), at) << "step " << step;
    }
    if (altHeld) QTest::keyRelease(f.windowHandle(), Qt::Key_Alt, Qt::NoModifier);
}

// A window manager puts the frame off the display again after each pull-back.
void managerInsists(TMasterForm& f, QPoint off) {
    f.move(off);
    settle();
    EXPECT_EQ(f.pos(), QPoint(0, 0)) << "the first move is answered";
    f.move(off);
    settle();
    EXPECT_EQ(f.pos(), off) << "an undone pull-back is not repeated";
}

const PlacementCase kCases[] = {
    {"ShownCentred", false, nullptr, {0, 29, 1280, 742}},
    {"ShownOnSmallScreenWithTitleBarOnIt", true, nullptr, {1280, 0, 1280, 742}},
    {"MovedOffByWindowManager",
     false,
     [](TMasterForm& f, QPoint o) { f.move(o + QPoint(-384, -106)); },
     {0, 0, 1280, 742}},
    {"MovedOffSmallScreen",
     true,
     [](TMasterForm& f, QPoint o) { f.move(o + QPoint(-384, -106)); },
     {1280, 0, 1280, 742}},
    {"MovedPastBottomRightBackAsFarAsItStuckOut",
     false,
     [](TMasterForm& f, QPoint o) { f.move(o + QPoint(300, 200)); },
     {0, 58, 1280, 742}},
    {"BackFromFullScreen",
     false,
     [](TMasterForm& f, QPoint) {
         f.enterFullscreen();
         f.leaveFullscreen();
     },
     {0, 29, 1280, 742}},
    {"BackFromFullScreenOnSmallScreen",
     true,
     [](TMasterForm& f, QPoint) {
         f.enterFullscreen();
         f.leaveFullscreen();
     },
     {1280, 0, 1280, 742}},
    {"CrashReportAfterFullScreen",
     false,
     [](TMasterForm& f, QPoint) {
         f.enterFullscreen();
         f.leaveFullscreenForReport();
     },
     {0, 149, 1280, 502}},
    {"CrashReportAfterFullScreenOnSmallScreen",
     true,
     [](TMasterForm& f, QPoint) {
         f.enterFullscreen();
         f.leaveFullscreenForReport();
     },
     {1280, 49, 1280, 502}},
    {"TitleBarShownAgainAtBottom",
     false,
     [](TMasterForm& f, QPoint o) {
         f.HideToolbar();
         f.move(o + QPoint(0, 80));
         settle();
         f.ShowToolbar();
     },
     {0, 58, 1280, 742}},
    {"AltDragByWindowManagerStays",
     false,
     [](TMasterForm& f, QPoint o) { managersDrag(f, o + QPoint(-384, -106), true); },
     {-384, -106, 1280, 742}},
    {"KeyboardMoveByWindowManagerStays",
     false,
     [](TMasterForm& f, QPoint o) { managersDrag(f, o + QPoint(-384, -106), false); },
     {-384, -106, 1280, 742}},
    {"MovedOffByTheSystemAfterManagersDragEnded",
     false,
     [](TMasterForm& f, QPoint o) {
         managersDrag(f, o + QPoint(-384, -106), true);
         QTRY_VERIFY(!f.playerDragging());
         f.move(o + QPoint(-300, -50));
     },
     {0, 0, 1280, 742}},
    // Not answered again a second later either, nor while the game runs.
    {"WindowManagerUndoingThePullBackKeepsItsPlace",
     false,
     [](TMasterForm& f, QPoint o) {
         managerInsists(f, o + QPoint(-384, -106));
         QTest::qWait(1100);
         f.move(o + QPoint(-200, -60));
     },
     {-200, -60, 1280, 742}},
    {"InsistingManagerAnsweredAgainAfterTheAreaChanged",
     false,
     [](TMasterForm& f, QPoint o) {
         managerInsists(f, o + QPoint(-384, -106));
         Q_EMIT f.screen()->availableGeometryChanged(f.screen()->availableGeometry());
         f.move(o + QPoint(-200, -60));
     },
     {0, 0, 1280, 742}},
    {"WindowManagerThatInsistsIsNotFought",
     false,
     [](TMasterForm& f, QPoint o) {
         for (int i = 0; i < 4; ++i) {
             f.move(o + QPoint(-384, -106));
             settle();
         }
     },
     {-384, -106, 1280, 742}},
    // A window manager may report where the drag took the window only after the button is up.
    {"DraggedOffByPlayerStays",
     false,
     [](TMasterForm& f, QPoint o) {
         f.playerDragStarted();
         QTest::mouseRelease(f.contentPanel(), Qt::LeftButton, {}, QPoint(900, 300));
         f.move(o + QPoint(-384, -106));
     },
     {-384, -106, 1280, 742}},
    {"MovedOffAfterPlayersDragEnded",
     false,
     [](TMasterForm& f, QPoint o) {
         dragOffByPlayer(f, o);
         f.move(o + QPoint(-300, -50));
     },
     {0, 0, 1280, 742}},
    // The available area changes as the platform reports it: a panel comes up along the bottom.
    {"PanelComesUpUnderTheWindow",
     false,
     [](TMasterForm& f, QPoint) {
         Q_EMIT f.screen()->availableGeometryChanged({0, 0, 1280, 760});
     },
     {0, 18, 1280, 742}},
    {"PanelComesUpAfterPlayerDraggedItPartlyOff",
     false,
     [](TMasterForm& f, QPoint o) {
         dragOffByPlayer(f, o);
         Q_EMIT f.screen()->availableGeometryChanged({0, 0, 1280, 760});
     },
     {-384, -106, 1280, 742}},
    // The second screen is unplugged: the platform hands the window to the first where it stood.
    {"ScreenItStoodOnTakenAway",
     true,
     [](TMasterForm& f, QPoint) { f.windowHandle()->setScreen(QGuiApplication::primaryScreen()); },
     {0, 0, 1280, 742}},
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

class FramePlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(FramePlacement, StaysOnTheAvailableArea) {
    const PlacementCase& c = GetParam();
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    QScreen* screen = screens[c.smallScreen ? 1 : 0];
    ASSERT_EQ(screen->availableGeometry(),
              c.smallScreen ? QRect(1280, 0, 1024, 600) : QRect(0, 0, 1280, 800));
    TMasterForm frame;
    frame.move(screen->geometry().topLeft());  // opens on the screen it stands on
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    settle();
    if (c.act) c.act(frame, screen->geometry().topLeft());
    settle();
    EXPECT_EQ(frame.frameGeometry(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FramePlacement, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PlacementCase>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace
}  // namespace kvr::test
