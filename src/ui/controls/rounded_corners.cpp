/*
 * Cuts a control to rounded corners with a mask taken from its size at the call, so a resize needs
 * another call.
 */
#include "ui/controls/rounded_corners.h"

#include <QLineEdit>
#include <QPainterPath>
#include <QRegion>

namespace kvr {

void roundControlCorners(QWidget* control, int w) {
    QPainterPath path;
    path.addRoundedRect(QRectF(control->rect()), w / 2.0, w / 2.0);
    control->setMask(QRegion(path.toFillPolygon().toPolygon()));
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setTextMargins(4, 4, 4, 4);
    control->update();
}

}  // namespace kvr
