// Files of the sample world read through the token stream, cut at every length: each says that it
// is cut short, wherever the cut falls (inside a text, between two texts, after a count whose items
// are missing, inside a player of a team file).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/error_text.h"
#include "support/sample_world.h"
#include "support/temp_folder.h"
#include "world/io/list_file.h"
#include "world/io/team_file.h"
#include "world/io/token_stream.h"
#include "world/name_lists.h"
#include "world/world_state.h"

namespace kvr::test {
namespace {

namespace fs = std::filesystem;

// Every cut of the file from one byte to one byte short of the whole, written to `path` and read.
template <class Read>
void expectEveryCutToldAsCutShort(const fs::path& original, const fs::path& path, Read read) {
    const std::string good = readBytesFromFile(original);
    ASSERT_GT(good.size(), 10u) << original;
    EXPECT_EQ(errorText([&] { read(original); }), "(no error)") << original;
    int wrong = 0;
    for (size_t cut = 1; cut < good.size() && wrong < 5; ++cut) {
        writeBytesToFile(path, good.substr(0, cut));
        const std::string text = errorText([&] { read(path); });
        if (text.find("zkrácený") == std::string::npos) {
            ++wrong;
            ADD_FAILURE() << original.filename() << " cut at " << cut << " of " << good.size() << ": "
                          << text;
        }
    }
}

TEST(CutFiles, EveryFileOfTokensThatEndsEarlyIsToldAsCutShort) {
    const fs::path update = sampleWorld() / "update";
    TempFolder temp("cut_files");
    world().baseYear = 2026;

    const fs::path team = update / "tymy-kvr" / "eng" / "eng1" / "elmbury.tym";
    expectEveryCutToldAsCutShort(team, temp.path() / "elmbury.tym", [](const fs::path& p) {
        Ttym t;
        readTeamFileBytes(readBytesFromFile(p), p, 1, false, 0, {}, t);
    });
    for (const fs::path& list :
         {update / "tymy-kvr" / "eng" / "eng1info.kvr", update / "data" / "program.kvr"})
        expectEveryCutToldAsCutShort(list, temp.path() / list.filename(),
                                     [](const fs::path& p) { readStringListFile(p); });
    expectEveryCutToldAsCutShort(update / "jmena" / "autjmena.kvr", temp.path() / "autjmena.kvr",
                                 [](const fs::path& p) { loadNameList(p); });
}

}  // namespace
}  // namespace kvr::test
