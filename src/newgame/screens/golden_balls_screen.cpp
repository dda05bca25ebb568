/*
 * Shows the golden-ball winners in a paged grid, or a line of text when there are none. The
 * constructor builds the fixed controls, and the first showing fills the rest from
 * goldenBallsView, with a page toggle only when there is more than one page.
 */
#include "newgame/screens/golden_balls_screen.h"

#include "newgame/career_history.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "ui/frame/app_errors.h"

namespace kvr {

namespace {

using Kind = ControlRow::Kind;

constexpr ControlRow kControls[] = {
    {"logoImg", Kind::stretchedImage, {30, 14, 50, 50}, 0, false, "ico_goldenball"},
    {"nadpisLbl", Kind::label, {92, 24, 0, 0}, -27, true, "VÝHERCI ZLATÉHO MÍČE"},
    {"noWinnersLbl", Kind::label, {30, 90, 0, 0}, -15, false, "Zlatý míč zatím ve hře nikdo nevyhrál"},
    {"zpetb", Kind::button, {1048, 666, 200, 38}, 0, false, "zpět"},
};

}  // namespace

TgoldenBallsF::TgoldenBallsF(QWidget* parent) : THistoryForm(parent, "goldenBallsF") {
    buildFixed(kControls);
    onClick("zpetb", [this] { goBack(); });
    get<QWidget>("noWinnersLbl")->hide();
}

void TgoldenBallsF::showEvent(QShowEvent* e) {
    THistoryForm::showEvent(e);
    // The page is filled once per form. The flag is set before the attempt, so a fill that failed
    // is not tried again.
    if (filled_) return;
    filled_ = true;
    try {
        setBackground("zlatymic");
        const GoldenBallsView v = goldenBallsView(world());
        get<QWidget>("noWinnersLbl")->setVisible(v.none);
        if (v.none) return;
        GridRows rows{{"Sezóna", "", "Hráč", "", "Klub", "Kritéria"}};
        rows.insert(rows.end(), v.rows.begin(), v.rows.end());
        // The page size is one row more than the winners on it, to count the heading row.
        grid_ = makeHistoryGrid(this, "winnersGrid", {30, 90}, kGoldenBallColumns, rows, 26, -14,
                                kGoldenBallsPerPage + 1);
        grid_->headerRows = 1;
        grid_->rowLines = true;
        grid_->smallFlags = true;
        grid_->setColAlignment(0, TAlignment::Center);
        // Fitted again because makeHistoryGrid did so with the heading row and the row lines still
        // off.
        grid_->fitHeight();
        dynamic_.add(grid_);
        if (v.pageCaptions.size() > 1) {
            // Keeps the right edge at 1248, in line with the back button: three pages give a width
            // of 300 and a left edge of 948.
            const int width = 100 * int(v.pageCaptions.size());
            pages_ = makePageToggle(this, "pageToggle", QRect(1248 - width, 24, width, 25), v.pageCaptions,
                                    grid_, v.shownPage);
            dynamic_.add(pages_);
        }
        grid_->prerenderCells();
        grid_->show();
    } catch (...) {
        appExceptionFromCurrent();
    }
}

void runGoldenBalls() {
    runHistoryForm<TgoldenBallsF>([](TgoldenBallsF&) {});
}

}  // namespace kvr
