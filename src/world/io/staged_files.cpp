/*
 * Sends file writes to staged names while a staging runs, then renames the files into place or
 * removes them. All stagings share one state: the outermost FileStaging starts it, stagedPathFor
 * collects the targets in it, and commit, discard or the destructor ends it.
 */
#include "world/io/staged_files.h"

#include <cerrno>
#include <cstdio>

#include <unistd.h>

#include <algorithm>

namespace fs = std::filesystem;

namespace kvr {
namespace {

struct Staging {
    bool running = false;
    std::vector<fs::path> targets;  // in the order first written
};

Staging& staging() {
    static Staging s;
    return s;
}

fs::path stagedName(const fs::path& target) {
    fs::path staged = target;
    staged += kStagedSuffix;
    return staged;
}

}  // namespace

FileStaging::FileStaging() {
    // A nested staging stays without ownership, so its commit, discard and destructor leave the
    // outer one's files alone.
    if (staging().running) return;
    staging() = Staging{true, {}};
    owner_ = true;
}

FileStaging::~FileStaging() {
    if (owner_ && staging().running) discard();
}

std::vector<FileStaging::Failure> FileStaging::commit() {
    std::vector<Failure> failures;
    if (!owner_ || !staging().running) return failures;
    const std::vector<fs::path> targets = std::move(staging().targets);
    // The staging ends before the first rename, so a later commit or the destructor finds nothing
    // left to do.
    staging() = Staging{};
    for (const fs::path& target : targets) {
        const fs::path staged = stagedName(target);
        if (::rename(staged.c_str(), target.c_str()) == 0) continue;
        // A write that failed left nothing to put in place; its writer has said so already.
        if (errno == ENOENT) continue;
        // errno is taken here, before unlink can change it.
        failures.push_back({target.string(), errno});
        ::unlink(staged.c_str());
    }
    return failures;
}

void FileStaging::discard() {
    if (!owner_ || !staging().running) return;
    const std::vector<fs::path> targets = std::move(staging().targets);
    staging() = Staging{};
    for (const fs::path& target : targets) ::unlink(stagedName(target).c_str());
}

fs::path stagedPathFor(const fs::path& path) {
    Staging& s = staging();
    if (!s.running) return path;
    // "save/./a.svc" and "save/a.svc" become one target, so the file is staged and committed once.
    const fs::path target = path.lexically_normal();
    if (std::find(s.targets.begin(), s.targets.end(), target) == s.targets.end()) s.targets.push_back(target);
    return stagedName(target);
}

}  // namespace kvr
