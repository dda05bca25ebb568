#pragma once
// The contract dialog "Kontrakt": the player's demands and the user's offer, a monthly salary and
// 1..6 years. The caller sets `request`, runs it and reads `answer` (0 years: cancelled).
#include "ui/frame/game_dialog.h"
#include "world/negotiation_state.h"

namespace kvr {

class TAlignEdit;
class TMenuButton;
class TSmoothLabel;
class TToggle;

class Tsmlouvaf : public TGameDialog {
    Q_OBJECT
  public:
    explicit Tsmlouvaf(QWidget* parent = nullptr);

    ContractRequest request;
    ContractAnswer answer;

    TSmoothLabel *jmeno = nullptr, *Label2 = nullptr, *pplat = nullptr, *proku = nullptr;
    TSmoothLabel *Label5 = nullptr, *Label1 = nullptr, *Label6 = nullptr;
    TAlignEdit* prachy = nullptr;
    TToggle* contractYearsBar = nullptr;
    TMenuButton *potb = nullptr, *zrusb = nullptr;

    // "nabídnout" (and Enter): the board's check, then the offer.
    void potbClick();

  protected:
    void setCancelledAnswer() override { answer = {}; }
    void dialogShown() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
};

// The dialog for one request; returns the user's answer.
ContractAnswer runContractDialog(const ContractRequest& request);

}  // namespace kvr
