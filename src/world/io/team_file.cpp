/*
 * Decodes a team file into a Ttym and encodes a Ttym back into the same layout. The layout has no
 * field names, so both directions must go through the fields in exactly the same order, and the
 * version marker at the start decides which optional parts are there. TeamFileReader remembers the
 * part being read; readTeamFileBytes uses it to place stream faults, and readTeamFile adds the
 * file's name.
 */
#include "world/io/team_file.h"

#include <fmt/format.h>

#include "core/cp1250.h"
#include "core/error.h"
#include "core/strings.h"
#include "world/formatting.h"
#include "world/io/data_file_error.h"
#include "world/io/list_file.h"
#include "world/io/token_stream.h"
#include "world/lineup.h"
#include "world/program_folders.h"
#include "world/team_checks.h"
#include "world/world_state.h"

namespace kvr {
namespace {

// Reads the fields of one team file; every fault names the part being read ("hráč 5 (věk)").
class TeamFileReader {
  public:
    explicit TeamFileReader(std::string_view bytes) : in_(std::string(bytes)) {}

    // What the following reads belong to: "" for the club, "hráč 5" for a player.
    void setSection(std::string section) { section_ = std::move(section); }
    const std::string& current() const { return current_; }

    std::string field(const char* what) {
        at(what);
        // The first byte is the text's length raised by kTeamFieldLengthBase. At or below the base
        // the text is empty and nothing more is read; otherwise that many bytes follow, each
        // shifted by kTeamFieldShift, and the mask undoes the wrap made by encodeTeamField.
        const int c = in_.readChar();
        if (c <= kTeamFieldLengthBase) return {};
        std::string_view stored = in_.readChars(size_t(c - kTeamFieldLengthBase));
        std::string plain(stored.size(), '\0');
        for (size_t i = 0; i < stored.size(); ++i)
            plain[i] = char((uint8_t(stored[i]) - kTeamFieldShift) & 0xFF);
        return cp1250ToUtf8(plain);
    }

    int32_t number(const char* what) {
        // Read outside the try: a stream fault goes up to readTeamFileBytes, which names the same
        // part, and only a failed conversion is worded here.
        const std::string text = field(what);
        try {
            return strToInt(trim(text));
        } catch (const Error& e) {
            throw ListFileProblem(current_, tokenProblemText(e));
        }
    }

    int32_t small(const char* what) {
        at(what);
        return readTokenByte(in_);
    }

    // A value stored into a shortint field (taken in 64 bits, so a difference never wraps).
    int8_t shortint(int64_t v, const char* what) {
        at(what);
        if (v < -128 || v > 127)
            throw ListFileProblem(current_,
                                  fmt::sprintf("hodnota %s není v rozmezí -128 až 127", formatInt64(v)));
        return int8_t(v);
    }

    // A value held to lo..hi, which lie within a shortint.
    int8_t ranged(int64_t v, int32_t lo, int32_t hi, const char* what) {
        // The part is set anew because the value may be derived from another field: an age comes
        // from "rok narození" but is refused as "věk".
        at(what);
        if (v < lo || v > hi)
            throw ListFileProblem(current_, fmt::sprintf("hodnota %s není v rozmezí %s až %s", formatInt64(v),
                                                         formatInt64(lo), formatInt64(hi)));
        return int8_t(v);
    }

  private:
    void at(const char* what) { current_ = section_.empty() ? what : section_ + " (" + what + ")"; }

    TokenReader in_;
    std::string section_;
    std::string current_;
};

void readTeamFields(TeamFileReader& in, const std::filesystem::path& path, int32_t teamId, bool assignNumbers,
                    int32_t level, const std::vector<std::string>& countryPairs, Ttym& team) {
    // Clears whatever the caller's team held. A fault further down leaves the team partly filled.
    team = emptyTeam;

    const std::string versionText = in.field("verze formátu");
    TeamFileVersion version;
    // An unknown format: the team is stored wrongly, nothing after it can be trusted.
    auto unknownVersion = [&] {
        throw ListFileProblem(in.current(),
                              versionText.empty()
                                  ? std::string("verze chybí")
                                  : quotedValue(versionText) + " není +, * ani v s číslem -128 až 127");
    };
    if (versionText.empty()) unknownVersion();
    switch (versionText[0]) {
        case '+':
        case '*':
            version.kind = versionText[0];
            break;
        case 'v': {
            version.kind = 'v';
            // The fallback lies outside -128..127, so "vx" is refused by the same test as "v200",
            // while "v12" gives 12.
            const int32_t n = strToIntDef(trim(versionText.substr(1)), INT32_MIN);
            if (n < -128 || n > 127) unknownVersion();
            version.number = n;
            break;
        }
        default:
            unknownVersion();
    }

    team.id = teamId;
    // The note is not kept, but it must be read to reach the name.
    in.field("poznámka");
    const std::string fileName = path.filename().string();
    // The key ends at the first dot: "Abc.x.kvr" gives "abc". A name without a dot is taken whole.
    team.key = toLower(fileName.substr(0, fileName.find('.')));

    team.name = in.field("název");
    team.shortName = in.field("krátký název");
    team.stadiumName = in.field("stadion");
    team.capacity = in.number("kapacita");
    team.country = in.field("země");
    // The pairs lie flat as key, country, key, country. An odd last element is skipped, and when a
    // key is repeated its last pair wins.
    for (size_t i = 0; i + 1 < countryPairs.size(); i += 2)
        if (sameText(countryPairs[i], team.key.str())) team.altCountry = countryPairs[i + 1];

    const int8_t fileLevel = in.shortint(in.small("úroveň"), "úroveň");
    // The file's own level has been read and checked in either case; a level of 0 or below from
    // the caller keeps it.
    team.level = level > 0 ? in.shortint(level, "úroveň") : fileLevel;

    if (version.carriesOptions()) {
        const int32_t count = in.number("počet voleb");
        for (int32_t i = 0; i < count; ++i) {
            in.setSection(fmt::sprintf("volba %s", formatInt64(i + 1)));
            const std::string key = in.field("název");
            const std::string value = in.field("hodnota");
            // Other options are read only to move past them; of a repeated key the last value
            // stays.
            if (key == "shirtBackColor") team.shirtBackColor = value;
        }
    }

    const int32_t baseYear = world().baseYear;
    bool ended = false;
    for (int slot = 1; slot <= kSquadSize; ++slot) {
        in.setSection(fmt::sprintf("hráč %s", formatInt64(slot)));
        const std::string playerName = in.field("jméno");
        // The first empty name ends the squad for good: a named player in a later slot is dropped
        // too.
        if (playerName.empty()) ended = true;
        if (ended) {
            // The rest of the slots are read and dropped.
            in.field("pozice");
            in.field("národnost");
            // Read as text, not as a number, so what stands in a dropped slot's year cannot fail a
            // conversion.
            in.field("rok narození");
            in.small("FS");
            in.small("TS");
            // A dropped slot holds this byte only for '*' and has no extra text, unlike a filled
            // slot. encodeTeamFile writes it the same way; a different test here would shift all
            // later reads.
            if (version.kind == '*') in.small("číslo dresu");
            continue;
        }
        Thrac& p = team.players[slot];
        p.name = playerName;
        p.position = in.field("pozice");
        p.nation = in.field("národnost");
        const int32_t born = in.number("rok narození");
        // With base year 2010, born 1985 gives 25, while born 2011 gives -1 and is refused.
        p.age = in.ranged(int64_t(baseYear) - born, 0, kOldestPlayerInFile, "věk");
        p.fs = in.shortint(in.small("FS"), "FS");
        p.ts = in.shortint(in.small("TS"), "TS");
        if (version.carriesShirtNumbers())
            p.shirtNumber = in.shortint(in.small("číslo dresu"), "číslo dresu");
        // A number above 0 from the file is marked as one to keep; this has to be set before
        // assignShirtNumbers runs below.
        p.keepNumber = p.shirtNumber > 0;
        if (version.carriesExtraText()) in.field("doplňkový text");
        // The career starts with a row for this club, built from the short name, FS and TS just
        // read, so it must come after them.
        TCareerRow row;
        row.club = team.shortName.str();
        row.fs = p.fs;
        row.ts = p.ts;
        p.career.push_back(row);
    }

    // Runs after the loop, when the whole squad is in place.
    if (assignNumbers) assignShirtNumbers(team);
}

}  // namespace

std::string TeamFileVersion::text() const {
    if (kind == 'v') return fmt::format("v{}", number);
    return std::string(1, kind);
}

void readTeamFileBytes(std::string_view bytes, const std::filesystem::path& path, int32_t teamId,
                       bool assignNumbers, int32_t level, const std::vector<std::string>& countryPairs,
                       Ttym& team) {
    // Stands outside the try so that the handler can still ask which part was being read. The path
    // is not opened here; it only supplies the team's key.
    TeamFileReader in(bytes);
    try {
        readTeamFields(in, path, teamId, assignNumbers, level, countryPairs, team);
    } catch (const ListFileProblem&) {
        // A ListFileProblem is an Error too; without this handler the next one would wrap it again
        // and lose its own part.
        throw;
    } catch (const Error& e) {
        // Data that end early or hold a byte no writer produces: told by the part being read.
        throw ListFileProblem(in.current(), tokenProblemText(e));
    }
}

void readTeamFile(const std::filesystem::path& path, int32_t teamId, bool assignNumbers, int32_t level,
                  const std::vector<std::string>& countryPairs, Ttym& team) {
    // Reading and decoding both run inside the step, so a file that cannot be opened and a bad
    // field alike end as a DataFileError naming the file.
    inDataFile(programFolders().programFolder, path, [&] {
        readTeamFileBytes(readBytesFromFile(path), path, teamId, assignNumbers, level, countryPairs, team);
    });
}

std::string encodeTeamField(std::string_view utf8Text) {
    const auto bytes = utf8ToCp1250Strict(utf8Text);
    if (!bytes) raise("Text %s obsahuje znak, který nelze do souboru týmu zapsat.", quotedValue(utf8Text));
    // The limit counts cp1250 bytes, so "ž" counts as one although it takes two bytes in UTF-8.
    if (bytes->size() > size_t(kTeamFieldMaxLength))
        raise("Text %s je pro soubor týmu příliš dlouhý (%s znaků, nejvýše %s).", quotedValue(utf8Text),
              formatInt64(int64_t(bytes->size())), formatInt64(kTeamFieldMaxLength));
    std::string out;
    out.reserve(bytes->size() + 1);
    // An empty text becomes this single byte, equal to the base, which the reader takes as empty.
    out += char(bytes->size() + kTeamFieldLengthBase);
    for (char c : *bytes) out += char((uint8_t(c) + kTeamFieldShift) & 0xFF);
    return out;
}

std::string encodeTeamFile(const Ttym& team, TeamFileVersion version, int32_t baseYear,
                           const TeamFileExtras& extras) {
    std::string out;
    auto field = [&](std::string_view text) { out += encodeTeamField(text); };
    auto number = [&](int64_t v) { out += encodeTeamField(std::to_string(v)); };
    // Values outside -100..127 are stored as 0: 127 stays, 128 becomes 0.
    auto small = [&](int32_t v) { appendTokenByte(out, v < -100 || v > 127 ? 0 : v); };

    field(version.text());
    field(extras.note);
    field(team.name.str());
    field(team.shortName.str());
    field(team.stadiumName.str());
    number(team.capacity);
    field(team.country.str());
    small(team.level);
    if (version.carriesOptions()) {
        // The one added is shirtBackColor, written first: two extra options give a count of 3.
        number(int64_t(extras.options.size()) + 1);
        field("shirtBackColor");
        field(team.shirtBackColor.str());
        for (const auto& [key, value] : extras.options) {
            field(key);
            field(value);
        }
    }
    bool ended = false;
    for (int slot = 1; slot <= kSquadSize; ++slot) {
        const Thrac& p = team.players[slot];
        // As in reading, the first empty name closes the squad, and the remaining slots are
        // written as blanks so that the number of slots stays fixed.
        if (p.name.empty()) ended = true;
        if (ended) {
            field("");
            field("");
            field("");
            number(0);
            small(0);
            small(0);
            if (version.kind == '*') small(0);
            continue;
        }
        field(p.name.str());
        field(p.position.str());
        field(p.nation.str());
        // The file holds the birth year, not the age: 25 with base year 2010 is stored as 1985,
        // and reading gives 25 back only with the same base year.
        number(int64_t(baseYear) - p.age);
        small(p.fs);
        small(p.ts);
        if (version.carriesShirtNumbers()) small(p.shirtNumber);
        // extraTexts is indexed by slot, so element 0 is not used; a slot beyond its end gets an
        // empty text, since the field must be present.
        if (version.carriesExtraText())
            field(size_t(slot) < extras.extraTexts.size() ? std::string_view(extras.extraTexts[slot]) : "");
    }
    return out;
}

void writeTeamFile(const std::filesystem::path& path, const Ttym& team, TeamFileVersion version,
                   int32_t baseYear, const TeamFileExtras& extras) {
    // Encoding finishes before the write begins, so a text that cannot be stored raises without
    // touching the file.
    writeBytesToFile(path, encodeTeamFile(team, version, baseYear, extras));
}

}  // namespace kvr
