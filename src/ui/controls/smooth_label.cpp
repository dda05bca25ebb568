#include "ui/controls/smooth_label.h"

#include <QFontMetrics>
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

namespace {

// A word wider than the label (a path, a key) is cut into pieces that fit, after a slash where one
// falls in the piece's second half, so no line runs past the label's edges.
QStringList breakLongWord(const QFont& font, const QString& word, int width) {
    QStringList pieces;
    QString rest = word;
    while (rest.size() > 1 && smoothTextWidth32(font, rest) > width) {
        int n = 1;
        while (n < rest.size() && smoothTextWidth32(font, rest.left(n + 1)) <= width) ++n;
        // Never split a surrogate pair.
        if (n < rest.size() && rest.at(n).isLowSurrogate() && n > 1) --n;
        const int slash = rest.left(n).lastIndexOf('/');
        if (slash >= n / 2 && slash + 1 < n) n = slash + 1;
        pieces << rest.left(n);
        rest = rest.mid(n);
    }
    pieces << rest;
    return pieces;
}

}  // namespace

// Greedy filling: a line takes the next word, then further words while they fit; a word wider than
// the label is broken, and a line break in the caption starts a new line.
QStringList TSmoothLabel::wrap(const QFont& font) const {
    QStringList lines;
    // The spaces of a phrase kept whole do not break: they wrap as no-break spaces and are drawn as
    // the spaces they are.
    QString text = caption();
    for (const QString& phrase : keepWhole) text.replace(phrase, QString(phrase).replace(' ', QChar::Nbsp));
    for (const QString& paragraph : text.split('\n')) {
        QString line;
        bool started = false;
        for (const std::string& piece : splitString(paragraph.toStdString(), ' ')) {
            if (piece.empty()) continue;
            const QString word = QString::fromStdString(piece);
            if (started && smoothTextWidth32(font, line) + smoothTextWidth32(font, " " + word) <= width()) {
                line += " " + word;
                continue;
            }
            if (started) lines << line;
            const QStringList parts = width() > 0 ? breakLongWord(font, word, width()) : QStringList{word};
            for (int i = 0; i + 1 < parts.size(); ++i) lines << parts[i];
            line = parts.back();
            started = true;
        }
        if (started) lines << line;
    }
    if (!keepWhole.isEmpty())
        for (QString& line : lines) line.replace(QChar::Nbsp, ' ');
    return lines;
}

int TSmoothLabel::getLineCount() const {
    return int(wrap(font()).size());
}

int TSmoothLabel::getTextWidth() const {
    return smoothTextWidth(font(), caption());
}

TSmoothLabel::Layout TSmoothLabel::inkFittedLayout() const {
    Layout out;
    out.font = font();
    const QString text = caption();
    int pixels = out.font.pixelSize() > 0 ? out.font.pixelSize() : pointsToPixels(pointSizeOf(out.font));
    QRect ink = paintedTextInk(out.font, text);
    // Stops at a smallest font: a text that never fits is drawn clipped.
    while ((ink.width() > width() || ink.height() > height()) &&
           pixels > std::max(kMinFontPixels, smallestFontPixels)) {
        out.font.setPixelSize(--pixels);
        ink = paintedTextInk(out.font, text);
    }
    int x = alignedX(alignment(), width(), smoothTextWidth32(out.font, text)), y = 0;
    if (!ink.isEmpty()) {
        if (x + ink.right() >= width()) x = width() - 1 - ink.right();
        if (x + ink.left() < 0) x = -ink.left();
        // The cell's top holds the accents of capitals: a text without them has room to move up.
        if (y + ink.bottom() >= height()) y = height() - 1 - ink.bottom();
        if (y + ink.top() < 0) y = -ink.top();
    }
    out.lines << text;
    out.xs.push_back(x);
    out.ys.push_back(y);
    return out;
}

TSmoothLabel::Layout TSmoothLabel::layout() const {
    if (fitsToInk()) return inkFittedLayout();
    Layout out = wrappedLayout();
    for (const QString& line : out.lines) out.xs.push_back(lineX(out.font, line));
    return out;
}

TSmoothLabel::Layout TSmoothLabel::wrappedLayout() const {
    Layout out;
    out.font = font();
    const bool fixedWidth = !autoSize() && width() > 0;
    if (!wordWrap()) {
        if (shrinkToFit && fixedWidth) {
            int pixels =
                out.font.pixelSize() > 0 ? out.font.pixelSize() : pointsToPixels(pointSizeOf(out.font));
            while (smoothTextWidth32(out.font, caption()) > width() &&
                   pixels > std::max(kMinFontPixels, smallestFontPixels))
                out.font.setPixelSize(--pixels);
        }
        // A line too long for the label ends with an ellipsis instead of a cut letter.
        out.lines << (fixedWidth ? elideToWidth(out.font, caption(), width()) : caption());
        out.ys.push_back(0);
        return out;
    }
    int fontHeight = out.font.pixelSize() > 0 ? out.font.pixelSize() : pointsToPixels(pointSizeOf(out.font));
    out.lines = wrap(out.font);
    auto lineCount = [&] { return std::max<int>(1, int(out.lines.size())); };
    int gap = fontHeight / 2 + 1;
    bool shrunk = false;
    // Stops at a smallest font: a text that never fits is drawn clipped.
    while (shrinkToFit && height() < (fontHeight + gap) * lineCount() &&
           fontHeight > std::max(kMinFontPixels, smallestFontPixels)) {
        --fontHeight;
        out.font.setPixelSize(fontHeight);
        out.lines = wrap(out.font);
        gap = fontHeight / 2 + 1;
        shrunk = true;
    }
    const int cell = layoutHeight(out.font);
    // A text that does not fit even at the smallest size keeps the lines that fit and ends the last
    // with an ellipsis, so nothing is drawn outside the label.
    if (shrinkToFit && height() < (fontHeight + gap) * lineCount()) {
        const int fit = std::max(1, 1 + (height() - cell) / std::max(1, fontHeight));
        if (fit < int(out.lines.size())) {
            const QString rest = QStringList(out.lines.mid(fit - 1)).join(' ');
            out.lines = out.lines.mid(0, fit);
            out.lines.back() = elideToWidth(out.font, rest + "…", width());
        }
    }
    const int n = lineCount();
    // A shrunk text spreads the spare height over its gaps, keeping the last line's cell inside the
    // label; a single line has no gap to spread.
    if (shrunk) gap = n > 1 ? std::max(0, (height() - cell) / (n - 1) - fontHeight) : 0;
    // Never above the top: with the spread gap the centring formula would start above it.
    int firstY = verticalCenter() ? std::max(0, height() / 2 - ((fontHeight + gap) * n) / 2 + 1) : 0;
    // Nor so low that the last line's cell leaves the label when the lines fill it.
    if (shrinkToFit) firstY = std::min(firstY, std::max(0, height() - ((n - 1) * (fontHeight + gap) + cell)));
    for (int i = 0; i < int(out.lines.size()); ++i) out.ys.push_back(firstY + i * (fontHeight + gap));
    return out;
}

QSize TSmoothLabel::autoSizeExtent() const {
    QSize s = TLabelBase::autoSizeExtent();
    // Wide enough for the ink too: a letter can reach past its advance.
    if (!caption().isEmpty())
        s.setWidth(std::max(s.width(), QFontMetrics(font()).tightBoundingRect(caption()).right() + 1));
    return s;
}

int TSmoothLabel::lineX(const QFont& font, const QString& line) const {
    int x = alignedX(alignment(), width(), smoothTextWidth32(font, line));
    // A letter can reach past its advance (a bold face made from the regular one, a slanted one):
    // where the label has the room, the ink is kept inside it.
    const QRect ink = QFontMetrics(font).tightBoundingRect(line);
    if (x + ink.right() >= width()) x = width() - 1 - ink.right();
    if (x + ink.left() < 0) x = -ink.left();
    return x;
}

QRect TSmoothLabel::inkRect() const {
    const Layout l = layout();
    const QFontMetrics metrics(l.font);
    const bool painted = fitsToInk();
    QRect out;
    for (int i = 0; i < int(l.lines.size()); ++i) {
        if (l.lines[i].trimmed().isEmpty()) continue;
        const QRect ink = painted ? paintedTextInk(l.font, l.lines[i])
                                  : metrics.tightBoundingRect(l.lines[i]).translated(0, layoutAscent(l.font));
        out |= ink.translated(l.xs[size_t(i)], l.ys[size_t(i)]);
    }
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
    // A label that shrinks its wrapped lines or its ink fits them to the height it was given.
    if ((wordWrap() && shrinkToFit) || shrinkToInk) return;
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
            paintTextOnBitmap32(cache_, l.font, bgr(fontColor()), l.xs[size_t(i)], l.ys[size_t(i)],
                                l.lines[i]);
        }
        cached_ = true;
    }
    QPainter p(this);
    p.drawImage(0, 0, cache_);
}

}  // namespace kvr
