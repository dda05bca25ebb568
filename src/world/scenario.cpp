/*
 * Builds a TScenario from four flat lists of texts, cutting them into groups of two or three, and
 * checks its shape before handing it on. Later questions combine that record with the world: goals
 * and their done flags are weighed against the current season to tell completion from failure, and
 * changes are searched for new names and job offers. The finished scenarios are a separate list of
 * folder names, kept in the user folder and asked about through the world's copy.
 */
#include "world/scenario.h"

#include <algorithm>

#include "core/error.h"
#include "core/strings.h"
#include "world/debug_log.h"
#include "world/formatting.h"
#include "world/io/list_file.h"
#include "world/io/token_stream.h"
#include "world/io/world_loader.h"
#include "world/lookups.h"
#include "world/picture_files.h"
#include "world/scenario_files.h"
#include "world/team_store.h"

namespace kvr {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> readItems(const fs::path& root, const fs::path& folder, const std::string& name,
                                   const char* file) {
    return readScenarioCopy(name, file, [&] {
        TokenReader in(readScenarioFile(root, folder / file), file);
        return readStringList(in).items();
    });
}

// A text that is no number is an ordinary answer here, not an error: checkScenarioShape uses it to
// tell league places from stage ids.
bool parseInt64(const std::string& text, int64_t& v) {
    try {
        v = strToInt64(text);
        return true;
    } catch (const Error&) {
        return false;
    }
}

// The item is the position in the file's flat list, counted from 0, so the message points at the
// exact text: the deadline of the third goal is item 8. Spaces around the number are accepted.
int32_t numberItem(const std::string& name, const char* file, size_t item, const std::string& text) {
    int32_t v = 0;
    try {
        v = strToInt(trim(text));
    } catch (const Error&) {
        throw ScenarioFileError(name, file, fmt::sprintf("položka %s", formatInt64(int(item))),
                                quotedValue(text) + " není celé číslo");
    }
    return v;
}

// A picture of the scenario's folder, read when it is there; a picture that cannot be read is left out.
std::optional<std::string> picture(const World& w, const TScenario& s, const char* file) {
    // Without a scenario root or with an unsafe folder name the disk is never touched.
    if (w.scenarioFolder.empty() || !isSafePathName(s.folder)) return std::nullopt;
    const fs::path p = fs::path(w.scenarioFolder) / s.folder / file;
    std::error_code ec;
    // A missing picture is normal and goes unlogged; one that is there but fails to read leaves a
    // line in the debug log.
    if (!fs::is_regular_file(p, ec)) return std::nullopt;
    try {
        return readScenarioFile(w.scenarioFolder, p);
    } catch (const Error& e) {
        debugLog({e.message()});
        return std::nullopt;
    }
}

}  // namespace

std::string readScenarioTitle(const fs::path& root, const std::string& folder) {
    // Only what a tile shows: the header, the count and the first item.
    const fs::path path = scenarioFolderPath(root, folder) / "info.kvr";
    return readScenarioCopy(folder, "info.kvr", [&] {
        TokenReader in(readScenarioFile(root, path), "info.kvr");
        // The header's text is not used, but it has to be read to get to the count.
        readPart("hlavička", [&] { return readTokenString(in); });
        const int32_t count = readPart("počet položek", [&] { return readTokenInt(in); });
        // A count of zero or less gives an empty title, not an error.
        return count > 0 ? readPart("položka 0", [&] { return readTokenString(in); }) : std::string();
    });
}

TScenario readScenarioFolder(const fs::path& root, const std::string& folder) {
    const fs::path dir = scenarioFolderPath(root, folder);
    TScenario s;
    s.folder = folder;
    // The order of items carries the meaning: title, author, then any number of story lines. A
    // shorter list leaves the remaining fields at their defaults.
    const std::vector<std::string> info = readItems(root, dir, folder, "info.kvr");
    if (!info.empty()) s.title = info[0];
    if (info.size() > 1) s.author = info[1];
    for (size_t i = 2; i < info.size(); ++i) s.story.push_back(info[i]);

    const std::vector<std::string> changes = readItems(root, dir, folder, "zmeny.kvr");
    // Groups of three: kind, key, value. An incomplete group at the end is dropped, so 7 items
    // give two changes. Kind and key are lowered because the name lookups compare in lower case;
    // the value keeps its case, as it may be a name to show.
    for (size_t i = 0; i + 2 < changes.size(); i += 3)
        s.changes.push_back({toLower(changes[i]), toLower(changes[i + 1]), changes[i + 2]});

    const std::vector<std::string> config = readItems(root, dir, folder, "config.kvr");
    // Pairs of key and value; an unknown key is passed over. A "nabidka" setting becomes one more
    // change behind those of "zmeny.kvr", so several offers can be given and each counts towards
    // kMaxScenarioChanges.
    for (size_t i = 0; i + 1 < config.size(); i += 2) {
        const std::string& key = config[i];
        const std::string& value = config[i + 1];
        // Only "ano", in upper or lower case, switches a setting on; any other text switches it
        // off.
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

    const std::vector<std::string> goals = readItems(root, dir, folder, "cile.kvr");
    // Groups of three again: kind, parameter, deadline. Each goal starts as not done.
    for (size_t i = 0; i + 2 < goals.size(); i += 3)
        s.goals.push_back(
            {toLower(goals[i]), goals[i + 1], numberItem(folder, "cile.kvr", i + 2, goals[i + 2]), false});
    // Checked last, since the settings may have added changes too.
    checkScenarioShape(s);
    return s;
}

void raiseScenarioProblem(const TScenario& s, const char* file, const std::string& item,
                          const std::string& problem) {
    throw ScenarioFileError(s.folder, file, item, problem);
}

// An item named with its texts as the file has them, each quoted so that a damaged one cannot
// flood the message.
std::string scenarioGoalItem(size_t i, const TScenarioGoal& g) {
    // Goals are counted from 1 in messages, unlike the file items named by numberItem.
    return fmt::sprintf("cíl %s (%s %s %s)", formatInt64(int(i + 1)), quotedValue(g.kind),
                        quotedValue(g.parameter), formatInt64(g.deadline));
}

std::string scenarioChangeItem(size_t i, const TScenarioChange& c) {
    return fmt::sprintf("změna %s (%s %s %s)", formatInt64(int(i + 1)), quotedValue(c.kind),
                        quotedValue(c.key), quotedValue(c.value));
}

void checkScenarioShape(const TScenario& s) {
    // Tested before the rest because every later message of this check carries the folder name.
    if (!isSafePathName(s.folder) || unwritableCharacter(s.folder))
        raise("Neplatný název složky scénáře: %s", quotedValue(writableForm(s.folder)));
    if (s.goals.size() > kMaxScenarioGoals)
        raiseScenarioProblem(s, "cile.kvr", "",
                             fmt::sprintf("má %s cílů, nejvýše %s", formatInt64(int64_t(s.goals.size())),
                                          formatInt64(int(kMaxScenarioGoals))));
    if (s.changes.size() > kMaxScenarioChanges)
        raiseScenarioProblem(s, "zmeny.kvr", "",
                             fmt::sprintf("má %s změn, nejvýše %s", formatInt64(int64_t(s.changes.size())),
                                          formatInt64(int(kMaxScenarioChanges))));
    for (size_t i = 0; i < s.goals.size(); ++i) {
        // A deadline of 0 passes the range test and means a goal that never falls due, see
        // goalDeadlineReached.
        const TScenarioGoal& g = s.goals[i];
        // A saved game keeps a deadline in one small token.
        if (g.deadline < kEarliestDeadline || g.deadline > kLatestDeadline)
            raiseScenarioProblem(s, "cile.kvr", scenarioGoalItem(i, g),
                                 fmt::sprintf("termín musí být číslo %s až %s",
                                              formatInt64(kEarliestDeadline), formatInt64(kLatestDeadline)));
        // A number is a league place ("-" for exactly that place); stage ids are words.
        if (!g.kind.starts_with("soutez-")) continue;
        // The minus is cut off before the range test, so "3" and "-3" are both tested as place 3,
        // and "0" is refused. A word is left alone.
        const std::string p = trim(g.parameter);
        int64_t place = 0;
        if (!parseInt64(p.starts_with("-") ? p.substr(1) : p, place)) continue;
        if (place < 1 || place > kMaxGoalPlace)
            raiseScenarioProblem(s, "cile.kvr", scenarioGoalItem(i, g),
                                 fmt::sprintf("umístění musí být číslo 1 až %s", formatInt64(kMaxGoalPlace)));
    }
}

bool allGoalsDone(const TScenario& s) {
    return std::all_of(s.goals.begin(), s.goals.end(), [](const TScenarioGoal& g) { return g.done; });
}

bool scenarioCompleted(const TScenario& s) {
    return !s.goals.empty() && allGoalsDone(s);
}

int32_t deadlineSeason(const World& w) {
    int32_t s = w.seasonIndex;
    // On a calendar day coded "k" the next season already counts: seasonIndex 2 gives 3. A
    // dayIndex outside the calendar adds nothing.
    if (w.dayIndex >= 0 && size_t(w.dayIndex) < w.calendar.size() &&
        w.calendar[size_t(w.dayIndex)].code.str() == "k")
        ++s;
    return s;
}

bool goalDeadlineReached(const World& w, const TScenario& s, size_t goal) {
    if (goal >= s.goals.size()) return false;
    // A positive deadline stays reached: 3 holds in season 3 and in all later ones. A negative one
    // holds in a single season: -3 holds in season 3 but no longer in season 4.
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

bool continueHiddenByScenario(const World& w) {
    if (!w.scenarioMode) return false;
    // A failed scenario hides the button even when continueAfter is set; that setting counts only
    // once every goal is done. The two cases exclude each other, since failure needs an open goal.
    return (scenarioCompleted(w.scenario) && !w.scenario.continueAfter) || anyGoalFailed(w, w.scenario);
}

std::string storyText(const TScenario& s) {
    std::string text;
    // Each line is trimmed and followed by one space, so the story runs on as one paragraph; the
    // last line leaves a space at the end.
    for (const std::string& line : s.story) text += trim(line) + " ";
    return text;
}

std::optional<std::string> scenarioPicture(const World& w, const TScenario& s) {
    return picture(w, s, "motiv.jpg");
}

std::optional<std::string> scenarioIcon(const World& w, const TScenario& s) {
    return picture(w, s, "icon.png");
}

std::string scenarioLeagueName(const World& w, const TScenario& s, const std::string& leagueCode) {
    // The first matching change wins when a league is renamed more than once.
    for (const TScenarioChange& c : s.changes)
        if (c.kind == "liga" && c.key == toLower(leagueCode)) return c.value;
    // Without a change the world's own name is used. Index 0 or below counts as no league and
    // gives an empty name.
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
        // Countries are tried before clubs, so a key that fits both gives the national team.
        // Offers keep the order of the changes, and a repeated key gives a repeated id.
        const int32_t ci = countryIndex(c.key);
        if (ci >= 0 && size_t(ci) < w.countries.size()) {
            ids.push_back(w.countries[size_t(ci)].nationalTeamId);
            continue;
        }
        // Tested before the lookup, so findTeam is asked only about a key that has a team index.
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
    // Asks the list held in the world, not the file, and compares folder names exactly, case
    // included. Writing "scenare.kvr" alone does not change the answer.
    return std::find(w.finishedScenarios.begin(), w.finishedScenarios.end(), folder) !=
           w.finishedScenarios.end();
}

}  // namespace kvr
