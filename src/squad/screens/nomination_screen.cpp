/*
 * Shows four candidate pools of the current league's country side by side and lets rows be swapped
 * by dragging within a pool. The first showing builds one grid per pool from a team made out of
 * that pool. A drag comes back through the grid's callback to swapRows, which passes the world's
 * pool and the displayed team to swapCandidates together, so that both keep the same row order.
 */
#include "squad/screens/nomination_screen.h"

#include "squad/nomination.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/smooth_label.h"
#include "ui/frame/app_errors.h"
#include "ui/pictures/picture_cache.h"
#include "ui/pictures/picture_loaders.h"
#include "ui/squad/team_grid.h"
#include "world/lookups.h"

namespace kvr {

namespace {

using Kind = ControlRow::Kind;

constexpr ControlRow kControls[] = {
    {"znaki", Kind::stretchedImage, {30, 14, 50, 50}, 0, false, ""},
    {"tyml", Kind::label, {92, 14, 0, 0}, -27, true, "REPREZENTAČNÍ NOMINACE"},
    {"flagImg", Kind::stretchedImage, {92, 52, 21, 14}, 0, false, ""},
    {"countryLbl", Kind::label, {118, 49, 0, 0}, -14, false, ""},
    {"utocniciLbl", Kind::label, {30, 80, 0, 0}, -15, true, "Útočníci"},
    {"zaloznciLbl", Kind::label, {350, 80, 0, 0}, -15, true, "Záložníci"},
    {"obranciLbl", Kind::label, {670, 80, 0, 0}, -15, true, "Obránci"},
    {"brankariLbl", Kind::label, {990, 80, 0, 0}, -15, true, "Brankáři"},
    {"zpetBtn", Kind::button, {1048, 666, 200, 38}, 0, false, "ZPĚT"},
};
// Indexed by pool, so the columns run from right to left: goalkeepers (0) stand at 990 and
// forwards (3) at 30, under the headings in kControls.
constexpr int kGridLeft[4] = {990, 670, 350, 30};

}  // namespace

TnominationF::TnominationF(QWidget* parent) : THistoryForm(parent, "nominationF") {
    buildFixed(kControls);
    onClick("zpetBtn", [this] { goBack(); });
}

void TnominationF::showEvent(QShowEvent* e) {
    THistoryForm::showEvent(e);
    // Qt sends a show event each time the form appears, but the grids must be made once. The flag
    // is set before the work, so a build that throws is not tried again.
    if (filled_) return;
    filled_ = true;
    try {
        World& w = world();
        setBackground("nominace");
        const std::string code = w.currentLeague.country.str();
        country_ = countryIndex(code);
        get<TImage>("flagImg")->setPicture(getCountryFlagByCode(code, 14));
        if (auto* l = get<TSmoothLabel>("countryLbl"))
            l->setCaption(QString::fromStdString(nationalityName(code, false)));
        loadFolderPngImage(get<TImage>("znaki"), "asoc50", code);
        // Without a known country there are no pools: the heading stays and no grid is made.
        if (country_ < 0) return;
        Tcountry& country = w.countries[size_t(country_)];
        for (int pool = 0; pool < 4; ++pool) {
            poolTeams[size_t(pool)] = poolTeam(candidatePool(country, pool));
            auto* grid = new TTeamGrid(this);
            grid->setObjectName(QString("poolGrid%1").arg(pool));
            grid->setViewType(5);
            grid->move(kGridLeft[pool], 104);
            grid->setTeam(poolTeams[size_t(pool)]);
            grid->setBackground(pozadi->picture(), pozadi->pos());
            grid->enableDrag();
            // The callback carries its pool number, because the grid reports only the two rows.
            grid->setSwapCallback([this, pool](int a, int b) { swapRows(pool, a, b); });
            grid->prerenderCells();
            grid->show();
            grids[size_t(pool)] = grid;
            dynamic_.add(grid);
        }
    } catch (...) {
        appExceptionFromCurrent();
    }
}

// The indexes are checked again before the world is touched. A refused swap leaves the grid as it
// was.
void TnominationF::swapRows(int pool, int a, int b) {
    if (country_ < 0 || pool < 0 || pool > 3) return;
    World& w = world();
    if (size_t(country_) >= w.countries.size()) return;
    if (!swapCandidates(candidatePool(w.countries[size_t(country_)], pool), poolTeams[size_t(pool)], a, b))
        return;
    TTeamGrid* grid = grids[size_t(pool)];
    // The grid gets the reordered team again, and its cached cells are dropped, or the old rows
    // could still be drawn.
    grid->setTeam(poolTeams[size_t(pool)]);
    grid->clearCellCache();
    grid->update();
}

// The array only points at grids registered in dynamic_, so it is emptied here without deleting
// them.
void TnominationF::closing() {
    grids = {};
}

void runNominationScreen() {
    runHistoryForm<TnominationF>([](TnominationF&) {});
}

}  // namespace kvr
