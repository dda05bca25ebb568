/*
 * Keeps a table of strings and paints it cell by cell, with optional paging, hover, drag and
 * highlight looks. Two row numberings run through the code: visible rows count from the top of the
 * page, data rows index cells_, and dataRow() maps the first to the second. paintEvent() calls
 * paintCell(), which takes background and font from cellFrame(), compares the description from
 * cellLook() with the cached one, and calls drawCellContent() when they differ. Whatever changes a
 * cell's pixels must therefore be in cellLook(), change the image size or clear the cache. The
 * highlight source and the developer log are shared by all grids.
 */
#include "ui/controls/my_grid.h"

#include <fmt/format.h>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "ui/controls/colors.h"
#include "ui/controls/control_pictures.h"
#include "ui/controls/fonts.h"
#include "ui/controls/grid_markup.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/smooth_text.h"

namespace kvr {

namespace {

GridHighlightSource& source() {
    // A local static is built on first use, so it does not depend on the order in which other
    // globals are initialised.
    static GridHighlightSource s;
    return s;
}

GridDeveloperLog& developerLog() {
    static GridDeveloperLog log;
    return log;
}

int64_t cellKey(int col, int row) {
    // The column takes the upper 32 bits and the row the lower ones: column 2, row 3 gives
    // 8589934595. The cast to uint32_t keeps the sign bits of a negative row out of the column
    // half.
    return (int64_t(col) << 32) | uint32_t(row);
}

// The row is a visible row: column 2, row 5 under the mouse is "2,5,hover". With the state in the
// key, the normal image survives while the hover image is shown.
std::string cacheKey(int col, int row, const std::string& state) {
    return std::to_string(col) + "," + std::to_string(row) + "," + state;
}

}  // namespace

// The rows case takes visible rows and the dataRows case data rows. Negative numbers are ignored
// by both invalidate methods, so -1 can stand for no row.
void repaintGrid(TMyGrid* grid, GridRepaint what, int oldRow, int newRow) {
    switch (what) {
        case GridRepaint::all:
            grid->update();
            return;
        case GridRepaint::rows:
            grid->invalidateRow(oldRow);
            grid->invalidateRow(newRow);
            return;
        case GridRepaint::dataRows:
            grid->invalidateDataRow(oldRow);
            grid->invalidateDataRow(newRow);
            return;
    }
}

void setGridHighlightSource(GridHighlightSource s) {
    // Grids are not repainted here. cellLook() asks the source again whenever a highlighting cell
    // is painted with caching on, so the next paint picks up new names.
    source() = std::move(s);
}
const GridHighlightSource& gridHighlightSource() {
    return source();
}

void setGridDeveloperLog(GridDeveloperLog log) {
    developerLog() = std::move(log);
}
const GridDeveloperLog& gridDeveloperLog() {
    return developerLog();
}

TMyGrid::TMyGrid(QWidget* owner) : QWidget(owner) {
    setFont(tahoma(-15));
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // AddRow() reads cells_[0][0], so one row must exist from the start; setColCount() then gives
    // it its columns.
    cells_.resize(1);
    setColCount(5);
    resize(0, defaultRowHeight_);
    hide();
}

TMyGrid::~TMyGrid() = default;

// --- the table ---

void TMyGrid::setColCount(int n) {
    n = std::max(1, n);
    if (n == colCount()) return;
    colWidths_.resize(n, 64);
    colAlign_.resize(n, TAlignment::LeftJustify);
    // Added columns are blank, 64 pixels wide and left-justified; removed ones lose their texts.
    for (auto& row : cells_) row.resize(n);
    clearCellCache();
    update();
}

void TMyGrid::setColWidth(int col, int width) {
    if (col < 0 || col >= colCount() || colWidths_[col] == std::max(0, width)) return;
    // A width of 0 hides the column, as paintEvent() skips it. The cache can stay, because
    // paintCell() compares image sizes.
    colWidths_[col] = std::max(0, width);
    update();
}

int TMyGrid::colWidth(int col) const {
    return col >= 0 && col < colCount() ? colWidths_[col] : 0;
}

void TMyGrid::setColAlignment(int col, TAlignment a) {
    if (col < 0 || col >= colCount() || colAlign_[col] == a) return;
    // The alignment is part of cellLook(), so no cached image has to be dropped here.
    colAlign_[col] = a;
    update();
}

TAlignment TMyGrid::colAlignment(int col) const {
    return col >= 0 && col < colCount() ? colAlign_[col] : TAlignment::LeftJustify;
}

void TMyGrid::setRowCount(int n) {
    // Going from 5 rows to 8, or from 8 to 5, repaints from data row 4, the last row both tables
    // have.
    const int old = rowCount();
    // Like the string grid underneath, the table never has fewer than one row; emptied, that row
    // is blank, so the next AddRow fills it instead of appending behind stale texts.
    bool emptied = false;
    if (n <= 0) {
        emptied = std::any_of(cells_[0].begin(), cells_[0].end(), [](const auto& t) { return !t.empty(); });
        // Without clear(), the resize below would keep the first row with its old texts.
        cells_.clear();
    }
    cells_.resize(std::max(1, n), std::vector<std::string>(colCount()));
    // Heights of removed rows are dropped, so rows added later start at the default height.
    if (int(rowHeights_.size()) > rowCount()) rowHeights_.resize(rowCount());
    // Rows came or went, and the row before them may gain or lose the line of a page's last row.
    if (emptied)
        invalidateFromDataRow(0);
    else if (rowCount() != old)
        invalidateFromDataRow(std::max(0, std::min(old, rowCount()) - 1));
}

void TMyGrid::setDefaultRowHeight(int h) {
    if (std::max(1, h) == defaultRowHeight_) return;
    defaultRowHeight_ = std::max(1, h);
    // Contents are placed by the default height even in rows with a height of their own. Such a
    // cell keeps its image size, so paintCell() could not tell that the image is outdated.
    clearCellCache();
    update();
}

int TMyGrid::rowHeight(int row) const {
    if (row >= 0 && row < int(rowHeights_.size()) && rowHeights_[row] > 0) return rowHeights_[row];
    return defaultRowHeight_;
}

void TMyGrid::setRowHeight(int row, int h) {
    if (row < 0) return;
    // The gap is filled with 0, which rowHeight() reads as the default height.
    if (row >= int(rowHeights_.size())) rowHeights_.resize(row + 1, 0);
    if (rowHeights_[row] == h) return;
    rowHeights_[row] = h;
    update();
}

std::string TMyGrid::cell(int col, int row) const {
    if (row < 0 || row >= rowCount() || col < 0 || col >= colCount()) return {};
    return cells_[row][col];
}

void TMyGrid::setCell(int col, int row, const std::string& text) {
    if (col < 0 || col >= colCount() || row < 0) return;
    // Writing below the table grows it, with blank rows in between; a column outside the table is
    // ignored.
    if (row >= rowCount()) setRowCount(row + 1);
    if (cells_[row][col] == text) return;
    cells_[row][col] = text;
    invalidateDataRow(row, col);
}

// A screen takes a font to change it: what it covers is asked for at once (the change itself is
// made before the event loop paints).
TGridFont& TMyGrid::cellFont(int col, int row) {
    update(cellRect(col, row));
    // The key holds a visible row, as cellFrame() looks it up, so on a paged grid the font belongs
    // to a place on the page and not to a data row. A missing entry is created, and the reference
    // survives later insertions because an unordered_map does not move its elements.
    return cellFonts_[cellKey(col, row)];
}
TGridFont& TMyGrid::colFont(int col) {
    const QRect c = cellRect(col, 0);
    update(QRect(c.x(), 0, c.width(), height()));
    return colFonts_[col];
}
TGridFont& TMyGrid::rowFont(int row) {
    invalidateRow(row);
    return rowFonts_[row];
}

// Looks a font up without creating one, unlike cellFont(), colFont() and rowFont(). The pointer
// refers into the map.
const TGridFont* TMyGrid::findFont(const std::unordered_map<int64_t, TGridFont>& map, int64_t key) const {
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// --- operations ---

void TMyGrid::AddRow(const std::vector<std::string>& values) {
    // An empty first cell in a one-row table means the table is unused, so that row is filled
    // instead of a second one appended.
    const bool fillsFirst = rowCount() == 1 && cells_[0][0].empty();
    if (!fillsFirst) setRowCount(rowCount() + 1);  // repaints the new row
    if (fillsFirst && !values.empty()) invalidateDataRow(0);
    fitHeight();
    // Taken after setRowCount(), which may move the rows in memory and leave an earlier reference
    // dangling.
    auto& row = cells_.back();
    size_t next = 0;
    while (next < row.size() && !row[next].empty()) ++next;
    for (const std::string& v : values) {
        if (next >= row.size()) break;
        // An empty value is stored as a space. After AddRow({"", "7"}) on an empty grid the first
        // cell is " ", so the next call sees a used row and appends.
        row[next++] = v.empty() ? " " : v;
    }
}

void TMyGrid::fitWidth() {
    int w = 0;
    for (int c : colWidths_) w += c;
    resize(w, height());
    // The constructor set the pointing hand, so hoverEnabled has to be switched off before this
    // call for the arrow to appear.
    if (!hoverEnabled) setCursor(Qt::ArrowCursor);
}

int TMyGrid::dataRow(int visibleRow) const {
    if (rowsPerPage <= 0) return visibleRow;
    return pagedRowIndex(visibleRow, firstRow, rowsPerPage, headerRows);
}

int TMyGrid::visibleRowCount() const {
    if (rowsPerPage <= 0) return rowCount();
    // The last page may run out of data before rowsPerPage is reached.
    int n = 0;
    while (n < rowsPerPage && dataRow(n) < rowCount()) ++n;
    return n;
}

void TMyGrid::fitHeight() {
    int h = 0;
    for (int v = 0; v < visibleRowCount(); ++v) h += rowHeight(dataRow(v));
    resize(width(), h);
}

void TMyGrid::setBackground(const TImage* image) {
    if (!image) return;
    setBackground(image->picture(), image->pos());
}

void TMyGrid::setBackground(const QPixmap& picture, QPoint pictureTopLeft) {
    hasBackground = true;
    const QSize size = picture.size();
    // An empty picture gets an image of one pixel, since a painter cannot be opened on an empty
    // one.
    QImage temp(size.isEmpty() ? QSize(1, 1) : size, QImage::Format_ARGB32_Premultiplied);
    // The grid colour shows through wherever the picture is transparent.
    temp.fill(bgr(gridColor));
    {
        QPainter p(&temp);
        p.drawPixmap(0, 0, picture);
    }
    // The picture's position and the grid's are taken in the same coordinates: a grid at (30, 100)
    // over a picture at (10, 20) cuts from (20, 80). Position and width must be set before this
    // call. The strip reaches down to the picture's bottom, not the grid's, so the grid can grow
    // over it later.
    const QRect region(x() - pictureTopLeft.x(), y() - pictureTopLeft.y(), width(),
                       std::max(1, size.height() - (y() - pictureTopLeft.y())));
    // Copied before the panel is drawn over the same image, which then becomes the second strip.
    plainStrip_ = temp.copy(region);
    {
        QPainter p(&temp);
        const QPixmap panel = controlIcon("panel");
        if (panel.isNull())
            p.fillRect(temp.rect(), QColor(0, 0, 0, 60));  // a plain darker band in its place
        else
            p.drawPixmap(temp.rect(), panel);
    }
    panelStrip_ = temp.copy(region);
    // cellLook() records which strip a cell uses but not its pixels, so the old images would pass
    // as current.
    clearCellCache();
}

void TMyGrid::invalidateRow(int row) {
    if (row < 0) return;
    int y = 0;
    for (int v = 0; v < row; ++v) y += rowHeight(dataRow(v));
    update(QRect(0, y, width(), rowHeight(dataRow(row))));
}

void TMyGrid::invalidateDataRow(int data, int col) {
    if (data < 0 || data >= rowCount()) return;
    const int rows = visibleRowCount();
    // Without paging both numberings agree, so the loop starts at the row itself and ends after
    // one pass. With paging it scans the page, and a data row that is not on it repaints nothing.
    for (int v = rowsPerPage > 0 ? 0 : data; v < rows; ++v) {
        if (dataRow(v) != data) continue;
        if (col < 0)
            invalidateRow(v);
        else
            update(cellRect(col, v));
        if (rowsPerPage <= 0) return;
    }
}

void TMyGrid::invalidateFromDataRow(int data) {
    int y = 0;
    for (int v = 0; v < (rowsPerPage > 0 ? int(rowsPerPage) : rowCount()); ++v) {
        const int d = dataRow(v);
        if (d >= data) break;
        y += rowHeight(d);
    }
    // y is now the top of the first visible row that shows this data row or a later one;
    // everything below is repainted because those rows may have moved or gone.
    if (y < height()) update(QRect(0, y, width(), height() - y));
}

void TMyGrid::clearCellCache() {
    // Nothing is repainted here; callers that need it ask for it themselves.
    cellCache_.clear();
}

bool TMyGrid::isCellCached(int col, int row, const std::string& state) const {
    // Tells that an image is stored, not that it is current: paintCell() still compares look and
    // size.
    return cellCache_.count(cacheKey(col, row, state)) > 0;
}

void TMyGrid::prerenderCells() {
    // With a hovered row, its cells would be stored under "hover" and their normal images would be
    // missing.
    hoverRow = -1;
    const int rows = rowsPerPage > 0 ? visibleRowCount() : rowCount();
    for (int v = 0; v < rows; ++v)
        for (int c = 0; c < colCount(); ++c)
            if (colWidth(c) > 0) paintCell(c, v, true);
}

void TMyGrid::setPage(int n) {
    page = n;
    // Pages count from 0: page 2 of 20 rows starts at 40. mouseReleaseEvent() computes with page
    // and dataRow() with firstRow, so the two have to change together.
    firstRow = n * rowsPerPage;
    if (n > 0 && developerLog()) developerLog()(fmt::format("Page: {} First row: {}", n, int(firstRow)));
    clearCellCache();
    // The height is fitted again for each page, as the last one may hold fewer rows.
    fitHeight();
    update();
}

void TMyGrid::pageChanged(const std::vector<int>& selected) {
    if (!selected.empty()) setPage(selected.front());
}

int TMyGrid::rowAt(int y) const {
    if (y < 0) return -1;
    int top = 0;
    for (int v = 0; v < visibleRowCount(); ++v) {
        const int h = rowHeight(dataRow(v));
        // The lower edge belongs to the next row: with rows 25 high, y = 24 is row 0 and y = 25 is
        // row 1. The result is a visible row, or -1 outside the rows.
        if (y < top + h) return v;
        top += h;
    }
    return -1;
}

int TMyGrid::colAt(int x) const {
    if (x < 0) return -1;
    int left = 0;
    for (int c = 0; c < colCount(); ++c) {
        // x is at least left at this point, so a column of width 0 is never hit.
        if (x < left + colWidths_[c]) return c;
        left += colWidths_[c];
    }
    return -1;
}

QRect TMyGrid::cellRect(int col, int row) const {
    int x = 0, y = 0;
    for (int c = 0; c < col; ++c) x += colWidth(c);
    for (int v = 0; v < row; ++v) y += rowHeight(dataRow(v));
    return QRect(x, y, colWidth(col), rowHeight(dataRow(row)));
}

bool TMyGrid::isGreyRow(int row) const {
    const TGridFont* f = findFont(rowFonts_, row);
    return f && f->color == kGreyRow;
}

// The first match wins: a marked row stays "fixed" under the mouse, and during a drag the row
// being dragged, not the hovered one, takes the hover look. The name is also part of the cache
// key.
std::string TMyGrid::cellState(int row) const {
    if (row == markedRow) return "fixed";
    if ((!dragging && row == hoverRow && hoverEnabled) || (dragging && row == dragFromRow)) return "hover";
    if (dragging && row == dragOverRow) return "dragTo";
    if (isGreyRow(row)) return "disabled";
    return "normal";
}

// --- painting ---

// How a cell is drawn before its content.
struct TMyGrid::CellFrame {
    std::string state;
    QFont font;
    uint32_t color = kWhite;
    enum class Back { fill, plainStrip, panelStrip } back = Back::fill;
    // Used with Back::fill; the two strips bring their own pixels.
    uint32_t fill = 0;
    std::optional<uint32_t> bottomLine;
    bool rightLine = false;
};

TMyGrid::CellFrame TMyGrid::cellFrame(int col, int row) const {
    CellFrame f;
    f.state = cellState(row);
    const TGridFont* cf = findFont(cellFonts_, cellKey(col, row));
    const TGridFont* colF = findFont(colFonts_, col);
    const TGridFont* rowF = findFont(rowFonts_, row);
    // With boldFirstPageOnly, later pages lose the bold of header rows and row fonts, while bold
    // cell and column fonts keep theirs.
    const bool boldHere = !boldFirstPageOnly || firstRow == 0;
    f.font = font();
    f.font.setBold((row < headerRows && boldHere) || (cf && cf->bold) || (colF && colF->bold) ||
                   (rowF && rowF->bold && boldHere));
    // A negative headerFontHeight is a height in pixels, so -13 gives 13; otherwise headerFontSize
    // is converted from points. Neither applies while headerFontSize is 0.
    if (row < headerRows && headerFontSize > 0)
        f.font.setPixelSize(headerFontHeight < 0 ? -headerFontHeight : pointsToPixels(headerFontSize));
    // Later entries overwrite earlier ones, so a cell's colour beats its column's and that beats
    // its row's. The second loop then lets the grey of a disabled row win over all three.
    for (const TGridFont* g : {rowF, colF, cf})
        if (g && g->color) f.color = *g->color;
    for (const TGridFont* g : {rowF, colF, cf})
        if (g && g->color == kGreyRow) f.color = kGreyRow;

    const bool hover = (!dragging && row == hoverRow && hoverEnabled) || (dragging && row == dragFromRow);
    if (f.state == "fixed") {
        f.fill = kMarkedRow;
    } else if (hover) {
        f.fill = hoverColor;
    } else if (f.state == "dragTo") {
        f.fill = kBaseBlue;
    } else if (hasBackground) {
        // The first row under the header gets the panel strip and the strips alternate from there:
        // one header row puts it on rows 1, 3, 5, no header on rows 0, 2, 4.
        f.back = alternateRows && row % 2 != (headerRows + 1) % 2 ? CellFrame::Back::panelStrip
                                                                  : CellFrame::Back::plainStrip;
    } else {
        f.fill = gridColor;
    }
    // With 20 rows per page and 50 rows, visible rows 0 to 18 get the line and row 19 does not.
    // Without paging the last row has it too.
    if (rowLines && (rowsPerPage == 0 || row < std::min(rowCount(), int(rowsPerPage)) - 1))
        f.bottomLine = rowLineColor;
    // The separator replaces the row line's colour: separatorRow = 3 draws it under visible row 4,
    // and a negative value draws none.
    if (separatorRow >= 0 && row == separatorRow + 1) f.bottomLine = kGreySeparator;
    f.rightLine = col < int(columnSeparators.size()) && columnSeparators[size_t(col)];
    return f;
}

std::string TMyGrid::cellLook(int col, int row, const CellFrame& frame) const {
    const int data = dataRow(row);
    // Describes what the drawing depends on as one string. A new setting that drawCellContent() or
    // drawPlainText() reads has to be added here, or old images stay on screen. The control
    // characters keep neighbouring fields from running together.
    std::string look = cell(col, data);
    look += '\x1f';
    look += std::to_string(data);
    look += '\x1f';
    // QFont gives -1 for whichever of the two sizes was not used to set it, so both are written: a
    // 15-pixel font that is not bold starts with "15--1,".
    look += fmt::format("{}{}{},{},{},{},", frame.font.pixelSize(), frame.font.bold() ? "b" : "-",
                        frame.font.pointSize(), frame.color, int(frame.back), frame.fill);
    look += frame.bottomLine ? std::to_string(*frame.bottomLine) : std::string("-");
    look += frame.rightLine ? 'c' : '-';
    look += char('0' + int(colAlignment(col)));
    look += smallFlags ? 's' : '-';
    look += '\x1f';
    look += highlighting ? 'h' : '-';
    look += highlightIds ? 'i' : '-';
    look += data == highlightRow ? 'r' : '-';
    look += char('0' + markStyle);
    look += highlightText.get();
    for (const std::string& t : highlightTexts.get()) {
        look += '\x1e';
        look += t;
    }
    // The user's team and country are highlighted wherever they stand; they change with a new job.
    if (highlighting) {
        const GridHighlightSource& src = source();
        look += '\x1e';
        if (src.userTeamName) look += src.userTeamName();
        look += '\x1e';
        if (src.userCountryName) look += src.userCountryName();
        if (highlightIds && src.isHomeCountryClub)
            look += src.isHomeCountryClub(std::string(stripRankPrefix(cell(col, data)))) ? "+" : "-";
    }
    return look;
}

QImage TMyGrid::paintCell(int col, int row, bool prerender) {
    // A null image tells paintEvent() to draw nothing for a page row behind the end of the data.
    if (rowsPerPage > 0 && dataRow(row) >= rowCount()) return {};
    const CellFrame frame = cellFrame(col, row);
    const std::string key = cacheKey(col, row, frame.state);
    const std::string look = cacheCells ? cellLook(col, row, frame) : std::string();
    const QRect r = cellRect(col, row);
    if (cacheCells) {
        const auto it = cellCache_.find(key);
        // The look says nothing about size, so a changed column width or row height is caught by
        // the second comparison.
        if (it != cellCache_.end() && it->second.look == look && it->second.image.size() == r.size())
            return it->second.image;
    }
    QImage image(std::max(1, r.width()), std::max(1, r.height()), QImage::Format_ARGB32_Premultiplied);
    {
        // This painter must be gone before drawCellContent() runs, because an image takes one
        // active painter at a time and the content opens its own.
        QPainter p(&image);
        switch (frame.back) {
            case CellFrame::Back::fill:
                p.fillRect(image.rect(), bgr(frame.fill));
                break;
            case CellFrame::Back::plainStrip:
            case CellFrame::Back::panelStrip:
                // A new QImage holds undefined pixels and the strip may end before the cell does,
                // so the image is cleared first. The strip starts at the grid's top left corner,
                // which lets the cell's rectangle serve as the source rectangle.
                image.fill(Qt::transparent);
                p.drawImage(QPoint(0, 0),
                            frame.back == CellFrame::Back::panelStrip ? panelStrip_ : plainStrip_, r);
                break;
        }
        const int w = image.width(), h = image.height();
        if (frame.bottomLine) {
            p.setPen(bgr(*frame.bottomLine));
            p.drawLine(0, h - 1, w, h - 1);
        }
        if (frame.rightLine) {
            p.setPen(bgr(kGreySeparator));
            p.drawLine(w - 1, 0, w - 1, h);
        }
    }
    QFont font = frame.font;
    uint32_t color = frame.color;
    CellCanvas canvas{image, font, color};
    try {
        drawCellContent(col, row, canvas);
    } catch (...) {
        // A cell that cannot be drawn stays as it is; the rest of the grid goes on.
        cellCache_.erase(key);
        return {};
    }
    // During a drag stored images are still used, but no new ones are added.
    if (!dragging && cacheCells) cellCache_[key] = CachedCell{look, image};
    (void)prerender;
    return image;
}

void TMyGrid::drawAligned(QImage& image, const QPixmap& picture, int col, int offset) const {
    if (picture.isNull()) return;
    // Centred on the default row height, so in a taller row the picture stays in the top line.
    const int y = (defaultRowHeight_ - picture.height()) / 2;
    int x = offset;
    switch (colAlignment(col)) {
        case TAlignment::RightJustify:
            // The offset runs inwards from the right edge: a picture 16 wide at offset 18 in a
            // cell of 100 lands at x = 66. In a centred column it runs to the right of the centred
            // place.
            x = image.width() - picture.width() - offset;
            break;
        case TAlignment::Center:
            x = offset + image.width() / 2 - picture.width() / 2;
            break;
        default:
            break;
    }
    QPainter p(&image);
    p.drawPixmap(x, y, picture);
}

void TMyGrid::drawCellContent(int col, int row, CellCanvas& canvas) {
    const std::string text = cell(col, dataRow(row));
    if (text.empty()) return;
    const CellMarkup m = parseCellMarkup(text);
    QImage& image = canvas.image;
    const int drh = defaultRowHeight_;
    switch (m.kind) {
        case CellKind::Empty:
            return;
        case CellKind::Condition: {
            const QPixmap icon = controlIcon(std::string("ico_battery_") + batteryBand(m.number));
            // Without an icon, 11 stands in for its height, so the number is still drawn in about
            // the same place.
            const int y = (drh - (icon.isNull() ? 11 : icon.height())) / 2;
            if (!icon.isNull()) {
                QPainter p(&image);
                p.drawPixmap(0, y, icon);
            }
            paintTextOnBitmap32(image, tahoma(-11, true), bgr(kBlack), batteryNumberX(m.number), y,
                                QString::number(m.number));
            return;
        }
        case CellKind::CompetitionIcon: {
            const QPixmap icon = controlCompetitionIcon(m.code);
            if (!icon.isNull()) {
                QPainter p(&image);
                p.drawPixmap(0, (drh - icon.height()) / 2, icon);
            }
            return;
        }
        case CellKind::Icons: {
            int offset = 0;
            for (const std::string& name : m.icons) {
                const QPixmap icon = controlIcon(name);
                if (icon.isNull()) continue;
                drawAligned(image, icon, col, offset);
                // An eighth of the width is left as a gap: after an icon 16 wide the next offset
                // is 18. A missing picture takes no room.
                offset += icon.width() + icon.width() / 8;
            }
            return;
        }
        case CellKind::FlagText: {
            const QPixmap flag = controlFlagByCode(m.code, 14);
            int x = 0;
            if (!flag.isNull()) {
                QPainter p(&image);
                p.drawPixmap(0, (drh - flag.height()) / 2, flag);
                x = flag.width() + 4;
            }
            // The text starts 4 pixels after the flag, or at 0 without one, whatever the column's
            // alignment. It is cut to the remaining width and not shrunk as in drawPlainText().
            const QString t = elideToWidth(canvas.font, qs(m.text), image.width() - x);
            paintTextOnBitmap32(image, canvas.font, bgr(canvas.color), x,
                                (drh - smoothTextHeight(canvas.font, t)) / 2, t);
            return;
        }
        case CellKind::CountryFlag: {
            // Rows of 50 or more take 24, or 14 with smallFlags; lower rows take 14, or 10 with
            // smallFlags.
            const int size = drh >= 50 && !smallFlags ? 24 : (drh < 50 && smallFlags ? 10 : 14);
            drawAligned(image, controlFlag(m.number, size), col, 0);
            return;
        }
        case CellKind::Crest:
            drawAligned(image, controlCrest(m.number, drh < 50 ? 22 : 50), col, 0);
            return;
        case CellKind::Kit:
            drawAligned(image, controlKit(m.number, 18), col, 0);
            return;
        case CellKind::Marked:
            if (markStyle == 0) {
                canvas.color = 0xF9F996;
            } else if (markStyle == 1) {
                canvas.color = kHighlightYellow;
            } else {
                QPainter p(&image);
                // Both corners belong to the rectangle: in a cell 64 wide it covers x from 2 to
                // 60, leaving two pixels on the left and three on the right.
                p.fillRect(QRect(QPoint(2, 2), QPoint(image.width() - 4, image.height() - 4)), bgr(0x008000));
            }
            drawPlainText(m.text, col, row, canvas, true);
            return;
        case CellKind::Plain:
            drawPlainText(m.text, col, row, canvas, true);
            return;
    }
}

void TMyGrid::drawPlainText(const std::string& text, int col, int row, CellCanvas& canvas,
                            bool allowHighlight) {
    if (text.empty()) return;
    QFont font = canvas.font;
    uint32_t color = canvas.color;
    if (allowHighlight) {
        const std::string name(stripRankPrefix(text));
        const GridHighlightSource& src = source();
        bool done = false;
        // An empty highlightText means the user's own team and country are sought, compared
        // without the rank prefix. A match is also set in bold before the width is measured below.
        if (highlighting && highlightText->empty()) {
            const bool isUserTeam = src.userTeamName && !name.empty() && name == src.userTeamName();
            const bool isUserCountry = src.userCountryName && !name.empty() && name == src.userCountryName();
            if (isUserTeam || isUserCountry) {
                color = kHighlightYellow;
                font.setBold(true);
                done = true;
            }
        }
        if (!done && highlighting) {
            // With highlightText set, highlightRow and highlightIds do not count, and the cell's
            // text has to match in full, rank prefix included.
            if ((highlightText->empty() && dataRow(row) == highlightRow) ||
                (!highlightText->empty() && highlightText.get() == text) ||
                (highlightText->empty() && highlightIds && src.isHomeCountryClub &&
                 src.isHomeCountryClub(name)))
                color = kHighlightYellow;
        }
        // This list applies even while highlighting is off, and it changes the colour but not the
        // weight.
        if (std::find(highlightTexts->begin(), highlightTexts->end(), text) != highlightTexts->end())
            color = kHighlightYellow;
    }
    const int cellWidth = canvas.image.width();
    // One point at a time down to a smallest size; a text that still does not fit ends with "…".
    int points = pointSizeOf(font);
    while (smoothTextWidth32(font, qs(text)) > cellWidth && points > kMinFontPoints)
        setPointSize(font, --points);
    const QString t = elideToWidth(font, qs(text), cellWidth);
    const int tw = smoothTextWidth32(font, t);
    const int x = alignedX(colAlignment(col), cellWidth, tw);
    const int y = (defaultRowHeight_ - smoothTextHeight32(font, t)) / 2;
    paintTextOnBitmap32(canvas.image, font, bgr(color), x, y, t);
}

void TMyGrid::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const int rows = visibleRowCount();
    for (int v = 0; v < rows; ++v) {
        for (int c = 0; c < colCount(); ++c) {
            if (colWidth(c) <= 0) continue;
            const QRect r = cellRect(c, v);
            // Cells outside the requested rectangle are skipped, so repainting one row does not
            // draw the others.
            if (!r.intersects(e->rect())) continue;
            const QImage img = paintCell(c, v, false);
            if (!img.isNull()) p.drawImage(r.topLeft(), img);
        }
    }
}

void TMyGrid::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The grid font is not part of a cached cell's look.
    if (e->type() == QEvent::FontChange) {
        clearCellCache();
        update();
    }
}

// --- mouse ---

void TMyGrid::setHoverRow(int row) {
    hoverRow = row;  // repaints the row it leaves and the one it reaches
}

void TMyGrid::mouseMoveEvent(QMouseEvent* e) {
    QWidget::mouseMoveEvent(e);
    const QPoint pos = e->position().toPoint();
    // Right of the last column no row is hit, even at the height of one.
    const int row = colAt(pos.x()) < 0 ? -1 : rowAt(pos.y());
    // Header rows never become the hover row, which also keeps clicks off them.
    setHoverRow(row < headerRows ? -1 : row);
}

void TMyGrid::leaveEvent(QEvent* e) {
    if (dragging && dragOverRow >= headerRows) dragOverRow = -1;
    setHoverRow(-1);
    QWidget::leaveEvent(e);
}

void TMyGrid::mouseReleaseEvent(QMouseEvent* e) {
    QWidget::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton || inClick || dragging) return;
    if (!clickCallback_ && !clickTagCallback_) return;
    // The click goes to the hover row of the last mouse move, not to the position of the release.
    // A hover row of -1 is turned away here as well.
    if (hoverRow < headerRows || (rowsPerPage > 0 && hoverRow >= rowsPerPage)) return;
    // Each page advances by its rows without the header: with 20 rows per page, one header row and
    // page 2, visible row 3 gives 3 + 19 * 2 = 41. On page 0 the visible row is the data row.
    const int data = hoverRow + (rowsPerPage - headerRows) * page;
    if (data >= rowCount()) return;
    struct ClickGuard {
        bool& flag;
        explicit ClickGuard(bool& f) : flag(f) { flag = true; }
        ~ClickGuard() { flag = false; }
    } guard(inClick);
    if (clickCallback_)
        clickCallback_(data);
    else
        clickTagCallback_(data, this);
}

}  // namespace kvr
