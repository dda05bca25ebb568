/*
 * Lists loan offers in one grid and, after a click on an offer, shows the first sixteen squad
 * slots of the club behind it in a second grid. Each showing clears the selection and builds both
 * grids anew, and the accept button stays hidden until a click has loaded a club. The selection is
 * an index into the offers, which must be filled before the modal run because the rows are built
 * from them.
 */
#include "squad/screens/loan_offers_dialog.h"

#include "ui/controls/colors.h"
#include "ui/controls/fonts.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/smooth_label.h"
#include "world/formatting.h"
#include "world/team_store.h"
#include "world/world_state.h"

namespace kvr {

Thostnabf::Thostnabf(QWidget* parent)
    : TGameDialog(QString::fromUtf8("Nabídky na hostování"), QSize(773, 509), parent) {
    setObjectName("hostnabf");
    auto button = [this](const char* name, int left, const char* caption) {
        auto* b = new TMenuButton(this);
        b->setObjectName(name);
        b->setGeometry(left, 460, 140, 38);
        b->setFont(tahoma(-16, true));
        b->setFontColor(kWhite);
        b->setCaption(QString::fromUtf8(caption));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    potb = button("potb", 470, "Přijmout");
    zpetb = button("zpetb", 620, "Zpět");
    connect(potb, &TLabelBase::clicked, this, [this] {
        if (selected >= 0) finish();
    });
    connect(zpetb, &TLabelBase::clicked, this, [this] { cancel(); });
    teamLbl = new TSmoothLabel(this);
    teamLbl->setObjectName("teamLbl");
    teamLbl->setGeometry(482, 46, 280, 26);
    teamLbl->setFont(tahoma(-21, true));
    teamLbl->setFontColor(kWhite);
}

void Thostnabf::dialogShown() {
    selected = -1;
    potb->hide();
    // Drops the grids of an earlier showing before new ones replace the pointers.
    dialogClosing();
    const World& w = world();
    offersGrid = new TMyGrid(this);
    offersGrid->setObjectName("offersGrid");
    const int widths[] = {30, 200, 60, 60, 100};
    offersGrid->setColCount(5);
    for (int c = 0; c < 5; ++c) offersGrid->setColWidth(c, widths[c]);
    offersGrid->headerRows = 1;
    offersGrid->setDefaultRowHeight(24);
    offersGrid->rowsPerPage = 19;
    offersGrid->AddRow({"", "Název týmu", "Platu", "Délka", "Částka"});
    for (const LoanOffer& o : offers) {
        std::string name;
        // An id outside the key list, or a key without a name, leaves the name empty; the row is
        // still added, because a click turns row numbers back into offer indexes.
        if (o.teamId >= 0 && size_t(o.teamId) < w.teamKeys.size()) {
            const auto it = w.teamNames.find(w.teamKeys[size_t(o.teamId)].str());
            if (it != w.teamNames.end()) name = it->second;
        }
        offersGrid->AddRow({crestMarkup(o.teamId), name, std::to_string(o.share) + "%",
                            std::to_string(o.length) + " záp.", formatInt64(o.fee) + "€"});
    }
    offersGrid->move(16, 46);
    offersGrid->fitWidth();
    offersGrid->fitHeight();
    offersGrid->setClickCallback([this](int row) { offerClick(row); });
    offersGrid->show();
    squadGrid = new TMyGrid(this);
    squadGrid->setObjectName("squadGrid");
    const int squadWidths[] = {30, 180, 30, 30};
    squadGrid->setColCount(4);
    for (int c = 0; c < 4; ++c) squadGrid->setColWidth(c, squadWidths[c]);
    squadGrid->headerRows = 1;
    squadGrid->hoverEnabled = false;
    squadGrid->separatorRow = 10;
    squadGrid->setDefaultRowHeight(20);
    squadGrid->AddRow({"P", "Jméno hráče", "FS", "TS"});
    // Placed from the offers grid's fitted width, so that grid must be filled and sized first.
    squadGrid->move(offersGrid->x() + offersGrid->width() + 16, 76);
    squadGrid->fitWidth();
    squadGrid->resize(squadGrid->width(), 340);
    squadGrid->show();
}

// Clearing the pointers lets this run again without a double delete, and makes offerClick return
// early while no squad grid exists.
void Thostnabf::dialogClosing() {
    delete offersGrid;
    delete squadGrid;
    offersGrid = squadGrid = nullptr;
}

void Thostnabf::offerClick(int row) {
    // Row 0 is the header, so row 3 is offer 2, and a click on the header gives -1 and is ignored.
    const int index = row - 1;
    if (index < 0 || size_t(index) >= offers.size() || !squadGrid) return;
    const World& w = world();
    const int32_t id = offers[size_t(index)].teamId;
    if (id < 0 || size_t(id) >= w.teamKeys.size()) return;
    Ttym club;
    try {
        findTeam(w.teamKeys[size_t(id)].str(), club);
    } catch (...) {
        return;
    }
    // Set only after the club has loaded: a bad id or a failed lookup leaves the earlier choice
    // and its squad on show.
    selected = index;
    potb->show();
    teamLbl->setCaption(QString::fromStdString(club.shortName.str()));
    // Keeps the header row and drops the previous club's players.
    squadGrid->setRowCount(1);
    for (int s = 1; s <= 16; ++s) {
        const Thrac& p = club.players[size_t(s)];
        if (isFreeSlot(p)) continue;
        squadGrid->AddRow(
            {p.position.str(), playerDisplayName(p.name.str()), std::to_string(p.fs), std::to_string(p.ts)});
    }
    squadGrid->clearCellCache();
    squadGrid->update();
}

int runLoanOffersDialog(const std::vector<LoanOffer>& offers) {
    Thostnabf dialog;
    dialog.offers = offers;
    dialog.runModal();
    return dialog.selected;
}

}  // namespace kvr
