#pragma once
// The match screen: one match on the whole content area. Live, the engine plays the match here
// minute by minute (the screen is its view and drives its live control from a timer and three
// buttons); in details mode it shows a played match from its record. Everything a live minute
// produces reaches the screen through a timeline, in the order the engine produced it, so nothing
// shows before the animation that comes first; the engine's calls return at once.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/random.h"
#include "match/animation_timeline.h"
#include "match/match_screen_port.h"
#include "match/match_view.h"
#include "ui/frame/base_form.h"
#include "world/records.h"

namespace kvr {

class MatchEngine;
class PictureBox;
class THriste;
class TImage;
class TMenuButton;
class TMyGrid;
class TSmoothLabel;

class Tdetailyf : public TBaseForm, public MatchView {
    Q_OBJECT
  public:
    explicit Tdetailyf(QWidget* parent = nullptr);
    ~Tdetailyf() override;

    // Set by the opener before the screen is shown.
    const TCup* competition = nullptr;
    Tzps match;
    bool live = false;
    int32_t stageIndex = 0;
    MatchEngine* engine = nullptr;  // live: the engine with the match prepared

    // normal, or fastest: no clock and no holds, every frame still shown, one per turn of the
    // event loop (tests, benchmarks, screenshots).
    void setPace(AnimationTimeline::Pace pace);
    AnimationTimeline& timeline() { return timeline_; }
    Random& cosmeticRandom() { return cosmetic_; }
    THriste* pitchView() const { return pitch_.get(); }

    PictureBox* pozadi = nullptr;
    TImage *heading = nullptr, *znak1 = nullptr, *znak2 = nullptr, *skore1 = nullptr, *skore2 = nullptr;
    TImage *odvSkore1 = nullptr, *odvSkore2 = nullptr, *casomira = nullptr, *panel = nullptr,
           *motiv = nullptr;
    TImage *stadiumPanel = nullptr, *hristeImg = nullptr, *eventImg = nullptr;
    TSmoothLabel *tym1 = nullptr, *tym12 = nullptr, *tym2 = nullptr, *tym22 = nullptr, *Lmin = nullptr;
    TSmoothLabel *Label2 = nullptr, *stadionl = nullptr, *Label3 = nullptr, *divakul = nullptr,
                 *statsLabel = nullptr;
    TSmoothLabel *znamky1 = nullptr, *znamky2 = nullptr, *prumer1 = nullptr, *prumer2 = nullptr;
    TMenuButton *sestavyBtn = nullptr, *vykopBtn = nullptr, *pokrBtn = nullptr, *assistentBtn = nullptr;
    QWidget* popisp = nullptr;
    TSmoothLabel* Label1 = nullptr;
    QCheckBox* popis = nullptr;
    QTimer* Timer1 = nullptr;
    std::array<TMyGrid*, 2> playerGrids{};
    std::array<TMyGrid*, 2> eventGrids{};
    TMyGrid* statsGrid = nullptr;
    bool busy = false;
    bool derbyMatch = false;

    bool closeAllowed() const { return closeAllowed_; }
    bool closed() const { return closed_; }

    void vykopBtnClick();
    void sestavyBtnClick();
    void assistentBtnClick();
    void pokrBtnClick();
    void Label1Click();
    void Timer1Timer();
    // The statistics and line-ups as the engine has them now (queued behind what is playing).
    void refreshStatistics();

    // ---- MatchView ----
    void showMinute(int minute) override;
    void showScore(int homeGoals, int awayGoals) override;
    void addEventLine(int side, int minute, std::string_view surname, std::string_view icon) override;
    void showMatchInfo(bool visible) override;
    void pauseForBreak(bool matchOver) override;
    void doubleTickInterval() override;
    void halveTickInterval() override;
    void tacticsRequested() override;
    void shootoutStarted() override;
    void setTickInterval(int milliseconds) override;
    void startClock() override;
    void stopClock() override;
    void setKickOffCaption(std::string_view caption) override;
    void showKickOffPressed(bool pressed) override;
    void showLineupPressed(bool pressed) override;
    bool commentaryPanelShown() const override { return panelShown_; }
    bool commentaryChecked() const override;
    void setCommentaryChecked(bool checked) override;
    void showCommentaryPanel(bool visible) override;
    bool messageBoxOpen() const override;
    bool animationPlaying() const override { return clockWanted_ && !timeline_.drained(); }
    void runTactics(TacticsSession& session) override;
    void showLineup(int side, const Ttym& team) override;
    void matchFinished() override;
    void showGrades(const std::array<TMatchSideStats, 3>& stats) override;
    void updateTeams(const Ttym& home, const Ttym& away) override;
    void preparePitch(int side) override;
    bool attackShown() const override;
    void clearAttackShown() override;
    void showAttackStart(const SideGrids& grid, int column, int row, bool withBall, int side) override;
    void animatePass(const SideGrids& grid, int side, int receiverRow, int receiverColumn, int passerRow,
                     int passerColumn) override;
    void animateLoftedBall(const SideGrids& grid, int side, bool setUp, int targetRow, int targetColumn,
                           int carrierRow, int carrierColumn) override;
    int animateShot(const SideGrids& grid, int side, bool setUp, int outcome, int missKind, int shooterRow,
                    int shooterColumn) override;
    void animateTackle(const SideGrids& grid, int sideInPossession, bool defenderWins, int carrierRow,
                       int carrierColumn, int defenderSlot) override;
    void animateRun(const SideGrids& grid, int side, int labelledSlot, bool runnerHasBall, int targetRow,
                    int targetColumn, int startRow, int startColumn) override;
    void animateCorner(int side, int cornerSide, const std::array<int, 5>& defenders,
                       const std::array<int, 5>& attackers, int index, int outcome, int takerSlot) override;
    void animatePenalty(int side, int kickerSlot, bool shootout, int awayShootoutGoals, int homeShootoutGoals,
                        int outcome) override;
    void showEventCaption(std::string_view kind, std::string_view name, bool small,
                          std::string_view teamShortName) override;
    void pumpDelay(int milliseconds) override;

    // The caption the kick-off button shows now.
    QString shownKickOffCaption() const;

  protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void customEvent(QEvent* e) override;

  private:
    void buildControls();
    void formShow();
    void showStadiumPicture();
    void buildGrids();
    void startLive();
    void syncMatchRunning();
    // Queues a screen change behind whatever is playing and makes sure the playing goes on.
    void queue(std::function<void()> action);
    void schedule();
    void playNext();
    void offerContinue();
    bool userPlays() const;

    AnimationTimeline timeline_;
    QElapsedTimer clock_;
    QTimer playTimer_;
    Random cosmetic_;
    std::unique_ptr<THriste> pitch_;
    bool fastest_ = false;
    int tickInterval_ = 200;
    bool clockWanted_ = false;  // the clock runs once the timeline has played what is queued
    bool tickWaiting_ = false;  // the clock struck while the timeline was still playing
    bool panelShown_ = false;
    bool shown_ = false;
    bool closeAllowed_ = false;
    bool closed_ = false;
    bool spaceReleased_ = true;
    bool finished_ = false;
    uint32_t savedTitleBarColor_ = 0, matchTitleBarColor_ = 0;
    std::string scorePrefix_;
};

// The details of a played match, shown modally in the frame's content panel.
void runMatchDetails(const TCup* competition, int32_t stageIndex, const Tzps& match);

// The Qt side of the match screen's port: the live match on Tdetailyf, shown modally.
class QtMatchScreenPort : public MatchScreenPort {
  public:
    void playLiveMatch(MatchEngine& engine, const TCup* competition, int32_t stage,
                       const Tzps& shown) override;
    // The pace of the screens this port opens (fastest for the developer's screenshots).
    AnimationTimeline::Pace pace = AnimationTimeline::Pace::normal;
};

// Splits an upper-cased team name over two labels: words that fit on the first, the rest on the
// second (then both move up 15 pixels); each label's font shrinks until its text fits, but not
// below the smallest size.
void splitTeamName(TSmoothLabel* first, TSmoothLabel* second, const std::string& name);

}  // namespace kvr
