#pragma once
// The one sentence a player reads about a missing or damaged file of the world's data: the file as
// it lies below the program folder, the part of it that is wrong and what is wrong with it.
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/error.h"

namespace kvr {

// A finished sentence about a data file; readers that name files pass it on unchanged.
class DataFileError : public Error {
  public:
    using Error::Error;
};

// The file as a message names it: relative to the program folder when it lies below it, shortened
// from the middle when long (shortPathForMessage). Without a folder: the program's own.
std::string shownDataFile(const std::filesystem::path& programFolder, const std::filesystem::path& file);
std::string shownDataFile(const std::filesystem::path& file);

// "Soubor "update/data/ligy.kvr", položka 3: kód ligy '../x' nelze použít jako název složky." Without a
// part: "Soubor "…": <problem>.", and a problem about the file itself ("soubor je zkrácený") reads
// "Soubor "…" je zkrácený.". The problem is worded in lower case; a full stop of its own is dropped.
std::string dataFileSentence(std::string_view shownFile, std::string_view part, std::string_view problem);

// What went wrong, without the file's path: a file error by the system's reason, damage, a failed
// conversion, a lack of memory in Czech; any other message as it is, in lower case.
std::string readProblemText(const std::exception& e);

// The sentence for any failure of reading or checking `file`: a file error as "Soubor "…" nelze
// otevřít: …." (naming the file or folder it met), a ListFileProblem with its part, anything else as a
// problem of the whole file. A DataFileError keeps its own sentence.
std::string dataFileErrorText(const std::filesystem::path& programFolder, const std::filesystem::path& file,
                              const std::exception& e);
[[noreturn]] void raiseDataFileError(const std::filesystem::path& programFolder,
                                     const std::filesystem::path& file, const std::exception& e);

// Runs one step on one file; any fault of it raises DataFileError naming the file.
template <class F>
decltype(auto) inDataFile(const std::filesystem::path& programFolder, const std::filesystem::path& file,
                          F&& step) {
    try {
        return step();
    } catch (const std::exception& e) {
        raiseDataFileError(programFolder, file, e);
    }
}

}  // namespace kvr
