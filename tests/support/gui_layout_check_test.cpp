// The layout check the GUI walks run on every form: a caption over a button, a toggle item under a
// label, texts that meet, a text cut by the panel it lies in, a caption ended with "…" and a
// caption lost in its face.
#include "support/gui_layout_check.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>

#include "ui/controls/colors.h"
#include "ui/controls/control_factory.h"
#include "ui/controls/drag_image.h"
#include "ui/controls/fonts.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/smooth_text.h"
#include "ui/controls/toggle.h"

namespace kvr::test {
namespace {

struct LayoutCheck : ::testing::Test {
    QWidget form;
    void SetUp() override {
        form.setObjectName("testF");
        form.resize(600, 400);
        // The game's dark blue ground, under which its white captions read.
        form.setAutoFillBackground(true);
        QPalette pal = form.palette();
        pal.setColor(QPalette::Window, bgr(kGround));
        form.setPalette(pal);
        form.show();
    }
    static constexpr uint32_t kGround = 0x5A2C00;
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

// The tactics screen's labels read "Útočno…" and "Herní s…" in the room left of their bars.
TEST_F(LayoutCheck, ACaptionEndedWithAnEllipsisIsElidedAndOneThatShowsWholeIsNot) {
    TSmoothLabel* attack = label({30, 20}, "Útočnost %:", 23);
    attack->setObjectName("utocnostLbl");
    attack->setAutoSize(false);
    attack->resize(96, 30);
    ASSERT_TRUE(attack->layout().lines.front().endsWith(QString::fromUtf8("…")));
    EXPECT_TRUE(hasFault("the caption \"Útočnost %:\" of utocnostLbl is elided to \"Útočno"));
    attack->resize(attack->getTextWidth() + 2, 30);
    EXPECT_EQ(layoutFaults(&form), std::vector<std::string>{});

    // On two lines it shows whole; shrunk into one line too low for them it ends with "…" again.
    attack->setWordWrap(true);
    attack->resize(96, 60);
    ASSERT_EQ(attack->layout().lines.size(), 2);
    EXPECT_EQ(layoutFaults(&form), std::vector<std::string>{});
    attack->shrinkToFit = true;
    attack->smallestFontPixels = 20;
    attack->resize(96, 24);
    EXPECT_TRUE(hasFault("of utocnostLbl is elided"));
    attack->hide();

    // A button's caption shrinks to fit, down to its smallest font.
    TMenuButton* undo = makeMenuButton(&form, QRect(20, 300, 144, 38), "zrušit změny");
    undo->setObjectName("undoBtn");
    EXPECT_EQ(layoutFaults(&form), std::vector<std::string>{});
    undo->resize(30, 38);
    EXPECT_TRUE(hasFault("the caption \"zrušit změny\" of undoBtn is elided"));
    undo->hide();

    // A toggle's item draws its caption whole, over the next item when it is too wide.
    auto* toggle = new TToggle(&form, {"Každé kolo", "Začátek sezóny"}, true);
    toggle->setObjectName("autosave");
    toggle->setGeometry(20, 200, 300, 30);
    toggle->show();
    EXPECT_EQ(layoutFaults(&form), std::vector<std::string>{});
    toggle->resize(160, 30);
    EXPECT_TRUE(hasFault("the caption \"Začátek sezóny\" of autosave is elided (wider than its item)"));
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

// The team screen's fault: the round button of the takers' automatic choice lay over the "P" of a
// finance line and the ends of its separator lines, a drawn picture and two lines that the check
// took for no controls at all.
TEST_F(LayoutCheck, ARoundButtonOverACaptionAndTheEndsOfItsLinesOverlapsThem) {
    TSmoothLabel* caption = label({100, 100}, "Podíl z poh. prémií:", 13);
    caption->setObjectName("financeCaption");
    auto line = [&](const char* name, QRect r) {
        QPixmap ink(r.size());
        ink.fill(Qt::white);
        auto* l = makeImage(&form, r);
        l->setObjectName(name);
        l->setPicture(ink);
        l->show();
        return l;
    };
    const int under = 100 + caption->height();
    line("lineAbove", QRect(100, 99, 250, 1));
    line("lineBelow", QRect(100, under, 250, 1));
    line("crossing", QRect(340, 90, 1, under - 80));  // lines may meet and cross
    EXPECT_EQ(layoutFaults(&form), std::vector<std::string>{});

    auto* round = new TDragImage(&form);
    round->setObjectName("autoExecBtn");
    QPixmap badge(32, 32);
    badge.fill(Qt::transparent);
    round->setPicture(badge);
    round->onClick = [](TDragImage*) {};
    const int ink = 100 + caption->inkRect().left();
    round->setGeometry(ink - 28, under - 30, 32, 32);
    round->show();
    EXPECT_TRUE(hasFault("\"Podíl z poh. prémií:\" and autoExecBtn overlap"));
    EXPECT_TRUE(hasFault("lineBelow and autoExecBtn overlap"));
    EXPECT_TRUE(hasFault("lineAbove and autoExecBtn overlap"));
    // Apart by a pixel, it meets nothing.
    round->move(100 - 33, under - 30);
    EXPECT_EQ(layoutFaults(&form), std::vector<std::string>{});
}

// A derby's buttons read only under the mouse: their captions came in the dark red of their face.
TEST(CaptionContrast, ACaptionInItsFacesColourIsLostAndEveryButtonLookReads) {
    const QFont font = tahoma(-16, true);
    auto face = [&](uint32_t faceColour, uint32_t textColour) {
        QImage img(200, 38, QImage::Format_RGB32);
        img.fill(bgr(faceColour));
        QPainter p(&img);
        p.setFont(font);
        p.setPen(bgr(textColour));
        paintText(p, 60, 10, 2, QString::fromUtf8("VÝKOP"));
        return img;
    };
    const QRect inner(6, 6, 188, 26);
    EXPECT_LT(captionContrast(face(kDarkRed, kDarkRed), inner), 1.1) << "the derby's buttons";
    EXPECT_GE(captionContrast(face(0x0000FF, kDarkRed), inner), kCaptionContrast)
        << "the same under the mouse";
    EXPECT_LT(captionContrast(face(kBaseBlue, 0x9B4E00), inner), kCaptionContrast) << "blue on blue";

    // Every look of the game's button: blue, red and white faces, normal, under the mouse and
    // selected, whatever font colour a screen gave it.
    QWidget host;
    for (int style = 0; style < 3; ++style)
        for (uint32_t font : {kWhite, kDarkRed, kBaseBlue}) {
            TMenuButton b(&host);
            b.setCaption(QString::fromUtf8("Pokračovat"));
            b.redStyle = style == 1;
            b.whiteStyle = style == 2;
            b.setFontColor(style == 2 ? kBaseBlue : font);
            for (auto [hover, selected] : {std::pair{false, false}, {true, false}, {false, true}}) {
                const QImage look =
                    b.renderLook(b.size(), hover, selected).convertToFormat(QImage::Format_RGB32);
                EXPECT_GE(captionContrast(look, inner), kCaptionContrast)
                    << "style " << style << " font " << std::hex << font << " hover " << hover << " selected "
                    << selected;
            }
        }
}

TEST_F(LayoutCheck, ACaptionThatDoesNotStandOutFromItsFaceIsAFaultUnlessGreyedOnPurpose) {
    TMenuButton* kickOff = makeMenuButton(&form, QRect(20, 300, 200, 38), "Výkop", [] {});
    kickOff->setObjectName("vykopBtn");
    kickOff->redStyle = true;
    kickOff->setFontColor(kDarkRed);
    kickOff->invalidateCache();
    EXPECT_EQ(layoutFaults(&form), std::vector<std::string>{}) << "the derby's button reads";

    TSmoothLabel* hint = label({20, 20}, "Skryté soutěže");
    hint->setObjectName("hintLbl");
    hint->setFontColor(kGround + 0x000404);
    hint->invalidateCache();
    EXPECT_TRUE(hasFault("hintLbl \"Skryté soutěže\" does not stand out from its face"));
    hint->setEnabled(false);
    EXPECT_EQ(layoutFaults(&form), std::vector<std::string>{});
    hint->setEnabled(true);
    hint->setFontColor(kWhite);
    hint->invalidateCache();
    EXPECT_EQ(layoutFaults(&form), std::vector<std::string>{});
}

}  // namespace
}  // namespace kvr::test
