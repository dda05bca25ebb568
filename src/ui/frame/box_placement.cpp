#include "ui/frame/box_placement.h"

#include <QApplication>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "ui/frame/forms.h"
#include "ui/frame/master_form.h"
#include "ui/frame/window_moves.h"

namespace kvr {

namespace {

// Where a window starts on one axis of the room. (Halves of the difference, not QRect::center(),
// whose right edge is left + width - 1.)
int placedOnAxis(int start, int length, int roomStart, int roomLength, bool centre) {
    if (length >= roomLength) return roomStart;
    if (centre) return roomStart + (roomLength - length) / 2;
    return std::clamp(start, roomStart, roomStart + roomLength - length);
}

constexpr char kStateName[] = "kvrBoxPlacement";

// What the frame knows of a box it has placed; a child of the box, so it goes with it.
class BoxState : public QObject {
  public:
    explicit BoxState(QWidget* box) : QObject(box) { setObjectName(kStateName); }
    QPoint target;              // where the frame put it last
    QSize size;                 // the size it was placed with, its frame's included
    bool placing = false;       // a placement waits for the event loop
    bool playerPlaced = false;  // the player has moved it himself
    bool answered = false;      // a place of the window manager's own has been answered
    PlayerMoveJudge judge;
};

// Found by its name: the class has no meta-object of its own to be told from other children by.
BoxState* stateOf(const QWidget* box) {
    return static_cast<BoxState*>(box->findChild<QObject*>(kStateName, Qt::FindDirectChildrenOnly));
}

TMasterForm* shownFrame() {
    TMasterForm* frame = forms().MasterForm;
    return frame && frame->isVisible() && !frame->isMinimized() ? frame : nullptr;
}

// A dialog window over the shown frame: the game's boxes and dialogs, the platform's message box and
// file dialogs alike.
bool boxOverShownFrame(const QWidget* w) {
    const TMasterForm* frame = shownFrame();
    return frame && w != frame && w->isWindow() && w->windowType() == Qt::Dialog;
}

// Placed from the event loop, not inside the handling of one of its own events.
void placeLater(QWidget* box, BoxState& state) {
    if (state.placing) return;
    state.placing = true;
    QTimer::singleShot(0, box, [box = QPointer<QWidget>(box)] {
        BoxState* state = box ? stateOf(box) : nullptr;
        if (!state) return;
        state->placing = false;
        if (box->isVisible() && !state->playerPlaced) placeOverFrame(box);
    });
}

}  // namespace

QRect outerGeometry(const QWidget* window) {
    const QRect inner = window->geometry(), outer = window->frameGeometry();
    return outer.contains(inner) ? outer : inner;
}

QPoint placedInside(const QRect& room, const QRect& window, bool centre) {
    return {placedOnAxis(window.x(), window.width(), room.x(), room.width(), centre),
            placedOnAxis(window.y(), window.height(), room.y(), room.height(), centre)};
}

QPoint boxPlace(const QRect& frame, int titleBar, const QRect& area, QSize size) {
    // Halves rounded toward zero, as the frame itself is centred.
    QRect box(frame.left() + frame.width() / 2 - size.width() / 2,
              frame.top() + frame.height() / 2 - size.height() / 2, size.width(), size.height());
    box.moveTopLeft(placedInside(frame.adjusted(0, titleBar, 0, 0), box, false));
    // A frame the player has left partly off the display keeps its boxes where he can answer them.
    if (!area.isEmpty()) box.moveTopLeft(placedInside(area, box, false));
    return box.topLeft();
}

void placeOverFrame(QWidget* box) {
    const TMasterForm* frame = forms().MasterForm;
    if (!frame || !box || box == frame) return;
    // Not frameGeometry(): a frame of one pixel the manager reported a moment ago put boxes off the
    // display, where the manager pushed them into the corner of its area.
    const QRect f = outerGeometry(frame);
    const QScreen* screen = QGuiApplication::screenAt(f.center());
    if (!screen) screen = frame->screen();
    const int titleBar =
        frame->fullscreenMode() || !frame->titleBarShown() ? 0 : int(TMasterForm::kTitleBarHeight);
    // A platform dialog's own frame is part of the box.
    const QRect outer = outerGeometry(box);
    const QPoint at = boxPlace(f, titleBar, screen ? screen->availableGeometry() : QRect(), outer.size());
    if (BoxState* state = stateOf(box)) {
        state->target = at;
        state->size = outer.size();
    }
    moveOuterTo(box, at);
}

void moveOuterTo(QWidget* window, QPoint at) {
    // The window itself is placed, by the frame's extents known to be sane: move() would count in
    // the ones Qt holds, which may be of a moment ago.
    const QRect inner = window->geometry(), outer = outerGeometry(window);
    window->setGeometry(QRect(at + inner.topLeft() - outer.topLeft(), inner.size()));
}

void followBoxEvent(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Resize && type != QEvent::Move &&
         type != QEvent::MouseMove && type != QEvent::Paint && type != QEvent::WindowActivate) ||
        !watched->isWidgetType())
        return;
    auto* w = static_cast<QWidget*>(watched);
    if (type == QEvent::MouseMove) {
        QWidget* box = w->window();
        if (BoxState* state = box != forms().MasterForm ? stateOf(box) : nullptr)
            state->judge.notePointer(static_cast<QMouseEvent*>(event)->globalPosition().toPoint(),
                                     box->pos());
        return;
    }
    if (!w->isWindow() || !boxOverShownFrame(w)) return;
    BoxState* state = stateOf(w);
    if (type == QEvent::Show) {
        // Shown again by the window system (restored with the frame), it stays where it was.
        if (event->spontaneous()) return;
        if (!state) state = new BoxState(w);
        state->playerPlaced = state->answered = false;
        placeOverFrame(w);
        state->judge.noteOwnMove(w->pos());
        return;
    }
    if (!state || !w->isVisible() || state->playerPlaced) return;
    if (type == QEvent::Resize) {
        placeOverFrame(w);
        return;
    }
    // Painted for the first time or activated, the box has the frame the manager gives it (a title
    // bar that a platform dialog's place did not count yet).
    if (type == QEvent::Paint || type == QEvent::WindowActivate) {
        if (outerGeometry(w).size() != state->size) placeLater(w, *state);
        return;
    }
    const auto* move = static_cast<QMoveEvent*>(event);
    const bool players = state->judge.playersMove(move->oldPos(), move->pos());
    if (move->pos() == state->target) return;
    if (players) {
        state->playerPlaced = true;
        return;
    }
    // A window manager that puts a new box a place of its own (or pushes it onto its area) is
    // answered once; one that insists keeps its place.
    if (state->answered) return;
    state->answered = true;
    placeLater(w, *state);
}

void playerMovesBox(QWidget* box) {
    if (BoxState* state = stateOf(box)) state->playerPlaced = true;
}

void placeBoxesOverFrame() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !boxOverShownFrame(w)) continue;
        const BoxState* state = stateOf(w);
        if (state && !state->playerPlaced) placeOverFrame(w);
    }
}

}  // namespace kvr
