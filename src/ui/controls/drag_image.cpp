/*
 * Turns left-button events into calls to the screen's handlers, with pressed_ linking them: the
 * press sets it, moves need it, and the release clears it before onRelease runs.
 */
#include "ui/controls/drag_image.h"

#include <QMouseEvent>
#include <QPointer>

namespace kvr {

void TDragImage::mousePressEvent(QMouseEvent* e) {
    TEnterLeaveImage::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    pressed_ = true;
    if (onPress) onPress(this, e->position().toPoint());
}

void TDragImage::mouseMoveEvent(QMouseEvent* e) {
    TEnterLeaveImage::mouseMoveEvent(e);
    if (pressed_ && onMove) onMove(this, e->position().toPoint());
}

void TDragImage::mouseReleaseEvent(QMouseEvent* e) {
    TEnterLeaveImage::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    const QPoint at = e->position().toPoint();
    // Turns null if onRelease deletes the picture, so neither onClick nor rect() is then touched.
    QPointer<TDragImage> self(this);
    if (onRelease) onRelease(this, at);
    // The release handler may have hidden or freed the picture.
    if (self && onClick && rect().contains(at)) onClick(this);
}

}  // namespace kvr
