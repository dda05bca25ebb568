#pragma once
// The program's folders: where the executable lives, where the user's saves and screenshots go,
// and the temporary folder the credits screen unpacks into. Paths end with "/".
#include <filesystem>
#include <string>

namespace kvr {

struct ProgramFolders {
    bool portableMode = false;
    std::string programFolder;
    std::string userFolder;  // holds "savegames", "screenshots" and "scenare.kvr"
    std::string tempFolder;
    // The folder the temporary folder must sit in; nothing outside it is ever deleted.
    std::string tempRoot;
    bool userFolderCreated = false;  // the user folder was made by this start
};

ProgramFolders& programFolders();

// True when the command line (arguments after the program name) holds exactly "-portable".
bool hasPortableSwitch(int argc, const char* const* argv);

// Portable: program folder + "user/" and its "temp/". Otherwise: documents + "KVR/" and the system
// temporary folder + "KVR/". Creates the user folder (with a missing documents folder above it)
// when missing; failures show later, when files are written there.
ProgramFolders chooseFolders(const std::string& programFolder, const std::string& documentsFolder,
                             const std::string& systemTempFolder, bool portable);

// Empties and removes the temporary folder, but only when it is the program's own: a non-empty
// absolute path named "KVR" or "temp" directly inside tempRoot, and not a symbolic link. Links
// inside it are removed, never followed. Returns false when it refused or could not remove it.
bool emptyTempFolder(const ProgramFolders& folders);
bool emptyTempFolder();

// Empties the temporary folder and makes it anew, for its owner only. The name is fixed and lies in
// a folder every user can write to: when anything stands in its place that is not the program's
// own folder (a link, a file) it raises kvr::Error instead of using it.
void recreateTempFolder(const ProgramFolders& folders);
void recreateTempFolder();

// The existing path lies inside the existing folder once every link of both is resolved: what data
// names never leads out of its folder.
bool resolvesInside(const std::filesystem::path& folder, const std::filesystem::path& path);

}  // namespace kvr
