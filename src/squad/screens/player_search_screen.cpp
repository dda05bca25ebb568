/*
 * Reads a filter from edit boxes and toggles, runs searchPlayers with it and lists the hits in
 * pages, a click on a row opening that player's club. The constructor makes the fixed controls and
 * the boxes; the first showEvent adds toggles and grids, loads the filter that suits the mode and
 * posts the first search. searchBtnClick keeps the hits in results, and fillGrid, pageChange and
 * resultClick work on those stored rows without searching again. The busy flag spans the filling
 * and the search and turns away clicks that arrive meanwhile. closing writes the boxes back to the
 * world for the normal search and the market list.
 */
#include "squad/screens/player_search_screen.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include "squad/team_screen_rules.h"
#include "ui/controls/align_edit.h"
#include "ui/controls/colors.h"
#include "ui/controls/fonts.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/progress_bar.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "ui/frame/app_errors.h"
#include "ui/pictures/picture_cache.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/squad_tactics.h"
#include "world/team_store.h"

namespace kvr {

namespace {

using Kind = ControlRow::Kind;

// The constructor and showEvent find these controls by name, so renaming a row means changing its
// get and onClick calls too. The clear buttons start at x 1190, ten pixels right of the edit
// boxes, which end at 1180.
constexpr ControlRow kControls[] = {
    {"iconImg", Kind::stretchedImage, {30, 14, 50, 50}, 0, false, ""},
    {"titleLbl", Kind::label, {92, 24, 0, 0}, -27, true, ""},
    {"mateNaKonteLbl", Kind::label, {900, 24, 0, 0}, -14, true, "Máte na kontě:"},
    {"kontoLbl", Kind::label, {1040, 24, 0, 0}, -14, false, ""},
    {"foundLbl", Kind::label, {30, 62, 0, 0}, -14, true, ""},
    {"textCaption", Kind::label, {980, 70, 0, 0}, -12, true, "Jméno, klub:"},
    {"fsCaption", Kind::label, {980, 140, 0, 0}, -12, true, "FS od - do:"},
    {"tsCaption", Kind::label, {980, 170, 0, 0}, -12, true, "TS od - do:"},
    {"ageCaption", Kind::label, {980, 200, 0, 0}, -12, true, "Věk od - do:"},
    {"priceCaption", Kind::label, {980, 230, 0, 0}, -12, true, "Cena do:"},
    {"nationCaption", Kind::label, {980, 260, 0, 0}, -12, true, "Národnost:"},
    {"textClear", Kind::button, {1190, 90, 70, 24}, -11, true, "SMAZAT"},
    {"fsClear", Kind::button, {1190, 138, 70, 22}, -11, true, "SMAZAT"},
    {"tsClear", Kind::button, {1190, 168, 70, 22}, -11, true, "SMAZAT"},
    {"ageClear", Kind::button, {1190, 198, 70, 22}, -11, true, "SMAZAT"},
    {"priceClear", Kind::button, {1190, 228, 70, 22}, -11, true, "SMAZAT"},
    {"nationClear", Kind::button, {1190, 258, 70, 22}, -11, true, "SMAZAT"},
    {"clearAll", Kind::button, {980, 500, 200, 38}, 0, false, "SMAZAT VŠE"},
    {"searchBtn", Kind::button, {980, 548, 200, 38}, 0, false, "HLEDAT"},
    {"cancelShortlist", Kind::button, {980, 600, 200, 38}, 0, false, "ZRUŠIT SLEDOVÁNÍ"},
    {"zpetBtn", Kind::button, {1048, 666, 200, 38}, 0, false, "ZPĚT"},
};
// Shared by the heading and the result grid, so that their 13 columns line up. Column 7, "Tal",
// has width 0: it takes no room, but its cell still counts, so later column indexes do not shift.
// The sum is 901, so from x 30 the list ends at about 931, short of the filters at 980.
constexpr int kWidths[13] = {220, 41, 40, 40, 40, 40, 40, 0, 90, 30, 30, 200, 90};
constexpr uint32_t kLightRed = 8421631;

// Colours the box by the same test that makes searchBtnClick refuse to run, so a red box explains
// why no search starts.
void paintValidity(TAlignEdit* e) {
    QPalette pal = e->palette();
    pal.setColor(QPalette::Base,
                 validSearchNumber(e->text().toStdString()) ? QColor(Qt::white) : bgr(kLightRed));
    e->setPalette(pal);
}

}  // namespace

TsearchF::TsearchF(QWidget* parent) : THistoryForm(parent, "searchF") {
    buildFixed(kControls);
    titleLbl = get<TSmoothLabel>("titleLbl");
    kontoLbl = get<TSmoothLabel>("kontoLbl");
    foundLbl = get<TSmoothLabel>("foundLbl");
    searchBtn = get<TMenuButton>("searchBtn");
    cancelShortlist = get<TMenuButton>("cancelShortlist");
    zpetBtn = get<TMenuButton>("zpetBtn");
    onClick("searchBtn", [this] { searchBtnClick(); });
    onClick("clearAll", [this] { clearAllClick(); });
    onClick("textClear", [this] { textClearClick(); });
    onClick("fsClear", [this] { fsClearClick(); });
    onClick("tsClear", [this] { tsClearClick(); });
    onClick("ageClear", [this] { ageClearClick(); });
    onClick("priceClear", [this] { priceClearClick(); });
    onClick("nationClear", [this] { nationClearClick(); });
    onClick("kontoLbl", [this] { kontoLblClick(); });
    onClick("cancelShortlist", [this] { cancelShortlistClick(); });
    onClick("zpetBtn", [this] { zpetBtnClick(); });
    auto edit = [this](const char* name, QRect r, int length) {
        auto* e = new TAlignEdit(this);
        e->setObjectName(name);
        e->setGeometry(r);
        e->setMaxLength(length);
        e->setFont(tahoma(-13));
        e->installEventFilter(this);
        return e;
    };
    textE = edit("textE", QRect(980, 90, 200, 24), 20);
    fsFrom = edit("fsFrom", QRect(1090, 138, 40, 22), 2);
    fsTo = edit("fsTo", QRect(1140, 138, 40, 22), 2);
    tsFrom = edit("tsFrom", QRect(1090, 168, 40, 22), 2);
    tsTo = edit("tsTo", QRect(1140, 168, 40, 22), 2);
    ageFrom = edit("ageFrom", QRect(1090, 198, 40, 22), 2);
    ageTo = edit("ageTo", QRect(1140, 198, 40, 22), 2);
    priceTo = edit("priceTo", QRect(1090, 228, 90, 22), 20);
    nationality = edit("nationality", QRect(1090, 258, 90, 22), 100);
    // textE and nationality hold free text and stay out of this list. textChanged also fires for
    // setText, so values put in by loadFilter are coloured as well.
    for (TAlignEdit* e : {fsFrom, fsTo, tsFrom, tsTo, ageFrom, ageTo, priceTo})
        connect(e, &QLineEdit::textChanged, this, [e] { paintValidity(e); });
    kontoLbl->setCursor(Qt::PointingHandCursor);
    // Where the count will stand once the search ends.
    searchProg = new TMyProgressBar(this);
    searchProg->setObjectName("searchProg");
    searchProg->setGeometry(30, 62, 300, 18);
    searchProg->fontHeight = -11;
    searchProg->fillColor = 0xDA6C00;
    searchProg->backColor = 0x974A00;
    searchProg->hide();
    cancelShortlist->hide();
    foundLbl->hide();
}

TsearchF::~TsearchF() = default;

void TsearchF::showEvent(QShowEvent* e) {
    THistoryForm::showEvent(e);
    // The toggles and grids are made once; a later show keeps them and the results as they are.
    if (filled_) return;
    filled_ = true;
    busy = true;
    try {
        World& w = world();
        setBackground("search");
        const char* icon = mode == searchMarket      ? "ico_market"
                           : mode == searchShortlist ? "ico_shortlist"
                                                     : "ico_search";
        get<TImage>("iconImg")->setPicture(getIcon(icon));
        titleLbl->setCaption(mode == searchMarket      ? QString::fromUtf8("HRÁČI NA TRHU")
                             : mode == searchShortlist ? QString::fromUtf8("Sledovaní hráči")
                                                       : QString::fromUtf8("Vyhledávání hráčů"));
        const Ttym* user = userTeam(w);
        const bool coach = isNationalCoach();
        kontoLbl->setCaption(QString::fromStdString(formatInt64(user ? user->money : 0) + "€"));
        kontoLbl->setVisible(!coach);
        get<QWidget>("mateNaKonteLbl")->setVisible(!coach);

        positionToggle = new TToggle(this, {"Brankář", "Obránce", "Záložník", "Útočník"}, true);
        positionToggle->setGeometry(980, 300, 280, 25);
        regionToggle = new TToggle(this, {"Všude", "Region", "Země", "Liga"}, false);
        regionToggle->setGeometry(980, 353, 280, 25);
        listToggle = new TToggle(
            this, {"Hráči na trhu", "Sledovaní hráči", "Zájem o přestup", "Možnost hostování"}, true);
        listToggle->rows = 2;
        listToggle->setGeometry(980, 398, 280, 90);
        for (QWidget* c : {static_cast<QWidget*>(positionToggle), static_cast<QWidget*>(regionToggle),
                           static_cast<QWidget*>(listToggle)}) {
            dynamic_.add(c);
            c->show();
        }
        headGrid = new TMyGrid(this);
        grid = new TMyGrid(this);
        for (TMyGrid* g : {headGrid, grid}) {
            g->setColCount(13);
            for (int c = 0; c < 13; ++c) {
                g->setColWidth(c, kWidths[c]);
                if (c >= 2 && c <= 7) g->setColAlignment(c, TAlignment::Center);
            }
            g->setDefaultRowHeight(24);
            g->setBackground(pozadi->picture(), QPoint(0, 0));
            dynamic_.add(g);
        }
        // The heading is a one-row grid of its own, one row height above the results (90 + 24 =
        // 114), so it stays in place while the pages change.
        headGrid->hoverEnabled = false;
        headGrid->setObjectName("headGrid");
        headGrid->AddRow(
            {"Jméno hráče", "", "Post", "V", "Stát", "FS", "TS", "Tal", "Cena", "", "", "Tým", "Kupní cena"});
        headGrid->move(30, 90);
        headGrid->fitWidth();
        headGrid->fitHeight();
        grid->setObjectName("resultGrid");
        grid->rowsPerPage = kSearchRowsPerPage;
        grid->move(30, 114);
        grid->setClickCallback([this](int row) { resultClick(row); });
        headGrid->hide();
        grid->hide();

        // With a preset text the saved search filter is not loaded. The preset goes into textE
        // after the settings of the mode, so it also replaces a name kept in the market filter.
        if (presetText.empty()) {
            if (mode == searchAll) loadFilter(w.searchFilter);
        } else {
            regionToggle->selectItem(0);
        }
        if (mode == searchMarket) {
            // Works on a copy of the stored filter with its first list forced on, so item 0 is
            // selected before it is locked, whatever was saved.
            TsearchForm f = w.marketFilter;
            f.lists = {true, f.lists[1], f.lists[2], f.lists[3]};
            loadFilter(f);
            listToggle->lockItem(0);
        } else if (mode == searchShortlist) {
            // Drops the other list choices first, so the watched list is the one selected when it
            // gets locked.
            clearAllClick();
            listToggle->selectItem(1);
            listToggle->lockItem(1);
        }
        if (!presetText.empty()) textE->setText(QString::fromStdString(presetText));
    } catch (...) {
        appExceptionFromCurrent();
    }
    busy = false;
    // The search starts as soon as the screen is up.
    QPointer<TsearchF> self(this);
    // Posted rather than called, so showEvent has returned and busy is false by the time it runs.
    // If the filling failed before grid was made, searchBtnClick returns at once.
    QTimer::singleShot(0, this, [self] {
        if (self) self->searchBtnClick();
    });
}

// Expects new or cleared toggles, since it selects the stored positions and lists but unselects
// none. A regionItem outside the four items is clamped: 7 becomes 3 and -1 becomes 0.
void TsearchF::loadFilter(const TsearchForm& f) {
    textE->setText(QString::fromStdString(f.nameText));
    fsFrom->setText(QString::fromStdString(f.fsFrom));
    fsTo->setText(QString::fromStdString(f.fsTo));
    tsFrom->setText(QString::fromStdString(f.tsFrom));
    tsTo->setText(QString::fromStdString(f.tsTo));
    ageFrom->setText(QString::fromStdString(f.ageFrom));
    ageTo->setText(QString::fromStdString(f.ageTo));
    priceTo->setText(QString::fromStdString(f.priceUpTo));
    nationality->setText(QString::fromStdString(f.nationality));
    regionToggle->selectItem(std::clamp(f.regionItem, 0, 3));
    for (int i = 0; i < 4; ++i) {
        if (f.positions[size_t(i)]) positionToggle->selectItem(i);
        if (f.lists[size_t(i)]) listToggle->selectItem(i);
    }
}

// The reverse of loadFilter, used both to search and to save in closing. Numbers are passed on as
// typed. Before the first show the toggles are null, which reads as region 0 with no position or
// list chosen.
TsearchForm TsearchF::readFilter() const {
    TsearchForm f;
    f.nameText = textE->text().toStdString();
    f.fsFrom = fsFrom->text().toStdString();
    f.fsTo = fsTo->text().toStdString();
    f.tsFrom = tsFrom->text().toStdString();
    f.tsTo = tsTo->text().toStdString();
    f.ageFrom = ageFrom->text().toStdString();
    f.ageTo = ageTo->text().toStdString();
    f.priceUpTo = priceTo->text().toStdString();
    f.nationality = nationality->text().toStdString();
    const std::vector<int> region = regionToggle ? regionToggle->getSelectedItems() : std::vector<int>{};
    f.regionItem = region.empty() ? 0 : region.front();
    for (int i = 0; i < 4; ++i) {
        f.positions[size_t(i)] = positionToggle && positionToggle->isItemSelected(i);
        f.lists[size_t(i)] = listToggle && listToggle->isItemSelected(i);
    }
    return f;
}

// Repaints the boxes itself, because textChanged is not emitted for a box that was already empty
// and is not connected for textE and nationality.
void TsearchF::clearBoxes(std::initializer_list<TAlignEdit*> boxes) {
    for (TAlignEdit* e : boxes) {
        e->clear();
        paintValidity(e);
    }
}

void TsearchF::textClearClick() {
    clearBoxes({textE});
}
void TsearchF::fsClearClick() {
    clearBoxes({fsFrom, fsTo});
}
void TsearchF::tsClearClick() {
    clearBoxes({tsFrom, tsTo});
}
void TsearchF::ageClearClick() {
    clearBoxes({ageFrom, ageTo});
}
void TsearchF::priceClearClick() {
    clearBoxes({priceTo});
}
void TsearchF::nationClearClick() {
    clearBoxes({nationality});
}

void TsearchF::kontoLblClick() {
    // An int64 needs at most 20 characters, 19 digits and a sign, which is just the length priceTo
    // accepts, so the balance is not cut off.
    if (const Ttym* user = userTeam(world())) priceTo->setText(QString::number(qlonglong(user->money)));
}

void TsearchF::clearAllClick() {
    clearBoxes({textE, fsFrom, fsTo, tsFrom, tsTo, ageFrom, ageTo, priceTo, nationality});
    if (positionToggle)
        for (int i = 0; i < 4; ++i) positionToggle->unselectItem(i);
    if (listToggle)
        for (int i = 0; i < 4; ++i) listToggle->unselectItem(i);
    if (regionToggle) regionToggle->selectItem(0);
}

// Takes one search from the boxes to the filled grid. The button, the Enter key and the timer in
// showEvent all lead here, and nothing happens while busy, before the grids exist or while a
// number box is invalid.
void TsearchF::searchBtnClick() {
    if (busy || !grid) return;
    for (TAlignEdit* e : {fsFrom, fsTo, tsFrom, tsTo, ageFrom, ageTo, priceTo})
        if (!validSearchNumber(e->text().toStdString())) return;
    busy = true;
    try {
        World& w = world();
        // Rebuilt for each search, then reused by fillGrid and pageChange to mark negotiations one
        // page at a time.
        index_.clear();
        buildNegotiationIndex(index_, false);
        foundLbl->hide();
        searchProg->showPosition(0);
        searchProg->show();
        searchBtn->setEnabled(false);
        QPointer<TsearchF> self(this);
        // Used in the callback to show progress as a percentage: 45 of 180 clubs gives 25. The
        // product is taken in 64 bits, so done * 100 cannot overflow.
        QPointer<TMyProgressBar> gauge(searchProg);
        // The gauge moves per whole percent; the events run after every club, user input left out
        // so that nothing starts a second search inside this one.
        results = searchPlayers(w, readFilter(), [gauge](int32_t done, int32_t total) {
            if (gauge && total > 0) gauge->showPosition(int(int64_t(done) * 100 / total));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        if (!self) return;
        // The full count is taken before the cut, so the caption reports all hits while the grid,
        // the pager and later clicks work on at most kSearchMaxRows.
        foundCount = results.size();
        if (results.size() > size_t(kSearchMaxRows)) results.resize(kSearchMaxRows);
        fillGrid();
        searchProg->hide();
        foundLbl->setCaption(QString::fromStdString(foundText(foundCount)));
        foundLbl->show();
        searchBtn->setEnabled(true);
    } catch (...) {
        searchProg->hide();
        searchBtn->setEnabled(true);
        appExceptionFromCurrent();
    }
    busy = false;
}

// Shows the stored hits from page 0. Grid row r is results[r], the mapping resultClick relies on,
// so neither may be reordered alone.
void TsearchF::fillGrid() {
    const World& w = world();
    markPageNegotiations(w, results, 0, index_);
    grid->setRowCount(int(results.size()));
    for (size_t r = 0; r < results.size(); ++r) {
        const std::vector<std::string> cells = searchRowCells(w, results[r]);
        for (size_t c = 0; c < cells.size(); ++c) grid->setCell(int(c), int(r), cells[c]);
    }
    grid->clearCellCache();
    grid->setPage(0);
    grid->fitWidth();
    grid->fitHeight();
    headGrid->setVisible(!results.empty());
    grid->setVisible(!results.empty());
    // The page count can differ from search to search, so the pager is made anew, and left out for
    // a single page. fillGrid is reached from searchBtnClick and not from the pager's callback, so
    // the pager is not deleted while it is calling.
    delete pager;
    pager = nullptr;
    const int pages = searchPageCount(results.size());
    if (pages >= 2) {
        std::vector<std::string> items;
        for (int i = 1; i <= pages; ++i) items.push_back(std::to_string(i));
        pager = new TToggle(this, items, false);
        pager->setObjectName("pager");
        // Stands below a full page even when the list is shorter: with 23 rows of 24 pixels from y
        // 114 that is 114 + 552 + 10 = 676.
        pager->setGeometry(30, grid->y() + kSearchRowsPerPage * 24 + 10, std::max(grid->width(), 300), 25);
        // Selected before the callback is set, so building the pager cannot run pageChange.
        pager->selectItem(0);
        pager->setChangeCallback(
            [this](const std::vector<int>& s) { pageChange(s.empty() ? 0 : s.front()); });
        pager->show();
    }
    bool anyWatched = false;
    for (const SearchResult& r : results) anyWatched |= r.watched;
    cancelShortlist->setVisible(listToggle->isItemSelected(listWatched) && anyWatched);
    grid->prerenderCells();
}

// Rewrites the cells of all stored rows, not just the page in view, and leaves row count, page and
// pager alone. The cache is emptied before update so that the repaint uses the new cells.
void TsearchF::refreshRows() {
    const World& w = world();
    for (size_t r = 0; r < results.size(); ++r) {
        const std::vector<std::string> cells = searchRowCells(w, results[r]);
        for (size_t c = 0; c < cells.size(); ++c) grid->setCell(int(c), int(r), cells[c]);
    }
    grid->clearCellCache();
    grid->update();
}

// page is the pager's item index and counts from 0, so the item "2" passes 1. The page's
// negotiations are marked before the cells are rewritten and the grid turns to it.
void TsearchF::pageChange(int page) {
    if (busy || !grid) return;
    markPageNegotiations(world(), results, page, index_);
    refreshRows();
    grid->setPage(page);
}

void TsearchF::resultClick(int row) {
    if (busy || row < 0 || size_t(row) >= results.size()) return;
    World& w = world();
    w.departedPlayers.clear();
    // A copy, so name and club key stay those of the clicked row while the club's screen is open.
    // The preset player makes that screen open with his card.
    const SearchResult r = results[size_t(row)];
    TeamScreenRequest request;
    request.presetPlayer = r.name.str();
    request.openedFrom = "search";
    openTeamScreen(w, r.teamKey, request);
    const Ttym* user = userTeam(w);
    kontoLbl->setCaption(QString::fromStdString(formatInt64(user ? user->money : 0) + "€"));
    // The club is read again after the visit and its rows are brought up to date from it. If the
    // lookup throws, the rows stay as they were, with the balance already redrawn.
    Ttym club;
    try {
        findTeam(r.teamKey, club);
    } catch (...) {
        return;
    }
    refreshClubRows(w, results, club);
    bool anyWatched = false;
    for (const SearchResult& x : results) anyWatched |= x.watched;
    if (anyWatched && listToggle->isItemSelected(listWatched)) cancelShortlist->show();
    refreshRows();
}

// Works on the stored rows, so hits cut off at kSearchMaxRows are not passed on. The rows stay in
// the grid, because refreshRows leaves the row count alone.
void TsearchF::cancelShortlistClick() {
    cancelWatches(world(), results);
    refreshRows();
    cancelShortlist->hide();
}

void TsearchF::zpetBtnClick() {
    if (busy) return;
    goBack();
}

void TsearchF::closing() {
    World& w = world();
    // A search opened with a preset text must not overwrite the saved filter, and the watched list
    // saves none.
    if (presetText.empty() && mode == searchAll) w.searchFilter = readFilter();
    if (mode == searchMarket) w.marketFilter = readFilter();
    pager = nullptr;
    results.clear();
}

bool TsearchF::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            searchBtnClick();
            return true;
        }
    }
    return THistoryForm::eventFilter(watched, e);
}

// Both fields must be set before the first show, because showEvent reads them once to choose icon,
// title and filter.
void runPlayerSearch(int mode, const std::string& presetText) {
    runHistoryForm<TsearchF>([&](TsearchF& f) {
        f.mode = mode;
        f.presetText = presetText;
    });
}

}  // namespace kvr
