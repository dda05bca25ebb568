#pragma once
// The player card: one of the persistent screens, created at start-up and kept to the end. The
// team screen shows it as a panel beside the squad list; it works on its own copy of the shown team
// and hands every change back through its change callback.
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "squad/player_card_model.h"
#include "world/world_state.h"

class QLineEdit;

namespace kvr {

class PictureBox;
class TImage;
class TMenuButton;
class TMyGrid;
class TSmoothLabel;

class ThracF : public QWidget {
    Q_OBJECT
  public:
    explicit ThracF(QWidget* parent = nullptr);
    ~ThracF() override;

    // Set by the opener before the card is shown.
    Ttym team;
    int slot = 0;
    int viewMode = 0;
    bool preMatch = false;
    Tliga teamLeague;

    void setCloseCallback(std::function<void()> cb) { closeCallback_ = std::move(cb); }
    void setChangeCallback(std::function<void(const Ttym&)> cb) { changeCallback_ = std::move(cb); }
    // The team screen swapped two players while the card is open.
    void replaceTeamCopy(const Ttym& copy) { team = copy; }
    // Shows the card for `slot` of `team` at its place in the content panel; false when it could
    // not be built (it stays hidden).
    bool openCard();
    // The close picture and the back handler: closes, then tells the opener.
    void playerCloseBtnClick();
    // Closes without telling the opener (the team screen shows it again for another row).
    void closeSilently();
    // Builds the card again for the same slot.
    void playerCloseBtnClick2();
    void runAction(CardAction action);
    void numberEditChange();
    void saveNumberBtnClick();

    const PlayerCardModel& model() const { return model_; }
    TMenuButton* actionButton(CardAction action) const;

    PictureBox* pozadi = nullptr;
    TImage *teamShirtImg = nullptr, *flagImg = nullptr, *goldenBallImg = nullptr, *formImg = nullptr;
    PictureBox* playerCloseBtn = nullptr;
    TSmoothLabel *nameLbl = nullptr, *descLbl = nullptr, *skillsLbl = nullptr, *realSkillsLbl = nullptr,
                 *talentLbl = nullptr, *cenaLbl = nullptr, *priceLbl = nullptr, *contractLbl1 = nullptr,
                 *contractLengthLbl = nullptr, *contractLbl2 = nullptr, *salaryLbl = nullptr,
                 *seasonLbl = nullptr, *seasonCommentLbl = nullptr, *improveLbl = nullptr,
                 *cisloLbl = nullptr, *numberFakePnl = nullptr;
    QLineEdit* numberEdit = nullptr;
    TMenuButton* saveNumberBtn = nullptr;
    std::array<TImage*, kCardStatusLines> statusImgs{};
    std::array<TSmoothLabel*, kCardStatusLines> statusLbls{};
    TMyGrid *historyGrid = nullptr, *statsGrid = nullptr;
    std::string lastPhoto;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void formShow();
    void reportChange();

    PlayerCardModel model_;
    std::array<TMenuButton*, 12> buttons_{};
    std::function<void()> closeCallback_;
    std::function<void(const Ttym&)> changeCallback_;
};

}  // namespace kvr
