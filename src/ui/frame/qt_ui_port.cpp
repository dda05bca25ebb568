#include "ui/frame/qt_ui_port.h"

#include "squad/screens/team_screen.h"
#include "ui/frame/message_box.h"

namespace kvr {

std::string QtUiPort::messageBox(const Ttym* team, int playerSlot, const std::string& title,
                                 const std::string& text, const std::string& button1,
                                 const std::string& button2, const std::string& button3) {
    return runMessageBox(team, playerSlot, title, text, button1, button2, button3);
}

bool QtUiPort::showTeamScreen(Ttym& team, const TeamScreenRequest& request) {
    return runTeamScreen(team, request);
}

}  // namespace kvr
