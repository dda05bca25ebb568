#pragma once
// The squad list: one team's squad, a row per squad slot, with up to 23 columns of player data and
// status icons beside each name. Where the screen allows it, one row is dragged onto another to
// exchange two players; rows the exchange would break the formation with turn grey and refuse the
// drop. The grid only reports (dragged row, target row) through the swap callback; its screen
// changes the team and hands it back with setTeam.
#include <array>
#include <string>
#include <vector>

#include "ui/controls/my_grid.h"
#include "world/records.h"
#include "world/squad_rules.h"

namespace kvr {

class TTeamGrid : public TMyGrid {
    Q_OBJECT
  public:
    explicit TTeamGrid(QWidget* owner);

    bool staticView = false;  // another or a past team: no suspension test, no skill-change colours

    // 0 detailed, 1 standard, 2 with prices, 3 preview, 5 nomination lists, 6 past squads.
    void setViewType(int view);
    int viewType() const { return viewType_; }
    void enableDrag() { dragEnabled_ = true; }
    bool dragEnabled() const { return dragEnabled_; }
    // Copies the team and rebuilds rows, duplicate numbers and icons.
    TTeamGrid& setTeam(const Ttym& team, const SquadMarkContext& context = {});
    const Ttym& team() const { return team_; }
    bool hasDuplicateNumbers() const;
    bool isDuplicateNumber(int slot) const;
    bool canSwap(int slotA, int slotB) const { return kvr::canSwap(team_, slotA, slotB); }
    const std::vector<std::string>& icons(int slot) const;

    int slotOfRow(int row) const { return row + 1 - headerRows; }
    int rowOfSlot(int slot) const { return slot - 1 + headerRows; }
    // The text a cell shows ("" for a picture, a column of width 0 or a row without a player).
    std::string cellText(int col, int row) const;
    // The colour a data cell's text is written in (0x00BBGGRR).
    uint32_t cellTextColour(int col, int row) const;

  protected:
    void drawCellContent(int col, int row, CellCanvas& canvas) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    bool isDataRow(int row) const;
    const Thrac& shownRecord(int slot) const;
    bool skillHidden(const Thrac& p) const;
    int yellowRows() const;  // view 5: rows written in yellow
    void drawSeparators(int col, int row, QImage& image) const;
    void drawSkillBackground(int col, int slot, QImage& image) const;
    void startDrag(int row);
    void dragOver(int row);
    void endDrag();

    Ttym team_;
    int viewType_ = 1;
    bool dragEnabled_ = false;
    bool playsToday_ = false;
    int leagueRound_ = 0;
    std::array<bool, kSquadSize + 1> duplicateNumber_{};
    std::array<std::vector<std::string>, kSquadSize + 1> iconLists_{};
    std::array<std::string, kSquadSize + 1> clubNames_{};  // a team without a league: each player's club
    std::vector<int> greyRows_;
    int pressX_ = 0, pressY_ = 0;
};

}  // namespace kvr
