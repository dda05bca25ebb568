#pragma once
// The tactics screen: both teams side by side with their formation boards, benches, style and
// attacking bars; the user's side changes its line-up, substitutes, captain, set-piece takers,
// style and attacking percentage, before kick-off and during the live match. The rules are
// TacticsRules'; the screen shows them and turns drags into their calls.
#include <QWidget>
#include <array>
#include <memory>

#include "match/tactics_rules.h"

namespace kvr {

class PictureBox;
class TDragImage;
class TImage;
class TMenuButton;
class TSmoothLabel;
class TTeamFormation;
class TToggle;

class TtacticsF : public QWidget {
    Q_OBJECT
  public:
    // userTeamId: the id of the user's team (-1 when he has none).
    TtacticsF(QWidget* parent, TacticsSession& session, int32_t userTeamId);
    ~TtacticsF() override;

    TacticsRules rules;

    PictureBox* pozadi = nullptr;
    TImage* heading = nullptr;
    TSmoothLabel *tym1Lbl = nullptr, *tym2Lbl = nullptr, *Lmin = nullptr;
    TImage *shirt1Img = nullptr, *shirt2Img = nullptr, *casomira = nullptr, *execImg = nullptr;
    std::array<TDragImage*, 4> executorImgs{};  // captain, corner, free kick, penalty
    std::array<TSmoothLabel*, 4> executorLbls{};
    TDragImage* autoExecBtn = nullptr;
    TImage *panelL = nullptr, *panelR = nullptr;
    std::array<TSmoothLabel*, 2> noMore{};
    TMenuButton *pokrBtn = nullptr, *undoBtn = nullptr, *nahledBtn = nullptr;
    TDragImage* interakceBtn = nullptr;

    std::array<TTeamFormation*, 2> tacticsBoards{};
    std::array<std::array<TDragImage*, 5>, 2> benchImages{};
    std::array<TToggle*, 2> styleToggles{};
    std::array<TToggle*, 2> attackToggles{};

    // The user's side as the screen counts it: 0 home, 1 away, -1 none.
    int side() const { return rules.userSide() - 1; }
    bool closed() const { return closed_; }

    void pokrBtnClick();
    void undoBtnClick();
    void autoExecBtnClick();
    void nahledBtnClick();
    void refreshExecutors();
    void drawBenchPlayer(int side, int k);

    // Bench and icon drags, with points in the form's coordinates.
    void benchPress(int k);
    void dragMove(QPoint atForm);
    void benchRelease();
    void executorPress(int role, QPoint grabbed);
    void executorRelease();

  protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void buildControls();
    void layoutExecutors();
    void refreshAfterChange();
    void setContinueCaption();
    void formClose();

    int32_t userTeamId_ = -1;
    bool shown_ = false;
    bool canClose_ = false;
    bool closed_ = false;
    int draggedBenchSlot_ = 0;
    int draggedRole_ = -1;
};

// Shows the tactics screen modally in the frame's content panel on the session's copies; the user's
// team is the one of the user's league slot.
void runTacticsScreen(TacticsSession& session);

}  // namespace kvr
