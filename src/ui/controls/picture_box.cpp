/*
 * Draws a picture or, while it has none, the look a painter function gives, and turns a left press
 * and release into a click. The setters store a value and ask for a repaint, and the choice
 * between picture and fallback is made at each paint, so a null picture brings the fallback back.
 * A press arms the box and the next release disarms it, so a click needs both.
 */
#include "ui/controls/picture_box.h"

#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

#include "ui/controls/colors.h"

namespace kvr {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    // Makes moves arrive with no button held; otherwise mouseMoved would go out only during a
    // drag.
    setMouseTracking(true);
}

void PictureBox::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void PictureBox::setFallback(Fallback fallback) {
    fallback_ = std::move(fallback);
    update();
}

void PictureBox::setCentered(bool on) {
    centered_ = on;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!picture_.isNull()) {
        const QPoint at = centered_
                              ? QPoint((width() - picture_.width()) / 2, (height() - picture_.height()) / 2)
                              : QPoint(0, 0);
        p.drawPixmap(at, picture_);
    } else if (fallback_) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        fallback_(p, rect());
    }
}

bool PictureBox::clickable() const {
    return isSignalConnected(QMetaMethod::fromSignal(&PictureBox::clicked));
}

void PictureBox::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        armed_ = true;
        Q_EMIT leftPressed();
    }
    e->ignore();  // a right click still travels to the screen beneath
    if (e->button() == Qt::LeftButton) e->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
    // A release off the box cancels the click: rect() of a box 10 wide holds x from 0 to 9.
    const bool click = armed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    // Cleared before the signal, and by a release of any button, so a handler finds the box
    // unarmed.
    armed_ = false;
    if (click) Q_EMIT clicked();
}

void PictureBox::mouseMoveEvent(QMouseEvent* e) {
    Q_EMIT mouseMoved(mapToParent(e->position().toPoint()));
    QWidget::mouseMoveEvent(e);
}

PictureBox* setUpFullScreen(QWidget* screen, const char* objectName, PictureBox::Fallback fallback) {
    screen->setObjectName(objectName);
    screen->setGeometry(0, 0, 1280, 720);
    screen->setAutoFillBackground(true);
    QPalette pal = screen->palette();
    pal.setColor(QPalette::Window, bgr(0x9B4E00));
    screen->setPalette(pal);

    // The screen owns the box through its parent link, and children created later stack above it.
    auto* background = new PictureBox(screen);
    background->setObjectName("pozadi");
    background->setGeometry(0, 0, 1280, 720);
    background->setFallback(std::move(fallback));
    return background;
}

}  // namespace kvr
