/*
 * Converts colours to hue, luminance and saturation and back, so that a colour can be made lighter
 * or darker. adjustLuminance runs the whole path: split into channels, convert, scale, convert
 * back and pack. Each step rounds to whole numbers, so a round trip may differ slightly from the
 * start.
 */
#include "ui/controls/colors.h"

#include <algorithm>
#include <cmath>

namespace kvr {

namespace {

constexpr double kHlsMax = 240;
constexpr double kRgbMax = 255;
constexpr int kUndefinedHue = 160;  // HLSMAX * 2 / 3

// In the default rounding mode a half goes to the even neighbour: 120.5 gives 120, 255.5 gives
// 256.
int roundHalfEven(double v) {
    return int(std::nearbyint(v));
}

int red(uint32_t c) {
    return c & 0xFF;
}
int green(uint32_t c) {
    return (c >> 8) & 0xFF;
}
int blue(uint32_t c) {
    return (c >> 16) & 0xFF;
}

int clampColorChannel(int v) {
    return std::clamp(v, 0, 255);
}

uint32_t packRgb(int r, int g, int b) {
    // Clamping comes before the shifts, or a channel of 256 would spill into its neighbour's bits.
    return uint32_t(clampColorChannel(r)) | (uint32_t(clampColorChannel(g)) << 8) |
           (uint32_t(clampColorChannel(b)) << 16);
}

// The hue is wrapped only once, so it must lie within one turn of the range. The result climbs
// from n1 to n2 up to 40, stays until 120, falls until 160 and then rests at n1.
int hueToRgb(int n1, int n2, int hue) {
    if (hue < 0) hue += int(kHlsMax);
    if (hue > kHlsMax) hue -= int(kHlsMax);
    if (hue < kHlsMax / 6) return roundHalfEven(n1 + ((n2 - n1) * hue + kHlsMax / 12) / (kHlsMax / 6));
    if (hue < kHlsMax / 2) return n2;
    if (hue < kHlsMax * 2 / 3)
        return roundHalfEven(n1 + ((n2 - n1) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6));
    return n1;
}

}  // namespace

uint32_t contrastTextColor(uint32_t color) {
    return red(color) + green(color) + blue(color) < 380 ? kWhite : kBlack;
}

Hls rgbToHls(uint32_t color) {
    const int r = red(color), g = green(color), b = blue(color);
    const int cMax = std::max({r, g, b});
    const int cMin = std::min({r, g, b});
    Hls out;
    out.luminance = roundHalfEven(((cMax + cMin) * kHlsMax + kRgbMax) / (2 * kRgbMax));
    // Grey must leave here, because its span of 0 is a divisor below.
    if (cMax == cMin) {
        out.saturation = 0;
        out.hue = kUndefinedHue;
        return out;
    }
    const double span = cMax - cMin;
    if (out.luminance <= kHlsMax / 2)
        out.saturation = roundHalfEven((span * kHlsMax + (cMax + cMin) / 2.0) / (cMax + cMin));
    else
        out.saturation =
            roundHalfEven((span * kHlsMax + (2 * kRgbMax - cMax - cMin) / 2.0) / (2 * kRgbMax - cMax - cMin));
    // Pure red gives deltas 0, 40 and 40, hence hue 0, with luminance 120 and saturation 240.
    const int rDelta = roundHalfEven(((cMax - r) * (kHlsMax / 6) + span / 2) / span);
    const int gDelta = roundHalfEven(((cMax - g) * (kHlsMax / 6) + span / 2) / span);
    const int bDelta = roundHalfEven(((cMax - b) * (kHlsMax / 6) + span / 2) / span);
    int hue;
    if (r == cMax)
        hue = bDelta - gDelta;
    else if (g == cMax)
        hue = int(kHlsMax / 3) + rDelta - bDelta;
    else
        hue = int(kHlsMax * 2 / 3) + gDelta - rDelta;
    // Magenta (red and blue 255) gives 0 - 40 = -40, which wraps to 200.
    if (hue < 0) hue += int(kHlsMax);
    if (hue > kHlsMax) hue -= int(kHlsMax);
    out.hue = hue;
    return out;
}

uint32_t hlsToRgb(const Hls& hls) {
    const int hue = hls.hue, lum = hls.luminance, sat = hls.saturation;
    if (sat == 0) {
        const int v = roundHalfEven(lum * kRgbMax / kHlsMax);
        return packRgb(v, v, v);
    }
    int magic2;
    if (lum <= kHlsMax / 2)
        magic2 = roundHalfEven((lum * (kHlsMax + sat) + kHlsMax / 2) / kHlsMax);
    else
        magic2 = lum + sat - roundHalfEven((double(lum) * sat + kHlsMax / 2) / kHlsMax);
    // magic2 is the highest channel and magic1 the lowest, evenly spaced around the luminance.
    // Pure red has 240 and 0; its red channel comes out as 256 and packRgb cuts it to 255.
    const int magic1 = 2 * lum - magic2;
    const int r =
        roundHalfEven((hueToRgb(magic1, magic2, hue + int(kHlsMax / 3)) * kRgbMax + kHlsMax / 2) / kHlsMax);
    const int g = roundHalfEven((hueToRgb(magic1, magic2, hue) * kRgbMax + kHlsMax / 2) / kHlsMax);
    const int b =
        roundHalfEven((hueToRgb(magic1, magic2, hue - int(kHlsMax / 3)) * kRgbMax + kHlsMax / 2) / kHlsMax);
    return packRgb(r, g, b);
}

uint32_t adjustLuminance(uint32_t color, int percent) {
    Hls hls = rgbToHls(color);
    // The product is taken in 64 bits against overflow. A result above 240 is not capped here;
    // only the finished channels are.
    hls.luminance = int(int64_t(hls.luminance) * percent / 100);
    return hlsToRgb(hls);
}

}  // namespace kvr
