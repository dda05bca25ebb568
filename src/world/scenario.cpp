#include "world/scenario.h"

#include <algorithm>

#include "core/error.h"
#include "core/strings.h"
#include "world/io/list_file.h"
#include "world/io/world_loader.h"
#include "world/lookups.h"
#include "world/picture_files.h"
#include "world/team_store.h"

namespace kvr {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> readItems(const fs::path& folder, const std::string& name, const char* file) {
    try {
        return readStringListFile(folder / file).items();
    } catch (const Error& e) {
        raise("Scénář %s, soubor %s: %s", name, file, e.message());
    }
}

int32_t numberItem(const std::string& name, const char* file, size_t item, const std::string& text) {
    int32_t v = 0;
    try {
        v = strToInt(trim(text));
    } catch (const Error&) {
        raise("Scénář %s, soubor %s, položka %d: '%s' není celé číslo", name, file, int(item), text);
    }
    return v;
}

fs::path folderOf(const fs::path& root, const std::string& folder) {
    try {
        return root / checkPathComponent(folder, "slozka scenare");
    } catch (const Error&) {
        raise("Neplatný název složky scénáře: '%s'", folder);
    }
}

std::optional<fs::path> existing(const World& w, const TScenario& s, const char* file) {
    if (w.scenarioFolder.empty() || !isSafePathName(s.folder)) return std::nullopt;
    fs::path p = fs::path(w.scenarioFolder) / s.folder / file;
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return std::nullopt;
    return p;
}

}  // namespace

std::string readScenarioTitle(const fs::path& root, const std::string& folder) {
    const std::vector<std::string> info = readItems(folderOf(root, folder), folder, "info.kvr");
    return info.empty() ? std::string() : info[0];
}

TScenario readScenarioFolder(const fs::path& root, const std::string& folder) {
    const fs::path dir = folderOf(root, folder);
    TScenario s;
    s.folder = folder;
    const std::vector<std::string> info = readItems(dir, folder, "info.kvr");
    if (!info.empty()) s.title = info[0];
    if (info.size() > 1) s.author = info[1];
    for (size_t i = 2; i < info.size(); ++i) s.story.push_back(info[i]);

    const std::vector<std::string> changes = readItems(dir, folder, "zmeny.kvr");
    for (size_t i = 0; i + 2 < changes.size(); i += 3)
        s.changes.push_back({toLower(changes[i]), toLower(changes[i + 1]), changes[i + 2]});

    const std::vector<std::string> config = readItems(dir, folder, "config.kvr");
    for (size_t i = 0; i + 1 < config.size(); i += 2) {
        const std::string& key = config[i];
        const std::string& value = config[i + 1];
        const bool yes = toLower(value) == "ano";
        if (key == "tym")
            s.teamKey = value;
        else if (key == "zeme")
            s.countryCode = value;
        else if (key == "misto")
            s.userTeamPlace = numberItem(folder, "config.kvr", i + 1, value);
        else if (key == "prestupy")
            s.jobChanges = yes;
        else if (key == "zahranici")
            s.abroad = yes;
        else if (key == "pokracovani")
            s.continueAfter = yes;
        else if (key == "nabidka")
            s.changes.push_back({"nabidka", value, ""});
    }

    const std::vector<std::string> goals = readItems(dir, folder, "cile.kvr");
    for (size_t i = 0; i + 2 < goals.size(); i += 3)
        s.goals.push_back(
            {toLower(goals[i]), goals[i + 1], numberItem(folder, "cile.kvr", i + 2, goals[i + 2]), false});
    return s;
}

bool allGoalsDone(const TScenario& s) {
    return std::all_of(s.goals.begin(), s.goals.end(), [](const TScenarioGoal& g) { return g.done; });
}

int32_t deadlineSeason(const World& w) {
    int32_t s = w.seasonIndex;
    if (w.dayIndex >= 0 && size_t(w.dayIndex) < w.calendar.size() &&
        w.calendar[size_t(w.dayIndex)].code.str() == "k")
        ++s;
    return s;
}

bool goalDeadlineReached(const World& w, const TScenario& s, size_t goal) {
    if (goal >= s.goals.size()) return false;
    const int32_t d = s.goals[goal].deadline;
    const int32_t season = deadlineSeason(w);
    if (d > 0) return season >= d;
    if (d < 0) return season == -d;
    return false;
}

bool anyGoalFailed(const World& w, const TScenario& s) {
    for (size_t i = 0; i < s.goals.size(); ++i)
        if (!s.goals[i].done && goalDeadlineReached(w, s, i)) return true;
    return false;
}

std::string storyText(const TScenario& s) {
    std::string text;
    for (const std::string& line : s.story) text += trim(line) + " ";
    return text;
}

std::optional<fs::path> scenarioPicturePath(const World& w, const TScenario& s) {
    return existing(w, s, "motiv.jpg");
}

std::optional<fs::path> scenarioIconPath(const World& w, const TScenario& s) {
    return existing(w, s, "icon.png");
}

std::string scenarioLeagueName(const World& w, const TScenario& s, const std::string& leagueCode) {
    for (const TScenarioChange& c : s.changes)
        if (c.kind == "liga" && c.key == toLower(leagueCode)) return c.value;
    const int32_t l = leagueIndexByCode(leagueCode);
    return l > 0 && size_t(l) < w.leagues.size() ? w.leagues[size_t(l)].name.str() : std::string();
}

std::string scenarioNationalCupName(const World& w, const TScenario& s, const std::string& leagueCode) {
    // A "pohar" change names its country by the first three letters of a league code.
    const std::string country = toLower(leagueCode).substr(0, 3);
    for (const TScenarioChange& c : s.changes)
        if (c.kind == "pohar" && c.key.substr(0, 3) == country) return c.value;
    const int32_t l = leagueIndexByCode(leagueCode);
    const std::string name =
        l > 0 && size_t(l) < w.leagues.size() ? w.leagues[size_t(l)].countryName.str() : "";
    return fmt::sprintf("Národní pohár v zemi %s", name);
}

std::vector<int32_t> offerTeamIds(World& w, const TScenario& s) {
    std::vector<int32_t> ids;
    for (const TScenarioChange& c : s.changes) {
        if (c.kind != "nabidka") continue;
        const int32_t ci = countryIndex(c.key);
        if (ci >= 0 && size_t(ci) < w.countries.size()) {
            ids.push_back(w.countries[size_t(ci)].nationalTeamId);
            continue;
        }
        if (teamIndexByKey(c.key) <= 0) continue;
        Ttym team;
        findTeam(c.key, team);
        ids.push_back(team.id);
    }
    return ids;
}

std::vector<std::string> readFinishedScenarios(const fs::path& userFolder) {
    const fs::path path = userFolder / "scenare.kvr";
    std::error_code ec;
    if (!fs::exists(path, ec)) return {};
    return readStringListFile(path).items();
}

void writeFinishedScenarios(const fs::path& userFolder, const std::vector<std::string>& names) {
    ArrayList list;
    for (const std::string& n : names) list.add(n);
    writeStringListFile(list, userFolder / "scenare.kvr");
}

bool isScenarioFinished(const World& w, const std::string& folder) {
    return std::find(w.finishedScenarios.begin(), w.finishedScenarios.end(), folder) !=
           w.finishedScenarios.end();
}

}  // namespace kvr
