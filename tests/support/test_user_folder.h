#pragma once
// The user folder of test games (saves, autosaves, the finished scenarios): a scratch folder of the
// test process, never the program folder (saves and autosaves of a test must not land beside the
// program). Its path stays for the whole run, so a game a suite sets up once keeps a valid folder;
// the test programs empty it after every test (test_isolation.h). Benchmarks use it too: no gtest.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace kvr::test {

inline const std::string& testUserFolder() {
    struct Folder {
        std::string path;
        Folder() {
            std::string pattern = (std::filesystem::temp_directory_path() / "kvr_user_XXXXXX").string();
            if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary user folder");
            path = pattern + "/";
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

// Removes everything inside the test games' user folder.
inline void emptyTestUserFolder() {
    std::error_code ec;
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(testUserFolder(), ec))
        entries.push_back(entry);
    for (const auto& entry : entries) std::filesystem::remove_all(entry, ec);
}

}  // namespace kvr::test
