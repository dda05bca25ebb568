// The national coach's nomination on its day, made as the user makes it: "Můj tým", "nominace",
// the candidate lists reordered by dragging, back to the team screen and back to the main screen.
#include <gtest/gtest.h>

#include "competitions/registry.h"
#include "core/random.h"
#include "mainscreen/continue_press.h"
#include "season/season_fixtures.h"
#include "squad/screens/nomination_screen.h"
#include "squad/screens/team_screen.h"
#include "squad/team_screen_rules.h"
#include "support/gui_driver.h"
#include "support/gui_input.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/smooth_label.h"
#include "ui/frame/qt_ui_port.h"
#include "ui/squad/team_grid.h"
#include "world/lookups.h"
#include "world/national_pools.h"
#include "world/scripted_ui_port.h"
#include "world/team_store.h"

namespace kvr::test {
namespace {

struct NominationDay : ::testing::Test {
    std::string country;
    QtUiPort port;

    void SetUp() override {
        FixedClock clock;
        loadWorld();
        World& w = world();
        country = w.leagues.at(1).country.str();
        setUpWorld(w, country, newGameOptions());
        rng().setSeed(4242);
        {
            ScopedScriptedPort scripted;
            scripted.chooser = [](const ScriptedUiPort::ShownBox& box) { return box.button1; };
            const int32_t lastDay = int32_t(w.calendar.size()) - 1;
            while (w.dayIndex < lastDay && !isUserNominationDay(w)) continuePress();
        }
        ASSERT_TRUE(isUserNominationDay(w));
        installUiPort(&port);
    }
    void TearDown() override {
        installUiPort(nullptr);
        resetWorld();
    }
    Trepre& pools() { return world().countries[size_t(countryIndex(country))].squad; }
    Ttym nationalTeam() {
        Ttym team;
        findTeam(country, team);
        return team;
    }
    // Drags one row of a candidate list onto another and lets go there.
    static void dragRow(TTeamGrid* grid, int from, int to) {
        auto point = [grid](int row) { return QPoint(60, row * grid->defaultRowHeight() + 10); };
        sendPress(grid, point(from));
        sendDragMove(grid, point(from) + QPoint(0, 6));
        sendDragMove(grid, point(to));
        sendRelease(grid, point(to));
    }
    static void back(QWidget* form) {
        auto* b = form->findChild<TMenuButton*>("zpetBtn");
        ASSERT_NE(b, nullptr);
        sendClick(b, QPoint(5, 5));
    }
};

// Dragging the fourth goalkeeper onto the first row nominates him as the first choice and drops the
// former first to the fourth row, outside the squad; the team screen shows the new squad at once.
// A corner taker dropped from the squad loses his role rather than passing it to his stand-in.
TEST_F(NominationDay, AGoalkeeperMovedUpIsTheFirstChoice) {
    const std::string first = pools().goalkeepers.at(0).name.str();
    const std::string fourth = pools().goalkeepers.at(3).name.str();
    Ttym roles = nationalTeam();
    roles.cornerTaker = 2;  // the head of the defenders
    world().nationalTakers = packNationalTakers(roles);
    GuiDriver gui;
    gui.onForm("nominationF", [&](QWidget* f) {
        auto* screen = static_cast<TnominationF*>(f);
        ASSERT_NE(screen->grids[0], nullptr);
        dragRow(screen->grids[0], 3, 0);
        EXPECT_EQ(screen->poolTeams[0].players[1].name.str(), fourth);
        EXPECT_EQ(pools().goalkeepers.at(0).name.str(), fourth);
        EXPECT_EQ(pools().goalkeepers.at(3).name.str(), first);
        dragRow(screen->grids[1], 0, 9);
        back(screen);
    });
    std::string keeperShown;
    bool formerKeeperShown = true;
    gui.onForm("sestf", [&](QWidget* f) {
        auto* form = static_cast<Tsestf*>(f);
        ASSERT_EQ(form->teamViewMode, viewCoachedNation);
        ASSERT_TRUE(form->nominaceBtn->isVisible());
        ASSERT_EQ(form->team.cornerTaker, 2);
        sendClick(form->nominaceBtn, QPoint(5, 5));
        keeperShown = form->team.players[1].name.str();
        formerKeeperShown = playerSlotByName(form->team, first) > 0;
        EXPECT_EQ(form->team.cornerTaker, 0);
        EXPECT_EQ(form->executorLbls[1]->caption(), "--");
        sendClick(form->zpetBtn, QPoint(5, 5));
    });
    gui.setDefaultBoxAnswer("Ano");
    openTeamScreen(world(), userTeamKey(world()));
    EXPECT_EQ(keeperShown, fourth);
    EXPECT_FALSE(formerKeeperShown);
    const Ttym squad = nationalTeam();
    EXPECT_EQ(squad.players[1].name.str(), fourth);
    EXPECT_EQ(playerSlotByName(squad, first), 0);
    EXPECT_TRUE(gui.idle());
}

// Leaving the nomination screen without a move keeps the captain, the takers, the style and the
// attacking percentage, on the team screen and in the world after it.
TEST_F(NominationDay, LeavingWithoutChangesKeepsCaptainTakersAndTactics) {
    World& w = world();
    const Ttym before = nationalTeam();
    w.nationalCaptain = before.players[6].name.str();
    Ttym roles = before;
    roles.cornerTaker = 7;
    roles.freeKickTaker = 8;
    roles.penaltyTaker = 10;
    w.nationalTakers = packNationalTakers(roles);
    w.nationalStyle = "l";
    w.nationalAggression = 70;
    GuiDriver gui;
    gui.onForm("nominationF", [&](QWidget* f) { back(f); });
    gui.onForm("sestf", [&](QWidget* f) {
        auto* form = static_cast<Tsestf*>(f);
        sendClick(form->nominaceBtn, QPoint(5, 5));
        EXPECT_EQ(form->team.captain.str(), before.players[6].name.str());
        EXPECT_EQ(form->team.cornerTaker, 7);
        EXPECT_EQ(form->team.freeKickTaker, 8);
        EXPECT_EQ(form->team.penaltyTaker, 10);
        EXPECT_EQ(form->team.style.str(), "l");
        EXPECT_EQ(form->team.aggression, 70);
        for (int s = 1; s <= 25; ++s)
            EXPECT_EQ(form->team.players[size_t(s)].name, before.players[size_t(s)].name);
        EXPECT_EQ(form->executorLbls[0]->caption(), QString::number(form->team.players[6].shirtNumber));
        EXPECT_EQ(form->executorLbls[1]->caption(), QString::number(form->team.players[7].shirtNumber));
        sendClick(form->zpetBtn, QPoint(5, 5));
    });
    openTeamScreen(w, userTeamKey(w));
    EXPECT_EQ(w.nationalCaptain.str(), before.players[6].name.str());
    EXPECT_EQ(w.nationalTakers, packNationalTakers(roles));
    EXPECT_EQ(w.nationalStyle.str(), "l");
    EXPECT_EQ(w.nationalAggression, 70);
    EXPECT_TRUE(gui.idle());
}

}  // namespace
}  // namespace kvr::test
