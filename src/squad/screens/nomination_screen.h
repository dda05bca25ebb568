#pragma once
// The national coach's nomination: the four candidate pools of his country as lists he reorders by
// dragging; the heads of the pools (the yellow rows) are the squad.
#include <array>

#include "newgame/screens/history_form.h"
#include "world/world_state.h"

namespace kvr {

class TTeamGrid;

class TnominationF : public THistoryForm {
    Q_OBJECT
  public:
    explicit TnominationF(QWidget* parent = nullptr);

    // 0 goalkeepers, 1 defenders, 2 midfielders, 3 forwards.
    std::array<TTeamGrid*, 4> grids{};
    std::array<Ttym, 4> poolTeams{};

    void swapRows(int pool, int a, int b);

  protected:
    void showEvent(QShowEvent* e) override;
    void closing() override;

  private:
    bool filled_ = false;
    int country_ = -1;
};

void runNominationScreen();

}  // namespace kvr
