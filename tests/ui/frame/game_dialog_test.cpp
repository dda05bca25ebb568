// Every small dialog of the game, in one table: it opens inside the frame as a modal dialog with
// its chrome and a back handler, refuses every close but its own, and the back gesture cancels.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <memory>

#include "competitions/screens/hidden_competitions_screen.h"
#include "market/screens/amount_keypad.h"
#include "market/screens/contract_dialog.h"
#include "market/screens/exchange_dialog.h"
#include "market/screens/stadium_dialog.h"
#include "market/screens/youth_dialog.h"
#include "squad/screens/loan_offers_dialog.h"
#include "squad/screens/loan_terms_dialog.h"
#include "support/gui_driver.h"
#include "support/sample_world.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/menu_button.h"
#include "ui/frame/back_navigation.h"
#include "ui/frame/forms.h"
#include "ui/frame/game_dialog.h"
#include "ui/frame/master_form.h"
#include "ui/frame/modal.h"
#include "ui/pictures/picture_cache.h"

namespace kvr::test {

namespace {

// Runs each dialog of a table through the same checks: opened by runModal over a shown frame, it
// has to refuse the window's close and end on a right click. A row supplies the object name to
// wait for, a factory and a predicate on the answer left behind. The checks inside the open dialog
// sit in a callback registered with GuiDriver beforehand, because runModal returns only once the
// dialog is done; the clean-up is checked after that. A second test covers the stadium dialog's
// own background picture.
struct DialogCase {
    // Also becomes the test's name suffix, so it has to be unique in the table and made of
    // letters, digits and underscores.
    const char* name;  // the form's object name
    // A factory, not a ready dialog: the table is filled during static initialization, and Qt
    // widgets can't be created before the QApplication exists.
    std::function<std::unique_ptr<TGameDialog>()> make;
    // Whether the dialog's answer is its cancelled one.
    std::function<bool(TGameDialog*)> cancelled;
};

// One row per dialog; other dialogs add theirs at the end.
const DialogCase kDialogs[] = {
    {"castkaf",
     [] {
         auto d = std::make_unique<Tcastkaf>();
         // Starts at a value other than -1, so the row's check passes only if cancelling writes
         // -1.
         d->amount = 1500;
         return std::unique_ptr<TGameDialog>(std::move(d));
     },
     [](TGameDialog* d) { return static_cast<Tcastkaf*>(d)->amount == -1; }},
    {"smlouvaf",
     [] {
         auto d = std::make_unique<Tsmlouvaf>();
         d->request = {"Jan ,Novák", "Z", 30, 35, 3, 800, "koupe"};
         d->answer = {2, 700};
         return std::unique_ptr<TGameDialog>(std::move(d));
     },
     [](TGameDialog* d) { return static_cast<Tsmlouvaf*>(d)->answer.offerYears == 0; }},
    {"vymenf", [] { return std::unique_ptr<TGameDialog>(std::make_unique<Tvymenf>()); },
     [](TGameDialog* d) { return !static_cast<Tvymenf*>(d)->offerFiled; }},
    // Its changes take effect at once: there is nothing to cancel.
    {"hideCupsF", [] { return std::unique_ptr<TGameDialog>(std::make_unique<ThideCupsF>()); },
     [](TGameDialog*) { return true; }},
    {"stadionf",
     [] {
         auto d = std::make_unique<Tstadionf>();
         d->team.capacity = 8000;
         d->team.pitch = d->team.facilities = 3;
         return std::unique_ptr<TGameDialog>(std::move(d));
     },
     [](TGameDialog* d) { return static_cast<Tstadionf*>(d)->team.stadiumFund == 0; }},
    {"dorostf",
     [] {
         auto d = std::make_unique<Tdorostf>();
         d->matchesOffered = 2;
         return std::unique_ptr<TGameDialog>(std::move(d));
     },
     [](TGameDialog* d) { return static_cast<Tdorostf*>(d)->matches == 0; }},
    {"hostnabf",
     [] {
         auto d = std::make_unique<Thostnabf>();
         // One offer is listed, so selected == -1 means that it was there and was not taken.
         d->offers = {{0, 80, 10, 50000}};
         return std::unique_ptr<TGameDialog>(std::move(d));
     },
     [](TGameDialog* d) { return static_cast<Thostnabf*>(d)->selected == -1; }},
    {"hostf",
     [] {
         auto d = std::make_unique<Thostf>();
         d->lengths = {"10", "15"};
         return std::unique_ptr<TGameDialog>(std::move(d));
     },
     [](TGameDialog* d) { return static_cast<Thostf*>(d)->result.length == -1; }},
};

class GameDialogs : public ::testing::TestWithParam<DialogCase> {};

}  // namespace

TEST_P(GameDialogs, OpenInsideTheFrameRefuseOtherClosesAndCancelByTheBackGesture) {
    const DialogCase& c = GetParam();
    TMasterForm frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    installFrameInputFilter();
    std::unique_ptr<TGameDialog> dialog = c.make();
    // Counted after the dialog is built, so the one extra handler expected below has to come from
    // running it.
    const int handlersBefore = backHandlerCount();

    GuiDriver gui;
    // An ASSERT in the lambda leaves only the lambda, and a callback that never ran reports
    // nothing; this flag shows that it got a dialog of the right type.
    bool checked = false;
    gui.onForm(c.name, [&](QWidget* w) {
        auto* d = qobject_cast<TGameDialog*>(w);
        ASSERT_NE(d, nullptr);
        checked = true;
        EXPECT_TRUE(frame.frameGeometry().contains(d->frameGeometry()));
        EXPECT_EQ(modalCounter, 1);
        EXPECT_FALSE(frame.contentPanel()->isEnabled());
        EXPECT_EQ(backHandlerCount(), handlersBefore + 1);
        ASSERT_NE(d->chrome(), nullptr);
        QWidget* pozadi = d->chrome()->findByName("pozadi");
        ASSERT_NE(pozadi, nullptr);
        EXPECT_EQ(d->windowTitle(), d->title());

        // The window system's close is refused without a word.
        EXPECT_FALSE(d->close());
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(d->finished());

        // The back gesture, made on the background near its corner; it ends the dialog and lets
        // runModal return.
        QTest::mouseClick(pozadi, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    });
    dialog->runModal();
    EXPECT_TRUE(checked);
    EXPECT_TRUE(dialog->finished());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(c.cancelled(dialog.get()));
    EXPECT_EQ(modalCounter, 0);
    EXPECT_TRUE(frame.contentPanel()->isEnabled());
    EXPECT_EQ(backHandlerCount(), handlersBefore);
    // The chrome is gone once the dialog closes, so pointers into it, such as pozadi, must not be
    // used past runModal.
    EXPECT_EQ(dialog->chrome(), nullptr);
}

// The stadium dialog shows its own picture where the other dialogs show the shared one.
TEST(StadiumDialog, ShowsTheStadiumPictureOverTheSharedBackground) {
    ASSERT_EQ(loadProgramPictures(sampleWorld()), "");
    // Destructors run in reverse order, so the cache is emptied after the dialog and the frame are
    // gone, even when an ASSERT returns early.
    struct Forget {
        ~Forget() { clearPictureCache(); }
    } forget;
    TMasterForm frame;
    frame.show();
    Tstadionf dialog;
    dialog.team.capacity = 8000;
    dialog.team.pitch = dialog.team.facilities = 3;
    GuiDriver gui;
    bool checked = false;
    gui.onForm("stadionf", [&](QWidget*) {
        checked = true;
        ASSERT_FALSE(dialog.pozadi->picture().isNull());
        // Compared as images, which checks the pixels and not just that both pictures exist.
        EXPECT_EQ(dialog.pozadi->picture().toImage(), getBackground("stadion").toImage());
        QWidget* shared = dialog.chrome()->findByName("pozadi");
        ASSERT_NE(shared, nullptr);
        EXPECT_EQ(dialog.pozadi->geometry(), shared->geometry());
        // Free corners of the client area, away from the labels and buttons.
        for (const QPoint at : {QPoint(8, 420), QPoint(310, 150), QPoint(380, 380)})
            EXPECT_EQ(dialog.childAt(at), dialog.pozadi) << at.x() << "," << at.y();
        // Emits the signal directly instead of clicking; this is what ends the dialog here.
        Q_EMIT dialog.zpetBtn->clicked();
    });
    dialog.runModal();
    EXPECT_TRUE(checked);
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, GameDialogs, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<DialogCase>& i) {
                             // Replaces the numeric suffix: the first row's test ends in
                             // "/castkaf" instead of "/0".
                             return std::string(i.param.name);
                         });

}  // namespace kvr::test
