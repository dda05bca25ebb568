#pragma once
// The hall of fame: one picture per competition, bright when the user's teams won it, with the
// number of wins over the whole career.
#include "newgame/screens/history_form.h"

namespace kvr {

class TtrophiesF : public THistoryForm {
    Q_OBJECT
  public:
    explicit TtrophiesF(QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    bool filled_ = false;
};

void runHallOfFame();

}  // namespace kvr
