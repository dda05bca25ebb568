/*
 * Turns the moves of a football match into animation steps on a shared timeline. A scene method
 * works out its points when it is called, from orientation_, and queues an update step that paints
 * a background into a shared image, followed by the frames that copy that background and add
 * whatever moves. Those later steps read the play-time state instead: pitch_, drawnOrientation_,
 * the teams and the picture caches. preparePitch therefore has to be called before the scenes of
 * an attack, and a background has to be queued ahead of the frames that use it.
 */
#include "match/screens/pitch_view.h"

#include <QPainter>
#include <algorithm>

#include "match/kits.h"
#include "ui/controls/colors.h"
#include "ui/controls/fonts.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/smooth_text.h"
#include "ui/pictures/frame_pictures.h"
#include "ui/pictures/picture_cache.h"
#include "ui/squad/kit_pictures.h"
#include "world/formatting.h"
#include "world/world_state.h"

namespace kvr {

namespace {

constexpr uint32_t kPitchColour = 0x723705;
constexpr uint32_t kCaptionBlue = 0x713800;
constexpr uint32_t kCaptionDerby = 0x100F7C;

// The premultiplied format is the one QPainter blends quickest, which matters for pictures drawn
// again in frame after frame.
QImage iconImage(const std::string& name) {
    return getIcon(name).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The pitch is opaque: frames without an alpha channel copy and show faster.
QImage blankPitch() {
    QImage image(kPitchWidth, kPitchHeight, QImage::Format_RGB32);
    image.fill(bgr(kPitchColour));
    return image;
}

// Slots count from 1, so 0, which stands for an empty grid cell, fails the test.
bool validSlot(int slot) {
    return slot >= 1 && slot <= kSquadSize;
}

// An empty name marks an unfilled place in the squad. An injury of 1 or more rules a player out,
// as does a sending-off in this match.
bool available(const Thrac& p) {
    return !p.name.empty() && !p.sentOffInMatch && p.injury < 1;
}

}  // namespace

// The timeline and the generator are held by reference and must outlive this object. Queued steps
// capture this, so none of them may run after the object is destroyed.
THriste::THriste(const Ttym& home, const Ttym& away, TImage* pitchImage, TImage* eventImage,
                 AnimationTimeline& timeline, Random& cosmetic, bool derby)
    : pitchImage_(pitchImage),
      eventImage_(eventImage),
      timeline_(timeline),
      cosmetic_(cosmetic),
      derby_(derby),
      home_(home),
      away_(away) {
    pitchImage_->setGeometry(305, 216, kPitchWidth, kPitchHeight);
    // Every frame covers the whole picture: nothing behind it needs painting.
    pitchImage_->setAttribute(Qt::WA_OpaquePaintEvent);
    // The away team changes into an alternative kit when both would look alike.
    const World& w = world();
    // The home kit has to be settled first, because its letters are an input to the choice of the
    // away kit below.
    const std::filesystem::path homePath = teamKitPath(w, home, "", kitLettersOfFile, kitPictureShows);
    const std::filesystem::path awayPath =
        teamKitPath(w, away, kitLettersOfFile(homePath), kitLettersOfFile, kitPictureShows);
    homeKit_ = loadKitPicture(homePath).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    awayKit_ = loadKitPicture(awayPath).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The order matters here: the patch colour is taken with the help of the loaded picture, and
    // the text colour is then chosen to contrast with the patch colour.
    homeColour_ = kitPatchColour(homePath, homeKit_, home);
    awayColour_ = kitPatchColour(awayPath, awayKit_, away);
    homeText_ = contrastTextColor(homeColour_);
    awayText_ = contrastTextColor(awayColour_);
    goalie_ = iconImage("goalie");
    ball_ = iconImage("ball");
    flag_ = iconImage("match_roh");
    net_ = iconImage("net");
    nameFont_ = tahoma(-16, true);
    // Both pictures start as a plain pitch so that steps painting straight onto frame_, such as a
    // large caption, have a valid image even before the first scene.
    pitch_ = blankPitch();
    frame_ = blankPitch();
}

THriste::~THriste() = default;

// ---- drawing (from the timeline) ----

const QImage& THriste::shirtOf(int side, int slot) {
    // Side 2, slot 11 gives key 211. The returned reference points into the hash, so use it at
    // once: a later insertion or a clear of the cache can invalidate it.
    const int key = side * 100 + slot;
    auto it = shirts_.find(key);
    if (it != shirts_.end()) return *it;
    QImage shirt(60, 60, QImage::Format_ARGB32_Premultiplied);
    shirt.fill(Qt::transparent);
    {
        // The inner block ends the painter before the shirt goes into the cache; Qt makes a full
        // copy of an image that is still being painted on.
        QPainter p(&shirt);
        const int number = team(side).players[size_t(slot)].shirtNumber;
        // Slot 1 is the goalkeeper, who wears the same picture and colours for both teams; only
        // the number differs.
        if (slot == 1)
            drawShirt(p, goalie_, kWhite, kBlack, number, true, 0, 0);
        else if (side == 1)
            drawShirt(p, homeKit_, homeText_, homeColour_, number, false, 0, 0);
        else
            drawShirt(p, awayKit_, awayText_, awayColour_, number, false, 0, 0);
    }
    return *shirts_.insert(key, shirt);
}

// Builds the label on first use and keeps it under the same kind of key as the shirts. A player
// without a surname gets a null image, which is cached too, so callers must test isNull before
// drawing.
const QImage& THriste::nameLabelOf(int side, int slot) {
    const int key = side * 100 + slot;
    auto it = nameLabels_.find(key);
    if (it != nameLabels_.end()) return *it;
    const QString text = qs(playerSurname(team(side).players[size_t(slot)].name.str())).toUpper();
    QImage label;
    if (!text.isEmpty()) {
        const QSize extent = smoothTextExtent(nameFont_, text);
        // The eight extra rows leave a margin of four above and four below the text, which is
        // drawn at y 4: a text 20 high gives a label 28 high.
        label = QImage(extent.width(), extent.height() + 8, QImage::Format_ARGB32_Premultiplied);
        label.fill(Qt::transparent);
        QPainter p(&label);
        p.setFont(nameFont_);
        p.setPen(Qt::white);
        drawSmoothText(p, 0, 4, QColor(Qt::black), text);
    }
    return *nameLabels_.insert(key, label);
}

void THriste::drawBall(QPainter& p, PitchPoint at) const {
    p.drawImage(at.x, at.y, ball_);
}

// Uses the play-time orientation, so it belongs in queued steps, after the update of preparePitch
// has run.
void THriste::drawNet(QPainter& p) const {
    const PitchPoint at = netPlace(drawnOrientation_);
    p.drawImage(at.x, at.y, net_);
}

// Here x and y are the top left corner of the 60 by 60 shirt. The ball goes over the shirt and the
// name over both. A wrong side or slot draws nothing, which lets callers pass a slot of 0.
void THriste::drawPlayer(QPainter& p, int x, int y, int side, int slot, bool named, bool withBall) {
    if (side < 1 || side > 2 || !validSlot(slot)) return;
    p.drawImage(x, y, shirtOf(side, slot));
    if (withBall)
        drawBall(p, slot == 1 ? PitchPoint{x + 20, y + 20} : PitchPoint{x + laneOffset(side), y + 40});
    if (named) {
        const QImage& label = nameLabelOf(side, slot);
        // Centres the label under the shirt, whose middle is 30 from its left edge: with x 100 and
        // a label 80 wide it starts at 90 and ends at 170, around the middle at 130. It overlaps
        // the last four rows of the shirt.
        if (!label.isNull()) p.drawImage(x + 30 - (label.width() - 0) / 2, y + 60 - 4, label);
    }
}

// Paints from back to front: the goalkeeper of the defending side, its outfield players, the side
// in possession, then the net if wanted. It reads pitch_ and drawnOrientation_, so it must be
// called from a timeline step and not while a scene is being queued.
QImage THriste::renderFrame(const SideGrids& grid, int labelledSlot, int side, bool labelledWithBall,
                            bool withNet, const Excluded& excluded) {
    // The copy shares its pixels with pitch_ until the painter writes to it, so the clean pitch
    // stays unchanged for the next frame.
    QImage image = pitch_;
    QPainter p(&image);
    // Swaps the sides: 3 - 1 is 2 and 3 - 2 is 1.
    const int other = 3 - side;
    const PitchPoint keeper = keeperPlace(side);
    drawPlayer(p, keeper.x, keeper.y, other, 1, false, false);
    for (int s : {other, side}) {
        for (int line = 1; line <= 3; ++line) {
            const int row = 2 * line - 1;
            for (int c = 1; c <= 7; ++c) {
                const int slot = grid[size_t(s)][size_t(c)][size_t(row)];
                if (slot < 1 || slot > 99) continue;
                if (std::find(excluded.begin(), excluded.end(), slot + 10 * s) != excluded.end()) continue;
                // The side is compared as well because both teams use the same slot numbers. A
                // labelledSlot of 0 labels nobody, since empty cells have been skipped by now.
                const bool labelled = s == side && slot == labelledSlot;
                drawPlayer(p, lineX(s, line, drawnOrientation_), playerY(grid[size_t(s)], s, c, row), s, slot,
                           labelled, labelled && labelledWithBall);
            }
        }
    }
    if (withNet) drawNet(p);
    return image;
}

void THriste::present() {
    pitchImage_->setPicture(QPixmap::fromImage(frame_));
}

// ---- queueing ----

void THriste::queueFrame(std::shared_ptr<QImage> background, std::function<void(QPainter&)> draw) {
    // The step captures the pointer and not the image, because at call time the image is usually
    // still empty: an earlier update step fills it. Assigning it to frame_ leaves the background
    // intact, so several frames can share it.
    timeline_.frames(1, [this, background, draw](int) {
        frame_ = *background;
        if (draw) {
            QPainter p(&frame_);
            // This painter goes out of scope before present reads the finished frame.
            draw(p);
        }
        present();
    });
}

void THriste::queueFlight(std::shared_ptr<QImage> background, std::vector<PitchPoint> points,
                          bool netOverBall) {
    // The timeline counts frames from 1, hence k - 1 below. With netOverBall the ball passes
    // behind the net, and callers then supply a background without a net so that it is not painted
    // twice.
    const int n = int(points.size());
    timeline_.frames(n, [this, background, points = std::move(points), netOverBall](int k) {
        frame_ = *background;
        QPainter p(&frame_);
        drawBall(p, points[size_t(k - 1)]);
        if (netOverBall) drawNet(p);
        p.end();
        present();
    });
}

// Takes the opponents facing the carrier out of their grid places and gives them places in front
// of him. Their codes go into excluded so that renderFrame leaves them out; the caller must then
// draw the returned figures itself, or they vanish from the picture.
std::vector<THriste::Figure> THriste::setUpFigures(const SideGrids& grid, int side, int column, int row,
                                                   bool shot, Excluded& excluded) const {
    const int other = 3 - side;
    const std::vector<PitchCell> cells = facingOpponents(grid[size_t(other)], column, row, shot);
    const PitchPoint carrier = ballPoint(grid[size_t(side)], side, column, row, orientation_);
    // One place is asked for per opponent, and the loop relies on that by using the same index for
    // cells and places.
    const std::vector<PitchPoint> places = facingPlaces(carrier, side, int(cells.size()));
    std::vector<Figure> figures;
    for (size_t i = 0; i < cells.size(); ++i) {
        const int slot = grid[size_t(other)][size_t(cells[i].column)][size_t(cells[i].row)];
        excluded.push_back(slot + 10 * other);
        figures.push_back({other, slot, places[i], false, false});
    }
    return figures;
}

// ---- the engine's operations ----

void THriste::updateTeams(const Ttym& home, const Ttym& away) {
    // Going through the timeline lets scenes already queued play with the old teams. The caches
    // must be emptied with the change, as their keys hold only side and slot and would go on
    // showing the previous name and number after a substitution. Kits and colours stay as the
    // constructor chose them.
    timeline_.update([this, home, away] {
        home_ = home;
        away_ = away;
        shirts_.clear();
        nameLabels_.clear();
    });
}

// Sets the direction twice: orientation_ at once, for the geometry of the calls that follow, and
// drawnOrientation_ when the step plays. Setting both at once would move the net in frames of the
// previous attack that are still waiting.
void THriste::preparePitch(int side) {
    orientation_ = side;
    timeline_.update([this, side] {
        QImage pitch = blankPitch();
        {
            QPainter p(&pitch);
            p.drawPixmap(0, 0, getIcon("hriste"));
        }
        // Side 1 attacks to the right: the picture, goal on the left, is mirrored.
        pitch_ = side == 1 ? pitch.mirrored(true, false) : pitch;
        drawnOrientation_ = side;
    });
}

void THriste::showAttackStart(const SideGrids& grid, int column, int row, bool withBall, int side) {
    // Set as soon as the call is made, before the range check, so it tells that the start was
    // requested and not that the frame has been on view.
    attackShown_ = true;
    if (side < 1 || side > 2 || column < 0 || column > 8 || row < 0 || row > 6) return;
    // An empty cell gives carrier 0, and the frame then shows the players without a name or a
    // ball.
    const int carrier = grid[size_t(side)][size_t(column)][size_t(row)];
    auto frame = std::make_shared<QImage>();
    // The capture copies the grid, so the caller is free to change its own once this returns.
    timeline_.update([=, this] { *frame = renderFrame(grid, carrier, side, withBall, true, {}); });
    queueFrame(frame, nullptr);
}

// Queues the flight with the passer named and no ball at his feet, then one frame with the
// receiver named and holding it. Rows come before columns in the parameters, whereas the grid is
// indexed by side, column and row.
void THriste::animatePass(const SideGrids& grid, int side, int receiverRow, int receiverColumn, int passerRow,
                          int passerColumn) {
    const Grid& g = grid[size_t(side)];
    const int passer = g[size_t(passerColumn)][size_t(passerRow)];
    const int receiver = g[size_t(receiverColumn)][size_t(receiverRow)];
    const PitchPoint from = ballPoint(g, side, passerColumn, passerRow, orientation_);
    const PitchPoint to = ballPoint(g, side, receiverColumn, receiverRow, orientation_);
    auto flight = std::make_shared<QImage>();
    auto received = std::make_shared<QImage>();
    timeline_.update([=, this] {
        *flight = renderFrame(grid, passer, side, false, true, {});
        *received = renderFrame(grid, receiver, side, true, true, {});
    });
    queueFlight(flight, straightPath(from, to, false), false);
    queueFrame(received, nullptr);
}

// Works like a pass, but along an arc and with an optional set-up: the facing opponents take their
// places and the ball rests for a second before it flies. They remain there during the flight; the
// closing frame excludes nobody, so they are back in their grid places.
void THriste::animateLoftedBall(const SideGrids& grid, int side, bool setUp, int targetRow, int targetColumn,
                                int carrierRow, int carrierColumn) {
    const Grid& g = grid[size_t(side)];
    const int carrier = g[size_t(carrierColumn)][size_t(carrierRow)];
    Excluded excluded;
    const std::vector<Figure> facing =
        setUp ? setUpFigures(grid, side, carrierColumn, carrierRow, false, excluded) : std::vector<Figure>{};
    const PitchPoint from = ballPoint(g, side, carrierColumn, carrierRow, orientation_);
    const LoftedTarget target = loftedTarget(g, side, targetRow, targetColumn, orientation_);
    // A receiver of 0 means nobody takes the ball. The closing frame is then neither painted nor
    // queued; the two tests on receiver below must stay alike, or an empty image would be shown.
    const int receiver = target.receiver ? g[size_t(targetColumn)][size_t(targetRow)] : 0;
    auto flight = std::make_shared<QImage>();
    auto received = std::make_shared<QImage>();
    timeline_.update([=, this] {
        *flight = renderFrame(grid, carrier, side, false, true, excluded);
        QPainter p(flight.get());
        for (const Figure& f : facing) drawFigure(p, f);
        p.end();
        if (receiver > 0) *received = renderFrame(grid, receiver, side, true, true, {});
    });
    if (setUp) {
        queueFrame(flight, [this, from](QPainter& p) { drawBall(p, from); });
        timeline_.hold(1000);
    }
    queueFlight(flight, arcPath(from, target.point, false, false), false);
    if (receiver > 0) queueFrame(received, nullptr);
}

// Queues the shot and returns the corner side when the ball is parried, outcome -2, or
// kNoCornerSide otherwise. The answer is ready at once, long before the frames have played.
int THriste::animateShot(const SideGrids& grid, int side, bool setUp, int outcome, int missKind,
                         int shooterRow, int shooterColumn) {
    // The corner side is decided now: the engine hands it to the corner that follows.
    Rebound rebound;
    // The generator is asked only for a parry, so other outcomes leave its sequence untouched.
    if (outcome == -2) rebound = parriedRebound(side, shooterColumn, cosmetic_.next(2) == 1, ballWidth());
    const Grid& g = grid[size_t(side)];
    const int shooter = g[size_t(shooterColumn)][size_t(shooterRow)];
    Excluded excluded;
    const std::vector<Figure> facing =
        setUp ? setUpFigures(grid, side, shooterColumn, shooterRow, true, excluded) : std::vector<Figure>{};
    const PitchPoint from = ballPoint(g, side, shooterColumn, shooterRow, orientation_);
    const PitchPoint to = shotTarget(side, outcome, missKind, shooterColumn, ballWidth());
    // Two backgrounds are needed. During the shot the net must cover the ball, so flight has none
    // and the net is added per frame; on the rebound the ball comes out in front, so the net is
    // already part of withNet.
    auto flight = std::make_shared<QImage>();
    auto withNet = std::make_shared<QImage>();
    timeline_.update([=, this] {
        *flight = renderFrame(grid, shooter, side, false, false, excluded);
        QPainter p(flight.get());
        for (const Figure& f : facing) drawFigure(p, f);
        p.end();
        *withNet = *flight;
        QPainter q(withNet.get());
        drawNet(q);
    });
    if (setUp) {
        queueFrame(withNet, [this, from](QPainter& p) {
            drawBall(p, from);
            // The net is in the background already, but the ball has just been painted over it, so
            // it is drawn again on top.
            drawNet(p);
        });
        timeline_.hold(1000);
    }
    queueFlight(flight, setUp ? arcPath(from, to, true, false) : straightPath(from, to, true), true);
    if (outcome == -2) {
        queueFlight(withNet, straightPath(to, rebound.to, false), false);
        return rebound.cornerSide;
    }
    return kNoCornerSide;
}

void THriste::animateTackle(const SideGrids& grid, int side, bool defenderWins, int carrierRow,
                            int carrierColumn, int defenderSlot) {
    // This pause comes before the side check, so a call with a wrong side still takes up half a
    // second.
    timeline_.hold(500);
    if (side < 1 || side > 2) return;
    const int other = 3 - side;
    const TacklePath t = tacklePath(grid, side, carrierRow, carrierColumn, defenderSlot, orientation_);
    auto background = std::make_shared<QImage>();
    // Slot 0 names nobody, and the tackler is left out because he is drawn apart at each step:
    // defender 5 against side 1 is excluded as 5 + 20 = 25.
    timeline_.update(
        [=, this] { *background = renderFrame(grid, 0, side, false, true, {defenderSlot + 10 * other}); });
    const int n = int(t.steps.size());
    timeline_.frames(n, [this, background, t, other, defenderSlot](int k) {
        frame_ = *background;
        QPainter p(&frame_);
        drawBall(p, t.ball);
        const PitchPoint at = t.steps[size_t(k - 1)];
        drawPlayer(p, at.x, at.y, other, defenderSlot, true, false);
        p.end();
        present();
    });
    if (defenderWins) {
        // Needs at least one step in the path. In this last frame the order is reversed: the ball
        // is drawn after the defender, so it lies over his shirt, while during the approach he
        // covers it.
        const PitchPoint end = t.steps.back();
        queueFrame(background, [this, end, t, other, defenderSlot](QPainter& p) {
            drawPlayer(p, end.x, end.y, other, defenderSlot, true, false);
            drawBall(p, t.wonBall);
        });
        timeline_.hold(80);
    } else {
        timeline_.hold(500);
    }
}

// Lets the runner and a team-mate in the target cell change places, the one following the path
// forwards and the other backwards in the same frames. If the target cell is empty, only the
// runner moves.
void THriste::animateRun(const SideGrids& grid, int side, int labelledSlot, bool runnerHasBall, int targetRow,
                         int targetColumn, int startRow, int startColumn) {
    if (side < 1 || side > 2) return;
    SideGrids g = grid;
    Grid& own = g[size_t(side)];
    const int runner = own[size_t(startColumn)][size_t(startRow)];
    const int mover = own[size_t(targetColumn)][size_t(targetRow)];
    // Changes the local copy, not the caller's grid. It has to happen before the points are worked
    // out and the background is painted, because both read the cells of this grid.
    if (mover == 0) own[size_t(targetColumn)][size_t(targetRow)] = kRunMarker;
    const PitchPoint from = playerPoint(own, side, startColumn, startRow, orientation_);
    const PitchPoint to = playerPoint(own, side, targetColumn, targetRow, orientation_);
    // Both movers are left out of the background: neither stands still while he runs.
    Excluded excluded;
    if (runner > 0) excluded.push_back(runner + 10 * side);
    if (mover > 0) excluded.push_back(mover + 10 * side);
    auto background = std::make_shared<QImage>();
    timeline_.update(
        [=, this] { *background = renderFrame(g, labelledSlot, side, !runnerHasBall, true, excluded); });
    const std::vector<PitchPoint> forth = runPath(from, to), back = runPath(to, from);
    // Both paths are indexed by the frame number, so each must hold at least kRunSteps points. The
    // runner is drawn second and so passes in front of his team-mate.
    timeline_.frames(kRunSteps, [=, this](int k) {
        frame_ = *background;
        QPainter p(&frame_);
        const PitchPoint r = forth[size_t(k - 1)], m = back[size_t(k - 1)];
        if (mover > 0) drawPlayer(p, m.x, m.y, side, mover, true, false);
        if (runner > 0) drawPlayer(p, r.x, r.y, side, runner, true, runnerHasBall);
        p.end();
        present();
    });
}

// Shows the flag, then the players in position with the ball on its spot, then the flight. Outcome
// 0 ends with the first flight, 1 sends the goalkeeper to the ball, 2 lets a defender head it, and
// other values let an attacker do so.
void THriste::animateCorner(int side, int cornerSide, const std::array<int, 5>& defenders,
                            const std::array<int, 5>& attackers, int index, int outcome, int takerSlot) {
    if (side < 1 || side > 2) return;
    const int other = 3 - side;
    const int lowerSide = cornerSide == 1 ? 1 : 0;
    const bool lower = lowerSide == 1;
    const CornerLayout l = cornerLayout(side, lowerSide, flag_.width(), flag_.height());
    auto listed = [](const std::array<int, 5>& slots) {
        std::array<int, 5> out{};
        // Slots outside 2 to 11 become 0 but keep their position, because index later picks a
        // place by number: {4, 0, 13, 1, 9} becomes {4, 0, 0, 0, 9}.
        for (size_t k = 0; k < out.size(); ++k) out[k] = slots[k] >= 2 && slots[k] <= 11 ? slots[k] : 0;
        return out;
    };
    const std::array<int, 5> defending = listed(defenders), attacking = listed(attackers);

    // The corner flag over the picture as it is.
    timeline_.frames(1, [this, l](int) {
        // Paints into frame_ itself without restoring a background; the next queued frame replaces
        // the whole picture and so removes the flag.
        QPainter p(&frame_);
        p.drawImage(l.flag.x, l.flag.y, flag_);
        p.end();
        present();
    });
    timeline_.hold(1000);

    auto background = std::make_shared<QImage>();
    timeline_.update([=, this] {
        QImage image = pitch_;
        QPainter p(&image);
        for (int k = 0; k < kCornerPlaces; ++k) {
            const PitchPoint d = l.defenders[size_t(k)], a = l.attackers[size_t(k)];
            if (defending[size_t(k)] != 0) drawPlayer(p, d.x, d.y, other, defending[size_t(k)], false, false);
            if (attacking[size_t(k)] != 0) drawPlayer(p, a.x, a.y, side, attacking[size_t(k)], false, false);
        }
        // Everyone else who can play stands in the places of the table; a sixth has none.
        for (int s : {other, side}) {
            const std::array<int, 5>& inList = s == side ? attacking : defending;
            const std::array<PitchPoint, 5>& places = s == side ? l.otherAttacking : l.otherDefending;
            int k = 0;
            for (int slot = 2; slot <= 11 && k < kCornerPlaces; ++slot) {
                // The teams are read when the step plays, so changes queued before the corner
                // count. k advances only for a player who is drawn, leaving no gaps: with 4, 7 and
                // 9 listed and 11 taking the corner, slots 2, 3, 5, 6 and 8 fill the five places
                // if they are available.
                if (!available(team(s).players[size_t(slot)])) continue;
                if (std::find(inList.begin(), inList.end(), slot) != inList.end()) continue;
                if (s == side && slot == takerSlot) continue;
                drawPlayer(p, places[size_t(k)].x, places[size_t(k)].y, s, slot, false, false);
                ++k;
            }
        }
        drawPlayer(p, l.taker.x, l.taker.y, side, takerSlot, false, false);
        // With outcome 1 the goalkeeper moves, so he is kept out of the background and drawn in
        // the frames; otherwise he would appear twice.
        if (outcome != 1) drawPlayer(p, l.keeper.x, l.keeper.y, other, 1, false, false);
        p.end();
        *background = image;
    });
    queueFrame(background, [=, this](QPainter& p) {
        if (outcome == 1) drawPlayer(p, l.keeper.x, l.keeper.y, other, 1, false, false);
        drawBall(p, l.spot);
        drawNet(p);
    });
    timeline_.hold(500);

    const CornerFlight f = cornerFlight(l, side, lowerSide, index, outcome);
    if (outcome == 0) {
        queueFlight(background, arcPath(l.spot, f.first, false, lower), true);
        return;
    }
    if (outcome == 1) {
        // A step holds the goalkeeper's x together with the ball's point, which keeps the two in
        // time; his y does not change.
        const std::vector<KeeperStep> steps = keeperPath(l.spot, f.first, l.keeper.x, lower);
        timeline_.frames(int(steps.size()), [=, this](int k) {
            frame_ = *background;
            QPainter p(&frame_);
            const KeeperStep& s = steps[size_t(k - 1)];
            drawPlayer(p, s.keeperX, l.keeper.y, other, 1, false, false);
            drawBall(p, s.ball);
            drawNet(p);
            p.end();
            present();
        });
        return;
    }
    // Keeps the index within the places: -1 becomes 0, and too large a value becomes the last
    // place.
    const int k = std::clamp(index, 0, kCornerPlaces - 1);
    const int headSide = outcome == 2 ? other : side;
    const int headSlot = outcome == 2 ? defending[size_t(k)] : attacking[size_t(k)];
    if (headSlot == 0) {
        // Nobody in that place: the ball goes straight to where it ends, unlabelled.
        queueFlight(background, arcPath(l.spot, f.secondTo, false, lower), true);
        return;
    }
    queueFlight(background, arcPath(l.spot, f.first, false, lower), true);
    const PitchPoint at = outcome == 2 ? l.defenders[size_t(k)] : l.attackers[size_t(k)];
    auto labelled = std::make_shared<QImage>();
    timeline_.update([=, this] {
        *labelled = *background;
        QPainter p(labelled.get());
        // Draws the same shirt in the same spot once more, this time with the name, so the label
        // appears just as the ball reaches him.
        drawPlayer(p, at.x, at.y, headSide, headSlot, true, false);
    });
    queueFlight(
        labelled,
        f.secondArc ? arcPath(f.first, f.secondTo, false, false) : straightPath(f.first, f.secondTo, true),
        true);
}

void THriste::animatePenalty(int side, int kickerSlot, bool shootout, int awayShootoutGoals,
                             int homeShootoutGoals, int outcome) {
    if (side < 1 || side > 2) return;
    const int other = 3 - side;
    const PenaltyLayout l = penaltyLayout(side);
    // The random choices are made now, in a fixed order; moving them would change what later calls
    // draw from the generator. The choice for a rebound is consulted only after a save, whereas
    // the one for its direction is used up in every case.
    const PitchPoint target = penaltyTarget(side, outcome, cosmetic_.next(2) == 0);
    const bool rebound = outcome == penaltySaved && cosmetic_.next(3) < 2;
    const PitchPoint reboundTo = penaltyRebound(side, cosmetic_.next(2) == 0);
    auto background = std::make_shared<QImage>();
    auto withNet = std::make_shared<QImage>();
    timeline_.update([=, this] {
        *background = pitch_;
        QPainter p(background.get());
        drawPlayer(p, l.keeper.x, l.keeper.y, other, 1, false, false);
        drawPlayer(p, l.kicker.x, l.kicker.y, side, kickerSlot, true, false);
        p.end();
        *withNet = *background;
        QPainter q(withNet.get());
        drawNet(q);
    });
    queueFrame(withNet, [this, l](QPainter& p) {
        drawBall(p, l.spot);
        drawNet(p);
    });
    timeline_.hold(1000);
    queueFlight(background, straightPath(l.spot, target, true), true);
    if (rebound) queueFlight(withNet, straightPath(target, reboundTo, false), false);
    if (!shootout) return;
    const bool scored = outcome == penaltyScored;
    // The counts passed in are those before this kick: at 3 home and 2 away, a goal by side 2
    // shows 3 and 3.
    const int home = homeShootoutGoals + (scored && side == 1 ? 1 : 0);
    const int away = awayShootoutGoals + (scored && side == 2 ? 1 : 0);
    timeline_.frames(1, [this, home, away](int) {
        // The counts go straight onto the last frame, so the ball stays where the kick or the
        // rebound left it.
        QPainter p(&frame_);
        p.setFont(makeFont("Tahoma", -pointsToPixels(80), true));
        p.setPen(Qt::white);
        drawSmoothText(p, kShootoutHomeCount.x, kShootoutHomeCount.y, std::nullopt, QString::number(home));
        drawSmoothText(p, kShootoutAwayCount.x, kShootoutAwayCount.y, std::nullopt, QString::number(away));
        p.end();
        present();
    });
    timeline_.hold(1000);
}

void THriste::showEventCaption(std::string_view kind, std::string_view name, bool small,
                               std::string_view team) {
    const QString text = qs(captionText(kind, name, team));
    // Owned strings are made here because the queued steps run later, when the text behind the
    // views may be gone.
    const std::string k(kind);
    const uint32_t boxColour = derby_ ? kCaptionDerby : kCaptionBlue;
    if (!small) {
        // Holds the picture from before the caption. It is filled when the frame plays, since
        // frame_ at call time may still belong to an earlier scene.
        auto kept = std::make_shared<QImage>();
        timeline_.frames(1, [this, text, k, boxColour, kept](int) {
            *kept = frame_;
            const QImage icon = iconImage("ico_big_" + k);
            const QFont font = tahoma(-21);
            const CaptionLayout l =
                largeCaptionLayout(smoothTextWidth(font, text), icon.width(), icon.height());
            QPainter p(&frame_);
            // A QRect built from two points includes both corners, hence the - 1: a box from 10 to
            // 110 must be 100 wide, not 101.
            p.fillRect(QRect(QPoint(l.boxTopLeft.x, l.boxTopLeft.y),
                             QPoint(l.boxBottomRight.x - 1, l.boxBottomRight.y - 1)),
                       bgr(boxColour));
            p.drawImage(l.icon.x, l.icon.y, icon);
            p.setFont(font);
            p.setPen(Qt::white);
            drawSmoothText(p, l.text.x, l.text.y, std::nullopt, text);
            p.end();
            present();
            // Called after present, so a listener that reads frame() finds the caption in it.
            if (onLargeCaption) onLargeCaption(k);
        });
        timeline_.hold(captionMs(kind));
        // The caption stays on view until the next frame is drawn over the kept picture.
        timeline_.update([this, kept] { frame_ = *kept; });
        return;
    }
    timeline_.update([this, text, k, boxColour] {
        // The pointer turns null by itself if the picture is deleted while this step is waiting.
        if (!eventImage_) return;
        QImage panel(284, 222, QImage::Format_ARGB32_Premultiplied);
        panel.fill(bgr(boxColour));
        QPainter p(&panel);
        // Both kinds of substitution share one background picture but keep their own icons, which
        // are looked up by k below.
        p.drawPixmap(0, 0, loadBackgroundPicture(k == "on" || k == "off" ? "onoff" : k));
        const QImage icon = iconImage("ico_" + k);
        const QFont font = makeFont("Arial Narrow", -13);
        const CaptionLayout l = smallCaptionLayout(smoothTextWidth(font, text), icon.width(), icon.height());
        p.fillRect(QRect(QPoint(l.boxTopLeft.x, l.boxTopLeft.y),
                         QPoint(l.boxBottomRight.x - 1, l.boxBottomRight.y - 1)),
                   bgr(boxColour));
        p.drawImage(l.icon.x, l.icon.y, icon);
        p.setFont(font);
        p.setPen(Qt::white);
        // Drawing text at a point places its baseline there, so the ascent is added to bring the
        // top of the text to l.text.y.
        p.drawText(QPointF(l.text.x, l.text.y + layoutAscent(font)), text);
        p.end();
        eventImage_->setPicture(QPixmap::fromImage(panel));
        eventImage_->show();
        eventImage_->raise();
    });
    timeline_.hold(captionMs(kind));
    // Small captions lie in their own picture and leave frame_ alone, so hiding that picture is
    // enough to clear them.
    timeline_.update([this] {
        if (eventImage_) eventImage_->hide();
    });
}

// Adds the pause behind whatever is already queued; the caller itself is not held up.
void THriste::pumpDelay(int milliseconds) {
    timeline_.hold(milliseconds);
}

}  // namespace kvr
