#include "ui/frame/modal.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>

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
        const QRect f = frame->frameGeometry();
        form->move(f.left() + f.width() / 2 - form->width() / 2,
                   f.top() + f.height() / 2 - form->height() / 2);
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
    QEventLoop loop;
    HideWatcher watcher(loop);
    QPointer<QWidget> guard(form);
    form->installEventFilter(&watcher);
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    form->show();
    if (guard && form->isVisible() && showModalObserver()) showModalObserver()(form);
    if (guard && form->isVisible()) loop.exec();
    if (guard) guard->removeEventFilter(&watcher);
}

void setShowModalObserver(std::function<void(QWidget*)> observer) {
    showModalObserver() = std::move(observer);
}

}  // namespace kvr
