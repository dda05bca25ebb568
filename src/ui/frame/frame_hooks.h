#pragma once
// What the frame asks of screens built elsewhere (quick save and load, the main screen's search
// box). Each hook is optional: an empty one answers false or does nothing. The run flags
// themselves are read from the world state.
#include <functional>
#include <string>

namespace kvr {

struct FrameHooks {
    // The main game screen's search box is busy: no quick save now.
    std::function<bool()> searchKeyBusy;
    // Each returns whether it succeeded (a failure has been shown to the user).
    std::function<bool(const std::string& path)> saveGame;
    std::function<bool(const std::string& path)> loadSavedGame;
};

FrameHooks& frameHooks();

// Run flags of the world state as the frame uses them.
bool frameBusy();  // a match, the new-game set-up or a save is running

inline bool hookSays(const std::function<bool()>& f) {
    return f && f();
}

}  // namespace kvr
