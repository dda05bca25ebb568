#pragma once
// A walk on the sample world whose user's matches are watched live from the main screen at the
// fastest pace: a club of the Czech first division, and the days before a chosen one played without
// screens.
#include <gtest/gtest.h>

#include <string>

#include "core/strings.h"
#include "match/screens/match_screen.h"
#include "match/screens/tactics_screen.h"
#include "season/headless_run.h"
#include "support/gui_driver.h"
#include "support/gui_input.h"
#include "support/sample_world_walk.h"
#include "ui/controls/menu_button.h"
#include "ui/frame/qt_ui_port.h"
#include "world/scripted_ui_port.h"

namespace kvr::test {

struct LiveMatchWalk : SampleWorldWalk {
    explicit LiveMatchWalk(const std::string& userFolderTag) : SampleWorldWalk(userFolderTag) {}
    QtUiPort port;
    QtMatchScreenPort liveScreen;
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSampleWorld(port, 20261216u, true));
        liveScreen.pace = AnimationTimeline::Pace::fastest;
        installMatchScreenPort(&liveScreen);
    }
    void TearDown() override {
        installMatchScreenPort(nullptr);
        SampleWorldWalk::TearDown();
    }
    // The key of the first club of the Czech first division (which the sample world gives a derby).
    static std::string firstCzechClub() {
        const World& w = world();
        for (size_t l = 1; l < w.leagues.size(); ++l)
            if (toLower(w.leagues[l].code.str()) == "cze1" && w.leagues[l].clubs.size() > 1)
                return w.leagues[l].clubs[1].key.str();
        return {};
    }
    // The tactics screen before kick-off goes on to the match with its own "Pokračovat".
    static void goOnFromTheTactics(GuiDriver& gui) {
        gui.onForm(
            "tacticsF",
            [](QWidget* f) {
                sendClick(static_cast<TtacticsF*>(f)->pokrBtn, {5, 5});
            },
            GuiDriver::kEveryTime);
    }
    // Plays the days up to `day` without screens and redraws the main screen there.
    void playWithoutScreensTo(int32_t day) {
        World& w = world();
        if (day <= w.dayIndex) return;
        ScriptedUiPort scripted;
        installUiPort(&scripted);
        HeadlessRunOptions run;
        run.maxDays = day - w.dayIndex;
        runHeadless(w, run);
        installUiPort(&port);
        port.refreshMainGameScreen();
    }
};

}  // namespace kvr::test
