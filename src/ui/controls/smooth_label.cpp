#include "ui/controls/smooth_label.h"

#include <QPainter>
#include <cstdlib>

#include "ui/controls/colors.h"
#include "ui/controls/fonts.h"
#include "ui/controls/smooth_text.h"
#include "ui/controls/text_split.h"

namespace kvr {

TSmoothLabel::TSmoothLabel(QWidget* parent) : TLabelBase(parent) {
    setFont(tahoma(-40, true));
    setFontColor(kWhite);
}

void TSmoothLabel::invalidateCache() {
    if (!cached_) return;
    cache_ = QImage();
    cached_ = false;
    cachedCaption_.clear();
}

// Greedy filling: a line takes the next word whatever its width, then further words while they fit.
QStringList TSmoothLabel::wrap(const QFont& font) const {
    QStringList lines;
    QString line;
    bool started = false;
    for (const std::string& piece : splitString(caption().toStdString(), ' ')) {
        if (piece.empty()) continue;
        const QString word = QString::fromStdString(piece);
        if (!started) {
            line = word;
            started = true;
        } else if (smoothTextWidth32(font, line) + smoothTextWidth32(font, " " + word) <= width()) {
            line += " " + word;
        } else {
            lines << line;
            line = word;
        }
    }
    if (started) lines << line;
    return lines;
}

int TSmoothLabel::getLineCount() const {
    return int(wrap(font()).size());
}

int TSmoothLabel::getTextWidth() const {
    return smoothTextWidth(font(), caption());
}

TSmoothLabel::Layout TSmoothLabel::layout() const {
    Layout out;
    out.font = font();
    if (!wordWrap()) {
        // A line too long for the label ends with an ellipsis instead of a cut letter.
        out.lines << (!autoSize() && width() > 0 ? elideToWidth(out.font, caption(), width()) : caption());
        out.ys.push_back(0);
        return out;
    }
    int fontHeight = out.font.pixelSize() > 0 ? out.font.pixelSize() : pointsToPixels(pointSizeOf(out.font));
    out.lines = wrap(out.font);
    auto lineCount = [&] { return std::max<int>(1, int(out.lines.size())); };
    int gap = fontHeight / 2 + 1;
    bool shrunk = false;
    // Stops at a smallest font: a text that never fits is drawn clipped.
    while (shrinkToFit && height() < (fontHeight + gap) * lineCount() && fontHeight > kMinFontPixels) {
        --fontHeight;
        out.font.setPixelSize(fontHeight);
        out.lines = wrap(out.font);
        gap = fontHeight / 2 + 1;
        shrunk = true;
    }
    const int n = lineCount();
    // A shrunk text spreads the spare height over its gaps; a single line has no gap to spread.
    if (shrunk) gap = n > 1 ? std::max(0, (height() - fontHeight * n) / (n - 1)) : 0;
    // Never above the top: with the spread gap the centring formula would start above it.
    const int firstY = verticalCenter() ? std::max(0, height() / 2 - ((fontHeight + gap) * n) / 2 + 1) : 0;
    for (int i = 0; i < int(out.lines.size()); ++i) out.ys.push_back(firstY + i * (fontHeight + gap));
    return out;
}

void TSmoothLabel::looksChanged() {
    invalidateCache();
    fitTextCell();
}

void TSmoothLabel::resizeEvent(QResizeEvent* e) {
    TLabelBase::resizeEvent(e);
    fitTextCell();
}

void TSmoothLabel::showEvent(QShowEvent* e) {
    TLabelBase::showEvent(e);
    fitTextCell();
}

void TSmoothLabel::fitTextCell() {
    if (wordWrap()) return;
    const int need = layoutHeight(font());
    if (height() < need) resize(width(), need);
}

void TSmoothLabel::paintEvent(QPaintEvent*) {
    if (cached_ && (cachedCaption_ != caption() || cachedSize_ != size())) invalidateCache();
    if (!cached_) {
        cache_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        cache_.fill(Qt::transparent);
        cachedCaption_ = caption();
        cachedSize_ = size();
        const Layout l = layout();
        for (int i = 0; i < int(l.lines.size()); ++i) {
            const int x = alignedX(alignment(), width(), smoothTextWidth32(l.font, l.lines[i]));
            paintTextOnBitmap32(cache_, l.font, bgr(fontColor()), x, l.ys[i], l.lines[i]);
        }
        cached_ = true;
    }
    QPainter p(this);
    p.drawImage(0, 0, cache_);
}

}  // namespace kvr
