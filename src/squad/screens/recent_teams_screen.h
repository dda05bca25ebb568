#pragma once
// "NAPOSLED ZOBRAZENÉ TÝMY": the crests of the clubs looked at last; a crest opens its club.
#include <string>
#include <vector>

#include "newgame/screens/history_form.h"

namespace kvr {

class TEnterLeaveImage;

class TlastTeamsF : public THistoryForm {
    Q_OBJECT
  public:
    explicit TlastTeamsF(QWidget* parent = nullptr);

    std::vector<std::string> tileKeys;
    std::vector<TEnterLeaveImage*> tiles;

    void teamClick(int tile);

  protected:
    void showEvent(QShowEvent* e) override;
    void closing() override;

  private:
    bool filled_ = false;
};

void runRecentTeams();

}  // namespace kvr
