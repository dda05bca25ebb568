#pragma once
// The season's final tables: every country's leagues three to a page with promotion, relegation
// and continental marks, browsable by country. A few weaker clubs may show interest in the user;
// he may open one and offer his services, which the job offers then turn into an offer. The screen
// leaves only through "POKRAČOVAT".
#include <QEvent>
#include <cstdint>
#include <vector>

#include "competitions/screens/competition_form.h"
#include "season/final_tables_view.h"

namespace kvr {

class TMyGrid;
class TToggle;

class Ttabulkyf : public TCompetitionForm {
    Q_OBJECT
  public:
    explicit Ttabulkyf(QWidget* parent = nullptr);

    // Set by the opener: the clubs interested in the user this season.
    std::vector<int32_t> interestedClubs;
    // The club the user offered his services to (0 none).
    int32_t chosenClub() const { return chosenClub_; }

    TMyGrid* countryGrid = nullptr;
    TToggle *countryPager = nullptr, *leaguePager = nullptr;
    const std::vector<FinalTablesCountry>& countries() const { return countries_; }
    const FinalTablesPage& page() const { return page_; }
    // The league grids of the shown page, left to right.
    std::vector<TMyGrid*> leagueGrids() const;

    void showCountryPage(int index);
    void showLeagueTables(int index, int page);
    void clickTeam(int row, int32_t league);
    void pokrbClick();

  protected:
    void formShow() override;
    void customEvent(QEvent* e) override;
    // Only "POKRAČOVAT" leaves.
    void backClicked() override {}

  private:
    void fillCountryGrid();

    std::vector<FinalTablesCountry> countries_;
    FinalTablesPage page_;
    int shownIndex_ = -1;
    int32_t chosenClub_ = 0;
    ControlRegistry pageControls_;
};

// The final tables over the season's wait screen; answers the club the user offered his services
// to (0 none).
int32_t runFinalTables(const std::vector<int32_t>& interestedClubs);

}  // namespace kvr
