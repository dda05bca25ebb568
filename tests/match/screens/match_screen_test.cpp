// The live match screen clicked through whole matches at the fastest pace: the same match as the
// silent one, breaks, the end, the buttons during an animated attack, and the details of a played
// match.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <memory>

#include "match/match_fixtures.h"
#include "match/screens/match_screen.h"
#include "match/screens/pitch_view.h"
#include "support/gui_driver.h"
#include "support/gui_input.h"
#include "support/sample_world.h"
#include "ui/controls/fonts.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/my_grid.h"
#include "ui/controls/smooth_label.h"
#include "ui/frame/back_navigation.h"
#include "ui/frame/master_form.h"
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
    // Line-up rows count from 1 and the screen's grid rows from 0: grade 6 of row 1 is expected in
    // grid row 0, and the 0 of row 16 as an empty cell in grid row 15.
    for (int side = 1; side <= 2; ++side)
        for (int s = 1; s <= 16; ++s) {
            TMatchLineupRow& row = e.currentMatch.sides[size_t(side)].lineup[size_t(s)];
            row.name = e.kickOffTeams[size_t(side)][size_t(s)].name.str();
            row.position = e.kickOffTeams[size_t(side)][size_t(s)].position.str();
            row.grade = int8_t(s <= 11 ? 6 : 0);
        }
}

// The tests make the forms themselves and delete them before the panel goes. A live screen uses
// the caller's engine through a plain pointer, so the engine must outlive it.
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
        // Without live and an engine the same form shows the details of a played match. Everything
        // is set before show(), which fills the screen from these fields.
        form->live = true;
        form->engine = &engine;
        form->match = engine.currentMatch;
        form->setPace(AnimationTimeline::Pace::fastest);
        form->show();
        return form;
    }

    // Kicks off and clicks "Pokračovat" at every break until "POKRAČOVAT" is offered.
    void clickThrough(Tdetailyf* form, bool animation, int* breaks = nullptr) {
        // The button may be visible while opening frames are still queued, so both conditions are
        // awaited. The assertions here leave only this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return form->vykopBtn->isVisible() && form->timeline().drained(); }, 5000));
        // Set before the kick-off, because the panel with this check box is hidden while the match
        // runs.
        form->popis->setChecked(animation);
        sendClick(form->vykopBtn, QPoint(5, 5));
        QElapsedTimer time;
        time.start();
        // The time limit turns a match that gets stuck into a failed assertion after the loop
        // instead of a test that hangs.
        while (!form->pokrBtn->isVisible() && time.elapsed() < 60000) {
            QTest::qWait(0);
            QCoreApplication::processEvents();
            // The same button kicks off, pauses and continues. Clicking it under any other caption
            // would pause the running match, so the caption is checked as well.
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

// Seeds whose silent match between the fixture's teams needs a shoot-out.
std::vector<uint32_t> shootoutSeeds(int count) {
    std::vector<uint32_t> seeds;
    // Tries seeds from 1 to 999 and may return fewer than asked for if they do not hold enough
    // shoot-outs.
    for (uint32_t seed = 1; int(seeds.size()) < count && seed < 1000; ++seed) {
        // The strengths and the tie code must be those of the test that uses the seeds, otherwise
        // a seed leads to a different match.
        EngineFixture f(33, 28);
        f.engine.tieCode = "r";
        f.random.setSeed(seed);
        f.engine.playMatchSilently();
        // Minute 121 is the engine's mark for a match that went to a shoot-out.
        if (f.engine.minute == 121) seeds.push_back(seed);
    }
    return seeds;
}

bool gridHas(const TMyGrid* g, int col, const std::string& text) {
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->cell(col, r) == text) return true;
    return false;
}

TEST_F(LiveMatchScreen, AWatchedMatchIsTheSilentMatch) {
    test::GuiDriver gui(60000);
    std::vector<std::pair<uint32_t, bool>> cases;  // seed, the user's match
    for (uint32_t seed : shootoutSeeds(2)) cases.push_back({seed, false});
    // The first shoot-out seed is played again as the user's match, which adds the half-time break
    // and the tactics screen to the same course. Seed 4242 is one more user's match.
    cases.push_back({cases.front().first, true});
    cases.push_back({4242, true});
    for (const auto& [seed, userMatch] : cases) {
        // The silent run is the reference. It gets the same teams, tie code, user's team and seed,
        // so a difference in the outcome can only come from watching the match.
        EngineFixture silent(33, 28);
        silent.engine.tieCode = "r";
        if (userMatch) silent.engine.settings.userTeamId = 101;
        silent.random.setSeed(seed);
        silent.engine.playMatchSilently();

        EngineFixture f(33, 28);
        f.engine.tieCode = "r";
        // With reseeding on, the seed set below would not decide the live match and the two runs
        // could not be compared.
        f.engine.reseedLiveMatch = false;
        f.engine.updateTeamsAfterMatch = gradeEveryone;
        // A copy from before the match, against which the consistency check compares the teams
        // afterwards.
        const std::array<Ttym, 3> before = f.engine.matchTeams;
        if (userMatch) {
            f.engine.settings.userTeamId = 101;
            // The user's team must be known to the world as well as to the engine's settings, and
            // with the same data.
            world().userTeamSlot = 1;
            world().leagueTeams[1] = f.engine.matchTeams[1];
        }
        f.random.setSeed(seed);
        // The driver is shared by all cases, so this count is the index of the first form that the
        // present case opens.
        const size_t formsBefore = gui.seen().size();
        Tdetailyf* form = openLive(f.engine);
        int breaks = 0;
        ASSERT_NO_FATAL_FAILURE(clickThrough(form, true, &breaks));
        EXPECT_EQ(outcomeOf(f.engine), outcomeOf(silent.engine)) << seed;
        ASSERT_NO_FATAL_FAILURE(test::expectConsistent(f.engine, before));
        // At the fastest pace a match could finish without drawing anything. More than 100 frames
        // show that the attacks were really animated.
        EXPECT_GT(form->timeline().framesShown(), 100);
        EXPECT_FALSE(world().matchRunning);
        // Breaks: half time only in the user's match, then 90, 105 and 120 before the shoot-out.
        const bool shootout = f.engine.minute == 121;
        // The user's match with a shoot-out has 1 + 2 + 1 = 4 breaks, the same match without the
        // user 3. One decided within 90 minutes has 1 for the user and 0 otherwise.
        EXPECT_EQ(breaks, (userMatch ? 1 : 0) + (f.engine.minute > 90 ? 2 : 0) + (shootout ? 1 : 0)) << seed;
        // The tactics screen before kick-off (and after any card or injury of the user's team)
        // was closed as it stood.
        if (userMatch) {
            ASSERT_GT(gui.seen().size(), formsBefore);
            EXPECT_EQ(gui.seen()[formsBefore].name, "tacticsF");
        }
        EXPECT_EQ(form->playerGrids[0]->cell(2, 0), "&ico_znamka_6;");
        EXPECT_EQ(form->playerGrids[1]->cell(2, 15), "");
        EXPECT_EQ(form->playerGrids[0]->colWidth(1), 140);
        if (shootout) {
            // The goals of a match decided by a shoot-out are no longer level, so comparing them
            // finds the winner. The lists count sides from 0, the match from 1.
            const int winner =
                f.engine.currentMatch.teams[1].goals > f.engine.currentMatch.teams[2].goals ? 0 : 1;
            EXPECT_TRUE(gridHas(form->eventGrids[size_t(winner)], 0, "RP"));
        }
        // Column 0 of the statistics is the home side, which the match keeps as side 1.
        EXPECT_EQ(form->statsGrid->cell(0, 1), std::to_string(f.engine.currentMatch.sides[1].shots));
        sendClick(form->pokrBtn, QPoint(5, 5));
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(form->closed());
        delete form;
    }
}

TEST_F(LiveMatchScreen, TheScreenNeverBlocksAndAPauseDuringAnAttackWaitsForTheNextTick) {
    EngineFixture f(33, 28);
    f.engine.reseedLiveMatch = false;
    f.engine.matchCommentary = true;  // the check box starts as the option stands
    f.engine.quickMatches = true;     // a minute every 50 ms until the first attack
    f.random.setSeed(99);
    auto* form = new Tdetailyf(panel.get());
    form->live = true;
    form->engine = &f.engine;
    form->match = f.engine.currentMatch;
    form->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->vykopBtn->isVisible(); }, 2000));
    EXPECT_TRUE(form->popisp->isVisible());
    EXPECT_TRUE(form->popis->isChecked());
    sendClick(form->vykopBtn, QPoint(5, 5));
    EXPECT_EQ(form->shownKickOffCaption(), "Pozastavit");
    EXPECT_FALSE(form->popisp->isVisible());
    EXPECT_TRUE(world().matchRunning);
    // Wait for an animated attack.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return form->hristeImg->isVisible() && !form->timeline().drained(); }, 20000));
    bool fired = false;
    // A timer of 0 ms fires as soon as the event loop turns. If the attack blocked the loop, the
    // timer would miss the 100 ms allowed.
    QTimer::singleShot(0, [&] { fired = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return fired; }, 100));
    EXPECT_FALSE(form->timeline().drained()) << "the event loop turns while the attack plays";
    // Remembered before the click, to show afterwards that the pause came before another minute
    // was played.
    const int minute = f.engine.minute;
    sendClick(form->vykopBtn, QPoint(5, 5));
    EXPECT_TRUE(form->vykopBtn->isSelected()) << "the pressed look at once";
    // The click only leaves a request. The caption stays "Pozastavit" until the engine takes it
    // up, after the attack has ended.
    EXPECT_TRUE(f.engine.pauseRequest);
    EXPECT_EQ(form->shownKickOffCaption(), "Pozastavit");
    // The rest of the attack at the fastest pace, to keep the test short.
    form->setPace(AnimationTimeline::Pace::fastest);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->shownKickOffCaption() == "Pokračovat"; }, 20000));
    EXPECT_EQ(f.engine.minute, minute) << "no minute was played after the click";
    EXPECT_FALSE(f.engine.matchRunning);
    // The engine and the world each keep a flag for a running match, and a pause has to clear
    // both.
    EXPECT_FALSE(world().matchRunning);
    EXPECT_FALSE(form->vykopBtn->isSelected());
    EXPECT_TRUE(form->popisp->isVisible());
    // The line-up button and the pause both acted on what the user saw; the back gesture does
    // nothing before the end.
    dispatchBackClick(form);
    EXPECT_TRUE(form->isVisible());
    delete form;
}

TEST_F(LiveMatchScreen, TheSpaceBarPressesOnceWhileHeld) {
    EngineFixture f;
    f.engine.reseedLiveMatch = false;
    auto* form = openLive(f.engine);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->vykopBtn->isVisible(); }, 2000));
    form->popis->setChecked(false);
    auto key = [&](QEvent::Type type, bool autoRepeat) {
        // Built by hand because the autoRepeat flag is what tells a held key from a new press.
        QKeyEvent e(type, Qt::Key_Space, Qt::NoModifier, " ", autoRepeat);
        QApplication::sendEvent(form, &e);
    };
    // Stands for the click on the kick-off button. The key stays down until the release after the
    // loop.
    key(QEvent::KeyPress, false);
    EXPECT_TRUE(f.engine.matchRunning);
    // A held key repeats as release and press pairs: none of them counts.
    for (int i = 0; i < 3; ++i) {
        key(QEvent::KeyRelease, true);
        key(QEvent::KeyPress, true);
    }
    // Had one of the repeated presses counted, the match would have been asked to pause here.
    EXPECT_EQ(form->shownKickOffCaption(), "Pozastavit");
    EXPECT_TRUE(f.engine.matchRunning);
    // A genuine release makes the next press count again, and that press pauses the match.
    key(QEvent::KeyRelease, false);
    QTest::qWait(20);  // a few minutes at the fastest pace
    key(QEvent::KeyPress, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->shownKickOffCaption() == "Pokračovat"; }, 2000));
    EXPECT_FALSE(f.engine.matchRunning);
    delete form;
}

TEST_F(LiveMatchScreen, TheScreensPortPlaysTheMatchModallyAndEndsOneLeftEarly) {
    // The reference for both blocks below, which use the same teams and the same seed 3.
    EngineFixture silent(31, 31);
    silent.random.setSeed(3);
    silent.engine.playMatchSilently();

    QtMatchScreenPort port;
    port.pace = AnimationTimeline::Pace::fastest;
    {
        EngineFixture f(31, 31);
        f.engine.reseedLiveMatch = false;
        f.random.setSeed(3);
        test::GuiDriver gui(30000);
        // The steps are registered first, because playLiveMatch does not return until the screen
        // has closed.
        gui.onForm("detailyf", [&](QWidget* w) {
            ASSERT_NO_FATAL_FAILURE(clickThrough(static_cast<Tdetailyf*>(w), true));
            sendClick(static_cast<Tdetailyf*>(w)->pokrBtn, QPoint(5, 5));
        });
        world().matchCommentary = true;
        port.playLiveMatch(f.engine, nullptr, 0, f.engine.currentMatch);
        EXPECT_EQ(outcomeOf(f.engine), outcomeOf(silent.engine));
        // The engine must not keep a pointer to the screen, which is gone by now.
        EXPECT_EQ(f.engine.view, nullptr);
        EXPECT_TRUE(world().matchCommentary);
    }
    {
        // Gone before kick-off (the program is quitting): the match is still played to its end.
        EngineFixture f(31, 31);
        f.engine.reseedLiveMatch = false;
        f.random.setSeed(3);
        test::GuiDriver gui(30000);
        // Hiding the form ends the modal screen before anyone has kicked off. The port then has to
        // finish the match itself, with the result that seed 3 gives in silence.
        gui.onForm("detailyf", [](QWidget* w) { w->hide(); });
        port.playLiveMatch(f.engine, nullptr, 0, f.engine.currentMatch);
        EXPECT_TRUE(f.engine.matchOver);
        EXPECT_EQ(outcomeOf(f.engine), outcomeOf(silent.engine));
        EXPECT_FALSE(world().matchRunning);
    }
}

// A played second leg: line-ups with grades, events of the home side only (one in the shoot-out).
Tzps playedSecondLeg() {
    Tzps m;
    m.attendance = 12000;
    m.capacity = 15000;
    m.venueName = "Stadion Pod Lipami";
    m.secondLeg = true;
    m.teams[1].teamId = 1;
    m.teams[2].teamId = 2;
    m.teams[1].name = "Sokol Lipovec";
    m.teams[2].name = "FK Dolní Břeh";
    m.teams[1].goals = 2;
    m.teams[2].goals = 1;
    // The totals over both legs differ from this leg's 2:1: home 2 + 0 = 2, away 1 + 2 = 3.
    m.teams[1].firstLegGoals = 0;
    m.teams[2].firstLegGoals = 2;
    // The minute decides the label in the event list: 12 becomes "12.", while 121 stands for the
    // shoot-out and becomes "RP".
    m.teams[1].events = {{12, eventGoal, "Novák"}, {121, eventGoal, "Dvořák"}};
    for (int side = 1; side <= 2; ++side)
        for (int r = 1; r <= 16; ++r) {
            TMatchLineupRow& row = m.sides[size_t(side)].lineup[size_t(r)];
            // The screen shows only the part after the comma, so row 1 of the home side reads
            // "Hrac1_1".
            row.name = "Jan ,Hrac" + std::to_string(side) + "_" + std::to_string(r);
            row.position = r == 1 ? "B" : "Z";
            row.grade = int8_t(r <= 11 ? 7 : 0);
        }
    m.sides[1].shots = 9;
    m.sides[2].ballsWon = 4;
    return m;
}

bool samePicture(const QPixmap& a, const QPixmap& b) {
    // The null check keeps two missing pictures from passing as equal.
    return !a.isNull() && a.toImage() == b.toImage();
}

TEST_F(LiveMatchScreen, TheDetailsOfAPlayedMatch) {
    auto* form = new Tdetailyf(panel.get());
    // Neither live nor an engine is set, so show() fills the whole screen at once and the way out
    // is offered immediately.
    form->match = playedSecondLeg();
    form->show();
    EXPECT_TRUE(form->pokrBtn->isVisible());
    EXPECT_FALSE(form->popisp->isVisible());
    EXPECT_FALSE(form->vykopBtn->isVisible());
    EXPECT_EQ(form->playerGrids[0]->cell(1, 0), "Hrac1_1");
    // Grid row 10 is line-up row 11, the last starter. The next row belongs to the first
    // substitute, whose grade 0 is left blank.
    EXPECT_EQ(form->playerGrids[0]->cell(2, 10), "&ico_znamka_7;");
    EXPECT_EQ(form->playerGrids[1]->cell(2, 11), "") << "a substitute who did not play has no grade";
    EXPECT_EQ(form->playerGrids[0]->colWidth(1), 140);
    EXPECT_EQ(form->eventGrids[0]->cell(0, 0), "12.");
    EXPECT_EQ(form->eventGrids[0]->cell(0, 1), "RP");
    EXPECT_EQ(form->eventGrids[0]->cell(2, 1), "&mic;");
    EXPECT_TRUE(form->eventGrids[0]->isVisible());
    EXPECT_FALSE(form->eventGrids[1]->isVisible()) << "a side without events shows no list";
    // The rows of the statistics have the home value in column 0, the caption in column 1 and the
    // away value in column 2.
    EXPECT_EQ(form->statsGrid->cell(0, 1), "9");
    EXPECT_EQ(form->statsGrid->cell(1, 7), "Vybojované míče");
    EXPECT_EQ(form->statsGrid->cell(2, 7), "4");
    EXPECT_EQ(form->divakul->caption(), "12000 diváků (15000)");
    // The aggregate: this leg's goals and the same team's first-leg goals.
    EXPECT_TRUE(samePicture(form->odvSkore1->picture(), getIcon("odv_skore_2")));
    EXPECT_TRUE(samePicture(form->odvSkore2->picture(), getIcon("odv_skore_3")));
    EXPECT_TRUE(samePicture(form->skore1->picture(), getIcon("skore_2")));
    EXPECT_EQ(form->tym1->caption(), "SOKOL LIPOVEC");
    // The back gesture is "POKRAČOVAT" here.
    EXPECT_TRUE(dispatchBackClick(form));
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->closed());
    delete form;
}

TEST_F(LiveMatchScreen, ADerbyIsRedUntilTheScreenCloses) {
    World& w = world();
    // Indexed by team id: teams 1 and 2 of the played match get the two keys that the derby line
    // names.
    w.teamKeys = {"", "lipovec", "brehy"};
    Tcountry c;
    c.code = "CZE";
    c.derbies.push_back("lipovec,brehy");
    w.countries.push_back(c);
    // The index in the code map must be the country's place in w.countries, here 0 for both, so
    // that the league's country leads to its derby lines.
    w.countryCodeMap.add("CZE");
    w.currentLeague.country = "CZE";
    // The title bar belongs to the main frame, so this test places the screen in its content panel
    // instead of the bare widget.
    TMasterForm frame;
    frame.show();
    // The colour is read before the screen opens, as closing has to bring back exactly this one.
    const uint32_t before = frame.titleBarColor();
    TCup league;
    league.info.id = "l";
    auto* form = new Tdetailyf(frame.contentPanel());
    form->competition = &league;
    form->match = playedSecondLeg();
    form->show();
    EXPECT_TRUE(form->derbyMatch);
    EXPECT_EQ(frame.titleBarColor(), 0x100F7Cu);
    EXPECT_TRUE(form->pokrBtn->redStyle);
    // The red look uses its own set of pictures, with "d_" before the usual name.
    EXPECT_TRUE(samePicture(form->skore1->picture(), getIcon("d_skore_2")));
    EXPECT_EQ(form->statsGrid->rowLineColor, 0x020264u);
    form->pokrBtnClick();
    EXPECT_EQ(frame.titleBarColor(), before);
    delete form;

    league.info.id = "ch";  // only league matches are derbies
    form = new Tdetailyf(frame.contentPanel());
    form->competition = &league;
    form->match = playedSecondLeg();
    form->show();
    EXPECT_FALSE(form->derbyMatch);
    EXPECT_EQ(frame.titleBarColor(), before);
    delete form;
}

TEST(SplitTeamName, WordsThatDoNotFitGoToTheSecondLabel) {
    QWidget owner;
    // Each call makes a new pair, because splitting moves the labels and may shrink a font. Both
    // are 260 wide and start at y = 77 and 107.
    auto labels = [&] {
        auto* a = new TSmoothLabel(&owner);
        auto* b = new TSmoothLabel(&owner);
        a->setGeometry(20, 77, 260, 27);
        b->setGeometry(20, 107, 260, 27);
        a->setFont(makeFont("Tahoma", 25, true));
        b->setFont(makeFont("Tahoma", 25, true));
        return std::pair{a, b};
    };
    auto [a, b] = labels();
    splitTeamName(a, b, "Sokol Lipovec");
    EXPECT_EQ(a->caption(), "SOKOL LIPOVEC");
    EXPECT_TRUE(b->isHidden());
    // A name that fits in one line leaves the first label where it was.
    EXPECT_EQ(a->y(), 77);

    auto [c, d] = labels();
    splitTeamName(c, d, "Tělovýchovná jednota Sokol Horní Lipovec");
    EXPECT_EQ(c->caption(), "TĚLOVÝCHOVNÁ JEDNOTA");
    EXPECT_EQ(d->caption(), "SOKOL HORNÍ LIPOVEC") << "every word after the first that overflows";
    EXPECT_FALSE(d->isHidden());
    // With two lines both labels rise by 15, from 77 to 62 and from 107 to 92, which keeps the 30
    // between them.
    EXPECT_EQ(c->y(), 62);
    EXPECT_EQ(d->y(), 92);

    auto [e, f] = labels();
    splitTeamName(e, f, "Nejdelšíjménoklubukterésenikdynevejdenaprvnířádek");
    EXPECT_TRUE(f->isHidden());
    // There is no space to split at, so the font gets smaller instead. The second label was left
    // alone and still has the original size to compare with.
    EXPECT_LT(pointSizeOf(e->font()), pointSizeOf(f->font())) << "a single long word shrinks its font";
    EXPECT_GE(pointSizeOf(e->font()), kMinFontPoints);
}

}  // namespace
}  // namespace kvr
