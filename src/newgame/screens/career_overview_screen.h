#pragma once
// The career overview: when the career began, the net time played, the three autosave switches and
// one row per season; a row opens that season's report, the buttons the details, the hall of fame
// and the golden balls.
#include "newgame/screens/history_form.h"

namespace kvr {

class TToggle;

class Tkarf : public THistoryForm {
    Q_OBJECT
  public:
    explicit Tkarf(QWidget* parent = nullptr);

    TMyGrid* seasonGrid() const { return grid_; }
    TToggle* pageToggle() const { return pages_; }
    TToggle* autosaveToggle() const { return autosave_; }

    void seasonClick(int row);
    void autosaveToggleChanged(const std::vector<int>& selected);

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void fill();

    TMyGrid* grid_ = nullptr;
    TToggle* pages_ = nullptr;
    TToggle* autosave_ = nullptr;
};

void runCareerOverview();

}  // namespace kvr
