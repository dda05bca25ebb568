#include "support/gui_driver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cstdlib>

#include "support/gui_layout_check.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/smooth_label.h"
#include "ui/frame/box_placement.h"
#include "ui/frame/forms.h"
#include "ui/frame/master_form.h"
#include "ui/frame/message_box.h"
#include "ui/frame/modal.h"

namespace kvr::test {
namespace {

GuiDriver* activeDriver = nullptr;

const char* kindName(GuiDriver::Seen::Kind k) {
    switch (k) {
        case GuiDriver::Seen::Box:
            return "box";
        case GuiDriver::Seen::Form:
            return "form";
        case GuiDriver::Seen::Dialog:
            return "dialog";
    }
    return "?";
}

QString shortClassName(const QObject* o) {
    const QString full = QString::fromLatin1(o->metaObject()->className());
    const qsizetype cut = full.lastIndexOf("::");
    return cut < 0 ? full : full.mid(cut + 2);
}

QString formName(const QWidget* w) {
    return w->objectName().isEmpty() ? shortClassName(w) : w->objectName();
}

bool nameMatches(const QString& name, const QWidget* w) {
    return name == w->objectName() || name == QString::fromLatin1(w->metaObject()->className()) ||
           name == shortClassName(w);
}

std::vector<TMenuButton*> visibleButtons(Tzpravaf* box) {
    std::vector<TMenuButton*> out;
    for (TMenuButton* b : {box->Link1, box->Link2, box->Link3})
        if (!b->isHidden()) out.push_back(b);
    return out;
}

// Presses the button with the caption; without one, fails when it had to be there and presses the
// first button.
void press(Tzpravaf* box, const std::string& caption, bool mustHave) {
    const std::vector<TMenuButton*> buttons = visibleButtons(box);
    for (TMenuButton* b : buttons)
        if (b->caption().toStdString() == caption) return box->choiceMade(b->tag);
    if (mustHave)
        ADD_FAILURE() << "the box \"" << box->windowTitle().toStdString() << "\" has no button \"" << caption
                      << "\"";
    if (!buttons.empty()) box->choiceMade(buttons.front()->tag);
}

// A box by its first button when it has no choice yet, a dialog rejected, any other form hidden.
void shutByForce(QWidget* w, GuiDriver::Seen::Kind kind) {
    if (!w) return;
    if (kind == GuiDriver::Seen::Box) {
        auto* box = static_cast<Tzpravaf*>(w);
        const std::vector<TMenuButton*> buttons = visibleButtons(box);
        if (box->choice() == 0 && !buttons.empty()) box->choiceMade(buttons.front()->tag);
        if (w->isVisible()) w->hide();
        return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(w)) return dialog->reject();
    w->hide();
}

// A box or a dialog window; false for anything else.
bool boxOrDialog(const QWidget* w, GuiDriver::Seen::Kind& kind) {
    if (qobject_cast<const Tzpravaf*>(w)) {
        kind = GuiDriver::Seen::Box;
        return true;
    }
    if (qobject_cast<const QDialog*>(w) && w->isWindow()) {
        kind = GuiDriver::Seen::Dialog;
        return true;
    }
    return false;
}

QString shownName(const QWidget* w, GuiDriver::Seen::Kind kind) {
    return kind == GuiDriver::Seen::Box ? w->windowTitle() : formName(w);
}

// Times what comes up while no driver lives; see gui_driver.h.
class ModalWatchdog : public QObject {
  public:
    explicit ModalWatchdog(int timeoutMs) : timeoutMs_(timeoutMs) {
        qApp->installEventFilter(this);
        poller_.setInterval(100);
        connect(&poller_, &QTimer::timeout, this, [this] { poll(); });
        poller_.start();
    }
    void setTimeout(int timeoutMs) { timeoutMs_ = timeoutMs; }
    void watch(QWidget* w, GuiDriver::Seen::Kind kind) {
        if (activeDriver || !w) return;
        for (const Timed& t : timed_)
            if (t.widget == w) return;
        Timed t{w, kind, {}};
        t.open.start();
        timed_.push_back(t);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        // A dialog only when it waits in a loop of its own (exec); a box always does.
        GuiDriver::Seen::Kind kind;
        if (boxOrDialog(w, kind) && (kind == GuiDriver::Seen::Box || w->isModal())) watch(w, kind);
        return false;
    }

  private:
    struct Timed {
        QPointer<QWidget> widget;
        GuiDriver::Seen::Kind kind;
        QElapsedTimer open;
    };
    void poll() {
        std::erase_if(timed_, [](const Timed& t) { return !t.widget || !t.widget->isVisible(); });
        // A driver answers what it sees, with its own timeout.
        if (activeDriver) return timed_.clear();
        // Shutting one may show or close others: the overdue ones first, then each in turn.
        std::vector<Timed> overdue;
        for (Timed& t : timed_)
            if (t.open.elapsed() > timeoutMs_) {
                overdue.push_back(t);
                t.open.start();
            }
        for (const Timed& t : overdue) {
            if (!t.widget || !t.widget->isVisible()) continue;
            ADD_FAILURE() << "the " << kindName(t.kind) << " \"" << shownName(t.widget, t.kind).toStdString()
                          << "\" came up with no GUI driver to answer it and was still open after "
                          << timeoutMs_ << " ms: shut by force";
            shutByForce(t.widget, t.kind);
        }
    }

    int timeoutMs_;
    std::vector<Timed> timed_;
    QTimer poller_;
};

ModalWatchdog* watchdog = nullptr;

}  // namespace

void expectPlacedOnFrame(const QWidget* window, const std::string& where) {
    const TMasterForm* frame = forms().MasterForm;
    if (!frame || !frame->isVisible() || window == frame) return;
    const QRect f = outerGeometry(frame), box = outerGeometry(window);
    const int titleBar =
        frame->fullscreenMode() || !frame->titleBarShown() ? 0 : TMasterForm::kTitleBarHeight;
    const QPoint off = box.center() - f.center();
    const auto name = [&] {
        return formName(window).toStdString() + (where.empty() ? "" : " (" + where + ")") + " at " +
               std::to_string(box.x()) + "," + std::to_string(box.y()) + " " + std::to_string(box.width()) +
               "x" + std::to_string(box.height()) + " over the frame at " + std::to_string(f.x()) + "," +
               std::to_string(f.y()) + " " + std::to_string(f.width()) + "x" + std::to_string(f.height());
    };
    // A frame the player has left partly off the display, or one larger than its screen, keeps its
    // boxes on the display.
    const QScreen* screen = frame->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    if (!area.isEmpty() && !area.contains(f)) {
        EXPECT_TRUE(area.contains(box)) << name() << ": not on the display";
        return;
    }
    EXPECT_TRUE(f.adjusted(0, titleBar, 0, 0).contains(box))
        << name() << ": not inside the frame below its title bar";
    EXPECT_TRUE(std::abs(off.x()) <= 2 && std::abs(off.y()) <= 2) << name() << ": not centred on the frame";
}

void installModalWatchdog(int timeoutMs) {
    if (!watchdog) watchdog = new ModalWatchdog(timeoutMs);
    watchdog->setTimeout(timeoutMs);
    if (!activeDriver) setShowModalObserver(modalWatchdogObserver());
}

std::function<void(QWidget* form)> modalWatchdogObserver() {
    if (!watchdog) return nullptr;
    return [](QWidget* form) {
        if (watchdog) watchdog->watch(form, GuiDriver::Seen::Form);
    };
}

GuiDriver::GuiDriver(int timeoutMs) : timeoutMs_(timeoutMs) {
    if (activeDriver) ADD_FAILURE() << "two GUI drivers at once: the second one watches nothing";
    activeDriver = this;
    qApp->installEventFilter(this);
    setShowModalObserver([this](QWidget* form) { watch(form, true); });
    poller_.setInterval(10);
    connect(&poller_, &QTimer::timeout, this, [this] { poll(); });
    poller_.start();
}

GuiDriver::~GuiDriver() {
    poller_.stop();
    setShowModalObserver(modalWatchdogObserver());
    qApp->removeEventFilter(this);
    if (activeDriver == this) activeDriver = nullptr;
    for (const Expectation& e : expectations_)
        if (e.remaining > 0)
            ADD_FAILURE() << "expected " << (e.box ? "box \"" : "form \"") << e.name.toStdString()
                          << "\" never appeared";
}

GuiDriver& GuiDriver::answerBox(const std::string& title, const std::string& caption, int times) {
    Expectation e;
    e.box = true;
    e.name = QString::fromStdString(title);
    e.caption = caption;
    e.remaining = times;
    expectations_.push_back(std::move(e));
    return *this;
}

GuiDriver& GuiDriver::onBox(const std::string& title, std::function<void(Tzpravaf*)> action, int times) {
    Expectation e;
    e.box = true;
    e.name = QString::fromStdString(title);
    e.boxAction = std::move(action);
    e.remaining = times;
    expectations_.push_back(std::move(e));
    return *this;
}

GuiDriver& GuiDriver::onForm(const QString& name, std::function<void(QWidget*)> action, int times) {
    Expectation e;
    e.name = name;
    e.formAction = std::move(action);
    e.remaining = times;
    expectations_.push_back(std::move(e));
    return *this;
}

std::vector<std::string> GuiDriver::boxTitles() const {
    std::vector<std::string> out;
    for (const Seen& s : seen_)
        if (s.kind == Seen::Box) out.push_back(s.name.toStdString());
    return out;
}

bool GuiDriver::idle() const {
    for (const Open& o : open_)
        if (o.widget && o.widget->isVisible()) return false;
    return true;
}

bool GuiDriver::expectsForm(const QWidget* w) const {
    for (const Expectation& e : expectations_)
        if (!e.box && e.remaining != 0 && nameMatches(e.name, w)) return true;
    return false;
}

bool GuiDriver::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show) {
        watch(w, false);
    } else if (event->type() == QEvent::Hide) {
        // The choice is read while the box still exists: its opener frees it right after.
        for (Open& o : open_)
            if (o.widget == w) {
                recordAnswer(o);
                o.hidden = true;
            }
    }
    return false;
}

void GuiDriver::recordAnswer(const Open& o) {
    auto* box = qobject_cast<Tzpravaf*>(o.widget.data());
    if (!box || box->choice() == 0) return;
    const TMenuButton* chosen = box->choice() == 1   ? box->Link1
                                : box->choice() == 2 ? box->Link2
                                                     : box->Link3;
    seen_[o.seenIndex].answer = chosen->caption().toStdString();
}

void GuiDriver::watch(QWidget* w, bool shownModally) {
    if (!w) return;
    // A form hidden and shown again before the next poll is a new appearance, answered again.
    for (size_t i = open_.size(); i-- > 0;)
        if (open_[i].widget == w && open_[i].hidden) open_.erase(open_.begin() + long(i));
    for (const Open& o : open_)
        if (o.widget == w) return;
    Seen::Kind kind = Seen::Form;
    if (!boxOrDialog(w, kind) && !shownModally && !expectsForm(w)) return;
    Seen s{kind, shownName(w, kind), {}, {}, false, false};
    if (auto* box = qobject_cast<Tzpravaf*>(w)) s.text = box->text->caption();
    seen_.push_back(s);
    Open o;
    o.widget = w;
    o.kind = kind;
    o.seenIndex = seen_.size() - 1;
    open_.push_back(o);
}

void GuiDriver::poll() {
    for (size_t i = open_.size(); i-- > 0;)
        if (!open_[i].widget || !open_[i].widget->isVisible()) open_.erase(open_.begin() + long(i));
    if (open_.empty()) {
        top_ = nullptr;
        return;
    }
    Open& o = open_.back();
    if (o.widget != top_) {
        top_ = o.widget;
        o.onTop.start();
    }
    if (!o.acted) {
        o.acted = true;
        QPointer<QWidget> target = o.widget;
        QTimer::singleShot(0, this, [this, target] {
            for (size_t i = 0; i < open_.size(); ++i)
                if (open_[i].widget == target) return act(i);
        });
        return;
    }
    if (o.onTop.elapsed() > timeoutMs_) {
        Seen& s = seen_[o.seenIndex];
        s.timedOut = true;
        ADD_FAILURE() << "the " << kindName(o.kind) << " \"" << s.name.toStdString()
                      << "\" was still open after " << timeoutMs_ << " ms: shut by force";
        shutByForce(o.widget, o.kind);
        o.onTop.start();
    }
}

GuiDriver::Expectation* GuiDriver::take(const Open& o) {
    for (Expectation& e : expectations_) {
        if (e.remaining == 0 || e.box != (o.kind == Seen::Box)) continue;
        const bool match =
            e.box ? (e.name.isEmpty() || e.name == o.widget->windowTitle()) : nameMatches(e.name, o.widget);
        if (!match) continue;
        if (e.remaining > 0) --e.remaining;
        return &e;
    }
    return nullptr;
}

void GuiDriver::act(size_t openIndex) {
    const Open o = open_[openIndex];
    QWidget* w = o.widget;
    if (!w || !w->isVisible()) return;
    Expectation* e = take(o);
    seen_[o.seenIndex].expected = e != nullptr;
    if (!e && strict_)
        ADD_FAILURE() << "unexpected " << kindName(o.kind) << " \"" << seen_[o.seenIndex].name.toStdString()
                      << "\"";
    // Copies: an action may add expectations, which moves the stored ones.
    const auto boxAction = e ? e->boxAction : nullptr;
    const auto formAction = e ? e->formAction : nullptr;
    const std::string caption = e ? e->caption : defaultCaption_;
    // The platform's own dialogs (the file dialog) are laid out by the platform.
    if (checkLayouts_ && QByteArray(w->metaObject()->className()).startsWith("kvr::"))
        expectNoControlOverAnother(w, "as it came up");
    if (checkLayouts_ && w->isWindow()) {
        // Where the player sees it: once the window system shows it, with the frame a window
        // manager gives it.
        if (w->windowHandle() && !w->windowHandle()->isExposed()) (void)QTest::qWaitForWindowExposed(w, 2000);
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        if (!w->isVisible()) return;
        expectPlacedOnFrame(w, "as it came up");
    }

    if (o.kind == Seen::Box) {
        auto* box = static_cast<Tzpravaf*>(w);
        if (boxAction)
            boxAction(box);
        else
            press(box, caption, e != nullptr);
        return;
    }
    if (formAction) return formAction(w);
    if (auto* dialog = qobject_cast<QDialog*>(w)) return dialog->reject();
    if (!w->close() && w->isVisible()) w->hide();
}

}  // namespace kvr::test
