// Entry of the GUI test program: one QApplication on the offscreen platform for all tests, with
// a primary screen of 1280 x 800 (a common laptop screen, larger than the game's window) and, to
// its right, a second one of 1024 x 600 (smaller than the window). A run that takes the README's
// pictures (KVR_README_PICTURES) keeps the display it was started on.
#include <gtest/gtest.h>

#include <QApplication>
#include <fstream>

#include "support/gui_driver.h"
#include "support/gui_isolation.h"
#include "support/temp_folder.h"
#include "ui/controls/fonts.h"
#include "ui/frame/app_errors.h"
#include "ui/frame/translations.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    kvr::test::TempFolder folder("screen");
    const std::string config = folder.file("screens.json");
    std::ofstream(config) << R"({"screens": [{"name": "KelvoraScreen", "x": 0, "y": 0, "width": 1280, )"
                          << R"("height": 800, "logicalDpiX": 96, "logicalDpiY": 96, "dpr": 1}, )"
                          << R"({"name": "SmallScreen", "x": 1280, "y": 0, "width": 1024, "height": 600, )"
                          << R"("logicalDpiX": 96, "logicalDpiY": 96, "dpr": 1}]})";
    // The README's pictures are taken on the display the run was given (a virtual one).
    if (qEnvironmentVariableIsEmpty("KVR_README_PICTURES"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QByteArray::fromStdString(config));
    // Qt keeps its own settings (the file dialog's folders and columns) under the configuration
    // folder: the tests' go into their own folder, never the developer's.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(folder.file("config")));
    // The program's own application: an error a handler raises is handled as the player meets it.
    kvr::KvrApplication app(argc, argv);
    // As the program starts: Qt's own texts in Czech.
    kvr::installCzechTranslations(app);
    kvr::installFonts();
    // A modal loop nobody answers fails its test instead of hanging the run, and every test starts
    // from the state the program is in now.
    kvr::test::installModalWatchdog();
    ::testing::UnitTest::GetInstance()->listeners().Append(new kvr::test::GuiIsolation);
    return RUN_ALL_TESTS();
}
