#pragma once
// The stadium dialog "Stadion": seats ordered 500 at a time into the construction fund, a better
// pitch and better facilities, the ticket prices and the capacity the quality allows. It works on
// its own copy of the team (`team`); the caller copies it in and back.
#include "ui/frame/game_dialog.h"
#include "world/world_state.h"

namespace kvr {

class TImage;
class TMenuButton;
class TSmoothLabel;
class TToggle;

class Tstadionf : public TGameDialog {
    Q_OBJECT
  public:
    explicit Tstadionf(QWidget* parent = nullptr);

    Ttym team;

    TImage *pozadi = nullptr, *stadionImg = nullptr;
    TSmoothLabel *stNazev = nullptr, *stKapacita = nullptr, *postavit = nullptr, *seatPriceLbl = nullptr,
                 *stTravnik = nullptr, *stVybaveni = nullptr, *stkvalita = nullptr, *kontoLbl = nullptr,
                 *leagueLbl = nullptr, *leaguel = nullptr, *narPoharLbl = nullptr, *natcupl = nullptr,
                 *cupsLbl = nullptr, *cupsl = nullptr;
    // The fixed captions over the three prices and over the capacity limit's bar.
    TSmoothLabel *pricesCaption = nullptr, *limitCaption = nullptr;
    TMenuButton *addBtn = nullptr, *removeBtn = nullptr, *zlhr = nullptr, *zlvy = nullptr, *zpetBtn = nullptr;
    TToggle* capacityLimitBar = nullptr;

    void hyblatkoUpClick();
    void hyblatkoDownClick();
    void upgradeClick(int part);

  protected:
    void setCancelledAnswer() override {}
    void dialogShown() override;
    void dialogClosing() override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

  private:
    void refreshSeats();
    void refreshQuality();
    QPoint dragFrom_;
    bool dragging_ = false;
};

// Shows the dialog on the team and takes its changes back.
void runStadiumDialog(Ttym& team);

}  // namespace kvr
