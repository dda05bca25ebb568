// The competition screens on a new game of the sample world played headless to mid-season, walked
// as the player walks them from the main screen: the league (its parts, a round, a played match),
// the cup, the continental group stage with its marks, every statistics item, a scorer's team and
// the coefficients down to a club's programme and one of its matches; the season programme with
// its filter and a day that opens the competition at its round; the round results' competition;
// the programme settings; the own team's card and stadium. Then the season's end shows the final
// tables over its wait screen.
//
// With KVR_README_PICTURES set to a folder (scripts/take_screenshots.sh, under a virtual display)
// the walks write the README's pictures of the viewer, the card, the stadium and the final tables
// there.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <map>

#include "competitions/coefficient_tables.h"
#include "competitions/registry.h"
#include "competitions/screens/coefficient_screens.h"
#include "competitions/screens/competition_viewer.h"
#include "competitions/screens/final_tables_screen.h"
#include "competitions/screens/hidden_competitions_screen.h"
#include "competitions/screens/programme_screen.h"
#include "core/random.h"
#include "mainscreen/screens/main_screen.h"
#include "market/screens/contract_dialog.h"
#include "market/screens/stadium_dialog.h"
#include "market/stadium_rules.h"
#include "match/screens/match_screen.h"
#include "match/screens/round_results_screen.h"
#include "newgame/screens/country_picker_screen.h"
#include "season/competition_visibility.h"
#include "season/headless_run.h"
#include "season/screens/season_evaluation_screen.h"
#include "squad/screens/player_card.h"
#include "squad/screens/team_screen.h"
#include "squad/team_screen_rules.h"
#include "support/gui_driver.h"
#include "support/gui_frame.h"
#include "support/gui_input.h"
#include "support/sample_world.h"
#include "support/sample_world_walk.h"
#include "support/temp_folder.h"
#include "ui/controls/colors.h"
#include "ui/controls/control_pictures.h"
#include "ui/controls/fonts.h"
#include "ui/controls/grid_markup.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/link_label.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/smooth_text.h"
#include "ui/controls/toggle.h"
#include "ui/frame/back_navigation.h"
#include "ui/frame/forms.h"
#include "ui/frame/master_form.h"
#include "ui/frame/modal.h"
#include "ui/frame/qt_ui_port.h"
#include "ui/frame/screen_openers.h"
#include "ui/pictures/picture_cache.h"
#include "ui/screens/wait_screen.h"
#include "ui/squad/team_formation.h"
#include "ui/squad/team_grid.h"
#include "world/formatting.h"
#include "world/io/load_hook.h"
#include "world/io/world_loader.h"
#include "world/picture_files.h"
#include "world/program_folders.h"
#include "world/scripted_ui_port.h"
#include "world/world_state.h"

namespace kvr::test {
namespace {

void clickGridRow(TMyGrid* grid, int visibleRow) {
    const QPoint at(grid->cellRect(1, visibleRow).center().x(), grid->cellRect(1, visibleRow).center().y());
    sendMove(grid, at);
    sendClick(grid, at);
}

void clickToggle(TToggle* toggle, int item) {
    sendClick(toggle, toggle->itemRect(item).center());
}

// The back gesture: a right click inside the screen.
void rightClick(QWidget* form) {
    sendClick(form, QPoint(640, 8), Qt::RightButton);
}

int countSeen(const GuiDriver& gui, const char* name) {
    return int(std::count_if(gui.seen().begin(), gui.seen().end(),
                             [&](const GuiDriver::Seen& s) { return s.name == name; }));
}

// The programme's row of the next league day still to play; -1 when none.
int comingLeagueDayRow(const TprogramF& p, const World& w) {
    for (size_t r = 0; r < p.programme().rows.size(); ++r) {
        const SeasonProgrammeRow& pr = p.programme().rows[r];
        if (pr.day > w.dayIndex && pr.cells.back().empty() && w.calendar[size_t(pr.day)].code == "l")
            return int(r);
    }
    return -1;
}

// Two controls shown together never overlap.
void expectApart(const QWidget* a, const QWidget* b) {
    if (!a || !b || !a->isVisible() || !b->isVisible()) return;
    EXPECT_FALSE(a->geometry().intersects(b->geometry()))
        << a->objectName().toStdString() << " " << ::testing::PrintToString(a->geometry()) << " over "
        << b->objectName().toStdString() << " " << ::testing::PrintToString(b->geometry());
}

// A label shows its whole text.
void expectTextFits(const TSmoothLabel* label) {
    if (!label || !label->isVisible()) return;
    EXPECT_LE(smoothTextWidth(label->font(), label->caption()), label->width())
        << label->caption().toStdString();
    EXPECT_GE(label->height(), layoutHeight(label->font())) << label->caption().toStdString();
}

// The part of a picture that is drawn (not transparent).
QSize drawnSize(const QPixmap& picture) {
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) box |= QRect(x, y, 1, 1);
    return box.size();
}

// Every picture in a grid's cells fits its cell, so none is cropped.
void expectPicturesFit(const TMyGrid* grid) {
    if (!grid || !grid->isVisible()) return;
    std::map<std::string, QSize> sizes;
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->colCount(); ++c) {
            const CellMarkup m = parseCellMarkup(grid->cell(c, r));
            if (m.kind != CellKind::Icons) continue;
            for (const std::string& name : m.icons) {
                if (!sizes.contains(name)) sizes[name] = drawnSize(controlIcon(name));
                EXPECT_LE(sizes[name].width(), grid->colWidth(c))
                    << grid->objectName().toStdString() << " " << name;
                EXPECT_LE(sizes[name].height(), grid->rowHeight(r))
                    << grid->objectName().toStdString() << " " << name;
            }
        }
}

// The viewer as it stands: the header's lines, each caption above its content, the prize lines and
// the pictures of its lists.
void expectViewerFits(TcupVisualF* v) {
    auto* title = v->get<TSmoothLabel>("titleLbl");
    auto* host = v->get<TSmoothLabel>("countryLbl");
    auto* flag = v->get<QWidget>("flagImg");
    auto* stage = v->get<TSmoothLabel>("stageLbl");
    auto* teams = v->get<TSmoothLabel>("teamsTitleLbl");
    for (const TSmoothLabel* l : {title, host, stage, teams}) expectTextFits(l);
    expectApart(title, host);
    expectApart(title, flag);
    expectApart(flag, host);
    for (const QWidget* w : std::vector<const QWidget*>{title, host, flag}) {
        if (w->isVisible()) {
            EXPECT_LT(w->geometry().bottom(), v->statsSelector->geometry().top());
        }
    }
    for (const QWidget* content :
         std::vector<const QWidget*>{v->matchGrid, v->statsGrid, v->allStarBoard, v->statsSelector,
                                     v->matchPager, v->get<QWidget>("noMatchesLbl")})
        expectApart(stage, content);
    expectApart(teams, v->qualifiedGrid);
    expectApart(teams, v->get<QWidget>("noQualsLbl"));
    for (int n = 1; n <= 7; ++n) {
        auto* caption = v->get<TSmoothLabel>(("bonus" + std::to_string(n) + "Lbl").c_str());
        auto* amount = v->get<TSmoothLabel>(("price" + std::to_string(n) + "Lbl").c_str());
        expectTextFits(caption);
        expectTextFits(amount);
        expectApart(caption, amount);
    }
    for (const TMyGrid* grid : {v->matchGrid, v->qualifiedGrid, v->tableGrid, v->statsGrid})
        expectPicturesFit(grid);
}

// The statistics as the player sees them: a list's rows ruled off by the grid's lines, and the all-star
// board's corners rounded off, the background showing there while its middle is the board.
void expectStatisticsDrawn(TcupVisualF* v) {
    if (TMyGrid* grid = v->statsGrid; grid && grid->isVisible() && grid->visibleRowCount() > 1) {
        const QImage painted = paintedImage(grid);
        const QRect first = grid->cellRect(1, 0);
        EXPECT_EQ(painted.pixelColor(first.center().x(), first.bottom()), bgr(grid->rowLineColor));
    }
    if (TTeamFormation* board = v->allStarBoard) {
        const QRect at = board->geometry();
        const QImage shown = paintedImage(v);
        board->hide();
        const QImage behind = paintedImage(v);
        board->show();
        for (const QPoint corner : {at.topLeft(), at.topRight(), at.bottomLeft(), at.bottomRight()})
            EXPECT_EQ(shown.pixel(corner), behind.pixel(corner));
        EXPECT_NE(shown.pixel(at.center()), behind.pixel(at.center()));
    }
}

// How many pixels of a grid's painted cell are the lists' highlight yellow.
int yellowPixels(TMyGrid* grid, int col, int visibleRow) {
    const QImage painted = paintedImage(grid);
    const QRect cell = grid->cellRect(col, visibleRow) & painted.rect();
    int n = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QColor c = painted.pixelColor(x, y);
            n += c.red() > 220 && c.green() > 220 && c.blue() < 170;
        }
    return n;
}

// The user's own team stands out in yellow in a table, another club does not.
void expectOwnTeamMarked(TMyGrid* grid, const std::string& own) {
    int ownSeen = 0, othersSeen = 0;
    for (int vr = 0; vr < grid->visibleRowCount(); ++vr)
        for (int c = 0; c < grid->colCount(); ++c) {
            const std::string text = grid->cell(c, grid->dataRow(vr));
            if (parseCellMarkup(text).kind != CellKind::Plain || text.empty()) continue;
            if (text.find(own) != std::string::npos) {
                ++ownSeen;
                EXPECT_GT(yellowPixels(grid, c, vr), 10) << "the own team's row " << text;
            } else if (othersSeen < 3 && text.size() > 4) {
                ++othersSeen;
                EXPECT_EQ(yellowPixels(grid, c, vr), 0) << "another row " << text;
            }
        }
    EXPECT_EQ(ownSeen, 1) << own;
}

struct CompetitionScreensWalk : SampleWorldWalk {
    CompetitionScreensWalk() : SampleWorldWalk("competition_screens_walk") {}
    QtUiPort port;
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSampleWorld(port, 20261217u, true));
        ASSERT_TRUE(setUpChosenTeam(world().leagues[1].clubs[5].key.str()));
        ASSERT_TRUE(screen->isVisible());
    }
    // The season's days without screens, `days` of them or up to the last day.
    void playHeadless(int32_t days) {
        ScriptedUiPort scripted;
        installUiPort(&scripted);
        HeadlessRunOptions run;
        run.maxDays = days;
        runHeadless(world(), run);
        installUiPort(&port);
        port.refreshMainGameScreen();
    }
    // A full screen inside 1280x720 with everything it shows, leaving only by its own ways.
    static void expectAScreen(QWidget* f) {
        const QRect content(0, 0, 1280, 720);
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(content.contains(f->geometry())) << f->objectName().toStdString();
        for (QWidget* c : f->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (c->isVisible()) {
                EXPECT_TRUE(content.contains(c->geometry()))
                    << f->objectName().toStdString() << ": " << c->objectName().toStdString();
            }
        EXPECT_GT(backHandlerCount(), 0);
        EXPECT_FALSE(f->close());
        EXPECT_TRUE(f->isVisible());
    }
};

TEST_F(CompetitionScreensWalk, TheViewerTheProgrammeAndTheCoefficientsOfAMidSeasonGame) {
    World& w = world();
    playHeadless(int32_t(w.calendar.size()) / 2);
    const int32_t user = userTeam(w)->id;
    GuiDriver gui(20000);
    gui.setDefaultBoxAnswer("OK");
    w.developerMode = w.consoleLog = true;
    testing::internal::CaptureStderr();

    // "Liga": its parts, a played round and one of its matches; a club's programme from its team
    // screen opens no second viewer.
    gui.onForm("cupVisualF", [&](QWidget* f) {
        auto* v = static_cast<TcupVisualF*>(f);
        expectAScreen(v);
        EXPECT_EQ(v->cup, w.leagueCup.get());
        ASSERT_NE(v->stageToggle, nullptr);
        EXPECT_EQ(v->stageToggle->captions().front(), "1.část");
        ASSERT_NE(v->tableGrid, nullptr);
        expectOwnTeamMarked(v->tableGrid, userTeam(w)->name.str());
        clickToggle(v->stageToggle, 0);
        ASSERT_NE(v->roundToggle, nullptr);
        clickToggle(v->roundToggle, 0);
        EXPECT_EQ(v->shownRound(), 0);
        ASSERT_TRUE(v->round().played);
        ASSERT_NE(v->matchGrid, nullptr);
        bool details = false;
        gui.onForm("detailyf", [&](QWidget* d) {
            details = true;
            EXPECT_FALSE(static_cast<Tdetailyf*>(d)->live);
            static_cast<Tdetailyf*>(d)->pokrBtnClick();
        });
        clickGridRow(v->matchGrid, 0);
        EXPECT_TRUE(details);
        // Another club of the league: its team screen leads to its programme.
        int row = -1;
        for (size_t r = 0; r < v->tables().rows.size() && row < 0; ++r)
            if (v->tables().rows[r].kind == TableRowKind::team && v->tables().rows[r].teamId != user)
                row = int(r);
        ASSERT_GE(row, 0);
        const int viewersBefore = countSeen(gui, "cupVisualF");
        gui.onForm("sestf", [&](QWidget* t) {
            auto* team = static_cast<Tsestf*>(t);
            ASSERT_TRUE(team->zapasyBtn->isVisible());
            gui.onForm("programF", [&](QWidget* p) {
                auto* programme = static_cast<TprogramF*>(p);
                expectAScreen(programme);
                EXPECT_FALSE(programme->programme().usersTeam);
                EXPECT_EQ(programme->programFilter, nullptr);
                // Another club's unplayed days open nothing.
                for (size_t r = 0; r < programme->programme().rows.size(); ++r)
                    if (programme->programme().rows[r].cells.back().empty()) programme->dayClick(int(r));
                rightClick(programme);
            });
            sendClick(team->zapasyBtn, {5, 5});
            // The user's own programme while this viewer is open opens no second one.
            gui.onForm("programF", [&](QWidget* p) {
                auto* programme = static_cast<TprogramF*>(p);
                for (size_t r = 0; r < programme->programme().rows.size(); ++r)
                    if (programme->programme().rows[r].day > w.dayIndex) programme->dayClick(int(r));
                rightClick(programme);
            });
            runProgrammeScreen(user, userTeam(w)->country.str(), false);
            team->zpetbClick();
        });
        clickGridRow(v->tableGrid, row);
        EXPECT_EQ(countSeen(gui, "cupVisualF"), viewersBefore);
        rightClick(v);
    });
    sendClick(screen->menuLinks[8], {5, 5});
    EXPECT_EQ(countSeen(gui, "cupVisualF"), 1);

    // "Pohár".
    gui.onForm("cupVisualF", [&](QWidget* f) {
        auto* v = static_cast<TcupVisualF*>(f);
        expectAScreen(v);
        EXPECT_EQ(v->cup, w.nationalCup.get());
        rightClick(v);
    });
    sendClick(screen->menuLinks[9], {5, 5});

    // "Koeficienty UEFA", its link and its icon: the country table of the first confederation as
    // the model ranks it, and "zpět" back to the main screen.
    const CountryCoefficientTable countries = countryCoefficientTable(w);
    ASSERT_FALSE(countries.rows.empty());
    for (QWidget* opener :
         {static_cast<QWidget*>(screen->menuLinks[12]), static_cast<QWidget*>(screen->menuIcons[12])}) {
        bool shown = false;
        gui.onForm("coeffForm", [&](QWidget* f) {
            shown = true;
            auto* c = static_cast<TcoeffForm*>(f);
            expectAScreen(c);
            ASSERT_EQ(c->coeffGrid->rowCount(), int(countries.rows.size()) + 1);
            for (int col = 0; col < c->coeffGrid->colCount(); ++col)
                EXPECT_EQ(c->coeffGrid->cell(col, 0), countries.heading[size_t(col)]) << col;
            for (size_t r = 0; r < countries.rows.size(); ++r) {
                EXPECT_EQ(c->coeffGrid->cell(1, int(r) + 1), std::to_string(r + 1) + ".");
                EXPECT_EQ(c->coeffGrid->cell(3, int(r) + 1),
                          w.countries[size_t(countries.ranking[r])].name.str());
                EXPECT_EQ(c->coeffGrid->cell(9, int(r) + 1), countries.rows[r][9]);
            }
            // The pager offers its three pages whatever the count; a page past the last country
            // shows the heading alone, and the first page comes back with its rows.
            ASSERT_NE(c->coeffPager, nullptr);
            EXPECT_TRUE(c->coeffPager->isVisible());
            EXPECT_EQ(c->coeffPager->captions(), countries.pageCaptions);
            const int ranked = int(countries.rows.size());
            for (int page : {1, 2, 0}) {
                clickToggle(c->coeffPager, page);
                const int shown = std::clamp(ranked - 20 * page, 0, 20);
                ASSERT_EQ(c->coeffGrid->visibleRowCount(), 1 + shown) << "page " << page;
                EXPECT_EQ(c->coeffGrid->height(), 26 * (1 + shown)) << "page " << page;
                if (shown > 0) {
                    EXPECT_EQ(c->coeffGrid->cell(1, c->coeffGrid->dataRow(1)),
                              std::to_string(20 * page + 1) + ".");
                }
            }
            sendClick(c->get<TMenuButton>("zpetb"), {5, 5});
            EXPECT_FALSE(c->isVisible());
        });
        sendClick(opener, {5, 5});
        EXPECT_TRUE(shown) << opener->objectName().toStdString();
        EXPECT_TRUE(screen->isVisible());
    }

    // The continental group stage, its statistics and the coefficients.
    const int32_t chl = clubCupIndex(w, "chl");
    gui.onForm("cupVisualF", [&](QWidget* f) {
        auto* v = static_cast<TcupVisualF*>(f);
        expectAScreen(v);
        ASSERT_EQ(v->cup, w.clubCups[size_t(chl)].get());
        ASSERT_NE(v->stageToggle, nullptr);
        for (int s = 0; s < v->stageToggle->itemCount() && !v->tableGrid; ++s) clickToggle(v->stageToggle, s);
        ASSERT_NE(v->tableGrid, nullptr) << "no group stage drawn";
        const std::vector<std::vector<std::string>> marks = groupPlaceMarks(w, *v->cup, v->shownStage());
        bool marked = false;
        for (const TableRow& r : v->tables().rows)
            if (r.kind == TableRowKind::team && !r.cells.back().empty()) marked = true;
        EXPECT_TRUE(marked);
        EXPECT_FALSE(marks.empty());
        int prizes = 0;
        for (int n = 1; n <= 7; ++n)
            if (v->get<QWidget>(("price" + std::to_string(n) + "Lbl").c_str())->isVisible()) ++prizes;
        EXPECT_GT(prizes, 0);
        picture("competition_viewer.jpg");
        for (int item = 1; item <= 5; ++item) {
            clickToggle(v->statsSelector, item);
            EXPECT_EQ(v->statisticsItem(), item);
            EXPECT_FALSE(v->statistics().title.empty());
            expectStatisticsDrawn(v);
            if (v->statistics().message.empty()) {
                if (item == 5) {
                    EXPECT_NE(v->allStarBoard, nullptr);
                } else {
                    EXPECT_NE(v->statsGrid, nullptr);
                }
            }
        }
        clickToggle(v->statsSelector, 1);
        if (v->statsGrid && v->statsGrid->rowCount() > 0) {
            bool opened = false;
            gui.onForm("sestf", [&](QWidget* t) {
                opened = true;
                EXPECT_TRUE(t->isVisible());
                static_cast<Tsestf*>(t)->zpetbClick();
            });
            clickGridRow(v->statsGrid, 0);
            EXPECT_TRUE(opened || !gui.boxTitles().empty());
        }
        clickToggle(v->statsSelector, 0);
        EXPECT_TRUE(v->matchGrid != nullptr || v->get<QWidget>("noMatchesLbl")->isVisible());

        ASSERT_NE(v->coefBtn, nullptr);
        gui.onForm("coeffForm", [&](QWidget* c) {
            auto* coefficients = static_cast<TcoeffForm*>(c);
            expectAScreen(coefficients);
            ASSERT_GT(coefficients->coeffGrid->rowCount(), 1);
            EXPECT_EQ(coefficients->coeffGrid->cell(9, 0), "Součet");
            int row = -1;
            for (size_t i = 0; i < coefficients->table.ranking.size() && row < 0; ++i)
                if (!clubCoefficientTable(w, coefficients->table.ranking[i]).rows.empty()) row = int(i) + 1;
            ASSERT_GT(row, 0) << "no country with club points";
            gui.onForm("teamCoeffF", [&](QWidget* t) {
                auto* clubs = static_cast<TteamCoeffF*>(t);
                expectAScreen(clubs);
                gui.onForm("programF", [&](QWidget* p) {
                    auto* programme = static_cast<TprogramF*>(p);
                    expectAScreen(programme);
                    EXPECT_TRUE(programme->request.clubCompetitionsOnly);
                    int played = -1;
                    for (size_t r = 0; r < programme->programme().rows.size() && played < 0; ++r)
                        if (!programme->programme().rows[r].cells.back().empty()) played = int(r);
                    ASSERT_GE(played, 0);
                    bool details = false;
                    gui.onForm("detailyf", [&](QWidget* d) {
                        details = true;
                        static_cast<Tdetailyf*>(d)->pokrBtnClick();
                    });
                    programme->dayClick(played);
                    EXPECT_TRUE(details);
                    rightClick(programme);
                });
                clickGridRow(clubs->teamCoeffGrid, 1);
                rightClick(clubs);
            });
            clickGridRow(coefficients->coeffGrid, row);
            rightClick(coefficients);
        });
        sendClick(v->coefBtn, {5, 5});
        rightClick(v);
    });
    mainScreenActions().clubCompetition(chl);

    // "Program sezóny": the filter, and an unplayed match day that opens its competition there.
    gui.onForm("programF", [&](QWidget* f) {
        auto* p = static_cast<TprogramF*>(f);
        expectAScreen(p);
        ASSERT_NE(p->programFilter, nullptr);
        clickToggle(p->programFilter, 0);
        EXPECT_EQ(p->filter(), 0);
        EXPECT_EQ(w.programPage, 0);
        clickToggle(p->programFilter, 1);
        EXPECT_EQ(w.programPage, 1);
        const int row = comingLeagueDayRow(*p, w);
        ASSERT_GE(row, 0);
        const TCalendarDay day = w.calendar[size_t(p->programme().rows[size_t(row)].day)];
        gui.onForm("cupVisualF", [&](QWidget* vf) {
            auto* v = static_cast<TcupVisualF*>(vf);
            expectAScreen(v);
            EXPECT_TRUE(v->request.fromProgramme);
            EXPECT_EQ(v->cup, w.leagueCup.get());
            EXPECT_EQ(v->shownRound(), day.roundIndex);
            rightClick(v);
        });
        p->dayClick(row);
        rightClick(p);
    });
    sendClick(screen->menuLinks[4], {5, 5});

    // The round results' competition: a mark made there shows on the round when it comes back.
    int32_t leagueDay = -1;
    for (int32_t d = w.dayIndex; d < int32_t(w.calendar.size()) && leagueDay < 0; ++d)
        if (w.calendar[size_t(d)].code == "l") leagueDay = d;
    ASSERT_GE(leagueDay, 0);
    w.userNotPlayingToday = false;
    int markedRow = -1;
    gui.onForm("zapasyF", [&](QWidget* f) {
        auto* z = static_cast<TzapasyF*>(f);
        gui.onForm("cupVisualF", [&](QWidget* vf) {
            auto* v = static_cast<TcupVisualF*>(vf);
            EXPECT_TRUE(v->request.fromRoundResults);
            ASSERT_NE(v->matchGrid, nullptr);
            ASSERT_FALSE(v->round().played);
            const TMatchArray* list = stageRound(*v->cup, v->shownStage(), v->shownRound());
            ASSERT_NE(list, nullptr);
            for (size_t r = 0; r < list->size() && markedRow < 0; ++r)
                if ((*list)[r].teams[1].teamId != user && (*list)[r].teams[2].teamId != user &&
                    !(*list)[r].userMatch)
                    markedRow = int(r);
            ASSERT_GE(markedRow, 0);
            v->matchRowClick(markedRow);
            EXPECT_EQ(v->matchGrid->cell(3, markedRow), "&tv_30;");
            rightClick(v);
        });
        sendClick(z->cupBtn, {5, 5});
        if (markedRow >= 0) {
            EXPECT_EQ(z->resultsGrid->cell(3, markedRow).rfind("&tv_", 0), 0u)
                << z->resultsGrid->cell(3, markedRow);
        }
        z->continueBtnClick();
    });
    runRoundResults(leagueDay, *w.leagueCup);
    ASSERT_GE(markedRow, 0);
    EXPECT_NE(stageRound(*w.leagueCup, w.calendar[size_t(leagueDay)].stageIndex,
                         w.calendar[size_t(leagueDay)].roundIndex)
                  ->at(size_t(markedRow))
                  .userMatch,
              0);

    // The programme settings: a choice is kept over the main screen's redraw.
    gui.onForm("hideCupsF", [&](QWidget* f) {
        auto* d = static_cast<ThideCupsF*>(f);
        EXPECT_EQ(d->toggles().size(), visibilityRows(w).size());
        ASSERT_FALSE(d->toggles().empty());
        clickToggle(d->toggles()[0], 2);
        EXPECT_EQ(visibilityLevel(w, d->toggles()[0]->tag), 2);
        EXPECT_FALSE(d->close());
        sendClick(d->findChild<QWidget*>("zavritb"), {5, 5});
    });
    sendClick(screen->programSettingsBtn, {5, 5});
    port.refreshMainGameScreen();
    EXPECT_EQ(visibilityLevel(w, 0), 2);

    const std::string log = testing::internal::GetCapturedStderr();
    w.developerMode = w.consoleLog = false;
    EXPECT_EQ(log.find("Not found icon"), std::string::npos) << log;

    // The own team of a played half season: a regular's card beside the list, and the stadium.
    forms().hracF = new ThracF(frame->contentPanel());  // persistent, as the program makes it
    bool card = false, stadium = false;
    gui.onForm("stadionf", [&](QWidget* f) {
        stadium = true;
        // Seats ordered up to the limit: "+500" gives way to the line that names it, beside "-500".
        auto* d = static_cast<Tstadionf*>(f);
        for (int i = 0; i < 10 && d->addBtn->isVisible(); ++i) sendClick(d->addBtn, {10, 10});
        EXPECT_FALSE(d->addBtn->isVisible());
        EXPECT_TRUE(d->removeBtn->isVisible());
        ASSERT_TRUE(seatLimitText(d->team));
        EXPECT_EQ(d->seatPriceLbl->caption().toStdString(), *seatLimitText(d->team));
        picture("stadium.jpg", f);
        sendClick(f->findChild<QWidget*>("zpetBtn"), {10, 10});
    });
    gui.onForm("sestf", [&](QWidget* f) {
        auto* t = static_cast<Tsestf*>(f);
        const QPoint row(100, t->teamGrid->rowOfSlot(5) * t->teamGrid->defaultRowHeight() + 10);
        sendMove(t->teamGrid, row);
        sendClick(t->teamGrid, row);
        card = forms().hracF->isVisible();
        EXPECT_GT(t->team.players[5].matches, 0) << "a regular has played";
        picture("player_card.jpg");
        forms().hracF->playerCloseBtnClick();
        sendClick(t->stadiumBtn, {10, 10});
        t->zpetbClick();
    });
    openTeamScreen(w, userTeamKey(w));
    EXPECT_TRUE(card);
    EXPECT_TRUE(stadium);
    // The developer's "Autopick" clear of the finance lines a played season fills.
    w.developerMode = true;
    gui.onForm("sestf", [&](QWidget* f) { static_cast<Tsestf*>(f)->zpetbClick(); });
    openTeamScreen(w, userTeamKey(w));
    w.developerMode = false;
    // A club of the league from the neighbour shows that country and its flag, as the cups do.
    std::string neighbour;
    for (int32_t s = 1; s <= w.currentLeague.clubCount; ++s)
        if (w.leagueTeams[size_t(s)].altCountry == "SVK") neighbour = w.leagueTeams[size_t(s)].key.str();
    ASSERT_FALSE(neighbour.empty());
    gui.onForm("sestf", [&](QWidget* f) {
        auto* t = static_cast<Tsestf*>(f);
        EXPECT_EQ(t->countryLbl->caption().toStdString(), "Slovensko, 1. liga Česko (Česko)");
        const QImage flag = t->flagImg->picture().toImage();
        EXPECT_EQ(flag, getCountryFlagByCode("SVK", 14).toImage());
        EXPECT_NE(flag, getCountryFlagByCode("CZE", 14).toImage());
        t->zpetbClick();
    });
    openTeamScreen(w, neighbour);
    EXPECT_EQ(modalCounter, 0);
    EXPECT_TRUE(screen->isVisible());
    for (const GuiDriver::Seen& s : gui.seen()) EXPECT_FALSE(s.timedOut) << s.name.toStdString();
}

// The competition buttons stay as the viewer made them: a click moves the selection and shows that
// competition; a click on the selected one does nothing. Every view of the viewer and the country
// coefficients fits: no caption over its content, whole texts, whole pictures. A scorer's club
// opened from a viewer that the programme opened keeps its programme button; a crowd's club does
// not.
TEST_F(CompetitionScreensWalk, TheViewersButtonsStayItsViewsFitAndAScorersClubKeepsItsProgramme) {
    World& w = world();
    playHeadless(int32_t(w.calendar.size()) / 2);
    GuiDriver gui(20000);
    gui.setDefaultBoxAnswer("OK");
    const int32_t chl = clubCupIndex(w, "chl");
    const int32_t cwc = clubCupIndex(w, "cwc");
    auto captions = [](const TcupVisualF* v) {
        std::vector<std::string> list;
        for (const TMenuButton* b : v->cupButtons)
            list.push_back(b->caption().toStdString() + (b->isVisible() ? "" : " (hidden)") +
                           (b->isSelected() ? "*" : ""));
        return list;
    };
    auto unselected = [](std::vector<std::string> list) {
        for (std::string& c : list)
            if (c.ends_with("*")) c.pop_back();
        return list;
    };
    auto buttonOf = [](const TcupVisualF* v, const std::string& caption) -> TMenuButton* {
        for (TMenuButton* b : v->cupButtons)
            if (b->caption().toStdString() == caption) return b;
        return nullptr;
    };
    // Every stage and every statistics list of the shown competition.
    auto walkViews = [](TcupVisualF* v) {
        SCOPED_TRACE(v->cup->info.id.str());
        expectViewerFits(v);
        for (int s = 0; v->stageToggle && s < v->stageToggle->itemCount(); ++s) {
            clickToggle(v->stageToggle, s);
            expectViewerFits(v);
        }
        for (int item = 1; item <= 5; ++item) {
            clickToggle(v->statsSelector, item);
            expectViewerFits(v);
        }
        clickToggle(v->statsSelector, 0);
    };
    gui.onForm("cupVisualF", [&](QWidget* f) {
        auto* v = static_cast<TcupVisualF*>(f);
        ASSERT_EQ(v->cup, w.clubCups[size_t(chl)].get());
        const std::vector<std::string> before = captions(v);
        ASSERT_GE(before.size(), 2u);
        ASSERT_NE(v->coefBtn, nullptr);
        TMenuButton* own = buttonOf(v, w.clubCups[size_t(chl)]->info.name.str());
        TMenuButton* clubs = buttonOf(v, "MS Klubů");
        ASSERT_NE(own, nullptr);
        ASSERT_NE(clubs, nullptr);
        EXPECT_TRUE(own->isSelected());

        sendClick(clubs, clubs->rect().center());
        EXPECT_EQ(v->cup, w.clubCups[size_t(cwc)].get());
        EXPECT_TRUE(clubs->isSelected());
        EXPECT_FALSE(own->isSelected());
        EXPECT_EQ(unselected(captions(v)), unselected(before)) << "every button stays";
        EXPECT_TRUE(v->coefBtn->isVisible());
        EXPECT_EQ(v->get<QWidget>("zpetBtn")->width(), 210);
        sendClick(clubs, clubs->rect().center());
        EXPECT_EQ(v->cup, w.clubCups[size_t(cwc)].get()) << "the selected button does nothing";

        // Each competition of the column, all its views.
        for (TMenuButton* b : v->cupButtons) {
            sendClick(b, b->rect().center());
            walkViews(v);
        }
        sendClick(own, own->rect().center());
        EXPECT_EQ(v->cup, w.clubCups[size_t(chl)].get());
        EXPECT_EQ(captions(v), before);

        gui.onForm("coeffForm", [&](QWidget* c) {
            auto* coefficients = static_cast<TcoeffForm*>(c);
            const TMyGrid* grid = coefficients->coeffGrid;
            const std::vector<ColumnGroupCaption>& groups = countryCoefficientGroups();
            std::vector<const TSmoothLabel*> labels;
            for (size_t i = 0; i < groups.size(); ++i) {
                auto* label =
                    coefficients->get<TSmoothLabel>(("SmoothLabel" + std::to_string(i + 1)).c_str());
                ASSERT_NE(label, nullptr);
                SCOPED_TRACE(groups[i].caption);
                EXPECT_EQ(label->caption().toStdString(), groups[i].caption);
                expectTextFits(label);
                EXPECT_LT(label->geometry().bottom(), grid->y()) << "above the grid, not under it";
                EXPECT_GE(label->x(), grid->x() + grid->cellRect(groups[i].firstColumn, 0).left());
                EXPECT_LE(label->geometry().right(),
                          grid->x() + grid->cellRect(groups[i].lastColumn, 0).right());
                for (const TSmoothLabel* other : labels) expectApart(label, other);
                expectApart(label, coefficients->get<QWidget>("titleLbl"));
                labels.push_back(label);
            }
            rightClick(coefficients);
        });
        sendClick(v->coefBtn, {5, 5});
        rightClick(v);
    });
    mainScreenActions().clubCompetition(chl);
    EXPECT_EQ(countSeen(gui, "cupVisualF"), 1);

    // The league, the cup (level badges) and the pre-season tournament (its host line).
    gui.onForm("cupVisualF", [&](QWidget* f) {
        auto* v = static_cast<TcupVisualF*>(f);
        bool hostShown = false;
        for (TMenuButton* b : v->cupButtons) {
            sendClick(b, b->rect().center());
            walkViews(v);
            hostShown = hostShown || v->get<QWidget>("countryLbl")->isVisible();
        }
        EXPECT_TRUE(hostShown) << "the pre-season tournament's host";
        rightClick(v);
    });
    sendClick(screen->menuLinks[8], {5, 5});

    // The league from the programme: its scorers' and its crowds' clubs.
    const int32_t user = userTeam(w)->id;
    gui.onForm("programF", [&](QWidget* f) {
        auto* p = static_cast<TprogramF*>(f);
        const int row = comingLeagueDayRow(*p, w);
        ASSERT_GE(row, 0);
        gui.onForm("cupVisualF", [&](QWidget* vf) {
            auto* v = static_cast<TcupVisualF*>(vf);
            ASSERT_TRUE(v->request.fromProgramme);
            struct Case {
                int item;
                bool programme;
            };
            for (const Case c : {Case{1, true}, Case{4, false}}) {
                clickToggle(v->statsSelector, c.item);
                ASSERT_NE(v->statsGrid, nullptr);
                const TBestArray& list = c.item == 1 ? v->cup->data.scorers : v->cup->data.attendances;
                int statsRow = -1;
                for (size_t r = 0; r < list.size() && r < 24 && statsRow < 0; ++r)
                    if (list[r].teamId != user &&
                        clickStatisticsRow(w, *v->cup, c.item, int(r)).kind == StatisticsClick::team)
                        statsRow = int(r);
                ASSERT_GE(statsRow, 0) << c.item;
                bool opened = false;
                gui.onForm("sestf", [&](QWidget* t) {
                    auto* team = static_cast<Tsestf*>(t);
                    opened = true;
                    EXPECT_EQ(team->zapasyBtn->isVisible(), c.programme) << c.item;
                    team->zpetbClick();
                });
                clickGridRow(v->statsGrid, statsRow);
                EXPECT_TRUE(opened) << c.item;
            }
            rightClick(v);
        });
        p->dayClick(row);
        rightClick(p);
    });
    sendClick(screen->menuLinks[4], {5, 5});
    EXPECT_EQ(modalCounter, 0);
    for (const GuiDriver::Seen& s : gui.seen()) EXPECT_FALSE(s.timedOut) << s.name.toStdString();
}

TEST_F(CompetitionScreensWalk, TheSeasonEndShowsTheFinalTablesOverItsWaitScreenAndAnApproachedClubOffers) {
    World& w = world();
    // A season whose end finds clubs of the Czech leagues interested in the user.
    rng().setSeed(2u);
    playHeadless(-1);
    ASSERT_EQ(w.dayIndex + 1, int32_t(w.calendar.size()));
    GuiDriver gui(60000);
    gui.setDefaultBoxAnswer("OK");
    // Expiring contracts are renewed on the players' terms: a cancelled dialog would be asked again.
    gui.onForm(
        "smlouvaf",
        [](QWidget* f) {
            auto* d = static_cast<Tsmlouvaf*>(f);
            d->answer = {d->request.demandYears, d->request.demandSalary};
            d->finish();
        },
        GuiDriver::kEveryTime);
    int32_t approached = 0;
    bool tablesShown = false, offered = false;
    gui.onForm("tabulkyf", [&](QWidget* f) {
        auto* t = static_cast<Ttabulkyf*>(f);
        tablesShown = true;
        // Over the season's wait screen, leaving only by its button.
        EXPECT_TRUE(wait->isVisible());
        QWidget* top = frame->contentPanel()->childAt(640, 360);
        EXPECT_TRUE(top == t || t->isAncestorOf(top));
        expectAScreen(t);
        rightClick(t);
        EXPECT_TRUE(t->isVisible());
        ASSERT_NE(t->countryGrid, nullptr);
        // The user's league on the page that opens.
        bool usersLeague = false;
        for (const FinalTablesLeague& l : t->page().leagues)
            if (w.leagues[size_t(l.league)].code.str() == w.currentLeague.code.str()) usersLeague = true;
        EXPECT_TRUE(usersLeague);
        picture("final_tables.jpg");
        if (t->interestedClubs.empty()) {
            sendClick(t->get<QWidget>("pokrb"), {5, 5});
            return;
        }
        // The first interested club that stands in a table: clubs of countries without leagues
        // may be interested too, but no table shows them.
        int32_t club = 0;
        int league = -1, row = -1;
        for (size_t k = 0; k < t->interestedClubs.size() && league < 0; ++k)
            for (int i = 0; i < int(t->countries().size()) && league < 0; ++i) {
                club = t->interestedClubs[k];
                t->showCountryPage(i);
                const int pages = std::max<int>(1, int(t->page().pagerCaptions.size()));
                for (int page = 0; page < pages && league < 0; ++page) {
                    t->showLeagueTables(i, page);
                    for (const FinalTablesLeague& l : t->page().leagues)
                        for (size_t r = 0; r < l.teamIds.size(); ++r)
                            if (l.teamIds[r] == club) {
                                league = l.column;
                                row = int(r);
                                EXPECT_EQ(l.rows[r].back().find("&offer;") != std::string::npos, true);
                            }
                }
            }
        ASSERT_GE(league, 0);
        ASSERT_LT(size_t(league), t->leagueGrids().size());
        gui.onForm("sestf", [&](QWidget* s) {
            auto* team = static_cast<Tsestf*>(s);
            EXPECT_EQ(team->team.id, club);
            ASSERT_TRUE(team->vybratBtn->isVisible());
            EXPECT_EQ(team->vybratBtn->caption().toStdString(), "Projevit zájem");
            gui.answerBox("", "Ano");
            sendClick(team->vybratBtn, {5, 5});
        });
        clickGridRow(t->leagueGrids()[size_t(league)], row);
        EXPECT_EQ(t->chosenClub(), club);
        approached = club;
        // Drawn again without interest marks once the click is over.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (const FinalTablesCountry& c : t->countries())
                    if (c.cells.back() == "&offer;") return false;
                return true;
            },
            2000));
        EXPECT_FALSE(t->get<QWidget>("txtZajem")->isVisible());
        sendClick(t->get<QWidget>("pokrb"), {5, 5});
    });
    gui.onForm("nabidkyf", [&](QWidget* f) {
        auto* d = static_cast<Tnabidkyf*>(f);
        for (const Tnabidka& o : d->evaluation.offers)
            if (approached && o.club == approached) offered = true;
        d->zustatbClick();
    });
    sendClick(screen->pokrrb, {20, 10});
    EXPECT_TRUE(tablesShown);
    EXPECT_EQ(w.challengeClub, approached);
    // The seeded game has clubs interested in the user.
    EXPECT_NE(approached, 0);
    EXPECT_TRUE(offered);
    EXPECT_EQ(w.seasonIndex, 1);
    EXPECT_EQ(w.dayIndex, 0);
    EXPECT_EQ(modalCounter, 0);
    for (const GuiDriver::Seen& s : gui.seen()) EXPECT_FALSE(s.timedOut) << s.name.toStdString();
}

}  // namespace
}  // namespace kvr::test
