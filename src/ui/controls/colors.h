#pragma once
// Colours of the interface. Values are written 0x00BBGGRR (blue in the high byte), the way the
// screens and data describe them; bgr() turns one into a QColor.
#include <QColor>
#include <cstdint>

namespace kvr {

inline QColor bgr(uint32_t c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
inline uint32_t toBgr(const QColor& c) {
    return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

// The palette.
inline constexpr uint32_t kBaseBlue = 0xB45900;
inline constexpr uint32_t kHoverBlue = 0xDA7008;
inline constexpr uint32_t outlineColor = 0xE8A96A;
inline constexpr uint32_t kMarkedRow = 0xD76B00;
inline constexpr uint32_t kGridLine = 0x602F00;
inline constexpr uint32_t kGreySeparator = 0x989898;
inline constexpr uint32_t kDisabledText = 0xAAAAAA;
inline constexpr uint32_t kGreyRow = 0x808080;
inline constexpr uint32_t kHighlightYellow = 0x84FFFF;
inline constexpr uint32_t kWhite = 0xFFFFFF;
inline constexpr uint32_t kBlack = 0x000000;
inline constexpr uint32_t kSilver = 0xC0C0C0;
inline constexpr uint32_t kDarkRed = 0x0A0859;  // red style of buttons (derby matches)

// White on dark backgrounds, black on light ones (R + G + B below 380 counts as dark).
uint32_t contrastTextColor(uint32_t color);

// Hue, luminance and saturation on the 0..240 scale; grey has hue 160 and saturation 0.
struct Hls {
    int hue = 0;
    int luminance = 0;
    int saturation = 0;
    bool operator==(const Hls&) const = default;
};
Hls rgbToHls(uint32_t color);
uint32_t hlsToRgb(const Hls& hls);

// Scales the luminance by percent / 100, keeping hue and saturation.
uint32_t adjustLuminance(uint32_t color, int percent);

}  // namespace kvr
