#pragma once
// "Nabídky na hostování": the clubs' offers for a player the user lends; a row shows that club's
// squad, "Přijmout" takes the offer clicked last.
#include <vector>

#include "ui/frame/game_dialog.h"
#include "world/loan_offer.h"

namespace kvr {

class TMenuButton;
class TMyGrid;
class TSmoothLabel;

class Thostnabf : public TGameDialog {
    Q_OBJECT
  public:
    explicit Thostnabf(QWidget* parent = nullptr);

    std::vector<LoanOffer> offers;
    int selected = -1;

    TMenuButton *potb = nullptr, *zpetb = nullptr;
    TSmoothLabel* teamLbl = nullptr;
    TMyGrid *offersGrid = nullptr, *squadGrid = nullptr;

    void offerClick(int row);

  protected:
    void setCancelledAnswer() override { selected = -1; }
    void dialogShown() override;
    void dialogClosing() override;
};

int runLoanOffersDialog(const std::vector<LoanOffer>& offers);

}  // namespace kvr
