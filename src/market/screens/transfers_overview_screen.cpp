/*
 * Shows a team's purchases, sales, swaps, arrivals and departures as five grids on a full-screen
 * form. runTransfersOverview sets the team and shows the form; the first show event calls
 * formShow, which builds the controls and fills each grid through fillList. A click in one of the
 * first three grids goes to applyOverviewClick, and if that changed something, only the clicked
 * list is built again. The form works on its own copy of the team, handed back after it was closed
 * through zpetbClick.
 */
#include "market/screens/transfers_overview_screen.h"

#include <QCloseEvent>
#include <QPainter>

#include "core/error.h"
#include "ui/controls/control_factory.h"
#include "ui/controls/fonts.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/smooth_text.h"
#include "ui/controls/toggle.h"
#include "ui/frame/back_navigation.h"
#include "ui/frame/form_chrome.h"
#include "ui/frame/forms.h"
#include "ui/frame/master_form.h"
#include "ui/frame/modal.h"
#include "ui/pictures/picture_cache.h"
#include "ui/pictures/picture_loaders.h"
#include "world/debug_log.h"
#include "world/formatting.h"
#include "world/world_state.h"

namespace kvr {

namespace {

// Fixed texts and position of one list. `at` is the top left corner of both the grid and its
// placeholder; the heading stands 26 pixels higher.
struct GridPlace {
    const char* name;
    const char* heading;
    const char* placeholder;
    QPoint at;
    int rowHeight;
};
// The order must match the list numbers: the same index picks the entry here, the widths in
// widthsOf and the data in the overview.
constexpr GridPlace kGrids[5] = {
    {"purchasesGrid", "NÁKUPY", "Žádné probíhající nákupy", {30, 116}, 20},
    {"salesGrid", "PRODEJE", "Žádní hráči na prodej", {30, 356}, 20},
    {"swapsGrid", "VÝMĚNY", "Žádné probíhající výměny", {30, 596}, 20},
    {"arrivalsGrid", "PŘÍCHODY", "Žádné příchody v této sezóně", {710, 116}, 24},
    {"departuresGrid", "ODCHODY", "Žádné odchody v této sezóně", {710, 396}, 24},
};

// Arrivals and departures share the default branch and so have the same columns.
std::vector<int> widthsOf(int list) {
    switch (list) {
        case purchasesList:
            return {kOverviewPurchaseColumns.begin(), kOverviewPurchaseColumns.end()};
        case salesList:
            return {kOverviewSaleColumns.begin(), kOverviewSaleColumns.end()};
        case swapsList:
            return {kOverviewSwapColumns.begin(), kOverviewSwapColumns.end()};
        default:
            return {kOverviewTransferColumns.begin(), kOverviewTransferColumns.end()};
    }
}

}  // namespace

// Only the background is set up here. The team is assigned after construction, so everything that
// depends on it waits for the first show.
Tobchodyf::Tobchodyf(QWidget* parent) : TBaseForm(parent) {
    pozadi =
        setUpFullScreen(this, "obchodyf", [](QPainter& p, const QRect& r) { p.fillRect(r, bgr(0x6B3A00)); });
    hide();
}

Tobchodyf::~Tobchodyf() {
    // The registered handler holds a pointer to this form, so it must not outlive it, even when
    // the form goes away without zpetbClick.
    unregisterBackHandler(this);
}

void Tobchodyf::showEvent(QShowEvent* e) {
    TBaseForm::showEvent(e);
    if (shown_) return;
    // Set before formShow, so that another show event does not build the controls a second time,
    // not even after a failed first attempt.
    shown_ = true;
    try {
        formShow();
    } catch (const Error& error) {
        // Nothing escapes the show handler: the screen stays up with what it could build.
        debugLog({"Transfers overview", error.what()});
    }
}

void Tobchodyf::formShow() {
    const World& w = world();
    prepareGameForm(this);
    pozadi->setPicture(getBackground("obchody"));
    closeAllowed_ = false;
    registerBackHandler(this, [this](QObject*) { zpetbClick(); });
    const TransfersOverview o = buildOverview(w, team);

    znaki = makeImage(this, QRect(30, 9, 50, 50));
    znaki->setObjectName("znaki");
    loadCrestImage(znaki, "znaky50", team.country.str(), team.key.str());
    tymL = makeSmoothLabel(this, QPoint(90, 20), tahoma(-pointsToPixels(20), true),
                           QString::fromStdString(o.title));
    tymL->setObjectName("tymL");
    auto* caption =
        makeSmoothLabel(this, QPoint(880, 21), tahoma(-pointsToPixels(11), true), "Máte na kontě:");
    kontoLbl = makeSmoothLabel(this, QPoint(1050, 21), tahoma(-pointsToPixels(11), true),
                               QString::fromStdString(formatInt64(o.userMoney) + "€"));
    kontoLbl->setObjectName("kontoLbl");
    // The amount is set flush right at x 1250 and the caption 8 pixels to its left. With widths of
    // 90 and 120 they start at 1160 and 1032; the positions given at creation are only
    // provisional.
    kontoLbl->move(1250 - kontoLbl->width(), 21);
    caption->move(kontoLbl->x() - caption->width() - 8, 21);
    zpetBtn = makeMenuButton(this, QRect(1050, 660, 200, 38), "ZPĚT", [this] { zpetbClick(); });
    zpetBtn->setObjectName("zpetBtn");

    for (int i = 0; i < 5; ++i) {
        const GridPlace& place = kGrids[i];
        makeSmoothLabel(this, place.at - QPoint(0, 26), tahoma(-pointsToPixels(15), true), place.heading);
        // Lies in the same place as the grid; fillList shows one of the two.
        placeholders[size_t(i)] = makeSmoothLabel(this, place.at, tahoma(-pointsToPixels(14)),
                                                  QString::fromUtf8(place.placeholder));
        auto* grid = new TMyGrid(this);
        grid->setObjectName(place.name);
        grid->rowLines = false;
        grid->setFont(tahoma(-13));
        const std::vector<int> widths = widthsOf(i);
        grid->setColCount(int(widths.size()));
        for (size_t c = 0; c < widths.size(); ++c) grid->setColWidth(int(c), widths[c]);
        grid->setDefaultRowHeight(place.rowHeight);
        grid->move(place.at);
        // TS is centred in its column: flush right it would run into the club's name beside it.
        if (i == purchasesList) {
            for (int c : {3, 4, 6}) grid->setColAlignment(c, TAlignment::Center);
            grid->setColAlignment(5, TAlignment::RightJustify);
        } else if (i == salesList) {
            for (int c : {2, 3, 5}) grid->setColAlignment(c, TAlignment::Center);
            grid->setColAlignment(4, TAlignment::RightJustify);
        } else if (i == swapsList) {
            grid->setColAlignment(2, TAlignment::Center);
        } else {
            grid->hoverEnabled = false;
        }
        // Only purchases, sales and swaps react to clicks. The comparison relies on swapsList
        // being the highest of the three numbers.
        if (i <= swapsList) grid->setClickCallback([this, i](int row) { rowClick(i, row); });
        grids[size_t(i)] = grid;
        // Last in the loop, because fillList needs the grid and the placeholder in their arrays
        // and the column count already set.
        fillList(i, o.lists[size_t(i)]);
    }
}

// Serves both the first filling and the refilling after a click, so it also has to replace what an
// earlier call left behind.
void Tobchodyf::fillList(int list, const OverviewGridData& data) {
    TMyGrid* grid = grids[size_t(list)];
    const GridPlace& place = kGrids[list];
    if (pagers[size_t(list)]) {
        pagers[size_t(list)]->hide();
        // Hidden at once, but deleted only when control is back in the event loop, so events still
        // under way do not meet a destroyed widget.
        pagers[size_t(list)]->deleteLater();
    }
    grid->setRowCount(int(data.rows.size()));
    // Cells beyond the grid's column count are dropped.
    for (size_t r = 0; r < data.rows.size(); ++r)
        for (size_t c = 0; c < data.rows[r].cells.size() && int(c) < grid->colCount(); ++c)
            grid->setCell(int(c), int(r), data.rows[r].cells[c]);
    grid->rowsPerPage = data.rowsPerPage;
    // Each filling starts again at the first page, which matches item 0 selected in the new pager;
    // a click on a later page therefore brings the list back to its beginning.
    grid->firstRow = 0;
    grid->page = 0;
    grid->fitWidth();
    grid->fitHeight();
    const QPixmap& picture = pozadi->picture();
    grid->setBackground(picture, QPoint(0, 0));
    grid->clearCellCache();
    // An empty list hides its grid and shows the placeholder instead.
    grid->setVisible(!data.rows.empty());
    placeholders[size_t(list)]->setVisible(data.rows.empty());
    if (!data.pageCaptions.empty()) {
        auto* pager = new TToggle(this, data.pageCaptions, false);
        pager->setObjectName(QString(place.name) + "Pages");
        // The pager sits below nine row heights, however many rows the page has: for the purchases
        // at 116 + 9 * 20 + 2 = 298. Its width is the grid's, so fitWidth has to run first.
        pager->setGeometry(place.at.x(), place.at.y() + 9 * place.rowHeight + 2, grid->width(),
                           place.rowHeight);
        pager->selectItem(0);
        // Guarded pointer: the callback does nothing once the grid has been destroyed.
        QPointer<TMyGrid> target = grid;
        pager->setChangeCallback([target](const std::vector<int>& selected) {
            if (target) target->pageChanged(selected);
        });
        pager->show();
        pagers[size_t(list)] = pager;
    }
    grid->update();
}

void Tobchodyf::rowClick(int list, int row) {
    try {
        // False means there is nothing to redraw. An Error from either call is logged and the
        // screen stays open.
        if (!applyOverviewClick(world(), team, list, row)) return;
        fillList(list, buildOverviewList(world(), team, list));
    } catch (const Error& error) {
        debugLog({"Transfers overview", error.what()});
    }
}

void Tobchodyf::zpetbClick() {
    // The button and the back handler both lead here; a second call does nothing.
    if (closed_) return;
    closeAllowed_ = true;
    unregisterBackHandler(this);
    // Set before hiding, since runTransfersOverview asks closed() after showModal to decide
    // whether to take the team back.
    closed_ = true;
    hide();
}

void Tobchodyf::closeEvent(QCloseEvent* e) {
    // Only "ZPĚT" and the back gesture leave the overview.
    if (!closeAllowed_) e->ignore();
}

void runTransfersOverview(Ttym& team) {
    QWidget* parent = forms().MasterForm ? forms().MasterForm->contentPanel() : nullptr;
    // The guarded pointer turns null if the form is destroyed while it is shown, for instance
    // together with its parent. The caller's team then stays as it was, and the final delete does
    // nothing.
    QPointer<Tobchodyf> form = new Tobchodyf(parent);
    form->team = team;
    showModal(form);
    if (form && form->closed()) team = form->team;
    delete form;
}

}  // namespace kvr
