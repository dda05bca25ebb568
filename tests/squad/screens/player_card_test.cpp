// The player card opened from the team screen and the transfers overview, driven by the mouse as
// the player drives them.
#include "squad/screens/player_card.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <functional>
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
#include "ui/pictures/picture_cache.h"
#include "ui/squad/team_grid.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/money.h"
#include "world/scripted_ui_port.h"
#include "world/strength.h"
#include "world/team_store.h"

namespace kvr {
namespace {

using test::sendClick;

// Drives the player card with simulated mouse and key events and reads the outcome from the card,
// the squad list behind it and the world. Some tests put a team screen straight onto the fixture's
// panel with open(); others go through openTeamScreen and a QtUiPort, where a GuiDriver handler
// acts while the screen is up. Answers to boxes and dialogs have to be registered before the press
// that brings them up. The last part repeats one scenario for a table of transactions and compares
// the marks painted in the player's row before and after.
constexpr int kShown = 2;

// The panel owns the card and the screens made by open() as their Qt parent; card and form are
// plain pointers into it. Tests that use openTeamScreen set form from inside their handler, so
// that clickRow and press work there too.
struct PlayerCard : ::testing::Test {
    std::unique_ptr<QWidget> panel;
    ThracF* card = nullptr;
    Tsestf* form = nullptr;

    // The world comes first because the widgets show its data. The card is registered in forms(),
    // since open() gives the team screen no pointer to it.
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
    // The registered pointer is cleared before the panel deletes the card, so it never dangles,
    // and the world goes only when no widget is left to read it.
    void TearDown() override {
        forms().hracF = nullptr;
        panel.reset();
        resetWorld();
    }
    // Bypasses the port: the screen works on the team handed in, and nobody waits for it to close.
    // Team and request are set before show(), so the screen comes up with them in place.
    void open(const Ttym& team, const TeamScreenRequest& request = {}) {
        form = new Tsestf(panel.get());
        form->team = team;
        form->request = request;
        form->show();
    }
    // A squad slot is not its row in the list, hence the lookup through rowOfSlot. The point lies
    // 10 pixels below the row's top edge.
    QPoint rowPoint(int slot) const {
        TTeamGrid* grid = form->teamGrid;
        return QPoint(100, grid->rowOfSlot(slot) * grid->defaultRowHeight() + 10);
    }
    void clickRow(int slot) {
        test::sendMove(form->teamGrid, rowPoint(slot));
        sendClick(form->teamGrid, rowPoint(slot));
    }
    // A failed ASSERT here ends only this method; the calling test runs on and reports its own
    // failures as well.
    void press(CardAction action) {
        TMenuButton* b = card->actionButton(action);
        ASSERT_TRUE(b->isVisible()) << cardActionCaption(action);
        sendClick(b, QPoint(5, 5));
    }
};

// Takes a player through listing and withdrawal without closing the card, which must swap its
// buttons and status line each time. Slots count from 1, so saleSlotOf gives 0 for a player who is
// not listed.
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
    // Compares just the 11 characters in front of the price.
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
    // Two gestures are needed: the first reaches the card and leaves the screen open, the second
    // closes the screen.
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
    // A copy, so the loan and the career rows exist only on this screen and not in the league.
    Ttym team = world().leagueTeams[1];
    Thrac& p = team.players[kShown];
    p.loanedTo = "Slavoj Dolní Lhota";
    p.career.assign(14, TCareerRow{});
    for (TCareerRow& row : p.career) row.club = "Baník Horní Bystřice";
    open(team);
    clickRow(kShown);
    ASSERT_TRUE(card->isVisible());
    EXPECT_EQ(card->statusLbls[0]->caption().toStdString(), "Na hostování v jiném týmu");
    // One line equal to the whole caption means the text was neither wrapped nor cut short.
    EXPECT_EQ(card->statusLbls[0]->layout().lines, QStringList{card->statusLbls[0]->caption()});
    EXPECT_EQ(card->seasonCommentLbl->layout().lines, QStringList{card->seasonCommentLbl->caption()});
    test::expectNoControlOverAnother(card);
}

// A club of another league that lent a player to the user's league shows him as a league lender
// does: no price in its squad list, and on his card the loan's matches and the borrower.
TEST_F(PlayerCard, ALenderOfAnotherLeagueNamesTheBorrower) {
    Ttym lender;
    findTeam(world().leagues[2].clubs[1].key.str(), lender);
    Thrac& p = lender.players[kShown];
    p.loanedTo = world().leagueTeams[1].shortName.str();
    p.loanMatches = 10;
    open(lender);
    EXPECT_EQ(form->teamGrid->cellText(7, form->teamGrid->rowOfSlot(kShown)), "--    ");
    clickRow(kShown);
    ASSERT_TRUE(card->isVisible());
    EXPECT_EQ(card->priceLbl->caption().toStdString(), "Hostování");
    ASSERT_TRUE(card->contractLengthLbl->isVisible());
    // For a lent player the contract's fields serve the loan: the length label gives the matches,
    // and the salary label, under the heading "Tým:", names the borrower.
    EXPECT_EQ(card->contractLengthLbl->caption().toStdString(), "10 " + matchesNoun(10));
    ASSERT_TRUE(card->salaryLbl->isVisible());
    EXPECT_EQ(card->contractLbl2->caption().toStdString(), "Tým:");
    EXPECT_EQ(card->salaryLbl->caption().toStdString(), world().leagueTeams[1].shortName.str());
    test::expectNoControlOverAnother(card);
}

// The card reaches down the right-hand column over the top of the button below the transfers one
// ("dorost" on the user's club, "zápasy" on another club of his league). While it is open no button
// lies under it, in part or whole; the buttons come back when it closes.
TEST_F(PlayerCard, NoButtonLiesUnderTheOpenCard) {
    for (const int team : {1, 2}) {
        SCOPED_TRACE(team);
        open(world().leagueTeams[size_t(team)]);
        // Card and screen are both children of the panel, while buttons are placed relative to the
        // screen. Subtracting the screen's position brings the card's rectangle into the buttons'
        // coordinates.
        const QRect cardArea = QRect(415, 84, 842, 546).translated(-form->pos());
        std::vector<TMenuButton*> before;
        for (TMenuButton* b : form->findChildren<TMenuButton*>())
            if (b->isVisible()) before.push_back(b);
        const TMenuButton* below = team == 1 ? form->dorostBtn : form->zapasyBtn;
        ASSERT_TRUE(below->isVisible());
        // The button must stick out from under the card. One that is wholly covered would not show
        // that partly covered buttons are hidden as well.
        ASSERT_TRUE(below->geometry().intersects(cardArea) && !cardArea.contains(below->geometry()));

        clickRow(kShown);
        ASSERT_TRUE(card->isVisible());
        ASSERT_EQ(card->geometry().translated(-form->pos()), cardArea);
        for (TMenuButton* b : form->findChildren<TMenuButton*>()) {
            if (b->isVisible()) {
                EXPECT_FALSE(b->geometry().intersects(cardArea)) << b->caption().toStdString();
            }
        }
        EXPECT_TRUE(form->zpetBtn->isVisible());

        card->playerCloseBtnClick();
        for (TMenuButton* b : before) EXPECT_TRUE(b->isVisible()) << b->caption().toStdString();
        // The next round opens another screen on the same panel, so this one is removed by hand.
        delete form;
        form = nullptr;
    }
}

// The card holds a slot number, and the board swap moves its player from 14 to 6. The number, the
// card's copy of the team and the marked row all have to follow him.
TEST_F(PlayerCard, ASwapOnTheBoardKeepsTheCardOnItsPlayer) {
    open(world().leagueTeams[1]);
    clickRow(14);
    const Text<40> name = form->team.players[14].name;
    form->swapPlayers(14, 6);
    EXPECT_EQ(card->slot, 6);
    EXPECT_EQ(card->team.players[card->slot].name, name);
    EXPECT_EQ(form->teamGrid->markedRow, form->teamGrid->rowOfSlot(6));
}

// A preset player brings the card up without a click, some time after show(), hence the wait of up
// to two seconds. Closing such a card closes the screen with it, unlike a card opened from a row.
TEST_F(PlayerCard, ACardOpenedOnAPresetPlayerClosesItsScreen) {
    TeamScreenRequest request;
    request.presetPlayer = world().leagueTeams[2].players[7].name.str();
    open(world().leagueTeams[2], request);
    ASSERT_TRUE(QTest::qWaitFor([&] { return card->isVisible(); }, 2000));
    EXPECT_EQ(card->slot, 7);
    card->playerCloseBtnClick();
    EXPECT_TRUE(form->closed());
}

// openTeamScreen returns only after the handler has pressed the back button, so the handler is
// registered first and the league slot is read afterwards. The port is a local object and is
// uninstalled before it goes out of scope.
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
        // The keypad may already hold an amount; selecting it makes the typed digits replace it.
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
    // The purchase is filed in the user's league slot at once, while the other club's screen is
    // still open.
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
    // Two boxes share this title, so two answers are registered for it, "OK" first and "Ano"
    // second.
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
    // The amount typed on the keypad ends up as the sum the user's club adds to its own player.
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
        const int rows = form->teamGrid->rowCount();
        press(CardAction::release);
        EXPECT_FALSE(card->isVisible());  // he has left: the card closed
        // The list closed up at once: one row less painted, his row showing the next player.
        EXPECT_EQ(form->teamGrid->rowCount(), rows - 1);
        // The painted height is checked as well as the row count, so a list that keeps a blank
        // last row fails.
        EXPECT_EQ(test::grabImage(form->teamGrid).height(), (rows - 1) * form->teamGrid->defaultRowHeight());
        EXPECT_EQ(form->teamGrid->cellText(1, form->teamGrid->rowOfSlot(kShown)),
                  playerDisplayName(form->team.players[kShown].name.str()));
        sendClick(form->zpetBtn, QPoint(5, 5));
    });
    openTeamScreen(world(), "alfa");
    installUiPort(nullptr);
    const Ttym& user = world().leagueTeams[1];
    EXPECT_EQ(squadSlotOfStoredName(user, name), 0);
    ASSERT_FALSE(user.departures.empty());
    EXPECT_EQ(user.departures.back().playerName, name);
    // A release is recorded with a fee of -1 in place of an amount, and the account stays at its
    // starting sum.
    EXPECT_EQ(user.departures.back().fee, -1);
    EXPECT_EQ(user.money, test::kStartMoney);
    EXPECT_TRUE(gui.idle());
}

// A card transaction moves the account and its season lines at once: the team screen draws both
// afresh without being opened again.
TEST_F(PlayerCard, ALoanFeeReachesTheTeamScreensFiguresAtOnce) {
    Thrac& lent = world().leagueTeams[1].players[17];
    lent.fs = lent.ts = 38;
    // The value is worked out again from the changed strengths so that the two agree. All of this
    // has to happen before open() takes the team.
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
        // Row 0 is not an offer, so the first one is row 1 and its middle lies one and a half row
        // heights down: for a height of 20, y = 30.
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
    // The account is compared while the card is still open, which shows that closing it is not
    // what updates the figure. The finance lines are compared once the card has gone and they are
    // visible again.
    EXPECT_EQ(form->kontoLbl->caption(), figure(money + fee));
    EXPECT_TRUE(dispatchBackClick(card));
    ASSERT_TRUE(form->financeValues[financeDepartures]->isVisible());
    EXPECT_EQ(form->financeValues[financeDepartures]->caption(), figure(departures + fee));
    EXPECT_EQ(form->kontoLbl->caption(), figure(money + fee));
    EXPECT_TRUE(gui.idle());
}

// --- The list's marks follow every transaction of the card ---

// Test pictures of the marks: squares of their own colours, read back from the painted list.
constexpr int kMarkSize = 16;
// The colours must differ from one another, since paintedMarks tells the marks apart by colour
// alone. A mark missing from this table would end its search early.
const std::pair<const char*, uint32_t> kMarkColours[] = {
    {"transfer", 0x2020E0}, {"market", 0x20E020},  {"shortlist", 0xE02020},
    {"host_out", 0xE0E020}, {"host_in", 0x20E0E0}, {"kontrakt", 0xE020E0},
};

// The marks painted at the right end of the row's name cell, right to left as the list draws them.
std::vector<std::string> paintedMarks(TTeamGrid* grid, int slot) {
    const QImage painted = test::grabImage(grid);
    const QRect cell = grid->cellRect(1, grid->rowOfSlot(slot));
    std::vector<std::string> marks;
    // QRect::right() is the last pixel inside the cell, hence the + 1. Marks are 17 pixels apart:
    // with right() at 299 the first covers x 284 to 299 and the second 267 to 282. The loop ends
    // when no whole mark fits in the cell any more.
    for (int right = cell.right() + 1; right - kMarkSize >= cell.left(); right -= kMarkSize + 1) {
        std::string found;
        for (const auto& [name, colour] : kMarkColours) {
            int hits = 0;
            for (int y = cell.top(); y < cell.top() + kMarkSize; ++y)
                for (int x = right - kMarkSize; x < right; ++x)
                    hits += test::pixelAt(painted, x, y) == colour;
            // More than half of the 256 pixels must have the colour, so 129 are enough and two
            // colours can never both qualify.
            if (hits * 2 > kMarkSize * kMarkSize) found = name;
        }
        if (found.empty()) break;
        marks.push_back(found);
    }
    return marks;
}

// One transaction on one player. The marks are listed right to left, and an empty list means that
// none is painted.
struct RowCase {
    const char* name;
    int club;  // league slot of the shown club; 0: a club of the league below
    int slot;
    CardAction action;
    // Sets the world up before the screen opens (the player's stored name given) and the answers.
    std::function<void(World&, const std::string& player, ScriptedUiPort&)> prepare;
    std::vector<std::string> before, after;
};

// GoogleTest finds this by its name and argument type and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

// A box with "Ne" as its second button is a question and gets "Ano"; other boxes are left by their
// first button. The signature is that of RowCase::prepare, so a case can name it directly.
void answerYes(World&, const std::string&, ScriptedUiPort& port) {
    port.chooser = [](const ScriptedUiPort::ShownBox& b) { return b.button2 == "Ne" ? "Ano" : b.button1; };
}

const RowCase kRowCases[] = {
    {"List", 1, kShown, CardAction::list, answerYes, {}, {"market"}},
    {"Withdraw",
     1,
     kShown,
     CardAction::withdraw,
     [](World& w, const std::string& name, ScriptedUiPort&) { openSale(w.leagueTeams[1], name, 900'000); },
     {"market"},
     {}},
    {"Contract",
     1,
     kShown,
     CardAction::contract,
     [](World& w, const std::string&, ScriptedUiPort& port) {
         // Replaces the round set by SetUp. With it and a single contract year left, the row
         // carries the contract mark before the press, and the new contract takes it away.
         test::setLeagueRounds(w, 30, 28);
         w.leagueTeams[1].players[kShown].contractYears = 1;
         answerYes(w, "", port);  // the demanded terms are offered
     },
     {"kontrakt"},
     {}},
    {"LoanOut",
     1,
     17,
     CardAction::loanOut,
     [](World& w, const std::string&, ScriptedUiPort& port) {
         Thrac& p = w.leagueTeams[1].players[17];
         p.fs = p.ts = 38;
         p.value = playerValue(1, p.fs, p.ts);
         // Takes the first loan offer.
         port.loanOfferAnswers = {0};
     },
     {},
     {"host_out"}},
    {"BuyByOffer", 2, 9, CardAction::buy, answerYes, {}, {"transfer"}},
    {"BuyAtTheClubsPrice",
     2,
     9,
     CardAction::buy,
     [](World& w, const std::string& name, ScriptedUiPort& port) {
         openSale(w.leagueTeams[2], name, 2'000'000);
         answerYes(w, name, port);
     },
     {"market"},
     {"transfer"}},
    {"BuyFromTheMarketList",
     2,
     9,
     CardAction::buy,
     [](World& w, const std::string& name, ScriptedUiPort& port) {
         // The club's row is looked up by its key, because the market list stores places and not
         // keys.
         w.marketList[1] = {leagueRowOfTeamKey(w.leagues[1], "beta"), 1, name, 2'000'000};
         answerYes(w, name, port);
     },
     {"market"},
     {"transfer"}},
    {"Swap",
     2,
     9,
     CardAction::swap,
     [](World&, const std::string& name, ScriptedUiPort& port) {
         // Stands in for the exchange dialog and files the swap itself. The name is captured by
         // value because the callback runs after prepare has returned, when its reference
         // parameter is no longer valid.
         port.onExchange = [name](const Ttym& other, int32_t, const Tliga& league) {
             World& w = world();
             EXPECT_EQ(fileUserSwap(w, other.key.str(), league.code.str(),
                                    w.leagueTeams[1].players[9].name.str(), name, 0),
                       "");
         };
     },
     {},
     {"transfer"}},
    {"Watch", 2, 9, CardAction::watch, nullptr, {}, {"shortlist"}},
    {"Unwatch",
     2,
     9,
     CardAction::unwatch,
     [](World& w, const std::string&, ScriptedUiPort&) {
         const Thrac& p = w.leagueTeams[2].players[9];
         w.shortlist.push_back({w.leagueTeams[2].id, p.name, p.position, p.age});
     },
     {"shortlist"},
     {}},
    {"CancelTalks",
     2,
     9,
     CardAction::cancelTalks,
     [](World& w, const std::string& name, ScriptedUiPort& port) {
         openPurchase(w.leagueTeams[1], "beta", "abc1", name, 1'500'000);
         answerYes(w, name, port);
     },
     {"transfer"},
     {}},
    {"LoanIn",
     2,
     17,
     CardAction::loanIn,
     [](World& w, const std::string& name, ScriptedUiPort& port) {
         // Agrees to the first loan length on offer. The row then gets host_out, the same mark as
         // for a player lent from the user's own squad, because the list shown is the lender's.
         port.loanTermsChooser = [](const std::vector<std::string>& lengths) {
             return LoanTerms{std::stoi(lengths.front()), 100};
         };
         answerYes(w, name, port);
     },
     {},
     {"host_out"}},
    {"BuyInTheLeagueBelow", 0, 9, CardAction::buy, answerYes, {}, {"transfer"}},
    {"WatchInTheLeagueBelow", 0, 9, CardAction::watch, nullptr, {}, {"shortlist"}},
};

// Each case runs on the fixture's fresh world, so entries made by one transaction do not reach the
// next.
struct CardRowMarks : PlayerCard, ::testing::WithParamInterface<RowCase> {};

// The list behind the card paints the row's marks as they stand after the transaction, on the
// user's own team screen, a club of his league and a club of another league.
TEST_P(CardRowMarks, TheRowIsPaintedAfreshAtOnce) {
    const RowCase& c = GetParam();
    for (const auto& [name, colour] : kMarkColours)
        registerIcon(name, test::solid(kMarkSize, kMarkSize, colour));
    World& w = world();
    ScopedScriptedPort port;
    Ttym shown;
    if (c.club > 0)
        shown = w.leagueTeams[size_t(c.club)];
    else
        findTeam(test::kLowerKeys[0], shown);
    if (c.prepare) c.prepare(w, shown.players[size_t(c.slot)].name.str(), port);
    // The first copy served to give prepare the player's name. It is taken again because prepare
    // may have changed the league slot; the cases of the league below change nothing in their
    // club, so their copy still holds.
    if (c.club > 0) shown = w.leagueTeams[size_t(c.club)];
    open(shown);
    ASSERT_EQ(form->teamViewMode, c.club == 1 ? viewOwnClub : c.club > 0 ? viewLeagueClub : viewOtherClub);
    EXPECT_EQ(paintedMarks(form->teamGrid, c.slot), c.before);
    clickRow(c.slot);
    ASSERT_TRUE(card->isVisible());
    press(c.action);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(form->teamGrid->icons(c.slot), c.after);
    // icons() tells what the list knows, the picture what it has drawn. A missing repaint would
    // pass the first check and fail here.
    EXPECT_EQ(paintedMarks(form->teamGrid, c.slot), c.after);
    // Closing the card leaves the row as it is.
    card->playerCloseBtnClick();
    EXPECT_EQ(paintedMarks(form->teamGrid, c.slot), c.after);
}

INSTANTIATE_TEST_SUITE_P(Transactions, CardRowMarks, ::testing::ValuesIn(kRowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Reaches the overview the way the main screen does, through mainScreenActions, with talks already
// open. A click on the purchase and "Ano" must free the slot, back to state 0.
TEST_F(PlayerCard, TheMoneyLabelsOverviewCancelsAPurchase) {
    World& w = world();
    openPurchase(w.leagueTeams[1], "beta", "abc1", w.leagueTeams[2].players[9].name.str(), 1'500'000);
    QtUiPort port;
    installUiPort(&port);
    // Connects the main screen's actions to real screens, so it has to come before
    // transfersOverview is called; it is undone again before the port goes.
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
        // The cancelled purchase was the only one, so the whole list disappears.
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
