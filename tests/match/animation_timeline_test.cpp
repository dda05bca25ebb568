// The live match's timeline on a hand-driven clock: how long a flight lasts whatever the drawing
// costs, holds, the order of updates, the carried-over lateness and the fastest pace.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/animation_timeline.h"

namespace kvr {
namespace {

struct Player {
    int64_t now = 1000;
    AnimationTimeline timeline{[this] { return now; }};
    std::vector<std::string> log;
    int advances = 0;

    // Plays until drained, letting the clock run to each due time; answers the time it took.
    int64_t play() {
        const int64_t start = now;
        for (int guard = 0; guard < 100000; ++guard) {
            ++advances;
            const int wait = timeline.advance();
            if (wait < 0) break;
            now += wait;
        }
        return now - start;
    }
    // A run whose every frame costs `drawMs` of the clock to draw.
    void flight(const std::string& name, int frames, int drawMs) {
        timeline.frames(frames, [this, name, drawMs](int k) {
            log.push_back(name + std::to_string(k));
            now += drawMs;
        });
    }
    void update(const std::string& name) {
        timeline.update([this, name] { log.push_back(name + "@" + std::to_string(now)); });
    }
};

TEST(AnimationTimeline, AFlightLastsItsFramesWhateverTheDrawingCosts) {
    struct Case {
        int frames, drawMs;
        int shown;  // frames that make it to the screen
    };
    // Fast and slow drawing show every frame; very slow drawing skips frames to keep the time.
    const Case cases[] = {{10, 2, 10}, {10, 15, 10}, {10, 50, 4}, {30, 95, 7}, {1, 50, 1}};
    for (const Case& c : cases) {
        Player p;
        p.flight("f", c.frames, c.drawMs);
        const int64_t took = p.play();
        const std::string label = std::to_string(c.frames) + " frames drawn in " + std::to_string(c.drawMs);
        EXPECT_GE(took, c.frames * AnimationTimeline::kFrameMs) << label;
        EXPECT_LE(took, c.frames * AnimationTimeline::kFrameMs + c.drawMs) << label;
        EXPECT_EQ(int(p.log.size()), c.shown) << label;
        EXPECT_EQ(p.log.back(), fmt::format("f{}", c.frames)) << label << ": the last frame always shows";
        EXPECT_EQ(p.timeline.framesShown() + p.timeline.framesSkipped(), c.frames) << label;
        EXPECT_TRUE(p.timeline.drained());
    }
}

TEST(AnimationTimeline, UpdatesAndHoldsKeepTheCallOrder) {
    Player p;
    p.update("minute");  // nothing queued: at once
    EXPECT_EQ(p.log, (std::vector<std::string>{"minute@1000"}));
    p.flight("a", 3, 1);
    p.update("score");
    p.timeline.hold(500);
    p.update("info");
    p.flight("b", 2, 1);
    EXPECT_FALSE(p.timeline.drained());
    EXPECT_EQ(p.log.size(), 1u) << "nothing queued shows before it is played";
    EXPECT_EQ(p.play(), 3 * 20 + 500 + 2 * 20);
    EXPECT_EQ(p.log, (std::vector<std::string>{"minute@1000", "a1", "a2", "a3", "score@1060", "info@1560",
                                               "b1", "b2"}));
    // Drained again: an update runs at once, and a new flight starts from now, however long the
    // timeline was idle.
    p.now += 10000;
    p.flight("c", 4, 1);
    EXPECT_EQ(p.play(), 4 * 20);
    EXPECT_EQ(p.timeline.framesSkipped(), 0);
}

TEST(AnimationTimeline, LatenessIsMadeUpByWhatFollows) {
    Player p;
    p.flight("slow", 4, 70);  // 80 ms of frames, each drawn in 70
    p.timeline.hold(100);
    p.flight("fast", 10, 1);
    const int64_t took = p.play();
    // The schedule is 80 + 100 + 200 ms; the slow flight's lateness is taken from the hold.
    EXPECT_EQ(took, 380);
    EXPECT_EQ(p.timeline.framesSkipped(), 2);
}

TEST(AnimationTimeline, TheFastestPaceShowsEveryFrameOnePerAdvanceAndHoldsNothing) {
    Player p;
    p.timeline.setPace(AnimationTimeline::Pace::fastest);
    p.flight("a", 5, 0);
    p.timeline.hold(1500);
    p.update("caption");
    p.flight("b", 3, 0);
    int frames = 0;
    for (int guard = 0; guard < 100; ++guard) {
        const size_t before = p.log.size();
        const int wait = p.timeline.advance();
        if (wait < 0) break;
        EXPECT_EQ(wait, 0);
        int shown = 0;
        for (size_t i = before; i < p.log.size(); ++i) shown += p.log[i].find('@') == std::string::npos;
        EXPECT_EQ(shown, 1) << "one frame per turn of the event loop";
        frames += shown;
    }
    EXPECT_EQ(frames, 8);
    EXPECT_EQ(p.now, 1000) << "no time asked for";
    EXPECT_EQ(p.timeline.framesSkipped(), 0);
}

TEST(AnimationTimeline, AnUpdateQueuedWhilePlayingWaitsItsTurnAndClearDropsAll) {
    Player p;
    p.timeline.frames(2, [&](int k) {
        p.log.push_back(fmt::format("f{}", k));
        if (k == 1) p.update("fromFrame");
    });
    p.update("after");
    p.play();
    EXPECT_EQ(p.log, (std::vector<std::string>{"f1", "f2", "after@1040", "fromFrame@1040"}));

    p.flight("x", 3, 1);
    p.update("never");
    p.timeline.clear();
    EXPECT_TRUE(p.timeline.drained());
    EXPECT_EQ(p.timeline.advance(), -1);
}

}  // namespace
}  // namespace kvr
