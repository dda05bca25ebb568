// The stadium dialog as a newcomer at a small club of the sample world meets it: his ground stands
// at the limit its pitch and facilities allow, so the dialog offers no seats and says why; a
// better pitch, which he can pay for, raises the limit, and the seat line then names their price.
#include <gtest/gtest.h>

#include <QTest>

#include "market/screens/stadium_dialog.h"
#include "market/stadium_rules.h"
#include "season/new_game.h"
#include "season/season_fixtures.h"
#include "support/gui_driver.h"
#include "support/gui_input.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "ui/frame/master_form.h"
#include "ui/frame/qt_ui_port.h"
#include "world/lookups.h"
#include "world/money.h"
#include "world/team_store.h"

namespace kvr::test {
namespace {

// The coefficient a career starts the club at, from its eleven as the team file holds it.
int32_t startingCoefficient(const Ttym& t, int32_t leagueLevel) {
    int32_t fs = 0, ts = 0;
    for (int32_t s = 1; s <= kLastStarterSlot; ++s) {
        fs += t.players[size_t(s)].fs;
        ts += t.players[size_t(s)].ts;
    }
    return stadiumLevel(fs / 11, leagueLevel) + stadiumLevel(ts / 11, leagueLevel);
}

// A club of a first league of the lowest level whose ground leaves no room for 500 seats.
std::string smallClubAtItsLimit(const World& w) {
    for (int32_t l = 1; l < w.leagueCount; ++l) {
        const Tliga& league = w.leagues[size_t(l)];
        if (league.level != 3 || !league.promotionTargets.empty()) continue;
        for (int32_t i = 1; i <= league.clubCount; ++i) {
            Ttym t;
            findTeam(league.clubs[size_t(i)].key.str(), t);
            if (t.capacity + kSeatStep > capacityLimit(startingCoefficient(t, league.level)))
                return t.key.str();
        }
    }
    return {};
}

}  // namespace

TEST(StadiumDialog, ANewcomerAtHisLimitRaisesThePitchAndTheSeatsComeWithinReach) {
    FixedClock clock;
    loadWorld();
    World& w = world();
    const std::string key = smallClubAtItsLimit(w);
    ASSERT_FALSE(key.empty());
    setUpWorld(w, key, newGameOptions());
    QtUiPort port;
    installUiPort(&port);
    struct Uninstall {
        ~Uninstall() { installUiPort(nullptr); }
    } uninstall;
    TMasterForm frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));

    Tstadionf dialog;
    dialog.team = w.leagueTeams[size_t(w.userTeamSlot)];
    const Ttym start = dialog.team;
    const int64_t price = qualityUpgradePrice(w, start.pitch);
    ASSERT_LE(price, start.money) << "the newcomer pays for a better pitch from the starting account";

    GuiDriver gui;
    gui.answerBox("Kvalita trávníku", "Ano");
    bool checked = false;
    gui.onForm("stadionf", [&](QWidget*) {
        checked = true;
        const std::string limit = std::to_string(capacityLimit(qualityCoefficient(start)));
        EXPECT_FALSE(dialog.addBtn->isVisible());
        EXPECT_FALSE(dialog.removeBtn->isVisible());
        ASSERT_TRUE(dialog.seatPriceLbl->isVisible());
        EXPECT_EQ(dialog.seatPriceLbl->caption().toStdString(), "Další místa koeficient kvality nedovolí.");
        EXPECT_TRUE(dialog.capacityLimitBar->isItemSelected(qualityCoefficient(start) - 2)) << limit;

        ASSERT_TRUE(dialog.zlhr->isVisible());
        sendClick(dialog.zlhr, dialog.zlhr->rect().center());
        EXPECT_EQ(dialog.team.pitch, start.pitch + 1);
        EXPECT_EQ(dialog.team.money, start.money - price);
        EXPECT_EQ(dialog.stTravnik->caption().toStdString(), std::to_string(start.pitch + 1));
        EXPECT_EQ(dialog.stkvalita->caption().toStdString(),
                  std::to_string(start.pitch + 1 + start.facilities));
        EXPECT_TRUE(dialog.capacityLimitBar->isItemSelected(qualityCoefficient(start) - 1));
        // The limit has room now; the seats wait for their money.
        EXPECT_EQ(dialog.addBtn->isVisible(), dialog.team.money >= seatStepMoney());
        if (!dialog.addBtn->isVisible()) {
            ASSERT_TRUE(dialog.seatPriceLbl->isVisible());
            EXPECT_EQ(dialog.seatPriceLbl->caption().toStdString(), seatPriceText());
        }
        sendClick(dialog.zpetBtn, dialog.zpetBtn->rect().center());
    });
    dialog.runModal();
    EXPECT_TRUE(checked);
    EXPECT_EQ(gui.boxTitles(), std::vector<std::string>{"Kvalita trávníku"});
}

}  // namespace kvr::test
