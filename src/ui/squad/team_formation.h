#pragma once
// The formation board: a team's eleven on a pitch, one shirt per starter in four lines (forwards at
// the top, the goalkeeper at the bottom) with surname, skills or club and small status marks. The
// user drags a starter onto another of his line to exchange them; the board only reports the drop
// and shows the team its owner hands back. It is also the drop target of things dragged from
// outside (captain and set-piece icons, substitutes), which the owner tracks through it.
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QWidget>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "world/records.h"

namespace kvr {

class TTeamFormation : public QWidget {
    Q_OBJECT
  public:
    // A board in the team's own kit.
    TTeamFormation(QWidget* owner, const Ttym& team);
    // A board whose kit changes to an alternative one when it classifies to clashLetters.
    static TTeamFormation* CreateAgainstKit(QWidget* owner, const std::string& clashLetters,
                                            const Ttym& team);

    bool showFitness = false;  // form, battery and condition under each starter
    bool matchMode = false;    // sent-off and injured starters greyed out, cards shown

    const std::filesystem::path& kitPath() const { return kitPath_; }
    const std::string& kitLetters() const { return kitLetters_; }
    uint32_t kitColour() const { return kitColour_; }
    uint32_t kitTextColour() const { return kitTextColour_; }
    bool isAllStars() const { return isAllStars_; }
    const Ttym& team() const { return team_; }

    void updateTeam(const Ttym& team);
    void setSwapCallback(std::function<void(int draggedSlot, int targetSlot)> handler);
    void enableDragging();
    void blockDropTarget(int slot);
    void unblockDropTarget(int slot);
    bool isBlocked(int slot) const;
    // Things dragged from outside: the starter under a point of the board that may take them.
    void trackDropTarget(int x, int y);
    int takeDropTarget();
    int dropTarget() const { return dropTarget_; }
    int hoverSlot() const { return hoverSlot_; }
    bool isDragging() const { return dragging_; }

    // The starter's box as last laid out (empty for a slot that is not drawn).
    QRect slotRect(int slot) const;
    // x of player k of a line of n on a board of width w.
    static int lineX(int n, int k, int width);
    std::string summaryText(const Ttym& team) const;

    // The board as painted (for its owner's tests and screenshots).
    QImage render();

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

  private:
    TTeamFormation(QWidget* owner, const std::string& clashLetters, const Ttym& team);
    void layout();
    void ensureLayout() const;       // lays out again when the size changed since the last layout
    bool available(int slot) const;  // in a match: neither sent off nor injured
    int slotAt(QPoint p, int first) const;
    void setHover(int slot);
    void paintStarter(QPainter& p, int slot);

    Ttym team_;
    bool isAllStars_ = false;
    std::filesystem::path kitPath_;
    std::string kitLetters_;
    QImage kitPicture_;
    QImage goaliePicture_;
    std::array<QImage, 12> playerKitPictures_{};
    std::array<uint32_t, 12> playerKitColours_{};
    std::array<uint32_t, 12> playerTextColours_{};
    uint32_t kitColour_ = 0;
    uint32_t kitTextColour_ = 0xFFFFFF;
    std::array<bool, 12> blockedSlots_{};
    mutable std::array<QRect, 12> slotRects_{};
    mutable QSize laidOutSize_;
    bool swapEnabled_ = false;
    std::function<void(int, int)> onSwap_;
    bool dragEnabled_ = false;
    bool dragging_ = false;
    int hoverSlot_ = 0;
    int dropTarget_ = 0;
};

}  // namespace kvr
