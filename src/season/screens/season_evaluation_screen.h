#pragma once
// The season's evaluation: how the board judged each competition of the season just ended, the
// season's rating, the board's dismissal, and the job offers. An offer opens its team on the team
// screen, where the user may accept it; otherwise he stays with his team. The dialog closes only by
// a choice.
#include <QWidget>
#include <memory>

#include "season/season_evaluation.h"
#include "ui/controls/control_registry.h"

namespace kvr {

class TImage;
class TMenuButton;
class TMyGrid;
class TSmoothLabel;
class TToggle;

class Tnabidkyf : public QWidget {
    Q_OBJECT
  public:
    explicit Tnabidkyf(QWidget* parent = nullptr);
    ~Tnabidkyf() override;

    // Set by the opener before the dialog is shown.
    SeasonEvaluation evaluation;

    TImage *logoImg = nullptr, *uspechImg = nullptr;
    TSmoothLabel *teamLbl = nullptr, *seasonLbl = nullptr, *uspechLbl = nullptr, *transferLbl = nullptr;
    TMenuButton* zustatb = nullptr;
    TMyGrid *resultsGrid = nullptr, *offersGrid = nullptr;
    TToggle* offersPager = nullptr;  // only when the offers take more than one page

    const EvaluationLayout& layout() const { return layout_; }
    // The user's choice: an offer's index, or kStayWithTeam; valid once decided.
    int answer() const { return answer_; }
    bool decided() const { return closeAllowed_; }
    // The offer whose team the user asked to see (-1 none); the opener shows it while the dialog is
    // hidden and shows the dialog again unless the offer was accepted.
    int pendingOffer() const { return pendingOffer_; }
    void openPendingOffer();

    void zustatbClick();
    // Row 1 is the first offer.
    void clickTeam(int row);

  protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void customEvent(QEvent* e) override;

  private:
    void formShow();

    EvaluationLayout layout_;
    std::unique_ptr<ControlRegistry> dialogChrome_;
    ControlRegistry grids_;
    bool built_ = false;
    bool modalOpen_ = false;
    bool closeAllowed_ = false;
    int answer_ = kStayWithTeam;
    int pendingOffer_ = -1;
};

// The dialog, modal, until the user stays or accepts an offer; answers the offer's index or
// kStayWithTeam.
int runSeasonEvaluation(const SeasonEvaluation& evaluation);

}  // namespace kvr
