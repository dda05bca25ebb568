/*
 * Carries out the game logic's requests for screens. Most methods pass their arguments to one run
 * function and hand its answer back, while the wait, main and title screens are long-lived forms
 * looked up through forms() on each call, and a missing one is passed over. A wait is a bracket:
 * the bool from beginWaitScreen has to reach the matching endWaitScreen, which closes the screen
 * only if that begin had opened it.
 */
#include "ui/frame/qt_ui_port.h"

#include <QPixmap>
#include <algorithm>

#include "competitions/screens/final_tables_screen.h"
#include "mainscreen/all_or_nothing.h"
#include "mainscreen/screens/main_screen.h"
#include "market/screens/amount_keypad.h"
#include "market/screens/contract_dialog.h"
#include "market/screens/exchange_dialog.h"
#include "match/screens/round_results_screen.h"
#include "season/screens/season_evaluation_screen.h"
#include "squad/screens/loan_offers_dialog.h"
#include "squad/screens/loan_terms_dialog.h"
#include "squad/screens/team_screen.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/progress_bar.h"
#include "ui/frame/forms.h"
#include "ui/frame/message_box.h"
#include "ui/screens/title_screen.h"
#include "ui/screens/wait_screen.h"
#include "world/world_state.h"

namespace kvr {

std::string QtUiPort::messageBox(const Ttym* team, int playerSlot, const std::string& title,
                                 const std::string& text, const std::string& button1,
                                 const std::string& button2, const std::string& button3) {
    return runMessageBox(team, playerSlot, title, text, button1, button2, button3);
}

bool QtUiPort::beginWaitScreen(int mode) {
    Tioform* wait = forms().ioform;
    if (!wait) return false;
    // Taken before show(), or a wait opened here would look like one that was already up and would
    // not be closed at the end.
    const bool wasUp = wait->isVisible();
    if (wasUp) {
        // A wait inside another keeps the outer waitMode; only a save changes the picture.
        if (mode == Tioform::SaveWait) wait->showPicture("wait_save");
    } else {
        wait->waitMode = uint8_t(mode);
        wait->show();
    }
    if (mode != Tioform::ShortWait) {
        wait->bar->setPosition(0);
        wait->bar->show();
    }
    // repaint() draws within the call, so the screen is seen even if the caller goes straight into
    // long work without returning to the event loop.
    wait->repaint();
    return wasUp;
}

void QtUiPort::setWaitProgress(int percent) {
    // Out-of-range values stop at the ends: 130 shows as 100, -5 as 0.
    if (Tioform* wait = forms().ioform) wait->bar->setPosition(std::clamp(percent, 0, 100));
    // The bar let the events run: a handler that failed there ends the press here.
    raiseKeptPressError();
}

void QtUiPort::endWaitScreen(bool wasUp) {
    Tioform* wait = forms().ioform;
    if (!wait || wasUp) return;
    wait->bar->hide();
    // Set before close(), because Qt delivers the close event inside that call.
    waitScreenMayClose = true;
    wait->close();
}

void QtUiPort::showMainGameScreen() {
    QWidget* mainScreen = forms().hlmenuf;
    if (!mainScreen) return;  // the program makes it at start-up
    if (Tmf* title = forms().mf) title->hide();
    // Shown anew it redraws itself; one already up is redrawn.
    if (mainScreen->isVisible())
        refreshMainGameScreen();
    else
        mainScreen->show();
    // show() does not change the stacking order, and a screen already visible may lie under a
    // sibling.
    mainScreen->raise();
}

void QtUiPort::repaintWaitScreen() {
    if (Tioform* wait = forms().ioform) {
        wait->pozadi->repaint();
        wait->repaint();
    }
}

void QtUiPort::refreshMainGameScreen() {
    // The cast gives null for a missing form as well as for one of another type. A hidden screen
    // is skipped because it redraws itself when next shown.
    if (auto* mainScreen = qobject_cast<Thlmenuf*>(forms().hlmenuf.data()))
        if (mainScreen->isVisible()) mainScreen->refreshMainScreen();
}

bool QtUiPort::showTeamScreen(Ttym& team, const TeamScreenRequest& request) {
    return runTeamScreen(team, request);
}

void QtUiPort::showRoundResults(int32_t dayIndex, TCup& cup) {
    const QImage shot = runRoundResults(dayIndex, cup);
    Tioform* wait = forms().ioform;
    if (!wait || shot.isNull()) return;
    wait->pozadi->setPicture(QPixmap::fromImage(shot));
    // The mode is chosen only for a screen about to be shown; one already up just gets the new
    // picture.
    if (wait->isVisible()) return;
    // Without the user's match the day goes on behind the screen's own picture; after it, the wait
    // screen shows its usual look.
    wait->waitMode = world().userNotPlayingToday ? Tioform::KeepPicture : Tioform::ShortWait;
    // While this stays up, a later beginWaitScreen returns true, so its endWaitScreen leaves the
    // screen open.
    wait->show();
}

int32_t QtUiPort::showFinalTables(const std::vector<int32_t>& interestedClubs) {
    return runFinalTables(interestedClubs);
}

int QtUiPort::showSeasonEvaluation(const SeasonEvaluation& evaluation) {
    return runSeasonEvaluation(evaluation);
}

int32_t QtUiPort::askAmount(int32_t preset) {
    return runAmountKeypad(preset);
}

ContractAnswer QtUiPort::offerContract(const ContractRequest& request) {
    return runContractDialog(request);
}

void QtUiPort::showExchangeDialog(const Ttym& otherTeam, int32_t wantedSlot, const Tliga& otherLeague) {
    runExchangeDialog(otherTeam, wantedSlot, otherLeague);
}

int QtUiPort::chooseLoanOffer(const std::vector<LoanOffer>& offers) {
    return runLoanOffersDialog(offers);
}

LoanTerms QtUiPort::askLoanTerms(const std::vector<std::string>& lengths, int64_t currentSalary) {
    return runLoanTermsDialog(lengths, currentSalary);
}

}  // namespace kvr
