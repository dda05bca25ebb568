// The team screen's saved line-ups, automatic line-up, stadium, youth and nomination buttons.
#include <QPointer>

#include "market/screens/stadium_dialog.h"
#include "market/screens/youth_dialog.h"
#include "squad/auto_pick.h"
#include "squad/saved_lineups.h"
#include "squad/screens/nomination_screen.h"
#include "squad/screens/team_screen.h"
#include "squad/team_actions.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "ui/pictures/picture_cache.h"
#include "ui/squad/team_formation.h"
#include "ui/squad/team_grid.h"
#include "world/formatting.h"
#include "world/money.h"
#include "world/ui_port.h"
#include "world/world_state.h"

namespace kvr {

namespace {

// Top left corner of the first slot picture; the other two follow at 29 pixel steps, so their left
// edges are 420, 449 and 478.
constexpr int kSlotLeft = 420, kSlotTop = 534;

// Slots count from 0 and their pictures are lettered from a: slot 1 with "active" gives
// "slot_b_active". The cast back to char matters, since 'a' + lineupSlot is an int.
std::string slotPicture(int lineupSlot, const char* state) {
    return std::string("slot_") + char('a' + lineupSlot) + "_" + state;
}

}  // namespace

void Tsestf::buildSlotImages() {
    for (int i = 0; i < 3; ++i) {
        const int left = kSlotLeft + 29 * i;
        auto* slot = new TEnterLeaveImage(this);
        slot->setObjectName(QString("slot%1").arg(i + 1));
        slot->setGeometry(left, kSlotTop, 26, 26);
        slot->setCursor(Qt::PointingHandCursor);
        slot->onClick = [this, i](TEnterLeaveImage*) { slotClick(i); };
        // The active flag is read when the mouse enters, not when the slot is built, so the hover
        // picture stays right after a slot is filled or deleted.
        slot->onMouseEnter = [this, i](TEnterLeaveImage* s) {
            s->setPicture(
                getIcon(slotPicture(i, world().savedLineups[size_t(i)].active ? "nahrat" : "ulozit")));
        };
        // Must pick the same pictures as showSlotImages, or a slot would look different once the
        // mouse has passed over it.
        slot->onMouseLeave = [this, i](TEnterLeaveImage* s) {
            s->setPicture(
                getIcon(slotPicture(i, world().savedLineups[size_t(i)].active ? "active" : "inactive")));
        };
        // The two 12 pixel pictures sit one pixel above the 26 pixel slot: this one flush with its
        // right edge (14 + 12 = 26), the overwrite one flush with its left.
        auto* close = new TEnterLeaveImage(this);
        close->setObjectName(QString("slot%1close").arg(i + 1));
        close->setGeometry(left + 14, kSlotTop - 13, 12, 12);
        close->setPicture(getIcon("slot_close"));
        close->setCursor(Qt::PointingHandCursor);
        close->setToolTip(QString::fromUtf8("Vymazat"));
        close->onClick = [this, i](TEnterLeaveImage*) { slotClose(i); };
        auto* overwrite = new TEnterLeaveImage(this);
        overwrite->setObjectName(QString("slot%1overwrite").arg(i + 1));
        overwrite->setGeometry(left, kSlotTop - 13, 12, 12);
        overwrite->setPicture(getIcon("slot_overwrite"));
        overwrite->setCursor(Qt::PointingHandCursor);
        overwrite->setToolTip(QString::fromUtf8("Přepsat"));
        overwrite->onClick = [this, i](TEnterLeaveImage*) { slotOverwriteClick(i); };
        slotImgs[size_t(i)] = slot;
        slotCloseImgs[size_t(i)] = close;
        slotOverwriteImgs[size_t(i)] = overwrite;
    }
    // Only after the loop, because showSlotImages uses all three entries of each array without a
    // null check.
    showSlotImages();
}

void Tsestf::showSlotImages() {
    const World& w = world();
    for (int i = 0; i < 3; ++i) {
        const bool active = w.savedLineups[size_t(i)].active;
        slotImgs[size_t(i)]->setPicture(getIcon(slotPicture(i, active ? "active" : "inactive")));
        // A missing viewToggle counts as its first item being selected, so this can run before the
        // toggle exists. The slot pictures themselves are not hidden here, only their delete and
        // overwrite pictures.
        const bool shown = isTacticsMode(teamViewMode) && (!viewToggle || viewToggle->isItemSelected(0));
        slotCloseImgs[size_t(i)]->setVisible(active && shown);
        slotOverwriteImgs[size_t(i)]->setVisible(active && shown);
    }
}

// Needs teamGrid to exist; the board and the toggles may still be null.
void Tsestf::tacticsFollowTeam() {
    refreshGrid();
    if (formationBoard) formationBoard->updateTeam(team);
    const std::string& style = team.style.str();
    if (styleToggle) {
        // Any style other than "p", "l" or "b", including an empty one, selects item 0.
        styleToggle->selectItem(style == "p" ? 1 : style == "l" ? 2 : style == "b" ? 3 : 0);
        styleChanged();
    }
    // Whole tens pick the item: 47 gives 4. The clamp keeps values below 0 or above 109 within
    // items 0 to 10.
    if (aggressionToggle) aggressionToggle->selectItem(std::clamp(int(team.aggression) / 10, 0, 10));
    refreshSetPieceLabels();
    // Cleared before prerendering, so that no cell drawn for the previous line-up is reused.
    teamGrid->clearCellCache();
    teamGrid->prerenderCells();
}

// When the outcome is nothing, the screen and unsavedChanges stay as they were. Otherwise the flag
// is cleared last, after the controls have followed a loaded line-up, so nothing they do on the
// way can leave it set.
void Tsestf::slotClick(int lineupSlot) {
    const LineupSlotOutcome outcome = clickLineupSlot(world(), lineupSlot, team, takerNames, unsavedChanges);
    if (outcome == LineupSlotOutcome::nothing) return;
    if (outcome == LineupSlotOutcome::loaded) tacticsFollowTeam();
    showSlotImages();
    unsavedChanges = false;
}

// Touches only the stored slot: the team on screen and unsavedChanges keep their state.
void Tsestf::slotClose(int lineupSlot) {
    if (deleteLineupSlot(world(), lineupSlot)) showSlotImages();
}

// A refused overwrite returns early and keeps unsavedChanges, since the line-up was not stored.
void Tsestf::slotOverwriteClick(int lineupSlot) {
    if (!overwriteLineupSlot(world(), lineupSlot, team)) return;
    showSlotImages();
    unsavedChanges = false;
}

void Tsestf::autoBtnClick() {
    autoPickTeam(team, takerNames);
    tacticsFollowTeam();
    // The picked line-up is in no slot yet. Set after tacticsFollowTeam so that the control
    // updates cannot override it.
    unsavedChanges = true;
}

// The dialog works on this screen's copy of the team, so the account and finance figures are read
// again from it afterwards.
void Tsestf::stadiumBtnClick() {
    runStadiumDialog(team);
    showAccountPanel();
    showFinanceValues();
}

void Tsestf::dorostBtnClick() {
    World& w = world();
    // A refusal carries its own message and ends the call before the dialog is built.
    if (const auto refusal = youthCallUpRefusal(team)) {
        showMessageBox("Dorost", *refusal, "OK");
        return;
    }
    // Declared outside the block so that the choice outlives the dialog, which is destroyed before
    // the call-up starts.
    int32_t matches = 0;
    std::string position;
    {
        Tdorostf dialog;
        dialog.matchesOffered = youthMatchesOffered(w);
        dialog.runModal();
        matches = dialog.matches;
        position = dialog.position;
    }
    // Zero or fewer matches means there is nothing to call up; a call-up result of zero or less
    // likewise leaves the grid and board undrawn.
    if (matches <= 0) return;
    if (callUpYouth(w, team, position, matches) <= 0) return;
    refreshGrid();
    if (formationBoard) formationBoard->updateTeam(team);
}

void Tsestf::nominaceBtnClick() {
    World& w = world();
    if (!beginNomination(w, team, request)) return;
    runNominationScreen();
    // Runs however the nomination screen was left, as that call's result is not looked at. Grid,
    // board and taker labels are refreshed only after it, because it changes the team they show.
    rebuildNationalTeam(w, team);
    // The takers stay with the players named before: a taker who left the eleven loses his role.
    teamGrid->show();
    teamGrid->clearCellCache();
    refreshGrid();
    teamGrid->prerenderCells();
    if (formationBoard) formationBoard->updateTeam(team);
    refreshSetPieceLabels();
}

}  // namespace kvr
