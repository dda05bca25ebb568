#pragma once
// The view of one competition: its header and prize money, buttons to the related competitions,
// the stages and rounds with their matches, the group tables with where each place leads or the
// teams entered so far, and the statistics with the all-star eleven. The user opens played matches,
// teams and players from here and marks other teams' unplayed matches to watch live.
#include <cstdint>
#include <vector>

#include "competitions/screens/competition_form.h"
#include "competitions/viewer_layout.h"
#include "competitions/viewer_statistics.h"
#include "competitions/viewer_tables.h"

namespace kvr {

class TMenuButton;
class TMyGrid;
class TSmoothLabel;
class TTeamFormation;
class TToggle;

class TcupVisualF : public TCompetitionForm {
    Q_OBJECT
  public:
    explicit TcupVisualF(QWidget* parent = nullptr);
    ~TcupVisualF() override;

    // Set by the opener; the competition changes with the competition buttons.
    TCup* cup = nullptr;
    ViewerRequest request;

    TMyGrid *matchGrid = nullptr, *tableGrid = nullptr, *qualifiedGrid = nullptr, *statsGrid = nullptr;
    TToggle *statsSelector = nullptr, *stageToggle = nullptr, *roundToggle = nullptr, *matchPager = nullptr;
    TTeamFormation* allStarBoard = nullptr;
    std::vector<TMenuButton*> cupButtons;
    TMenuButton* coefBtn = nullptr;

    int32_t shownStage() const { return shownStage_; }
    int32_t shownRound() const { return shownRound_; }
    int statisticsItem() const { return statsItem_; }
    const ViewerRound& round() const { return round_; }
    const GroupTables& tables() const { return tables_; }
    const QualifiedTeams& qualified() const { return qualified_; }
    const StatisticsView& statistics() const { return stats_; }
    const ViewerButtons& buttons() const { return buttons_; }

    void cupBtnClick(size_t index);
    void coefBtnClick();
    void showCompetition();
    void showStage(int32_t stage);
    void leaguePartChanged(int part);
    void showRound(int item);
    void matchRowClick(int row);
    void groupRowClick(int row);
    void qualifiedTeamClick(int row);
    void statisticsChanged(int item);
    void statisticsRowClick(int row);

  protected:
    void formShow() override;
    void closing() override;

  private:
    void showStageAt(int32_t stage, int32_t round);
    void buildButtons();
    void showPrizeLines();
    void placeStageCaption(int contentTop);
    void showGroupTables();
    void showQualifiedTeams();
    void openTeam(int32_t teamId, const std::string& presetPlayer = {});

    ViewerButtons buttons_;
    ViewerRound round_;
    GroupTables tables_;
    QualifiedTeams qualified_;
    StatisticsView stats_;
    int32_t shownStage_ = 0, shownRound_ = 0, partOffset_ = 0;
    int statsItem_ = 0;
    bool useGiven_ = false;
    bool keepMatchPage_ = false;
    ControlRegistry buttonControls_;
    ControlRegistry roundControls_;
    ControlRegistry selectorControls_;
};

// Whether a viewer is open (the programme opens no second one).
bool competitionViewerOpen();

void runCompetitionViewer(TCup& cup, const ViewerRequest& request);

}  // namespace kvr
