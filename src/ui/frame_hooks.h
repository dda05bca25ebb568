#pragma once
// What the frame asks of the game and of screens built elsewhere (run flags, quick save and load).
// Each hook is optional: an empty one answers false or does nothing.
#include <functional>
#include <string>

namespace kvr {

struct FrameHooks {
    // A match, the new-game set-up or a save is running: window actions and closing refuse.
    std::function<bool()> busy;
    // A game is in progress: closing the frame asks first.
    std::function<bool()> gameInProgress;
    // A batch simulation runs: Esc stops it and left clicks are swallowed.
    std::function<bool()> simulationMode;
    std::function<void()> stopSimulation;
    // The continue loop or the main screen's search box is busy: no quick save now.
    std::function<bool()> quickSaveBlocked;
    std::function<void(const std::string& path)> saveGame;
    std::function<void(const std::string& path)> loadSavedGame;
};

FrameHooks& frameHooks();

inline bool hookSays(const std::function<bool()>& f) { return f && f(); }

}  // namespace kvr
