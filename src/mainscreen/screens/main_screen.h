#pragma once
// The main game screen: the hub of a running game. It shows the user's team, the season, the news,
// the day's transfers, the coming programme, the club competitions and the top of the league table,
// offers the left menu and the top bar, and owns the continue button. Every panel is drawn from the
// world state after the redraw's world part (mainscreen/refresh_state.h) has run.
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "ui/controls/control_registry.h"
#include "ui/frame/base_form.h"

class QCheckBox;
class QMovie;
class QPushButton;

namespace kvr {

class PictureBox;
class TAlignEdit;
class TImage;
class TLink;
class TMyGrid;
class TMyProgressBar;
class TSmoothLabel;
class TToggle;
class UndonePress;

// Screens the main screen opens that are built elsewhere; an empty opener shows that the part is not
// ready yet.
struct MainScreenActions {
    std::function<void()> recentTeams;        // "Nedávno navštívené"
    std::function<void()> career;             // "Moje kariéra", and after the career's last season
    std::function<void()> programme;          // "Program sezóny"
    std::function<void(std::string)> search;  // "Vyhledávání" and the search box (its text)
    std::function<void()> market;             // "Trh s hráči"
    std::function<void()> shortlist;          // "Sledovaní hráči"
    std::function<void()> nationalTeam;       // "Reprezentace": this season's national-team competition
    std::function<void()> seasonReport;       // the season's caption
    std::function<void()> transfersOverview;  // the money label
    std::function<void()> scenarioDetail;     // "Scénář"
    std::function<void()> coefficients;       // "Koeficienty UEFA": the country coefficient table
    // A competition's view: the league, the national cup, the pre-season tournament, a club
    // competition (its index in clubCups).
    std::function<void(int)> clubCompetition;
    std::function<void()> league, nationalCup, friendly;
    // A round of the programme: the competition of a day code, its stage and round.
    std::function<void(std::string, int, int)> programmeRound;
    // The programme panel's settings: which competitions the programme shows.
    std::function<void()> programmeSettings;
};
MainScreenActions& mainScreenActions();

class Thlmenuf : public TBaseForm {
    Q_OBJECT
  public:
    explicit Thlmenuf(QWidget* parent = nullptr);
    ~Thlmenuf() override;

    bool mainScreenMayClose = false;

    PictureBox *pozadi = nullptr, *heading = nullptr;
    QWidget* pokrrb = nullptr;
    // Team box.
    TSmoothLabel* tyml = nullptr;
    TImage *znak = nullptr, *teamShirtImg = nullptr, *logoImg = nullptr, *regionImg = nullptr,
           *flagImg = nullptr;
    TSmoothLabel *leagueDescLbl = nullptr, *shortLeagueNameLbl = nullptr, *qualityDescLbl = nullptr,
                 *qualityLbl = nullptr, *stadiumDescLbl = nullptr, *stadiumLbl = nullptr,
                 *moneyDescLbl = nullptr;
    TLink* moneyLbl = nullptr;
    // Season box.
    TLink* seasonLbl = nullptr;
    TMyProgressBar *Guplnost = nullptr, *Guspesnost = nullptr;
    TMyGrid* leagueMiniTable = nullptr;
    // The left menu's rows, top to bottom; the last, the coefficient table, follows the friendly.
    std::array<PictureBox*, 13> menuIcons{};
    std::array<TLink*, 13> menuLinks{};
    TLink *leagueNameLbl = nullptr, *cupNameLbl = nullptr;
    PictureBox* programSettingsBtn = nullptr;  // the programme panel's settings
    // Top bar and search box.
    PictureBox *ulozitImg = nullptr, *ukoncitImg = nullptr, *scenarImg = nullptr, *searchPanelImg = nullptr,
               *lupaImg = nullptr;
    TLink *Link5 = nullptr, *Link6 = nullptr, *scenarBtn = nullptr;
    TAlignEdit* searchE = nullptr;
    // The live results under the search box: clubs and national teams, ten at most.
    TMyGrid* searchResultsGrid = nullptr;
    std::vector<int32_t> searchResultIds;
    bool searchKeyBusy = false;
    // News.
    std::array<TSmoothLabel*, 4> news{};
    std::array<QWidget*, 4> newsPanels{};
    std::array<PictureBox*, 4> newsClose{};
    TSmoothLabel *noNewsLbl = nullptr, *moreNewsLbl = nullptr;
    TLink* deleteAllNews = nullptr;
    // Transfers.
    TMyGrid* transfersGrid = nullptr;
    TToggle *transfersFilter = nullptr, *transfersPager = nullptr;
    TSmoothLabel* noTransfers = nullptr;
    // Competition icons.
    std::array<PictureBox*, 10> cups{};
    // Developer mode (a code word in the search box): its button and panel with the switch that
    // stops the trading between computer clubs.
    QPushButton* developerBtn = nullptr;
    QWidget* betaPnl = nullptr;
    QCheckBox* mezinObchod = nullptr;

    const ControlRegistry& programPanelControls() const { return *programControls_; }

    // --- the continue loop and the redraw ---
    void Pokraovat1Click();
    void refreshMainScreen();
    // The panels alone, from the world as it stands (the redraw without the work that follows a
    // press: the scenario's judge and the round autosave).
    void redrawPanels();
    // The quit questions; the program ends unless the user declines or the save he asked for fails.
    void quitGame();
    // The save dialog; returns whether a file was written.
    bool UlozitHru1Click();

    // --- panels ---
    void showTeamBox();
    void showNews();
    void showTransfersPanel();
    void keepDeveloperPanelOnTop();
    void showProgramPanel();
    void showLeagueExcerpt();
    void showCompetitionIcons();
    void rewriteMoneyLabel();
    // The background picture of that number ("main" followed by it; 0: "main").
    void showBackground(int number);

    // --- handlers ---
    void Vtm1Click();
    void jineTymyClick();
    void countryClick();
    void newsClick(int index);
    void newsCloseClick(int index);
    void deleteAllNewsClick();
    void transfersFilterChanged(const std::vector<int>& selected);
    void openTransferTeam(int row);
    void souperlClick(int teamId);
    void viewImgHolderClick(int day, PictureBox* icon);
    void programSettingsBtnClick();
    void searchEKeyUp();
    // A key in the search box; true when it was consumed.
    bool searchEKeyDown(int key);
    void openSearchResult(int row);

  protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void formShow();
    void buildMenu();
    void buildTopBar();
    void buildDeveloperPanel();
    void buildTeamBox();
    void buildSeasonBox();
    void buildNewsPanel();
    void buildTransfersPanel();
    void buildCompetitionIcons();
    void loadFirstShowPictures();
    void runOpener(const std::function<void()>& opener);
    void openSearch(const std::string& text);
    void hideSearchResults();
    // The developer panel's figures, the day's caption and the team switch, afresh.
    void showDeveloperFigures();
    void closeWaitScreen();
    // A press that was undone: its one sentence, and the panels as they were before it.
    void pressUndone(const UndonePress& e);
    // Continue shows only while the scenario, if any, lets the career go on.
    void showContinueButton();

    std::unique_ptr<ControlRegistry> transfersControls_, programControls_, otherControls_;
    QMovie* continueMovie_ = nullptr;
    bool shownOnce_ = false;
    int shownBackground_ = -1;
};

}  // namespace kvr
