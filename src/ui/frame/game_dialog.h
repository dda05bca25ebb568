#pragma once
// The base of the game's small dialogs (keypad, exchange, contract, loans, stadium, youth, ...): a
// frameless window over the frame with the dialog chrome and a title, shown modally. It closes
// only through its own buttons: every other close (the window system's, the frame's shortcuts) is
// refused without a word, and the back gesture runs the dialog's cancel action.
#include <QPointer>
#include <QWidget>
#include <memory>

#include "ui/controls/control_registry.h"

namespace kvr {

class TGameDialog : public QWidget {
    Q_OBJECT
  public:
    // A client area of `size`; the title goes on the chrome's title bar and the window caption.
    TGameDialog(const QString& title, QSize size, QWidget* parent = nullptr);
    ~TGameDialog() override;

    // Shows the dialog modally over the frame (raised above the wait screen too) and returns once
    // it has closed. A dialog that ends in any other way (hidden from outside, the application
    // quitting) ends as if cancelled.
    void runModal();

    // The cancel button's and the back gesture's action: the cancelled answer, then the close.
    void cancel();
    // Closes with permission (a button that ends the dialog with its answer).
    void finish();

    bool closePermitted() const { return closeAllowed_; }
    bool finished() const { return finished_; }
    // The chrome built at show time (the background "pozadi", the title bar); nullptr while hidden.
    ControlRegistry* chrome() const { return chrome_.get(); }
    QString title() const { return title_; }

  protected:
    // Sets the cancelled answer (the keypad's -1, the contract's 0 years, ...).
    virtual void setCancelledAnswer() = 0;
    // Fills the dialog once its chrome is up (read the request here).
    virtual void dialogShown() {}
    // Tidies up before the chrome goes.
    virtual void dialogClosing() {}

    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    QString title_;
    bool closeAllowed_ = false;
    bool finished_ = false;
    bool modalOpen_ = false;
    std::unique_ptr<ControlRegistry> chrome_;
};

}  // namespace kvr
