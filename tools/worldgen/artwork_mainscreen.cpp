// Pictures of the main game screen (left menu, top bar, search box, news, programme and competition
// icons) and of the confederation screens (backgrounds and emblems), and the national team photos.
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "artwork_draw.h"
#include "artwork_paint.h"

namespace kvr::worldgen::art {

namespace {

// Paints small icons, a screen background and a team photo with QPainter, at the size the caller
// asks for. The two functions that take a pattern compare it literally, braces included, read the
// concrete value from param, and return an empty optional for a pattern they do not know. Menu and
// top bar icons are built in two layers, the badge first and the glyph over it, while competition
// logos come from drawIcon. The glyph helpers place their shapes by fractions of width and height
// and leave the painter's pen and brush changed, so each sets its own before drawing.
const QColor kWhiteLine(255, 255, 255);

// A round badge in the interface blue behind a small glyph.
void badge(QPainter& p, int w, int h, const QColor& fill = kBase) {
    // The outline is 5% of the width but at least 1 px, which takes over below 20 px. The ellipse
    // is inset by 0.75 px to leave room for the stroke at the image edge.
    p.setPen(QPen(kOutline, std::max(1.0, w * 0.05)));
    QRadialGradient g(QPointF(w * 0.4, h * 0.35), w * 0.7);
    g.setColorAt(0, fill.lighter(130));
    g.setColorAt(1, fill.darker(120));
    p.setBrush(g);
    p.drawEllipse(QRectF(0.75, 0.75, w - 1.5, h - 1.5));
}

// The stroke grows with the icon, 4 px at a width of 50, and stays at 1.2 px for widths up to 15
// so that small glyphs remain visible.
QPen glyphPen(int w) {
    return QPen(kWhiteLine, std::max(1.2, w * 0.08), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// On a square icon the lens has its centre at (0.44, 0.42) and a radius of 0.18. The handle starts
// at (0.56, 0.56), about 0.184 away, so it meets the rim without crossing the glass.
void magnifier(QPainter& p, double w, double h) {
    p.setPen(glyphPen(int(w)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(w * 0.26, h * 0.24, w * 0.36, h * 0.36));
    p.drawLine(QPointF(w * 0.56, h * 0.56), QPointF(w * 0.74, h * 0.74));
}

void shirtGlyph(QPainter& p, const QRectF& r, const QColor& c) {
    p.setPen(QPen(kWhiteLine, 1));
    p.setBrush(c);
    p.drawPath(shirtPath(r));
}

// Expects the badge to be painted already. The default is an outline pen with no fill, and
// branches that need solid shapes change it themselves. An unknown id draws nothing, which leaves
// the bare badge.
void leftMenuGlyph(QPainter& p, const std::string& id, int wi, int hi) {
    const double w = wi, h = hi;
    p.setPen(glyphPen(wi));
    p.setBrush(Qt::NoBrush);
    if (id == "my") {
        shirtGlyph(p, QRectF(w * 0.22, h * 0.22, w * 0.56, h * 0.56), kYellow);
    } else if (id == "other") {
        // The shirts overlap between 0.42 and 0.58 of the width, so the order decides that the
        // green one lies in front.
        shirtGlyph(p, QRectF(w * 0.12, h * 0.26, w * 0.46, h * 0.46), QColor(200, 60, 60));
        shirtGlyph(p, QRectF(w * 0.42, h * 0.26, w * 0.46, h * 0.46), QColor(60, 170, 90));
    } else if (id == "recent") {
        p.drawEllipse(QRectF(w * 0.22, h * 0.22, w * 0.56, h * 0.56));
        p.drawLine(QPointF(w * 0.5, h * 0.5), QPointF(w * 0.5, h * 0.32));
        p.drawLine(QPointF(w * 0.5, h * 0.5), QPointF(w * 0.64, h * 0.58));
    } else if (id == "career") {
        drawStar(p, QPointF(w / 2, h / 2), w * 0.3, w * 0.13, kYellow);
    } else if (id == "program") {
        p.drawRoundedRect(QRectF(w * 0.24, h * 0.28, w * 0.52, h * 0.46), 2, 2);
        p.drawLine(QPointF(w * 0.24, h * 0.42), QPointF(w * 0.76, h * 0.42));
        p.drawLine(QPointF(w * 0.36, h * 0.22), QPointF(w * 0.36, h * 0.32));
        p.drawLine(QPointF(w * 0.64, h * 0.22), QPointF(w * 0.64, h * 0.32));
    } else if (id == "find") {
        magnifier(p, w, h);
    } else if (id == "market") {
        p.drawEllipse(QRectF(w * 0.24, h * 0.24, w * 0.52, h * 0.52));
        drawCentredText(p, QRectF(0, 0, w, h), QString::fromUtf8("€"), boldFont(h * 0.4), kWhiteLine);
    } else if (id == "shortlist") {
        QPainterPath eye;
        eye.moveTo(w * 0.18, h * 0.5);
        eye.quadTo(w * 0.5, h * 0.18, w * 0.82, h * 0.5);
        eye.quadTo(w * 0.5, h * 0.82, w * 0.18, h * 0.5);
        p.drawPath(eye);
        p.setBrush(kWhiteLine);
        p.drawEllipse(QPointF(w * 0.5, h * 0.5), w * 0.08, h * 0.08);
    } else if (id == "league") {
        p.setPen(Qt::NoPen);
        p.setBrush(kWhiteLine);
        // Top and height change together so that the bars share a bottom edge at 0.74 of the
        // height: the first runs from 0.38 for 0.36, the last from 0.62 for 0.12.
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(w * (0.26 + 0.18 * i), h * (0.62 - 0.12 * (2 - i)), w * 0.12,
                              h * (0.12 + 0.12 * (2 - i))));
    } else if (id == "cup") {
        drawTrophy(p, QRectF(w * 0.26, h * 0.2, w * 0.48, h * 0.6), QColor(232, 200, 90), kDeep);
    } else if (id == "country") {
        p.drawLine(QPointF(w * 0.3, h * 0.22), QPointF(w * 0.3, h * 0.8));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 50, 50));
        p.drawRect(QRectF(w * 0.32, h * 0.24, w * 0.4, h * 0.14));
        p.setBrush(kWhiteLine);
        p.drawRect(QRectF(w * 0.32, h * 0.38, w * 0.4, h * 0.14));
    } else if (id == "friendly") {
        drawBall(p, QPointF(w / 2, h / 2), w * 0.27);
    } else if (id == "coeff") {
        // The countries' ranking: a podium with a star over its first place.
        p.setPen(Qt::NoPen);
        p.setBrush(kWhiteLine);
        const double base = h * 0.76, step = w * 0.16;
        // Listed from left to right, as fractions of the icon height. The middle bar tops out at
        // 0.76 - 0.32 = 0.44, just under the star, whose lowest possible point on a square icon is
        // 0.28 + 0.15 = 0.43.
        const double heights[3] = {0.2, 0.32, 0.14};  // second, first, third
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(w * 0.26 + step * i, base - h * heights[i], step - w * 0.02, h * heights[i]));
        drawStar(p, QPointF(w * 0.5, h * 0.28), w * 0.15, w * 0.065, kYellow);
    }
}

// The last branch takes every pattern other than save and quit. The caller admits only three
// patterns, so there it means the camera; a new top bar icon needs its own branch here as well as
// in the caller's condition.
void topBarGlyph(QPainter& p, const std::string& pattern, int wi, int hi) {
    const double w = wi, h = hi;
    p.setPen(glyphPen(wi));
    p.setBrush(Qt::NoBrush);
    if (pattern == "ico_top_save") {
        p.drawRoundedRect(QRectF(w * 0.24, h * 0.24, w * 0.52, h * 0.52), 2, 2);
        p.setBrush(kWhiteLine);
        p.drawRect(QRectF(w * 0.36, h * 0.24, w * 0.28, h * 0.16));
    } else if (pattern == "ico_top_quit") {
        // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock.
        // Starting at 120 and sweeping 300 degrees ends at 60, which leaves a gap at the top for
        // the vertical stroke.
        p.drawArc(QRectF(w * 0.26, h * 0.28, w * 0.48, h * 0.48), 120 * 16, 300 * 16);
        p.drawLine(QPointF(w * 0.5, h * 0.2), QPointF(w * 0.5, h * 0.46));
    } else {
        p.drawRoundedRect(QRectF(w * 0.2, h * 0.32, w * 0.6, h * 0.4), 2, 2);
        p.drawEllipse(QPointF(w * 0.5, h * 0.52), w * 0.11, h * 0.11);
        p.drawLine(QPointF(w * 0.38, h * 0.32), QPointF(w * 0.44, h * 0.24));
        p.drawLine(QPointF(w * 0.44, h * 0.24), QPointF(w * 0.56, h * 0.24));
        p.drawLine(QPointF(w * 0.56, h * 0.24), QPointF(w * 0.62, h * 0.32));
    }
}

// The lids are quadratic curves, which reach only halfway to their control point: with 0.08 as
// control height the upper lid peaks at 0.29 of the height. The pen widths are fixed and do not
// scale with the icon.
void eyeIcon(QPainter& p, int wi, int hi, bool on) {
    const double w = wi, h = hi;
    const QColor c = on ? kYellow : QColor(150, 170, 190);
    p.setPen(QPen(c, 1.4));
    p.setBrush(Qt::NoBrush);
    QPainterPath eye;
    eye.moveTo(w * 0.06, h * 0.5);
    eye.quadTo(w * 0.5, h * 0.08, w * 0.94, h * 0.5);
    eye.quadTo(w * 0.5, h * 0.92, w * 0.06, h * 0.5);
    p.drawPath(eye);
    p.setBrush(c);
    p.drawEllipse(QPointF(w * 0.5, h * 0.5), w * 0.16, h * 0.16);
    if (!on) {
        p.setPen(QPen(QColor(220, 70, 70), 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(w * 0.14, h * 0.86), QPointF(w * 0.86, h * 0.14));
    }
}

// Paints its own badge, so the caller must not add one. The pole comes last because it runs along
// the left edge of the chequered cloth and would otherwise be half covered.
void endOfSeasonFlag(QPainter& p, int wi, int hi) {
    const double w = wi, h = hi;
    badge(p, wi, hi, kDeep);
    const QRectF f(w * 0.3, h * 0.24, w * 0.44, h * 0.3);
    const int n = 4;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < 3; ++j)
            p.fillRect(QRectF(f.left() + i * f.width() / n, f.top() + j * f.height() / 3, f.width() / n,
                              f.height() / 3),
                       (i + j) % 2 ? QColor(20, 20, 20) : QColor(255, 255, 255));
    p.setPen(glyphPen(wi));
    p.drawLine(QPointF(w * 0.3, h * 0.22), QPointF(w * 0.3, h * 0.8));
}

}  // namespace

// Each branch either paints into img and falls through to the common end, or returns the result of
// another drawing function directly.
std::optional<QImage> drawMainScreenIcon(const std::string& pattern, const std::string& param, int w, int h) {
    QImage img = newImage(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (pattern == "ico_left_{left}") {
        badge(p, w, h);
        leftMenuGlyph(p, param, w, h);
    } else if (pattern == "ico_top_save" || pattern == "ico_top_quit" || pattern == "ico_top_kamera") {
        badge(p, w, h, kDeep);
        topBarGlyph(p, pattern, w, h);
    } else if (pattern == "search_bar") {
        // The half-pixel inset puts the 1 px outline on whole pixels inside the image, and a
        // corner radius of half the height turns both ends into semicircles.
        const QRectF r(0.5, 0.5, w - 1, h - 1);
        p.setPen(QPen(kOutline, 1));
        p.setBrush(QColor(0, 0x3D, 0x7A));
        p.drawRoundedRect(r, h / 2.0, h / 2.0);
    } else if (pattern == "news_close") {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 40, 90, 200));
        p.drawEllipse(QRectF(0.5, 0.5, w - 1, h - 1));
        p.setPen(QPen(kWhiteLine, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(w * 0.3, h * 0.3), QPointF(w * 0.7, h * 0.7));
        p.drawLine(QPointF(w * 0.3, h * 0.7), QPointF(w * 0.7, h * 0.3));
    } else if (pattern == "view" || pattern == "view_off") {
        eyeIcon(p, w, h, pattern == "view");
    } else if (pattern == "program_cup_{day}") {
        // A QImage accepts only one active painter at a time, so p has to finish before q can
        // begin on the same image.
        p.end();
        // The value "k" selects the end-of-season flag; any other value is passed on as a
        // competition, and an empty result from drawIcon goes straight back to the caller.
        if (param == "k") {
            QPainter q(&img);
            q.setRenderHint(QPainter::Antialiasing);
            endOfSeasonFlag(q, w, h);
            return img;
        }
        return drawIcon("{cup}_50", param, w, h);
    } else if (pattern == "ico_{club}" || pattern == "ico_{club}_over") {
        const bool over = pattern == "ico_{club}_over";
        if (over) {
            QRadialGradient glow(QPointF(w / 2.0, h / 2.0), w / 2.0);
            // A gradient keeps its first colour before its first stop, so the glow is even up to
            // 70% of the radius and then fades out at the rim.
            glow.setColorAt(0.7, QColor(255, 255, 132, 150));
            glow.setColorAt(1, QColor(255, 255, 132, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(glow);
            p.drawEllipse(QRectF(0, 0, w, h));
        }
        // The highlighted logo is larger as well as opaque: in a 50 px icon it gets 46 px, the
        // normal one 42 px at 85% opacity. If there is no logo, the image is still returned
        // without it.
        const int inset = over ? 2 : 4;
        if (auto logo = drawIcon("{cup}_50", param, w - 2 * inset, h - 2 * inset)) {
            if (!over) p.setOpacity(0.85);
            p.drawImage(inset, inset, *logo);
        }
    } else if (pattern == "reg_{org}_170") {
        p.end();
        return drawIcon("reg_{org}", param, w, h);
    } else {
        return std::nullopt;
    }
    // The painter is ended before img is moved into the result, because its destructor would
    // otherwise run after the move.
    p.end();
    return img;
}

std::optional<QImage> drawMainScreenBackground(const std::string& pattern, const std::string& param, int w,
                                               int h) {
    if (pattern != "reg_{org}") return std::nullopt;
    QImage img = newImage(w, h, kForm);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The seed depends only on param, so a confederation gets the same tone and texture on every
    // run. For the tone, seed % 5 gives five mixing factors from 0 to 0.67; a seed of 12 gives 2 /
    // 6 = 0.33.
    const uint32_t seed = hashText("reg/" + param);
    const QRectF all(0, 0, w, h);
    const QColor tone = mix(QColor(0, 78, 155), QColor(0, 105, 110), (seed % 5) / 6.0);
    fillVerticalGradient(p, all, tone.lighter(110), kNight);
    drawCalmTexture(p, all, seed, tone);
    // A faint globe behind the country columns, the emblem's panel on the right, the title band.
    p.setPen(QPen(QColor(255, 255, 255, 26), 3));
    p.setBrush(Qt::NoBrush);
    // Both sides derive from the height, which keeps the globe round on a wide screen. It ends at
    // 1.07 of the height, so its lowest part is cut off by the image edge.
    const QRectF globe(w * 0.18, h * 0.12, h * 0.95, h * 0.95);
    p.drawEllipse(globe);
    for (int i = 1; i < 4; ++i) {
        // Narrowing by an eighth of the diameter on each side gives ellipses 75%, 50% and 25% as
        // wide as the globe, which read as meridians.
        const double inset = globe.width() * 0.125 * i;
        p.drawEllipse(globe.adjusted(inset, 0, -inset, 0));
        p.drawLine(QPointF(globe.left(), globe.top() + globe.height() * i / 4),
                   QPointF(globe.right(), globe.top() + globe.height() * i / 4));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 20, 50, 110));
    // These are fixed pixels that do not follow w and h: the panel reaches x = 1276 and y = 704,
    // so a change of the screen size has to be carried over here by hand.
    p.drawRoundedRect(QRectF(996, 84, 280, 620), 14, 14);  // wide enough for the 271-px team photo
    p.fillRect(QRectF(0, 0, w, 70), QColor(0, 20, 50, 150));
    p.fillRect(QRectF(0, 69, w, 2), QColor(106, 169, 232, 120));
    // Comes last so that the darkening also covers the panel and the title band.
    drawVignette(p, all, 70);
    p.end();
    return img;
}

// Layers are painted from back to front: stadium, turf, standing row, crouching row. The seed
// drives both the stadium and the skin tones, while heads and shirts have fixed pixel sizes and do
// not scale with the photo.
QImage drawTeamPhoto(int w, int h, const QColor& shirt, const QColor& trim, uint32_t seed) {
    QImage img = drawStadium(w, h, shirt.darker(250), trim.darker(200), seed, QString());
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(0, h * 0.72, w, h * 0.28), QColor(40, 120, 50));
    // One kit picture is drawn once and reused for all eleven players.
    const QImage kit = drawKit(40, kitSafe(shirt), kitSafe(trim), KitStyle::Plain);
    const QColor skin[] = {QColor(240, 200, 170), QColor(200, 150, 110), QColor(140, 95, 60)};
    // Back row standing, front row crouching, eleven in all.
    for (int row = 0; row < 2; ++row) {
        const int count = row == 0 ? 6 : 5;
        const double y = row == 0 ? h * 0.38 : h * 0.56;
        // Dividing by count + 1 leaves a margin at both ends. At a width of 271 the six players
        // stand 38.7 px apart, so their shirts touch, and the five in front stand 45.2 px apart.
        const double step = w / (count + 1.0);
        for (int i = 0; i < count; ++i) {
            const double x = step * (i + 1) + (row == 1 ? step * 0.1 : 0);
            p.setPen(Qt::NoPen);
            // Each player shifts the seed by a different amount, 0 to 5 in the back row and 6 to
            // 10 in front. With seed 13 the first three players get tones 1, 0 and 0.
            p.setBrush(skin[(seed >> (i + row * 6)) % 3]);
            // The head reaches 3 px below y, and the shirt drawn afterwards covers that part, so
            // no gap shows at the neck.
            p.drawEllipse(QPointF(x, y - 6), 8, 9);
            p.drawImage(QPointF(x - 20, y), kit);
        }
    }
    p.end();
    return img;
}

}  // namespace kvr::worldgen::art
