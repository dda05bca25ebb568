/*
 * Drives appException through the states a program error can meet and checks what the player is
 * told and what is written to the crash report. The fixture collects the plain messages and a
 * scripted port collects the game's boxes, so nothing waits for an answer. Handler, folders,
 * report switch and activity code are program-wide, so SetUp and TearDown replace and restore them
 * around each test.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "support/temp_folder.h"
#include "ui/frame/app_errors.h"
#include "ui/frame/plain_message.h"
#include "world/frame_state.h"
#include "world/program_folders.h"
#include "world/scripted_ui_port.h"

namespace kvr::test {

namespace {

struct ErrorFixture : ::testing::Test {
    std::vector<QString> plain;
    TempFolder dir;
    ProgramFolders saved;
    void SetUp() override {
        // The handler captures the fixture, so TearDown has to remove it before the fixture goes.
        setPlainMessageHandler([this](QMessageBox::Icon, const QString&, const QString& t, const QString&) {
            plain.push_back(t);
        });
        saved = programFolders();
        programFolders().userFolder = dir.folder();
    }
    void TearDown() override {
        setPlainMessageHandler(nullptr);
        programFolders() = saved;
        errorReportsOn = false;
        setActivityCode("");
    }
};

}  // namespace

TEST_F(ErrorFixture, BeforeStartUpFinishesErrorsPassSilently) {
    ScopedScriptedPort port;
    errorReportsOn = false;
    appException("Key \"x\" not found");
    EXPECT_TRUE(plain.empty());
    EXPECT_TRUE(port.boxes.empty());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(crashReportPath())));
}

TEST_F(ErrorFixture, ErrorIsShownExplainedAndReported) {
    struct Case {
        const char* code;
        const char* quoted;
    } cases[] = {{"", "\"NORM\""}, {"BYZ_2", "\"BYZ_2\""}};
    for (const Case& c : cases) {
        plain.clear();
        // A new port for each case starts its list of boxes empty, as clear() does for the plain
        // messages.
        ScopedScriptedPort port;
        errorReportsOn = true;
        setActivityCode(c.code);
        appException("Nenalezen pohar: xyz");
        ASSERT_EQ(plain.size(), 2u) << c.code;  // before the boxes and once more after them
        EXPECT_EQ(plain[0], "Nenalezen pohar: xyz.");
        EXPECT_EQ(plain[1], plain[0]);
        ASSERT_EQ(port.boxes.size(), 2u);
        EXPECT_EQ(port.boxes[0].title, "CHYBA PROGRAMU");
        EXPECT_EQ(port.boxes[0].button1, "OK");
        EXPECT_EQ(port.boxes[1].title, "Instrukce");
        // With no activity code set, the instructions quote "NORM" in its place.
        EXPECT_NE(port.boxes[1].text.find(std::string("kód ") + c.quoted), std::string::npos)
            << port.boxes[1].text;
        // Searching backwards from position 0 can match only there, so this checks that the text
        // begins with the sentence.
        EXPECT_EQ(port.boxes[1].text.rfind("Prosím pošlete veškeré info o chybě na fórum", 0), 0u);
    }
    QFile report(QString::fromStdString(crashReportPath()));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(report.readAll());
    // Both passes write to the one file, so two matches show that the second report did not
    // replace the first.
    EXPECT_EQ(text.count("error: Nenalezen pohar: xyz"), 2);
    EXPECT_TRUE(text.contains("navesti: BYZ_2\n"));
    EXPECT_TRUE(text.contains("verze: 1.0\n"));
}

TEST_F(ErrorFixture, MessageWithFullStopKeepsIt) {
    ScopedScriptedPort port;
    errorReportsOn = true;
    appException("Soubor chybí.");
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(plain[0], "Soubor chybí.");
}

}  // namespace kvr::test
