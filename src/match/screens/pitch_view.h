#pragma once
// The animated pitch of the live match: the attacked half with both teams' shirts, the ball's
// flights, tackles, runs, corners, penalties and captions. Every operation returns at once: it
// works out its geometry from the arguments it copies and appends its frames, holds and screen
// changes to the match screen's timeline, which composes each frame off-screen when its turn
// comes and shows it on the pitch picture.
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/random.h"
#include "match/animation_timeline.h"
#include "match/match_view.h"
#include "match/pitch_geometry.h"
#include "world/records.h"

namespace kvr {

class TImage;

class THriste {
  public:
    // pitchImage is moved to 305,216 and sized to the pitch; eventImage holds the small captions.
    // cosmetic: the screen's own generator (the corner side of a parried shot, penalty heights).
    THriste(const Ttym& home, const Ttym& away, TImage* pitchImage, TImage* eventImage,
            AnimationTimeline& timeline, Random& cosmetic, bool derby);
    ~THriste();
    THriste(const THriste&) = delete;
    THriste& operator=(const THriste&) = delete;

    void updateTeams(const Ttym& home, const Ttym& away);
    void preparePitch(int side);
    bool attackShown() const { return attackShown_; }
    void clearAttackShown() { attackShown_ = false; }
    void showAttackStart(const SideGrids& grid, int column, int row, bool withBall, int side);
    void animatePass(const SideGrids& grid, int side, int receiverRow, int receiverColumn, int passerRow,
                     int passerColumn);
    void animateLoftedBall(const SideGrids& grid, int side, bool setUp, int targetRow, int targetColumn,
                           int carrierRow, int carrierColumn);
    int animateShot(const SideGrids& grid, int side, bool setUp, int outcome, int missKind, int shooterRow,
                    int shooterColumn);
    void animateTackle(const SideGrids& grid, int sideInPossession, bool defenderWins, int carrierRow,
                       int carrierColumn, int defenderSlot);
    void animateRun(const SideGrids& grid, int side, int labelledSlot, bool runnerHasBall, int targetRow,
                    int targetColumn, int startRow, int startColumn);
    void animateCorner(int side, int cornerSide, const std::array<int, 5>& defenders,
                       const std::array<int, 5>& attackers, int index, int outcome, int takerSlot);
    void animatePenalty(int side, int kickerSlot, bool shootout, int awayShootoutGoals, int homeShootoutGoals,
                        int outcome);
    void showEventCaption(std::string_view kind, std::string_view name, bool small, std::string_view team);
    void pumpDelay(int milliseconds);

    // Told each time a large caption comes on the pitch (the developer's screenshots wait for one).
    std::function<void(const std::string& kind)> onLargeCaption;

    // The frame last composed (what the pitch picture shows).
    const QImage& frame() const { return frame_; }
    int ballWidth() const { return ball_.width(); }

  private:
    struct Figure {
        int side = 0, slot = 0;
        PitchPoint at;
        bool named = false, withBall = false;
    };
    using Excluded = std::vector<int>;  // slot + 10 x side

    // Play-time drawing (the state is the one the calls before have set up by then).
    QImage renderFrame(const SideGrids& grid, int labelledSlot, int side, bool labelledWithBall, bool withNet,
                       const Excluded& excluded);
    void drawPlayer(QPainter& p, int x, int y, int side, int slot, bool named, bool withBall);
    void drawFigure(QPainter& p, const Figure& f) {
        drawPlayer(p, f.at.x, f.at.y, f.side, f.slot, f.named, f.withBall);
    }
    void drawBall(QPainter& p, PitchPoint at) const;
    void drawNet(QPainter& p) const;
    const QImage& shirtOf(int side, int slot);
    const QImage& nameLabelOf(int side, int slot);
    const Ttym& team(int side) const { return side == 1 ? home_ : away_; }
    void present();

    // Queues a frame built by `draw` over a fresh copy of *background.
    void queueFrame(std::shared_ptr<QImage> background, std::function<void(QPainter&)> draw);
    // Queues a flight of the ball over the background, one frame per point.
    void queueFlight(std::shared_ptr<QImage> background, std::vector<PitchPoint> points, bool netOverBall);
    // Queues the set-up of a lofted ball or a shot; answers the figures left out and drawn apart.
    std::vector<Figure> setUpFigures(const SideGrids& grid, int side, int column, int row, bool shot,
                                     Excluded& excluded) const;

    TImage* pitchImage_;
    QPointer<TImage> eventImage_;
    AnimationTimeline& timeline_;
    Random& cosmetic_;
    bool derby_;
    int orientation_ = 2;  // as the calls so far have set it (geometry is worked out at call time)
    bool attackShown_ = false;

    // Drawn state, changed only from the timeline.
    Ttym home_, away_;
    int drawnOrientation_ = 2;
    QImage homeKit_, awayKit_, goalie_, ball_, flag_, net_;
    uint32_t homeColour_ = 0, awayColour_ = 0, homeText_ = 0xFFFFFF, awayText_ = 0xFFFFFF;
    QImage pitch_;  // the pitch background of the current attack
    QImage frame_;
    QFont nameFont_;
    QHash<int, QImage> shirts_;      // key side x 100 + slot
    QHash<int, QImage> nameLabels_;  // key side x 100 + slot
};

}  // namespace kvr
