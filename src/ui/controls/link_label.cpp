/*
 * Draws a text link from two images, plain and underlined, each rendered when first needed and
 * then reused. Entering and leaving switch hovering_, which picks the image in paintEvent. Changes
 * of font, colour or alignment drop both images through looksChanged(); changes of caption or size
 * are found at the next paint.
 */
#include "ui/controls/link_label.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>

#include "ui/controls/colors.h"
#include "ui/controls/smooth_text.h"

namespace kvr {

TLink::TLink(QWidget* parent) : TLabelBase(parent) {
    setCursor(Qt::PointingHandCursor);
}

TLink* TLink::createFromLabel(QWidget* label, const QString& hint, const QString& caption, bool enabled,
                              std::function<void()> onClick) {
    auto* link = new TLink(label->parentWidget());
    link->setFont(label->font());
    if (auto* base = qobject_cast<TLabelBase*>(label)) link->setFontColor(base->fontColor());
    link->move(label->pos());
    // A hint is shown as it stands, never read as markup.
    link->setToolTip(Qt::mightBeRichText(hint) ? "<qt>" + hint.toHtmlEscaped() + "</qt>" : hint);
    // Set before auto size, so that the resizing by the next two calls keeps the left edge at the
    // label's position.
    link->setAlignment(TAlignment::LeftJustify);
    link->setAutoSize(true);
    link->setCaption(caption);
    link->setEnabled(enabled);
    if (enabled) {
        link->setCursor(label->cursor());
        // The link is also the context object, so the connection ends when it is destroyed.
        if (onClick) QObject::connect(link, &TLabelBase::clicked, link, std::move(onClick));
    } else {
        // Replaces the colour copied from the label above.
        link->setFontColor(kGreyRow);
    }
    return link;
}

int TLink::getTextWidth() const {
    return smoothTextWidth(font(), caption());
}

void TLink::invalidateCache() {
    normalLook_ = hoverLook_ = QImage();
    normalCached_ = hoverCached_ = false;
    cachedCaption_.clear();
}

QImage TLink::render(bool hover) const {
    QImage img(size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QFont f = font();
    f.setUnderline(hover);
    QPainter p(&img);
    p.setFont(f);
    p.setPen(bgr(fontColor()));
    paintText(p, alignedX(alignment(), width(), smoothTextWidth(f, caption())), 0, 5, caption());
    return img;
}

void TLink::paintEvent(QPaintEvent*) {
    // Checking one image is enough: both are dropped together, so those present share one caption
    // and size.
    if ((normalCached_ || hoverCached_) &&
        (cachedCaption_ != caption() || (normalCached_ ? normalLook_ : hoverLook_).size() != size()))
        invalidateCache();
    cachedCaption_ = caption();
    QImage& look = hovering_ ? hoverLook_ : normalLook_;
    bool& cached = hovering_ ? hoverCached_ : normalCached_;
    if (!cached) {
        look = render(hovering_);
        cached = true;
    }
    QPainter p(this);
    p.drawImage(0, 0, look);
}

void TLink::mousePressEvent(QMouseEvent* e) {
    // Takes the keyboard focus from whichever control in the window had it, before the release can
    // emit clicked.
    if (parentWidget()) parentWidget()->setFocus();
    TLabelBase::mousePressEvent(e);
}

void TLink::enterEvent(QEnterEvent* e) {
    if (!passive && isEnabled()) {
        hovering_ = true;
        update();
    }
    TLabelBase::enterEvent(e);
}

void TLink::leaveEvent(QEvent* e) {
    if (!passive && isEnabled()) {
        hovering_ = false;
        update();
    }
    TLabelBase::leaveEvent(e);
}

}  // namespace kvr
