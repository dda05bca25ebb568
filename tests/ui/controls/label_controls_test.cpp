#include <gtest/gtest.h>

#include <QSignalSpy>

#include "support/dark_host.h"
#include "support/gui_input.h"
#include "ui/controls/colors.h"
#include "ui/controls/fonts.h"
#include "ui/controls/link_label.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/smooth_text.h"

namespace kvr::test {

namespace {

using Host = DarkHost;

}  // namespace

TEST(MenuButton, DefaultsAndFrameRings) {
    Host host;
    TMenuButton b(&host.widget);
    EXPECT_EQ(b.size(), QSize(200, 38));
    EXPECT_EQ(b.caption(), "TEST");
    EXPECT_EQ(b.font().pixelSize(), 16);
    EXPECT_TRUE(b.font().bold());
    EXPECT_EQ(b.cursor().shape(), Qt::PointingHandCursor);

    // Wide frame: black, grey, white, grey, dark ring, face from inset 6.
    const QImage wide = b.renderLook({90, 38}, false, false);
    const uint32_t ringsWide[] = {kBlack, 0xA2A2A2, kWhite, kWhite, 0xA2A2A2, 0x392D2C, kBaseBlue};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(pixelAt(wide, i, 19), ringsWide[i]) << "inset " << i;
    // Narrow frame: one white ring, grey at inset 2, face from inset 4.
    const QImage narrow = b.renderLook({89, 38}, false, false);
    const uint32_t ringsNarrow[] = {kBlack, kWhite, 0xA2A2A2, 0x392D2C, kBaseBlue};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(pixelAt(narrow, i, 19), ringsNarrow[i]) << "inset " << i;
    // The corners are cut: outside the shape stays transparent.
    EXPECT_EQ(wide.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(wide.pixelColor(1, 0).alpha(), 0);
    EXPECT_EQ(wide.pixelColor(2, 0).alpha(), 255);
}

TEST(MenuButton, HoverAndSelectedLooks) {
    Host host;
    TMenuButton b(&host.widget);
    b.show();
    EXPECT_EQ(pixelAt(grabImage(&b), 8, 19), kBaseBlue);
    sendEnter(&b);
    EXPECT_TRUE(b.isHovering());
    EXPECT_EQ(pixelAt(grabImage(&b), 8, 19), kHoverBlue);
    sendLeave(&b);
    EXPECT_EQ(pixelAt(grabImage(&b), 8, 19), kBaseBlue);

    b.select();
    EXPECT_TRUE(b.isSelected());
    const QImage selected = grabImage(&b);
    EXPECT_EQ(pixelAt(selected, 8, 19), kWhite);
    EXPECT_EQ(pixelAt(selected, 5, 19), kSilver);
    sendEnter(&b);
    EXPECT_EQ(grabImage(&b), selected) << "the selected look ignores the mouse";
    b.deselect();
    EXPECT_EQ(pixelAt(grabImage(&b), 8, 19), kHoverBlue);

    b.redStyle = true;
    b.invalidateCache();
    EXPECT_EQ(pixelAt(grabImage(&b), 8, 19), 0x0000FFu);
    sendLeave(&b);
    EXPECT_EQ(pixelAt(grabImage(&b), 8, 19), kDarkRed);
}

TEST(MenuButton, PressGrowsByOnePixelAndClicks) {
    Host host;
    TMenuButton b(&host.widget);
    b.show();
    QSignalSpy clicks(&b, &TLabelBase::clicked);
    sendEnter(&b);
    sendPress(&b, {50, 10});
    EXPECT_TRUE(b.isPressed());
    EXPECT_EQ(b.height(), 39);
    const QImage pressed = grabImage(&b);
    EXPECT_EQ(pixelAt(pressed, 8, 0), kBlack) << "the look is drawn one pixel lower";
    EXPECT_EQ(pixelAt(pressed, 8, 20), kHoverBlue);
    sendRelease(&b, {50, 10});
    EXPECT_EQ(b.height(), 38);
    EXPECT_EQ(clicks.count(), 1);

    // Released outside after the mouse left: the height comes back, no click.
    sendPress(&b, {50, 10});
    EXPECT_EQ(b.height(), 39);
    sendLeave(&b);
    EXPECT_EQ(b.height(), 38);
    sendRelease(&b, {500, 10});
    EXPECT_EQ(clicks.count(), 1);

    // Without the offset nothing moves; the right button does nothing at all.
    b.pressOffset = false;
    sendEnter(&b);
    sendPress(&b, {50, 10});
    EXPECT_EQ(b.height(), 38);
    sendRelease(&b, {50, 10});
    EXPECT_EQ(clicks.count(), 2);
    sendPress(&b, {50, 10}, Qt::RightButton);
    EXPECT_FALSE(b.isPressed());
    sendRelease(&b, {50, 10}, Qt::RightButton);
    EXPECT_EQ(clicks.count(), 2);
}

TEST(MenuButton, LongCaptionShrinksToFit) {
    Host host;
    TMenuButton b(&host.widget);
    b.resize(120, 38);
    b.setCaption(QString("Svěřit asistentovi všechno"));
    const QImage look = b.renderLook(b.size(), false, false);
    // The text stays inside the face: the frame rings at the sides keep their colours.
    for (int y = 8; y < 30; ++y) {
        EXPECT_EQ(pixelAt(look, 5, y), 0x392D2Cu) << y;
        EXPECT_EQ(pixelAt(look, 114, y), 0x392D2Cu) << y;
    }
    // A caption that cannot fit at any size stops at the smallest font instead of looping.
    b.resize(12, 38);
    b.setCaption(QString("Nekonečně dlouhý nápis"));
    b.renderLook(b.size(), false, false);
}

TEST(SmoothLabel, WrapsGreedilyAndBreaksAWordWiderThanTheLabel) {
    Host host;
    TSmoothLabel l(&host.widget);
    l.setFont(tahoma(-16, true));
    l.resize(120, 100);
    l.setWordWrap(true);
    l.setCaption(QString("a b c"));
    EXPECT_EQ(l.getLineCount(), 1);
    l.setCaption(QString("Mimořádně dlouhéslovobezmezery a b"));
    auto layout = l.layout();
    ASSERT_GE(layout.lines.size(), 3);
    EXPECT_EQ(layout.lines[0], "Mimořádně");
    EXPECT_EQ(layout.ys[1] - layout.ys[0], 16 + 16 / 2 + 1);
    // The long word is cut into pieces that fit; the words after it follow on its last piece's line.
    QString joined;
    for (int i = 1; i < layout.lines.size(); ++i) {
        EXPECT_LE(smoothTextWidth32(layout.font, layout.lines[i]), 120) << layout.lines[i].toStdString();
        joined += layout.lines[i];
    }
    EXPECT_TRUE(joined.startsWith("dlouhéslovobezmezery")) << joined.toStdString();
    EXPECT_TRUE(layout.lines.back().endsWith("a b")) << layout.lines.back().toStdString();

    // A path breaks after a slash; a line break in the caption starts a new line.
    l.setCaption(QString("/home/hrac/Dokumenty/KVR/savegames/quicksave.svc\nDalší"));
    layout = l.layout();
    ASSERT_GE(layout.lines.size(), 3);
    EXPECT_TRUE(layout.lines[0].endsWith('/')) << layout.lines[0].toStdString();
    EXPECT_EQ(layout.lines.back(), "Další");
    for (const QString& line : layout.lines) EXPECT_LE(smoothTextWidth32(layout.font, line), 120);
}

TEST(SmoothLabel, ShrinkToFitSpreadsTheSpareHeight) {
    Host host;
    TSmoothLabel l(&host.widget);
    l.setFont(tahoma(-19, true));
    l.resize(110, 100);
    l.setWordWrap(true);
    l.shrinkToFit = true;
    l.setCaption(QString("jedna dva tři čtyři pět šest sedm osm devět deset"));
    const int before = l.getLineCount();
    ASSERT_GE(before, 4);
    const auto layout = l.layout();
    const int h = layout.font.pixelSize();
    const int n = int(layout.lines.size());
    EXPECT_LT(h, 19);
    EXPECT_LE((h + h / 2 + 1) * n, 100);
    // The spare height goes into the gaps: the last line's cell ends at the bottom.
    const int cell = layoutHeight(layout.font);
    EXPECT_EQ(layout.ys[1] - layout.ys[0], (100 - cell) / (n - 1));
    EXPECT_EQ(layout.ys.front(), 0);
    EXPECT_LE(layout.ys.back() + cell, 100);
    EXPECT_GE(layout.ys.back() + cell, 100 - (n - 1));

    // A text that cannot fit stops at the smallest font.
    l.resize(20, 8);
    l.setCaption(QString("a b c d e f g h i j k l m n o p"));
    EXPECT_EQ(l.layout().font.pixelSize(), kMinFontPixels);
}

TEST(SmoothLabel, CachesUntilCaptionOrSizeChangesAndDrawsRichTextAsText) {
    Host host;
    TSmoothLabel l(&host.widget);
    l.setFont(tahoma(-20, true));
    l.resize(200, 30);
    l.setCaption(QString("<b>Kdo</b>"));
    l.show();
    const QImage first = grabImage(&l);
    EXPECT_TRUE(l.isCached());
    // The markup characters are drawn: the text is wider than "Kdo" would be.
    int rightmostInk = 0;
    for (int x = 0; x < first.width(); ++x)
        for (int y = 0; y < first.height(); ++y)
            if (qRed(first.pixel(x, y)) > 128) rightmostInk = std::max(rightmostInk, x);
    EXPECT_GT(rightmostInk, smoothTextWidth(l.font(), "Kdo") + 10);

    l.setCaption(QString("Jiný"));
    EXPECT_NE(grabImage(&l), first);
    l.invalidateCache();
    EXPECT_FALSE(l.isCached());
}

TEST(SmoothLabel, AutoSizeKeepsTheRightEdgeOfARightAlignedLabel) {
    Host host;
    TSmoothLabel l(&host.widget);
    l.setFont(tahoma(-20, true));
    l.setGeometry(100, 10, 200, 40);
    l.setAlignment(TAlignment::RightJustify);
    l.setAutoSize(true);
    l.setCaption(QString("Stadion"));
    EXPECT_EQ(l.size(), smoothTextExtent(l.font(), "Stadion"));
    EXPECT_EQ(l.geometry().right(), 299);
    l.setAlignment(TAlignment::LeftJustify);
    l.setCaption(QString("Stadion Kelvín"));
    EXPECT_EQ(l.x(), 300 - smoothTextWidth(l.font(), "Stadion"));
}

// A one-line label keeps the whole text cell of its font however low the screen made it (the round
// results' heading: 30 pixels for a 27-pixel bold font cut the descenders), and a text too long for
// it ends with "…" instead of a cut letter.
TEST(SmoothLabel, OneLineFitsItsFontsCellAndElidesWhatDoesNotFit) {
    TSmoothLabel l;
    l.setFont(tahoma(-27, true));
    l.setGeometry(0, 0, 600, 30);
    l.show();
    EXPECT_GE(l.height(), layoutHeight(l.font()));
    l.setCaption(QString("TURNAJ"));
    EXPECT_EQ(l.layout().lines, QStringList{"TURNAJ"});

    l.setGeometry(0, 0, 90, 60);
    l.setCaption(QString::fromUtf8("Mezinárodní turnaj mládeže"));
    const QString shown = l.layout().lines.at(0);
    EXPECT_TRUE(shown.endsWith(QString::fromUtf8("…"))) << shown.toStdString();
    EXPECT_LE(smoothTextWidth(l.font(), shown), 90);
    // An auto-sized label grows to its whole text instead.
    l.setAutoSize(true);
    EXPECT_EQ(l.layout().lines.at(0), QString::fromUtf8("Mezinárodní turnaj mládeže"));
}

TEST(Link, UnderlinesUnderTheMouseAndKeepsBothLooks) {
    Host host;
    TLink link(&host.widget);
    link.setFont(tahoma(-16, true));
    link.setAutoSize(true);
    link.setCaption(QString("Soupiska"));
    link.show();
    QSignalSpy clicks(&link, &TLabelBase::clicked);
    const QImage normal = grabImage(&link);
    sendEnter(&link);
    EXPECT_TRUE(link.isHovering());
    const QImage hover = grabImage(&link);
    EXPECT_NE(hover, normal);
    EXPECT_TRUE(link.hasNormalLook());
    EXPECT_TRUE(link.hasHoverLook());
    sendLeave(&link);
    EXPECT_EQ(grabImage(&link), normal);
    sendClick(&link, {3, 3});
    EXPECT_EQ(clicks.count(), 1);
    link.setCaption(QString("Taktika"));
    grabImage(&link);
    EXPECT_FALSE(link.hasHoverLook()) << "a new caption drops the old looks";
}

TEST(Link, PassiveAndDisabledLinks) {
    Host host;
    TLink passive(&host.widget);
    passive.setFont(tahoma(-16, true));
    passive.setAutoSize(true);
    passive.setCaption(QString("Pasivní"));
    passive.passive = true;
    passive.show();
    const QImage before = grabImage(&passive);
    sendEnter(&passive);
    EXPECT_FALSE(passive.isHovering());
    EXPECT_EQ(grabImage(&passive), before);

    TSmoothLabel placeholder(&host.widget);
    placeholder.setFont(tahoma(-14, true));
    placeholder.move(30, 40);
    int clicked = 0;
    TLink* off = TLink::createFromLabel(&placeholder, "nápověda", "Nedostupné", false, [&] { ++clicked; });
    off->show();
    EXPECT_EQ(off->pos(), QPoint(30, 40));
    EXPECT_EQ(off->toolTip(), "nápověda");
    EXPECT_EQ(off->fontColor(), kGreyRow);
    EXPECT_EQ(off->size(), smoothTextExtent(off->font(), "Nedostupné"));
    sendEnter(off);
    EXPECT_FALSE(off->isHovering());
    sendClick(off, {2, 2});
    EXPECT_EQ(clicked, 0);

    TLink* on = TLink::createFromLabel(&placeholder, "", "Dostupné", true, [&] { ++clicked; });
    on->show();
    sendClick(on, {2, 2});
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(on->fontColor(), kWhite);

    TLink* marked = TLink::createFromLabel(&placeholder, "<b>Novák</b>", "Novák", true);
    EXPECT_TRUE(marked->toolTip().contains("&lt;b&gt;")) << "a hint is never read as markup";
}

}  // namespace kvr::test
