#pragma once
// One scenario: its picture, story, author and goals, as a preview with "HRÁT" or, in a scenario
// game, with the state of each goal.
#include "newgame/screens/history_form.h"
#include "world/world_state.h"

namespace kvr {

class Tscendetailf : public THistoryForm {
    Q_OBJECT
  public:
    explicit Tscendetailf(QWidget* parent = nullptr);

    const TScenario* scenario = nullptr;
    bool inGame = false;
    bool play = false;

    void hratBtnClick();

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    bool filled_ = false;
};

// Shows the scenario's detail; true when the player chose to play it.
bool runScenarioDetail(const TScenario& s, bool inGame);

}  // namespace kvr
