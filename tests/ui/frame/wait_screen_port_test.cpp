#include <gtest/gtest.h>

#include "market/business_day.h"
#include "support/gui_frame.h"
#include "ui/frame/qt_ui_port.h"
#include "world/world_state.h"

namespace kvr::test {
namespace {

// The business day's wait screen through the program's own port.
struct WaitScreenPort : FrameScreens {
    QtUiPort port;
    void SetUp() override {
        buildScreens();
        frame->show();
        installUiPort(&port);
        resetWorld();
    }
    void TearDown() override {
        installUiPort(nullptr);
        waitScreenMayClose = true;
        wait->close();
        tearDownScreens();
        resetWorld();
    }
};

TEST_F(WaitScreenPort, TheBusinessDayShowsItOutsideBatchSimulationAndLeavesItUp) {
    wait->hide();
    world().simulationMode = true;
    runBusinessDay(world());
    EXPECT_FALSE(wait->isVisible());
    world().simulationMode = false;
    runBusinessDay(world());
    EXPECT_TRUE(wait->isVisible());
    EXPECT_EQ(wait->pictureName(), "wait_short");
    // Already up with another picture: it stays as it is.
    wait->showPicture("wait_save");
    runBusinessDay(world());
    EXPECT_TRUE(wait->isVisible());
    EXPECT_EQ(wait->pictureName(), "wait_save");
}

}  // namespace
}  // namespace kvr::test
