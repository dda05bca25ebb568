/*
 * Shows the career as a grid of seasons together with its start, net time and autosave switches.
 * The first showEvent calls fill, which takes one careerOverview of the world and builds the grid
 * and toggles from it. After that the callbacks take over: buttons open further windows, a row
 * click opens a season's report, and a switch change goes to applyAutosaveSelection.
 */
#include "newgame/screens/career_overview_screen.h"

#include "newgame/career_history.h"
#include "newgame/screens/career_details_screen.h"
#include "newgame/screens/golden_balls_screen.h"
#include "newgame/screens/hall_of_fame_screen.h"
#include "newgame/screens/season_report_screen.h"
#include "ui/controls/fonts.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "world/ui_port.h"

namespace kvr {

namespace {

using Kind = ControlRow::Kind;

constexpr ControlRow kControls[] = {
    {"logoImg", Kind::stretchedImage, {30, 14, 50, 50}, 0, false, "ico_career"},
    {"nadpisLbl", Kind::label, {92, 24, 0, 0}, -27, true, "KARIÉRA"},
    {"startCaption", Kind::label, {1001, 17, 0, 0}, -15, true, "Rozehráno:"},
    {"startLbl", Kind::label, {1094, 17, 0, 0}, -15, false, ""},
    {"timeCaption", Kind::label, {1001, 41, 0, 0}, -15, true, "Čistý čas:"},
    {"cistyCasLbl", Kind::label, {1094, 41, 0, 0}, -15, false, ""},
    {"autosaveCaption", Kind::label, {536, 29, 0, 0}, -15, true, "Autosave:"},
    {"goldenBallBtn", Kind::button, {400, 666, 200, 38}, 0, false, "Zlatý míč"},
    {"sinSlavyBtn", Kind::button, {616, 666, 200, 38}, 0, false, "síň slávy"},
    {"detailsB", Kind::button, {832, 666, 200, 38}, 0, false, "PODROBNOSTI"},
    {"zpetb", Kind::button, {1048, 666, 200, 38}, 0, false, "zpět"},
};

}  // namespace

Tkarf::Tkarf(QWidget* parent) : THistoryForm(parent, "karf") {
    buildFixed(kControls);
    onClick("zpetb", [this] { goBack(); });
    onClick("detailsB", [] { runCareerDetails(); });
    onClick("sinSlavyBtn", [] { runHallOfFame(); });
    onClick("goldenBallBtn", [] { runGoldenBalls(); });
}

void Tkarf::showEvent(QShowEvent* e) {
    THistoryForm::showEvent(e);
    // The grid pointer doubles as the mark that the form is filled, so a repeated show neither
    // builds a second set of controls nor refreshes the first.
    if (!grid_) fill();
}

void Tkarf::fill() {
    setBackground("kariera");
    const CareerOverview o = careerOverview(world());
    get<TSmoothLabel>("startLbl")->setCaption(o.startedAt);
    get<TSmoothLabel>("cistyCasLbl")->setCaption(o.netTime);
    grid_ = makeHistoryGrid(this, "seasonGrid", {30, 90}, kOverviewColumns, o.rows, 56, -16,
                            kOverviewRowsPerPage);
    grid_->hoverEnabled = true;
    grid_->smallFlags = true;
    for (int c : {0, 2, 6}) grid_->colFont(c).bold = true;
    grid_->setClickCallback([this](int row) { seasonClick(row); });
    dynamic_.add(grid_);
    // Without captions no toggle is made and pages_ stays as it was. Otherwise it opens on
    // o.shownPage, not on a fixed first page.
    if (!o.pageCaptions.empty()) {
        pages_ =
            makePageToggle(this, "pageToggle", QRect(30, 666, 354, 38), o.pageCaptions, grid_, o.shownPage);
        dynamic_.add(pages_);
    }
    // Comes after the fonts, flags and page are set, so the cells drawn ahead already use them.
    grid_->prerenderCells();
    grid_->show();
    std::vector<std::string> items(kAutosaveItems.begin(), kAutosaveItems.end());
    autosave_ = new TToggle(this, items, true);
    autosave_->setObjectName("autosaveToggle");
    autosave_->setGeometry(616, 24, 350, 25);
    // The current state is selected before the change callback is attached, so showing it cannot
    // be taken for a change by the user.
    for (int i = 0; i < 3; ++i)
        if (o.autosave[size_t(i)]) autosave_->selectItem(i);
    autosave_->setChangeCallback(
        [this](const std::vector<int>& selected) { autosaveToggleChanged(selected); });
    autosave_->show();
    dynamic_.add(autosave_);
}

void Tkarf::seasonClick(int row) {
    // The grid's row number goes through clampSeasonIndex first, so the report is not handed the
    // raw row.
    runSeasonReport(clampSeasonIndex(world(), row));
}

void Tkarf::autosaveToggleChanged(const std::vector<int>& selected) {
    // `selected` lists the items that are on, and whatever is not listed counts as off: {0, 2}
    // gives true, false, true. An index outside 0 to 2 is ignored.
    std::array<bool, 3> on{};
    for (int i : selected)
        if (i >= 0 && i < 3) on[size_t(i)] = true;
    const std::string message = applyAutosaveSelection(world(), on);
    // An empty message means there is nothing to tell, and no box appears.
    if (!message.empty()) showMessageBox("Změna nastavení autosave", message, "OK");
}

void runCareerOverview() {
    runHistoryForm<Tkarf>([](Tkarf&) {});
}

}  // namespace kvr
