#pragma once
// The frame window that hosts every screen: a borderless 1280x742 window with its own 22-pixel
// title bar over the 1280x720 content panel, into which every screen is parented.
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "ui/frame/base_form.h"
#include "ui/frame/window_moves.h"

class QLabel;
class QScreen;

namespace kvr {

class TitleBarButton;

class TMasterForm : public TBaseForm {
    Q_OBJECT
  public:
    static constexpr int kTitleBarHeight = 22;
    static constexpr int kContentWidth = 1280;
    static constexpr int kContentHeight = 720;

    explicit TMasterForm(QWidget* parent = nullptr);
    ~TMasterForm() override;

    QWidget* contentPanel() const { return contentPanel_; }
    QWidget* titleBar() const { return titleBar_; }
    QString titleCaption() const;
    bool titleBarShown() const;

    // The title bar's colour, 0x00BBGGRR (the match screen turns it red in a derby).
    uint32_t titleBarColor() const;
    void setTitleBarColor(uint32_t color);

    void HideToolbar();
    void ShowToolbar();

    // The window buttons; each refuses silently while the game is busy or a modal screen is open.
    void hidebarClick();
    void maxClick();
    void minClick();
    void screenshotClick();

    // The content area as shown (without the title bar), 1280x720.
    QImage MakeScreenshot();
    // Writes the picture as JPEG of quality 100; raises an Error when the file cannot be written.
    static void BMPtoJPGStream(const QImage& picture, const QString& fileName);
    // The name proposed for a screenshot taken at that moment.
    static QString screenshotFileName(const QDateTime& at);
    QString screenshotFolder() const;

    bool fullscreenMode() const { return fullscreen_; }
    void enterFullscreen();
    void leaveFullscreen();
    // The crash report's recovery: windowed, title bar shown, 1280x502 centred on the screen.
    void leaveFullscreenForReport();

    void setArrowKeysCallback(std::function<void(bool left)> callback);
    void clearArrowKeysCallback();

    // The shortcut hook; returns true when the key is consumed.
    bool handleShortcut(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat);

    bool closeQuestionOpen() const { return closeQuestionOpen_; }
    bool shortcutLatch() const { return shortcutLatch_; }
    bool quickLoadDone() const { return quickLoadDone_; }

    // Brings the window to the front, restored when minimized (a second start asks for this).
    void bringToFront();

    // The player drags the window himself (startWindowDrag): wherever he leaves it, it stays.
    // The drag ends with his next use of the mouse in the program, once the moves have settled.
    // A drag he makes through the window manager ends once its moves have settled.
    void playerDragStarted();
    void playerDragEnded();
    bool playerDragging() const { return playerDragging_; }
    // The pointer has moved over the window (tells the player's moves from the system's).
    void pointerMoved(QPoint global) { moveJudge_.notePointer(global, pos()); }

  Q_SIGNALS:
    void titleScreenRequested();

  protected:
    void showEvent(QShowEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;

  private:
    void buildRegion();
    // The available area of the window's screen (or of the primary one).
    QRect availableArea() const;
    // Moves the window's frame onto the available area: centred, or only as far as it sticks out.
    // Returns whether it moved.
    bool keepOnScreen(bool centre);
    bool keepOnArea(const QRect& area, bool centre);
    // After a batch of moves, or the window's move to another screen: back onto the display.
    void schedulePlaceCheck();
    // A new situation (shown, the area or the screen changed, the player moved the window): a window
    // manager's move off the area is answered again.
    void answerManagerAgain() { managerAnswer_ = ManagerAnswer::Ready; }
    // Follows the available area of the screen the window stands on.
    void followScreen(QScreen* screen);
    bool windowActionRefused() const;
    bool onlyPersistentScreensOpen() const;
    void showTitleScreen();

    QWidget* allPanel_ = nullptr;
    QWidget* titleBar_ = nullptr;
    QLabel* titleBarHandle_ = nullptr;
    QWidget* contentPanel_ = nullptr;
    TitleBarButton *closeBtn_ = nullptr, *maxBtn_ = nullptr, *minBtn_ = nullptr, *hidebarBtn_ = nullptr,
                   *picBtn_ = nullptr;
    QRegion windowRegion_;
    bool fullscreen_ = false;
    bool closeQuestionOpen_ = false;
    bool shortcutLatch_ = false;
    bool quickLoadDone_ = false;
    bool shownOnce_ = false;
    bool playerDragging_ = false;
    QTimer dragEnd_;
    bool placeCheckPending_ = false;
    bool placing_ = false;  // the window moves where the program puts it
    PlayerMoveJudge moveJudge_;
    // A window manager's move off the area is pulled back once; a manager that undoes the pull-back
    // keeps its place.
    enum class ManagerAnswer { Ready, PulledBack, Yielded } managerAnswer_ = ManagerAnswer::Ready;
    QPointer<QScreen> followedScreen_;
    QRect followedArea_;
    bool arrowKeysActive_ = false;
    std::function<void(bool)> arrowKeysCallback_;
    QElapsedTimer lastArrow_;
    QString lastScreenshotFolder_;
};

// Routes the frame's application-wide input: right clicks to back navigation, keys to the
// shortcut hook, and swallows left clicks during a batch simulation. Installed on the application
// by the frame; one filter per application.
class FrameInputFilter : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    ulong lastMouseTime_ = 0;
    QPointF lastMousePos_;
    QPointer<QWidget> lastMouseTarget_;
    QPointer<QWidget> lastPressTarget_;  // where the last left press went
    bool swallowRelease_ = false;        // the release of a double click that was not let through
};

void installFrameInputFilter();

// Lets the player drag the window that holds the widget (a press on a title bar or on the title
// screen's background); the window manager moves it until the button is released.
void startWindowDrag(QWidget* w);

}  // namespace kvr
