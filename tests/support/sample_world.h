#pragma once
// The sample world of the test binaries: the build generates it once beside the program (the
// program folder, build/bin) and every test reads that one. Never change it; a test that needs to
// damage a world copies it first.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace kvr::test {

// The program folder holding the generated world ("update/", "data/").
inline const std::filesystem::path& sampleWorld() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path f = KVR_PROGRAM_DIR;
        EXPECT_TRUE(std::filesystem::is_regular_file(f / "update" / "version.kvr"))
            << "the build has not generated the sample world in " << f;
        return f;
    }();
    return folder;
}

// Copies the sample world's data files into the folder (created when missing): "update/" without
// the loose pictures unless asked for, and "data/" when asked for. Returns the folder.
inline std::filesystem::path copySampleWorld(const std::filesystem::path& into, bool withPictures = false,
                                             bool withPackages = false) {
    namespace fs = std::filesystem;
    fs::create_directories(into / "update");
    for (const auto& entry : fs::directory_iterator(sampleWorld() / "update"))
        if (withPictures || entry.path().filename() != "grafika")
            fs::copy(entry.path(), into / "update" / entry.path().filename(), fs::copy_options::recursive);
    if (withPackages) fs::copy(sampleWorld() / "data", into / "data", fs::copy_options::recursive);
    return into;
}

// Runs the world generator into a folder; true when it succeeded.
inline bool generateWorld(const std::filesystem::path& out, int scale = 1) {
    const std::string command = std::string("QT_QPA_PLATFORM=offscreen \"") + KVR_WORLDGEN + "\" --out \"" +
                                out.string() + "\" --scale " + std::to_string(scale) + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

}  // namespace kvr::test
