#pragma once
// Fonts of the interface. The screens ask for "Tahoma", "Arial" and "Arial Narrow", the history pages
// for "Times New Roman" and "Courier New"; installFonts() loads free look-alikes and maps those
// names onto them. Call it once after QApplication exists.
#include <QFont>
#include <QString>

namespace kvr {

void installFonts();

// Pixels per point at the 96 dpi the screen layouts assume.
int pointsToPixels(int points);

// A font given the Windows way: height < 0 is the character height in pixels, height > 0 the cell
// height (layoutHeight()). Antialiasing is requested; charset 238 needs nothing in Qt (Unicode).
QFont makeFont(const QString& family, int height, bool bold = false);
inline QFont tahoma(int height, bool bold = false) {
    return makeFont("Tahoma", height, bold);
}

// The vertical measures texts are laid out with. The ascent reaches at least the top of the accents
// of the Czech capitals, which some faces draw above their own ascent (the Tahoma installed here by
// a quarter of an em); the descent holds the descenders. A text's baseline lies `ascent` below the
// top of its cell and the cell is `height()` tall. Cached per font: cheap enough for every frame.
struct TextLayoutMetrics {
    int ascent = 0;
    int descent = 0;
    int height() const { return ascent + descent; }
};
TextLayoutMetrics textLayoutMetrics(const QFont& font);
inline int layoutAscent(const QFont& font) {
    return textLayoutMetrics(font).ascent;
}
inline int layoutHeight(const QFont& font) {
    return textLayoutMetrics(font).height();
}

// Sets the size in points (at 96 dpi), keeping everything else.
void setPointSize(QFont& font, int points);
int pointSizeOf(const QFont& font);

// Shrinking loops stop here: a text that does not fit at this size is drawn clipped.
inline constexpr int kMinFontPoints = 5;
inline constexpr int kMinFontPixels = 6;

}  // namespace kvr
