#pragma once
// An antialiased label that can wrap words and shrink its font until the wrapped lines fit.
// The rendered text is kept as a transparent picture and copied on repaint until the caption, the
// size or the font changes.
#include <QImage>
#include <QStringList>

#include "ui/controls/label_base.h"

namespace kvr {

class TSmoothLabel : public TLabelBase {
    Q_OBJECT
  public:
    explicit TSmoothLabel(QWidget* parent = nullptr);

    // Shrink the font until the text fits: with word wrap the lines the height, without it the one
    // line the width (of a label that is not auto sized).
    bool shrinkToFit = false;
    // One line (no word wrap) whose painted ink must lie wholly inside the label: the font shrinks
    // until the ink fits both ways, and the line moves left, right or up from its place where its
    // ink would run past an edge. The label keeps the size it is given and is not grown to its
    // font's text cell.
    bool shrinkToInk = false;
    // Shrinking stops at this size; a text that still does not fit then ends with an ellipsis.
    int smallestFontPixels = 0;
    // Phrases of the caption (a club's name) that word wrap never splits over two lines. Set it
    // before the caption.
    QStringList keepWhole;

    void invalidateCache();
    int getLineCount() const;
    int getTextWidth() const;

    // The layout a paint uses: the lines, their font and their positions.
    struct Layout {
        QFont font;
        QStringList lines;
        std::vector<int> xs;
        std::vector<int> ys;
    };
    Layout layout() const;
    // Where the text's ink lies, in the label's coordinates and not clipped by it: outside the
    // label's rectangle a letter loses a part. The font's outline box, or the painted pixels for a
    // label that shrinks to its ink.
    QRect inkRect() const;
    bool isCached() const { return cached_; }

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void looksChanged() override;
    QSize autoSizeExtent() const override;

  private:
    QStringList wrap(const QFont& font) const;
    bool fitsToInk() const { return shrinkToInk && !wordWrap() && !autoSize() && width() > 0; }
    Layout wrappedLayout() const;  // without the lines' x positions
    Layout inkFittedLayout() const;
    int lineX(const QFont& font, const QString& line) const;
    // The label is never lower than one line's cell, the font's ascent and descent, so no descender
    // or accent of a single line is cut whatever height the screen gave it (unless it shrinks its
    // font to the height or to its ink instead).
    void fitTextCell();

    QImage cache_;
    bool cached_ = false;
    QString cachedCaption_;
    QSize cachedSize_;
};

}  // namespace kvr
