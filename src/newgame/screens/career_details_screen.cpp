#include "newgame/screens/career_details_screen.h"

#include "newgame/career_history.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "ui/frame/app_errors.h"

namespace kvr {

namespace {

constexpr FixedControl kControls[] = {
    {"logoImg", FixedKind::image, 30, 14, 50, 50, "ico_career", 0, false, 0},
    {"nadpisLbl", FixedKind::label, 92, 24, 0, 0, "KARIÉRA - PODROBNOSTI", 27, true, 0},
    {"saveHashCaption", FixedKind::label, 30, 90, 0, 0, "UNIKÁTNÍ KÓD SAVU:", 15, true, 0},
    {"saveHashL", FixedKind::label, 246, 90, 0, 0, "", 15, false, 0},
    {"loadsCaption", FixedKind::label, 30, 140, 0, 0, "NAHRANÉ HRY:", 15, true, 0},
    {"noLoads", FixedKind::label, 30, 176, 0, 0, "Zatím žádné nahrané hry", 14, false, 0},
    {"zpetb", FixedKind::button, 1048, 660, 0, 0, "zpět", 0, false, 0},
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
    filled_ = true;
    try {
        setBackground("kariera");
        const World& w = world();
        get<TSmoothLabel>("saveHashL")->setCaption(w.gameId);
        const GridRows rows = loadLogRows(w);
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
        appExceptionFromCurrent();
    }
}

void runCareerDetails() {
    runHistoryForm<TkarDetailsF>([](TkarDetailsF&) {});
}

}  // namespace kvr
