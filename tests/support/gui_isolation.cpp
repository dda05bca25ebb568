#include "support/gui_isolation.h"

#include <QApplication>
#include <QDialog>
#include <QSettings>
#include <algorithm>
#include <string>

#include "mainscreen/screens/main_screen.h"
#include "support/gui_driver.h"
#include "ui/controls/control_pictures.h"
#include "ui/controls/my_grid.h"
#include "ui/frame/app_errors.h"
#include "ui/frame/back_navigation.h"
#include "ui/frame/forms.h"
#include "ui/frame/frame_hooks.h"
#include "ui/frame/master_form.h"
#include "ui/frame/message_box.h"
#include "ui/frame/modal.h"
#include "ui/frame/plain_message.h"
#include "ui/pictures/frame_pictures.h"
#include "ui/pictures/picture_cache.h"
#include "ui/screens/title_screen.h"
#include "ui/screens/wait_screen.h"

namespace kvr::test {
namespace {

// Qt's settings and anything else kept under the configuration folder go into `folder`.
void useConfigFolder(const QByteArray& folder) {
    qputenv("XDG_CONFIG_HOME", folder);
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QString::fromLocal8Bit(folder));
}

}  // namespace

// What the front end's start-up leaves in its hooks and flags; none of it is a world's.
struct GuiIsolation::Saved {
    FrameHooks hooks = frameHooks();
    TitleScreenActions titleActions = titleScreenActions();
    MainScreenActions mainActions = mainScreenActions();
    ControlPictures pictures = controlPictures();
    GridHighlightSource highlight = gridHighlightSource();
    GridDeveloperLog gridLog = gridDeveloperLog();
    bool reportsOn = errorReportsOn;
    bool titleMayClose = titleScreenMayClose;
    bool exitAfterLoad = exitAfterLoading;
    int screenWidth = screenWidthAtStart;
    int screenHeight = screenHeightAtStart;
    bool waitMayClose = waitScreenMayClose;
    std::string waitPicture = waitPictureNumber;
    QByteArray configFolder = qgetenv("XDG_CONFIG_HOME");
};

GuiIsolation::GuiIsolation() : saved_(std::make_unique<Saved>()) {
    for (QWidget* w : QApplication::topLevelWidgets()) windowsAtStart_.emplace_back(w);
}

GuiIsolation::~GuiIsolation() = default;

void GuiIsolation::OnTestStart(const ::testing::TestInfo&) {
    settings_ = std::make_unique<TempFolder>("settings");
    useConfigFolder(QByteArray::fromStdString(settings_->folder()));
}

void GuiIsolation::closeLeftWindows() {
    std::vector<QPointer<QWidget>> left;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (std::find(windowsAtStart_.begin(), windowsAtStart_.end(), w) == windowsAtStart_.end())
            left.emplace_back(w);
    for (const QPointer<QWidget>& w : left) {
        if (!w) continue;  // went with a window freed before it
        w->hide();
        // The game's windows and the dialogs go; Qt keeps its own (tool tips, menus) for reuse.
        if (QByteArray(w->metaObject()->className()).startsWith("kvr::") || qobject_cast<QDialog*>(w.data()))
            delete w.data();
    }
}

void GuiIsolation::OnTestEnd(const ::testing::TestInfo&) {
    closeLeftWindows();
    // What the test posted runs now, while its own state stands, not inside the next test.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    modalCounter = 0;
    clearBackHandlers();
    resetForms();
    // The frame installs it with its first window; its state (a swallowed release) is the test's.
    const QObjectList children = qApp->children();
    for (QObject* child : children)
        if (dynamic_cast<FrameInputFilter*>(child)) delete child;
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();

    frameHooks() = saved_->hooks;
    titleScreenActions() = saved_->titleActions;
    mainScreenActions() = saved_->mainActions;
    controlPictures() = saved_->pictures;
    setGridHighlightSource(saved_->highlight);
    setGridDeveloperLog(saved_->gridLog);
    setPlainMessageHandler(nullptr);
    setApplicationExitHandler(nullptr);
    setPlayerBadgeSource({});
    setBackgroundLookup({});
    setHomeClubWaitTest({});
    setShowModalObserver(modalWatchdogObserver());
    errorReportsOn = saved_->reportsOn;
    titleScreenMayClose = saved_->titleMayClose;
    exitAfterLoading = saved_->exitAfterLoad;
    screenWidthAtStart = saved_->screenWidth;
    screenHeightAtStart = saved_->screenHeight;
    waitScreenMayClose = saved_->waitMayClose;
    waitPictureNumber = saved_->waitPicture;
    game_.restore();

    useConfigFolder(saved_->configFolder);
    settings_.reset();
}

void GuiIsolation::OnTestSuiteEnd(const ::testing::TestSuite&) {
    clearPictureCache();
}

}  // namespace kvr::test
