/*
 * Shows one competition at a time: its header, a stage with its rounds on the left, and group
 * tables or qualified teams on the right, or a statistics view in place of both. Control runs
 * downwards from formShow through showCompetition and showStageAt to showRound, each level freeing
 * and rebuilding what lies below it. Run-time controls therefore sit in separate registries by
 * lifetime: buttons for the whole run, the selector per competition, content_ per stage or
 * statistics view, and roundControls_ per round. The grid and toggle pointers are cleared whenever
 * their registry is freed. Clicks on teams and statistics rows open the team screen.
 */
#include "competitions/screens/competition_viewer.h"

#include <algorithm>

#include "competitions/screens/coefficient_screens.h"
#include "match/screens/match_screen.h"
#include "squad/team_screen_rules.h"
#include "ui/controls/fonts.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/rounded_corners.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "ui/pictures/picture_cache.h"
#include "ui/pictures/picture_loaders.h"
#include "ui/squad/team_formation.h"
#include "world/ui_port.h"
#include "world/world_state.h"

namespace kvr {

namespace {

using Kind = ControlRow::Kind;

// Set by formShow and cleared by closing, or by the destructor when the form goes while still
// visible.
bool viewerOpen = false;

// Must match the numbered bonus and price rows in kControls, since the names are built from 1 up
// to this count.
constexpr int kPrizeLines = 7;
// The right edge the prize amounts are aligned to, 1255: an amount 100 pixels wide is placed at
// 1155.
constexpr int kPriceRight = 1127 + 128;
// Where the left side's content (a round, a list, the board, a message) and the entered teams'
// list begin; their captions stand right above.
constexpr int kContentTop = 170;
constexpr int kQualifiedTop = 120;

constexpr ControlRow kControls[] = {
    {"logoImg", Kind::image, {30, 14, 50, 50}, 0, false, ""},
    {"titleLbl", Kind::label, {94, 18, 0, 0}, 20, true, ""},
    {"flagImg", Kind::image, {94, 45, 22, 14}, 0, false, ""},
    {"countryLbl", Kind::label, {121, 45, 0, 0}, 14, false, ""},
    {"stageLbl", Kind::label, {26, 140, 0, 0}, 20, true, ""},
    {"noMatchesLbl", Kind::label, {26, kContentTop, 0, 0}, 15, false, "Kolo ještě nebylo rozlosováno"},
    {"teamsTitleLbl", Kind::label, {626, 90, 0, 0}, 20, true, "Kvalifikované týmy"},
    {"noQualsLbl", Kind::label, {626, kQualifiedTop, 0, 0}, 15, false, "Žádný tým se zatím nekvalifikoval"},
    {"bonus1Lbl", Kind::label, {1045, 73, 0, 0}, 13, false, ""},
    {"bonus2Lbl", Kind::label, {1045, 103, 0, 0}, 13, false, ""},
    {"bonus3Lbl", Kind::label, {1045, 133, 0, 0}, 13, false, ""},
    {"bonus4Lbl", Kind::label, {1045, 163, 0, 0}, 13, false, ""},
    {"bonus5Lbl", Kind::label, {1045, 193, 0, 0}, 13, false, ""},
    {"bonus6Lbl", Kind::label, {1045, 223, 0, 0}, 13, false, ""},
    {"bonus7Lbl", Kind::label, {1045, 253, 0, 0}, 13, false, ""},
    {"price1Lbl", Kind::label, {1127, 73, 0, 0}, 13, true, ""},
    {"price2Lbl", Kind::label, {1127, 103, 0, 0}, 13, true, ""},
    {"price3Lbl", Kind::label, {1127, 133, 0, 0}, 13, true, ""},
    {"price4Lbl", Kind::label, {1127, 163, 0, 0}, 13, true, ""},
    {"price5Lbl", Kind::label, {1127, 193, 0, 0}, 13, true, ""},
    {"price6Lbl", Kind::label, {1127, 223, 0, 0}, 13, true, ""},
    {"price7Lbl", Kind::label, {1127, 253, 0, 0}, 13, true, ""},
    {"zpetBtn", Kind::button, {1050, 660, 200, 38}, 16, true, "ZPĚT"},
};

// Builds the name of a numbered row of kControls: "bonus" and 3 give "bonus3Lbl". The callers
// dereference the lookup unchecked, so the number must stay within 1 to kPrizeLines.
std::string lineName(const char* kind, int n) {
    return std::string(kind) + std::to_string(n) + "Lbl";
}

TAlignment alignmentOf(CellAlign a) {
    switch (a) {
        case CellAlign::right:
            return TAlignment::RightJustify;
        case CellAlign::centre:
            return TAlignment::Center;
        default:
            return TAlignment::LeftJustify;
    }
}

}  // namespace

bool competitionViewerOpen() {
    return viewerOpen;
}

// Labels whose content depends on the competition or stage start hidden, and the show methods
// reveal them once they have something to say. The base constructor has already made the controls,
// so the lookups by name find them here.
TcupVisualF::TcupVisualF(QWidget* parent) : TCompetitionForm(parent, "cupVisualF", kControls) {
    onClick("zpetBtn", [this] { goBack(); });
    for (const char* name :
         {"flagImg", "countryLbl", "stageLbl", "noMatchesLbl", "teamsTitleLbl", "noQualsLbl"})
        get<QWidget>(name)->hide();
    for (int n = 1; n <= kPrizeLines; ++n) {
        get<QWidget>(lineName("bonus", n).c_str())->hide();
        get<QWidget>(lineName("price", n).c_str())->hide();
    }
}

TcupVisualF::~TcupVisualF() {
    // An accepted close clears the flag in closing. A form deleted while still visible has not
    // gone through that, and the flag would otherwise stay set.
    if (isVisible()) viewerOpen = false;
}

void TcupVisualF::formShow() {
    viewerOpen = true;
    // Copied from the request because the given round applies only to the first competition shown;
    // showCompetition and a competition click clear the copy and leave the request as it was.
    useGiven_ = request.useGivenRound;
    // Without a competition the screen stays empty, but it can still be left, and closing then
    // clears the open flag as usual.
    if (!cup) return;
    buildButtons();
    showCompetition();
}

void TcupVisualF::closing() {
    viewerOpen = false;
    // Only this class's own registries are freed here; the base class frees content_ right after
    // this call.
    roundControls_.freeAll();
    selectorControls_.freeAll();
    buttonControls_.freeAll();
}

// Makes one button per competition and keeps cupButtons in step with buttons_.competitions, so the
// same index names the description and its control. cupBtnClick relies on that.
void TcupVisualF::buildButtons() {
    buttons_ = viewerButtons(world(), *cup, request.fromProgramme);
    for (size_t i = 0; i < buttons_.competitions.size(); ++i) {
        const CompetitionButton& b = buttons_.competitions[i];
        TMenuButton* button =
            makeMenuButton(this, QRect(b.left, b.top, b.width, b.height), QString::fromStdString(b.caption),
                           [this, i] { guarded([&] { cupBtnClick(i); }); });
        button->setObjectName("cupBtn");
        button->setFont(tahoma(-pointsToPixels(16), true));
        button->setCursor(Qt::PointingHandCursor);
        if (b.selected) button->select();
        buttonControls_.add(button);
        cupButtons.push_back(button);
    }
    auto* back = get<QWidget>("zpetBtn");
    // Only the left edge and width follow the competition buttons; top and height stay those of
    // the fixed control.
    back->setGeometry(buttons_.backLeft, back->y(), buttons_.backWidth, back->height());
    if (buttons_.coefficients) {
        // Sits 10 pixels above the back button: with the table's top of 660 and height of 38 it
        // starts at 612 and ends at 650.
        coefBtn = makeMenuButton(
            this, QRect(buttons_.backLeft, back->y() - back->height() - 10, buttons_.backWidth, 38),
            QString::fromUtf8("UEFA KOEFICIENTY"), [this] { guarded([this] { coefBtnClick(); }); });
        coefBtn->setObjectName("coefBtn");
        coefBtn->setFont(tahoma(-pointsToPixels(16), true));
        coefBtn->setCursor(Qt::PointingHandCursor);
        buttonControls_.add(coefBtn);
    }
}

void TcupVisualF::cupBtnClick(size_t index) {
    // The buttons stay as the viewer made them; a click only moves the selection. The competition is
    // looked up afresh: one may have gone meanwhile.
    if (index >= buttons_.competitions.size() || index >= cupButtons.size()) return;
    CompetitionButton& clicked = buttons_.competitions[index];
    if (clicked.selected) return;
    TCup* next = competitionOfButton(world(), *cup, clicked);
    // Returning before any change leaves the old competition shown and its button selected.
    if (!next) return;
    // The selection is held twice, in buttons_ and in the button itself. Both must change
    // together, because the test above reads only the flag in buttons_.
    for (size_t i = 0; i < buttons_.competitions.size(); ++i) {
        if (!buttons_.competitions[i].selected) continue;
        buttons_.competitions[i].selected = false;
        cupButtons[i]->deselect();
    }
    clicked.selected = true;
    cupButtons[index]->select();
    cup = next;
    // The given round belonged to the competition the viewer was opened on; the new one starts
    // where viewerStart puts it by default.
    useGiven_ = false;
    showCompetition();
}

void TcupVisualF::coefBtnClick() {
    runCountryCoefficients();
}

// Fills the header for the current cup, makes a new statistics selector and then shows the
// starting stage. It runs at the first show and after each change of competition.
void TcupVisualF::showCompetition() {
    const World& w = world();
    const ViewerHeader h = viewerHeader(w, *cup);
    auto* logoImg = get<TImage>("logoImg");
    Picture logo;
    // The competition's own logo is tried first; with no name, or when loading fails, the icon
    // takes its place.
    if (h.logoName.empty() || !loadCrest(logo, "narodni", h.logoSubfolder, h.logoName, logoImg->size()))
        loadIconPicture(logo, h.logoIcon);
    showPicture(logoImg, logo);
    setBackground(h.background);
    auto* flag = get<TImage>("flagImg");
    auto* host = get<TSmoothLabel>("countryLbl");
    flag->setVisible(!h.hostCountry.empty());
    if (!h.hostCountry.empty()) flag->setPicture(getCountryFlagByCode(h.hostCountry, 14));
    host->setCaption(QString::fromStdString(h.hostLine));
    host->setVisible(!h.hostLine.empty());
    auto* title = get<TSmoothLabel>("titleLbl");
    title->setCaption(QString::fromStdString(h.title));
    // Placed only after the captions are set, because the title's and host line's heights go into
    // the calculation.
    const HeaderPlaces places = headerPlaces(!h.hostLine.empty(), title->height(), host->height());
    title->move(title->x(), places.titleTop);
    host->move(host->x(), places.hostTop);
    flag->move(flag->x(), places.flagTop);

    // One statistics selector at a time.
    selectorControls_.freeAll();
    // Item 0 is preselected without a callback, so the stage view has to be shown explicitly at
    // the end of this method.
    statsSelector = makeToggle(this, "statsSelector", QRect(26, 90, 560, 25), statisticsItems(), 0,
                               [this](int item) { statisticsChanged(item); });
    selectorControls_.add(statsSelector);
    statsItem_ = 0;

    ViewerRequest start;
    // An untouched request makes viewerStart choose the position itself; the opener's request is
    // passed on only while useGiven_ holds.
    if (useGiven_) start = request;
    const ViewerPosition p = viewerStart(*cup, start);
    useGiven_ = false;
    showStageAt(p.stage, p.round);
}

void TcupVisualF::showStage(int32_t stage) {
    showStageAt(stage, stageStartRound(*cup, stage));
}

// Rebuilds everything that depends on the stage: prize lines, caption, stage and round toggles,
// the round's matches and the right side. The round is an index within the stage, with no league
// part offset taken off.
void TcupVisualF::showStageAt(int32_t stage, int32_t round) {
    const World& w = world();
    content_.freeAll();
    roundControls_.freeAll();
    // These pointers refer to controls just freed. They are cleared at once because showRound and
    // leaguePartChanged test them for null before use.
    matchGrid = tableGrid = qualifiedGrid = statsGrid = nullptr;
    stageToggle = roundToggle = matchPager = nullptr;
    allStarBoard = nullptr;
    statsItem_ = 0;
    shownStage_ = stage;
    shownRound_ = round;
    partOffset_ = 0;
    // A new stage must not inherit the page of the previous stage's grid, so the first showRound
    // after this picks its page afresh.
    keepMatchPage_ = false;
    showPrizeLines();

    auto* stageLbl = get<TSmoothLabel>("stageLbl");
    auto* noMatches = get<TSmoothLabel>("noMatchesLbl");
    get<QWidget>("teamsTitleLbl")->hide();
    get<QWidget>("noQualsLbl")->hide();
    // The statistics view borrows this label for its own message, so the wording is put back each
    // time a stage is shown.
    noMatches->setCaption(QString::fromUtf8("Kolo ještě nebylo rozlosováno"));
    noMatches->hide();
    if (stage < 0 || size_t(stage) >= cup->info.stages.size()) {
        // A competition without stages: nothing drawn yet.
        stageLbl->hide();
        noMatches->show();
        showQualifiedTeams();
        return;
    }
    stageLbl->setCaption(QString::fromStdString(cup->info.stages[size_t(stage)].name.str()));
    stageLbl->show();
    placeStageCaption(kContentTop);

    const StageSelector stages = stageSelector(w, *cup, stage, round);
    if (!stages.items.empty()) {
        if (stages.leagueParts) {
            // Must be set before the round selector is made and showRound runs, as both use it. It
            // stays 0 when the toggle lists stages instead of league parts.
            partOffset_ = stages.partOffset;
            stageToggle = makeToggle(this, "stageToggle", QRect(26, 670, 560, 25), stages.items,
                                     stages.selected, [this](int part) { leaguePartChanged(part); });
        } else {
            stageToggle = makeToggle(this, "stageToggle", QRect(26, 670, 560, 25), stages.items,
                                     stages.selected, [this](int s) { showStage(s); });
        }
        content_.add(stageToggle);
    }

    // A stage that is not full gets no round toggle and no grid, only the message; the right side
    // is still filled below.
    if (cup->isStageFull(stage)) {
        const Selector rounds = roundSelector(w, *cup, stage, round, partOffset_, false);
        if (rounds.items.empty()) {
            // With nothing to choose from, item 0 is shown directly, which is round 0 plus the
            // part offset.
            showRound(0);
        } else {
            roundToggle = makeToggle(this, "roundToggle", QRect(26, 630, 560, 25), rounds.items,
                                     rounds.selected, [this](int item) { showRound(item); });
            content_.add(roundToggle);
            showRound(rounds.selected);
        }
    } else {
        noMatches->show();
    }

    // Tables and the list of teams share the right side, so exactly one of them is built.
    if (showsGroupTables(*cup, stage))
        showGroupTables();
    else
        showQualifiedTeams();
}

// Run once the caption is shown, so its height is the one it is drawn with.
void TcupVisualF::placeStageCaption(int contentTop) {
    auto* stageLbl = get<QWidget>("stageLbl");
    stageLbl->move(26, captionTopAbove(contentTop, stageLbl->height()));
}

void TcupVisualF::showPrizeLines() {
    // All lines are hidden first, because this stage may have fewer than the last one.
    for (int n = 1; n <= kPrizeLines; ++n) {
        get<QWidget>(lineName("bonus", n).c_str())->hide();
        get<QWidget>(lineName("price", n).c_str())->hide();
    }
    const std::vector<PrizeLine> lines = prizeLines(world(), *cup, shownStage_);
    for (size_t i = 0; i < lines.size() && i < size_t(kPrizeLines); ++i) {
        // Lines count from 0 and labels from 1, so lines[0] goes to bonus1Lbl and price1Lbl. Lines
        // beyond the seventh are not shown.
        auto* caption = get<TSmoothLabel>(lineName("bonus", int(i) + 1).c_str());
        auto* amount = get<TSmoothLabel>(lineName("price", int(i) + 1).c_str());
        caption->setCaption(QString::fromStdString(lines[i].caption));
        caption->move(caption->x(), lines[i].top);
        amount->setCaption(QString::fromStdString(lines[i].amount));
        // The width is read after the caption is set, so the amount ends at the right edge
        // whatever its length.
        amount->move(kPriceRight - amount->width(), lines[i].top);
        caption->show();
        amount->show();
    }
}

// Changes the part of a long league without rebuilding the stage: only the round toggle and the
// round's controls are replaced, while the stage toggle and the right side stay.
void TcupVisualF::leaguePartChanged(int part) {
    const World& w = world();
    // Turns the part into its first round: with 10 rounds to a part, part 1 gives offset 10, and
    // item 2 of the toggle is then round 12.
    partOffset_ = part * roundsPerLeaguePart(w, *cup);
    if (roundToggle) {
        roundToggle->hide();
        roundToggle->deleteLater();
    }
    const Selector rounds = roundSelector(w, *cup, shownStage_, shownRound_, partOffset_, true);
    roundToggle = makeToggle(this, "roundToggle", QRect(26, 630, 560, 25), rounds.items, rounds.selected,
                             [this](int item) { showRound(item); });
    content_.add(roundToggle);
    showRound(rounds.selected);
}

// Takes an item of the round toggle, not a round number; the part offset is added to get the round
// within the stage. Also called directly after the toggle is made, as its first selection does not
// call back.
void TcupVisualF::showRound(int item) {
    const World& w = world();
    const int32_t round = item + partOffset_;
    // Read before the old grid is freed. The page is carried over only between rounds of the same
    // stage and only when it is past the first; otherwise -1 says there is none to keep.
    const int kept = keepMatchPage_ && matchGrid && matchGrid->page > 0 ? matchGrid->page : -1;
    keepMatchPage_ = true;
    roundControls_.freeAll();
    matchGrid = nullptr;
    matchPager = nullptr;
    shownRound_ = round;
    round_ = viewerRound(w, *cup, shownStage_, round);
    const ViewerRound& r = round_;
    auto* noMatches = get<TSmoothLabel>("noMatchesLbl");
    // The caption follows the top of this round's grid, which may differ from kContentTop.
    placeStageCaption(r.gridTop);
    if (r.rows.empty()) {
        noMatches->show();
        return;
    }
    noMatches->hide();
    ListGridSpec spec{
        "matchGrid", {26, r.gridTop}, r.columnWidths, r.alignments, r.rowHeight, -14, r.rowsPerPage, 0};
    matchGrid = makeListGrid(this, spec, r.rows);
    for (size_t c = 0; c < r.alignments.size(); ++c)
        matchGrid->setColAlignment(int(c), alignmentOf(r.alignments[c]));
    matchGrid->rowLines = false;
    matchGrid->smallFlags = r.smallFlags;
    matchGrid->highlightIds = r.highlightIds;
    matchGrid->setClickCallback([this](int row) { guarded([&] { matchRowClick(row); }); });
    roundControls_.add(matchGrid);
    const int page = viewerRoundPage(r, kept);
    if (!r.pageCaptions.empty()) {
        // Each page gets 50 pixels and the pager ends at 586, the right edge of the left column:
        // three pages make it 150 wide, starting at 436.
        const int width = 50 * int(r.pageCaptions.size());
        matchPager = makeGridPager(this, "matchPager", QRect(586 - width, 132, width, 20), r.pageCaptions,
                                   matchGrid, page);
        matchPager->fontHeight = 12;
        roundControls_.add(matchPager);
    } else if (page > 0) {
        // Without a pager nothing else moves the grid, so the page is set here.
        matchGrid->setPage(page);
    }
    matchGrid->prerenderCells();
    matchGrid->show();
}

void TcupVisualF::matchRowClick(int row) {
    World& w = world();
    // The click is applied first and its outcome decides what to show. shownRound_ already
    // contains the part offset, so it can be passed as it is.
    switch (clickViewerMatch(w, *cup, shownStage_, shownRound_, row)) {
        case RowClick::details: {
            const TMatchArray* list = stageRound(*cup, shownStage_, shownRound_);
            // The list is looked up at the click rather than taken from the drawn rows, so the row
            // is checked against its present length.
            if (!list || row < 0 || size_t(row) >= list->size()) return;
            // Copied out of the list, so the details do not work on a reference into it.
            const Tzps match = (*list)[size_t(row)];
            runMatchDetails(cup, shownStage_, match);
            break;
        }
        case RowClick::marked:
        case RowClick::unmarked: {
            // Only the clicked row is rewritten, which keeps the grid, its page and its pager in
            // place. The cells were drawn ahead, so the cache has to be cleared before the update
            // shows the new text.
            round_ = viewerRound(w, *cup, shownStage_, shownRound_);
            if (!matchGrid || row < 0 || size_t(row) >= round_.rows.size()) return;
            const std::vector<std::string>& cells = round_.rows[size_t(row)];
            for (size_t c = 0; c < cells.size(); ++c) matchGrid->setCell(int(c), row, cells[c]);
            matchGrid->clearCellCache();
            matchGrid->update();
            break;
        }
        case RowClick::none:
            break;
    }
}

void TcupVisualF::showGroupTables() {
    tables_ = groupTables(world(), *cup, shownStage_);
    const GroupTables& t = tables_;
    std::vector<std::vector<std::string>> rows;
    for (const TableRow& r : t.rows) rows.push_back(r.cells);
    ListGridSpec spec{"tableGrid", {615, 82}, t.columnWidths, {}, t.rowHeight, -14, t.rowsPerPage, 0};
    spec.alignments.assign(t.columnWidths.size(), CellAlign::centre);
    // The first two columns are set by index, so the tables need at least two columns.
    spec.alignments[0] = spec.alignments[1] = CellAlign::left;
    tableGrid = makeListGrid(this, spec, rows);
    tableGrid->rowLines = false;
    tableGrid->highlightIds = t.highlightIds;
    for (size_t r = 0; r < t.rows.size(); ++r) {
        if (t.rows[r].kind == TableRowKind::heading) tableGrid->rowFont(int(r)).bold = true;
        // A height of 0 keeps the grid's default row height.
        if (t.rows[r].height > 0) tableGrid->setRowHeight(int(r), t.rows[r].height);
    }
    tableGrid->setClickCallback([this](int row) { guarded([&] { groupRowClick(row); }); });
    content_.add(tableGrid);
    if (!t.pageCaptions.empty()) {
        TToggle* pager = makeGridPager(this, "tablePager", QRect(t.pagerLeft, 670, t.pagerWidth, 25),
                                       t.pageCaptions, tableGrid, t.firstPage);
        content_.add(pager);
    } else if (t.firstPage > 0) {
        tableGrid->setPage(t.firstPage);
    }
    // Fitted again because makeListGrid did so before the single row heights and the page were
    // set.
    tableGrid->fitHeight();
    tableGrid->prerenderCells();
    tableGrid->show();
}

void TcupVisualF::showQualifiedTeams() {
    qualified_ = qualifiedTeams(world(), *cup, shownStage_);
    const QualifiedTeams& q = qualified_;
    auto* teamsTitle = get<QWidget>("teamsTitleLbl");
    teamsTitle->show();
    teamsTitle->move(teamsTitle->x(), captionTopAbove(kQualifiedTop, teamsTitle->height()));
    if (q.rows.empty()) {
        get<QWidget>("noQualsLbl")->show();
        return;
    }
    get<QWidget>("noQualsLbl")->hide();
    // 26 rows of 20 pixels fill 520, from 120 down to 640, which leaves room for the pager at 670.
    ListGridSpec spec{"qualifiedGrid", {630, kQualifiedTop}, {30, 220}, {}, 20, -14, 26, 0};
    qualifiedGrid = makeListGrid(this, spec, q.rows);
    qualifiedGrid->rowLines = false;
    qualifiedGrid->smallFlags = true;
    qualifiedGrid->setClickCallback([this](int row) { guarded([&] { qualifiedTeamClick(row); }); });
    content_.add(qualifiedGrid);
    if (!q.pageCaptions.empty()) {
        TToggle* pager = makeGridPager(this, "qualifiedPager", QRect(630, 670, q.pagerWidth, 25),
                                       q.pageCaptions, qualifiedGrid, q.firstPage);
        if (q.smallPagerFont) pager->fontHeight -= 1;
        content_.add(pager);
    } else if (q.firstPage > 0) {
        qualifiedGrid->setPage(q.firstPage);
    }
    qualifiedGrid->prerenderCells();
    qualifiedGrid->show();
}

// The id is an index into teamKeys, and 0 is not accepted as a team: with 500 keys, ids 1 to 499
// open a screen and others do nothing. The request's flags go on to the team screen, so it knows
// where the viewer was opened from.
void TcupVisualF::openTeam(int32_t teamId, const std::string& presetPlayer) {
    World& w = world();
    if (teamId <= 0 || size_t(teamId) >= w.teamKeys.size()) return;
    TeamScreenRequest r;
    r.presetPlayer = presetPlayer;
    r.noFixtures = request.fromProgramme;
    r.noNomination = request.fromRoundResults;
    openTeamScreen(w, w.teamKeys[size_t(teamId)].str(), r);
}

void TcupVisualF::groupRowClick(int row) {
    // The tables are read afresh: the click names the team standing there now.
    openTeam(groupTableTeam(groupTables(world(), *cup, shownStage_), row));
}

void TcupVisualF::qualifiedTeamClick(int row) {
    // Read again, as in groupRowClick; a row past the end of the present list is ignored.
    const QualifiedTeams now = qualifiedTeams(world(), *cup, shownStage_);
    if (row < 0 || size_t(row) >= now.teamIds.size()) return;
    openTeam(now.teamIds[size_t(row)]);
}

// Item 0 returns to the stage view; any other item replaces both sides with a message, the
// all-star board or a grid of players. The prize lines are not touched and remain those of the
// last stage shown.
void TcupVisualF::statisticsChanged(int item) {
    if (item == 0) {
        // The current stage with its current round, whichever view was shown.
        const ViewerPosition p = viewerStart(*cup, {});
        showStageAt(p.stage, p.round);
        return;
    }
    // The same clearing as in showStageAt, since the stage's toggles and grids would otherwise lie
    // under the statistics. Stage, round and part offset need no reset: going back to item 0 sets
    // them.
    content_.freeAll();
    roundControls_.freeAll();
    matchGrid = tableGrid = qualifiedGrid = statsGrid = nullptr;
    stageToggle = roundToggle = matchPager = nullptr;
    allStarBoard = nullptr;
    statsItem_ = item;
    stats_ = statisticsView(world(), *cup, item);
    const StatisticsView& s = stats_;
    auto* stageLbl = get<TSmoothLabel>("stageLbl");
    stageLbl->setCaption(QString::fromStdString(s.title));
    stageLbl->show();
    placeStageCaption(kContentTop);
    get<QWidget>("teamsTitleLbl")->hide();
    get<QWidget>("noQualsLbl")->hide();
    auto* noMatches = get<TSmoothLabel>("noMatchesLbl");
    noMatches->setCaption(QString::fromStdString(s.message));
    noMatches->move(26, kContentTop);
    noMatches->setVisible(!s.message.empty());
    // A message stands alone, so neither the board nor the grid is built with it.
    if (!s.message.empty()) return;
    if (s.board) {
        allStarBoard = new TTeamFormation(this, cup->data.allStars);
        allStarBoard->showFitness = false;
        allStarBoard->setGeometry(26, kContentTop, 560, 430);
        roundControlCorners(allStarBoard, 10);
        allStarBoard->show();
        content_.add(allStarBoard);
        return;
    }
    // 24 rows of 20 pixels end at 650, above the pager at 670.
    ListGridSpec spec{"statsGrid", {26, kContentTop}, s.columnWidths, {}, 20, -13, 24, 0};
    spec.alignments = {CellAlign::left, CellAlign::left,   CellAlign::centre,
                       CellAlign::left, CellAlign::centre, CellAlign::centre};
    statsGrid = makeListGrid(this, spec, s.rows);
    statsGrid->colFont(4).bold = true;
    statsGrid->hoverEnabled = s.clickable;
    statsGrid->smallFlags = true;
    if (s.clickable) {
        statsGrid->setCursor(Qt::PointingHandCursor);
        statsGrid->setClickCallback([this](int row) { guarded([&] { statisticsRowClick(row); }); });
    }
    content_.add(statsGrid);
    if (!s.pageCaptions.empty()) {
        TToggle* pager =
            makeGridPager(this, "statsPager", QRect(26, 670, 560, 25), s.pageCaptions, statsGrid, 0);
        content_.add(pager);
    }
    statsGrid->prerenderCells();
    statsGrid->setVisible(!s.rows.empty());
}

void TcupVisualF::statisticsRowClick(int row) {
    World& w = world();
    // The row is resolved against statsItem_, so that must be the item whose grid is on screen;
    // statisticsChanged sets it before the grid is built.
    const StatisticsClick click = clickStatisticsRow(w, *cup, statsItem_, row);
    switch (click.kind) {
        case StatisticsClick::playerGone:
            showMessageBox("Detail hráče", "Hráč již v tomto týmu nepůsobí", "OK");
            break;
        case StatisticsClick::team: {
            TeamScreenRequest r;
            r.presetPlayer = click.presetPlayer;
            // Fixtures are withheld only when the viewer came from the programme and this click
            // does not say to keep them.
            r.noFixtures = request.fromProgramme && !click.keepsProgramme;
            r.noNomination = request.fromRoundResults;
            openTeamScreen(w, click.teamKey, r);
            break;
        }
        case StatisticsClick::none:
            break;
    }
}

void runCompetitionViewer(TCup& cup, const ViewerRequest& request) {
    runCompetitionForm<TcupVisualF>([&](TcupVisualF& f) {
        // Set before the form is shown, because formShow reads both. The form holds a pointer to
        // the caller's competition, which must outlive the modal run; choosing another one inside
        // only redirects that pointer.
        f.cup = &cup;
        f.request = request;
    });
}

}  // namespace kvr
