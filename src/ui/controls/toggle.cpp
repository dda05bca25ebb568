/*
 * Draws a strip of caption cells and turns left clicks on it into selection changes. Three flag
 * lists parallel to the captions hold what is selected, disabled and locked, and both painting and
 * clicking read them. A press is mapped to an item by itemAt, the item's flag is changed and the
 * strip redrawn, and only then does fireChange hand the selected indices to a callback. Selecting,
 * locking or clearing through the public methods calls no callback.
 */
#include "ui/controls/toggle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "ui/controls/colors.h"
#include "ui/controls/fonts.h"
#include "ui/controls/smooth_text.h"

namespace kvr {

// The flag lists are sized from captions_, which has to stay declared ahead of them in the class:
// members are initialised in declaration order, and the parameter has been moved from by then.
TToggle::TToggle(QWidget* owner, std::vector<std::string> captions, bool multiSelect)
    : QWidget(owner),
      multiSelect(multiSelect),
      captions_(std::move(captions)),
      selected_(captions_.size(), false),
      disabled_(captions_.size(), false),
      locked_(captions_.size(), false) {
    resize(457, 30);
    setCursor(Qt::PointingHandCursor);
}

// Locked and disabled items are not refused here; mousePressEvent does that for clicks.
void TToggle::selectItem(int i) {
    if (i < 0 || i >= itemCount()) return;
    if (!multiSelect) std::fill(selected_.begin(), selected_.end(), false);
    selected_[i] = true;
    // Drawn at once rather than queued, so a click shows before the change callback runs.
    repaint();
}

void TToggle::unselectItem(int i) {
    if (i < 0 || i >= itemCount() || locked_[i]) return;
    selected_[i] = false;
    repaint();
}

void TToggle::lockItem(int i) {
    if (i < 0 || i >= itemCount()) return;
    locked_[i] = true;
    selectItem(i);
}

void TToggle::disableItem(int i) {
    if (i >= 0 && i < itemCount()) disabled_[i] = true;
}

std::vector<int> TToggle::getSelectedItems() const {
    std::vector<int> out;
    for (int i = 0; i < itemCount(); ++i)
        if (selected_[i]) out.push_back(i);
    return out;
}

bool TToggle::isItemSelected(int i) const {
    return i >= 0 && i < itemCount() && selected_[i];
}

void TToggle::clearSelection() {
    std::fill(selected_.begin(), selected_.end(), false);
    update();
}

// rows is a public field; raising it to at least 1 keeps the divisions by the row count valid.
int TToggle::effectiveRows() const {
    return std::max(1, rows);
}

// Rounded up, so the last row takes the shortage: 5 items in 2 rows give (5 + 1) / 2 = 3 and are
// laid out as 3 and 2.
int TToggle::itemsPerRow() const {
    const int r = effectiveRows();
    return std::max(1, (itemCount() + r - 1) / r);
}

// Every row, the shorter last one included, is laid out and hit-tested with the cell width of its
// own item count, so what is drawn is what is clicked.
QRect TToggle::itemRect(int i) const {
    if (i < 0 || i >= itemCount()) return {};
    const int p = itemsPerRow();
    const int r = i / p, j = i % p;
    const int n = std::min(p, itemCount() - r * p);
    const int a = height() / effectiveRows();
    // The last cell takes the remainder of the division: three items over 457 pixels give b = 152
    // and cells 1 to 151, 153 to 303 and 305 to 455, which leaves columns 152 and 304 to the
    // separators.
    const int b = width() / n;
    const int left = b * j + 1;
    const int right = j == n - 1 ? width() - 2 : b * (j + 1) - 1;
    const int top = a * r + 1;
    const int bottom = r == effectiveRows() - 1 ? height() - 2 : a * (r + 1) - 1;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

int TToggle::itemAt(QPoint pos) const {
    if (itemCount() == 0 || pos.x() <= 0 || pos.y() <= 0 || pos.x() >= width() - 1 || pos.y() >= height() - 1)
        return -1;
    const int p = itemsPerRow();
    const int a = height() / effectiveRows();
    const int row = std::min(effectiveRows() - 1, a > 0 ? pos.y() / a : 0);
    const int n = std::min(p, itemCount() - row * p);
    // With 5 items in 4 rows p is 2 and the fourth row is empty: n is 5 - 6 = -1, and the last
    // item answers for it.
    if (n <= 0) return itemCount() - 1;
    const int b = width() / n;
    // Remainder pixels count as the last cell: with 5 items over 457 pixels b is 91, and x = 455
    // gives 5, held to 4.
    const int col = std::min(n - 1, b > 0 ? pos.x() / b : 0);
    return std::min(itemCount() - 1, row * p + col);
}

void TToggle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(outer, 5, 5);
    p.fillPath(shape, bgr(kBaseBlue));

    const int r = effectiveRows();
    const int per = itemsPerRow();
    const int a = height() / r;
    const QFont font = tahoma(fontHeight, true);
    // Cell fills and separators are square; the clip keeps them inside the rounded corners.
    p.setClipPath(shape);
    for (int i = 0; i < itemCount(); ++i) {
        const QRect cell = itemRect(i);
        uint32_t face = kBaseBlue;
        uint32_t text = dimmed ? kSilver : kWhite;
        // Disabled wins over locked and locked over selected, so a disabled item shows no selected
        // face even when its flag is set.
        if (disabled_[i]) {
            text = kDisabledText;
        } else if (locked_[i]) {
            face = kWhite;
            text = kBaseBlue;
        } else if (selected_[i]) {
            face = kHoverBlue;
        }
        if (face != kBaseBlue) p.fillRect(cell, bgr(face));
        // The selected face alone is hardly lighter than the others: a white ring inside the cell
        // makes the choice plain to see.
        if (selected_[i] && !locked_[i] && !disabled_[i]) {
            p.save();
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(QPen(bgr(kWhite), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(cell.adjusted(2, 2, -1, -1));
            p.restore();
        }
        const QString caption = QString::fromStdString(captions_[i]);
        p.setFont(font);
        p.setPen(bgr(text));
        const int x = cell.left() + (cell.width() - 1) / 2 - plainTextWidth(font, caption) / 2;
        const int y = a * (i / per) + a / 2 - plainTextHeight(font) / 2 - 1;
        paintText(p, x, y, 6, caption);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(bgr(outlineColor));
    for (int row = 0; row < r; ++row) {
        if (row > 0) p.drawLine(0, a * row, width(), a * row);
        const int n = std::min(per, itemCount() - row * per);
        if (n <= 0) continue;
        const int b = width() / n;
        for (int j = 0; j + 1 < n; ++j) p.drawLine(b * (j + 1), a * row, b * (j + 1), a * (row + 1));
    }
    p.setClipping(false);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(bgr(outlineColor), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

void TToggle::mousePressEvent(QMouseEvent* e) {
    QWidget::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    const int i = itemAt(e->position().toPoint());
    if (i < 0 || locked_[i] || disabled_[i]) return;
    // In single selection a click on the chosen item does nothing: the choice cannot be emptied by
    // clicking, and the callback is not repeated.
    if (!selected_[i]) {
        selectItem(i);
        fireChange();
    } else if (multiSelect) {
        unselectItem(i);
        fireChange();
    }
}

// The plain callback has priority; the tagged one is called only when no plain one is set.
void TToggle::fireChange() {
    if (changeCallback_)
        changeCallback_(getSelectedItems());
    else if (changeTagCallback_)
        changeTagCallback_(getSelectedItems(), tag);
}

}  // namespace kvr
