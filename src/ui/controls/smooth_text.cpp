/*
 * Measures text and draws it in one of three ways: smoothed by Qt, supersampled from an unsmoothed
 * picture of double size, or unsmoothed. The drawing functions take y as the top of the text and
 * add the layout ascent, because Qt draws from the baseline. Smooth measures are taken at double
 * size and halved, plain ones at the font's own size, so the two can differ for the same text.
 * Functions given a painter use its font and pen, and paintText picks the way from a quality
 * number.
 */
#include "ui/controls/smooth_text.h"

#include <QFontMetrics>
#include <algorithm>

#include "ui/controls/fonts.h"

namespace kvr {

namespace {

QFont doubled(const QFont& font) {
    QFont f = font;
    // A font sized in points reports a pixel size of -1, so each font is doubled in the unit it
    // was set in.
    if (font.pixelSize() > 0)
        f.setPixelSize(font.pixelSize() * 2);
    else
        f.setPointSizeF(font.pointSizeF() * 2);
    return f;
}

QFont withStrategy(const QFont& font, QFont::StyleStrategy s) {
    QFont f = font;
    f.setStyleStrategy(s);
    return f;
}

// Text drawn unsmoothed at double size and reduced 2 x 2 into an alpha image of the smooth size.
// The image starts *headroom pixels above the text's top.
QImage supersampledText(const QFont& font, const QColor& color, const QString& text, int shift,
                        int* headroom) {
    // Smoothing is left to the averaging below, so the large glyphs are drawn with hard edges.
    const QFont big = withStrategy(doubled(font), QFont::NoAntialias);
    const TextLayoutMetrics lm = textLayoutMetrics(big);
    // Headroom keeps the shifted form and any glyph taller than the layout ascent inside the image.
    const int pad = ((lm.height() / 4) + 1) & ~1;
    // Both sides are rounded up to even so that each small pixel has a full 2 x 2 block: an
    // advance of 21 gives (21 + 4 + 1) & ~1 = 26, hence 13 pixels.
    const int w2 = (QFontMetrics(big).horizontalAdvance(text) + 4 + 1) & ~1;
    // The pad is even as well, so its half is a whole headroom: a layout height of 30 gives (7 +
    // 1) & ~1 = 8, hence 4 pixels.
    const int h2 = (lm.height() + 2 + pad + 1) & ~1;
    QImage large(w2, h2, QImage::Format_ARGB32_Premultiplied);
    large.fill(Qt::transparent);
    {
        // The painter ends with this block, before the image's lines are read.
        QPainter p(&large);
        p.setFont(big);
        p.setPen(color);
        p.drawText(QPointF(shift, pad + shift + lm.ascent), text);
    }
    *headroom = pad / 2;
    QImage small(w2 / 2, h2 / 2, QImage::Format_ARGB32_Premultiplied);
    for (int j = 0; j < small.height(); ++j) {
        const QRgb* r0 = reinterpret_cast<const QRgb*>(large.constScanLine(2 * j));
        const QRgb* r1 = reinterpret_cast<const QRgb*>(large.constScanLine(2 * j + 1));
        QRgb* out = reinterpret_cast<QRgb*>(small.scanLine(j));
        for (int i = 0; i < small.width(); ++i) {
            const QRgb a = r0[2 * i], b = r0[2 * i + 1], c = r1[2 * i], d = r1[2 * i + 1];
            // Premultiplied channels can be averaged directly without dark fringes: two opaque
            // white and two clear pixels give 510 >> 2 = 127 in every channel, a half-transparent
            // white.
            out[i] = qRgba((qRed(a) + qRed(b) + qRed(c) + qRed(d)) >> 2,
                           (qGreen(a) + qGreen(b) + qGreen(c) + qGreen(d)) >> 2,
                           (qBlue(a) + qBlue(b) + qBlue(c) + qBlue(d)) >> 2,
                           (qAlpha(a) + qAlpha(b) + qAlpha(c) + qAlpha(d)) >> 2);
        }
    }
    return small;
}

}  // namespace

// Halves a double-size measure and goes up to the next whole number, even from an exact half: 20
// and 21 both give 11. The result is at least 1.
int smoothMeasure(int m2) {
    if (m2 <= 0) return 1;
    return (m2 - m2 % 2 + 2) / 2;
}

int smoothTextWidth(const QFont& font, const QString& text) {
    if (text.isEmpty()) return 1;
    return smoothMeasure(QFontMetrics(doubled(font)).horizontalAdvance(text));
}

int smoothTextHeight(const QFont& font, const QString& text) {
    if (text.isEmpty()) return 1;
    return smoothMeasure(layoutHeight(doubled(font)));
}

QSize smoothTextExtent(const QFont& font, const QString& text) {
    return {smoothTextWidth(font, text), smoothTextHeight(font, text)};
}

QString elideToWidth(const QFont& font, const QString& text, int width) {
    if (smoothTextWidth(font, text) <= width) return text;
    // Characters are dropped from the end until the rest fits together with the ellipsis. If not
    // even the ellipsis fits, it is returned alone and is wider than asked.
    const QString ellipsis = QString::fromUtf8("…");
    QString cut = text;
    while (!cut.isEmpty() && smoothTextWidth(font, cut + ellipsis) > width) cut.chop(1);
    // Trimming keeps a space from standing before the ellipsis when the cut falls between words.
    return cut.trimmed() + ellipsis;
}

int plainTextWidth(const QFont& font, const QString& text) {
    return QFontMetrics(font).horizontalAdvance(text);
}

int plainTextHeight(const QFont& font) {
    return layoutHeight(font);
}

void paintTextOnBitmap32(QImage& image, const QFont& font, const QColor& color, int x, int y,
                         const QString& text) {
    if (text.isEmpty() || image.isNull()) return;
    QPainter p(&image);
    p.setFont(font);
    p.setPen(color);
    paintTextAntialiased(p, x, y, text);
}

// Finds the ink by painting the text and looking for pixels that are not fully clear, so it agrees
// with what paintTextOnBitmap32 draws. The rectangle is relative to the point the text is drawn
// at, so ink two pixels left of it gives a left of -2. Text that leaves no ink, such as spaces,
// gives a null rectangle.
QRect paintedTextInk(const QFont& font, const QString& text) {
    if (text.isEmpty()) return {};
    const QFontMetrics m(font);
    // A margin of an em each way holds whatever reaches past the advance or the layout's cell.
    const int em = std::max(1, m.height());
    QImage img(m.horizontalAdvance(text) + 2 * em, layoutHeight(font) + 2 * em,
               QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    paintTextOnBitmap32(img, font, Qt::white, em, em, text);
    const int width = img.width(), height = img.height();
    int left = width, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (qAlpha(row[x]) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            // Rows are scanned downwards, so the first one with ink is the top and the last one
            // seen stays as the bottom.
            if (top < 0) top = y;
            bottom = y;
        }
    }
    if (top < 0) return {};
    return QRect(QPoint(left - em, top - em), QPoint(right - em, bottom - em));
}

void paintTextAntialiased(QPainter& p, int x, int y, const QString& text) {
    if (text.isEmpty()) return;
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(withStrategy(p.font(), QFont::PreferAntialias));
    // The ascent is read after the font is replaced, so it belongs to the font being drawn.
    p.drawText(QPointF(x, y + layoutAscent(p.font())), text);
    p.restore();
}

void paintTextSupersampled(QPainter& p, int x, int y, const QString& text) {
    if (text.isEmpty()) return;
    int headroom = 0;
    const QImage img = supersampledText(p.font(), p.pen().color(), text, 0, &headroom);
    // The image starts above the text's top by the headroom; subtracting it puts the text back at
    // y.
    p.drawImage(x, y - headroom, img);
}

void drawSmoothText(QPainter& p, int x, int y, std::optional<QColor> brush, const QString& text) {
    // Filled before the check for empty text, so an empty string still paints a box of 1 x 1.
    if (brush) p.fillRect(QRect(QPoint(x, y), smoothTextExtent(p.font(), text)), *brush);
    if (text.isEmpty()) return;
    int headroom = 0;
    // A shift of -2 at double size moves the text one pixel left and up after the reduction.
    const QImage img = supersampledText(p.font(), p.pen().color(), text, -2, &headroom);
    p.drawImage(x, y - headroom, img);
}

bool isSmoothQuality(int quality) {
    // Quality 1, negative values and those above 7 draw unsmoothed.
    return quality == 0 || (quality >= 2 && quality <= 7);
}

void paintText(QPainter& p, int x, int y, int quality, const QString& text) {
    if (text.isEmpty()) return;
    // Tested first because isSmoothQuality also accepts 0, which would then never be supersampled.
    if (quality == 0) {
        paintTextSupersampled(p, x, y, text);
    } else if (isSmoothQuality(quality)) {
        paintTextAntialiased(p, x, y, text);
    } else {
        p.save();
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setFont(withStrategy(p.font(), QFont::NoAntialias));
        p.drawText(QPointF(x, y + layoutAscent(p.font())), text);
        p.restore();
    }
}

}  // namespace kvr
