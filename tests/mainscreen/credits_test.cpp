/*
 * Checks how the credits data is built, first from lists in memory and then from a file on disk.
 * One list of strings becomes rows of two cells and captions for pages of twenty rows, and reading
 * that list from the program folder must give the same pairing or throw an Error. The last test
 * builds a folder tree with links leading out of it and checks which paths resolve to a file
 * inside. The tests share no state, and those that need files make their own temporary folder.
 */
#include "mainscreen/credits.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/error.h"
#include "support/temp_folder.h"
#include "world/io/list_file.h"

namespace kvr {
namespace {

namespace fs = std::filesystem;

ArrayList items(int n) {
    ArrayList list;
    for (int i = 0; i < n; ++i) list.add("položka " + std::to_string(i));
    return list;
}

TEST(Credits, ItemsInPairsAndPagesOfTwentyRows) {
    struct Case {
        // Rows are items / 2 rounded down, and captions count rows from 1, the last ending at the
        // row count: 100 items make 50 rows, so the third page is "41 - 50".
        int items, rows;
        std::vector<std::string> pages;
    } const cases[] = {
        {0, 0, {}},
        {1, 0, {}},
        {41, 20, {}},  // the odd last item is left out; one page needs no pager
        {42, 21, {"1 - 20", "21 - 21"}},
        {81, 40, {"1 - 20", "21 - 40"}},
        {100, 50, {"1 - 20", "21 - 40", "41 - 50"}},
    };
    for (const Case& c : cases) {
        const CreditsList list = creditsList(items(c.items));
        EXPECT_EQ(int(list.rows.size()), c.rows) << c.items;
        EXPECT_EQ(list.pages, c.pages) << c.items;
    }
    // Items 0 to 4 pair as (0, 1) and (2, 3), so row 1 starts with item 2.
    const CreditsList list = creditsList(items(5));
    EXPECT_EQ(list.rows[1][0], "položka 2");
    EXPECT_EQ(list.rows[1][1], "položka 3");
}

TEST(Credits, AMissingOrBrokenFileIsNamed) {
    test::TempFolder program("credits");
    try {
        readCreditsList(program.path());
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("update/data/credits.kvr"), std::string::npos) << e.what();
    }
    // An ofstream does not create folders: without this the write below would fail silently and
    // the next check would only see a missing file again.
    fs::create_directories(program / "update/data");
    std::ofstream(program / kCreditsFile) << "not a list file";
    EXPECT_THROW(readCreditsList(program.path()), Error);
    writeStringListFile(items(4), program / kCreditsFile);
    EXPECT_EQ(readCreditsList(program.path()).rows.size(), 2u);
}

TEST(Credits, TitlesPagesAndLabel) {
    EXPECT_EQ(creditsTitle(CreditsSection::authors), "AUTORSKÝ TÝM KVR");
    EXPECT_EQ(creditsTitle(CreditsSection::history), "HISTORIE TVORBY HRY");
    EXPECT_EQ(creditsTitle(CreditsSection::articles), "DOBOVÉ A NOVODOBÉ ČLÁNKY");
    EXPECT_EQ(creditsPage(CreditsSection::authors), "");
    EXPECT_EQ(creditsPage(CreditsSection::history), "historie.html");
    EXPECT_EQ(creditsPage(CreditsSection::articles), "recenze.html");
    World w;
    w.dataLabel = "Soupisky říjen";
    // Ř and Í take several bytes in UTF-8, so a bytewise upper-casing would fail here.
    EXPECT_EQ(creditsDataLabel(w), "SOUPISKY ŘÍJEN");
}

// The pages come from a package anyone can replace: what they link to or show stays inside the
// folder they were unpacked into.
TEST(Credits, HistoryFilesStayInsideTheirFolder) {
    test::TempFolder root("history");
    const fs::path hist = root / "hist";
    fs::create_directories(hist / "obrazky");
    for (const char* f : {"hist/historie.html", "hist/obrazky/a.png", "jinde.html"})
        std::ofstream(root / f) << "x";
    // Both links lead to things that exist, so a refusal comes from where they point and not from
    // a missing target.
    fs::create_symlink(root / "jinde.html", hist / "odkaz.html");
    fs::create_directory_symlink(root.path(), hist / "nahoru");
    struct Case {
        fs::path file;
        bool inside;
    } const cases[] = {
        {"historie.html", true},
        {"obrazky/a.png", true},
        {"obrazky/../historie.html", true},
        {hist / "historie.html", true},
        {"../jinde.html", false},
        {root / "jinde.html", false},
        {"odkaz.html", false},         // a link out of the folder
        {"nahoru/jinde.html", false},  // through a linked folder
        {"chybi.html", false},         // missing
        {"obrazky", false},            // a folder
        {"", false},
        {"/etc/passwd", false},
    };
    for (const Case& c : cases) EXPECT_EQ(!historyFileInside(hist, c.file).empty(), c.inside) << c.file;
    // The result is the resolved path, so the expected one is made canonical too, in case the
    // temporary folder itself lies behind a link.
    EXPECT_EQ(historyFileInside(hist, "historie.html"), fs::canonical(hist / "historie.html"));
}

}  // namespace
}  // namespace kvr
