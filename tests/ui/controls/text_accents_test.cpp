#include <gtest/gtest.h>

#include <QFontMetrics>

#include "support/dark_host.h"
#include "support/gui_input.h"
#include "ui/controls/fonts.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/smooth_text.h"

namespace kvr::test {

namespace {

// First and last rows holding light text over a dark ground; {-1, -1} when none.
std::pair<int, int> inkRows(const QImage& img) {
    int top = -1, bottom = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) > 150) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
    return {top, bottom};
}

int inkHeight(const QImage& img) {
    const auto [top, bottom] = inkRows(img);
    return top < 0 ? 0 : bottom - top + 1;
}

// The text drawn white on black with room all around: the ink it has when nothing cuts it.
int freeInkHeight(const QFont& font, const QString& text) {
    QImage img(400, 4 * font.pixelSize(), QImage::Format_RGB32);
    img.fill(Qt::black);
    paintTextOnBitmap32(img, font, Qt::white, 10, font.pixelSize(), text);
    return inkHeight(img);
}

const QString kCapitals = QString::fromUtf8("ČŘŠŽ gy");

}  // namespace

TEST(TextAccents, AutoSizedLabelHoldsAccentsAndDescenders) {
    DarkHost dark({400, 200});
    QWidget& host = dark.widget;
    for (int px : {13, 20, 30}) {
        TSmoothLabel l(&host);
        l.setFont(tahoma(-px, true));
        l.move(5, 5);
        l.setAutoSize(true);
        l.setCaption(kCapitals);
        l.show();
        const QImage img = grabImage(&l);
        EXPECT_EQ(inkHeight(img), freeInkHeight(l.font(), kCapitals)) << px << " px";
        EXPECT_EQ(l.height(), smoothTextHeight(l.font(), kCapitals));
    }
}

// Whatever the screen makes of a label, its letters keep their accents and tails: the label is at
// least as tall as the text's ink (QFontMetrics), and it paints as many rows of ink as the same
// text drawn with room all around.
TEST(TextAccents, EveryLabelLayoutHoldsItsInk) {
    const QString text = QString::fromUtf8("ČŘÝ Liga týmy gjpq");
    struct Case {
        const char* name;
        int pixels;
        bool bold, autoSize, wrap, shrink;
        TAlignment alignment;
        QSize size;  // when not auto sized
    } cases[] = {
        {"auto sized", 27, true, true, false, false, TAlignment::LeftJustify, {}},
        {"one line lower than its font", 27, true, false, false, false, TAlignment::LeftJustify, {500, 20}},
        {"wrapped, lower than a line", 20, false, false, true, false, TAlignment::LeftJustify, {500, 12}},
        {"bold, right-aligned", 20, true, false, false, false, TAlignment::RightJustify, {300, 30}},
        {"centred", 13, false, false, false, false, TAlignment::Center, {300, 10}},
        {"shrunk to its width", 20, true, false, false, true, TAlignment::LeftJustify, {120, 30}},
    };
    DarkHost dark({600, 200});
    QWidget& host = dark.widget;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSmoothLabel l(&host);
        l.setFont(tahoma(-c.pixels, c.bold));
        l.setAlignment(c.alignment);
        l.setWordWrap(c.wrap);
        l.shrinkToFit = c.shrink;
        l.setAutoSize(c.autoSize);
        if (!c.autoSize) l.resize(c.size);
        l.setCaption(text);
        l.show();
        const TSmoothLabel::Layout layout = l.layout();
        ASSERT_EQ(layout.lines.size(), 1);
        EXPECT_GE(l.height(), QFontMetrics(layout.font).tightBoundingRect(layout.lines.front()).height() - 1);
        EXPECT_EQ(inkHeight(grabImage(&l)), freeInkHeight(layout.font, layout.lines.front()));
    }
}

TEST(TextAccents, GridCellKeepsTheAccentsInside) {
    QWidget host;
    host.resize(400, 200);
    host.show();
    // The same text in a roomy row and in the grid's usual 20 pixels.
    auto inkOfRow = [&](int rowHeight) {
        auto* g = new TMyGrid(&host);
        g->setColCount(1);
        g->setColWidth(0, 150);
        g->setDefaultRowHeight(rowHeight);
        g->fitWidth();
        g->AddRow({kCapitals.toStdString()});
        g->show();
        const QImage cell = grabImage(g).copy(g->cellRect(0, 0));
        delete g;
        return inkRows(cell);
    };
    const auto roomy = inkOfRow(60);
    const auto usual = inkOfRow(20);
    ASSERT_GE(roomy.first, 0);
    EXPECT_GE(usual.first, 0);
    EXPECT_EQ(usual.second - usual.first, roomy.second - roomy.first);
    EXPECT_LT(usual.second, 20);
}

}  // namespace kvr::test
