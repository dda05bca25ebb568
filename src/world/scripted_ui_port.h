#pragma once
// A port for tests: answers from a script and records everything shown.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "world/records.h"
#include "world/team.h"
#include "world/ui_port.h"

namespace kvr {

class ScriptedUiPort : public UiPort {
  public:
    struct ShownBox {
        std::string title, text, button1, button2, button3;
        int playerSlot = 0;
        std::string teamKey;  // the team of a player box
        std::string answer;   // the button pressed
    };

    // Answers for the next boxes, in order; with none left the chooser answers, else the first
    // button.
    std::deque<std::string> answers;
    std::vector<ShownBox> boxes;
    // Picks an answer for a box when the script has run out (for example at random among its
    // buttons).
    std::function<std::string(const ShownBox&)> chooser;

    std::string messageBox(const Ttym* team, int playerSlot, const std::string& title,
                           const std::string& text, const std::string& button1, const std::string& button2,
                           const std::string& button3) override {
        boxes.push_back(
            {title, text, button1, button2, button3, playerSlot, team ? team->key.str() : "", ""});
        std::string a;
        if (answers.empty()) {
            a = chooser ? chooser(boxes.back()) : button1;
        } else {
            a = answers.front();
            answers.pop_front();
        }
        boxes.back().answer = a;
        return a;
    }

    // --- Contract dialog ---
    // Offers for the next contract requests, in order; with none left the contract chooser
    // answers, else the demanded terms.
    std::deque<ContractAnswer> contractAnswers;
    std::vector<ContractRequest> contractRequests;
    std::function<ContractAnswer(const ContractRequest&)> contractChooser;

    ContractAnswer offerContract(const ContractRequest& request) override {
        contractRequests.push_back(request);
        if (contractAnswers.empty())
            return contractChooser ? contractChooser(request) : UiPort::offerContract(request);
        const ContractAnswer a = contractAnswers.front();
        contractAnswers.pop_front();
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

    // The wait screen and the main game screen, as asked for.
    std::vector<int> waitProgress;
    std::vector<int> waitScreenModes;  // of every beginWaitScreen
    int waitScreensBegun = 0;
    int waitScreensEnded = 0;
    int mainScreenShown = 0;
    bool beginWaitScreen(int mode) override {
        waitScreenModes.push_back(mode);
        ++waitScreensBegun;
        return false;
    }
    void setWaitProgress(int percent) override { waitProgress.push_back(percent); }
    void endWaitScreen(bool) override { ++waitScreensEnded; }
    void showMainGameScreen() override { ++mainScreenShown; }

    int waitScreenRepainted = 0;
    void repaintWaitScreen() override { ++waitScreenRepainted; }

    // ---- The round results ----
    struct ShownRound {
        int32_t dayIndex = 0;
        std::string cupId;
    };
    std::vector<ShownRound> rounds;
    // What the user does on the screen (marks matches to watch); without it nothing.
    std::function<void(int32_t dayIndex, TCup& cup)> onRoundResults;

    void showRoundResults(int32_t dayIndex, TCup& cup) override {
        rounds.push_back({dayIndex, cup.info.id.str()});
        if (onRoundResults) onRoundResults(dayIndex, cup);
    }

    // ---- Redrawing the main game screen ----
    int mainScreenRefreshes = 0;
    // What the redraw does besides drawing (the main screen judges a scenario's goals there).
    std::function<void()> onRefresh;
    void refreshMainGameScreen() override {
        ++mainScreenRefreshes;
        if (onRefresh) onRefresh();
    }

    // ---- The season's end ----
    int finalTablesShown = 0;
    std::vector<SeasonEvaluation> evaluations;
    // Answers for the next evaluations, in order; with none left the chooser answers, else the
    // headless answer.
    std::deque<int> evaluationAnswers;
    std::function<int(const SeasonEvaluation&)> evaluationChooser;
    // The interested clubs of every showing, and the user's answer: the club he offers his
    // services to (0 none), asked while the tables are shown.
    std::vector<std::vector<int32_t>> finalTablesInterest;
    std::function<int32_t(const std::vector<int32_t>&)> finalTablesChooser;

    int32_t showFinalTables(const std::vector<int32_t>& interestedClubs) override {
        ++finalTablesShown;
        finalTablesInterest.push_back(interestedClubs);
        return finalTablesChooser ? finalTablesChooser(interestedClubs) : 0;
    }
    int showSeasonEvaluation(const SeasonEvaluation& evaluation) override {
        evaluations.push_back(evaluation);
        if (evaluationAnswers.empty())
            return evaluationChooser ? evaluationChooser(evaluation)
                                     : UiPort::showSeasonEvaluation(evaluation);
        const int a = evaluationAnswers.front();
        evaluationAnswers.pop_front();
        return a;
    }

    // ---- The amount keypad and the exchange dialog ----
    // Answers for the next keypads, in order (-1 cancels); with none left the amount chooser
    // answers, else the preset. The presets shown are recorded.
    std::deque<int32_t> amountAnswers;
    std::vector<int32_t> amountPresets;
    std::function<int32_t(int32_t preset)> amountChooser;
    int32_t askAmount(int32_t preset) override {
        amountPresets.push_back(preset);
        if (amountAnswers.empty()) return amountChooser ? amountChooser(preset) : preset;
        const int32_t a = amountAnswers.front();
        amountAnswers.pop_front();
        return a;
    }
    // What the user does in the exchange dialog (the test files an offer through the exchange logic);
    // without it nothing is filed.
    struct ShownExchange {
        std::string teamKey;
        int32_t wantedSlot = 0;
    };
    std::vector<ShownExchange> exchanges;
    std::function<void(const Ttym& otherTeam, int32_t wantedSlot, const Tliga& otherLeague)> onExchange;
    void showExchangeDialog(const Ttym& otherTeam, int32_t wantedSlot, const Tliga& otherLeague) override {
        exchanges.push_back({otherTeam.key.str(), wantedSlot});
        if (onExchange) onExchange(otherTeam, wantedSlot, otherLeague);
    }

    // ---- The loan dialogs ----
    // Answers for the next offer lists and terms, in order; with none left the choosers answer,
    // else nothing is chosen and the terms are cancelled. What was shown is recorded.
    std::deque<int> loanOfferAnswers;
    std::vector<std::vector<LoanOffer>> loanOffersShown;
    std::function<int(const std::vector<LoanOffer>&)> loanOfferChooser;
    int chooseLoanOffer(const std::vector<LoanOffer>& offers) override {
        loanOffersShown.push_back(offers);
        if (loanOfferAnswers.empty()) return loanOfferChooser ? loanOfferChooser(offers) : -1;
        const int a = loanOfferAnswers.front();
        loanOfferAnswers.pop_front();
        return a;
    }
    std::deque<LoanTerms> loanTermsAnswers;
    std::vector<std::vector<std::string>> loanLengthsShown;
    std::function<LoanTerms(const std::vector<std::string>&)> loanTermsChooser;
    LoanTerms askLoanTerms(const std::vector<std::string>& lengths, int64_t) override {
        loanLengthsShown.push_back(lengths);
        if (loanTermsAnswers.empty()) return loanTermsChooser ? loanTermsChooser(lengths) : LoanTerms{};
        const LoanTerms a = loanTermsAnswers.front();
        loanTermsAnswers.pop_front();
        return a;
    }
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
