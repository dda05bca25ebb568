#include "support/gui_layout_check.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>

#include "ui/controls/hover_images.h"
#include "ui/controls/label_base.h"
#include "ui/controls/link_label.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "ui/squad/team_formation.h"

namespace kvr::test {
namespace {

bool clickable(const QWidget* w) {
    if (qobject_cast<const TMenuButton*>(w) || qobject_cast<const TToggle*>(w) ||
        qobject_cast<const TMyGrid*>(w) || qobject_cast<const TTeamFormation*>(w) ||
        qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
        qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
        qobject_cast<const QAbstractScrollArea*>(w))
        return true;
    if (auto* link = qobject_cast<const TLink*>(w)) return !link->passive && link->isEnabled();
    if (auto* label = qobject_cast<const TLabelBase*>(w)) return label->clickable();
    if (auto* box = qobject_cast<const PictureBox*>(w)) return box->clickable();
    if (auto* image = qobject_cast<const TEnterLeaveImage*>(w)) return bool(image->onClick);
    return false;
}

// The text a control shows in one line, empty when none.
QString textOf(const QWidget* w) {
    if (auto* label = qobject_cast<const TLabelBase*>(w)) return label->caption().trimmed();
    if (auto* label = qobject_cast<const QLabel*>(w);
        label && !label->wordWrap() && label->textFormat() != Qt::RichText)
        return label->text().trimmed();
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text().trimmed();
    return {};
}

// A label shows something only with a caption; an empty one is no control.
bool isControl(const QWidget* w) {
    return clickable(w) || !textOf(w).isEmpty();
}

// The width a platform control needs for its whole text.
int neededWidth(const QWidget* w) {
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
        return w->sizeHint().width();
    const QString text = textOf(w);
    if (text.isEmpty() || qobject_cast<const TLabelBase*>(w)) return 0;
    const int margins = qobject_cast<const QLabel*>(w) ? 2 * static_cast<const QLabel*>(w)->margin() : 8;
    return w->fontMetrics().horizontalAdvance(text) + margins;
}

QString nameOf(const QWidget* w) {
    QString name =
        w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (auto* label = qobject_cast<const TLabelBase*>(w); label && !label->caption().isEmpty())
        name += " \"" + label->caption().left(40) + "\"";
    return name;
}

struct Placed {
    QWidget* widget;
    QRect drawn;  // in the form's coordinates, clipped by the parents
    bool cut;     // its text does not show whole
};

// The part of a widget's rectangle (in its own coordinates) that shows inside the form.
QRect visiblePart(QWidget* form, QWidget* w, QRect r) {
    r &= w->rect();
    for (QWidget* p = w; p != form && p->parentWidget(); p = p->parentWidget())
        r = r.translated(p->pos()) & p->parentWidget()->rect();
    return r;
}

void collect(QWidget* form, QWidget* parent, std::vector<Placed>& out) {
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || !w->isVisible()) continue;
        if (isControl(w)) {
            QRect own = w->rect();
            if (auto* label = qobject_cast<const TSmoothLabel*>(w)) own = label->inkRect();
            const QRect drawn = visiblePart(form, w, own);
            // A text is cut by its own width or height, or by a parent it runs out of; a pixel of
            // antialiasing at an edge is not counted.
            const QRect shown = visiblePart(form, w, w->rect());
            const QRect ink = own.translated(w->mapTo(form, QPoint(0, 0))).adjusted(1, 1, -1, -1);
            const bool cut = !textOf(w).isEmpty() &&
                             (neededWidth(w) > w->width() || (!ink.isEmpty() && !shown.contains(ink)));
            if (!drawn.isEmpty()) out.push_back({w, drawn, cut});
            continue;  // what lies inside a control is part of it
        }
        collect(form, w, out);
    }
}

}  // namespace

std::vector<std::string> layoutFaults(QWidget* form) {
    std::vector<std::string> faults;
    if (!form || !form->isVisible()) return faults;
    std::vector<Placed> controls;
    collect(form, form, controls);
    const QString formName =
        form->objectName().isEmpty() ? form->metaObject()->className() : form->objectName();
    for (const Placed& c : controls) {
        if (!clickable(c.widget)) continue;
        std::vector<QPoint> points{c.drawn.center()};
        if (auto* toggle = qobject_cast<TToggle*>(c.widget)) {
            points.clear();
            for (int i = 0; i < toggle->itemCount(); ++i)
                points.push_back(visiblePart(form, toggle, toggle->itemRect(i)).center());
        }
        for (const QPoint& p : points) {
            QWidget* at = form->childAt(p);
            if (at == c.widget || c.widget->isAncestorOf(at)) continue;
            faults.push_back(QString("%1: %2 is covered at (%3, %4) by %5")
                                 .arg(formName, nameOf(c.widget))
                                 .arg(p.x())
                                 .arg(p.y())
                                 .arg(at ? nameOf(at) : QString("nothing"))
                                 .toStdString());
            break;
        }
    }
    for (const Placed& c : controls)
        if (c.cut)
            faults.push_back(
                QString("%1: the text of %2 is cut").arg(formName, nameOf(c.widget)).toStdString());
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            // A row or column of antialiasing where two texts meet is not counted.
            const QRect both = controls[i].drawn & controls[j].drawn;
            if (both.width() < 2 || both.height() < 2) continue;
            faults.push_back(QString("%1: %2 and %3 overlap at (%4, %5, %6x%7)")
                                 .arg(formName, nameOf(controls[i].widget), nameOf(controls[j].widget))
                                 .arg(both.x())
                                 .arg(both.y())
                                 .arg(both.width())
                                 .arg(both.height())
                                 .toStdString());
        }
    return faults;
}

void expectNoControlOverAnother(QWidget* form, const std::string& where) {
    for (const std::string& fault : layoutFaults(form))
        ADD_FAILURE() << fault << (where.empty() ? "" : " (" + where + ")");
}

void clickCentre(QWidget* control) {
    QWidget* window = control->window();
    const QPoint inWindow = control->mapTo(window, control->rect().center());
    QWidget* target = window->childAt(inWindow);
    if (!target) target = window;
    const QPoint at = target->mapFrom(window, inWindow);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, target->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }
}

}  // namespace kvr::test
