/*
 * Turns colours, seeds, text and pattern choices into pictures with QPainter, and turns images
 * into PNG, JPEG or GIF bytes in memory. The picture functions take a canvas from newImage, lay
 * flat colour first, add details back to front and finish with shading or an outline. They build
 * on shared helpers for colour mixing, outlines and centred text. Variety comes from the seed and
 * style arguments rather than a random source, so equal input repeats the same picture. Shared
 * state is limited to the font families, loaded once per process, and the text metrics kept per
 * thread in fitFontHeight.
 */
#include "artwork_paint.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace kvr::worldgen::art {

// Reads v as 0xRRGGBB, so 0xFF8000 gives (255, 128, 0). Bits above the low 24 are ignored and the
// result is opaque.
QColor rgb(uint32_t v) {
    return QColor((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

// Blends channel by channel, alpha included: t = 0 gives a and t = 1 gives b. A channel going from
// 100 to 200 at t = 0.35 becomes 135. A t outside 0..1 extrapolates, and the clamp keeps the
// result a valid channel value.
QColor mix(const QColor& a, const QColor& b, double t) {
    auto m = [t](int x, int y) { return std::clamp(int(std::lround(x + (y - x) * t)), 0, 255); };
    return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()),
                  m(a.alpha(), b.alpha()));
}

// Weighted brightness on a 0..255 scale, with green counting most. Alpha plays no part.
double luminance(const QColor& c) {
    return 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue();
}

// The limit lies above the midpoint of 128, so middle tones get light text. Pure green comes to
// about 149.7 and still takes the near-white.
QColor contrastOn(const QColor& c) {
    return luminance(c) > 150 ? QColor(24, 28, 40) : QColor(250, 250, 250);
}

QImage newImage(int w, int h, const QColor& fill) {
    // Premultiplied ARGB is a format QPainter blends into quickly. Code that reads raw pixels must
    // remember that the channels are scaled by alpha unless the pixel is opaque.
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

std::string encodePng(const QImage& img) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    // A middle compression level: nearly the smallest files at a fraction of the time.
    img.save(&buf, "PNG", 50);
    // The length is passed explicitly because PNG data contains zero bytes, which would otherwise
    // end the string early.
    return std::string(bytes.constData(), size_t(bytes.size()));
}

std::string encodeJpeg(const QImage& img, int quality) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    // JPEG has no alpha channel, so the image is made opaque before saving.
    img.convertToFormat(QImage::Format_RGB32).save(&buf, "JPEG", quality);
    return std::string(bytes.constData(), size_t(bytes.size()));
}

// ---- GIF ---------------------------------------------------------------------------------------------

namespace {

// Packs LZW codes of varying width into bytes, lowest bit first, and groups the bytes into GIF
// sub-blocks: a length byte followed by up to 255 bytes. It appends to the caller's string through
// a reference, so that string must outlive the writer, and finish must be called once after the
// last code.
struct BitWriter {
    std::string& out;
    std::string block;
    // Holds the bits that do not yet fill a byte. Fewer than 8 remain between calls, so adding a
    // code of at most 12 bits stays well inside 32.
    uint32_t acc = 0;
    int bits = 0;
    // The new code goes above the waiting bits, then full bytes leave from the bottom. Code 256 at
    // 9 bits writes 0x00 and leaves a single 1 bit; code 5 at 9 bits then makes 5 << 1 | 1 = 11,
    // so 0x0B goes out and 2 bits wait.
    void put(uint32_t code, int size) {
        acc |= code << bits;
        bits += size;
        while (bits >= 8) {
            byte(char(acc & 0xFF));
            acc >>= 8;
            bits -= 8;
        }
    }
    void byte(char c) {
        block.push_back(c);
        // The length is stored in one byte, so a block has to go out at 255.
        if (block.size() == 255) flushBlock();
    }
    void flushBlock() {
        // A block of length zero marks the end of the image data, so an empty one must not be
        // written here.
        if (block.empty()) return;
        out.push_back(char(block.size()));
        out += block;
        block.clear();
    }
    void finish() {
        // The last partial byte goes out with its unused high bits zero.
        if (bits > 0) byte(char(acc & 0xFF));
        acc = 0;
        bits = 0;
        flushBlock();
        // The zero length that ends the chain of sub-blocks.
        out.push_back(0);
    }
};

// Appends the low 16 bits with the low byte first, as GIF stores its numbers: 300 becomes 0x2C
// 0x01.
void put16(std::string& s, int v) {
    s.push_back(char(v & 0xFF));
    s.push_back(char((v >> 8) & 0xFF));
}

// Compresses palette indices with LZW. cur is the code of the longest run matched so far; when run
// plus next pixel is unknown, the run's code goes out and the longer run gets the next free code.
// Pixels 7, 7, 7 give 256 (clear), 7, 258 (the pair just learnt), 256, 257 (end).
void lzwEncode(std::string& out, const std::vector<uint8_t>& pixels) {
    const int minCodeSize = 8, clearCode = 256;
    out.push_back(char(minCodeSize));
    BitWriter w{out, {}};
    // One slot for each pair of run code and next pixel, about 2 MB in all. Zero can mean "no
    // entry" because new codes start at 258.
    std::vector<uint16_t> dict(size_t(4096) * 256, 0);
    // Codes 0..255 are the pixels themselves, 256 clears the table and 257 ends the data, so
    // maxCode starts at 257. The -1 in cur means that no run has begun.
    int codeSize = minCodeSize + 1, maxCode = clearCode + 1, cur = -1;
    w.put(clearCode, codeSize);
    for (uint8_t px : pixels) {
        if (cur < 0) {
            cur = px;
            continue;
        }
        // Kept as a reference because a miss fills this same slot further down.
        uint16_t& next = dict[size_t(cur) * 256 + px];
        if (next) {
            cur = next;
            continue;
        }
        w.put(uint32_t(cur), codeSize);
        ++maxCode;
        next = uint16_t(maxCode);
        // The decoder learns an entry one code later than the encoder, so the width grows when
        // code 512 is assigned rather than 511. Changing this comparison would put the two out of
        // step.
        if (maxCode >= (1 << codeSize)) ++codeSize;
        // GIF codes have at most 12 bits, so the table is full at 4095. The clear code still goes
        // out at the current width; after it both sides start again with 9-bit codes and an empty
        // table.
        if (maxCode == 4095) {
            w.put(clearCode, codeSize);
            std::fill(dict.begin(), dict.end(), 0);
            codeSize = minCodeSize + 1;
            maxCode = clearCode + 1;
        }
        // The pixel that broke the run starts the next one, also right after a table reset, so no
        // pixel is lost.
        cur = px;
    }
    // The run still open at the end has not been written yet. cur stays negative if there were no
    // pixels.
    if (cur >= 0) w.put(uint32_t(cur), codeSize);
    w.put(clearCode, codeSize);
    // The clear code just written takes the decoder back to 9-bit codes, so the end code 257 is
    // written at that width.
    w.put(clearCode + 1, minCodeSize + 1);
    w.finish();
}

}  // namespace

// Writes a GIF with one palette for all frames, looping forever when there is more than one. The
// first frame sets the canvas size and the others must match it, since their rows are read with
// its width and height. delayCs is in hundredths of a second, and no frames gives an empty string.
std::string encodeGif(const std::vector<QImage>& frames, int delayCs) {
    if (frames.empty()) return {};
    const int w = frames[0].width(), h = frames[0].height();
    // Palette: index 0 is transparent.
    std::map<QRgb, int> colours;
    // Plain ARGB32 undoes the premultiplication, so qRed and the others return true colours for
    // the palette.
    std::vector<QImage> argb;
    for (const QImage& f : frames) argb.push_back(f.convertToFormat(QImage::Format_ARGB32));
    // Stays true while the opaque colours of all frames together fit the palette. Once it turns
    // false, the row condition ends the scan of this frame and of those after it.
    bool exact = true;
    for (const QImage& f : argb)
        for (int y = 0; y < h && exact; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(f.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                // GIF pixels are either opaque or transparent, so alpha is cut at the halfway
                // point. indexOf uses the same limit, and the two must agree.
                if (qAlpha(line[x]) < 128) continue;
                // Alpha is forced to full so that one colour with different edge alphas takes a
                // single entry.
                colours.emplace(line[x] | 0xFF000000u, 0);
                // The limit is 255 and not 256 because index 0 is reserved for transparency.
                if (colours.size() > 255) {
                    exact = false;
                    break;
                }
            }
        }
    std::vector<QRgb> palette(256, 0xFF000000u);
    if (exact) {
        int i = 1;
        // Each colour gets its place in the map's sorted order, from 1 up, and the map keeps that
        // index for indexOf.
        for (auto& [c, idx] : colours) {
            idx = i;
            palette[size_t(i++)] = c;
        }
    } else {
        // Too many colours: a fixed grid of 6 red, 7 green and 6 blue levels takes over, 252
        // entries at indices 1..252. Green gets the extra level because the eye is most sensitive
        // to it.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 7; ++g)
                for (int b = 0; b < 6; ++b)
                    palette[size_t(1 + r * 42 + g * 6 + b)] = qRgb(r * 51, g * 255 / 6, b * 51);
    }
    auto indexOf = [&](QRgb c) -> uint8_t {
        if (qAlpha(c) < 128) return 0;
        // Every opaque colour was entered during the scan, so this lookup finds an entry and adds
        // none.
        if (exact) return uint8_t(colours[c | 0xFF000000u]);
        // Rounds each channel to its nearest grid level. A grey of 128 gives r = 3, g = 3, b = 3
        // and so index 1 + 126 + 18 + 3 = 148, whose colour is (153, 127, 153).
        int r = (qRed(c) * 5 + 127) / 255, g = (qGreen(c) * 6 + 127) / 255, b = (qBlue(c) * 5 + 127) / 255;
        return uint8_t(1 + r * 42 + g * 6 + b);
    };

    std::string out = "GIF89a";
    put16(out, w);
    put16(out, h);
    out.push_back(char(0xF7));  // global table of 256 entries, 8-bit colour resolution
    // Background colour index 0, then a zero meaning that no pixel aspect ratio is given.
    out.push_back(0);
    out.push_back(0);
    for (QRgb c : palette) {
        out.push_back(char(qRed(c)));
        out.push_back(char(qGreen(c)));
        out.push_back(char(qBlue(c)));
    }
    if (frames.size() > 1) {
        // The looping extension, with a repeat count of zero for endless play. The length of 19 is
        // explicit because the data holds zero bytes.
        out += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    }
    for (const QImage& f : argb) {
        out += std::string("\x21\xF9\x04", 3);
        // Wiping each frame after its delay matters with transparency: otherwise the old frame
        // would show through the clear pixels of the next.
        out.push_back(char((2 << 2) | 1));  // restore to background, transparent index given
        put16(out, delayCs);
        // The transparent palette index, 0, followed by the end of this extension block.
        out.push_back(0);
        out.push_back(0);
        // The image descriptor: each frame starts at 0, 0 and covers the whole canvas.
        out.push_back(0x2C);
        put16(out, 0);
        put16(out, 0);
        put16(out, w);
        put16(out, h);
        // No flags: the frame uses the global palette and its rows are not interlaced.
        out.push_back(0);
        std::vector<uint8_t> pixels;
        pixels.reserve(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(f.constScanLine(y));
            for (int x = 0; x < w; ++x) pixels.push_back(indexOf(line[x]));
        }
        lzwEncode(out, pixels);
    }
    out.push_back(0x3B);
    return out;
}

// ---- Text --------------------------------------------------------------------------------------------

namespace {

// Loads the two font files on first use and returns the family name wanted. call_once lets several
// threads ask at the same time. A file that cannot be loaded gives an id of -1, and the generic
// "Sans" stands in, so text widths may then differ between machines.
QString fontFamily(bool bold) {
    static std::once_flag once;
    static QString boldFamily, plainFamily;
    std::call_once(once, [] {
        const QString lib = "/usr/share/fonts/truetype/liberation/";
        int b = QFontDatabase::addApplicationFont(lib + "LiberationSans-Bold.ttf");
        int r = QFontDatabase::addApplicationFont(lib + "LiberationSans-Regular.ttf");
        boldFamily = b >= 0 ? QFontDatabase::applicationFontFamilies(b).value(0) : QString("Sans");
        plainFamily = r >= 0 ? QFontDatabase::applicationFontFamilies(r).value(0) : QString("Sans");
    });
    return bold ? boldFamily : plainFamily;
}

}  // namespace

QFont boldFont(double px) {
    QFont f(fontFamily(true));
    // Qt does not accept a pixel size of zero or less, so very small requests become 1.
    f.setPixelSize(std::max(1, int(std::lround(px))));
    f.setBold(true);
    // Without hinting, glyph widths scale evenly with size, which fitFontHeight relies on when it
    // measures at one size.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont plainFont(double px) {
    QFont f(fontFamily(false));
    f.setPixelSize(std::max(1, int(std::lround(px))));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void drawCentredText(QPainter& p, const QRectF& rect, const QString& text, const QFont& font,
                     const QColor& colour) {
    // Drawing the text as an outline gives the bounds of the ink itself, so side bearings do not
    // push it off centre. Empty text gives an empty path and draws nothing.
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF b = path.boundingRect();
    const QFontMetricsF fm(font);
    // Centre on the cap height so that letters without descenders sit in the middle.
    const double dx = rect.center().x() - b.center().x();
    // This is the baseline, and y grows downwards. With the centre at 50 and a cap height of 20 it
    // lands at 60, so capitals fill 40..60.
    const double y = rect.center().y() + fm.capHeight() / 2.0;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.translate(dx, y);
    p.drawPath(path);
    p.restore();
}

// Finds the largest pixel size, in half steps, at which text fits both limits. Text 250 wide at
// the reference size of 100, with 81 available, gives 32.4 and so 32. The floor of 4 wins over
// both limits, so text in a tiny box may overflow.
double fitFontHeight(const QString& text, double maxHeight, double maxWidth, bool bold) {
    // Text width grows in proportion to the pixel size, so one measure at a reference size will do.
    static const double kRef = 100;
    // Each thread builds its own metrics on its first call and keeps them, which avoids both
    // locking and making a font for every measurement.
    static thread_local const QFontMetricsF boldRef(boldFont(kRef)), plainRef(plainFont(kRef));
    const double width = (bold ? boldRef : plainRef).horizontalAdvance(text);
    // Empty text has no width to divide by, so the height alone decides.
    if (width <= 0) return maxHeight;
    return std::max(4.0, std::min(maxHeight, std::floor(maxWidth * kRef / width * 2) / 2));
}

// The 32-bit FNV-1a hash, stable between runs and platforms, unlike std::hash. Multiplication
// wraps on purpose, and an empty string returns the starting value.
uint32_t hashText(const std::string& s) {
    uint32_t h = 2166136261u;
    // Taken as unsigned so that bytes above 127 are not sign-extended, which would change the hash
    // where char is signed.
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// ---- Backgrounds -------------------------------------------------------------------------------------

void fillVerticalGradient(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom) {
    // The gradient line runs down the left edge, so colour changes with y alone.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

// Darkens towards the corners. The radius is half the diagonal, so the corners get the full alpha.
// In a 400x300 rectangle the radius is 250: the middle is clear out to 150, and the middles of the
// left and right edges, 200 away, get half of alpha.
void drawVignette(QPainter& p, const QRectF& r, int alpha) {
    QRadialGradient g(r.center(), std::hypot(r.width(), r.height()) / 2);
    g.setColorAt(0, QColor(0, 0, 0, 0));
    g.setColorAt(0.6, QColor(0, 0, 0, 0));
    g.setColorAt(1, QColor(0, 0, 0, alpha));
    p.fillRect(r, g);
}

// Paints faint beams and hatching whose number, place and width come from bits of seed. Both can
// run past the sides of r, since no clip is set here.
void drawCalmTexture(QPainter& p, const QRectF& r, uint32_t seed, const QColor& tint) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Two or three broad diagonal beams of light.
    const int beams = 2 + int(seed % 2);
    for (int i = 0; i < beams; ++i) {
        // Different seed bits move each beam by 0, 5 or 10 percent of the width and, below, make
        // it 8, 12 or 16 percent wide.
        const double x = r.left() + r.width() * (0.15 + 0.3 * i + 0.05 * ((seed >> (4 + i)) % 3));
        const double wdt = r.width() * (0.08 + 0.04 * ((seed >> (8 + i)) % 3));
        QPainterPath beam;
        beam.moveTo(x, r.top());
        beam.lineTo(x + wdt, r.top());
        // The lower end is shifted left by 45 percent of the height, which gives the slant.
        beam.lineTo(x + wdt - r.height() * 0.45, r.bottom());
        beam.lineTo(x - r.height() * 0.45, r.bottom());
        beam.closeSubpath();
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        QColor c = tint;
        // Replaces any alpha that tint came with. The beam fades from 28 at the top to nothing at
        // the bottom.
        c.setAlpha(28);
        g.setColorAt(0, c);
        c.setAlpha(0);
        g.setColorAt(1, c);
        p.fillPath(beam, g);
    }
    // Fine diagonal hatching, very faint.
    QPen pen(QColor(255, 255, 255, 7), 1);
    p.setPen(pen);
    // Starts one height to the left of r because the lines lean right by that much as they rise;
    // otherwise the upper left corner would stay bare.
    for (double x = r.left() - r.height(); x < r.right(); x += 6)
        p.drawLine(QPointF(x, r.bottom()), QPointF(x + r.height(), r.top()));
    p.restore();
}

// ---- Shapes ------------------------------------------------------------------------------------------

QPainterPath shieldPath(const QRectF& r, int style) {
    // Every point is a fraction of r, so a smaller rectangle with the same style gives a matching
    // inner outline, which drawCrest uses for its border. Any style is accepted, as it is reduced
    // modulo 3.
    QPainterPath s;
    const double l = r.left(), t = r.top(), w = r.width(), h = r.height();
    switch (style % 3) {
        case 0:  // classic heater shield
            s.moveTo(l, t);
            s.lineTo(l + w, t);
            s.lineTo(l + w, t + h * 0.45);
            // Curves from the right side to the bottom tip; the next curve mirrors it up the left
            // side.
            s.cubicTo(l + w, t + h * 0.78, l + w * 0.72, t + h * 0.9, l + w / 2, t + h);
            s.cubicTo(l + w * 0.28, t + h * 0.9, l, t + h * 0.78, l, t + h * 0.45);
            s.closeSubpath();
            break;
        case 1:  // round badge
            s.addEllipse(r);
            break;
        default:  // shield with a notched top
            s.moveTo(l, t + h * 0.08);
            s.quadTo(l + w * 0.25, t + h * 0.12, l + w / 2, t);
            s.quadTo(l + w * 0.75, t + h * 0.12, l + w, t + h * 0.08);
            s.lineTo(l + w, t + h * 0.55);
            s.quadTo(l + w, t + h * 0.85, l + w / 2, t + h);
            s.quadTo(l, t + h * 0.85, l, t + h * 0.55);
            s.closeSubpath();
            break;
    }
    return s;
}

// A flag's shield: straight sides down to `shoulder` of its height, then curving to a point.
QPainterPath flagShieldPath(const QRectF& r, double shoulder) {
    const double l = r.left(), t = r.top(), w = r.width(), h = r.height();
    QPainterPath s;
    s.moveTo(l, t);
    s.lineTo(l + w, t);
    s.lineTo(l + w, t + h * shoulder);
    // The control point is the bottom corner of the box, so the curve leaves the side vertically
    // and reaches the bottom middle horizontally.
    s.quadTo(l + w, t + h, l + w / 2, t + h);
    s.quadTo(l, t + h, l, t + h * shoulder);
    s.closeSubpath();
    return s;
}

// Scales the grid to r separately in x and y, so a rectangle that is not square stretches the
// shirt. drawKit places its patterns on the same grid, so moving a point here means checking them
// too.
QPainterPath shirtPath(const QRectF& r) {
    // Designed on a 60x60 grid; the chest (30..39, 35..54) stays inside the body.
    static const QPointF pts[] = {{22, 5},  {26, 8},  {30, 10}, {34, 8},  {38, 5},
                                  {47, 8},  {58, 19}, {51, 28}, {46, 24}, {46, 57},
                                  {14, 57}, {14, 24}, {9, 28},  {2, 19},  {13, 8}};
    QPainterPath s;
    const double sx = r.width() / 60.0, sy = r.height() / 60.0;
    auto at = [&](const QPointF& q) { return QPointF(r.left() + q.x() * sx, r.top() + q.y() * sy); };
    s.moveTo(at(pts[0]));
    // Two curves form the neckline from pts[0] through pts[2] to pts[4], which is why the straight
    // edges start at index 5.
    s.cubicTo(at({24, 9}), at({28, 10.5}), at(pts[2]));
    s.cubicTo(at({32, 10.5}), at({36, 9}), at(pts[4]));
    for (size_t i = 5; i < std::size(pts); ++i) s.lineTo(at(pts[i]));
    s.closeSubpath();
    return s;
}

// Draws a shaded ball of radius r about c. The gradient's centre sits up and to the left, as if
// lit from there.
void drawBall(QPainter& p, const QPointF& c, double r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(c - QPointF(r * 0.35, r * 0.35), r * 1.3);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(196, 204, 214));
    p.setPen(QPen(QColor(40, 44, 52), std::max(0.8, r * 0.1)));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    // Central pentagon and spokes.
    QPolygonF pent;
    for (int i = 0; i < 5; ++i) {
        // Starts at -90 degrees, which points up because y grows downwards, then steps by 72
        // degrees.
        double a = -M_PI / 2 + i * 2 * M_PI / 5;
        pent << c + QPointF(std::cos(a), std::sin(a)) * r * 0.38;
    }
    p.setBrush(QColor(40, 44, 52));
    p.setPen(Qt::NoPen);
    p.drawPolygon(pent);
    // Below a radius of 6 the spokes would merge into a smudge, so the pentagon stands alone.
    if (r >= 6) {
        p.setPen(QPen(QColor(40, 44, 52), r * 0.08));
        for (int i = 0; i < 5; ++i) {
            double a = -M_PI / 2 + i * 2 * M_PI / 5;
            p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * r * 0.38,
                       c + QPointF(std::cos(a), std::sin(a)) * r * 0.85);
        }
    }
    p.restore();
}

void drawStar(QPainter& p, const QPointF& c, double outer, double inner, const QColor& col) {
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart alternate between the outer and inner radius, starting with
        // a tip pointing up.
        double a = -M_PI / 2 + i * M_PI / 5;
        double rr = (i % 2) ? inner : outer;
        star << c + QPointF(std::cos(a), std::sin(a)) * rr;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(col);
    p.drawPolygon(star);
    p.restore();
}

void drawTrophy(QPainter& p, const QRectF& r, const QColor& metal, const QColor& accent) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double l = r.left(), t = r.top(), w = r.width(), h = r.height();
    // The gradient spans the full width of r, so cup, stem and base share one light from the left.
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, metal.lighter(135));
    g.setColorAt(0.5, metal);
    g.setColorAt(1, metal.darker(140));
    // Handles.
    p.setPen(QPen(metal.darker(115), std::max(1.0, w * 0.07)));
    p.setBrush(Qt::NoBrush);
    // Arc angles are in sixteenths of a degree, anticlockwise from three o'clock. Starting at 90
    // and turning 180 draws the left half; the next arc starts at -90 for the right half.
    p.drawArc(QRectF(l + w * 0.04, t + h * 0.1, w * 0.34, h * 0.34), 90 * 16, 180 * 16);
    p.drawArc(QRectF(l + w * 0.62, t + h * 0.1, w * 0.34, h * 0.34), -90 * 16, 180 * 16);
    // Cup.
    QPainterPath cup;
    cup.moveTo(l + w * 0.2, t + h * 0.06);
    cup.lineTo(l + w * 0.8, t + h * 0.06);
    cup.cubicTo(l + w * 0.8, t + h * 0.45, l + w * 0.62, t + h * 0.58, l + w * 0.5, t + h * 0.58);
    cup.cubicTo(l + w * 0.38, t + h * 0.58, l + w * 0.2, t + h * 0.45, l + w * 0.2, t + h * 0.06);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(cup);
    // Stem and base.
    p.drawRect(QRectF(l + w * 0.45, t + h * 0.56, w * 0.1, h * 0.18));
    p.drawRoundedRect(QRectF(l + w * 0.3, t + h * 0.72, w * 0.4, h * 0.1), w * 0.03, w * 0.03);
    p.setBrush(accent);
    p.drawRoundedRect(QRectF(l + w * 0.24, t + h * 0.82, w * 0.52, h * 0.14), w * 0.03, w * 0.03);
    p.restore();
}

// ---- World pictures ----------------------------------------------------------------------------------

QColor kitSafe(const QColor& c) {
    // Keeps shirt colours away from pure black and white: 0 becomes 14 and 255 becomes 248. The
    // result is opaque.
    int r = std::clamp(c.red(), 14, 248), g = std::clamp(c.green(), 14, 248),
        b = std::clamp(c.blue(), 14, 248);
    // drawKit outlines the shirt in exactly (49, 49, 49), so a fabric colour must not be that same
    // grey.
    if (r == 49 && g == 49 && b == 49) r = 50;
    return QColor(r, g, b);
}

// Draws a shirt on a square canvas. The patterns and the shading all leave the chest, 30..39 by
// 35..54 on the 60-unit grid, in the plain body colour; a new style has to do the same.
QImage drawKit(int size, const QColor& bodyIn, const QColor& trimIn, KitStyle style) {
    const QColor body = kitSafe(bodyIn), trim = kitSafe(trimIn);
    QImage img = newImage(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, size, size);
    const QPainterPath shirt = shirtPath(r);
    // Pixels per grid unit, so the numbers below are in the units of shirtPath.
    const double s = size / 60.0;
    // Patterns can be plain rectangles because this clip cuts them to the shirt.
    p.setClipPath(shirt);
    p.fillRect(r, body);
    switch (style) {
        case KitStyle::Plain:
            break;
        case KitStyle::Stripes:  // stripes either side, the chest keeps the body colour
            for (double x : {14.0, 42.0}) p.fillRect(QRectF(x * s, 0, 4 * s, size), trim);
            for (double x : {6.0, 50.0}) p.fillRect(QRectF(x * s, 0, 4 * s, size), trim);
            // Ends at 26, short of the chest at 30; the nearest stripe on the other side starts at
            // 42.
            p.fillRect(QRectF(22 * s, 0, 4 * s, size), trim);
            break;
        case KitStyle::Hoops:
            // The lower hoop ends at 31, above the chest, which starts at 35.
            for (double y : {14.0, 26.0}) p.fillRect(QRectF(0, y * s, size, 5 * s), trim);
            break;
        case KitStyle::Sash: {
            // Steep enough to pass above the chest, whose colours the game reads.
            QPainterPath sash;
            // At height 35, where the chest begins, the sash covers about 17 to 27, so it has
            // already passed to the left of 30.
            sash.moveTo(40 * s, 4 * s);
            sash.lineTo(50 * s, 4 * s);
            sash.lineTo(8 * s, 60 * s);
            sash.lineTo(-2 * s, 60 * s);
            sash.closeSubpath();
            p.fillPath(sash, trim);
            break;
        }
        case KitStyle::Halves:
            p.fillRect(QRectF(0, 0, 27 * s, size), trim);
            break;
        case KitStyle::Sleeves: {
            QPainterPath sl;
            // 14 and 46 are the sides of the body in shirtPath, so what lies beyond them is
            // sleeve.
            sl.addRect(QRectF(0, 0, 14 * s, size));
            sl.addRect(QRectF(46 * s, 0, 14 * s, size));
            p.fillPath(sl, trim);
            break;
        }
    }
    // Collar and cuffs in the trim colour, a soft shade down one side.
    p.setPen(QPen(trim, 2.6 * s));
    // Follows the neckline slightly lower down; the clip trims the part of the stroke above the
    // edge.
    QPainterPath collar;
    collar.moveTo(22 * s, 5.5 * s);
    collar.cubicTo(24 * s, 9.5 * s, 28 * s, 11 * s, 30 * s, 11 * s);
    collar.cubicTo(32 * s, 11 * s, 36 * s, 9.5 * s, 38 * s, 5.5 * s);
    p.setBrush(Qt::NoBrush);
    p.drawPath(collar);
    p.setPen(QPen(trim, 2.2 * s));
    p.drawLine(QPointF(2.8 * s, 20 * s), QPointF(9.6 * s, 27 * s));
    p.drawLine(QPointF(57.2 * s, 20 * s), QPointF(50.4 * s, 27 * s));
    QLinearGradient shade(QPointF(0, 0), QPointF(size, 0));
    shade.setColorAt(0, QColor(255, 255, 255, 30));
    shade.setColorAt(0.45, QColor(255, 255, 255, 0));
    shade.setColorAt(0.75, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 46));
    // The gradient spans the whole shirt but is painted in two strips, 0..28 and 40..60. The gap
    // between them keeps the chest at its exact colour.
    p.fillRect(QRectF(0, 0, 28 * s, size), shade);
    p.fillRect(QRectF(40 * s, 0, 20 * s, size), shade);
    // Clipping ends before the outline, or the outer half of its stroke would be cut off.
    p.setClipping(false);
    p.setPen(QPen(QColor(49, 49, 49), std::max(1.0, 1.2 * s)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shirt);
    return img;
}

QImage drawCrest(int size, const std::string& initials, const QColor& c1In, const QColor& c2In, int style) {
    QImage img = newImage(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QColor c1 = c1In, c2 = c2In;
    // Colours of similar brightness would hide the border and motif, so the second one is
    // replaced. White (255) with yellow (about 226) differs by 29, so yellow gives way to the dark
    // blue.
    if (std::abs(luminance(c1) - luminance(c2)) < 40)
        c2 = luminance(c1) > 128 ? QColor(24, 32, 48) : QColor(245, 245, 240);
    // A margin of at least one pixel leaves room for the outline, whose stroke is centred on the
    // shield's edge.
    const double m = std::max(1.0, size * 0.04);
    const QRectF box(m, m, size - 2 * m, size - 2 * m);
    const QPainterPath outer = shieldPath(box, style);
    const double bw = std::max(1.2, size * 0.07);
    // The border comes from filling the whole shield with c2 and then a smaller one of the same
    // form with c1.
    p.fillPath(outer, c2);
    const QRectF inner = box.adjusted(bw, bw, -bw, -bw);
    const QPainterPath in = shieldPath(inner, style);
    p.save();
    p.setClipPath(in);
    p.fillRect(inner, c1);
    // A band or chevron in the second colour, chosen by style.
    const int motif = (style / 3) % 3;
    if (motif == 0) {
        p.fillRect(
            QRectF(inner.left(), inner.top() + inner.height() * 0.62, inner.width(), inner.height() * 0.12),
            c2);
    } else if (motif == 1) {
        QPainterPath chev;
        const double cx = inner.center().x(), top = inner.top() + inner.height() * 0.58;
        chev.moveTo(inner.left(), top + inner.height() * 0.3);
        chev.lineTo(cx, top);
        chev.lineTo(inner.right(), top + inner.height() * 0.3);
        chev.lineTo(inner.right(), top + inner.height() * 0.44);
        chev.lineTo(cx, top + inner.height() * 0.14);
        chev.lineTo(inner.left(), top + inner.height() * 0.44);
        chev.closeSubpath();
        p.fillPath(chev, c2);
    } else {
        // The three bars are taller than the space left for them; the clip ends them at the
        // shield's edge.
        for (int i = 0; i < 3; ++i)
            p.fillRect(QRectF(inner.left() + inner.width() * (0.14 + i * 0.3),
                              inner.top() + inner.height() * 0.62, inner.width() * 0.14, inner.height()),
                       c2);
    }
    // Light from the top left.
    QLinearGradient gloss(inner.topLeft(), inner.bottomRight());
    gloss.setColorAt(0, QColor(255, 255, 255, 60));
    gloss.setColorAt(0.5, QColor(255, 255, 255, 0));
    gloss.setColorAt(1, QColor(0, 0, 0, 40));
    p.fillRect(inner, gloss);
    p.restore();
    // Initials (one letter on the smallest size).
    QString text = QString::fromStdString(initials);
    if (size < 30) text = text.left(1);
    if (!text.isEmpty()) {
        // The text box covers 12 to 57 percent of the inner height, while the motifs start at 58
        // percent or lower, so they stay apart.
        const QRectF tr(inner.left() + inner.width() * 0.1, inner.top() + inner.height() * 0.12,
                        inner.width() * 0.8, inner.height() * 0.45);
        const double fh = fitFontHeight(text, tr.height() * 1.1, tr.width());
        QColor tc = contrastOn(c1);
        // The shadow is drawn first and slightly lower, and is left out on small crests.
        if (size >= 50) {
            drawCentredText(p, tr.translated(0, size * 0.015), text, boldFont(fh), QColor(0, 0, 0, 70));
        }
        drawCentredText(p, tr, text, boldFont(fh), tc);
    }
    // Large crests get a ball near the bottom, painted over the motif.
    if (size >= 100) drawBall(p, QPointF(size / 2.0, inner.top() + inner.height() * 0.8), size * 0.07);
    p.setPen(QPen(QColor(20, 24, 32, 150), std::max(0.8, size * 0.012)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outer);
    return img;
}

// Draws a flag from a pattern and its colours. The list is padded so that c[0] to c[2] exist for
// every pattern: none gives grey, white, grey; one gives itself, white, itself; two repeat the
// first.
QImage drawFlag(int w, int h, FlagPattern pattern, const std::vector<uint32_t>& coloursIn) {
    std::vector<QColor> c;
    for (uint32_t v : coloursIn) c.push_back(rgb(v));
    if (c.empty()) c.push_back(QColor(200, 200, 200));
    while (c.size() < 3) c.push_back(c.size() == 1 ? QColor(255, 255, 255) : c[0]);
    QImage img = newImage(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, w, h);
    // Counts the colours before padding, so patterns can tell a real third colour from a filler.
    const int n = int(coloursIn.empty() ? 1 : coloursIn.size());
    switch (pattern) {
        case FlagPattern::HorizontalStripes:
            // Each stripe is half a pixel too long so that no seam shows between neighbours; the
            // next stripe covers the excess.
            for (int i = 0; i < n; ++i)
                p.fillRect(QRectF(0, h * double(i) / n, w, h / double(n) + 0.5), c[size_t(i)]);
            break;
        case FlagPattern::VerticalStripes:
            for (int i = 0; i < n; ++i)
                p.fillRect(QRectF(w * double(i) / n, 0, w / double(n) + 0.5, h), c[size_t(i)]);
            break;
        case FlagPattern::NordicCross: {
            p.fillRect(r, c[0]);
            // The upright sits left of the middle, towards the hoist. Both arms have the same
            // thickness, taken from the height.
            const double cx = w * 0.36, t = h * 0.22;
            p.fillRect(QRectF(cx - t / 2, 0, t, h), c[1]);
            p.fillRect(QRectF(0, h / 2.0 - t / 2, w, t), c[1]);
            if (n >= 3) {
                // A third colour adds a second cross at half the thickness, leaving the first as
                // its edging.
                const double t2 = t * 0.5;
                p.fillRect(QRectF(cx - t2 / 2, 0, t2, h), c[2]);
                p.fillRect(QRectF(0, h / 2.0 - t2 / 2, w, t2), c[2]);
            }
            break;
        }
        case FlagPattern::Cross: {
            p.fillRect(r, c[0]);
            const double t = h * 0.2;
            // With exactly two colours and the cross brighter than the field, both arms measure 64
            // percent of the height and stop short of the edges. Otherwise the cross runs from
            // edge to edge.
            if (n == 2 && luminance(c[1]) > luminance(c[0])) {  // a short cross on a red field
                p.fillRect(QRectF(w / 2.0 - t / 2, h * 0.18, t, h * 0.64), c[1]);
                p.fillRect(QRectF(w / 2.0 - h * 0.32, h / 2.0 - t / 2, h * 0.64, t), c[1]);
            } else {
                p.fillRect(QRectF(w / 2.0 - t / 2, 0, t, h), c[1]);
                p.fillRect(QRectF(0, h / 2.0 - t / 2, w, t), c[1]);
            }
            break;
        }
        case FlagPattern::Saltire: {
            p.fillRect(r, c[0]);
            p.setPen(QPen(c[1], h * 0.18, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(0, 0), QPointF(w, h));
            p.drawLine(QPointF(0, h), QPointF(w, 0));
            break;
        }
        case FlagPattern::Disc: {
            p.fillRect(r, c[0]);
            p.setPen(Qt::NoPen);
            // Three colours give a diamond with a disc on it; fewer give a larger disc directly on
            // the field.
            if (n >= 3) {
                QPolygonF diamond;
                diamond << QPointF(w * 0.5, h * 0.1) << QPointF(w * 0.92, h * 0.5)
                        << QPointF(w * 0.5, h * 0.9) << QPointF(w * 0.08, h * 0.5);
                p.setBrush(c[1]);
                p.drawPolygon(diamond);
                p.setBrush(c[2]);
                p.drawEllipse(QPointF(w / 2.0, h / 2.0), h * 0.24, h * 0.24);
            } else {
                p.setBrush(c[1]);
                p.drawEllipse(QPointF(w / 2.0, h / 2.0), h * 0.3, h * 0.3);
            }
            break;
        }
        case FlagPattern::StripesWithShield: {
            for (int i = 0; i < n; ++i)
                p.fillRect(QRectF(0, h * double(i) / n, w, h / double(n) + 0.5), c[size_t(i)]);
            // The shield: the last colour edged in white, a white cross on it.
            const double sw = h * 0.46, sx = w * 0.26 - sw / 2, sy = h * 0.2, sh = h * 0.6;
            const QPainterPath shield = flagShieldPath(QRectF(sx, sy, sw, sh), 0.55);
            // The outline is at least one pixel wide so that it still shows on small flags.
            p.setPen(QPen(Qt::white, std::max(1.0, h * 0.03)));
            p.setBrush(c[size_t(n - 1)]);
            p.drawPath(shield);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            const double t = sw * 0.16;
            p.drawRect(QRectF(sx + sw / 2 - t / 2, sy + sh * 0.12, t, sh * 0.72));
            p.drawRect(QRectF(sx + sw * 0.22, sy + sh * 0.34, sw * 0.56, t));
            break;
        }
        case FlagPattern::SplitDisc: {
            p.fillRect(r, c[0]);
            p.setPen(Qt::NoPen);
            const QRectF disc(w / 2.0 - h * 0.27, h / 2.0 - h * 0.27, h * 0.54, h * 0.54);
            // The upper half takes the second colour and the lower half the third. With two
            // colours the third repeats the field, so the lower half blends into it.
            p.setBrush(c[1]);
            p.drawPie(disc, 0, 180 * 16);
            p.setBrush(c[2]);
            p.drawPie(disc, 180 * 16, 180 * 16);
            // Four short bars in the corners set it apart from a plain disc.
            p.setBrush(QColor(30, 30, 30));
            const double bw = w * 0.12, bh = h * 0.06;
            for (const QPointF& at : {QPointF(w * 0.1, h * 0.14), QPointF(w * 0.78, h * 0.14),
                                      QPointF(w * 0.1, h * 0.8), QPointF(w * 0.78, h * 0.8)})
                p.drawRect(QRectF(at, QSizeF(bw, bh)));
            break;
        }
        case FlagPattern::CantonStar: {
            // The last two colours are kept for the canton and the star. Four colours give two
            // stripes, canton c[2] and star c[3]. With one or two colours the max calls fall back
            // on c[1] and c[2], which padding guarantees.
            const int stripes = std::max(1, n - 2);
            for (int i = 0; i < stripes; ++i)
                p.fillRect(QRectF(0, h * double(i) / stripes, w, h / double(stripes) + 0.5), c[size_t(i)]);
            const QRectF canton(0, 0, h / 2.0, h / 2.0);
            p.fillRect(canton, c[size_t(std::max(1, n - 2))]);
            drawStar(p, canton.center(), h * 0.16, h * 0.065, c[size_t(std::max(2, n - 1))]);
            break;
        }
        case FlagPattern::StripesWithEmblem: {
            // The last colour is kept for the ring, so four colours give three vertical stripes
            // and a ring in c[3].
            const int stripes = std::max(1, n - 1);
            for (int i = 0; i < stripes; ++i)
                p.fillRect(QRectF(w * double(i) / stripes, 0, w / double(stripes) + 0.5, h), c[size_t(i)]);
            // A ring of the last colour round a disc of the first.
            const QPointF centre(w / 2.0, h / 2.0);
            p.setPen(Qt::NoPen);
            p.setBrush(c[size_t(std::max(2, n - 1))]);
            p.drawEllipse(centre, h * 0.2, h * 0.2);
            p.setBrush(c[0]);
            p.drawEllipse(centre, h * 0.11, h * 0.11);
            break;
        }
        case FlagPattern::CheckedShield: {
            for (int i = 0; i < n; ++i)
                p.fillRect(QRectF(0, h * double(i) / n, w, h / double(n) + 0.5), c[size_t(i)]);
            // A shield of checks in the first two colours, four by five.
            const double sw = h * 0.44, sh = h * 0.56, sx = w / 2.0 - sw / 2, sy = h / 2.0 - sh / 2;
            const QPainterPath shield = flagShieldPath(QRectF(sx, sy, sw, sh), 0.6);
            p.save();
            // The checks are plain rectangles that overlap by half a pixel; the clip gives them
            // the shield's form. It is lifted before the edge is drawn so that the whole stroke
            // shows.
            p.setClipPath(shield);
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 4; ++col)
                    p.fillRect(
                        QRectF(sx + sw * col / 4.0, sy + sh * row / 5.0, sw / 4.0 + 0.5, sh / 5.0 + 0.5),
                        c[size_t((row + col) % 2)]);
            p.restore();
            p.setPen(QPen(c[size_t(n - 1)], std::max(1.0, h * 0.025)));
            p.setBrush(Qt::NoBrush);
            p.drawPath(shield);
            break;
        }
        case FlagPattern::Stars: {
            p.fillRect(r, c[0]);
            // A third colour edges the stars; without one a large star stands under the hoist.
            const bool edged = n >= 3;
            const QPointF fly[] = {{0.75, 0.2}, {0.87, 0.45}, {0.63, 0.5}, {0.75, 0.8}};
            for (const QPointF& at : fly) {
                const QPointF centre(w * at.x(), h * at.y());
                // The larger star goes underneath, so its rim shows round the smaller one as an
                // edge.
                if (edged) drawStar(p, centre, h * 0.12, h * 0.05, c[2]);
                drawStar(p, centre, h * (edged ? 0.085 : 0.09), h * (edged ? 0.035 : 0.037), c[1]);
            }
            if (!edged) drawStar(p, QPointF(w * 0.25, h * 0.7), h * 0.17, h * 0.07, c[1]);
            break;
        }
        case FlagPattern::HoistTriangle: {
            p.fillRect(QRectF(0, 0, w, h / 2.0), c[0]);
            p.fillRect(QRectF(0, h / 2.0, w, h / 2.0), c[1]);
            QPolygonF tri;
            // Reaches from the hoist to the middle of the flag, over both bands.
            tri << QPointF(0, 0) << QPointF(w * 0.5, h / 2.0) << QPointF(0, h);
            p.setPen(Qt::NoPen);
            p.setBrush(c[2]);
            p.drawPolygon(tri);
            break;
        }
    }
    // A soft sheen and a thin frame so that white flags keep their edge.
    QLinearGradient sheen(r.topLeft(), r.bottomRight());
    sheen.setColorAt(0, QColor(255, 255, 255, 40));
    sheen.setColorAt(0.5, QColor(255, 255, 255, 0));
    sheen.setColorAt(1, QColor(0, 0, 0, 30));
    p.fillRect(r, sheen);
    // Without antialiasing the one-pixel frame falls on whole pixels instead of blurring over two.
    // Its size is w - 1 by h - 1 so that the right and bottom lines stay inside the image.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(0, 0, 0, 90));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0, 0, w - 1, h - 1));
    return img;
}

// Paints sky, stands, crowd, pitch, lights and roof from back to front. The seed decides between
// day and night and places the crowd; one seed in three gives night.
QImage drawStadium(int w, int h, const QColor& c1, const QColor& c2, uint32_t seed, const QString& caption) {
    QImage img = newImage(w, h, QColor(10, 30, 60));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const bool night = seed % 3 == 0;
    // Sky.
    fillVerticalGradient(p, QRectF(0, 0, w, h * 0.55), night ? QColor(8, 16, 40) : QColor(70, 140, 210),
                         night ? QColor(30, 58, 110) : QColor(180, 214, 240));
    // Stands: an oval bowl with rows in the club colours.
    const double cx = w / 2.0, horizon = h * 0.42;
    // Wider than the picture, so the stands run off both sides.
    QRectF bowl(-w * 0.15, horizon - h * 0.12, w * 1.3, h * 0.95);
    p.setPen(Qt::NoPen);
    p.setBrush(mix(c1, QColor(30, 30, 40), 0.35));
    p.drawEllipse(bowl);
    for (int i = 0; i < 6; ++i) {
        // Each oval is smaller than the one before and painted over it, leaving rings that
        // alternate between c1 and c2.
        QRectF row = bowl.adjusted(w * 0.03 * i, h * 0.035 * i, -w * 0.03 * i, -h * 0.035 * i);
        QColor rc = (i % 2) ? mix(c2, QColor(40, 40, 50), 0.3) : mix(c1, QColor(40, 40, 50), 0.2 + 0.05 * i);
        p.setBrush(rc);
        p.drawEllipse(row);
    }
    // Crowd speckle (deterministic), written straight into the pixels.
    p.end();
    // State of a xorshift generator. The lowest bit is set because a state of zero would stay
    // zero; as a result seeds 6 and 7 give the same crowd.
    uint32_t s = seed | 1;
    for (int i = 0; i < w * 3; ++i) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        const int x = int(s % uint32_t(w));
        // Rows fall between about 32 and 82 percent of the height. The height must be at least 2,
        // or the modulus would be zero.
        const int y = int(horizon - h * 0.1) + int((s >> 10) % uint32_t(h * 0.5));
        if (y < 0 || y >= h) continue;
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        // The raw value can be read as a plain colour because the canvas was filled opaque, and
        // premultiplying by full alpha changes nothing.
        const QColor c = QColor::fromRgba(line[x]);
        // About one speck in three lightens its pixel and the rest darken it.
        line[x] = ((s >> 20) % 3 == 0 ? c.lighter(150) : c.darker(140)).rgba();
    }
    // Painting resumes on the changed image. begin resets the painter, so antialiasing has to be
    // set again.
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Pitch.
    QRectF pitch(w * 0.1, h * 0.62, w * 0.8, h * 0.5);
    // A trapezium, 60 percent of the width at the far side and wider than the picture at the near
    // side, gives the view its depth.
    QPainterPath field;
    field.moveTo(w * 0.2, h * 0.6);
    field.lineTo(w * 0.8, h * 0.6);
    field.lineTo(w * 1.05, h);
    field.lineTo(-w * 0.05, h);
    field.closeSubpath();
    QLinearGradient gg(QPointF(0, h * 0.6), QPointF(0, h));
    gg.setColorAt(0, kGrassDark.darker(110));
    gg.setColorAt(1, kGrassLight);
    p.fillPath(field, gg);
    p.save();
    p.setClipPath(field);
    for (int i = 0; i < 8; i += 2) {
        QPainterPath stripe;
        // The near edge, from -0.05 to 1.05, is cut into eight parts of 0.1375, and every second
        // one is lightened. The same shares are scaled to the far edge: for i = 2 the stripe runs
        // from 0.35..0.425 at the top to 0.225..0.3625 at the bottom.
        const double a = -0.05 + i * 0.1375, b2 = a + 0.1375;
        stripe.moveTo(w * (0.2 + 0.6 * (a + 0.05) / 1.1), h * 0.6);
        stripe.lineTo(w * (0.2 + 0.6 * (b2 + 0.05) / 1.1), h * 0.6);
        stripe.lineTo(w * b2, h);
        stripe.lineTo(w * a, h);
        stripe.closeSubpath();
        p.fillPath(stripe, QColor(255, 255, 255, 14));
    }
    p.setPen(QPen(QColor(255, 255, 255, 170), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(cx, h * 0.6), QPointF(cx, h));
    // Flattened into an ellipse to match the slanted view.
    p.drawEllipse(QPointF(cx, h * 0.8), w * 0.1, h * 0.07);
    p.restore();
    (void)pitch;
    // Floodlights.
    for (double fx : {w * 0.08, w * 0.92}) {
        p.setPen(QPen(QColor(60, 60, 70), 2));
        p.drawLine(QPointF(fx, h * 0.12), QPointF(fx, h * 0.42));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 250, 220));
        p.drawRoundedRect(QRectF(fx - 9, h * 0.08, 18, 8), 2, 2);
        if (night) {
            // At night a soft halo fades out from the lamps, painted over what is already there.
            QRadialGradient glow(QPointF(fx, h * 0.1), w * 0.18);
            glow.setColorAt(0, QColor(255, 255, 230, 120));
            glow.setColorAt(1, QColor(255, 255, 230, 0));
            p.setBrush(glow);
            p.drawEllipse(QPointF(fx, h * 0.1), w * 0.18, w * 0.18);
        }
    }
    // Roof edge in the second colour.
    p.setPen(QPen(mix(c2, QColor(255, 255, 255), 0.2), 3));
    p.setBrush(Qt::NoBrush);
    // Traces the top of the bowl from 20 to 160 degrees, leaving the sides and bottom without a
    // line.
    p.drawArc(bowl, 20 * 16, 140 * 16);
    if (!caption.isEmpty()) {
        QFont f = boldFont(11);
        p.setPen(QColor(255, 255, 255, 200));
        p.setFont(f);
        p.drawText(QRectF(0, 4, w, 16), Qt::AlignHCenter, caption);
    }
    // Comes last, so the darkening towards the corners covers everything, the caption included.
    drawVignette(p, QRectF(0, 0, w, h), 90);
    return img;
}

}  // namespace kvr::worldgen::art
