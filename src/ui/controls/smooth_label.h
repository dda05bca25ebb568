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

    bool shrinkToFit = false;  // with word wrap: shrink the font until the lines fit the height
    // Shrinking stops at this size; a text that still does not fit then ends with an ellipsis.
    int smallestFontPixels = 0;

    void invalidateCache();
    int getLineCount() const;
    int getTextWidth() const;

    // The layout a paint uses: the lines, their font and their y positions.
    struct Layout {
        QFont font;
        QStringList lines;
        std::vector<int> ys;
    };
    Layout layout() const;
    bool isCached() const { return cached_; }

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void looksChanged() override;

  private:
    QStringList wrap(const QFont& font) const;
    // A single line's cell is never lower than the font's ascent and descent, so no descender or
    // accent is cut whatever height the screen gave the label.
    void fitTextCell();

    QImage cache_;
    bool cached_ = false;
    QString cachedCaption_;
    QSize cachedSize_;
};

}  // namespace kvr
