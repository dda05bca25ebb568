/*
 * Holds the state of a caption control and passes changes on to its subclasses. The setters store
 * a value and then, as it requires, call looksChanged() to drop rendered looks, adjustBounds() to
 * fit the size and update() to repaint. A font change takes the same path through changeEvent.
 */
#include "ui/controls/label_base.h"

#include <QEvent>
#include <QMetaMethod>
#include <QMouseEvent>

#include "ui/controls/smooth_text.h"

namespace kvr {

TLabelBase::TLabelBase(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground, false);
    setAutoFillBackground(false);
}

void TLabelBase::setCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    // looksChanged() is not called here, so a subclass that keeps a rendered caption has to
    // compare the text itself.
    adjustBounds();
    update();
}

void TLabelBase::setFontColor(uint32_t color) {
    if (color == fontColor_) return;
    fontColor_ = color;
    looksChanged();
    update();
}

void TLabelBase::setAlignment(TAlignment a) {
    alignment_ = a;
    looksChanged();
    update();
}

void TLabelBase::setAutoSize(bool on) {
    autoSize_ = on;
    adjustBounds();
}

void TLabelBase::setWordWrap(bool on) {
    wordWrap_ = on;
    looksChanged();
    update();
}

void TLabelBase::setVerticalCenter(bool on) {
    verticalCenter_ = on;
    looksChanged();
    update();
}

QSize TLabelBase::autoSizeExtent() const {
    return smoothTextExtent(font(), caption_);
}

void TLabelBase::adjustBounds() {
    if (!autoSize_) return;
    const QSize s = autoSizeExtent();
    const QRect g = geometry();
    if (alignment_ == TAlignment::RightJustify)
        setGeometry(g.x() + g.width() - s.width(), g.y(), s.width(), s.height());
    else
        setGeometry(g.x(), g.y(), s.width(), s.height());
}

bool TLabelBase::clickable() const {
    return isSignalConnected(QMetaMethod::fromSignal(&TLabelBase::clicked));
}

void TLabelBase::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) clickArmed_ = true;
    QWidget::mousePressEvent(e);
}

void TLabelBase::mouseReleaseEvent(QMouseEvent* e) {
    const bool armed = clickArmed_ && e->button() == Qt::LeftButton;
    if (e->button() == Qt::LeftButton) clickArmed_ = false;
    QWidget::mouseReleaseEvent(e);
    // Emitted last, so that no member is used after a slot has run.
    if (armed && rect().contains(e->position().toPoint()) && isEnabled()) Q_EMIT clicked();
}

void TLabelBase::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange) {
        looksChanged();
        adjustBounds();
        update();
    }
    QWidget::changeEvent(e);
}

int alignedX(TAlignment a, int boxWidth, int textWidth) {
    switch (a) {
        case TAlignment::RightJustify:
            return boxWidth - textWidth;
        case TAlignment::Center:
            // Halves are rounded separately: box 100 and text 51 give 50 - 25 = 25. A text wider
            // than its box gets a negative x.
            return boxWidth / 2 - textWidth / 2;
        default:
            return 0;
    }
}

}  // namespace kvr
