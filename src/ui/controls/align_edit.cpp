/*
 * Maps each TAlignment value to Qt's flags, vertically centred, and keeps it for textAlignment();
 * the constructor uses the same setter, so field and widget agree from the start.
 */
#include "ui/controls/align_edit.h"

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

}  // namespace kvr
