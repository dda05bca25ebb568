/*
 * Exercises the main window and the services around it: back clicks, modal counting, the
 * single-instance lock, shortcuts, full screen, screenshots, and closing. Many tests call
 * handleShortcut directly, where the last argument marks a key repeat and the result tells whether
 * the key was used up. Handlers, hooks, forms, folders and the world are shared by the whole
 * program. Tests that install lambdas capturing their own locals therefore remove them before they
 * end, and world flags are put back by hand.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <stdexcept>

#include "core/error.h"
#include "support/gui_driver.h"
#include "support/temp_folder.h"
#include "ui/controls/menu_button.h"
#include "ui/frame/app_errors.h"
#include "ui/frame/back_navigation.h"
#include "ui/frame/forms.h"
#include "ui/frame/frame_hooks.h"
#include "ui/frame/master_form.h"
#include "ui/frame/modal.h"
#include "ui/frame/plain_message.h"
#include "ui/frame/single_instance.h"
#include "world/program_folders.h"
#include "world/scripted_ui_port.h"
#include "world/world_state.h"

namespace kvr::test {

TEST(BackNavigation, RightClickRunsTheHandlerOfTheScreenClicked) {
    TMasterForm frame;
    QWidget a(frame.contentPanel()), b(frame.contentPanel());
    a.setGeometry(0, 0, 400, 300);
    b.setGeometry(500, 0, 400, 300);
    QLabel insideB("x", &b);
    insideB.setGeometry(10, 10, 100, 30);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));

    std::vector<std::string> calls;
    QObject* sender = nullptr;
    // The sender is kept to check below that a handler receives the frame, not the widget that was
    // clicked.
    registerBackHandler(&a, [&](QObject* s) { calls.push_back("a"), sender = s; });
    registerBackHandler(&b, [&](QObject*) { calls.push_back("b"); });
    registerBackHandler(&a, [&](QObject*) { calls.push_back("a2"); });  // first handler stays

    // The click lands on a label inside b, yet b's handler has to run: a screen answers for the
    // widgets it contains.
    QTest::mouseClick(&insideB, Qt::RightButton);
    QTest::mouseClick(&a, Qt::RightButton);
    QTest::mouseClick(&insideB, Qt::LeftButton);           // left clicks are not back clicks
    QTest::mouseClick(frame.titleBar(), Qt::RightButton);  // outside every screen
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(sender, &frame);

    unregisterBackHandler(&a);
    QTest::mouseClick(&a, Qt::RightButton);
    // The whole double click counts as one way back, which gives the third and last "b" in the
    // list.
    QTest::mouseDClick(&insideB, Qt::RightButton);
    unregisterBackHandler(&b);
    unregisterBackHandler(&b);  // not registered: nothing changes
    QTest::mouseClick(&insideB, Qt::RightButton);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a", "b"}));
    // The registry outlives the test and the handlers refer to its locals, so none may be left
    // behind.
    EXPECT_EQ(backHandlerCount(), 0);
}

TEST(BackNavigation, OlderRegistrationWinsAndDeadScreensAreSkipped) {
    TMasterForm frame;
    QWidget outer(frame.contentPanel());
    auto* inner = new QWidget(&outer);
    std::vector<int> calls;
    registerBackHandler(&outer, [&](QObject*) { calls.push_back(1); });
    registerBackHandler(inner, [&](QObject*) { calls.push_back(2); });
    // Both screens contain the clicked widget. The outer one was registered first, so it alone is
    // called, although the inner one is nearer.
    EXPECT_TRUE(dispatchBackClick(inner));
    EXPECT_EQ(calls, std::vector<int>{1});
    delete inner;  // gone without unregistering
    // Deleting a screen leaves its entry in the registry; the next dispatch is what drops it. That
    // click is on the content panel, which lies outside the outer screen, so no handler runs and
    // the count still falls from 2 to 1.
    EXPECT_EQ(backHandlerCount(), 2);
    EXPECT_FALSE(dispatchBackClick(frame.contentPanel()));
    EXPECT_EQ(backHandlerCount(), 1);
    unregisterBackHandler(&outer);
}

TEST(Modal, CounterStaysBalancedWhenADialogThrows) {
    TMasterForm frame;
    ASSERT_EQ(modalCounter, 0);
    auto dialog = [&] {
        // Two scopes are open when the error is thrown. Unwinding ends both, so the counter goes
        // from 2 back to 0 and the content panel is enabled again without a call in the dialog.
        ModalScope outer;
        EXPECT_FALSE(frame.contentPanel()->isEnabled());
        ModalScope inner;
        EXPECT_EQ(modalCounter, 2);
        throw Error("dialog failed");
    };
    EXPECT_THROW(dialog(), Error);
    EXPECT_EQ(modalCounter, 0);
    EXPECT_TRUE(frame.contentPanel()->isEnabled());
    endModal();  // an extra end never drives it negative
    EXPECT_EQ(modalCounter, 0);
}

TEST(Modal, BeginModalCentresTheDialogOnTheFrame) {
    TMasterForm frame;
    frame.move(100, 50);
    QWidget dialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    // The odd sizes pin the rounding: 481 / 2 gives 240 and 235 / 2 gives 117. For a frame of 1280
    // x 742 at (100, 50) the dialog stands at (500, 304).
    dialog.resize(481, 235);
    beginModal(&dialog);
    const QRect f = frame.frameGeometry();
    EXPECT_EQ(dialog.pos(), QPoint(f.left() + f.width() / 2 - 240, f.top() + f.height() / 2 - 117));
    // beginModal was called without a scope, so its end has to be called by hand or later tests
    // would start with a raised counter.
    endModal();
}

TEST(SingleInstance, SecondInstanceDefersToTheFirst) {
    // The process number in the name keeps test runs going on at the same time from taking each
    // other's lock.
    const QString name = "KELVORA_TEST_" + QString::number(QCoreApplication::applicationPid());
    auto first = std::make_unique<SingleInstance>(name);
    ASSERT_TRUE(first->acquire());
    QSignalSpy raised(first.get(), &SingleInstance::activationRequested);

    SingleInstance second(name);
    EXPECT_FALSE(second.acquire());
    // The refused copy also wakes the first one. The signal arrives through the event loop, hence
    // the wait instead of a direct check.
    EXPECT_TRUE(raised.wait(2000));
    EXPECT_FALSE(second.isPrimary());

    // The second copy still exists at this point but holds nothing, so the end of the first is
    // enough for a third to become primary.
    first.reset();  // the first copy ends
    SingleInstance third(name);
    EXPECT_TRUE(third.acquire());
}

TEST(SingleInstance, StaleLockOfACrashedRunDoesNotBlock) {
    const QString name = "KELVORA_STALE_" + QString::number(QCoreApplication::applicationPid());
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // The lock has to lie where SingleInstance looks for it, and the runtime folder can be empty
    // on some systems.
    if (dir.isEmpty()) dir = QDir::tempPath();
    // A lock file naming a process that no longer exists, as a crash leaves it.
    QFile lock(dir + "/" + SingleInstance::userScopedName(name) + ".lock");
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // The host is this machine's own name, because a process number can be checked only on the
    // machine it belongs to.
    lock.write("999999\nkvr_gui_tests\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    // Closing writes the buffered text out, so that acquire() finds the finished file.
    lock.close();
    SingleInstance next(name);
    EXPECT_TRUE(next.acquire());
}

TEST(Frame, LayoutAndTitleBarStates) {
    TMasterForm frame;
    EXPECT_EQ(frame.size(), QSize(1280, 742));
    // The title bar takes the top 22 pixels and the content the other 720, 742 together. Hiding
    // the bar moves the content to the top and shortens the window by the same 22.
    EXPECT_EQ(frame.contentPanel()->geometry(), QRect(0, 22, 1280, 720));
    EXPECT_EQ(frame.titleCaption(), "  KELVORA 1.0");
    frame.HideToolbar();
    EXPECT_EQ(frame.size(), QSize(1280, 720));
    EXPECT_EQ(frame.contentPanel()->pos(), QPoint(0, 0));
    EXPECT_FALSE(frame.mask().contains(QPoint(2, 2)));    // rounded corner cut
    EXPECT_FALSE(frame.mask().contains(QPoint(640, 1)));  // border strip
    EXPECT_TRUE(frame.mask().contains(QPoint(640, 360)));
    EXPECT_TRUE(frame.mask().contains(QPoint(17, 2)));  // past the corner columns
    frame.ShowToolbar();
    EXPECT_EQ(frame.size(), QSize(1280, 742));
    // An empty mask means the window is not cut at all, so the rounded corners go when the bar
    // comes back.
    EXPECT_TRUE(frame.mask().isEmpty());
}

TEST(Frame, CtrlMTogglesOncePerPressAndTabIsSwallowed) {
    TMasterForm frame;
    // The result says the key was used up. A repeat of the held key returns false and leaves the
    // bar as it is.
    EXPECT_TRUE(frame.handleShortcut(Qt::Key_M, Qt::ControlModifier, false));
    EXPECT_FALSE(frame.titleBarShown());
    EXPECT_FALSE(frame.handleShortcut(Qt::Key_M, Qt::ControlModifier, true));  // held: no second toggle
    EXPECT_FALSE(frame.titleBarShown());
    frame.handleShortcut(Qt::Key_Control, Qt::ControlModifier, false);  // another key clears the latch
    EXPECT_TRUE(frame.handleShortcut(Qt::Key_M, Qt::ControlModifier, false));
    EXPECT_TRUE(frame.titleBarShown());
    EXPECT_TRUE(frame.handleShortcut(Qt::Key_Tab, Qt::NoModifier, false));
    EXPECT_FALSE(frame.handleShortcut(Qt::Key_A, Qt::NoModifier, false));
}

TEST(Frame, QuickSaveOnceWhileHeldAndOnlyOnTheMainScreen) {
    TMasterForm frame;
    QWidget mainScreen(frame.contentPanel());
    // The save shortcut looks at this form to tell whether the main screen is up, so a plain
    // widget shown or hidden is enough to play both situations.
    forms().hlmenuf = &mainScreen;
    int saves = 0;
    frameHooks().saveGame = [&](const std::string& path) {
        ++saves;
        EXPECT_NE(path.find("savegames/quicksave.svc"), std::string::npos);
        return true;
    };
    frame.show();
    mainScreen.hide();
    frame.handleShortcut(Qt::Key_S, Qt::ControlModifier, false);
    EXPECT_EQ(saves, 0);  // the title screen is up: nothing to save
    frame.handleShortcut(Qt::Key_Control, Qt::ControlModifier, false);
    mainScreen.show();
    frame.handleShortcut(Qt::Key_S, Qt::ControlModifier, false);
    frame.handleShortcut(Qt::Key_S, Qt::ControlModifier, true);
    EXPECT_EQ(saves, 1);
    // Another key comes between the presses, as in the Ctrl+M test, so the next Ctrl+S is a new
    // press and the count goes from 1 to 2.
    frame.handleShortcut(Qt::Key_Control, Qt::ControlModifier, false);
    frame.handleShortcut(Qt::Key_S, Qt::ControlModifier, false);
    EXPECT_EQ(saves, 2);
    // The hook counts into a local variable and must not stay installed after the test.
    frameHooks() = FrameHooks{};
}

TEST(Frame, ArrowKeysAtMostEveryHundredMilliseconds) {
    TMasterForm frame;
    std::vector<bool> calls;
    EXPECT_FALSE(frame.handleShortcut(Qt::Key_Left, Qt::NoModifier, false));  // off
    frame.setArrowKeysCallback([&](bool left) { calls.push_back(left); });
    frame.handleShortcut(Qt::Key_Left, Qt::NoModifier, false);
    // This press follows at once and is dropped although it is the other arrow: both keys share
    // one time limit. After 120 ms, beyond the limit of 100, the same key gets through.
    frame.handleShortcut(Qt::Key_Right, Qt::NoModifier, false);
    EXPECT_EQ(calls, std::vector<bool>{true});
    QTest::qWait(120);
    frame.handleShortcut(Qt::Key_Right, Qt::NoModifier, false);
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    frame.clearArrowKeysCallback();
}

TEST(Frame, ScreenshotNameAndPicture) {
    // Month, day and time are padded to two digits, so 5 March, 14:32:07 becomes 03-05-143207.
    EXPECT_EQ(TMasterForm::screenshotFileName(QDateTime(QDate(2024, 3, 5), QTime(14, 32, 7))),
              "screenshot_2024-03-05-143207.jpg");
    TMasterForm frame;
    const QImage shot = frame.MakeScreenshot();
    // The picture has the size of the content panel: the 22 pixels of the title bar are not in it.
    EXPECT_EQ(shot.size(), QSize(1280, 720));
    TempFolder dir;
    TMasterForm::BMPtoJPGStream(shot, QString::fromStdString(dir.file("a.jpg")));
    EXPECT_EQ(QImage(QString::fromStdString(dir.file("a.jpg"))).size(), QSize(1280, 720));
    // A missing folder is not created; the failure to write comes out as an Error.
    EXPECT_THROW(TMasterForm::BMPtoJPGStream(shot, QString::fromStdString(dir.file("missing/a.jpg"))), Error);
}

TEST(Frame, ClosingDuringAGameAsksAndNeKeepsItRunning) {
    TMasterForm frame;
    frame.show();
    world().gameInProgress = true;
    {
        ScopedScriptedPort port;
        port.answers = {"Ne"};
        EXPECT_FALSE(frame.close());
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_EQ(port.boxes[0].title, "Ukončit hru");
        // After "Ne" the question must no longer count as open, and the next close asks again and
        // gets "Ano".
        EXPECT_FALSE(frame.closeQuestionOpen());

        port.answers = {"Ano"};
        EXPECT_TRUE(frame.close());
    }
    // The world is shared, and a flag left set would make later tests that close a frame ask the
    // question.
    world().gameInProgress = false;
}

TEST(Frame, WindowActionsRefuseWhileModal) {
    TMasterForm frame;
    ScopedScriptedPort port;
    // No game is running, so without this scope the close below would succeed. The empty list of
    // boxes shows that hiding the bar is refused before its question is asked.
    ModalScope modal;
    frame.hidebarClick();
    frame.maxClick();
    EXPECT_TRUE(port.boxes.empty());
    EXPECT_FALSE(frame.close());
}

TEST(Frame, QuickLoadOnlyOnTheTitleScreenAndOncePerRun) {
    TempFolder dir;
    const ProgramFolders saved = programFolders();
    programFolders().userFolder = dir.folder();
    TMasterForm frame;
    frame.show();
    std::vector<std::string> loads;
    bool loadSucceeds = false;
    frameHooks().loadSavedGame = [&](const std::string& path) {
        // The path is noted before the result is given, so refused loads are counted as well.
        loads.push_back(path);
        return loadSucceeds;
    };
    frame.handleShortcut(Qt::Key_L, Qt::ControlModifier, false);  // no quick save yet
    EXPECT_TRUE(loads.empty());
    EXPECT_FALSE(frame.quickLoadDone());
    QDir().mkdir(QString::fromStdString(dir.file("savegames")));
    // An empty file is enough, as the hook stands in for the real loading and only the file's
    // presence matters.
    QFile(QString::fromStdString(dir.file("savegames/quicksave.svc"))).open(QIODevice::WriteOnly);
    frame.handleShortcut(Qt::Key_L, Qt::ControlModifier, false);  // refused: the title screen stays usable
    EXPECT_FALSE(frame.quickLoadDone());
    loadSucceeds = true;
    frame.handleShortcut(Qt::Key_L, Qt::ControlModifier, false);
    frame.handleShortcut(Qt::Key_L, Qt::ControlModifier, false);
    // Of the four presses the first finds no file, the second is refused, the third loads and the
    // fourth is ignored because a load has succeeded. The hook therefore ran twice.
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[1], dir.file("savegames/quicksave.svc"));
    frameHooks() = FrameHooks{};
    programFolders() = saved;
}

TEST(Frame, FullScreenAndTheReportsWayBack) {
    TMasterForm frame;
    frame.show();
    frame.enterFullscreen();
    EXPECT_TRUE(frame.fullscreenMode());
    EXPECT_FALSE(frame.titleBarShown());
    EXPECT_FALSE(frame.handleShortcut(Qt::Key_M, Qt::ControlModifier, false));  // no title bar in full screen
    // Adding the report fields takes the frame out of full screen by itself and leaves it 502 high
    // instead of 742.
    addCrashReportFields("report", "message");
    EXPECT_FALSE(frame.fullscreenMode());
    EXPECT_TRUE(frame.titleBarShown());
    EXPECT_EQ(frame.size(), QSize(1280, 502));

    // Full screen is entered from the lower report layout this time, yet Escape has to bring back
    // the full 742 and the content below the title bar.
    frame.enterFullscreen();
    EXPECT_TRUE(frame.handleShortcut(Qt::Key_Escape, Qt::NoModifier, false));
    EXPECT_FALSE(frame.fullscreenMode());
    EXPECT_EQ(frame.size(), QSize(1280, 742));
    EXPECT_EQ(frame.contentPanel()->pos(), QPoint(0, 22));
}

TEST(Frame, EscStopsABatchSimulation) {
    TMasterForm frame;
    // While a simulation runs, Escape asks it to stop. Only a flag is set here, and the test has
    // to clear both flags because they belong to the shared world.
    world().simulationMode = true;
    EXPECT_TRUE(frame.handleShortcut(Qt::Key_Escape, Qt::NoModifier, false));
    EXPECT_TRUE(world().stopSimulationRequested);
    world().simulationMode = false;
    world().stopSimulationRequested = false;
}

// The first click of a double click opens a screen whose button lies under the mouse: the second
// click must not press it. A real double click on one button still reaches that button.
TEST(Frame, TheSecondClickOfADoubleClickDoesNotPressWhatTheFirstOpened) {
    TMasterForm frame;
    auto* first = new TMenuButton(frame.contentPanel());
    auto* second = new TMenuButton(frame.contentPanel());
    // Both buttons get the same rectangle, so the one that appears lies exactly under the mouse.
    for (TMenuButton* b : {first, second}) b->setGeometry(100, 100, 120, 38);
    second->hide();
    int firstClicks = 0, secondClicks = 0;
    QObject::connect(first, &TLabelBase::clicked, [&] {
        ++firstClicks;
        first->hide();
        second->show();
    });
    QObject::connect(second, &TLabelBase::clicked, [&] { ++secondClicks; });
    frame.show();
    // The events are sent one by one to a chosen widget, which gives the exact order of a double
    // click: press, release, double-click event, release. The double-click event stands where a
    // second press would be.
    auto send = [](QWidget* w, QEvent::Type type) {
        QMouseEvent e(type, QPointF(10, 10), w->mapToGlobal(QPointF(10, 10)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    send(first, QEvent::MouseButtonPress);
    send(first, QEvent::MouseButtonRelease);
    ASSERT_EQ(firstClicks, 1);
    // The new button gets a double-click event without having had the first press, so it must not
    // count it, nor the release after it.
    send(second, QEvent::MouseButtonDblClick);
    send(second, QEvent::MouseButtonRelease);
    EXPECT_EQ(secondClicks, 0);
    // A later plain click works, and so does a double click on the button itself.
    send(second, QEvent::MouseButtonPress);
    send(second, QEvent::MouseButtonRelease);
    // Here the button itself had the press and release before, so the double click counts: one
    // click from the plain pair and one from this, 2 in all.
    send(second, QEvent::MouseButtonDblClick);
    send(second, QEvent::MouseButtonRelease);
    EXPECT_EQ(secondClicks, 2);
}

}  // namespace kvr::test

namespace kvr::test {

// What the player reads in the screenshot dialog is Czech: the game's own texts and Qt's.
TEST(Frame, ScreenshotDialogSpeaksCzech) {
    TempFolder dir("shots");
    const ProgramFolders saved = programFolders();
    programFolders().userFolder = dir.folder();
    TMasterForm frame;
    frame.show();
    GuiDriver gui;
    QStringList texts;
    // The handler is set before the click, because screenshotClick returns only when the dialog
    // has closed, and it is the handler that closes it.
    gui.onForm("QFileDialog", [&](QWidget* w) {
        auto* dialog = static_cast<QFileDialog*>(w);
        texts << dialog->windowTitle() << dialog->nameFilters();
        // These are the names Qt gives the labels in its own dialog. The "&" that marks a shortcut
        // letter is taken out, so that only the words are compared.
        for (const char* name : {"fileNameLabel", "fileTypeLabel", "lookInLabel"})
            if (auto* label = dialog->findChild<QLabel*>(name)) texts << label->text().remove('&');
        for (QPushButton* b : dialog->findChild<QDialogButtonBox*>()->findChildren<QPushButton*>())
            texts << b->text().remove('&');
        // accept() is protected in QFileDialog, so it is called by name as a slot.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    frame.screenshotClick();
    EXPECT_EQ(texts, (QStringList{"Uložit snímek obrazovky", "Obrázek JPEG (*.jpg)",
                                  "Název souboru:", "Soubory typu:", "Hledat v:", "Uložit", "Zrušit"}));
    // Accepted with the proposed name: the picture is in the user folder's "screenshots".
    const QStringList shots =
        QDir(QString::fromStdString(dir.file("screenshots"))).entryList({"screenshot_*.jpg"});
    // One file proves that accepting saved the picture, and that the "screenshots" folder was
    // there to take it though the test never made it.
    ASSERT_EQ(shots.size(), 1);
    EXPECT_EQ(QImage(QString::fromStdString(dir.file("screenshots/")) + shots[0]).size(), QSize(1280, 720));
    programFolders() = saved;
}

}  // namespace kvr::test
