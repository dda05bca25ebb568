#include "world/name_lists.h"

#include <algorithm>
#include <system_error>

#include "core/cp1250.h"
#include "core/error.h"
#include "core/random.h"
#include "core/strings.h"
#include "core/system_errors.h"
#include "world/formatting.h"
#include "world/io/token_stream.h"
#include "world/program_folders.h"
#include "world/scenario_files.h"

namespace kvr {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kListSuffix = "jmena.kvr";
constexpr std::string_view kEndMarker = "end";
constexpr std::string_view kFallbackNation = "jine";

// Names up to the "end" token; running out of data first is an error of the file.
void readNames(TokenReader& in, std::vector<Text<64>>& names, const fs::path& path) {
    for (;;) {
        if (in.atEnd()) raise("Seznam jmen %s nekonci znackou \"end\"", path.string());
        std::string name = readTokenString(in);
        if (name == kEndMarker) return;
        if (isAcceptableName(name)) names.emplace_back(name);
    }
}

bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace

bool isNameChar(uint8_t c) {
    return c == 32 || c == 39 || c == 45 || c == 46 || (c >= 61 && c <= 172) || c == 223;
}

bool isNameText(std::string_view text) {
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
    if (text.empty()) return false;
    if (text.find(';') != std::string_view::npos) return false;
    if (text.front() == ' ' || text.back() == ' ') return false;
    return isNameText(text);
}

TJmena loadNameList(const fs::path& path, size_t maxBytes) {
    TJmena lists;
    const std::string file = path.filename().string();
    lists.nationCode = toLower(file.substr(0, file.size() - std::min(file.size(), kListSuffix.size())));
    TokenReader in = TokenReader::fromFile(path, maxBytes);
    readTokenString(in);
    readTokenInt(in);
    readTokenString(in);
    readNames(in, lists.firstNames, path);
    if (in.atEnd()) raise("Seznam jmen %s nema prijmeni", path.string());
    readTokenString(in);
    readNames(in, lists.surnames, path);
    // An empty list could never give a name; catch it here rather than at the first draw.
    if (lists.firstNames.empty() || lists.surnames.empty())
        raise("Seznam jmen %s neobsahuje zadne pouzitelne jmeno", path.string());
    return lists;
}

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

std::unordered_map<std::string, std::unique_ptr<TJmena>> readNameLists(const fs::path& listFolder,
                                                                       const fs::path& scenarioFolder,
                                                                       const fs::path& scenarioRoot) {
    std::unordered_map<std::string, std::unique_ptr<TJmena>> lists;
    std::error_code ec;
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::directory_iterator(listFolder, ec)) {
        if (e.is_directory()) continue;
        if (endsWith(e.path().filename().string(), kListSuffix)) files.push_back(e.path());
    }
    if (ec) raiseFileError(FileStep::ListFolder, listFolder.string(), ec.value());
    std::sort(files.begin(), files.end());
    for (const fs::path& p : files) {
        fs::path source = p;
        size_t limit = SIZE_MAX;
        if (!scenarioFolder.empty()) {
            // The scenario's copy is outside input: a regular file inside the scenario root only.
            const fs::path copy = scenarioFolder / p.filename();
            std::error_code copyError;
            if (fs::is_regular_file(copy, copyError) &&
                resolvesInside(scenarioRoot.empty() ? scenarioFolder : scenarioRoot, copy)) {
                source = copy;
                limit = kScenarioListFileLimit;
            }
        }
        TJmena one = loadNameList(source, limit);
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
    if (w.scenarioMode && !w.scenario.folder.empty()) {
        // A folder name from data must stay a single name inside the scenario root.
        const fs::path name(w.scenario.folder);
        if (name.has_parent_path() || name == "." || name == "..")
            raise("Neplatny nazev scenare: %s", w.scenario.folder);
        scenarioFolder = fs::path(w.scenarioFolder) / name / "jmena";
    }
    w.nameLists = readNameLists(listFolder, scenarioFolder, w.scenarioFolder);
}

std::string randomName(const TJmena& lists) {
    if (lists.firstNames.empty() || lists.surnames.empty())
        raise("Seznam jmen %s je prazdny", lists.nationCode.str());
    const int32_t first = rng().next(int32_t(lists.firstNames.size()));
    const int32_t last = rng().next(int32_t(lists.surnames.size()));
    return lists.firstNames[size_t(first)].str() + " ," + lists.surnames[size_t(last)].str();
}

std::string randomPlayerName(std::string_view nationCode) {
    const auto& lists = world().nameLists;
    auto it = lists.find(toLower(nationCode));
    if (it == lists.end()) {
        it = lists.find(std::string(kFallbackNation));
        if (it == lists.end()) raise("Key \"%s\" not found", std::string(kFallbackNation));
    }
    return randomName(*it->second);
}

}  // namespace kvr
