/*
 * Checks a scenario against the loaded world and then rewrites that world with it.
 * checkScenarioStart comes first, raises at the first problem and returns the team files it has
 * read; applyScenario takes them, puts them in the store and then runs the changes in order. The
 * second half relies on the first: swapClubs indexes without testing and numbers are narrowed
 * without a range check, so a rule loosened in checkChange must be matched there. A club's data is
 * spread over the team store, its league row and the maps by lower-case key, and the helpers keep
 * these in step.
 */
#include "newgame/scenario_start.h"

#include <fmt/printf.h>

#include <algorithm>

#include "core/error.h"
#include "core/strings.h"
#include "season/new_game.h"
#include "world/formatting.h"
#include "world/io/team_file.h"
#include "world/io/token_stream.h"
#include "world/io/world_loader.h"
#include "world/lookups.h"
#include "world/picture_files.h"
#include "world/scenario.h"
#include "world/scenario_files.h"
#include "world/strength.h"
#include "world/team_checks.h"
#include "world/team_store.h"

namespace kvr {

namespace fs = std::filesystem;

namespace {

// The league of a club of a real league (not the pseudo-league "jine"); 0 when it is none.
int32_t realLeagueOfClub(const World& w, const std::string& key) {
    // The index alone does not settle it: the key must also be found in a row of that league,
    // since swapClubs later uses the row number directly. Index 0 or below counts as no league.
    const auto it = w.teamLeagueIndex.find(toLower(key));
    if (it == w.teamLeagueIndex.end() || it->second <= 0 || size_t(it->second) >= w.leagues.size()) return 0;
    const Tliga& l = w.leagues[size_t(it->second)];
    if (l.code.str() == "jine" || leagueRowOfTeamKey(l, toLower(key)) <= 0) return 0;
    return it->second;
}

// Country index 0 is accepted and only a negative one means unknown, whereas league index 0 stands
// for no league.
bool knownCountry(const World& w, const std::string& code) {
    const int32_t c = countryIndex(code);
    return c >= 0 && size_t(c) < w.countries.size();
}

bool countryWithLeagues(const World& w, const std::string& code) {
    // knownCountry has to come first, as it guards the indexing that follows.
    return knownCountry(w, code) && !w.countries[size_t(countryIndex(code))].leagues.empty();
}

bool knownLeague(const World& w, const std::string& code) {
    const int32_t l = leagueIndexByCode(code);
    return l > 0 && size_t(l) < w.leagues.size() && w.leagues[size_t(l)].code.str() != "jine";
}

bool knownTeam(const World& w, const std::string& key) {
    return w.teamNames.contains(toLower(key)) && teamIndexByKey(toLower(key)) > 0;
}

// A pitch or facilities level set or asked for: a team in play has one of 1..10.
constexpr int64_t kLowestLevel = 1;
constexpr int64_t kHighestLevel = kHighestStadiumLevel;

// The checks of one change or goal, each raising for its file and item.
class ItemCheck {
  public:
    ItemCheck(const TScenario& s, const char* file, std::string item)
        : s_(s), file_(file), item_(std::move(item)) {}
    // Raises out of the whole check when ok is false, so the checks after a failed one do not run
    // and may rely on it.
    void need(bool ok, const std::string& problem) const {
        if (!ok) raiseScenarioProblem(s_, file_, item_, problem);
    }
    // "<what> musí být číslo <lo> až <hi>" unless the text is a whole number in lo..hi.
    void needNumber(const std::string& text, int64_t lo, int64_t hi, const char* what) const {
        need(isWholeNumberIn(text, lo, hi),
             fmt::sprintf("%s musí být číslo %s až %s", what, formatInt64(lo), formatInt64(hi)));
    }

  private:
    // The scenario and the file name are borrowed, so a check must not outlive them. Both users
    // keep it local and pass a string literal.
    const TScenario& s_;
    const char* file_;
    std::string item_;
};

// Each change is checked as the world's set-up uses it: the same conversion and the range of the
// field it lands in.
void checkChange(const World& w, const TScenario& s, size_t i, const TScenarioChange& c) {
    // Only a "nabidka" change is reported against config.kvr. The name goes into the message and
    // has no effect on the check itself.
    const ItemCheck check(s, c.kind == "nabidka" ? "config.kvr" : "zmeny.kvr", scenarioChangeItem(i, c));
    auto need = [&](bool ok, const std::string& problem) { check.need(ok, problem); };
    const std::string& k = c.kind;
    if (k == "liga" || k == "kvalita" || k == "citatel" || k == "jmenovatel") {
        need(knownLeague(w, c.key), "neznámá liga");
        // These ranges fit the int8_t fields that applyScenario casts the numbers into, and the
        // denominator starts at 1 so that a change cannot set it to zero.
        if (k == "kvalita") check.needNumber(c.value, 1, 3, "úroveň ligy");
        if (k == "citatel") check.needNumber(c.value, 0, 9, "čitatel");
        if (k == "jmenovatel") check.needNumber(c.value, 1, 9, "jmenovatel");
    } else if (k == "pohar") {
        // Only the first three characters of the key count: "abc7" is looked up as "abc1", and
        // applyScenario then names the cup on "abc1" to "abc9". Without the length test a shorter
        // key would be glued to the "1" and could match some other code.
        need(c.key.size() >= 3 && knownLeague(w, c.key.substr(0, 3) + "1"), "neznámá liga");
    } else if (k == "zeme" || k == "mesto" || k == "narstadion" || k == "svaz") {
        need(knownCountry(w, c.key), "neznámá země");
    } else if (k == "obyvatel") {
        need(knownCountry(w, c.key), "neznámá země");
        check.needNumber(c.value, 0, INT32_MAX, "počet obyvatel");
    } else if (k == "narkapacita") {
        need(knownCountry(w, c.key), "neznámá země");
        check.needNumber(c.value, 0, kTeamCapacityLimit, "kapacita");
    } else if (k == "narodnost") {
        // The country must have leagues because changeNationality reaches the clubs through them.
        // The value becomes the nation of clubs and players, so it has to be a known code of three
        // characters.
        need(countryWithLeagues(w, c.key), "neznámá země");
        need(c.value.size() == 3 && knownCountry(w, c.value), "neznámý kód země");
    } else if (k == "presun") {
        // swapClubs takes both clubs' leagues with at() and their rows without a test, so both
        // keys must pass here. The checks run before any change is applied and still hold later,
        // because a swap only exchanges two league entries and removes neither.
        need(realLeagueOfClub(w, c.key) > 0, "neznámý klub");
        need(realLeagueOfClub(w, c.value) > 0, "neznámý klub");
        need(toLower(c.key) != toLower(c.value), "klub nelze přesunout sám se sebou");
    } else if (k == "nabidka") {
        need(knownCountry(w, c.key) || knownTeam(w, c.key), "neznámý tým nebo země");
    } else if (k == "prestup") {
        need(countryWithLeagues(w, c.key) || realLeagueOfClub(w, c.key) > 0, "neznámý tým nebo země");
        check.needNumber(c.value, 1, 127, "sezóna");
    } else if (k == "penize" || k == "travnik" || k == "vybaveni" || k == "target") {
        need(knownTeam(w, c.key), "neznámý tým");
        // The set-up converts the amount as a 32-bit number.
        if (k == "penize") check.needNumber(c.value, INT32_MIN, INT32_MAX, "částka");
        if (k == "travnik" || k == "vybaveni")
            check.needNumber(c.value, kLowestLevel, kHighestLevel, "úroveň");
        if (k == "target")
            need(isDecimalNumberIn(c.value, 0, kHighestTargetStrength),
                 fmt::sprintf("síla musí být číslo 0 až %g", kHighestTargetStrength));
    }
}

void checkGoal(const World& w, const TScenario& s, size_t i, const TScenarioGoal& g) {
    const ItemCheck check(s, "cile.kvr", scenarioGoalItem(i, g));
    auto need = [&](bool ok, const std::string& problem) { check.need(ok, problem); };
    const std::string& k = g.kind;
    // A money goal may use the whole 64-bit range, unlike a "penize" change, which is held to 32
    // bits. The tests in this function are separate ifs, and a goal has one kind, so at most one
    // group applies.
    if (k == "penize") need(isWholeNumberIn(g.parameter, INT64_MIN, INT64_MAX), "částka musí být číslo");
    if (k == "travnik" || k == "vybaveni")
        check.needNumber(g.parameter, kLowestLevel, kHighestLevel, "úroveň");
    if (k == "kapacita") check.needNumber(g.parameter, 0, kTeamCapacityLimit, "kapacita");
    if (k == "tym") need(knownTeam(w, g.parameter) || countryWithLeagues(w, g.parameter), "neznámý tým");
    if (k == "zeme") need(knownCountry(w, g.parameter), "neznámá země");
    // The prefix "soutez-" has seven characters, so "soutez-abc1" leaves the code "abc1". When the
    // code is no league, the parameter is not judged here.
    const int32_t league = k.starts_with("soutez-") ? leagueIndexByCode(k.substr(7)) : 0;
    if (league > 0 && size_t(league) < w.leagues.size() && toLower(g.parameter) != "vitez") {
        const std::string& p = g.parameter;
        // A place may carry a leading minus: in a league of 16 clubs "3" and "-3" both pass and
        // "17" fails. The lower bound of 1 on clubs keeps the range from turning into 1 to 0 when
        // a league has no clubs.
        const int32_t clubs = std::max(w.leagues[size_t(league)].clubCount, 1);
        check.needNumber(p.starts_with("-") ? p.substr(1) : p, 1, clubs, "umístění");
    }
}

// A team file's team as it would replace the stored club of its key; false when the store holds no
// such club (the file is then left out: a national, regional or unknown team is never replaced).
bool asStored(const World& w, Ttym& team) {
    const auto it = w.teamStore.find(toLower(team.key.str()));
    if (it == w.teamStore.end() || !it->second) return false;
    // Key, id and level come from the stored club, so a team file can change what a club is like
    // but not which club it is or the level it plays at. The team is altered in place, and only
    // when the result is true.
    const Ttym& stored = it->second->team();
    team.key = stored.key;
    team.id = stored.id;
    team.level = stored.level;
    team.shirtBackColor = "";
    return true;
}

std::vector<Ttym> readTeamFiles(const World& w, const TScenario& s, const fs::path& folder) {
    std::vector<fs::path> files;
    findFilesRecursive(files, folder / "tymy", ".tym");
    // The count is tested before the first file is opened, so an overfull folder is refused
    // without reading its teams.
    if (files.size() > kMaxScenarioTeamFiles)
        raise("Scénář %s, složka tymy: má %s souborů týmů, nejvýše %s", writableForm(s.folder),
              formatInt64(int64_t(files.size())), formatInt64(int(kMaxScenarioTeamFiles)));
    std::vector<Ttym> teams;
    for (const fs::path& path : files) {
        const std::string file = path.lexically_relative(folder).generic_string();
        Ttym team;
        try {
            // Named by its place in the folder: no message shows the machine's path.
            readTeamFileBytes(readScenarioFile(w.scenarioFolder, path), file, 0, true, 0, {}, team);
        } catch (const std::exception& e) {
            raiseScenarioReadError(s.folder, file, e);
        }
        // Only a team that replaces a stored club comes into the world; the check sees it as stored.
        Ttym stored = team;
        // The merge is done on a copy, so the returned team is still as read and replaceStoredTeam
        // merges it again. A file whose key is not in the store skips this check yet is returned
        // too; replaceStoredTeam then passes over it.
        const auto problem =
            asStored(w, stored) ? teamRecordProblem(w, stored, TeamPlace::store) : std::nullopt;
        if (problem) raiseScenarioProblem(s, file.c_str(), "", *problem);
        teams.push_back(std::move(team));
    }
    return teams;
}

// The scenario installed as the set-up will see it, while the check reads the files it brings.
class ScenarioTrial {
  public:
    // The old mode and scenario are saved in the initialiser list, before the body overwrites
    // them. `s` must not be w.scenario itself, because that object is moved from before `s` is
    // copied.
    ScenarioTrial(World& w, const TScenario& s)
        : w_(w), mode_(w.scenarioMode), saved_(std::move(w.scenario)) {
        w.scenarioMode = true;
        w.scenario = s;
    }
    // Also runs when a check inside the trial raises, so the world gets its former scenario and
    // mode back on failure as well as on success.
    ~ScenarioTrial() {
        w_.scenarioMode = mode_;
        w_.scenario = std::move(saved_);
    }
    ScenarioTrial(const ScenarioTrial&) = delete;
    ScenarioTrial& operator=(const ScenarioTrial&) = delete;

  private:
    World& w_;
    bool mode_;
    TScenario saved_;
};

}  // namespace

std::vector<Ttym> checkScenarioStart(World& w, const fs::path& programFolder, const TScenario& s) {
    if (&w != &world()) raise("Scénář lze spustit jen v běžícím světě");
    checkScenarioShape(s);
    const fs::path folder = scenarioFolderPath(w.scenarioFolder, s.folder);
    for (const char* file : {"info.kvr", "zmeny.kvr", "config.kvr", "cile.kvr"}) {
        // With an error code the file test does not throw: a path that cannot be examined gives
        // false and ends in the same message as a missing file.
        std::error_code ec;
        if (!fs::is_regular_file(folder / file, ec)) raiseScenarioProblem(s, file, "soubor", "chybí");
    }
    checkScenarioFiles(w.scenarioFolder, s.folder);
    if (s.userTeamPlace < 0 || s.userTeamPlace > kMaxGoalPlace)
        raiseScenarioProblem(s, "config.kvr", "misto",
                             fmt::sprintf("místo musí být číslo 0 až %s", formatInt64(kMaxGoalPlace)));
    // An empty club key or country code means the scenario does not fix one, so only a filled one
    // is checked.
    if (!s.teamKey.empty() && realLeagueOfClub(w, s.teamKey.str()) <= 0)
        raiseScenarioProblem(s, "config.kvr", "tym " + s.teamKey.str(), "neznámý klub");
    if (!s.countryCode.empty() && !countryWithLeagues(w, s.countryCode.str()))
        raiseScenarioProblem(s, "config.kvr", "zeme " + s.countryCode.str(), "neznámá země");
    for (size_t i = 0; i < s.changes.size(); ++i) checkChange(w, s, i, s.changes[i]);
    for (size_t i = 0; i < s.goals.size(); ++i) checkGoal(w, s, i, s.goals[i]);
    // Read before the trial is set up, so the teams are judged while the world still has its own
    // scenario and mode.
    std::vector<Ttym> teams = readTeamFiles(w, s, folder);
    {
        // Every list the set-up reads, the scenario's own name lists, levels and regional teams
        // first, through the set-up's own readers.
        const ScenarioTrial trial(w, s);
        checkNewGameLists(w, programFolder);
    }
    return teams;
}

namespace {

void replaceStoredTeam(World& w, Ttym&& team) {
    if (!asStored(w, team)) return;
    // Taken after asStored, so this is the stored club's key. The name map, the league row and the
    // store each hold part of the club's data and all three are brought up to date here; a club
    // without a league row skips that part.
    const std::string key = toLower(team.key.str());
    w.teamNames[key] = team.name.str();
    const auto it = w.teamLeagueIndex.find(key);
    if (it != w.teamLeagueIndex.end() && it->second > 0 && size_t(it->second) < w.leagues.size()) {
        Tliga& league = w.leagues[size_t(it->second)];
        const int32_t row = leagueRowOfTeamKey(league, key);
        if (row > 0 && size_t(row) < league.clubs.size()) {
            TLeagueClub& r = league.clubs[size_t(row)];
            r.name = team.name.str();
            r.country = team.country.str();
            r.strength = teamStrength(team);
        }
    }
    // Comes last because the move gives the team away, and the lines above still read its name,
    // country and strength.
    putTeam(w, std::move(team));
}

Tcountry* countryOf(World& w, const std::string& code) {
    const int32_t c = countryIndex(code);
    return c >= 0 && size_t(c) < w.countries.size() ? &w.countries[size_t(c)] : nullptr;
}

// Gives null for index 0 as for an unknown code. It does not exclude "jine" as knownLeague does;
// for the league changes checkChange has already done so. The pointer leads into w.leagues and
// holds only while that vector is not resized.
Tliga* leagueOf(World& w, const std::string& code) {
    const int32_t l = leagueIndexByCode(code);
    return l > 0 && size_t(l) < w.leagues.size() ? &w.leagues[size_t(l)] : nullptr;
}

int32_t num(const std::string& text) {
    return strToInt(trim(text));
}

// Each club takes over the other's place: with A in row 4 of one league and B in row 2 of another,
// row 4 then describes B and row 2 describes A. The levels are swapped first, so each team is
// stored with the level of its new place.
void swapClubs(World& w, const std::string& keyA, const std::string& keyB) {
    const std::string a = toLower(keyA), b = toLower(keyB);
    Ttym ta, tb;
    findTeam(a, ta);
    findTeam(b, tb);
    std::swap(ta.level, tb.level);
    const int32_t la = w.teamLeagueIndex.at(a), lb = w.teamLeagueIndex.at(b);
    Tliga& leagueA = w.leagues[size_t(la)];
    Tliga& leagueB = w.leagues[size_t(lb)];
    // Both rows are looked up before either is rewritten. If the clubs share a league, B's key
    // stands in two rows after the first fill, and a later lookup could hit the wrong one.
    const int32_t ra = leagueRowOfTeamKey(leagueA, a), rb = leagueRowOfTeamKey(leagueB, b);
    // Only these five fields follow the club; whatever else the row holds stays with the place.
    auto fill = [&](TLeagueClub& row, const Ttym& t) {
        row.teamId = t.id;
        row.name = t.name.str();
        row.country = t.country.str();
        row.strength = teamStrength(t);
        row.key = t.key.str();
    };
    fill(leagueA.clubs[size_t(ra)], tb);
    fill(leagueB.clubs[size_t(rb)], ta);
    // The index is crossed over to match the rows, so a later "presun" of the same club starts
    // from where it now stands.
    w.teamLeagueIndex[a] = lb;
    w.teamLeagueIndex[b] = la;
    putTeam(w, std::move(ta));
    putTeam(w, std::move(tb));
}

void changeNationality(World& w, const std::string& code, const std::string& value) {
    Tcountry* country = countryOf(w, code);
    if (!country) return;
    // Works on the clubs that are in these leagues at this moment, so an earlier "presun" decides
    // which clubs are affected: one moved in is changed, one moved out is not.
    for (int32_t li : country->leagues) {
        if (li <= 0 || size_t(li) >= w.leagues.size()) continue;
        Tliga& league = w.leagues[size_t(li)];
        for (int32_t r = 1; r <= league.clubCount && size_t(r) < league.clubs.size(); ++r) {
            TLeagueClub& row = league.clubs[size_t(r)];
            row.country = value;
            Ttym t;
            findTeam(row.key.str(), t);
            t.country = value;
            // Squad slots count from 1. A slot without a name is empty and is left without a
            // nation.
            for (int32_t s = 1; s <= kSquadSize; ++s)
                if (!t.players[size_t(s)].name.empty()) t.players[size_t(s)].nation = value;
            putTeam(w, std::move(t));
        }
    }
}

}  // namespace

void applyScenario(World& w, const TScenario& s, std::vector<Ttym> teams) {
    // Teams go in before the changes, so that a swap or a new nationality acts on the scenario's
    // version of a club. In the other order the file's country would overwrite the one set by
    // "narodnost".
    for (Ttym& t : teams) replaceStoredTeam(w, std::move(t));
    fillAllCountryFlags(w);
    for (const TScenarioChange& c : s.changes) {
        const std::string& k = c.kind;
        if (k == "liga") {
            if (Tliga* l = leagueOf(w, c.key)) l->name = c.value;
        } else if (k == "pohar") {
            // A country need not have all nine numbers: leagueOf gives null for the absent ones
            // and they are skipped.
            for (int n = 1; n <= 9; ++n)
                if (Tliga* l = leagueOf(w, c.key.substr(0, 3) + std::to_string(n))) l->cupName = c.value;
        } else if (k == "zeme") {
            // The country's name is held in the country, in the team names under its lower-case
            // code, and in each of its leagues; changing just one would leave the others showing
            // the old name.
            if (Tcountry* cn = countryOf(w, c.key)) {
                cn->name = c.value;
                w.teamNames[toLower(c.key)] = c.value;
                for (int32_t li : cn->leagues)
                    if (li > 0 && size_t(li) < w.leagues.size()) w.leagues[size_t(li)].countryName = c.value;
            }
        } else if (k == "mesto" || k == "obyvatel" || k == "narstadion" || k == "narkapacita" ||
                   k == "svaz") {
            Tcountry* cn = countryOf(w, c.key);
            if (!cn) continue;
            if (k == "mesto") cn->city = c.value;
            if (k == "obyvatel") cn->population = num(c.value);
            if (k == "narstadion") cn->stadiumName = c.value;
            if (k == "narkapacita") cn->stadiumCapacity = num(c.value);
            // The association's abbreviation, as the club chooser shows it after "Fotbalový svaz: ".
            if (k == "svaz") cn->association = c.value;
        } else if (k == "kvalita" || k == "citatel" || k == "jmenovatel") {
            Tliga* l = leagueOf(w, c.key);
            if (!l) continue;
            if (k == "kvalita") l->level = int8_t(num(c.value));
            if (k == "citatel") l->moneyFraction.numerator = int8_t(num(c.value));
            if (k == "jmenovatel") l->moneyFraction.denominator = int8_t(num(c.value));
        } else if (k == "narodnost") {
            changeNationality(w, c.key, c.value);
        } else if (k == "presun") {
            swapClubs(w, c.key, c.value);
        }
    }
    // A move or a new nationality can put a club outside its country's leagues, or bring it home.
    rederiveClubsPlayingAbroad(w);
}

}  // namespace kvr
