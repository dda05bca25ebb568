// Pictures of the career history: its backgrounds, the season marks, the position graph's dots,
// the record and best-player icons and the hall of fame's trophies.
#include <QPainter>
#include <QPainterPath>
#include <string>
#include <vector>

#include "artwork_draw.h"
#include "artwork_paint.h"

namespace kvr::worldgen::art {

namespace {

// Paints the career screens' pictures at whatever size the caller asks for. drawCareerPicture is
// the only way in: it compares the name pattern step by step and returns at once for backgrounds,
// trophies and one borrowed score icon. Every other known pattern shares one image and painter,
// which a long if-chain fills with the help of the small painters above it. Shapes are mostly
// given as fractions of width and height, so they scale with the picture. A pattern that matches
// nothing yields an empty optional.
const QColor kWhite(255, 255, 255);

// The soft panels of a background, on the 1280 x 720 screen: one under each section of the screens
// that show it, so that no panel edge runs through a column of text, and none under the buttons
// at the foot of the screen's right.
std::vector<QRectF> careerPanels(const std::string& pattern) {
    // The season report: the league's position, table and match statistics; the competitions; the
    // league's statistics and the records.
    if (pattern == "kariera_%d") return {{12, 88, 456, 626}, {476, 88, 358, 626}, {842, 88, 426, 558}};
    // A season's trades: the squad; the arrivals and departures.
    if (pattern == "kariera_%d_team") return {{12, 80, 684, 634}, {702, 80, 566, 566}};
    // The overview, the details, the hall of fame and the golden balls: one list across the screen.
    return {{12, 86, 1256, 566}};
}

// The layers go from back to front: gradient, texture, title band, section panels. The band and
// panels are translucent black, so they darken the texture without hiding it. The vignette comes
// last so that it lies over the panels too.
QImage careerBackground(int w, int h, const QColor& tone, uint32_t seed, const std::string& pattern) {
    QImage img = newImage(w, h, kForm);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all(0, 0, w, h);
    fillVerticalGradient(p, all, tone.lighter(105), kNight);
    drawCalmTexture(p, all, seed, tone);
    // The title band and soft panels where the screens put their sections.
    p.fillRect(QRectF(0, 0, w, 80), QColor(0, 0, 0, 70));
    // Without this the painter's current pen would draw an outline around each panel.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    // careerPanels works in 1280 x 720 units, so the painter is scaled to the real size. At 1920 x
    // 1080 both factors are 1.5, and the panel corner 12, 88 lands at 18, 132. The corner radius
    // of 8 grows with it.
    p.scale(w / 1280.0, h / 720.0);
    for (const QRectF& panel : careerPanels(pattern)) p.drawRoundedRect(panel, 8, 8);
    // The rectangle for the vignette is in image pixels, so the scale must be gone before it is
    // used.
    p.resetTransform();
    drawVignette(p, all, 60);
    return img;
}

// The scenario screens lay out tiles, a story and goals of their own: only the title band, no
// sections behind them that would not line up.
QImage scenarioBackground(int w, int h) {
    const QColor tone(70, 45, 120);
    QImage img = newImage(w, h, kForm);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all(0, 0, w, h);
    fillVerticalGradient(p, all, tone.lighter(105), kNight);
    // The seed comes from a fixed text, so it is the same on each call.
    drawCalmTexture(p, all, hashText("scenario"), tone);
    p.fillRect(QRectF(0, 0, w, 80), QColor(0, 0, 0, 70));
    drawVignette(p, all, 60);
    return img;
}

// One outline of seven points serves both directions: the lower branch mirrors the upper one by
// turning each y into 1 - y, for example 0.6 into 0.4 and 0.88 into 0.12. A change to one branch
// needs the mirrored change in the other.
void arrow(QPainter& p, int w, int h, bool up, const QColor& c) {
    QPainterPath path;
    if (up) {
        path.moveTo(w * 0.5, h * 0.15);
        path.lineTo(w * 0.85, h * 0.6);
        path.lineTo(w * 0.62, h * 0.6);
        path.lineTo(w * 0.62, h * 0.88);
        path.lineTo(w * 0.38, h * 0.88);
        path.lineTo(w * 0.38, h * 0.6);
        path.lineTo(w * 0.15, h * 0.6);
    } else {
        path.moveTo(w * 0.5, h * 0.85);
        path.lineTo(w * 0.85, h * 0.4);
        path.lineTo(w * 0.62, h * 0.4);
        path.lineTo(w * 0.62, h * 0.12);
        path.lineTo(w * 0.38, h * 0.12);
        path.lineTo(w * 0.38, h * 0.4);
        path.lineTo(w * 0.15, h * 0.4);
    }
    path.closeSubpath();
    p.setPen(QPen(c.darker(150), 1));
    p.setBrush(c);
    p.drawPath(path);
}

// Three points rise from a flat base, the middle one highest at 0.2 of the height against 0.3 for
// the outer two. closeSubpath draws the base line.
void crown(QPainter& p, int w, int h) {
    QPainterPath path;
    path.moveTo(w * 0.12, h * 0.78);
    path.lineTo(w * 0.12, h * 0.3);
    path.lineTo(w * 0.32, h * 0.55);
    path.lineTo(w * 0.5, h * 0.2);
    path.lineTo(w * 0.68, h * 0.55);
    path.lineTo(w * 0.88, h * 0.3);
    path.lineTo(w * 0.88, h * 0.78);
    path.closeSubpath();
    p.setPen(QPen(QColor(150, 110, 20), 1));
    p.setBrush(QColor(240, 200, 60));
    p.drawPath(path);
}

// An empty glyph leaves a bare disc, on which callers then paint their own picture. The half-pixel
// inset keeps the 1-pixel outline inside: at a width of 24 the ellipse runs from 0.5 to 23.5 and
// its stroke from 0 to 24.
void badgeGlyph(QPainter& p, int w, int h, const QColor& fill, const QString& glyph) {
    p.setPen(QPen(kOutline, 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(0.5, 0.5, w - 1, h - 1));
    drawCentredText(p, QRectF(0, 0, w, h), glyph, boldFont(h * 0.55), kWhite);
}

// Draws from the painter's origin, so a caller that wants the card elsewhere must translate the
// painter first.
void card(QPainter& p, int w, int h, const QColor& c) {
    p.setPen(QPen(c.darker(160), 1));
    p.setBrush(c);
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 2, 2);
}

QImage trophy(int w, int h, const std::string& id, bool won) {
    QImage img = newImage(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor metal = won ? QColor(236, 196, 70) : QColor(120, 130, 145);
    const QColor accent = won ? QColor(0, 89, 180) : QColor(60, 70, 85);
    // The plinth with the competition's code, the cup above it.
    p.setPen(Qt::NoPen);
    p.setBrush(won ? QColor(40, 30, 20) : QColor(35, 40, 50));
    p.drawRoundedRect(QRectF(w * 0.18, h * 0.78, w * 0.64, h * 0.18), 4, 4);
    drawCentredText(p, QRectF(w * 0.18, h * 0.78, w * 0.64, h * 0.18), QString::fromStdString(id).toUpper(),
                    boldFont(h * 0.08), won ? QColor(255, 230, 140) : QColor(170, 175, 185));
    drawTrophy(p, QRectF(w * 0.12, h * 0.06, w * 0.76, h * 0.72), metal, accent);
    if (!won) {
        // SourceAtop keeps the alpha already in the image, so the veil dulls the painted cup and
        // plinth while transparent pixels stay transparent. The default mode would lay a tinted
        // rectangle around the cup.
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        p.fillRect(img.rect(), QColor(20, 30, 45, 90));
    }
    p.end();
    return img;
}

}  // namespace

std::optional<QImage> drawCareerPicture(const std::string& pattern, const std::string& param, int w, int h) {
    if (pattern == "kariera" || pattern == "kariera_%d" || pattern == "kariera_%d_team" ||
        pattern == "zlatymic") {
        // An empty param counts as 0, because std::stoi throws when the text does not start with a
        // number.
        const int rating = param.empty() ? 0 : std::stoi(param);
        static const QColor tones[6] = {QColor(0, 78, 155),  QColor(0, 120, 80),  QColor(0, 110, 130),
                                        QColor(40, 90, 150), QColor(120, 80, 40), QColor(130, 40, 40)};
        // The six tones repeat, so 7 gives the same tone as 1. The golden pattern keeps its colour
        // whatever the param is.
        const QColor tone = pattern == "zlatymic" ? QColor(140, 110, 20) : tones[rating % 6];
        // The team background takes a darker shade of the tone its number gives, while the seed
        // also hashes the pattern, so both kinds of page get a seed text of their own.
        return careerBackground(w, h, pattern.ends_with("_team") ? tone.darker(115) : tone,
                                hashText(pattern + "/" + param), pattern);
    }
    if (pattern == "scenario") return scenarioBackground(w, h);
    // rfind with position 0 is a prefix test. The ending "_on" picks the won look and any other
    // ending the dull one.
    if (pattern.rfind("tr_{trophy}", 0) == 0) return trophy(w, h, param, pattern.ends_with("_on"));
    // Borrows the boxed digits of another pattern, drawn afresh at this size instead of being
    // shrunk from a finished picture.
    if (pattern == "skore_24_%d") return drawIcon("skore_30_%d", param, w, h);
    QImage img = newImage(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (pattern == "promotion") {
        arrow(p, w, h, true, QColor(60, 190, 70));
    } else if (pattern == "relegation") {
        arrow(p, w, h, false, QColor(220, 60, 50));
    } else if (pattern == "korunka") {
        crown(p, w, h);
    } else if (pattern == "ico_tecka_zelena" || pattern == "ico_tecka_zluta") {
        p.setPen(Qt::NoPen);
        p.setBrush(pattern == "ico_tecka_zelena" ? QColor(60, 200, 70) : QColor(255, 220, 60));
        p.drawEllipse(QRectF(0, 0, w, h));
    } else if (pattern == "ico_career") {
        badgeGlyph(p, w, h, kBase, QString());
        drawStar(p, QPointF(w / 2.0, h / 2.0), w * 0.32, w * 0.14, kYellow);
    } else if (pattern == "ico_kamera") {
        badgeGlyph(p, w, h, kDeep, QString());
        p.setPen(Qt::NoPen);
        p.setBrush(kYellow);
        p.drawRoundedRect(QRectF(w * 0.18, h * 0.32, w * 0.46, h * 0.36), 3, 3);
        // The triangle's tip sits at 0.64 of the width, exactly where the camera body ends (0.18 +
        // 0.46).
        p.drawPolygon(QPolygonF(
            {QPointF(w * 0.64, h * 0.5), QPointF(w * 0.84, h * 0.34), QPointF(w * 0.84, h * 0.66)}));
    } else if (pattern == "scenar_completed") {
        p.fillRect(QRect(0, 0, w, h), QColor(0, 40, 10, 110));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 170, 70, 230));
        p.drawRect(QRectF(0, h * 0.38, w, h * 0.24));
        drawCentredText(p, QRectF(0, h * 0.38, w, h * 0.24), QString::fromUtf8("SPLNĚNO"), boldFont(h * 0.16),
                        QColor(255, 255, 255));
    } else if (pattern.rfind("scenar_goal_", 0) == 0) {
        // "incomplete" also ends with "complete", so the second test is needed to keep such goals
        // from getting the tick. Whatever is neither done nor failed falls through to the grey
        // clock.
        const bool done = pattern.ends_with("complete") && !pattern.ends_with("incomplete");
        const bool failed = pattern.ends_with("failed");
        p.setPen(Qt::NoPen);
        p.setBrush(done ? QColor(60, 190, 70) : failed ? QColor(210, 55, 45) : QColor(150, 155, 165));
        p.drawEllipse(QRectF(1, 1, w - 2, h - 2));
        p.setPen(QPen(QColor(255, 255, 255), w * 0.12, Qt::SolidLine, Qt::RoundCap));
        if (done) {
            p.drawPolyline(QPolygonF(
                {QPointF(w * 0.28, h * 0.52), QPointF(w * 0.44, h * 0.68), QPointF(w * 0.72, h * 0.34)}));
        } else if (failed) {
            p.drawLine(QPointF(w * 0.32, h * 0.32), QPointF(w * 0.68, h * 0.68));
            p.drawLine(QPointF(w * 0.68, h * 0.32), QPointF(w * 0.32, h * 0.68));
        } else {
            // The two clock hands meet at 0.5, 0.52, and the round caps hide the joint.
            p.drawLine(QPointF(w * 0.5, h * 0.26), QPointF(w * 0.5, h * 0.52));
            p.drawLine(QPointF(w * 0.5, h * 0.52), QPointF(w * 0.68, h * 0.62));
        }
    } else if (pattern == "ico_goldenball") {
        badgeGlyph(p, w, h, QColor(150, 110, 10), QString());
        drawBall(p, QPointF(w / 2.0, h / 2.0), w * 0.3);
    } else if (pattern == "ico_like" || pattern == "ico_dislike") {
        arrow(p, w, h, pattern == "ico_like",
              pattern == "ico_like" ? QColor(80, 200, 90) : QColor(220, 70, 60));
    } else if (pattern == "ico_mice" || pattern == "ico_mic") {
        drawBall(p, QPointF(w / 2.0, h / 2.0), w * 0.42);
    } else if (pattern == "ico_divak") {
        badgeGlyph(p, w, h, kDeep, QString::fromUtf8("☺"));
    } else if (pattern == "ico_karty") {
        p.translate(0, 0);
        card(p, int(w * 0.6), h, QColor(250, 215, 40));
        // The second card starts at 0.4 of the width and is 0.6 wide, so it ends at the right
        // edge. At a width of 20 the cards span 0 to 12 and 8 to 20, and the red one, painted
        // later, covers the 4-pixel overlap.
        p.translate(w * 0.4, 0);
        card(p, int(w * 0.6), h, QColor(210, 40, 40));
    } else if (pattern == "ico_zkarta") {
        card(p, w, h, QColor(250, 215, 40));
    } else if (pattern == "ico_ckarta") {
        card(p, w, h, QColor(210, 40, 40));
    } else if (pattern == "ico_znamka") {
        badgeGlyph(p, w, h, kBase, "1");
    } else if (pattern == "ico_rukavice") {
        badgeGlyph(p, w, h, QColor(40, 130, 60), "B");
    } else if (pattern == "ico_kosik") {
        badgeGlyph(p, w, h, QColor(0, 110, 60), "+");
    } else if (pattern == "ico_mesec") {
        badgeGlyph(p, w, h, QColor(160, 110, 20), QString::fromUtf8("€"));
    } else {
        // The half-prepared image is dropped. The painter is declared after it and so is destroyed
        // first, which ends the painting before the image goes away.
        return std::nullopt;
    }
    p.end();
    return img;
}

}  // namespace kvr::worldgen::art
