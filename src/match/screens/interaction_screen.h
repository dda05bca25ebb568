#pragma once
// The interaction screen of a live match: both teams' available starters on one pitch with their
// ratings, each home starter joined to the away players who would challenge him in a duel (green
// or red by who is stronger, for the user's team). The user rearranges his starters and brings on
// substitutes by dragging, takes his changes back or confirms them; everything happens on the
// copies handed in, which the tactics screen takes back.
#include <QImage>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "match/tactics_rules.h"

namespace kvr {

class PictureBox;
class TImage;
class TMenuButton;
class TSmoothLabel;

class TinterakceF : public QWidget {
    Q_OBJECT
  public:
    // userTeamId: the id of the user's team (-1 when he has none).
    TinterakceF(QWidget* parent, const TacticsSession& session, std::array<std::filesystem::path, 2> kitPaths,
                int32_t userTeamId);
    ~TinterakceF() override;

    // The working copies (teams 1 home, 2 away, the substitutions) and what the screen made of them.
    TacticsSession session;
    bool changed = false;
    // 0 the user's team plays at home, 1 away, -1 neither.
    int side() const { return side_; }
    bool closed() const { return closed_; }

    PictureBox* pozadi = nullptr;
    TImage *heading = nullptr, *shirt1Img = nullptr, *shirt2Img = nullptr, *casomira = nullptr;
    TSmoothLabel *tym1Lbl = nullptr, *tym2Lbl = nullptr, *Lmin = nullptr;
    TImage *hristeImg = nullptr, *subst1Img = nullptr, *subst2Img = nullptr;
    TMenuButton *zpetBtn = nullptr, *undoBtn = nullptr, *applyBtn = nullptr;

    int hoverSlot() const { return hoverSlot_; }
    bool dragging() const { return dragging_; }
    int draggedSlot() const { return draggedSlot_; }
    // The figure's box in form coordinates (empty when the slot is not drawn); team 0 home, 1 away.
    QRect figureBox(int team, int slot) const;
    // The pitch picture without kits, as last drawn (lines and player information).
    const QImage& pitchPicture() const { return pitchPicture_; }
    int pairingCount() const { return pairingCount_; }

    // The player of a side (1, 2) has come on or gone off in this match.
    bool hasBeenSubst(int side, int slot) const;
    void zpetBtnClick();
    void undoBtnClick();
    // Mouse over the pitch or a bench, with points in form coordinates.
    void mouseMove(QPoint at);
    void pozadiMouseMove();
    void hristeImgMouseDown(QPoint at);
    void hristeImgMouseUp(QPoint at);

  protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void buildControls();
    void drawPitch();
    void drawKits();
    void drawBenches();
    void drawFigure(QPainter& p, QPoint imageTopLeft, int team, int slot, int x, int y, bool withBadge,
                    bool kitLayerOnly);
    bool userSlotValidTarget(int slot) const;

    std::optional<TacticsRules> rules_;
    TacticsSession sessionAtOpen_;
    std::array<std::filesystem::path, 2> kitPaths_;
    std::array<QImage, 2> kitPictures_;
    std::array<uint32_t, 2> kitColours_{}, kitTextColours_{};
    int32_t userTeamId_ = -1;
    int side_ = -1;
    std::array<std::array<QRect, 17>, 2> figureBoxes_{};
    bool dragging_ = false;
    int draggedSlot_ = 0;
    int hoverSlot_ = 0;
    std::array<bool, 12> blockedTargets_{};
    QImage pitchPicture_;
    int pairingCount_ = 0;
    bool shown_ = false;
    bool canClose_ = false;
    bool closed_ = false;
};

// Shows the interaction screen modally on a copy of the session; the user's changes come back in
// it. Answers whether a substitution was made there.
bool runInteractionScreen(TacticsSession& session, const std::array<std::filesystem::path, 2>& kitPaths,
                          int32_t userTeamId);

}  // namespace kvr
