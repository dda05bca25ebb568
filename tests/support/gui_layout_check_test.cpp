// The layout check the GUI walks run on every form: a caption over a button, a toggle item under a
// label, texts that meet and a text cut by the panel it lies in.
#include "support/gui_layout_check.h"

#include <gtest/gtest.h>

#include <QTest>

#include "ui/controls/control_factory.h"
#include "ui/controls/fonts.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"

namespace kvr::test {
namespace {

struct LayoutCheck : ::testing::Test {
    QWidget form;
    void SetUp() override {
        form.setObjectName("testF");
        form.resize(600, 400);
        form.show();
    }
    TSmoothLabel* label(QPoint at, const char* text, int pixels = 15) {
        return makeSmoothLabel(&form, at, tahoma(-pixels, true), QString::fromUtf8(text));
    }
    bool hasFault(const std::string& part) {
        for (const std::string& f : layoutFaults(&form))
            if (f.find(part) != std::string::npos) return true;
        return false;
    }
};

// The hall of fame's fault: the last trophy's captions lay over the back button, so only a strip at
// its top edge took a click.
TEST_F(LayoutCheck, ACaptionOverAButtonCoversItAndTakesItsClicks) {
    int clicks = 0;
    TMenuButton* back = makeMenuButton(&form, QRect(380, 340, 200, 38), "zpět", [&] { ++clicks; });
    back->setObjectName("zpetb");
    TSmoothLabel* caption = label({380, 345}, "Globální pohár klubů", 18);
    caption->setAutoSize(false);
    caption->setGeometry(380, 345, 200, 30);
    EXPECT_TRUE(hasFault("zpetb \"zpět\" is covered"));
    EXPECT_TRUE(hasFault("overlap"));
    clickCentre(back);
    EXPECT_EQ(clicks, 0);

    caption->move(380, 300);
    EXPECT_EQ(layoutFaults(&form), std::vector<std::string>{});
    clickCentre(back);
    EXPECT_EQ(clicks, 1);
}

TEST_F(LayoutCheck, EveryItemOfAToggleMustTakeItsClick) {
    auto* toggle = new TToggle(&form, {"Každé kolo", "Začátek sezóny", "Konec sezóny"}, true);
    toggle->setObjectName("autosave");
    toggle->setGeometry(20, 20, 360, 30);
    toggle->show();
    EXPECT_EQ(layoutFaults(&form), std::vector<std::string>{});
    // A label over the last item only: the centre of the toggle is free, its last item is not.
    auto* cover = new QWidget(&form);
    cover->setGeometry(toggle->itemRect(2).translated(toggle->pos()));
    cover->show();
    auto* note = label(toggle->itemRect(2).translated(toggle->pos()).topLeft(), "Pozor", 13);
    note->setParent(cover);
    note->move(2, 2);
    note->show();
    EXPECT_TRUE(hasFault("autosave is covered"));
}

TEST_F(LayoutCheck, TextsThatMeetOverlapButAPixelOfAntialiasingDoesNot) {
    TSmoothLabel* title = label({20, 20}, "Liga");
    TSmoothLabel* below = label({20, 100}, "Skupiny");
    const int tail = 20 + title->inkRect().bottom();  // the lowest row of the "g"
    below->move(20, tail - 2 - below->inkRect().top());
    EXPECT_TRUE(hasFault("overlap"));
    // Sharing the one row only.
    below->move(20, tail - below->inkRect().top());
    EXPECT_FALSE(hasFault("overlap"));
}

// The card's status line ran out of the card: "…v jiném tým".
TEST_F(LayoutCheck, ATextRunningOutOfItsPanelIsCut) {
    auto* panel = new QWidget(&form);
    panel->setGeometry(0, 0, 150, 100);
    panel->show();
    TSmoothLabel* status = label({40, 20}, "Na hostování v jiném týmu", 13);
    status->setParent(panel);
    status->move(40, 20);
    status->show();
    EXPECT_TRUE(hasFault("is cut"));
    // Bounded by the panel and shrunk, it shows whole.
    status->setAutoSize(false);
    status->shrinkToFit = true;
    status->resize(150 - 4 - status->x(), 20);
    EXPECT_EQ(status->layout().lines, QStringList{status->caption()});
    EXPECT_EQ(layoutFaults(&form), std::vector<std::string>{});
}

// A heading whose letters' tails a list below covers: "Liga" reads "Liqa".
TEST_F(LayoutCheck, AListOverAHeadingsTailsOverlapsIt) {
    TSmoothLabel* heading = label({20, 20}, "Liga", 27);
    auto* list = new TMyGrid(&form);
    list->setObjectName("matchGrid");
    list->setColCount(1);
    list->setColWidth(0, 200);
    list->fitWidth();
    list->setRowCount(3);
    list->fitHeight();
    list->move(20, 20 + 30);
    list->show();
    EXPECT_GT(heading->inkRect().bottom(), 30);
    EXPECT_TRUE(hasFault("\"Liga\" and matchGrid overlap"));
    list->move(20, 20 + layoutHeight(heading->font()));
    EXPECT_EQ(layoutFaults(&form), std::vector<std::string>{});
}

}  // namespace
}  // namespace kvr::test
