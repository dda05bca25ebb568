#pragma once
// The one driver for modal screens and message boxes in GUI tests.
//
// Code under test that opens a modal form, the game's message box or a Qt dialog waits in a nested
// event loop until it closes, so the test cannot answer from its own lines: they run only after
// the loop has ended. Instead the test tells a GuiDriver beforehand what to do. The driver watches
// every form shown through showModal (ui/frame/modal.h), every message box (Tzpravaf), every
// dialog (QDialog) and every widget shown under a name it expects, and answers the one on top
// from the event loop.
//
//   GuiDriver gui;                                // for the scope of the test
//   gui.answerBox("Ukončit hru", "Ne");           // a box by its title: press the button "Ne"
//   gui.onBox("Prodej", [](Tzpravaf* box) {       // or look at the box and answer it yourself
//       EXPECT_EQ(box->text->caption(), "Opravdu prodat?");
//       QTest::keyClick(box, Qt::Key_A);
//   });
//   gui.onForm("hracF", [](QWidget* card) {       // a form by its object name (the form's name in
//       ...;                                      // docs/names.md) or its class name
//       card->close();
//   });
//   frame.close();                                // the code that opens them
//   EXPECT_EQ(gui.seen()[0].answer, "Ne");        // everything that appeared, in order
//
// Matching. Expectations are tried in the order they were given; the first one that matches and
// is not used up takes the box or form. Each is used once; pass a count, or kEveryTime, to use it
// more often. A box matches by its title ("" matches any box); a form or dialog by its object
// name or its class name (with or without the "kvr::" part).
//
// Default answer. A box no expectation matches gets the default caption (setDefaultBoxAnswer)
// when it has a button with it, else its first visible button. A form no expectation matches is
// closed: a dialog is rejected, any other form is closed and, when it refuses, hidden. In strict
// mode (setStrict) an unexpected box or form also fails the test.
//
// Safety timeout. A box or form still open `timeoutMs` after it came on top (5 s unless given)
// fails the test, naming it, and is forced shut: a box by its first visible button, a dialog
// rejected, a form hidden. A fault therefore ends the test with a failure instead of hanging it.
// An expectation that was never met fails the test when the driver goes.
//
// Layout. Each box and form of the game that comes up is checked before it is answered: no control
// lies over another and no text is cut (gui_layout_check.h), and a box or dialog window stands
// centred on the frame (expectPlacedOnFrame). A fault fails the test. Screens whose
// contents change after they came up (a page, a season) are checked again by the walks themselves.
//
// Outside a driver. A box, dialog or modal form that comes up while no driver lives is timed by the
// modal watchdog (installModalWatchdog, installed by the GUI test program): one still open after its
// timeout fails the running test, naming it, and is shut by force as above, so a modal loop that no
// script answers ends the test instead of hanging the run.
//
// Actions run from the event loop, one at a time, after the thing they answer is on the screen.
// An action may open further boxes or forms (they nest: the driver answers the one on top) and may
// leave its own box or form open for a while (for example to check that a key did nothing); it
// must close it in the end, or the timeout will.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace kvr {
class Tzpravaf;
}

namespace kvr::test {

class GuiDriver : public QObject {
  public:
    static constexpr int kEveryTime = -1;

    explicit GuiDriver(int timeoutMs = 5000);
    ~GuiDriver() override;
    GuiDriver(const GuiDriver&) = delete;
    GuiDriver& operator=(const GuiDriver&) = delete;

    // The next box titled `title` ("" any) is answered with the button captioned `caption`. A box
    // without that button fails the test and gets its first button.
    GuiDriver& answerBox(const std::string& title, const std::string& caption, int times = 1);
    // The next box titled `title` ("" any) is handed to the action.
    GuiDriver& onBox(const std::string& title, std::function<void(Tzpravaf*)> action, int times = 1);
    // The next form or dialog named `name` (object name or class name) is handed to the action.
    GuiDriver& onForm(const QString& name, std::function<void(QWidget*)> action, int times = 1);

    // The caption unexpected boxes are answered with when they have it (default: none, the first
    // button).
    void setDefaultBoxAnswer(const std::string& caption) { defaultCaption_ = caption; }
    // Unexpected boxes and forms fail the test (they are still answered).
    void setStrict(bool strict) { strict_ = strict; }
    // Every box, form and dialog of the game is checked, when it comes up and before it is
    // answered, for controls lying over other controls and texts cut (gui_layout_check.h); on unless
    // a test turns it off.
    void checkLayouts(bool on) { checkLayouts_ = on; }

    // What appeared, in order.
    struct Seen {
        enum Kind { Box, Form, Dialog } kind;
        QString name;        // a box's title; a form's object name (its class name when it has none)
        QString text;        // a box's text
        std::string answer;  // the caption of the button a box was answered with ("" when none)
        bool expected = false;
        bool timedOut = false;
    };
    const std::vector<Seen>& seen() const { return seen_; }
    // The titles of the boxes seen, in order.
    std::vector<std::string> boxTitles() const;
    // True while nothing the driver watches is open.
    bool idle() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Expectation {
        bool box = false;
        QString name;
        std::string caption;  // a box answered by caption
        std::function<void(Tzpravaf*)> boxAction;
        std::function<void(QWidget*)> formAction;
        int remaining = 1;
    };
    struct Open {
        QPointer<QWidget> widget;
        Seen::Kind kind;
        size_t seenIndex = 0;
        bool acted = false;
        bool hidden = false;  // hidden since: shown again, it is a new appearance
        QElapsedTimer onTop;
    };

    void watch(QWidget* w, bool shownModally);
    void poll();
    void act(size_t openIndex);
    Expectation* take(const Open& o);
    bool expectsForm(const QWidget* w) const;
    void recordAnswer(const Open& o);

    int timeoutMs_;
    std::string defaultCaption_;
    bool strict_ = false;
    bool checkLayouts_ = true;
    std::vector<Expectation> expectations_;
    std::vector<Open> open_;
    std::vector<Seen> seen_;
    QPointer<QWidget> top_;
    QTimer poller_;
};

// A box or dialog window over the shown frame stands where the player looks for it: centred on the
// frame window (within 2 pixels), inside it below its title bar. Fails the test naming the window and
// `where` otherwise; nothing while no frame is shown. The driver checks every box and dialog with it.
void expectPlacedOnFrame(const QWidget* window, const std::string& where = {});

// Starts the modal watchdog for the rest of the run (see "Outside a driver" above), or gives the
// running one a new timeout.
inline constexpr int kModalWatchdogTimeoutMs = 20000;
void installModalWatchdog(int timeoutMs = kModalWatchdogTimeoutMs);
// What showModal tells while no driver lives: the watchdog, once installed, else nobody.
std::function<void(QWidget* form)> modalWatchdogObserver();

}  // namespace kvr::test
