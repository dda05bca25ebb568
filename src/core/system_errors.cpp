/*
 * Turns error codes, paths and conversion messages into the Czech texts the user reads.
 * fileErrorText joins a sentence chosen by the failed step with the path from shortPathForMessage
 * and the phrase from systemErrorPhrase, and raiseFileError throws the result together with the
 * step, path and code it came from. Path lengths are counted in code points, so that Czech letters
 * count as one character and a cut does not split them. conversionErrorInCzech stands apart: it
 * recognises English messages by their fixed wording.
 */
#include "core/system_errors.h"

#include <fmt/format.h>

#include <cerrno>
#include <vector>

#include "core/error.h"
#include "core/strings.h"

namespace kvr {

namespace {

struct ErrorPhrase {
    int code;
    const char* phrase;
};

// The codes a player meets with files and folders; the rest get their number.
constexpr ErrorPhrase kPhrases[] = {
    {ENOSPC, "na disku už není volné místo"},
    {EDQUOT, "byl vyčerpán přidělený prostor na disku"},
    {EFBIG, "soubor by byl příliš velký"},
    {EACCES, "chybí oprávnění ke čtení nebo zápisu"},
    {EPERM, "chybí oprávnění ke čtení nebo zápisu"},
    {EROFS, "disk je jen pro čtení"},
    {ENOENT, "soubor nebo složka neexistuje"},
    {ENOTDIR, "část cesty není složka"},
    {EISDIR, "na místě souboru je složka"},
    {kNotRegularFile, "nejde o obyčejný soubor"},
    {kFileCutShort, "soubor je zkrácený"},
    {EEXIST, "soubor nebo složka tohoto jména už existuje"},
    {ENOTEMPTY, "složka není prázdná"},
    {ELOOP, "cesta vede přes zacyklené odkazy"},
    {ENAMETOOLONG, "název nebo cesta je příliš dlouhá"},
    {EMFILE, "je otevřeno příliš mnoho souborů"},
    {ENFILE, "je otevřeno příliš mnoho souborů"},
    {EBUSY, "soubor právě používá jiný program"},
    {ETXTBSY, "soubor právě používá jiný program"},
    {EIO, "disk hlásí chybu čtení nebo zápisu"},
    {ENXIO, "zařízení není připojeno"},
    {ENODEV, "zařízení není připojeno"},
    {EXDEV, "soubor nelze přesunout na jiný disk"},
    {ENOMEM, "nedostatek paměti"},
    {EINVAL, "neplatný název nebo operace"},
};

// Splits by the lead byte of each sequence, without checking the bytes that follow. A stray
// continuation byte becomes an item of its own.
std::vector<std::string> codePoints(std::string_view s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        size_t n = 1;
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0xF0)
            n = 4;
        else if (c >= 0xE0)
            n = 3;
        else if (c >= 0xC0)
            n = 2;
        // A sequence cut off at the end of the text takes just the bytes that are left, so i stops
        // exactly at s.size().
        n = std::min(n, s.size() - i);
        out.emplace_back(s.substr(i, n));
        i += n;
    }
    return out;
}

std::string join(const std::vector<std::string>& cps, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) out += cps[i];
    return out;
}

// A single name too long on its own loses its middle.
std::string elideMiddle(std::string_view text, size_t maxChars) {
    const auto cps = codePoints(text);
    if (cps.size() <= maxChars) return std::string(text);
    // One character is set aside for the ellipsis and the front gets the odd one: with maxChars
    // 10, keep is 9, so the first 5 and the last 4 characters stay.
    const size_t keep = maxChars > 1 ? maxChars - 1 : 0;
    const size_t head = (keep + 1) / 2;
    return join(cps, 0, head) + "…" + join(cps, cps.size() - (keep - head), cps.size());
}

}  // namespace

std::string systemErrorPhrase(int code) {
    for (const ErrorPhrase& p : kPhrases)
        if (p.code == code) return p.phrase;
    // Zero is looked at after the table, and apart from it, because it carries no number worth
    // showing.
    if (code == 0) return "neznámá chyba";
    return fmt::format("chyba systému č. {}", code);
}

std::string shortPathForMessage(std::string_view path, size_t maxChars) {
    if (codePoints(path).size() <= maxChars) return std::string(path);
    // Components between slashes; a leading slash gives an empty first component.
    std::vector<std::string> parts;
    // Example with maxChars 16: "/a/bb/ccc/dddd/e.svc" has 20 characters. The name with "…/" uses
    // 7, the leading slash makes 8, "a/" 10 and "dddd/" 15. Neither "ccc/" nor "bb/" fits any
    // more, so the result is "/a/…/dddd/e.svc".
    size_t start = 0;
    for (;;) {
        const size_t slash = path.find('/', start);
        parts.emplace_back(path.substr(start, slash == std::string_view::npos ? slash : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    const std::string& name = parts.back();
    const size_t nameLength = codePoints(name).size();
    // "…/" before the name always fits; the file name itself is shortened only when it alone is too long.
    if (parts.size() == 1 || nameLength + 2 >= maxChars) return elideMiddle(name, maxChars);
    // The first folder (the first two of an absolute path) shows where the path starts, the last
    // ones where the file lies: those are kept first, then more from the front while they fit.
    size_t used = nameLength + 2;  // "…/" + name
    size_t head = 0, tail = 0;     // folders kept from the front and from the back
    const size_t folders = parts.size() - 1;
    // Books one folder with its slash if it fits, raising the given counter, else changes nothing.
    // The first test keeps front and back from overlapping and comes before parts is indexed.
    auto take = [&](size_t index, size_t& count) {
        if (head + tail >= folders) return false;
        const size_t cost = codePoints(parts[index]).size() + 1;
        if (used + cost > maxChars) return false;
        used += cost;
        ++count;
        return true;
    };
    // An absolute path has an empty first part, which costs just its slash and names no folder,
    // hence the second one.
    if (take(0, head) && parts[0].empty()) take(1, head);
    while (take(folders - 1 - tail, tail)) {
    }
    while (take(head, head)) {
    }
    std::string out;
    for (size_t i = 0; i < head; ++i) out += parts[i] + "/";
    // A path gets here only when it is longer than maxChars, so at least one folder was left out,
    // and the 2 characters booked at the start pay for this mark.
    if (head + tail < folders) out += "…/";
    for (size_t i = folders - tail; i < folders; ++i) out += parts[i] + "/";
    return out + name;
}

std::string fileErrorText(FileStep step, std::string_view path, int code, size_t maxPathChars) {
    const char* sentence = "";
    switch (step) {
        case FileStep::Open:
            sentence = "Soubor \"{}\" nelze otevřít: {}.";
            break;
        case FileStep::Read:
            sentence = "Soubor \"{}\" nelze přečíst: {}.";
            break;
        case FileStep::Write:
            sentence = "Soubor \"{}\" nelze uložit: {}.";
            break;
        case FileStep::CreateFolder:
            sentence = "Složku \"{}\" nelze vytvořit: {}.";
            break;
        case FileStep::ListFolder:
            sentence = "Složku \"{}\" nelze projít: {}.";
            break;
    }
    // The sentence is picked at run time, so fmt cannot check it when compiling: each one must
    // hold exactly two places, the path first and the phrase second.
    return fmt::format(fmt::runtime(sentence), shortPathForMessage(path, maxPathChars),
                       systemErrorPhrase(code));
}

void raiseFileError(FileStep step, std::string_view path, int code) {
    throw FileError(step, path, code, fileErrorText(step, path, code));
}

std::string conversionErrorInCzech(std::string_view message) {
    // The length test asks for one character more than the ending, so the opening apostrophe
    // cannot be the closing one as well. For "'x' is not a valid integer value" the ending is 30
    // of 32 characters, which leaves 32 - 30 - 1 = 1 character, the x.
    constexpr std::string_view notInteger = "' is not a valid integer value";
    if (message.size() >= notInteger.size() + 1 && message.front() == '\'' && message.ends_with(notInteger))
        return quotedValue(message.substr(1, message.size() - notInteger.size() - 1)) + " není celé číslo";
    constexpr std::string_view notFloat = "' is not a valid floating point value";
    if (message.size() >= notFloat.size() + 1 && message.front() == '\'' && message.ends_with(notFloat))
        return quotedValue(message.substr(1, message.size() - notFloat.size() - 1)) + " není desetinné číslo";
    // A number all the same ("1e400"): too large for a double either way from zero.
    constexpr std::string_view pastFloat = "' is out of the range of floating point values";
    if (message.size() >= pastFloat.size() + 1 && message.front() == '\'' && message.ends_with(pastFloat))
        return quotedValue(message.substr(1, message.size() - pastFloat.size() - 1)) +
               " je číslo mimo rozsah desetinných čísel";
    if (message.starts_with("Range check error")) return "hodnota je mimo povolený rozsah";
    if (message.starts_with("Invalid floating point operation")) return "výpočet s desetinným číslem selhal";
    // Empty tells the caller to keep the original message, as currentErrorText does.
    return {};
}

}  // namespace kvr
