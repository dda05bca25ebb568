/*
 * Shows the list built by seasonProgramme and acts on clicks in it. formShow sets the heading, the
 * icon and the filter once, then showProgramme builds the grid, and does so again on each change
 * of filter. The filter toggle lives in content_ and the grid and its pager in listControls_, so
 * the list can be replaced while the toggle stays. dayClick lets clickProgrammeRow decide what a
 * row leads to and opens the match details or the competition viewer.
 */
#include "competitions/screens/programme_screen.h"

#include "competitions/registry.h"
#include "competitions/screens/competition_viewer.h"
#include "competitions/viewer_layout.h"
#include "match/screens/match_screen.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "ui/pictures/picture_loaders.h"
#include "world/world_state.h"

namespace kvr {

namespace {

using Kind = ControlRow::Kind;

constexpr ControlRow kControls[] = {
    {"heading", Kind::stretchedImage, {0, 0, 1280, 70}, 0, false, ""},
    {"titleLbl", Kind::label, {90, 26, 0, 0}, 20, true, ""},
    {"iconImg", Kind::image, {30, 14, 50, 50}, 0, false, ""},
    {"noMatchesLbl",
     Kind::label,
     {30, 90, 0, 0},
     15,
     false,
     "Klub se zatím nezúčastnil žádných sledovaných soutěží"},
    {"zpetBtn", Kind::button, {1040, 654, 200, 38}, 16, true, "ZPĚT"},
};

// One width for each of the seven cells seasonProgramme puts in a row: competition picture,
// competition, round, crest, opponent, venue and score. They add up to 944, so from x 30 the grid
// ends at 974, left of the buttons at 1040.
const std::vector<int> kWidths{34, 280, 230, 30, 230, 80, 60};

}  // namespace

TprogramF::TprogramF(QWidget* parent) : TCompetitionForm(parent, "programF", kControls) {
    onClick("zpetBtn", [this] { goBack(); });
    get<QWidget>("noMatchesLbl")->hide();
    loadIcon(get<TImage>("heading"), "panel");
}

// request must be filled before this runs. The programme is worked out here for the heading and
// filter, and again in showProgramme for the rows.
void TprogramF::formShow() {
    World& w = world();
    setBackground("program");
    filter_ = programmeOpeningFilter(w, request);
    programme_ = seasonProgramme(w, request, filter_);
    const SeasonProgramme& p = programme_;
    get<TSmoothLabel>("titleLbl")->setCaption(QString::fromStdString(p.title).toUpper());
    auto* icon = get<TImage>("iconImg");
    // Three sources for the picture: a named icon for the user's own team, a folder and name when
    // there is no subfolder (national teams), and otherwise a crest from the country's subfolder.
    if (!p.icon.empty())
        loadIcon(icon, p.icon);
    else if (p.crestSubfolder.empty())
        loadFolderPngImage(icon, p.crestFolder, p.crestName);
    else
        loadCrestImage(icon, p.crestFolder, p.crestSubfolder, p.crestName);
    if (p.filterVisible) {
        auto* back = get<QWidget>("zpetBtn");
        // Item 0 is the full calendar and item 1 the match days, the same numbers seasonProgramme
        // takes as its filter. The callback may redraw directly because showProgramme doesn't free
        // this toggle.
        programFilter =
            makeToggle(this, "programFilter", QRect(1040, back->y() - 50, 200, 25), {"Kompletní", "Můj tým"},
                       filter_, [this](int item) { showProgramme(item); });
        content_.add(programFilter);
    }
    showProgramme(filter_);
}

// Frees the old list first and clears both pointers, so programPager stays null when the rows fit
// on one page. filter_ is kept because dayClick needs the filter the visible rows were made with.
void TprogramF::showProgramme(int filter) {
    listControls_.freeAll();
    programGrid = nullptr;
    programPager = nullptr;
    filter_ = filter;
    programme_ = seasonProgramme(world(), request, filter);
    const SeasonProgramme& p = programme_;
    std::vector<std::vector<std::string>> rows;
    for (const SeasonProgrammeRow& r : p.rows) rows.push_back(r.cells);
    // The 20 rows to a page must agree with the 20 used in seasonProgramme, which makes the page
    // captions and picks the opening page.
    ListGridSpec spec{"programGrid", {30, 90}, kWidths, {}, 28, -14, 20, 0};
    // The texts are left-aligned and just the last column, the score, is centred.
    spec.alignments.assign(kWidths.size(), CellAlign::left);
    spec.alignments.back() = CellAlign::centre;
    programGrid = makeListGrid(this, spec, rows);
    programGrid->highlightRow = p.highlightRow;
    programGrid->setClickCallback([this](int row) { guarded([&] { dayClick(row); }); });
    listControls_.add(programGrid);
    if (!p.pageCaptions.empty()) {
        programPager = makeGridPager(this, "programPager", QRect(30, 660, programGrid->width(), 25),
                                     p.pageCaptions, programGrid, p.page);
        listControls_.add(programPager);
    }
    programGrid->prerenderCells();
    programGrid->setVisible(p.gridVisible && !p.rows.empty());
    get<QWidget>("noMatchesLbl")->setVisible(p.noMatches);
}

// A row number has meaning only together with filter_: row 5 of the full calendar is usually
// another day than row 5 of the match days.
void TprogramF::dayClick(int row) {
    World& w = world();
    const ProgrammeClick click = clickProgrammeRow(w, request, filter_, row, competitionViewerOpen());
    switch (click.kind) {
        case ProgrammeClick::details: {
            TCup* cup = cupByCode(w, click.code);
            const TMatchArray* list = cup ? stageRound(*cup, click.stage, click.round) : nullptr;
            // The competition, the round and the match index are each checked before use; if one
            // is missing, the click does nothing.
            if (!list || click.matchIndex < 0 || size_t(click.matchIndex) >= list->size()) return;
            const Tzps match = (*list)[size_t(click.matchIndex)];
            runMatchDetails(cup, click.dayStage, match);
            break;
        }
        case ProgrammeClick::viewer: {
            TCup* cup = cupByCode(w, click.code);
            if (!cup) return;
            ViewerRequest viewer;
            // Asks the viewer to open at the stage and round given here.
            viewer.useGivenRound = true;
            viewer.stage = click.stage;
            viewer.round = click.round;
            viewer.fromProgramme = true;
            runCompetitionViewer(*cup, viewer);
            // The viewer may have changed watch marks and the table's link; the list is read anew.
            showProgramme(filter_);
            break;
        }
        case ProgrammeClick::none:
            break;
    }
}

// The request is filled in the callback, so that it is in place when formShow reads it.
void runProgrammeScreen(int32_t teamId, const std::string& countryCode, bool clubCompetitionsOnly) {
    runCompetitionForm<TprogramF>([&](TprogramF& f) {
        f.request.teamId = teamId;
        f.request.countryCode = countryCode;
        f.request.clubCompetitionsOnly = clubCompetitionsOnly;
    });
}

}  // namespace kvr
