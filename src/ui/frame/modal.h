#pragma once
// The modal counter: how many screens are open as modal screens. While it is above 0 the content
// panel is disabled and the frame's own actions (title-bar buttons, screenshots, closing) refuse.
#include <QWidget>
#include <functional>

namespace kvr {

extern int modalCounter;

// Counter up and content panel disabled; a given form is centred on the frame window.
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
// destroyed.
void showModal(QWidget* form);

// Told of every form showModal is about to wait for, once it is shown (the GUI tests' driver
// answers modal screens from here); nullptr: nobody.
void setShowModalObserver(std::function<void(QWidget* form)> observer);

}  // namespace kvr
