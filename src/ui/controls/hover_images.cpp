/*
 * Paints a pixmap in a widget and lets two subclasses answer the mouse: TEnterLeaveImage hands the
 * events to callbacks, while TSwapImage loads another file and shows it through setPicture, which
 * asks for the repaint.
 */
#include "ui/controls/hover_images.h"

#include <QMouseEvent>
#include <QPainter>

namespace kvr {

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter p(this);
    if (stretch)
        p.drawPixmap(rect(), picture_);
    else
        p.drawPixmap(0, 0, picture_);
}

void TEnterLeaveImage::enterEvent(QEnterEvent* e) {
    if (onMouseEnter) onMouseEnter(this);
    TImage::enterEvent(e);
}

void TEnterLeaveImage::leaveEvent(QEvent* e) {
    if (onMouseLeave) onMouseLeave(this);
    TImage::leaveEvent(e);
}

void TEnterLeaveImage::mouseReleaseEvent(QMouseEvent* e) {
    TImage::mouseReleaseEvent(e);
    // Qt sends the release to the widget that got the press, even with the mouse outside it by
    // then, hence the test of the point.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onClick) onClick(this);
}

TSwapImage::TSwapImage(QWidget* parent) : TImage(parent) {}

void TSwapImage::loadFrom(const QString& file) {
    if (file.isEmpty() || file.contains('*')) return;
    QPixmap p;
    // A file that fails to load leaves the present picture standing.
    if (p.load(file)) setPicture(p);
}

void TSwapImage::enterEvent(QEnterEvent* e) {
    if (oEnabled && !hovering_) {
        hovering_ = true;
        loadFrom(obrazek2);
    }
    TImage::enterEvent(e);
}

void TSwapImage::leaveEvent(QEvent* e) {
    if (oEnabled && hovering_) {
        hovering_ = false;
        loadFrom(obrazek1);
    }
    TImage::leaveEvent(e);
}

}  // namespace kvr
