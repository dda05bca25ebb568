/*
 * Loads the world database from the program folder into the one World that world() returns, reads
 * the per-country lists of a new game, and unpacks and builds packages. The order of the start-up
 * steps matters: the version file gives the team folder's name, countries must be known before
 * leagues refer to them, and leagues before their clubs. The league info, team, level, regional
 * and derby files each add a digest to World::dataFileDigests as they are read, and
 * loadWorldDatabase compares that chain with the digest in the version file. Faults in content are
 * mostly thrown as ListFileProblem naming the item, inside an inDataFile call that knows which
 * file is being read.
 */
#include "world/io/world_loader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <system_error>
#include <utility>

#include "core/arith.h"
#include "core/cp1250.h"
#include "core/error.h"
#include "core/strings.h"
#include "core/system_errors.h"
#include "world/containers.h"
#include "world/formatting.h"
#include "world/io/data_file_error.h"
#include "world/io/digest.h"
#include "world/io/list_file.h"
#include "world/io/load_hook.h"
#include "world/io/team_file.h"
#include "world/io/token_stream.h"
#include "world/league_checks.h"
#include "world/picture_files.h"
#include "world/program_folders.h"
#include "world/scenario_files.h"
#include "world/strength.h"
#include "world/team_checks.h"
#include "world/ui_port.h"
#include "world/world_state.h"

namespace fs = std::filesystem;

namespace kvr {
namespace {

// The limit is for the running scenario's copies, read with kScenarioListFileLimit; the world's
// own lists go by the default, which is none.
std::vector<std::string> readItems(const fs::path& path, size_t maxBytes = SIZE_MAX) {
    TokenReader in = TokenReader::fromFile(path, maxBytes);
    return readStringList(in).items();
}
// Shown in a message box by loadLeagueTeamsIn just before it refuses the same item with a fuller
// text.
constexpr const char* kBadFraction = "Spatny zlomek, x musi byt pod 10, format x/x";

std::string rangeProblem(int64_t value, int64_t lo, int64_t hi) {
    return fmt::sprintf("hodnota %s není v rozmezí %s až %s", formatInt64(value), formatInt64(lo),
                        formatInt64(hi));
}

// Refuses a value instead of letting the cast wrap it: a bare cast would turn 200 into -56, which
// looks like real data.
int8_t toShortint(int32_t v, const char* what) {
    if (v < -128 || v > 127) throw ListFileProblem(what, rangeProblem(v, -128, 127));
    return int8_t(v);
}

// An item of a list file as its faults name it, counted from 0 as the loaders count them.
std::string itemPart(size_t index, const char* what) {
    return fmt::sprintf("položka %s (%s)", formatInt64(int64_t(index)), what);
}

[[noreturn]] void refuseItem(size_t index, const char* what, const std::string& problem) {
    throw ListFileProblem(itemPart(index, what), problem);
}

// The result refers into the caller's vector, so it is valid only while that vector lives
// unchanged. An index past the end is refused with the number of items the file does have.
const std::string& item(const std::vector<std::string>& items, size_t index, const char* what) {
    if (index >= items.size())
        refuseItem(
            index, what,
            "chybí, soubor má jen " + countText(int64_t(items.size()), "položku", "položky", "položek"));
    return items[index];
}

// A whole number lo..hi written as text, refused as the given part.
int32_t numberText(const std::string& text, const std::string& part, int32_t lo, int32_t hi) {
    // The conversion runs inside readPart, so a text that is no number is reported under the same
    // part name as a number out of range.
    const int32_t v = readPart(part, [&] { return strToInt(trim(text)); });
    if (v < lo || v > hi) throw ListFileProblem(part, rangeProblem(v, lo, hi));
    return v;
}

// With the default bounds the range check cannot fail, as they span the whole int32_t. Callers
// that narrow the result to int8_t must pass bounds that fit it.
int32_t numberItem(const std::vector<std::string>& items, size_t index, const char* what,
                   int32_t lo = INT32_MIN, int32_t hi = INT32_MAX) {
    return numberText(item(items, index, what), itemPart(index, what), lo, hi);
}

// An empty list passes, since 0 is a multiple of every group size; callers then simply loop zero
// times. The group size itself must not be 0.
void requireGroups(const std::vector<std::string>& items, size_t group) {
    if (items.size() % group != 0)
        throw ListFileProblem(
            "", fmt::sprintf("počet položek %s není násobkem %s", formatInt64(int64_t(items.size())),
                             formatInt64(int64_t(group))));
}

// A name from data that becomes part of a path, refused as the given item.
void checkPathItem(const std::string& name, size_t index, const char* what) {
    if (const auto problem = pathComponentProblem(name, what)) refuseItem(index, what, *problem);
}

// Digests the item texts in their order, not the file's bytes as bytesDigest does. loadLeagues and
// officialDataDigest must both use this one for league info files, or their chains would differ.
std::string listDigest(const std::vector<std::string>& items) {
    Md5 md5;
    for (const auto& s : items) md5.update(s);
    return digestHex(md5.finish());
}

std::string bytesDigest(std::string_view bytes) {
    Md5 md5;
    md5.updateBytes(bytes.data(), bytes.size());
    return digestHex(md5.finish());
}

// The lower-case code of a country or league as a folder name.
std::string codeFolder(const std::string& code, const char* what) {
    // Lower-cased before the check, so the text that was checked is exactly the one that goes into
    // the path.
    std::string lower = toLower(code);
    checkPathComponent(lower, what);
    return lower;
}

// The name comes from a data file, so it is checked as a single path component first; a name such
// as ".." raises instead of leading out of "update".
fs::path teamRoot(const fs::path& programFolder, const std::string& teamFolderName) {
    return programFolder / "update" / checkPathComponent(teamFolderName, "složka týmů");
}

// The first three characters of a league code are its country: "cze2" gives "cze".
std::string countryOfLeague(const std::string& lowerCode) {
    return utf8Left(lowerCode, 3);
}

// For "cze2" this is cze/cze2info.kvr under the team folder: the country's folder holds the info
// files of its leagues.
fs::path leagueInfoPath(const fs::path& root, const std::string& lowerCode) {
    return root / codeFolder(countryOfLeague(lowerCode), "kód země") / (lowerCode + "info.kvr");
}

// For "cze2" this is cze/cze2 under the team folder. The league of other teams has to be tested
// first: it belongs to no country, and the general rule would take "jin" for one. Codes must
// already be lower case for the comparison to hold.
fs::path leagueTeamFolder(const fs::path& root, const std::string& lowerCode) {
    if (lowerCode == "jine") return root / "jine";
    return root / codeFolder(countryOfLeague(lowerCode), "kód země") / lowerCode;
}

// The division number that follows the country code ("cze2" -> 2); 0 when there is none.
int32_t leagueDivision(const std::string& lowerCode) {
    // The length test matters because substr throws when its start lies past the end, as it would
    // for a two-letter code. "cze" gives the empty text and so the default, 0.
    return strToIntDef(lowerCode.size() > 3 ? lowerCode.substr(3) : std::string(), 0);
}

// The order of this file is the order of the leagues: the code at position a becomes league a + 1.
// The codes come back lower-cased and checked, and the path helpers above rely on both.
std::vector<std::string> leagueCodes(const fs::path& programFolder) {
    const fs::path path = programFolder / "update" / "data" / "ligy.kvr";
    return inDataFile(programFolder, path, [&] {
        std::vector<std::string> codes = readItems(path);
        for (size_t a = 0; a < codes.size(); ++a) {
            std::string& c = codes[a];
            c = toLower(c);
            checkPathItem(c, a, "kód ligy");
            // The first three letters name the country's folder.
            if (pathComponentProblem(countryOfLeague(c), "kód země"))
                refuseItem(a, "kód ligy",
                           fmt::sprintf("kód %s nezačíná kódem země, který lze použít jako název složky",
                                        quotedValue(c)));
        }
        return codes;
    });
}

// The (team key, country code) pairs of "update/data/tym_stat.kvr".
std::vector<std::string> countryPairsOf(const fs::path& programFolder) {
    const fs::path path = programFolder / "update" / "data" / "tym_stat.kvr";
    return inDataFile(programFolder, path, [&] {
        std::vector<std::string> pairs = readItems(path);
        requireGroups(pairs, 2);
        return pairs;
    });
}

// The order of the result decides the clubs' ids and the order of their digests, and it comes from
// the sorted walk of findFilesRecursive. That walk finds nothing in a folder that does not exist,
// so a league without a folder is a league with no clubs.
std::vector<std::string> teamFilesOf(const fs::path& programFolder, const fs::path& folder) {
    std::vector<fs::path> files;
    inDataFile(programFolder, folder, [&] { findFilesRecursive(files, folder, ".tym"); });
    std::vector<std::string> out;
    out.reserve(files.size());
    for (auto& f : files) out.push_back(f.string());
    return out;
}

// A promotion or relegation rule: one digit, or digit, separator, target codes, closing character.
void parseRule(const std::string& rule, const std::string& country, int32_t division, int delta,
               int8_t& count, Text<63>& targets) {
    // Turns a rule into a count and a comma-separated list of target codes. With country "cze",
    // division 2 and delta -1, the rule "2" gives count 2 and target "cze1", while "2(cze3,cze4)"
    // gives count 2 and targets "cze3,cze4".
    if (rule.empty()) raise("pravidlo je prázdné");
    // Only the first character is converted, so the count is at most 9.
    count = toShortint(strToInt(rule.substr(0, 1)), "počet týmů");
    if (rule.size() == 1) {
        // A bare digit means the neighbouring division of the same country; with count 0 nobody
        // moves and the target stays empty.
        targets = count >= 1 ? country + std::to_string(division + delta) : std::string();
    } else {
        // Drops the digit, the separator and the closing character, three in all: "2(cze3,cze4)"
        // has 12 characters, so 9 are taken from position 2. Neither separator nor closing
        // character is compared with anything. A rule of two or three characters has no room for a
        // target and gives an empty one.
        targets = rule.size() > 3 ? rule.substr(2, rule.size() - 3) : std::string();
    }
}

// Exactly three characters, so the loader can take numerator and denominator straight from
// positions 0 and 2. "0/5" passes and "3/0" does not, which keeps a zero denominator out of the
// league.
bool isFraction(const std::string& f) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return f.size() == 3 && digit(f[0]) && f[1] == '/' && digit(f[2]) && f[2] != '0';
}

void loadLeagueTeamsIn(const fs::path& programFolder, int32_t leagueIndex, int32_t& nextTeamId,
                       bool assignNumbers, const std::vector<std::string>& countryPairs) {
    // Reads the rest of one league: its rules from the info file, then its clubs in file order.
    // The countries and the list of leagues must already be loaded, because both are looked up
    // here. nextTeamId is the caller's running counter; it is raised before each club, so ids go
    // on from one league to the next without gaps.
    World& w = world();
    if (leagueIndex < 1 || leagueIndex > w.leagueCount || size_t(leagueIndex) >= w.leagues.size())
        raise("Liga č. %s je mimo 1..%s.", formatInt64(leagueIndex), formatInt64(w.leagueCount));
    Tliga& league = w.leagues[leagueIndex];
    // The last league collects the other teams. It has no info file, so it gets division 0 and
    // skips the whole block of rules below.
    const bool other = leagueIndex == w.leagueCount;
    const std::string code = league.code.str();
    const fs::path root = teamRoot(programFolder, w.teamFolderName.str());
    const std::vector<std::string> files = teamFilesOf(programFolder, leagueTeamFolder(root, code));
    league.clubCount = int32_t(files.size());
    const int32_t division = other ? 0 : leagueDivision(code);

    if (!other) {
        const fs::path info = leagueInfoPath(root, code);
        inDataFile(programFolder, info, [&] {
            const std::vector<std::string> items = readItems(info);
            // Checked before the rules are parsed, although it comes after them in the file, so a
            // bad fraction is the fault reported when several items are wrong.
            const std::string& fraction = item(items, 4, "zlomek peněz");
            if (!isFraction(fraction)) {
                showMessageBox("", kBadFraction, "OK");
                refuseItem(4, "zlomek peněz",
                           fmt::sprintf("zlomek %s nemá tvar x/y s číslicemi x a y, y větší než 0",
                                        quotedValue(fraction)));
            }
            // A division's promoted teams go to the lower number, hence delta -1; relegation below
            // uses +1. The outer readPart covers faults that parseRule raises without knowing the
            // item.
            readPart(itemPart(1, "pravidlo postupu"), [&] {
                parseRule(item(items, 1, "pravidlo postupu"), league.country.str(), division, -1,
                          league.promoted, league.promotionTargets);
            });
            readPart(itemPart(2, "pravidlo sestupu"), [&] {
                parseRule(item(items, 2, "pravidlo sestupu"), league.country.str(), division, +1,
                          league.relegated, league.relegationTargets);
            });
            // The same rule a saved game's leagues are held to.
            if (const auto problem = leagueRuleProblem(league))
                throw ListFileProblem("", lowerFirst(*problem));
            // The money formulas know levels 1..3 only; a saved game's leagues are held to them too.
            league.level = int8_t(numberItem(items, 3, "úroveň ligy", 1, 3));
            // isFraction has proved both characters to be digits, so subtracting '0' gives 0..9,
            // and 1..9 for the denominator.
            league.moneyFraction.numerator = int8_t(fraction[0] - '0');
            league.moneyFraction.denominator = int8_t(fraction[2] - '0');
            // Items from 5 on are optional settings in any order, and unknown ones are passed
            // over. "$max_dorost=15" sets 15 for the league's country, not just for the league, so
            // the last such setting read among that country's leagues wins.
            for (size_t k = 5; k < items.size(); ++k) {
                const std::string& setting = items[k];
                if (setting.rfind("$max_dorost", 0) != 0) continue;
                const size_t eq = setting.find('=');
                // Without a "=" the value is the empty text, which numberText then gets like any
                // other.
                const std::string value = eq == std::string::npos ? std::string() : setting.substr(eq + 1);
                // Kept in a saved game's small number: a value it cannot carry back would change there.
                w.countries[w.countryCodeMap.get(league.country.str())].maxYouth = int8_t(
                    numberText(value, itemPart(k, "$max_dorost"), kLowestTokenByte, kHighestTokenByte));
            }
        });
        league.cycles = leagueCycles(league.clubCount);
        league.attendancePercent = 100;
    }

    // One slot more than there are clubs: clubs are numbered from 1 and slot 0 stays blank. The
    // files are numbered from 0, hence the j - 1 below.
    league.clubs.assign(size_t(league.clubCount) + 1, TLeagueClub{});
    const std::string leagueCountry = toLower(league.country.str());
    Ttym team;
    for (int32_t j = 1; j <= league.clubCount; ++j) {
        const fs::path file = files[size_t(j - 1)];
        inDataFile(programFolder, file, [&] {
            ++nextTeamId;
            // Read once and used for both the parsing and the digest, so the digest is of the very
            // bytes the club was made from.
            const std::string bytes = readBytesFromFile(file);
            readTeamFileBytes(bytes, file, nextTeamId, assignNumbers, division, countryPairs, team);
            w.dataFileDigests.add(bytesDigest(bytes));
            const std::string key = team.key.str();
            // teamKeys is indexed by team id, and it only grows here. Regional and extra teams are
            // later appended behind the clubs and take their ids from its size.
            if (w.teamKeys.size() <= size_t(nextTeamId)) w.teamKeys.resize(size_t(nextTeamId) + 1);
            w.teamKeys[size_t(nextTeamId)] = key;

            // Keys of generated teams are made from country codes; a club must never look like one.
            if (key.empty()) throw ListFileProblem("", "název souboru nedává identifikátor týmu");
            if (key.find("regio_") != std::string::npos || key.find("extra_") != std::string::npos)
                throw ListFileProblem(
                    "",
                    fmt::sprintf("identifikátor týmu %s je vyhrazen pro generované týmy", quotedValue(key)));
            // The store is keyed by the lower-case key, so two files whose keys differ only in
            // case count as duplicates. The league of the first one is looked up just for the
            // message.
            if (w.teamStore.count(key) || w.teamStore.count(toLower(key))) {
                const auto first = w.teamLeagueIndex.find(toLower(key));
                const int32_t at = first == w.teamLeagueIndex.end() ? 0 : first->second;
                throw ListFileProblem(
                    "", fmt::sprintf("identifikátor týmu %s je duplicitní, má ho už tým ligy %s",
                                     quotedValue(key),
                                     size_t(at) < w.leagues.size() ? w.leagues[size_t(at)].code.str() : "?"));
            }
            // Clubs and countries share teamNames, where loadCountries puts each country under its
            // code. A club with such a key would replace the country's name there.
            if (w.countryCodeMap.contains(key))
                throw ListFileProblem(
                    "", fmt::sprintf("identifikátor týmu %s se kryje s kódem státu", quotedValue(key)));

            // The maps are keyed by this lower-case form, while the league's club entry and
            // teamKeys keep the key as the team file gave it. Code that looks up a club from those
            // must lower-case the key first.
            const std::string lowerKey = toLower(key);
            TLeagueClub& club = league.clubs[size_t(j)];
            club.name = team.name.str();
            club.key = key;
            club.country = team.country.str();
            club.strength = teamStrength(team);
            club.teamId = nextTeamId;
            club.level = team.level;
            w.teamStore[lowerKey] = std::make_unique<TTymObject>(team);
            w.teamNames[lowerKey] = team.name.str();
            w.teamLeagueIndex[lowerKey] = leagueIndex;

            // Clubs that their own country's leagues do not account for are listed with that
            // country: all clubs of the last league, and guests in a foreign one. A club of "svk"
            // playing in "cze1" goes to the otherClubKeys of "svk".
            if (other || toLower(team.country.str()) != leagueCountry) {
                if (!w.countryCodeMap.contains(team.country.str()))
                    throw ListFileProblem("", fmt::sprintf("země %s týmu %s chybí v souboru \"zeme.kvr\"",
                                                           quotedValue(team.country.str()), key));
                w.countries[w.countryCodeMap.get(team.country.str())].otherClubKeys.push_back(key);
            }
            // The same check as a saved game's load and a scenario's team files.
            if (const auto problem = teamRecordProblem(w, team, TeamPlace::store))
                throw ListFileProblem("", lowerFirst(*problem));
        });
    }
}

// The running scenario's own copy of a list file, when it has a usable one.
std::optional<fs::path> scenarioCopy(const fs::path& relative) {
    const World& w = world();
    // Outside a scenario there is no copy to look for, and the scenario's folder is not consulted.
    if (!w.scenarioMode) return std::nullopt;
    return scenarioCopyPath(w.scenarioFolder, w.scenario.folder, relative);
}

// Negative numbers are tested before the cast, which would turn them into huge ones. The reference
// points into World::countries and does not survive another loadCountries.
Tcountry& countryAt(int32_t countryIndex) {
    World& w = world();
    if (countryIndex < 0 || size_t(countryIndex) >= w.countries.size())
        raise("Země č. %s ve světě není.", formatInt64(countryIndex));
    return w.countries[size_t(countryIndex)];
}

}  // namespace

// --- Files and folders ---

namespace {

// Folders already listed (by their real path), so that a link back up the tree cannot loop.
void findFilesIn(std::vector<fs::path>& list, const fs::path& folder, std::string_view suffix,
                 std::vector<fs::path>& visited) {
    std::error_code ec;
    // A missing folder, or a path that is no folder, adds nothing and is no error.
    if (!fs::is_directory(folder, ec)) return;
    // Links are resolved here, so one folder reached by two ways is listed once. If the real path
    // cannot be found, the folder is listed without being recorded.
    const fs::path real = fs::weakly_canonical(folder, ec);
    if (!ec) {
        if (std::find(visited.begin(), visited.end(), real) != visited.end()) return;
        visited.push_back(real);
    }
    std::vector<fs::path> files, folders;
    // The forms with an error code do not throw: a failure ends the loop, leaves its code in ec
    // and is raised after it. A failed type test has its own code so that it does not stop the
    // listing.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        const std::string name = p.filename().string();
        std::error_code typeError;
        if (it->is_directory(typeError)) {
            // Folders with a leading dot are left out with everything in them; files with a
            // leading dot are not, if their suffix fits.
            if (!name.empty() && name[0] != '.') folders.push_back(p);
        } else if (suffix.empty() ||
                   (name.size() >= suffix.size() &&
                    name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)) {
            files.push_back(p);
        }
    }
    if (ec) raiseFileError(FileStep::ListFolder, folder.string(), ec.value());
    // The system returns entries in no fixed order. Sorting makes team ids and digests the same on
    // every run and machine, so this order, with a folder's files before its sub-folders, must not
    // change.
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    list.insert(list.end(), files.begin(), files.end());
    for (const auto& f : folders) findFilesIn(list, f, suffix, visited);
}

}  // namespace

// Adds to the list without clearing it, which dataFolderDigest needs to gather four folders in one
// list. The record of visited folders is new for each call, so it guards against loops within one
// call only.
void findFilesRecursive(std::vector<fs::path>& list, const fs::path& folder, std::string_view suffix) {
    std::vector<fs::path> visited;
    findFilesIn(list, folder, suffix, visited);
}

// Looks one level deep and returns bare names, sorted. Unlike findFilesRecursive it raises
// nothing: a missing folder gives an empty list, and a failure part way gives the names met so
// far.
std::vector<std::string> listSubfolders(const fs::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        const std::string name = it->path().filename().string();
        if (it->is_directory(typeError) && !name.empty() && name[0] != '.') out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Returns the problem instead of raising it, so that a list loader can name the item at fault;
// checkPathComponent is the raising form. Empty names, "." and ".." are refused, and so are
// control characters and both kinds of slash.
std::optional<std::string> pathComponentProblem(const std::string& name, const char* what) {
    bool ok = !name.empty() && name != "." && name != "..";
    // Read as unsigned, so the bytes of accented UTF-8 letters count as 128 and up. As signed
    // values they would be negative and refused as control characters.
    for (unsigned char c : name)
        if (c < 32 || c == '/' || c == '\\' || c == ':') ok = false;
    if (ok) return std::nullopt;
    return fmt::sprintf("%s %s nelze použít jako název souboru nebo složky", what, quotedValue(name));
}

// Hands the same reference back so that the check can stand inside a path expression. The result
// lives only as long as the string passed in.
const std::string& checkPathComponent(const std::string& name, const char* what) {
    if (pathComponentProblem(name, what)) raise("Neplatný název v datech: %s (%s)", quotedValue(name), what);
    return name;
}

// Gives a path only once readVersionFile has set the folder's name; an empty name is refused by
// the check in teamRoot.
fs::path teamFolderPath(const fs::path& programFolder) {
    return teamRoot(programFolder, world().teamFolderName.str());
}

// --- Start-up loaders ---

void readVersionFile(const fs::path& programFolder) {
    const fs::path path = programFolder / "update" / "version.kvr";
    inDataFile(programFolder, path, [&] {
        World& w = world();
        TokenReader in = TokenReader::fromFile(path);
        if (in.atEnd()) throw ListFileProblem("", "soubor je prázdný");
        // The header's text is not used, but it must be read to reach the next token: the fields
        // have no names and are known by their order alone.
        readPart("hlavička", [&] { return readTokenString(in); });
        const int32_t format = readPart("číslo formátu", [&] { return readTokenInt(in); });
        const std::string label = readPart("název dat", [&] { return readTokenString(in); });
        const int32_t year = readPart("rok dat", [&] { return readTokenInt(in); });
        if (year < kEarliestBaseYear || year > kLatestBaseYear)
            // A calendar year, not a quantity: its digits are not grouped.
            throw ListFileProblem("rok dat", fmt::sprintf("hodnota %d není v rozmezí %d až %d", year,
                                                          kEarliestBaseYear, kLatestBaseYear));
        const std::string digest = readPart("kontrolní součet", [&] { return readTokenString(in); });
        const std::string suffix = readPart("přípona složek", [&] { return readTokenString(in); });
        std::string teams = "tymy", scenarios = "scenare";
        // Formats below 4 use the two plain folder names, though the suffix is read for them as
        // well. From 4 on, the suffix "abc" gives "tymy-abc" and "scenare-abc".
        if (format >= 4) {
            teams += "-" + suffix;
            scenarios += "-" + suffix;
            if (const auto problem = pathComponentProblem(suffix, "přípona"))
                throw ListFileProblem("přípona složek", *problem);
            // "scenare-" takes 8 of the 20 characters and leaves 12 for the suffix, the number the
            // message gives. The team folder's name is shorter, so it fits whenever this one does.
            if (utf8Length(scenarios) > 20)
                throw ListFileProblem(
                    "přípona složek",
                    fmt::sprintf("přípona %s má víc než %s znaků", quotedValue(suffix), formatInt64(20 - 8)));
        }
        // The world is changed only from here on, when every field has been read and checked; a
        // faulty version file leaves the earlier values in place.
        w.dataLabel = label;
        w.gameDataLabel = label;
        w.baseYear = year;
        w.dataDigest = digest;
        w.teamFolderName = teams;
        w.scenarioFolderName = scenarios;
    });
}

std::string dataFolderDigest(const fs::path& programFolder) {
    std::vector<fs::path> files;
    // A failure names the file or folder it met.
    return inDataFile(programFolder, programFolder / "update", [&] {
        // The fixed order of the folders, with the sorting inside each, fixes the order of the
        // digest. Team folders are not among them; their files are digested one by one as they are
        // read.
        for (const char* folder : {"ligy", "repre", "data", "jmena"})
            findFilesRecursive(files, programFolder / "update" / folder);
        std::vector<std::string> names;
        names.reserve(files.size());
        for (auto& f : files) names.push_back(f.string());
        return digestHex(md5OfFileList(names, std::string(kDataDigestSalt)));
    });
}

// Fills countries, then regions, then coefficients, as the last two refer to countries by code.
// The maps of teams are not cleared here but by loadWorldDatabase, which must do it first because
// this function already writes to teamNames.
void loadCountries(const fs::path& programFolder, const std::function<void(double)>& progress) {
    World& w = world();
    w.countryCodeMap.clear();
    w.countries.clear();
    w.regions.clear();
    // The flags follow the countries: a country of the previous load keeps none.
    w.pictures.flags10.clear();
    w.pictures.flags14.clear();
    w.pictures.flags24.clear();

    const fs::path countriesPath = programFolder / "update" / "repre" / "zeme.kvr";
    inDataFile(programFolder, countriesPath, [&] {
        const std::vector<std::string> items = readItems(countriesPath);
        // Eleven items make one country: the second starts at item 11 and its capacity is item 15.
        // The check lets the loop below read a whole group without testing each index.
        requireGroups(items, 11);
        const size_t n = items.size() / 11;
        w.countries.reserve(n);
        for (size_t g = 0; g < n; ++g) {
            const size_t at = g * 11;
            const std::string* it = &items[at];
            const std::string& code = it[0];
            if (utf8Length(code) > 3)
                refuseItem(at, "kód země", fmt::sprintf("kód %s má víc než 3 znaky", quotedValue(code)));
            checkPathItem(code, at, "kód země");
            if (w.countryCodeMap.contains(code))
                refuseItem(at, "kód země", fmt::sprintf("kód %s je v souboru podruhé", quotedValue(code)));
            Tcountry c;
            // The index from the code map is used everywhere as the position in World::countries,
            // so map and vector must grow together. The duplicate check above and the single
            // push_back below keep them in step.
            c.index = w.countryCodeMap.add(code);
            c.code = code;
            c.name = it[1];
            c.association = it[2];
            c.stadiumName = it[3];
            // The bounds a saved game holds them to: a ground's seats, a skill.
            c.stadiumCapacity = numberItem(items, at + 4, "kapacita stadionu", 0, kTeamCapacityLimit);
            c.city = it[5];
            c.population = numberItem(items, at + 6, "počet obyvatel");
            c.ratings.goalkeeper = int8_t(numberItem(items, at + 7, "síla brankářů", 0, kHighestSkill));
            c.ratings.defenders = int8_t(numberItem(items, at + 8, "síla obránců", 0, kHighestSkill));
            c.ratings.midfielders = int8_t(numberItem(items, at + 9, "síla záložníků", 0, kHighestSkill));
            c.ratings.forwards = int8_t(numberItem(items, at + 10, "síla útočníků", 0, kHighestSkill));
            w.teamNames[toLower(code)] = c.name.str();
            w.countries.push_back(std::move(c));
            // Called after the push, because it is given the country's position in the vector.
            fillCountryFlags(w, int32_t(w.countries.size() - 1));
            // Runs from 1/n up to exactly 1. A file without countries never gets here, so there is
            // no division by zero.
            if (progress) progress(double(g + 1) / double(n));
        }
    });

    const fs::path regionList = programFolder / "update" / "repre" / "fifa.kvr";
    const std::vector<std::string> regionNames = inDataFile(programFolder, regionList, [&] {
        std::vector<std::string> names = readItems(regionList);
        // A region's index is a shortint of the countries.
        if (names.size() > 128)
            throw ListFileProblem(
                "", fmt::sprintf("oblastí je %s, nejvýše 128", formatInt64(int64_t(names.size()))));
        for (size_t r = 0; r < names.size(); ++r) checkPathItem(names[r], r, "název oblasti");
        return names;
    });
    for (size_t r = 0; r < regionNames.size(); ++r) {
        const fs::path regionPath = programFolder / "update" / "repre" / (regionNames[r] + ".kvr");
        inDataFile(programFolder, regionPath, [&] {
            const std::vector<std::string> items = readItems(regionPath);
            Tregion region;
            region.index = int8_t(r);
            region.code = item(items, 0, "kód oblasti");
            region.name = item(items, 1, "název oblasti");
            region.founded = item(items, 2, "rok založení");
            region.headquarters = item(items, 3, "sídlo");
            // Items 0 to 3 describe the region, and the rest are codes of its countries. Unknown
            // codes are skipped without a fault. A country named by two regions stands in both
            // lists, but its own region is the one read last.
            for (size_t k = 4; k < items.size(); ++k) {
                if (!w.countryCodeMap.contains(items[k])) continue;
                const int32_t ci = w.countryCodeMap.get(items[k]);
                region.countries.push_back(ci);
                w.countries[size_t(ci)].region = region.index;
            }
            // The region is moved away here, so its index had to be handed to the countries
            // before.
            w.regions.push_back(std::move(region));
        });
    }

    const fs::path coeffPath = programFolder / "update" / "data" / "coeff.kvr";
    inDataFile(programFolder, coeffPath, [&] {
        const std::vector<std::string> items = readItems(coeffPath);
        requireGroups(items, 7);
        // The first group of seven is not read as data. The next starts at item 7 with a country
        // code, followed by its six texts at items 8 to 13.
        for (size_t row = 7; row < items.size(); row += 7) {
            // Comes before the checks, so a faulty text in the row of an unknown country is not
            // reported.
            if (!w.countryCodeMap.contains(items[row])) continue;
            // What the seeding adds up and a saved game holds: thousandths on 0..1,000, or "x" first
            // for a country left out of the seeding.
            for (size_t k = 1; k <= 6; ++k) {
                const std::string& text = items[row + k];
                // The "x" is accepted in the first place only; in the other five it is tested like
                // any text.
                if (k == 1 && text == "x") continue;
                switch (coefficientFault(text)) {
                    case CoefficientFault::none:
                        break;
                    // This case and the next need no break, as refuseItem does not return.
                    case CoefficientFault::notANumber:
                        refuseItem(row + k, "koeficient", fmt::sprintf("%s není číslo", quotedValue(text)));
                    case CoefficientFault::outOfRange:
                        refuseItem(row + k, "koeficient",
                                   fmt::sprintf("%s je mimo 0..%s", quotedValue(text),
                                                formatInt64(kCoefficientLimit / 1000)));
                }
            }
            auto& texts = w.countries[size_t(w.countryCodeMap.get(items[row]))].coefficients;
            // The end is exclusive, so exactly the six texts after the code are kept. They stay
            // texts and are not converted here.
            texts.assign(items.begin() + long(row) + 1, items.begin() + long(row) + 7);
        }
    });
}

// Makes the list of leagues and ties each to its country; rules and clubs follow in
// loadLeagueTeamsIn, which reads the info file again. Countries must be loaded first.
void loadLeagues(const fs::path& programFolder) {
    World& w = world();
    const std::vector<std::string> codes = leagueCodes(programFolder);
    const fs::path root = teamFolderPath(programFolder);
    // One league is added for the other teams and one slot for the unused index 0. With two codes
    // in the file, the listed leagues are 1 and 2, the other teams are league 3, and the vector
    // has 4 entries.
    w.leagueCount = int32_t(codes.size()) + 1;
    w.leagues.assign(size_t(w.leagueCount) + 1, Tliga{});
    // The countries may have survived an earlier call, and their league lists would otherwise be
    // filled twice.
    for (auto& c : w.countries) c.leagues.clear();
    for (size_t a = 0; a < codes.size(); ++a) {
        const std::string& code = codes[a];
        const fs::path info = leagueInfoPath(root, code);
        inDataFile(programFolder, info, [&] {
            const std::vector<std::string> items = readItems(info);
            // Added here and not again when loadLeagueTeamsIn rereads the file, so the digests of
            // all info files come before those of the team files. officialDataDigest builds the
            // same order.
            w.dataFileDigests.add(listDigest(items));
            Tliga& league = w.leagues[a + 1];
            league.name = item(items, 0, "název ligy");
            league.code = code;
            const std::string country = countryOfLeague(code);
            league.country = country;
            if (!w.countryCodeMap.contains(country))
                throw ListFileProblem("", fmt::sprintf("země %s ligy %s není v souboru \"zeme.kvr\"",
                                                       quotedValue(country), code));
            Tcountry& c = w.countries[size_t(w.countryCodeMap.get(country))];
            league.countryName = c.name.str();
            c.leagues.push_back(int32_t(a + 1));
        });
    }
    Tliga& other = w.leagues[size_t(w.leagueCount)];
    other.code = "jine";
    other.name = "Ostatní týmy";
    // A text that stands for no country; loadLeagueTeamsIn treats this league apart and does not
    // look it up.
    other.country = "...";
}

// Reads the country pairs anew on every call, which suits the loading of a single league. A caller
// going through several should read them once and use the overload below, as loadWorldDatabase
// does by way of loadLeagueTeamsIn.
void loadLeagueTeams(const fs::path& programFolder, int32_t leagueIndex, int32_t& nextTeamId,
                     bool assignNumbers) {
    const std::vector<std::string> pairs = countryPairsOf(programFolder);
    loadLeagueTeamsIn(programFolder, leagueIndex, nextTeamId, assignNumbers, pairs);
}

void loadLeagueTeams(const fs::path& programFolder, int32_t leagueIndex, int32_t& nextTeamId,
                     bool assignNumbers, const std::vector<std::string>& countryPairs) {
    loadLeagueTeamsIn(programFolder, leagueIndex, nextTeamId, assignNumbers, countryPairs);
}

// Checks what can be judged only with all leagues loaded: club counts against the rules, and
// promotion targets that lead back to their start. The circle check matters because code that
// follows the targets from league to league would not come to an end.
void checkLeagueStructure(const fs::path& programFolder) {
    const World& w = world();
    const fs::path root = teamFolderPath(programFolder);
    std::map<std::string, int32_t> byCode;
    // Stops before the last league, which holds the other teams and has neither rules nor a
    // minimum size.
    for (int32_t i = 1; i < w.leagueCount && size_t(i) < w.leagues.size(); ++i) {
        const Tliga& l = w.leagues[size_t(i)];
        const std::string folder = shownDataFile(programFolder, leagueTeamFolder(root, l.code.str()));
        const std::string files = countText(l.clubCount, "soubor týmu", "soubory týmů", "souborů týmů");
        if (l.clubCount > kMostLeagueClubs)
            throw DataFileError(fmt::sprintf("Složka \"%s\" má %s ligy %s, nejvýše %s.", folder, files,
                                             l.code.str(), formatInt64(kMostLeagueClubs)));
        // One club has no one to play; an empty league plays no season and is left alone.
        if (l.clubCount == 1)
            throw DataFileError(
                fmt::sprintf("Složka \"%s\" má %s ligy %s, liga jich potřebuje aspoň 2, nebo "
                             "žádný.",
                             folder, files, l.code.str()));
        // The season's end sends the rule's counts up and down; a saved game holds them to it too.
        if (const auto problem = leagueSizeProblem(l, false))
            throw DataFileError(dataFileSentence(
                shownDataFile(programFolder, leagueInfoPath(root, l.code.str())),
                l.promoted < 0 || l.promoted >= std::max(l.clubCount, 1) ? itemPart(1, "pravidlo postupu")
                                                                         : itemPart(2, "pravidlo sestupu"),
                lowerFirst(*problem)));
        // Targets are looked up in this map, so it must be complete before the walk begins. Its
        // keys are lower case because leagueCodes made the codes so.
        byCode[l.code.str()] = i;
    }
    auto targetsOf = [&](int32_t i) {
        std::vector<int32_t> out;
        // Followed whatever the count, as the screens follow them to rank a league.
        const std::string& t = w.leagues[size_t(i)].promotionTargets.str();
        size_t start = 0;
        // The comparison lets in the last piece, which has no comma after it: "cze1,cze2" is cut
        // at 0 and at 5, then start becomes 10 and the loop ends. An empty list is one empty
        // piece, which matches no league.
        while (start <= t.size()) {
            size_t end = t.find(',', start);
            if (end == std::string::npos) end = t.size();
            auto found = byCode.find(toLower(trim(t.substr(start, end - start))));
            // A target that names no listed league is passed over; it cannot be part of a circle.
            if (found != byCode.end()) out.push_back(found->second);
            start = end + 1;
        }
        return out;
    };
    // Depth-first walk along promotion targets; meeting a league still on the path is a circle.
    std::vector<int> state(w.leagues.size(), 0);  // 0 new, 1 on the path, 2 done
    std::vector<int32_t> path;
    // Held in a std::function because the walk has to call itself by name.
    std::function<void(int32_t)> visit = [&](int32_t i) {
        state[size_t(i)] = 1;
        path.push_back(i);
        for (int32_t t : targetsOf(i)) {
            if (state[size_t(t)] == 1) {
                std::string chain;
                // The circle begins where the repeated league first stands on the path. If a leads
                // to b, b to c and c back to b, the path is a, b, c and the message reads "b -> c
                // -> b"; a is left out, as it only leads there.
                auto from = std::find(path.begin(), path.end(), t);
                for (auto p = from; p != path.end(); ++p) chain += w.leagues[size_t(*p)].code.str() + " -> ";
                const std::string code = w.leagues[size_t(t)].code.str();
                throw DataFileError(dataFileSentence(shownDataFile(programFolder, leagueInfoPath(root, code)),
                                                     itemPart(1, "pravidlo postupu"),
                                                     "postupové cíle lig tvoří kruh " + chain + code));
            }
            if (state[size_t(t)] == 0) visit(t);
        }
        path.pop_back();
        // A finished league is not walked again, so two leagues may share one target without being
        // taken for a circle, and each league is visited once.
        state[size_t(i)] = 2;
    };
    // The map goes through the leagues by code, so the same data report the same circle each time.
    for (const auto& [code, i] : byCode)
        if (state[size_t(i)] == 0) visit(i);
}

// Returns true when the digest of the files read matches the one in the version file. The stage is
// set before each step starts, so after an exception the caller's variable still names the step
// that failed.
bool loadWorldDatabase(const fs::path& programFolder, const std::function<void(int)>& progress,
                       WorldLoadStage* stage) {
    World& w = world();
    WorldLoadStage local = WorldLoadStage::VersionFile;
    WorldLoadStage& at = stage ? *stage : local;
    auto report = [&](int percent) {
        if (progress) progress(std::clamp(percent, 0, 100));
    };
    try {
        at = WorldLoadStage::VersionFile;
        readVersionFile(programFolder);
        w.scenarioFolder = (programFolder / "update" / w.scenarioFolderName.str()).string() + "/";

        at = WorldLoadStage::DataDigest;
        // Starts the chain of digests afresh. Its order is the folder digest, the info files, then
        // the team files league by league, and officialDataDigest has to follow it exactly.
        w.dataFileDigests.clear();
        w.dataFileDigests.add(dataFolderDigest(programFolder));

        at = WorldLoadStage::Countries;
        w.teamNames.clear();
        w.teamLeagueIndex.clear();
        w.teamStore.clear();
        ++w.teamStoreRemovals;
        w.teamKeys.clear();
        // Stays false until checkLeagueStructure has passed, so a load that fails part way does
        // not leave the flag set over a half-filled store.
        w.teamStoreLoaded = false;
        report(0);
        loadCountries(programFolder, [&](double fraction) { report(roundEven(fraction * 20)); });

        at = WorldLoadStage::Leagues;
        loadLeagues(programFolder);
        const std::vector<std::string> pairs = countryPairsOf(programFolder);
        int32_t nextId = 0;
        for (int32_t i = 1; i <= w.leagueCount; ++i) {
            // Countries take the first 20 percent and leagues the other 80. With four leagues the
            // first reports 40, before its clubs are read, and the last reports 100.
            report(20 + roundEven(80.0 / w.leagueCount * i));
            loadLeagueTeamsIn(programFolder, i, nextId, true, pairs);
        }
        checkLeagueStructure(programFolder);
        w.teamStoreLoaded = true;

        at = WorldLoadStage::OfficialCheck;
        const std::string computed = w.dataFileDigests.md5Hex();
        const bool official = sameText(computed, w.dataDigest.str());
        if (!official) {
            // Changed data are marked in both labels, and the computed digest takes the place of
            // the expected one, so the world then carries the digest of what was really loaded.
            const std::string label = w.dataLabel.str() + std::string(kUnofficialSuffix);
            w.dataLabel = label;
            w.gameDataLabel = label;
            w.dataDigest = computed;
        }
        at = WorldLoadStage::Done;
        report(100);
        return official;
    } catch (const Error&) {
        // Comes first so that errors already worded for the player pass on unchanged; the handler
        // below adds its own sentence to the rest.
        throw;
    } catch (const std::exception& e) {
        throw DataFileError("Data hry nelze načíst: " + readProblemText(e) + ".");
    }
}

void installWorldDatabaseLoader(const fs::path& programFolder) {
    // The folder is captured by value, since the loader may run long after the caller's path is
    // gone. No stage variable is passed, so a failure reaches the caller as the exception alone.
    setWorldLoader([programFolder](const WorldLoadProgress& progress) {
        WorldLoadResult result;
        result.official = loadWorldDatabase(programFolder, progress);
        result.dataLabel = world().dataLabel.str();
        return result;
    });
}

// Works out the digest that loadWorldDatabase arrives at for the same files, with the team folder
// given as an argument. Any change to what the loaders digest, or in which order, has to be made
// here as well, or unchanged data would stop matching.
std::string officialDataDigest(const fs::path& programFolder, const std::string& teamFolderName) {
    ArrayList chain;
    chain.add(dataFolderDigest(programFolder));
    const fs::path root = teamRoot(programFolder, teamFolderName);
    std::vector<std::string> codes = leagueCodes(programFolder);
    for (const auto& code : codes) {
        const fs::path info = leagueInfoPath(root, code);
        chain.add(inDataFile(programFolder, info, [&] { return listDigest(readItems(info)); }));
    }
    // Added only after the info files have been read, because this league has none; its team files
    // come last, as in the loader.
    codes.push_back("jine");
    for (const auto& code : codes)
        for (const auto& file : teamFilesOf(programFolder, leagueTeamFolder(root, code)))
            chain.add(inDataFile(programFolder, file, [&] { return bytesDigest(readBytesFromFile(file)); }));
    return chain.md5Hex();
}

// --- New-game loaders ---

std::vector<TTeamDescriptor> regionalTeamsFromItems(const std::vector<std::string>& items) {
    // Builds the teams from the items alone and leaves the world untouched, so a fault in any team
    // refuses the list before the caller has stored anything.
    if (items.size() % 6 != 0)
        throw ListFileProblem(
            "", fmt::sprintf("počet položek %s není násobkem 6", formatInt64(int64_t(items.size()))));
    // A value that is no number, or one past a byte, stays out of range (every range lies inside a byte).
    auto number = [&](size_t i) { return std::clamp<int32_t>(strToIntDef(trim(items[i]), -1), -1, 127); };
    std::vector<TTeamDescriptor> teams;
    for (size_t n = 0; n * 6 < items.size(); ++n) {
        const size_t at = n * 6;
        TTeamDescriptor d;
        if (trim(items[at]).empty())
            throw ListFileProblem(fmt::sprintf("položka %s", formatInt64(int64_t(at))), "chybí název týmu");
        d.name = items[at];
        d.level = number(at + 1);
        // The clamp in number makes this cast harmless: 300 becomes 127 and is still out of range,
        // where a bare cast would turn it into 44 and let it pass.
        for (size_t s = 0; s < 4; ++s) d.strengths[s] = int8_t(number(at + 2 + s));
        if (const auto problem = teamDescriptorProblem(d))
            throw ListFileProblem(
                fmt::sprintf("položka %s", formatInt64(int64_t(at + 1 + size_t(problem->value)))),
                problem->text);
        teams.push_back(d);
    }
    return teams;
}

std::vector<TTeamLevel> countryLevelsFromItems(const std::vector<std::string>& items) {
    if (items.size() % 2 != 0)
        throw ListFileProblem(
            "", fmt::sprintf("počet položek %s není násobkem 2", formatInt64(int64_t(items.size()))));
    std::vector<TTeamLevel> levels;
    // Stepping by two is sound only because an odd number of items was refused above.
    for (size_t k = 0; k < items.size(); k += 2) levels.push_back({items[k], items[k + 1]});
    return levels;
}

namespace {

// A country's list file of the new game: the running scenario's copy when it has one (its faults
// the scenario's), else the world's own under the team folder.
template <class F>
void readCountryList(const fs::path& programFolder, const fs::path& scenarioRelative, const fs::path& own,
                     bool optional, F&& use) {
    // A scenario's copy replaces the world's list altogether; the two are not merged. It is also
    // read with a size limit, which the world's own file is not.
    if (const auto copy = scenarioCopy(scenarioRelative)) {
        readScenarioCopy(world().scenario.folder, scenarioRelative,
                         [&] { use(readItems(*copy, kScenarioListFileLimit)); });
        return;
    }
    std::error_code ec;
    // When an optional file is missing, the callback is not called at all, so the caller must have
    // cleared its old data beforehand. A missing file that is not optional goes on to the read.
    if (optional && !fs::is_regular_file(own, ec)) return;
    inDataFile(programFolder, own, [&] { use(readItems(own)); });
}

}  // namespace

void loadCountryLevels(const fs::path& programFolder, int32_t countryIndex) {
    World& w = world();
    Tcountry& c = countryAt(countryIndex);
    // Cleared before the read, because the file is optional and a country without one must end
    // with no levels, not with those of the previous game.
    c.levels.clear();
    const std::string ccc = codeFolder(c.code.str(), "kód země");
    readCountryList(programFolder, fs::path("levely") / (ccc + "levely.kvr"),
                    teamFolderPath(programFolder) / ccc / (ccc + "levely.kvr"), true,
                    [&](const std::vector<std::string>& items) {
                        c.levels = countryLevelsFromItems(items);
                        w.dataFileDigests.add(listDigest(items));
                    });
}

// The file is required, unlike that of the levels. The list is parsed whole before the country's
// old teams are dropped.
void loadRegionalTeams(const fs::path& programFolder, int32_t countryIndex) {
    World& w = world();
    Tcountry& c = countryAt(countryIndex);
    const std::string ccc = codeFolder(c.code.str(), "kód země");
    readCountryList(programFolder, fs::path("teams") / ccc / (ccc + "rtymy.kvr"),
                    teamFolderPath(programFolder) / ccc / (ccc + "rtymy.kvr"), false,
                    [&](const std::vector<std::string>& items) {
                        std::vector<TTeamDescriptor> teams = regionalTeamsFromItems(items);
                        w.dataFileDigests.add(listDigest(items));
                        c.regionalTeams.clear();
                        for (size_t n = 0; n < teams.size(); ++n) {
                            TTeamDescriptor& d = teams[n];
                            // The first regional team of "cze" gets the key "czeregio_0".
                            // loadLeagueTeamsIn refuses clubs whose keys contain "regio_" or
                            // "extra_", so these cannot meet a club's key.
                            const std::string key = toLower(c.code.str() + "regio_" + std::to_string(n));
                            // The id is the place of the key just appended, so regional teams are
                            // numbered on from the clubs. Calling this again for a country appends
                            // new keys and gives its teams new ids.
                            w.teamKeys.push_back(key);
                            d.id = int32_t(w.teamKeys.size()) - 1;
                            w.teamNames[key] = d.name.str();
                            c.regionalTeams.push_back(d);
                        }
                    });
}

// Reads the world's own file without asking for a scenario's copy, and the file is required. The
// lines are kept in lower case, while the digest is taken of the items as they stand in the file.
void loadDerbies(const fs::path& programFolder, int32_t countryIndex) {
    World& w = world();
    Tcountry& c = countryAt(countryIndex);
    const std::string ccc = codeFolder(c.code.str(), "kód země");
    const fs::path path = teamFolderPath(programFolder) / ccc / (ccc + "derby.kvr");
    inDataFile(programFolder, path, [&] {
        const std::vector<std::string> items = readItems(path);
        w.dataFileDigests.add(listDigest(items));
        c.derbies.clear();
        for (const auto& line : items) c.derbies.push_back(toLower(line));
    });
}

void loadExtraTeams(const fs::path& programFolder) {
    World& w = world();
    // Done once before both files and not for each, as both may add teams to the same country and
    // the numbers in the keys go by how many it already has.
    for (auto& c : w.countries) c.extraTeams.clear();
    for (const char* name : {"uefa_extra.kvr", "conmebol_extra.kvr"}) {
        const fs::path path = programFolder / "update" / "data" / name;
        inDataFile(programFolder, path, [&] {
            TokenReader in = TokenReader::fromFile(path);
            if (in.atEnd()) throw ListFileProblem("", "soubor je prázdný");
            readPart("hlavička", [&] { return readTokenString(in); });
            const int32_t count = readPart("počet položek", [&] { return readTokenInt(in); });
            // The count is of items, six to a team: 12 means two teams. A remainder is left
            // unread, and a count below 6 gives no team.
            for (int32_t n = 0; n < count / 6; ++n) {
                const std::string part = fmt::sprintf("tým %s", formatInt64(n + 1));
                TTeamDescriptor d;
                // The tokens are read strictly in the order country code, team name, strengths;
                // the unknown-country test waits until the team has been read.
                const std::string code = readPart(part, [&] {
                    std::string read = readTokenString(in);
                    d.name = readTokenString(in);
                    for (auto& s : d.strengths) s = toShortint(readTokenInt(in), part.c_str());
                    return read;
                });
                if (!w.countryCodeMap.contains(code))
                    throw ListFileProblem(part,
                                          fmt::sprintf("kód země %s není mezi zeměmi", quotedValue(code)));
                Tcountry& c = w.countries[size_t(w.countryCodeMap.get(code))];
                // The number is the count of teams the country has so far, so the first of "cze"
                // is "czeextra_0" and the next "czeextra_1", even when they come from different
                // files.
                const std::string key = toLower(code) + "extra_" + std::to_string(c.extraTeams.size());
                if (const auto problem = teamDescriptorProblem(d)) throw ListFileProblem(part, problem->text);
                w.teamKeys.push_back(key);
                d.id = int32_t(w.teamKeys.size()) - 1;
                d.level = 0;
                w.teamNames[key] = d.name.str();
                c.extraTeams.push_back(d);
            }
        });
    }
}

// --- Packages ---

namespace {

// The entry's name as a relative path that stays inside the destination.
fs::path entryPath(const std::string& utf8Name, const std::string& part) {
    std::string name = utf8Name;
    // Names may use either slash; after this only "/" needs to be looked at.
    std::replace(name.begin(), name.end(), '\\', '/');
    // A leading slash would make the path absolute, and a colon could name a drive, so both are
    // refused.
    bool ok = !name.empty() && name[0] != '/' && name.find(':') == std::string::npos;
    fs::path out;
    size_t start = 0;
    while (ok && start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string piece = name.substr(start, end - start);
        if (piece == "..") ok = false;
        for (unsigned char c : piece)
            if (c < 32) ok = false;
        // Empty pieces and "." are dropped: "a/./b//c" becomes a/b/c. A ".." is not resolved but
        // refuses the whole name, even where it would stay inside.
        if (!piece.empty() && piece != ".") out /= piece;
        start = end + 1;
    }
    // A name ending in "/" stands for a folder and is refused, as entries are files. For an empty
    // name ok is already false, so back() is not reached.
    if (!ok || out.empty() || name.back() == '/')
        throw ListFileProblem(part, fmt::sprintf("název %s míří mimo cílovou složku", quotedValue(utf8Name)));
    return out;
}

// The entries of a package's bytes, each name checked before anything is written.
std::vector<std::pair<fs::path, std::string>> packageEntries(std::string_view bytes) {
    // An entry is a 4-byte length, the name in cp1250, another 4-byte length and the data,
    // repeated to the end of the bytes. encodePackage writes the same layout. Empty input gives no
    // entries.
    std::vector<std::pair<fs::path, std::string>> entries;
    size_t pos = 0;
    auto length = [&](const std::string& part, const char* what) {
        // pos never passes the size, because both helpers compare with what is left before they
        // move it; the subtraction therefore cannot wrap around.
        if (bytes.size() - pos < 4)
            throw ListFileProblem(part, fmt::sprintf("balík končí uprostřed %s", what));
        uint32_t n = 0;
        // The lowest byte comes first: 05 01 00 00 is 5 + 256 = 261. The cast to uint8_t keeps a
        // byte above 127 from being widened as a negative number.
        for (int i = 0; i < 4; ++i) n |= uint32_t(uint8_t(bytes[pos + size_t(i)])) << (8 * i);
        pos += 4;
        return n;
    };
    auto block = [&](uint32_t n, const std::string& part, const char* what) {
        if (bytes.size() - pos < n)
            throw ListFileProblem(part, fmt::sprintf("balík končí uprostřed %s", what));
        const std::string_view out = bytes.substr(pos, n);
        pos += n;
        return out;
    };
    for (int64_t n = 1; pos < bytes.size(); ++n) {
        const std::string part = fmt::sprintf("položka %s", formatInt64(n));
        const std::string name = cp1250ToUtf8(std::string(block(length(part, "délky názvu"), part, "názvu")));
        fs::path relative = entryPath(name, part);
        const std::string_view data = block(length(part, "délky dat"), part, "dat");
        entries.emplace_back(std::move(relative), std::string(data));
    }
    return entries;
}

}  // namespace

namespace {

// A directory descriptor that closes itself.
class Fd {
  public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    // The source is left with -1, which the destructor ignores, so a descriptor is closed once and
    // by one owner.
    Fd(Fd&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
    Fd& operator=(Fd&& o) noexcept {
        // The old descriptor passes to the source and is closed when that goes out of scope. In
        // writeEntry this closes the parent folder only after the sub-folder has been opened from
        // it.
        std::swap(fd_, o.fd_);
        return *this;
    }
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

  private:
    int fd_;
};

// The sub-folder `name` of the folder `dir`, created when missing; a link in its place is refused.
Fd openSubfolder(const Fd& dir, const std::string& name, const fs::path& shown) {
    if (::mkdirat(dir.get(), name.c_str(), 0700) != 0 && errno != EEXIST)
        raiseFileError(FileStep::CreateFolder, shown.string(), errno);
    // An existing entry of that name passes the step above, so this open decides whether it really
    // is a folder and not a link or a file.
    Fd sub(::openat(dir.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (sub.get() < 0)
        raiseFileError(FileStep::Open, shown.string(), errno == ELOOP ? kNotRegularFile : errno);
    return sub;
}

void writeEntry(const Fd& root, const fs::path& destination, const fs::path& relative,
                const std::string& data) {
    // A duplicate, because dir is replaced and closed while the walk goes down; root has to stay
    // open for the next entry.
    Fd dir(::dup(root.get()));
    fs::path shown = destination;
    const fs::path fileName = relative.filename();
    // Each folder is opened from the descriptor of the one above it, not by its full path, so no
    // part of the way is looked up a second time. The path in shown serves the error messages
    // only.
    for (const fs::path& part : relative.parent_path()) {
        shown /= part;
        dir = openSubfolder(dir, part.string(), shown);
    }
    shown /= fileName;
    // O_NOFOLLOW: a link where the file goes is refused, never written through.
    Fd file(
        ::openat(dir.get(), fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file.get() < 0)
        raiseFileError(FileStep::Write, shown.string(), errno == ELOOP ? kNotRegularFile : errno);
    size_t done = 0;
    // A single write may take fewer bytes than asked for, so the loop goes on from where it
    // stopped and repeats a call that a signal interrupted. A result of 0 is reported as a full
    // disk, since repeating it could go on for ever.
    while (done < data.size()) {
        const ssize_t n = ::write(file.get(), data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) raiseFileError(FileStep::Write, shown.string(), n < 0 ? errno : ENOSPC);
        done += size_t(n);
    }
}

}  // namespace

// Unpacks into a folder that must not exist yet, while its parent must. A failure from reading,
// checking or writing is raised again with the package's path.
void unpackPackage(const fs::path& package, const fs::path& destination) {
    try {
        // The whole package is read and checked before anything is written.
        const auto entries = packageEntries(readBytesFromFile(package));

        // A fresh folder of the owner's only: made here or not at all, so nothing planted in its place
        // (a link into another folder) is ever written through. A trailing "/" would make the system
        // follow a link of that name.
        const fs::path folder = destination.has_filename() ? destination : destination.parent_path();
        std::error_code ec;
        if (fs::is_symlink(folder.parent_path(), ec))
            throw DataFileError(fmt::sprintf("Složka \"%s\" je odkaz, nelze do ní rozbalovat.",
                                             shortPathForMessage(folder.parent_path().string())));
        // Creates one level and fails when the name is taken, even by an empty folder; that
        // failure is what guarantees the folder is new.
        if (::mkdir(folder.c_str(), 0700) != 0)
            raiseFileError(FileStep::CreateFolder, folder.string(), errno);
        const Fd root(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (root.get() < 0)
            raiseFileError(FileStep::Open, folder.string(), errno == ELOOP ? kNotRegularFile : errno);
        // Every entry is written relative to the one open root. Entries with the same path are
        // written in package order, so the last one stays.
        for (const auto& [relative, data] : entries) writeEntry(root, folder, relative, data);
    } catch (const std::exception& e) {
        raiseDataFileError(programFolders().programFolder, package, e);
    }
}

// Writes the layout that packageEntries reads. The names are not checked as paths here; one that
// entryPath refuses shows up only when the package is unpacked.
std::string encodePackage(const std::vector<PackageEntry>& entries) {
    std::string out;
    auto length = [&](size_t n) {
        // Lowest byte first, the counterpart of the reading loop: 261 is written as 05 01 00 00.
        for (int i = 0; i < 4; ++i) out += char((n >> (8 * i)) & 0xFF);
    };
    for (const auto& e : entries) {
        // A name with a character outside cp1250 stops the packing, rather than being stored under
        // a changed name.
        const auto name = utf8ToCp1250Strict(e.name);
        if (!name) raise("Název položky balíku \"%s\" obsahuje znak, který nelze zapsat.", e.name);
        // The length of the converted name, not of the UTF-8 one: an accented letter takes two
        // bytes in UTF-8 but one in cp1250, and a wrong length would shift all that follows.
        length(name->size());
        out += *name;
        length(e.data.size());
        out += e.data;
    }
    return out;
}

}  // namespace kvr
