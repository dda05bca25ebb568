#include "ui/controls/control_factory.h"

#include <QWidget>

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

}  // namespace kvr
