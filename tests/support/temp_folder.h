#pragma once
// Scratch folders for tests. Every TempFolder is a fresh folder of its own (created atomically,
// readable by the owner only, its name unique to this process and this instance), so test
// processes that ctest runs side by side never share files. It is removed with everything in it
// when the object goes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace kvr::test {

class TempFolder {
  public:
    // The tag only makes the folder easy to recognise: kvr_<tag>_XXXXXX under the system's
    // temporary folder.
    explicit TempFolder(const std::string& tag = "test") {
        std::string pattern = (std::filesystem::temp_directory_path() / ("kvr_" + tag + "_XXXXXX")).string();
        if (!mkdtemp(pattern.data())) {
            ADD_FAILURE() << "cannot create a temporary folder " << pattern;
            return;
        }
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }
    // The path as text with a trailing slash, as the game keeps its folders.
    std::string folder() const { return path_.string() + "/"; }
    // A file or folder inside, as text.
    std::string file(const std::string& relative) const { return (path_ / relative).string(); }

  private:
    std::filesystem::path path_;
};

// A test with a scratch folder of its own.
class TempFolderFixture : public ::testing::Test {
  protected:
    TempFolder temp{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

}  // namespace kvr::test
