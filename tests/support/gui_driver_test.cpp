// The GUI test driver itself: boxes and forms answered by expectation or by default, nesting, and
// the timeouts, the driver's and the watchdog's outside it, that fail a test instead of hanging it.
#include "support/gui_driver.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QTest>

#include "ui/controls/menu_button.h"
#include "ui/frame/message_box.h"
#include "ui/frame/modal.h"

namespace kvr::test {
namespace {

std::string box(const std::string& title, const std::string& b1, const std::string& b2 = "",
                const std::string& b3 = "") {
    return runMessageBox(nullptr, 0, title, "Text", b1, b2, b3);
}

TEST(GuiDriver, BoxesByTitleAndCaptionOthersByDefault) {
    GuiDriver gui;
    gui.answerBox("Prodej", "Ne").answerBox("", "Počkat");
    EXPECT_EQ(box("Jiný", "Ano", "Počkat", "Ne"), "Počkat");  // any title: the second expectation
    EXPECT_EQ(box("Prodej", "Ano", "Ne"), "Ne");
    EXPECT_EQ(box("Prodej", "Ano", "Ne"), "Ano");  // used up: the first button
    gui.setDefaultBoxAnswer("Ne");
    EXPECT_EQ(box("Prodej", "Ano", "Ne"), "Ne");
    EXPECT_EQ(box("Info", "OK"), "OK");  // no "Ne" here: its button
    EXPECT_EQ(gui.boxTitles(), (std::vector<std::string>{"Jiný", "Prodej", "Prodej", "Prodej", "Info"}));
    EXPECT_TRUE(gui.seen()[1].expected);
    EXPECT_FALSE(gui.seen()[2].expected);
    EXPECT_EQ(gui.seen()[4].answer, "OK");
    EXPECT_TRUE(gui.idle());
}

TEST(GuiDriver, NestedBoxesAreAnsweredFromTheTop) {
    GuiDriver gui;
    std::string inner;
    gui.onBox("Venku", [&](Tzpravaf* outer) {
        inner = box("Uvnitř", "Ano", "Ne");  // opened while the outer box waits
        outer->okClick();
    });
    gui.answerBox("Uvnitř", "Ne");
    EXPECT_EQ(box("Venku", "Dál"), "Dál");
    EXPECT_EQ(inner, "Ne");
}

TEST(GuiDriver, FormsByNameAndDialogsByDefault) {
    GuiDriver gui;
    QWidget form;
    form.setObjectName("sestavaF");
    bool seen = false;
    gui.onForm("sestavaF", [&](QWidget* w) {
        seen = w == &form;
        w->hide();
    });
    showModal(&form);
    EXPECT_TRUE(seen);

    QWidget plain;  // unexpected: closed
    showModal(&plain);
    EXPECT_FALSE(plain.isVisible());

    QFileDialog dialog;
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    ASSERT_EQ(gui.seen().size(), 3u);
    EXPECT_EQ(gui.seen()[2].kind, GuiDriver::Seen::Dialog);
}

void leaveABoxOpen() {
    GuiDriver gui(200);
    gui.onBox("", [](Tzpravaf*) {});             // never answers
    EXPECT_EQ(box("Visí", "Ano", "Ne"), "Ano");  // shut by force with its first button
}

void expectABoxThatNeverComes() {
    GuiDriver gui;
    gui.answerBox("Nikdy", "OK");
}

void unexpectedBoxInStrictMode() {
    GuiDriver gui;
    gui.setStrict(true);
    box("Nečekaný", "OK");
}

TEST(GuiDriver, FaultsFailTheTestInsteadOfHanging) {
    EXPECT_NONFATAL_FAILURE(leaveABoxOpen(), "was still open after 200 ms");
    EXPECT_NONFATAL_FAILURE(expectABoxThatNeverComes(), "\"Nikdy\" never appeared");
    EXPECT_NONFATAL_FAILURE(unexpectedBoxInStrictMode(), "unexpected box \"Nečekaný\"");
}

void boxNobodyAnswers() {
    EXPECT_EQ(box("Bez odpovědi", "Ano", "Ne"), "Ano");  // shut by force with its first button
}

void formNobodyAnswers() {
    QWidget form;
    form.setObjectName("bezOdpovediF");
    showModal(&form);
    EXPECT_FALSE(form.isVisible());
}

// Without a driver the watchdog times boxes and modal forms: one nobody answers fails the test that
// opened it and is shut, so the run goes on.
TEST(ModalWatchdog, ABoxOrFormNoDriverAnswersFailsTheTestAndIsShut) {
    installModalWatchdog(200);
    struct Restore {
        ~Restore() { installModalWatchdog(); }
    } restore;
    EXPECT_NONFATAL_FAILURE(boxNobodyAnswers(), "box \"Bez odpovědi\" came up with no GUI driver");
    EXPECT_NONFATAL_FAILURE(formNobodyAnswers(), "form \"bezOdpovediF\" came up with no GUI driver");
}

}  // namespace
}  // namespace kvr::test
