/*
 * Shows a country list on the right and the league tables of one country, a page at a time, on the
 * left. A click in the list goes through showCountryPage to showLeagueTables, which frees the
 * previous page's controls and builds new ones from finalTablesPage. The league pager and an
 * accepted offer do not redraw directly: they post events that customEvent handles once the click
 * has returned. shownIndex_ and page_ remember what is on display, and chosenClub_ feeds every
 * recalculation. runFinalTables runs the form modally and hands chosenClub_ back to its caller.
 */
#include "competitions/screens/final_tables_screen.h"

#include <QCoreApplication>
#include <algorithm>

#include "squad/team_screen_rules.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "ui/pictures/picture_loaders.h"
#include "world/lookups.h"
#include "world/world_state.h"

namespace kvr {

namespace {

using Kind = ControlRow::Kind;

// The page drawn again once the team screen of an approached club has closed.
constexpr QEvent::Type kRefreshEvent = QEvent::User;
// A league page chosen on the pager, drawn outside the pager's own click.
constexpr QEvent::Type kLeaguePageEvent = QEvent::Type(QEvent::User + 1);

// Carries the chosen page number through the event queue, because showLeagueTables frees the very
// pager whose click reports the choice.
struct LeaguePageEvent : QEvent {
    explicit LeaguePageEvent(int p) : QEvent(kLeaguePageEvent), page(p) {}
    int page;
};

// The four grid columns add up to 300 pixels, so a step of 330 leaves a gap of 30. The league in
// column 2 spans x 690 to 990 and stays clear of the country list at 1040.
constexpr int kLeagueTop = 120;
constexpr int kColumnStep = 330;
constexpr int kCountriesPerPage = 20;

constexpr ControlRow kControls[] = {
    {"heading", Kind::stretchedImage, {0, 0, 1280, 70}, 0, false, ""},
    {"logoImg", Kind::image, {30, 14, 50, 50}, 0, false, ""},
    {"titleLbl", Kind::label, {94, 26, 0, 0}, 20, true, ""},
    {"levelImg", Kind::image, {30, 86, 25, 25}, 0, false, ""},
    {"leagueNameLbl", Kind::label, {62, 88, 0, 0}, 14, true, ""},
    {"imgZajem", Kind::image, {1040, 622, 20, 20}, 0, false, ""},
    {"txtZajem", Kind::label, {1066, 622, 0, 0}, 12, true, "Trenérská výzva"},
    {"pokrb", Kind::button, {1040, 660, 200, 38}, 16, true, "POKRAČOVAT"},
};

}  // namespace

Ttabulkyf::Ttabulkyf(QWidget* parent) : TCompetitionForm(parent, "tabulkyf", kControls) {
    onClick("pokrb", [this] { pokrbClick(); });
    loadIcon(get<TImage>("heading"), "panel");
    // Templates of the league headings' place and font.
    get<QWidget>("levelImg")->hide();
    get<QWidget>("leagueNameLbl")->hide();
}

// The grids share one object name, so they are found by it and then sorted by x. Since x is 30
// plus 330 per column, the result follows the column order whatever order the grids were created
// in.
std::vector<TMyGrid*> Ttabulkyf::leagueGrids() const {
    std::vector<TMyGrid*> grids;
    for (TMyGrid* g : findChildren<TMyGrid*>("leagueGrid", Qt::FindDirectChildrenOnly))
        if (g->isVisible()) grids.push_back(g);
    std::sort(grids.begin(), grids.end(), [](TMyGrid* a, TMyGrid* b) { return a->x() < b->x(); });
    return grids;
}

// countries_ has to be filled before fillCountryGrid, which makes its rows from it, and before
// showCountryPage, which indexes it.
void Ttabulkyf::formShow() {
    World& w = world();
    setBackground("tabulky");
    loadIcon(get<TImage>("imgZajem"), "offer");
    const bool challenge = coachingChallengeAllowed(w);
    get<QWidget>("imgZajem")->setVisible(challenge);
    get<QWidget>("txtZajem")->setVisible(challenge);
    countries_ = finalTablesCountries(w, interestedClubs, chosenClub_);
    fillCountryGrid();
    // The user's league's country opens.
    int index = 0;
    // If the user's country is not in the list, index stays 0 and the first country opens.
    const int32_t userCountry = countryIndex(w.currentLeague.country.str());
    for (size_t i = 0; i < countries_.size(); ++i)
        if (countries_[i].country == userCountry) index = int(i);
    if (countryPager) {
        countryPager->clearSelection();
        countryPager->selectItem(index / kCountriesPerPage);
    }
    // The list page is set apart from the pager because there is no pager when the list fits on
    // one page. Country 45 lies on page 45 / 20 = 2, counted from 0.
    countryGrid->setPage(index / kCountriesPerPage);
    showCountryPage(index);
}

// Rebuilds the list and its pager from countries_. Both pointers are cleared after the old
// controls are freed, so countryPager stays null when one page is enough, and callers test it
// before use.
void Ttabulkyf::fillCountryGrid() {
    if (countryGrid) content_.freeAll();
    countryGrid = nullptr;
    countryPager = nullptr;
    std::vector<std::vector<std::string>> rows;
    for (const FinalTablesCountry& c : countries_) rows.push_back(c.cells);
    ListGridSpec spec{"countryGrid", {1040, 90}, {30, 150, 20}, {}, 24, -14, kCountriesPerPage, 0};
    countryGrid = makeListGrid(this, spec, rows);
    countryGrid->rowLines = false;
    // The row is used directly as an index into countries_, so rows and countries must keep the
    // same order. The redraw can run inside the click because it frees the league controls, not
    // this grid.
    countryGrid->setClickCallback([this](int row) { guarded([&] { showCountryPage(row); }); });
    content_.add(countryGrid);
    // Rounds up: 45 countries give (45 + 19) / 20 = 3 pages, 40 give 2.
    const int pages = (int(rows.size()) + kCountriesPerPage - 1) / kCountriesPerPage;
    if (pages > 1) {
        std::vector<std::string> captions;
        for (int i = 1; i <= pages; ++i) captions.push_back(std::to_string(i));
        countryPager =
            makeGridPager(this, "countryPager", QRect(1040, 580, 200, 24), captions, countryGrid, 0);
        content_.add(countryPager);
    }
    countryGrid->prerenderCells();
    countryGrid->show();
}

// Picks the opening page for a newly chosen country; showLeagueTables is called directly when a
// particular page must be kept.
void Ttabulkyf::showCountryPage(int index) {
    if (index < 0 || size_t(index) >= countries_.size()) return;
    showLeagueTables(index, finalTablesOpeningPage(world(), countries_[size_t(index)].country));
}

// A bad index returns before anything is freed, so the page on display stays as it is.
void Ttabulkyf::showLeagueTables(int index, int page) {
    if (index < 0 || size_t(index) >= countries_.size()) return;
    const World& w = world();
    shownIndex_ = index;
    pageControls_.freeAll();
    // Stays null when the new page has no captions; the old toggle went with pageControls_.
    leaguePager = nullptr;
    page_ = finalTablesPage(w, countries_[size_t(index)].country, page, interestedClubs, chosenClub_);
    get<TSmoothLabel>("titleLbl")->setCaption(QString::fromStdString(page_.title));
    loadFolderPngImage(get<TImage>("logoImg"), "asoc50", page_.countryCode);

    if (!page_.pagerCaptions.empty()) {
        // The right edge stays at x 1000 as captions are added: three captions make the pager 270
        // wide, starting at 730.
        const int width = 90 * int(page_.pagerCaptions.size());
        leaguePager = makeToggle(
            this, "leaguePager", QRect(1000 - width, 24, width, 25), page_.pagerCaptions, page_.page,
            [this](int item) { QCoreApplication::postEvent(this, new LeaguePageEvent(item)); });
        pageControls_.add(leaguePager);
    }
    // The hidden templates supply position and font, and each league is shifted by its column. In
    // column 1 the icon moves from x 30 to 360 and the name from 62 to 392.
    const QWidget* levelTemplate = get<QWidget>("levelImg");
    const auto* nameTemplate = get<TSmoothLabel>("leagueNameLbl");
    for (const FinalTablesLeague& league : page_.leagues) {
        const int dx = kColumnStep * league.column;
        TImage* level = makeImage(this, levelTemplate->geometry().translated(dx, 0), true);
        loadIcon(level, league.levelIcon);
        pageControls_.add(level);
        TSmoothLabel* name = makeSmoothLabel(this, nameTemplate->pos() + QPoint(dx, 0), nameTemplate->font(),
                                             QString::fromStdString(league.name));
        pageControls_.add(name);
        ListGridSpec spec{
            "leagueGrid", {levelTemplate->x() + dx, kLeagueTop}, {26, 30, 200, 44}, {}, 24, -14, 0, 0};
        TMyGrid* grid = makeListGrid(this, spec, league.rows);
        grid->rowLines = false;
        grid->tag = league.league;
        // Copied for the callback because league refers into page_, which is replaced when another
        // page is drawn.
        const int32_t leagueIndex = league.league;
        grid->setClickCallback(
            [this, leagueIndex](int row) { guarded([&] { clickTeam(row, leagueIndex); }); });
        grid->prerenderCells();
        grid->show();
        pageControls_.add(grid);
    }
}

// Any listed club can be opened, but an offer counts just for a club in interestedClubs and while
// none has been chosen. The first accepted offer is therefore final for this form.
void Ttabulkyf::clickTeam(int row, int32_t league) {
    World& w = world();
    const int32_t club = finalTablesClub(w, league, row);
    if (club <= 0 || size_t(club) >= w.teamKeys.size()) return;
    TeamScreenRequest request;
    request.offerMode = true;
    request.interestMode = true;
    request.interestAllowed = chosenClub_ == 0 && std::find(interestedClubs.begin(), interestedClubs.end(),
                                                            club) != interestedClubs.end();
    const bool offered = openTeamScreen(w, w.teamKeys[size_t(club)].str(), request);
    // The answer is ignored for a club that was opened without the right to offer, so chosenClub_
    // can't be set by it.
    if (!offered || !request.interestAllowed) return;
    chosenClub_ = club;
    get<QWidget>("imgZajem")->hide();
    get<QWidget>("txtZajem")->hide();
    // Posted, not called, because the refresh frees the grid whose click is still being handled.
    QCoreApplication::postEvent(this, new QEvent(kRefreshEvent));
}

void Ttabulkyf::customEvent(QEvent* e) {
    if (e->type() == kRefreshEvent) {
        guarded([this] {
            // The position is saved first, since fillCountryGrid replaces the grid and
            // showLeagueTables replaces page_. The user thus returns to the same country, league
            // page and list page, with the data worked out anew for chosenClub_.
            const int index = shownIndex_;
            const int page = page_.page;
            const int countryPage = countryGrid ? countryGrid->page : 0;
            countries_ = finalTablesCountries(world(), interestedClubs, chosenClub_);
            fillCountryGrid();
            if (countryPager) {
                countryPager->clearSelection();
                countryPager->selectItem(countryPage);
            }
            countryGrid->setPage(countryPage);
            showLeagueTables(index, page);
        });
        return;
    }
    if (e->type() == kLeaguePageEvent) {
        // The cast relies on kLeaguePageEvent being used by LeaguePageEvent alone; a new event
        // needs a type number of its own.
        const int page = static_cast<LeaguePageEvent*>(e)->page;
        guarded([this, page] { showLeagueTables(shownIndex_, page); });
        return;
    }
    TCompetitionForm::customEvent(e);
}

void Ttabulkyf::pokrbClick() {
    goBack();
}

// interestedClubs must be set before showModal, because formShow reads it.
int32_t runFinalTables(const std::vector<int32_t>& interestedClubs) {
    int32_t chosen = 0;
    QWidget* parent = forms().MasterForm ? forms().MasterForm->contentPanel() : nullptr;
    // The QPointer turns null if the form is destroyed while it is shown. The answer then stays 0
    // and the delete does nothing.
    QPointer<Ttabulkyf> form = new Ttabulkyf(parent);
    form->interestedClubs = interestedClubs;
    showModal(form);
    if (form) chosen = form->chosenClub();
    delete form;
    return chosen;
}

}  // namespace kvr
