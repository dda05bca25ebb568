// Flat vector icons of the interface: dialogs, player states, match events, title menu buttons, score
// digits and the small pictures of the formation board and the tactics screen.
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>
#include <functional>
#include <map>

#include "artwork_draw.h"
#include "artwork_names.h"
#include "artwork_paint.h"

namespace kvr::worldgen::art {

namespace {

using Draw = std::function<void(QPainter&, const std::string&, int, int)>;

// Draws the interface's icons and a few larger pictures from plain shapes. drawIcon is the way in:
// it tries the player status names, then two special patterns, then the table in iconPainters, and
// hands whatever is left to drawMainScreenIcon. A table entry passes the size on to a painter,
// along with the param where the look depends on it. The painters share helpers for badges, cards,
// crosses and arrows, and set pen and brush anew because the shared QPainter keeps them between
// calls. drawStartMap stands apart, since its colours are data for the menu.
void roundBadge(QPainter& p, const QRectF& r, const QColor& fill, const QColor& ring) {
    p.setPen(QPen(ring, std::max(1.0, r.width() * 0.07)));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, fill.lighter(125));
    g.setColorAt(1, fill.darker(115));
    p.setBrush(g);
    p.drawEllipse(r.adjusted(r.width() * 0.04, r.width() * 0.04, -r.width() * 0.04, -r.width() * 0.04));
}

// The origin moves to the card's centre before rotating, so the card tilts in place instead of
// swinging around the picture's corner. Positive angles turn clockwise. save and restore keep the
// caller's transform, pen and brush intact.
void card(QPainter& p, const QRectF& r, const QColor& c, double angle = 0) {
    p.save();
    p.translate(r.center());
    p.rotate(angle);
    const QRectF cr(-r.width() / 2, -r.height() / 2, r.width(), r.height());
    p.setPen(QPen(c.darker(160), std::max(0.8, r.width() * 0.08)));
    p.setBrush(c);
    p.drawRoundedRect(cr, r.width() * 0.15, r.width() * 0.15);
    p.restore();
}

// Both bars are 0.3 of the width thick, so a 10-pixel box gets arms of 3 pixels. simplified()
// merges them into one outline. Under the path's default odd-even rule the square where they cross
// would otherwise stay unfilled.
void cross(QPainter& p, const QRectF& r, const QColor& c) {
    QPainterPath s;
    const double t = r.width() * 0.3;
    s.addRect(QRectF(r.center().x() - t / 2, r.top(), t, r.height()));
    s.addRect(QRectF(r.left(), r.center().y() - t / 2, r.width(), t));
    p.fillPath(s.simplified(), c);
}

// At angle 0 the arrow points right. Since y grows downwards, 90 points down, -90 up and 180 left.
// Only the width of the rectangle sets the size, while its height merely helps to place the
// centre.
void arrow(QPainter& p, const QRectF& r, double angleDeg, const QColor& c) {
    p.save();
    p.translate(r.center());
    p.rotate(angleDeg);
    const double s = r.width() / 2;
    QPolygonF a;
    a << QPointF(s * 0.9, 0) << QPointF(0, -s * 0.8) << QPointF(0, -s * 0.35) << QPointF(-s * 0.85, -s * 0.35)
      << QPointF(-s * 0.85, s * 0.35) << QPointF(0, s * 0.35) << QPointF(0, s * 0.8);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(a);
    p.restore();
}

// Callers pass an empty letter to get just the badge and then draw an arrow on it.
void letterBadge(QPainter& p, const QRectF& r, const QString& letter, const QColor& fill) {
    roundBadge(p, r, fill, QColor(255, 255, 255, 220));
    drawCentredText(p, r, letter, boldFont(r.height() * 0.62), QColor(255, 255, 255));
}

// Big white digits with a soft shadow and a thin outline; red-tinted for the derby look.
void scoreDigits(QPainter& p, const QString& text, int w, int h, bool derby, bool boxed) {
    const QRectF r(0, 0, w, h);
    // The box is painted first, so the digits drawn further down end up on top of it.
    if (boxed) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, derby ? kDerby : kHover);
        g.setColorAt(1, derby ? kDerbyDeep : kDeep);
        p.setPen(QPen(derby ? QColor(230, 120, 120) : kOutline, 1));
        p.setBrush(g);
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), h * 0.18, h * 0.18);
    }
    // Boxed digits get the tighter limits, 0.85 of the height and 0.8 of the width, which keeps
    // them off the frame. Free digits may use nearly the whole width.
    const double fh = fitFontHeight(text, h * (boxed ? 0.85 : 1.02), w * (boxed ? 0.8 : 0.92));
    QFont f = boldFont(fh);
    if (!boxed) {
        QPainterPath path;
        // Adding the text at 0, 0 puts its baseline at y 0, so the digits themselves lie at
        // negative y. The shift and the gradient below rely on that.
        path.addText(0, 0, f, text);
        const QFontMetricsF fm(f);
        // Horizontally the real outline is centred, not the text's advance width, so uneven side
        // bearings do not push a digit off the middle. Vertically the baseline goes half a
        // capital's height below the middle: with a height of 100 and a cap height of 70 it lies
        // at 85.
        const double dx = w / 2.0 - path.boundingRect().center().x();
        const double y = h / 2.0 + fm.capHeight() / 2.0;
        p.save();
        p.translate(dx, y);
        // The shadow is filled at an offset of 3, 4 and the offset is then taken back, so the
        // digits land on top of their own shadow.
        p.translate(3, 4);
        p.fillPath(path, QColor(0, 0, 0, 90));
        p.translate(-3, -4);
        // The gradient is in the text's own coordinates, from the top of the digits at minus the
        // cap height down to the baseline, so it spans just the digits.
        QLinearGradient g(QPointF(0, -fm.capHeight()), QPointF(0, 0));
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(1, derby ? QColor(255, 214, 214) : QColor(214, 232, 255));
        p.setPen(QPen(derby ? kDerbyDeep : kDeep, std::max(1.0, h * 0.02)));
        p.setBrush(g);
        p.drawPath(path);
        p.restore();
    } else {
        drawCentredText(p, r, text, f, QColor(255, 255, 255));
    }
}

// Title menu button: a round medallion with a pictogram and a caption ribbon.
void menuButton(QPainter& p, int w, int h, const std::string& icon, int pictogram) {
    // The whole button is built around a radius taken from the height. At 219 x 190 it is 190 / 2
    // - 3 = 92, the same radius and centre that drawStartMap uses for the clickable discs, so the
    // two must change together.
    const QString caption = QString::fromStdString(titleMenuCaption(icon));
    const QPointF c(w / 2.0, h / 2.0);
    const double R = h / 2.0 - 3;
    QRadialGradient glow(c, R + 3);
    // Inside 0.85 of the radius the glow keeps its first colour, but the medallion covers nearly
    // all of that. With a radius of 92 the medallion's ring reaches 91.5 and the glow 95, so only
    // a thin fading rim is seen.
    glow.setColorAt(0.85, QColor(106, 169, 232, 160));
    glow.setColorAt(1, QColor(106, 169, 232, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, R + 3, R + 3);
    QLinearGradient g(QPointF(0, c.y() - R), QPointF(0, c.y() + R));
    g.setColorAt(0, kHover.lighter(120));
    g.setColorAt(1, kDeep);
    p.setPen(QPen(QColor(255, 255, 255, 230), 3));
    p.setBrush(g);
    p.drawEllipse(c, R - 2, R - 2);
    // Pictogram in the upper part.
    const QRectF pic(c.x() - R * 0.42, c.y() - R * 0.62, R * 0.84, R * 0.84);
    p.setPen(Qt::NoPen);
    const QColor ink(255, 255, 255);
    // The table passes 0 to 4. Any number without a case of its own gets the exit symbol.
    switch (pictogram) {
        case 0: {  // new game: ball with a plus
            drawBall(p, pic.center(), pic.width() * 0.42);
            p.setBrush(kYellow);
            QRectF plus(pic.right() - pic.width() * 0.3, pic.top(), pic.width() * 0.34, pic.width() * 0.34);
            cross(p, plus, kYellow);
            break;
        }
        case 1: {  // load: folder
            QPainterPath f;
            f.addRoundedRect(
                QRectF(pic.left(), pic.top() + pic.height() * 0.22, pic.width(), pic.height() * 0.66), 6, 6);
            f.addRoundedRect(
                QRectF(pic.left(), pic.top() + pic.height() * 0.1, pic.width() * 0.45, pic.height() * 0.25),
                5, 5);
            // The folder's tab reaches down to 0.35 of the height and the body starts at 0.22, so
            // they overlap. Merging them keeps that strip filled, as in cross.
            p.fillPath(f.simplified(), ink);
            // An angle of 90 turns the arrow downwards, into the folder.
            arrow(p, QRectF(pic.center().x() - 14, pic.center().y() - 4, 28, 28), 90, kDeep);
            break;
        }
        case 2: {  // scenarios: flag on a pole
            p.setBrush(ink);
            p.drawRect(QRectF(pic.left() + pic.width() * 0.2, pic.top(), 5, pic.height()));
            QPainterPath flag;
            // The cloth starts 5 pixels right of the pole's left edge, which is the pole's width,
            // so the two touch without a gap.
            flag.moveTo(pic.left() + pic.width() * 0.2 + 5, pic.top() + 2);
            flag.cubicTo(pic.center().x(), pic.top() - 6, pic.center().x() + 10, pic.top() + 18, pic.right(),
                         pic.top() + 6);
            flag.lineTo(pic.right(), pic.top() + pic.height() * 0.5);
            flag.cubicTo(pic.center().x() + 10, pic.top() + pic.height() * 0.6, pic.center().x(),
                         pic.top() + pic.height() * 0.38, pic.left() + pic.width() * 0.2 + 5,
                         pic.top() + pic.height() * 0.5);
            flag.closeSubpath();
            p.fillPath(flag, kYellow);
            break;
        }
        case 3: {  // about: "i"
            p.setBrush(ink);
            p.drawEllipse(QPointF(pic.center().x(), pic.top() + pic.height() * 0.15), pic.width() * 0.11,
                          pic.width() * 0.11);
            p.drawRoundedRect(QRectF(pic.center().x() - pic.width() * 0.1, pic.top() + pic.height() * 0.35,
                                     pic.width() * 0.2, pic.height() * 0.62),
                              4, 4);
            break;
        }
        default: {  // exit: power symbol
            p.setPen(QPen(ink, 7, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            // Qt measures arcs in sixteenths of a degree, counter-clockwise from three o'clock.
            // Starting at 120 and sweeping 300 degrees ends at 60, which leaves a 60-degree gap
            // centred on the top, where the vertical stroke goes.
            p.drawArc(pic.adjusted(6, 8, -6, -4), 120 * 16, 300 * 16);
            p.drawLine(QPointF(pic.center().x(), pic.top() + 2), QPointF(pic.center().x(), pic.center().y()));
            break;
        }
    }
    // Caption.
    const QRectF cap(c.x() - R * 0.85, c.y() + R * 0.28, R * 1.7, R * 0.36);
    // The font height is fitted to the ribbon's width as well as its height, so captions of
    // different lengths can share the same ribbon.
    const double fh = fitFontHeight(caption, cap.height() * 0.8, cap.width());
    drawCentredText(p, cap, caption, boldFont(fh), QColor(255, 255, 255));
}

// which indexes the table of four fills and so must be 0 to 3. The square follows the picture's
// size, while the bubble, the triangle and the face use fixed pixel offsets from its centre.
void socialIcon(QPainter& p, int w, int h, int which) {
    const QRectF r(1, 1, w - 2, h - 2);
    const QColor fills[] = {QColor(0x3B, 0x6F, 0xD0), QColor(0xD8, 0x34, 0x34), QColor(0x2E, 0xA0, 0xE8),
                            QColor(0x6B, 0x6F, 0xE8)};
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.2));
    p.setBrush(fills[which]);
    p.drawRoundedRect(r, 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    const QPointF c = r.center();
    switch (which) {
        case 0:  // a page with a "thumb": simple "f"
            drawCentredText(p, r.translated(1, 2), "f", boldFont(h * 0.75), QColor(255, 255, 255));
            break;
        case 1: {  // play triangle
            QPolygonF t;
            t << c + QPointF(-5, -7) << c + QPointF(8, 0) << c + QPointF(-5, 7);
            p.drawPolygon(t);
            break;
        }
        case 2: {  // speech bubble
            p.drawEllipse(c + QPointF(0, -2), 10, 7.5);
            // The tail starts inside the bubble and has the same white without an outline, so the
            // two read as one shape.
            QPolygonF tail;
            tail << c + QPointF(-5, 3) << c + QPointF(-8, 10) << c + QPointF(1, 4);
            p.drawPolygon(tail);
            break;
        }
        default: {  // headset-like round face
            p.drawRoundedRect(QRectF(c.x() - 10, c.y() - 7, 20, 14), 6, 6);
            // The eyes take the badge's own fill, which makes them look like holes in the white
            // face.
            p.setBrush(fills[3]);
            p.drawEllipse(c + QPointF(-4, 0), 2.2, 2.6);
            p.drawEllipse(c + QPointF(4, 0), 2.2, 2.6);
            break;
        }
    }
}

// Handles the names listed in kStatusNames. A name without a branch here draws nothing, so a new
// status needs both a branch and an entry in that list.
void statusIcon(QPainter& p, int w, int h, const std::string& name) {
    const QRectF r(0.5, 0.5, w - 1, h - 1);
    if (name == "injury") {
        p.setPen(QPen(QColor(150, 20, 20), 0.8));
        p.setBrush(QColor(255, 255, 255));
        p.drawRoundedRect(r, 2, 2);
        cross(p, r.adjusted(2, 2, -2, -2), QColor(214, 30, 36));
    } else if (name == "distanc") {
        p.setPen(QPen(QColor(214, 30, 36), 2));
        p.setBrush(QColor(255, 255, 255));
        p.drawEllipse(r.adjusted(1, 1, -1, -1));
        p.drawLine(QPointF(r.left() + 3, r.bottom() - 3), QPointF(r.right() - 3, r.top() + 3));
    } else if (name == "host_in" || name == "host_out") {
        // Both directions share one badge: incoming gets a green fill and an arrow turned by 180
        // to point left, outgoing an orange fill and an arrow pointing right.
        letterBadge(p, r, "", name == "host_in" ? QColor(40, 150, 80) : QColor(210, 120, 20));
        arrow(p, r.adjusted(2, 2, -2, -2), name == "host_in" ? 180 : 0, QColor(255, 255, 255));
    } else if (name == "dorost" || name == "dorost_end") {
        letterBadge(p, r, "D", name == "dorost" ? QColor(60, 140, 220) : QColor(150, 80, 200));
    } else if (name == "kontrakt") {
        p.setPen(QPen(QColor(90, 90, 90), 0.8));
        p.setBrush(QColor(250, 250, 240));
        p.drawRect(QRectF(2, 0.5, w - 4, h - 1));
        p.setPen(QPen(QColor(120, 120, 140), 1));
        // The three lines of writing sit at y 3.5, 6.5 and 9.5, in fixed pixels. The red stroke
        // below them is placed from the bottom edge instead.
        for (int i = 0; i < 3; ++i) p.drawLine(QPointF(4, 3.5 + i * 3), QPointF(w - 4, 3.5 + i * 3));
        p.setPen(QPen(QColor(214, 30, 36), 1.4));
        p.drawLine(QPointF(4, h - 2.5), QPointF(w - 5, h - 4.5));
    } else if (name == "zluta") {
        card(p, QRectF(3, 1, w - 6, h - 2), QColor(250, 210, 30), 10);
        drawCentredText(p, r, "!", boldFont(h * 0.8), QColor(40, 40, 40));
    } else if (name == "shortlist") {
        drawStar(p, r.center(), w * 0.5, w * 0.22, QColor(250, 200, 40));
    } else if (name == "market") {
        letterBadge(p, r, "€", QColor(40, 150, 80));
    } else if (name == "transfer") {
        letterBadge(p, r, "", QColor(0x08, 0x70, 0xDA));
        // The two arrows point opposite ways, one in each half of the badge. Their heights only
        // place the centres, as arrow takes its size from the width.
        arrow(p, QRectF(2, 1, w - 5, h / 2.0), 0, QColor(255, 255, 255));
        arrow(p, QRectF(3, h / 2.0, w - 5, h / 2.0 - 1), 180, QColor(255, 255, 255));
    }
}

// Several table entries with fixed names and the two {ev} patterns all end here. With the latter,
// the param itself is the kind, and a kind without a branch leaves the picture as it was.
void eventIcon(QPainter& p, int w, int h, const std::string& kind) {
    const QRectF r(0, 0, w, h);
    if (kind == "gol") {
        drawBall(p, r.center(), w * 0.42);
    } else if (kind == "penalty") {
        p.setPen(QPen(QColor(255, 255, 255), std::max(1.0, w * 0.06)));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(w * 0.1, h * 0.12, w * 0.8, h * 0.38));
        drawBall(p, QPointF(w / 2.0, h * 0.74), w * 0.2);
    } else if (kind == "faul") {
        p.setPen(QPen(QColor(255, 255, 255), std::max(1.2, w * 0.1), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(w * 0.2, h * 0.2), QPointF(w * 0.8, h * 0.8));
        p.drawLine(QPointF(w * 0.8, h * 0.2), QPointF(w * 0.2, h * 0.8));
    } else if (kind == "yellow") {
        card(p, QRectF(w * 0.25, h * 0.1, w * 0.5, h * 0.78), QColor(250, 210, 30), 12);
    } else if (kind == "red") {
        card(p, QRectF(w * 0.25, h * 0.1, w * 0.5, h * 0.78), QColor(220, 30, 40), 12);
    } else if (kind == "yellowred") {
        // The yellow card goes first and the red one partly covers it. Before the tilt they span
        // 0.14 to 0.6 and 0.4 to 0.86 of the width, and the opposite angles fan them apart.
        card(p, QRectF(w * 0.14, h * 0.08, w * 0.46, h * 0.74), QColor(250, 210, 30), -8);
        card(p, QRectF(w * 0.4, h * 0.16, w * 0.46, h * 0.74), QColor(220, 30, 40), 12);
    } else if (kind == "injury") {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255));
        p.drawEllipse(r.adjusted(w * 0.06, h * 0.06, -w * 0.06, -h * 0.06));
        cross(p, r.adjusted(w * 0.22, h * 0.22, -w * 0.22, -h * 0.22), QColor(214, 30, 36));
    } else if (kind == "on" || kind == "off") {
        p.setPen(Qt::NoPen);
        p.setBrush(kind == "on" ? QColor(60, 180, 90) : QColor(220, 60, 60));
        p.drawEllipse(r.adjusted(w * 0.06, h * 0.06, -w * 0.06, -h * 0.06));
        // Coming on points up (-90) on green, going off points down (90) on red.
        arrow(p, r.adjusted(w * 0.2, h * 0.2, -w * 0.2, -h * 0.2), kind == "on" ? -90 : 90,
              QColor(255, 255, 255));
    }
}

void stopwatch(QPainter& p, int w, int h) {
    const QPointF c(w / 2.0, h - w / 2.0 - 0.5);
    const double R = w / 2.0 - 1;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawRoundedRect(QRectF(c.x() - 2.5, 0.5, 5, 3), 1, 1);
    p.drawRect(QRectF(c.x() - 1, 3, 2, 2));
    p.setPen(QPen(QColor(255, 255, 255), 1.8));
    p.setBrush(kDeep);
    p.drawEllipse(c, R, R);
    p.setPen(QPen(kYellow, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(0, -R * 0.7));
    p.drawLine(c, c + QPointF(R * 0.5, R * 0.2));
}

void formIcon(QPainter& p, int w, int h, int level) {
    // 1 best (green, up) .. 5 worst (red, down).
    static const QColor colours[] = {QColor(40, 180, 80), QColor(140, 200, 60), QColor(240, 200, 40),
                                     QColor(240, 130, 40), QColor(220, 50, 50)};
    // One entry per level, like the colours: the arrow swings from straight up at level 1 through
    // level at 3 to straight down at 5. level indexes both tables minus one, so it must be 1 to 5.
    static const double angles[] = {-90, -45, 0, 45, 90};
    const QRectF r(0.5, 0.5, w - 1, h - 1);
    p.setPen(QPen(colours[level - 1].darker(150), 0.8));
    p.setBrush(colours[level - 1]);
    p.drawEllipse(r);
    arrow(p, r.adjusted(2, 2, -2, -2), angles[level - 1], QColor(255, 255, 255));
}

void batteryIcon(QPainter& p, int w, int h, int percent) {
    // The limits are inclusive: 100 is green, 75 to 99 yellow-green, 50 to 74 amber and anything
    // lower red.
    const QColor fill = percent >= 100  ? QColor(60, 190, 80)
                        : percent >= 75 ? QColor(170, 210, 60)
                        : percent >= 50 ? QColor(245, 190, 40)
                                        : QColor(230, 60, 50);
    // The body stops 3.5 pixels short of the right edge, which leaves room for the small contact
    // drawn at w - 3.
    const QRectF body(0.5, 0.5, w - 3.5, h - 1);
    p.setPen(QPen(QColor(40, 40, 48), 1));
    p.setBrush(QColor(250, 250, 250));
    p.drawRoundedRect(body, 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 48));
    p.drawRect(QRectF(w - 3, h * 0.3, 2.5, h * 0.4));
    p.setBrush(fill);
    const QRectF inner = body.adjusted(1.5, 1.5, -1.5, -1.5);
    // The division by 100.0 keeps fractions. At a width of 24 the inside is 17.5 pixels wide, so
    // 50 percent fills 8.75 of them. A percent of 0 to 100 keeps the bar within the body.
    p.drawRoundedRect(QRectF(inner.left(), inner.top(), inner.width() * percent / 100.0, inner.height()), 1,
                      1);
}

void gradeIcon(QPainter& p, int w, int h, int grade) {
    // Grades 1..10: red through yellow to green.
    const double t = (grade - 1) / 9.0;
    // The scale has two halves that meet at yellow, each stretched to run from 0 to 1. Grade 4
    // gives t = 0.33, two thirds of the way from red to yellow, and grade 7 gives 0.67, one third
    // of the way from yellow to green.
    const QColor c = t < 0.5 ? mix(QColor(220, 60, 50), QColor(240, 200, 40), t * 2)
                             : mix(QColor(240, 200, 40), QColor(40, 170, 80), (t - 0.5) * 2);
    const QRectF r(0.5, 0.5, w - 1, h - 1);
    p.setPen(QPen(c.darker(150), 1));
    p.setBrush(c);
    p.drawRoundedRect(r, 4, 4);
    const QString text = QString::number(grade);
    drawCentredText(p, r, text, boldFont(fitFontHeight(text, h * 0.7, w * 0.8)), contrastOn(c));
}

void positionBadge(QPainter& p, int w, int h, const std::string& letter) {
    // The fills stand in the order of the letters in the string below: B amber, O blue, Z green, U
    // red. A new letter has to be added to both at the same place.
    const QColor fills[] = {QColor(230, 160, 30), QColor(40, 120, 210), QColor(40, 160, 90),
                            QColor(210, 60, 60)};
    const std::string order = "BOZU";
    // find returns npos for a letter that is not in the string, and the badge then falls back to
    // the first fill.
    const size_t i = order.find(letter);
    letterBadge(p, QRectF(0.5, 0.5, w - 1, h - 1), QString::fromStdString(letter),
                fills[i == std::string::npos ? 0 : i]);
}

// The flag switches the whole look at once: a yellow disc with a dark question mark, or otherwise
// the interface's own colours with a white "i". The title credits icon reuses the second look.
void dialogIcon(QPainter& p, int w, int h, bool query) {
    const QRectF r(3, 3, w - 6, h - 6);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, query ? QColor(255, 214, 90) : kOutline);
    g.setColorAt(1, query ? QColor(230, 150, 20) : kHover);
    p.setPen(QPen(QColor(255, 255, 255), 3));
    p.setBrush(g);
    p.drawEllipse(r);
    drawCentredText(p, r, query ? "?" : "i", boldFont(h * 0.6),
                    query ? QColor(70, 40, 0) : QColor(255, 255, 255));
}

void placeholderCrest(QPainter& p, int w, int h) {
    const double m = std::max(1.0, w * 0.04);
    const QRectF box(m, m, w - 2 * m, h - 2 * m);
    p.setPen(QPen(QColor(230, 236, 244, 200), std::max(1.0, w * 0.03)));
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, QColor(150, 162, 180));
    g.setColorAt(1, QColor(100, 112, 132));
    p.setBrush(g);
    p.drawPath(shieldPath(box, 0));
    // Below a width of 40 the shield stays plain. The test goes by the size asked for, not by the
    // number in the pattern's name.
    if (w >= 40) drawBall(p, QPointF(w / 2.0, h * 0.45), w * 0.16);
}

// The id decides the picture in two steps. Its hash picks a base tone, so a given id keeps its
// colour, and then its text picks one of three motifs: a trophy above three stars, a ring of stars
// around a ball, or a trophy alone.
void competitionLogo(QPainter& p, int w, int h, const std::string& id) {
    const uint32_t hs = hashText(id);
    static const QColor tones[] = {QColor(0, 89, 180),   QColor(20, 120, 90),  QColor(150, 30, 60),
                                   QColor(90, 50, 160),  QColor(200, 120, 20), QColor(30, 100, 160),
                                   QColor(130, 130, 140)};
    QColor base = tones[hs % 7];
    // These two ids have fixed colours that replace the hashed tone. The league and cup icons in
    // the table pass exactly these ids.
    if (id == "l") base = QColor(0, 89, 180);
    if (id == "n") base = QColor(170, 30, 40);
    const QRectF r(1, 1, w - 2, h - 2);
    roundBadge(p, r, base, QColor(255, 255, 255, 230));
    // The length is tested first, so an empty id never has its first character examined, and a
    // lone "q" gets the ordinary trophy.
    if (id.size() > 1 && id[0] == 'q') {  // qualifications: a road of dots to the trophy
        drawTrophy(p, QRectF(w * 0.3, h * 0.18, w * 0.4, h * 0.5), QColor(230, 200, 90), base.darker(130));
        for (int i = 0; i < 3; ++i)
            drawStar(p, QPointF(w * (0.3 + 0.2 * i), h * 0.78), w * 0.07, w * 0.03, QColor(255, 255, 255));
    } else if (id == "l" || id == "chl" || id == "eul") {
        // Eight stars stand 45 degrees apart on a ring of 0.27 of the size, which leaves the
        // middle free for the ball.
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            drawStar(p, QPointF(w / 2.0 + std::cos(a) * w * 0.27, h / 2.0 + std::sin(a) * h * 0.27), w * 0.08,
                     w * 0.035, QColor(255, 255, 255));
        }
        drawBall(p, QPointF(w / 2.0, h / 2.0), w * 0.14);
    } else {
        drawTrophy(p, QRectF(w * 0.26, h * 0.18, w * 0.48, h * 0.64), QColor(230, 200, 90), base.darker(130));
    }
}

void organiserLogo(QPainter& p, int w, int h, const std::string& org) {
    const uint32_t hs = hashText(org);
    // The remainder of 0 to 4 divided by 5.0 gives shares of 0, 0.2, 0.4, 0.6 or 0.8 between the
    // two colours. A hash ending in remainder 3 yields 0.6.
    const QColor base = mix(QColor(0, 89, 180), QColor(0, 130, 110), (hs % 5) / 5.0);
    const QRectF r(1, 1, w - 2, h - 2);
    roundBadge(p, r, base, QColor(255, 255, 255, 230));
    // A stylised globe.
    p.setPen(QPen(QColor(255, 255, 255, 220), std::max(1.0, w * 0.035)));
    p.setBrush(Qt::NoBrush);
    // The globe is trimmed more at the bottom (0.3) than at the top (0.14), which makes room for
    // the organiser's code underneath.
    const QRectF g = r.adjusted(w * 0.2, h * 0.14, -w * 0.2, -h * 0.3);
    p.drawEllipse(g);
    // Cutting 30 percent off both sides leaves a narrow ellipse of the same height, which reads as
    // the globe's meridians. The line below it is the equator.
    p.drawEllipse(g.adjusted(g.width() * 0.3, 0, -g.width() * 0.3, 0));
    p.drawLine(QPointF(g.left(), g.center().y()), QPointF(g.right(), g.center().y()));
    QString text = QString::fromStdString(org).toUpper();
    const QRectF tr(r.left() + w * 0.2, r.bottom() - h * 0.3, w * 0.6 - 2, h * 0.2);
    drawCentredText(p, tr, text, boldFont(fitFontHeight(text, tr.height(), tr.width())),
                    QColor(255, 255, 255));
}

// Levels count from 1. The six tones repeat, so level 7 has the colour of level 1 and is told
// apart by its number alone.
void levelBadge(QPainter& p, int w, int h, int level) {
    static const QColor tones[] = {QColor(220, 170, 40), QColor(170, 180, 196), QColor(196, 120, 70),
                                   QColor(80, 150, 210), QColor(100, 170, 110), QColor(150, 120, 190)};
    const QColor c = tones[(level - 1) % 6];
    const QRectF r(1, 1, w - 2, h - 2);
    QPainterPath s = shieldPath(r, 2);
    p.setPen(QPen(c.darker(160), std::max(1.0, w * 0.04)));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, c.lighter(125));
    g.setColorAt(1, c.darker(115));
    p.setBrush(g);
    p.drawPath(s);
    const QString text = QString::number(level);
    // The number is moved up by 6 percent of the height, so it sits above the middle of the
    // shield.
    drawCentredText(p, r.adjusted(0, -h * 0.06, 0, -h * 0.06), text, boldFont(h * 0.55),
                    QColor(255, 255, 255));
}

void tvIcon(QPainter& p, int w, int h) {
    const QRectF screen(w * 0.08, h * 0.2, w * 0.84, h * 0.58);
    p.setPen(QPen(QColor(255, 255, 255), std::max(1.0, w * 0.05)));
    p.setBrush(kHover);
    p.drawRoundedRect(screen, w * 0.08, w * 0.08);
    // Both antenna rods end at the middle of the screen's top edge, at 0.2 of the height.
    p.drawLine(QPointF(w * 0.35, h * 0.05), QPointF(w * 0.5, h * 0.2));
    p.drawLine(QPointF(w * 0.65, h * 0.05), QPointF(w * 0.5, h * 0.2));
    p.drawLine(QPointF(w * 0.3, h * 0.9), QPointF(w * 0.7, h * 0.9));
    QPolygonF play;
    const QPointF c = screen.center();
    play << c + QPointF(-w * 0.1, -h * 0.13) << c + QPointF(w * 0.14, 0) << c + QPointF(-w * 0.1, h * 0.13);
    p.setPen(Qt::NoPen);
    p.setBrush(kYellow);
    p.drawPolygon(play);
}

void netIcon(QPainter& p, int w, int) {
    // Seen from above: posts at y 8 and 52, the net behind the goal line on the left.
    p.setPen(QPen(QColor(255, 255, 255, 150), 0.8));
    // The faint mesh comes first so that the goal line and the frame are drawn over its ends. The
    // geometry is fixed in y and the height is ignored, so the picture has to be at least about 54
    // pixels high to show the whole goal.
    for (double x = 2; x < w - 2; x += 3.5) p.drawLine(QPointF(x, 8), QPointF(x, 52));
    // Starting at 8 with steps of 3.5, the last mesh line falls at 50. The edge at 52 is therefore
    // drawn separately with the frame.
    for (double y = 8; y <= 52; y += 3.5) p.drawLine(QPointF(1, y), QPointF(w - 2, y));
    p.setPen(QPen(QColor(255, 255, 255), 2));
    p.drawLine(QPointF(w - 2, 7), QPointF(w - 2, 53));
    p.setPen(QPen(QColor(230, 230, 230), 1.6));
    p.drawLine(QPointF(1, 8), QPointF(w - 2, 8));
    p.drawLine(QPointF(1, 52), QPointF(w - 2, 52));
    p.drawLine(QPointF(1, 8), QPointF(1, 52));
}

// The pole's foot is the exact centre of the picture, so whoever places the picture by its centre
// puts the foot on the corner of the pitch. The pole rises 18 pixels in fixed units, which takes
// at least 36 pixels of height.
void cornerFlag(QPainter& p, int w, int h) {
    const QPointF foot(w / 2.0, h / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(foot, 3, 1.5);
    p.setPen(QPen(QColor(250, 250, 250), 1.6));
    p.drawLine(foot, foot + QPointF(0, -18));
    QPolygonF flag;
    flag << foot + QPointF(0, -18) << foot + QPointF(11, -14) << foot + QPointF(0, -10);
    p.setPen(QPen(QColor(150, 20, 20), 0.6));
    p.setBrush(QColor(240, 200, 30));
    p.drawPolygon(flag);
}

// Branches for the marks on the formation board, with names that repeat the table's keys. An
// unknown name draws nothing.
void boardMark(QPainter& p, int w, int h, const std::string& name) {
    const QRectF r(0.5, 0.5, w - 1, h - 1);
    if (name == "form_captain") {
        letterBadge(p, r, "C", QColor(230, 170, 30));
    } else if (name == "form_injury") {
        p.setPen(QPen(QColor(150, 20, 20), 0.8));
        p.setBrush(QColor(255, 255, 255));
        p.drawRoundedRect(r, 3, 3);
        cross(p, r.adjusted(3, 3, -3, -3), QColor(214, 30, 36));
    } else if (name == "form_zk") {
        card(p, r.adjusted(1, 1, -1, -1), QColor(250, 210, 30));
    } else if (name == "form_ck") {
        card(p, r.adjusted(1, 1, -1, -1), QColor(220, 30, 40));
    } else if (name == "form_ck_zk") {
        // Two cards of fixed size, 9 x 13, span x 1 to 10 and 6 to 15. They lean apart by 8
        // degrees each, and the red one lies on top.
        card(p, QRectF(1, 1, 9, 13), QColor(250, 210, 30), -8);
        card(p, QRectF(6, 2, 9, 13), QColor(220, 30, 40), 8);
    }
}

void execIcon(QPainter& p, int w, int h, const std::string& what) {
    const QRectF r(1, 1, w - 2, h - 2);
    roundBadge(p, r, kBase, QColor(255, 255, 255, 230));
    const QColor ink(255, 255, 255);
    if (what == "captain") {
        p.setPen(Qt::NoPen);
        p.setBrush(kYellow);
        p.drawRoundedRect(QRectF(w * 0.2, h * 0.3, w * 0.6, h * 0.4), 3, 3);
        drawCentredText(p, QRectF(w * 0.2, h * 0.3, w * 0.6, h * 0.4), "C", boldFont(h * 0.34), kDeep);
    } else if (what == "corner") {
        p.setPen(QPen(ink, 1.6));
        // The arc's box is centred at 0.35, 0.8, which is the foot of the pole, and the 90-degree
        // sweep from three o'clock draws only its upper right quarter, like the marking at a pitch
        // corner.
        p.drawArc(QRectF(w * 0.1, h * 0.55, w * 0.5, h * 0.5), 0, 90 * 16);
        p.drawLine(QPointF(w * 0.35, h * 0.8), QPointF(w * 0.35, h * 0.25));
        QPolygonF f;
        f << QPointF(w * 0.35, h * 0.25) << QPointF(w * 0.7, h * 0.36) << QPointF(w * 0.35, h * 0.47);
        p.setPen(Qt::NoPen);
        p.setBrush(kYellow);
        p.drawPolygon(f);
    } else if (what == "freekick") {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // The wall's three players start at 0.22, 0.37 and 0.52 of the width. Each is 0.11 wide,
        // which leaves a gap of 0.04 between neighbours.
        for (int i = 0; i < 3; ++i)
            p.drawRoundedRect(QRectF(w * (0.22 + 0.15 * i), h * 0.2, w * 0.11, h * 0.36), 2, 2);
        drawBall(p, QPointF(w * 0.62, h * 0.72), w * 0.13);
    } else {
        // The penalty is the last branch, so any name without one of its own also gets the goal
        // and ball.
        p.setPen(QPen(ink, 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(w * 0.2, h * 0.22, w * 0.6, h * 0.28));
        drawBall(p, QPointF(w * 0.5, h * 0.72), w * 0.12);
    }
}

// One painter serves the normal and the "_over" entry. The flag changes only colours, so the shape
// stays put when the pictures are swapped.
void autoIcon(QPainter& p, int w, int h, bool over) {
    const QRectF r(1, 1, w - 2, h - 2);
    roundBadge(p, r, over ? kHover : kBase, over ? kYellow : QColor(255, 255, 255, 230));
    drawCentredText(p, r, "A", boldFont(h * 0.5), over ? kYellow : QColor(255, 255, 255));
}

void interactionIcon(QPainter& p, int w, int h, bool over) {
    const QRectF r(2, 2, w - 4, h - 4);
    roundBadge(p, r, over ? kHover : kBase, over ? kYellow : QColor(255, 255, 255, 230));
    // Two player dots joined by duel lines.
    const QColor ink = over ? kYellow : QColor(255, 255, 255);
    // The two lines cross between the pairs of dots. They are drawn first so that the dots cover
    // their ends.
    p.setPen(QPen(QColor(100, 255, 132), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(w * 0.3, h * 0.35), QPointF(w * 0.7, h * 0.6));
    p.setPen(QPen(QColor(255, 96, 114), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(w * 0.3, h * 0.65), QPointF(w * 0.7, h * 0.4));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    for (QPointF c : {QPointF(w * 0.28, h * 0.35), QPointF(w * 0.28, h * 0.65)})
        p.drawEllipse(c, w * 0.08, w * 0.08);
    p.setBrush(QColor(250, 200, 60));
    for (QPointF c : {QPointF(w * 0.72, h * 0.4), QPointF(w * 0.72, h * 0.6)})
        p.drawEllipse(c, w * 0.08, w * 0.08);
}

void execPanel(QPainter& p, int w, int h) {
    const QRectF r(0.5, 0.5, w - 1, h - 1);
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, QColor(0, 40, 90, 200));
    g.setColorAt(1, QColor(0, 60, 130, 200));
    p.setPen(QPen(kOutline, 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 10, 10);
    p.setPen(QPen(QColor(106, 169, 232, 90), 1));
    // The dividers stand at y 78, 156 and 234 in fixed pixels, which makes four equal cells when
    // the panel is 312 pixels high.
    for (int i = 1; i < 4; ++i) p.drawLine(QPointF(8, 78.0 * i), QPointF(w - 8, 78.0 * i));
}

// The line-up's set-piece panel: four cells side by side (the screen draws its own dividers).
void lineupExecPanel(QPainter& p, int w, int h) {
    QLinearGradient g(QPointF(0, 0), QPointF(0, h));
    g.setColorAt(0, QColor(0, 40, 90, 200));
    g.setColorAt(1, QColor(0, 60, 130, 200));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0, 0, w, h), 10, 10);
}

void lockIcon(QPainter& p, int w, int h) {
    p.setPen(QPen(QColor(210, 210, 220), 2));
    p.setBrush(Qt::NoBrush);
    // Half an ellipse, from 0 to 180 degrees, forms the shackle. Its sides come down to about the
    // level where the lock's body begins.
    p.drawArc(QRectF(w * 0.2, 1, w * 0.6, h * 0.7), 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(192, 192, 192));
    p.drawRoundedRect(QRectF(1, h * 0.42, w - 2, h * 0.56), 2, 2);
    p.setBrush(QColor(60, 60, 70));
    p.drawEllipse(QPointF(w / 2.0, h * 0.66), 1.6, 1.6);
}

void reserveBadge(QPainter& p, int w, int h) {
    const QRectF r(0.5, 0.5, w - 1, h - 1);
    p.setPen(QPen(kOutline, 1));
    p.setBrush(kBase);
    p.drawRoundedRect(r, 5, 5);
    drawCentredText(p, r, "B", boldFont(h * 0.7), QColor(255, 255, 255));
}

void logo(QPainter& p, int w, int h) {
    const QPointF c(w / 2.0, h * 0.42);
    // The shield is sized by the shorter side, so it keeps its proportions in a wide as well as in
    // a tall picture.
    const double R = std::min(w, h) * 0.38;
    // Shield with a ball, a ribbon with the name below.
    QRectF sh(c.x() - R, c.y() - R, 2 * R, 2.1 * R);
    QLinearGradient g(sh.topLeft(), sh.bottomLeft());
    g.setColorAt(0, kHover);
    g.setColorAt(1, kDeep);
    p.setPen(QPen(QColor(255, 255, 255), 6));
    p.setBrush(g);
    p.drawPath(shieldPath(sh, 2));
    p.setPen(QPen(kOutline, 2));
    p.setBrush(Qt::NoBrush);
    // A second, thinner outline 12 pixels further in gives the shield a double border. The brush
    // is off, so the gradient stays visible.
    p.drawPath(shieldPath(sh.adjusted(12, 12, -12, -12), 2));
    drawBall(p, c + QPointF(0, -R * 0.15), R * 0.42);
    // The middle star has i = 0 and stays lowest, while the outer two are raised by 6 pixels,
    // which sets the three on a shallow curve.
    for (int i = -1; i <= 1; ++i)
        drawStar(p, QPointF(c.x() + i * R * 0.42, c.y() + R * 0.55 - std::abs(i) * 6), 10, 4.2, kYellow);
    const QRectF ribbon(w * 0.04, h * 0.74, w * 0.92, h * 0.2);
    QPainterPath rb;
    // Both long edges bow upwards by the same amount: each control point lies 18 pixels above its
    // edge's ends, which lifts the middle of the curve by 9. The ribbon thus keeps one thickness
    // along its length.
    rb.moveTo(ribbon.left(), ribbon.top() + 8);
    rb.quadTo(ribbon.center().x(), ribbon.top() - 10, ribbon.right(), ribbon.top() + 8);
    rb.lineTo(ribbon.right(), ribbon.bottom() - 4);
    rb.quadTo(ribbon.center().x(), ribbon.bottom() - 22, ribbon.left(), ribbon.bottom() - 4);
    rb.closeSubpath();
    p.setPen(QPen(QColor(255, 255, 255), 3));
    p.setBrush(QColor(210, 160, 30));
    p.drawPath(rb);
    // The text moves up by 6 pixels to follow the bow of the ribbon.
    drawCentredText(p, ribbon.adjusted(0, -6, 0, -6), "KELVORA",
                    boldFont(fitFontHeight("KELVORA", 44, ribbon.width() * 0.8)), QColor(255, 255, 255));
}

// Maps a pattern, placeholder included, to its painter: a score of 3 is looked up as "skore_%d"
// with the param "3". The static map is built on the first call and shared afterwards. Keys must
// be unique, since a map keeps just one entry per key. Entries that call std::stoi need a param
// that starts with a number, or it throws.
const std::map<std::string, Draw>& iconPainters() {
    static const std::map<std::string, Draw> m = {
        {"empty", [](QPainter&, const std::string&, int, int) {}},
        {"dialog_info", [](QPainter& p, const std::string&, int w, int h) { dialogIcon(p, w, h, false); }},
        {"dialog_query", [](QPainter& p, const std::string&, int w, int h) { dialogIcon(p, w, h, true); }},
        {"znak_22", [](QPainter& p, const std::string&, int w, int h) { placeholderCrest(p, w, h); }},
        {"znak_50", [](QPainter& p, const std::string&, int w, int h) { placeholderCrest(p, w, h); }},
        {"znak_135", [](QPainter& p, const std::string&, int w, int h) { placeholderCrest(p, w, h); }},
        {"panel", [](QPainter& p, const std::string&, int w, int h) { p.fillRect(QRect(0, 0, w, h), QColor(0, 22, 56, 96)); }},
        {"panelderby",
         [](QPainter& p, const std::string&, int w, int h) { p.fillRect(QRect(0, 0, w, h), QColor(70, 6, 10, 110)); }},
        {"player_overlay",
         [](QPainter& p, const std::string&, int w, int h) {
             // A dark band under the texts on the left and the grids, the photo showing on the right.
             QLinearGradient shade(QPointF(0, 0), QPointF(w, 0));
             shade.setColorAt(0, QColor(0, 18, 46, 215));
             // Opacity falls slowly from 215 to 170 over the first 62 percent of the width and
             // then quickly to 60 at the right edge.
             shade.setColorAt(0.62, QColor(0, 18, 46, 170));
             shade.setColorAt(1, QColor(0, 18, 46, 60));
             p.fillRect(QRect(0, 0, w, h), shade);
             p.setPen(QPen(QColor(106, 169, 232, 160), 2));
             p.setBrush(Qt::NoBrush);
             p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 8, 8);
         }},
        {"player_close",
         [](QPainter& p, const std::string&, int w, int h) {
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(150, 24, 30));
             p.drawEllipse(QRectF(1, 1, w - 2, h - 2));
             p.setPen(QPen(QColor(255, 255, 255), 3, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(w * 0.32, h * 0.32), QPointF(w * 0.68, h * 0.68));
             p.drawLine(QPointF(w * 0.68, h * 0.32), QPointF(w * 0.32, h * 0.68));
         }},
        {"goldenball",
         [](QPainter& p, const std::string&, int w, int h) {
             // The gradient's centre lies up and to the left of the ball's middle, which looks
             // like light falling on a sphere.
             QRadialGradient gold(QPointF(w * 0.38, h * 0.36), w * 0.6);
             gold.setColorAt(0, QColor(255, 236, 150));
             gold.setColorAt(1, QColor(190, 140, 30));
             p.setPen(QPen(QColor(120, 80, 10), 1));
             p.setBrush(gold);
             p.drawEllipse(QRectF(2, 2, w - 4, h - 4));
         }},
        {"ico_forma_%d", [](QPainter& p, const std::string& a, int w, int h) { formIcon(p, w, h, std::stoi(a)); }},
        {"ico_battery_%d", [](QPainter& p, const std::string& a, int w, int h) { batteryIcon(p, w, h, std::stoi(a)); }},
        {"ico_znamka_%d", [](QPainter& p, const std::string& a, int w, int h) { gradeIcon(p, w, h, std::stoi(a)); }},
        {"post_B", [](QPainter& p, const std::string&, int w, int h) { positionBadge(p, w, h, "B"); }},
        {"post_O", [](QPainter& p, const std::string&, int w, int h) { positionBadge(p, w, h, "O"); }},
        {"post_Z", [](QPainter& p, const std::string&, int w, int h) { positionBadge(p, w, h, "Z"); }},
        {"post_U", [](QPainter& p, const std::string&, int w, int h) { positionBadge(p, w, h, "U"); }},
        {"logo", [](QPainter& p, const std::string&, int w, int h) { logo(p, w, h); }},
        {"but_nova_hra", [](QPainter& p, const std::string&, int w, int h) { menuButton(p, w, h, "but_nova_hra", 0); }},
        {"but_nahrat", [](QPainter& p, const std::string&, int w, int h) { menuButton(p, w, h, "but_nahrat", 1); }},
        {"but_scenare", [](QPainter& p, const std::string&, int w, int h) { menuButton(p, w, h, "but_scenare", 2); }},
        {"but_o_kvr", [](QPainter& p, const std::string&, int w, int h) { menuButton(p, w, h, "but_o_kvr", 3); }},
        {"but_ukoncit", [](QPainter& p, const std::string&, int w, int h) { menuButton(p, w, h, "but_ukoncit", 4); }},
        {"fb", [](QPainter& p, const std::string&, int w, int h) { socialIcon(p, w, h, 0); }},
        {"youtube", [](QPainter& p, const std::string&, int w, int h) { socialIcon(p, w, h, 1); }},
        {"twitter", [](QPainter& p, const std::string&, int w, int h) { socialIcon(p, w, h, 2); }},
        {"discord", [](QPainter& p, const std::string&, int w, int h) { socialIcon(p, w, h, 3); }},
        {"casomira", [](QPainter& p, const std::string&, int w, int h) { stopwatch(p, w, h); }},
        {"skore_%d",
         [](QPainter& p, const std::string& a, int w, int h) { scoreDigits(p, QString::fromStdString(a), w, h, false, false); }},
        {"d_skore_%d",
         [](QPainter& p, const std::string& a, int w, int h) { scoreDigits(p, QString::fromStdString(a), w, h, true, false); }},
        {"odv_skore_%d",
         [](QPainter& p, const std::string& a, int w, int h) { scoreDigits(p, QString::fromStdString(a), w, h, false, true); }},
        {"skore_50_%d",
         [](QPainter& p, const std::string& a, int w, int h) { scoreDigits(p, QString::fromStdString(a), w, h, false, true); }},
        {"skore_30_%d",
         [](QPainter& p, const std::string& a, int w, int h) { scoreDigits(p, QString::fromStdString(a), w, h, false, true); }},
        {"mic", [](QPainter& p, const std::string&, int w, int h) { eventIcon(p, w, h, "gol"); }},
        {"zkarta", [](QPainter& p, const std::string&, int w, int h) { eventIcon(p, w, h, "yellow"); }},
        {"ckarta", [](QPainter& p, const std::string&, int w, int h) { eventIcon(p, w, h, "red"); }},
        {"zckarta", [](QPainter& p, const std::string&, int w, int h) { eventIcon(p, w, h, "yellowred"); }},
        {"zraneni", [](QPainter& p, const std::string&, int w, int h) { eventIcon(p, w, h, "injury"); }},
        {"ico_big_{ev}",
         [](QPainter& p, const std::string& a, int w, int h) {
             roundBadge(p, QRectF(0, 0, w, h), kDeep, kOutline);
             p.save();
             // The event icon is drawn at full size in a coordinate system shrunk to 0.64 and
             // moved by 0.18, so equal margins remain (0.18 + 0.64 + 0.18 = 1). Its line widths
             // shrink along with it.
             p.translate(w * 0.18, h * 0.18);
             p.scale(0.64, 0.64);
             eventIcon(p, w, h, a);
             p.restore();
         }},
        {"ico_{ev}", [](QPainter& p, const std::string& a, int w, int h) { eventIcon(p, w, h, a); }},
        {"goalie",
         [](QPainter& p, const std::string&, int w, int h) {
             // The kit is asked for by width alone, and the cast to void keeps the compiler from
             // warning about the unused height.
             p.drawImage(0, 0, drawKit(w, QColor(60, 200, 110), QColor(24, 40, 30), KitStyle::Sleeves));
             (void)h;
         }},
        {"ball", [](QPainter& p, const std::string&, int w, int) { drawBall(p, QPointF(w / 2.0, w / 2.0), w / 2.0 - 0.6); }},
        {"match_roh", [](QPainter& p, const std::string&, int w, int h) { cornerFlag(p, w, h); }},
        {"net", [](QPainter& p, const std::string&, int w, int h) { netIcon(p, w, h); }},
        {"ico_league", [](QPainter& p, const std::string&, int w, int h) { competitionLogo(p, w, h, "l"); }},
        {"ico_cup", [](QPainter& p, const std::string&, int w, int h) { competitionLogo(p, w, h, "n"); }},
        {"ico_friendly", [](QPainter& p, const std::string&, int w, int h) { competitionLogo(p, w, h, "p"); }},
        {"ico_credits", [](QPainter& p, const std::string&, int w, int h) { dialogIcon(p, w, h, false); }},
        {"reg_{org}", [](QPainter& p, const std::string& a, int w, int h) { organiserLogo(p, w, h, a); }},
        {"{cup}_50", [](QPainter& p, const std::string& a, int w, int h) { competitionLogo(p, w, h, a); }},
        {"ico_uroven_%d", [](QPainter& p, const std::string& a, int w, int h) { levelBadge(p, w, h, std::stoi(a)); }},
        {"ico_uroven_%d_small", [](QPainter& p, const std::string& a, int w, int h) { levelBadge(p, w, h, std::stoi(a)); }},
        {"tv_50", [](QPainter& p, const std::string&, int w, int h) { tvIcon(p, w, h); }},
        {"tv_30", [](QPainter& p, const std::string&, int w, int h) { tvIcon(p, w, h); }},
        {"dres-povoleny",
         [](QPainter& p, const std::string&, int w, int h) {
             QRadialGradient g(QPointF(w / 2.0, h / 2.0), w / 2.0);
             g.setColorAt(0, QColor(255, 255, 132, 170));
             g.setColorAt(0.7, QColor(255, 255, 132, 70));
             // The glow ends fully transparent at the rim, so no hard edge shows around the kit.
             g.setColorAt(1, QColor(255, 255, 132, 0));
             p.setPen(Qt::NoPen);
             p.setBrush(g);
             p.drawEllipse(QRectF(0, 0, w, h));
         }},
        {"dres-nepovoleny",
         [](QPainter& p, const std::string&, int w, int h) {
             p.setOpacity(0.55);
             p.drawImage(0, 0, drawKit(w, QColor(150, 150, 150), QColor(110, 110, 110), KitStyle::Plain));
             // Only the kit is faded. Opacity must return to 1 here or the red sign over it would
             // be pale as well.
             p.setOpacity(1);
             p.setPen(QPen(QColor(220, 40, 40), 4, Qt::SolidLine, Qt::RoundCap));
             p.drawEllipse(QRectF(w * 0.3, h * 0.28, w * 0.4, h * 0.4));
             p.drawLine(QPointF(w * 0.36, h * 0.62), QPointF(w * 0.64, h * 0.34));
         }},
        {"form_captain", [](QPainter& p, const std::string&, int w, int h) { boardMark(p, w, h, "form_captain"); }},
        {"form_injury", [](QPainter& p, const std::string&, int w, int h) { boardMark(p, w, h, "form_injury"); }},
        {"form_zk", [](QPainter& p, const std::string&, int w, int h) { boardMark(p, w, h, "form_zk"); }},
        {"form_ck", [](QPainter& p, const std::string&, int w, int h) { boardMark(p, w, h, "form_ck"); }},
        {"form_ck_zk", [](QPainter& p, const std::string&, int w, int h) { boardMark(p, w, h, "form_ck_zk"); }},
        {"exekutori-taktika", [](QPainter& p, const std::string&, int w, int h) { execPanel(p, w, h); }},
        {"exec_captain", [](QPainter& p, const std::string&, int w, int h) { execIcon(p, w, h, "captain"); }},
        {"exec_corner", [](QPainter& p, const std::string&, int w, int h) { execIcon(p, w, h, "corner"); }},
        {"exec_freekick", [](QPainter& p, const std::string&, int w, int h) { execIcon(p, w, h, "freekick"); }},
        {"exec_penalty", [](QPainter& p, const std::string&, int w, int h) { execIcon(p, w, h, "penalty"); }},
        {"auto", [](QPainter& p, const std::string&, int w, int h) { autoIcon(p, w, h, false); }},
        {"auto_over", [](QPainter& p, const std::string&, int w, int h) { autoIcon(p, w, h, true); }},
        {"interakce", [](QPainter& p, const std::string&, int w, int h) { interactionIcon(p, w, h, false); }},
        {"interakce_over", [](QPainter& p, const std::string&, int w, int h) { interactionIcon(p, w, h, true); }},
        {"exekutori-sestava", [](QPainter& p, const std::string&, int w, int h) { lineupExecPanel(p, w, h); }},
        {"lock", [](QPainter& p, const std::string&, int w, int h) { lockIcon(p, w, h); }},
        {"btym", [](QPainter& p, const std::string&, int w, int h) { reserveBadge(p, w, h); }},
    };
    return m;
}

// drawIcon checks these names before the table, so a table entry with one of them would not be
// reached. Each name has its branch in statusIcon.
const char* const kStatusNames[] = {"injury",   "distanc", "host_in",   "host_out", "dorost",  "dorost_end",
                                    "kontrakt", "zluta",   "shortlist", "market",   "transfer"};

}  // namespace

// The order of lookup decides which painter wins when a pattern is known in more than one place. A
// pattern found here always gives an image, and an empty optional can only come from
// drawMainScreenIcon at the end.
std::optional<QImage> drawIcon(const std::string& pattern, const std::string& param, int w, int h) {
    QImage img = newImage(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const char* s : kStatusNames)
        if (pattern == s) {
            statusIcon(p, w, h, pattern);
            p.end();
            return img;
        }
    if (pattern == "startmap") {
        // The map makes its own image without smoothing, so the one prepared here is given up.
        p.end();
        return drawStartMap(w, h);
    }
    if (pattern == "default_stadium") {
        p.drawImage(0, 0, drawStadium(w, h, QColor(0, 70, 140), QColor(200, 200, 210), 7, QString()));
        p.end();
        return img;
    }
    const auto& m = iconPainters();
    auto it = m.find(pattern);
    // Patterns missing from the table are passed on with param and size unchanged, and that
    // painter's answer is returned as it is.
    if (it == m.end()) {
        p.end();
        return drawMainScreenIcon(pattern, param, w, h);
    }
    it->second(p, param, w, h);
    p.end();
    return img;
}

QImage drawStartMap(int w, int h) {
    // Exactly one red value per pixel (no antialiasing): the menu reads the red channel.
    QImage img(w, h, QImage::Format_RGB32);
    // White has a red value of 255, which stands for no button, so everything outside the discs is
    // already right.
    img.fill(QColor(255, 255, 255));
    QPainter p(&img);
    // Smoothed edges would mix codes: a rim pixel half covered by the disc with red 50 on white
    // would get about 152, close to the 150 of another button.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    // red is the code the menu reads. x and y are the picture's top left corner on the title
    // screen, not on the map.
    struct Button {
        int red, x, y;
    };
    // Button places on the title screen minus the map's left edge of 500; each is a 219x190 picture
    // whose round face has a diameter of 184.
    const Button buttons[] = {
        {0, 1036, 25}, {50, 695, 224}, {100, 524, 323}, {150, 865, 323}, {200, 695, 423}};
    for (const Button& b : buttons) {
        // Only the red part tells the discs apart, as green and blue are the same for all of them.
        p.setBrush(QColor(b.red, 60, 120));
        // The centre is the picture's corner less the map's offset, plus half the picture. The
        // disc with red 50 lands at 695 - 500 + 109.5 = 304.5 and 224 + 95 = 319. The nearest
        // centres are about 197 pixels apart, more than the diameter of 184, so no disc covers
        // part of another.
        p.drawEllipse(QPointF(b.x - 500 + 219 / 2.0, b.y + 190 / 2.0), 92, 92);
    }
    return img;
}

}  // namespace kvr::worldgen::art
