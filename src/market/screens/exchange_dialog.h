#pragma once
// The exchange dialog "Vyměnit hráče": the user's players who could go the other way for a
// player of another club. A click on one offers him (plus a payment on the keypad); the dialog
// closes after a filed offer or "zrušit".
#include <cstdint>
#include <vector>

#include "ui/frame/game_dialog.h"
#include "world/world_state.h"

namespace kvr {

class TMenuButton;
class TMyGrid;

class Tvymenf : public TGameDialog {
    Q_OBJECT
  public:
    explicit Tvymenf(QWidget* parent = nullptr);

    Ttym otherTeam;
    int32_t wantedSlot = 0;
    Tliga otherLeague;
    bool offerFiled = false;

    TMenuButton* MenuButton2 = nullptr;
    TMyGrid* exchangeGrid = nullptr;
    std::vector<int32_t> candidateSlots;

    // A data row (1..) of the grid was clicked.
    void playerClick(int row);

  protected:
    void setCancelledAnswer() override { offerFiled = false; }
    void dialogShown() override;
    void dialogClosing() override;
};

void runExchangeDialog(const Ttym& otherTeam, int32_t wantedSlot, const Tliga& otherLeague);

}  // namespace kvr
