// A derby of the sample world played live from the main screen, as the player plays it: the red
// look (background, score, buttons, title bar) with every caption standing out from its face before
// kick-off, at each break and at full time, so the layout check meets the red look.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QTest>
#include <utility>

#include "competitions/registry.h"
#include "core/strings.h"
#include "mainscreen/screens/main_screen.h"
#include "match/screens/match_screen.h"
#include "match/screens/tactics_screen.h"
#include "newgame/screens/country_picker_screen.h"
#include "season/headless_run.h"
#include "support/gui_driver.h"
#include "support/gui_input.h"
#include "support/gui_layout_check.h"
#include "support/live_match_walk.h"
#include "ui/controls/menu_button.h"
#include "ui/frame/master_form.h"
#include "ui/frame/qt_ui_port.h"
#include "world/lookups.h"
#include "world/scripted_ui_port.h"
#include "world/world_state.h"

namespace kvr::test {
namespace {

// The club's rival on one of its country's derby lines ("*key* *key*", lower case); 0 when none.
int32_t rivalOf(const World& w, std::string key) {
    key = toLower(key);
    auto idOf = [&w](const std::string& k) {
        for (size_t id = 1; id < w.teamKeys.size(); ++id)
            if (toLower(w.teamKeys[id].str()) == k) return int32_t(id);
        return int32_t(0);
    };
    for (const Tcountry& c : w.countries)
        for (const auto& line : c.derbies) {
            std::vector<std::string> keys;
            for (QString word : QString::fromStdString(line.str()).split(' ', Qt::SkipEmptyParts))
                keys.push_back(word.remove('*').toStdString());
            if (keys.size() >= 2 && keys[0] == key) return idOf(keys[1]);
            if (keys.size() >= 2 && keys[1] == key) return idOf(keys[0]);
        }
    return 0;
}

struct DerbyWalk : LiveMatchWalk {
    DerbyWalk() : LiveMatchWalk("derby_walk") {}
};

TEST_F(DerbyWalk, ALiveDerbyInTheRedLookKeepsEveryCaptionReadable) {
    World& w = world();
    // The first club of the Czech first division, which the sample world gives a derby.
    const std::string own = firstCzechClub();
    ASSERT_FALSE(own.empty());
    ASSERT_TRUE(setUpChosenTeam(own));
    const int32_t rivalId = rivalOf(w, own);
    ASSERT_GT(rivalId, 0) << own << " has no derby";
    int32_t derbyDay = -1;
    for (int32_t d = w.dayIndex; d < int32_t(w.calendar.size()) && derbyDay < 0; ++d) {
        if (w.calendar[size_t(d)].code != "l") continue;
        TOpposition fixture;
        teamFixtureOnDay(w, d, teamIndexByKey(own), fixture);
        if (fixture.opponent == rivalId) derbyDay = d;
    }
    ASSERT_GE(derbyDay, 0) << own << " never meets its rival";
    // The days before the derby without screens.
    playWithoutScreensTo(derbyDay);
    ASSERT_EQ(w.dayIndex, derbyDay);

    GuiDriver gui(60000);
    gui.setDefaultBoxAnswer("OK");
    goOnFromTheTactics(gui);
    bool played = false;
    gui.onForm("detailyf", [&](QWidget* f) {
        auto* screen = static_cast<Tdetailyf*>(f);
        played = true;
        EXPECT_TRUE(screen->derbyMatch);
        EXPECT_TRUE(screen->live);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return screen->vykopBtn->isVisible() && screen->timeline().drained(); }, 10000));
        for (TMenuButton* b : {screen->vykopBtn, screen->sestavyBtn, screen->pokrBtn})
            EXPECT_TRUE(b->redStyle) << b->objectName().toStdString();
        EXPECT_TRUE(screen->sestavyBtn->isVisible());
        expectNoControlOverAnother(screen, "a derby before kick-off");
        screen->popis->setChecked(false);
        sendClick(screen->vykopBtn, {5, 5});
        int breaks = 0;
        QElapsedTimer time;
        time.start();
        while (!screen->pokrBtn->isVisible() && time.elapsed() < 50000) {
            QTest::qWait(5);
            if (screen->timeline().drained() && screen->vykopBtn->isVisible() &&
                screen->shownKickOffCaption() == "Pokračovat") {
                if (breaks++ == 0) expectNoControlOverAnother(screen, "a derby at a break");
                sendClick(screen->vykopBtn, {5, 5});
            }
        }
        ASSERT_TRUE(screen->pokrBtn->isVisible());
        EXPECT_FALSE(screen->vykopBtn->isVisible());
        expectNoControlOverAnother(screen, "a derby at full time");
        sendClick(screen->pokrBtn, {5, 5});
    });
    for (int press = 0; press < 3 && w.dayIndex <= derbyDay; ++press) sendClick(screen->pokrrb, {20, 10});
    EXPECT_TRUE(played) << "the derby was not played live";
    EXPECT_GT(w.dayIndex, derbyDay);
    EXPECT_TRUE(gui.idle());
    for (const GuiDriver::Seen& s : gui.seen()) EXPECT_FALSE(s.timedOut) << s.name.toStdString();
}

}  // namespace
}  // namespace kvr::test
