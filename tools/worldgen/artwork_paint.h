#pragma once
// Drawing helpers shared by the artwork painters: the interface palette, image encoding and a few shapes
// (shields, shirts, flags) that several pictures reuse.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdint>
#include <string>
#include <vector>

#include "sample_world.h"

namespace kvr::worldgen::art {

// Interface palette (RGB).
inline const QColor kBase{0x00, 0x59, 0xB4};     // buttons, hover rows
inline const QColor kHover{0x08, 0x70, 0xDA};    // hover and selection
inline const QColor kOutline{0x6A, 0xA9, 0xE8};  // frames
inline const QColor kDeep{0x00, 0x38, 0x71};     // title bars, caption boxes
inline const QColor kForm{0x00, 0x4E, 0x9B};     // form colour behind backgrounds
inline const QColor kNight{0x00, 0x1E, 0x40};    // darkest background tone
inline const QColor kGrey{0x98, 0x98, 0x98};
inline const QColor kYellow{0xFF, 0xFF, 0x84};
inline const QColor kDerbyDeep{0x7C, 0x0F, 0x10};
inline const QColor kDerby{0xB0, 0x1A, 0x22};
inline const QColor kGrassDark{0x2E, 0x7D, 0x32};
inline const QColor kGrassLight{0x38, 0x8E, 0x3C};

QColor rgb(uint32_t rrggbb);
QColor mix(const QColor& a, const QColor& b, double t);  // t = 0 gives a
QColor contrastOn(const QColor& c);                      // white or near-black text colour
double luminance(const QColor& c);

QImage newImage(int w, int h, const QColor& fill = Qt::transparent);

std::string encodePng(const QImage& img);
std::string encodeJpeg(const QImage& img, int quality = 88);
// GIF89a with LZW; frames share one size; the palette is built from the frames' colours (at most 255
// of them plus transparency, otherwise colours are reduced to a 6x7x6 cube). delayCs is per frame.
std::string encodeGif(const std::vector<QImage>& frames, int delayCs);

// Text: the bold sans face loaded from the system fonts (deterministic), sized by pixel height.
QFont boldFont(double pixelHeight);
QFont plainFont(double pixelHeight);
// Draws text centred in rect as a filled outline path, optionally with a soft shadow offset.
void drawCentredText(QPainter& p, const QRectF& rect, const QString& text, const QFont& font,
                     const QColor& colour);
// Largest pixel height at which text fits the rect's width.
double fitFontHeight(const QString& text, double maxHeight, double maxWidth, bool bold = true);

// Deterministic hash of a text (FNV-1a), for picking designs.
uint32_t hashText(const std::string& s);

// Background helpers.
void fillVerticalGradient(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom);
void drawVignette(QPainter& p, const QRectF& r, int alpha);
// Soft diagonal light beams and a faint pattern; seed picks the variation.
void drawCalmTexture(QPainter& p, const QRectF& r, uint32_t seed, const QColor& tint);

// Shapes.
QPainterPath shieldPath(const QRectF& r, int style);
QPainterPath shirtPath(const QRectF& r);  // a shirt filling r (60x60 design scaled)
void drawBall(QPainter& p, const QPointF& centre, double radius);
void drawStar(QPainter& p, const QPointF& centre, double outer, double inner, const QColor& c);
void drawTrophy(QPainter& p, const QRectF& r, const QColor& metal, const QColor& accent);

// World pictures.
enum class KitStyle { Plain, Stripes, Hoops, Sash, Halves, Sleeves };
QImage drawKit(int size, const QColor& body, const QColor& trim, KitStyle style);
QImage drawCrest(int size, const std::string& initials, const QColor& c1, const QColor& c2, int style);
QImage drawFlag(int w, int h, FlagPattern pattern, const std::vector<uint32_t>& colours);
// The association's crest: the country's flag in a circle over the association's letters.
QImage associationCrest(int size, const SampleCountry& c);
QImage drawStadium(int w, int h, const QColor& c1, const QColor& c2, uint32_t seed, const QString& caption);

// Kit colours the game's kit sampler reads correctly: pure white and pure black are skipped by it, and
// (49, 49, 49) is the outline colour.
QColor kitSafe(const QColor& c);

}  // namespace kvr::worldgen::art
