// Renders every control side by side into one picture. A person who wants to look at it names a
// folder in KVR_GALLERY and finds gallery.png there; otherwise it goes to the test's own folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QPainterPath>

#include "support/gui_input.h"
#include "support/temp_folder.h"
#include "ui/controls/align_edit.h"
#include "ui/controls/colors.h"
#include "ui/controls/fonts.h"
#include "ui/controls/grid_markup.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/link_label.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/progress_bar.h"
#include "ui/controls/rounded_corners.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "ui/pictures/picture_cache.h"

namespace kvr::test {

namespace {

// The pixmap is filled because QPixmap leaves new pixels undefined. The icon painters below start
// from this blank sheet, so whatever they do not paint stays see-through over the page's backdrop.
QPixmap canvas(int w, int h) {
    QPixmap p(w, h);
    p.fill(Qt::transparent);
    return p;
}

// Draws a shell, its terminal and a charge bar as long as the level. The level is a percentage and
// is not clamped, so a value above 100 would run over the shell.
QPixmap battery(int level) {
    QPixmap p = canvas(20, 11);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::white, 1));
    g.setBrush(QColor(235, 235, 235));
    g.drawRoundedRect(QRectF(0.5, 0.5, 17, 10), 2, 2);
    g.fillRect(QRectF(18, 3, 2, 5), Qt::white);
    // Both bounds are exclusive: of the four registered levels 100 is green, 75 yellow, and 50 and
    // 25 are red.
    const QColor c = level > 75   ? QColor(60, 200, 60)
                     : level > 50 ? QColor(200, 200, 40)
                                  : QColor(220, 70, 40);
    // The full bar is 14 pixels wide, so level 75 gives 10.5 and level 25 gives 3.5. The 14.0
    // keeps the division in floating point, and antialiasing shows the half pixel.
    g.fillRect(QRectF(2, 2, 14.0 * level / 100, 7), c);
    return p;
}

// Needs no transparent fill, since the three stripes cover the whole pixmap.
QPixmap flag(int w, int h, QColor a, QColor b, QColor c) {
    QPixmap p(w, h);
    QPainter g(&p);
    g.fillRect(0, 0, w, h / 3, a);
    // The middle stripe takes the remainder of the integer division, so no row is left unpainted:
    // a height of 10 splits into 3, 4 and 3, a height of 14 into 4, 6 and 4.
    g.fillRect(0, h / 3, w, h - 2 * (h / 3), b);
    g.fillRect(0, h - h / 3, w, h / 3, c);
    return p;
}

// All coordinates are fractions of the size, so one outline serves both the 22 and the 50 pixel
// crest.
QPixmap crest(int size, QColor main, QColor band) {
    QPixmap p = canvas(size, size);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath shield;
    const double s = size;
    shield.moveTo(s * 0.1, s * 0.08);
    shield.lineTo(s * 0.9, s * 0.08);
    shield.lineTo(s * 0.9, s * 0.5);
    shield.quadTo(s * 0.9, s * 0.85, s * 0.5, s * 0.96);
    shield.quadTo(s * 0.1, s * 0.85, s * 0.1, s * 0.5);
    shield.closeSubpath();
    g.fillPath(shield, main);
    // The band is a plain rectangle from top to bottom, and the clip cuts it to the shield.
    // Clipping goes off again before the outline, or the outer half of the pen stroke would be
    // lost.
    g.setClipPath(shield);
    g.fillRect(QRectF(s * 0.4, 0, s * 0.2, s), band);
    g.setClipping(false);
    // The outline grows with the crest but never gets thinner than one pixel: 1 at size 22, about
    // 2.3 at size 50.
    g.setPen(QPen(Qt::white, std::max(1.0, s / 22)));
    g.drawPath(shield);
    return p;
}

QPixmap kit(QColor body, QColor sleeves) {
    QPixmap p = canvas(18, 18);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath shirt;
    shirt.moveTo(6, 1);
    shirt.lineTo(12, 1);
    shirt.lineTo(17, 5);
    shirt.lineTo(15, 8);
    shirt.lineTo(13, 7);
    shirt.lineTo(13, 17);
    shirt.lineTo(5, 17);
    shirt.lineTo(5, 7);
    shirt.lineTo(3, 8);
    shirt.lineTo(1, 5);
    shirt.closeSubpath();
    g.fillPath(shirt, body);
    g.fillRect(QRectF(13, 1, 5, 7), Qt::transparent);
    // The sleeves are two rectangles either side of the body, which spans x from 5 to 13. The clip
    // trims them to the shirt's slanted edges.
    g.setClipPath(shirt);
    g.fillRect(QRectF(0, 0, 5, 9), sleeves);
    g.fillRect(QRectF(13, 0, 5, 9), sleeves);
    g.setClipping(false);
    g.setPen(QPen(QColor(20, 20, 20), 0.8));
    g.drawPath(shirt);
    return p;
}

QPixmap ball() {
    QPixmap p = canvas(16, 16);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(Qt::white);
    g.setPen(QPen(Qt::black, 1));
    // The half-pixel offsets put the one-pixel pen on whole pixels, which keeps the edge crisp
    // under antialiasing.
    g.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    g.setBrush(Qt::black);
    g.drawEllipse(QRectF(6, 6, 4, 4));
    return p;
}

QPixmap card(QColor c) {
    QPixmap p = canvas(16, 16);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(c);
    g.setPen(QPen(QColor(40, 40, 40), 1));
    g.drawRoundedRect(QRectF(4.5, 1.5, 8, 13), 1.5, 1.5);
    return p;
}

QPixmap cup() {
    QPixmap p = canvas(20, 20);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(230, 190, 60));
    g.setPen(Qt::NoPen);
    // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock. Starting
    // at 180 degrees and sweeping 180 more gives the lower half of the ellipse, so the bowl runs
    // from y 4 to y 12 although its rectangle starts at -4. The stem begins at 11 and overlaps it,
    // leaving no gap.
    g.drawChord(QRectF(3, -4, 14, 16), 180 * 16, 180 * 16);
    g.drawRect(QRectF(9, 11, 2, 4));
    g.drawRect(QRectF(6, 15, 8, 3));
    return p;
}

void registerPictures() {
    for (int level : {100, 75, 50, 25}) registerIcon("ico_battery_" + std::to_string(level), battery(level));
    registerIcon("mic", ball());
    registerIcon("zkarta", card(QColor(250, 220, 40)));
    registerIcon("ckarta", card(QColor(220, 40, 40)));
    registerCompetitionIcon("lm", cup());
    const struct {
        int index;
        const char* code;
        QColor a, b, c;
    } flags[] = {{0, "KVR", QColor(240, 240, 240), QColor(30, 80, 190), QColor(200, 30, 40)},
                 {1, "NRD", QColor(20, 120, 60), QColor(240, 240, 240), QColor(20, 120, 60)},
                 {2, "OST", QColor(250, 200, 30), QColor(30, 30, 30), QColor(200, 40, 30)}};
    for (const auto& f : flags) {
        // The number after the code is the height of the picture passed with it, and each flag is
        // registered at three heights.
        registerCountryFlag(f.index, f.code, 10, flag(14, 10, f.a, f.b, f.c));
        registerCountryFlag(f.index, f.code, 14, flag(20, 14, f.a, f.b, f.c));
        registerCountryFlag(f.index, f.code, 24, flag(34, 24, f.a, f.b, f.c));
    }
    const QColor clubs[][2] = {{QColor(200, 30, 40), QColor(250, 250, 250)},
                               {QColor(30, 60, 160), QColor(250, 210, 40)},
                               {QColor(20, 130, 70), QColor(250, 250, 250)},
                               {QColor(120, 30, 120), QColor(230, 230, 230)}};
    // The bound must equal the number of rows in clubs; a new club needs both changed.
    for (int t = 0; t < 4; ++t) {
        registerTeamCrest(t, 22, crest(22, clubs[t][0], clubs[t][1]));
        registerTeamCrest(t, 50, crest(50, clubs[t][0], clubs[t][1]));
        registerTeamKit(t, 18, kit(clubs[t][0], clubs[t][1]));
    }
}

QPixmap backdrop(QSize size) {
    QPixmap p(size);
    QPainter g(&p);
    QLinearGradient grad(0, 0, size.width(), size.height());
    grad.setColorAt(0, bgr(0x9B4E00));
    grad.setColorAt(1, bgr(0x5A2A00));
    g.fillRect(p.rect(), grad);
    return p;
}

// The label is made with new and belongs to its parent, so callers may ignore the returned
// pointer.
TSmoothLabel* caption(QWidget* parent, int x, int y, const char* text) {
    auto* l = new TSmoothLabel(parent);
    l->setFont(tahoma(-13, true));
    l->setFontColor(outlineColor);
    l->move(x, y);
    l->setAutoSize(true);
    l->setCaption(QString(text));
    return l;
}

}  // namespace

// Builds the page, shows it, sends the mouse events, and only then grabs the picture, so the hover
// and press states are in it. No reference picture is compared: the test checks the page number,
// the hovered row, the saving of the file and two button pixels.
TEST(Gallery, RendersEveryControlIntoOnePicture) {
    clearPictureCache();
    registerPictures();
    QPixmap panel(8, 8);
    // White at an alpha of 28 out of 255 is about 11 percent opaque.
    panel.fill(QColor(255, 255, 255, 28));
    registerIcon("panel", panel);
    // The first function returns the club name that also stands in the grid's first data row. The
    // source is set outside the page, so the test puts an empty one back at its end.
    setGridHighlightSource({[] { return std::string("Slavia Kelvín"); }, [] { return std::string(); }, {}});

    QWidget page;
    page.resize(1280, 650);
    // Created before the other children, so it stays beneath them. It is declared after the page
    // so that it is destroyed first and leaves the page's child list; otherwise the page would try
    // to delete an object on the stack.
    TImage background(&page);
    background.setGeometry(0, 0, 1280, 650);
    background.setPicture(backdrop(page.size()));

    // Buttons.
    caption(&page, 20, 10, "TMenuButton: normal, hover, pressed, selected, red, narrow");
    const char* names[] = {"Pokračovat", "Sestava", "Taktika", "Výkop", "Zpět"};
    std::vector<TMenuButton*> buttons;
    for (int i = 0; i < 5; ++i) {
        auto* b = new TMenuButton(&page);
        // A step of 215 with a width of 200 leaves gaps of 15 pixels; the last button is the
        // narrow one.
        b->setGeometry(20 + i * 215, 32, i == 4 ? 80 : 200, 38);
        b->setCaption(QString(names[i]));
        buttons.push_back(b);
    }
    buttons[3]->redStyle = true;
    buttons[2]->select();
    auto* pressed = new TMenuButton(&page);
    pressed->setGeometry(1110, 32, 150, 38);
    pressed->setCaption(QString("Stisknuto"));

    // Labels and links.
    caption(&page, 20, 86, "TSmoothLabel: plain, right-aligned, word wrap, shrink to fit");
    auto* big = new TSmoothLabel(&page);
    big->setFont(tahoma(-30, true));
    big->setGeometry(20, 106, 330, 40);
    big->setCaption(QString("Slavia Kelvín"));
    auto* right = new TSmoothLabel(&page);
    right->setFont(tahoma(-25, true));
    right->setAlignment(TAlignment::RightJustify);
    right->setGeometry(20, 150, 330, 30);
    right->setCaption(QString("Dukla Ostrovy"));
    auto* wrapped = new TSmoothLabel(&page);
    wrapped->setFont(tahoma(-16));
    wrapped->setWordWrap(true);
    wrapped->setAlignment(TAlignment::Center);
    wrapped->setGeometry(370, 106, 260, 80);
    wrapped->setCaption(QString("Hráč se zranil a bude chybět přibližně tři týdny. Lékaři jsou opatrní."));
    auto* shrunk = new TSmoothLabel(&page);
    shrunk->setFont(tahoma(-16));
    shrunk->setWordWrap(true);
    shrunk->shrinkToFit = true;
    shrunk->setVerticalCenter(true);
    shrunk->setAlignment(TAlignment::Center);
    shrunk->setGeometry(650, 106, 200, 80);
    shrunk->setCaption(
        QString("Opravdu chcete prodat svého nejlepšího hráče do ligy rivala za tak nízkou cenu?"));

    caption(&page, 880, 86, "TLink: normal, hover, passive, disabled");
    const char* links[] = {"Soupiska", "Přestupy", "Historie", "Nedostupné"};
    std::vector<TLink*> linkControls;
    for (int i = 0; i < 4; ++i) {
        auto* l = new TLink(&page);
        l->setFont(tahoma(-18, true));
        l->setAutoSize(true);
        // Places the links two by two: the remainder gives the column and the quotient the row, so
        // link 3 lands at 1070, 146.
        l->move(880 + (i % 2) * 190, 110 + (i / 2) * 36);
        l->setCaption(QString(links[i]));
        linkControls.push_back(l);
    }
    linkControls[2]->passive = true;
    linkControls[3]->setEnabled(false);
    linkControls[3]->setFontColor(kGreyRow);

    // Toggle bars.
    caption(&page, 20, 196, "TToggle: single, multiple with locked and disabled, dimmed, two rows");
    auto* style = new TToggle(&page, {" Normální", "Přihrávky", "Centry", "Průniky"}, false);
    style->setGeometry(20, 218, 420, 25);
    style->selectItem(1);
    auto* multi = new TToggle(&page, {"Liga", "Pohár", "Evropa", "Reprezentace"}, true);
    multi->setGeometry(460, 218, 420, 25);
    // Leaves each item in a different state: 0 locked, 1 untouched, 2 selected, 3 disabled.
    multi->lockItem(0);
    multi->selectItem(2);
    multi->disableItem(3);
    auto* dimmed =
        new TToggle(&page, {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}, false);
    dimmed->setGeometry(20, 252, 420, 25);
    dimmed->dimmed = true;
    // Items count from zero, so 5 is the one labelled "50".
    dimmed->selectItem(5);
    auto* twoRows =
        new TToggle(&page, {"Brankáři", "Obránci", "Záložníci", "Útočníci", "Mladí", "Volní"}, true);
    // Twice the height of the single-row bars, to hold two rows.
    twoRows->setGeometry(460, 252, 420, 50);
    twoRows->rows = 2;
    twoRows->selectItem(0);
    twoRows->selectItem(4);

    // Progress bars and the edit box.
    caption(&page, 900, 196, "TMyProgressBar: 0, 50, 100 %");
    const int positions[] = {0, 50, 100};
    for (int i = 0; i < 3; ++i) {
        auto* bar = new TMyProgressBar(&page);
        bar->setGeometry(900, 218 + i * 40, 360, 33);
        bar->fontSize = 14;
        bar->fontHeight = -19;
        bar->fillColor = 0xDA6C00;
        bar->backColor = 0x974A00;
        bar->setPosition(positions[i]);
    }
    caption(&page, 20, 312, "TAlignEdit (right-aligned, rounded)");
    auto* edit = new TAlignEdit(&page);
    edit->setGeometry(20, 334, 200, 26);
    edit->setTextAlignment(TAlignment::RightJustify);
    edit->setText("1 250 000");
    roundControlCorners(edit, 10);

    // List grid with every cell kind.
    caption(&page, 20, 372, "TMyGrid: markup, hover, marked row, highlights, separators");
    auto* grid = new TMyGrid(&page);
    grid->setColCount(8);
    const int widths[] = {40, 30, 190, 40, 26, 60, 120, 60};
    for (int c = 0; c < 8; ++c) grid->setColWidth(c, widths[c]);
    grid->setColAlignment(0, TAlignment::RightJustify);
    grid->setColAlignment(3, TAlignment::Center);
    grid->setColAlignment(5, TAlignment::Center);
    grid->headerRows = 1;
    grid->columnSeparators = {false, false, true};
    grid->move(20, 394);
    grid->fitWidth();
    grid->AddRow({"#", " ", "Tým", "Země", " ", "Forma", "Poznámka", "Soutěž"});
    grid->AddRow({"1.", "@0", "1. Slavia Kelvín", "#0", "^0", "=92;", "&mic;&mic;", "~lm;"});
    grid->AddRow({"2.", "@1", "2. Dukla Ostrovy", "#1", "^1", "=80;", "&zkarta;", "~lm;"});
    grid->AddRow({"3.", "@2", "3. Baník Nordava", "#2", "^2", "=70;", "!Postup", " "});
    grid->AddRow({"4.", "@3", "4. Velmi dlouhý název klubu z okresu", "#0", "^3", "=50;", "&ckarta;", " "});
    // The numbers in "#9" and "^9" lie beyond the flags and crests registered above, which end at
    // 2 and 3. The name passed through plainCell begins with "#", the character that opens markup
    // in the column beside it.
    grid->AddRow({"5.", "@1", plainCell("#5 hvězda týmu"), "#9", "^9", "=100;", "*NRD Nordava", " "});
    grid->markStyle = 1;
    grid->markedRow = 4;
    grid->separatorRow = 2;
    grid->fitHeight();
    grid->setBackground(&background);
    grid->show();

    // A paged grid with its pager, and a grid over the panel overlay.
    caption(&page, 640, 372, "TMyGrid paged (page 2) with its pager toggle, alternate rows");
    auto* paged = new TMyGrid(&page);
    paged->setColCount(3);
    paged->setColWidth(0, 50);
    paged->setColWidth(1, 250);
    paged->setColWidth(2, 80);
    paged->setColAlignment(2, TAlignment::RightJustify);
    paged->headerRows = 1;
    paged->alternateRows = true;
    paged->move(640, 394);
    paged->fitWidth();
    paged->AddRow({"Poř.", "Hráč", "Góly"});
    const char* players[] = {"Adam Kořínek", "Bořek Hrubý",  "Cyril Mráz",  "Dan Šťastný", "Emil Vlk",
                             "Filip Žák",    "Gustav Lom",   "Hynek Pátek", "Ivo Řezník",  "Jan Tichý",
                             "Karel Modrý",  "Lubor Sýkora", "Marek Zima",  "Norbert Kos"};
    // The bound must match the 14 names. Goals fall from 20 to 7.
    for (int i = 0; i < 14; ++i)
        paged->AddRow({std::to_string(i + 1) + ".", players[i], std::to_string(20 - i)});
    // The header counts as one of the six rows, which leaves five players a page, as the pager's
    // labels say.
    paged->rowsPerPage = 6;
    paged->fitHeight();
    paged->setBackground(&background);
    auto* pager = new TToggle(&page, {"1 - 5", "6 - 10", "11 - 14"}, false);
    // Two pixels below the grid, taking its six rows as 20 pixels high: 394 + 120 + 2 = 516.
    pager->setGeometry(640, 394 + 20 * 6 + 2, paged->width(), 20);
    pager->fontHeight = 14;
    // The callback holds a bare pointer to the grid. Both are children of the page, and the
    // pager's choice reaches the grid only through this call.
    pager->setChangeCallback([paged](const std::vector<int>& s) { paged->pageChanged(s); });
    pager->selectItem(0);
    paged->show();

    // Pictures that swap under the mouse.
    caption(&page, 640, 560, "TSwapImage / TEnterLeaveImage");
    auto* swap = new TEnterLeaveImage(&page);
    swap->setGeometry(640, 582, 50, 50);
    swap->setPicture(getTeamCrest(0, 50));
    swap->onMouseEnter = [](TEnterLeaveImage* s) { s->setPicture(getTeamCrest(1, 50)); };

    page.show();

    // Mouse states.
    sendEnter(buttons[1]);
    sendEnter(pressed);
    sendPress(pressed, {10, 10});
    sendEnter(linkControls[1]);
    // The passive link gets the same event as the normal one, so the picture shows how each
    // answers it.
    sendEnter(linkControls[2]);
    // With rows of 20 pixels, y 50 falls in row 2, counting the header as row 0; this is the
    // hoverRow expected below.
    sendMove(grid, {100, 50});
    // Half the pager's width falls in the middle of its three items, which selects page index 1,
    // the second page.
    sendClick(pager, {pager->width() / 2, 10});
    sendEnter(swap);

    EXPECT_EQ(paged->page, 1);
    EXPECT_EQ(grid->hoverRow, 2);
    const QImage shot = page.grab().toImage();
    // Lives until the end of the test, so the folder is still there when the picture is saved.
    const TempFolder own("gallery");
    // An empty variable counts the same as an unset one.
    const QString folder = qEnvironmentVariableIsEmpty("KVR_GALLERY")
                               ? QString::fromStdString(own.path().string())
                               : qEnvironmentVariable("KVR_GALLERY");
    const QString out = QDir(folder).absoluteFilePath("gallery.png");
    // The folder is not created here, so saving fails if KVR_GALLERY names one that does not
    // exist; the message then shows the full path.
    ASSERT_TRUE(shot.save(out)) << out.toStdString();

    // The shot is in page coordinates, so the button's position is added. The point lies at half
    // of the button's height of 38 and 8 pixels from its left edge.
    EXPECT_EQ(pixelAt(shot, buttons[1]->x() + 8, buttons[1]->y() + 19), kHoverBlue);
    EXPECT_EQ(pixelAt(shot, buttons[0]->x() + 8, buttons[0]->y() + 19), kBaseBlue);

    // Comes after the grab, since the button had to be held down in the picture.
    sendRelease(pressed, {10, 10});
    setGridHighlightSource({});
    clearPictureCache();
}

}  // namespace kvr::test
