#include "world/io/team_file.h"

#include <fmt/format.h>

#include "core/cp1250.h"
#include "core/error.h"
#include "core/strings.h"
#include "core/system_errors.h"
#include "world/io/token_stream.h"
#include "world/lineup.h"
#include "world/world_state.h"

namespace kvr {
namespace {

// Reads the fields of one team file and names it in every error.
class TeamFileReader {
  public:
    TeamFileReader(std::string_view bytes, std::string name)
        : in_(std::string(bytes), name), name_(std::move(name)) {}

    std::string field() {
        const int c = in_.readChar();
        if (c <= kTeamFieldLengthBase) return {};
        std::string_view stored = in_.readChars(size_t(c - kTeamFieldLengthBase));
        std::string plain(stored.size(), '\0');
        for (size_t i = 0; i < stored.size(); ++i)
            plain[i] = char((uint8_t(stored[i]) - kTeamFieldShift) & 0xFF);
        return cp1250ToUtf8(plain);
    }

    int32_t number() {
        const size_t at = in_.position();
        const std::string text = field();
        try {
            return strToInt(trim(text));
        } catch (const Error& e) {
            const std::string czech = conversionErrorInCzech(e.what());
            raise("Soubor \"%s\" je poškozený na bajtu %d (%s).", shortPathForMessage(name_), int64_t(at),
                  czech.empty() ? e.message() : czech);
        }
    }

    int32_t small() { return readTokenByte(in_); }

    // A value stored into a shortint field (taken in 64 bits, so a difference never wraps).
    int8_t shortint(int64_t v, const char* what) const {
        if (v < -128 || v > 127)
            raise("Soubor \"%s\" je poškozený (%s %d je mimo -128..127).", shortPathForMessage(name_), what,
                  v);
        return int8_t(v);
    }

  private:
    TokenReader in_;
    std::string name_;
};

}  // namespace

std::string TeamFileVersion::text() const {
    if (kind == 'v') return fmt::format("v{}", number);
    return std::string(1, kind);
}

void readTeamFileBytes(std::string_view bytes, const std::filesystem::path& path, int32_t teamId,
                       bool assignNumbers, int32_t level, const std::vector<std::string>& countryPairs,
                       Ttym& team) {
    const std::string name = path.string();
    TeamFileReader in(bytes, name);
    team = emptyTeam;

    const std::string versionText = in.field();
    TeamFileVersion version;
    if (versionText.empty()) raise("Tym %s je ulozen chybne", name);
    switch (versionText[0]) {
        case '+':
        case '*':
            version.kind = versionText[0];
            break;
        case 'v': {
            version.kind = 'v';
            const int32_t n = strToIntDef(trim(versionText.substr(1)), INT32_MIN);
            if (n < -128 || n > 127) raise("Tym %s je ulozen chybne", name);
            version.number = n;
            break;
        }
        default:
            raise("Tym %s je ulozen chybne", name);
    }

    team.id = teamId;
    in.field();  // the note
    const std::string fileName = path.filename().string();
    team.key = toLower(fileName.substr(0, fileName.find('.')));

    team.name = in.field();
    team.shortName = in.field();
    team.stadiumName = in.field();
    team.capacity = in.number();
    team.country = in.field();
    for (size_t i = 0; i + 1 < countryPairs.size(); i += 2)
        if (sameText(countryPairs[i], team.key.str())) team.altCountry = countryPairs[i + 1];

    const int8_t fileLevel = in.shortint(in.small(), "úroveň");
    team.level = level > 0 ? in.shortint(level, "úroveň") : fileLevel;

    if (version.carriesOptions()) {
        const int32_t count = in.number();
        for (int32_t i = 0; i < count; ++i) {
            const std::string key = in.field();
            const std::string value = in.field();
            if (key == "shirtBackColor") team.shirtBackColor = value;
        }
    }

    const int32_t baseYear = world().baseYear;
    bool ended = false;
    for (int slot = 1; slot <= kSquadSize; ++slot) {
        const std::string playerName = in.field();
        if (playerName.empty()) ended = true;
        if (ended) {
            // The rest of the slots are read and dropped.
            in.field();
            in.field();
            in.field();
            in.small();
            in.small();
            if (version.kind == '*') in.small();
            continue;
        }
        Thrac& p = team.players[slot];
        p.name = playerName;
        p.position = in.field();
        p.nation = in.field();
        p.age = in.shortint(int64_t(baseYear) - in.number(), "věk");
        p.fs = in.shortint(in.small(), "FS");
        p.ts = in.shortint(in.small(), "TS");
        if (version.carriesShirtNumbers()) p.shirtNumber = in.shortint(in.small(), "číslo dresu");
        p.keepNumber = p.shirtNumber > 0;
        if (version.carriesExtraText()) in.field();
        TCareerRow row;
        row.club = team.shortName.str();
        row.fs = p.fs;
        row.ts = p.ts;
        p.career.push_back(row);
    }

    if (assignNumbers) assignShirtNumbers(team);
}

void readTeamFile(const std::filesystem::path& path, int32_t teamId, bool assignNumbers, int32_t level,
                  const std::vector<std::string>& countryPairs, Ttym& team) {
    const std::string bytes = readBytesFromFile(path);
    readTeamFileBytes(bytes, path, teamId, assignNumbers, level, countryPairs, team);
}

std::string encodeTeamField(std::string_view utf8Text) {
    const auto bytes = utf8ToCp1250Strict(utf8Text);
    if (!bytes)
        raise("Text \"%s\" obsahuje znak, který nelze do souboru týmu zapsat.", std::string(utf8Text));
    if (bytes->size() > size_t(kTeamFieldMaxLength))
        raise("Text \"%s\" je pro soubor týmu příliš dlouhý (%d znaků, nejvýše %d).", std::string(utf8Text),
              bytes->size(), kTeamFieldMaxLength);
    std::string out;
    out.reserve(bytes->size() + 1);
    out += char(bytes->size() + kTeamFieldLengthBase);
    for (char c : *bytes) out += char((uint8_t(c) + kTeamFieldShift) & 0xFF);
    return out;
}

std::string encodeTeamFile(const Ttym& team, TeamFileVersion version, int32_t baseYear,
                           const TeamFileExtras& extras) {
    std::string out;
    auto field = [&](std::string_view text) { out += encodeTeamField(text); };
    auto number = [&](int64_t v) { out += encodeTeamField(std::to_string(v)); };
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
        number(int64_t(baseYear) - p.age);
        small(p.fs);
        small(p.ts);
        if (version.carriesShirtNumbers()) small(p.shirtNumber);
        if (version.carriesExtraText())
            field(size_t(slot) < extras.extraTexts.size() ? std::string_view(extras.extraTexts[slot]) : "");
    }
    return out;
}

void writeTeamFile(const std::filesystem::path& path, const Ttym& team, TeamFileVersion version,
                   int32_t baseYear, const TeamFileExtras& extras) {
    writeBytesToFile(path, encodeTeamFile(team, version, baseYear, extras));
}

}  // namespace kvr
