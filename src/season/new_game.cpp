/*
 * Founds a new game: checks the user's choice and the data files, then fills the world with teams,
 * competitions, a calendar and start values. checkAll reads what it needs into a NewGamePlan and
 * puts back the lists it loaded for testing, so a refusal comes before the set-up has changed the
 * world. setUp then works through numbered steps whose order matters, since ids, slots, names and
 * money from one step are read by later ones. setUpWorld runs both, while checkNewGame and
 * checkNewGameLists stop at the checks. Problems are reported as exceptions throughout.
 */
#include "season/new_game.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>
#include <ctime>

#include "competitions/cup.h"
#include "competitions/definitions.h"
#include "competitions/friendly.h"
#include "competitions/national_cup.h"
#include "competitions/registry.h"
#include "core/arith.h"
#include "core/error.h"
#include "core/random.h"
#include "core/strings.h"
#include "season/competition_visibility.h"
#include "season/national_candidates.h"
#include "season/season_calendar.h"
#include "season/season_goals.h"
#include "season/season_rating.h"
#include "season/season_teams.h"
#include "season/unique_names.h"
#include "world/development.h"
#include "world/formatting.h"
#include "world/game_id.h"
#include "world/history_crests.h"
#include "world/io/data_file_error.h"
#include "world/io/list_file.h"
#include "world/io/token_stream.h"
#include "world/io/world_loader.h"
#include "world/league_seeding.h"
#include "world/lookups.h"
#include "world/money.h"
#include "world/name_lists.h"
#include "world/national_pools.h"
#include "world/news.h"
#include "world/picture_files.h"
#include "world/program_folders.h"
#include "world/scenario.h"
#include "world/scenario_files.h"
#include "world/strength.h"
#include "world/team_store.h"
#include "world/ui_port.h"

namespace kvr {
namespace {

namespace fs = std::filesystem;

// The national team's slot comes right after the 24 league slots, so loops over the league's clubs
// never touch it.
constexpr int32_t kNationalSlot = 25;
constexpr int32_t kLeagueSlots = 24;
// One golden ball record takes four items of the list, of which readGoldenBalls uses the last
// three.
constexpr int32_t kGoldenBallItems = 4;
// Upper bound for the day count read from the template file, tested before memory is reserved for
// it.
constexpr int32_t kMaxDayCodes = 10000;
constexpr const char* kWorldCupQualifications[] = {"qeu", "qsa", "qna", "qaf", "qas", "qoc"};

// What the checks read from the data and the set-up then uses.
struct NewGamePlan {
    bool national = false;
    int32_t league = 0;  // index of the user's league in leagues
    std::vector<Text<3>> dayCodes;
    std::vector<TCupInfo> nationalSet;
    std::vector<TCupInfo> clubSet;
    std::vector<std::string> goldenBallItems;
};

fs::path programFolderOf(const NewGameOptions& options) {
    return options.programFolder.empty() ? fs::path(programFolders().programFolder) : options.programFolder;
}

void reportProgress(const NewGameOptions& options, int percent) {
    if (options.progress) options.progress(percent);
}

// --- Checks ---

void checkLeagueOfUser(const World& w, int32_t index) {
    const Tliga& league = w.leagues[size_t(index)];
    // Row 0 of clubs is unused, so a league of 16 clubs needs at least 17 rows; the loops from 1
    // to clubCount depend on it.
    if (league.clubCount < 1 || league.clubCount > kLeagueSlots ||
        int32_t(league.clubs.size()) <= league.clubCount)
        raise("Liga %s nema 1 - 24 tymu", league.code.str());
    if (countryIndex(league.country.str()) < 0) raise("Item not in ID map: %s", league.country.str());
    // loadUserLeague later takes each of these clubs out of the store, so every key must be there
    // before the set-up begins.
    for (int32_t r = 1; r <= league.clubCount; ++r)
        if (!w.teamStore.count(league.clubs[size_t(r)].key.str()))
            raise("Tym neni ulozen: %s", league.clubs[size_t(r)].key.str());
}

// A country code with leagues, or the key of a club of a real league (not one of the other teams,
// whose pseudo-league holds more clubs than the league slots).
void checkUserKey(const World& w, const std::string& key, NewGamePlan& plan) {
    // The last league is the pseudo-league of the other teams and row 0 is unused: with a
    // leagueCount of 40 the user may pick leagues 1 to 39.
    const int32_t realLeagues = std::min(w.leagueCount - 1, int32_t(w.leagues.size()) - 1);
    if (w.countryCodeMap.contains(key)) {
        const int32_t c = w.countryCodeMap.get(key);
        if (c < 0 || size_t(c) >= w.countries.size()) raise("Item not in ID map: %s", key);
        const Tcountry& country = w.countries[size_t(c)];
        if (country.leagues.empty() || country.leagues[0] < 1 || country.leagues[0] > realLeagues)
            raise("Zeme %s nema zadnou ligu", country.code.str());
        plan.national = true;
        // A national coach has no club, so the first league of his country serves as the league of
        // the game.
        plan.league = country.leagues[0];
    } else {
        leagueOfTeam(key);  // an unknown key raises the lookup's own error
        const auto it = w.teamLeagueIndex.find(toLower(key));
        const int32_t league = it == w.teamLeagueIndex.end() ? 0 : it->second;
        if (league < 1 || league > realLeagues) raise("Tym %s nehraje v zadne lize", key);
        // The index may name a league whose rows lack the club; setUp takes the user's slot from
        // this row, so it has to exist.
        if (leagueRowOfTeamKey(w.leagues[size_t(league)], key) <= 0) raise("Key \"%s\" not found", key);
        plan.league = league;
    }
    checkLeagueOfUser(w, plan.league);
}

// A set that lacks a competition the seasons look up by id is refused, naming its list of competitions.
void checkSetHoldsWhatTheSeasonsLookUp(const fs::path& folder, const std::string& set,
                                       const std::vector<TCupInfo>& definitions) {
    const std::string missing = missingSetCompetition(definitions, set == kNationalCupSet);
    if (!missing.empty())
        throw DataFileError(dataFileSentence(shownDataFile(folder, folder / "update" / set / "cups.kvr"), "",
                                             lowerFirst(missing)));
}

void loadDefinitionSets(const World& w, const fs::path& folder, NewGamePlan& plan) {
    // Each definition is loaded straight into a fresh last element of the plan, so the vector
    // keeps the order of the ids.
    for (const std::string& id : cupDefinitionIds(folder, kNationalCupSet)) {
        plan.nationalSet.emplace_back();
        loadNationalCupDefinition(w, folder, id, plan.nationalSet.back());
    }
    checkSetHoldsWhatTheSeasonsLookUp(folder, kNationalCupSet, plan.nationalSet);
    for (const std::string& id : cupDefinitionIds(folder, kClubCupSet)) {
        plan.clubSet.emplace_back();
        loadClubCupDefinition(w, folder, id, plan.clubSet.back());
    }
    checkSetHoldsWhatTheSeasonsLookUp(folder, kClubCupSet, plan.clubSet);
    // The loaded record is not used. The lookup is made now because enterClubCompetition looks up
    // the same holders when the set-up is already under way.
    Ttym holder;
    for (const TCupInfo& c : plan.clubSet)
        if (!c.holderKey.empty()) findTeam(c.holderKey.str(), holder);
}

// The regional teams a national cup's rows take: its regional rows, and its rows of the best teams
// beyond the country's clubs.
int64_t regionalTeamsNeeded(const World& w, const Tcountry& country, const TCupInfo& cup) {
    int64_t regionalRows = 0, topRows = 0;
    for (const TStage& s : cup.stages)
        for (const TQuota& q : s.quotas) {
            // Only quotas drawn from the country itself count; rows with another source need none
            // of its regional teams.
            if (q.source != "zeme") continue;
            if (q.kind.str() == "top") topRows += q.count;
            if (q.kind.str().find("rtymy") != std::string::npos) regionalRows += q.count;
        }
    // The country's clubs are those outside its leagues plus the clubCount of each of its leagues.
    int64_t clubs = int64_t(country.otherClubKeys.size());
    for (int32_t l : country.leagues)
        if (l > 0 && size_t(l) < w.leagues.size()) clubs += w.leagues[size_t(l)].clubCount;
    // With 40 places for the best teams and 32 clubs, 8 regional teams must step in; if the
    // regional rows ask for 12, the answer is 12. A surplus of clubs makes the second number
    // negative and leaves the first.
    return std::max(regionalRows, topRows - clubs);
}

// A national cup the scenario's own regional teams cannot fill is the scenario's fault, not the cup
// file's.
void checkScenarioRegionalTeams(const World& w, const Tcountry& country, const TCupInfo& cup) {
    if (!w.scenarioMode) return;
    const std::string ccc = toLower(country.code.str());
    const fs::path file = fs::path("teams") / ccc / (ccc + "rtymy.kvr");
    // Without the scenario's own copy of the file the shortage is not the scenario's, and the
    // caller reports the cup file instead.
    if (!scenarioCopyPath(w.scenarioFolder, w.scenario.folder, file)) return;
    const int64_t needed = regionalTeamsNeeded(w, country, cup);
    const int64_t have = int64_t(country.regionalTeams.size());
    if (have < needed)
        throw ScenarioFileError(
            w.scenario.folder, file.generic_string(), "",
            fmt::sprintf("národní pohár země %s potřebuje %s, soubor jich má %s", country.name.str(),
                         countText(needed, "regionální tým", "regionální týmy", "regionálních týmů"),
                         formatInt64(have)));
}

// Every country with a top league gets its regional teams, derbies, levels and national cup, each
// country once; then the extra clubs. The cups must pass the new game's checks.
void loadCountryListsAndCups(World& w, const fs::path& folder) {
    std::vector<bool> done(w.countries.size(), false);
    for (int32_t a = 1; a <= w.leagueCount - 1 && size_t(a) < w.leagues.size(); ++a) {
        const Tliga& league = w.leagues[size_t(a)];
        // A league with promotion targets is not a top league; its country is handled through the
        // league above it.
        if (!league.promotionTargets.empty()) continue;
        const int32_t i = countryIndex(league.country.str());
        if (i < 0 || size_t(i) >= w.countries.size()) raise("Item not in ID map: %s", league.country.str());
        // A country with two top leagues would otherwise have its lists loaded twice.
        if (done[size_t(i)]) continue;
        done[size_t(i)] = true;
        // The cup is built after these lists, because its check counts the country's regional
        // teams.
        loadRegionalTeams(folder, i);
        loadDerbies(folder, i);
        loadCountryLevels(folder, i);
        TCupInfo cup;
        buildNationalCupInfo(w, folder, league, cup);
        const std::vector<std::string> problems = checkNationalCupInfo(w, w.countries[size_t(i)], cup);
        if (!problems.empty()) {
            // This throws when the scenario's regional teams are too few. When it returns, the
            // cup's own first problem is raised.
            checkScenarioRegionalTeams(w, w.countries[size_t(i)], cup);
            raise("%s (soubor %s)", problems.front(), nationalCupFile(w, league).generic_string());
        }
        // The country receives the cup only after it has passed its check; setUp creates the home
        // country's competition from it.
        w.countries[size_t(i)].nationalCup = std::move(cup);
    }
    loadExtraTeams(folder);
}

// The two sets against the world with the new-game lists loaded, as every saved game's load holds
// them: a set the seasons cannot fill is refused naming its list of competitions, or the scenario's
// regional teams when they leave a country short of clubs for its continental places.
void checkDefinitionSetsFill(const World& w, const fs::path& folder, const NewGamePlan& plan) {
    const std::vector<CupSetProblem> problems = cupDefinitionSetProblems(w, plan.clubSet, plan.nationalSet);
    if (problems.empty()) return;
    // Only the first problem is reported. It names the scenario's regional team file if the
    // scenario brings one for that country, otherwise the list of the set, national or club, that
    // the problem belongs to.
    const CupSetProblem& first = problems.front();
    if (w.scenarioMode && first.country >= 0 && size_t(first.country) < w.countries.size()) {
        const std::string ccc = toLower(w.countries[size_t(first.country)].code.str());
        const fs::path file = fs::path("teams") / ccc / (ccc + "rtymy.kvr");
        if (scenarioCopyPath(w.scenarioFolder, w.scenario.folder, file))
            throw ScenarioFileError(w.scenario.folder, file.generic_string(), "", lowerFirst(first.text));
    }
    const fs::path set = folder / "update" / (first.national ? kNationalCupSet : kClubCupSet) / "cups.kvr";
    throw DataFileError(dataFileSentence(shownDataFile(folder, set), "", lowerFirst(first.text)));
}

void loadNameListsFrom(const World& w, const fs::path& folder) {
    // Stays empty outside a scenario, and the program's own folder is then the one source of
    // names.
    fs::path scenarioLists;
    if (w.scenarioMode && !w.scenario.folder.empty())
        scenarioLists =
            fs::path(w.scenarioFolder) / checkPathComponent(w.scenario.folder, "slozka scenare") / "jmena";
    loadNameLists(folder / "update" / "jmena", scenarioLists, w.scenarioFolder);
}

// What the new-game lists change, put back when it goes out of scope.
class NewGameListsUndo {
  public:
    // For the team keys only their number is kept, which holds as long as the lists append keys
    // and do not change earlier ones. The name lists are moved out and not copied, so the world is
    // without its own until the guard ends.
    explicit NewGameListsUndo(World& w)
        : w_(w),
          keys_(w.teamKeys.size()),
          names_(w.teamNames),
          countries_(w.countries),
          digests_(w.dataFileDigests),
          nameLists_(std::move(w.nameLists)) {}
    ~NewGameListsUndo() {
        // Cuts off the keys added since the guard was made; the ids of the earlier teams, being
        // positions in this list, stay valid.
        w_.teamKeys.resize(keys_);
        w_.teamNames = std::move(names_);
        w_.countries = std::move(countries_);
        w_.dataFileDigests = std::move(digests_);
        w_.nameLists = std::move(nameLists_);
    }
    NewGameListsUndo(const NewGameListsUndo&) = delete;
    NewGameListsUndo& operator=(const NewGameListsUndo&) = delete;

  private:
    World& w_;
    size_t keys_;
    std::unordered_map<std::string, std::string> names_;
    std::vector<Tcountry> countries_;
    ArrayList digests_;
    std::unordered_map<std::string, DeepPtr<TJmena>> nameLists_;
};

// The scenario's values the set-up converts, refused as the scenario start refuses them.
void checkScenarioChanges(const World& w, bool national) {
    // The changes are applied only in a scenario led by a club coach, so nothing else needs them
    // checked.
    if (!w.scenarioMode || national) return;
    const std::vector<TScenarioChange>& changes = w.scenario.changes;
    for (size_t i = 0; i < changes.size(); ++i) {
        const TScenarioChange& c = changes[i];
        auto refuse = [&](const std::string& problem) {
            raiseScenarioProblem(w.scenario, "zmeny.kvr", scenarioChangeItem(i, c), problem);
        };
        if (c.kind == "penize") {
            if (!isWholeNumberIn(c.value, INT32_MIN, INT32_MAX))
                refuse(fmt::sprintf("částka musí být číslo %s až %s", formatInt64(INT32_MIN),
                                    formatInt64(INT32_MAX)));
        } else if (c.kind == "travnik" || c.kind == "vybaveni") {
            // Pitch and facilities are stored in eight signed bits, and applyScenarioChanges casts
            // without a test, so 128 must be refused here.
            if (!isWholeNumberIn(c.value, -128, 127)) refuse("úroveň musí být číslo -128 až 127");
        } else if (c.kind == "target") {
            // Times 22, rounded into the team's strength: only a strength a team can have converts.
            if (!isDecimalNumberIn(c.value, 0, kHighestTargetStrength))
                refuse(fmt::sprintf("síla musí být číslo 0 až %g", kHighestTargetStrength));
        }
    }
}

// Runs the checks from the cheap to the costly and hands back what they read. The definitions come
// before the lists, since filling the sets can be judged only with both in hand.
NewGamePlan checkAll(World& w, const std::string& key, const NewGameOptions& options) {
    // The set-up appends keys and fills slots on the assumption of a fresh world, so a second game
    // cannot be laid over a first.
    if (w.gameInProgress || w.clubTeamCount > 0) raise("Svet uz hru obsahuje, novou hru nelze zalozit");
    const fs::path folder = programFolderOf(options);
    NewGamePlan plan;
    checkUserKey(w, key, plan);
    const fs::path dayCodes = folder / "update" / "data" / "program.kvr";
    plan.dayCodes = inDataFile(folder, dayCodes, [&] { return readDayCodeTemplate(dayCodes); });
    loadDefinitionSets(w, folder, plan);
    const fs::path goldenBalls = fs::path("update") / "data" / "zlatemice.kvr";
    plan.goldenBallItems = inDataFile(folder, folder / goldenBalls,
                                      [&] { return readStringListFile(folder / goldenBalls).items(); });
    // Holds plain numbers, so it outlives the lists it is counted from, which are put back at the
    // end of the block below.
    SeasonSchedule schedule;
    {
        NewGameListsUndo undo(w);
        loadCountryListsAndCups(w, folder);
        loadNameListsFrom(w, folder);
        const Tliga& league = w.leagues[size_t(plan.league)];
        const int32_t home = countryIndex(league.country.str());
        if (home >= 0 && size_t(home) < w.countries.size()) {
            const TCupInfo& cup = w.countries[size_t(home)].nationalCup;
            schedule.nationalCupStages = int32_t(cup.stages.size());
            // A negative number of rounds counts as none and cannot reduce the total.
            for (const TStage& s : cup.stages) schedule.nationalCupRounds += std::max(s.rounds, 0);
        }
        schedule.leagueRounds = schedule.leagueRoundLimit = leagueRoundCount(league);
        if (!plan.national) {
            // Only a club coach plays the pre-season tournament, so a national coach's calendar
            // needs no room for it.
            TCupInfo preseason;
            buildFriendlyTournamentInfo(w, league.country.str(), preseason);
            for (const TStage& s : preseason.stages) schedule.preseasonRounds += std::max(s.rounds, 0);
        }
        checkDefinitionSetsFill(w, folder, plan);
    }
    schedule.clubCups = plan.clubSet;
    // The template must have days for all the rounds just counted and for the club cups, otherwise
    // the calendar could not be laid out later.
    if (const std::string problem = checkDayCodeTemplate(plan.dayCodes, schedule); !problem.empty())
        throw DataFileError(dataFileSentence("update/data/program.kvr", "", problem));
    checkScenarioChanges(w, plan.national);
    return plan;
}

// --- Set-up steps ---

// A country belongs to its region alone, the members in the countries' order, as every saved game's
// load rebuilds them: one that two region files list stays with the last, and the running game
// draws hosts and ranks countries as its loaded copy will.
void keepCountriesInTheirRegions(World& w) {
    for (Tregion& r : w.regions) r.countries.clear();
    for (const Tcountry& c : w.countries)
        if (c.region >= 0 && size_t(c.region) < w.regions.size())
            w.regions[size_t(c.region)].countries.push_back(c.index);
}

Ttym& userTeam(World& w) {
    return w.leagueTeams[size_t(w.userTeamSlot)];
}

// Connects a competition to the news and to the club accounts. It has to happen before teams are
// entered, because an entry may pay money at once.
void withRoutines(World& w, TCup& cup) {
    cup.setMessageCallback(pushNewsProc);
    cup.setMoneyCallback(cupMoneyCallback(w));
}

int32_t countryOfCurrentLeague(const World& w) {
    return countryIndex(w.currentLeague.country.str());
}

int32_t nationalTeamOf(const World& w, const std::string& code) {
    const int32_t i = countryIndex(code);
    return i >= 0 && size_t(i) < w.countries.size() ? w.countries[size_t(i)].nationalTeamId : 0;
}

// The clubs of the user's league in a random order, slots and club rows alike.
void shuffleUserLeague(World& w, int32_t u) {
    const int32_t n = w.currentLeague.clubCount;
    std::vector<TLeagueClub>& clubs = w.leagues[size_t(u)].clubs;
    for (int32_t i = 1; i <= n; ++i) {
        // next(n) gives 0 to n - 1, so b is a slot from 1 to n and may equal i, which leaves the
        // club where it is.
        const int32_t b = rng().next(n) + 1;
        std::swap(w.leagueTeams[size_t(i)], w.leagueTeams[size_t(b)]);
        w.leagueTeams[0] = emptyTeam;
        std::swap(clubs[size_t(i)], clubs[size_t(b)]);
        clubs[0].key.clear();
        clubs[0].name.clear();
        // The user's slot follows his club: in slot 5, a swap of 5 with 12 moves him to 12, and a
        // later swap of 7 with 12 to 7. A national coach in slot 25 is never matched.
        if (i == w.userTeamSlot)
            w.userTeamSlot = b;
        else if (b == w.userTeamSlot)
            w.userTeamSlot = i;
    }
    // currentLeague is a copy of the league, so the new order must be written to it too;
    // loadUserLeague fills the slots from this copy.
    w.currentLeague.clubs = clubs;
}

void loadUserLeague(World& w) {
    for (int32_t i = 1; i <= w.currentLeague.clubCount; ++i) {
        const std::string key = w.currentLeague.clubs[size_t(i)].key.str();
        findTeam(key, w.leagueTeams[size_t(i)]);
        // The club now lives in its league slot; taking it out of the store leaves one record to
        // change, not two.
        unstoreTeam(key);
    }
}

void setPlayerStartValues(World& w) {
    const int32_t level = w.currentLeague.level;
    const int32_t rounds = leagueRoundCount(w.currentLeague);
    for (int32_t i = 1; i <= w.currentLeague.clubCount; ++i)
        for (int32_t j = 1; j <= kSquadSize; ++j) {
            Thrac& p = w.leagueTeams[size_t(i)].players[size_t(j)];
            if (p.name.empty()) continue;
            p.spareMark = 0;
            p.level = int8_t(level);
            p.value = playerValue(level, float(p.fs), float(p.ts));
            // Contracts run 1 to 4 years, except that a player whose ageHashRound is 0 gets 5. The
            // draw is made for him as well.
            p.contractYears = 1 + rng().next(4);
            if (ageHashRound(p) == 0) p.contractYears = 5;
            p.salary = playerWage(p.fs, p.ts, level);
            p.condition = 100.0;
            p.form = randomFormForSlot(j);
            // The plan is spread over the league's rounds, for the user's league here and for the
            // others in setOriginsAndNames.
            playerDevelopmentPlan(p, rounds);
        }
}

// Origins of every club, and the running numbers that make stored names unique: the other leagues
// first, then the user's league.
void setOriginsAndNames(World& w, const NewGameOptions& options) {
    const int32_t rounds = leagueRoundCount(w.currentLeague);
    // One counter runs through both passes, so no two players get the same suffix, whether their
    // club is stored or in a league slot.
    int32_t n = 0;
    auto number = [&](Thrac& p) { p.name = withNameSuffix(p.name.str(), fmt::format("*{}", n++)); };
    for (int32_t a = 1; a <= w.leagueCount && size_t(a) < w.leagues.size(); ++a) {
        // This step covers 50 to 80 percent: league 10 of 40 reports 50 + 300 / 40, which is 57.
        reportProgress(options, 50 + (30 * a) / w.leagueCount);
        const Tliga& league = w.leagues[size_t(a)];
        const bool user = league.code == w.currentLeague.code;
        for (int32_t r = 1; r <= league.clubCount && size_t(r) < league.clubs.size(); ++r) {
            const TLeagueClub& club = league.clubs[size_t(r)];
            // Clubs of the user's league are no longer in the store, so their strength comes from
            // the slots. Their players are numbered in the last loop.
            if (user) {
                const int32_t s = activeSlotOfTeam(club.key.str());
                if (s <= 0) continue;
                const int32_t origin = teamStrength(w.leagueTeams[size_t(s)]);
                // The origin is kept twice, in the world's list by team id and in the team itself,
                // and both are written together.
                if (club.teamId >= 0 && size_t(club.teamId) < w.teamOrigins.size())
                    w.teamOrigins[size_t(club.teamId)] = origin;
                w.leagueTeams[size_t(s)].origin = origin;
                continue;
            }
            const auto stored = w.teamStore.find(club.key.str());
            if (stored == w.teamStore.end() || !stored->second) continue;
            Ttym& team = stored->second->editTeam();
            // Stops at the first empty name, since squads are stored without holes.
            for (int32_t s = 1; s <= kSquadSize && !team.players[size_t(s)].name.empty(); ++s) {
                playerDevelopmentPlan(team.players[size_t(s)], rounds);
                number(team.players[size_t(s)]);
            }
            const int32_t origin = teamStrength(team);
            if (team.id >= 0 && size_t(team.id) < w.teamOrigins.size())
                w.teamOrigins[size_t(team.id)] = origin;
            team.origin = origin;
        }
    }
    for (int32_t i = 1; i <= w.currentLeague.clubCount; ++i) {
        Ttym& team = w.leagueTeams[size_t(i)];
        for (int32_t s = 1; s <= kSquadSize && !team.players[size_t(s)].name.empty(); ++s)
            number(team.players[size_t(s)]);
    }
}

void setUserLeagueMoney(World& w) {
    TMoneyFraction& fraction = w.currentLeague.moneyFraction;
    for (int32_t i = 1; i <= w.currentLeague.clubCount; ++i) {
        Ttym& team = w.leagueTeams[size_t(i)];
        team.aggression = 50;
        team.style = "n";
        // A fraction with a zero in it would make nonsense of the money, so it becomes 1/1 before
        // the first balance and ticket price are worked out.
        if (fraction.numerator == 0 || fraction.denominator == 0) fraction = {1, 1};
        team.money = startingBalance(team);
        setTicketPrices(team, w.currentLeague);
    }
}

void startCareerHistory(World& w, int32_t u) {
    // The history starts with exactly one season. It must exist before any competition is created,
    // because they register themselves in seasons[0].
    w.seasons.assign(1, Tsezona{});
    Tsezona& season = w.seasons[0];
    const Ttym& user = userTeam(w);
    season.teamId = user.id;
    season.league = u;
    season.national = w.userTeamSlot == kNationalSlot;
    snapshotTeamForSeason(user, season.team);
    season.strengthStart = coachedTeamStrengthText(w, season.national);
    // A national coach has no account. For a club in a scenario applyScenarioChanges sets this
    // figure once more.
    if (!season.national) season.moneyStart = user.money;
}

// Creates the European, junior, world and ca tournaments with their qualifications. A tournament
// always comes before its qualification, which needs the tournament's host country and keeps a
// pointer to it.
void createNationalTournaments(World& w, const std::vector<int32_t>& ranking) {
    auto create = [&](const char* id) {
        TCupInfo info;
        findCupInfo(w, id, info);
        return TCup::Create(w, info);
    };
    // The member pointer names the world's field that will own the tournament, so one routine
    // serves all three with a host.
    auto hosted = [&](CupPtr World::*slot, const char* id) {
        w.*slot = create(id);
        TCup& cup = *(w.*slot);
        cup.enterHost(w, cup.info.id.str(), nationalTeamOf(w, cup.info.hostCountry.str()));
    };
    auto qualification = [&](CupPtr World::*slot, const char* id, TCup& tournament) {
        w.*slot = create(id);
        (w.*slot)->enterNamedNationalTeams(w, tournament.info.hostCountry.str());
        (w.*slot)->setPartnerCup(&tournament);
    };
    hosted(&World::euroCup, "euro");
    qualification(&World::euroQualification, "qeuro", *w.euroCup);
    hosted(&World::jeuroCup, "jeuro");
    qualification(&World::jeuroQualification, "qjeuro", *w.jeuroCup);
    hosted(&World::worldCup, "wc");
    w.worldCupQualifications.clear();
    for (const char* id : kWorldCupQualifications) {
        auto q = create(id);
        const std::string host = w.worldCup->info.hostCountry.str();
        // The qeu group is filled by the countries' ranking, the other five from the teams named
        // in their definitions.
        if (std::string(id) == "qeu")
            q->enterNationalTeams(w, host, ranking);
        else
            q->enterNamedNationalTeams(w, host);
        // The qualification holds a plain pointer, so worldCup has to stay in place as long as its
        // qualifications are used.
        q->setPartnerCup(w.worldCup.get());
        w.worldCupQualifications.push_back(std::move(q));
    }
    w.caCup = create("ca");
    w.caCup->enterNamedNationalTeams(w, "");
}

// A club competition takes the holders it names and the countries' qualifiers. A holder whose
// country already entered him elsewhere gives his place to the next club of his country. A super
// cup is the holders' own match: the holder plays it himself and nobody takes a place for him
// (a replacement as well would fill the cup before the other holder).
void enterClubCompetition(World& w, int32_t i, TLeagueResultArray& results) {
    TCup& cup = *w.clubCups[size_t(i)];
    // Holders are entered before the countries' qualifiers, so their places are settled when the
    // remaining rows are filled.
    for (const TCupInfo& holderOf : w.clubCupDefinitions) {
        if (holderOf.holderKey.empty() || !cup.takesWinnerOf(holderOf.id.str())) continue;
        Ttym holder;
        findTeam(holderOf.holderKey.str(), holder);
        bool replaced = false;
        for (TLeagueResult& row : results) {
            if (cup.isSuperCup()) break;
            if (!sameText(row.country.str(), holder.country.str())) continue;
            // Say holder 57 is already entered for his country and 83 is its first candidate: 83
            // leaves the candidates and plays here, and 57 is not entered a second time.
            if (std::find(row.entered.begin(), row.entered.end(), holder.id) != row.entered.end() &&
                !row.candidates.empty()) {
                const int32_t next = row.candidates.front();
                // The results are shared by all club cups, so a club used here must be gone before
                // the next one picks from the list.
                row.candidates.erase(row.candidates.begin());
                cup.enterWinnerOf(w, holderOf.id.str(), next);
                replaced = true;
            }
            // Only the row of the holder's own country matters, whether or not a replacement was
            // found.
            break;
        }
        // Reached when the holder is not entered elsewhere, when his country has no candidate
        // left, and for a super cup.
        if (!replaced) cup.enterWinnerOf(w, holderOf.id.str(), holder.id);
    }
    for (TLeagueResult& row : results) cup.enterCountryQualifiers(w, row);
    cup.registerForSeason(w, w.seasons[size_t(w.seasonIndex)]);
}

void createClubCompetitions(World& w, const NewGamePlan& plan, TLeagueResultArray& results) {
    w.clubCupDefinitions = plan.clubSet;
    w.clubCups.clear();
    for (const TCupInfo& info : w.clubCupDefinitions) {
        // All cups are created before any team enters, because the links below need the later cups
        // to exist.
        w.clubCups.push_back(TCup::Create(w, info));
        withRoutines(w, *w.clubCups.back());
    }
    assignCompetitionVisibility(w);
    for (size_t i = 0; i < w.clubCups.size(); ++i) {
        // Each cup is linked to the later cups of the same organiser, so the links follow the
        // order of the definitions and none runs backwards.
        for (size_t j = i + 1; j < w.clubCups.size(); ++j)
            if (w.clubCupDefinitions[j].organiser == w.clubCupDefinitions[i].organiser)
                w.clubCups[i]->addLinkedCup(w.clubCups[j].get());
        enterClubCompetition(w, int32_t(i), results);
    }
}

void readGoldenBalls(World& w, const std::vector<std::string>& items) {
    // The division drops an incomplete record at the end: 10 items give 2 golden balls.
    w.goldenBalls.assign(items.size() / kGoldenBallItems, TgoldenBall{});
    for (size_t r = 0; r < w.goldenBalls.size(); ++r) {
        TgoldenBall& ball = w.goldenBalls[r];
        // Record 1 covers items 4 to 7 and reads 5, 6 and 7; the first item of each group is
        // skipped.
        ball.name = items[kGoldenBallItems * r + 1];
        ball.nationality = items[kGoldenBallItems * r + 2];
        ball.teamId = teamIndexByKey(items[kGoldenBallItems * r + 3]);
        ball.reason.clear();
    }
}

int32_t startingElevenSum(const Ttym& team) {
    int32_t sum = 0;
    // Only the starters count, each with both skills, so a strong bench does not raise the
    // expected place.
    for (int32_t s = 1; s <= kLastStarterSlot; ++s)
        sum += team.players[size_t(s)].fs + team.players[size_t(s)].ts;
    return sum;
}

// The board's expected places: the strongest starting eleven first, equal sums in slot order.
void setExpectedPlaces(World& w) {
    const int32_t n = w.currentLeague.clubCount;
    std::vector<int32_t> order(static_cast<size_t>(n));
    // Indexed by league slot from 1, while order counts places from 0.
    std::vector<int32_t> sums(size_t(n) + 1);
    for (int32_t i = 1; i <= n; ++i) {
        order[size_t(i - 1)] = i;
        sums[size_t(i)] = startingElevenSum(w.leagueTeams[size_t(i)]);
    }
    for (int32_t pass = 0; pass < n; ++pass)
        for (int32_t i = 0; i + 1 < n; ++i)
            if (sums[size_t(order[size_t(i)])] < sums[size_t(order[size_t(i + 1)])])
                std::swap(order[size_t(i)], order[size_t(i + 1)]);
    for (int32_t i = 0; i < n; ++i) w.leagueTeams[size_t(order[size_t(i)])].predictedPosition = int8_t(i + 1);
}

void applyScenarioChanges(World& w) {
    for (const TScenarioChange& c : w.scenario.changes) {
        if (c.kind == "target") {
            const int32_t id = teamIndexByKey(c.key);
            if (id >= 0 && size_t(id) < w.teamOrigins.size())
                w.teamOrigins[size_t(id)] = roundEven(parseFloatText(c.value) * 22);
            continue;
        }
        // Clubs outside the user's league have no active slot, and a change to their money, pitch
        // or facilities is passed over.
        const int32_t slot = activeSlotOfTeam(c.key);
        if (slot <= 0) continue;
        Ttym& team = w.leagueTeams[size_t(slot)];
        if (c.kind == "penize")
            team.money = strToInt(trim(c.value));
        else if (c.kind == "travnik")
            team.pitch = int8_t(strToInt(trim(c.value)));
        else if (c.kind == "vybaveni")
            team.facilities = int8_t(strToInt(trim(c.value)));
    }
    // The account less the lines booked since the start: the competitions may already have paid an
    // entry at once, and the season's start is what the lines are counted from.
    w.seasons[0].moneyStart = seasonStartMoney(userTeam(w));
}

void setUp(World& w, const std::string& key, const NewGameOptions& options, const NewGamePlan& plan) {
    const fs::path folder = programFolderOf(options);
    const bool national = plan.national;

    // 1-3: the user's team and league; the game's id comes first, since the contracts and every
    // synthesized team hash with it.
    reportProgress(options, 0);
    // The caller may supply the id, which lets a game be founded with a chosen one.
    w.gameId = options.makeGameId ? options.makeGameId() : newGameId();
    keepCountriesInTheirRegions(w);
    // The ranking is taken once, after the regions are rebuilt, and later fills the European
    // qualification.
    const std::vector<int32_t> ranking = rankCountriesByCoefficient();
    w.inbox.clear();
    // A copy: what the set-up changes in currentLeague does not reach the list of leagues unless
    // it is written there as well.
    w.currentLeague = w.leagues[size_t(plan.league)];
    if (national) {
        w.userTeamSlot = kNationalSlot;
        w.leagueTeams[kNationalSlot].key = w.currentLeague.country.str();
        w.leagueTeams[kNationalSlot].country = w.currentLeague.country;
        w.nationalAggression = 50;
        w.nationalStyle = "n";
    } else {
        // The club's row in the table is also its slot; shuffleUserLeague keeps the two in step.
        w.userTeamSlot = leagueRowOfTeamKey(w.currentLeague, key);
    }
    const int32_t u = leagueIndexByCode(w.currentLeague);
    rng().randomize();
    w.gameInProgress = true;
    // Set for the whole set-up and cleared as its last act, or by setUpWorld when a step throws.
    w.newGameSetupRunning = true;
    reportProgress(options, 1);
    loadNameListsFrom(w, folder);

    // 4-6: pictures of every club.
    w.dailyTransfers.clear();
    fillClubPictures(w,
                     [&](int32_t a) { reportProgress(options, 4 + (30 * a) / std::max(w.leagueCount, 1)); });
    // Counted before the regional, extra and national teams append their keys, so it covers the
    // league clubs alone and later sizes teamOrigins.
    w.clubTeamCount = int32_t(w.teamKeys.size());
    reportProgress(options, 35);

    // 7-10: national cups, regional, extra and national teams.
    loadCountryListsAndCups(w, folder);
    reportProgress(options, 40);
    for (Tcountry& c : w.countries) {
        // A team's id is its position in teamKeys: with 900 keys present the first country's team
        // gets 900. Competitions enter national teams by this id.
        w.teamKeys.push_back(toLower(c.code.str()));
        c.nationalTeamId = int32_t(w.teamKeys.size()) - 1;
    }
    const int32_t home = countryOfCurrentLeague(w);
    // The id of the coached national team is known only now, after the countries have received
    // theirs.
    if (national) w.leagueTeams[kNationalSlot].id = w.countries[size_t(home)].nationalTeamId;
    w.gameCreatedAt = dateTimeText(unixTimeNow());
    if (home >= 0) {
        w.cupFinalStadium = w.countries[size_t(home)].stadiumName;
        w.cupFinalCapacity = w.countries[size_t(home)].stadiumCapacity;
    }

    // 11-16: the user's league in random order, its teams in the slots; start values, origins and
    // unique names.
    shuffleUserLeague(w, u);
    reportProgress(options, 45);
    loadUserLeague(w);
    setPlayerStartValues(w);
    w.seasonIndex = 0;
    w.playTimeMark = unixTimeNow();
    w.teamOrigins.assign(size_t(w.clubTeamCount), 0);
    setOriginsAndNames(w, options);

    // 17-20: calendar template, money, national pools, career history.
    w.dayCodeTemplate = plan.dayCodes;
    // The balance has to stand before startCareerHistory, which records it as the season's opening
    // money.
    setUserLeagueMoney(w);
    reportProgress(options, 90);
    // The pools copy the players' names, so they are filled after the running numbers have made
    // those names unique.
    rebuildNationalPoolsForNewGame(w);
    startCareerHistory(w, u);

    // 21-28: the season's competitions.
    TCupInfo leagueInfo;
    buildLeagueCupInfo(w.currentLeague, leagueInfo);
    w.leagueCup = TCup::Create(w, leagueInfo);
    withRoutines(w, *w.leagueCup);
    w.leagueCup->enterDomesticTeams(w, w.countries[size_t(home)]);
    w.cupDefinitions = plan.nationalSet;
    createNationalTournaments(w, ranking);
    TLeagueResultArray results;
    // Works out each country's entered clubs and candidates, which the club competitions then use
    // up one after another.
    seedNewGameLeagues(results);
    createClubCompetitions(w, plan, results);
    w.nationalCup = TCup::Create(w, w.countries[size_t(home)].nationalCup);
    withRoutines(w, *w.nationalCup);
    w.nationalCup->enterDomesticTeams(w, w.countries[size_t(home)]);
    w.nationalCup->registerForSeason(w, w.seasons[0]);
    w.preseasonCup.reset();
    if (!national) {
        w.preseasonCup = createFriendlyTournament(w, w.currentLeague, pushNewsProc);
        if (w.preseasonCup) {
            w.preseasonCup->setMoneyCallback(cupMoneyCallback(w));
            w.preseasonCup->registerForSeason(w, w.seasons[0]);
        }
    }
    readGoldenBalls(w, plan.goldenBallItems);

    // 29-33: calendar, tournaments of the season, expected places, the league goal.
    buildSeasonCalendar(w);
    registerTournamentsOfSeason(w);
    // The league goal below is derived from the user's expected place, so the places come first.
    setExpectedPlaces(w);
    w.careerStartedAt = careerStartText(unixTimeNow());
    initStadiumLevels();
    if (!national) {
        const int32_t expected = userTeam(w).predictedPosition;
        const int32_t code = seasonGoalCode(w, expected, 1);
        w.seasons[0].goal = {int8_t(code), int8_t(expected)};
        pushNews(fmt::sprintf("Cíl v lize: %s", seasonGoalText(w, code)));
    } else if (const int32_t limit = nationalAgeLimitOfSeason(w, w.seasonIndex); limit >= 1) {
        pushNews(fmt::sprintf("V tomto roce povedete reprezentaci do %d let.", limit));
    }
    reportProgress(options, 95);

    // 34-38: scenario settings, crests, options, match income, the main game screen.
    if (w.scenarioMode && !national) applyScenarioChanges(w);
    loadCupCrests(w, *w.leagueCup);
    if (w.preseasonCup) loadCupCrests(w, *w.preseasonCup);
    loadCupCrests(w, *w.nationalCup);
    for (const auto& cup : w.clubCups) loadCupCrests(w, *cup);
    loadHistoryCrests(w);
    reportProgress(options, 100);
    applyNewGameOptionDefaults(w);
    setMatchIncomeRates(w);
    refillHomeCountryTeamFiles(w);
    uiPort().showMainGameScreen();
    w.newGameSetupRunning = false;
}

}  // namespace

// Enters the national-team tournaments that fall into the current season in its history, each
// qualification ahead of its tournament. One that was not created is passed over.
void registerTournamentsOfSeason(World& w) {
    const int32_t year = w.baseYear + w.seasonIndex;
    Tsezona& season = w.seasons[size_t(w.seasonIndex)];
    // A tournament belongs to the season that starts the year before it: with a base year of 2020
    // and season index 3, those of 2024 are due.
    auto due = [&](const std::unique_ptr<TCup>& cup) { return cup && cup->info.year - 1 == year; };
    if (due(w.euroCup)) {
        if (w.euroQualification) w.euroQualification->registerForSeason(w, season);
        w.euroCup->registerForSeason(w, season);
    }
    if (due(w.jeuroCup)) {
        if (w.jeuroQualification) w.jeuroQualification->registerForSeason(w, season);
        w.jeuroCup->registerForSeason(w, season);
    }
    if (due(w.worldCup)) {
        for (const auto& q : w.worldCupQualifications)
            if (q) q->registerForSeason(w, season);
        w.worldCup->registerForSeason(w, season);
    }
    if (due(w.caCup)) w.caCup->registerForSeason(w, season);
}

std::vector<Text<3>> readDayCodeTemplate(const fs::path& path) {
    TokenReader in = TokenReader::fromFile(path);
    // The header must be there but its text is not used; readPart ties a reading error to the part
    // it happened in.
    readPart("hlavička", [&] { return readTokenString(in); });
    const int32_t count = readPart("počet dnů", [&] { return readTokenInt(in); });
    // Tested before reserve, which a negative or huge count would turn into a failed allocation.
    if (count < 0 || count > kMaxDayCodes)
        throw ListFileProblem("počet dnů", fmt::sprintf("hodnota %s není v rozmezí 0 až %s",
                                                        formatInt64(count), formatInt64(kMaxDayCodes)));
    std::vector<Text<3>> codes;
    codes.reserve(size_t(count));
    // Days are numbered from 1 in the error text, so index 0 is reported as day 1.
    for (int32_t i = 0; i < count; ++i)
        codes.emplace_back(
            readPart(fmt::sprintf("den %s", formatInt64(i + 1)), [&] { return readTokenString(in); }));
    return codes;
}

std::string dateTimeText(int64_t localSeconds) {
    const std::time_t t = static_cast<std::time_t>(localSeconds);
    std::tm tm{};
    // The seconds are split up as they stand, with no time zone added, so they must already be
    // local time; 0 gives 01.01.1970 00:00:00.
    gmtime_r(&t, &tm);
    return fmt::sprintf("%02d.%02d.%04d %02d:%02d:%02d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900,
                        tm.tm_hour, tm.tm_min, tm.tm_sec);
}

std::string careerStartText(int64_t localSeconds) {
    const std::string text = dateTimeText(localSeconds);
    // Cuts the colon and the two digits of the seconds: 01.01.1970 00:00:00 becomes 01.01.1970
    // 00:00.
    return text.substr(0, text.size() - 3);
}

// Runs the part of the checks that does not depend on the user's team. The plan is thrown away,
// the world's lists are put back, and success is simply the absence of an exception.
void checkNewGameLists(World& w, const fs::path& programFolder) {
    NewGamePlan plan;
    loadDefinitionSets(w, programFolder, plan);
    NewGameListsUndo undo(w);
    loadCountryListsAndCups(w, programFolder);
    loadNameListsFrom(w, programFolder);
    checkDefinitionSetsFill(w, programFolder, plan);
}

void checkNewGame(World& w, const std::string& teamKey, const NewGameOptions& options) {
    // The plan is not kept; setUpWorld runs the checks again, so its result does not rest on an
    // earlier call.
    checkAll(w, teamKey, options);
}

void setUpWorld(World& w, const std::string& teamKey, const NewGameOptions& options) {
    // Helpers such as findTeam and teamIndexByKey take no world argument and work on the running
    // one, so another world would be filled only in part.
    if (&w != &world()) raise("Novou hru lze zalozit jen v bezicim svete");
    // Outside the try block: a refused check has not set newGameSetupRunning, so there is nothing
    // to clear.
    const NewGamePlan plan = checkAll(w, teamKey, options);
    try {
        setUp(w, teamKey, options, plan);
    } catch (...) {
        // The frame's own buttons wait for the set-up; a failure must not leave them blocked.
        w.newGameSetupRunning = false;
        // Passed on unchanged, so the caller can still tell a data file problem from a scenario
        // problem.
        throw;
    }
}

}  // namespace kvr
