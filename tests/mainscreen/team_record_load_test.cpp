// The load holds every team it reads, the stored clubs and the user's league, to the one check of a
// team record; values it refuses are written by a game changed by hand.
#include <gtest/gtest.h>

#include <functional>

#include "mainscreen/saved_game.h"
#include "season/new_game.h"
#include "season/season_fixtures.h"
#include "support/error_text.h"
#include "world/program_folders.h"
#include "world/scripted_ui_port.h"
#include "world/team_store.h"

namespace kvr {
namespace {

// Saves a running game with one team field out of bounds and expects the load to refuse it with a
// message naming the value. The cases change either a team in the store or one in a league slot,
// so both paths into the load are covered. The changed team is put back after each save, and a
// last save without changes must load.
TEST(TeamRecordAtTheLoad, ATeamTheCheckRefusesIsRefused) {
    test::FixedClock clock;
    ScopedScriptedPort port;
    const ProgramFolders saved = programFolders();
    programFolders().programFolder = test::sampleWorld().string() + "/";
    test::loadWorld();
    World& w = world();
    setUpWorld(w, w.leagues.at(1).clubs.at(3).key.str(), test::newGameOptions());
    // Both are references into the live world, so a case's change reaches the next save directly.
    Ttym& stored = w.teamStore.at(w.leagues.at(2).clubs.at(1).key.str())->editTeam();
    Ttym& slot = w.leagueTeams[2];
    struct Case {
        const char* name;
        std::function<void()> change;
        std::string message;
    };
    const Case cases[] = {
        {"storedLevel", [&] { stored.level = 100; },
         "tým " + stored.name.str() + " má úroveň 100 mimo 0..99"},
        {"slotLevel", [&] { slot.level = -5; }, "má úroveň -5 mimo 0..99"},
        {"slotPitch", [&] { slot.pitch = 11; }, "má kvalitu trávníku 11 mimo 0..10"},
        {"storedNationality", [&] { stored.players[1].nation = "QQQ"; }, "má národnost 'QQQ'"},
        {"slotCapacity", [&] { slot.capacity = 2'000'000; }, "má kapacitu 2,000,000 mimo 0..1,000,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ttym keptStored = stored, keptSlot = slot;
        c.change();
        TokenWriter out;
        writeSavedGame(w, out);
        // The bad value is already in the saved bytes; restoring before the load keeps it out of
        // the next case.
        stored = keptStored;
        slot = keptSlot;
        const std::string error = test::errorText([&] { readSavedGameWorld(out.bytes(), "tym.svc", w); });
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    TokenWriter out;
    writeSavedGame(w, out);
    // An unchanged game loads, which ties the refusals above to the changed fields.
    EXPECT_EQ(test::errorText([&] { readSavedGameWorld(out.bytes(), "tym.svc", w); }), "(no error)");
    programFolders() = saved;
    resetWorld();
}

}  // namespace
}  // namespace kvr
