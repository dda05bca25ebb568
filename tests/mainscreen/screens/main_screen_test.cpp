// The main game screen on the test game, in the program's frame: its panels show the world, its
// menu opens the screens that exist and says so of the others, and quitting asks twice and keeps
// the game when a wanted save does not happen.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "core/error.h"
#include "mainscreen/all_or_nothing.h"
#include "mainscreen/main_panels.h"
#include "mainscreen/screens/main_screen.h"
#include "mainscreen/search_box.h"
#include "season/continue_loop.h"
#include "squad/player_card_model.h"
#include "squad/screens/team_screen.h"
#include "support/gui_driver.h"
#include "support/gui_frame.h"
#include "support/gui_input.h"
#include "support/gui_layout_check.h"
#include "support/sample_world.h"
#include "support/temp_folder.h"
#include "support/test_game.h"
#include "ui/controls/align_edit.h"
#include "ui/controls/label_base.h"
#include "ui/controls/link_label.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/progress_bar.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "ui/frame/forms.h"
#include "ui/frame/message_box.h"
#include "ui/frame/qt_ui_port.h"
#include "ui/frame/screen_openers.h"
#include "ui/screens/wait_screen.h"
#include "world/competition.h"
#include "world/io/load_hook.h"
#include "world/program_folders.h"

namespace kvr::test {
namespace {

struct MainScreen : FrameScreens {
    TempFolder userDir{"main_screen"};
    ProgramFolders savedFolders;
    QtUiPort port;
    Thlmenuf* screen = nullptr;

    void SetUp() override {
        savedFolders = programFolders();
        programFolders().programFolder = sampleWorld().string() + "/";
        programFolders().userFolder = userDir.folder();
        setUnixTimeSource([] { return kTestClock; });
        installUiPort(&port);
        buildScreens();
        setWorldLoader([this](const WorldLoadProgress&) {
            setUpTestGame(sampleWorld());
            world().userFolder = programFolders().userFolder;
            return WorldLoadResult{"Test", true};
        });
        startAndWait(10000);
        screen = new Thlmenuf(frame->contentPanel());
        forms().hlmenuf = screen;
    }
    void TearDown() override {
        tearDownScreens();
        installUiPort(nullptr);
        setUnixTimeSource({});
        programFolders() = savedFolders;
        resetWorld();
    }
    static const Ttym& user() { return world().leagueTeams[size_t(world().userTeamSlot)]; }
    static std::string caption(const TLabelBase* l) { return l->caption().toStdString(); }

    // Every team screen the search box opens closes at once, leaving its team's name.
    struct OpenedTeams {
        std::string name;
        explicit OpenedTeams(GuiDriver& gui) {
            installScreenOpeners();
            gui.onForm(
                "sestf",
                [this](QWidget* f) {
                    auto* team = static_cast<Tsestf*>(f);
                    name = team->team.name.str();
                    team->zpetbClick();
                },
                GuiDriver::kEveryTime);
        }
        ~OpenedTeams() { clearScreenOpeners(); }
        OpenedTeams(const OpenedTeams&) = delete;
        OpenedTeams& operator=(const OpenedTeams&) = delete;
    };
    // One key with its letter (Czech letters included, which QTest's clicks cannot type).
    void typeLetter(const QString& letter) const {
        QKeyEvent press(QEvent::KeyPress, letter.toUpper().at(0).unicode(), Qt::NoModifier, letter);
        QApplication::sendEvent(screen->searchE, &press);
    }
};

TEST_F(MainScreen, PanelsShowTheWorld) {
    World& w = world();
    w.inbox = {"První zpráva", "Druhá", "Třetí", "Čtvrtá", "Pátá", "Šestá"};
    port.showMainGameScreen();
    ASSERT_TRUE(screen->isVisible());
    EXPECT_FALSE(title->isVisible());

    const TeamBox box = teamBox(w);
    EXPECT_EQ(caption(screen->tyml), box.title);
    EXPECT_EQ(caption(screen->qualityLbl), box.quality);
    EXPECT_EQ(caption(screen->stadiumLbl), box.stadium);
    EXPECT_EQ(caption(screen->moneyLbl), moneyLabel(user().money));
    EXPECT_EQ(caption(screen->shortLeagueNameLbl), "1. Liga");
    EXPECT_EQ(caption(screen->leagueNameLbl), w.currentLeague.name.str());
    EXPECT_EQ(caption(screen->cupNameLbl), w.nationalCup->info.name.str());
    const SeasonBox season = seasonBox(w);
    EXPECT_EQ(caption(screen->seasonLbl), season.caption);
    EXPECT_EQ(screen->Guplnost->position(), season.completeness);

    // News: four lines and the count of the rest.
    EXPECT_EQ(caption(screen->news[0]), "První zpráva");
    EXPECT_TRUE(screen->news[3]->isVisible());
    EXPECT_EQ(caption(screen->moreNewsLbl), "+2 další zprávy");
    EXPECT_FALSE(screen->noNewsLbl->isVisible());

    // The league excerpt and the competition icons.
    EXPECT_EQ(screen->leagueMiniTable->isVisible(), leagueExcerpt(w).visible);
    const std::vector<CompetitionIcon> icons = competitionIcons(w);
    for (size_t k = 0; k < screen->cups.size(); ++k)
        EXPECT_EQ(screen->cups[k]->isVisible(), k < icons.size()) << k;

    // Every row of the menu, the coefficient table's last, lies in the menu's panel, and every
    // place of a competition icon in the icons' panel below it.
    const QRect menuPanel = screen->findChild<QWidget*>("panelMenu")->geometry();
    const QRect cupsPanel = screen->findChild<QWidget*>("panelCups")->geometry();
    EXPECT_LT(menuPanel.bottom(), cupsPanel.top());
    EXPECT_EQ(caption(screen->menuLinks[12]), "Koeficienty UEFA");
    for (size_t i = 0; i < screen->menuLinks.size(); ++i) {
        EXPECT_TRUE(menuPanel.contains(screen->menuIcons[i]->geometry())) << i;
        EXPECT_TRUE(menuPanel.contains(screen->menuLinks[i]->geometry())) << i;
    }
    for (size_t k = 0; k < screen->cups.size(); ++k)
        EXPECT_TRUE(cupsPanel.contains(screen->cups[k]->geometry())) << k;

    // Transfers: the filter redraws the panel.
    const size_t all = transferRows(w, false).size();
    EXPECT_EQ(screen->transfersGrid->rowCount(), int(all));
    EXPECT_EQ(screen->transfersGrid->isVisible(), all > 0);
    TToggle* filter = screen->transfersFilter;
    sendClick(filter, filter->itemRect(1).center());
    EXPECT_TRUE(w.transfersLeagueOnly);
    EXPECT_EQ(screen->transfersGrid->isVisible(), !transferRows(w, true).empty());
    EXPECT_EQ(screen->noTransfers->isVisible(), transferRows(w, true).empty());

    // A news line opens in full and is gone; the close button deletes at once.
    GuiDriver gui;
    gui.onBox("Novinka", [](Tzpravaf* b) {
        EXPECT_EQ(b->text->caption().toStdString(), "První zpráva");
        b->choiceMade(1);
    });
    sendClick(screen->news[0], {5, 5});
    EXPECT_EQ(w.inbox.front(), "Druhá");
    sendClick(screen->newsClose[0], {5, 5});
    EXPECT_EQ(w.inbox.front(), "Třetí");
    EXPECT_EQ(caption(screen->moreNewsLbl), "");
    sendClick(screen->deleteAllNews, {5, 5});
    EXPECT_TRUE(w.inbox.empty());
    EXPECT_TRUE(screen->noNewsLbl->isVisible());
}

// The league excerpt is drawn afresh at every redraw: after the table has changed it shows exactly
// the rows a fresh screen would (as after a load), with the user's row marked.
TEST_F(MainScreen, TheLeagueExcerptFollowsTheTableAtEveryRedraw) {
    World& w = world();
    port.showMainGameScreen();
    auto rowsShown = [&] {
        std::vector<std::vector<std::string>> rows;
        for (int r = 0; r < screen->leagueMiniTable->rowCount(); ++r)
            rows.push_back({screen->leagueMiniTable->cell(0, r), screen->leagueMiniTable->cell(1, r),
                            screen->leagueMiniTable->cell(2, r)});
        return rows;
    };
    auto expected = [&] {
        std::vector<std::vector<std::string>> rows;
        for (const ExcerptRow& row : leagueExcerpt(w).rows)
            rows.push_back({" " + row.place, row.name, row.points});
        return rows;
    };
    ASSERT_TRUE(leagueExcerpt(w).visible);
    EXPECT_EQ(rowsShown(), expected());
    // The user drops to the bottom of the table: another window of rows.
    std::vector<TGroupRow>& table = w.leagueCup->data.stages[0].groups[0].rows;
    const int32_t own = user().id;
    const auto it =
        std::find_if(table.begin(), table.end(), [&](const TGroupRow& r) { return r.teamId == own; });
    ASSERT_NE(it, table.end());
    std::rotate(it, it + 1, table.end());
    screen->refreshMainScreen();
    EXPECT_EQ(rowsShown(), expected());
    EXPECT_EQ(screen->leagueMiniTable->markedRow, leagueExcerpt(w).markedRow);
    // A national coach's excerpt marks no club.
    w.userTeamSlot = 25;
    screen->showLeagueExcerpt();
    EXPECT_EQ(rowsShown(), expected());
    EXPECT_EQ(screen->leagueMiniTable->markedRow, -1);
}

TEST_F(MainScreen, RedrawsLeaveNoControlsBehind) {
    port.showMainGameScreen();
    auto controlsAfterRedraw = [&] {
        screen->refreshMainScreen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return screen->findChildren<QObject*>().size();
    };
    const auto first = controlsAfterRedraw();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(controlsAfterRedraw(), first);
}

// The programme sets every form of the opponent in white regular Tahoma of 15 px under the round's
// caption, which alone is bold.
TEST_F(MainScreen, TheProgrammeSetsTheOpponentInRegularTypeUnderABoldRound) {
    World& w = world();
    // Today the national cup's final, first before and then after its draw.
    TCup& cup = *w.nationalCup;
    const int32_t last = int32_t(cup.info.stages.size()) - 1;
    ASSERT_GE(last, 0);
    test::makeTodayTheNationalCupFinal(w);
    port.showMainGameScreen();
    auto shown = [&](const char* name) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return screen->findChildren<TLabelBase*>(name);
    };
    // The look of the first control of each form (a redraw frees the controls).
    struct Look {
        QFont font;
        uint32_t color;
    };
    std::map<std::string, Look> forms;
    for (TLabelBase* l : shown("opposition")) {
        const Look look{l->font(), l->fontColor()};
        if (qobject_cast<TLink*>(l)) forms.try_emplace("a link to the opponent", look);
        if (caption(l) == "Žádný soupeř") forms.try_emplace("no opponent", look);
    }
    auto expectBoldRounds = [&] {
        const QList<TLabelBase*> rounds = shown("programRound");
        EXPECT_FALSE(rounds.empty());
        for (TLabelBase* l : rounds) {
            EXPECT_TRUE(l->font().bold()) << caption(l);
            EXPECT_EQ(l->font().pixelSize(), 15) << caption(l);
        }
    };
    expectBoldRounds();

    Tzps match;
    match.teams[1].name = "Domácí";
    match.teams[2].name = "Hosté";
    TStageData& final = cup.data.stages[size_t(last)];
    final.rounds = {{match}};
    final.drawn = true;
    screen->refreshMainScreen();
    for (TLabelBase* l : shown("opposition"))
        if (caption(l) == "Domácí vs. Hosté")
            forms.try_emplace("the drawn final", Look{l->font(), l->fontColor()});
    expectBoldRounds();
    ASSERT_EQ(forms.size(), 3u);

    for (const auto& [form, look] : forms) {
        EXPECT_EQ(QFontInfo(look.font).family(), "Tahoma") << form;
        EXPECT_EQ(look.font.pixelSize(), 15) << form;
        EXPECT_FALSE(look.font.bold()) << form;
        EXPECT_EQ(look.color, kWhite) << form;
    }
}

TEST_F(MainScreen, MenuOpensWhatExistsAndSaysWhatDoesNot) {
    port.showMainGameScreen();
    GuiDriver gui;
    gui.setStrict(true);
    installScreenOpeners();
    struct Clear {
        ~Clear() { clearScreenOpeners(); }
    } clear;
    // The career overview; right click is its way back.
    gui.onForm("karf", [](QWidget* f) { sendClick(f, {600, 600}, Qt::RightButton); });
    sendClick(screen->menuLinks[3], {5, 5});
    // The team screen writes the user's team back.
    Ttym& own = world().leagueTeams[size_t(world().userTeamSlot)];
    for (int s = 1; s <= kSquadSize; ++s) own.players[size_t(s)].shirtNumber = int8_t(s);
    gui.onForm("sestf", [](QWidget* f) {
        auto* team = static_cast<Tsestf*>(f);
        team->team.money = 123;
        team->zpetbClick();
    });
    sendClick(screen->menuLinks[0], {5, 5});
    EXPECT_EQ(user().money, 123);
    EXPECT_EQ(caption(screen->moneyLbl), moneyLabel(123));
    // The association logo opens the club chooser of the user's country.
    gui.onForm("teamPickerF", [](QWidget* f) {
        auto* link = f->findChild<TLink*>("club_" + QString::fromStdString(user().key.str()));
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->fontColor(), kHighlightYellow);
        sendClick(f, {600, 600}, Qt::RightButton);
    });
    sendClick(screen->findChild<PictureBox*>("regionClick"), {5, 5});
    // Other teams: the picker on the user's confederation, without the random team.
    gui.onForm("countryPickerF", [](QWidget* f) {
        EXPECT_FALSE(f->findChild<QWidget*>("randomBtn")->isVisible());
        sendClick(f, {600, 600}, Qt::RightButton);
    });
    sendClick(screen->menuLinks[1], {5, 5});
    EXPECT_TRUE(gui.idle());
}

TEST_F(MainScreen, QuitAsksTwiceAndKeepsTheGameWhenTheWantedSaveFails) {
    port.showMainGameScreen();
    GuiDriver gui;
    gui.answerBox("Ukončit hru", "Ne");
    screen->quitGame();
    EXPECT_TRUE(screen->isVisible());
    // The save dialog cancelled: nothing saved, nothing lost.
    gui.answerBox("Ukončit hru", "Ano");
    gui.answerBox("Uložení hry", "Ano");
    gui.onForm("QFileDialog", [](QWidget* d) { static_cast<QFileDialog*>(d)->reject(); });
    screen->quitGame();
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(exitCode(), -1);
    // Without a save: the screens close and the program ends.
    gui.answerBox("Ukončit hru", "Ano");
    gui.answerBox("Uložení hry", "Ne");
    screen->quitGame();
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(exitCode(), 0);
    EXPECT_TRUE(gui.idle());
}

TEST_F(MainScreen, SaveDialogWritesTheGame) {
    port.showMainGameScreen();
    GuiDriver gui;
    const std::string file = userDir.file("savegames/moje.svc");
    gui.onForm("QFileDialog", [&](QWidget* d) {
        auto* dialog = static_cast<QFileDialog*>(d);
        // The name typed into the dialog's own box.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText("moje.svc");
        QMetaObject::invokeMethod(dialog, "accept");
    });
    EXPECT_TRUE(screen->UlozitHru1Click());
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(MainScreen, CodeWordOpensTheDeveloperSwitchOfTrading) {
    port.showMainGameScreen();
    EXPECT_FALSE(screen->developerBtn->isVisible());
    screen->searchE->setText("VEXLO");  // only the exact word counts
    GuiDriver gui;
    QTest::keyClick(screen->searchE, Qt::Key_Return);
    EXPECT_FALSE(world().developerMode);
    screen->searchE->setText("drumpak");
    QTest::keyClick(screen->searchE, Qt::Key_Return);
    EXPECT_TRUE(world().developerMode);
    EXPECT_TRUE(screen->developerBtn->isVisible());
    EXPECT_TRUE(screen->searchE->text().isEmpty());
    QTest::mouseClick(screen->developerBtn, Qt::LeftButton);
    ASSERT_TRUE(screen->betaPnl->isVisible());
    screen->mezinObchod->click();
    EXPECT_TRUE(world().mezinObchod);
    screen->mezinObchod->click();
    EXPECT_FALSE(world().mezinObchod);
    // The card's talent line is the panel's too; every switch lies inside the panel.
    auto* talent = screen->betaPnl->findChild<QCheckBox*>("cbUkazTalent");
    ASSERT_NE(talent, nullptr);
    talent->click();
    EXPECT_TRUE(showTalentInCard());
    talent->click();
    EXPECT_FALSE(showTalentInCard());
    for (const QWidget* c : screen->betaPnl->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(screen->betaPnl->rect().contains(c->geometry())) << c->objectName().toStdString();
}

// Developer mode comes on by a code word while the screen is up: the version overlay shows at once,
// clear of every other control, stays over redraws, and goes with the mode by the panel's hide
// button.
TEST_F(MainScreen, DeveloperModeShowsTheVersionOverlayUntilThePanelIsHidden) {
    port.showMainGameScreen();
    auto overlay = [&] { return screen->findChild<TSmoothLabel*>("versionOverlay"); };
    auto shown = [&] { return overlay() && overlay()->isVisible(); };
    auto enter = [&](const char* word) {
        screen->searchE->setText(word);
        QTest::keyClick(screen->searchE, Qt::Key_Return);
    };
    GuiDriver gui;
    EXPECT_FALSE(shown());
    enter("vexlo");
    ASSERT_TRUE(shown());
    EXPECT_EQ(caption(overlay()), "Verze: 1.0");
    screen->refreshMainScreen();
    EXPECT_TRUE(shown());
    expectNoControlOverAnother(screen, "with the version overlay");

    QTest::mouseClick(screen->developerBtn, Qt::LeftButton);
    ASSERT_TRUE(screen->betaPnl->isVisible());
    screen->betaPnl->findChild<QPushButton*>("Button2")->click();
    EXPECT_FALSE(shown());
    EXPECT_FALSE(world().developerMode);
    EXPECT_FALSE(screen->developerBtn->isVisible());
    // Shown again the screen keeps it away, until the other code word.
    screen->hide();
    port.showMainGameScreen();
    EXPECT_FALSE(shown());
    enter("drumpak");
    EXPECT_TRUE(shown());
}

// A season's end, pressed on the last day or run by the developer's batch simulation, is judged by
// the scenario: its box comes over a screen already redrawn for the new season.
TEST_F(MainScreen, TheBoxAfterASeasonsEndStandsOverTheRedrawnScreen) {
    World& w = world();
    w.scenarioMode = true;
    w.scenario.title = "Jarní záchrana";
    w.scenario.goals = {{"penize", "5000000", 3, false}};  // failed once the third season ends
    w.developerMode = true;
    w.leagueTeams[size_t(w.userTeamSlot)].money = 1000;
    const int32_t lastDay = int32_t(w.calendar.size()) - 1;
    // The season's end as a stand-in: the next season on its own last day, the account changed.
    installEndSeason([](World& world) {
        ++world.seasonIndex;
        world.seasons.push_back(world.seasons.back());
        world.leagueTeams[size_t(world.userTeamSlot)].money = 2500;
    });
    struct Uninstall {
        ~Uninstall() { installEndSeason({}); }
    } uninstall;
    port.showMainGameScreen();
    const struct {
        const char* name;
        std::function<void()> run;
    } runs[] = {
        {"continue on the last day",
         [&] {
             sendClick(screen->pokrrb, {20, 10});
         }},
        {"batch simulation of two seasons",
         [&] {
             QTest::mouseClick(screen->developerBtn, Qt::LeftButton);
             screen->betaPnl->findChild<QSpinBox*>("SimSezonCount")->setValue(2);
             screen->betaPnl->findChild<QPushButton*>("SimSezonu")->click();
         }},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.name);
        w.seasonIndex = 1;
        w.seasons.resize(2);
        w.dayIndex = lastDay;
        w.leagueTeams[size_t(w.userTeamSlot)].money = 1000;
        screen->refreshMainScreen();
        ASSERT_TRUE(screen->pokrrb->isVisible());
        GuiDriver gui;
        bool judged = false;
        gui.onBox("Scénář", [&](Tzpravaf* b) {
            judged = true;
            EXPECT_TRUE(b->text->caption().startsWith(QString::fromUtf8("Bohužel se scénář Jarní záchrana")));
            EXPECT_EQ(w.seasonIndex, 2);
            EXPECT_EQ(caption(screen->seasonLbl), seasonBox(w).caption);
            EXPECT_EQ(caption(screen->moneyLbl), moneyLabel(2500));
            b->choiceMade(1);
        });
        r.run();
        EXPECT_TRUE(judged);
        EXPECT_FALSE(screen->pokrrb->isVisible()) << "the failed scenario ends the career";
    }
}

// The search box keeps one grid and rewrites its cells as the player types: every row reads the
// team of its own text (as painted, whatever the grid had painted before) and opens that team, by a
// click and by the arrows and Enter.
TEST_F(MainScreen, SearchRowsReadAndOpenTheirOwnTeamWhileTheTextChanges) {
    port.showMainGameScreen();
    GuiDriver gui;
    const OpenedTeams teams(gui);
    const std::string& opened = teams.name;
    TMyGrid* grid = screen->searchResultsGrid;
    const World& w = world();
    // Typed letter by letter, the name of the last of the first letter's rows narrows the rows.
    const QString target = QString::fromStdString(searchResults(w, "a").back().name);
    ASSERT_GE(target.size(), 4);
    auto type = [&](int letters) {
        screen->searchE->clear();
        for (int i = 0; i < letters; ++i) {
            typeLetter(target.mid(i, 1));
            const std::vector<TeamSearchRow> rows = searchResults(w, target.left(i + 1).toStdString());
            ASSERT_EQ(grid->isVisible(), !rows.empty());
            ASSERT_EQ(grid->rowCount(), std::max<int>(1, int(rows.size())));
            for (size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(grid->cell(1, int(r)), rows[r].name);
            const QImage painted = paintedImage(grid);
            grid->cacheCells = false;
            EXPECT_EQ(painted, grabImage(grid)) << "typed " << target.left(i + 1).toStdString();
            grid->cacheCells = true;
        }
    };
    for (int letters = 1; letters <= 4; ++letters) {
        type(letters);
        const int rows = grid->rowCount();
        for (int r = 0; r < rows; r += 3) {
            if (r > 0) type(letters);
            const std::string reads = grid->cell(1, r);
            const QPoint at = grid->cellRect(1, r).center();
            sendMove(grid, at);
            sendClick(grid, at);
            EXPECT_EQ(opened, reads) << "row " << r << " after " << letters << " letters";
            EXPECT_FALSE(grid->isVisible());
        }
        type(letters);
        QTest::keyClick(screen->searchE, Qt::Key_Down);
        QTest::keyClick(screen->searchE, Qt::Key_Return);
        EXPECT_EQ(opened, grid->cell(1, 0)) << "Enter after " << letters << " letters";
    }
    EXPECT_TRUE(gui.idle());
}

// Letters typed one by one whose rows keep their count: the grid keeps its size, so only its own
// repaint shows the rows of the new text. What the window shows after each letter is compared with
// a grid made afresh showing the rows the text should list, and each row of the last text opens the
// team it reads.
TEST_F(MainScreen, TheSearchBoxShowsTheNewRowsWhenTheirCountStaysTheSame) {
    port.showMainGameScreen();
    GuiDriver gui;
    const OpenedTeams teams(gui);
    const std::string& opened = teams.name;
    const World& w = world();
    const std::string run = "slav";
    std::vector<std::vector<TeamSearchRow>> expected;
    for (size_t i = 1; i <= run.size(); ++i) {
        expected.push_back(searchResults(w, run.substr(0, i)));
        ASSERT_EQ(expected.back().size(), kSearchResultRows) << run.substr(0, i);
    }
    ASSERT_NE(expected.front().front().name, expected.back().front().name);

    TMyGrid* grid = screen->searchResultsGrid;
    // The rows as a grid made afresh like the search box's paints them.
    auto freshImage = [&](const std::vector<TeamSearchRow>& rows, int marked = -1) {
        TMyGrid fresh(screen);
        fresh.markedRow = marked;
        fresh.setFont(grid->font());
        fresh.gridColor = grid->gridColor;
        fresh.setColCount(2);
        for (int c = 0; c < 2; ++c) fresh.setColWidth(c, grid->colWidth(c));
        fresh.setDefaultRowHeight(grid->defaultRowHeight());
        for (const TeamSearchRow& r : rows) fresh.AddRow({r.picture, r.name});
        fresh.fitWidth();
        fresh.fitHeight();
        return grabImage(&fresh);
    };
    auto typeRun = [&](bool compare) {
        screen->searchE->clear();
        for (size_t i = 0; i < run.size(); ++i) {
            typeLetter(QString::fromStdString(run.substr(i, 1)));
            ASSERT_TRUE(grid->isVisible());
            if (compare) {
                EXPECT_EQ(paintedImage(grid), freshImage(expected[i])) << "typed " << run.substr(0, i + 1);
            }
        }
    };
    ASSERT_NO_FATAL_FAILURE(typeRun(true));
    // The arrows mark a row; a key that changes the text takes the mark away again.
    QTest::keyClick(screen->searchE, Qt::Key_Down);
    QTest::keyClick(screen->searchE, Qt::Key_Down);
    EXPECT_EQ(paintedImage(grid), freshImage(expected.back(), 1));
    QTest::keyClick(screen->searchE, Qt::Key_Backspace);
    EXPECT_EQ(paintedImage(grid), freshImage(expected[run.size() - 2]));
    for (size_t r = 0; r < kSearchResultRows; ++r) {
        if (r > 0) {
            ASSERT_NO_FATAL_FAILURE(typeRun(false));
        }
        const QPoint at = grid->cellRect(1, int(r)).center();
        sendMove(grid, at);
        sendClick(grid, at);
        EXPECT_EQ(opened, expected.back()[r].name) << "row " << r;
        EXPECT_FALSE(grid->isVisible());
    }
    EXPECT_TRUE(gui.idle());
}

// The day's transfers are redrawn as new controls; the developer panel stays above them, so each
// of its controls takes its own clicks.
TEST_F(MainScreen, TheDeveloperPanelStaysAboveTheRedrawnTransfers) {
    World& w = world();
    for (int i = 0; i < 20; ++i)
        w.dailyTransfers.push_back(
            {"Přestup *" + std::to_string(i), w.leagueTeams[1].id, w.leagueTeams[2].id, 1000 * (i + 1)});
    w.developerMode = true;
    port.showMainGameScreen();
    QTest::mouseClick(screen->developerBtn, Qt::LeftButton);
    ASSERT_TRUE(screen->betaPnl->isVisible());
    auto everyControlAnswers = [&](const char* when) {
        ASSERT_TRUE(screen->transfersGrid->isVisible());
        ASSERT_NE(screen->transfersPager, nullptr);
        int checked = 0;
        for (QWidget* c : screen->betaPnl->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!qobject_cast<QAbstractButton*>(c) && !qobject_cast<QComboBox*>(c) &&
                !qobject_cast<QAbstractSpinBox*>(c))
                continue;
            const QWidget* hit = screen->childAt(c->mapTo(screen, c->rect().center()));
            EXPECT_TRUE(hit == c || c->isAncestorOf(hit))
                << when << ": " << c->objectName().toStdString() << " is covered by "
                << (hit ? hit->objectName().toStdString() : "nothing");
            ++checked;
        }
        EXPECT_GE(checked, 15);
    };
    screen->refreshMainScreen();
    everyControlAnswers("after the redraw");
    sendClick(screen->transfersFilter, screen->transfersFilter->itemRect(1).center());
    sendClick(screen->transfersFilter, screen->transfersFilter->itemRect(0).center());
    everyControlAnswers("after the filter");
    // The panel's last figures: the free memory and the program's widgets.
    QApplication::processEvents();
    EXPECT_TRUE(screen->betaPnl->findChild<QLabel*>("Gauge1")->text().endsWith(" %"));
    EXPECT_GT(screen->betaPnl->findChild<QLabel*>("Label1")->text().toInt(), 100);
    EXPECT_EQ(screen->betaPnl->findChild<QLabel*>("Label12")->text(), "GDI objekty:");
}

// A season's end that raises halfway, after the screen has drawn the season it began: the wait
// screen is gone before the box, the box says in one sentence that nothing changed, the report file
// gets the error, the screen shows the game as it was and the round autosave the redraw wrote is
// gone. A second press does the same.
TEST_F(MainScreen, AnUndonePressSaysSoInOneSentenceAndShowsTheGameAsBefore) {
    World& w = world();
    w.autosaveEachRound = true;
    w.dayIndex = int32_t(w.calendar.size()) - 1;
    const std::filesystem::path roundSave = userDir / "savegames" / "autosave_kolo.svc";
    std::filesystem::create_directories(roundSave.parent_path());
    std::ofstream(roundSave) << "dříve uloženo";
    w.skipNextAutosave = true;  // the screen's first redraw writes none, as after a load
    port.showMainGameScreen();
    const std::string season = caption(screen->seasonLbl);
    const int32_t seasonIndex = w.seasonIndex;
    installEndSeason([](World& world) {
        uiPort().beginWaitScreen(Tioform::LongWait);
        world.seasons.resize(size_t(++world.seasonIndex) + 1);
        world.dayIndex = 1;
        uiPort().refreshMainGameScreen();
        raise("Konec sezony selhal");
    });
    GuiDriver gui;
    std::vector<std::string> texts;
    bool waitUpAtABox = false;
    gui.onBox(
        "",
        [&](Tzpravaf* b) {
            waitUpAtABox = waitUpAtABox || wait->isVisible();
            texts.push_back(b->text->caption().toStdString());
            b->choiceMade(1);
        },
        GuiDriver::kEveryTime);
    for (int press = 0; press < 2; ++press) {
        sendClick(screen->pokrrb, {20, 10});
        EXPECT_EQ(caption(screen->seasonLbl), season);
    }
    installEndSeason({});
    EXPECT_EQ(texts, std::vector<std::string>(2, undonePressText(PressKind::seasonEnd)));
    EXPECT_FALSE(waitUpAtABox);
    EXPECT_FALSE(w.continueRunning);
    EXPECT_EQ(w.seasonIndex, seasonIndex);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_TRUE(screen->pokrrb->isVisible());
    EXPECT_TRUE(plain().empty());
    std::ifstream report(crashReportPath());
    const std::string reported{std::istreambuf_iterator<char>(report), {}};
    EXPECT_NE(reported.find("Konec sezony selhal"), std::string::npos);
    std::ifstream kept(roundSave);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "dříve uloženo");
}

TEST_F(MainScreen, DirectoryFaultsComeInOneBoxAtShow) {
    World& w = world();
    w.teamNames.erase(toLower(w.teamKeys[2].str()));
    w.teamNames.erase(toLower(w.teamKeys[5].str()));
    GuiDriver gui;
    gui.onBox("Chyba", [&](Tzpravaf* b) {
        EXPECT_EQ(b->text->caption().toStdString(),
                  "V datech je chyba: " + w.teamKeys[2].str() + ", " + w.teamKeys[5].str());
        b->choiceMade(1);
    });
    port.showMainGameScreen();
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(gui.boxTitles(), (std::vector<std::string>{"Chyba"}));
}

}  // namespace
}  // namespace kvr::test
