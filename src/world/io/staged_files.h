#pragma once
// Files written while a press of the game runs (its autosaves, the list of finished scenarios) wait
// beside their place under a staged name. When the press completes they replace the files in place;
// when it fails they are removed and the files in place stay byte for byte as they were.
// writeBytesToFile asks stagedPathFor where to write, so every writer of the game takes part.
#include <filesystem>
#include <string>
#include <vector>

namespace kvr {

// Appended to a file's name while it waits ("autosave_kolo.svc.staged"): the load dialog's filter
// does not list such a file.
inline constexpr const char* kStagedSuffix = ".staged";

// Staging for the scope of one press. Only one stages at a time: a staging begun while another runs
// stages nothing of its own (the outer one keeps every file). What is neither committed nor
// discarded when it goes is removed.
class FileStaging {
  public:
    FileStaging();
    ~FileStaging();
    FileStaging(const FileStaging&) = delete;
    FileStaging& operator=(const FileStaging&) = delete;

    // A file that could not be put in place: its staged copy is gone, the old file stays.
    struct Failure {
        std::string path;
        int code = 0;  // errno
    };
    // Puts every staged file in place, in the order each was first written, and ends the staging.
    std::vector<Failure> commit();
    // Removes every staged file and ends the staging.
    void discard();

    // Whether this one stages (false when it began inside another).
    bool owner() const { return owner_; }

  private:
    bool owner_ = false;
};

// Where a file meant for `path` is written now: its staged name while a staging runs (the target is
// remembered for the commit), else `path` itself.
std::filesystem::path stagedPathFor(const std::filesystem::path& path);

}  // namespace kvr
