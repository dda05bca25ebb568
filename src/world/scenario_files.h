#pragma once
// A scenario folder is outside input: a player downloads it and drops it below the scenario root.
// Its files are read only through the project's reader (regular files, a size limit by kind), and
// nothing in it may lead out of the scenario root.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/error.h"

namespace kvr {

// A refusal of a scenario's file in the player's words: "Scénář <folder>, soubor <file>, <part>:
// <problem>" (without the part when it is empty). The file is named inside the scenario's folder,
// never by the machine's path.
class ScenarioFileError : public Error {
  public:
    ScenarioFileError(const std::string& folder, std::string file, std::string part, std::string problem);
    std::string folder;  // as a message can show it
    std::string file;
    std::string part;
    std::string problem;
};

// Size limits by kind: list files (the scenario's own texts, name lists, levels, regional teams),
// team files and pictures. Real files are a few kilobytes.
inline constexpr size_t kScenarioListFileLimit = size_t(1) << 20;
inline constexpr size_t kScenarioTeamFileLimit = size_t(256) << 10;
inline constexpr size_t kScenarioPictureFileLimit = size_t(8) << 20;
// Files a scenario folder may hold at all (its pictures included).
inline constexpr size_t kMaxScenarioFiles = 10'000;
// All the pictures of a scenario folder together. The sample world's whole graphics folder (crests,
// shirts and flags in every size, stadiums, icons) is about 21 MB and its every club's crest and shirt
// at list size about 1 MB, so a scenario may replace every picture of such a world three times over;
// a folder of hundreds of large pictures is refused at the start.
inline constexpr uintmax_t kScenarioPicturesLimit = uintmax_t(64) << 20;

// The limit of a scenario file the game reads, by its extension (".kvr", ".tym", a picture);
// nothing for a file the game never reads.
std::optional<size_t> scenarioFileLimit(const std::filesystem::path& file);
// A picture by its extension (".png", ".jpg", ...).
bool isScenarioPicture(const std::filesystem::path& file);

// root/folder. Raises kvr::Error "Neplatný název složky scénáře" for a name that is not one plain
// folder name, and one naming the folder when it is a link that leads out of the root.
std::filesystem::path scenarioFolderPath(const std::filesystem::path& root, const std::string& folder);

// The decoder's reading of a picture's header: what is wrong with the bytes of a file of this
// extension (".png", ".jpg", ...) in the player's words, empty when they begin a picture of its kind
// that the game can show. The front end installs it at start-up; a start without one (headless, where
// no picture is ever decoded) takes the pictures' bytes as they are.
using PictureHeaderCheck = std::string (*)(const std::string& bytes, const std::string& extension);
void installPictureHeaderCheck(PictureHeaderCheck check);

// Walks the scenario's folder, links inside the root followed, and raises kvr::Error naming the
// folder and the file for the first file that is neither a regular file nor a folder (a FIFO, a
// device, a socket), a link that leads out of the scenario root, a file over the limit of its kind,
// the picture that takes all pictures past kScenarioPicturesLimit (a file counted by every name that
// leads to it), a picture the installed header check faults, or more than kMaxScenarioFiles files.
void checkScenarioFiles(const std::filesystem::path& root, const std::string& folder);

// The running scenario's copy of a file the game otherwise takes from the world (root/folder/
// relative): when it is a regular file that resolves inside the scenario root; nothing otherwise, and
// the world's own file is read.
std::optional<std::filesystem::path> scenarioCopyPath(const std::filesystem::path& root,
                                                      const std::string& folder,
                                                      const std::filesystem::path& relative);

// A file of a scenario read whole through the project's reader with its kind's limit; raises
// ScenarioFileError when it is missing, not a regular file, too large or outside the scenario root.
std::string readScenarioFile(const std::filesystem::path& root, const std::filesystem::path& file);

// Reads a file the running scenario brings in place of the world's own (root/folder/relative) with
// `read`; any fault of it, a list file's part included, raises ScenarioFileError naming the folder,
// the file and the part.
template <class F>
decltype(auto) readScenarioCopy(const std::string& folder, const std::filesystem::path& relative, F&& read);

// The problem of a failed read of a scenario's file in words without the file's path.
std::string scenarioReadProblem(const std::exception& e);
[[noreturn]] void raiseScenarioReadError(const std::string& folder, const std::filesystem::path& relative,
                                         const std::exception& e);

template <class F>
decltype(auto) readScenarioCopy(const std::string& folder, const std::filesystem::path& relative, F&& read) {
    try {
        return read();
    } catch (const std::exception& e) {
        raiseScenarioReadError(folder, relative, e);
    }
}

}  // namespace kvr
