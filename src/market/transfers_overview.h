#pragma once
// The transfers overview of one club as data: its purchases, sales, exchanges, arrivals and
// departures, each row keeping the negotiation it shows and the action a click on it offers.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "world/world_state.h"

namespace kvr {

enum OverviewListIndex { purchasesList = 0, salesList, swapsList, arrivalsList, departuresList };

enum class OverviewRowKind {
    ownPurchase,    // the shown club's purchase slot
    otherSale,      // another league club's sale slot with the shown club as bidder
    freeTransfer,   // the shown club's offer to a player whose contract ends
    ownSale,        // the shown club's sale slot
    otherPurchase,  // another league club's purchase slot aimed at the shown club
    ownSwap,        // the shown club's swap slot
    transfer,       // an arrival or a departure
};

enum class OverviewAction { none, cancelTalks, withdraw, bid };

struct OverviewRow {
    std::vector<std::string> cells;
    OverviewRowKind kind = OverviewRowKind::transfer;
    int32_t clubSlot = 0;  // the other club's league slot (otherSale, otherPurchase)
    int32_t slot = 0;      // the slot in the list of the club that holds it
    int32_t offer = -1;    // the index in freeTransferOffers
    Text<40> player;       // the stored name, to check the slot still holds him
    OverviewAction action = OverviewAction::none;
};

struct OverviewGridData {
    std::vector<OverviewRow> rows;
    int rowsPerPage = 0;                    // 0: every row on one page
    std::vector<std::string> pageCaptions;  // empty without paging
};

struct TransfersOverview {
    std::string title;
    int64_t userMoney = 0;
    std::array<OverviewGridData, 5> lists;
};

// Column widths of the five grids.
inline constexpr std::array<int, 8> kOverviewPurchaseColumns{165, 15, 90, 35, 55, 25, 40, 210};
inline constexpr std::array<int, 7> kOverviewSaleColumns{180, 85, 35, 60, 25, 40, 210};
inline constexpr std::array<int, 5> kOverviewSwapColumns{180, 95, 30, 200, 125};
inline constexpr std::array<int, 4> kOverviewTransferColumns{180, 30, 210, 90};

TransfersOverview buildOverview(const World& w, const Ttym& shown);
// One list only (a click refills its own grid).
OverviewGridData buildOverviewList(const World& w, const Ttym& shown, int list);

// A click on a row of a list, read afresh: asks, and on "Ano" acts. The shown club's own slots are
// written in `shown`, other clubs' in the league slots. Returns whether anything changed.
bool applyOverviewClick(World& w, Ttym& shown, int list, int row);

}  // namespace kvr
