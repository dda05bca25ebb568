#pragma once
// Antialiased text on pictures and the "smooth" measures that agree with what is drawn.
//
// Text positions are the top-left corner of the text cell, as the layouts give them: the baseline
// lies layoutAscent() below it (fonts.h), so the accents of capitals stay inside the cell. Smooth
// measures take the text measured at twice the font size and halve it rounded up to the next whole
// pixel, plus one: that is the size of text drawn through 2 x 2 supersampling.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <string>

namespace kvr {

inline QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// (m2 - m2 mod 2 + 2) / 2 for a measure m2 taken at double size; 1 for an empty text.
int smoothMeasure(int doubleSizeMeasure);

int smoothTextWidth(const QFont& font, const QString& text);
int smoothTextHeight(const QFont& font, const QString& text);
QSize smoothTextExtent(const QFont& font, const QString& text);
// One renderer draws both the canvas and the 32-bit texts, so the 32-bit measures are the same.
inline int smoothTextWidth32(const QFont& f, const QString& t) {
    return smoothTextWidth(f, t);
}
inline int smoothTextHeight32(const QFont& f, const QString& t) {
    return smoothTextHeight(f, t);
}

// The text cut to fit `width` with "…" at its end; the whole text when it fits.
QString elideToWidth(const QFont& font, const QString& text, int width);

// Plain measures of the font as it is (no doubling).
int plainTextWidth(const QFont& font, const QString& text);
int plainTextHeight(const QFont& font);  // layoutHeight()

// Renders text antialiased into the image at (x, y), blended over its pixels.
void paintTextOnBitmap32(QImage& image, const QFont& font, const QColor& color, int x, int y,
                         const QString& text);

// Where paintTextOnBitmap32 puts the text's ink (every pixel it touches, however faint) when it
// draws it at (0, 0); an empty rectangle for a text without ink. Measured by drawing it: the
// font's outline box can run a column past what antialiasing paints.
QRect paintedTextInk(const QFont& font, const QString& text);

// Painter forms: they use the painter's font and pen colour.
void paintTextAntialiased(QPainter& p, int x, int y, const QString& text);
// 2 x 2 supersampling by hand: drawn unsmoothed at double size, averaged down; transparent.
void paintTextSupersampled(QPainter& p, int x, int y, const QString& text);
// The same supersampling shifted by (-1, -1); a brush colour fills the text's background.
void drawSmoothText(QPainter& p, int x, int y, std::optional<QColor> brush, const QString& text);

// Quality 0 supersamples, 2..7 antialias, 1 and above 7 draw plain (unsmoothed) text.
bool isSmoothQuality(int quality);
void paintText(QPainter& p, int x, int y, int quality, const QString& text);

}  // namespace kvr
