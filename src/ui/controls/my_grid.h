#pragma once
// The list grid: an owner-drawn table of text cells whose markup (see grid_markup.h) can turn a cell
// into pictures, with paging, a hover look, click reporting and a cache of painted cells.
//
// Rows are counted two ways: a visible row is the position on the grid, a data row the index in the
// table. They differ only on pages after the first of a paged grid (pagedRowIndex). Row fonts and
// cell fonts belong to visible rows; texts to data rows.
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/controls/label_base.h"

namespace kvr {

class TImage;

// Colour and weight a screen may set per cell, column or row; unset values follow the grid font.
struct TGridFont {
    std::optional<uint32_t> color;
    bool bold = false;
};

// What the highlight rules need to know of the running game. Unset functions match nothing.
struct GridHighlightSource {
    std::function<std::string()> userTeamName;
    std::function<std::string()> userCountryName;
    std::function<bool(const std::string& name)> isHomeCountryClub;
};
void setGridHighlightSource(GridHighlightSource source);
const GridHighlightSource& gridHighlightSource();

class TMyGrid : public QWidget {
    Q_OBJECT
  public:
    explicit TMyGrid(QWidget* owner);
    ~TMyGrid() override;

    // --- the table ---
    void setColCount(int n);
    int colCount() const { return int(colWidths_.size()); }
    void setColWidth(int col, int width);
    int colWidth(int col) const;
    void setColAlignment(int col, TAlignment a);
    TAlignment colAlignment(int col) const;
    int rowCount() const { return int(cells_.size()); }
    void setRowCount(int n);
    int defaultRowHeight() const { return defaultRowHeight_; }
    void setDefaultRowHeight(int h);
    int rowHeight(int row) const;
    void setRowHeight(int row, int h);
    std::string cell(int col, int row) const;
    void setCell(int col, int row, const std::string& text);
    TGridFont& cellFont(int col, int row);
    TGridFont& colFont(int col);
    TGridFont& rowFont(int row);
    uint32_t gridColor = 0xB45900;  // background without a picture

    // --- fields ---
    int headerRows = 0;
    bool boldFirstPageOnly = false;
    bool rowLines = true;
    uint32_t rowLineColor = 0x602F00;
    int rowsPerPage = 0;
    int firstRow = 0;
    bool hoverEnabled = true;
    int markedRow = -1;
    int separatorRow = -1;
    bool cacheCells = true;
    bool highlighting = true;
    bool highlightIds = false;
    int highlightRow = -1;
    std::vector<std::string> highlightTexts;
    bool smallFlags = false;
    std::string highlightText;
    uint32_t hoverColor = 0xB45900;
    std::vector<bool> columnSeparators;
    int headerFontSize = 0;
    int headerFontHeight = 0;
    uint8_t markStyle = 0;
    bool alternateRows = false;
    int page = 0;
    bool dragging = false;
    int dragSlot = 0;
    int dragFromRow = -1;
    int dragOverRow = -1;
    int hoverRow = -1;
    bool hasBackground = false;
    bool inClick = false;
    int tag = 0;

    // --- operations ---
    void AddRow(const std::vector<std::string>& values);
    void setClickCallback(std::function<void(int row)> cb) { clickCallback_ = std::move(cb); }
    void setClickTagCallback(std::function<void(int row, TMyGrid* grid)> cb) {
        clickTagCallback_ = std::move(cb);
    }
    void setSwapCallback(std::function<void(int fromRow, int toRow)> cb) { swapCallback_ = std::move(cb); }
    void fitWidth();
    void fitHeight();
    // Cuts the strips of the background picture that lie behind the grid; the image and the grid
    // must share a parent and be placed already.
    void setBackground(const TImage* image);
    void setBackground(const QPixmap& picture, QPoint pictureTopLeft);
    void invalidateRow(int row);
    void clearCellCache();
    void prerenderCells();
    void setPage(int n);
    void pageChanged(const std::vector<int>& selected);

    int dataRow(int visibleRow) const;
    int visibleRowCount() const;
    // Visible row and column under a point of the grid, -1 outside the cells.
    int rowAt(int y) const;
    int colAt(int x) const;
    QRect cellRect(int col, int row) const;
    int cachedCellCount() const { return int(cellCache_.size()); }
    bool isCellCached(int col, int row, const std::string& state) const;
    // The look a visible row is drawn in: "fixed", "hover", "dragTo", "disabled" or "normal".
    std::string cellState(int row) const;

    // What drawCellContent draws with: the cell picture, the prepared font and text colour.
    struct CellCanvas {
        QImage& image;
        QFont font;
        uint32_t color;
    };

  protected:
    virtual void drawCellContent(int col, int row, CellCanvas& canvas);
    // For descendants that drag rows: the screen's handler of a drop.
    const std::function<void(int, int)>& swapCallback() const { return swapCallback_; }

    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

  private:
    QImage paintCell(int col, int row, bool prerender);
    void drawPlainText(const std::string& text, int col, int row, CellCanvas& canvas, bool allowHighlight);
    void drawAligned(QImage& image, const QPixmap& picture, int col, int offset) const;
    void setHoverRow(int row);
    bool isGreyRow(int row) const;
    const TGridFont* findFont(const std::unordered_map<int64_t, TGridFont>& map, int64_t key) const;

    std::vector<std::vector<std::string>> cells_;
    std::vector<int> colWidths_;
    std::vector<TAlignment> colAlign_;
    std::vector<int> rowHeights_;  // 0 = default
    int defaultRowHeight_ = 20;
    std::unordered_map<int64_t, TGridFont> cellFonts_, colFonts_, rowFonts_;
    // A painted cell remembers what it was painted from, so a cell whose text, font or highlight
    // changed in place is painted afresh even when the screen did not clear the cache.
    struct CachedCell {
        std::string look;
        QImage image;
    };
    std::string cellLook(int col, int row) const;
    std::unordered_map<std::string, CachedCell> cellCache_;
    QImage plainStrip_, panelStrip_;
    std::function<void(int)> clickCallback_;
    std::function<void(int, TMyGrid*)> clickTagCallback_;
    std::function<void(int, int)> swapCallback_;
};

}  // namespace kvr
