/*
 * Shows one season's squad beside its arrivals and departures. The constructor builds the controls
 * that last as long as the screen, while fillSeason rebuilds the grids and page toggles for the
 * chosen season and registers them in dynamic_, which the next fill empties first. The opener sets
 * shownSeason before the screen appears; showEvent fills from it, and the two step buttons refill
 * with the neighbouring index. addList relies on fillSeason having clamped shownSeason.
 */
#include "newgame/screens/season_trades_screen.h"

#include "newgame/career_history.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "ui/frame/app_errors.h"
#include "ui/pictures/picture_cache.h"
#include "ui/squad/team_grid.h"
#include "world/lookups.h"

namespace kvr {

namespace {

using Kind = ControlRow::Kind;

// The two "no trades" messages stand at y 116 and 396, the same tops fillSeason gives the grids,
// because either the message or the grid is shown there. Move them together.
constexpr ControlRow kControls[] = {
    {"prichodyTitle", Kind::label, {710, 90, 0, 0}, -15, true, "PŘÍCHODY"},
    {"noPrichody", Kind::label, {710, 116, 0, 0}, -14, false, "Žádné příchody v této sezóně"},
    {"odchodyTitle", Kind::label, {710, 370, 0, 0}, -15, true, "ODCHODY"},
    {"noOdchody", Kind::label, {710, 396, 0, 0}, -14, false, "Žádné odchody v této sezóně"},
    {"prevBtn", Kind::button, {840, 20, 200, 38}, 0, false, "Předchozí"},
    {"nextBtn", Kind::button, {1056, 20, 200, 38}, 0, false, "Další"},
    {"zpetb", Kind::button, {1056, 660, 200, 38}, 0, false, "zpět"},
};

}  // namespace

TkarObchodyF::TkarObchodyF(QWidget* parent) : THistoryForm(parent, "karObchodyF") {
    buildFixed(seasonHeaderControls());
    buildFixed(kControls);
    onClick("zpetb", [this] { goBack(); });
    onClick("prevBtn", [this] { fillSeason(shownSeason - 1); });
    onClick("nextBtn", [this] { fillSeason(shownSeason + 1); });
}

void TkarObchodyF::showEvent(QShowEvent* e) {
    THistoryForm::showEvent(e);
    // Exceptions must not pass out through Qt's event dispatch, so they are caught and reported
    // here.
    try {
        fillSeason(shownSeason);
    } catch (...) {
        appExceptionFromCurrent();
    }
}

void TkarObchodyF::fillSeason(int32_t season) {
    // squad_ is registered in dynamic_, so the pointer is cleared along with it. It stays null for
    // a national-team season.
    dynamic_.freeAll();
    squad_ = nullptr;
    const World& w = world();
    // The step buttons pass shownSeason - 1 or + 1 unchecked and rely on this clamp. With no
    // seasons stored no index is valid, hence the size check after it.
    shownSeason = clampSeasonIndex(w, season);
    if (size_t(shownSeason) >= w.seasons.size()) return;
    const Tsezona& s = w.seasons[size_t(shownSeason)];
    setBackground("kariera_" + std::to_string(s.rating) + "_team");
    for (TSmoothLabel* l : findChildren<TSmoothLabel*>()) l->invalidateCache();
    get<QWidget>("prevBtn")->setVisible(shownSeason > 0);
    // With seasonIndex 3 and three stored seasons the limit is min(3, 2) = 2, so the button shows
    // for indexes 0 and 1.
    get<QWidget>("nextBtn")->setVisible(shownSeason <
                                        std::min<int32_t>(w.seasonIndex, int32_t(w.seasons.size()) - 1));
    get<TSmoothLabel>("sezLbl")->setCaption(std::to_string(shownSeason + 1) + ".");
    get<TSmoothLabel>("teamLbl")->setCaption(historyTeamName(w, s.teamId));
    const Tliga* league = seasonLeague(w, s);
    const std::string country = league ? league->country.str() : std::string();
    get<TSmoothLabel>("leagueLbl")->setCaption(league ? league->name.str() : std::string());
    get<TImage>("flagImg")->setPicture(getCountryFlagByCode(country, 14));
    const bool national = isNationalTeamSeason(w, s);
    for (const char* name : {"prichodyTitle", "noPrichody", "odchodyTitle", "noOdchody"})
        get<QWidget>(name)->setVisible(!national);
    // A national season ends here with its header filled and both trade titles hidden; no grid is
    // created.
    if (national) {
        get<TImage>("logoImg")->setPicture(getCountryFlagByCode(country, 24));
        return;
    }
    get<TImage>("logoImg")->setPicture(getTeamCrest(s.teamId, 50));
    addList("arrivalsGrid", 116, true, "noPrichody");
    addList("departuresGrid", 396, false, "noOdchody");
    squad_ = new TTeamGrid(this);
    squad_->setObjectName("squadGrid");
    squad_->staticView = true;
    squad_->hoverEnabled = false;
    squad_->setViewType(6);
    squad_->setTeam(seasonSquad(w, s));
    squad_->move(20, 84);
    squad_->setBackground(pozadi->picture(), QPoint(0, 0));
    squad_->prerenderCells();
    squad_->show();
    dynamic_.add(squad_);
}

void TkarObchodyF::addList(const char* name, int top, bool arrivals, const char* emptyLabel) {
    const World& w = world();
    const Tsezona& s = w.seasons[size_t(shownSeason)];
    const TradeList list = tradeList(w, arrivals ? s.arrivals : s.departures, arrivals);
    get<QWidget>(emptyLabel)->setVisible(list.rows.empty());
    if (list.rows.empty()) return;
    TMyGrid* grid =
        makeHistoryGrid(this, name, {710, top}, kTradeColumns, list.rows, 24, -13, list.rowsPerPage);
    grid->setColAlignment(3, TAlignment::RightJustify);
    dynamic_.add(grid);
    // Nine steps of 24 plus 2 put the toggle at y 334 for arrivals, ending at 358 above the
    // departures title at 370, and at y 614 for departures, ending above the back button.
    if (!list.pageCaptions.empty()) {
        TToggle* pages =
            makePageToggle(this, arrivals ? "arrivalsPages" : "departuresPages",
                           QRect(710, top + 24 * 9 + 2, grid->width(), 24), list.pageCaptions, grid, 0);
        dynamic_.add(pages);
    }
    grid->prerenderCells();
    grid->show();
}

void runSeasonTrades(int32_t season) {
    runHistoryForm<TkarObchodyF>(
        [season](TkarObchodyF& f) { f.shownSeason = clampSeasonIndex(world(), season); });
}

}  // namespace kvr
