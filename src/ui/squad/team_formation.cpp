/*
 * Keeps a copy of a team, places its starters in boxes and paints them, and turns mouse input into
 * a hovered slot, a drag and a drop target. The kit is settled once in the constructor; layout
 * fills the slot boxes, which painting and hit testing both read, so they are refreshed whenever
 * the widget's size has changed. A drag within the board runs from press through move to release,
 * and ends in the swap callback without changing the team; the owner answers with updateTeam. A
 * drag from outside uses trackDropTarget on each move and takeDropTarget at the end. Both kinds
 * share dropTarget_, where 0 means none.
 */
#include "ui/squad/team_formation.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "match/kits.h"
#include "ui/controls/colors.h"
#include "ui/controls/fonts.h"
#include "ui/controls/smooth_text.h"
#include "ui/frame/message_box.h"
#include "ui/pictures/picture_cache.h"
#include "ui/squad/kit_pictures.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/player.h"
#include "world/squad_rules.h"
#include "world/squad_tactics.h"
#include "world/world_state.h"

namespace kvr {

namespace {

// The box is the shirt's place and the area that reacts to the mouse. Text is centred on the box
// but may be twice as wide, reaching up to 30 pixels past either side.
constexpr int kBoxWidth = 60, kBoxHeight = 80, kTextWidth = 120;
const uint32_t kSummaryColour = 114u << 16 | 213u << 8 | 132u;

bool validStarter(int slot) {
    return slot >= 1 && slot <= kLastStarterSlot;
}

// Row of a line on a board of height h: forwards at the top, the goalkeeper at the bottom.
int lineY(int line, int h) {
    // A height of 500 gives rows at 10, 135, 260 and 385, so the lowest box ends at 465.
    switch (line) {
        case 3:
            return 10;
        case 2:
            return h / 4 + 10;
        case 1:
            return (h / 4) * 2 + 10;
        default:
            return (h / 4) * 3 + 10;
    }
}

}  // namespace

TTeamFormation::TTeamFormation(QWidget* owner, const Ttym& team) : TTeamFormation(owner, "xx", team) {}

// The board belongs to owner as its Qt parent; with a null owner the caller must delete it.
TTeamFormation* TTeamFormation::CreateAgainstKit(QWidget* owner, const std::string& clashLetters,
                                                 const Ttym& team) {
    return new TTeamFormation(owner, clashLetters, team);
}

TTeamFormation::TTeamFormation(QWidget* owner, const std::string& clashLetters, const Ttym& team)
    : QWidget(owner), team_(team) {
    setObjectName("formationBoard");
    resize(460, 500);
    // An explicitly hidden child does not appear with its parent, so the owner has to show the
    // board itself.
    hide();
    goaliePicture_ = getIcon("goalie").toImage();
    isAllStars_ = team.key == "all-stars";
    World& w = world();
    if (isAllStars_) {
        for (int i = 1; i <= kLastStarterSlot; ++i) {
            // In this team a player's value is the index of his club, which paintStarter also uses
            // to find the club's name. Each starter therefore has his own kit and colours.
            const std::filesystem::path kit =
                allStarsKitPath(w, team.players[size_t(i)].value, kitPictureShows);
            playerKitPictures_[size_t(i)] = loadKitPicture(kit);
            playerKitColours_[size_t(i)] = teamKitColour(kitSampleOf(playerKitPictures_[size_t(i)]), team);
            playerTextColours_[size_t(i)] = contrastTextColor(playerKitColours_[size_t(i)]);
        }
    } else {
        kitPath_ = teamKitPath(w, team, clashLetters, kitLettersOfFile, kitPictureShows);
        kitPicture_ = loadKitPicture(kitPath_);
        const KitSample sample = kitSampleOf(kitPicture_);
        kitLetters_ = classifyKitColours(sample);
        kitColour_ = kitPatchColour(kitPath_, kitPicture_, team);
        kitTextColour_ = contrastTextColor(kitColour_);
        // Without tracking, Qt sends moves only while a button is held, and the hover would not
        // follow the mouse. The all-stars board ignores the mouse, so it does without.
        setMouseTracking(true);
    }
    layout();
}

// Only the records and boxes change. Kit picture, letters and colours stay as the constructor
// chose them, so another team needs a new board.
void TTeamFormation::updateTeam(const Ttym& team) {
    team_ = team;
    layout();
    update();
}

// Reporting a swap also needs enableDragging, as no drag starts without it.
void TTeamFormation::setSwapCallback(std::function<void(int, int)> handler) {
    onSwap_ = std::move(handler);
    swapEnabled_ = true;
}

void TTeamFormation::enableDragging() {
    dragEnabled_ = true;
}

// A blocked starter is passed over by trackDropTarget and painted with the "not allowed" picture.
void TTeamFormation::blockDropTarget(int slot) {
    if (slot >= 0 && slot <= kLastStarterSlot) blockedSlots_[size_t(slot)] = true;
}

void TTeamFormation::unblockDropTarget(int slot) {
    if (slot >= 0 && slot <= kLastStarterSlot) blockedSlots_[size_t(slot)] = false;
}

bool TTeamFormation::isBlocked(int slot) const {
    return slot >= 0 && slot <= kLastStarterSlot && blockedSlots_[size_t(slot)];
}

// The point is in the board's own coordinates. A starter without a shirt number is no target, and
// where boxes overlap the lowest slot wins.
void TTeamFormation::trackDropTarget(int x, int y) {
    ensureLayout();
    int found = 0;
    for (int i = 1; i <= kLastStarterSlot && found == 0; ++i)
        if (team_.players[size_t(i)].shirtNumber > 0 && slotRects_[size_t(i)].contains(x, y) &&
            !blockedSlots_[size_t(i)])
            found = i;
    if (found == dropTarget_) return;
    dropTarget_ = found;
    update();
}

// Reading the target also clears it, so a second call returns 0 and the highlight goes away.
int TTeamFormation::takeDropTarget() {
    const int target = dropTarget_;
    dropTarget_ = 0;
    update();
    return target;
}

QRect TTeamFormation::slotRect(int slot) const {
    ensureLayout();
    return validStarter(slot) ? slotRects_[size_t(slot)] : QRect();
}

// Spreads the centres evenly between two margins of w / divisor, then takes off half a box (30) to
// get the left edge. For four players on 460 the margin is 65 and the step 110, so the boxes start
// at 35, 145, 255 and 365. A single player has no step and stands in the middle, at 200.
int TTeamFormation::lineX(int n, int k, int w) {
    if (n <= 0) return 0;
    if (n > 6) {
        // No margin rule this wide: the players share the width evenly.
        const int step = w / n;
        // Seven players on 460 get a step of 65: the first box starts at 2, the last at 392.
        return step / 2 + k * step - 30;
    }
    static constexpr int kDivisor[7] = {0, 2, 3, 4, 7, 10, 13};
    const int m = w / kDivisor[n];
    const int step = n == 1 ? 0 : (w - 2 * m) / (n - 1);
    return m + k * step - 30;
}

// Works in two passes, because a player's x depends on how many share his line. Within a line the
// order is slot order, left to right.
void TTeamFormation::layout() {
    laidOutSize_ = size();
    // Slots without one of the four letters (an empty slot) are not drawn and take nothing.
    int count[4] = {0, 0, 0, 0};
    for (int i = 1; i <= kLastStarterSlot; ++i) {
        const Thrac& p = team_.players[size_t(i)];
        const int line = squadLine(p);
        if (line >= 0 && !p.name.empty()) ++count[line];
    }
    int rank[4] = {0, 0, 0, 0};
    for (int i = 1; i <= kLastStarterSlot; ++i) {
        const Thrac& p = team_.players[size_t(i)];
        const int line = squadLine(p);
        // Has to skip the same slots as the counting pass, or a rank could reach past its line's
        // count.
        if (line < 0 || p.name.empty()) {
            slotRects_[size_t(i)] = QRect();
            continue;
        }
        const int x = lineX(count[line], rank[line]++, width());
        slotRects_[size_t(i)] = QRect(x, lineY(line, height()), kBoxWidth, kBoxHeight);
    }
}

// No resize handler is needed, since readers of the boxes call this first. The cast is sound
// because layout writes only the two mutable members.
void TTeamFormation::ensureLayout() const {
    if (laidOutSize_ != size()) const_cast<TTeamFormation*>(this)->layout();
}

// Outside match mode an injured player can still be dragged and dropped on.
bool TTeamFormation::available(int slot) const {
    if (!validStarter(slot)) return false;
    const Thrac& p = team_.players[size_t(slot)];
    return !p.name.empty() && (!matchMode || (!p.sentOffInMatch && p.injury <= 0));
}

std::string TTeamFormation::summaryText(const Ttym& team) const {
    return formationSummaryText(team, matchMode, isNationalTeam(team.id));
}

// --- painting ---

void TTeamFormation::paintStarter(QPainter& p, int i) {
    const QRect box = slotRects_[size_t(i)];
    if (box.isNull()) return;
    const int x = box.x(), y = box.y();
    const Thrac& own = team_.players[size_t(i)];
    // Drawn first, so the highlight lies under the shirt. During a drag only the target is lit,
    // not the starter being dragged.
    if (i == dropTarget_ || (i == hoverSlot_ && !dragging_))
        p.drawPixmap(x - 12, y - 16, getIcon("dres-povoleny"));
    // Slot 0 merely keeps the index in range; the record is read only during a drag, when
    // hoverSlot_ is a real starter.
    const Thrac& dragged = team_.players[size_t(validStarter(hoverSlot_) ? hoverSlot_ : 0)];
    const bool notAllowed = blockedSlots_[size_t(i)] || (dragging_ && own.position != dragged.position) ||
                            (matchMode && (own.sentOffInMatch || own.injury > 0));
    if (notAllowed) {
        p.drawPixmap(x, y, getIcon("dres-nepovoleny"));
    } else if (isAllStars_) {
        // All-stars wear their slot number instead of their shirt number.
        drawShirt(p, playerKitPictures_[size_t(i)], playerTextColours_[size_t(i)],
                  playerKitColours_[size_t(i)], i, false, x, y);
    } else {
        const bool keeper = own.position == "B";
        drawShirt(p, keeper ? goaliePicture_ : kitPicture_, kitTextColour_, kitColour_, own.shirtNumber,
                  keeper, x, y);
    }
    if (!team_.captain.empty() && own.name == team_.captain)
        p.drawPixmap(x + 1, y + 1, getIcon("form_captain"));
    // Lent within the league or across it, the board marks him as the squad list does.
    if (isAwayOnLoan(own))
        p.drawPixmap(x + 37, y + 41, getIcon("host_out"));
    else if (own.injury > 0 && own.loanedTo.empty())
        p.drawPixmap(x + 37, y + 41, getIcon("form_injury"));
    // These marks share the corner with the loan and injury marks and cover them, except that a
    // booked, injured player's card moves 12 pixels left so both show. Sent off and booked is
    // tested first, as the later tests would match it too.
    if (matchMode) {
        if (own.sentOffInMatch && own.bookedInMatch)
            p.drawPixmap(x + 37, y + 41, getIcon("form_ck_zk"));
        else if (own.sentOffInMatch)
            p.drawPixmap(x + 37, y + 41, getIcon("form_ck"));
        else if (own.bookedInMatch)
            p.drawPixmap(own.injury > 0 ? x + 25 : x + 37, y + 41, getIcon("form_zk"));
    }

    const World& w = world();
    // Name, skills, form and condition come from this record, while the marks above use the
    // board's own copy.
    const Thrac& shown = shownPlayerRecord(w, team_, i);
    QFont bold = tahoma(-13, true);
    const QString surname = fitName(qs(playerSurname(shown.name.str())), bold, kTextWidth);
    p.setFont(bold);
    p.setPen(Qt::white);
    paintText(p, x + 30 - smoothTextWidth(bold, surname) / 2, y + 60, 4, surname);

    QFont regular = tahoma(-13);
    QString second;
    if (isAllStars_) {
        // An index outside the club list, or a club without a name, leaves the second line empty.
        const int32_t club = own.value;
        if (club >= 0 && size_t(club) < w.teamKeys.size()) {
            const auto it = w.teamNames.find(w.teamKeys[size_t(club)].str());
            if (it != w.teamNames.end()) second = qs(it->second);
        }
        p.drawPixmap(x + 42, y + 1, getCountryFlagByCode(own.nation.str(), 14));
    } else {
        const bool hideFs = isPhysicalSkillHidden(shown), hideTs = isTechnicalSkillHidden(shown);
        second = QString("%1/%2")
                     .arg(hideFs ? QString("?") : QString::number(shown.fs))
                     .arg(hideTs ? QString("?") : QString::number(shown.ts));
    }
    second = fitName(second, regular, kTextWidth);
    const int w2 = smoothTextWidth(regular, second);
    p.setFont(regular);
    if (!showFitness) {
        paintText(p, x + 30 - w2 / 2, y + 76, 4, second);
        return;
    }
    // The row is the text, a gap of 5, the form icon at + 5 and the battery at + 21, 51 pixels
    // beyond the text in all. With text 40 wide the row is 91, starts at x - 15 and ends at x +
    // 76, centred on the shirt.
    const int left = x + 30 - (w2 + 51) / 2;
    paintText(p, left, y + 76, 4, second);
    p.drawPixmap(left + w2 + 5, y + 75, formIcon(formToModifier(shown.form) + 2));
    const bool injured = shown.injury > 0;
    p.drawPixmap(left + w2 + 21, y + 77, batteryIcon(injured ? 0 : batteryBandOf(shown.condition)));
    const QFont small = tahoma(-11, true);
    const QString number = injured ? QString("?") : QString::number(conditionPercent(shown.condition));
    // Centres the number 14 pixels into the battery icon; a width of 20 starts it at 4.
    const int r = int(std::nearbyint(14 - smoothTextWidth(small, number) / 2.0));
    p.setFont(small);
    p.setPen(Qt::black);
    paintText(p, left + w2 + 21 + r, y + 77, 4, number);
}

QImage TTeamFormation::render() {
    ensureLayout();
    // A QImage with a zero side is null and cannot be painted on, hence at least one pixel each
    // way.
    QImage canvas(std::max(1, width()), std::max(1, height()), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(bgr(kBaseBlue));
    QPainter p(&canvas);
    p.drawPixmap(0, 0, getBackground("travnik"));
    for (int i = 1; i <= kLastStarterSlot; ++i) paintStarter(p, i);
    if (!isAllStars_) {
        const QFont font = tahoma(-16, true);
        const QString summary = qs(summaryText(team_));
        p.setFont(font);
        p.setPen(bgr(kSummaryColour));
        paintText(p, width() - smoothTextWidth(font, summary) - 8, height() - 26, 4, summary);
    }
    return canvas;
}

void TTeamFormation::paintEvent(QPaintEvent*) {
    QImage canvas;
    try {
        // Drawing into an image first means that a failure halfway leaves no half-painted board on
        // screen.
        canvas = render();
    } catch (...) {
        // Nothing escapes a paint: a board that cannot be drawn shows the plain background.
        canvas = QImage();
    }
    QPainter p(this);
    if (canvas.isNull())
        p.fillRect(rect(), bgr(kBaseBlue));
    else
        p.drawImage(0, 0, canvas);
}

// --- dragging a starter ---

int TTeamFormation::slotAt(QPoint pt, int first) const {
    // Callers pass 2 as first to keep slot 1 from being picked up.
    ensureLayout();
    for (int i = first; i <= kLastStarterSlot; ++i)
        if (slotRects_[size_t(i)].contains(pt) && available(i)) return i;
    return 0;
}

void TTeamFormation::setHover(int slot) {
    if (slot == hoverSlot_) return;
    hoverSlot_ = slot;
    setCursor(slot > 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void TTeamFormation::mousePressEvent(QMouseEvent* e) {
    QWidget::mousePressEvent(e);
    if (isAllStars_ || !dragEnabled_ || e->button() != Qt::LeftButton || dragging_) return;
    // Looks the slot up again at the press, as no move need have come before it.
    setHover(slotAt(e->position().toPoint(), 2));
    if (hoverSlot_ <= 0) return;
    dragging_ = true;
    const Thrac& p = team_.players[size_t(hoverSlot_)];
    // Must follow setHover, which sets the hand cursor. The hot spot is about the middle of the 32
    // x 32 picture.
    setCursor(QCursor(shirtNumberCursor(kitColour_, kitTextColour_, p.shirtNumber), 15, 15));
    update();
}

void TTeamFormation::mouseMoveEvent(QMouseEvent* e) {
    QWidget::mouseMoveEvent(e);
    if (isAllStars_ || !dragEnabled_) return;
    const QPoint pt = e->position().toPoint();
    // Once a drag has begun, hoverSlot_ stays fixed as its source and only dropTarget_ follows the
    // mouse.
    if (!dragging_) {
        setHover(slotAt(pt, 2));
        return;
    }
    ensureLayout();
    const std::string& letter = team_.players[size_t(hoverSlot_)].position.str();
    int target = 0;
    for (int i = 1; i <= kLastStarterSlot && target == 0; ++i)
        if (i != hoverSlot_ && slotRects_[size_t(i)].contains(pt) && available(i) &&
            team_.players[size_t(i)].position.str() == letter)
            target = i;
    if (target == dropTarget_) return;
    dropTarget_ = target;
    update();
}

void TTeamFormation::mouseReleaseEvent(QMouseEvent* e) {
    QWidget::mouseReleaseEvent(e);
    if (!dragging_ || e->button() != Qt::LeftButton) return;
    dragging_ = false;
    const int dragged = hoverSlot_, target = dropTarget_;
    // The drag state is copied and cleared before the callback runs, so the owner may call
    // updateTeam from inside it and find the board at rest.
    hoverSlot_ = dropTarget_ = 0;
    setCursor(Qt::ArrowCursor);
    update();
    // The positions are compared again because updateTeam may have replaced the players since the
    // last move.
    if (target > 0 && swapEnabled_ && onSwap_ &&
        team_.players[size_t(target)].position == team_.players[size_t(dragged)].position)
        onSwap_(dragged, target);
}

void TTeamFormation::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    // During a drag hoverSlot_ names the starter being dragged and has to survive the mouse
    // leaving the board.
    if (!dragging_) setHover(0);
}

}  // namespace kvr
