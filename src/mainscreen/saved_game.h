#pragma once
// The saved game: the whole running game in one token-stream file (".svc"), and the way back in.
// A save builds the file in memory and replaces the old one only when it is complete. A load reads
// into a fresh world, checks every reference, rebuilds what is derived, and only then takes the
// place of the running world: a damaged or foreign file is refused with one message naming the
// file, the part of it and the byte, and the game in memory stays as it was.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "world/io/token_stream.h"

namespace kvr {

struct World;

inline constexpr int32_t kSavedGameVersion = 10003;
inline constexpr int32_t kOldestSavedGameVersion = 10001;
// The first version whose developer's team switch re-bases the running season's record on the new
// team; an older file saved after such a switch holds the season of the team it began with.
inline constexpr int32_t kFirstRebasedSwitchVersion = 10003;
inline constexpr int kSavedGameSections = 25;
inline constexpr size_t kLoadLogRows = 127;

// Why a file of an older format is refused, the clause after "nelze nahrát, protože".
inline constexpr const char* kOldSaveMessage = "byla uložena ve starší verzi KVR a není kompatibilní";
inline constexpr const char* kSaveErrorPrefix = "Chyba pri ukladani hry: ";
// The title of the boxes of a failed save and of a refused load.
inline constexpr const char* kSaveErrorTitle = "Uložit hru";
inline constexpr const char* kLoadErrorTitle = "Nahrát hru";

// --- The file ---

// A section as a refusal names it: "části 22 (soutěže)".
std::string savedGamePartText(int section);

// Where each section of a written file begins (entry 0 the header, 26 the end).
using SavedGameLayout = std::array<size_t, kSavedGameSections + 2>;

// Writes sections 1 to 25. Raises kvr::Error when a value cannot be written (a text the stream
// cannot carry, a list too long for its count). `progress` gets whole percents.
void writeSavedGame(World& w, TokenWriter& out, const std::function<void(int)>& progress = {},
                    SavedGameLayout* layout = nullptr);

// Reads a whole saved game into `target`, a fresh world holding only the program-level fields,
// keeping the derived tables current and checking every reference; trailing bytes are an error.
// A refusal raises kvr::Error with the sentence up to what became of the game (readSavedGameWorld
// and loadSavedGame end it: "nic nebylo nahráno" where no game runs, else "hra pokračuje beze změny").
void readSavedGame(TokenReader& in, World& target, const std::function<void(int)>& progress = {});

// A reference of a loaded world outside its table, with the section that holds it; or a whole file
// of an older version that this one cannot play on (its text the clause after "nelze nahrát, protože").
struct SavedGameProblem {
    int section = 0;
    std::string text;
    bool named = false;   // the text begins with a name, kept as written inside the sentence
    bool damaged = true;  // false: the file is whole, but of an older version
};
// `version` is the file's format version: what an older version wrote is told apart from damage.
std::optional<SavedGameProblem> findSavedGameProblem(const World& w, int32_t version = kSavedGameVersion);

// What a load rebuilds after reading: the season's load-log row, the match-income rates, the home
// country's club names, crests, kits, flags and the competitions' crests; the game is in progress
// and the next round autosave is skipped.
void rebuildAfterLoad(World& w);

// The fields that belong to the program rather than to a game (data set, folders, finished
// scenarios, the empty icon, developer switches), copied into a fresh world before a load.
void carryProgramFields(const World& from, World& to);

// The whole load short of taking the running world's place. Raises kvr::Error with the message a
// user sees.
std::unique_ptr<World> readSavedGameWorld(std::string bytes, const std::string& sourceName,
                                          const World& running,
                                          const std::function<void(int)>& progress = {});

// --- Saving and loading the running game ---

// Writes the game to `path` through the wait screen; a failure is shown as a message box
// ("Chyba pri ukladani hry: ...") and leaves any old file untouched. A save asked for while one runs
// does nothing. Returns whether the file was written.
bool saveGame(World& w, const std::filesystem::path& path);
// The text of that box: the reason (a sentence of its own), whether an earlier save in that file
// is still there, and that the game goes on.
std::string saveErrorText(const std::string& reason, bool earlierFileKept);
bool saveGame(const std::string& path);
// The box of a save written in full that could not take its file's place (errno `code`).
void showSaveNotPlaced(const std::string& path, int code);

// Replaces the running game with the one in the file and shows the main game screen; a file that
// cannot be loaded is refused with a message box and the running game stays. Returns success.
bool loadSavedGame(const std::string& path);

}  // namespace kvr
