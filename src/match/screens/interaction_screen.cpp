/*
 * Shows both line-ups facing each other on a pitch and lets the user drag his own players to swap
 * starters or bring on a substitute. The form works on its own copy of the session, which
 * runInteractionScreen copies back after the form has closed. The pitch is painted in two layers:
 * drawPitch stores the grass, pairing lines and player texts, and drawKits lays the shirts over a
 * copy, so hovering and dragging repaint only the shirts. Drawing also records each figure's box,
 * and the mouse handlers find figures by these boxes alone. After a change of line-up the order is
 * therefore drawPitch, drawKits, drawBenches.
 */
#include "match/screens/interaction_screen.h"

#include <fmt/format.h>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "match/interaction_rules.h"
#include "ui/controls/colors.h"
#include "ui/controls/fonts.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/smooth_text.h"
#include "ui/frame/back_navigation.h"
#include "ui/frame/forms.h"
#include "ui/frame/master_form.h"
#include "ui/frame/modal.h"
#include "ui/pictures/picture_cache.h"
#include "ui/pictures/picture_loaders.h"
#include "ui/squad/kit_pictures.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/national_pools.h"
#include "world/player_ratings.h"
#include "world/squad_rules.h"
#include "world/squad_tactics.h"
#include "world/world_state.h"

namespace kvr {

namespace {

// The pitch and the benches: pictures that report the mouse in the form's coordinates.
class InteractionCanvas : public TImage {
  public:
    InteractionCanvas(QWidget* parent, std::function<void(QPoint)> move, std::function<void(QPoint)> press,
                      std::function<void(QPoint)> release)
        : TImage(parent), move_(std::move(move)), press_(std::move(press)), release_(std::move(release)) {
        // Without tracking Qt reports moves only while a button is held, and hovering would not
        // work.
        setMouseTracking(true);
    }

  protected:
    // All three canvases report points in the form's coordinates, the same ones the figure boxes
    // use. Qt keeps sending moves and the release to the widget where the press happened, so a
    // drag from a bench to the pitch still gives the right point on the form.
    QPoint inForm(QMouseEvent* e) const { return mapTo(window(), e->position().toPoint()) - formOffset(); }
    QPoint formOffset() const {
        const QWidget* form = parentWidget();
        return form ? form->mapTo(window(), QPoint(0, 0)) : QPoint();
    }
    void mouseMoveEvent(QMouseEvent* e) override { move_(inForm(e)); }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) press_(inForm(e));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) release_(inForm(e));
    }

  private:
    std::function<void(QPoint)> move_, press_, release_;
};

// The background reports the mouse leaving the figures.
class InteractionBackground : public PictureBox {
  public:
    using PictureBox::PictureBox;
    // Left empty until buildControls sets it, hence the test before the call.
    std::function<void()> onMove;

  protected:
    void mouseMoveEvent(QMouseEvent* e) override {
        PictureBox::mouseMoveEvent(e);
        if (onMove) onMove();
    }
};

const QColor kBenchColour(5, 55, 114);

TMenuButton* button(QWidget* parent, QRect r, const QString& caption) {
    auto* b = new TMenuButton(parent);
    b->setGeometry(r);
    b->setFont(tahoma(-16, true));
    b->setFontColor(kWhite);
    b->setCaption(caption);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QColor pairingColour(PairingColour c) {
    switch (c) {
        case PairingColour::green:
            return QColor(100, 255, 132);
        case PairingColour::red:
            return QColor(255, 96, 114);
        default:
            return QColor(238, 238, 238);
    }
}

// Keeps the scaled grass between calls and paints it again only when the size changes. The
// reference leads to that shared picture, so a caller that wants to draw on it needs its own copy,
// as drawPitch makes by converting the format.
const QImage& grass(QSize size) {
    static QImage picture;
    if (picture.size() != size) {
        const QPixmap big = getBackground("travnik_big_4x");
        picture = QImage(size, QImage::Format_RGB32);
        // This plain green remains visible when the background picture is missing.
        picture.fill(QColor(40, 110, 40));
        if (!big.isNull()) {
            QPainter p(&picture);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawPixmap(QRect(QPoint(0, 0), size), big);
        }
    }
    return picture;
}

}  // namespace

// Only the controls are made here; everything that depends on the session waits for the first
// showEvent.
TinterakceF::TinterakceF(QWidget* parent, const TacticsSession& s,
                         std::array<std::filesystem::path, 2> kitPaths, int32_t userTeamId)
    : QWidget(parent), session(s), kitPaths_(std::move(kitPaths)), userTeamId_(userTeamId) {
    setObjectName("interakceF");
    setGeometry(0, 0, 1280, 720);
    buildControls();
    hide();
}

TinterakceF::~TinterakceF() = default;

void TinterakceF::buildControls() {
    // Created first so that it lies beneath its siblings, which Qt stacks in the order they are
    // made. It gets mouse moves only where no other control covers it.
    auto* background = new InteractionBackground(this);
    background->setObjectName("pozadi");
    background->setGeometry(0, 0, 1280, 720);
    background->setFallback([](QPainter& p, const QRect& r) { p.fillRect(r, QColor(0, 78, 155)); });
    background->setMouseTracking(true);
    background->onMove = [this] { pozadiMouseMove(); };
    pozadi = background;
    heading = new TImage(this);
    heading->setGeometry(0, 0, 1280, 60);
    heading->stretch = true;
    auto label = [this](QRect r, TAlignment a) {
        auto* l = new TSmoothLabel(this);
        l->setGeometry(r);
        l->setFont(tahoma(-20, true));
        l->setFontColor(kWhite);
        l->setAlignment(a);
        return l;
    };
    tym1Lbl = label(QRect(100, 20, 500, 27), TAlignment::LeftJustify);
    tym2Lbl = label(QRect(690, 20, 500, 27), TAlignment::RightJustify);
    shirt1Img = new TImage(this);
    shirt1Img->setGeometry(30, 9, 50, 50);
    shirt2Img = new TImage(this);
    shirt2Img->setGeometry(1200, 9, 50, 50);
    // The pitch and both benches share these handlers, so a drag can begin on one canvas and end
    // over another.
    auto move = [this](QPoint at) { mouseMove(at); };
    auto press = [this](QPoint at) { hristeImgMouseDown(at); };
    auto release = [this](QPoint at) { hristeImgMouseUp(at); };
    hristeImg = new InteractionCanvas(this, move, press, release);
    hristeImg->setObjectName("hristeImg");
    hristeImg->setGeometry(207, 80, 866, 600);
    subst1Img = new InteractionCanvas(this, move, press, release);
    subst1Img->setGeometry(30, 80, 120, 500);
    subst2Img = new InteractionCanvas(this, move, press, release);
    subst2Img->setGeometry(1130, 80, 120, 500);
    casomira = new TImage(this);
    casomira->move(591, 22);
    Lmin = label(QRect(617, 21, 60, 36), TAlignment::LeftJustify);
    Lmin->setFont(tahoma(-21, true));
    zpetBtn = button(this, QRect(1092, 660, 160, 38), "ZPĚT");
    // Takes the same place as zpetBtn. Wherever one of the two is shown, the other is hidden.
    undoBtn = button(this, QRect(1092, 660, 160, 38), "zrušit změny");
    undoBtn->hide();
    applyBtn = button(this, QRect(1092, 612, 160, 38), "POTVRDIT");
    applyBtn->hide();
    QObject::connect(zpetBtn, &TLabelBase::clicked, this, [this] { zpetBtnClick(); });
    // Confirming just closes the form: the changes are already in the session, and only
    // undoBtnClick takes them back.
    QObject::connect(applyBtn, &TLabelBase::clicked, this, [this] { zpetBtnClick(); });
    QObject::connect(undoBtn, &TLabelBase::clicked, this, [this] { undoBtnClick(); });
}

void TinterakceF::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The set-up runs once. A second run would take the changed session as the state to go back
    // to.
    if (shown_) return;
    shown_ = true;
    draggedSlot_ = hoverSlot_ = 0;
    changed = false;
    // The copy that undoBtnClick restores, so it has to be taken before the user can change
    // anything.
    sessionAtOpen_ = session;
    dragging_ = false;
    registerBackHandler(this, [this](QObject*) { zpetBtnClick(); });
    canClose_ = false;
    if (parentWidget()) {
        // In Qt a disabled parent disables its children too, and this form would get no mouse
        // events.
        parentWidget()->setEnabled(true);
        setGeometry(parentWidget()->rect());
    }
    raise();
    rules_.emplace(session, userTeamId_);
    // Counts from 0 here, while the session's teams count from 1. A negative value means the user
    // has no side in this match, and the mouse handlers then return at once.
    side_ = rules_->userSide() - 1;

    pozadi->setPicture(getBackground("interakce"));
    heading->setPicture(getIcon("panel"));
    const QPixmap clock = getIcon("casomira");
    // A missing clock picture has size 0 by 0; the label keeps at least one pixel each way.
    casomira->resize(clock.size().expandedTo(QSize(1, 1)));
    casomira->setPicture(clock);
    // The home team has to come first, because the away kit is chosen against kitPaths_[0], which
    // may only be filled in the first turn.
    for (int t = 0; t < 2; ++t) {
        const Ttym& team = session.teams[size_t(t + 1)];
        // Without the boards' kits (an opener that has none) the teams wear their own, the away
        // team changing when both would look alike.
        if (kitPaths_[size_t(t)].empty())
            kitPaths_[size_t(t)] = teamKitPath(world(), team, t == 0 ? "" : kitLettersOfFile(kitPaths_[0]),
                                               kitLettersOfFile, kitPictureShows);
        // Each value feeds the next: the picture gives the patch colour, and the patch colour the
        // contrasting text colour.
        kitPictures_[size_t(t)] = loadKitPicture(kitPaths_[size_t(t)]);
        kitColours_[size_t(t)] = kitPatchColour(kitPaths_[size_t(t)], kitPictures_[size_t(t)], team);
        kitTextColours_[size_t(t)] = contrastTextColor(kitColours_[size_t(t)]);
        QString name = qs(team.name.str()).toUpper();
        if (isNationalTeam(team.id) && nationalAgeLimit() > 0) name += " U21";
        (t == 0 ? tym1Lbl : tym2Lbl)->setCaption(name);
        TImage* crest = t == 0 ? shirt1Img : shirt2Img;
        if (isNationalTeam(team.id)) loadCrestImage(crest, "asoc50", team.country.str(), "");
        if (isNationalTeam(team.id))
            loadFolderPngImage(crest, "asoc50", team.country.str());
        else
            loadCrestImage(crest, "znaky50", team.country.str(), team.key.str());
    }
    Lmin->setCaption(QString("%1.").arg(session.minute));
    drawPitch();
    drawKits();
    drawBenches();
}

// Tells whether a player has already been part of a substitution, by his playedToday mark or by
// his name in the side's substitution rows. The side counts from 1. When no substitutions are
// allowed the answer is false for everyone.
bool TinterakceF::hasBeenSubst(int side, int slot) const {
    if (session.maxSubstitutions <= 0 || side < 1 || side > 2 || slot < 1 || slot > kSquadSize) return false;
    const Thrac& p = session.teams[size_t(side)].players[size_t(slot)];
    if (p.playedToday == 1) return true;
    // An empty slot has to leave here, since its empty name would equal an unused, empty row.
    if (p.name.empty()) return false;
    const auto& rows = session.substitutionRows[size_t(side)];
    // Rows count from 1 and at most five are read, even if more substitutions are allowed.
    for (int r = 1; r <= session.maxSubstitutions && r <= 5; ++r)
        if (rows[size_t(r)][1].str() == p.name.str() || rows[size_t(r)][2].str() == p.name.str()) return true;
    return false;
}

// The team counts from 0 here, unlike the side in hasBeenSubst. A figure that is not drawn has an
// empty box.
QRect TinterakceF::figureBox(int team, int slot) const {
    if (team < 0 || team > 1 || slot < 0 || slot > 16) return {};
    return figureBoxes_[size_t(team)][size_t(slot)];
}

// ---- drawing ----

void TinterakceF::drawPitch() {
    // Paints the lower layer into pitchPicture_ and shows nothing by itself; drawKits has to
    // follow.
    QImage picture = grass(hristeImg->size()).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const Ttym& home = session.teams[1];
    const Ttym& away = session.teams[2];
    // Pairings name squad slots, so the positions are first sorted by slot to find both ends of
    // each line.
    std::array<PitchPoint, 17> homeAt{}, awayAt{};
    for (const InteractionFigure& f : interactionFigures(home, false)) homeAt[size_t(f.slot)] = f.at;
    for (const InteractionFigure& f : interactionFigures(away, true)) awayAt[size_t(f.slot)] = f.at;
    const std::vector<Pairing> pairings = interactionPairings(home, away, side_);
    pairingCount_ = int(pairings.size());
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The lines go first so that the player texts, and later the shirts, cover them.
    for (const Pairing& pair : pairings) {
        const auto [a, b] = pairingLine(homeAt[size_t(pair.homeSlot)], awayAt[size_t(pair.awaySlot)]);
        p.setPen(QPen(pairingColour(pair.colour), 5, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(a.x, a.y, b.x, b.y);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    // Clears the bench boxes as well, so after drawPitch the benches must be drawn again before
    // their players can be picked up.
    for (auto& boxes : figureBoxes_) boxes.fill(QRect());
    for (int t = 0; t < 2; ++t)
        for (const InteractionFigure& f : interactionFigures(session.teams[size_t(t + 1)], t == 1))
            drawFigure(p, hristeImg->pos(), t, f.slot, f.at.x, f.at.y, false, false);
    p.end();
    pitchPicture_ = picture;
}

void TinterakceF::drawKits() {
    // Painting on the copy makes Qt separate it from pitchPicture_, which stays without shirts for
    // the next repaint.
    QImage picture = pitchPicture_;
    QPainter p(&picture);
    for (int t = 0; t < 2; ++t)
        for (const InteractionFigure& f : interactionFigures(session.teams[size_t(t + 1)], t == 1))
            drawFigure(p, hristeImg->pos(), t, f.slot, f.at.x, f.at.y, false, true);
    p.end();
    hristeImg->setPicture(QPixmap::fromImage(picture));
}

void TinterakceF::drawBenches() {
    for (int t = 0; t < 2; ++t) {
        TImage* bench = t == 0 ? subst1Img : subst2Img;
        QImage picture(bench->size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(kBenchColour);
        QPainter p(&picture);
        const int side = t + 1;
        // A substitute who is no longer offered must not keep a box that still catches the mouse.
        // Slot 12 is cleared too but not drawn below.
        for (int slot = 12; slot <= 16; ++slot) figureBoxes_[size_t(t)][size_t(slot)] = QRect();
        for (int slot = 13; slot <= 16; ++slot) {
            const Thrac& player = session.teams[size_t(side)].players[size_t(slot)];
            // Once the side has used up its substitutions the whole bench stays empty.
            if (player.name.empty() || session.substitutionCount[size_t(side)] >= session.maxSubstitutions ||
                player.playedToday != 0 || hasBeenSubst(side, slot))
                continue;
            // An x of 30 centres the 60 pixel figure on the 120 pixel bench. Slots 13 to 16 take
            // places 0 to 3 of a line of five.
            drawFigure(p, bench->pos(), t, slot, 30, interactionLineOffset(slot - 13, 5) - 5, true, false);
        }
        p.end();
        bench->setPicture(QPixmap::fromImage(picture));
    }
}

// Says whether the dragged player may be dropped on this slot. A starter may change places only
// with a starter of the same position, while a substitute may replace any starter not in
// blockedTargets_. The dragged player's own slot counts as valid, so his shirt is not shown as
// forbidden.
bool TinterakceF::userSlotValidTarget(int slot) const {
    if (slot == draggedSlot_) return true;
    const Ttym& team = session.teams[size_t(side_ + 1)];
    if (draggedSlot_ <= 11)
        return team.players[size_t(slot)].position == team.players[size_t(draggedSlot_)].position;
    return slot <= 11 && !blockedTargets_[size_t(slot)];
}

// Draws one figure with its shirt's top left corner at x, y of the image. A starter takes two
// calls, one for his texts and one with kitLayerOnly for the shirt; a bench player gets both in
// one call. Both kinds of call record the figure's box.
void TinterakceF::drawFigure(QPainter& p, QPoint imageTopLeft, int team, int slot, int x, int y,
                             bool withBadge, bool kitLayerOnly) {
    const Ttym& t = session.teams[size_t(team + 1)];
    const Thrac& player = t.players[size_t(slot)];
    if (kitLayerOnly || slot > 11) {
        const bool users = team == side_;
        // During a drag the user's starters who cannot be the target show the forbidden picture in
        // place of their shirt.
        if (users && dragging_ && slot <= 11 && !userSlotValidTarget(slot)) {
            p.drawPixmap(x, y, getIcon("dres-nepovoleny"));
        } else {
            // Drawn before the shirt and offset up and left, so it shows around the shirt as a
            // highlight.
            if (users && slot <= 11 && slot == hoverSlot_)
                p.drawPixmap(x - 10, y - 15, getIcon("dres-povoleny"));
            drawShirt(p, kitPictures_[size_t(team)], kitTextColours_[size_t(team)], kitColours_[size_t(team)],
                      player.shirtNumber, false, x, y);
        }
    }
    // Adding the image's position turns the box into form coordinates: on the left bench, at x 30,
    // a figure at 30 gets a box starting at 60.
    figureBoxes_[size_t(team)][size_t(slot)] = QRect(x + imageTopLeft.x(), y + imageTopLeft.y(), 60, 60);
    // Leaves before p.save(), so the painter's saves and restores stay in pairs.
    if (kitLayerOnly) return;
    p.save();
    const QFont bold13 = tahoma(-13, true), regular13 = tahoma(-13), bold11 = tahoma(-11, true),
                bold14 = tahoma(-14, true);
    const QString surname = qs(playerSurname(player.name.str())) + " ";
    p.setPen(Qt::white);
    p.setFont(bold13);
    paintTextSupersampled(p, x + 30 - (smoothTextWidth(bold13, surname) + 4) / 2, y + 60, surname);
    const QString skills =
        QString("%1/%2")
            .arg(isPhysicalSkillHidden(player) ? QString("?") : QString::number(player.fs))
            .arg(isTechnicalSkillHidden(player) ? QString("?") : QString::number(player.ts));
    const int w = smoothTextWidth(regular13, skills);
    // Centres the skills, form icon and battery as one group under the shirt. With skills 30
    // pixels wide the group starts at x - 10, the form icon at x + 25 and the battery at x + 41.
    const int left = x + 30 - (w + 51) / 2;
    p.setFont(regular13);
    paintTextSupersampled(p, left, y + 76, skills);
    p.drawPixmap(left + w + 5, y + 75, formIcon(formToModifier(player.form) + 2));
    p.drawPixmap(left + w + 21, y + 77, batteryIcon(batteryBandOf(player.condition)));
    // An injured player's condition is not given as a number.
    const QString condition =
        player.injury > 0 ? QString("?") : QString::number(conditionPercent(player.condition));
    p.setFont(bold11);
    p.setPen(Qt::black);
    paintTextSupersampled(p, left + w + 21 + 14 - (smoothTextWidth(bold11, condition) + 1) / 2, y + 77,
                          condition);
    // Players in position "B" get no ratings; for the others the physical mix stands on the left
    // and the technical one on the right.
    if (player.position != "B") {
        p.setFont(bold14);
        const QString physical = QString::asprintf("%.2f", ratingMix90to10(player));
        const QString technical = QString::asprintf("%.2f", ratingMix10to90(player));
        p.setPen(QColor(62, 207, 204));
        paintTextSupersampled(p, x + 6 - smoothTextWidth(bold14, physical) / 2, y + 92, physical);
        p.setPen(QColor(255, 238, 157));
        paintTextSupersampled(p, x + 54 - smoothTextWidth(bold14, technical) / 2, y + 92, technical);
    }
    if (withBadge) p.drawPixmap(x + 40, y + 40, getIcon("post_" + player.position.str()));
    p.restore();
}

// ---- the mouse ----

void TinterakceF::mouseMove(QPoint at) {
    // Finds the figure under the mouse and keeps hoverSlot_ up to date, repainting only when it
    // changes. Runs for plain moves, during a drag and once at the start of each press.
    if (side_ < 0) return;
    const int user = side_ + 1;
    const bool noneLeft = session.substitutionCount[size_t(user)] >= session.maxSubstitutions;
    int found = 0, foundTeam = -1;
    for (int t = 0; t < 2; ++t) {
        for (int slot = 1; slot <= 16; ++slot) {
            const Thrac& p = session.teams[size_t(t + 1)].players[size_t(slot)];
            // Players in position "B" cannot be hovered, and so a drag cannot be aimed at picking
            // them up.
            if (p.position == "B") continue;
            if (slot >= 12 && (noneLeft || hasBeenSubst(user, slot))) continue;
            // An empty rectangle contains no point, so figures that are not drawn are never found.
            if (figureBoxes_[size_t(t)][size_t(slot)].contains(at)) {
                found = slot;
                foundTeam = t;
                break;
            }
        }
    }
    if (found == 0) {
        if (hoverSlot_ != 0) {
            hoverSlot_ = 0;
            // During a drag the cursor is the shirt and has to stay until the release.
            if (!dragging_) unsetCursor();
            drawKits();
        }
        return;
    }
    // Over an opponent, or still over the same figure, nothing is repainted. The earlier hover
    // slot then remains set.
    if (foundTeam != side_ || found == hoverSlot_) return;
    hoverSlot_ = found;
    if (!dragging_) setCursor(Qt::PointingHandCursor);
    if (found > 11)
        drawBenches();
    else
        drawKits();
}

// The mouse has reached the background, where the canvases no longer report it, so the highlight
// is taken off here.
void TinterakceF::pozadiMouseMove() {
    if (side_ < 0 || hoverSlot_ == 0) return;
    hoverSlot_ = 0;
    if (!dragging_) unsetCursor();
    drawKits();
    drawBenches();
}

void TinterakceF::hristeImgMouseDown(QPoint at) {
    if (side_ < 0 || dragging_) return;
    // Brings the hover slot up to date for the point of the press, which may come without a move
    // before it.
    mouseMove(at);
    if (hoverSlot_ == 0) return;
    dragging_ = true;
    draggedSlot_ = hoverSlot_;
    const Ttym& team = session.teams[size_t(side_ + 1)];
    const Thrac& dragged = team.players[size_t(draggedSlot_)];
    setCursor(QCursor(
        shirtNumberCursor(kitColours_[size_t(side_)], kitTextColours_[size_t(side_)], dragged.shirtNumber),
        15, 15));
    // Worked out once for the whole drag, and before drawKits, which reads it through
    // userSlotValidTarget to show the forbidden shirts.
    blockedTargets_ = substituteBlockedTargets(team, dragged);
    drawKits();
    drawBenches();
}

void TinterakceF::hristeImgMouseUp(QPoint at) {
    if (side_ < 0 || !dragging_) return;
    // The user's starter under the mouse (the hover slot may still name one passed earlier).
    int t = 0;
    for (int slot = 1; slot <= 11 && t == 0; ++slot)
        if (figureBoxes_[size_t(side_)][size_t(slot)].contains(at)) t = slot;
    const Ttym& team = session.teams[size_t(side_ + 1)];
    // A release outside the user's starters, or on the dragged player himself, changes nothing and
    // only ends the drag.
    if (t > 0 && t != draggedSlot_ && t <= 11) {
        const bool sameLetter =
            team.players[size_t(t)].position == team.players[size_t(draggedSlot_)].position;
        bool done = false;
        if (draggedSlot_ > 11 && !blockedTargets_[size_t(t)]) {
            // During the match this is a substitution; before kick-off a plain exchange.
            done = rules_->bringOn(draggedSlot_, t);
            // Only a substitution during the match sets changed and asks for confirmation. An
            // exchange before kick-off and a swap of starters leave the back button in place.
            if (done && session.minute > 0) {
                undoBtn->show();
                applyBtn->show();
                zpetBtn->hide();
                changed = true;
            }
        } else if (sameLetter && draggedSlot_ <= 11) {
            done = rules_->swapStarters(draggedSlot_, t);
        }
        // A completed exchange moves players and pairings, so the lower layer is painted again.
        // The shirts follow below in any case.
        if (done) {
            hoverSlot_ = 0;
            drawPitch();
        }
    }
    // The drag has to be over before the repaint, otherwise the forbidden shirts would be drawn
    // once more.
    dragging_ = false;
    unsetCursor();
    draggedSlot_ = hoverSlot_ = 0;
    drawKits();
    drawBenches();
}

// ---- buttons ----

void TinterakceF::undoBtnClick() {
    changed = false;
    // Goes back to the state at opening, so swaps of starters are lost along with all
    // substitutions. The rules are then built anew over the restored session.
    session = sessionAtOpen_;
    rules_.emplace(session, userTeamId_);
    drawPitch();
    drawKits();
    drawBenches();
    undoBtn->hide();
    applyBtn->hide();
    zpetBtn->show();
}

// The back button, the confirm button and the registered back handler all end here. Setting
// canClose_ first is what lets closeEvent accept the close.
void TinterakceF::zpetBtnClick() {
    canClose_ = true;
    close();
}

void TinterakceF::closeEvent(QCloseEvent* e) {
    // A close request that did not come through zpetBtnClick is refused, and the form stays open
    // with its back handler registered.
    if (!canClose_) {
        e->ignore();
        return;
    }
    unregisterBackHandler(this);
    closed_ = true;
    e->accept();
}

// Runs the form modally and answers whether a substitution was made during the match. The session
// is written back after each regular close if the user has a side, so swapped starters are kept
// even when the answer is false.
bool runInteractionScreen(TacticsSession& session, const std::array<std::filesystem::path, 2>& kitPaths,
                          int32_t userTeamId) {
    QWidget* parent = forms().MasterForm ? forms().MasterForm->contentPanel() : nullptr;
    // The pointer turns null if the form is destroyed while the modal loop runs, which the test
    // below checks before reading it. Deleting a null pointer does nothing.
    QPointer<TinterakceF> form = new TinterakceF(parent, session, kitPaths, userTeamId);
    showModal(form);
    bool changed = false;
    if (form && form->closed() && form->side() >= 0) {
        session = form->session;
        changed = form->changed;
    }
    delete form;
    return changed;
}

}  // namespace kvr
