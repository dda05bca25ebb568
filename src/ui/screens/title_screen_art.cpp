#include "ui/screens/title_screen_art.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "ui/controls/colors.h"
#include "ui/controls/fonts.h"

namespace kvr::title_art {
namespace {

constexpr MenuItem kItems[] = {MenuItem::NewGame, MenuItem::Load, MenuItem::Scenarios, MenuItem::About,
                               MenuItem::Exit};

void drawGlyph(QPainter& p, const QPointF c, MenuItem item, const QColor& color) {
    p.save();
    p.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (item) {
        case MenuItem::NewGame: {  // a ball
            p.drawEllipse(c, 17, 17);
            QPolygonF penta;
            for (int i = 0; i < 5; ++i) {
                const double a = -M_PI / 2 + i * 2 * M_PI / 5;
                penta << c + QPointF(7 * std::cos(a), 7 * std::sin(a));
            }
            p.setBrush(color);
            p.drawPolygon(penta);
            for (const QPointF& v : penta) p.drawLine(v, c + (v - c) * 2.4);
            break;
        }
        case MenuItem::Load: {  // a folder with an arrow
            QPainterPath folder;
            folder.moveTo(c + QPointF(-18, -10));
            folder.lineTo(c + QPointF(-8, -10));
            folder.lineTo(c + QPointF(-4, -5));
            folder.lineTo(c + QPointF(18, -5));
            folder.lineTo(c + QPointF(18, 14));
            folder.lineTo(c + QPointF(-18, 14));
            folder.closeSubpath();
            p.drawPath(folder);
            p.drawLine(c + QPointF(0, -1), c + QPointF(0, 9));
            p.drawLine(c + QPointF(-5, 4), c + QPointF(0, 9));
            p.drawLine(c + QPointF(5, 4), c + QPointF(0, 9));
            break;
        }
        case MenuItem::Scenarios: {  // a flag
            p.drawLine(c + QPointF(-12, 17), c + QPointF(-12, -17));
            QPainterPath flag;
            flag.moveTo(c + QPointF(-12, -17));
            flag.cubicTo(c + QPointF(-2, -22), c + QPointF(4, -10), c + QPointF(16, -14));
            flag.lineTo(c + QPointF(16, 1));
            flag.cubicTo(c + QPointF(4, 5), c + QPointF(-2, -7), c + QPointF(-12, -2));
            p.setBrush(color);
            p.drawPath(flag);
            break;
        }
        case MenuItem::About: {  // an "i" in a ring
            p.drawEllipse(c, 17, 17);
            p.drawLine(c + QPointF(0, -2), c + QPointF(0, 9));
            p.setBrush(color);
            p.drawEllipse(c + QPointF(0, -9), 1.8, 1.8);
            break;
        }
        case MenuItem::Exit: {  // a power sign
            p.drawArc(QRectF(c.x() - 16, c.y() - 14, 32, 32), 120 * 16, 300 * 16);
            p.drawLine(c + QPointF(0, -18), c + QPointF(0, 0));
            break;
        }
    }
    p.restore();
}

}  // namespace

QRect menuItemRect(MenuItem item) {
    switch (item) {
        case MenuItem::NewGame:
            return {695, 224, 219, 190};
        case MenuItem::Load:
            return {524, 323, 219, 190};
        case MenuItem::Scenarios:
            return {865, 323, 219, 190};
        case MenuItem::About:
            return {695, 423, 219, 190};
        case MenuItem::Exit:
            return {1036, 25, 219, 190};
    }
    return {};
}

QString menuItemCaption(MenuItem item) {
    switch (item) {
        case MenuItem::NewGame:
            return QString::fromUtf8("NOVÁ HRA");
        case MenuItem::Load:
            return QString::fromUtf8("NAHRÁT");
        case MenuItem::Scenarios:
            return QString::fromUtf8("SCÉNÁŘE");
        case MenuItem::About:
            return QString::fromUtf8("O HŘE");
        case MenuItem::Exit:
            return QString::fromUtf8("UKONČIT");
    }
    return {};
}

QPolygonF hexagon(const QRectF& box, double inset) {
    const QRectF b = box.adjusted(inset, inset, -inset, -inset);
    const double q = b.width() / 4;
    return QPolygonF({QPointF(b.left() + q, b.top()), QPointF(b.right() - q, b.top()),
                      QPointF(b.right(), b.center().y()), QPointF(b.right() - q, b.bottom()),
                      QPointF(b.left() + q, b.bottom()), QPointF(b.left(), b.center().y())});
}

void drawBackground(QPainter& p, const QRect& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, bgr(0x4A2000));
    sky.setColorAt(0.45, bgr(0x8A4400));
    sky.setColorAt(0.75, bgr(0x5A2C00));
    sky.setColorAt(1, bgr(0x2A1200));
    p.fillRect(r, sky);

    // Floodlight glow behind the menu and the logo.
    for (const auto& [cx, cy, rad, alpha] :
         {std::tuple{805.0, 330.0, 520.0, 70}, std::tuple{250.0, 210.0, 330.0, 45}}) {
        QRadialGradient glow(cx, cy, rad);
        glow.setColorAt(0, QColor(120, 190, 255, alpha));
        glow.setColorAt(1, QColor(120, 190, 255, 0));
        p.fillRect(r, glow);
    }
    // Light beams from the top corners.
    for (const auto& [x0, dir] : {std::pair{0.0, 1.0}, std::pair{1280.0, -1.0}}) {
        QPainterPath beam;
        beam.moveTo(x0, -20);
        beam.lineTo(x0 + dir * 520, 720);
        beam.lineTo(x0 + dir * 760, 720);
        beam.closeSubpath();
        QLinearGradient bg(QPointF(x0, 0), QPointF(x0 + dir * 600, 720));
        bg.setColorAt(0, QColor(255, 255, 255, 34));
        bg.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillPath(beam, bg);
    }
    // The pitch in perspective at the bottom.
    QPolygonF field({QPointF(160, 720), QPointF(420, 585), QPointF(860, 585), QPointF(1120, 720)});
    QLinearGradient grass(QPointF(0, 585), QPointF(0, 720));
    grass.setColorAt(0, QColor(40, 120, 70, 90));
    grass.setColorAt(1, QColor(30, 100, 60, 150));
    p.setPen(Qt::NoPen);
    p.setBrush(grass);
    p.drawPolygon(field);
    p.setPen(QPen(QColor(255, 255, 255, 70), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(field);
    p.drawLine(QPointF(290, 652), QPointF(990, 652));
    p.drawEllipse(QPointF(640, 652), 70, 14);

    // The honeycomb: the menu's places, quiet until hovered.
    const QColor rim(255, 255, 255, 60);
    for (MenuItem item : kItems) {
        const QRectF box = menuItemRect(item);
        QLinearGradient fill(box.topLeft(), box.bottomLeft());
        fill.setColorAt(0, QColor(255, 255, 255, 34));
        fill.setColorAt(1, QColor(0, 20, 60, 60));
        p.setBrush(fill);
        p.setPen(QPen(rim, 2));
        p.drawPolygon(hexagon(box, 6));
        drawGlyph(p, box.center() - QPointF(0, 24), item, QColor(255, 255, 255, 170));
        p.setPen(QColor(255, 255, 255, 200));
        p.setFont(makeFont("Tahoma", -19, true));
        p.drawText(box.adjusted(0, 108, 0, -40), Qt::AlignHCenter | Qt::AlignTop, menuItemCaption(item));
    }
    // Decorative empty cells around the menu.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 22), 1.5));
    for (const QRect& cell :
         {QRect(865, 125, 219, 190), QRect(1036, 224, 219, 190), QRect(524, 125, 219, 190),
          QRect(1036, 423, 219, 190), QRect(353, 423, 219, 190)})
        p.drawPolygon(hexagon(cell, 6));
    p.restore();
}

void drawMenuButton(QPainter& p, const QRect& r, MenuItem item, bool hot) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(r);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, hot ? bgr(0xF09030) : bgr(0xDA7008));
    fill.setColorAt(1, hot ? bgr(0xB45900) : bgr(0x7A3D00));
    QPolygonF outer = hexagon(box, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawPolygon(outer.translated(0, 3));
    p.setBrush(fill);
    p.setPen(QPen(Qt::white, 3));
    p.drawPolygon(outer);
    p.setPen(QPen(bgr(0xE8A96A), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(hexagon(box, 9));
    // A sheen across the top half.
    QPainterPath sheen;
    sheen.addPolygon(hexagon(box, 10));
    QPainterPath top;
    top.addRect(box.adjusted(0, 0, 0, -box.height() / 2));
    QLinearGradient shine(box.topLeft(), QPointF(box.left(), box.center().y()));
    shine.setColorAt(0, QColor(255, 255, 255, 70));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillPath(sheen.intersected(top), shine);

    drawGlyph(p, box.center() - QPointF(0, 24), item, Qt::white);
    p.setPen(Qt::white);
    p.setFont(makeFont("Tahoma", -19, true));
    p.drawText(box.adjusted(0, 108, 0, -40), Qt::AlignHCenter | Qt::AlignTop, menuItemCaption(item));
    p.restore();
}

void drawLogo(QPainter& p, const QRect& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF b(r);
    const double cx = b.center().x();
    // Drawn on a 313 x 330 plan and scaled into the box, so shield, name and line all fit.
    p.translate(cx, b.top());
    p.scale(0.86, 0.86);
    p.translate(-cx, -b.top() + 8);
    // A shield.
    QPainterPath shield;
    const double top = b.top() + 20, w = 200, h = 190;
    shield.moveTo(cx - w / 2, top);
    shield.lineTo(cx + w / 2, top);
    shield.lineTo(cx + w / 2, top + h * 0.45);
    shield.cubicTo(cx + w / 2, top + h * 0.8, cx + 30, top + h * 0.92, cx, top + h);
    shield.cubicTo(cx - 30, top + h * 0.92, cx - w / 2, top + h * 0.8, cx - w / 2, top + h * 0.45);
    shield.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawPath(shield.translated(0, 5));
    QLinearGradient fill(QPointF(cx, top), QPointF(cx, top + h));
    fill.setColorAt(0, bgr(0xDA7008));
    fill.setColorAt(1, bgr(0x6A3300));
    p.setBrush(fill);
    p.setPen(QPen(Qt::white, 5));
    p.drawPath(shield);
    p.setPen(QPen(bgr(0xE8A96A), 2));
    p.setBrush(Qt::NoBrush);
    QTransform inner;
    inner.translate(cx, top + h / 2);
    inner.scale(0.88, 0.88);
    inner.translate(-cx, -(top + h / 2));
    p.drawPath(inner.map(shield));
    // The ball.
    const QPointF ball(cx, top + 82);
    QRadialGradient shade(ball - QPointF(14, 16), 60);
    shade.setColorAt(0, Qt::white);
    shade.setColorAt(1, QColor(200, 210, 225));
    p.setBrush(shade);
    p.setPen(QPen(QColor(20, 30, 50), 2));
    p.drawEllipse(ball, 46, 46);
    QPolygonF penta;
    for (int i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        penta << ball + QPointF(17 * std::cos(a), 17 * std::sin(a));
    }
    p.setBrush(QColor(20, 30, 50));
    p.drawPolygon(penta);
    for (const QPointF& v : penta) {
        const QPointF dir = (v - ball) / 17.0;
        p.drawLine(v, ball + dir * 38);
        QPolygonF patch;
        for (int k = -1; k <= 1; k += 2) {
            const double a = std::atan2(dir.y(), dir.x()) + k * 0.28;
            patch << ball + QPointF(46 * std::cos(a), 46 * std::sin(a));
        }
        patch << ball + dir * 38;
        p.drawPolygon(patch);
    }
    // Three stars over the ball.
    p.setPen(Qt::NoPen);
    p.setBrush(bgr(0x84FFFF));
    for (int i = -1; i <= 1; ++i) {
        QPolygonF star;
        const QPointF c(cx + i * 26, top + 20 - (i == 0 ? 4 : 0));
        for (int k = 0; k < 10; ++k) {
            const double a = -M_PI / 2 + k * M_PI / 5;
            const double rad = k % 2 ? 3.5 : 8;
            star << c + QPointF(rad * std::cos(a), rad * std::sin(a));
        }
        p.drawPolygon(star);
    }
    // The name under the shield.
    QFont f = makeFont("Tahoma", -50, true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    p.setFont(f);
    QPainterPath text;
    const QString name = "KELVORA";
    const double tw = QFontMetricsF(f).horizontalAdvance(name);
    text.addText(cx - tw / 2, top + h + 62, f, name);
    p.setPen(QPen(QColor(0, 0, 0, 90), 6));
    p.drawPath(text.translated(0, 3));
    p.setPen(QPen(bgr(0x602F00), 4));
    p.setBrush(Qt::white);
    p.drawPath(text);
    p.setPen(Qt::NoPen);
    p.drawPath(text);
    QFont sub = makeFont("Tahoma", -15, true);
    sub.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setFont(sub);
    p.setPen(QColor(0, 0, 0, 110));
    p.drawText(QRectF(b.left(), top + h + 81, b.width(), 22), Qt::AlignHCenter,
               QString::fromUtf8("FOTBALOVÝ  MANAŽER"));
    p.setPen(bgr(0xF5D2A8));
    p.drawText(QRectF(b.left(), top + h + 80, b.width(), 22), Qt::AlignHCenter,
               QString::fromUtf8("FOTBALOVÝ  MANAŽER"));
    p.restore();
}

void drawLinkIcon(QPainter& p, const QRect& r, LinkIcon icon) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF b = QRectF(r).adjusted(2, 2, -2, -2);
    p.setPen(QPen(QColor(255, 255, 255, 190), 1.5));
    p.setBrush(bgr(0xB45900));
    p.drawRoundedRect(b, 7, 7);
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF c = b.center();
    switch (icon) {
        case LinkIcon::Social: {
            p.setFont(makeFont("Tahoma", -22, true));
            p.drawText(b.adjusted(2, 2, 0, 0), Qt::AlignCenter, "f");
            break;
        }
        case LinkIcon::Video: {
            p.setBrush(Qt::white);
            p.setPen(Qt::NoPen);
            p.drawPolygon(QPolygonF({c + QPointF(-5, -7), c + QPointF(8, 0), c + QPointF(-5, 7)}));
            break;
        }
        case LinkIcon::ShortMessages: {
            QPainterPath bubble;
            bubble.addRoundedRect(QRectF(c.x() - 9, c.y() - 8, 18, 13), 4, 4);
            p.drawPath(bubble);
            p.drawLine(c + QPointF(-4, 5), c + QPointF(-6, 10));
            p.drawLine(c + QPointF(-6, 10), c + QPointF(1, 5));
            break;
        }
        case LinkIcon::Discussion: {
            p.drawRoundedRect(QRectF(c.x() - 10, c.y() - 7, 20, 14), 6, 6);
            p.setBrush(Qt::white);
            p.drawEllipse(c + QPointF(-4, 0), 1.6, 2);
            p.drawEllipse(c + QPointF(4, 0), 1.6, 2);
            break;
        }
    }
    p.restore();
}

}  // namespace kvr::title_art
