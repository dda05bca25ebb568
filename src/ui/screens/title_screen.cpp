/*
 * Runs the opening menu and the start-up of the game. The constructor reads the picture package
 * and builds the controls; the first show queues runLoadingSequence, which loads the world, sets
 * the captions and pictures and closes the wait screen. Moving the mouse reads a colour-coded map
 * that decides which menu button is visible, and clicking that button calls an action or hook set
 * elsewhere. Closing goes through once titleScreenMayClose is set, as the exit button does, and
 * the destructor releases the pictures this screen loaded.
 */
#include "ui/screens/title_screen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QUrl>
#include <cstdio>

#include "core/random.h"
#include "ui/controls/colors.h"
#include "ui/controls/fonts.h"
#include "ui/controls/link_label.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/progress_bar.h"
#include "ui/controls/smooth_label.h"
#include "ui/frame/app_errors.h"
#include "ui/frame/file_dialogs.h"
#include "ui/frame/form_chrome.h"
#include "ui/frame/forms.h"
#include "ui/frame/frame_hooks.h"
#include "ui/frame/master_form.h"
#include "ui/frame/modal.h"
#include "ui/frame/plain_message.h"
#include "ui/pictures/frame_pictures.h"
#include "ui/pictures/picture_cache.h"
#include "ui/screens/title_screen_art.h"
#include "ui/screens/wait_screen.h"
#include "world/debug_log.h"
#include "world/io/data_file_error.h"
#include "world/io/load_hook.h"
#include "world/io/world_loader.h"
#include "world/program_folders.h"
#include "world/scenario.h"
#include "world/ui_port.h"
#include "world/world_state.h"

namespace kvr {

// closeEvent refuses to close while this is false. The loading sequence puts it back to false and
// konecbClick raises it.
bool titleScreenMayClose = false;
// When set, a successful loading sequence ends the program with exit code 0 instead of leaving the
// menu open.
bool exitAfterLoading = false;
int screenWidthAtStart = 0;
int screenHeightAtStart = 0;

const char* const Tmf::kWebSite = "https://kelvora.example/";
const char* const Tmf::kSocialPage = "https://kelvora.example/komunita";
const char* const Tmf::kVideoChannel = "https://kelvora.example/videa";
const char* const Tmf::kShortMessages = "https://kelvora.example/novinky";
const char* const Tmf::kDiscussionServer = "https://kelvora.example/forum";

using title_art::MenuItem;

// Built on the first call and shared from then on. Its entries may still be empty, so the click
// handlers test each one before calling it.
TitleScreenActions& titleScreenActions() {
    static TitleScreenActions actions;
    return actions;
}

bool openDocument(const std::string& address) {
    const std::string allowed[] = {Tmf::kWebSite, Tmf::kSocialPage, Tmf::kVideoChannel, Tmf::kShortMessages,
                                   Tmf::kDiscussionServer};
    // The whole string has to match. A listed address returns here even if the system could not
    // open it, so it is not tried as a file afterwards.
    for (const std::string& a : allowed)
        if (a == address) return QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
    // Files of the program's own (a saved game's folder, a help page) open too; no other address.
    const QFileInfo file(QString::fromStdString(address));
    // Relative paths are refused, so the answer does not depend on the current directory, which
    // CreditsClick's clean-up changes.
    if (file.isAbsolute() && file.exists())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(file.filePath()));
    return false;
}

// The map covers the window from x = 500 to 1279 (500 + 780 = 1280), so the button rectangles are
// moved 500 pixels left before they are drawn. menuMapMouseMove subtracts the same 500 when it
// reads a pixel.
QImage drawnMenuMap() {
    // Red 255 is "no button"; each hexagon carries its button's code.
    QImage map(780, 665, QImage::Format_RGB32);
    map.fill(QColor(255, 255, 255));
    QPainter p(&map);
    // No outline, and QPainter's antialiasing stays off by default, so every pixel holds an exact
    // code. A blended edge, say red 150 between a button's 50 and the white 255, would light
    // another button.
    p.setPen(Qt::NoPen);
    const std::pair<MenuItem, int> codes[] = {{MenuItem::Exit, 0},
                                              {MenuItem::NewGame, 50},
                                              {MenuItem::Load, 100},
                                              {MenuItem::Scenarios, 150},
                                              {MenuItem::About, 200}};
    for (const auto& [item, red] : codes) {
        p.setBrush(QColor(red, 0, 0));
        p.drawPolygon(title_art::hexagon(QRectF(title_art::menuItemRect(item)).translated(-500, 0), 3));
    }
    return map;
}

namespace {

QColor silver() {
    return bgr(0xC0C0C0);
}

// The button starts hidden and menuMapMouseMove shows it. While visible it lies over the map and
// takes the mouse moves there, so it passes them on to the same handler; otherwise the hover state
// would stop following the mouse.
PictureBox* makeMenuButton(Tmf* owner, MenuItem item) {
    auto* b = new PictureBox(owner);
    b->setGeometry(title_art::menuItemRect(item));
    b->setCursor(Qt::PointingHandCursor);
    b->setFallback([item](QPainter& p, const QRect& r) { title_art::drawMenuButton(p, r, item, true); });
    b->hide();
    QObject::connect(b, &PictureBox::mouseMoved, owner, [owner](QPoint at) { owner->menuMapMouseMove(at); });
    return b;
}

// The click handler keeps the `address` pointer, not a copy of the text, so it must point to text
// that outlives the icon, as the constants of Tmf do.
PictureBox* makeLinkIcon(Tmf* owner, int x, title_art::LinkIcon icon, const char* hint, const char* address) {
    auto* b = new PictureBox(owner);
    b->setGeometry(x, 668, 34, 34);
    b->setCursor(Qt::PointingHandCursor);
    b->setToolTip(QString::fromUtf8(hint));
    b->setFallback([icon](QPainter& p, const QRect& r) { title_art::drawLinkIcon(p, r, icon); });
    QObject::connect(b, &PictureBox::clicked, owner, [address] { openDocument(address); });
    return b;
}

}  // namespace

Tmf::Tmf(QWidget* parent) : TBaseForm(parent) {
    formCreate();
    // Reads the package before any control is built; the controls get their pictures later, in
    // loadPictures, and draw their fallbacks until then.
    readInterfacePictures();
    pozadi = setUpFullScreen(this, "mf", title_art::drawBackground);
    connect(pozadi, &PictureBox::leftPressed, this, [this] { startWindowDrag(this); });

    redLabel = new QLabel(this);
    redLabel->setObjectName("redLabel");
    redLabel->setGeometry(30, 686, 49, 20);
    redLabel->setAutoFillBackground(true);
    QPalette red = redLabel->palette();
    red.setColor(QPalette::Window, Qt::red);
    redLabel->setPalette(red);
    redLabel->hide();

    logo = new PictureBox(this);
    logo->setObjectName("logo");
    logo->setGeometry(95, 62, 313, 299);
    logo->setCentered(true);
    logo->setFallback(title_art::drawLogo);
    logo->setAttribute(Qt::WA_TransparentForMouseEvents);

    versionLabel = new TSmoothLabel(this);
    versionLabel->setObjectName("versionLabel");
    versionLabel->setFont(makeFont("Arial Narrow", -16));
    versionLabel->setFontColor(toBgr(silver()));
    versionLabel->setAutoSize(true);
    versionLabel->move(30, 664);
    versionLabel->setCaption(QString::fromUtf8(kVersionText));

    updateLabel = new TSmoothLabel(this);
    updateLabel->setObjectName("updateLabel");
    updateLabel->setFont(makeFont("Arial Narrow", -16));
    updateLabel->setFontColor(toBgr(silver()));
    updateLabel->setAutoSize(true);
    updateLabel->move(30, 686);

    // Created before the buttons because a later sibling lies above an earlier one: the buttons
    // must be on top of the map to be seen and clicked. Its height of 665 ends above the link
    // icons, which start at y = 668.
    menuMap = new PictureBox(this);
    menuMap->setObjectName("menuMap");
    menuMap->setGeometry(0, 0, 1280, 665);
    connect(menuMap, &PictureBox::mouseMoved, this, [this](QPoint at) { menuMapMouseMove(at); });
    connect(menuMap, &PictureBox::leftPressed, this, [this] { startWindowDrag(this); });

    newGameB = makeMenuButton(this, MenuItem::NewGame);
    newGameB->setObjectName("newGameB");
    loadGameB = makeMenuButton(this, MenuItem::Load);
    loadGameB->setObjectName("loadGameB");
    scenariosB = makeMenuButton(this, MenuItem::Scenarios);
    scenariosB->setObjectName("scenariosB");
    aboutB = makeMenuButton(this, MenuItem::About);
    aboutB->setObjectName("aboutB");
    exitB = makeMenuButton(this, MenuItem::Exit);
    exitB->setObjectName("exitB");
    connect(newGameB, &PictureBox::clicked, this, &Tmf::novahraClick);
    connect(loadGameB, &PictureBox::clicked, this, &Tmf::nahratbClick);
    connect(scenariosB, &PictureBox::clicked, this, &Tmf::scenareBtnClick);
    connect(aboutB, &PictureBox::clicked, this, &Tmf::CreditsClick);
    connect(exitB, &PictureBox::clicked, this, &Tmf::konecbClick);

    using title_art::LinkIcon;
    fbImage = makeLinkIcon(this, 1077, LinkIcon::Social, "Naše FB stránka", kSocialPage);
    ytImage = makeLinkIcon(this, 1177, LinkIcon::Video, "Naše videa", kVideoChannel);
    twImage = makeLinkIcon(this, 1227, LinkIcon::ShortMessages, "Náš twitter", kShortMessages);
    disImage = makeLinkIcon(this, 1127, LinkIcon::Discussion, "Náš diskuzní server", kDiscussionServer);

    kvrwebLink = new TLink(this);
    kvrwebLink->setObjectName("kvrwebLink");
    kvrwebLink->setFont(makeFont("Arial Narrow", -19));
    kvrwebLink->setFontColor(kWhite);
    kvrwebLink->setAlignment(TAlignment::Center);
    kvrwebLink->setGeometry(540, 674, 200, 22);
    kvrwebLink->setCaption(QString::fromUtf8("Web hry Kelvora"));
    connect(kvrwebLink, &TLabelBase::clicked, this, [] { openDocument(kWebSite); });

    // Gives hovering a map from the start; loadPictures replaces it if the package has one.
    menuMapPicture_ = drawnMenuMap();
    hide();
}

void Tmf::readInterfacePictures() {
    // The interface pictures are read once, before any screen shows. A broken package goes to the
    // unhandled-error handling (silent this early, but logged) and the pictures read before the
    // fault stay; screens draw their own look for the rest.
    const std::string& folder = programFolders().programFolder;
    if (folder.empty()) return;  // no program folder chosen (a screen built on its own)
    // Set before the reading, so the pictures kept from a package that breaks halfway are released
    // by the destructor too.
    ownsPictures_ = true;
    const std::string error = loadProgramPictures(folder);
    if (!error.empty()) appException(error);
}

Tmf::~Tmf() {
    errorReportsOn = false;
    // A screen built without a program folder loaded nothing and must leave the shared arrays and
    // cache alone.
    if (ownsPictures_) {
        // Decoded pictures must go while the application that made them still exists.
        clearPictureArrays(world());
        clearPictureCache();
    }
    // The shared pointer is cleared only if it still names this screen, so another one registered
    // since is not lost.
    if (forms().mf == this) forms().mf = nullptr;
}

void Tmf::showEvent(QShowEvent* e) {
    TBaseForm::showEvent(e);
    // A window can be shown many times, for instance after being hidden, but the world is loaded
    // on the first show only.
    if (sequenceStarted_) return;
    sequenceStarted_ = true;
    // The wait screen stays on top while the loading runs from the event loop.
    QMetaObject::invokeMethod(
        this, [this] { runLoadingSequence(); }, Qt::QueuedConnection);
}

// Loads the world, then the finished scenarios, then sets the label and pictures, and opens the
// way for the wait screen to close. Answers false, with exit code 1 requested, when the world
// cannot be loaded; a failure in the scenario list does not stop it.
bool Tmf::runLoadingSequence() {
    auto progress = [](int percent) {
        // The wait screen may be absent, and the percentage is held in range: 120 shows as 100, -5
        // as 0.
        if (Tioform* wait = forms().ioform) wait->bar->setPosition(std::clamp(percent, 0, 100));
    };
    versionLabel->setCaption(QString::fromUtf8(kVersionText));
    rng().randomize();
    progress(1);
    errorReportsOn = true;
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        screenWidthAtStart = s->geometry().width();
        screenHeightAtStart = s->geometry().height();
    }
    titleScreenMayClose = false;

    WorldLoadResult result;
    try {
        result = runWorldLoader(progress);
    } catch (const std::exception& e) {
        // One message and a clean end: the game cannot run without its world. Below it the cause,
        // the one sentence naming the file.
        const std::string cause = dynamic_cast<const Error*>(&e)
                                      ? std::string(e.what())
                                      : "Data hry nelze načíst: " + readProblemText(e) + ".";
        // The cause is written to the error stream as well, and before the message box, which
        // waits for the player. An Error's text is used as it stands; any other exception is
        // worded by readProblemText.
        std::fprintf(stderr, "kelvora: loading failed: %s\n", cause.c_str());
        showPlainMessage(QMessageBox::Critical, "Kelvora", "Chyba v Update, neni mozne KVR spustit.",
                         QString::fromStdString(cause));
        requestApplicationExit(1);
        return false;
    }
    progress(100);
    // A damaged list of finished scenarios only loses the marks on the tiles.
    try {
        world().finishedScenarios = readFinishedScenarios(programFolders().userFolder);
    } catch (const std::exception& e) {
        // Drops whatever the list held, so that no mark rests on a file that could not be read.
        world().finishedScenarios.clear();
        debugLog({std::string("Seznam dokoncenych scenaru nelze precist: ") + e.what()});
    }

    const QString caption = QString::fromUtf8("Soupisky: ") + QString::fromStdString(result.dataLabel);
    updateLabel->setCaption(caption);
    // With changed data the label turns into a button that opens the warning of neofikoClick, on a
    // red ground.
    if (!result.official) {
        updateLabel->setFontColor(kWhite);
        updateLabel->setCursor(Qt::PointingHandCursor);
        // UniqueConnection keeps a second run from showing the warning twice per click. Qt can
        // recognise the duplicate because the slot is a member function; it could not with a
        // lambda.
        connect(updateLabel, &TLabelBase::clicked, this, &Tmf::neofikoClick, Qt::UniqueConnection);
        // The label sizes itself to its text, so its width is read only after the caption has been
        // set above.
        redLabel->resize(updateLabel->width(), redLabel->height());
        redLabel->show();
        redLabel->stackUnder(updateLabel);
    }
    loadPictures();

    loaded_ = true;
    // The permission is raised before close() is called, the same order as in the clean-up of
    // CreditsClick.
    waitScreenMayClose = true;
    if (Tioform* wait = forms().ioform) wait->close();
    if (exitAfterLoading) {
        std::printf("kelvora: start-up complete\n");
        std::fflush(stdout);
        requestApplicationExit(0);
    }
    return true;
}

void Tmf::loadPictures() {
    pozadi->setPicture(loadBackgroundPicture("start"));
    const std::pair<PictureBox*, const char*> icons[] = {
        {logo, "logo"},        {newGameB, "but_nova_hra"},  {loadGameB, "but_nahrat"},
        {aboutB, "but_o_kvr"}, {scenariosB, "but_scenare"}, {exitB, "but_ukoncit"},
        {fbImage, "fb"},       {ytImage, "youtube"},        {twImage, "twitter"},
        {disImage, "discord"}};
    for (const auto& [box, name] : icons) box->setPicture(loadIconPicture(name));
    const QPixmap map = loadIconPicture("startmap");
    // Without a "startmap" picture the map drawn in the constructor stays in use.
    if (!map.isNull()) menuMapPicture_ = map.toImage();
}

// Shows the button whose code is under the point and hides the others. For example, at (900, 300)
// pixel (400, 300) of the map is read; red 50 there shows newGameB. Outside the map, or on a
// colour that is no code, red matches nothing and the five buttons are hidden.
void Tmf::menuMapMouseMove(QPoint at) {
    int r = 255;
    const int x = at.x(), y = at.y();
    // QImage::pixel needs a point inside the image, so the limits come from the map in use, which
    // may be the package's and of another size. With the drawn one, x runs from 501 to 1279 and y
    // from 1 to 664.
    if (x > 500 && x - 500 < menuMapPicture_.width() && y > 0 && y < menuMapPicture_.height())
        r = qRed(menuMapPicture_.pixel(x - 500, y));
    exitB->setVisible(r == 0);
    newGameB->setVisible(r == 50);
    loadGameB->setVisible(r == 100);
    scenariosB->setVisible(r == 150);
    aboutB->setVisible(r == 200);
}

void Tmf::recheckMenuHover() {
    if (!isVisible()) return;  // a game has started
    const QPoint at = mapFromGlobal(QCursor::pos());
    // While another window covers the title no mouse moves arrive, so the button last lit would
    // stay lit. The cursor's position is read instead; a cursor outside the window becomes (-1,
    // -1), which lies off the map and hides the buttons.
    menuMapMouseMove(rect().contains(at) ? at : QPoint(-1, -1));
}

namespace {

// Whatever a menu entry opened has closed when this goes.
struct HoverRecheck {
    Tmf* title;
    // A destructor runs on each way out of a click handler, the early return and an exception
    // included. The title screen must outlive the handler's call.
    ~HoverRecheck() { title->recheckMenuHover(); }
};

}  // namespace

void Tmf::novahraClick() {
    const HoverRecheck recheck{this};
    if (!titleScreenActions().newGame) return;
    titleScreenActions().newGame();
}

void Tmf::nahratbClick() {
    const HoverRecheck recheck{this};
    if (!frameHooks().loadSavedGame) return;
    // The name is joined on directly, so userFolder has to end with a separator.
    const QString folder = QString::fromStdString(programFolders().userFolder) + "savegames";
    // On a folder that already exists mkdir merely answers false, so the result is not needed.
    QDir().mkdir(folder);
    // The modal counter stays raised until the load has finished.
    ModalScope modal;
    // Declared outside the block below so that the choice survives the dialog, which is destroyed
    // before the loading starts.
    QString file;
    {
        QFileDialog dialog(window(), QString(), folder, QString::fromUtf8("KVR - Uložené hry (*.svc)"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix("svc");
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
        prepareFileDialog(dialog);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            file = dialog.selectedFiles().first();
    }
    // Empty means the dialog was cancelled, and nothing is loaded.
    if (!file.isEmpty()) frameHooks().loadSavedGame(file.toStdString());
}

void Tmf::scenareBtnClick() {
    const HoverRecheck recheck{this};
    if (!titleScreenActions().scenarios) return;
    titleScreenActions().scenarios();
}

// Unpacks the history pages into a fresh temporary folder behind the wait screen, then opens the
// credits. The steps depend on their order: the folder must exist before the unpacking, and the
// pages before credits() runs.
void Tmf::CreditsClick() {
    // Declared before `finish`, so it is destroyed after it: the hover state is checked once the
    // wait screen has been told to close.
    const HoverRecheck recheck{this};
    if (!titleScreenActions().credits) return;
    // Made afresh for the owner only: the pages are unpacked into a folder nobody else prepared.
    recreateTempFolder();
    if (Tioform* wait = forms().ioform) {
        wait->waitMode = Tioform::ShortWait;
        wait->show();
        wait->repaint();
    }
    // Declared ahead of the unpacking so that an exception there still closes the wait screen and
    // empties the folder. On the normal way it runs after credits() has returned, so the pages
    // last as long as that call.
    struct Finish {
        ~Finish() {
            if (Tioform* wait = forms().ioform) {
                wait->repaint();
                waitScreenMayClose = true;
                wait->close();
            }
            // The current directory is moved to the program folder first, because some systems
            // refuse to delete a directory that is in use as the current one.
            QDir::setCurrent(QString::fromStdString(programFolders().programFolder));
            emptyTempFolder();
        }
    } finish;
    const ProgramFolders& folders = programFolders();
    world().historyTempFolder = folders.tempFolder + "hist";
    unpackPackage(std::filesystem::path(folders.programFolder) / "data" / "hist.kvr",
                  world().historyTempFolder);
    titleScreenActions().credits();
}

void Tmf::konecbClick() {
    // Must come before close(), which otherwise ends in closeEvent ignoring the request.
    titleScreenMayClose = true;
    close();
}

// Reached only when the loaded data is not official, since the label is connected to it in that
// case alone.
void Tmf::neofikoClick() {
    const HoverRecheck recheck{this};
    showMessageBox("Neoficiální update",
                   "V datové části hry se nachází změny oproti oficiální verzi. Hru bude možné spustit, ale "
                   "mějte na vědomí, že může dojít k problémům.",
                   "OK");
}

void Tmf::closeEvent(QCloseEvent* e) {
    // Stops closing by other means, such as the window system's own command, unless the exit
    // button has raised the flag.
    if (!titleScreenMayClose) {
        e->ignore();
        return;
    }
    e->accept();
    // The normal shutdown follows: the frame goes, and with it the temporary folder.
    requestApplicationExit(0);
}

}  // namespace kvr
