#pragma once
// The Czech words for what went wrong with a file or a folder: one table from the system's error
// codes to phrases, and the sentences every file message of the game is built from.
#include <string>
#include <string_view>

namespace kvr {

// Not a system code: a name that exists but is no plain file (a device, a pipe, a socket).
inline constexpr int kNotRegularFile = -1;
// Not a system code: the file ended before the data it was to hold.
inline constexpr int kFileCutShort = -2;

// The phrase for an error code (errno or one of the two above), lower case without a full stop:
// ENOSPC -> "na disku už není volné místo". An unknown code gives a phrase with its number.
std::string systemErrorPhrase(int code);

// A path as a message shows it: whole when short, else the file name kept and the folders
// shortened from the middle ("/home/hrac/…/savegames/quicksave.svc"). Counts characters.
std::string shortPathForMessage(std::string_view path, size_t maxChars = 60);

// What was being done with the file or folder when it failed.
enum class FileStep { Open, Read, Write, CreateFolder, ListFolder };

// The sentence for a failed step: "Soubor "…/hra.svc" nelze uložit: na disku už není volné místo."
std::string fileErrorText(FileStep step, std::string_view path, int code);

// Raises kvr::Error with fileErrorText.
[[noreturn]] void raiseFileError(FileStep step, std::string_view path, int code);

}  // namespace kvr
