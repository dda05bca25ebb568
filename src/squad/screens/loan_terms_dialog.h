#pragma once
// "Hostování": the length and the salary share of a loan in.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/frame/game_dialog.h"
#include "world/loan_offer.h"

namespace kvr {

class TMenuButton;
class TSmoothLabel;
class TToggle;

class Thostf : public TGameDialog {
    Q_OBJECT
  public:
    explicit Thostf(QWidget* parent = nullptr);

    std::vector<std::string> lengths;  // set by the caller
    int64_t currentSalary = 0;
    LoanTerms result;

    TSmoothLabel* platNyni = nullptr;
    TToggle *lengthBar = nullptr, *shareBar = nullptr;
    TMenuButton *MenuButton1 = nullptr, *MenuButton2 = nullptr;

    void potbClick();

  protected:
    void setCancelledAnswer() override { result = {}; }
    void dialogShown() override;
    void dialogClosing() override;
};

LoanTerms runLoanTermsDialog(const std::vector<std::string>& lengths, int64_t currentSalary);

}  // namespace kvr
