/*
 * Lists the user's players who could be given in exchange for a wanted one and files the offer for
 * the row that is clicked. dialogShown builds the grid together with candidateSlots, which ties
 * rows to squad slots; playerClick looks the slot up there and leaves the decision to
 * offerExchange. The dialog closes itself only when an offer was filed.
 */
#include "market/screens/exchange_dialog.h"

#include "market/exchange_offer.h"
#include "ui/controls/colors.h"
#include "ui/controls/fonts.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/picture_box.h"

namespace kvr {

Tvymenf::Tvymenf(QWidget* parent) : TGameDialog(QString::fromUtf8("Vyměnit hráče"), QSize(652, 473), parent) {
    setObjectName("vymenf");
    MenuButton2 = new TMenuButton(this);
    MenuButton2->setObjectName("MenuButton2");
    MenuButton2->setGeometry(440, 424, 200, 38);
    MenuButton2->setCaption(QString::fromUtf8("zrušit"));
    MenuButton2->setFont(tahoma(-16, true));
    MenuButton2->setFontColor(kWhite);
    MenuButton2->setFocusPolicy(Qt::NoFocus);
    connect(MenuButton2, &TLabelBase::clicked, this, [this] { cancel(); });
}

void Tvymenf::dialogShown() {
    // The grid is built anew for each showing; on the first one the pointer is null and the delete
    // does nothing.
    delete exchangeGrid;
    exchangeGrid = new TMyGrid(this);
    exchangeGrid->setObjectName("exchangeGrid");
    const int widths[] = {180, 40, 40, 40, 40, 40, 120, 120};
    exchangeGrid->setColCount(8);
    for (int c = 0; c < 8; ++c) {
        exchangeGrid->setColWidth(c, widths[c]);
        if (c >= 1 && c <= 5) exchangeGrid->setColAlignment(c, TAlignment::Center);
    }
    exchangeGrid->headerRows = 1;
    exchangeGrid->setDefaultRowHeight(24);
    exchangeGrid->AddRow({"Jméno hráče", "Post", "V", "Stát", "FS", "TS", "Cena", "Kontrakt"});
    candidateSlots.clear();
    offerFiled = false;
    const World& w = world();
    // Without a valid wanted slot or a team of the user's the grid shows just its heading row.
    if (wantedSlot >= 1 && wantedSlot <= kSquadSize && w.userTeamSlot >= 1) {
        for (const ExchangeCandidate& c : exchangeCandidates(w, otherTeam.players[size_t(wantedSlot)])) {
            // Each candidate adds one entry here and one row to the grid, so data row r belongs to
            // candidateSlots[r - 1]; row 0 is the heading.
            candidateSlots.push_back(c.slot);
            exchangeGrid->AddRow(c.cells);
            // A player who cannot be offered is greyed but keeps his row, so the numbering stays
            // in step; a click on him still goes to offerExchange.
            if (!c.offerable) exchangeGrid->rowFont(exchangeGrid->rowCount() - 1).color = kGreyRow;
        }
    }
    exchangeGrid->fitWidth();
    exchangeGrid->fitHeight();
    exchangeGrid->move(16, 48);
    if (ControlRegistry* c = chrome())
        if (auto* pozadi = c->find<PictureBox>("pozadi"))
            exchangeGrid->setBackground(pozadi->picture(), pozadi->pos());
    exchangeGrid->setClickCallback([this](int row) { playerClick(row); });
    exchangeGrid->clearCellCache();
    exchangeGrid->show();
}

void Tvymenf::dialogClosing() {
    candidateSlots.clear();
}

void Tvymenf::playerClick(int row) {
    // The heading row 0 and rows past the last candidate are ignored.
    if (finished() || row < 1 || row > int(candidateSlots.size())) return;
    // The row stays marked while offerExchange runs, and the mark comes off afterwards whether or
    // not an offer was filed.
    exchangeGrid->markedRow = row;
    exchangeGrid->update();
    const bool filed =
        offerExchange(world(), otherTeam, wantedSlot, otherLeague, candidateSlots[size_t(row - 1)]);
    if (exchangeGrid) {
        exchangeGrid->markedRow = -1;
        exchangeGrid->clearCellCache();
        exchangeGrid->update();
    }
    // If nothing was filed, the dialog stays open for another choice.
    if (filed) {
        offerFiled = true;
        finish();
    }
}

void runExchangeDialog(const Ttym& otherTeam, int32_t wantedSlot, const Tliga& otherLeague) {
    Tvymenf dialog;
    dialog.otherTeam = otherTeam;
    dialog.wantedSlot = wantedSlot;
    dialog.otherLeague = otherLeague;
    dialog.runModal();
}

}  // namespace kvr
