#pragma once
// A press is all or nothing: continue, the developer's batch simulation and his season transition
// either complete, or whatever raised inside them leaves the world, the game's generator and every
// file as they were before the press, and the user reads one sentence saying so.
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/error.h"
#include "world/world_state.h"

namespace kvr {

// What the press was doing, for the sentence the user reads.
enum class PressKind { days, seasonEnd, simulation, teamSwitch };

std::string undonePressText(PressKind kind);

// Raised by a press that was undone: what() is the sentence the user reads, cause() the error
// behind it, for the report and the developer's log.
class UndonePress : public Error {
  public:
    UndonePress(const std::string& text, std::string cause) : Error(text), cause_(std::move(cause)) {}
    const std::string& cause() const { return cause_; }

  private:
    std::string cause_;
};

// Runs the step as one press. A copy of the world and the generator's seed are taken first and the
// files the step writes are staged (world/io/staged_files.h). When it completes the files take their
// places (one that cannot is reported as a failed save); when anything raises, the copy takes the
// world's place (the same object: what holds a reference to it stays right), the seed comes back,
// the staged files go, and UndonePress is raised. A step run inside another press just runs: the
// outer press undoes it with its own.
void runPress(World& w, PressKind kind, const std::function<void()>& step);

// Whether a press is running now.
bool pressInProgress();
// An error raised in an event handler while a press runs (the watched live match's timer, a screen
// or box the press shows) belongs to the press, not to the crash box: the handler hands it here, the
// nested loops end, and the press is undone as if the step had raised it. The first one is kept.
void keepPressError(std::exception_ptr error);
// Raises the kept error, forgetting it; nothing when there is none. Called where a nested loop of the
// press returns, so that the press goes no further.
void raiseKeptPressError();

// The same, handing back what the step returns.
template <typename Step>
std::invoke_result_t<Step&> runAllOrNothing(World& w, PressKind kind, Step&& step) {
    using Result = std::invoke_result_t<Step&>;
    if constexpr (std::is_void_v<Result>) {
        runPress(w, kind, step);
    } else {
        std::optional<Result> result;
        runPress(w, kind, [&] { result.emplace(step()); });
        return std::move(*result);
    }
}

}  // namespace kvr
