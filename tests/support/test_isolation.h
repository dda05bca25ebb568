#pragma once
// Every test starts from the state the test program started in, as under CTest, where each test
// has a process of its own: a listener of both test programs puts the game's process-wide state
// back after each test, so that a program passes whole in any order (--gtest_shuffle). A test that
// installs a port, a clock or a folder need not undo it, and none can lean on what ran before it.
//
// A suite that builds something costly once (SetUpTestSuite) keeps it in its own statics and puts
// it in place in SetUp: the world with replaceWorld, a folder by assignment.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "core/random.h"
#include "match/match_screen_port.h"
#include "season/continue_loop.h"
#include "squad/player_card_model.h"
#include "support/test_user_folder.h"
#include "world/crash_report.h"
#include "world/formatting.h"
#include "world/frame_state.h"
#include "world/game_id.h"
#include "world/io/load_hook.h"
#include "world/io/token_stream.h"
#include "world/program_folders.h"
#include "world/ui_port.h"
#include "world/world_state.h"

namespace kvr::test {

// The game's process-wide state as the program found it, put back on request.
class GameStateReset {
  public:
    GameStateReset() : folders_(programFolders()), seed_(rng().seed()) {}

    void restore() const {
        resetWorld();
        programFolders() = folders_;
        rng().setSeed(seed_);
        setRandomizeSource({});
        setUnixTimeSource({});
        setNewGameIdSource({});
        setCrashReportStateSource({});
        setWorldLoader(nullptr);
        installUiPort(nullptr);
        installMatchScreenPort(nullptr);
        installEndSeason({});
        setFileWriteFaultForTests({});
        traceActivityCodes(nullptr);
        setActivityCode("");
        // The developer panel's switches outside the world.
        showTalentInCard() = false;
        emptyTestUserFolder();
    }

  private:
    ProgramFolders folders_;
    uint32_t seed_;
};

// A world a suite builds once (in SetUpTestSuite) and lends to each of its tests, since every test
// ends with a fresh one: keep() takes the world built in world() and the generator's seed, lend()
// puts both in place (SetUp), takeBack() keeps the world again (TearDown), release() frees it
// (TearDownTestSuite).
class SuiteWorld {
  public:
    void keep() {
        kept_ = replaceWorld(nullptr);
        seed_ = rng().seed();
    }
    void lend() {
        replaceWorld(std::move(kept_));
        rng().setSeed(seed_);
    }
    void takeBack() { kept_ = replaceWorld(nullptr); }
    void release() { kept_.reset(); }

  private:
    std::unique_ptr<World> kept_;
    uint32_t seed_ = 0;
};

// Puts the game's state back after every test (the logic tests' listener; the GUI tests' one does
// this and more).
class GameIsolation : public ::testing::EmptyTestEventListener {
  public:
    void OnTestEnd(const ::testing::TestInfo&) override { state_.restore(); }

  private:
    GameStateReset state_;
};

}  // namespace kvr::test
