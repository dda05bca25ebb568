/*
 * Reads the name-list files of the nations into the world's map of lists and draws random player
 * names from it. The program's folder decides which files exist; for each one the scenario's copy
 * is parsed instead when there is an acceptable one. Both sources go through the same parser, and
 * the map is keyed by the lower-case nation code taken from the file name. A complete new map is
 * built before it replaces the world's, so a fault while loading leaves the earlier lists in
 * place. Loading has to come before a name is drawn by nation.
 */
#include "world/name_lists.h"

#include <algorithm>
#include <system_error>

#include "core/cp1250.h"
#include "core/error.h"
#include "core/random.h"
#include "core/strings.h"
#include "core/system_errors.h"
#include "world/formatting.h"
#include "world/io/data_file_error.h"
#include "world/io/list_file.h"
#include "world/io/token_stream.h"
#include "world/program_folders.h"
#include "world/scenario_files.h"

namespace kvr {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kListSuffix = "jmena.kvr";
constexpr std::string_view kEndMarker = "end";
constexpr std::string_view kFallbackNation = "jine";

// Names up to the "end" token; running out of data first is a file cut short.
void readNames(TokenReader& in, std::vector<Text<64>>& names, const char* list, const char* one) {
    // n counts the rejected names too, so a fault message gives the position in the file, not in
    // the resulting list.
    for (size_t n = 0;; ++n) {
        if (in.atEnd()) throw ListFileProblem(list, "soubor je zkrácený, seznam nekončí značkou \"end\"");
        std::string name = readPart(fmt::sprintf("%s %s", one, formatInt64(int64_t(n))),
                                    [&] { return readTokenString(in); });
        // The marker is tested before the name rules, because "end" would pass them as a name.
        if (name == kEndMarker) return;
        // An unacceptable name is skipped without an error; only a list left with no names at all
        // fails later.
        if (isAcceptableName(name)) names.emplace_back(name);
    }
}

bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace

bool isNameChar(uint8_t c) {
    // Allowed are space, apostrophe, hyphen, full stop, the range 61 to 172 and 223 (sharp s).
    // Digits, comma and semicolon fall outside.
    return c == 32 || c == 39 || c == 45 || c == 46 || (c >= 61 && c <= 172) || c == 223;
}

bool isNameText(std::string_view text) {
    // Diacritics are removed first because many accented letters lie above 172 in the code page:
    // "ř" is 248 and would fail, while its plain "r" is 114.
    const std::string plain = utf8ToCp1250(stripDiacritics(text));
    for (char ch : plain) {
        uint8_t c = static_cast<uint8_t>(ch);
        if (c >= 'A' && c <= 'Z') c = uint8_t(c - 'A' + 'a');
        if (!isNameChar(c)) return false;
    }
    // utf8ToCp1250 turns characters the code page lacks into '?', which isNameChar accepts.
    return utf8ToCp1250Strict(text).has_value();
}

bool isAcceptableName(std::string_view text) {
    // This test must stay first, since front() and back() need a non-empty text.
    if (text.empty()) return false;
    if (text.find(';') != std::string_view::npos) return false;
    if (text.front() == ' ' || text.back() == ' ') return false;
    return isNameText(text);
}

namespace {

// One name-list file's lists from its bytes; a fault raises ListFileProblem for its part.
TJmena nameListFromBytes(std::string bytes, std::string_view fileName) {
    TJmena lists;
    const std::string file(fileName);
    // "jinejmena.kvr" gives "jine". The suffix is cut by length without being checked, and the min
    // keeps a shorter file name from wrapping the subtraction; it gives an empty code.
    lists.nationCode = toLower(file.substr(0, file.size() - std::min(file.size(), kListSuffix.size())));
    TokenReader in(std::move(bytes), file);
    // The three header tokens are read to move past them and then dropped. The count among them is
    // not used, as the end marker closes the list.
    readPart("hlavička", [&] {
        readTokenString(in);
        readTokenInt(in);
        return readTokenString(in);
    });
    readNames(in, lists.firstNames, "křestní jména", "křestní jméno");
    // Tested separately so that a file ending after the first names is reported as cut short, not
    // as a bad surname header.
    if (in.atEnd()) throw ListFileProblem("", "soubor je zkrácený, chybí seznam příjmení");
    readPart("hlavička příjmení", [&] { return readTokenString(in); });
    readNames(in, lists.surnames, "příjmení", "příjmení");
    // An empty list could never give a name; catch it here rather than at the first draw.
    if (lists.firstNames.empty()) throw ListFileProblem("křestní jména", "chybí použitelné jméno");
    if (lists.surnames.empty()) throw ListFileProblem("příjmení", "chybí použitelné jméno");
    return lists;
}

}  // namespace

TJmena loadNameList(const fs::path& path, size_t maxBytes) {
    return inDataFile(programFolders().programFolder, path, [&] {
        return nameListFromBytes(readBytesFromFile(path, maxBytes), path.filename().string());
    });
}

// The count covers the first names alone, and the surnames have just a "." as their header. Names
// are written unchecked: one equal to "end" would close its list on reading, and unacceptable ones
// would be dropped then.
void writeNameList(const fs::path& path, const std::vector<std::string>& firstNames,
                   const std::vector<std::string>& surnames) {
    TokenWriter out;
    writeTokenString(out, ".");
    writeTokenInt(out, int32_t(firstNames.size()));
    writeTokenString(out, ".");
    for (const std::string& n : firstNames) writeTokenString(out, n);
    writeTokenString(out, kEndMarker);
    writeTokenString(out, ".");
    for (const std::string& n : surnames) writeTokenString(out, n);
    writeTokenString(out, kEndMarker);
    out.saveToFile(path);
}

namespace {

// The files are collected from the program's folder, so a scenario file with no counterpart there
// is not read.
std::unordered_map<std::string, DeepPtr<TJmena>> readNameLists(const fs::path& listFolder,
                                                               const fs::path& scenarioFolder,
                                                               const fs::path& scenarioRoot) {
    std::unordered_map<std::string, DeepPtr<TJmena>> lists;
    std::error_code ec;
    std::vector<fs::path> files;
    inDataFile(programFolders().programFolder, listFolder, [&] {
        for (const fs::directory_entry& e : fs::directory_iterator(listFolder, ec)) {
            // A separate error code keeps a failed type query on one entry from being taken for a
            // failure to list the folder.
            std::error_code typeError;
            if (e.is_directory(typeError)) continue;
            if (endsWith(e.path().filename().string(), kListSuffix)) files.push_back(e.path());
        }
        // When the folder can't be opened, the iterator equals the end and the loop runs zero
        // times, so the error shows up only here.
        if (ec) raiseFileError(FileStep::ListFolder, listFolder.string(), ec.value());
    });
    // Directory order is unspecified. Sorting fixes which file is read first, and which one wins
    // when two names give the same lower-case code: the later one.
    std::sort(files.begin(), files.end());
    const fs::path root = scenarioRoot.empty() ? scenarioFolder : scenarioRoot;
    for (const fs::path& p : files) {
        TJmena one;
        // The scenario's copy is outside input: a regular file inside the scenario root only, its
        // faults told as the scenario's.
        const fs::path copy = scenarioFolder.empty() ? fs::path() : scenarioFolder / p.filename();
        std::error_code copyError;
        // If the copy is missing or its type can't be read, the test is false and the program's
        // own file is used.
        if (!copy.empty() && fs::is_regular_file(copy, copyError) && resolvesInside(root, copy)) {
            // The scenario folder ends in the scenario's name followed by the list folder, so the
            // parent's last part is the name to report.
            const std::string folder = scenarioFolder.parent_path().filename().string();
            one = readScenarioCopy(folder, scenarioFolder.filename() / p.filename(), [&] {
                return nameListFromBytes(readBytesFromFile(copy, kScenarioListFileLimit),
                                         p.filename().string());
            });
        } else {
            one = loadNameList(p);
        }
        // The code is copied out before the lists are moved from.
        std::string code = one.nationCode.str();
        lists[code] = std::make_unique<TJmena>(std::move(one));
    }
    return lists;
}

}  // namespace

void loadNameLists(const fs::path& listFolder, const fs::path& scenarioFolder, const fs::path& scenarioRoot) {
    world().nameLists = readNameLists(listFolder, scenarioFolder, scenarioRoot);
}

void loadNameLists() {
    loadNameLists(world());
}

void loadNameLists(World& w) {
    const fs::path listFolder = fs::path(programFolders().programFolder) / "update" / "jmena";
    fs::path scenarioFolder;
    // Outside scenario mode, or with no folder name, scenarioFolder stays empty, which turns
    // copies off.
    if (w.scenarioMode && !w.scenario.folder.empty()) {
        // A folder name from data must stay a single name inside the scenario root.
        const fs::path name(w.scenario.folder);
        // A name such as "a/b" has a parent path and is refused; "." and ".." have none and need
        // their own tests.
        if (name.has_parent_path() || name == "." || name == "..")
            raise("Neplatný název složky scénáře: %s", quotedValue(writableForm(w.scenario.folder)));
        scenarioFolder = fs::path(w.scenarioFolder) / name / "jmena";
    }
    w.nameLists = readNameLists(listFolder, scenarioFolder, w.scenarioFolder);
}

std::string randomName(const TJmena& lists) {
    if (lists.firstNames.empty() || lists.surnames.empty())
        raise("Seznam jmen %s je prázdný", lists.nationCode.str());
    // The first name is drawn before the surname. Swapping the draws would give other names from
    // the same generator state.
    const int32_t first = rng().next(int32_t(lists.firstNames.size()));
    const int32_t last = rng().next(int32_t(lists.surnames.size()));
    // Accepted names can't contain a comma, so in loaded lists the separator marks the split
    // without doubt.
    return lists.firstNames[size_t(first)].str() + " ," + lists.surnames[size_t(last)].str();
}

std::string randomPlayerName(std::string_view nationCode) {
    const auto& lists = world().nameLists;
    // The keys were lower-cased when the lists were read, so the code has to be lower-cased here
    // as well.
    auto it = lists.find(toLower(nationCode));
    if (it == lists.end()) {
        it = lists.find(std::string(kFallbackNation));
        if (it == lists.end())
            raise("Národ %s nemá vlastní seznam jmen a chybí i seznam ostatních národů \"%s\".",
                  quotedValue(nationCode), "update/jmena/jinejmena.kvr");
    }
    return randomName(*it->second);
}

}  // namespace kvr
