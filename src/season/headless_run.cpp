/*
 * Plays the season on by calling pressContinue in a loop until a limit, a stop request or an
 * outcome ends it. In play mode a forwarding port wraps the installed one for the length of each
 * press and steps in just before a match, to set the user's line-up; in batch simulation the
 * installed port stays in place. The world's simulation flag is set for the whole run and put back
 * on the way out. Limits, the stop request, the last day and a scenario's end are tested before a
 * press, outcomes after it, once the press and its days are counted.
 */
#include "season/headless_run.h"

#include "season/competition_day.h"
#include "world/scenario.h"
#include "world/ui_port.h"

namespace kvr {
namespace {

// Stands in for the user on the pre-match line-up screen; everything else goes to the port that
// was installed before (every call of the port is forwarded: one left out would answer headless).
class StandInPort final : public UiPort {
  public:
    // Keeps references to both, so the world and the wrapped port must outlive this object.
    StandInPort(World& w, UiPort& inner) : w_(w), inner_(inner) {}
    std::string messageBox(const Ttym* team, int playerSlot, const std::string& title,
                           const std::string& text, const std::string& button1, const std::string& button2,
                           const std::string& button3) override {
        return inner_.messageBox(team, playerSlot, title, text, button1, button2, button3);
    }
    ContractAnswer offerContract(const ContractRequest& request) override {
        return inner_.offerContract(request);
    }
    bool showTeamScreen(Ttym& team, const TeamScreenRequest& request) override {
        // The line-up is prepared before the call goes on, so the inner port receives the team as
        // it will play. Other uses of the team screen leave the squad alone.
        if (request.preMatch) prepareComputerLineup(w_, team);
        return inner_.showTeamScreen(team, request);
    }
    void showRoundResults(int32_t dayIndex, TCup& cup) override { inner_.showRoundResults(dayIndex, cup); }
    bool beginWaitScreen(int mode) override { return inner_.beginWaitScreen(mode); }
    void setWaitProgress(int percent) override { inner_.setWaitProgress(percent); }
    void endWaitScreen(bool wasUp) override { inner_.endWaitScreen(wasUp); }
    void showMainGameScreen() override { inner_.showMainGameScreen(); }
    void repaintWaitScreen() override { inner_.repaintWaitScreen(); }
    void refreshMainGameScreen() override { inner_.refreshMainGameScreen(); }
    // The season's end asks the user himself: his interest on the final tables, his answer to the
    // job offers.
    int32_t showFinalTables(const std::vector<int32_t>& interestedClubs) override {
        return inner_.showFinalTables(interestedClubs);
    }
    int showSeasonEvaluation(const SeasonEvaluation& evaluation) override {
        return inner_.showSeasonEvaluation(evaluation);
    }
    int32_t askAmount(int32_t preset) override { return inner_.askAmount(preset); }
    void showExchangeDialog(const Ttym& otherTeam, int32_t wantedSlot, const Tliga& otherLeague) override {
        inner_.showExchangeDialog(otherTeam, wantedSlot, otherLeague);
    }
    int chooseLoanOffer(const std::vector<LoanOffer>& offers) override {
        return inner_.chooseLoanOffer(offers);
    }
    LoanTerms askLoanTerms(const std::vector<std::string>& lengths, int64_t currentSalary) override {
        return inner_.askLoanTerms(lengths, currentSalary);
    }

  private:
    World& w_;
    UiPort& inner_;
};

// Restores the flag in its destructor, so a break, a normal return and an exception out of a press
// all leave the world in the mode it had.
struct SimulationScope {
    World& w;
    bool before;
    SimulationScope(World& world, bool on) : w(world), before(world.simulationMode) { w.simulationMode = on; }
    ~SimulationScope() { w.simulationMode = before; }
};

}  // namespace

HeadlessRunResult runHeadless(World& w, const HeadlessRunOptions& options) {
    HeadlessRunResult result;
    UiPort& inner = uiPort();
    StandInPort standIn(w, inner);
    SimulationScope simulation(w, options.simulation);
    ContinueOptions press;
    press.times = options.times;
    press.afterDay = options.afterDay;
    while (true) {
        if (options.maxDays >= 0) {
            // Each press gets what is left of the limit: with 10 allowed and 7 played it may
            // advance 3 more, and at 0 left the run ends without pressing.
            press.maxDays = options.maxDays - result.days;
            if (press.maxDays <= 0) break;
        }
        if (options.maxPresses >= 0 && result.presses >= options.maxPresses) break;
        if (result.presses > 0) {
            // The screen's events are let through first, so a stop they raise is seen by the
            // question right after and not one press later.
            if (options.betweenPresses) options.betweenPresses();
            if (options.stopRequested && options.stopRequested()) {
                result.stopped = true;
                break;
            }
        }
        // With 300 calendar entries the last day is index 299. With seasonEnds at 1 the first last
        // day is pressed through and the run stops on the next season's.
        const bool lastDay = w.dayIndex + 1 >= int32_t(w.calendar.size());
        if (lastDay && result.seasonEnds >= options.seasonEnds) break;
        if (!options.pastScenarioEnd && continueHiddenByScenario(w)) {
            result.scenarioEnded = true;
            break;
        }
        ContinueResult r;
        if (options.simulation) {
            r = pressContinue(w, press);
        } else {
            // The stand-in answers for the user only while a press runs; the port before it comes back.
            installUiPort(&standIn);
            try {
                r = pressContinue(w, press);
            } catch (...) {
                installUiPort(&inner);
                throw;
            }
            installUiPort(&inner);
        }
        ++result.presses;
        result.days += r.daysAdvanced;
        if (r.outcome == ContinueOutcome::careerOver) {
            result.careerOver = true;
            break;
        }
        if (r.outcome == ContinueOutcome::nominationRefused) {
            result.stoppedByRefusal = true;
            break;
        }
        if (r.outcome == ContinueOutcome::seasonEnded) {
            ++result.seasonEnds;
            // Without an installed end of season the last day stays: nothing more to press.
            if (w.dayIndex + 1 >= int32_t(w.calendar.size())) break;
        }
        if (r.outcome == ContinueOutcome::alreadyRunning) break;
    }
    return result;
}

}  // namespace kvr
