// Full-screen backgrounds, panel motifs and the grass pictures: calm blue gradients with faint football
// motifs, in the colours of the interface.
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

#include "artwork_draw.h"
#include "artwork_paint.h"

namespace kvr::worldgen::art {

namespace {

// The two ends of a vertical gradient, handed to baseBackground as one value.
struct Tone {
    QColor top, bottom;
};

// The remainder of the seed picks one of seven blends, with t running from 0 to 6/7. Seeds that
// differ by a multiple of 7 therefore share a gradient: 22 and 29 both give t = 1/7, and those
// pictures differ only in their texture and motifs.
Tone blueTone(uint32_t seed) {
    const double t = (seed % 7) / 7.0;
    return {mix(QColor(0, 64, 132), QColor(0, 86, 150), t), mix(QColor(0, 24, 58), QColor(0, 34, 72), t)};
}

// Covers the whole canvas, so it has to run before any motif is drawn. The glow sits right of the
// middle and fades to zero alpha at its radius; beyond that the gradient keeps its last,
// transparent colour, so filling the full rectangle changes nothing there.
void baseBackground(QPainter& p, int w, int h, const Tone& tone, uint32_t seed) {
    const QRectF r(0, 0, w, h);
    fillVerticalGradient(p, r, tone.top, tone.bottom);
    QRadialGradient glow(QPointF(w * 0.7, h * 0.25), w * 0.6);
    glow.setColorAt(0, QColor(106, 169, 232, 60));
    glow.setColorAt(1, QColor(106, 169, 232, 0));
    p.fillRect(r, glow);
    drawCalmTexture(p, r, seed, QColor(180, 215, 255));
}

// Faint chalk lines of a pitch seen in perspective, in the lower part of the picture.
void perspectivePitch(QPainter& p, int w, int h, int alpha) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, alpha), 2));
    p.setBrush(Qt::NoBrush);
    const double hor = h * 0.55, cx = w / 2.0;
    auto proj = [&](double x, double z) {  // x in -1..1 across, z 0 (near) .. 1 (far)
        // The scale falls from 1 at the near edge to 1/3.2 = 0.3125 at the far one, and both
        // coordinates use it, which makes far lines shorter and closer together. In a 1280 x 720
        // picture the far line lies at about y 493 between x 280 and 1000, while the near corners
        // fall outside the picture.
        const double scale = 1.0 / (1.0 + 2.2 * z);
        return QPointF(cx + x * w * 0.9 * scale, hor + (h - hor) * scale * 1.1 - h * 0.02);
    };
    auto line = [&](double x1, double z1, double x2, double z2) {
        QPainterPath path;
        path.moveTo(proj(x1, z1));
        // The 20 steps go into one path that is stroked once, so the translucent pen does not
        // build up brighter dots where the pieces meet.
        for (int i = 1; i <= 20; ++i) path.lineTo(proj(x1 + (x2 - x1) * i / 20.0, z1 + (z2 - z1) * i / 20.0));
        p.drawPath(path);
    };
    line(-1, 0, -1, 1);
    line(1, 0, 1, 1);
    line(-1, 1, 1, 1);
    line(-1, 0.35, 1, 0.35);
    QPainterPath circle;
    // The circle is computed in pitch coordinates around the cross line at z 0.35 and projected
    // point by point, which flattens it like the rest. Index 64 repeats the angle of index 0 and
    // so closes the curve.
    for (int i = 0; i <= 64; ++i) {
        const double a = i * 2 * M_PI / 64;
        const QPointF q = proj(0.25 * std::cos(a), 0.35 + 0.12 * std::sin(a));
        if (i == 0)
            circle.moveTo(q);
        else
            circle.lineTo(q);
    }
    p.drawPath(circle);
    line(-0.45, 1, -0.45, 0.82);
    line(0.45, 1, 0.45, 0.82);
    line(-0.45, 0.82, 0.45, 0.82);
    p.restore();
}

// A stadium roof line with floodlights across the top.
void stadiumSilhouette(QPainter& p, int w, int h, const QColor& shade, bool lights) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath roof;
    // The roof is a band between two arcs: the upper edge rises from 0.36 h at the sides to 0.255
    // h in the middle, the lower one from 0.5 h to 0.41 h. The second curve runs back from right
    // to left so that the outline closes without crossing itself.
    roof.moveTo(0, h * 0.36);
    roof.cubicTo(w * 0.25, h * 0.22, w * 0.75, h * 0.22, w, h * 0.36);
    roof.lineTo(w, h * 0.5);
    roof.cubicTo(w * 0.75, h * 0.38, w * 0.25, h * 0.38, 0, h * 0.5);
    roof.closeSubpath();
    p.fillPath(roof, shade);
    if (lights) {
        for (double fx : {w * 0.12, w * 0.88}) {
            // Each glow is filled over the whole picture, so the light also falls on the roof
            // painted before it. Mast and lamp follow so that they stay on top of their own glow.
            // The lamp keeps its 48 x 14 pixels at any picture size, while its position scales.
            QRadialGradient glow(QPointF(fx, h * 0.12), w * 0.22);
            glow.setColorAt(0, QColor(255, 255, 230, 80));
            glow.setColorAt(1, QColor(255, 255, 230, 0));
            p.fillRect(QRectF(0, 0, w, h), glow);
            p.setPen(QPen(QColor(255, 255, 255, 40), 3));
            p.drawLine(QPointF(fx, h * 0.14), QPointF(fx, h * 0.42));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 235, 160));
            p.drawRoundedRect(QRectF(fx - 24, h * 0.1, 48, 14), 3, 3);
        }
    }
    p.restore();
}

// Takes the strength as 0 to 255, like the alpha of a colour, and turns it into painter opacity,
// which fades the ball's own colours together. An alpha of 18 gives about 7 percent. The restore
// matters, since later drawing would otherwise be faded too.
void faintBall(QPainter& p, const QPointF& c, double r, int alpha) {
    p.save();
    p.setOpacity(alpha / 255.0);
    drawBall(p, c, r);
    p.restore();
}

void netPattern(QPainter& p, int w, int h, int alpha) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, alpha), 1.2));
    // Each pass draws two 45 degree diagonals that lean opposite ways and span h pixels sideways.
    // Starting at -h instead of 0 lets lines that begin left of the picture fill its left part.
    for (double x = -h; x < w; x += 34) {
        p.drawLine(QPointF(x, h), QPointF(x + h, 0));
        p.drawLine(QPointF(x, 0), QPointF(x + h, h));
    }
    p.restore();
}

// Tactics chalk: circles and arrows on the right side.
void chalkBoard(QPainter& p, int w, int h, int alpha) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(255, 255, 255, alpha), 3, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const double cx = w / 2.0, cy = h / 2.0;
    p.drawEllipse(QPointF(cx, cy), h * 0.14, h * 0.14);
    p.drawLine(QPointF(cx, h * 0.08), QPointF(cx, h * 0.92));
    p.drawRect(QRectF(w * 0.03, h * 0.25, w * 0.12, h * 0.5));
    p.drawRect(QRectF(w * 0.85, h * 0.25, w * 0.12, h * 0.5));
    // The painter holds its own copy of the pen, so the dashed style takes effect only after the
    // pen is set again.
    pen.setStyle(Qt::DashLine);
    p.setPen(pen);
    QPainterPath run;
    run.moveTo(w * 0.22, h * 0.7);
    run.cubicTo(w * 0.32, h * 0.45, w * 0.4, h * 0.8, w * 0.46, h * 0.55);
    p.drawPath(run);
    p.restore();
}

// Built like baseBackground but in gold, with a centred glow and the fixed texture seed 5, so the
// result depends on nothing but the size.
void goldenBackground(QPainter& p, int w, int h) {
    const QRectF r(0, 0, w, h);
    fillVerticalGradient(p, r, QColor(120, 84, 10), QColor(50, 30, 4));
    QRadialGradient glow(QPointF(w * 0.5, h * 0.3), w * 0.5);
    glow.setColorAt(0, QColor(255, 220, 120, 90));
    glow.setColorAt(1, QColor(255, 220, 120, 0));
    p.fillRect(r, glow);
    drawCalmTexture(p, r, 5, QColor(255, 230, 160));
}

// Small panels (284 x 222) behind pitch captions and competition motifs.
void motifPanel(QPainter& p, int w, int h, const QColor& tone, uint32_t seed) {
    const QRectF r(0, 0, w, h);
    // Both ends come from one tone: lighter(115) multiplies its brightness by 1.15 and darker(180)
    // divides it by 1.8. A brightness of 180 becomes 207 at the top and 100 at the bottom.
    fillVerticalGradient(p, r, tone.lighter(115), tone.darker(180));
    QRadialGradient spot(QPointF(w / 2.0, h * 0.4), w * 0.55);
    spot.setColorAt(0, QColor(255, 255, 255, 70));
    spot.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(r, spot);
    drawCalmTexture(p, r, seed, QColor(255, 255, 255));
}

// Two ids have fixed colours; the others are spread over the table by their hash, so two
// competitions may share a tone. The same id leads to the same tone in its match background and
// its motif panel. The 7 in the remainder has to equal the table's length, or the index could run
// past its end.
QColor competitionTone(const std::string& id) {
    static const QColor tones[] = {QColor(0, 89, 180),   QColor(20, 120, 90),  QColor(150, 30, 60),
                                   QColor(90, 50, 160),  QColor(200, 120, 20), QColor(30, 100, 160),
                                   QColor(130, 130, 140)};
    if (id == "l") return QColor(0, 89, 180);
    if (id == "n") return QColor(170, 30, 40);
    return tones[hashText(id) % 7];
}

// Mown grass with lines; horizontal = stripes across x.
void grass(QPainter& p, const QRectF& r, int stripes, bool vertical) {
    // The dark shade covers the whole area first and the loop lays light bands on the even
    // stripes. With vertical set, the bands are stacked from top to bottom and run across the full
    // width; without it they stand side by side. Twelve stripes over 670 pixels are about 55.8
    // pixels wide each, six of them light.
    p.fillRect(r, kGrassDark);
    for (int i = 0; i < stripes; i += 2) {
        if (vertical)
            p.fillRect(QRectF(r.left(), r.top() + r.height() * i / stripes, r.width(), r.height() / stripes),
                       kGrassLight);
        else
            p.fillRect(QRectF(r.left() + r.width() * i / stripes, r.top(), r.width() / stripes, r.height()),
                       kGrassLight);
    }
    // The radius is half the diagonal, so the shading reaches its darkest value exactly in the
    // corners.
    QRadialGradient light(r.center(), std::hypot(r.width(), r.height()) / 2);
    light.setColorAt(0, QColor(255, 255, 255, 18));
    light.setColorAt(1, QColor(0, 0, 0, 50));
    p.fillRect(r, light);
}

// The attacked half of the pitch, 670 x 448, goal line at x 42, touchlines at y 20 and 428.
void halfPitch(QPainter& p, int w, int h) {
    grass(p, QRectF(0, 0, w, h), 12, false);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 215), 2));
    p.setBrush(Qt::NoBrush);
    // These are fixed pixel positions that do not scale with w and h; the grass fills any size,
    // but the lines fit only the size named above. cy is the middle between the touchlines: (20 +
    // 428) / 2 = 224. The touchlines run on past the halfway line to the right edge of the
    // picture.
    const double gl = 42, top = 20, bottom = 428, cy = 224, half = 536;
    p.drawLine(QPointF(gl, top), QPointF(gl, bottom));
    p.drawLine(QPointF(gl, top), QPointF(w, top));
    p.drawLine(QPointF(gl, bottom), QPointF(w, bottom));
    p.drawLine(QPointF(half, top), QPointF(half, bottom));
    p.drawEllipse(QPointF(half, cy), 86, 55);
    p.drawRect(QRectF(gl, cy - 121, 155, 242));
    p.drawRect(QRectF(gl, cy - 55, 52, 110));
    p.setBrush(QColor(255, 255, 255, 215));
    p.drawEllipse(QPointF(143, cy), 2.5, 2.5);
    p.drawEllipse(QPointF(half, cy), 2.5, 2.5);
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock, hence
    // the factor 16. The arc spans 53 degrees either side of that direction around the spot at x
    // 143 and ends near x 195, just short of the box edge at 42 + 155 = 197.
    p.drawArc(QRectF(143 - 86, cy - 55, 172, 110), -53 * 16, 106 * 16);
    // The corner arcs are the quarters that lie inside the pitch: lower right of the top corner,
    // upper right of the bottom one.
    p.drawArc(QRectF(gl - 10, top - 10, 20, 20), 270 * 16, 90 * 16);
    p.drawArc(QRectF(gl - 10, bottom - 10, 20, 20), 0, 90 * 16);
    // Goal posts.
    p.setPen(QPen(QColor(255, 255, 255), 3));
    p.drawLine(QPointF(gl, cy - 22), QPointF(gl, cy + 22));
}

// The whole pitch seen from above for the interaction screen, home goal on the left.
void fullPitch(QPainter& p, int w, int h) {
    grass(p, QRectF(0, 0, w, h), 16, false);
    p.setRenderHint(QPainter::Antialiasing);
    // Lengths are designed for a picture 866 pixels wide and scale with the width alone; a width
    // of 1732 gives s = 2 and a margin of 40. The height must keep the matching proportion, or the
    // boxes no longer suit the field.
    const double s = w / 866.0;
    p.setPen(QPen(QColor(255, 255, 255, 170), 2.2 * s));
    p.setBrush(Qt::NoBrush);
    const QRectF field(20 * s, 20 * s, w - 40 * s, h - 40 * s);
    p.drawRect(field);
    p.drawLine(QPointF(w / 2.0, field.top()), QPointF(w / 2.0, field.bottom()));
    p.drawEllipse(QPointF(w / 2.0, h / 2.0), 70 * s, 70 * s);
    for (int side = 0; side < 2; ++side) {
        // A rectangle grows to the right from its x, so on the right side the box depth is
        // subtracted first to make it end on the goal line.
        const double x0 = side ? field.right() - 130 * s : field.left();
        const double x1 = side ? field.right() - 45 * s : field.left();
        p.drawRect(QRectF(x0, h / 2.0 - 160 * s, 130 * s, 320 * s));
        p.drawRect(QRectF(x1, h / 2.0 - 70 * s, 45 * s, 140 * s));
    }
}

// Formation board grass: the goal at the bottom, lines faint so that shirts and names stand out.
void boardGrass(QPainter& p, int w, int h) {
    grass(p, QRectF(0, 0, w, h), 10, true);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 90), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(10, 6, w - 20, h - 16));
    p.drawRect(QRectF(w * 0.22, h - 10 - h * 0.2, w * 0.56, h * 0.2));
    p.drawRect(QRectF(w * 0.36, h - 10 - h * 0.07, w * 0.28, h * 0.07));
    // The upper half of an ellipse centred on the front edge of the large box, so it bulges into
    // the field.
    p.drawArc(QRectF(w / 2.0 - 60, h - 10 - h * 0.2 - 30, 120, 60), 0, 180 * 16);
    // The box reaches from y -74 to 86, so its centre is at y 6, on the top line, and the lower
    // half drawn here is the half of the centre circle that belongs to this side.
    p.drawArc(QRectF(w / 2.0 - 80, -74, 160, 160), 180 * 16, 180 * 16);
}

}  // namespace

std::optional<QImage> drawBackground(const std::string& pattern, const std::string& param, int w, int h) {
    QImage img = newImage(w, h, kForm);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The seed comes from the pattern and its parameter, so a picture looks the same on each run
    // while different pictures get different textures.
    const uint32_t seed = hashText(pattern + "/" + param);
    const QRectF all(0, 0, w, h);
    auto calm = [&](uint32_t s) { baseBackground(p, w, h, blueTone(s), s); };

    if (pattern == "default" || pattern == "dialog" || pattern == "wait_short" || pattern == "wait_save") {
        calm(seed);
        if (pattern == "wait_save") faintBall(p, QPointF(w * 0.8, h * 0.62), h * 0.3, 18);
        if (pattern == "wait_short") perspectivePitch(p, w, h, 22);
    } else if (pattern == "wait_long_%d" || pattern == "main%d" || pattern == "wait_long_lipovec") {
        // An empty parameter counts as 7, which selects the net motif below since 7 % 4 = 3. Other
        // text must begin with a number, because std::stoi throws otherwise.
        const int n = param.empty() ? 7 : std::stoi(param);
        // The unsigned product wraps around and scatters neighbouring numbers: pictures 1, 2 and 3
        // get the gradient steps 5, 6 and 4.
        calm(uint32_t(n) * 2654435761u);
        switch (n % 4) {
            case 0:
                perspectivePitch(p, w, h, 30);
                break;
            case 1:
                // The main screen's heading covers the top: lamps would show as blocks beneath it.
                stadiumSilhouette(p, w, h, QColor(0, 10, 30, 110), pattern != "main%d");
                perspectivePitch(p, w, h, 18);
                break;
            case 2:
                // This case sees n = 2, 6, 10, 14 and so on, and the remainder by 5 moves the ball
                // between them: to 0.32 w, 0.26 w, 0.2 w and 0.44 w.
                faintBall(p, QPointF(w * (0.2 + 0.06 * (n % 5)), h * 0.6), h * 0.34, 22);
                break;
            default:
                netPattern(p, w, h, 14);
                break;
        }
        if (pattern == "wait_long_lipovec") {
            // Comes on top of the motif chosen above; the green tint goes last so that it colours
            // everything beneath it.
            stadiumSilhouette(p, w, h, QColor(10, 40, 20, 120), true);
            p.fillRect(all, QColor(20, 90, 40, 40));
        }
    } else if (pattern == "start") {
        calm(11);
        // No floodlights here: their masts would stand above the logo and under the exit button.
        stadiumSilhouette(p, w, h, QColor(0, 10, 30, 120), false);
        perspectivePitch(p, w, h, 40);
        QRadialGradient halo(QPointF(250, 210), 260);
        halo.setColorAt(0, QColor(106, 169, 232, 70));
        halo.setColorAt(1, QColor(106, 169, 232, 0));
        p.fillRect(all, halo);
        p.fillRect(QRectF(0, h - 62, w, 62), QColor(0, 16, 40, 150));
        // The menu at rest: the title screen shows no buttons of its own until one is hovered, so
        // the background carries them, dimmed; the hover picture lays the bright one on top.
        struct RestingButton {
            const char* icon;
            int x, y;
        };
        const RestingButton menu[] = {{"but_nova_hra", 695, 224},
                                      {"but_nahrat", 524, 323},
                                      {"but_scenare", 865, 323},
                                      {"but_o_kvr", 695, 423},
                                      {"but_ukoncit", 1036, 25}};
        // The menu positions refer to a 1280 x 720 screen. Icons are drawn at their design size of
        // 219 x 190 and scaled together with their position when placed.
        const double sx = w / 1280.0, sy = h / 720.0;
        for (const RestingButton& b : menu) {
            auto button = drawIcon(b.icon, "", 219, 190);
            // An icon that cannot be drawn is left out and the remaining buttons still appear.
            if (!button) continue;
            // Darkened where the button is drawn, so nothing of the stand shows through it.
            QPainter dim(&*button);
            // SourceAtop paints only where the button already has pixels and keeps their alpha, so
            // the transparent surroundings do not turn into a dark rectangle.
            dim.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            dim.fillRect(button->rect(), QColor(0, 18, 48, 105));
            dim.end();
            p.drawImage(QRectF(b.x * sx, b.y * sy, 219 * sx, 190 * sy), *button);
        }
    } else if (pattern == "match" || pattern == "derby") {
        // Both variants use seed 3 and thus share texture and layout; only the colours differ.
        const bool derby = pattern == "derby";
        if (derby)
            baseBackground(p, w, h, {QColor(124, 16, 22), QColor(40, 4, 8)}, 3);
        else
            calm(3);
        stadiumSilhouette(p, w, h, derby ? QColor(30, 0, 4, 120) : QColor(0, 10, 30, 120), true);
        // Heading band behind crests and score.
        QLinearGradient band(QPointF(0, 0), QPointF(0, 175));
        band.setColorAt(0, derby ? QColor(60, 4, 8, 170) : QColor(0, 18, 46, 170));
        band.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(QRectF(0, 0, w, 175), band);
    } else if (pattern == "player") {
        calm(29);
        faintBall(p, QPointF(w * 0.8, h * 0.3), h * 0.26, 16);
        p.fillRect(QRectF(0, 0, w, 76), QColor(0, 18, 46, 120));
    } else if (pattern == "obchody") {
        calm(31);
        netPattern(p, w, h, 10);
        p.fillRect(QRectF(0, 0, w, 70), QColor(0, 18, 46, 120));
    } else if (pattern == "team") {
        calm(23);
        faintBall(p, QPointF(w * 0.86, h * 0.78), h * 0.3, 18);
        p.fillRect(QRectF(0, 0, w, 70), QColor(0, 18, 46, 120));
    } else if (pattern == "interakce" || pattern == "taktika") {
        calm(pattern == "taktika" ? 21 : 22);
        chalkBoard(p, w, h, 16);
        p.fillRect(QRectF(0, 0, w, 60), QColor(0, 18, 46, 140));
    } else if (pattern == "goldenball_dialog") {
        goldenBackground(p, w, h);
        faintBall(p, QPointF(w * 0.82, h * 0.6), h * 0.32, 26);
    } else if (pattern == "matches_{cup}" || pattern == "matches_{org}") {
        const QColor tone = competitionTone(param);
        baseBackground(p, w, h, {mix(tone, QColor(0, 0, 0), 0.25), mix(tone, QColor(0, 0, 0), 0.8)}, seed);
        p.fillRect(QRectF(0, 0, w, 70), QColor(0, 0, 0, 70));
        // Opacity is painter state, so it is saved and restored around the trophy; without that
        // the vignette at the end would be almost invisible. White for both colours turns the
        // trophy into a plain watermark.
        p.save();
        p.setOpacity(0.1);
        drawTrophy(p, QRectF(w * 0.7, h * 0.2, h * 0.5, h * 0.7), QColor(255, 255, 255),
                   QColor(255, 255, 255));
        p.restore();
    } else if (pattern == "mot_{cup}") {
        const QColor tone = competitionTone(param);
        motifPanel(p, w, h, tone, seed);
        drawTrophy(p, QRectF(w / 2.0 - 50, 30, 100, 140), QColor(232, 200, 90), tone.darker(140));
        // Five stars 30 pixels apart, centred under the trophy: at a width of 284 they stand at x
        // 82, 112, 142, 172 and 202.
        for (int i = 0; i < 5; ++i)
            drawStar(p, QPointF(w / 2.0 - 60 + i * 30, 190), 7, 3, QColor(255, 255, 255, 200));
    } else if (pattern == "{ev}" || pattern == "onoff") {
        const bool card = param == "yellow" || param == "red" || param == "yellowred";
        // The event name selects the panel colour; names not listed here fall back to the base
        // colour.
        const QColor tone = param == "gol"         ? QColor(20, 120, 60)
                            : param == "red"       ? QColor(150, 20, 30)
                            : param == "yellow"    ? QColor(170, 130, 10)
                            : param == "yellowred" ? QColor(160, 70, 20)
                            : param == "injury"    ? QColor(120, 40, 60)
                                                   : kBase;
        motifPanel(p, w, h, tone, seed);
        (void)card;
        p.save();
        p.setOpacity(0.16);
        drawBall(p, QPointF(w * 0.5, h * 0.42), h * 0.3);
        p.restore();
    } else if (pattern == "travnik") {
        boardGrass(p, w, h);
    } else if (pattern == "travnik_big_4x") {
        fullPitch(p, w, h);
    } else if (pattern == "hriste") {
        halfPitch(p, w, h);
    } else if (pattern == "main") {
        // The seed and motifs equal those of "wait_long_%d" with the number 5, so both give the
        // same picture at the same size. Unlike "main%d", this one has its floodlights on.
        calm(5 * 2654435761u);
        stadiumSilhouette(p, w, h, QColor(0, 10, 30, 110), true);
        perspectivePitch(p, w, h, 18);
    } else if (pattern == "credits") {
        calm(seed);
        netPattern(p, w, h, 10);
        faintBall(p, QPointF(w * 0.88, h * 0.28), h * 0.22, 16);
    } else {
        // Patterns unknown here go to the main screen drawer. The canvas begun above is dropped,
        // and the result is passed on as it is, without the vignette below.
        p.end();
        return drawMainScreenBackground(pattern, param, w, h);
    }
    // The three grass pictures are left out; grass() has already darkened their corners.
    if (pattern != "travnik" && pattern != "travnik_big_4x" && pattern != "hriste") drawVignette(p, all, 70);
    // The painter is closed first, because an image should not be handed over while a painter is
    // still active on it.
    p.end();
    return img;
}

// Knows a single animated pattern and returns nullopt for others, so a caller can tell "no
// animation" from a list of frames.
std::optional<std::vector<QImage>> drawAnimation(const std::string& pattern, int w, int h) {
    if (pattern != "but_continue") return std::nullopt;
    std::vector<QImage> frames;
    for (int f = 0; f < 8; ++f) {
        QImage img = newImage(w, h);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(0.5, 0.5, w - 1, h - 1);
        // One full sine wave over the eight frames: the pulse is 0.5 at frame 0, 1 at frame 2, 0.5
        // at frame 4 and 0 at frame 6. A ninth frame would equal the first, so the sequence loops
        // without a jump.
        const double pulse = 0.5 + 0.5 * std::sin(f * M_PI / 4);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, mix(kHover, kOutline, pulse * 0.5));
        g.setColorAt(1, kBase);
        p.setPen(QPen(mix(kOutline, kYellow, pulse), 1.5));
        p.setBrush(g);
        p.drawRoundedRect(r, 9, 9);
        // The text is centred in the width less 30 pixels, which keeps the right end free for the
        // two arrows.
        drawCentredText(p, QRectF(0, 0, w - 30, h), "POKRAČOVAT", boldFont(16), QColor(255, 255, 255));
        for (int i = 0; i < 2; ++i) {
            QPolygonF a;
            // The arrows stand 8 pixels apart and slide up to 3 pixels right with the pulse. The
            // tip of the second one reaches at most w - 30 + 8 + 3 + 7 = w - 12, so it stays
            // inside the frame.
            const double x = w - 30 + i * 8 + pulse * 3;
            a << QPointF(x, h / 2.0 - 7) << QPointF(x + 7, h / 2.0) << QPointF(x, h / 2.0 + 7);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255));
            p.drawPolygon(a);
        }
        p.end();
        frames.push_back(img);
    }
    return frames;
}

}  // namespace kvr::worldgen::art
