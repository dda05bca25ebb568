#pragma once
// The round results screen: the matches of one round of a competition, the fixtures before they
// are played and the results after. On the fixtures the user marks other matches to watch live;
// a played row opens the match's details. When the user has nothing to do that day the screen
// closes by itself after a moment. It takes a picture of itself before it closes, which its
// opener hands to the wait screen.
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cstdint>

#include "match/round_layout.h"
#include "ui/controls/control_registry.h"

namespace kvr {

class PictureBox;
class TImage;
class TMenuButton;
class TMyGrid;
class TSmoothLabel;
class TToggle;

class TzapasyF : public QWidget {
    Q_OBJECT
  public:
    explicit TzapasyF(QWidget* parent = nullptr);
    ~TzapasyF() override;

    // Set by the opener before the screen is shown.
    int32_t dayIndex = 0;
    TCup* competition = nullptr;
    // The screen as it looked when it closed.
    QImage screenshot;

    PictureBox* pozadi = nullptr;
    TImage *heading = nullptr, *logoImg = nullptr;
    TSmoothLabel* cupNameLbl = nullptr;
    TMenuButton *cupBtn = nullptr, *continueBtn = nullptr;
    QTimer* Timer1 = nullptr;
    TMyGrid* resultsGrid = nullptr;
    TToggle* pager = nullptr;  // null when every row fits on one page or the screen closes by itself

    const RoundLayout& layout() const { return layout_; }
    bool closed() const { return closed_; }

    void onMatchRowClick(int row);
    void cupBtnClick();
    // The rows read again from the competition (after the viewer).
    void rebuildRows();
    void continueBtnClick();
    void Timer1Timer();

  protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void customEvent(QEvent* e) override;

  private:
    void formShow();

    RoundLayout layout_;
    ControlRegistry resultsControls_;
    bool shown_ = false;
    bool closeAllowed_ = false;
    bool closed_ = false;
};

// Shows the round results modally in the frame's content panel; answers the screenshot taken as
// it closed.
QImage runRoundResults(int32_t dayIndex, TCup& cup);

}  // namespace kvr
