#include "ui/frame/master_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "core/error.h"
#include "squad/screens/player_card.h"
#include "ui/controls/progress_bar.h"
#include "ui/frame/back_navigation.h"
#include "ui/frame/box_placement.h"
#include "ui/frame/file_dialogs.h"
#include "ui/frame/forms.h"
#include "ui/frame/frame_hooks.h"
#include "ui/frame/modal.h"
#include "ui/frame/plain_message.h"
#include "ui/screens/title_screen.h"
#include "ui/screens/wait_screen.h"
#include "world/program_folders.h"
#include "world/ui_port.h"
#include "world/world_state.h"

namespace kvr {

namespace {

QColor frameBgr(uint32_t c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Corner cuts: how many pixels each of the 15 columns loses, from the outer column inwards.
constexpr int kTopLeft[15] = {15, 12, 10, 9, 8, 7, 6, 5, 4, 3, 2, 2, 1, 1, 1};
constexpr int kTopRight[15] = {1, 1, 2, 2, 3, 3, 4, 5, 5, 6, 7, 8, 9, 11, 13};
constexpr int kBottomLeft[15] = {15, 12, 11, 9, 8, 7, 6, 5, 4, 3, 3, 2, 2, 1, 1};
constexpr int kBottomRight[15] = {1, 1, 1, 2, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 15};

}  // namespace

void startWindowDrag(QWidget* w) {
    QWidget* window = w->window();
    QWindow* handle = window->windowHandle();
    if (!handle || !handle->startSystemMove()) return;
    if (auto* frame = qobject_cast<TMasterForm*>(window))
        frame->playerDragStarted();
    else
        playerMovesBox(window);
}

// The title bar's own buttons, drawn in code.
class TitleBarButton : public QWidget {
  public:
    enum Kind { Close, Max, Min, HideBar, Picture };
    TitleBarButton(Kind kind, QWidget* parent, std::function<void()> action)
        : QWidget(parent), kind_(kind), action_(std::move(action)) {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        static const char* hints[] = {"Zavřít", "Celá obrazovka", "Minimalizovat", "Skrýt záhlaví",
                                      "Snímek obrazovky"};
        setToolTip(QString::fromUtf8(hints[kind]));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool hot = underMouse();
        if (hot) p.fillRect(rect(), kind_ == Close ? QColor(0xC4, 0x2B, 0x1C) : frameBgr(0xB45900));
        p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF c = QRectF(rect()).center();
        switch (kind_) {
            case Close:
                p.drawLine(c + QPointF(-4.5, -4.5), c + QPointF(4.5, 4.5));
                p.drawLine(c + QPointF(-4.5, 4.5), c + QPointF(4.5, -4.5));
                break;
            case Max:
                p.drawRect(QRectF(c.x() - 5, c.y() - 4.5, 10, 9));
                p.drawLine(c + QPointF(-5, -2.5), c + QPointF(5, -2.5));
                break;
            case Min:
                p.drawLine(c + QPointF(-5, 4), c + QPointF(5, 4));
                break;
            case HideBar:
                p.drawLine(c + QPointF(-5, 2), c + QPointF(0, -3));
                p.drawLine(c + QPointF(0, -3), c + QPointF(5, 2));
                p.drawLine(c + QPointF(-5, 5), c + QPointF(5, 5));
                break;
            case Picture: {
                QPainterPath body;
                body.addRoundedRect(QRectF(c.x() - 7, c.y() - 4, 14, 10), 2, 2);
                p.drawPath(body);
                p.drawEllipse(QRectF(c.x() - 2.8, c.y() - 1.8, 5.6, 5.6));
                p.drawLine(c + QPointF(-3, -4), c + QPointF(-1.5, -6));
                p.drawLine(c + QPointF(-1.5, -6), c + QPointF(1.5, -6));
                p.drawLine(c + QPointF(1.5, -6), c + QPointF(3, -4));
                break;
            }
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && action_) action_();
    }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave) update();
        return QWidget::event(e);
    }

  private:
    Kind kind_;
    std::function<void()> action_;
};

namespace {

// The caption of the title bar: dragging it moves the window.
class TitleHandle : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) startWindowDrag(this);
    }
};

}  // namespace

TMasterForm::TMasterForm(QWidget* parent) : TBaseForm(parent) {
    formCreate();
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    forms().MasterForm = this;
    setWindowTitle("Kelvora");
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setFixedSize(kContentWidth, kContentHeight + kTitleBarHeight);

    allPanel_ = new QWidget(this);
    allPanel_->setObjectName("AllPanel");
    allPanel_->setGeometry(0, 0, kContentWidth, kContentHeight + kTitleBarHeight);

    titleBar_ = new QWidget(allPanel_);
    titleBar_->setObjectName("titleBar");
    titleBar_->setGeometry(0, 0, kContentWidth, kTitleBarHeight);
    titleBar_->setAutoFillBackground(true);
    QPalette barPal = titleBar_->palette();
    barPal.setColor(QPalette::Window, frameBgr(0x7A3D00));
    titleBar_->setPalette(barPal);
    titleBar_->setCursor(Qt::PointingHandCursor);

    titleBarHandle_ = new TitleHandle(titleBar_);
    titleBarHandle_->setObjectName("titleBarHandle");
    titleBarHandle_->setGeometry(0, 3, kContentWidth, 19);
    QFont f("Liberation Sans");
    f.setPixelSize(15);
    f.setBold(true);
    titleBarHandle_->setFont(f);
    titleBarHandle_->setStyleSheet("color: white; background: transparent;");
    titleBarHandle_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QString caption = "  KELVORA 1.0";
    if (programFolders().portableMode) caption += " (Portable)";
    titleBarHandle_->setText(caption);
    titleBarHandle_->setCursor(Qt::PointingHandCursor);

    closeBtn_ = new TitleBarButton(TitleBarButton::Close, titleBar_, [this] { close(); });
    closeBtn_->setGeometry(1256, 0, 22, 22);
    maxBtn_ = new TitleBarButton(TitleBarButton::Max, titleBar_, [this] { maxClick(); });
    maxBtn_->setGeometry(1234, 0, 22, 22);
    minBtn_ = new TitleBarButton(TitleBarButton::Min, titleBar_, [this] { minClick(); });
    minBtn_->setGeometry(1212, 0, 22, 22);
    hidebarBtn_ = new TitleBarButton(TitleBarButton::HideBar, titleBar_, [this] { hidebarClick(); });
    hidebarBtn_->setGeometry(1190, 0, 22, 22);
    picBtn_ = new TitleBarButton(TitleBarButton::Picture, titleBar_, [this] { screenshotClick(); });
    picBtn_->setGeometry(1163, 0, 26, 22);
    // There is no per-process DPI switch to offer here: Qt scales by itself.

    contentPanel_ = new QWidget(allPanel_);
    contentPanel_->setObjectName("ContentPanel");
    contentPanel_->setGeometry(0, kTitleBarHeight, kContentWidth, kContentHeight);
    contentPanel_->setAutoFillBackground(true);
    contentPanel_->setPalette(pal);

    buildRegion();
    dragEnd_.setSingleShot(true);
    dragEnd_.setInterval(500);
    connect(&dragEnd_, &QTimer::timeout, this, [this] { playerDragging_ = false; });
    // The window is placed when it is shown, on the screen it comes up on (see showEvent).
    installFrameInputFilter();
}

TMasterForm::~TMasterForm() {
    emptyTempFolder();
    if (forms().MasterForm == this) forms().MasterForm = nullptr;
}

QString TMasterForm::titleCaption() const {
    return titleBarHandle_->text();
}
uint32_t TMasterForm::titleBarColor() const {
    const QColor c = titleBar_->palette().color(QPalette::Window);
    return uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16;
}

void TMasterForm::setTitleBarColor(uint32_t color) {
    QPalette pal = titleBar_->palette();
    pal.setColor(QPalette::Window, frameBgr(color));
    titleBar_->setPalette(pal);
    titleBar_->update();
}

bool TMasterForm::titleBarShown() const {
    return !titleBar_->isHidden();
}

void TMasterForm::buildRegion() {
    const int w = kContentWidth, h = kContentHeight;
    QRegion r(2, 2, w - 4, h - 4);
    for (int i = 0; i < 15; ++i) {
        r -= QRegion(2 + i, 2, 1, kTopLeft[i]);
        r -= QRegion(1263 + i, 2, 1, kTopRight[i]);
        r -= QRegion(2 + i, h - 2 - kBottomLeft[i], 1, kBottomLeft[i]);
        r -= QRegion(1263 + i, h - 2 - kBottomRight[i], 1, kBottomRight[i]);
    }
    windowRegion_ = r;
}

void TMasterForm::HideToolbar() {
    titleBar_->hide();
    contentPanel_->move(0, 0);
    allPanel_->resize(kContentWidth, kContentHeight);
    setFixedSize(kContentWidth, kContentHeight);
    setMask(windowRegion_);
}

void TMasterForm::ShowToolbar() {
    // The bar grows the window downwards: a window that lay on the display stays on it.
    const bool wasOnScreen = availableArea().contains(outerGeometry(this));
    titleBar_->show();
    setFixedSize(kContentWidth, kContentHeight + kTitleBarHeight);
    allPanel_->resize(kContentWidth, kContentHeight + kTitleBarHeight);
    contentPanel_->move(0, kTitleBarHeight);
    clearMask();
    if (wasOnScreen && isVisible()) keepOnScreen(false);
}

QRect TMasterForm::availableArea() const {
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

bool TMasterForm::keepOnScreen(bool centre) {
    return keepOnArea(availableArea(), centre);
}

bool TMasterForm::keepOnArea(const QRect& area, bool centre) {
    if (fullscreen_ || isMinimized() || area.isEmpty()) return false;
    const QRect frame = outerGeometry(this);
    const QPoint at = placedInside(area, frame, centre);
    if (at == frame.topLeft()) return false;
    {
        const QScopedValueRollback placing(placing_, true);
        moveOuterTo(this, at);
    }
    moveJudge_.noteOwnMove(pos());
    return true;
}

void TMasterForm::playerDragStarted() {
    playerDragging_ = true;
    dragEnd_.stop();
}

// The window manager may report where the drag has taken the window only once the button is up:
// the drag is over when no move has come for a while.
void TMasterForm::playerDragEnded() {
    if (playerDragging_ && !dragEnd_.isActive()) dragEnd_.start();
}

bool TMasterForm::windowActionRefused() const {
    return frameBusy() || modalCounter > 0;
}

void TMasterForm::hidebarClick() {
    if (windowActionRefused()) return;
    if (showMessageBox(
            "Skrýt záhlaví",
            "Tímto tlačítkem skryjete záhlaví hry s jejím názvem a funkcemi, včetně možnosti posouvání "
            "okna. Zpět se lze přepnout pomocí zkratky Ctrl + M. Chcete záhlaví skrýt?",
            "Ano", "Ne") == "Ano")
        HideToolbar();
}

void TMasterForm::minClick() {
    if (windowActionRefused()) return;
    showMinimized();
}

void TMasterForm::maxClick() {
    if (windowActionRefused()) return;
    static const QString kError = QString::fromUtf8(
        "Při změně rozlišení nastala chyba. Hru zřejmě nebude možné spustit v režimu celé obrazovky.");
    QScreen* s = screen();
    if (!s || s->geometry().width() < kContentWidth || s->geometry().height() < kContentHeight) {
        showPlainMessage(QMessageBox::Critical, "Chyba", kError);
        return;
    }
    if (showMessageBox("Změna rozlišení",
                       "Rozlišení bude automaticky změněno na 1280x720. Pro přechod zpět do zobrazení v okně "
                       "stiskněte Esc.",
                       "Ano", "Ne") != "Ano")
        return;
    enterFullscreen();
}

// The display mode is not changed: the window covers the screen in black and the 1280x720 game
// sits in its middle, which looks the same on a 1280x720 screen and stays sharp on larger ones.
void TMasterForm::enterFullscreen() {
    const QScopedValueRollback placing(placing_, true);
    fullscreen_ = true;
    titleBar_->hide();
    clearMask();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QRect g = screen() ? screen()->geometry() : QRect(0, 0, kContentWidth, kContentHeight);
    setGeometry(g);
    showFullScreen();
    allPanel_->setGeometry((g.width() - kContentWidth) / 2, (g.height() - kContentHeight) / 2, kContentWidth,
                           kContentHeight);
    contentPanel_->move(0, 0);
}

void TMasterForm::leaveFullscreen() {
    fullscreen_ = false;
    showNormal();
    titleBar_->show();
    allPanel_->setGeometry(0, 0, kContentWidth, kContentHeight + kTitleBarHeight);
    contentPanel_->move(0, kTitleBarHeight);
    setFixedSize(allPanel_->size());
    keepOnScreen(true);
}

void TMasterForm::leaveFullscreenForReport() {
    if (!fullscreen_) return;
    leaveFullscreen();
    allPanel_->resize(kContentWidth, 502);
    setFixedSize(allPanel_->size());
    keepOnScreen(true);
}

void TMasterForm::setArrowKeysCallback(std::function<void(bool)> callback) {
    arrowKeysCallback_ = std::move(callback);
    arrowKeysActive_ = true;
    lastArrow_.invalidate();
}

void TMasterForm::clearArrowKeysCallback() {
    arrowKeysActive_ = false;
    arrowKeysCallback_ = nullptr;
}

bool TMasterForm::onlyPersistentScreensOpen() const {
    if (modalCounter > 0) return false;
    for (QWidget* w : contentPanel_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const Forms& f = forms();
        if (w == f.mf || w == f.ioform || w == f.hlmenuf || w == f.hracF) continue;
        if (w->isVisible()) return false;
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType kind = w->windowType();
        if (w != this && w->isVisible() && kind != Qt::ToolTip && kind != Qt::Popup) return false;
    }
    return true;
}

bool TMasterForm::handleShortcut(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat) {
    Q_UNUSED(autoRepeat);
    const bool ctrl = modifiers & Qt::ControlModifier;
    const FrameHooks& hooks = frameHooks();
    auto hidden = [](const QWidget* w) { return !w || !w->isVisible(); };

    if (key == Qt::Key_Escape && world().simulationMode) {
        world().stopSimulationRequested = true;
        return true;
    }
    if (key == Qt::Key_Escape && fullscreen_) {
        leaveFullscreen();
        return true;
    }
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && arrowKeysActive_ &&
        (!lastArrow_.isValid() || lastArrow_.elapsed() > 100)) {
        lastArrow_.start();
        if (arrowKeysCallback_) arrowKeysCallback_(key == Qt::Key_Left);
        return true;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return true;
    if (key == Qt::Key_S && ctrl) {
        if (onlyPersistentScreensOpen() && hidden(forms().ioform) && !hidden(forms().hlmenuf) &&
            !shortcutLatch_ && !world().continueRunning && !hookSays(hooks.searchKeyBusy)) {
            shortcutLatch_ = true;
            if (hooks.saveGame) hooks.saveGame(programFolders().userFolder + "savegames/quicksave.svc");
        }
        shortcutLatch_ = true;
        return true;
    }
    if (key == Qt::Key_L && ctrl) {
        if (onlyPersistentScreensOpen() && hidden(forms().ioform) && hidden(forms().hlmenuf) &&
            !quickLoadDone_) {
            const std::string path = programFolders().userFolder + "savegames/quicksave.svc";
            if (QFileInfo::exists(QString::fromStdString(path))) {
                quickLoadDone_ = true;
                // A refused file leaves the title screen up and ready for another try.
                if (hooks.loadSavedGame && !hooks.loadSavedGame(path)) quickLoadDone_ = false;
            }
        }
        return true;
    }
    if (key == Qt::Key_M && ctrl) {
        if (fullscreen_ || shortcutLatch_) return false;
        if (titleBarShown())
            HideToolbar();
        else
            ShowToolbar();
        shortcutLatch_ = true;
        return true;
    }
    shortcutLatch_ = false;
    return false;
}

QImage TMasterForm::MakeScreenshot() {
    // The content panel holds everything below the title bar; with no modal screen open there is
    // nothing on top of it.
    QImage shot(kContentWidth, kContentHeight, QImage::Format_RGB32);
    shot.fill(Qt::black);
    contentPanel_->render(&shot);
    return shot;
}

QString TMasterForm::screenshotFileName(const QDateTime& at) {
    return "screenshot_" + at.toString("yyyy-MM-dd-HHmmss") + ".jpg";
}

QString TMasterForm::screenshotFolder() const {
    return QString::fromStdString(programFolders().userFolder) + "screenshots";
}

void TMasterForm::BMPtoJPGStream(const QImage& picture, const QString& fileName) {
    if (!picture.save(fileName, "JPG", 100))
        kvr::raise("Snímek obrazovky se nepodařilo uložit do %s", fileName.toStdString());
}

void TMasterForm::screenshotClick() {
    if (modalCounter > 0) return;
    const QImage shot = MakeScreenshot();
    if (lastScreenshotFolder_.isEmpty()) {
        lastScreenshotFolder_ = screenshotFolder();
        QDir().mkdir(lastScreenshotFolder_);
    }
    ModalScope modal;
    QFileDialog dialog(this, QString::fromUtf8("Uložit snímek obrazovky"), lastScreenshotFolder_,
                       QString::fromUtf8("Obrázek JPEG (*.jpg)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("jpg");
    dialog.setFileMode(QFileDialog::AnyFile);
    prepareFileDialog(dialog);
    dialog.selectFile(screenshotFileName(QDateTime::currentDateTime()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString file = dialog.selectedFiles().first();
    lastScreenshotFolder_ = QFileInfo(file).absolutePath();
    BMPtoJPGStream(shot, file);
}

void TMasterForm::bringToFront() {
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

void TMasterForm::showEvent(QShowEvent* e) {
    TBaseForm::showEvent(e);
    // Placed now, not at creation: only now has the window its size and its screen. Shown again
    // (restored from the task bar), it comes back onto the display where it has left it.
    answerManagerAgain();
    if (!keepOnScreen(!shownOnce_)) moveJudge_.noteOwnMove(pos());
    if (shownOnce_) return;
    shownOnce_ = true;
    if (QWindow* handle = windowHandle()) {
        // A screen unplugged hands its windows to another screen where they stood, off its area.
        connect(handle, &QWindow::screenChanged, this, [this](QScreen* s) {
            followScreen(s);
            answerManagerAgain();
            schedulePlaceCheck();
        });
        followScreen(handle->screen());
    }
    lastArrow_.invalidate();
    // The loading runs behind the wait screen in a random long-wait picture, with its bar.
    if (Tioform* wait = forms().ioform) {
        wait->waitMode = Tioform::LongWait;
        wait->show();
        wait->bar->show();
    }
    // The title screen's loading needs a painted frame: start it from the event loop.
    QTimer::singleShot(0, this, [this] { showTitleScreen(); });
}

void TMasterForm::showTitleScreen() {
    QCoreApplication::processEvents();
    Q_EMIT titleScreenRequested();
}

void TMasterForm::moveEvent(QMoveEvent* e) {
    TBaseForm::moveEvent(e);
    placeBoxesOverFrame();
    if (placing_) return;
    // Where the player moves the window himself, through the window manager as by the title bar,
    // it stays, as any window does; his drag ends once its moves have settled.
    const bool players = isVisible() && moveJudge_.playersMove(e->oldPos(), e->pos());
    if (playerDragging_) {
        if (dragEnd_.isActive()) dragEnd_.start();
    } else if (players) {
        playerDragging_ = true;
        answerManagerAgain();
        dragEnd_.start();
    }
    // A window manager may place the window after it is shown (cascaded, or partly off the
    // display) or move it later: it comes back onto the display, once the moves of one batch have
    // arrived.
    schedulePlaceCheck();
}

void TMasterForm::resizeEvent(QResizeEvent* e) {
    TBaseForm::resizeEvent(e);
    placeBoxesOverFrame();
}

void TMasterForm::schedulePlaceCheck() {
    if (!isVisible() || playerDragging_ || placeCheckPending_) return;
    placeCheckPending_ = true;
    QTimer::singleShot(0, this, [this] {
        placeCheckPending_ = false;
        if (!isVisible() || isMinimized() || fullscreen_ || playerDragging_ ||
            managerAnswer_ == ManagerAnswer::Yielded)
            return;
        const QRect area = availableArea(), frame = outerGeometry(this);
        if (area.isEmpty() || placedInside(area, frame, false) == frame.topLeft()) return;
        // A window manager that moves the window off again after the pull-back insists on a place
        // of its own: it keeps it rather than being fought move for move.
        if (managerAnswer_ == ManagerAnswer::PulledBack) {
            managerAnswer_ = ManagerAnswer::Yielded;
            return;
        }
        if (keepOnScreen(false)) managerAnswer_ = ManagerAnswer::PulledBack;
    });
}

void TMasterForm::followScreen(QScreen* screen) {
    if (followedScreen_) disconnect(followedScreen_, &QScreen::availableGeometryChanged, this, nullptr);
    followedScreen_ = screen;
    if (!screen) return;
    followedArea_ = screen->availableGeometry();
    // A panel comes up, the resolution drops: a window placed on the area stays on it. One the
    // player left partly off stays where he left it.
    connect(screen, &QScreen::availableGeometryChanged, this, [this](const QRect& area) {
        const QRect before = std::exchange(followedArea_, area);
        answerManagerAgain();
        const QRect frame = outerGeometry(this);
        if (isVisible() && !playerDragging_ && placedInside(before, frame, false) == frame.topLeft())
            keepOnArea(area, false);
    });
}

void TMasterForm::closeEvent(QCloseEvent* e) {
    if (windowActionRefused()) {
        e->ignore();
        return;
    }
    if (world().gameInProgress) {
        if (closeQuestionOpen_) {
            e->ignore();
            return;
        }
        closeQuestionOpen_ = true;
        const std::string answer =
            showMessageBox("Ukončit hru", "Opravdu chcete ukončit hru bez uložení?", "Ano", "Ne");
        closeQuestionOpen_ = false;
        if (answer == "Ne") {
            e->ignore();
            return;
        }
    }
    // The frame is the last window: closing it ends the event loop and the normal shutdown
    // (which cleans the temporary folder) follows.
    e->accept();
}

bool TMasterForm::event(QEvent* e) {
    // A platform-disabled frame with no modal screen open enables itself again.
    if (e->type() == QEvent::EnabledChange && !isEnabled() && modalCounter == 0) setEnabled(true);
    return TBaseForm::event(e);
}

bool FrameInputFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonRelease && swallowRelease_ && watched->isWidgetType() &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        swallowRelease_ = false;
        return true;
    }
    // The window manager holds the mouse while the player drags the window: the next button or
    // free move of the mouse that reaches the program comes after the drag.
    if (forms().MasterForm &&
        (type == QEvent::MouseButtonRelease ||
         (type == QEvent::MouseMove && static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)))
        forms().MasterForm->playerDragEnded();
    if (type == QEvent::MouseMove && watched->isWidgetType() && forms().MasterForm &&
        static_cast<QWidget*>(watched)->window() == forms().MasterForm)
        forms().MasterForm->pointerMoved(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    followBoxEvent(watched, event);
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w) return false;
        auto* me = static_cast<QMouseEvent*>(event);
        // A press a child ignored travels to its parents as a copy: handle it once.
        const bool repeat = me->timestamp() == lastMouseTime_ && me->globalPosition() == lastMousePos_ &&
                            lastMouseTarget_ && w->isAncestorOf(lastMouseTarget_);
        if (repeat) return me->button() == Qt::LeftButton && world().simulationMode && modalCounter == 0;
        // A press comes after any drag (one that starts a new drag reaches its widget after this).
        if (forms().MasterForm) forms().MasterForm->playerDragEnded();
        // The second click of a double click belongs to what the first click pressed: when the first
        // opened a screen with a button in the same place, the second must not press that button.
        if (type == QEvent::MouseButtonDblClick && me->button() == Qt::LeftButton && lastPressTarget_ != w) {
            swallowRelease_ = true;
            return true;
        }
        if (me->button() == Qt::LeftButton) lastPressTarget_ = w;
        lastMouseTime_ = me->timestamp();
        lastMousePos_ = me->globalPosition();
        lastMouseTarget_ = w;
        if (me->button() == Qt::RightButton) {
            dispatchBackClick(w);
            return false;
        }
        if (me->button() == Qt::LeftButton && world().simulationMode && modalCounter == 0) return true;
        return false;
    }
    if (type == QEvent::KeyPress && forms().MasterForm && watched->isWidgetType()) {
        auto* ke = static_cast<QKeyEvent*>(event);
        return forms().MasterForm->handleShortcut(ke->key(), ke->modifiers(), ke->isAutoRepeat());
    }
    return false;
}

void installFrameInputFilter() {
    static QPointer<FrameInputFilter> filter;
    if (filter || !qApp) return;
    filter = new FrameInputFilter(qApp);
    qApp->installEventFilter(filter);
}

}  // namespace kvr
