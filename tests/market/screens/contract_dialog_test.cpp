/*
 * Checks how the contract dialog presents a player's demands and what offerContract returns for
 * the user's reply. Each test passes a script that edits the years bar and the salary box, then
 * offers or cancels. An accepted offer returns the chosen years and salary; a cancelled one
 * returns zero for both.
 */
#include "market/screens/contract_dialog.h"

#include <gtest/gtest.h>

#include <QTest>

#include "support/gui_driver.h"
#include "ui/controls/align_edit.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/toggle.h"
#include "ui/frame/message_box.h"
#include "ui/frame/qt_ui_port.h"

namespace kvr::test {

namespace {

// The caller owns the GuiDriver, so it can prepare box answers before the dialog opens and read
// the box titles after it has closed.
ContractAnswer runDialog(const ContractRequest& r, std::function<void(Tsmlouvaf*)> act, GuiDriver& gui) {
    gui.onForm("smlouvaf", [&](QWidget* w) { act(static_cast<Tsmlouvaf*>(w)); });
    QtUiPort port;
    installUiPort(&port);
    const ContractAnswer a = offerContract(r);
    installUiPort(nullptr);
    return a;
}

// Asks for 4 years at 10,000; the comma inside the name is there to show that the caption drops
// it.
const ContractRequest kRequest{"Jan ,Novák", "Z", 30, 35, 4, 10'000, "koupe"};

}  // namespace

TEST(ContractDialog, ShowsTheDemandsAndOffersThemPrefilled) {
    GuiDriver gui;
    const ContractAnswer a = runDialog(
        kRequest,
        [](Tsmlouvaf* d) {
            EXPECT_EQ(d->jmeno->caption(), "Jan Novák (Z/30/35)");
            EXPECT_EQ(d->proku->caption(), QString::fromUtf8("Roků: 4 (do konce sezóny + 3)"));
            EXPECT_EQ(d->prachy->text(), "10000");
            // Items count from 0 and years from 1, so the demanded 4 years are item 3, and the
            // click on item 1 below offers 2 years.
            EXPECT_EQ(d->contractYearsBar->getSelectedItems(), std::vector<int>{3});
            // Clicking the selected item keeps it selected.
            QTest::mouseClick(d->contractYearsBar, Qt::LeftButton, Qt::NoModifier,
                              d->contractYearsBar->itemRect(3).center());
            EXPECT_EQ(d->contractYearsBar->getSelectedItems(), std::vector<int>{3});
            QTest::mouseClick(d->contractYearsBar, Qt::LeftButton, Qt::NoModifier,
                              d->contractYearsBar->itemRect(1).center());
            QTest::keyClick(d->prachy, Qt::Key_Return);  // Enter offers as "nabídnout" does
        },
        gui);
    EXPECT_EQ(a.offerYears, 2);
    EXPECT_EQ(a.offerSalary, 10'000);
}

TEST(ContractDialog, TheBoardRefusesMoreThan130PercentAndZrusitCancels) {
    {
        GuiDriver gui;
        gui.answerBox("Kontrakt", "OK");
        const ContractAnswer a = runDialog(
            kRequest,
            [](Tsmlouvaf* d) {
                d->prachy->setText("abc");
                QTest::mouseClick(d->potb, Qt::LeftButton);  // not a number: ignored
                // The limit is 130% of the demanded 10,000, which is 13,000, so this is the
                // smallest whole amount to be refused.
                d->prachy->setText("13001");
                QTest::mouseClick(d->potb, Qt::LeftButton);  // the board's box; the dialog stays
                EXPECT_TRUE(d->isVisible());
                EXPECT_EQ(d->prachy->text(), "13001");
                QTest::mouseClick(d->zrusb, Qt::LeftButton);
            },
            gui);
        EXPECT_EQ(a.offerYears, 0);
        EXPECT_EQ(a.offerSalary, 0);
        // A single title shows that "abc" was ignored without a box and only 13001 brought one up.
        EXPECT_EQ(gui.boxTitles(), std::vector<std::string>{"Kontrakt"});
    }
    GuiDriver gui;
    const ContractAnswer b = runDialog(
        kRequest,
        [](Tsmlouvaf* d) {
            // Exactly 130% still passes, and the untouched years bar keeps the prefilled 4.
            d->prachy->setText("13000");
            QTest::mouseClick(d->potb, Qt::LeftButton);
        },
        gui);
    EXPECT_EQ(b.offerSalary, 13'000);
    EXPECT_EQ(b.offerYears, 4);
}

}  // namespace kvr::test
