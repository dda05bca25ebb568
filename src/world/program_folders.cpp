/*
 * Works out the program's folders from the start-up paths and guards the one place where a whole
 * folder is deleted. The versions without arguments act on the shared record of programFolders(),
 * which starts blank and has to be filled first: until then emptying refuses and recreating
 * raises.
 */
#include "world/program_folders.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "core/error.h"
#include "core/system_errors.h"

namespace kvr {
namespace fs = std::filesystem;

namespace {

std::string withSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

// The slash must go before filename() is asked for, as "/tmp/KVR/" has an empty last part. A lone
// "/" stays.
std::string withoutSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

ProgramFolders& programFolders() {
    static ProgramFolders folders;
    return folders;
}

bool hasPortableSwitch(int argc, const char* const* argv) {
    // The start is capped by argc, so an empty argument list gives an empty range instead of one
    // that begins past its end.
    return std::any_of(argv + std::min(argc, 1), argv + argc,
                       [](const char* a) { return a && std::string_view(a) == "-portable"; });
}

ProgramFolders chooseFolders(const std::string& programFolder, const std::string& documentsFolder,
                             const std::string& systemTempFolder, bool portable) {
    ProgramFolders f;
    f.portableMode = portable;
    f.programFolder = withSlash(programFolder);
    if (portable) {
        f.userFolder = f.programFolder + "user/";
        f.tempFolder = f.userFolder + "temp/";
        f.tempRoot = f.userFolder;
    } else {
        f.userFolder = withSlash(documentsFolder) + "KVR/";
        f.tempRoot = withSlash(systemTempFolder);
        f.tempFolder = f.tempRoot + "KVR/";
    }
    std::error_code ec;
    if (!fs::exists(f.userFolder, ec)) f.userFolderCreated = fs::create_directories(f.userFolder, ec);
    return f;
}

bool emptyTempFolder(const ProgramFolders& folders) {
    if (folders.tempFolder.empty() || folders.tempRoot.empty()) return false;
    const fs::path temp = fs::path(withoutSlash(folders.tempFolder)).lexically_normal();
    if (!temp.is_absolute()) return false;
    const std::string name = temp.filename().string();
    if (name != "KVR" && name != "temp") return false;

    std::error_code ec;
    const fs::file_status st = fs::symlink_status(temp, ec);
    // An absent folder counts as emptied, whether or not the library also reports its absence as
    // an error; any other error is a refusal.
    if (ec || !fs::exists(st)) return !ec || ec == std::errc::no_such_file_or_directory;
    if (fs::is_symlink(st) || !fs::is_directory(st)) return false;

    // The parent, resolved, must be the resolved root: no ".." or link leads elsewhere.
    const fs::path parent = fs::canonical(temp.parent_path(), ec);
    if (ec) return false;
    const fs::path root = fs::canonical(fs::path(withoutSlash(folders.tempRoot)), ec);
    if (ec || parent != root) return false;

    // The folder itself goes too, not just its contents: mkdir in recreateTempFolder fails on a
    // name that still exists.
    fs::remove_all(temp, ec);
    return !ec;
}

bool emptyTempFolder() {
    return emptyTempFolder(programFolders());
}

void recreateTempFolder(const ProgramFolders& folders) {
    if (!emptyTempFolder(folders))
        raise("Dočasnou složku \"%s\" nelze vyprázdnit.", shortPathForMessage(folders.tempFolder));
    // mkdir makes the folder or fails: whatever another user put there since is never taken over.
    if (::mkdir(withoutSlash(folders.tempFolder).c_str(), 0700) != 0)
        raiseFileError(FileStep::CreateFolder, withoutSlash(folders.tempFolder), errno);
}

void recreateTempFolder() {
    recreateTempFolder(programFolders());
}

bool resolvesInside(const fs::path& folder, const fs::path& path) {
    std::error_code ec;
    const fs::path root = fs::canonical(folder, ec);
    if (ec) return false;
    const fs::path real = fs::canonical(path, ec);
    if (ec) return false;
    // Compared part by part, not as text: for the folder "/a/user", "/a/user2" gives "../user2"
    // and is outside, though it begins with the same letters. The folder itself gives "." and
    // counts as inside.
    const fs::path rel = real.lexically_relative(root);
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace kvr
