#pragma once
// The Qt side of the game's port: the game logic's message boxes become the program's own box.
// The program installs one at start-up (installUiPort).
#include "world/ui_port.h"

namespace kvr {

class QtUiPort : public UiPort {
  public:
    std::string messageBox(const Ttym* team, int playerSlot, const std::string& title,
                           const std::string& text, const std::string& button1, const std::string& button2,
                           const std::string& button3) override;

    // ---- The team screen ----
    bool showTeamScreen(Ttym& team, const TeamScreenRequest& request) override;

    // The day's short wait keeps its bar as it is: nothing measures its progress.
    bool beginWaitScreen(int mode) override;
    void setWaitProgress(int percent) override;
    void repaintWaitScreen() override;
    void endWaitScreen(bool wasUp) override;
    // The frame's main game screen in place of the title screen; while the game has none, the title
    // screen stays and says so.
    void showMainGameScreen() override;

    // ---- The round results ----
    // The screen's picture becomes the wait screen's, so the day goes on behind the same look.
    void showRoundResults(int32_t dayIndex, TCup& cup) override;
    // ---- Redrawing the main game screen ----
    void refreshMainGameScreen() override;

    // ---- The season's end ----
    // The final tables over the season's wait screen; the club the user approached (0 none).
    int32_t showFinalTables(const std::vector<int32_t>& interestedClubs) override;
    // The evaluation dialog over the season's wait screen.
    int showSeasonEvaluation(const SeasonEvaluation& evaluation) override;

    // ---- The amount keypad ----
    int32_t askAmount(int32_t preset) override;

    // ---- The contract dialog ----
    ContractAnswer offerContract(const ContractRequest& request) override;

    // ---- The exchange dialog ----
    void showExchangeDialog(const Ttym& otherTeam, int32_t wantedSlot, const Tliga& otherLeague) override;

    // ---- The loan dialogs ----
    int chooseLoanOffer(const std::vector<LoanOffer>& offers) override;
    LoanTerms askLoanTerms(const std::vector<std::string>& lengths, int64_t currentSalary) override;
};

}  // namespace kvr
