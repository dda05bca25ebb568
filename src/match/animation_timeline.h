#pragma once
// The order and the pace in which a live match reaches the screen. The engine's calls return at
// once; the screen copies each into this timeline as a screen update, a run of animation frames
// or a hold, and plays it from its own timer. Updates take no time, a frame lasts kFrameMs and a
// hold its length. Playing keeps to the schedule: a frame that is late is skipped, not stretched
// (the last frame of a run is always shown), and what runs late is made up by what follows, so
// slow drawing does not slow an attack down. The clock is injected, so tests drive it by hand.
#include <cstdint>
#include <deque>
#include <functional>

namespace kvr {

class AnimationTimeline {
  public:
    static constexpr int kFrameMs = 20;
    // Milliseconds of a monotonic clock.
    using Clock = std::function<int64_t()>;
    // normal: frames every kFrameMs, holds as long as asked. fastest: every frame is shown, one per
    // advance, and holds take no time (tests, benchmarks, screenshots).
    enum class Pace { normal, fastest };

    explicit AnimationTimeline(Clock clock);

    void setPace(Pace pace) { pace_ = pace; }
    Pace pace() const { return pace_; }

    // A screen update, run in order with everything else; at once when nothing is queued.
    void update(std::function<void()> action);
    // count frames (none when count < 1); compose(k) draws and shows frame k, 1..count.
    void frames(int count, std::function<void(int frame)> compose);
    // A pause of ms milliseconds (none when ms < 1).
    void hold(int ms);

    // Nothing is queued or playing.
    bool drained() const { return queue_.empty(); }
    // Runs what is due: updates, and at most one frame. Answers the milliseconds until the next
    // thing is due (0: at once), or -1 once drained.
    int advance();
    // Forgets everything queued (the screen closes).
    void clear();

    int64_t framesShown() const { return framesShown_; }
    int64_t framesSkipped() const { return framesSkipped_; }

  private:
    enum class Kind { update, frames, hold };
    struct Item {
        Kind kind = Kind::update;
        std::function<void()> action;
        std::function<void(int)> compose;
        int count = 0;  // frames, or the hold's milliseconds
        int shown = 0;  // the last frame shown
    };

    void push(Item item);

    Clock clock_;
    Pace pace_ = Pace::normal;
    std::deque<Item> queue_;
    int64_t cursor_ = 0;  // when the item at the front is due to start
    bool running_ = false;
    int64_t lastDrawMs_ = 0;  // what the last frame took to draw
    int64_t framesShown_ = 0;
    int64_t framesSkipped_ = 0;
};

}  // namespace kvr
