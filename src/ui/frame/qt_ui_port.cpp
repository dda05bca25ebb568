#include "ui/frame/qt_ui_port.h"

#include <QPixmap>

#include "match/screens/round_results_screen.h"
#include "squad/screens/team_screen.h"
#include "ui/controls/picture_box.h"
#include "ui/frame/forms.h"
#include "ui/frame/message_box.h"
#include "ui/screens/wait_screen.h"
#include "world/world_state.h"

namespace kvr {

std::string QtUiPort::messageBox(const Ttym* team, int playerSlot, const std::string& title,
                                 const std::string& text, const std::string& button1,
                                 const std::string& button2, const std::string& button3) {
    return runMessageBox(team, playerSlot, title, text, button1, button2, button3);
}

bool QtUiPort::showTeamScreen(Ttym& team, const TeamScreenRequest& request) {
    return runTeamScreen(team, request);
}

void QtUiPort::showRoundResults(int32_t dayIndex, TCup& cup) {
    const QImage shot = runRoundResults(dayIndex, cup);
    Tioform* wait = forms().ioform;
    if (!wait || shot.isNull()) return;
    wait->pozadi->setPicture(QPixmap::fromImage(shot));
    if (wait->isVisible()) return;
    // Without the user's match the day goes on behind the screen's own picture; after it, the wait
    // screen shows its usual look.
    wait->waitMode = world().userNotPlayingToday ? Tioform::KeepPicture : Tioform::ShortWait;
    wait->show();
}

}  // namespace kvr
