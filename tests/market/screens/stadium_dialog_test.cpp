// The stadium dialog as a newcomer at a small club of the sample world meets it: his ground stands
// at the limit its pitch and facilities allow, so the dialog offers no seats and says why; a
// better pitch, which he can pay for, raises the limit, and the seat line then names their price.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>

#include "market/screens/stadium_dialog.h"
#include "market/stadium_rules.h"
#include "season/new_game.h"
#include "season/season_fixtures.h"
#include "support/gui_driver.h"
#include "support/gui_input.h"
#include "support/gui_layout_check.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "ui/frame/master_form.h"
#include "ui/frame/qt_ui_port.h"
#include "ui/pictures/picture_cache.h"
#include "world/formatting.h"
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

// A newcomer's career at a small club at its limit, in the frame the dialog opens over.
class StadiumDialogAtItsLimit : public ::testing::Test {
  protected:
    void SetUp() override {
        loadWorld();
        const std::string key = smallClubAtItsLimit(world());
        ASSERT_FALSE(key.empty());
        setUpWorld(world(), key, newGameOptions());
        installUiPort(&port_);
        frame_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame_));
    }
    void TearDown() override { installUiPort(nullptr); }

    FixedClock clock_;
    QtUiPort port_;
    TMasterForm frame_;
};

TEST_F(StadiumDialogAtItsLimit, ANewcomerAtHisLimitRaisesThePitchAndTheSeatsComeWithinReach) {
    World& w = world();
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
        const int32_t limit = capacityLimit(qualityCoefficient(start));
        EXPECT_FALSE(dialog.addBtn->isVisible());
        EXPECT_FALSE(dialog.removeBtn->isVisible());
        ASSERT_TRUE(dialog.seatPriceLbl->isVisible());
        EXPECT_EQ(
            dialog.seatPriceLbl->caption().toStdString(),
            "Se stávajícím koeficientem kvality lze stavět nejvýše do " + formatInt64(limit) + " míst.");
        EXPECT_TRUE(dialog.capacityLimitBar->isItemSelected(qualityCoefficient(start) - 2)) << limit;
        // The capacity grouped as every other number of seats ("17,400 míst").
        ASSERT_GE(start.capacity, 1000);
        EXPECT_EQ(dialog.stKapacita->caption().toStdString(), capacityText(start.capacity));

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

// The three ticket prices stand together under "Ceny vstupenek", apart from the capacity limit's
// caption and its bar (the club-cup price stood under the limit's caption), and nothing overlaps.
TEST_F(StadiumDialogAtItsLimit, TheThreePricesStandTogetherUnderTheirCaption) {
    World& w = world();
    ASSERT_TRUE(showsClubCupPrice(w)) << "a country whose confederation plays club cups";
    Tstadionf dialog;
    dialog.team = w.leagueTeams[size_t(w.userTeamSlot)];
    GuiDriver gui;
    bool checked = false;
    gui.onForm("stadionf", [&](QWidget*) {
        checked = true;
        const QRect caption = dialog.pricesCaption->geometry();
        const QRect limit = dialog.limitCaption->geometry() | dialog.capacityLimitBar->geometry();
        QRect prices;
        for (TSmoothLabel* l : {dialog.leagueLbl, dialog.leaguel, dialog.narPoharLbl, dialog.natcupl,
                                dialog.cupsLbl, dialog.cupsl}) {
            ASSERT_TRUE(l->isVisible()) << l->caption().toStdString();
            EXPECT_GE(l->y(), caption.bottom()) << l->caption().toStdString() << " stands under its caption";
            EXPECT_LE(l->y(), caption.bottom() + 10)
                << l->caption().toStdString() << " stands right under its caption";
            EXPECT_FALSE(l->geometry().intersects(limit)) << l->caption().toStdString();
            prices |= l->geometry();
        }
        // All on the side of the limit's caption and bar that their caption is on.
        EXPECT_TRUE(caption.top() >= limit.bottom() ? prices.top() > limit.bottom()
                                                    : prices.bottom() < limit.top());
        EXPECT_LE(caption.left(), prices.left());
        expectNoControlOverAnother(&dialog);
        sendClick(dialog.zpetBtn, dialog.zpetBtn->rect().center());
    });
    dialog.runModal();
    EXPECT_TRUE(checked);
}

// The club's own stadium photo, as the team screen shows it, from the folder the world writes
// under the club's country code ("CZE"), not the generic stadium.
TEST_F(StadiumDialogAtItsLimit, TheDialogShowsTheClubsOwnPhoto) {
    ASSERT_EQ(loadProgramPictures(sampleWorld()), "");
    World& w = world();
    Tstadionf dialog;
    dialog.team = w.leagueTeams[size_t(w.userTeamSlot)];
    const std::filesystem::path file = sampleWorld() / "update" / "grafika" / "stadiony" /
                                       dialog.team.country.str() / (dialog.team.key.str() + ".jpg");
    const QImage photo = QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(photo.isNull()) << file;
    const QImage generic = getIcon("default_stadium").toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_NE(photo, generic);

    GuiDriver gui;
    bool checked = false;
    gui.onForm("stadionf", [&](QWidget*) {
        checked = true;
        EXPECT_EQ(dialog.stadionImg->picture().toImage().convertToFormat(QImage::Format_ARGB32), photo);
        sendClick(dialog.zpetBtn, dialog.zpetBtn->rect().center());
    });
    dialog.runModal();
    EXPECT_TRUE(checked);
}

// Seats ordered up to the limit: after every "+500" the dialog either offers the next 500 (and no
// line stands beside the buttons) or, once the limit hides "+500", the seat line says so and names
// the limit while "-500" stays beside it; "-500" brings "+500" back.
TEST_F(StadiumDialogAtItsLimit, EveryPressUpToTheLimitTheLineNamesTheLimitWhenPlusIsGone) {
    World& w = world();
    Tstadionf dialog;
    dialog.team = w.leagueTeams[size_t(w.userTeamSlot)];
    // Better facilities bought before: room for a few steps, and the money for all of them.
    dialog.team.facilities = int8_t(dialog.team.facilities + 1);
    dialog.team.money = 40 * int64_t(seatStepMoney());
    const std::string limit = capacityText(capacityLimit(qualityCoefficient(dialog.team)));
    const int32_t room = capacityLimit(qualityCoefficient(dialog.team)) - dialog.team.capacity;
    ASSERT_GE(room, 2 * kSeatStep) << "room for two steps at least";

    GuiDriver gui;
    int presses = 0;
    gui.onForm("stadionf", [&](QWidget*) {
        while (dialog.addBtn->isVisible() && presses < 40) {
            sendClick(dialog.addBtn, dialog.addBtn->rect().center());
            ++presses;
            const std::string at = "after press " + std::to_string(presses);
            EXPECT_TRUE(dialog.removeBtn->isVisible()) << at;
            if (dialog.addBtn->isVisible()) {
                EXPECT_FALSE(dialog.seatPriceLbl->isVisible()) << at;
                continue;
            }
            ASSERT_TRUE(dialog.seatPriceLbl->isVisible()) << at;
            EXPECT_NE(dialog.seatPriceLbl->caption().toStdString().find(limit), std::string::npos)
                << at << ": " << dialog.seatPriceLbl->caption().toStdString();
            expectNoControlOverAnother(&dialog, at);
        }
        // The limit is reached as closely as 500 seats allow.
        EXPECT_GT(plannedSeats(dialog.team) + kSeatStep, room);
        sendClick(dialog.removeBtn, dialog.removeBtn->rect().center());
        EXPECT_TRUE(dialog.addBtn->isVisible());
        EXPECT_FALSE(dialog.seatPriceLbl->isVisible());
        sendClick(dialog.zpetBtn, dialog.zpetBtn->rect().center());
    });
    dialog.runModal();
    EXPECT_EQ(presses, room / kSeatStep);
    EXPECT_TRUE(gui.boxTitles().empty());
}

}  // namespace kvr::test
