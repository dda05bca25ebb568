#pragma once
// The season programme of a team: every day of the season with the team's match, its round,
// opponent, venue and result. For the user's own team a filter between all days and his match
// days, and an unplayed day leads into the competition's view at that round; a played match opens
// its details.
#include <cstdint>
#include <string>

#include "competitions/screens/competition_form.h"
#include "competitions/season_programme.h"

namespace kvr {

class TImage;
class TMyGrid;
class TSmoothLabel;
class TToggle;

class TprogramF : public TCompetitionForm {
    Q_OBJECT
  public:
    explicit TprogramF(QWidget* parent = nullptr);

    // Set by the opener before the screen is shown.
    ProgrammeRequest request;

    TMyGrid* programGrid = nullptr;
    TToggle *programPager = nullptr, *programFilter = nullptr;
    const SeasonProgramme& programme() const { return programme_; }
    int filter() const { return filter_; }

    void showProgramme(int filter);
    void dayClick(int row);

  protected:
    void formShow() override;

  private:
    SeasonProgramme programme_;
    int filter_ = 1;
    ControlRegistry listControls_;
};

void runProgrammeScreen(int32_t teamId, const std::string& countryCode, bool clubCompetitionsOnly);

}  // namespace kvr
