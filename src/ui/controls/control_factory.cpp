/*
 * Builds labels, links, images and menu buttons at fixed places, and turns table rows into such
 * controls. makeControl works out font and caption, picks the maker by the row's kind and names
 * the result. The parent widget owns each control, so callers keep only a plain pointer.
 */
#include "ui/controls/control_factory.h"

#include <QWidget>

#include "ui/controls/fonts.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/link_label.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/smooth_label.h"

namespace kvr {

TSmoothLabel* makeSmoothLabel(QWidget* parent, QPoint at, const QFont& font, const QString& caption,
                              uint32_t color) {
    auto* l = new TSmoothLabel(parent);
    l->setFont(font);
    l->setFontColor(color);
    l->setAutoSize(true);
    l->move(at);
    l->setCaption(caption);
    l->show();
    return l;
}

TLink* makeLink(QWidget* parent, QPoint at, const QFont& font, const QString& caption,
                std::function<void()> onClick, uint32_t color) {
    auto* l = new TLink(parent);
    l->setFont(font);
    l->setFontColor(color);
    l->setAutoSize(true);
    l->move(at);
    l->setCaption(caption);
    l->setCursor(Qt::PointingHandCursor);
    // An empty function is not connected, since calling it would throw. With the link itself as
    // context, the connection ends when the link is destroyed.
    if (onClick) QObject::connect(l, &TLabelBase::clicked, l, std::move(onClick));
    l->show();
    return l;
}

TImage* makeImage(QWidget* parent, QRect r, bool stretch) {
    auto* i = new TImage(parent);
    i->setGeometry(r);
    i->stretch = stretch;
    i->show();
    return i;
}

TMenuButton* makeMenuButton(QWidget* parent, QRect r, const QString& caption, std::function<void()> onClick) {
    auto* b = new TMenuButton(parent);
    b->setGeometry(r);
    b->setCaption(caption);
    if (onClick) QObject::connect(b, &TLabelBase::clicked, b, std::move(onClick));
    b->show();
    return b;
}

QWidget* makeControl(QWidget* form, const ControlRow& c) {
    // Both size notations reach tahoma as a pixel height: -13 is passed on as it is, while a
    // positive point size is converted and negated.
    const QFont font = tahoma(c.points < 0 ? c.points : -pointsToPixels(c.points), c.bold);
    const QString caption = QString::fromUtf8(c.caption);
    QWidget* w = nullptr;
    switch (c.kind) {
        case ControlRow::Kind::label:
            w = makeSmoothLabel(form, c.rect.topLeft(), font, caption, c.color);
            break;
        case ControlRow::Kind::image:
        case ControlRow::Kind::stretchedImage:
            w = makeImage(form, c.rect, c.kind == ControlRow::Kind::stretchedImage);
            break;
        case ControlRow::Kind::button: {
            // Buttons and links from a table have no action, so a click runs nothing until the
            // form connects it.
            TMenuButton* b = makeMenuButton(form, c.rect, caption);
            if (c.points != 0) {
                b->setFont(font);
                // The row's own colour is ignored for buttons.
                b->setFontColor(kWhite);
            }
            b->setCursor(Qt::PointingHandCursor);
            w = b;
            break;
        }
        case ControlRow::Kind::link:
            w = makeLink(form, c.rect.topLeft(), font, caption, {}, c.color);
            break;
    }
    // Every kind sets w above; a new kind needs its own case, or w is still null here. The object
    // name lets the form find the control with findChild.
    w->setObjectName(c.name);
    return w;
}

}  // namespace kvr
