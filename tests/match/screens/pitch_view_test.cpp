// The animated pitch on its own timeline: the corner side a parried shot decides at once, corners
// with empty places, a derby's captions, the frames of a flight.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <memory>
#include <set>

#include "match/match_engine.h"
#include "match/match_fixtures.h"
#include "match/pitch_search.h"
#include "match/screens/pitch_view.h"
#include "support/sample_world.h"
#include "ui/controls/fonts.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/smooth_text.h"
#include "ui/pictures/picture_cache.h"
#include "world/world_state.h"

namespace kvr {
namespace {

struct PitchView : ::testing::Test {
    std::unique_ptr<QWidget> panel;
    AnimationTimeline timeline{[] { return int64_t(0); }};
    Random cosmetic{11};
    SideGrids grid{};
    Ttym home = test::letteredTeam("BOOOOZZZZUU", 1), away = test::letteredTeam("BOOOZZZZZUU", 2);

    static void SetUpTestSuite() { ASSERT_EQ(loadProgramPictures(test::sampleWorld()), ""); }
    void SetUp() override {
        resetWorld();
        panel = std::make_unique<QWidget>();
        timeline.setPace(AnimationTimeline::Pace::fastest);
        grid[1] = formationGridOf(home);
        grid[2] = formationGridOf(away);
    }
    TImage* image = nullptr;  // the pitch picture as shown
    std::unique_ptr<THriste> pitch(bool derby = false) {
        image = new TImage(panel.get());
        auto* events = new TImage(panel.get());
        return std::make_unique<THriste>(home, away, image, events, timeline, cosmetic, derby);
    }
    int64_t play() {
        const int64_t before = timeline.framesShown();
        while (timeline.advance() >= 0) {
        }
        return timeline.framesShown() - before;
    }
};

TEST_F(PitchView, AParriedShotDecidesItsCornerAtOnce) {
    auto p = pitch();
    p->preparePitch(1);
    std::set<int> fromCentre;
    for (int i = 0; i < 40; ++i) {
        fromCentre.insert(p->animateShot(grid, 1, false, -2, 4, 1, 4));
        EXPECT_EQ(p->animateShot(grid, 1, false, -2, 4, 1, 2), 0);
        EXPECT_EQ(p->animateShot(grid, 1, false, -2, 4, 1, 6), 1);
        EXPECT_EQ(p->animateShot(grid, 1, false, 0, 4, 1, 4), kNoCornerSide);
    }
    EXPECT_EQ(fromCentre, (std::set<int>{0, 1}));
    EXPECT_EQ(timeline.framesShown(), 0) << "nothing is drawn before its turn";
    EXPECT_GT(play(), 0);
}

TEST_F(PitchView, FlightsLastTheirStepsAndTheShownFrameFollows) {
    auto p = pitch();
    p->preparePitch(2);
    p->showAttackStart(grid, 4, 3, true, 2);
    EXPECT_TRUE(p->attackShown());
    EXPECT_EQ(play(), 1);
    // A pass from column 4 to column 3 of the midfield: the flight's steps, then the receiver.
    const PitchPoint from = ballPoint(grid[2], 2, 4, 3, 2), to = ballPoint(grid[2], 2, 3, 3, 2);
    p->animatePass(grid, 2, 3, 3, 3, 4);
    EXPECT_EQ(play(), int64_t(straightPath(from, to, false).size()) + 1);
    EXPECT_EQ(p->frame().size(), QSize(kPitchWidth, kPitchHeight));
    p->clearAttackShown();
    EXPECT_FALSE(p->attackShown());
    // A run takes 30 steps.
    p->animateRun(grid, 2, 0, true, 1, 4, 3, 4);
    EXPECT_EQ(play(), kRunSteps);
}

TEST_F(PitchView, ACornerWithEmptyPlacesFliesStraightToItsEnd) {
    auto p = pitch();
    p->preparePitch(1);
    const std::array<int, 5> defenders{2, 3, 0, 0, 0}, attackers{10, 0, 11, 0, 0};
    const CornerLayout l = cornerLayout(1, 1, getIcon("match_roh").width(), getIcon("match_roh").height());
    // A header by the empty place 1: from the spot straight on to the goalkeeper, one flight.
    p->animateCorner(1, 1, defenders, attackers, 1, 3, 7);
    const CornerFlight f = cornerFlight(l, 1, 1, 1, 3);
    EXPECT_EQ(play(), 2 + int64_t(arcPath(l.spot, f.secondTo, false, true).size()));
    // Taken by a filled place: two flights.
    p->animateCorner(1, 1, defenders, attackers, 0, 3, 7);
    const CornerFlight g = cornerFlight(l, 1, 1, 0, 3);
    EXPECT_EQ(play(), 2 + int64_t(arcPath(l.spot, g.first, false, true).size() +
                                  straightPath(g.first, g.secondTo, true).size()));
    // Slots that are no outfield starters are left out; a corner side the engine did not give
    // counts as the upper one.
    p->animateCorner(2, kNoCornerSide, {40, -3, 12, 99, 1}, attackers, 4, 0, 7);
    EXPECT_GT(play(), 2);
}

TEST_F(PitchView, CaptionsOfADerbyAreRed) {
    for (bool derby : {false, true}) {
        auto p = pitch(derby);
        p->preparePitch(2);
        p->showEventCaption("gol", "Novák", false, "HOM");
        play();
        // The caption stays on view until the next frame; the frame kept under it is restored.
        const QImage shown = image->picture().toImage();
        const QString text = QString::fromUtf8("Novák (HOM)");
        const CaptionLayout l = largeCaptionLayout(smoothTextWidth(tahoma(-21), text), 44, 44);
        const QColor c = shown.pixelColor(l.boxBottomRight.x - 3, l.boxBottomRight.y - 3);
        EXPECT_EQ(c, derby ? QColor(0x7C, 0x0F, 0x10) : QColor(0x00, 0x38, 0x71));
        EXPECT_NE(p->frame().pixelColor(l.boxBottomRight.x - 3, l.boxBottomRight.y - 3), c);
    }
}

}  // namespace
}  // namespace kvr
