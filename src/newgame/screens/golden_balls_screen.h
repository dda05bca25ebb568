#pragma once
// The golden-ball winners of every season, the years before the career included.
#include "newgame/screens/history_form.h"

namespace kvr {

class TgoldenBallsF : public THistoryForm {
    Q_OBJECT
  public:
    explicit TgoldenBallsF(QWidget* parent = nullptr);

    TMyGrid* grid() const { return grid_; }
    TToggle* pageToggle() const { return pages_; }

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    TMyGrid* grid_ = nullptr;
    TToggle* pages_ = nullptr;
    bool filled_ = false;
};

void runGoldenBalls();

}  // namespace kvr
