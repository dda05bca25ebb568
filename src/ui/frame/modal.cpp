#include "ui/frame/modal.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>

#include "mainscreen/all_or_nothing.h"
#include "ui/frame/back_navigation.h"
#include "ui/frame/box_placement.h"
#include "ui/frame/forms.h"
#include "ui/frame/master_form.h"

namespace kvr {

int modalCounter = 0;

void beginModal(QWidget* form) {
    ++modalCounter;
    TMasterForm* frame = forms().MasterForm;
    if (frame) frame->contentPanel()->setEnabled(false);
    if (!form || !frame) return;
    if (form->isWindow()) {
        placeOverFrame(form);
    } else if (form->parentWidget()) {
        const QWidget* p = form->parentWidget();
        form->move(p->width() / 2 - form->width() / 2, p->height() / 2 - form->height() / 2);
    }
}

void endModal() {
    if (modalCounter <= 0) return;
    if (--modalCounter == 0 && forms().MasterForm) forms().MasterForm->contentPanel()->setEnabled(true);
}

namespace {

std::vector<QEventLoop*>& runningLoops() {
    static std::vector<QEventLoop*> loops;
    return loops;
}

std::function<void(QWidget*)>& showModalObserver() {
    static std::function<void(QWidget*)> observer;
    return observer;
}

class HideWatcher : public QObject {
  public:
    explicit HideWatcher(QEventLoop& loop) : loop_(loop) {}
    // Only hiding ends the wait: a close the form refuses (the message box without a choice) leaves
    // it open, and one it accepts hides it.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide) loop_.quit();
        return false;
    }

  private:
    QEventLoop& loop_;
};

}  // namespace

void showModal(QWidget* form) {
    if (!form) return;
    // A press whose handler has failed shows nothing more.
    raiseKeptPressError();
    QEventLoop loop;
    HideWatcher watcher(loop);
    QPointer<QWidget> guard(form);
    form->installEventFilter(&watcher);
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    form->show();
    if (guard && form->isVisible() && showModalObserver()) showModalObserver()(form);
    if (guard && form->isVisible()) {
        runningLoops().push_back(&loop);
        loop.exec();
        runningLoops().pop_back();
    }
    if (guard) guard->removeEventFilter(&watcher);
    raiseKeptPressError();
}

void endModalLoops() {
    for (QEventLoop* loop : runningLoops()) loop->quit();
}

namespace {

// The screens and boxes of the frame: the content panel's screens and the frame's own dialogs.
std::vector<QWidget*> frameScreens() {
    std::vector<QWidget*> screens;
    TMasterForm* frame = forms().MasterForm;
    if (!frame) return screens;
    for (QWidget* parent : {static_cast<QWidget*>(frame), frame->contentPanel()})
        for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w != frame->contentPanel()) screens.push_back(w);
    return screens;
}

}  // namespace

ScreensBeforePress::ScreensBeforePress() : modalCount_(modalCounter) {
    for (QWidget* w : frameScreens()) screens_.emplace_back(w);
}

void ScreensBeforePress::restore() {
    for (QWidget* w : frameScreens()) {
        const bool before =
            std::any_of(screens_.begin(), screens_.end(), [w](const QPointer<QWidget>& p) { return p == w; });
        // Nothing of the failed press runs any more: its screens can go at once.
        if (!before) delete w;
    }
    dropGoneBackHandlers();
    modalCounter = modalCount_;
    if (TMasterForm* frame = forms().MasterForm) frame->contentPanel()->setEnabled(modalCounter == 0);
}

void setShowModalObserver(std::function<void(QWidget*)> observer) {
    showModalObserver() = std::move(observer);
}

}  // namespace kvr
