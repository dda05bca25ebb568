#pragma once
// The squad of one season as it stood at its end, with the players who arrived and left during it;
// "Předchozí" and "Další" step through the seasons. A national-team season shows its header only.
#include "newgame/screens/history_form.h"

namespace kvr {

class TTeamGrid;

class TkarObchodyF : public THistoryForm {
    Q_OBJECT
  public:
    explicit TkarObchodyF(QWidget* parent = nullptr);

    int32_t shownSeason = 0;
    void fillSeason(int32_t season);
    TTeamGrid* squadGrid() const { return squad_; }

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void addList(const char* name, int top, bool arrivals, const char* emptyLabel);

    TTeamGrid* squad_ = nullptr;
};

void runSeasonTrades(int32_t season);

}  // namespace kvr
