#pragma once
// The report of one season: team and league, rating and money, the course of the league position,
// every competition against its target, the league table with the best scorers and marks, the
// team's match statistics as rings and bars, its records and best players. Left and Right (and the
// two buttons) step through the seasons; "soupiska" opens a club season's trades.
#include <array>

#include "newgame/career_history.h"
#include "newgame/screens/history_form.h"

namespace kvr {

class TImage;

class TkarSeasonf : public THistoryForm {
    Q_OBJECT
  public:
    explicit TkarSeasonf(QWidget* parent = nullptr);
    ~TkarSeasonf() override;

    int32_t shownSeason = 0;  // set by the opener, kept within the seasons

    void fillSeason(int32_t season);
    void prevBtnClick();
    void nextBtnClick();
    void obchodyBtnClick();
    const SeasonReport& report() const { return report_; }
    // The arrow keys' action: the previous or next season while that button is shown.
    void arrowKey(bool left);

  protected:
    void showEvent(QShowEvent* e) override;
    void closing() override;

  private:
    void drawGraph();
    void drawRings();
    void placeBars();
    void addCompetitionRows();
    void addLeagueGrids();
    void addRecords();
    QPixmap backgroundBehind(const QRect& r) const;
    void clearArrows();

    SeasonReport report_;
    TImage* graf_ = nullptr;
    std::array<TImage*, 5> rings_{};
    std::array<QWidget*, 4> bars_{};
    std::array<uint32_t, 6> dimmed_{};
    bool arrowsSet_ = false;
    bool filling_ = false;  // the points bar lets events run: no season switch inside another
};

void runSeasonReport(int32_t season);

}  // namespace kvr
