/*
 * Plays queued screen work against an injected clock. Updates, frame runs and holds enter one
 * queue through push, and advance works on its front item, moving cursor_ on by planned lengths
 * and not by the time drawing took. The caller is expected to call advance again after the wait it
 * returns. Callbacks may queue more work while they run, and running_ keeps a nested advance from
 * starting.
 */
#include "match/animation_timeline.h"

#include <algorithm>
#include <utility>

namespace kvr {

AnimationTimeline::AnimationTimeline(Clock clock) : clock_(std::move(clock)) {}

void AnimationTimeline::push(Item item) {
    // The schedule starts when the first thing is queued into an idle timeline.
    if (queue_.empty()) cursor_ = clock_();
    queue_.push_back(std::move(item));
}

void AnimationTimeline::update(std::function<void()> action) {
    if (!action) return;
    // During a callback the queue may already be empty. Testing running_ as well queues the new
    // update, so it runs after the current one and not inside it.
    if (queue_.empty() && !running_) {
        action();
        return;
    }
    Item item;
    item.kind = Kind::update;
    item.action = std::move(action);
    push(std::move(item));
}

void AnimationTimeline::frames(int count, std::function<void(int)> compose) {
    if (count < 1 || !compose) return;
    Item item;
    item.kind = Kind::frames;
    item.compose = std::move(compose);
    item.count = count;
    push(std::move(item));
}

void AnimationTimeline::hold(int ms) {
    if (ms < 1) return;
    Item item;
    item.kind = Kind::hold;
    item.count = ms;
    push(std::move(item));
}

void AnimationTimeline::clear() {
    queue_.clear();
}

int AnimationTimeline::advance() {
    if (running_) return 0;  // an update asked for it: the outer call goes on
    running_ = true;
    // The destructor clears the flag on each way out, including an exception from a callback;
    // otherwise later calls would return 0 without playing anything.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{running_};
    const bool fastest = pace_ == Pace::fastest;
    const int64_t now = clock_();
    auto wait = [&](int64_t due) { return int(std::clamp<int64_t>(due - clock_(), 0, 1 << 30)); };
    while (!queue_.empty()) {
        Item& item = queue_.front();
        if (!fastest && now < cursor_) return wait(cursor_);
        switch (item.kind) {
            case Kind::update: {
                // The action is moved out and its item removed first, because the action may call
                // clear, which would destroy the item under it.
                std::function<void()> action = std::move(item.action);
                queue_.pop_front();
                action();
                break;
            }
            case Kind::hold:
                if (!fastest) {
                    const int64_t end = cursor_ + item.count;
                    if (now < end) return wait(end);
                    cursor_ = end;
                } else {
                    cursor_ = now;
                }
                queue_.pop_front();
                break;
            case Kind::frames: {
                const int64_t end = cursor_ + int64_t(kFrameMs) * item.count;
                // At 45 ms into a run, 45 / 20 + 1 makes frame 3 due. If frame 1 was the last one
                // shown, frame 2 counts as skipped.
                int due = fastest ? item.shown + 1 : int((now - cursor_) / kFrameMs) + 1;
                // Drawing one more frame would run into the last one's time: the last one it is.
                if (!fastest && now + lastDrawMs_ >= end - kFrameMs) due = item.count;
                if (due <= item.shown) return wait(cursor_ + int64_t(kFrameMs) * due);
                framesSkipped_ += due - item.shown - 1;
                item.shown = due;
                // The composer may queue more: keep what is needed of the item before it runs.
                const int count = item.count;
                std::function<void(int)> compose = item.compose;
                const int64_t drawStart = clock_();
                compose(due);
                lastDrawMs_ = clock_() - drawStart;
                ++framesShown_;
                if (due >= count) {
                    queue_.pop_front();
                    cursor_ = fastest ? clock_() : end;
                    return fastest ? 0 : wait(end);
                }
                return fastest ? 0 : wait(cursor_ + int64_t(kFrameMs) * due);
            }
        }
    }
    return -1;
}

}  // namespace kvr
