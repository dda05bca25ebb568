#pragma once
// The career's details: the saved game's unique code and every loading of it, newest first.
#include "newgame/screens/history_form.h"

namespace kvr {

class TkarDetailsF : public THistoryForm {
    Q_OBJECT
  public:
    explicit TkarDetailsF(QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    bool filled_ = false;
};

void runCareerDetails();

}  // namespace kvr
