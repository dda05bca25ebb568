/*
 * Paints a rounded percentage bar in layers: the empty colour, the fill clipped to the rounded
 * shape, the outline, then the number in the middle. Each paint event renders the bar afresh from
 * the public colour and font fields, so a changed field shows at the next repaint, but assigning
 * one asks for none.
 */
#include "ui/controls/progress_bar.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "ui/controls/colors.h"
#include "ui/controls/fonts.h"
#include "ui/controls/smooth_text.h"

namespace kvr {

TMyProgressBar::TMyProgressBar(QWidget* parent) : QWidget(parent) {}

void TMyProgressBar::setPosition(int percent) {
    if (percent == position_) return;
    position_ = percent;
    repaint();
    // Handlers run inside this call and may set the position again, so the new value is stored and
    // painted before it.
    QCoreApplication::processEvents();
}

void TMyProgressBar::showPosition(int percent) {
    if (percent == position_) return;
    position_ = percent;
    repaint();
}

int TMyProgressBar::fillEdge(int width, int position) {
    // At width 50, 25 percent is 12.5 and gives 12, while 75 percent is 37.5 and gives 38.
    return int(std::nearbyint(width / 100.0 * position));
}

QImage TMyProgressBar::render() const {
    const int w = width(), h = height();
    QImage img(std::max(1, w), std::max(1, h), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 5, 5);
    p.fillPath(shape, bgr(backColor));

    // Only the fill is clamped; the text shows the number as given, so 120 draws a full bar
    // reading "120%".
    const int x = fillEdge(w, std::clamp(position_, 0, 100));
    // Slivers near the round ends are avoided: at width 100, 3 percent draws no fill and 97 fills
    // the whole shape.
    if (x > 3) {
        p.save();
        p.setClipPath(shape);
        p.setRenderHint(QPainter::Antialiasing, false);
        if (x < w - 3) {
            p.fillRect(QRect(0, 0, x, h), bgr(fillColor));
            p.setPen(bgr(fillColor));
            p.drawLine(x, 1, x, h - 1);
        } else {
            p.fillRect(QRect(0, 0, w, h), bgr(fillColor));
        }
        p.restore();
    }
    p.setPen(QPen(bgr(outlineColor), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);

    QFont f =
        fontHeight != 0 ? tahoma(fontHeight, true) : tahoma(-pointsToPixels(std::max(1, fontSize)), true);
    const QString text = QString::number(position_) + "%";
    p.setFont(f);
    p.setPen(Qt::white);
    paintText(p, w / 2 - plainTextWidth(f, text) / 2, h / 2 - plainTextHeight(f) / 2 - 1, 6, text);
    return img;
}

void TMyProgressBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, render());
}

}  // namespace kvr
