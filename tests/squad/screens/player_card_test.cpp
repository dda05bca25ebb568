// The player card opened from the team screen and the transfers overview, driven by the mouse as
// the player drives them.
#include "squad/screens/player_card.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <memory>

#include "mainscreen/screens/main_screen.h"
#include "market/deal_helpers.h"
#include "market/market_fixture.h"
#include "market/negotiation_slots.h"
#include "market/screens/exchange_dialog.h"
#include "market/screens/transfers_overview_screen.h"
#include "squad/card_rules.h"
#include "squad/screens/loan_offers_dialog.h"
#include "squad/screens/team_screen.h"
#include "support/gui_driver.h"
#include "support/gui_input.h"
#include "support/gui_layout_check.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "ui/frame/back_navigation.h"
#include "ui/frame/forms.h"
#include "ui/frame/qt_ui_port.h"
#include "ui/frame/screen_openers.h"
#include "ui/squad/team_grid.h"
#include "world/formatting.h"
#include "world/money.h"
#include "world/scripted_ui_port.h"
#include "world/strength.h"

namespace kvr {
namespace {

using test::sendClick;

constexpr int kShown = 2;

struct PlayerCard : ::testing::Test {
    std::unique_ptr<QWidget> panel;
    ThracF* card = nullptr;
    Tsestf* form = nullptr;

    void SetUp() override {
        World& w = test::buildMarketWorld();
        test::setLeagueRounds(w, 30, 3);
        test::setToday(w, "l");
        panel = std::make_unique<QWidget>();
        panel->resize(1280, 720);
        panel->show();
        card = new ThracF(panel.get());
        forms().hracF = card;
    }
    void TearDown() override {
        forms().hracF = nullptr;
        panel.reset();
        resetWorld();
    }
    void open(const Ttym& team, const TeamScreenRequest& request = {}) {
        form = new Tsestf(panel.get());
        form->team = team;
        form->request = request;
        form->show();
    }
    QPoint rowPoint(int slot) const {
        TTeamGrid* grid = form->teamGrid;
        return QPoint(100, grid->rowOfSlot(slot) * grid->defaultRowHeight() + 10);
    }
    void clickRow(int slot) {
        test::sendMove(form->teamGrid, rowPoint(slot));
        sendClick(form->teamGrid, rowPoint(slot));
    }
    void press(CardAction action) {
        TMenuButton* b = card->actionButton(action);
        ASSERT_TRUE(b->isVisible()) << cardActionCaption(action);
        sendClick(b, QPoint(5, 5));
    }
};

TEST_F(PlayerCard, ListingAndWithdrawingFromTheOwnSquad) {
    ScopedScriptedPort port;
    port.answers = {"Ano"};
    open(world().leagueTeams[1]);
    clickRow(kShown);
    ASSERT_TRUE(card->isVisible());
    EXPECT_EQ(card->geometry(), QRect(415, 84, 842, 546));
    EXPECT_EQ(card->nameLbl->caption().toStdString(),
              playerDisplayName(form->team.players[kShown].name.str()));
    EXPECT_FALSE(form->viewToggle->isVisible());
    press(CardAction::list);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(card->statusLbls[0]->caption().left(11), "Na trhu za ");
    EXPECT_TRUE(card->actionButton(CardAction::withdraw)->isVisible());
    EXPECT_FALSE(card->actionButton(CardAction::list)->isVisible());
    EXPECT_GT(saleSlotOf(form->team, form->team.players[kShown].name), 0);  // the change came back
    press(CardAction::withdraw);
    EXPECT_EQ(saleSlotOf(form->team, form->team.players[kShown].name), 0);
    EXPECT_TRUE(card->actionButton(CardAction::list)->isVisible());

    // Another row shows the card again; the back gesture closes it and gives the screen back.
    clickRow(5);
    EXPECT_EQ(card->slot, 5);
    EXPECT_TRUE(dispatchBackClick(card));
    EXPECT_FALSE(card->isVisible());
    EXPECT_TRUE(form->viewToggle->isVisible());
    EXPECT_FALSE(form->closed());
    EXPECT_TRUE(dispatchBackClick(form));
    EXPECT_TRUE(form->closed());
}

// A player lent out after a long career: the history reaches down beside the season's comment, and
// the loan's status line is the longest the card has. Every text shows whole and lies clear of the
// rest.
TEST_F(PlayerCard, ALongCareerAndALoanShowEveryTextWhole) {
    Ttym team = world().leagueTeams[1];
    Thrac& p = team.players[kShown];
    p.loanedTo = "Slavoj Dolní Lhota";
    p.career.assign(14, TCareerRow{});
    for (TCareerRow& row : p.career) row.club = "Baník Horní Bystřice";
    open(team);
    clickRow(kShown);
    ASSERT_TRUE(card->isVisible());
    EXPECT_EQ(card->statusLbls[0]->caption().toStdString(), "Na hostování v jiném týmu");
    EXPECT_EQ(card->statusLbls[0]->layout().lines, QStringList{card->statusLbls[0]->caption()});
    EXPECT_EQ(card->seasonCommentLbl->layout().lines, QStringList{card->seasonCommentLbl->caption()});
    test::expectNoControlOverAnother(card);
}

TEST_F(PlayerCard, ASwapOnTheBoardKeepsTheCardOnItsPlayer) {
    open(world().leagueTeams[1]);
    clickRow(14);
    const Text<40> name = form->team.players[14].name;
    form->swapPlayers(14, 6);
    EXPECT_EQ(card->slot, 6);
    EXPECT_EQ(card->team.players[card->slot].name, name);
    EXPECT_EQ(form->teamGrid->markedRow, form->teamGrid->rowOfSlot(6));
}

TEST_F(PlayerCard, ACardOpenedOnAPresetPlayerClosesItsScreen) {
    TeamScreenRequest request;
    request.presetPlayer = world().leagueTeams[2].players[7].name.str();
    open(world().leagueTeams[2], request);
    ASSERT_TRUE(QTest::qWaitFor([&] { return card->isVisible(); }, 2000));
    EXPECT_EQ(card->slot, 7);
    card->playerCloseBtnClick();
    EXPECT_TRUE(form->closed());
}

TEST_F(PlayerCard, ThroughThePortTheListingReachesTheLeagueSlotOnClose) {
    QtUiPort port;
    installUiPort(&port);
    test::GuiDriver gui;
    const Text<40> name = world().leagueTeams[1].players[kShown].name;
    gui.answerBox("Prodat hráče", "Ano");
    gui.onForm("sestf", [&](QWidget* w) {
        form = static_cast<Tsestf*>(w);
        clickRow(kShown);
        press(CardAction::list);
        sendClick(form->zpetBtn, QPoint(5, 5));
    });
    openTeamScreen(world(), "alfa");
    installUiPort(nullptr);
    EXPECT_GT(saleSlotOf(world().leagueTeams[1], name), 0);
    EXPECT_FALSE(card->isVisible());
    EXPECT_TRUE(gui.idle());
}

TEST_F(PlayerCard, AnOfferTypedOnTheKeypadFilesAPurchase) {
    QtUiPort port;
    installUiPort(&port);
    test::GuiDriver gui;
    gui.onForm("castkaf", [](QWidget* k) {
        auto* edit = k->findChild<QLineEdit*>("suma");
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, "1500000");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    gui.answerBox("Koupit hráče", "Ano");
    gui.setDefaultBoxAnswer("OK");
    open(world().leagueTeams[2]);
    ASSERT_EQ(form->teamViewMode, viewLeagueClub);
    clickRow(9);
    press(CardAction::buy);
    const PurchaseSlot& filed = world().leagueTeams[1].purchases[1];
    EXPECT_EQ(filed.state, 1);
    EXPECT_EQ(filed.price, 1'500'000);
    EXPECT_EQ(filed.player, world().leagueTeams[2].players[9].name);
    // The card follows: the talks are the user's now.
    EXPECT_FALSE(card->actionButton(CardAction::buy)->isVisible());
    EXPECT_TRUE(card->actionButton(CardAction::cancelTalks)->isVisible());
    installUiPort(nullptr);
    EXPECT_TRUE(gui.idle());
}

TEST_F(PlayerCard, AnExchangeOfferedFromTheCard) {
    QtUiPort port;
    installUiPort(&port);
    test::GuiDriver gui;
    gui.answerBox("Vyměnit hráče", "OK");
    gui.onForm("castkaf", [](QWidget* k) {
        auto* edit = k->findChild<QLineEdit*>("suma");
        ASSERT_NE(edit, nullptr);
        edit->setText("250000");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    gui.answerBox("Vyměnit hráče", "Ano");
    gui.onForm("vymenf", [](QWidget* f) {
        auto* d = static_cast<Tvymenf*>(f);
        ASSERT_FALSE(d->candidateSlots.empty());
        d->playerClick(1);
    });
    open(world().leagueTeams[2]);
    clickRow(kShown);
    press(CardAction::swap);
    installUiPort(nullptr);
    const SwapSlot& s = world().leagueTeams[1].swaps[1];
    EXPECT_EQ(s.state, 1);
    EXPECT_EQ(s.ownerPays, 250'000);
    EXPECT_EQ(s.partnerPlayer, world().leagueTeams[2].players[kShown].name);
    EXPECT_TRUE(gui.idle());
}

TEST_F(PlayerCard, AReleasedPlayersDepartureReachesTheLeagueSlotOnClose) {
    QtUiPort port;
    installUiPort(&port);
    test::GuiDriver gui;
    gui.setDefaultBoxAnswer("OK");
    gui.answerBox("Uvolnit hráče", "Ano");
    const Text<40> name = world().leagueTeams[1].players[kShown].name;
    gui.onForm("sestf", [&](QWidget* w) {
        form = static_cast<Tsestf*>(w);
        clickRow(kShown);
        press(CardAction::release);
        EXPECT_FALSE(card->isVisible());  // he has left: the card closed
        sendClick(form->zpetBtn, QPoint(5, 5));
    });
    openTeamScreen(world(), "alfa");
    installUiPort(nullptr);
    const Ttym& user = world().leagueTeams[1];
    EXPECT_EQ(squadSlotOfStoredName(user, name), 0);
    ASSERT_FALSE(user.departures.empty());
    EXPECT_EQ(user.departures.back().playerName, name);
    EXPECT_EQ(user.departures.back().fee, -1);
    EXPECT_EQ(user.money, test::kStartMoney);
    EXPECT_TRUE(gui.idle());
}

// A card transaction moves the account and its season lines at once: the team screen draws both
// afresh without being opened again.
TEST_F(PlayerCard, ALoanFeeReachesTheTeamScreensFiguresAtOnce) {
    Thrac& lent = world().leagueTeams[1].players[17];
    lent.fs = lent.ts = 38;
    lent.value = playerValue(1, lent.fs, lent.ts);
    QtUiPort port;
    installUiPort(&port);
    test::GuiDriver gui;
    gui.setDefaultBoxAnswer("OK");
    int64_t fee = 0;
    gui.onForm("hostnabf", [&](QWidget* f) {
        auto* d = static_cast<Thostnabf*>(f);
        ASSERT_FALSE(d->offers.empty());
        fee = d->offers[0].fee;
        const int rowHeight = d->offersGrid->defaultRowHeight();
        const QPoint firstOffer(60, rowHeight + rowHeight / 2);
        test::sendMove(d->offersGrid, firstOffer);
        sendClick(d->offersGrid, firstOffer);
        ASSERT_TRUE(d->potb->isVisible());
        sendClick(d->potb, QPoint(5, 5));
    });
    open(world().leagueTeams[1]);
    const int64_t money = form->team.money, departures = form->team.finance[financeDepartures];
    auto figure = [](int64_t amount) { return QString::fromStdString(formatInt64(amount) + " €"); };
    ASSERT_EQ(form->financeValues[financeDepartures]->caption(), figure(departures));
    clickRow(17);
    press(CardAction::loanOut);
    installUiPort(nullptr);
    ASSERT_GT(fee, 0);
    EXPECT_LT(form->team.players[17].value, 0);  // lent
    EXPECT_EQ(form->team.finance[financeDepartures], departures + fee);
    EXPECT_EQ(form->kontoLbl->caption(), figure(money + fee));
    EXPECT_TRUE(dispatchBackClick(card));
    ASSERT_TRUE(form->financeValues[financeDepartures]->isVisible());
    EXPECT_EQ(form->financeValues[financeDepartures]->caption(), figure(departures + fee));
    EXPECT_EQ(form->kontoLbl->caption(), figure(money + fee));
    EXPECT_TRUE(gui.idle());
}

TEST_F(PlayerCard, TheMoneyLabelsOverviewCancelsAPurchase) {
    World& w = world();
    openPurchase(w.leagueTeams[1], "beta", "abc1", w.leagueTeams[2].players[9].name.str(), 1'500'000);
    QtUiPort port;
    installUiPort(&port);
    installScreenOpeners();
    test::GuiDriver gui;
    gui.answerBox("Zrušit jednání", "Ano");
    gui.onForm("obchodyf", [&](QWidget* f) {
        auto* overview = static_cast<Tobchodyf*>(f);
        TMyGrid* purchases = overview->grids[purchasesList];
        ASSERT_TRUE(purchases->isVisible());
        EXPECT_FALSE(overview->placeholders[salesList]->isHidden());
        test::sendMove(purchases, QPoint(20, 8));
        sendClick(purchases, QPoint(20, 8));
        EXPECT_FALSE(purchases->isVisible());
        sendClick(overview->zpetBtn, QPoint(5, 5));
    });
    mainScreenActions().transfersOverview();
    clearScreenOpeners();
    installUiPort(nullptr);
    EXPECT_EQ(w.leagueTeams[1].purchases[1].state, 0);
    EXPECT_TRUE(gui.idle());
}

}  // namespace
}  // namespace kvr
