#pragma once
// The modal counter: how many screens are open as modal screens. While it is above 0 the content
// panel is disabled and the frame's own actions (title-bar buttons, screenshots, closing) refuse.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace kvr {

extern int modalCounter;

// Counter up and content panel disabled; a given form is centred on the frame window (a window
// over it as every box is, box_placement.h).
void beginModal(QWidget* form = nullptr);
// Counter down; the last one enables the content panel again. Never goes below 0.
void endModal();

// beginModal for a scope: the counter stays balanced when the code inside throws.
class ModalScope {
  public:
    explicit ModalScope(QWidget* form = nullptr) { beginModal(form); }
    ~ModalScope() { endModal(); }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};

// Shows the form and runs a nested event loop until it is hidden (an accepted close hides it) or
// destroyed. An error a handler raised inside the loop while a press runs ends the loop and is raised
// here (mainscreen/all_or_nothing.h), so that the press goes no further.
void showModal(QWidget* form);
// Ends every loop showModal runs now: a press's error unwinds through all of them.
void endModalLoops();

// The frame's screens before a press. A press undone by an error inside one of its screens left them
// open: restore() frees every screen and box opened since, and puts the modal counter and the back
// handlers back as they were.
class ScreensBeforePress {
  public:
    ScreensBeforePress();
    void restore();

  private:
    std::vector<QPointer<QWidget>> screens_;
    int modalCount_ = 0;
};

// Told of every form showModal is about to wait for, once it is shown (the GUI tests' driver
// answers modal screens from here); nullptr: nobody.
void setShowModalObserver(std::function<void(QWidget* form)> observer);

}  // namespace kvr
