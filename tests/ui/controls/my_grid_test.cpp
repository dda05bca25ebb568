/*
 * Drives a real TMyGrid with simulated mouse input and checks it mostly by the pixels it paints.
 * The fixture registers single-colour pictures, so finding or counting a colour in a cell tells
 * which picture was drawn, where and at what size. A typical test fills the grid, shows it, grabs
 * one cell and looks for colours or text ink, then changes a setting and looks again. Later tests
 * watch the paint events themselves, to prove that a change repaints what it must and no more. The
 * picture cache, the highlight source and the world flags are global, so they are put back after
 * use.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QRegion>
#include <algorithm>
#include <functional>

#include "support/gui_input.h"
#include "ui/controls/colors.h"
#include "ui/controls/grid_markup.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/smooth_text.h"
#include "ui/frame/screen_openers.h"
#include "ui/pictures/picture_cache.h"
#include "world/world_state.h"

namespace kvr::test {

namespace {

// The colours must differ from each other and from the row background 0xB45900, otherwise the
// exact pixel counts below would mix pictures up.
constexpr uint32_t kMicColor = 0x2020F0, kCardColor = 0x20F0F0, kBattery100 = 0x00C000, kBattery25 = 0x0000C0;
// Each flag height has its own colour, so a test can tell which size the grid picked, not just
// that a flag was drawn.
constexpr uint32_t kCupColor = 0xF000F0, kFlag10 = 0x101080, kFlag14 = 0x108010, kFlag24 = 0x801010;
constexpr uint32_t kCrest22 = 0x404040, kCrest50 = 0x505050, kKit = 0x2060A0;

struct GridFixture : ::testing::Test {
    // Parent of the grids the tests create: Qt deletes the remaining ones together with it, so the
    // tests need not free them.
    QWidget host;
    TMyGrid* grid = nullptr;

    GridFixture() {
        host.resize(800, 600);
        host.show();
        // Starts from an empty cache, so pictures registered by an earlier test cannot turn up
        // here.
        clearPictureCache();
        registerIcon("ico_battery_100", solid(20, 11, kBattery100));
        registerIcon("ico_battery_75", solid(20, 11, 0x00A0A0));
        registerIcon("ico_battery_50", solid(20, 11, 0x0080C0));
        registerIcon("ico_battery_25", solid(20, 11, kBattery25));
        registerIcon("mic", solid(16, 16, kMicColor));
        registerIcon("zkarta", solid(16, 16, kCardColor));
        registerCompetitionIcon("lm", solid(20, 20, kCupColor));
        // The same country is registered at three heights. With 20-pixel rows the tests expect the
        // 14-pixel flag, with smallFlags the 10-pixel one, and with 50-pixel rows the 24-pixel
        // one.
        registerCountryFlag(3, "CZE", 10, solid(14, 10, kFlag10));
        registerCountryFlag(3, "CZE", 14, solid(20, 14, kFlag14));
        registerCountryFlag(3, "CZE", 24, solid(34, 24, kFlag24));
        registerTeamCrest(5, 22, solid(22, 22, kCrest22));
        registerTeamCrest(5, 50, solid(50, 50, kCrest50));
        registerTeamKit(5, 18, solid(18, 18, kKit));
        grid = makeGrid();
    }
    ~GridFixture() override {
        // The highlight source outlives the grid; without this reset, the names set by one test
        // would colour cells in the next.
        setGridHighlightSource({});
        clearPictureCache();
    }

    TMyGrid* makeGrid(int cols = 3, int width = 120) {
        auto* g = new TMyGrid(&host);
        g->setColCount(cols);
        for (int c = 0; c < cols; ++c) g->setColWidth(c, width);
        // Makes the widget as wide as its columns, 3 * 120 = 360 pixels by default, so it has to
        // come after the column widths.
        g->fitWidth();
        return g;
    }

    QImage cellImage(TMyGrid* g, int col, int row) {
        g->show();
        // Cuts one cell out of a picture of the whole grid, so pixel positions in the tests count
        // from the cell's own corner. The cell has to lie inside the grid: QImage::copy fills
        // anything outside with zeros, which leftmostDark would take for ink.
        return grabImage(g).copy(g->cellRect(col, row));
    }
};

// Leftmost column of the cell that holds a pixel of the colour, -1 when none.
int leftmostOf(const QImage& img, uint32_t color) {
    // Walks column by column, so the first match is also the leftmost one.
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (pixelAt(img, x, y) == color) return x;
    return -1;
}

// Matches the colour exactly, so antialiased text edges are not counted while a solid picture
// gives its full area, 20 * 14 = 280 for the middle flag.
int countOf(const QImage& img, uint32_t color) {
    int n = 0;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (pixelAt(img, x, y) == color) ++n;
    return n;
}

// Pixels of drawn light text (white or yellow, antialiased edges included).
int countBright(const QImage& img) {
    int n = 0;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (qGray(img.pixel(x, y)) > 170) ++n;
    return n;
}

int leftmostBright(const QImage& img) {
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (qGray(img.pixel(x, y)) > 170) return x;
    return -1;
}

// Leftmost column with a dark pixel (text drawn in black), above the row line.
int leftmostDark(const QImage& img) {
    // The row background 0xB45900 has a grey value well between 40 and 170, so neither this test
    // nor the bright ones mistake it for text.
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height() - 1; ++y)
            if (qGray(img.pixel(x, y)) < 40) return x;
    return -1;
}

}  // namespace

TEST_F(GridFixture, CreationDefaults) {
    EXPECT_FALSE(grid->isVisible());
    EXPECT_EQ(grid->font().pixelSize(), 15);
    EXPECT_EQ(grid->defaultRowHeight(), 20);
    // A new grid already has one row, which the first AddRow fills instead of appending.
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->width(), 360);
    EXPECT_EQ(grid->cursor().shape(), Qt::PointingHandCursor);
    grid->hoverEnabled = false;
    // The arrow cursor is expected only after fitWidth has run again with hovering switched off.
    grid->fitWidth();
    EXPECT_EQ(grid->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(GridFixture, AddRowFillsTheInitialRowThenAppends) {
    grid->AddRow({"a", "b"});
    EXPECT_EQ(grid->rowCount(), 1);
    // An empty text is stored as a single space, and a text beyond the last column is dropped.
    grid->AddRow({"c", "", "e", "dropped"});
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->cell(0, 1), "c");
    EXPECT_EQ(grid->cell(1, 1), " ");
    EXPECT_EQ(grid->cell(2, 1), "e");

    TMyGrid* g = makeGrid();
    // A first row that begins with an empty text still counts as filled: the next AddRow must
    // append and not write over it.
    g->AddRow({"", "x"});
    EXPECT_EQ(g->cell(0, 0), " ");
    g->AddRow({"y"});
    EXPECT_EQ(g->rowCount(), 2);
    // Two rows of 20 pixels: AddRow keeps the height in step without a call to fitHeight.
    EXPECT_EQ(g->height(), 40);
}

TEST_F(GridFixture, AnEmptiedGridRefillsWithoutItsOldRows) {
    for (const char* t : {"a", "b", "c"}) grid->AddRow({t, t});
    grid->markedRow = 2;
    // Zero rows still leaves one row, now blank, so the refill below starts in it just as in a new
    // grid.
    grid->setRowCount(0);
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->cell(0, 0), "");
    EXPECT_EQ(grid->cell(1, 0), "");
    // Only the first column is given, so an old text left in the second one would show up in the
    // check below.
    for (const char* t : {"x", "y", "z"}) grid->AddRow({t});
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->cell(0, 0), "x");
    EXPECT_EQ(grid->cell(1, 0), "");  // no text of the first fill survives
    EXPECT_EQ(grid->cell(0, 2), "z");
}

namespace {

// One header row and 28 data rows "r1".."r28".
void fillPaged(TMyGrid* g) {
    // The header takes data row 0, so "r7" is data row 7 and the grid holds 29 rows in all.
    g->headerRows = 1;
    g->AddRow({"Tým"});
    for (int i = 1; i <= 28; ++i) g->AddRow({fmt::format("r{}", i)});
    g->rowsPerPage = 10;
    g->firstRow = 0;
    // Comes after the paging fields: the height must follow the 10 rows of a page, 200 pixels, and
    // not all 29 rows.
    g->fitHeight();
}

}  // namespace

TEST_F(GridFixture, PagesRepeatTheHeaderRow) {
    fillPaged(grid);
    EXPECT_EQ(grid->height(), 200);
    const struct {
        int page;
        std::vector<int> rows;
    } pages[] = {
        {0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {1, {0, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
        {2, {0, 19, 20, 21, 22, 23, 24, 25, 26, 27}},
        {3, {0, 28}},
    };
    // firstRow is simply page * 10 and does not allow for the repeated headers. On page 3 it is
    // 30, past the last data row 28, yet visible row 1 maps to 30 + 1 - 3 = 28.
    for (const auto& p : pages) {
        grid->setPage(p.page);
        EXPECT_EQ(grid->firstRow, p.page * 10);
        std::vector<int> shown;
        for (int v = 0; v < grid->visibleRowCount(); ++v) shown.push_back(grid->dataRow(v));
        EXPECT_EQ(shown, p.rows) << "page " << p.page;
        EXPECT_EQ(grid->height(), 20 * int(p.rows.size()));
    }
    grid->pageChanged({1});
    EXPECT_EQ(grid->page, 1);
}

// A page after the first goes to the developer log with its first row; outside developer mode the
// error output stays empty.
TEST_F(GridFixture, APageGoesToTheDeveloperLogOnly) {
    installScreenOpeners();
    fillPaged(grid);
    // Each pass captures the error output separately. With logging on, page 2 gives one line and
    // the return to page 0 gives none, hence exactly one line break.
    for (const bool developer : {false, true}) {
        world().developerMode = world().consoleLog = developer;
        testing::internal::CaptureStderr();
        grid->setPage(2);
        grid->setPage(0);
        const std::string log = testing::internal::GetCapturedStderr();
        if (developer) {
            EXPECT_TRUE(log.starts_with("Page: 2 First row: 20")) << log;
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        } else {
            EXPECT_EQ(log, "");
        }
    }
    // The world is global, so the flags are switched off again for later tests. The checks above
    // are EXPECT ones, which do not leave the test on failure, so this line is still reached.
    world().developerMode = world().consoleLog = false;
}

TEST_F(GridFixture, ClicksReportDataRowsOfThePage) {
    fillPaged(grid);
    grid->show();
    std::vector<int> clicked;
    grid->setClickCallback([&](int row) { clicked.push_back(row); });
    grid->setPage(2);
    // Visible row 2 on page 2 is data row 20 + 2 - 2 = 20. The hover row counts visible rows,
    // while the click callback gets the data row.
    sendMove(grid, {10, 2 * 20 + 5});
    EXPECT_EQ(grid->hoverRow, 2);
    sendClick(grid, {10, 2 * 20 + 5});
    EXPECT_EQ(clicked, std::vector<int>{20});

    sendMove(grid, {10, 5});  // the header row
    EXPECT_EQ(grid->hoverRow, -1);
    sendClick(grid, {10, 5});
    sendClick(grid, {10, 5}, Qt::RightButton);
    EXPECT_EQ(clicked.size(), 1u);

    // The last page is only 40 pixels high, so y = 25 hits its single data row and y = 60 falls
    // below the grid.
    grid->setPage(3);  // header and one row
    sendMove(grid, {10, 25});
    sendClick(grid, {10, 25});
    EXPECT_EQ(clicked.back(), 28);
    sendMove(grid, {10, 60});  // below the last row
    EXPECT_EQ(grid->hoverRow, -1);
    sendClick(grid, {10, 60});
    EXPECT_EQ(clicked.size(), 2u);
}

TEST_F(GridFixture, ClickWhileAClickRunsIsIgnoredAndTagCallbackServes) {
    grid->AddRow({"a"});
    grid->AddRow({"b"});
    grid->show();
    int calls = 0;
    // The callback sends a click to the grid that is still serving one. inClick has to block it:
    // otherwise the callback would call itself without end.
    grid->setClickTagCallback([&](int row, TMyGrid* g) {
        EXPECT_EQ(g, grid);
        EXPECT_EQ(row, 1);
        EXPECT_TRUE(grid->inClick);
        ++calls;
        sendClick(grid, {5, 25});  // a click arriving while this one is served
    });
    sendMove(grid, {5, 25});
    sendClick(grid, {5, 25});
    EXPECT_EQ(calls, 1);
    // The flag must be cleared once the callback returns, or the grid would ignore later clicks.
    EXPECT_FALSE(grid->inClick);
}

TEST_F(GridFixture, HoverMarkedAndDisabledLooks) {
    // Only the first column gets a text. The colour checks read column 2, where no letter can
    // cover the background.
    grid->AddRow({"a"});
    grid->AddRow({"b"});
    grid->AddRow({"c"});
    grid->hoverColor = 0x00A000;
    grid->markedRow = 2;
    // The grey row colour is what makes a row count as disabled, and that state is also part of
    // the key its cells are cached under.
    grid->rowFont(1).color = kGreyRow;
    grid->show();
    EXPECT_EQ(pixelAt(cellImage(grid, 2, 0), 60, 8), 0xB45900u);
    EXPECT_EQ(pixelAt(cellImage(grid, 2, 2), 60, 8), kMarkedRow);
    EXPECT_EQ(pixelAt(cellImage(grid, 2, 0), 60, 19), kGridLine) << "row line";
    EXPECT_EQ(grid->cellState(1), "disabled");
    EXPECT_TRUE(grid->isCellCached(0, 1, "disabled"));

    // x = 300 lies in column 2, which spans 240 to 359, and y = 5 in row 0.
    sendMove(grid, {300, 5});
    EXPECT_EQ(grid->hoverRow, 0);
    EXPECT_EQ(pixelAt(cellImage(grid, 2, 0), 60, 8), 0x00A000u);
    EXPECT_TRUE(grid->isCellCached(2, 0, "hover"));
    sendLeave(grid);
    EXPECT_EQ(grid->hoverRow, -1);
    EXPECT_EQ(pixelAt(cellImage(grid, 2, 0), 60, 8), 0xB45900u);

    grid->clearCellCache();
    EXPECT_EQ(grid->cachedCellCount(), 0);
    // With caching off, painting must still work but leave nothing behind in the cache.
    grid->cacheCells = false;
    cellImage(grid, 0, 0);
    EXPECT_EQ(grid->cachedCellCount(), 0);
}

TEST_F(GridFixture, ConditionCells) {
    grid->AddRow({"=86;", "=100;", "=65;"});
    const QImage c86 = cellImage(grid, 0, 0), c100 = cellImage(grid, 1, 0), c65 = cellImage(grid, 2, 0);
    // The 11-pixel icon starts at y = 4, since (20 - 11) / 2 rounds down, so y = 4 is its first
    // line and y = 2 is still background.
    EXPECT_EQ(pixelAt(c86, 0, 4), kBattery100);
    EXPECT_EQ(pixelAt(c100, 0, 4), kBattery100);
    EXPECT_EQ(pixelAt(c65, 0, 4), kBattery25);
    EXPECT_EQ(pixelAt(c86, 0, 2), 0xB45900u) << "icon centred on the row: y = (20 - 11) / 2";
    // The number is placed at x = 7, or at x = 3 for 100. The two pixels of slack allow for the
    // space a font leaves before a digit.
    EXPECT_GE(leftmostDark(c86), 7);
    EXPECT_LE(leftmostDark(c86), 9);
    EXPECT_GE(leftmostDark(c100), 3);
    EXPECT_LE(leftmostDark(c100), 5);
}

TEST_F(GridFixture, IconCompetitionFlagCrestAndKitCells) {
    grid->setColCount(8);
    for (int c = 0; c < 8; ++c) grid->setColWidth(c, 90);
    grid->fitWidth();
    grid->AddRow({"&mic;&zkarta;", "~lm;", "*CZE Praha", "#3", "@5", "^5", "*XYZ Neznámá", "&neznámá;"});
    grid->show();
    const QImage icons = cellImage(grid, 0, 0);
    EXPECT_EQ(pixelAt(icons, 0, 2), kMicColor);
    EXPECT_EQ(pixelAt(icons, 15, 2), kMicColor);
    EXPECT_EQ(pixelAt(icons, 17, 10), 0xB45900u) << "gap of width div 8";
    // The first icon is 16 wide and the gap is 16 / 8 = 2, so the second starts at 18.
    EXPECT_EQ(leftmostOf(icons, kCardColor), 18);
    EXPECT_EQ(pixelAt(cellImage(grid, 1, 0), 0, 0), kCupColor);

    const QImage flagText = cellImage(grid, 2, 0);
    EXPECT_EQ(pixelAt(flagText, 0, 3), kFlag14);
    // The full 280 pixels prove that the text does not run over the flag.
    EXPECT_EQ(countOf(flagText, kFlag14), 20 * 14);
    int firstText = -1;
    // Starts right of the 20-pixel flag, so the first bright column found belongs to the text.
    for (int x = 20; x < 90 && firstText < 0; ++x)
        for (int y = 0; y < 20; ++y)
            if (qGray(flagText.pixel(x, y)) > 200) {
                firstText = x;
                break;
            }
    EXPECT_GE(firstText, 24) << "text after the flag's width + 4";
    EXPECT_LE(firstText, 27);

    EXPECT_EQ(countOf(cellImage(grid, 3, 0), kFlag14), 20 * 14);
    EXPECT_EQ(countOf(cellImage(grid, 4, 0), kCrest22), 22 * 20) << "22 px crest clipped to the 20 px row";
    EXPECT_EQ(countOf(cellImage(grid, 5, 0), kKit), 18 * 18);

    // An unknown country: the text starts at 0, no flag; an unknown icon draws nothing.
    const QImage unknown = cellImage(grid, 6, 0);
    EXPECT_LE(leftmostBright(unknown), 3);
    const QImage noIcon = cellImage(grid, 7, 0);
    // Everything except the row line at the bottom is plain background: 90 * 19 pixels.
    EXPECT_EQ(countOf(noIcon, 0xB45900), 90 * 19);
}

TEST_F(GridFixture, FlagAndCrestSizesFollowTheRowHeight) {
    grid->setColCount(2);
    grid->setColWidth(0, 60);
    grid->setColWidth(1, 60);
    grid->fitWidth();
    grid->setDefaultRowHeight(24);
    grid->AddRow({"#3", "@5"});
    grid->smallFlags = true;
    // With smallFlags set, the 10-pixel flag is used even though this row is 24 pixels high.
    EXPECT_EQ(countOf(cellImage(grid, 0, 0), kFlag10), 14 * 10);

    TMyGrid* tall = makeGrid(2, 60);
    tall->setDefaultRowHeight(50);
    tall->AddRow({"#3", "@5"});
    tall->setColAlignment(0, TAlignment::RightJustify);
    const QImage flag = cellImage(tall, 0, 0);
    EXPECT_EQ(countOf(flag, kFlag24), 34 * 24);
    EXPECT_EQ(leftmostOf(flag, kFlag24), 60 - 34) << "right-aligned picture";
    EXPECT_EQ(countOf(cellImage(tall, 1, 0), kCrest50), 50 * 50) << "pictures go over the row line";
}

TEST_F(GridFixture, MarkedCellsAndTextThatLooksLikeMarkup) {
    grid->AddRow({"!Postup", plainCell("#1 hráč"), "#"});
    grid->markStyle = 2;
    // In a 120 by 20 cell the box covers x 2 to 116 and y 2 to 16. The pixels checked lie just
    // inside and just outside two opposite corners.
    const QImage box = cellImage(grid, 0, 0);
    EXPECT_EQ(pixelAt(box, 2, 2), 0x008000u);
    EXPECT_EQ(pixelAt(box, 1, 1), 0xB45900u);
    EXPECT_EQ(pixelAt(box, 116, 16), 0x008000u);
    EXPECT_EQ(pixelAt(box, 117, 16), 0xB45900u);
    EXPECT_EQ(pixelAt(box, 116, 17), 0xB45900u);
    EXPECT_GT(countBright(cellImage(grid, 1, 0)), 20) << "drawn as text";
    EXPECT_GT(countBright(cellImage(grid, 2, 0)), 5) << "a lone # is text";

    grid->markStyle = 1;
    // The cell was cached with the box drawn, so the old picture is dropped before the other style
    // is checked.
    grid->clearCellCache();
    EXPECT_GT(countOf(cellImage(grid, 0, 0), kHighlightYellow), 10);
}

TEST_F(GridFixture, HighlightRules) {
    // The three functions give the user's club, the user's country and a test for further club
    // names. "3. Slavia Kelvín" must match the club in spite of its rank.
    setGridHighlightSource({[] { return std::string("Slavia Kelvín"); },
                            [] { return std::string("Kelvorsko"); },
                            [](const std::string& n) { return n == "Baník"; }});
    grid->AddRow({"3. Slavia Kelvín", "Sparta", "Baník"});
    grid->AddRow({"Kelvorsko", "Dukla", "Sparta"});
    const QImage user = cellImage(grid, 0, 0);
    EXPECT_GT(countOf(user, kHighlightYellow), 10);
    EXPECT_EQ(countOf(cellImage(grid, 1, 0), kHighlightYellow), 0);
    EXPECT_EQ(countOf(cellImage(grid, 2, 0), kHighlightYellow), 0) << "club ids only with highlightIds";
    EXPECT_GT(countOf(cellImage(grid, 0, 1), kHighlightYellow), 10) << "the user's country";

    // Three rules are switched on together, and each is checked on a cell of its own: Baník by the
    // name test, Dukla by its row, Sparta by the text list.
    grid->highlightIds = true;
    grid->highlightRow = 1;
    grid->highlightTexts = {"Sparta"};
    grid->clearCellCache();
    EXPECT_GT(countOf(cellImage(grid, 2, 0), kHighlightYellow), 10);
    EXPECT_GT(countOf(cellImage(grid, 1, 1), kHighlightYellow), 10) << "highlighted row";
    EXPECT_GT(countOf(cellImage(grid, 1, 0), kHighlightYellow), 10) << "always-highlighted text";

    // This text takes the place of the user's club, so "3. Slavia Kelvín" loses its colour. Dukla
    // also sits in the highlighted row, so it stays yellow.
    grid->highlightText = "Dukla";
    grid->highlightTexts = {};
    grid->clearCellCache();
    EXPECT_EQ(countOf(cellImage(grid, 0, 0), kHighlightYellow), 0) << "another highlight text set";
    EXPECT_GT(countOf(cellImage(grid, 1, 1), kHighlightYellow), 10);

    // The main switch wins over the rules still set, the highlighted row included.
    grid->highlighting = false;
    grid->clearCellCache();
    EXPECT_EQ(countOf(cellImage(grid, 1, 1), kHighlightYellow), 0);
}

TEST_F(GridFixture, LongTextShrinksAndStaysInTheCell) {
    TMyGrid* g = makeGrid(2, 60);
    g->setColAlignment(1, TAlignment::RightJustify);
    g->AddRow({"Velmi dlouhé jméno klubu", "Konec"});
    const QImage cell = cellImage(g, 0, 0);
    EXPECT_GT(countBright(cell), 10);
    EXPECT_LT(leftmostBright(cell), 3);
    EXPECT_EQ(pixelAt(cellImage(g, 1, 0), 1, 8), 0xB45900u) << "right-aligned short text";

    // Nothing is compared here: the point is that painting a text into a 4-pixel column comes to
    // an end.
    TMyGrid* tiny = makeGrid(1, 4);
    tiny->AddRow({"Nemůže se vejít"});
    cellImage(tiny, 0, 0);  // stops at the smallest font
}

TEST_F(GridFixture, BackgroundStripsAndAlternateRows) {
    TImage background(&host);
    QPixmap picture(400, 300);
    picture.fill(bgr(0x303030));
    background.setGeometry(0, 0, 400, 300);
    background.setPicture(picture);
    registerIcon("panel", solid(8, 8, 0x606060));
    // The grid covers x 20 to 379 and y 40 to 99, so the 400 by 300 picture lies behind every
    // cell.
    grid->move(20, 40);
    grid->alternateRows = true;
    grid->AddRow({"a"});
    grid->AddRow({"b"});
    grid->AddRow({"c"});
    grid->setBackground(&background);
    EXPECT_TRUE(grid->hasBackground);
    // The panel picture is only 8 by 8, so finding its colour at (50, 5) shows that it fills the
    // cell and is not drawn just once.
    EXPECT_EQ(pixelAt(cellImage(grid, 1, 0), 50, 5), 0x606060u) << "the first data row gets the panel";
    EXPECT_EQ(pixelAt(cellImage(grid, 1, 1), 50, 5), 0x303030u);
    EXPECT_EQ(pixelAt(cellImage(grid, 1, 2), 50, 5), 0x606060u);
}

namespace {

// Counts the paints a widget gets and the area they cover.
struct PaintWatch : QObject {
    int paints = 0;
    QRegion area;
    explicit PaintWatch(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints;
            area += static_cast<QPaintEvent*>(e)->region();
        }
        // Returning false lets the event go on to the widget; true would stop the paint that is
        // being counted.
        return false;
    }
};

}  // namespace

// Whoever changes a shown grid in place (a text, the rows, a font, a mark, a highlight, a page), the
// grid asks for its own repaint: what the window shows afterwards is what a fresh painting of the
// grid shows, without the screen clearing the cache or asking for the paint.
TEST_F(GridFixture, ChangesInPlaceRepaintWhatTheyChange) {
    const auto three = [](TMyGrid* g) {
        for (const char* t : {"Sparta", "Baník", "Dukla"}) g->AddRow({"x", t});
    };
    const auto paged = [](TMyGrid* g) {
        fillPaged(g);
        // Page 1 shows the header and data rows 10 to 18, so the cases that rewrite rows 12 and 0
        // both change something visible.
        g->setPage(1);
    };
    const struct {
        const char* name;
        std::function<void(TMyGrid*)> fill;
        std::function<void(TMyGrid*)> change;
    } changes[] = {
        {"text", three, [](TMyGrid* g) { g->setCell(1, 1, "Slovensko"); }},
        {"rows rewritten, same count", three,
         [](TMyGrid* g) {
             g->setRowCount(3);
             for (int r = 0; r < 3; ++r) g->setCell(1, r, std::string("Slavia ") + char('A' + r));
         }},
        {"emptied and refilled", three,
         [](TMyGrid* g) {
             g->setRowCount(0);
             for (const char* t : {"Dukla", "Baník", "Sparta"}) g->AddRow({"x", t});
         }},
        {"a row added", three,
         [](TMyGrid* g) {
             g->AddRow({"y", "Zbrojovka"});
         }},
        {"markup", three, [](TMyGrid* g) { g->setCell(0, 1, "!x"); }},
        {"row colour", three, [](TMyGrid* g) { g->rowFont(1).color = 0x00FFFF; }},
        {"cell bold", three, [](TMyGrid* g) { g->cellFont(1, 1).bold = true; }},
        {"column colour", three, [](TMyGrid* g) { g->colFont(1).color = 0x0000FF; }},
        {"column alignment", three, [](TMyGrid* g) { g->setColAlignment(1, TAlignment::RightJustify); }},
        {"highlighted row", three, [](TMyGrid* g) { g->highlightRow = 1; }},
        {"highlighted text", three, [](TMyGrid* g) { g->highlightTexts = {"Baník"}; }},
        {"only this text", three, [](TMyGrid* g) { g->highlightText = "Baník"; }},
        {"marked row", three, [](TMyGrid* g) { g->markedRow = 1; }},
        {"mark moved down",
         [&](TMyGrid* g) {
             // The mark is set during the fill, so the first picture already shows it. Moving it
             // has to repaint two rows, the one it leaves and the one it reaches.
             three(g);
             g->markedRow = 0;
         },
         [](TMyGrid* g) { ++g->markedRow; }},
        {"mark gone",
         [&](TMyGrid* g) {
             three(g);
             g->markedRow = 2;
         },
         [](TMyGrid* g) { g->markedRow = -1; }},
        {"hover row",
         [&](TMyGrid* g) {
             // The hover colour belongs to the fill; the change under test is then the hover row
             // alone.
             three(g);
             g->hoverColor = 0x00A000;
         },
         [](TMyGrid* g) { g->hoverRow = 2; }},
        {"no row lines", three, [](TMyGrid* g) { g->rowLines = false; }},
        {"grid colour", three, [](TMyGrid* g) { g->gridColor = 0x203040; }},
        {"text on a later page", paged, [](TMyGrid* g) { g->setCell(0, 12, "Bohemians"); }},
        {"header on a later page", paged, [](TMyGrid* g) { g->setCell(0, 0, "Klub"); }},
        {"page", paged, [](TMyGrid* g) { g->setPage(2); }},
    };
    for (const auto& c : changes) {
        // Each case gets its own grid, so no setting carries over to the next.
        TMyGrid* g = makeGrid(2, 120);
        c.fill(g);
        g->fitHeight();
        g->show();
        const QImage before = paintedImage(g);
        c.change(g);
        const QImage shown = paintedImage(g);
        // With the cache off, the next grab draws every cell from the current data. An outdated
        // cached cell would otherwise appear in both pictures and go unnoticed.
        g->cacheCells = false;
        const QImage fresh = grabImage(g);
        // Guards the comparison below, which would pass without proving anything if the change had
        // no visible effect.
        EXPECT_NE(fresh, before) << c.name;
        EXPECT_EQ(shown, fresh) << c.name;
        delete g;
    }
}

// A changed text repaints its own cell and nothing more; the same text asks for no paint at all, and
// a cell of a row the page does not show neither.
TEST_F(GridFixture, ATextRepaintsOnlyItsCellAndTheSameTextNothing) {
    for (const char* t : {"Sparta", "Baník", "Dukla"}) grid->AddRow({"x", t, "y"});
    grid->fitHeight();
    grid->show();
    // Lets the first painting finish before the watch is installed, so only paints caused by later
    // changes are counted.
    paintedImage(grid);
    PaintWatch watch(grid);
    grid->setCell(1, 1, "Baník");
    paintedImage(grid);
    EXPECT_EQ(watch.paints, 0);
    grid->setCell(1, 1, "Slavia");
    paintedImage(grid);
    EXPECT_EQ(watch.paints, 1);
    EXPECT_EQ(watch.area, QRegion(grid->cellRect(1, 1)));

    TMyGrid* g = makeGrid(2, 120);
    fillPaged(g);
    g->show();
    paintedImage(g);
    PaintWatch pagedWatch(g);
    // Page 0 is showing data rows 0 to 9, so row 20 is out of sight.
    g->setCell(0, 20, "r20 jinak");  // on page 2
    paintedImage(g);
    EXPECT_EQ(pagedWatch.paints, 0);
}

TEST_F(GridFixture, PrerenderFillsTheCacheOfThePage) {
    fillPaged(grid);
    grid->setPage(1);
    grid->prerenderCells();
    EXPECT_EQ(grid->cachedCellCount(), 3 * 10);
    // The row here counts visible rows: data row 9 is not on page 1, whose tenth row is data row
    // 18.
    EXPECT_TRUE(grid->isCellCached(2, 9, "normal"));
    grid->setPage(2);
    // Since cached cells are found by visible row, the page change must empty the cache, or the
    // new page would show the old page's texts.
    EXPECT_EQ(grid->cachedCellCount(), 0);
}

}  // namespace kvr::test
