#pragma once
// The amount keypad "Částka": a sum of money in euros typed or pressed on a telephone-style pad.
// The caller sets `amount`, runs it and reads `amount` back: the confirmed sum, or -1 when
// cancelled.
#include <cstdint>

#include "ui/frame/game_dialog.h"

namespace kvr {

class TAlignEdit;
class TLink;
class TMenuButton;
class TSmoothLabel;

class Tcastkaf : public TGameDialog {
    Q_OBJECT
  public:
    explicit Tcastkaf(QWidget* parent = nullptr);

    int32_t amount = 0;

    TAlignEdit* suma = nullptr;
    TSmoothLabel* Label2 = nullptr;
    TLink* Link1 = nullptr;
    TMenuButton* digits[10] = {};         // "0".."9"
    TMenuButton* MenuButton10 = nullptr;  // "C"
    TMenuButton* MenuButton12 = nullptr;  // "OK"

    void digitClick(int digit);
    void clearClick();
    void okClick();

  protected:
    void setCancelledAnswer() override { amount = -1; }
    void dialogShown() override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void textChanged();
};

// The keypad showing `preset`; returns the amount or -1.
int32_t runAmountKeypad(int32_t preset);

}  // namespace kvr
