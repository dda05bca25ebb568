#pragma once
// A port for tests: answers from a script and records everything shown.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "world/records.h"
#include "world/ui_port.h"

namespace kvr {

class ScriptedUiPort : public UiPort {
  public:
    struct ShownBox {
        std::string title, text, button1, button2, button3;
        int playerSlot = 0;
    };

    // Answers for the next boxes, in order; with none left a box gets its first button.
    std::deque<std::string> answers;
    std::vector<ShownBox> boxes;

    std::string messageBox(const Ttym*, int playerSlot, const std::string& title, const std::string& text,
                           const std::string& button1, const std::string& button2,
                           const std::string& button3) override {
        boxes.push_back({title, text, button1, button2, button3, playerSlot});
        if (answers.empty()) return button1;
        std::string a = answers.front();
        answers.pop_front();
        return a;
    }

    // ---- The team screen ----
    struct ShownTeamScreen {
        std::string teamKey;
        TeamScreenRequest request;
    };
    std::vector<ShownTeamScreen> teamScreens;
    // What the user does on the screen; without it the team stays and nothing is chosen.
    std::function<bool(Ttym& team, const TeamScreenRequest& request)> onTeamScreen;

    bool showTeamScreen(Ttym& team, const TeamScreenRequest& request) override;
};

inline bool ScriptedUiPort::showTeamScreen(Ttym& team, const TeamScreenRequest& request) {
    teamScreens.push_back({team.key.str(), request});
    return onTeamScreen ? onTeamScreen(team, request) : false;
}

// Installs a scripted port for the scope of a test and restores the default after it.
class ScopedScriptedPort : public ScriptedUiPort {
  public:
    ScopedScriptedPort() { installUiPort(this); }
    ~ScopedScriptedPort() override { installUiPort(nullptr); }
};

}  // namespace kvr
