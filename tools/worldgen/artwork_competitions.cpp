// Pictures of the competition screens: the viewer's backgrounds by competition and organiser, the
// final tables', programme's and coefficients' backgrounds, the small competition icons of the
// table marks, the mark of a place further on, the challenge mark and the programme's icons.
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "artwork_draw.h"
#include "artwork_paint.h"

namespace kvr::worldgen::art {

namespace {

// Paints the competition screens' backgrounds and their small marks. drawCompetitionScreenPicture
// first handles the backgrounds, which differ only in tone, seed and right-hand panel, and the
// small competition icon, which it passes to drawIcon. The remaining patterns share one image and
// painter, handed to one helper per icon. An unknown pattern gives an empty optional.
const QColor kWhite(255, 255, 255);

// A screen's background with the panels where its lists, selectors and buttons stand.
QImage screenBackground(int w, int h, const QColor& tone, uint32_t seed, bool rightPanel) {
    QImage img = newImage(w, h, kForm);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all(0, 0, w, h);
    fillVerticalGradient(p, all, tone.lighter(110), kNight);
    drawCalmTexture(p, all, seed, tone);
    p.fillRect(QRectF(0, 0, w, 70), QColor(0, 0, 0, 80));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    // The panel is a fixed 240 pixels wide with a 10-pixel margin to the right and below. At 1280
    // x 720 it covers x 1030 to 1270 and y 80 to 710.
    if (rightPanel) p.drawRoundedRect(QRectF(w - 250, 80, 240, h - 90), 8, 8);
    drawVignette(p, all, 50);
    return img;
}

// Two solid triangles, each 0.42 of the height tall. The upper one ends at 0.52 and the lower one
// starts at 0.45, so they overlap and, having one colour and no outline, merge into a single
// shape.
void doubleArrow(QPainter& p, int w, int h, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (double top : {0.1, 0.45}) {
        QPainterPath path;
        path.moveTo(w * 0.5, h * top);
        path.lineTo(w * 0.88, h * (top + 0.42));
        path.lineTo(w * 0.12, h * (top + 0.42));
        path.closeSubpath();
        p.drawPath(path);
    }
}

void offerMark(QPainter& p, int w, int h) {
    p.setPen(QPen(QColor(120, 80, 0), 1));
    p.setBrush(QColor(250, 200, 40));
    p.drawEllipse(QRectF(0.5, 0.5, w - 1, h - 1));
    drawStar(p, QPointF(w / 2.0, h / 2.0 + 0.5), w * 0.36, w * 0.15, kWhite);
}

void neutralForm(QPainter& p, int w, int h) {
    p.setPen(QPen(QColor(90, 90, 90), 0.8));
    p.setBrush(QColor(160, 160, 160));
    p.drawEllipse(QRectF(0.5, 0.5, w - 1, h - 1));
    p.setPen(QPen(kWhite, std::max(1.5, h * 0.14), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(w * 0.3, h * 0.5), QPointF(w * 0.7, h * 0.5));
}

void calendarIcon(QPainter& p, int w, int h) {
    const QRectF body(w * 0.1, h * 0.16, w * 0.8, h * 0.74);
    p.setPen(QPen(kOutline, std::max(1.0, w / 25.0)));
    p.setBrush(kWhite);
    p.drawRoundedRect(body, w * 0.08, w * 0.08);
    p.setPen(Qt::NoPen);
    p.setBrush(kBase);
    p.drawRect(QRectF(body.left(), body.top(), body.width(), body.height() * 0.26));
    p.setBrush(kDeep);
    // Rows start at 0.38 of the body's height, below the header strip that ends at 0.26. The last
    // row ends at 0.38 + 0.4 + 0.12 = 0.9 and the last column at 0.1 + 0.63 + 0.13 = 0.86, so the
    // grid stays inside the page.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.drawRect(QRectF(body.left() + body.width() * (0.1 + 0.21 * col),
                              body.top() + body.height() * (0.38 + 0.2 * row), body.width() * 0.13,
                              body.height() * 0.12));
}

// The outline takes 16 steps of 22.5 degrees, alternating between the outer and inner radius. Each
// step ends at the angle where the next one starts, so the jump between the radii is a straight
// radial tooth flank.
void gearIcon(QPainter& p, int w, int h) {
    const QPointF c(w / 2.0, h / 2.0);
    const double outer = w * 0.46, inner = w * 0.34;
    QPainterPath gear;
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        const double a = (i / double(teeth * 2)) * 2 * 3.14159265358979;
        const double r = i % 2 == 0 ? outer : inner;
        const double a2 = a + 3.14159265358979 / teeth;
        const QPointF p1(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        const QPointF p2(c.x() + r * std::cos(a2), c.y() + r * std::sin(a2));
        if (i == 0)
            gear.moveTo(p1);
        else
            gear.lineTo(p1);
        gear.lineTo(p2);
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(c, w * 0.14, w * 0.14);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 240, 248));
    // Subtracting the hole leaves those pixels untouched, so whatever lies under the icon shows
    // through it.
    p.drawPath(gear.subtracted(hole));
}

}  // namespace

std::optional<QImage> drawCompetitionScreenPicture(const std::string& pattern, const std::string& param,
                                                   int w, int h) {
    if (pattern == "cup_{cup}" || pattern == "cup_{org}") {
        // One hash picks both the tone and the texture's seed, so a given competition keeps its
        // look. A hash of 20 would take tones[2]. Changing the number of tones recolours existing
        // backgrounds.
        const uint32_t seed = hashText(pattern + "/" + param);
        static const QColor tones[] = {QColor(0, 78, 155),  QColor(0, 100, 90),  QColor(90, 40, 120),
                                       QColor(120, 70, 20), QColor(20, 90, 140), QColor(110, 30, 40)};
        return screenBackground(w, h, tones[seed % 6], seed, true);
    }
    if (pattern == "tabulky") return screenBackground(w, h, QColor(0, 90, 110), hashText(pattern), true);
    if (pattern == "program") return screenBackground(w, h, QColor(0, 70, 140), hashText(pattern), false);
    if (pattern == "coeff") return screenBackground(w, h, QColor(20, 60, 130), hashText(pattern), false);
    // The small icon is the larger pattern's drawing, made directly at the requested size.
    if (pattern == "{cup}_20") return drawIcon("{cup}_50", param, w, h);
    QImage img = newImage(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (pattern == "promotion_extra") {
        doubleArrow(p, w, h, QColor(70, 170, 230));
    } else if (pattern == "offer") {
        offerMark(p, w, h);
    } else if (pattern == "ico_forma_0") {
        neutralForm(p, w, h);
    } else if (pattern == "ico_program") {
        calendarIcon(p, w, h);
    } else if (pattern == "ico_program_settings") {
        gearIcon(p, w, h);
    } else {
        return std::nullopt;
    }
    p.end();
    return img;
}

}  // namespace kvr::worldgen::art
