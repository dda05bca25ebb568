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
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

#include "support/gui_input.h"
#include "ui/controls/drag_image.h"
#include "ui/controls/fonts.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/label_base.h"
#include "ui/controls/link_label.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/smooth_text.h"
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
    // A drag picture keeps a click handler of its own (the takers' automatic choice). One that is
    // only dragged from is a picture: the tactics screen's bench pictures lie over one another.
    if (auto* drag = qobject_cast<const TDragImage*>(w)) return bool(drag->onClick);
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

// A separator line: a picture or a filled strip one or two pixels thick. No control, yet it is read
// as the edge of what it underlines, so nothing may lie over it.
bool isRule(const QWidget* w) {
    const int thickness = std::min(w->width(), w->height()), length = std::max(w->width(), w->height());
    if (thickness < 1 || thickness > 2 || length < 8 || !w->children().isEmpty()) return false;
    if (auto* image = qobject_cast<const TImage*>(w)) return !image->picture().isNull();
    return w->autoFillBackground();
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

QString controlName(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

QString nameOf(const QWidget* w) {
    QString name = controlName(w);
    if (auto* label = qobject_cast<const TLabelBase*>(w); label && !label->caption().isEmpty())
        name += " \"" + label->caption().left(40) + "\"";
    return name;
}

QString withoutSpaces(QString text) {
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

// A long text in a fault's line: its start, or its end where the cut is.
QString startOf(const QString& text) {
    return text.size() > 60 ? text.left(60) + "…" : text;
}
QString endOf(const QString& text) {
    return text.size() > 60 ? "…" + text.right(60) : text;
}

struct Elided {
    QString caption, how;
};

// A caption that one of our labels or buttons shows cut short, and how: a smooth label ends a
// text too long for it with "…" (its lines, however wrapped, read less than the caption), a button
// shrinks its caption only down to the smallest font and clips the rest, a link and a toggle's
// item draw it whole past their edges. Nothing when every caption shows whole. Platform controls
// are measured by the cut check; the cells of a list grid shrink their text until it fits and are
// no labels.
std::optional<Elided> elidedCaption(const QWidget* w) {
    if (auto* label = qobject_cast<const TSmoothLabel*>(w)) {
        const QStringList lines = label->layout().lines;
        if (withoutSpaces(lines.join(QString())) == withoutSpaces(label->caption())) return {};
        return Elided{label->caption(), "to \"" + endOf(lines.join(' ')) + "\""};
    }
    if (auto* button = qobject_cast<const TMenuButton*>(w)) {
        const QString text = button->shownCaption();
        if (smoothTextWidth(button->captionFont(button->width()), text) <= button->width() - 10) return {};
        return Elided{button->caption(), "(wider than the button at its smallest font)"};
    }
    if (auto* link = qobject_cast<const TLink*>(w)) {
        if (link->getTextWidth() <= link->width()) return {};
        return Elided{link->caption(), "(wider than the link)"};
    }
    if (auto* toggle = qobject_cast<const TToggle*>(w)) {
        const QFont font = tahoma(toggle->fontHeight, true);
        for (int i = 0; i < toggle->itemCount(); ++i) {
            const QString caption = qs(toggle->captions()[size_t(i)]);
            if (plainTextWidth(font, caption) > toggle->itemRect(i).width())
                return Elided{caption, "(wider than its item)"};
        }
    }
    return {};
}

struct Placed {
    QWidget* widget;
    QRect drawn;                   // in the form's coordinates, clipped by the parents
    bool cut;                      // its text does not show whole
    std::optional<Elided> elided;  // a caption shown cut short
    std::vector<QRect> faces;      // where its captions are painted, in the form's coordinates
    bool rule = false;             // a separator line: only placed, never clicked or read
};

// The part of a widget's rectangle (in its own coordinates) that shows inside the form.
QRect visiblePart(QWidget* form, QWidget* w, QRect r) {
    r &= w->rect();
    for (QWidget* p = w; p != form && p->parentWidget(); p = p->parentWidget())
        r = r.translated(p->pos()) & p->parentWidget()->rect();
    return r;
}

// Where a control paints its captions, each on its own face, in the form's coordinates. A disabled
// control is greyed on purpose and has none; a button's frame rings are no part of its face.
std::vector<QRect> captionFaces(QWidget* form, QWidget* w) {
    std::vector<QRect> faces;
    if (!w->isEnabled()) return faces;
    if (auto* toggle = qobject_cast<const TToggle*>(w)) {
        for (int i = 0; i < toggle->itemCount(); ++i)
            if (!toggle->isItemDisabled(i) && !toggle->captions()[size_t(i)].empty())
                faces.push_back(visiblePart(form, w, toggle->itemRect(i).adjusted(4, 4, -4, -4)));
    } else if (textOf(w).isEmpty()) {
        return faces;
    } else if (qobject_cast<const TMenuButton*>(w)) {
        const int inset = w->width() >= 90 ? 6 : 4;
        faces.push_back(visiblePart(form, w, w->rect().adjusted(inset, inset, -inset, -inset)));
    } else if (qobject_cast<const QPushButton*>(w)) {
        faces.push_back(visiblePart(form, w, w->rect().adjusted(3, 3, -3, -3)));  // inside its frame
    } else if (auto* label = qobject_cast<const TSmoothLabel*>(w)) {
        faces.push_back(visiblePart(form, w, label->inkRect().adjusted(-2, -2, 2, 2)));
    } else {
        faces.push_back(visiblePart(form, w, w->rect()));
    }
    std::erase_if(faces, [](const QRect& r) { return r.width() < 3 || r.height() < 3; });
    return faces;
}

void collect(QWidget* form, QWidget* parent, std::vector<Placed>& out) {
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || !w->isVisible()) continue;
        if (isRule(w)) {
            if (const QRect drawn = visiblePart(form, w, w->rect()); !drawn.isEmpty())
                out.push_back({w, drawn, false, std::nullopt, {}, true});
            continue;
        }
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
            if (!drawn.isEmpty()) out.push_back({w, drawn, cut, elidedCaption(w), captionFaces(form, w)});
            continue;  // what lies inside a control is part of it
        }
        collect(form, w, out);
    }
}

// Relative luminance of a colour, as the web's accessibility guidelines define it.
double luminance(const QColor& c) {
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The painted part of the window that a form covers, in the form's coordinates, as the player sees
// it: whatever shows through a transparent control is in it.
QImage paintedForm(QWidget* form) {
    QWidget* window = form->window();
    const QRect area(form->mapTo(window, QPoint(0, 0)), form->size());
    QImage shot = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    if (shot.size() != form->size()) shot = shot.scaled(form->size());
    return shot;
}

}  // namespace

double captionContrast(const QImage& painted, const QRect& face) {
    // Colours in bins of 8 levels a channel. The face is the commonest bin; a shade of it (a
    // gradient, a texture, a letter's antialiased edge) is within a contrast of 1.5 of it. The ink
    // is the most distinct of the other bins that hold a fair part of them (a tenth of the fullest),
    // which the cores of the letters fill; a few stray pixels are none.
    struct Bin {
        int count = 0;
        int64_t r = 0, g = 0, b = 0;
        QColor mean() const { return QColor(int(r / count), int(g / count), int(b / count)); }
    };
    std::unordered_map<int, Bin> bins;
    const QRect area = face & painted.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = line[x];
            Bin& bin = bins[(qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | (qBlue(c) >> 3)];
            ++bin.count;
            bin.r += qRed(c);
            bin.g += qGreen(c);
            bin.b += qBlue(c);
        }
    }
    if (bins.empty()) return 1.0;
    const Bin* faceBin = &bins.begin()->second;
    for (const auto& [key, bin] : bins)
        if (bin.count > faceBin->count) faceBin = &bin;
    const QColor faceColour = faceBin->mean();
    std::vector<std::pair<const Bin*, double>> distinct;
    int fullest = 0;
    for (const auto& [key, bin] : bins) {
        const double contrast = contrastRatio(faceColour, bin.mean());
        if (&bin == faceBin || contrast < 1.5) continue;
        distinct.emplace_back(&bin, contrast);
        fullest = std::max(fullest, bin.count);
    }
    double ink = 1.0;
    for (const auto& [bin, contrast] : distinct)
        if (bin->count >= std::max(3, fullest / 10)) ink = std::max(ink, contrast);
    return ink;
}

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
    QImage painted;
    for (const Placed& c : controls)
        for (const QRect& face : c.faces) {
            if (painted.isNull()) painted = paintedForm(form);
            const double contrast = captionContrast(painted, face);
            if (contrast >= kCaptionContrast) continue;
            faults.push_back(QString("%1: the caption of %2 does not stand out from its face (contrast %3:1)")
                                 .arg(formName, nameOf(c.widget))
                                 .arg(contrast, 0, 'f', 1)
                                 .toStdString());
            break;
        }
    for (const Placed& c : controls)
        if (c.cut)
            faults.push_back(
                QString("%1: the text of %2 is cut").arg(formName, nameOf(c.widget)).toStdString());
    for (const Placed& c : controls)
        if (c.elided)
            faults.push_back(
                QString("%1: the caption \"%2\" of %3 is elided %4")
                    .arg(formName, startOf(c.elided->caption), controlName(c.widget), c.elided->how)
                    .toStdString());
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            // Lines may meet and cross: a frame's corners, a table's grid.
            if (controls[i].rule && controls[j].rule) continue;
            // A row or column of antialiasing where two texts meet is not counted; a line is that
            // thin itself, so two of its pixels under a control are.
            const QRect both = controls[i].drawn & controls[j].drawn;
            if (controls[i].rule || controls[j].rule ? both.width() * both.height() < 2
                                                     : both.width() < 2 || both.height() < 2)
                continue;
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
    const auto [target, at] = widgetUnder(control, control->rect().center());
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, target->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }
}

}  // namespace kvr::test
