/*
 * Walks a scenario's folder for faults and reads single files from it, turning every failure into
 * a message that names the scenario's folder and a file inside it. checkScenarioFiles resolves the
 * folder name through scenarioFolderPath and gives it to a fresh FolderWalk, which recurses and
 * throws at the first fault. readScenarioFile and scenarioCopyPath repeat the test that a path
 * stays inside the root, so they do not depend on an earlier walk. The picture header check is
 * process-wide and has to be installed before a walk that should use it.
 */
#include "world/scenario_files.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "core/error.h"
#include "core/strings.h"
#include "core/system_errors.h"
#include "world/formatting.h"
#include "world/io/list_file.h"
#include "world/io/token_stream.h"
#include "world/io/world_loader.h"
#include "world/program_folders.h"

namespace kvr {

namespace fs = std::filesystem;

// The base class is initialised first, so the message is built before file_, part_ and problem_
// are moved into the members. Both formats take four arguments: an empty part prints as nothing
// right after the file, giving "Scénář X, soubor a.kvr: ...". Only the folder passes through
// writableForm here; the file is used as given.
ScenarioFileError::ScenarioFileError(const std::string& folder_, std::string file_, std::string part_,
                                     std::string problem_)
    : Error(fmt::sprintf(part_.empty() ? "Scénář %s, soubor %s%s: %s" : "Scénář %s, soubor %s, %s: %s",
                         writableForm(folder_), file_, part_, problem_)),
      folder(writableForm(folder_)),
      file(std::move(file_)),
      part(std::move(part_)),
      problem(std::move(problem_)) {}

namespace {

// Null until a check is installed. The reference lets installPictureHeaderCheck write to the same
// static that the walk reads.
PictureHeaderCheck& pictureHeaderCheck() {
    static PictureHeaderCheck check = nullptr;
    return check;
}

// A file below the scenario root as its refusals name it: the scenario's folder and the file in it.
std::pair<std::string, std::string> folderAndFile(const fs::path& root, const fs::path& file) {
    // Purely textual, so it works for a missing file too. With root "/s", the file
    // "/s/A/img/x.png" gives "A" and "img/x.png"; a path outside the root gives "?" and the bare
    // file name, so the machine's path never shows.
    const fs::path rel = file.lexically_relative(root);
    if (rel.empty() || *rel.begin() == "..") return {"?", file.filename().generic_string()};
    auto it = rel.begin();
    const std::string folder = it->string();
    fs::path inside;
    for (++it; it != rel.end(); ++it) inside /= *it;
    return {folder, writableForm(inside.generic_string())};
}

// A path that cannot be resolved gives nothing instead of an exception; the walk then goes on
// without the loop test for that folder.
std::optional<fs::path> canonicalOf(const fs::path& p) {
    std::error_code ec;
    fs::path c = fs::canonical(p, ec);
    if (ec) return std::nullopt;
    return c;
}

// The walk of one scenario's folder.
class FolderWalk {
  public:
    FolderWalk(const fs::path& root, const std::string& folder, const fs::path& dir)
        : folder_(writableForm(folder)), dir_(dir), root_(root) {}

    void walk(const fs::path& dir) {
        // Only a folder that holds itself is passed over: one reached by two ways is walked, and its
        // pictures counted, once for each, as the game would read them by each way.
        const auto real = canonicalOf(dir);
        if (real && std::find(ancestors_.begin(), ancestors_.end(), *real) != ancestors_.end()) return;
        if (real) ancestors_.push_back(*real);
        std::vector<fs::path> entries;
        std::error_code ec;
        // Both the opening and each step report through ec, and an error ends the loop, so the
        // test below catches a listing that broke off halfway.
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            // Hidden entries are never read, as the game's own folder listings skip them.
            if (!name.empty() && name[0] != '.') entries.push_back(it->path());
        }
        if (ec) {
            const std::string rel = dir.lexically_relative(dir_).generic_string();
            // "." is the scenario's own folder, which has no file name to put into a
            // ScenarioFileError.
            if (rel == ".")
                raise("Scénář %s: složku nelze projít: %s", folder_, systemErrorPhrase(ec.value()));
            throw ScenarioFileError(folder_, writableForm(rel), "",
                                    "složku nelze projít: " + systemErrorPhrase(ec.value()));
        }
        // Directory order is unspecified; sorting makes the same fault come first on every run.
        std::sort(entries.begin(), entries.end());
        for (const fs::path& p : entries) check(p);
        if (real) ancestors_.pop_back();
    }

  private:
    [[noreturn]] void fail(const fs::path& p, const std::string& problem) const {
        throw ScenarioFileError(folder_, writableForm(p.lexically_relative(dir_).generic_string()), "",
                                problem);
    }

    void check(const fs::path& p) {
        // Counts each entry that is not hidden, subfolders and links included, over the whole
        // recursion.
        if (++count_ > kMaxScenarioFiles)
            raise("Scénář %s: složka má víc než %s souborů", folder_,
                  formatInt64(int64_t(kMaxScenarioFiles)));
        std::error_code ec;
        // symlink_status looks at the link itself, so the containment test runs before anything
        // below follows the link to its target.
        if (fs::is_symlink(fs::symlink_status(p, ec))) {
            if (!fs::exists(p, ec)) return;  // a broken link reads as a missing file
            if (!resolvesInside(root_, p)) fail(p, "odkaz vede mimo složku scénářů");
        }
        const fs::file_status st = fs::status(p, ec);
        if (fs::is_directory(st)) return walk(p);
        if (!fs::is_regular_file(st)) fail(p, "nejde o obyčejný soubor");
        // The kind comes from the entry's own name, the size from the file a link leads to. A
        // failed file_size returns the largest uintmax_t, so a file with a limit is then refused.
        const auto limit = scenarioFileLimit(p);
        const uintmax_t size = fs::file_size(p, ec);
        if (limit && size > *limit) fail(p, "soubor je příliš velký");
        // A link counts as the file it leads to, each time: the game reads it by every name.
        if (!isScenarioPicture(p)) return;
        // Each size is already within the limit of one picture, so the sum cannot overflow before
        // it is refused. The shift by 20 turns bytes into megabytes: 64.
        if ((pictureBytes_ += size) > kScenarioPicturesLimit)
            fail(p, fmt::sprintf("obrázky scénáře mají dohromady víc než %s MB",
                                 formatInt64(int64_t(kScenarioPicturesLimit >> 20))));
        // Read as the screens will read it: a file that is no picture of its kind is refused now,
        // not shown as an empty frame later.
        if (const PictureHeaderCheck check = pictureHeaderCheck()) {
            std::string bytes;
            try {
                bytes = readBytesFromFile(p, kScenarioPictureFileLimit);
            } catch (const std::exception& e) {
                fail(p, scenarioReadProblem(e));
            }
            if (const std::string problem = check(bytes, p.extension().string()); !problem.empty())
                fail(p, problem);
        }
    }

    std::string folder_;
    fs::path dir_;
    fs::path root_;
    // The resolved folders from the scenario's top down to the current one, not all those visited;
    // an entry is removed once its folder is done.
    std::vector<fs::path> ancestors_;
    size_t count_ = 0;
    uintmax_t pictureBytes_ = 0;
};

}  // namespace

// Null switches the header check off, and pictures are then judged by size alone.
void installPictureHeaderCheck(PictureHeaderCheck check) {
    pictureHeaderCheck() = check;
}

bool isScenarioPicture(const fs::path& file) {
    const std::string ext = toLower(file.extension().string());
    for (const char* picture : {".png", ".jpg", ".jpeg", ".gif", ".bmp"})
        if (ext == picture) return true;
    return false;
}

// Nothing means no limit to the walk, while readScenarioFile falls back to the list file limit.
std::optional<size_t> scenarioFileLimit(const fs::path& file) {
    const std::string ext = toLower(file.extension().string());
    if (ext == ".kvr") return kScenarioListFileLimit;
    if (ext == ".tym") return kScenarioTeamFileLimit;
    if (isScenarioPicture(file)) return kScenarioPictureFileLimit;
    return std::nullopt;
}

fs::path scenarioFolderPath(const fs::path& root, const std::string& folder) {
    fs::path dir;
    try {
        // The detail of the component check is replaced by one message that quotes the name.
        dir = root / checkPathComponent(folder, "slozka scenare");
    } catch (const Error&) {
        raise("Neplatný název složky scénáře: %s", quotedValue(writableForm(folder)));
    }
    std::error_code ec;
    // A folder that does not exist is returned as it is; the walk then fails on listing it.
    if (fs::exists(dir, ec) && !resolvesInside(root, dir))
        raise("Scénář %s: složka vede mimo složku scénářů", writableForm(folder));
    return dir;
}

void checkScenarioFiles(const fs::path& root, const std::string& folder) {
    const fs::path dir = scenarioFolderPath(root, folder);
    FolderWalk(root, folder, dir).walk(dir);
}

std::optional<fs::path> scenarioCopyPath(const fs::path& root, const std::string& folder,
                                         const fs::path& relative) {
    if (root.empty() || folder.empty()) return std::nullopt;
    // A bad folder name raises here instead of giving nothing.
    const fs::path path = root / checkPathComponent(folder, "slozka scenare") / relative;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || !resolvesInside(root, path)) return std::nullopt;
    return path;
}

std::string readScenarioFile(const fs::path& root, const fs::path& file) {
    const auto [folder, name] = folderAndFile(root, file);
    auto refuse = [&](const std::string& problem) { throw ScenarioFileError(folder, name, "", problem); };
    std::error_code ec;
    if (fs::exists(file, ec) && !resolvesInside(root, file)) refuse("odkaz vede mimo složku scénářů");
    // A file of unknown kind is still read under a limit, that of list files.
    const size_t limit = scenarioFileLimit(file).value_or(kScenarioListFileLimit);
    const fs::file_status st = fs::status(file, ec);
    // ec is tested after file_size has set it, so a size that cannot be read is left for the
    // reader to report.
    if (fs::is_regular_file(st) && fs::file_size(file, ec) > limit && !ec) refuse("soubor je příliš velký");
    try {
        return readBytesFromFile(file, limit);
    } catch (const std::exception& e) {
        refuse(scenarioReadProblem(e));
    }
    // Not reached, because refuse throws, but its type does not tell the compiler so.
    return {};
}

std::string scenarioReadProblem(const std::exception& e) {
    // Takes the bare problem, so a caller that wraps it again does not repeat folder and file.
    if (const auto* own = dynamic_cast<const ScenarioFileError*>(&e)) return own->problem;
    if (const auto* file = dynamic_cast<const FileError*>(&e)) return systemErrorPhrase(file->code);
    if (dynamic_cast<const std::bad_alloc*>(&e)) return systemErrorPhrase(ENOMEM);
    return tokenProblemText(e);
}

void raiseScenarioReadError(const std::string& folder, const fs::path& relative, const std::exception& e) {
    const std::string file = writableForm(relative.generic_string());
    // The part and problem of an inner refusal are kept, but folder and file become the ones the
    // caller asked for.
    if (const auto* own = dynamic_cast<const ScenarioFileError*>(&e))
        throw ScenarioFileError(folder, file, own->part, own->problem);
    if (const auto* list = dynamic_cast<const ListFileProblem*>(&e))
        throw ScenarioFileError(folder, file, list->part, list->problem);
    throw ScenarioFileError(folder, file, "", scenarioReadProblem(e));
}

}  // namespace kvr
