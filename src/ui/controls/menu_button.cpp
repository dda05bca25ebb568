/*
 * Draws a push button from three images that are rendered together on the first paint and copied
 * afterwards. The mouse handlers set the hover and press flags, updateShift() turns them into a
 * one-pixel change of height, and paintEvent() picks the image from the flags. A new size or a
 * call of looksChanged() drops the images, and the next paint renders them again. redStyle and
 * whiteStyle are plain fields read while rendering, so changing them after the first paint takes
 * invalidateCache() and a repaint.
 */
#include "ui/controls/menu_button.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/controls/colors.h"
#include "ui/controls/fonts.h"
#include "ui/controls/smooth_text.h"

namespace kvr {

namespace {

// The rectangle (i, i)-(w - i, h - i) with its corners cut by two pixels, drawn row by row.
void roundedFill(QImage& img, int i, uint32_t color) {
    const int w = img.width(), h = img.height();
    const QRgb c = bgr(color).rgba();
    for (int y = i; y < h - i; ++y) {
        // With i = 0 and a height of 38, rows 0 and 37 start two pixels in, rows 1 and 36 one
        // pixel, and the others at the edge.
        int cut = 0;
        if (y == i || y == h - i - 1)
            cut = 2;
        else if (y == i + 1 || y == h - i - 2)
            cut = 1;
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        // Pixels are overwritten, not blended, so renderLook() has to fill from the outermost ring
        // inwards.
        for (int x = i + cut; x < w - i - cut; ++x) line[x] = c;
    }
}

}  // namespace

TMenuButton::TMenuButton(QWidget* parent) : TLabelBase(parent) {
    setCursor(Qt::PointingHandCursor);
    setFont(tahoma(-16, true));
    setFontColor(kWhite);
    resize(200, 38);
    setCaption(QString("TEST"));
}

void TMenuButton::select() {
    selected_ = true;
    update();
}

void TMenuButton::deselect() {
    selected_ = false;
    update();
}

void TMenuButton::invalidateCache() {
    if (!looksBuilt_) return;
    normalLook_ = hoverLook_ = selectedLook_ = QImage();
    looksBuilt_ = false;
}

QImage TMenuButton::renderLook(QSize size, bool hover, bool selected) const {
    const int w = size.width(), h = size.height();
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    if (w <= 0 || h <= 0) return img;

    const uint32_t normalFace = redStyle ? kDarkRed : whiteStyle ? kWhite : kBaseBlue;
    const uint32_t hoverFace = redStyle ? 0x0000FF : whiteStyle ? 0xFFE8D2 : kHoverBlue;
    const uint32_t selectedText = redStyle ? kDarkRed : 0x754A1D;

    roundedFill(img, 0, kBlack);
    // c is where the inner grey ring starts. A button of 200 by 38 has c = 4, so its face starts
    // at 6 and measures 188 by 26; below a width of 90 the face starts at 4.
    int c;
    if (w >= 90) {
        roundedFill(img, 1, 0xA2A2A2);
        roundedFill(img, 2, kWhite);
        c = 4;
    } else {
        roundedFill(img, 1, kWhite);
        c = 2;
    }
    roundedFill(img, c, 0xA2A2A2);
    // The normal and hover captions are white on every face but the white one, whatever colour a
    // screen gave the font: a derby's dark red font on its dark red face could not be read.
    uint32_t textColor = whiteStyle ? fontColor() : kWhite;
    if (selected) {
        roundedFill(img, c + 1, kSilver);
        roundedFill(img, c + 2, kWhite);
        textColor = selectedText;
    } else {
        roundedFill(img, c + 1, 0x392D2C);
        roundedFill(img, c + 2, hover ? hoverFace : normalFace);
    }

    const QString text = shownCaption();
    const QFont f = captionFont(w);
    QPainter p(&img);
    // A caption still too wide at the smallest font size is cut at the face instead of running
    // over the frame.
    p.setClipRect(QRect(c + 2, c + 2, w - 2 * (c + 2), h - 2 * (c + 2)));
    p.setFont(f);
    p.setPen(bgr(textColor));
    const int tw = smoothTextWidth(f, text);
    paintText(p, w / 2 - tw / 2, h / 2 - plainTextHeight(f) / 2, 2, text);
    return img;
}

QFont TMenuButton::captionFont(int width) const {
    const QString text = shownCaption();
    QFont f = font();
    int points = pointSizeOf(f);
    while (smoothTextWidth(f, text) > width - 10 && points > kMinFontPoints) setPointSize(f, --points);
    return f;
}

void TMenuButton::paintEvent(QPaintEvent*) {
    // A button 38 pixels high is 39 high while held; taking that pixel off keeps the look size at
    // 38, so the cached images still match.
    const QSize lookSize(width(), height() - (shifted_ ? 1 : 0));
    if (looksBuilt_ && normalLook_.size() != lookSize) invalidateCache();
    if (!looksBuilt_) {
        normalLook_ = renderLook(lookSize, false, false);
        hoverLook_ = renderLook(lookSize, true, false);
        selectedLook_ = renderLook(lookSize, false, true);
        looksBuilt_ = true;
    }
    QPainter p(this);
    if (selected_)
        p.drawImage(0, 0, selectedLook_);
    else if (hovering_ && pressed_ && pressOffset)
        p.drawImage(0, 1, hoverLook_);
    else if (hovering_)
        p.drawImage(0, 0, hoverLook_);
    else
        p.drawImage(0, 0, normalLook_);
}

// Grows the control by a pixel while it is held under the mouse, shrinks it back otherwise.
void TMenuButton::updateShift() {
    const bool want = hovering_ && pressed_ && pressOffset;
    // Returning when nothing changes keeps growing and shrinking in pairs, however often the
    // handlers call this.
    if (want == shifted_) return;
    // The flag tells resizeEvent() that this resize is the pressed pixel and the looks stay valid.
    resizingForShift_ = true;
    resize(width(), height() + (want ? 1 : -1));
    resizingForShift_ = false;
    shifted_ = want;
}

void TMenuButton::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        pressed_ = true;
        updateShift();
        // repaint() draws the pressed look at once, before the base class handles the press;
        // update() would wait for the event loop.
        repaint();
        if (parentWidget()) parentWidget()->setFocus();
    }
    TLabelBase::mousePressEvent(e);
}

void TMenuButton::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        pressed_ = false;
        updateShift();
        repaint();
    }
    TLabelBase::mouseReleaseEvent(e);
}

void TMenuButton::enterEvent(QEnterEvent* e) {
    if (isEnabled()) {
        hovering_ = true;
        updateShift();
        update();
    }
    TLabelBase::enterEvent(e);
}

void TMenuButton::leaveEvent(QEvent* e) {
    // Cleared without asking isEnabled(), so a button disabled under the mouse does not keep its
    // hover look.
    hovering_ = false;
    updateShift();
    update();
    TLabelBase::leaveEvent(e);
}

void TMenuButton::resizeEvent(QResizeEvent* e) {
    // A size change from outside renders the looks again; the pressed pixel does not.
    if (!resizingForShift_) invalidateCache();
    TLabelBase::resizeEvent(e);
}

}  // namespace kvr
