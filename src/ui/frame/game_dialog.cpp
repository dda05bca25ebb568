/*
 * Runs a dialog's modal life through its show and hide events. Showing enters the modal state,
 * builds the chrome and registers the back handler; hiding undoes all three. closeEvent refuses a
 * close until finish() or runModal() has set closeAllowed_.
 */
#include "ui/frame/game_dialog.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QShowEvent>

#include "ui/controls/colors.h"
#include "ui/frame/back_navigation.h"
#include "ui/frame/form_chrome.h"
#include "ui/frame/forms.h"
#include "ui/frame/master_form.h"
#include "ui/frame/modal.h"

namespace kvr {

TGameDialog::TGameDialog(const QString& title, QSize size, QWidget* parent)
    : QWidget(parent ? parent : static_cast<QWidget*>(forms().MasterForm.data()),
              Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      title_(title) {
    setWindowTitle(title);
    setFixedSize(size);
    setWindowModality(Qt::ApplicationModal);
    setFocusPolicy(Qt::StrongFocus);
}

// During destruction this class's hideEvent no longer runs, so a dialog deleted while open leaves
// the modal state here.
TGameDialog::~TGameDialog() {
    if (modalOpen_) {
        unregisterBackHandler(this);
        endModal();
    }
}

void TGameDialog::runModal() {
    closeAllowed_ = false;
    finished_ = false;
    QPointer<TGameDialog> self(this);
    showModal(this);
    // The dialog may be deleted while showModal runs; after that no member may be touched.
    if (!self) return;
    if (!finished_) {
        setCancelledAnswer();
        finished_ = true;
    }
    if (isVisible()) {
        closeAllowed_ = true;
        hide();
    }
}

void TGameDialog::cancel() {
    if (finished_) return;
    setCancelledAnswer();
    finish();
}

void TGameDialog::finish() {
    finished_ = true;
    // close() calls closeEvent at once, so the permission has to be set before it.
    closeAllowed_ = true;
    close();
}

void TGameDialog::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (modalOpen_) return;
    modalOpen_ = true;
    closeAllowed_ = false;
    beginModal(this);
    chrome_ = buildDialogFrame(this, title_);
    registerBackHandler(this, [this](QObject*) { cancel(); });
    dialogShown();
    raise();
    activateWindow();
}

void TGameDialog::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // A spontaneous hide, such as minimising, comes from the window system and leaves the dialog
    // open.
    if (!modalOpen_ || e->spontaneous()) return;
    modalOpen_ = false;
    dialogClosing();
    unregisterBackHandler(this);
    endModal();
    chrome_.reset();
}

void TGameDialog::closeEvent(QCloseEvent* e) {
    if (!closeAllowed_) e->ignore();
}

}  // namespace kvr
