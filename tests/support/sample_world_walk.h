#pragma once
// The start the GUI walks on the sample world share: the title screen loads the sample database
// through the world loader into a fresh user folder, the main game screen stands and every opener
// is installed. With KVR_README_PICTURES set to a folder (scripts/take_screenshots.sh) picture()
// writes the README's pictures there.
#include <QPainter>
#include <QTest>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/random.h"
#include "mainscreen/screens/main_screen.h"
#include "support/gui_frame.h"
#include "support/sample_world.h"
#include "support/temp_folder.h"
#include "ui/frame/forms.h"
#include "ui/frame/master_form.h"
#include "ui/frame/screen_openers.h"
#include "world/formatting.h"
#include "world/game_id.h"
#include "world/io/load_hook.h"
#include "world/io/world_loader.h"
#include "world/picture_files.h"
#include "world/program_folders.h"
#include "world/ui_port.h"
#include "world/world_state.h"

namespace kvr::test {

struct SampleWorldWalk : FrameScreens {
    explicit SampleWorldWalk(const std::string& userFolderTag) : userDir(userFolderTag) {}

    TempFolder userDir;
    ProgramFolders savedFolders;
    Thlmenuf* screen = nullptr;
    std::string pictures;

    // Everything up to the loaded title screen, with `port` answering and the generator's seed and
    // the clock fixed. Wrap in ASSERT_NO_FATAL_FAILURE.
    void startSampleWorld(UiPort& port, uint32_t seed, bool frameInput = false) {
        if (const char* folder = std::getenv("KVR_README_PICTURES")) pictures = folder;
        savedFolders = programFolders();
        programFolders().programFolder = sampleWorld().string() + "/";
        programFolders().userFolder = userDir.folder();
        setRandomizeSource([seed] { return seed; });
        setUnixTimeSource([] { return int64_t(1783000000); });
        setNewGameIdSource([] { return std::string("PROCHAZKA"); });
        installUiPort(&port);
        buildScreens();
        if (frameInput) installFrameInputFilter();
        screen = new Thlmenuf(frame->contentPanel());
        forms().hlmenuf = screen;
        installScreenOpeners();
        setWorldLoader([](const WorldLoadProgress&) {
            initGraphicsFolder(world(), sampleWorld());
            loadWorldDatabase(sampleWorld());
            world().userFolder = programFolders().userFolder;
            return WorldLoadResult{"Test", true};
        });
        startAndWait(10000);
        ASSERT_TRUE(title->loaded());
    }
    void TearDown() override {
        clearScreenOpeners();
        tearDownScreens();
        installUiPort(nullptr);
        setRandomizeSource({});
        setUnixTimeSource({});
        setNewGameIdSource({});
        programFolders() = savedFolders;
        resetWorld();
    }
    // A README picture of the frame as it stands, when pictures are wanted; a dialog (a window of
    // its own) is drawn over the frame where it stands.
    void picture(const char* name, QWidget* dialog = nullptr) {
        if (pictures.empty()) return;
        QTest::qWait(300);  // the screen's first paint and its pictures
        QImage shot = frame->MakeScreenshot();
        if (dialog) {
            QPainter p(&shot);
            dialog->render(&p, frame->contentPanel()->mapFromGlobal(dialog->mapToGlobal(QPoint(0, 0))));
        }
        EXPECT_TRUE(shot.save(QString::fromStdString(pictures + "/" + name), "JPG", 90)) << name;
    }
};

}  // namespace kvr::test
