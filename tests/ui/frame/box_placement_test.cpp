// Where the boxes and dialogs come up, as the player sees them: each opened in the ways the game
// opens it, in each situation of the frame, is centred on the frame window and inside it below its
// title bar (the GUI driver checks every one as it comes up: expectPlacedOnFrame).
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <functional>
#include <string>

#include "competitions/screens/hidden_competitions_screen.h"
#include "market/screens/amount_keypad.h"
#include "squad/team_screen_rules.h"
#include "support/gui_driver.h"
#include "support/temp_folder.h"
#include "ui/frame/forms.h"
#include "ui/frame/master_form.h"
#include "ui/frame/message_box.h"
#include "ui/frame/modal.h"
#include "ui/frame/plain_message.h"
#include "ui/frame/qt_ui_port.h"
#include "ui/screens/wait_screen.h"
#include "world/program_folders.h"
#include "world/world_state.h"

namespace kvr::test {
namespace {

void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// A lineup with a player of the eleven injured and one of the bench suspended: one box each.
Ttym lineupWithTwoMissing() {
    Ttym team;
    team.name = "Sokol Lipnice";
    for (int slot = 1; slot <= 16; ++slot)
        team.players[size_t(slot)].name = "Hráč ,Číslo" + std::to_string(slot);
    team.players[3].injury = 2;
    team.players[13].unavailable = 1;
    return team;
}

// The ways the game opens a box or a dialog; each returns once it has closed.
struct Opener {
    const char* name;
    std::function<void(TMasterForm&)> open;
};

const Opener kOpeners[] = {
    {"quit question",
     [](TMasterForm& frame) {
         world().gameInProgress = true;
         frame.close();
         world().gameInProgress = false;
     }},
    {"lineup boxes one after another",
     [](TMasterForm&) {
         Ttym team = lineupWithTwoMissing();
         teamScreenMayClose(team, 0, true);
     }},
    {"long text",
     [](TMasterForm&) {
         std::string text;
         for (int i = 0; i < 14; ++i) text += "Dlouhá zpráva o tom, co se stalo ve hře. ";
         showMessageBox("Zpráva", text, "Ano", "Ne");
     }},
    {"keypad",
     [](TMasterForm&) {
         Tcastkaf keypad;
         keypad.runModal();
     }},
    // It takes its size only when it is shown.
    {"programme settings",
     [](TMasterForm&) {
         ThideCupsF dialog;
         dialog.runModal();
     }},
    {"plain message",
     [](TMasterForm&) { showPlainMessage(QMessageBox::Critical, "Chyba", "Něco se nepovedlo."); }},
    {"screenshot dialog", [](TMasterForm& frame) { frame.screenshotClick(); }},
};

struct Situation {
    const char* name;
    bool smallScreen;
    // Brings the frame into the situation and runs the opener there.
    std::function<void(TMasterForm&, Tioform&, GuiDriver&, const std::function<void()>&)> run;
};

// Shown as at start-up, the loading over: the wait screen the frame comes up with is closed.
void shown(TMasterForm& frame) {
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    settle();
    waitScreenMayClose = true;
    if (forms().ioform) forms().ioform->close();
}

const Situation kSituations[] = {
    {"OverTheMainScreen", false,
     [](TMasterForm& frame, Tioform&, GuiDriver&, const std::function<void()>& open) {
         shown(frame);
         open();
     }},
    {"OverTheWaitScreen", false,
     [](TMasterForm& frame, Tioform& wait, GuiDriver&, const std::function<void()>& open) {
         shown(frame);
         wait.show();
         open();
         waitScreenMayClose = true;
         wait.close();
     }},
    {"OverAModalScreen", false,
     [](TMasterForm& frame, Tioform&, GuiDriver& gui, const std::function<void()>& open) {
         shown(frame);
         QWidget screen(frame.contentPanel());
         screen.setObjectName("modalScreen");
         screen.setGeometry(0, 0, 1280, 720);
         gui.onForm("modalScreen", [&](QWidget* w) {
             open();
             w->hide();
         });
         showModal(&screen);
     }},
    // The box comes before the frame has been painted or its events have run.
    {"RightAfterTheFrameIsShown", false,
     [](TMasterForm& frame, Tioform&, GuiDriver&, const std::function<void()>& open) {
         frame.show();
         open();
     }},
    // A window manager has just put the frame a place of its own, off the display: the box comes
    // up before the frame is pulled back, and goes along with it.
    {"WhileTheFrameIsPulledBack", false,
     [](TMasterForm& frame, Tioform&, GuiDriver&, const std::function<void()>& open) {
         shown(frame);
         frame.move(-300, -200);
         open();
     }},
    {"FrameLargerThanTheScreen", true,
     [](TMasterForm& frame, Tioform&, GuiDriver&, const std::function<void()>& open) {
         shown(frame);
         open();
     }},
    {"TitleBarHidden", false,
     [](TMasterForm& frame, Tioform&, GuiDriver&, const std::function<void()>& open) {
         shown(frame);
         frame.HideToolbar();
         open();
     }},
    {"FullScreen", false,
     [](TMasterForm& frame, Tioform&, GuiDriver&, const std::function<void()>& open) {
         shown(frame);
         frame.enterFullscreen();
         settle();
         open();
         frame.leaveFullscreen();
     }},
    // The player has dragged the frame partly off the display: the box stays where he can answer it.
    {"FrameLeftPartlyOffByThePlayer", false,
     [](TMasterForm& frame, Tioform&, GuiDriver&, const std::function<void()>& open) {
         shown(frame);
         frame.playerDragStarted();
         frame.move(-700, 300);
         settle();
         QTest::mouseRelease(frame.contentPanel(), Qt::LeftButton, {}, QPoint(900, 300));
         open();
     }},
};

void PrintTo(const Situation& s, std::ostream* os) {
    *os << s.name;
}

class BoxPlacement : public ::testing::TestWithParam<Situation> {};

}  // namespace

TEST_P(BoxPlacement, EveryBoxAndDialogComesUpCentredOnTheFrame) {
    const Situation& s = GetParam();
    TempFolder user("boxes");
    const ProgramFolders folders = programFolders();
    programFolders().userFolder = user.folder();
    QtUiPort port;
    installUiPort(&port);
    setPlainMessageHandler(nullptr);
    QScreen* screen = QGuiApplication::screens().at(s.smallScreen ? 1 : 0);

    for (const Opener& opener : kOpeners) {
        SCOPED_TRACE(opener.name);
        TMasterForm frame;
        frame.move(screen->geometry().topLeft());
        auto* wait = new Tioform(frame.contentPanel());
        forms().ioform = wait;
        GuiDriver gui;
        gui.setDefaultBoxAnswer("Ne");
        s.run(frame, *wait, gui, [&] { opener.open(frame); });
        EXPECT_FALSE(gui.seen().empty()) << "nothing came up";
        forms().ioform = nullptr;
    }
    installUiPort(nullptr);
    programFolders() = folders;
}

// A window manager that puts a box a place of its own is answered once and keeps the place it
// insists on; a box the player moves (by the manager's Alt+drag here) stays where he takes it, also
// when the frame moves under it.
TEST(BoxPlacement, AManagersPlaceIsAnsweredOnceAndThePlayersMoveStays) {
    TMasterForm frame;
    shown(frame);
    GuiDriver gui;
    gui.onBox("Zpráva", [&](Tzpravaf* box) {
        const QPoint centred = box->pos();
        box->move(20, 30);
        settle();
        EXPECT_EQ(box->pos(), centred);
        box->move(20, 30);
        settle();
        EXPECT_EQ(box->pos(), QPoint(20, 30));
        QTest::keyClick(box, Qt::Key_Return);
    });
    gui.onBox("Zpráva", [&](Tzpravaf* box) {
        const QPoint taken = box->pos() + QPoint(-200, 150);
        QTest::keyPress(box->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
        box->move(taken);
        settle();
        QTest::keyRelease(box->windowHandle(), Qt::Key_Alt, Qt::NoModifier);
        frame.move(frame.pos() + QPoint(0, -20));
        settle();
        EXPECT_EQ(box->pos(), taken);
        QTest::keyClick(box, Qt::Key_Return);
    });
    for (int i = 0; i < 2; ++i) runMessageBox(nullptr, 0, "Zpráva", "Nějaký text zprávy", "OK", "", "");
    EXPECT_EQ(gui.boxTitles().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Situations, BoxPlacement, ::testing::ValuesIn(kSituations),
                         [](const ::testing::TestParamInfo<Situation>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace kvr::test
