#pragma once
// The Czech words for what went wrong with a file or a folder: one table from the system's error
// codes to phrases, and the sentences every file message of the game is built from.
#include <string>
#include <string_view>

#include "core/error.h"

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
std::string fileErrorText(FileStep step, std::string_view path, int code, size_t maxPathChars = 60);

// The error of a failed step, with what a caller needs to word a sentence of its own.
class FileError : public Error {
  public:
    FileError(FileStep step, std::string_view path, int code, const std::string& message)
        : Error(message), step(step), path(path), code(code) {}
    FileStep step;
    std::string path;
    int code;
};

// Data read from a file that end before they should or hold a byte no writer produces: the message
// names the file; a reader that words its own refusal takes the place from here.
class StreamDamage : public Error {
  public:
    StreamDamage(const std::string& message, size_t offset, bool cutShort)
        : Error(message), offset(offset), cutShort(cutShort) {}
    size_t offset;  // the byte where the damage was met (the data's length when cut short)
    bool cutShort;
};

// Raises FileError with fileErrorText.
[[noreturn]] void raiseFileError(FileStep step, std::string_view path, int code);

// The platform's words for a failed conversion ("'x' is not a valid integer value", "'x' is not a valid
// floating point value", "'x' is out of the range of floating point values", "Range check error",
// "Invalid floating point operation") said in Czech, lower case without a full stop, the value quoted
// by quotedValue; empty for any other message.
std::string conversionErrorInCzech(std::string_view message);

}  // namespace kvr
