// A new career from the title screen, as the player makes it: "NOVÁ HRA", a country, a club on the
// team screen, the question confirmed, the main game screen, and a few presses of continue. The
// panels show the world after each press.
//
// With KVR_README_PICTURES set to a folder (scripts/take_screenshots.sh, under a virtual display)
// the walk also writes the README's pictures of the picker, the chooser and the main screen there.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <cstdlib>

#include "core/random.h"
#include "mainscreen/continue_press.h"
#include "mainscreen/main_panels.h"
#include "mainscreen/screens/main_screen.h"
#include "newgame/club_chooser.h"
#include "newgame/screens/club_chooser_screen.h"
#include "newgame/screens/country_picker_screen.h"
#include "squad/screens/team_screen.h"
#include "support/gui_driver.h"
#include "support/gui_frame.h"
#include "support/gui_input.h"
#include "support/gui_layout_check.h"
#include "support/sample_world.h"
#include "support/sample_world_walk.h"
#include "support/temp_folder.h"
#include "ui/controls/link_label.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/progress_bar.h"
#include "ui/controls/smooth_label.h"
#include "ui/frame/forms.h"
#include "ui/frame/qt_ui_port.h"
#include "ui/frame/screen_openers.h"
#include "ui/pictures/picture_cache.h"
#include "world/formatting.h"
#include "world/io/load_hook.h"
#include "world/io/world_loader.h"
#include "world/lookups.h"
#include "world/picture_files.h"
#include "world/program_folders.h"

namespace kvr::test {
namespace {

struct NewGameWalk : SampleWorldWalk {
    NewGameWalk() : SampleWorldWalk("new_game_walk") {}
    QtUiPort port;
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startSampleWorld(port, 20261214u)); }
    static std::string caption(const TLabelBase* l) { return l->caption().toStdString(); }

    // What the player sees of the running game matches the world.
    void expectPanelsShowTheWorld() {
        World& w = world();
        const TeamBox box = teamBox(w);
        EXPECT_EQ(caption(screen->tyml), box.title);
        EXPECT_EQ(caption(screen->qualityLbl), box.quality);
        EXPECT_EQ(caption(screen->moneyLbl), box.money);
        const SeasonBox season = seasonBox(w);
        EXPECT_EQ(caption(screen->seasonLbl), season.caption);
        EXPECT_EQ(screen->Guplnost->position(), (w.dayIndex + 1) * 100 / int(w.calendar.size()));
        EXPECT_EQ(screen->Guspesnost->position(), season.pointsPercent);
        // The programme: one round link for each row the panel model gives, in its order.
        const std::vector<ProgrammeRow> rows =
            programmeRows(w, [&w](int32_t day) { return isDaySkippable(w, day); });
        std::vector<std::string> shown;
        for (TLink* l : screen->findChildren<TLink*>("programRound"))
            if (l->isVisible()) shown.push_back(caption(l));
        std::vector<std::string> expected;
        for (const ProgrammeRow& row : rows) expected.push_back(row.line1);
        std::sort(shown.begin(), shown.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected);
        EXPECT_FALSE(rows.empty());
    }
};

TEST_F(NewGameWalk, FromTheTitleScreenToSeveralDaysOfTheFirstSeason) {
    World& w = world();
    const int32_t cze = countryIndex("CZE");
    ASSERT_GE(cze, 0);
    const std::vector<ChooserLeague> page = levelPage(w, cze, 0);
    ASSERT_FALSE(page.empty());
    const ChooserClub club = page[0].clubs[4];

    GuiDriver gui;
    gui.onForm("countryPickerF", [&](QWidget* f) {
        picture("country_picker.jpg");
        auto* link = f->findChild<TLink*>("country_CZE");
        ASSERT_NE(link, nullptr);
        sendClick(link, {5, 5});
    });
    gui.onForm("teamPickerF", [&](QWidget* f) {
        picture("club_chooser.jpg");
        auto* link = f->findChild<TLink*>("club_" + QString::fromStdString(club.key));
        ASSERT_NE(link, nullptr);
        sendClick(link, {5, 5});
    });
    gui.onForm("sestf", [&](QWidget* f) {
        auto* team = static_cast<Tsestf*>(f);
        EXPECT_EQ(team->team.key.str(), club.key);
        sendClick(team->vybratBtn, {5, 5});
    });
    gui.answerBox("Nová kariéra", "Ano");
    sendClick(title->newGameB, {10, 10});
    EXPECT_TRUE(gui.idle());

    // The career has begun on its first day, on the main screen.
    ASSERT_GT(w.userTeamSlot, 0);
    EXPECT_EQ(w.leagueTeams[size_t(w.userTeamSlot)].key.str(), club.key);
    EXPECT_EQ(w.dayIndex, 0);
    ASSERT_TRUE(screen->isVisible());
    EXPECT_FALSE(title->isVisible());
    EXPECT_FALSE(wait->isVisible());
    expectPanelsShowTheWorld();
    expectNoControlOverAnother(screen, "the first day");
    picture("main_screen.jpg");

    // Presses: the screens of the day (the round's results, the line-up before the user's match)
    // and the boxes are answered as they come; every press moves on and redraws.
    gui.setDefaultBoxAnswer("OK");
    for (int press = 0; press < 4; ++press) {
        SCOPED_TRACE("press " + std::to_string(press + 1));
        const int32_t before = w.dayIndex;
        sendClick(screen->pokrrb, {20, 10});
        EXPECT_GT(w.dayIndex, before);
        EXPECT_FALSE(w.continueRunning);
        EXPECT_FALSE(wait->isVisible());
        EXPECT_TRUE(screen->isVisible());
        expectPanelsShowTheWorld();
        expectNoControlOverAnother(screen, "after a press");
    }
    // The days brought their round results and the line-up before the user's own match.
    int rounds = 0, lineUps = 0;
    for (const GuiDriver::Seen& s : gui.seen()) {
        rounds += s.name == "zapasyF";
        lineUps += s.name == "sestf";
        EXPECT_FALSE(s.timedOut) << s.name.toStdString();
    }
    EXPECT_GT(rounds, 0);
    EXPECT_GE(lineUps, 2);  // the choice of the club, then his match
    // Every fifth day picks the background; the screen draws the one picked.
    ASSERT_GT(w.mainScreenBackground, 0);
    EXPECT_EQ(screen->pozadi->picture().cacheKey(),
              getBackground("main" + std::to_string(w.mainScreenBackground)).cacheKey());
}

}  // namespace
}  // namespace kvr::test
