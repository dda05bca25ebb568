/*
 * Passes the game logic's questions and notices to the installed user interface, or to a headless
 * port when none is installed. The free functions that ask or show something go through uiPort(),
 * which chooses the port at each call, so a newly installed one serves the very next request. The
 * UiPort methods defined here are defaults that a port inherits unless it overrides them, which
 * lets the game run on without a screen.
 */
#include "world/ui_port.h"

namespace kvr {
namespace {

class HeadlessPort final : public UiPort {
  public:
    std::string messageBox(const Ttym*, int, const std::string&, const std::string&,
                           const std::string& button1, const std::string&, const std::string&) override {
        return button1;
    }
};

HeadlessPort headless;
// A raw pointer: the port must stay alive while installed, or be taken out with
// installUiPort(nullptr) before it is destroyed.
UiPort* installed = nullptr;

}  // namespace

bool UiPort::beginWaitScreen(int) {
    // False means that no wait screen was up before this call.
    return false;
}
void UiPort::setWaitProgress(int) {}
void UiPort::endWaitScreen(bool) {}
void UiPort::showMainGameScreen() {}

void installUiPort(UiPort* port) {
    installed = port;
}
UiPort& uiPort() {
    return installed ? *installed : headless;
}

std::string showMessageBox(const std::string& title, const std::string& text, const std::string& button1,
                           const std::string& button2, const std::string& button3) {
    // A null team with slot 0 asks for a plain box without a player.
    return uiPort().messageBox(nullptr, 0, title, text, button1, button2, button3);
}

std::string showPlayerMessageBox(const Ttym& team, int playerSlot, const std::string& title,
                                 const std::string& text, const std::string& button1,
                                 const std::string& button2, const std::string& button3) {
    return uiPort().messageBox(&team, playerSlot, title, text, button1, button2, button3);
}

ContractAnswer UiPort::offerContract(const ContractRequest& request) {
    // Accepts the demands in full, so the result counts as cancelled only if the demanded years
    // are 0.
    return {request.demandYears, request.demandSalary};
}

ContractAnswer offerContract(const ContractRequest& request) {
    return uiPort().offerContract(request);
}

bool showTeamScreen(Ttym& team, const TeamScreenRequest& request) {
    return uiPort().showTeamScreen(team, request);
}

void showRoundResults(int32_t dayIndex, TCup& cup) {
    uiPort().showRoundResults(dayIndex, cup);
}

int UiPort::showSeasonEvaluation(const SeasonEvaluation& evaluation) {
    return evaluation.dismissed && !evaluation.offers.empty() ? 0 : kStayWithTeam;
}

int32_t showFinalTables(const std::vector<int32_t>& interestedClubs) {
    return uiPort().showFinalTables(interestedClubs);
}

int showSeasonEvaluation(const SeasonEvaluation& evaluation) {
    return uiPort().showSeasonEvaluation(evaluation);
}

int32_t askAmount(int32_t preset) {
    return uiPort().askAmount(preset);
}

void showExchangeDialog(const Ttym& otherTeam, int32_t wantedSlot, const Tliga& otherLeague) {
    uiPort().showExchangeDialog(otherTeam, wantedSlot, otherLeague);
}

int chooseLoanOffer(const std::vector<LoanOffer>& offers) {
    return uiPort().chooseLoanOffer(offers);
}

LoanTerms askLoanTerms(const std::vector<std::string>& lengths, int64_t currentSalary) {
    return uiPort().askLoanTerms(lengths, currentSalary);
}

}  // namespace kvr
