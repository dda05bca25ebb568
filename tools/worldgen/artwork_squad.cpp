// The squad screens' pictures: calm backgrounds with a motif, title badges and the floppy-like
// pictures of the three saved line-ups.
#include <QPainter>
#include <QPainterPath>

#include "artwork_draw.h"
#include "artwork_paint.h"

namespace kvr::worldgen::art {

namespace {

// The seed text reaches only the texture, through hashText, so the same picture name gives the
// same variation on every run. The order of layers matters: the gradient covers the whole image,
// the texture tints it, and the vignette lies over both.
QImage background(int w, int h, const QColor& top, const QColor& bottom, const std::string& seed) {
    QImage img = newImage(w, h, top);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    fillVerticalGradient(p, QRectF(0, 0, w, h), top, bottom);
    drawCalmTexture(p, QRectF(0, 0, w, h), hashText(seed), top.lighter(130));
    drawVignette(p, QRectF(0, 0, w, h), 90);
    return img;
}

// The outline is 2 wide and centred on the path, so the 2 pixel inset keeps it inside the image:
// its outer edge runs 1 pixel from the border.
void badge(QPainter& p, int w, int h, const QColor& c) {
    p.setPen(QPen(c.lighter(150), 2));
    p.setBrush(c);
    p.drawRoundedRect(QRectF(2, 2, w - 4, h - 4), w * 0.2, h * 0.2);
}

// The lens is centred at 0.41 w, 0.39 h with a radius of 0.19. In a square picture the handle
// starts about 0.198 from that centre, just on the rim, and the thick round-capped pen hides the
// joint.
void magnifier(QPainter& p, int w, int h) {
    p.setPen(QPen(Qt::white, w * 0.09, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(w * 0.22, h * 0.2, w * 0.38, h * 0.38));
    p.drawLine(QPointF(w * 0.54, h * 0.54), QPointF(w * 0.78, h * 0.78));
}

// Faded lowers the alpha of body, label and letter, while the outline stays opaque. The same pen
// also frames the label.
void disk(QPainter& p, int w, int h, const QColor& body, const QString& letter, bool faded) {
    p.setPen(QPen(body.darker(160), 1));
    p.setBrush(faded ? QColor(body.red(), body.green(), body.blue(), 90) : body);
    QPainterPath path;
    path.moveTo(1, 1);
    path.lineTo(w * 0.8, 1);
    // Cuts the top right corner; the label ends at 0.7 w, left of the cut at 0.8 w.
    path.lineTo(w - 1, h * 0.2);
    path.lineTo(w - 1, h - 1);
    path.lineTo(1, h - 1);
    path.closeSubpath();
    p.drawPath(path);
    p.setBrush(QColor(235, 235, 240, faded ? 110 : 230));
    p.drawRect(QRectF(w * 0.25, 2, w * 0.45, h * 0.3));
    drawCentredText(p, QRectF(0, h * 0.38, w, h * 0.6), letter, boldFont(h * 0.5),
                    faded ? QColor(255, 255, 255, 140) : Qt::white);
}

}  // namespace

// Backgrounds return early and fill the image; the icons below share one transparent canvas. An
// unknown name gives nullopt, not an empty picture.
std::optional<QImage> drawSquadPicture(const std::string& pattern, const std::string& param, int w, int h) {
    (void)param;
    if (pattern == "stadion") return background(w, h, QColor(20, 70, 40), QColor(8, 30, 20), pattern);
    if (pattern == "nominace") return background(w, h, QColor(120, 20, 30), QColor(40, 8, 15), pattern);
    if (pattern == "search") return background(w, h, QColor(20, 50, 100), QColor(6, 18, 40), pattern);
    if (pattern == "recent") return background(w, h, QColor(60, 40, 100), QColor(18, 12, 36), pattern);
    QImage img = newImage(w, h);
    // Declared after the image, so that on the nullopt return the painter is destroyed before the
    // image it paints on.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (pattern == "ico_search") {
        badge(p, w, h, QColor(30, 90, 170));
        magnifier(p, w, h);
    } else if (pattern == "ico_market") {
        badge(p, w, h, QColor(30, 130, 70));
        drawCentredText(p, QRectF(0, 0, w, h), QString::fromUtf8("€"), boldFont(h * 0.6), Qt::white);
    } else if (pattern == "ico_shortlist") {
        badge(p, w, h, QColor(170, 120, 20));
        drawStar(p, QPointF(w / 2.0, h / 2.0), w * 0.32, w * 0.14, Qt::white);
    } else if (pattern == "ico_recent") {
        badge(p, w, h, QColor(110, 60, 160));
        p.setPen(QPen(Qt::white, w * 0.07, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(w * 0.2, h * 0.2, w * 0.6, h * 0.6));
        // The longer hand points up and the shorter one right, which reads as three o'clock.
        p.drawLine(QPointF(w / 2.0, h / 2.0), QPointF(w / 2.0, h * 0.3));
        p.drawLine(QPointF(w / 2.0, h / 2.0), QPointF(w * 0.65, h / 2.0));
    } else if (pattern.rfind("slot_", 0) == 0 && pattern.size() > 7 && pattern[6] == '_') {
        // For "slot_a_active" the letter is character 5 and the state starts at 7. "slot_close"
        // has no underscore at 6, so it passes on to the next branch.
        const QString letter = QString(QChar(pattern[5])).toUpper();
        const std::string state = pattern.substr(7);
        if (state == "active")
            disk(p, w, h, QColor(40, 110, 200), letter, false);
        else if (state == "inactive")
            disk(p, w, h, QColor(120, 125, 135), letter, true);
        else if (state == "nahrat")
            disk(p, w, h, QColor(60, 170, 90), letter, false);
        else
            disk(p, w, h, QColor(220, 150, 40), letter, false);
    } else if (pattern == "slot_close" || pattern == "slot_overwrite") {
        p.setPen(Qt::NoPen);
        p.setBrush(pattern == "slot_close" ? QColor(200, 50, 50) : QColor(220, 150, 40));
        p.drawEllipse(QRectF(0, 0, w, h));
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        if (pattern == "slot_close") {
            p.drawLine(QPointF(w * 0.3, h * 0.3), QPointF(w * 0.7, h * 0.7));
            p.drawLine(QPointF(w * 0.7, h * 0.3), QPointF(w * 0.3, h * 0.7));
        } else {
            p.drawLine(QPointF(w * 0.3, h * 0.7), QPointF(w * 0.7, h * 0.3));
        }
    } else {
        return std::nullopt;
    }
    p.end();
    return img;
}

}  // namespace kvr::worldgen::art
