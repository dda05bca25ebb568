#pragma once
// The country picker: one confederation at a time with its facts and its countries as flags and
// links in columns; a country opens the club chooser. Before a career it offers a random team. It
// chooses nothing itself: a choice made on the club chooser or the team screen comes back in the
// world's chosenCountry, and the picker closes.
#include <array>
#include <memory>
#include <string>

#include "ui/controls/control_registry.h"
#include "ui/frame/base_form.h"

namespace kvr {

class PictureBox;
class TImage;
class TMenuButton;
class TSmoothLabel;

class TcountryPickerF : public TBaseForm {
    Q_OBJECT
  public:
    explicit TcountryPickerF(QWidget* parent = nullptr);
    ~TcountryPickerF() override;

    // Set by the opener before showing.
    int initialRegion = 0;
    bool inGame = false;
    bool noReturn = false;

    PictureBox* pozadi = nullptr;
    TSmoothLabel* regionNameLbl = nullptr;
    TImage* regionImg = nullptr;
    TSmoothLabel *foundedLbl = nullptr, *memberCountLbl = nullptr, *hqLbl = nullptr;
    std::array<TMenuButton*, 6> regionBtns{};  // uefaBtn .. ofcBtn, Tag = index in regions
    TMenuButton *zpetBtn = nullptr, *randomBtn = nullptr;
    QWidget *countryFlagImg = nullptr, *countryLbl = nullptr;  // hidden templates

    int shownRegion() const { return shownRegion_; }
    // The dynamic controls of the shown confederation (flags and links).
    const ControlRegistry& countryControls() const { return *controls_; }

    void regionLblClick(int tag);
    void pickRegion(int region);
    void countryLblClick(int country);
    void randomBtnClick();
    void zpetLinkClick();

  protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    std::unique_ptr<ControlRegistry> controls_;
    bool closeAllowed_ = false;
    int selected_ = -1;
    int shownRegion_ = -1;
};

// The picker shown modally in the frame's content panel; returns when it closed.
void runCountryPicker(int initialRegion, bool inGame, bool noReturn);

// The title screen's new game: the picker, then the set-up of the chosen team.
void startNewGame();
// The set-up of a new career for the team key behind the wait screen, ending on the main game
// screen; a failure is shown and answers false.
bool setUpChosenTeam(const std::string& teamKey);

}  // namespace kvr
