#include "ui/controls/align_edit.h"

#include <QPainterPath>
#include <QRegion>

namespace kvr {

TAlignEdit::TAlignEdit(QWidget* parent) : QLineEdit(parent) {
    setTextAlignment(TAlignment::LeftJustify);
}

void TAlignEdit::setTextAlignment(TAlignment a) {
    alignment_ = a;
    switch (a) {
        case TAlignment::RightJustify:
            setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            break;
        case TAlignment::Center:
            setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
            break;
        default:
            setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void roundControlCorners(QLineEdit* edit, int w) {
    QPainterPath path;
    path.addRoundedRect(QRectF(edit->rect()), w / 2.0, w / 2.0);
    edit->setMask(QRegion(path.toFillPolygon().toPolygon()));
    edit->setTextMargins(4, 4, 4, 4);
    edit->update();
}

}  // namespace kvr
