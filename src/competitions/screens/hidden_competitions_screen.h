#pragma once
// The programme settings: per competition, whether the user wants to see it, only its final stage
// or nothing of it. A change takes effect at once; "SKRÝT VŠE" hides every row; the dialog closes
// by "Zavřít" or the back gesture.
#include <vector>

#include "season/competition_visibility.h"
#include "ui/frame/game_dialog.h"

namespace kvr {

class TToggle;

class ThideCupsF : public TGameDialog {
    Q_OBJECT
  public:
    explicit ThideCupsF(QWidget* parent = nullptr);

    // The rows' toggles, top to bottom (while shown).
    const std::vector<TToggle*>& toggles() const { return toggles_; }

    void visibilityChanged(int item, int32_t key);
    void hideAllBtnClick();
    void zavritbClick() { finish(); }

  protected:
    // Nothing to undo: every change took effect at once.
    void setCancelledAnswer() override {}
    void dialogShown() override;
    void dialogClosing() override;

  private:
    std::vector<TToggle*> toggles_;
    ControlRegistry rows_;
};

void runHiddenCompetitions();

}  // namespace kvr
