/*
 * Drives the interactive controls with simulated mouse events and checks what they report, hold
 * and paint. Toggle tests share a fixture that creates the control and collects its callbacks, and
 * progress bar tests build their bars through makeBar. Painted results are read from a grabbed
 * image at chosen pixels, so the coordinates depend on the sizes set at creation. The remaining
 * tests cover edit alignment, images that change under the mouse, and a registry whose controls
 * are deleted only when deferred deletions are processed.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPointer>

#include "support/gui_input.h"
#include "support/temp_folder.h"
#include "ui/controls/align_edit.h"
#include "ui/controls/colors.h"
#include "ui/controls/control_registry.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/progress_bar.h"
#include "ui/controls/rounded_corners.h"
#include "ui/controls/toggle.h"
#include "ui/frame/base_form.h"

namespace kvr::test {

namespace {

// Holds the shown parent window and the log of reported selections. Toggles from make() all append
// to calls, so calls.back() is the newest report, whichever toggle sent it.
struct ToggleFixture : ::testing::Test {
    QWidget host;
    std::vector<std::vector<int>> calls;
    ToggleFixture() {
        host.resize(600, 100);
        host.show();
    }
    // The toggle is owned by host. Each one is placed at the same spot, which does no harm to the
    // clicks, as they are sent to a given widget.
    TToggle* make(std::vector<std::string> captions, bool multi, int width = 450, int height = 30) {
        auto* t = new TToggle(&host, std::move(captions), multi);
        t->setGeometry(0, 0, width, height);
        t->setChangeCallback([this](const std::vector<int>& s) { calls.push_back(s); });
        t->show();
        return t;
    }
};

}  // namespace

TEST_F(ToggleFixture, SingleSelection) {
    // Three captions share 450 pixels, so cells are 150 wide: x = 50 hits item 0 and x = 200 hits
    // item 1.
    TToggle* t = make({"Normální", "Přihrávky", "Centry"}, false);
    EXPECT_EQ(t->cursor().shape(), Qt::PointingHandCursor);
    t->selectItem(0);
    EXPECT_TRUE(calls.empty()) << "selecting from code fires nothing";
    sendClick(t, {50, 15});
    EXPECT_TRUE(calls.empty()) << "the selected item stays selected, silently";
    sendClick(t, {200, 15});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::vector<int>{1});
    EXPECT_EQ(t->getSelectedItems(), std::vector<int>{1});
    EXPECT_FALSE(t->isItemSelected(0));
    // An index past the last item answers false.
    EXPECT_FALSE(t->isItemSelected(7));
    sendClick(t, {200, 15}, Qt::RightButton);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ToggleFixture, MultipleSelectionLockedAndDisabledItems) {
    TToggle* t = make({"A", "B", "C", "D"}, true);
    // Locking also selects the item: 0 appears in the reports below without having been clicked.
    t->lockItem(0);
    t->disableItem(3);
    sendClick(t, {150, 15});  // B
    sendClick(t, {250, 15});  // C
    sendClick(t, {150, 15});  // B off
    ASSERT_EQ(calls.size(), 3u);
    // Each report carries the whole selection in ascending order, not just the item that changed.
    EXPECT_EQ(calls[1], (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(calls[2], (std::vector<int>{0, 2}));
    sendClick(t, {20, 15});   // locked
    sendClick(t, {400, 15});  // disabled
    EXPECT_EQ(calls.size(), 3u);
    t->unselectItem(0);
    EXPECT_TRUE(t->isItemSelected(0)) << "a locked item cannot be unselected";
    t->unselectItem(2);
    EXPECT_EQ(t->getSelectedItems(), std::vector<int>{0});

    // The last selected item may go, leaving none.
    TToggle* m = make({"X", "Y"}, true);
    // Two items make cells 225 wide, so both clicks hit Y: the first selects it, the second takes
    // it off and reports an empty list.
    sendClick(m, {300, 15});
    sendClick(m, {300, 15});
    EXPECT_TRUE(calls.back().empty());
    m->selectItem(0);
    m->clearSelection();
    EXPECT_TRUE(m->getSelectedItems().empty());
}

TEST_F(ToggleFixture, BorderClicksAndPagerCells) {
    TToggle* t = make({"1 - 10", "11 - 20", "21"}, false);
    t->selectItem(0);
    // These two clicks land on the outer border, at x = 0 and y = 0, and select nothing.
    sendClick(t, {0, 15});
    sendClick(t, {200, 0});
    EXPECT_TRUE(calls.empty());
    // Cell 1 starts at x = 150 with its separator, so its inside runs from 151 to 299, and from
    // row 1 to 28 of the 30.
    EXPECT_EQ(t->itemRect(1), QRect(QPoint(151, 1), QPoint(299, 28)));
    // x = 300 is the separator between items 1 and 2. It counts for the item on its right, so
    // separators leave no dead gap between cells.
    EXPECT_EQ(t->itemAt({300, 15}), 2);
    sendClick(t, {300, 15});
    EXPECT_EQ(calls.back(), std::vector<int>{2});

    // The tag callback serves when no change callback is set.
    auto* tagged = new TToggle(&host, {"a", "b"}, false);
    tagged->setGeometry(0, 40, 200, 30);
    tagged->tag = 7;
    int seenTag = 0;
    tagged->setChangeTagCallback([&](const std::vector<int>& s, int tag) {
        seenTag = tag;
        calls.push_back(s);
    });
    tagged->show();
    sendClick(tagged, {150, 10});
    EXPECT_EQ(seenTag, 7);
}

TEST_F(ToggleFixture, SegmentColours) {
    TToggle* t = make({"A", "B", "C", "D"}, true);
    t->selectItem(1);
    t->lockItem(2);
    t->disableItem(3);
    const QImage img = grabImage(t);
    // Sample near the top-left of each cell, away from the caption.
    EXPECT_EQ(pixelAt(img, 10, 4), kBaseBlue);
    // Four cells share 450 pixels, 112.5 each, so the samples at 10, 120, 232 and 345 fall in
    // cells 0 to 3. The locked cell is white, and the disabled one has the same ground as an
    // unselected one.
    EXPECT_EQ(pixelAt(img, 120, 4), kHoverBlue);
    EXPECT_EQ(pixelAt(img, 232, 4), kWhite);
    EXPECT_EQ(pixelAt(img, 345, 4), kBaseBlue);
    EXPECT_EQ(pixelAt(img, 112, 15), outlineColor) << "separator at x = cell width";
    EXPECT_EQ(pixelAt(img, 200, 0), outlineColor) << "outline";
    // The selected item is ringed in white inside its cell; the others are not.
    const int y = t->itemRect(1).center().y();
    EXPECT_EQ(pixelAt(img, t->itemRect(1).left() + 2, y), kWhite);
    EXPECT_EQ(pixelAt(img, t->itemRect(0).left() + 2, y), kBaseBlue);
}

TEST_F(ToggleFixture, TwoRows) {
    TToggle* t = make({"a", "b", "c", "d", "e", "f"}, false, 300, 50);
    t->rows = 2;
    // Six items in two rows give cells of 100 by 25. The point (290, 40) is column 2 of row 1, so
    // item 1 * 3 + 2 = 5.
    EXPECT_EQ(t->itemAt({10, 10}), 0);
    EXPECT_EQ(t->itemAt({290, 40}), 5);
    EXPECT_EQ(t->itemAt({150, 30}), 4);
    // A short last row is hit where it is drawn.
    TToggle* odd = make({"a", "b", "c", "d", "e"}, false, 300, 50);
    odd->rows = 2;
    // The last row holds only two items, which stretch to 150 pixels each. Item 4 therefore begins
    // after the separator at x = 150.
    EXPECT_EQ(odd->itemAt({160, 40}), 4);
    EXPECT_EQ(odd->itemRect(4).left(), 151);
}

namespace {

TMyProgressBar* makeBar(QWidget* host, int position) {
    auto* bar = new TMyProgressBar(host);
    bar->setGeometry(0, 0, 400, 33);
    bar->fontSize = 14;
    bar->fontHeight = -19;
    bar->fillColor = 0xDA6C00;
    bar->backColor = 0x974A00;
    bar->setPosition(position);
    bar->show();
    return bar;
}

}  // namespace

TEST(ProgressBar, FillAtZeroFiftyAndHundred) {
    QWidget host;
    host.resize(400, 40);
    host.show();
    // The fill includes its edge pixel: at 1 percent of 400 the edge is 4, so x = 4 is filled and
    // x = 5 is not. At 50 percent the same holds for 200 and 201.
    const struct {
        int position;
        int x;
        uint32_t expected;
    } cases[] = {
        {0, 3, 0x974A00},     {0, 200, 0x974A00},  {0, 396, 0x974A00},  {1, 2, 0xDA6C00},
        {1, 4, 0xDA6C00},     {1, 5, 0x974A00},    {50, 20, 0xDA6C00},  {50, 199, 0xDA6C00},
        {50, 200, 0xDA6C00},  {50, 201, 0x974A00}, {50, 380, 0x974A00}, {100, 3, 0xDA6C00},
        {100, 396, 0xDA6C00},
    };
    for (const auto& c : cases) {
        TMyProgressBar* bar = makeBar(&host, c.position);
        EXPECT_EQ(bar->position(), c.position);
        // Row 27 is low in the bar, clear of the percentage, which would otherwise disturb the
        // samples around x = 200.
        EXPECT_EQ(pixelAt(grabImage(bar), c.x, 27), c.expected) << c.position << "% at x " << c.x;
        delete bar;
    }
    EXPECT_EQ(TMyProgressBar::fillEdge(400, 1), 4);
    EXPECT_EQ(TMyProgressBar::fillEdge(250, 1), 2);  // 2.5 rounds to even
    EXPECT_EQ(TMyProgressBar::fillEdge(350, 1), 4);  // 3.5 rounds to even
}

TEST(ProgressBar, OutlineAndTextAndRepaintOnlyOnChange) {
    QWidget host;
    host.resize(400, 40);
    host.show();
    TMyProgressBar* bar = makeBar(&host, 50);
    const QImage img = grabImage(bar);
    EXPECT_EQ(pixelAt(img, 200, 0), outlineColor);
    int white = 0;
    // The window covers the middle of the bar and leaves out the outline.
    for (int x = 170; x < 230; ++x)
        for (int y = 5; y < 28; ++y)
            if (pixelAt(img, x, y) == kWhite) ++white;
    EXPECT_GT(white, 20) << "the percentage is written in white";

    // Counts paint events and returns false so that they still reach the bar.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    } counter;
    bar->installEventFilter(&counter);
    bar->setPosition(50);
    EXPECT_EQ(counter.paints, 0);
    // No event loop runs between this call and the check, so the count of 1 also shows that a
    // change repaints at once instead of queuing an update.
    bar->setPosition(51);
    EXPECT_EQ(counter.paints, 1);
}

TEST(AlignEdit, AlignmentMapsToTheEditBox) {
    TAlignEdit e;
    EXPECT_EQ(e.textAlignment(), TAlignment::LeftJustify);
    EXPECT_TRUE(e.alignment() & Qt::AlignLeft);
    e.setTextAlignment(TAlignment::RightJustify);
    EXPECT_TRUE(e.alignment() & Qt::AlignRight);
    e.setTextAlignment(TAlignment::Center);
    EXPECT_TRUE(e.alignment() & Qt::AlignHCenter);
    e.resize(120, 24);
    roundControlCorners(&e, 10);
    // The mask cuts the corner pixel away but keeps the middle of the box.
    EXPECT_FALSE(e.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(e.mask().contains(QPoint(60, 12)));
    EXPECT_EQ(e.textMargins(), QMargins(4, 4, 4, 4));
}

TEST(HoverImages, EnterLeaveImageReportsTheMouse) {
    TEnterLeaveImage img;
    sendEnter(&img);  // nothing assigned: nothing happens
    std::vector<std::string> seen;
    img.onMouseEnter = [&](TEnterLeaveImage* s) { seen.push_back(s == &img ? "enter" : "?"); };
    img.onMouseLeave = [&](TEnterLeaveImage* s) { seen.push_back(s == &img ? "leave" : "?"); };
    sendEnter(&img);
    sendLeave(&img);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "leave"}));
}

TEST(HoverImages, SwapImageSwapsFilesAndNeverLoadsAStar) {
    TempFolder dir;
    const QString one = QString::fromStdString(dir.file("one.png")),
                  two = QString::fromStdString(dir.file("two.png"));
    // Colours are blue-green-red, so the first file is red and the second green. Entering shows
    // obrazek2 and leaving shows obrazek1.
    solid(4, 4, 0x0000FF).save(one);
    solid(4, 4, 0x00FF00).save(two);
    TSwapImage img;
    img.resize(4, 4);
    img.obrazek1 = one;
    img.obrazek2 = two;
    sendEnter(&img);
    EXPECT_TRUE(img.picture().isNull()) << "swapping is off";
    img.oEnabled = true;
    sendEnter(&img);
    EXPECT_EQ(toBgr(img.picture().toImage().pixelColor(0, 0)), 0x00FF00u);
    sendLeave(&img);
    EXPECT_EQ(toBgr(img.picture().toImage().pixelColor(0, 0)), 0x0000FFu);
    img.obrazek2 = QString::fromStdString(dir.file("*.png"));
    // The copy puts a real file under the starred name, so a picture that stays red means the star
    // was refused, not that the file was missing.
    QFile::copy(two, img.obrazek2);
    sendEnter(&img);
    EXPECT_EQ(toBgr(img.picture().toImage().pixelColor(0, 0)), 0x0000FFu);
}

TEST(ControlRegistry, FindsTheLastByNameAndFreesAll) {
    QWidget host;
    QPointer<QWidget> a = new QWidget(&host), b = new QWidget(&host), c = new QWidget(&host);
    a->setObjectName("grid");
    b->setObjectName("grid");
    c->setObjectName("Grid");
    QObject plain;
    plain.setObjectName("grid");
    {
        ControlRegistry reg;
        reg.freeAll();  // empty: nothing
        reg.add(a);
        reg.add(b);
        reg.add(c);
        // Of two equal names the one added last wins, and case matters: "Grid" finds c only.
        EXPECT_EQ(reg.findByName("grid"), b.data());
        EXPECT_EQ(reg.findByName("Grid"), c.data());
        EXPECT_EQ(reg.findByName("none"), nullptr);
        delete b.data();  // freed elsewhere: skipped, not freed twice
        EXPECT_EQ(reg.findByName("grid"), a.data());
        reg.freeAll();
        EXPECT_TRUE(a->isHidden());  // gone from the screen at once ...
        EXPECT_EQ(reg.count(), 0);
        // freeAll leaves the deletion to a posted event. No event loop runs here, so the test
        // delivers those events itself before checking the pointers.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(a.isNull());  // ... and deleted by the event loop
        EXPECT_TRUE(c.isNull());
        QPointer<QWidget> d = new QWidget(&host);
        reg.add(d);
        EXPECT_FALSE(d.isNull());
        // Keeps watch on d after the block, where d itself is gone. The registry is destroyed at
        // the closing brace, and its deletion is again deferred.
        a = d;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(a.isNull()) << "the registry frees its controls when it goes";
}

TEST(BaseForm, CreationHandlerDoesNothing) {
    TBaseForm form;
    form.formCreate();
    EXPECT_TRUE(form.children().isEmpty());
}

}  // namespace kvr::test
