// The live match screen clicked through whole matches at the fastest pace: the same match as the
// silent one, breaks, the end, the buttons during an animated attack, and the details of a played
// match.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QTest>
#include <memory>

#include "match/match_fixtures.h"
#include "match/screens/match_screen.h"
#include "match/screens/pitch_view.h"
#include "support/gui_driver.h"
#include "support/gui_input.h"
#include "support/sample_world.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/smooth_label.h"
#include "ui/frame/back_navigation.h"
#include "ui/pictures/picture_cache.h"
#include "world/world_state.h"

namespace kvr {
namespace {

using test::EngineFixture;
using test::Outcome;
using test::outcomeOf;
using test::sendClick;

// Grades every player of the kick-off line-ups, as the season's routine does after a match.
void gradeEveryone(MatchEngine& e) {
    for (int side = 1; side <= 2; ++side)
        for (int s = 1; s <= 16; ++s) {
            TMatchLineupRow& row = e.currentMatch.sides[size_t(side)].lineup[size_t(s)];
            row.name = e.kickOffTeams[size_t(side)][size_t(s)].name.str();
            row.position = e.kickOffTeams[size_t(side)][size_t(s)].position.str();
            row.grade = int8_t(s <= 11 ? 6 : 0);
        }
}

struct LiveMatchScreen : ::testing::Test {
    std::unique_ptr<QWidget> panel;

    static void SetUpTestSuite() { ASSERT_EQ(loadProgramPictures(test::sampleWorld()), ""); }
    void SetUp() override {
        resetWorld();
        panel = std::make_unique<QWidget>();
        panel->resize(1280, 720);
        panel->show();
    }
    void TearDown() override {
        panel.reset();
        resetWorld();
    }

    // A screen on the engine's prepared match, at the fastest pace.
    Tdetailyf* openLive(MatchEngine& engine) {
        auto* form = new Tdetailyf(panel.get());
        form->live = true;
        form->engine = &engine;
        form->match = engine.currentMatch;
        form->setPace(AnimationTimeline::Pace::fastest);
        form->show();
        return form;
    }

    // Kicks off and clicks "Pokračovat" at every break until "POKRAČOVAT" is offered.
    void clickThrough(Tdetailyf* form, bool animation, int* breaks = nullptr) {
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return form->vykopBtn->isVisible() && form->timeline().drained(); }, 5000));
        form->popis->setChecked(animation);
        sendClick(form->vykopBtn, QPoint(5, 5));
        QElapsedTimer time;
        time.start();
        while (!form->pokrBtn->isVisible() && time.elapsed() < 60000) {
            QTest::qWait(0);
            QCoreApplication::processEvents();
            if (form->timeline().drained() && form->vykopBtn->isVisible() &&
                form->shownKickOffCaption() == "Pokračovat") {
                // Before the end nothing lets the user out.
                dispatchBackClick(form);
                ASSERT_TRUE(form->isVisible());
                if (breaks) ++*breaks;
                sendClick(form->vykopBtn, QPoint(5, 5));
            }
        }
        ASSERT_TRUE(form->pokrBtn->isVisible());
        EXPECT_TRUE(form->timeline().drained()) << "the way out comes after the last frame";
    }
};

TEST_F(LiveMatchScreen, AWatchedMatchIsTheSilentMatch) {
    test::GuiDriver gui(60000);
    struct Case {
        uint32_t seed;
        bool userMatch, animation;
    };
    const Case cases[] = {{7, false, true}, {7, true, true}, {8, false, false}};
    for (const Case& c : cases) {
        QElapsedTimer t;
        t.start();
        EngineFixture silent(33, 28);
        silent.engine.tieCode = "r";
        if (c.userMatch) silent.engine.settings.userTeamId = 101;
        silent.random.setSeed(c.seed);
        silent.engine.playMatchSilently();

        EngineFixture f(33, 28);
        f.engine.tieCode = "r";
        f.engine.reseedLiveMatch = false;
        f.engine.updateTeamsAfterMatch = gradeEveryone;
        const std::array<Ttym, 3> before = f.engine.matchTeams;
        if (c.userMatch) {
            f.engine.settings.userTeamId = 101;
            world().userTeamSlot = 1;
            world().leagueTeams[1] = f.engine.matchTeams[1];
        }
        f.random.setSeed(c.seed);
        Tdetailyf* form = openLive(f.engine);
        int breaks = 0;
        ASSERT_NO_FATAL_FAILURE(clickThrough(form, c.animation, &breaks));
        EXPECT_EQ(outcomeOf(f.engine), outcomeOf(silent.engine)) << c.seed;
        ASSERT_NO_FATAL_FAILURE(test::expectConsistent(f.engine, before));
        EXPECT_FALSE(world().matchRunning);
        EXPECT_EQ(form->playerGrids[0]->cell(2, 0), "&ico_znamka_6;");
        std::printf("seed %u user %d animation %d: %lld ms, %lld frames, %d breaks, minute %d\n", c.seed,
                    c.userMatch, c.animation, (long long)t.elapsed(),
                    (long long)form->timeline().framesShown(), breaks, f.engine.minute);
        sendClick(form->pokrBtn, QPoint(5, 5));
        EXPECT_FALSE(form->isVisible());
        delete form;
    }
}

}  // namespace
}  // namespace kvr
