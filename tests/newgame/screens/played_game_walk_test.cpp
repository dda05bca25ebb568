// A game of the sample world played through its first season and a third of the second, walked as
// the player looks back and trades: the career overview and the first season's report, a player
// search by age and skill, an offer typed on another club's card and the transfers overview that
// lists it.
//
// With KVR_README_PICTURES set to a folder (scripts/take_screenshots.sh) the walk writes
// career_overview.jpg, season_report.jpg, player_search.jpg and transfers_overview.jpg there.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

#include "mainscreen/continue_press.h"
#include "mainscreen/screens/main_screen.h"
#include "market/screens/transfers_overview_screen.h"
#include "newgame/career_history.h"
#include "newgame/screens/career_overview_screen.h"
#include "newgame/screens/country_picker_screen.h"
#include "newgame/screens/season_report_screen.h"
#include "season/headless_run.h"
#include "season/season_end_checks.h"
#include "squad/card_deals.h"
#include "squad/player_search.h"
#include "squad/screens/player_card.h"
#include "squad/screens/player_search_screen.h"
#include "squad/screens/team_screen.h"
#include "squad/team_screen_rules.h"
#include "support/gui_driver.h"
#include "support/gui_input.h"
#include "support/gui_layout_check.h"
#include "support/sample_world_walk.h"
#include "support/search_idle.h"
#include "ui/controls/align_edit.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/smooth_label.h"
#include "ui/frame/qt_ui_port.h"
#include "ui/squad/team_grid.h"
#include "world/lookups.h"
#include "world/scripted_ui_port.h"

namespace kvr::test {
namespace {

struct PlayedGameWalk : SampleWorldWalk {
    PlayedGameWalk() : SampleWorldWalk("played_game_walk") {}
    QtUiPort port;
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSampleWorld(port, 20261217u, true));
        forms().hracF = new ThracF(frame->contentPanel());  // persistent, as the program makes it
        ASSERT_TRUE(setUpChosenTeam(world().leagues[1].clubs[3].key.str()));
        // The first season, its end and a third of the second without screens, the user's part
        // played by the headless driver.
        World& w = world();
        ScriptedUiPort scripted;
        installUiPort(&scripted);
        test::installSeasonEndCheckingWinners();
        HeadlessRunOptions run;
        run.simulation = false;
        runHeadless(w, run);
        ASSERT_EQ(pressContinue(w, {}).outcome, ContinueOutcome::seasonEnded);
        run.maxDays = int32_t(w.calendar.size()) / 3;
        runHeadless(w, run);
        installUiPort(&port);
        port.refreshMainGameScreen();
        ASSERT_EQ(w.seasonIndex, 1);
    }
};

TEST_F(PlayedGameWalk, TheCareerTheSearchAndAnOfferOfASeasonAndAThird) {
    World& w = world();
    GuiDriver gui(20000);
    gui.setDefaultBoxAnswer("OK");

    // The career: a row for each season as the model has it, the first season's report.
    bool overview = false, report = false;
    gui.onForm("karSeasonf", [&](QWidget* f) {
        report = true;
        EXPECT_EQ(static_cast<TkarSeasonf*>(f)->shownSeason, 0);
        picture("season_report.jpg");
        sendClick(f, {600, 600}, Qt::RightButton);
    });
    gui.onForm("karf", [&](QWidget* f) {
        overview = true;
        auto* o = static_cast<Tkarf*>(f);
        const CareerOverview model = careerOverview(w);
        ASSERT_NE(o->seasonGrid(), nullptr);
        ASSERT_EQ(o->seasonGrid()->rowCount(), 2);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < o->seasonGrid()->colCount(); ++c)
                EXPECT_EQ(o->seasonGrid()->cell(c, r), model.rows[size_t(r)][size_t(c)]) << r << " " << c;
        picture("career_overview.jpg");
        o->seasonClick(0);
        sendClick(f, {600, 600}, Qt::RightButton);
    });
    mainScreenActions().career();
    EXPECT_TRUE(overview);
    EXPECT_TRUE(report);

    // The search: young players of some skill, every row within the filter.
    bool searched = false;
    gui.onForm("searchF", [&](QWidget* f) {
        auto* s = static_cast<TsearchF*>(f);
        whenSearchIdle(s, [&, s] {
            if (!searched) {
                searched = true;
                QTest::keyClicks(s->ageTo, "23");
                QTest::keyClicks(s->tsFrom, "30");
                clickCentre(s->searchBtn);
                whenSearchIdle(s, [&, s] {
                    ASSERT_FALSE(s->results.empty());
                    for (const SearchResult& r : s->results) {
                        EXPECT_LE(r.age, 23) << r.name.str();
                        EXPECT_GE(r.ts, 30) << r.name.str();
                    }
                    EXPECT_EQ(s->foundLbl->caption().toStdString(), foundText(s->foundCount));
                    expectNoControlOverAnother(s, "a search of a played season");
                    picture("player_search.jpg");
                    clickCentre(s->zpetBtn);
                });
            }
        });
    });
    mainScreenActions().search("");
    EXPECT_TRUE(searched);

    // An offer for another club's player at his value, from the card beside that club's list.
    gui.onForm("castkaf", [](QWidget* k) {
        auto* edit = k->findChild<QLineEdit*>("suma");
        ASSERT_NE(edit, nullptr);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    gui.answerBox("Koupit hráče", "Ano");
    std::string wanted;
    gui.onForm("sestf", [&](QWidget* f) {
        auto* t = static_cast<Tsestf*>(f);
        ThracF* card = forms().hracF;
        TTeamGrid* grid = t->teamGrid;
        for (int s = 1; s <= playerCount(t->team) && wanted.empty(); ++s) {
            const PurchaseChecks checks = purchaseChecks(w, t->team, s);
            if (!checks.refusals.empty() || checks.listedSlot > 0 || checks.marketEntry > 0) continue;
            const QPoint row(100, grid->rowOfSlot(s) * grid->defaultRowHeight() + 10);
            sendMove(grid, row);
            sendClick(grid, row);
            if (!card->isVisible() || !card->actionButton(CardAction::buy)->isVisible()) continue;
            sendClick(card->actionButton(CardAction::buy), {10, 10});
            if (card->statusLbls[0]->caption().startsWith(QString::fromUtf8("Přestup (")))
                wanted = playerDisplayName(t->team.players[size_t(s)].name.str());
        }
        if (card->isVisible()) card->playerCloseBtnClick();
        t->zpetbClick();
    });
    const int other = w.userTeamSlot == 1 ? 2 : 1;
    openTeamScreen(w, w.leagueTeams[size_t(other)].key.str());
    ASSERT_FALSE(wanted.empty());

    // The overview lists the offer among the purchases under way.
    bool listed = false;
    gui.onForm("obchodyf", [&](QWidget* f) {
        auto* o = static_cast<Tobchodyf*>(f);
        for (const TMyGrid* grid : o->grids)
            for (int r = 0; grid && r < grid->rowCount(); ++r)
                for (int c = 0; c < grid->colCount(); ++c)
                    listed = listed || grid->cell(c, r).find(wanted) != std::string::npos;
        picture("transfers_overview.jpg");
        o->zpetbClick();
    });
    mainScreenActions().transfersOverview();
    EXPECT_TRUE(listed) << wanted;
    EXPECT_TRUE(gui.idle());
}

}  // namespace
}  // namespace kvr::test
