#pragma once
// Where the game's boxes and dialogs come up: centred on the frame window, inside it below its
// title bar and on the display's available area, every time. A box is placed when it is shown; again
// when its size settles only after that (the platform's message box, a dialog that fills itself when
// shown) or the window manager has given it its frame; once when a manager puts it somewhere else;
// and whenever the frame moves or changes its size under it. A box the player moves stays put.
#include <QPoint>
#include <QRect>
#include <QSize>

class QEvent;
class QObject;
class QWidget;

namespace kvr {

// A window's rectangle on the display with the frame a window manager gives it. The frame's extents
// are asked of the manager and can come back wrong while it frames a window (on X11 a frame of one
// pixel, for a while, after a box has come or gone): then the window's own rectangle.
QRect outerGeometry(const QWidget* window);

// Where a window's top-left corner goes to lie inside `room`: centred, or moved only as far as it
// sticks out. A window larger than the room starts where the room starts.
QPoint placedInside(const QRect& room, const QRect& window, bool centre);

// The top-left corner of a box of `size` centred on `frame`, kept inside it below its title bar
// (`titleBar` pixels) and then on the available area `area` (none when empty).
QPoint boxPlace(const QRect& frame, int titleBar, const QRect& area, QSize size);

// Moves the window there over the frame window (nothing while there is no frame).
void placeOverFrame(QWidget* box);

// Moves a window so that its rectangle with the manager's frame (outerGeometry) starts at `at`.
void moveOuterTo(QWidget* window, QPoint at);

// The frame's application-wide filter hands over every event: the boxes of a shown frame are placed
// from here.
void followBoxEvent(QObject* watched, QEvent* event);

// The player drags the box by its title bar: it stays where he takes it.
void playerMovesBox(QWidget* box);

// The frame has moved or changed its size: the boxes that stand where it put them go along.
void placeBoxesOverFrame();

}  // namespace kvr
