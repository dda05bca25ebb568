/*
 * Feeds literal cell strings to the grid's markup functions and compares what comes back with a
 * full expected value, so the small cell language is pinned down case by case. make builds the
 * expected CellMarkup. The parser table and the plainCell test both go through parseCellMarkup,
 * the second to prove that names looking like markup survive the round trip. The other tests cover
 * pure helpers for rank prefixes, battery pictures and page arithmetic. The tests share no state,
 * so their order does not matter.
 */
#include <gtest/gtest.h>

#include "ui/controls/grid_markup.h"

namespace kvr::test {

namespace {

CellMarkup make(CellKind kind, int number = 0, std::string text = {}, std::string code = {},
                std::vector<std::string> icons = {}) {
    // The values go in by position, so they must stay in this order.
    return CellMarkup{kind, number, std::move(text), std::move(code), std::move(icons)};
}

}  // namespace

TEST(GridMarkup, ParsesEveryKindAndFallsBackToText) {
    // A malformed marker falls back as a whole: "*AUT" keeps its star because no separator follows
    // the code, while "*AUT " has one and gives the code AUT with an empty text. "=99999999999;"
    // is plain because the number does not fit a 32-bit int.
    const struct {
        const char* cell;
        CellMarkup expected;
    } cases[] = {
        {"", make(CellKind::Empty)},
        {"Slavia Kelvín", make(CellKind::Plain, 0, "Slavia Kelvín")},
        {"=86;", make(CellKind::Condition, 86)},
        {"=100;", make(CellKind::Condition, 100)},
        {"=-3;", make(CellKind::Condition, -3)},
        {"~lm;", make(CellKind::CompetitionIcon, 0, "", "lm")},
        {"&mic;", make(CellKind::Icons, 0, "", "", {"mic"})},
        {"&mic;&zkarta;", make(CellKind::Icons, 0, "", "", {"mic", "zkarta"})},
        {"*CZE Praha", make(CellKind::FlagText, 0, "Praha", "CZE")},
        {"*SVK-Žilina", make(CellKind::FlagText, 0, "Žilina", "SVK")},
        {"*AUT", make(CellKind::Plain, 0, "*AUT")},
        {"*AUT ", make(CellKind::FlagText, 0, "", "AUT")},
        {"#12", make(CellKind::CountryFlag, 12)},
        {"@345", make(CellKind::Crest, 345)},
        {"^7", make(CellKind::Kit, 7)},
        {"!Postup", make(CellKind::Marked, 0, "Postup")},
        {"!", make(CellKind::Marked, 0, "")},
        // A marker followed by something that is not its form is an ordinary text.
        {"#", make(CellKind::Plain, 0, "#")},
        {"#1a", make(CellKind::Plain, 0, "#1a")},
        {"#-1", make(CellKind::Plain, 0, "#-1")},
        {"@", make(CellKind::Plain, 0, "@")},
        {"@Home", make(CellKind::Plain, 0, "@Home")},
        {"^^", make(CellKind::Plain, 0, "^^")},
        {"=86", make(CellKind::Plain, 0, "=86")},
        {"=abc;", make(CellKind::Plain, 0, "=abc;")},
        {"= 1;", make(CellKind::Plain, 0, "= 1;")},
        {"=99999999999;", make(CellKind::Plain, 0, "=99999999999;")},
        {"~;", make(CellKind::Plain, 0, "~;")},
        {"~a;b;", make(CellKind::Plain, 0, "~a;b;")},
        {"& Co.", make(CellKind::Plain, 0, "& Co.")},
        {"&mic;&zkarta", make(CellKind::Plain, 0, "&mic;&zkarta")},
        {"&;", make(CellKind::Plain, 0, "&;")},
        {"&mic;x", make(CellKind::Plain, 0, "&mic;x")},
        {"*12 Praha", make(CellKind::Plain, 0, "*12 Praha")},
        {"#99999999999", make(CellKind::Plain, 0, "#99999999999")},
    };
    for (const auto& c : cases) EXPECT_EQ(parseCellMarkup(c.cell), c.expected) << "cell: " << c.cell;
}

TEST(GridMarkup, PlainCellKeepsDataTextsAsText) {
    // Put into a cell raw, each of these names would parse as markup, "#1" as country flag 1 for
    // instance.
    for (const char* name : {"!Kapitán", "#1", "@12", "=5;", "&a;", "*CZE x", "^3", "~cl;"}) {
        const std::string cell = plainCell(name);
        EXPECT_EQ(parseCellMarkup(cell), make(CellKind::Plain, 0, name)) << name;
    }
    EXPECT_EQ(plainCell("Baník"), "Baník");
    EXPECT_EQ(plainCell(""), "");
}

TEST(GridMarkup, StripRankPrefix) {
    EXPECT_EQ(stripRankPrefix("12. Slavia"), "Slavia");
    EXPECT_EQ(stripRankPrefix("Slavia"), "Slavia");
    EXPECT_EQ(stripRankPrefix("1. FC 1. Brno"), "FC 1. Brno");
    // Nothing follows the dot, so the text is kept instead of becoming empty.
    EXPECT_EQ(stripRankPrefix("3."), "3.");
}

TEST(GridMarkup, BatteryBands) {
    // The bands change between 85 and 86, 75 and 76, and 65 and 66, so both sides of each limit
    // are listed.
    const struct {
        int condition;
        const char* band;
        int numberX;
    } cases[] = {{100, "100", 3}, {86, "100", 7}, {85, "75", 7}, {76, "75", 7},
                 {75, "50", 7},   {66, "50", 7},  {65, "25", 7}, {0, "25", 7}};
    for (const auto& c : cases) {
        // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(batteryBand(c.condition), c.band) << c.condition;
        EXPECT_EQ(batteryNumberX(c.condition), c.numberX) << c.condition;
    }
}

TEST(GridMarkup, PagedRowIndex) {
    // Below the header, the data row is firstRow + visible - page * headerRows, with page =
    // firstRow / rowsPerPage. Visible row 9 at first row 20 gives 20 + 9 - 2 = 27.
    const struct {
        int visible, firstRow, rowsPerPage, headerRows, expected;
    } cases[] = {
        {5, 0, 10, 1, 5},                                            // first page: as it stands
        {0, 10, 10, 1, 0},  {1, 10, 10, 1, 10}, {9, 10, 10, 1, 18},  // page 1 repeats the header
        {0, 20, 10, 1, 0},  {1, 20, 10, 1, 19}, {2, 20, 10, 1, 20},
        {9, 20, 10, 1, 27}, {0, 10, 10, 0, 10}, {3, 20, 10, 0, 23},  // no header row
    };
    for (const auto& c : cases)
        EXPECT_EQ(pagedRowIndex(c.visible, c.firstRow, c.rowsPerPage, c.headerRows), c.expected)
            << c.visible << " " << c.firstRow << " " << c.rowsPerPage << " " << c.headerRows;
}

}  // namespace kvr::test
