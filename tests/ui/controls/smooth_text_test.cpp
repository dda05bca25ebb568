/*
 * Exercises the text, font and colour helpers behind the controls: turning font heights into pixel
 * sizes, measuring and painting text with and without smoothing, converting colours held as
 * blue-green-red integers, and splitting strings. The measuring and colour tests compare returned
 * numbers, while the painting tests draw into an off-screen QImage and read its pixels back. The
 * quality test gets its pixel counts from inkOf, which renders one fixed text. No test passes
 * state to another through variables here.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include "ui/controls/colors.h"
#include "ui/controls/fonts.h"
#include "ui/controls/smooth_text.h"
#include "ui/controls/text_split.h"

namespace kvr::test {

TEST(Fonts, TahomaAndArialResolveToInstalledFaces) {
    installFonts();
    // QFontInfo reports the face that was really matched, while QFont::family would only echo the
    // requested name. That is how Arial can show up as Liberation Sans below.
    EXPECT_EQ(QFontInfo(tahoma(-16)).family(), "Tahoma");
    EXPECT_TRUE(QFontInfo(tahoma(-16, true)).bold());
    EXPECT_EQ(QFontInfo(QFont("Arial")).family(), "Liberation Sans");
    EXPECT_TRUE(QFontInfo(QFont("Arial Narrow")).family().startsWith("Liberation Sans"));
}

TEST(Fonts, HeightsFollowTheWindowsConvention) {
    // A negative height is the pixel size itself. The point sizes fit points * 96 / 72 rounded to
    // nearest: 11 gives 14.67, so 15, and 8 gives 10.67, so 11.
    EXPECT_EQ(tahoma(-15).pixelSize(), 15);
    EXPECT_EQ(pointsToPixels(11), 15);
    EXPECT_EQ(pointsToPixels(12), 16);
    EXPECT_EQ(pointsToPixels(8), 11);
    // A positive height is the cell the text routines lay out (accents to descenders), whatever the
    // face's proportions: a 16-pixel cell holds a 13-pixel Tahoma.
    EXPECT_EQ(tahoma(16).pixelSize(), 13);
    EXPECT_EQ(layoutHeight(tahoma(16)), 16);
    EXPECT_EQ(tahoma(25, true).pixelSize(), 21);
}

TEST(SmoothText, MeasureRoundsTheDoubleSizeUp) {
    // Each expected value equals m2 / 2 + 1 in integer division, so even sizes gain a pixel too:
    // 40 gives 21 rather than 20, and 0 gives 1.
    const struct { int m2, expected; } cases[] = {{41, 21}, {40, 21}, {0, 1}, {1, 1}, {2, 2}, {39, 20}};
    for (const auto& c : cases) EXPECT_EQ(smoothMeasure(c.m2), c.expected) << c.m2;
}

TEST(SmoothText, MetricsOfTexts) {
    const QFont f = tahoma(-16, true);
    // Empty text still measures one pixel, in line with smoothMeasure(0) being 1.
    EXPECT_EQ(smoothTextWidth(f, ""), 1);
    EXPECT_EQ(smoothTextExtent(f, ""), QSize(1, 1));
    const int w = smoothTextWidth(f, "Kelvora");
    EXPECT_GT(w, 40);
    EXPECT_NEAR(w, plainTextWidth(f, "Kelvora"), 3);
    EXPECT_LT(smoothTextWidth(f, "Kel"), w);
}

namespace {

// Draws white text on black with one quality and counts full and partial pixels.
std::pair<int, int> inkOf(int quality) {
    QImage img(120, 30, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setFont(tahoma(-16));
    p.setPen(Qt::white);
    paintText(p, 2, 2, quality, "Hráč 12");
    p.end();
    int full = 0, partial = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // White on black makes one channel enough: 255 is a fully covered pixel, 1 to 254 a
            // smoothed edge.
            const int v = qRed(img.pixel(x, y));
            if (v == 255)
                ++full;
            else if (v > 0)
                ++partial;
        }
    return {full, partial};
}

}  // namespace

TEST(SmoothText, QualityCodesChooseTheRenderer) {
    EXPECT_TRUE(isSmoothQuality(0));
    EXPECT_FALSE(isSmoothQuality(1));
    for (int q = 2; q <= 7; ++q) EXPECT_TRUE(isSmoothQuality(q));
    EXPECT_FALSE(isSmoothQuality(8));

    const auto plain = inkOf(1);
    EXPECT_GT(plain.first, 20);
    EXPECT_EQ(plain.second, 0) << "quality 1 is not smoothed";
    for (int q : {0, 3, 6}) {
        const auto smooth = inkOf(q);
        EXPECT_GT(smooth.second, 20) << "quality " << q << " is antialiased";
    }
}

TEST(SmoothText, TextOnBitmapTakesTheColourAndStaysInside) {
    QImage img(60, 24, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    paintTextOnBitmap32(img, tahoma(-15, true), bgr(kHighlightYellow), 0, 0, "ABC");
    bool yellow = false;
    for (int y = 0; y < img.height() && !yellow; ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y).alpha() == 255 && toBgr(img.pixelColor(x, y)) == kHighlightYellow)
                yellow = true;
    EXPECT_TRUE(yellow);
    paintTextOnBitmap32(img, tahoma(-15), Qt::white, 0, 0, "");  // nothing to draw, no failure
}

TEST(SmoothText, DrawSmoothTextFillsTheBrush) {
    QImage img(80, 30, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setFont(tahoma(-14));
    p.setPen(Qt::white);
    drawSmoothText(p, 5, 5, bgr(0x008000), "ab");
    p.end();
    // The corner of the text's box shows the brush, and the second point lies beyond the box, so
    // it keeps the black ground.
    EXPECT_EQ(toBgr(img.pixelColor(5, 5)), 0x008000u);
    EXPECT_EQ(toBgr(img.pixelColor(70, 25)), 0x000000u);
}

TEST(Colors, BgrValuesAreBlueGreenRed) {
    EXPECT_EQ(bgr(0xB45900), QColor(0x00, 0x59, 0xB4));
    EXPECT_EQ(toBgr(QColor(0x08, 0x70, 0xDA)), 0xDA7008u);
}

TEST(Colors, ContrastTextColor) {
    // The numbers beside the cases are the sums of the three channels, such as 126 + 127 + 127 =
    // 380, the lowest sum here that gets black text.
    const struct {
        uint32_t color, expected;
    } cases[] = {
        {0x7F7F7F, kBlack},  // 381
        {0x7E7F7F, kBlack},  // 380
        {0x7E7E7F, kWhite},  // 379
        {0x000000, kWhite}, {0xFFFFFF, kBlack},
    };
    for (const auto& c : cases) EXPECT_EQ(contrastTextColor(c.color), c.expected) << std::hex << c.color;
}

TEST(Colors, RgbHlsConversion) {
    // The fields are hue, luminance and saturation on a scale of 240. Greys have no hue of their
    // own and get 160, the same as blue, so only saturation 0 tells them apart.
    EXPECT_EQ(rgbToHls(0xFFFFFF), (Hls{160, 240, 0}));
    EXPECT_EQ(rgbToHls(0x000000), (Hls{160, 0, 0}));
    EXPECT_EQ(rgbToHls(0x0000FF), (Hls{0, 120, 240}));    // red
    EXPECT_EQ(rgbToHls(0x00FF00), (Hls{80, 120, 240}));   // green
    EXPECT_EQ(rgbToHls(0xFF0000), (Hls{160, 120, 240}));  // blue
    for (uint32_t c : {0xB45900u, 0xDA7008u, 0xE8A96Au, 0x84FFFFu, 0x602F00u, 0x0000FFu}) {
        // The round trip is not exact, since whole steps of 240 are coarser than the 255 of a
        // channel.
        const uint32_t back = hlsToRgb(rgbToHls(c));
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(int((back >> shift) & 0xFF), int((c >> shift) & 0xFF), 4) << std::hex << c;
    }
}

TEST(Colors, AdjustLuminance) {
    // Luminance 120 of 240 with no saturation: 120 * 255 / 240 = 127.5, rounded to even.
    EXPECT_EQ(adjustLuminance(0xFFFFFF, 50), 0x808080u);
    // Even 100 percent goes through the conversion, so the result is compared with the round trip
    // and not with the input colour.
    EXPECT_EQ(adjustLuminance(0xB45900, 100), hlsToRgb(rgbToHls(0xB45900)));
    EXPECT_EQ(adjustLuminance(0xB45900, 0), 0u);
    // Brighter than white stays white instead of overflowing a channel.
    EXPECT_EQ(adjustLuminance(0xDDDDDD, 200), 0xFFFFFFu);
}

TEST(TextSplit, SplitString) {
    using V = std::vector<std::string>;
    // The result has one field more than there are separators, so empty text gives one empty field
    // and a trailing separator adds one.
    EXPECT_EQ(splitString("", ' '), V{""});
    EXPECT_EQ(splitString("abc", ' '), V{"abc"});
    EXPECT_EQ(splitString("a;b;", ';'), (V{"a", "b", ""}));
    EXPECT_EQ(splitString(";;", ';'), (V{"", "", ""}));
    EXPECT_EQ(splitString("Žlutý kůň", ' '), (V{"Žlutý", "kůň"}));
}

TEST(TextSplit, IsNotInList) {
    EXPECT_TRUE(isNotInList(3, {}));
    EXPECT_TRUE(isNotInList(3, {1, 2}));
    EXPECT_FALSE(isNotInList(2, {1, 2}));
}

}  // namespace kvr::test
