#pragma once
// The game's window on the user. The game logic asks and informs through this interface; the Qt
// front end installs its implementation at start-up, tests install a scripted one.
#include <cstdint>
#include <string>
#include <vector>

#include "world/loan_offer.h"
#include "world/negotiation_state.h"
#include "world/season_evaluation.h"
#include "world/team_screen_request.h"

namespace kvr {

struct Ttym;
struct TCup;
struct Tliga;

class UiPort {
  public:
    virtual ~UiPort() = default;

    // The modal message box: up to three buttons (empty captions are absent); returns the caption
    // of the button pressed. A player slot above 0 shows that player's kit and surname.
    virtual std::string messageBox(const Ttym* team, int playerSlot, const std::string& title,
                                   const std::string& text, const std::string& button1,
                                   const std::string& button2, const std::string& button3) = 0;

    // --- Contract dialog ---
    // Shows the player's demands and returns the user's offer (0 years: cancelled). The headless
    // answer is the demanded terms, as the pre-filled dialog offers them.
    virtual ContractAnswer offerContract(const ContractRequest& request);

    // ---- The team screen ----
    // Shows a team, edited in place, and answers whether the user chose it (a club for a new
    // career, a job offer, an approach). Headless: the team stays as it is and nothing is chosen.
    virtual bool showTeamScreen(Ttym& team, const TeamScreenRequest& request) {
        (void)team, (void)request;
        return false;
    }

    // --- The wait screen (headless: nothing) ---
    // Shows it in `mode` (0 the short wait of the day's work, 1 saving, 2 a long wait); a save or a
    // long wait shows its bar at 0. When another task already shows it, only a save's picture
    // changes. Returns whether it was up already.
    virtual bool beginWaitScreen(int mode);
    virtual void setWaitProgress(int percent);
    // Repaints it at once between the steps of a long operation that keeps the event loop waiting.
    virtual void repaintWaitScreen() {}
    // Closes it, unless it was up before the task began.
    virtual void endWaitScreen(bool wasUp);

    // --- The main game screen (headless: nothing) ---
    // Shows it in place of the title screen: the end of a load or of a new game's set-up.
    virtual void showMainGameScreen();

    // ---- The round results ----
    // The fixtures or the results of the day's round of a competition (the day's stage and round
    // of the calendar entry). On the fixtures the user may mark other matches to watch live: the
    // marks go to the competition's own match records. Headless: nothing is shown or marked.
    virtual void showRoundResults(int32_t dayIndex, TCup& cup) { (void)dayIndex, (void)cup; }

    // ---- Redrawing the main game screen (headless: nothing) ----
    // Draws every panel of the main game screen again from the world state.
    virtual void refreshMainGameScreen() {}

    // ---- The season's end (headless: nothing shown) ----
    // The final tables of every league and next season's continental places, with the clubs
    // interested in the user; returns the one he offered his services to (0 none). Headless: 0.
    virtual int32_t showFinalTables(const std::vector<int32_t>& interestedClubs) {
        (void)interestedClubs;
        return 0;
    }
    // The evaluation of the season with its job offers; returns the index of the offer accepted,
    // or kStayWithTeam. Headless: he stays, unless dismissed: then the first offer (or he stays
    // when there is none).
    virtual int showSeasonEvaluation(const SeasonEvaluation& evaluation);

    // ---- The amount keypad and the exchange dialog ----
    // A sum of money in euros, the keypad showing `preset` first; -1 when cancelled. Headless: the
    // preset.
    virtual int32_t askAmount(int32_t preset) { return preset; }
    // The exchange dialog for the player in `wantedSlot` of `otherTeam` (a copy; its league's code
    // goes into the swap). An offer it files is in the user's swap slots. Headless: nothing filed.
    virtual void showExchangeDialog(const Ttym& otherTeam, int32_t wantedSlot, const Tliga& otherLeague) {
        (void)otherTeam, (void)wantedSlot, (void)otherLeague;
    }

    // ---- The loan dialogs ----
    // The clubs' offers for a player the user lends; the index of the one accepted, or -1.
    // Headless: none.
    virtual int chooseLoanOffer(const std::vector<LoanOffer>& offers) {
        (void)offers;
        return -1;
    }
    // The length (one of the texts) and the salary share of a loan in. Headless: cancelled.
    virtual LoanTerms askLoanTerms(const std::vector<std::string>& lengths, int64_t currentSalary) {
        (void)lengths, (void)currentSalary;
        return {};
    }
};

// Installs the port (not owned); nullptr restores the headless default, which answers every box
// with its first button.
void installUiPort(UiPort* port);
UiPort& uiPort();

std::string showMessageBox(const std::string& title, const std::string& text, const std::string& button1,
                           const std::string& button2 = "", const std::string& button3 = "");
std::string showPlayerMessageBox(const Ttym& team, int playerSlot, const std::string& title,
                                 const std::string& text, const std::string& button1,
                                 const std::string& button2 = "", const std::string& button3 = "");
ContractAnswer offerContract(const ContractRequest& request);

// The team screen through the port; returns whether the user chose the team.
bool showTeamScreen(Ttym& team, const TeamScreenRequest& request);

// The round results screen through the port.
void showRoundResults(int32_t dayIndex, TCup& cup);

// The season's end screens through the port.
int32_t showFinalTables(const std::vector<int32_t>& interestedClubs);
int showSeasonEvaluation(const SeasonEvaluation& evaluation);

// The amount keypad and the exchange dialog through the port.
int32_t askAmount(int32_t preset);
void showExchangeDialog(const Ttym& otherTeam, int32_t wantedSlot, const Tliga& otherLeague);

// The loan dialogs through the port.
int chooseLoanOffer(const std::vector<LoanOffer>& offers);
LoanTerms askLoanTerms(const std::vector<std::string>& lengths, int64_t currentSalary);

}  // namespace kvr
