#pragma once
// The team and line-up screen: one team's squad list and formation board, its captain and
// set-piece takers, style and attacking percentage, stadium and, for the user's own club, its
// account and season finances. What it allows follows its view mode (team_screen_rules.h). It
// works on its own copy of the team; the opener writes it back (openTeamScreen).
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "squad/team_screen_rules.h"
#include "ui/frame/base_form.h"
#include "world/squad_rules.h"

namespace kvr {

class PictureBox;
class TDragImage;
class TEnterLeaveImage;
class TImage;
class TMenuButton;
class TSmoothLabel;
class TTeamFormation;
class TTeamGrid;
class TToggle;

class Tsestf : public TBaseForm {
    Q_OBJECT
  public:
    explicit Tsestf(QWidget* parent = nullptr);
    ~Tsestf() override;

    // Set by the opener before the screen is shown.
    Ttym team;
    TeamScreenRequest request;
    // For the opener and the screen itself.
    bool chosen = false;
    bool cardReplaced = false;

    int teamViewMode = viewOwnClub;
    bool closeAllowed = false;
    bool unsavedChanges = false;
    bool tacticsShown = false, financeShown = false, stadiumShown = false;
    TakerNames takerNames;

    PictureBox* pozadi = nullptr;
    TSmoothLabel *tyml = nullptr, *countryLbl = nullptr, *skillLbl = nullptr, *skillsLbl = nullptr;
    TImage *flagImg = nullptr, *crestImg = nullptr, *logoImg = nullptr, *btymIcon = nullptr;
    TImage *stadiumPanel = nullptr, *stadiumImg = nullptr, *lock = nullptr, *execImg = nullptr;
    TSmoothLabel *stadionl = nullptr, *kapacitl = nullptr;
    std::array<TSmoothLabel*, 2> stadiumCaptions{};
    std::array<TSmoothLabel*, 10> financeCaptions{};
    std::array<TSmoothLabel*, 10> financeValues{};  // naklL .. stavbal, uefal, fondl
    std::array<TImage*, 10> financeLines{};         // the separator line under each
    TSmoothLabel *mateNaKonteLbl = nullptr, *kontoLbl = nullptr, *predchoziTxtLbl = nullptr,
                 *predchoziLbl = nullptr;
    std::array<TDragImage*, 4> executorImgs{};
    std::array<TSmoothLabel*, 4> executorLbls{};  // captainLbl, cornerLbl, freekickLbl, penaltyLbl
    TDragImage* autoExecBtn = nullptr;
    // Saved line-ups A, B, C: the slot pictures with their delete and overwrite pictures.
    std::array<TEnterLeaveImage*, 3> slotImgs{}, slotCloseImgs{}, slotOverwriteImgs{};
    TSmoothLabel *utocnostLbl = nullptr, *stylLbl = nullptr;
    std::array<TSmoothLabel*, 3> stylePercentLbls{};  // procPri, procCen, procPru
    TMenuButton *zpetBtn = nullptr, *stadiumBtn = nullptr, *obchodyBtn = nullptr, *zapasyBtn = nullptr,
                *vybratBtn = nullptr, *dorostBtn = nullptr, *nominaceBtn = nullptr, *autoBtn = nullptr;
    TTeamGrid* teamGrid = nullptr;
    TTeamFormation* formationBoard = nullptr;
    TToggle *viewToggle = nullptr, *styleToggle = nullptr, *aggressionToggle = nullptr;

    bool closed() const { return closed_; }

    // Exchanges the players of two squad slots (refused as the squad list refuses) and keeps the
    // starters in order of their lines.
    void swapPlayers(int a, int b);
    void playerClick(int slot);
    // The player card's close and change callbacks.
    void playerPanelClosed();
    void playerPanelChange(const Ttym& copy);
    // "obchody": the transfers overview on this team's copy.
    void obchodyBtnClick();
    void refreshSetPieceLabels();
    void showAccountPanel();
    void teamViewChanged();
    void zpetbClick();
    void vybratBtnClick();
    void autoExecBtnClick();
    void styleChanged();
    void aggressionChanged();

    // Saved line-ups, the developer's automatic line-up, and the own club's actions.
    void showSlotImages();
    void slotClick(int lineupSlot);
    void slotClose(int lineupSlot);
    void slotOverwriteClick(int lineupSlot);
    void autoBtnClick();
    void stadiumBtnClick();
    void dorostBtnClick();
    void nominaceBtnClick();

    // Set-piece icons dragged onto the board (points in the screen's coordinates).
    void executorPress(int role, QPoint grabbed);
    void executorMove(QPoint atForm);
    void executorRelease();

  protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void formShow();
    void buildTitle();
    void buildStadiumAndFinance();
    void buildTactics();
    void buildButtons();
    void showStadiumPanel(bool on);
    void showFinancePanel(bool on);
    // The season's finance lines, the cup share, the stadium fund and the capacity from the copy.
    void showFinanceValues();
    void showTacticsControls(bool on);
    void refreshGrid();
    void buildSlotImages();
    // After a loaded or picked line-up: grid, board, toggles and roles follow the team.
    void tacticsFollowTeam();
    void formClose();
    void detachCard();
    // The card lies over the right-hand buttons: those it meets go while it is open.
    void hideButtonsUnderCard(const QRect& card);
    void showButtonsUnderCard();

    bool shown_ = false;
    bool cardOpen_ = false;
    bool closed_ = false;
    bool cupShareLocked_ = false;
    int draggedRole_ = -1;
    std::vector<TMenuButton*> underCard_;
};

// Shows the team screen modally in the frame's content panel on the team, edited in place; returns
// whether the user chose the team. The Qt side of UiPort::showTeamScreen.
bool runTeamScreen(Ttym& team, const TeamScreenRequest& request);

}  // namespace kvr
