/*
 * Turns an exception met while reading a data file into one Czech sentence that names the file and
 * the problem. The exception's dynamic type picks the wording: system errors become phrases for
 * their code, list problems also name the part, and foreign exceptions get a general phrase.
 * raiseDataFileError throws the finished sentence as a DataFileError.
 */
#include "world/io/data_file_error.h"

#include <cerrno>
#include <new>

#include "core/strings.h"
#include "core/system_errors.h"
#include "world/io/list_file.h"
#include "world/program_folders.h"

namespace kvr {

namespace fs = std::filesystem;

std::string shownDataFile(const fs::path& programFolder, const fs::path& file) {
    if (!programFolder.empty()) {
        // Compares the paths as text without touching the disk, so the file need not exist. With
        // the folder /game, /game/data/a.txt becomes data/a.txt.
        const fs::path rel = file.lexically_normal().lexically_relative(programFolder.lexically_normal());
        // An empty result means no relative path exists, ".." a file outside the folder and "."
        // the folder itself; these show the full path.
        if (!rel.empty() && *rel.begin() != ".." && *rel.begin() != ".")
            return shortPathForMessage(rel.generic_string());
    }
    return shortPathForMessage(file.generic_string());
}

std::string shownDataFile(const fs::path& file) {
    return shownDataFile(fs::path(programFolders().programFolder), file);
}

namespace {

std::string withoutFullStop(std::string_view text) {
    while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.remove_suffix(1);
    return std::string(text);
}

}  // namespace

std::string dataFileSentence(std::string_view shownFile, std::string_view part, std::string_view problem) {
    const std::string what = withoutFullStop(problem);
    const std::string file = "Soubor \"" + std::string(shownFile) + "\"";
    if (!part.empty()) return file + ", " + std::string(part) + ": " + what + ".";
    // "soubor je zkrácený" is said of the file named in front of it.
    for (std::string_view itself : {"soubor je ", "soubor končí "})
        if (what.starts_with(itself)) return file + what.substr(6) + ".";
    return file + ": " + what + ".";
}

std::string readProblemText(const std::exception& e) {
    if (const auto* file = dynamic_cast<const FileError*>(&e)) return systemErrorPhrase(file->code);
    if (const auto* fsError = dynamic_cast<const fs::filesystem_error*>(&e))
        return systemErrorPhrase(fsError->code().value());
    if (dynamic_cast<const std::bad_alloc*>(&e)) return systemErrorPhrase(ENOMEM);
    // The standard library's own words are English and say nothing to a player.
    if (!dynamic_cast<const Error*>(&e)) return systemErrorPhrase(0);
    return lowerFirst(withoutFullStop(tokenProblemText(e)));
}

std::string dataFileErrorText(const fs::path& programFolder, const fs::path& file, const std::exception& e) {
    // Already a full sentence, so it passes unchanged and an outer handler does not put a second
    // file name in front.
    if (dynamic_cast<const DataFileError*>(&e)) return e.what();
    // The error's own path is shown here, not the file argument, since the two may differ.
    if (const auto* fileError = dynamic_cast<const FileError*>(&e))
        return fileErrorText(fileError->step, shownDataFile(programFolder, fileError->path), fileError->code);
    const std::string shown = shownDataFile(programFolder, file);
    if (const auto* problem = dynamic_cast<const ListFileProblem*>(&e))
        return dataFileSentence(shown, problem->part, problem->problem);
    return dataFileSentence(shown, "", readProblemText(e));
}

void raiseDataFileError(const fs::path& programFolder, const fs::path& file, const std::exception& e) {
    throw DataFileError(dataFileErrorText(programFolder, file, e));
}

}  // namespace kvr
