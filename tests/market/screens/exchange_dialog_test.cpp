/*
 * Plays one player swap from the exchange dialog through to the record it leaves in the world.
 * Clicking a player's row leads through two message boxes and the amount keypad, and the result is
 * then read from the user's club.
 */
#include "market/screens/exchange_dialog.h"

#include <gtest/gtest.h>

#include <QTest>

#include "market/market_fixture.h"
#include "market/screens/amount_keypad.h"
#include "support/gui_driver.h"
#include "ui/controls/align_edit.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/my_grid.h"
#include "ui/frame/qt_ui_port.h"

namespace kvr::test {

TEST(ExchangeDialog, ARowTheKeypadAndAnoFileTheSwapAndCloseTheDialog) {
    World& w = buildMarketWorld();
    const Ttym other = club(w, 2);
    QtUiPort port;
    installUiPort(&port);
    GuiDriver gui;
    // Both boxes carry the same title, so the two answers are listed in the order they are meant
    // to be used.
    gui.answerBox("Vyměnit hráče", "OK");
    gui.onForm("castkaf", [](QWidget* f) {
        auto* k = static_cast<Tcastkaf*>(f);
        k->suma->setText("250000");
        QTest::mouseClick(k->MenuButton12, Qt::LeftButton);
    });
    gui.answerBox("Vyměnit hráče", "Ano");
    gui.onForm("vymenf", [](QWidget* f) {
        auto* d = static_cast<Tvymenf*>(f);
        EXPECT_EQ(d->size(), QSize(652, 473));
        EXPECT_EQ(d->exchangeGrid->pos(), QPoint(16, 48));
        // Row 0 is the header, so row 1 belongs to the first candidate, here the player in slot 2.
        EXPECT_EQ(d->exchangeGrid->rowCount(), 1 + int(d->candidateSlots.size()));
        EXPECT_EQ(d->candidateSlots.front(), 2);
        d->playerClick(0);  // the header: nothing
        d->playerClick(1);
    });
    showExchangeDialog(other, 2, w.currentLeague);
    installUiPort(nullptr);
    // The swap is stored with club 1, with the keypad's 250,000 as the payment and the players of
    // slot 2 on both sides.
    const SwapSlot& s = club(w, 1).swaps[1];
    EXPECT_EQ(s.state, 1);
    EXPECT_EQ(s.ownerPays, 250'000);
    EXPECT_EQ(s.ownPlayer, club(w, 1).players[2].name);
    EXPECT_EQ(s.partnerPlayer, other.players[2].name);
    EXPECT_EQ(gui.boxTitles(), (std::vector<std::string>{"Vyměnit hráče", "Vyměnit hráče"}));
}

}  // namespace kvr::test
