/*
 * Draws one team's squad as a table and lets a player's row be dragged onto another row.
 * setViewType picks columns and header; setTeam then copies the team, sizes the rows and stores
 * icons, club names and duplicate-number marks, which painting looks up later. The view has to be
 * chosen before setTeam, whose row count and widths depend on it. drawCellContent paints each cell
 * from cellText and cellTextColour. A drag goes from mousePressEvent through startDrag, dragOver
 * and endDrag, and a valid drop ends in the swap callback.
 */
#include "ui/squad/team_grid.h"

#include <fmt/format.h>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/error.h"
#include "ui/controls/colors.h"
#include "ui/controls/fonts.h"
#include "ui/controls/smooth_text.h"
#include "ui/pictures/picture_cache.h"
#include "ui/squad/kit_pictures.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/squad_tactics.h"
#include "world/world_state.h"

namespace kvr {

namespace {

// "Cena" heads two columns: 7 shows listPriceText and 10 shows valueText. Column 7 is headed "Tým"
// instead when a team with level 0 is shown outside view 5.
constexpr const char* kHeaders[23] = {"Č",  "Jméno hráče", "P",    "V",       "Stát", "FS",   "TS",  "Cena",
                                      "F",  "Ener",        "Cena", "Smlouva", "Plat", "Z",    "G",   "Zn",
                                      "ŽK", "ČK",          "PřSt", "GzPS",    "PřCe", "VybM", "UchM"};
// A width of 0 hides a column, because cellText and drawCellContent stop there. Column 7 therefore
// starts hidden until view 2 or a level 0 team widens it.
constexpr int kCreationWidths[10] = {25, 164, 25, 25, 30, 25, 25, 0, 16, 40};
constexpr const char* kHiddenValue = "        --";

// Red goes into the lowest byte: rgb(141, 33, 62) gives 0x003E218D. Each part must lie in 0..255,
// or it spills into its neighbour. Colours in this form go through bgr() before they reach the
// painter.
constexpr uint32_t rgb(int r, int g, int b) {
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16;
}
constexpr uint32_t kDropColour = rgb(141, 33, 62), kGainColour = rgb(0, 127, 75);
constexpr uint32_t kMovedGrey = rgb(153, 153, 153), kSeparator = rgb(152, 152, 152);
constexpr uint32_t kRed = rgb(255, 0, 0), kYellowRow = rgb(255, 255, 0);
constexpr uint32_t kConditionColours[4] = {kWhite, rgb(240, 231, 52), rgb(255, 180, 0), rgb(252, 25, 25)};

bool loanedOut(const Thrac& p) {
    return p.value < 0 && p.contractYears > 0;
}

void drawText(QImage& image, const QFont& font, uint32_t colour, int x, int y, const std::string& text) {
    if (!text.empty()) paintTextOnBitmap32(image, font, bgr(colour), x, y, qs(text));
}

// Halves round to the even number in the default rounding mode: in 25 pixels a text of 14 lands at
// 5.5 and so at 6, a text of 12 at 6.5 and also at 6. A text wider than the column gets a negative
// x.
int centredX(const QFont& font, int width, const std::string& text) {
    return int(std::nearbyint(width / 2.0 - smoothTextWidth(font, qs(text)) / 2.0));
}

}  // namespace

TTeamGrid::TTeamGrid(QWidget* owner) : TMyGrid(owner) {
    setObjectName("teamGrid");
    headerRows = 1;
    setColCount(10);
    for (int c = 0; c < 10; ++c) setColWidth(c, kCreationWidths[c]);
    rowLines = false;
    alternateRows = true;
    fitWidth();
}

// A branch changes just the widths it names; the others stay as the constructor or an earlier call
// left them. Views 3 and 5 drop the header, so row 0 becomes slot 1.
void TTeamGrid::setViewType(int view) {
    viewType_ = view;
    switch (view) {
        case 0: {
            setColCount(23);
            const World& w = world();
            // The range test has to come before the array access. The key is compared with the
            // team held at the moment of this call.
            const bool own = w.userTeamSlot >= 1 && w.userTeamSlot <= 25 &&
                             w.leagueTeams[size_t(w.userTeamSlot)].key == team_.key;
            setColWidth(10, own ? 70 : 0);
            setColWidth(11, 60);
            setColWidth(12, 80);
            for (int c = 13; c <= 17; ++c) setColWidth(c, 29);
            for (int c = 18; c <= 22; ++c) setColWidth(c, 43);
            break;
        }
        case 1:
            setColCount(10);
            break;
        case 2:
            setColCount(10);
            setColWidth(7, 60);
            setColWidth(8, 0);
            setColWidth(9, 0);
            break;
        case 3:
            headerRows = 0;
            setColCount(7);
            setColWidth(0, 0);
            setColWidth(1, 130);
            break;
        case 5:
            headerRows = 0;
            setColWidth(0, 20);
            for (int c : {2, 3, 4, 7, 9}) setColWidth(c, 0);
            break;
        case 6:
            setColCount(23);
            setColWidth(5, 60);
            setColWidth(6, 60);
            for (int c = 8; c <= 12; ++c) setColWidth(c, 0);
            for (int c = 13; c <= 15; ++c) setColWidth(c, 60);
            setColWidth(16, 50);
            setColWidth(17, 50);
            for (int c = 18; c <= 22; ++c) setColWidth(c, 0);
            break;
        default:
            break;
    }
    fitWidth();
}

TTeamGrid& TTeamGrid::setTeam(const Ttym& team, const SquadMarkContext& context) {
    if (!hoverEnabled) setCursor(Qt::ArrowCursor);
    duplicateNumber_ = duplicateNumbers(team);
    team_ = team;
    int rows = lastPlayerSlot(team_);
    if (team_.level == 0 && viewType_ != 5) {
        setColWidth(1, 144);
        setColWidth(7, 110);
        setColWidth(4, 0);
        setColWidth(9, 0);
        // The number column's width is taken off the name: with 25 pixels there, 144 - 25 = 119.
        if (viewType_ == 1) setColWidth(1, 144 - colWidth(0));
        fitWidth();
    }
    // The header needs a row of its own: with the last player in slot 22, rows 0 to 22 make 23.
    // View 3 shows 16 rows whatever the squad's size.
    if (viewType_ != 3 && viewType_ != 5) ++rows;
    if (viewType_ == 3) rows = 16;
    setRowCount(rows);
    resize(width(), rows * defaultRowHeight());
    show();

    SquadMarkContext marks = context;
    // A level 0 team counts as playing today whatever the context says, while staticView overrides
    // both. The result goes into a copy because the caller's context is const.
    playsToday_ = !staticView && (team_.level == 0 || context.playsToday);
    marks.playsToday = playsToday_;
    leagueRound_ = context.leagueRound;
    const World& w = world();
    for (int s = 1; s <= kSquadSize; ++s) {
        iconLists_[size_t(s)] = squadStatusIcons(w, team_, s, marks);
        clubNames_[size_t(s)].clear();
        const Thrac& p = team_.players[size_t(s)];
        // For a level 0 team, value is read as an index into teamKeys. A name left empty here
        // makes cellText show kHiddenValue.
        if (team_.level != 0 || p.name.empty() || p.value <= 0) continue;
        // The club of a national or regional player, looked up once here rather than in a paint.
        if (size_t(p.value) < w.teamKeys.size()) {
            // A failed lookup costs just this one club name; the loop goes on with the next
            // player.
            try {
                clubNames_[size_t(s)] = teamShortName(w.teamKeys[size_t(p.value)].str());
            } catch (const Error&) {
            }
        }
    }
    greyRows_.clear();
    // Cells cached for the former team must go before the repaint, or they could be shown again.
    clearCellCache();
    update();
    return *this;
}

bool TTeamGrid::hasDuplicateNumbers() const {
    for (int s = 1; s <= kSquadSize; ++s)
        if (duplicateNumber_[size_t(s)] && !team_.players[size_t(s)].name.empty()) return true;
    return false;
}

bool TTeamGrid::isDuplicateNumber(int slot) const {
    return slot >= 1 && slot <= kSquadSize && duplicateNumber_[size_t(slot)];
}

// The static empty list gives a slot outside 1..kSquadSize something valid to refer to. A
// reference to a real slot's list changes its content with the next setTeam.
const std::vector<std::string>& TTeamGrid::icons(int slot) const {
    static const std::vector<std::string> none;
    return slot >= 1 && slot <= kSquadSize ? iconLists_[size_t(slot)] : none;
}

// With one header row, row 0 gives slot 0 and row 1 gives slot 1. Painting and dragging index the
// squad arrays after this test without checking the range again.
bool TTeamGrid::isDataRow(int row) const {
    const int slot = slotOfRow(row);
    return row >= headerRows && row < rowCount() && slot >= 1 && slot <= kSquadSize;
}

// View 6 reads the copied team itself; the other views let shownPlayerRecord pick the record with
// the world's help. The slot is not checked here, so it must already be within 1..kSquadSize.
const Thrac& TTeamGrid::shownRecord(int slot) const {
    if (viewType_ == 6) return team_.players[size_t(slot)];
    return shownPlayerRecord(world(), team_, slot);
}

bool TTeamGrid::skillHidden(const Thrac& p) const {
    return isPhysicalSkillHidden(p) || isTechnicalSkillHidden(p);
}

// The position in slot 1 decides for the whole list: "B" gives 3, so rows 0 to 2 are yellow and
// drawSeparators puts its line under row 2. An unlisted position gives 0, and the line is then
// sought at row -1 and never drawn.
int TTeamGrid::yellowRows() const {
    const std::string& kind = team_.players[1].position.str();
    if (kind == "B") return 3;
    if (kind == "O") return 8;
    if (kind == "Z") return 9;
    if (kind == "U") return 5;
    return 0;
}

std::string TTeamGrid::cellText(int col, int row) const {
    if (colWidth(col) <= 0) return {};
    if (row < headerRows) {
        if (col == 7 && team_.level == 0 && viewType_ != 5) return "Tým";
        return col < 23 ? kHeaders[col] : "";
    }
    if (!isDataRow(row)) return {};
    const int slot = slotOfRow(row);
    const Thrac& own = team_.players[size_t(slot)];
    if (own.name.empty()) return {};
    // Two records are in play from here on: own decides whether the slot is empty and supplies the
    // shirt number and loan state, p supplies the rest of the player's data.
    const Thrac& p = shownRecord(slot);
    const bool six = viewType_ == 6;
    switch (col) {
        case 0:
            return viewType_ == 5 ? "" : shirtNumberText(own.shirtNumber);
        case 1: {
            const QFont font = this->font();
            const int m = team_.level == 0 && p.value > 0 ? 13 : 26;
            // A 164 pixel column with 26 reserved leaves 164 - 26 - 2 = 136. The full name must
            // measure less than that, then the initial with the surname; the surname alone is
            // returned without measuring.
            const int limit = colWidth(1) - m - 2;
            const std::string display = playerDisplayName(p.name.str());
            if (smoothTextWidth(font, qs(display)) < limit) return display;
            const std::string shorter = playerInitial(p.name.str()) + playerSurname(p.name.str());
            if (smoothTextWidth(font, qs(shorter)) < limit) return shorter;
            return playerSurname(p.name.str());
        }
        case 2:
            return p.position.str();
        case 3:
            return std::to_string(p.age);
        case 4:
            // Empty text tells drawCellContent to paint the flag; a code that is not in the map is
            // written out as letters.
            return world().countryCodeMap.contains(p.nation.str()) ? "" : p.nation.str();
        case 5:
        case 6: {
            const int now = col == 5 ? p.fs : p.ts;
            // View 6 reads continentalYellows and continentalReds as the earlier fs and ts: 60
            // there and 57 now gives "60 > 57". drawSkillBackground compares the same pairs.
            if (six) return fmt::format("{} > {}", col == 5 ? p.continentalYellows : p.continentalReds, now);
            const bool hidden = col == 5 ? isPhysicalSkillHidden(p) : isTechnicalSkillHidden(p);
            return hidden ? "?" : std::to_string(now);
        }
        case 7:
            // One hidden skill is enough to withhold the club's name.
            if (team_.level == 0)
                return p.value <= 0 || skillHidden(p) || clubNames_[size_t(slot)].empty()
                           ? kHiddenValue
                           : clubNames_[size_t(slot)];
            return listPriceText(p);
        case 8:
            return {};
        case 9:
            if (p.injury > 0 || loanedOut(own) || !own.loanedTo.empty()) return "-";
            return std::to_string(conditionPercent(p.condition)) + "%";
        case 10:
            return valueText(p);
        case 11:
            return contractText(p);
        case 12:
            return salaryText(p);
        case 13:
            return six ? fmt::format("{} ({})", p.matches, p.leagueMatches) : std::to_string(p.matches);
        case 14:
            return six ? fmt::format("{} ({})", p.goals, p.leagueGoals) : std::to_string(p.goals);
        case 15:
            return six ? fmt::format("{} ({})", formatRatio1(p.gradeSum, p.matches),
                                     formatRatio1(p.leagueGradeSum, p.leagueMatches))
                       : formatRatio1(p.gradeSum, p.matches);
        case 16:
            return six ? fmt::format("{} ({})", p.yellows, p.leagueYellows) : std::to_string(p.yellows);
        case 17:
            return six ? fmt::format("{} ({})", p.reds, p.leagueReds) : std::to_string(p.reds);
        case 18:
            return formatPercent(p.shotsOnTarget, p.shots);
        case 19:
            return formatPercent(p.goals, p.shotsOnTarget);
        case 20:
            return formatPercent(p.accurateCrosses, p.crosses);
        case 21:
            return formatPercent(p.ballsWon, p.duels);
        case 22:
            return formatPercent(p.ballsKept, p.ballsHeld);
        default:
            return {};
    }
}

uint32_t TTeamGrid::cellTextColour(int col, int row) const {
    if (!isDataRow(row)) return kWhite;
    const int slot = slotOfRow(row);
    const Thrac& p = shownRecord(slot);
    if (col == 0 && duplicateNumber_[size_t(slot)]) return kRed;
    // A "-" stands for a player whose condition is not shown, so it stays white instead of taking
    // a condition colour.
    if (col == 9 && cellText(col, row) != "-") return kConditionColours[conditionBand(p.condition)];
    if ((col == 7 || col == 10) && team_.level != 0 && hasMovedThisSeason(p)) return kMovedGrey;
    return kWhite;
}

void TTeamGrid::drawSkillBackground(int col, int slot, QImage& image) const {
    if (col != 5 && col != 6) return;
    const Thrac& p = shownRecord(slot);
    const bool fsColumn = col == 5;
    uint32_t colour = 0;
    bool any = false;
    if (viewType_ == 6) {
        const int before = fsColumn ? p.continentalYellows : p.continentalReds, now = fsColumn ? p.fs : p.ts;
        if (now != before) {
            colour = now < before ? kDropColour : kGainColour;
            any = true;
        }
    } else if (!staticView && viewType_ <= 2) {
        for (int e = 1; e <= 3; ++e) {
            const TPlannedChange& drop = p.plannedDrops[size_t(e)];
            const TPlannedChange& gain = p.plannedGains[size_t(e)];
            // In league round 8 the changes planned for round 7 are coloured. The test against 0
            // matters in round 1, where leagueRound_ - 1 is 0 and would match entries without a
            // round. Within one entry a drop goes before a gain, but a later matching entry
            // replaces the colour of an earlier one.
            if (drop.round != 0 && drop.round == leagueRound_ - 1 && drop.isFs == fsColumn) {
                colour = kDropColour;
                any = true;
            } else if (gain.round != 0 && gain.round == leagueRound_ - 1 && gain.isFs == fsColumn) {
                colour = kGainColour;
                any = true;
            }
        }
    }
    if (!any) return;
    QPainter painter(&image);
    // Three pixels stay free on either side: a 25 pixel cell is filled from x 3 to x 21.
    painter.fillRect(QRect(3, 0, image.width() - 6, image.height()), bgr(colour));
}

void TTeamGrid::drawSeparators(int col, int row, QImage& image) const {
    QPainter p(&image);
    p.setPen(bgr(kSeparator));
    const int w = image.width(), h = image.height();
    auto top = [&] { p.drawLine(0, 0, w, 0); };
    auto bottom = [&] { p.drawLine(0, h - 1, w, h - 1); };
    if (viewType_ == 5) {
        if (row == yellowRows() - 1) bottom();
        return;
    }
    if (viewType_ == 6) {
        if (!isDataRow(row)) return;
        const int slot = slotOfRow(row);
        const Thrac& here = team_.players[size_t(slot)];
        // A cell can paint just its own image, so a border between two positions is made of two
        // touching lines: the bottom of the upper cell and the top of the lower one. Rows with
        // position "U" add no bottom line.
        if (slot > 1 && here.position != team_.players[size_t(slot - 1)].position) top();
        if (slot > 1 && slot < kSquadSize && here.position != "U" &&
            here.position != team_.players[size_t(slot + 1)].position)
            bottom();
        return;
    }
    // With one header row, rows 11 and 12 hold slots 11 and 12, so the first border falls between
    // these two slots and the second between 16 and 17.
    if (row == headerRows + 11 || row == headerRows + 16) top();
    if (row == headerRows + 10 || row == headerRows + 15) bottom();
    if (viewType_ == 0 && (col == 10 || col == 13 || col == 18)) p.drawLine(0, 0, 0, h);
}

void TTeamGrid::drawCellContent(int col, int row, CellCanvas& canvas) {
    if (colWidth(col) <= 0) return;
    QImage& image = canvas.image;
    const int width = image.width();
    uint32_t colour = canvas.color;
    // The grey set by startDrag goes before yellow, so a row that refuses the drop can still be
    // told apart in view 5.
    if (viewType_ == 5 && row < yellowRows() && colour != kGreyRow) colour = kYellowRow;

    if (row < headerRows) {
        QFont font = canvas.font;
        font.setPixelSize(13);
        const std::string text = cellText(col, row);
        const int x = col == 1 || (col == 7 && text == "Tým") ? 2 : centredX(font, width, text);
        drawText(image, font, colour, x, 1, text);
        drawSeparators(col, row, image);
        return;
    }
    if (!isDataRow(row)) return;
    const int slot = slotOfRow(row);
    const Thrac& own = team_.players[size_t(slot)];
    if (own.name.empty()) return;
    const Thrac& p = shownRecord(slot);
    drawSkillBackground(col, slot, image);
    const std::string text = cellText(col, row);
    // White means that the row has no colour of its own. A grey or yellow row keeps its colour
    // over that of the single cell.
    if (colour == kWhite) colour = cellTextColour(col, row);
    const QFont& font = canvas.font;
    auto rightAligned = [&] { return width - 4 - smoothTextWidth(font, qs(text)); };
    {
        // The inner block ends this painter before the text and separators are drawn:
        // drawSeparators opens its own painter on the same image, and Qt allows one active painter
        // per device.
        QPainter painter(&image);
        switch (col) {
            case 0:
                if (viewType_ == 5) {
                    // A club's kit in place of the number; a club outside the array shows nothing.
                    const auto& kits = world().pictures.kits18;
                    if (own.value >= 0 && size_t(own.value) < kits.size()) {
                        const QPixmap kit = getTeamKit(own.value, 18);
                        painter.drawPixmap((width - kit.width()) / 2, (image.height() - kit.height()) / 2,
                                           kit);
                    }
                }
                break;
            case 1: {
                int used = 0;
                for (const std::string& name : iconLists_[size_t(slot)]) {
                    const QPixmap icon = getIcon(name);
                    // Icons are laid from the right edge leftwards with one pixel between them:
                    // two icons of 12 pixels in a 164 pixel cell start at 152 and 139.
                    painter.drawPixmap(width - used - icon.width(), 0, icon);
                    used += icon.width() + 1;
                }
                break;
            }
            case 4:
                if (text.empty()) painter.drawPixmap(4, 3, getCountryFlagByCode(p.nation.str(), 14));
                break;
            case 8:
                painter.drawPixmap(2, 0, formIcon(formToModifier(p.form) + 2));
                break;
            default:
                break;
        }
    }
    switch (col) {
        case 1:
            drawText(image, font, colour, 4, 1, text);
            break;
        case 4:
            drawText(image, font, colour, 0, 1, text);
            break;
        case 7:
            // A national squad's club names: one too long for the column ends with "…".
            if (team_.level == 0)
                paintTextOnBitmap32(image, font, bgr(colour), 2, 1, elideToWidth(font, qs(text), width - 4));
            else
                drawText(image, font, colour, rightAligned(), 1, text);
            break;
        case 10:
        case 12:
            // These words are centred, while amounts end 4 pixels before the right edge so that
            // their last digits line up down the column.
            if (text == "-" || text == "Hostuje" || text == "Dorost")
                drawText(image, font, colour, centredX(font, width, text), 1, text);
            else
                drawText(image, font, colour, rightAligned(), 1, text);
            break;
        default:
            drawText(image, font, colour, centredX(font, width, text), 1, text);
            break;
    }
    drawSeparators(col, row, image);
}

// --- dragging rows ---

void TTeamGrid::mousePressEvent(QMouseEvent* e) {
    TMyGrid::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    pressX_ = e->position().toPoint().x();
    pressY_ = e->position().toPoint().y();
}

void TTeamGrid::startDrag(int row) {
    dragging = true;
    dragFromRow = row;
    dragSlot = slotOfRow(row);
    dragOverRow = -1;
    greyRows_.clear();
    for (int s = 1; s <= kSquadSize; ++s) {
        // Slots without a player are not tested, so their visible rows stay ungreyed and can take
        // the drop.
        if (s == dragSlot || team_.players[size_t(s)].name.empty()) continue;
        if (kvr::canSwap(team_, dragSlot, s)) continue;
        const int r = rowOfSlot(s);
        // The row's font colour carries the refusal to drawCellContent; greyRows_ remembers the
        // row for dragOver and for the reset in endDrag.
        rowFont(r).color = kGreyRow;
        greyRows_.push_back(r);
    }
    update();
}

void TTeamGrid::dragOver(int row) {
    const bool grey = std::find(greyRows_.begin(), greyRows_.end(), row) != greyRows_.end();
    const bool accepted = isDataRow(row) && row != dragFromRow && (row == dragOverRow || !grey);
    const int previous = dragOverRow;
    // -1 means that there is no target, and a release in that state swaps nothing. The dragged row
    // itself is never a target.
    dragOverRow = accepted ? row : -1;
    if (previous != dragOverRow) {
        invalidateRow(previous);
        invalidateRow(dragOverRow);
    }
}

void TTeamGrid::endDrag() {
    // The colours must be reset before the list is emptied, since the list is what tells which
    // rows were greyed.
    for (int r : greyRows_) rowFont(r).color.reset();
    greyRows_.clear();
    const int from = dragFromRow;
    dragging = false;
    dragOverRow = -1;
    clearCellCache();
    invalidateRow(from);
    update();
}

void TTeamGrid::mouseMoveEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    if (dragging) {
        // A pointer beside the columns counts as no row, even when its height matches one.
        dragOver(colAt(at.x()) < 0 ? -1 : rowAt(at.y()));
        return;
    }
    const bool held = e->buttons() & Qt::LeftButton;
    const int pressRow = rowAt(pressY_);
    // The distance is the sum of both directions: 3 pixels across and 2 down make 5 and start the
    // drag. The row dragged is the one pressed, even if the pointer has already left it, and it
    // must hold a player.
    if (dragEnabled_ && held && std::abs(at.x() - pressX_) + std::abs(at.y() - pressY_) >= 5 &&
        isDataRow(pressRow) && !team_.players[size_t(slotOfRow(pressRow))].name.empty()) {
        startDrag(pressRow);
        dragOver(rowAt(at.y()));
        return;
    }
    TMyGrid::mouseMoveEvent(e);
}

void TTeamGrid::mouseReleaseEvent(QMouseEvent* e) {
    if (!dragging) {
        TMyGrid::mouseReleaseEvent(e);
        return;
    }
    // Releasing another button leaves the drag running.
    if (e->button() != Qt::LeftButton) return;
    const QPoint at = e->position().toPoint();
    // The target is worked out again at the point of release, which need not be where the last
    // move was seen.
    dragOver(colAt(at.x()) < 0 ? -1 : rowAt(at.y()));
    // Both rows are copied first because endDrag sets dragOverRow to -1.
    const int from = dragFromRow, target = dragOverRow;
    endDrag();
    // The callback comes after endDrag because its receiver may call setTeam, which empties
    // greyRows_ and with it the record of the row colours to reset.
    if (target >= 0 && target != from && swapCallback()) swapCallback()(from, target);
    clearCellCache();
}

}  // namespace kvr
