#pragma once
// The youth call-up dialog "Dorost": the position of the youth and the league matches he stays.
// It changes nothing itself; `matches` is 0 when cancelled.
#include <cstdint>
#include <string>

#include "ui/frame/game_dialog.h"

namespace kvr {

class TMenuButton;
class TToggle;

class Tdorostf : public TGameDialog {
    Q_OBJECT
  public:
    explicit Tdorostf(QWidget* parent = nullptr);

    int32_t matchesOffered = 1;  // set by the caller
    int32_t matches = 0;
    std::string position;

    TToggle *youthPositionBar = nullptr, *youthMatchesBar = nullptr;
    TMenuButton *MenuButton1 = nullptr, *MenuButton2 = nullptr;

    void pootbClick();

  protected:
    void setCancelledAnswer() override {
        matches = 0;
        position.clear();
    }
    void dialogShown() override;
    void dialogClosing() override;
};

}  // namespace kvr
