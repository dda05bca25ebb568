#pragma once
// The club chooser: one country's facts, its national team's pictures and its leagues as columns of
// club links, three leagues to a page. A club opens on the team screen, where a new career is
// confirmed; the national-team button starts a career with the country's national team (after a
// question) or, in a career, shows it.
#include <memory>
#include <vector>

#include "ui/controls/control_registry.h"
#include "ui/frame/base_form.h"

namespace kvr {

class PictureBox;
class TImage;
class TMenuButton;
class TSmoothLabel;
class TToggle;

class TteamPickerF : public TBaseForm {
    Q_OBJECT
  public:
    explicit TteamPickerF(QWidget* parent = nullptr);
    ~TteamPickerF() override;

    // Set by the opener before showing.
    int country = 0;
    bool noReturn = false;

    PictureBox* pozadi = nullptr;
    TImage *flag = nullptr, *regionImg = nullptr, *countryShirtImg = nullptr, *repreImg = nullptr;
    TSmoothLabel *countryNameLbl = nullptr, *teamNameLbl = nullptr;
    TSmoothLabel *capitalLbl = nullptr, *populationLbl = nullptr, *foundedLbl = nullptr, *regionLbl = nullptr,
                 *stadiumLbl = nullptr, *capacityLbl = nullptr, *bestTeamLbl = nullptr,
                 *worstTeamLbl = nullptr;
    TMenuButton *repreBtn = nullptr, *zpetBtn = nullptr;
    QWidget *levelImg = nullptr, *leagueNameLbl = nullptr, *logoImg = nullptr,
            *teamLbl = nullptr;  // templates

    int shownPage() const { return page_; }
    TToggle* levelToggle() const { return toggle_; }
    const ControlRegistry& pageControls() const { return *controls_; }

    void changeLevel(const std::vector<int>& selected);
    void teamLblClick(const std::string& key, int row);
    void repreBtnClick();
    void zpetBtnClick();

  protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void fillFacts();
    void showOtherTeams();
    void addClub(const std::string& key, int row, const std::string& name, int teamId,
                 const std::string& countryCode, int strength, bool own, QPoint offset, bool crestFile);
    void closeIfChosen();

    std::unique_ptr<ControlRegistry> controls_;
    TToggle* toggle_ = nullptr;
    bool closeAllowed_ = false;
    int page_ = 0;
};

// The chooser shown modally in the frame's content panel; returns when it closed.
void runClubChooser(int country, bool noReturn);

}  // namespace kvr
