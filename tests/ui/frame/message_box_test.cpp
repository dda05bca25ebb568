#include <fmt/format.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <functional>

#include "core/system_errors.h"
#include "mainscreen/saved_game.h"
#include "support/gui_driver.h"
#include "support/message_box_room.h"
#include "ui/controls/fonts.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/smooth_label.h"
#include "ui/controls/smooth_text.h"
#include "ui/frame/back_navigation.h"
#include "ui/frame/forms.h"
#include "ui/frame/master_form.h"
#include "ui/frame/message_box.h"
#include "ui/frame/modal.h"
#include "ui/frame/plain_message.h"
#include "ui/frame/qt_ui_port.h"
#include "world/world_state.h"

namespace kvr::test {

namespace {

// Runs a box titled "Titulek"; the action plays the user once the box is up (the driver fails the
// test if the box is still open a while later).
std::string runBox(std::function<void(Tzpravaf*)> act, const std::string& b1, const std::string& b2 = "",
                   const std::string& b3 = "") {
    installFrameInputFilter();
    GuiDriver gui;
    gui.onBox("Titulek", std::move(act));
    return runMessageBox(nullptr, 0, "Titulek", "Nějaký text zprávy", b1, b2, b3);
}

}  // namespace

TEST(MessageBox, OneButtonSitsInTheMiddleAndAnswersEnterAndRightClick) {
    std::string r = runBox(
        [](Tzpravaf* box) {
            EXPECT_TRUE(box->Link1->isHidden());
            EXPECT_TRUE(box->Link3->isHidden());
            EXPECT_EQ(box->Link2->geometry(), QRect(180, 181, 120, 38));
            EXPECT_EQ(box->size(), QSize(480, 235));
            EXPECT_TRUE(world().messageBoxOpen);
            EXPECT_EQ(modalCounter, 1);
            QTest::keyClick(box, Qt::Key_Return);
        },
        "OK");
    EXPECT_EQ(r, "OK");
    EXPECT_FALSE(world().messageBoxOpen);
    EXPECT_EQ(modalCounter, 0);

    r = runBox([](Tzpravaf* box) { QTest::mouseClick(box->text, Qt::RightButton); }, "Rozumím");
    EXPECT_EQ(r, "Rozumím");
}

TEST(MessageBox, TwoButtonsAnoNe) {
    std::string r = runBox(
        [](Tzpravaf* box) {
            EXPECT_EQ(box->Link1->pos(), QPoint(80, 181));
            EXPECT_EQ(box->Link3->pos(), QPoint(280, 181));
            EXPECT_TRUE(box->Link2->isHidden());
            QTest::keyClick(box, Qt::Key_A);
        },
        "Ano", "Ne");
    EXPECT_EQ(r, "Ano");
    r = runBox([](Tzpravaf* box) { QTest::keyClick(box, Qt::Key_N); }, "Ano", "Ne");
    EXPECT_EQ(r, "Ne");

    // Enter and a right click do nothing in a box with a question.
    r = runBox(
        [](Tzpravaf* box) {
            QTest::keyClick(box, Qt::Key_Return);
            QTest::mouseClick(box->text, Qt::RightButton);
            EXPECT_TRUE(box->isVisible());
            EXPECT_EQ(box->choice(), 0);
            QTest::mouseClick(box->Link3, Qt::LeftButton);
        },
        "Ano", "Ne");
    EXPECT_EQ(r, "Ne");
}

TEST(MessageBox, KeysFollowTheCaptions) {
    struct Case {
        const char *b1, *b2, *b3;
        Qt::Key key;
        const char* expected;
    } cases[] = {
        {"Ano", "Počkat", "Ne", Qt::Key_A, "Ano"}, {"Ano", "Počkat", "Ne", Qt::Key_P, "Počkat"},
        {"Ano", "Počkat", "Ne", Qt::Key_N, "Ne"},  {"Ano", "Ne", "Zrušit", Qt::Key_N, "Ne"},
        {"Koupit", "Ne", "", Qt::Key_N, "Ne"},  // two buttons: "Ne" is in the third slot
    };
    for (const Case& c : cases) {
        const std::string r =
            runBox([k = c.key](Tzpravaf* box) { QTest::keyClick(box, k); }, c.b1, c.b2, c.b3);
        EXPECT_EQ(r, c.expected) << c.b1 << "/" << c.b2 << "/" << c.b3 << " key " << c.key;
    }
    // A caption other than "Ano" gives A no meaning: the box stays until a button is pressed.
    const std::string r = runBox(
        [](Tzpravaf* box) {
            QTest::keyClick(box, Qt::Key_A);
            EXPECT_TRUE(box->isVisible());
            EXPECT_EQ(box->choice(), 0);
            QTest::mouseClick(box->Link1, Qt::LeftButton);
        },
        "Koupit", "Ne");
    EXPECT_EQ(r, "Koupit");
}

TEST(MessageBox, EscapeAnswersTheCancelOrOnlyButton) {
    struct Case {
        const char *b1, *b2, *b3, *expected;
    } cases[] = {{"OK", "", "", "OK"}, {"Ano", "Ne", "", "Ne"}, {"Ano", "Počkat", "Ne", "Ne"}};
    for (const Case& c : cases)
        EXPECT_EQ(runBox([](Tzpravaf* box) { QTest::keyClick(box, Qt::Key_Escape); }, c.b1, c.b2, c.b3),
                  c.expected)
            << c.b1;
}

// A box opened by an Enter press (the search box's Enter) stays up when that Enter is released or
// repeats; only an Enter pressed on the box answers it.
TEST(MessageBox, OnlyAKeyPressedOnTheBoxAnswersIt) {
    const std::string r = runBox(
        [](Tzpravaf* box) {
            QTest::keyRelease(box, Qt::Key_Return);
            QKeyEvent repeatPress(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
            QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(box, &repeatPress);
            QApplication::sendEvent(box, &repeatRelease);
            EXPECT_TRUE(box->isVisible());
            EXPECT_EQ(box->choice(), 0);
            QTest::keyClick(box, Qt::Key_Return);
        },
        "OK");
    EXPECT_EQ(r, "OK");
}

TEST(MessageBox, ClickReturnsCaptionAndLaterClicksAreIgnored) {
    const std::string r = runBox(
        [](Tzpravaf* box) {
            box->choiceMade(3);
            box->choiceMade(1);  // after the choice: ignored
        },
        "Ano", "Počkat", "Ne");
    EXPECT_EQ(r, "Ne");
}

TEST(MessageBox, CannotBeClosedWithoutAChoice) {
    const std::string r = runBox(
        [](Tzpravaf* box) {
            EXPECT_FALSE(box->close());
            EXPECT_TRUE(box->isVisible());
            QTest::mouseClick(box->Link2, Qt::LeftButton);
        },
        "Ano", "Počkat", "Ne");
    EXPECT_EQ(r, "Počkat");
}

TEST(MessageBox, TheProgramsPortShowsTheBox) {
    QtUiPort port;
    installUiPort(&port);
    GuiDriver gui;
    gui.onBox("Otázka", [](Tzpravaf* box) {
        EXPECT_EQ(box, forms().zpravaf);
        QTest::keyClick(box, Qt::Key_N);
    });
    EXPECT_EQ(showMessageBox("Otázka", "Opravdu?", "Ano", "Ne"), "Ne");
    ASSERT_EQ(gui.seen().size(), 1u);
    EXPECT_EQ(gui.seen()[0].text, "Opravdu?");
    EXPECT_EQ(gui.seen()[0].answer, "Ne");
    installUiPort(nullptr);
}

TEST(MessageBox, LongSurnameIsCutToFit) {
    const QFont font = tahoma(-12, true);
    const QString cut = fitName(QString(20, 'W'), font, 70);
    EXPECT_TRUE(cut.endsWith("..."));
    EXPECT_LE(smoothTextWidth(font, cut), 70);
    EXPECT_GT(smoothTextWidth(font, cut.chopped(3) + "W..."), 70);  // one letter more would not fit
    EXPECT_EQ(fitName("Novák", font, 70), "Novák");
}

}  // namespace kvr::test

namespace kvr::test {
namespace {

// The back gesture on any part of a one-button box presses its button. The box frees its frame
// controls when it hides, which happens while the right click is still being delivered to one of
// them: nothing may be freed under the event.
TEST(MessageBox, RightClickOnEveryPartOfAOneButtonBoxClosesIt) {
    installFrameInputFilter();
    for (const char* part : {"lista", "listaTitle", "pozadi", "text", "Link2"}) {
        SCOPED_TRACE(part);
        GuiDriver gui;
        gui.onBox("Titulek", [part](Tzpravaf* box) {
            auto* target = box->findChild<QWidget*>(part);
            ASSERT_NE(target, nullptr);
            QTest::mouseClick(target, Qt::RightButton, {}, QPoint(5, 5));
        });
        EXPECT_EQ(runMessageBox(nullptr, 0, "Titulek", "Zpráva", "OK", "", ""), "OK");
        EXPECT_FALSE(gui.seen().at(0).timedOut);
        EXPECT_EQ(modalCounter, 0);
        EXPECT_EQ(backHandlerCount(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
}  // namespace kvr::test

namespace kvr::test {
namespace {

// A box closed without a choice (the window manager's close) stays and waits for its button.
TEST(MessageBox, ClosingWithoutAChoiceKeepsTheBoxWaiting) {
    GuiDriver gui;
    gui.onBox("Titulek", [](Tzpravaf* box) {
        EXPECT_FALSE(box->close());
        QTimer::singleShot(20, box, [box] { QTest::mouseClick(box->Link3, Qt::LeftButton); });
    });
    EXPECT_EQ(runMessageBox(nullptr, 0, "Titulek", "Text", "Ano", "Ne", ""), "Ne");
}

}  // namespace
}  // namespace kvr::test

namespace kvr::test {
namespace {

// Every line a box draws lies inside its text label, and so inside the box, whatever the text:
// a long path is one word without a space, ten lines do not fit at the normal size.
TEST(MessageBox, LongPathsAndManyLinesStayInsideTheBox) {
    std::string path = "/home/hrac";
    while (path.size() < 290) path += "/slozka_s_dlouhym_nazvem";
    path += "/quicksave.svc";
    std::string tenLines;
    for (int i = 1; i <= 10; ++i) tenLines += fmt::format("{}Řádek číslo {}", i > 1 ? "\n" : "", i);
    std::string tooMuch;
    // More than the largest box holds at the smallest size.
    for (int i = 0; i < 150; ++i) tooMuch += "Velmi dlouhá zpráva, která se do okna celá nevejde. ";
    const struct {
        const char* name;
        std::string text;
        int lines;  // at least that many
    } cases[] = {
        {"path",
         "Chyba pri ukladani hry: Error, Soubor \"" + path + "\" nelze uložit: disk je jen pro čtení.", 3},
        {"ten lines", tenLines, 10},
        {"too much", tooMuch, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GuiDriver gui;
        // More than the largest box holds ends with "…" on purpose: the layout check would call it
        // elided.
        gui.checkLayouts(std::string(c.name) != "too much");
        gui.onBox("Titulek", [&](Tzpravaf* box) {
            const TSmoothLabel::Layout l = box->text->layout();
            EXPECT_GE(int(l.lines.size()), c.lines);
            EXPECT_GE(l.font.pixelSize(), 10);
            const QRect label = box->text->geometry();
            for (int i = 0; i < int(l.lines.size()); ++i) {
                const int w = smoothTextWidth32(l.font, l.lines[i]);
                const int x = alignedX(TAlignment::Center, label.width(), w);
                const QRect drawn(label.x() + x, label.y() + l.ys[size_t(i)], w, layoutHeight(l.font));
                EXPECT_TRUE(label.contains(drawn))
                    << i << " " << l.lines[i].toStdString() << " at " << drawn.x() << "," << drawn.y() << " "
                    << drawn.width() << "x" << drawn.height();
                EXPECT_TRUE(box->rect().contains(drawn));
            }
            if (std::string(c.name) == "too much") {
                EXPECT_TRUE(l.lines.back().endsWith(QChar(0x2026)));
            }
            if (std::string(c.name) == "ten lines") {
                EXPECT_EQ(l.lines[9].toStdString(), "Řádek číslo 10");
            }
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(runMessageBox(nullptr, 0, "Titulek", c.text, "OK", "", ""), "OK");
    }
}

// The damaged-save box's text ran down to a few pixels above "OK". A long text widens the box (up to
// 680 pixels) and then makes it taller, so that the painted text keeps its size and ends a whole line
// above the buttons, which stay at the box's foot about its middle.
TEST(MessageBox, ALongTextGetsItsRoomAboveTheButtons) {
    std::string tenLines;
    for (int i = 1; i <= 10; ++i) tenLines += fmt::format("{}Řádek číslo {}", i > 1 ? "\n" : "", i);
    const std::string fullDisk = saveErrorText(
        fileErrorText(FileStep::Write, "/home/hrac/Dokumenty/KVR/savegames/kariera_banik_mlynov_2027.svc",
                      ENOSPC, 40),
        true);
    const struct {
        const char* name;
        std::string text;
        bool grows;
    } cases[] = {
        {"short", "Nějaký text zprávy", false},
        {"damaged save",
         "Uloženou hru \"/home/hrac/Dokumenty/KVR/…/kariera_banik_2027.svc\" nelze nahrát, protože scénář "
         "zachrana_banika má poškozený soubor cile.kvr (cíl 3: \"soutez-l\" potřebuje místo v tabulce od 1 "
         "do 24, ne \"prvni\"); uložená hra sama je v pořádku; hra pokračuje beze změny a nic nebylo "
         "nahráno.",
         true},
        {"full disk", fullDisk, true},
        {"ten lines", tenLines, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* second : {"", "Ne"}) {
            GuiDriver gui;
            gui.onBox("Titulek", [&](Tzpravaf* box) {
                EXPECT_EQ(box->size() != QSize(480, 235), c.grows) << box->width() << "x" << box->height();
                EXPECT_LE(box->width(), 680);
                EXPECT_LE(box->height(), 680);
                expectTextClearAboveButtons(box);
                int left = box->width(), right = 0;
                for (TMenuButton* b : {box->Link1, box->Link2, box->Link3}) {
                    if (b->isHidden()) continue;
                    EXPECT_EQ(box->height() - b->y(), 235 - 181) << "the buttons stay at the foot";
                    left = std::min(left, b->x());
                    right = std::max(right, b->x() + b->width());
                }
                EXPECT_EQ(left, box->width() - right) << "the buttons stand about the middle";
                QTest::keyClick(box, *second ? Qt::Key_N : Qt::Key_Return);
            });
            runMessageBox(nullptr, 0, "Titulek", c.text, *second ? "Ano" : "OK", second, "");
        }
    }
    // A text of short lines is made taller, not wider.
    GuiDriver gui;
    gui.onBox("Titulek", [](Tzpravaf* box) {
        EXPECT_EQ(box->width(), 480);
        QTest::keyClick(box, Qt::Key_Return);
    });
    runMessageBox(nullptr, 0, "Titulek", tenLines, "OK", "", "");
}

// A club's name stays on one line wherever the text's wrap falls ("...v týmu FC / Altental." was
// broken), in a box that widens as well as in one that grows taller; its short name too.
TEST(MessageBox, AClubsNameIsNeverSplitOverTwoLines) {
    const std::string club = "Sportovní Hochwaldenburgerstadt", shortName = "Horní Hochwalden";
    world().teamNames["hoch"] = club;
    world().leagueTeams[3].shortName = shortName;
    installFrameInputFilter();
    for (int words = 0; words < 48; ++words) {
        std::string lead;
        for (int i = 0; i < words; ++i) lead += "Aby ";
        for (const std::string& name : {club, shortName}) {
            const std::string text = lead + "Jan Novák zůstává v týmu " + name + ".";
            GuiDriver gui;
            gui.onBox("Přestup", [&](Tzpravaf* box) {
                const QStringList lines = box->text->layout().lines;
                EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) {
                    return l.contains(QString::fromStdString(name));
                })) << lines.join(" | ").toStdString();
                EXPECT_EQ(box->text->caption().toStdString(), text);
                QTest::keyClick(box, Qt::Key_Return);
            });
            runMessageBox(nullptr, 0, "Přestup", text, "OK", "", "");
        }
    }
}

// The damaged-save box names the part of the file on one line ("části 1 / (týmy)" was broken),
// wherever the text's wrap falls.
TEST(MessageBox, ThePartOfADamagedSaveStaysOnOneLine) {
    installFrameInputFilter();
    for (const int section : {1, 18, 22}) {
        const std::string part = savedGamePartText(section);
        // A lead one letter longer each time moves the wrap over every place of the part.
        for (size_t letters = 0; letters < 40; ++letters) {
            const std::string text = std::string(letters, 'x') +
                                     " Uloženou hru \"/home/hrac/…/savegames/kariera.svc\" " +
                                     "nelze nahrát, protože je poškozená v " + part +
                                     " u bajtu 859,732; hra pokračuje beze změny.";
            GuiDriver gui;
            bool shown = false;
            gui.onBox(kLoadErrorTitle, [&](Tzpravaf* box) {
                shown = true;
                const QStringList lines = box->text->layout().lines;
                EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) {
                    return l.contains(QString::fromStdString(part));
                })) << lines.join(" | ").toStdString();
                EXPECT_EQ(box->text->caption().toStdString(), text);
                QTest::keyClick(box, Qt::Key_Return);
            });
            runMessageBox(nullptr, 0, kLoadErrorTitle, text, "OK", "", "");
            EXPECT_TRUE(shown);
        }
    }
}

// The plain box of start-up errors breaks a long path instead of growing past the screen.
TEST(MessageBox, ThePlainBoxBreaksALongPath) {
    std::string path = "/home/hrac";
    while (path.size() < 300) path += "/slozka_s_dlouhym_nazvem";
    const auto box = makePlainMessageBox(QMessageBox::Critical, "Kelvora",
                                         QString::fromStdString("Soubor \"" + path + "\" nelze otevřít."));
    box->show();
    QApplication::processEvents();
    EXPECT_LE(box->width(), 1000);
    for (const QLabel* label : box->findChildren<QLabel*>()) {
        if (label->text().isEmpty() || !label->isVisible()) continue;
        EXPECT_TRUE(box->rect().contains(QRect(label->mapTo(box.get(), QPoint(0, 0)), label->size())));
        // The wrapped text needs no more than the label's width.
        const QRect needed =
            QFontMetrics(label->font())
                .boundingRect(QRect(0, 0, label->width(), 100000), Qt::TextWordWrap, label->text());
        EXPECT_LE(needed.width(), label->width()) << label->text().toStdString();
    }
    box->hide();
}

}  // namespace
}  // namespace kvr::test
