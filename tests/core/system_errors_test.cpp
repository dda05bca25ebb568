/*
 * Fixes the Czech wording of failures that a player may read. A system error code becomes a
 * phrase, and a file error joins that phrase to the failed step and the path; raising it throws
 * the same sentence in an exception that also keeps its parts. Long paths are shortened
 * separately, and the platform's English conversion messages are put into Czech by matching their
 * text.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "core/error.h"
#include "core/system_errors.h"

namespace kvr::test {

// The table mixes errno values with the program's own codes, kNotRegularFile and kFileCutShort, so
// these must not collide with a system code. A code without a phrase, such as 9999, is shown by
// its number, while 0 counts as an unknown error.
TEST(SystemErrors, EachCodeAPlayerMeetsHasItsCzechPhrase) {
    const struct {
        int code;
        const char* phrase;
    } cases[] = {
        {ENOSPC, "na disku už není volné místo"},
        {EDQUOT, "byl vyčerpán přidělený prostor na disku"},
        {EACCES, "chybí oprávnění ke čtení nebo zápisu"},
        {EPERM, "chybí oprávnění ke čtení nebo zápisu"},
        {EROFS, "disk je jen pro čtení"},
        {ENOENT, "soubor nebo složka neexistuje"},
        {ENOTDIR, "část cesty není složka"},
        {EISDIR, "na místě souboru je složka"},
        {kNotRegularFile, "nejde o obyčejný soubor"},
        {kFileCutShort, "soubor je zkrácený"},
        {EIO, "disk hlásí chybu čtení nebo zápisu"},
        {ENAMETOOLONG, "název nebo cesta je příliš dlouhá"},
        {EMFILE, "je otevřeno příliš mnoho souborů"},
        {0, "neznámá chyba"},
        {9999, "chyba systému č. 9999"},
    };
    for (const auto& c : cases) EXPECT_EQ(systemErrorPhrase(c.code), c.phrase) << c.code;
}

// The limit includes the ellipsis and may be met exactly: with 40, the parts are 10 + 2 + 4 + 10 +
// 14 characters. With 30, keeping savegames as well would make 36, so it goes too. A file name too
// long by itself is cut inside, 10 + 1 + 9 = 20, and keeps its extension. The last result has 26
// characters but 33 bytes, so counting bytes would wrongly find it over 30.
TEST(SystemErrors, LongPathsLoseTheirMiddleFoldersAndKeepTheFileName) {
    const struct {
        const char* path;
        size_t max;
        const char* shown;
    } cases[] = {
        {"/home/hrac/hra.svc", 60, "/home/hrac/hra.svc"},
        {"/home/hrac/Dokumenty/KVR/savegames/quicksave.svc", 40, "/home/hrac/…/KVR/savegames/quicksave.svc"},
        {"/home/hrac/Dokumenty/KVR/savegames/quicksave.svc", 30, "/home/hrac/…/quicksave.svc"},
        {"/tmp/kvr_world_abc123/case3/update/tymy-kvr/cze/cze1/slavoj.tym", 60,
         "/tmp/…/case3/update/tymy-kvr/cze/cze1/slavoj.tym"},
        {"/a/b/c/ddddddddddddddddddddddddddddddddddddddddddd.svc", 20, "dddddddddd…ddddd.svc"},
        {"relativni/slozka/dlouha/jmena/soubor.kvr", 25, "relativni/…/soubor.kvr"},
        // Characters, not bytes, are counted.
        {"/škola/žluťoučký/ďábelský/úterý/uložená.svc", 30, "/škola/…/úterý/uložená.svc"},
    };
    for (const auto& c : cases) {
        const std::string shown = shortPathForMessage(c.path, c.max);
        EXPECT_EQ(shown, c.shown) << c.path;
    }
}

TEST(SystemErrors, AFileErrorNamesTheStepTheFileAndTheReason) {
    EXPECT_EQ(fileErrorText(FileStep::Write, "/home/hrac/hra.svc", ENOSPC),
              "Soubor \"/home/hrac/hra.svc\" nelze uložit: na disku už není volné místo.");
    EXPECT_EQ(fileErrorText(FileStep::Open, "zeme.kvr", ENOENT),
              "Soubor \"zeme.kvr\" nelze otevřít: soubor nebo složka neexistuje.");
    // A folder step changes the noun as well as the verb, so the sentence speaks of a folder and
    // not of a file.
    EXPECT_EQ(fileErrorText(FileStep::CreateFolder, "/ro/savegames", EROFS),
              "Složku \"/ro/savegames\" nelze vytvořit: disk je jen pro čtení.");
    try {
        raiseFileError(FileStep::Read, "a.tym", EIO);
        // Reached only if nothing was thrown; without it a raiseFileError that returned would let
        // the test pass.
        FAIL();
    } catch (const FileError& e) {
        EXPECT_STREQ(e.what(), "Soubor \"a.tym\" nelze přečíst: disk hlásí chybu čtení nebo zápisu.");
        EXPECT_EQ(e.step, FileStep::Read);
        EXPECT_EQ(e.path, "a.tym");
        EXPECT_EQ(e.code, EIO);
    }
}

// The platform's words for a failed conversion, as a refusal that a player reads says them.
TEST(SystemErrors, ConversionErrorsAreSaidInCzech) {
    // An empty czech means the message was not recognised. The wording alone is not enough: the
    // last case lacks the quoted value in front and is refused. Details after "Range check error"
    // are dropped, while a quoted value is kept, with 255 letters cut to 23 and an ellipsis.
    const struct {
        std::string message;
        std::string czech;
    } cases[] = {
        {"'f' is not a valid integer value", "'f' není celé číslo"},
        {"'1.5x' is not a valid floating point value", "'1.5x' není desetinné číslo"},
        {"'-1e400' is out of the range of floating point values",
         "'-1e400' je číslo mimo rozsah desetinných čísel"},
        // A damaged token quotes no more than a box line's worth, and no control characters.
        {"'" + std::string(255, 'k') + "' is not a valid integer value",
         "'" + std::string(23, 'k') + "…' není celé číslo"},
        {"'a\tb\x01' is not a valid integer value", "'a?b?' není celé číslo"},
        {"'' is not a valid integer value", "'' není celé číslo"},
        {"Range check error", "hodnota je mimo povolený rozsah"},
        {"Range check error: age 300 out of -128..127", "hodnota je mimo povolený rozsah"},
        {"Invalid floating point operation", "výpočet s desetinným číslem selhal"},
        {"Tým wolfsau je uložen dvakrát", ""},
        {"is not a valid integer value", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(conversionErrorInCzech(c.message), c.czech) << c.message;
}

}  // namespace kvr::test
