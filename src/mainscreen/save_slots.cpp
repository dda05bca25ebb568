/*
 * Builds the paths of save files and decides for each autosave whether it is due before handing
 * the world to saveGame.
 */
#include "mainscreen/save_slots.h"

#include <system_error>

#include "mainscreen/saved_game.h"
#include "world/world_state.h"

namespace fs = std::filesystem;

namespace kvr {

fs::path savegamesFolder(const World& w) {
    const fs::path folder = fs::path(w.userFolder.str()) / kSavegamesFolder;
    std::error_code ignored;
    fs::create_directories(folder, ignored);  // a failure shows when the file is written
    return folder;
}

fs::path savegamePath(const World& w, const std::string& fileName) {
    return savegamesFolder(w) / fileName;
}

bool autosaveAfterRefresh(World& w) {
    // Worked out before the flag is cleared below. The flag is cleared even when no save was due,
    // so it holds back one refresh at most.
    const bool due = !w.skipNextAutosave && w.autosaveEachRound && w.dayIndex > 0;
    w.skipNextAutosave = false;
    return due && saveGame(w, savegamePath(w, kRoundAutosaveFile));
}

bool autosaveAtSeasonEnd(World& w) {
    if (!w.autosaveSeasonEnd) return false;
    // In simulation seasonIndex 3 gives "autosave_konec_sezony3.svc"; otherwise the same file name
    // is used each season.
    const std::string name = w.simulationMode
                                 ? "autosave_konec_sezony" + std::to_string(w.seasonIndex) + ".svc"
                                 : std::string(kSeasonEndAutosaveFile);
    return saveGame(w, savegamePath(w, name));
}

bool autosaveAtSeasonStart(World& w) {
    return w.autosaveSeasonStart && saveGame(w, savegamePath(w, kSeasonStartAutosaveFile));
}

}  // namespace kvr
