/*
 * Gives dialogs their frame and sets up full-size screens. buildDialogFrame lays a picture and a
 * title bar over the form's own colour, and a filter on the bar and its label hands left presses
 * to startWindowDrag. Positions are worked out from the form's size at the time of the call, so
 * the form needs its final size first. The screen functions share the dynamic property "tag",
 * which prepareGameForm writes and formTag reads.
 */
#include "ui/frame/form_chrome.h"

#include <QEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include "ui/controls/colors.h"
#include "ui/controls/fonts.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/smooth_label.h"
#include "ui/frame/master_form.h"
#include "ui/pictures/frame_pictures.h"
#include "world/world_state.h"

namespace kvr {
namespace {

// Left press on the dialog's title bar drags the dialog window.
class TitleDrag : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::MouseButtonPress) return false;
        auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() != Qt::LeftButton) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (w) startWindowDrag(w);
        return false;
    }
};

void dialogFallback(QPainter& p, const QRect& r) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, bgr(0x8A4600));
    g.setColorAt(1, bgr(0x4A2400));
    p.fillRect(r, g);
    p.setPen(QColor(255, 255, 255, 18));
    // Each stripe leans right by the height, so they start one height to the left: at height 160
    // the first runs from x = -160 at the bottom to x = 0 at the top.
    for (int x = -r.height(); x < r.width(); x += 14) p.drawLine(x, r.bottom(), x + r.height(), r.top());
}

}  // namespace

std::unique_ptr<ControlRegistry> buildDialogFrame(QWidget* form, const QString& title) {
    auto registry = std::make_unique<ControlRegistry>();
    QPalette pal = form->palette();
    pal.setColor(QPalette::Window, bgr(0xDC9145));
    form->setPalette(pal);
    form->setAutoFillBackground(true);

    auto* pozadi = new PictureBox(form);
    pozadi->setObjectName("pozadi");
    // The title bar takes rows 1 to 38. On a 300 by 200 form the picture is 298 by 160 and ends at
    // row 198, which leaves a one-pixel edge in the form's colour.
    pozadi->setGeometry(1, 39, form->width() - 2, form->height() - 40);
    pozadi->setPicture(
        loadBackgroundPicture(title == QString::fromUtf8("Zlatý míč") ? "goldenball_dialog" : "dialog"));
    pozadi->setFallback(dialogFallback);
    pozadi->lower();
    // TGameDialog calls this from its show event, when Qt has already shown the existing children,
    // so new ones need their own show().
    pozadi->show();

    auto* lista = new QWidget(form);
    lista->setObjectName("lista");
    lista->setGeometry(1, 1, form->width() - 2, 38);
    lista->setAutoFillBackground(true);
    QPalette barPal = lista->palette();
    barPal.setColor(QPalette::Window, bgr(0x713800));
    lista->setPalette(barPal);
    lista->setFont(tahoma(-20, true));
    lista->setCursor(Qt::PointingHandCursor);

    auto* label = new TSmoothLabel(lista);
    label->setObjectName("listaTitle");
    label->setFont(lista->font());
    label->setFontColor(kWhite);
    label->setGeometry(0, 6, lista->width(), lista->height() - 5);
    label->setAlignment(TAlignment::Center);
    label->setCaption(title);
    label->setCursor(Qt::PointingHandCursor);
    lista->show();
    label->show();

    // The label covers all but the top six rows of the bar, so both need the filter. The bar owns
    // it.
    auto* drag = new TitleDrag(lista);
    lista->installEventFilter(drag);
    label->installEventFilter(drag);

    registry->add(pozadi);
    registry->add(label);
    registry->add(lista);
    return registry;
}

void prepareGameForm(QWidget* form) {
    form->setWindowTitle("Kelvora");
    form->move(0, 0);
    form->setProperty("tag", 1);
    if (QWidget* panel = form->parentWidget()) form->setGeometry(panel->rect());
    form->raise();
}

void prepareMainScreenForm(QWidget* form) {
    form->setWindowTitle("Kelvora");
    showVersionOverlay(form, world().developerMode);
}

void showVersionOverlay(QWidget* mainScreen, bool on) {
    auto* overlay = mainScreen->findChild<TSmoothLabel*>("versionOverlay", Qt::FindDirectChildrenOnly);
    // Switching off an overlay that was never made creates nothing.
    if (!overlay && !on) return;
    if (!overlay) {
        // The strip under the panels is free on every screen layout.
        overlay = new TSmoothLabel(mainScreen);
        overlay->setObjectName("versionOverlay");
        overlay->setFont(makeFont("Arial Narrow", -16));
        overlay->setFontColor(kSilver);
        overlay->setAutoSize(true);
        overlay->move(20, 701);
        overlay->setCaption(QString::fromUtf8(kVersionText));
        overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    overlay->setVisible(on);
    // Siblings added since the last call may lie on top.
    if (on) overlay->raise();
}

// A form without the property gives 0, as an invalid QVariant converts to 0.
int formTag(const QWidget* form) {
    return form->property("tag").toInt();
}

}  // namespace kvr
