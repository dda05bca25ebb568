#pragma once
// Fonts of the interface. The screens ask for "Tahoma", "Arial" and "Arial Narrow"; installFonts()
// loads free look-alikes and maps those names onto them. Call it once after QApplication exists.
#include <QFont>
#include <QString>

namespace kvr {

void installFonts();

// Pixels per point at the 96 dpi the screen layouts assume.
int pointsToPixels(int points);

// A font given the Windows way: height < 0 is the character height in pixels, height > 0 the cell
// height (ascent + descent). Antialiasing is requested; charset 238 needs nothing in Qt (Unicode).
QFont makeFont(const QString& family, int height, bool bold = false);
inline QFont tahoma(int height, bool bold = false) {
    return makeFont("Tahoma", height, bold);
}

// Sets the size in points (at 96 dpi), keeping everything else.
void setPointSize(QFont& font, int points);
int pointSizeOf(const QFont& font);

// Shrinking loops stop here: a text that does not fit at this size is drawn clipped.
inline constexpr int kMinFontPoints = 5;
inline constexpr int kMinFontPixels = 6;

}  // namespace kvr
