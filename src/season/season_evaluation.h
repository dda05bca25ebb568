#pragma once
// What the season's evaluation screen shows besides the offers: the user's team and the season,
// each competition of the season just ended against its target with a rating 1 (best) .. 5, the
// season's rating, the board's dismissal and the offers as rows.
#include <cstdint>
#include <string>
#include <vector>

#include "world/competition.h"
#include "world/season_evaluation.h"
#include "world/world_state.h"

namespace kvr {

// A competition's stage as a target or a result: as a target 0 is "Pokus o překvapení"; a stage of
// the competition is named by its stage; beyond the last stage is "Vítěz".
std::string cupRoundText(const TCupInfo& info, int32_t index, bool asTarget);

// The rows of the season just ended (entry seasonIndex - 1): for a club coach the league, the
// national cup (not for a reserve team) and every club competition with a target; for a national
// coach every competition with a target. A competition without its season entry gives no row.
std::vector<EvaluationRow> evaluationRows(const World& w);

// The rows of the offers grid, one for each offer.
std::vector<EvaluationOfferRow> evaluationOfferRows(const World& w, const TnabidkaArray& offers);

// Where the evaluation dialog puts its grids and its button: the results grid at (20, 138), the
// offers grid 20 below it, the button 20 below that, the dialog 20 below the last of them; rows of
// 26 pixels under a header row. Offers that would make the dialog taller than the screen are paged.
struct EvaluationLayout {
    static constexpr int kWidth = 630, kLeft = 20, kResultsTop = 138, kRowHeight = 26, kGap = 20;
    static constexpr int kButtonWidth = 200, kButtonHeight = 38, kPagerHeight = 25, kMaxHeight = 700;
    static constexpr int kNoteHeight = 20;
    int resultsHeight = 0;
    bool offersShown = false;
    int offersTop = 0;
    int offersHeight = 0;
    int offersPerPage = 0;           // offers on one page; 0 when all fit
    std::vector<std::string> pages;  // pager captions "%d - %d"; empty without paging
    int pagerTop = 0;
    bool noteShown = false;  // the line under the grids (the scenario's transfer)
    int noteTop = 0;
    bool buttonShown = false;
    int buttonTop = 0;
    int height = 0;
};
EvaluationLayout evaluationLayout(size_t resultRows, size_t offers, bool stayButton, bool note = false);
// "Zůstat u týmu", or "Pokračovat" when there is no offer to take; "Přestoupit" when the scenario's
// transfer follows.
std::string stayButtonCaption(const SeasonEvaluation& e);
// The stay button is shown unless the user was dismissed and has an offer to take: a dismissed user
// without offers keeps it as "Pokračovat", so the dialog always has a way out.
bool stayButtonShown(const SeasonEvaluation& e);

// Fills what the screen shows (team, season, rating, rows, dismissal box, offer rows); the rating,
// the dismissal and the offers must be set already.
void describeSeasonEvaluation(const World& w, SeasonEvaluation& e);

}  // namespace kvr
