/*
 * Shows the game's authors, its history and articles about it on a full-screen form, with the last
 * two drawn as HTML pages. The form builds its controls when constructed, but loads pictures and
 * the authors' list on first show. From then on each section button goes through one routine that
 * updates the title, the buttons, the visible content and the back handler together. A clicked
 * link is first resolved to a file in the history folder and only then shown, and pictures and
 * style sheets of a page pass the same check. Closing works only after the form's own exit has set
 * a flag.
 */
#include "mainscreen/screens/credits_screen.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <fstream>
#include <iterator>

#include "core/cp1250.h"
#include "core/error.h"
#include "ui/controls/colors.h"
#include "ui/controls/control_factory.h"
#include "ui/controls/fonts.h"
#include "ui/controls/grid_markup.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/link_label.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "ui/frame/back_navigation.h"
#include "ui/frame/form_chrome.h"
#include "ui/frame/forms.h"
#include "ui/frame/master_form.h"
#include "ui/frame/modal.h"
#include "ui/pictures/picture_cache.h"
#include "ui/pictures/picture_loaders.h"
#include "world/debug_log.h"
#include "world/io/token_stream.h"
#include "world/program_folders.h"
#include "world/scenario_files.h"
#include "world/ui_port.h"
#include "world/world_state.h"

namespace kvr {

namespace fs = std::filesystem;

namespace {

// These values are in blue-green-red order and go through bgr() before use: 0x40D0FF is blue 40,
// green D0, red FF, hence the yellow.
constexpr uint32_t kViewerColour = 0x713800;
constexpr uint32_t kLinkColour = 0x40D0FF;         // golden yellow on the dark blue page
constexpr uint32_t kScrollTrackColour = 0x5A2C00;  // a shade darker than the page
// The screen's own event: the box naming a credits file it could not read, once the screen is up.
constexpr QEvent::Type kCreditsErrorEvent = QEvent::User;

using Kind = ControlRow::Kind;

// The names become the keys by which the constructor finds each control again, so a name changed
// here must be changed there too, or the lookup gives null.
constexpr ControlRow kControls[] = {
    {"heading", Kind::stretchedImage, {0, 0, 1280, 70}, 0, false, ""},
    {"panel", Kind::stretchedImage, {1020, 380, 240, 320}, 0, false, ""},
    {"logoImg", Kind::stretchedImage, {30, 10, 50, 50}, 0, false, ""},
    {"titleLbl", Kind::label, {94, 22, 0, 0}, 20, true, ""},
    {"updateLbl", Kind::label, {1040, 350, 0, 0}, 10, true, "TVORBA SOUPISEK"},
    {"autoriBtn", Kind::button, {1040, 399, 200, 38}, 16, true, "AUTOŘI HRY"},
    {"histBtn", Kind::button, {1040, 455, 200, 38}, 16, true, "HISTORIE KVR"},
    {"clankyBtn", Kind::button, {1040, 511, 200, 38}, 16, true, "ČLÁNKY O HŘE"},
    {"zpetBtn", Kind::button, {1040, 648, 200, 38}, 16, true, "ZPĚT"},
    {"zpetLink", Kind::link, {770, 20, 0, 0}, 14, true, "ZPĚT NA SEZNAM"},
};

// A file that cannot be opened gives an empty string, not an exception, so callers cannot tell it
// from an empty file.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// --- The viewer ---

THistoryViewer::THistoryViewer(QWidget* parent) : QTextBrowser(parent) {
    setObjectName("html");
    // Links are followed by the screen, after the check; the viewer follows none by itself.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    // Leaves the mouse able to click links but not to select text.
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    setContextMenuPolicy(Qt::NoContextMenu);
    // A page that fits shows no scroll bar; a long one a bar in the page's own blues, not the
    // platform's white one.
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The placeholders are the track, the handle and the handle under the mouse, in that order.
    // Zero-height line buttons remove the arrows at both ends.
    verticalScrollBar()->setStyleSheet(
        QString("QScrollBar:vertical { background: %1; width: 14px; margin: 0; border: none; }"
                "QScrollBar::handle:vertical { background: %2; min-height: 40px; margin: 3px; border-radius: "
                "4px; }"
                "QScrollBar::handle:vertical:hover { background: %3; }"
                "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; border: none; }"
                "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
            .arg(bgr(kScrollTrackColour).name(), bgr(outlineColor).name(), bgr(kWhite).name()));
    setUndoRedoEnabled(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, bgr(kViewerColour));
    pal.setColor(QPalette::Text, Qt::white);
    pal.setColor(QPalette::Link, bgr(kLinkColour));
    pal.setColor(QPalette::LinkVisited, bgr(kLinkColour));
    setPalette(pal);
    // Qt applies a document's default style sheet only to HTML set afterwards, so this belongs
    // here, before any page is loaded.
    document()->setDefaultFont(makeFont("Times New Roman", -16));
    // The pages' links take the application's link colour, not the viewer's: pure blue, which
    // cannot be read on the dark page. The style sheet gives them the viewer's own.
    document()->setDefaultStyleSheet(QString("pre, code, tt { font-family: 'Courier New'; } a { color: %1; }")
                                         .arg(bgr(kLinkColour).name()));
}

// Turns an address into a file, or into an empty path when it is refused. The last word belongs to
// historyFileInside, which gets the joined path, so a relative address that climbs out with ".."
// is judged after joining.
fs::path THistoryViewer::resolve(const QUrl& url) const {
    if (folder_.empty() || !url.isValid()) return {};
    const QString scheme = url.scheme();
    // Relative links have no scheme and pass; "http" or "mailto" addresses stop here.
    if (!scheme.isEmpty() && scheme != "file") return {};
    // Full decoding turns "a%20b.htm" into the name on disk, "a b.htm".
    const QString path = url.isLocalFile() ? url.toLocalFile() : url.path(QUrl::FullyDecoded);
    if (path.isEmpty()) return {};
    fs::path file(path.toStdString());
    // Relative addresses count from the directory of the shown page: on "clanky/a.htm", the link
    // "img/b.jpg" means "clanky/img/b.jpg" under the folder. With no page shown they count from
    // the folder itself.
    if (file.is_relative()) file = (page_.empty() ? folder_ : page_.parent_path()) / file;
    return historyFileInside(folder_, file);
}

bool THistoryViewer::showPage(const fs::path& page) {
    const fs::path file = historyFileInside(folder_, page);
    // Set before the HTML is loaded, because the document asks loadResource for the page's
    // pictures and resolve then needs the new page's directory. A refused page leaves it empty.
    page_ = file;
    if (file.empty()) {
        clear();
        return false;
    }
    // Qt has no decoder of code page 1250 of its own.
    setHtml(QString::fromStdString(cp1250ToUtf8(readBytes(file))));
    clearHistory();
    return true;
}

// Called by Qt for what a page refers to. Pictures come back as images, while style sheets and
// HTML are converted from code page 1250 like the page itself.
QVariant THistoryViewer::loadResource(int type, const QUrl& name) {
    // Never the viewer's own loader, and never an empty answer: the document reads any local file
    // itself when its viewer answers nothing. A refused resource is an empty one.
    const QVariant refused = QByteArray();
    const fs::path file = resolve(name);
    if (file.empty()) return refused;
    switch (type) {
        case QTextDocument::ImageResource:
            return pagePicture(file);
        case QTextDocument::StyleSheetResource:
        case QTextDocument::HtmlResource:
            return QString::fromStdString(cp1250ToUtf8(readBytes(file)));
        default:
            return refused;
    }
}

QImage THistoryViewer::pagePicture(const fs::path& file) const {
    // The package is data anyone can replace: its pictures take the road of every picture from
    // outside, so one that cannot be decoded is an empty frame and the decoder speaks only in the
    // developer log.
    std::error_code ec;
    // The name used in log messages: "img/a.jpg" in the folder becomes "data/hist.kvr/img/a.jpg".
    // The error code keeps canonical() from throwing, as this runs outside the try block.
    const std::string origin =
        (fs::path("data") / "hist.kvr" / file.lexically_relative(fs::canonical(folder_, ec)))
            .generic_string();
    QImage image;
    // An exception from reading or decoding leaves the image null, so it ends in the same empty
    // frame as a decoder that returns a null image.
    try {
        const std::string bytes = readBytesFromFile(file, kScenarioPictureFileLimit);
        image = decodeShownPicture(QByteArray::fromStdString(bytes), QSize(), false, origin);
    } catch (const std::exception& e) {
        debugLog({"Obrázek \"" + origin + "\" nelze přečíst: ", e.what()});
    }
    if (image.isNull()) {
        // Never a null answer: the document would then look for the file by its name itself.
        image = QImage(1, 1, QImage::Format_ARGB32);
        // A new QImage holds uninitialised pixels, so it must be filled.
        image.fill(Qt::transparent);
    }
    return image;
}

// --- The screen ---

Tcredsf::Tcredsf(QWidget* parent) : TBaseForm(parent) {
    setObjectName("credsf");
    pozadi = setUpFullScreen(this, "credsf",
                             [](QPainter& p, const QRect& r) { p.fillRect(r, bgr(kViewerColour)); });
    for (const ControlRow& c : kControls) makeControl(this, c);
    heading = findChild<TImage*>("heading");
    panel = findChild<TImage*>("panel");
    logoImg = findChild<TImage*>("logoImg");
    // The table creates the logo as a stretched image like the two panels; stretching is turned
    // off for it alone.
    logoImg->stretch = false;
    titleLbl = findChild<TSmoothLabel*>("titleLbl");
    updateLbl = findChild<TSmoothLabel*>("updateLbl");
    autoriBtn = findChild<TMenuButton*>("autoriBtn");
    histBtn = findChild<TMenuButton*>("histBtn");
    clankyBtn = findChild<TMenuButton*>("clankyBtn");
    zpetBtn = findChild<TMenuButton*>("zpetBtn");
    zpetLink = findChild<TLink*>("zpetLink");
    connect(autoriBtn, &TLabelBase::clicked, this, [this] { autoriBtnClick(); });
    connect(histBtn, &TLabelBase::clicked, this, [this] { histBtnClick(); });
    connect(clankyBtn, &TLabelBase::clicked, this, [this] { clankyBtnClick(); });
    connect(zpetBtn, &TLabelBase::clicked, this, [this] { zpetbClick(); });
    connect(zpetLink, &TLabelBase::clicked, this, [this] { zpetLinkClick(); });
    // Stays hidden until a link has been followed from a section's page.
    zpetLink->hide();
    html = new THistoryViewer(this);
    html->setGeometry(30, 99, 940, 592);
    connect(html, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { htmlHotSpotClick(url); });
    html->hide();
    hide();
}

// The registered handler captures this form, so it must not outlive it. After a normal close the
// flag is already clear and nothing is done here.
Tcredsf::~Tcredsf() {
    if (backRegistered_) unregisterBackHandler(this);
}

// Can run more than once: the closing flag is reset on every show, while the content is loaded
// only on the first.
void Tcredsf::showEvent(QShowEvent* e) {
    TBaseForm::showEvent(e);
    mayClose_ = false;
    prepareGameForm(this);
    // Qt keeps children of a disabled widget disabled, so the parent has to be enabled for the
    // form to take input.
    if (parentWidget()) parentWidget()->setEnabled(true);
    if (shown_) return;
    // Set before loading, so a load that fails is not tried again on the next show.
    shown_ = true;
    try {
        formShow();
    } catch (const std::exception& error) {
        // Nothing escapes the show handler: the screen keeps its buttons.
        debugLog({"Credits", error.what()});
    }
    // Runs even when loading failed, so the way back is registered in either case.
    setBackHandler(false);
}

void Tcredsf::formShow() {
    const World& w = world();
    loadBackground(pozadi, "credits");
    loadIcon(logoImg, "ico_credits");
    heading->setPicture(getIcon("panel"));
    panel->setPicture(getIcon("panel"));
    updateLbl->setCaption(QString::fromStdString(creditsDataLabel(w)));
    // Must come before any page is shown, since resolve refuses every address while the folder is
    // empty.
    html->setFolder(w.historyTempFolder);

    CreditsList list;
    try {
        list = readCreditsList(programFolders().programFolder);
    } catch (const Error& error) {
        // The authors stay empty; the history and the way back still work.
        creditsError_ = error.what();
        // Posted rather than shown at once: the event loop delivers it after this handler returns,
        // and customEvent then opens the box. Qt takes ownership of the event.
        QCoreApplication::postEvent(this, new QEvent(kCreditsErrorEvent));
    }
    creditsGrid = new TMyGrid(this);
    creditsGrid->setObjectName("creditsGrid");
    creditsGrid->setColCount(2);
    creditsGrid->setColWidth(0, 330);
    creditsGrid->setColWidth(1, 600);
    creditsGrid->hoverEnabled = false;
    creditsGrid->highlighting = false;
    creditsGrid->rowLines = false;
    creditsGrid->setDefaultRowHeight(20);
    creditsGrid->setFont(tahoma(-14));
    creditsGrid->colFont(0).bold = true;
    creditsGrid->rowsPerPage = kCreditsRowsPerPage;
    for (const auto& row : list.rows) creditsGrid->AddRow({plainCell(row[0]), plainCell(row[1])});
    creditsGrid->fitWidth();
    creditsGrid->move(40, 260);
    creditsGrid->fitHeight();
    creditsGrid->setBackground(pozadi->picture(), QPoint(0, 0));
    controls_.add(creditsGrid);
    if (!list.pages.empty()) {
        creditsPager = new TToggle(this, list.pages, false);
        creditsPager->setObjectName("creditsPager");
        // Placed from the grid's final size, so it must follow fitHeight. A grid at 260 that is
        // 300 high puts the pager at 260 + 300 + 6 = 566.
        creditsPager->setGeometry(40, creditsGrid->y() + creditsGrid->height() + 6, creditsGrid->width(), 25);
        // The first item is selected before the callback is set, so this selection does not reach
        // the grid.
        creditsPager->selectItem(0);
        TMyGrid* grid = creditsGrid;
        creditsPager->setChangeCallback(
            [grid](const std::vector<int>& selected) { grid->pageChanged(selected); });
        controls_.add(creditsPager);
    }
    creditsGrid->prerenderCells();
    // Comes last because it shows or hides the grid and the pager, which must exist by then.
    selectSection(CreditsSection::authors);
}

void Tcredsf::customEvent(QEvent* e) {
    if (e->type() != kCreditsErrorEvent) return TBaseForm::customEvent(e);
    try {
        showMessageBox("O hře", creditsError_, "OK");
    } catch (const std::exception& error) {
        debugLog({"Credits", error.what()});
    }
}

// The single place where the section changes. It also drops any followed link: pressing the button
// of the current section returns to that section's own page.
void Tcredsf::selectSection(CreditsSection section) {
    section_ = section;
    titleLbl->setCaption(QString::fromStdString(creditsTitle(section)));
    autoriBtn->deselect();
    histBtn->deselect();
    clankyBtn->deselect();
    (section == CreditsSection::authors   ? autoriBtn
     : section == CreditsSection::history ? histBtn
                                          : clankyBtn)
        ->select();
    const bool authors = section == CreditsSection::authors;
    // Both may be null: the pager when the list has no pages, and the grid when loading failed
    // before creating it.
    if (creditsGrid) creditsGrid->setVisible(authors);
    if (creditsPager) creditsPager->setVisible(authors);
    if (authors)
        html->hide();
    else
        showSectionPage();
    zpetLink->hide();
    setBackHandler(false);
}

// Uses section_, so the section must be set first. If the page is missing, the viewer is shown
// empty.
void Tcredsf::showSectionPage() {
    html->showPage(creditsPage(section_));
    html->show();
}

void Tcredsf::autoriBtnClick() {
    selectSection(CreditsSection::authors);
}

void Tcredsf::histBtnClick() {
    selectSection(CreditsSection::history);
}

void Tcredsf::clankyBtnClick() {
    selectSection(CreditsSection::articles);
}

void Tcredsf::htmlHotSpotClick(const QUrl& url) {
    if (html->isHidden()) return;
    // A bare "#kap2" has a fragment but no path or scheme, so it scrolls within the shown page. It
    // must be caught before resolve, which refuses an empty path.
    if (url.path().isEmpty() && url.hasFragment() && url.scheme().isEmpty()) {
        html->scrollToAnchor(url.fragment());
        return;
    }
    // Addresses outside the history folder do nothing.
    const fs::path file = html->resolve(url);
    if (file.empty()) return;
    html->showPage(file);
    zpetLink->show();
    // From here the back action returns to the section's page instead of closing the screen.
    setBackHandler(true);
}

// Goes straight to the section's own page, however many links were followed, since no trail of
// visited pages is kept.
void Tcredsf::zpetLinkClick() {
    if (section_ == CreditsSection::authors) return;
    showSectionPage();
    zpetLink->hide();
    setBackHandler(false);
}

void Tcredsf::zpetbClick() {
    // Must be set before close(), because closeEvent ignores the request otherwise.
    mayClose_ = true;
    close();
}

// Replaces the form's handler, removing the old one first so that only one is registered at a
// time.
void Tcredsf::setBackHandler(bool linkedPage) {
    if (backRegistered_) unregisterBackHandler(this);
    if (linkedPage)
        registerBackHandler(this, [this](QObject*) { zpetLinkClick(); });
    else
        registerBackHandler(this, [this](QObject*) { zpetbClick(); });
    backRegistered_ = true;
}

// Refuses closing requests that did not come through zpetbClick, such as one from the window
// system.
void Tcredsf::closeEvent(QCloseEvent* e) {
    if (!mayClose_) {
        e->ignore();
        return;
    }
    if (backRegistered_) unregisterBackHandler(this);
    // Cleared so that the destructor does not unregister a second time.
    backRegistered_ = false;
    e->accept();
}

void runCreditsScreen() {
    QWidget* parent = forms().MasterForm ? forms().MasterForm->contentPanel() : nullptr;
    // The guarded pointer turns null if the form is destroyed while the modal loop runs, for
    // example along with its parent, and deleting null does nothing.
    QPointer<Tcredsf> form = new Tcredsf(parent);
    showModal(form);
    delete form;
}

}  // namespace kvr
