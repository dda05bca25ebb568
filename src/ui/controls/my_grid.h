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
#include <type_traits>
#include <unordered_map>
#include <utility>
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

// Where a grid writes its lines for the developer (the game's developer log, installed with the
// screens); unset, nothing is written.
using GridDeveloperLog = std::function<void(const std::string& line)>;
void setGridDeveloperLog(GridDeveloperLog log);
const GridDeveloperLog& gridDeveloperLog();

class TMyGrid;

// What a changed field of the grid's look asks to repaint.
enum class GridRepaint {
    all,       // the whole grid
    rows,      // the old and the new visible row
    dataRows,  // the visible rows that show the old and the new data row
};
void repaintGrid(TMyGrid* grid, GridRepaint what, int oldRow, int newRow);

// A field that changes what the grid shows. Screens assign it like a plain field; a new value
// repaints what it touches, an equal one asks for nothing, so no screen has to remember to.
template <typename T>
class GridField {
  public:
    GridField(TMyGrid* grid, GridRepaint what, T value)
        : grid_(grid), what_(what), value_(std::move(value)) {}
    GridField(const GridField&) = delete;
    GridField& operator=(const GridField& other) { return *this = other.value_; }
    GridField& operator=(T value) {
        if (value == value_) return *this;
        T old = std::exchange(value_, std::move(value));
        if constexpr (std::is_same_v<T, int>)
            repaintGrid(grid_, what_, old, value_);
        else
            repaintGrid(grid_, GridRepaint::all, -1, -1);
        return *this;
    }
    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    const T* operator->() const { return &value_; }
    GridField& operator++() { return *this = value_ + 1; }
    GridField& operator--() { return *this = value_ - 1; }
    T operator++(int) {
        T old = value_;
        ++*this;
        return old;
    }
    T operator--(int) {
        T old = value_;
        --*this;
        return old;
    }

  private:
    TMyGrid* grid_;
    GridRepaint what_;
    T value_;
};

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
    // The fields below that change the look are GridFields: assigning a new value repaints the
    // grid (or only the rows a mark leaves and reaches). columnSeparators is set before showing.
    using Repaint = GridRepaint;
    GridField<uint32_t> gridColor{this, Repaint::all, 0xB45900};  // background without a picture

    // --- fields ---
    GridField<int> headerRows{this, Repaint::all, 0};
    GridField<bool> boldFirstPageOnly{this, Repaint::all, false};
    GridField<bool> rowLines{this, Repaint::all, true};
    GridField<uint32_t> rowLineColor{this, Repaint::all, 0x602F00};
    GridField<int> rowsPerPage{this, Repaint::all, 0};
    GridField<int> firstRow{this, Repaint::all, 0};
    GridField<bool> hoverEnabled{this, Repaint::all, true};
    GridField<int> markedRow{this, Repaint::rows, -1};
    GridField<int> separatorRow{this, Repaint::all, -1};
    GridField<bool> cacheCells{this, Repaint::all, true};
    GridField<bool> highlighting{this, Repaint::all, true};
    GridField<bool> highlightIds{this, Repaint::all, false};
    GridField<int> highlightRow{this, Repaint::dataRows, -1};
    GridField<std::vector<std::string>> highlightTexts{this, Repaint::all, {}};
    GridField<bool> smallFlags{this, Repaint::all, false};
    GridField<std::string> highlightText{this, Repaint::all, {}};
    GridField<uint32_t> hoverColor{this, Repaint::all, 0xB45900};
    std::vector<bool> columnSeparators;
    GridField<int> headerFontSize{this, Repaint::all, 0};
    GridField<int> headerFontHeight{this, Repaint::all, 0};
    GridField<uint8_t> markStyle{this, Repaint::all, 0};
    GridField<bool> alternateRows{this, Repaint::all, false};
    GridField<int> page{this, Repaint::all, 0};
    GridField<bool> dragging{this, Repaint::all, false};
    int dragSlot = 0;
    GridField<int> dragFromRow{this, Repaint::rows, -1};
    GridField<int> dragOverRow{this, Repaint::rows, -1};
    GridField<int> hoverRow{this, Repaint::rows, -1};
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

    void changeEvent(QEvent* e) override;

  private:
    friend void repaintGrid(TMyGrid* grid, GridRepaint what, int oldRow, int newRow);
    // Asks for the cells (one column or all, col -1) of the visible rows that show a data row.
    void invalidateDataRow(int data, int col = -1);
    // Asks for every visible row from the one that shows a data row down to the grid's foot.
    void invalidateFromDataRow(int data);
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
    // A painted cell remembers everything it was painted from (text, fonts, background, lines,
    // highlights), so a cell whose look changed in place is painted afresh even when the screen did
    // not clear the cache; an asked-for repaint of an unchanged cell is one copy from the cache.
    struct CachedCell {
        std::string look;
        QImage image;
    };
    struct CellFrame;
    CellFrame cellFrame(int col, int row) const;
    std::string cellLook(int col, int row, const CellFrame& frame) const;
    std::unordered_map<std::string, CachedCell> cellCache_;
    QImage plainStrip_, panelStrip_;
    std::function<void(int)> clickCallback_;
    std::function<void(int, TMyGrid*)> clickTagCallback_;
    std::function<void(int, int)> swapCallback_;
};

}  // namespace kvr
