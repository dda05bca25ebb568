/*
 * Drives the amount keypad with simulated clicks and keys, checking the text it shows on the way
 * and the number askAmount finally returns. Each test gives runKeypad a script that works on the
 * open form and ends by confirming or cancelling. A confirmed amount comes back as it was entered,
 * a cancelled one as -1.
 */
#include "market/screens/amount_keypad.h"

#include <gtest/gtest.h>

#include <QTest>

#include "support/gui_driver.h"
#include "ui/controls/align_edit.h"
#include "ui/controls/colors.h"
#include "ui/controls/link_label.h"
#include "ui/controls/menu_button.h"
#include "ui/frame/qt_ui_port.h"

namespace kvr::test {

namespace {

int32_t runKeypad(int32_t preset, std::function<void(Tcastkaf*)> act) {
    GuiDriver gui;
    // Registered before askAmount, because that call returns only the final answer and the script
    // must act while the form is open.
    gui.onForm("castkaf", [&](QWidget* w) { act(static_cast<Tcastkaf*>(w)); });
    QtUiPort port;
    installUiPort(&port);
    const int32_t r = askAmount(preset);
    // The port is a local object, so it is uninstalled before it goes out of scope and no pointer
    // to it is left behind.
    installUiPort(nullptr);
    return r;
}

}  // namespace

TEST(AmountKeypad, ButtonsBuildTheAmountAndOkConfirmsIt) {
    EXPECT_EQ(runKeypad(0,
                        [](Tcastkaf* k) {
                            EXPECT_EQ(k->suma->text(), "0");
                            EXPECT_EQ(k->size(), QSize(290, 335));
                            // With nothing selected, the 5 has to replace the lone 0 by the
                            // keypad's own rule, not by overwriting a selection.
                            k->suma->deselect();
                            QTest::mouseClick(k->digits[5], Qt::LeftButton);
                            EXPECT_EQ(k->suma->text(), "5");
                            QTest::mouseClick(k->digits[0], Qt::LeftButton);
                            QTest::mouseClick(k->MenuButton12, Qt::LeftButton);
                        }),
              50);
    // "C" then "OK" gives 0; Enter in the edit box confirms as "OK" does.
    EXPECT_EQ(runKeypad(1500000,
                        [](Tcastkaf* k) {
                            EXPECT_EQ(k->suma->text(), "1500000");
                            QTest::mouseClick(k->MenuButton10, Qt::LeftButton);
                            EXPECT_EQ(k->suma->text(), "0");
                            QTest::keyClick(k->suma, Qt::Key_Return);
                        }),
              0);
}

// The digits are blue buttons with white figures; "OK" is white with its caption in that blue.
TEST(AmountKeypad, OkIsWhiteWithBlueTextBesideBlueDigits) {
    runKeypad(0, [](Tcastkaf* k) {
        // Counts exact colour matches only; the blended pixels at the edges of the figures belong
        // to neither colour, hence the loose thresholds below.
        auto count = [](const QImage& img, uint32_t colour) {
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) n += toBgr(img.pixelColor(x, y)) == colour;
            return n;
        };
        const QImage ok = k->MenuButton12->grab().toImage();
        const QImage digit = k->digits[1]->grab().toImage();
        const int area = ok.width() * ok.height();
        EXPECT_GT(count(ok, kWhite), area / 2);
        EXPECT_GT(count(ok, kBaseBlue), 10) << "the caption";
        EXPECT_GT(count(digit, kBaseBlue), area / 2);
        QTest::mouseClick(k->Link1, Qt::LeftButton);
    });
}

TEST(AmountKeypad, ANegativeTextTurnsRedAndCannotBeConfirmedAndZrusitCancels) {
    EXPECT_EQ(runKeypad(700,
                        [](Tcastkaf* k) {
                            k->suma->setText("-5");
                            EXPECT_EQ(k->suma->palette().color(QPalette::Text), QColor(255, 128, 128));
                            // Both ways of confirming are tried on the negative text, and the form
                            // has to survive each.
                            QTest::mouseClick(k->MenuButton12, Qt::LeftButton);
                            QTest::keyClick(k->suma, Qt::Key_Return);
                            EXPECT_TRUE(k->isVisible());
                            k->suma->setText("1500000");
                            EXPECT_EQ(k->suma->palette().color(QPalette::Text), QColor(Qt::white));
                            // The text is a valid amount again, so -1 shows that cancelling
                            // discards it and does not fall back to the preset 700.
                            QTest::mouseClick(k->Link1, Qt::LeftButton);
                        }),
              -1);
}

}  // namespace kvr::test
