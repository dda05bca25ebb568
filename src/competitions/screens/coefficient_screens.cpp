/*
 * Shows two linked tables of UEFA coefficients: the ranking of countries, and the contributions of
 * one country's clubs season by season. Each run function reads its table first and opens the form
 * only if that succeeded, handing the table over in the setup callback; formShow then builds the
 * grid from it. A click on a country opens the club screen, and a click on a club opens its
 * programme. Both click handlers read the data again instead of using the table on display. In
 * both grids row 0 is the heading, so data index and grid row differ by one.
 */
#include "competitions/screens/coefficient_screens.h"

#include "competitions/screens/programme_screen.h"
#include "core/error.h"
#include "ui/controls/fonts.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/smooth_text.h"
#include "ui/controls/toggle.h"
#include "ui/pictures/picture_loaders.h"
#include "world/ui_port.h"
#include "world/world_state.h"

namespace kvr {

namespace {

using Kind = ControlRow::Kind;

// placeGroupCaptions builds the names SmoothLabel1, SmoothLabel2 and so on from the position of
// each group, so the numbering must stay unbroken and cover every group.
constexpr ControlRow kCountryControls[] = {
    {"logoImg", Kind::image, {30, 14, 50, 50}, 0, false, ""},
    {"titleLbl", Kind::label, {94, 26, 0, 0}, 20, true, "NÁRODNÍ KOEFICIENTY UEFA"},
    // The group captions: placed over their columns by placeGroupCaptions.
    {"SmoothLabel1", Kind::label, {0, 0, 0, 0}, 16, true, ""},
    {"SmoothLabel2", Kind::label, {0, 0, 0, 0}, 16, true, ""},
    {"SmoothLabel3", Kind::label, {0, 0, 0, 0}, 16, true, ""},
    {"SmoothLabel4", Kind::label, {0, 0, 0, 0}, 16, true, ""},
    {"zpetb", Kind::button, {1050, 660, 200, 38}, 16, true, "zpět"},
};

// Shared by the grid and the captions above it: moving this point moves both.
constexpr QPoint kCountryGridAt(29, 104);
// Room between two captions, so that neighbours never run together.
constexpr int kCaptionGap = 4;

// The title is empty because formShow composes it from the country's name.
constexpr ControlRow kClubControls[] = {
    {"logoImg", Kind::image, {30, 14, 50, 50}, 0, false, ""},
    {"titleLbl", Kind::label, {94, 26, 0, 0}, 20, true, ""},
    {"noMatchesLbl",
     Kind::label,
     {30, 90, 0, 0},
     15,
     false,
     "Kluby z této země ještě ve hře nezískaly žádné body do koeficientu"},
    {"zpetb", Kind::button, {1048, 660, 200, 38}, 16, true, "zpět"},
};

std::vector<int> clubWidths() {
    std::vector<int> widths{28, 192, 60};
    // Appends 20 columns of width 47 to the three fixed ones, giving 23 columns and 280 + 940 =
    // 1220 pixels. The season cells begin at column 3, the offset that changeSeasons uses.
    widths.insert(widths.end(), 20, 47);
    return widths;
}

// Each group caption centred within its columns and ending where the grid begins, all in the largest
// size (16 points at most) at which every one fits.
void placeGroupCaptions(TCompetitionForm* form) {
    const std::vector<int>& widths = countryCoefficientColumnWidths();
    const std::vector<ColumnGroupCaption>& groups = countryCoefficientGroups();
    std::vector<TSmoothLabel*> labels;
    std::vector<QRect> spans;
    for (size_t i = 0; i < groups.size(); ++i) {
        auto* label = form->get<TSmoothLabel>(("SmoothLabel" + std::to_string(i + 1)).c_str());
        // Nothing has been positioned yet at this point, so a missing label leaves all the
        // captions where they were.
        if (!label) return;
        int left = kCountryGridAt.x(), width = 0;
        // Columns before the group push the left edge, and columns inside it add to the width.
        // With widths 10, 20, 30 and a group over columns 1 to 2, left is 29 + 10 = 39 and width
        // is 50; the caption then gets 42 pixels starting at 43.
        for (int c = 0; c <= groups[i].lastColumn && size_t(c) < widths.size(); ++c) {
            if (c < groups[i].firstColumn)
                left += widths[size_t(c)];
            else
                width += widths[size_t(c)];
        }
        label->setCaption(QString::fromUtf8(groups[i].caption));
        labels.push_back(label);
        spans.emplace_back(left + kCaptionGap, 0, width - 2 * kCaptionGap, 0);
    }
    // The first label's font is the starting size for all of them, so the list of groups must not
    // be empty.
    QFont font = labels.front()->font();
    auto fits = [&] {
        for (size_t i = 0; i < labels.size(); ++i)
            if (smoothTextWidth(font, labels[i]->caption()) > spans[i].width()) return false;
        return true;
    };
    // Shrinks one pixel at a time until every caption fits. It also stops at kMinFontPixels, where
    // a caption may still be wider than its span.
    for (int px = font.pixelSize(); !fits() && px > kMinFontPixels;) font.setPixelSize(--px);
    // A second pass is needed because the common size is known only after all captions have been
    // measured.
    for (size_t i = 0; i < labels.size(); ++i) {
        TSmoothLabel* label = labels[i];
        label->setAutoSize(false);
        label->setFont(font);
        label->setAlignment(TAlignment::Center);
        label->setGeometry(spans[i].x(), 0, spans[i].width(), layoutHeight(font));
        // The height is read after setGeometry has set it, so the label's bottom edge meets the
        // grid: a height of 20 puts it at y = 84.
        label->move(spans[i].x(), kCountryGridAt.y() - label->height());
    }
}

// The table, or the missing competition's message in a box.
template <typename Table, typename Make>
bool tableOrMessage(Table& table, Make make) {
    // If make throws, the assignment does not happen and table keeps its old content. Exceptions
    // of types other than Error pass on to the caller.
    try {
        table = make();
        return true;
    } catch (const Error& error) {
        showMessageBox("Koeficienty", error.what(), "OK");
        return false;
    }
}

}  // namespace

TcoeffForm::TcoeffForm(QWidget* parent) : TCompetitionForm(parent, "coeffForm", kCountryControls) {
    onClick("zpetb", [this] { goBack(); });
}

void TcoeffForm::formShow() {
    placeGroupCaptions(this);
    setBackground("coeff");
    loadIcon(get<TImage>("logoImg"), "reg_uefa");
    std::vector<std::vector<std::string>> rows{table.heading};
    rows.insert(rows.end(), table.rows.begin(), table.rows.end());
    const std::vector<int>& widths = countryCoefficientColumnWidths();
    ListGridSpec spec{"coeffGrid", kCountryGridAt, widths, {}, 26, -14, 21, 1};
    spec.alignments.assign(widths.size(), CellAlign::centre);
    // The code below relies on the number of widths: at least four columns for this loop, and at
    // least 14 for the separator at index 13.
    for (int c = 0; c < 4; ++c) spec.alignments[size_t(c)] = CellAlign::left;
    coeffGrid = makeListGrid(this, spec, rows);
    coeffGrid->rowLines = true;
    coeffGrid->smallFlags = true;
    coeffGrid->columnSeparators.assign(widths.size(), false);
    for (int c : {9, 12, 13}) coeffGrid->columnSeparators[size_t(c)] = true;
    coeffGrid->setClickCallback([this](int row) { guarded([&] { countryClick(row); }); });
    content_.add(coeffGrid);
    coeffPager =
        makeGridPager(this, "coeffPager", QRect(490, 664, 300, 25), table.pageCaptions, coeffGrid, 0);
    content_.add(coeffPager);
    coeffGrid->prerenderCells();
    coeffGrid->show();
}

void TcoeffForm::countryClick(int row) {
    // The ranking is read afresh: the click names the country of that place now.
    CountryCoefficientTable now;
    // On failure the message has already been shown, and the ranking stays open.
    if (!tableOrMessage(now, [] { return countryCoefficientTable(world()); })) return;
    // Grid row 1 is ranking[0]. A click on the heading gives -1 and is ignored by the range check.
    const int index = row - 1;
    if (index < 0 || size_t(index) >= now.ranking.size()) return;
    runClubCoefficients(now.ranking[size_t(index)]);
}

TteamCoeffF::TteamCoeffF(QWidget* parent) : TCompetitionForm(parent, "teamCoeffF", kClubControls) {
    onClick("zpetb", [this] { goBack(); });
    get<QWidget>("noMatchesLbl")->hide();
}

void TteamCoeffF::formShow() {
    const World& w = world();
    // With an invalid country no grid is built, so no click can reach teamClick, which uses
    // countryIndex without checking it.
    if (countryIndex < 0 || size_t(countryIndex) >= w.countries.size()) return;
    const Tcountry& country = w.countries[size_t(countryIndex)];
    setBackground("coeff");
    loadFolderPngImage(get<TImage>("logoImg"), "asoc50", country.code.str());
    get<TSmoothLabel>("titleLbl")
        ->setCaption(
            QString::fromStdString(country.name.str() + " - příspěvky klubů do národního koeficientu")
                .toUpper());
    std::vector<std::vector<std::string>> rows{clubCoefficientHeading(w, table.lastPage)};
    rows.insert(rows.end(), table.rows.begin(), table.rows.end());
    const std::vector<int> widths = clubWidths();
    ListGridSpec spec{"teamCoeffGrid", {30, 90}, widths, {}, 26, -14, 21, 1};
    spec.alignments.assign(widths.size(), CellAlign::centre);
    spec.alignments[0] = spec.alignments[1] = CellAlign::left;
    teamCoeffGrid = makeListGrid(this, spec, rows);
    teamCoeffGrid->rowLines = true;
    teamCoeffGrid->headerFontSize = 9;
    teamCoeffGrid->markStyle = 2;
    teamCoeffGrid->setClickCallback([this](int row) { guarded([&] { teamClick(row); }); });
    content_.add(teamCoeffGrid);
    // Fills the season columns for the newest page. It needs the grid to exist, and it runs before
    // prerenderCells so that the cells are drawn with their final text.
    changeSeasons(table.lastPage);
    // With a single page there is nothing to switch, so no toggle is made.
    if (table.pageCaptions.size() > 1) {
        teamCoeffPager = makeToggle(this, "teamCoeffPager", QRect(1048, 20, 200, 25), table.pageCaptions,
                                    table.lastPage, [this](int page) { changeSeasons(page); });
        content_.add(teamCoeffPager);
    }
    teamCoeffGrid->prerenderCells();
    // The grid is built even without rows and then hidden, with the message shown in its place.
    const bool none = table.rows.empty();
    teamCoeffGrid->setVisible(!none);
    get<QWidget>("noMatchesLbl")->setVisible(none);
}

void TteamCoeffF::changeSeasons(int page) {
    if (!teamCoeffGrid) return;
    const World& w = world();
    const std::vector<std::string> heading = clubCoefficientHeading(w, page);
    // Only columns from 3 on change with the page; the first three stay as formShow wrote them.
    for (size_t c = 3; c < heading.size(); ++c) teamCoeffGrid->setCell(int(c), 0, heading[c]);
    const auto cells = clubCoefficientSeasonCells(w, table, page);
    // cells[r][i] goes to column i + 3 and row r + 1, so cells[0][0] lands in column 3 of the
    // first club's row. Rows beyond the grid are dropped.
    for (size_t r = 0; r < cells.size() && int(r) + 1 < teamCoeffGrid->rowCount(); ++r)
        for (size_t i = 0; i < cells[r].size(); ++i)
            teamCoeffGrid->setCell(int(i) + 3, int(r) + 1, cells[r][i]);
    // The cells were rendered in advance, so the cache has to be emptied before the repaint or the
    // previous page's text could remain.
    teamCoeffGrid->clearCellCache();
    teamCoeffGrid->update();
}

void TteamCoeffF::teamClick(int row) {
    ClubCoefficientTable now;
    const int32_t country = countryIndex;
    if (!tableOrMessage(now, [country] { return clubCoefficientTable(world(), country); })) return;
    // The heading row arrives as -1, and a result of 0 or less means there is no team to open.
    const int32_t teamId = clubCoefficientTeam(now, row - 1);
    if (teamId <= 0) return;
    runProgrammeScreen(teamId, world().countries[size_t(countryIndex)].code.str(), true);
}

void runCountryCoefficients() {
    CountryCoefficientTable table;
    // Reading the table before the form exists means that a missing competition produces just the
    // message box and no empty screen.
    if (!tableOrMessage(table, [] { return countryCoefficientTable(world()); })) return;
    runCompetitionForm<TcoeffForm>([&](TcoeffForm& f) { f.table = std::move(table); });
}

void runClubCoefficients(int32_t countryIndex) {
    // Checked before the table is read, so a bad index returns without any message.
    if (countryIndex < 0 || size_t(countryIndex) >= world().countries.size()) return;
    ClubCoefficientTable table;
    if (!tableOrMessage(table, [countryIndex] { return clubCoefficientTable(world(), countryIndex); }))
        return;
    runCompetitionForm<TteamCoeffF>([&](TteamCoeffF& f) {
        f.countryIndex = countryIndex;
        f.table = std::move(table);
    });
}

}  // namespace kvr
