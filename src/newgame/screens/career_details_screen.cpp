/*
 * Shows the code of the saved game and a paged grid of its loadings. The constructor lays out the
 * fixed controls, and the first showEvent adds what depends on the world; later shows change
 * nothing. Controls created at that point are handed to dynamic_.
 */
#include "newgame/screens/career_details_screen.h"

#include "newgame/career_history.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "ui/frame/app_errors.h"

namespace kvr {

namespace {

using Kind = ControlRow::Kind;

constexpr ControlRow kControls[] = {
    {"logoImg", Kind::stretchedImage, {30, 14, 50, 50}, 0, false, "ico_career"},
    {"nadpisLbl", Kind::label, {92, 24, 0, 0}, -27, true, "KARIÉRA - PODROBNOSTI"},
    {"saveHashCaption", Kind::label, {30, 90, 0, 0}, -15, true, "UNIKÁTNÍ KÓD SAVU:"},
    {"saveHashL", Kind::label, {246, 90, 0, 0}, -15, false, ""},
    {"loadsCaption", Kind::label, {30, 140, 0, 0}, -15, true, "NAHRANÉ HRY:"},
    {"noLoads", Kind::label, {30, 176, 0, 0}, -14, false, "Zatím žádné nahrané hry"},
    {"zpetb", Kind::button, {1048, 660, 200, 38}, 0, false, "zpět"},
};

}  // namespace

TkarDetailsF::TkarDetailsF(QWidget* parent) : THistoryForm(parent, "karDetailsF") {
    buildFixed(kControls);
    onClick("zpetb", [this] { goBack(); });
    get<QWidget>("noLoads")->hide();
}

void TkarDetailsF::showEvent(QShowEvent* e) {
    THistoryForm::showEvent(e);
    if (filled_) return;
    // Set before the work starts, so a fill that fails is not tried again at the next show.
    filled_ = true;
    try {
        setBackground("kariera");
        const World& w = world();
        get<TSmoothLabel>("saveHashL")->setCaption(w.gameId);
        const GridRows rows = loadLogRows(w);
        // The label sits at the same spot as the grid, 30 by 176, so only one of them may be
        // visible. Without rows, neither grid nor toggle is made.
        get<QWidget>("noLoads")->setVisible(rows.empty());
        if (rows.empty()) return;
        TMyGrid* grid =
            makeHistoryGrid(this, "loadGrid", {30, 176}, kLoadLogColumns, rows, 24, -16, kLoadLogRowsPerPage);
        dynamic_.add(grid);
        const std::vector<std::string> pages = loadLogPages(int(rows.size()));
        if (!pages.empty())
            dynamic_.add(makePageToggle(this, "pageToggle", QRect(30, 670, 560, 25), pages, grid, 0));
        grid->prerenderCells();
        grid->show();
    } catch (...) {
        // An exception must not escape from a Qt event handler, so it ends here.
        appExceptionFromCurrent();
    }
}

void runCareerDetails() {
    runHistoryForm<TkarDetailsF>([](TkarDetailsF&) {});
}

}  // namespace kvr
