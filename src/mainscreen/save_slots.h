#pragma once
// Where saves go: the four fixed files under the user folder's "savegames", and the autosaves the
// main game screen and the season end ask for.
#include <filesystem>
#include <string>

namespace kvr {

struct World;

inline constexpr const char* kSavegamesFolder = "savegames";
inline constexpr const char* kQuickSaveFile = "quicksave.svc";
inline constexpr const char* kRoundAutosaveFile = "autosave_kolo.svc";
inline constexpr const char* kSeasonEndAutosaveFile = "autosave_konec_sezony.svc";
inline constexpr const char* kSeasonStartAutosaveFile = "autosave_zacatek_sezony.svc";

// userFolder + "savegames/" (created when missing) and a file in it.
std::filesystem::path savegamesFolder(const World& w);
std::filesystem::path savegamePath(const World& w, const std::string& fileName);

// After the main screen's refresh that follows a continue: the round autosave when it is switched
// on and the game is past its first day, unless a load has just happened. Returns whether it saved.
bool autosaveAfterRefresh(World& w);
// At the start of the season end, before anything changes; a batch simulation keeps one file per
// season ("autosave_konec_sezony" + seasonIndex + ".svc").
bool autosaveAtSeasonEnd(World& w);
// At the end of the season end, once the new season is set up.
bool autosaveAtSeasonStart(World& w);

}  // namespace kvr
