#pragma once
// A whole career, headless: a new game on the sample world, then season after season of continue
// presses with the season's end between them, checked after every end. The career test runs short
// careers of every kind; the season-end benchmark runs the full fifty seasons and times them.
#include <fmt/printf.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "competitions/cup.h"
#include "competitions/registry.h"
#include "core/random.h"
#include "core/strings.h"
#include "mainscreen/continue_press.h"
#include "newgame/scenario_start.h"
#include "season/headless_run.h"
#include "season/new_game.h"
#include "support/season_winners.h"
#include "world/formatting.h"
#include "world/io/world_loader.h"
#include "world/lookups.h"
#include "world/money.h"
#include "world/program_folders.h"
#include "world/scenario.h"
#include "world/scripted_ui_port.h"
#include "world/strength.h"
#include "world/team_store.h"

namespace kvr::test {

// Peak resident memory of the process in MB (0 where the system does not say).
inline double peakMemoryMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Ages a player of the world can have: the youngest youth the season's end brings in, the oldest a
// goalkeeper of the user's club can reach before he retires.
constexpr int32_t kYoungestPlayer = 16;
constexpr int32_t kOldestPlayer = 41;

// A super cup's first stage holds every holder it takes (after a season's end or a new game).
inline std::vector<std::string> superCupsWithoutTheirHolders(const World& w) {
    std::vector<std::string> problems;
    for (const auto& cup : w.clubCups) {
        if (!cup || !cup->isSuperCup() || cup->data.stages.empty()) continue;
        std::set<int32_t> entered;
        for (const TTeamAndPath& t : cup->data.stages[0].teams) entered.insert(t.teamId);
        for (const TCupInfo& def : w.clubCupDefinitions)
            if (!def.holderKey.empty() && cup->takesWinnerOf(def.id.str()) &&
                !entered.count(teamIndexByKey(def.holderKey.str())))
                problems.push_back(cup->info.id.str() + " lacks the holder of " + def.id.str() + ", " +
                                   def.holderKey.str());
    }
    return problems;
}

// What a club of the user's league holds at a season's start: the account with the stadium fund
// (the club's own money set aside) and the sum of the season lines.
struct ClubBooks {
    int64_t money = 0;
    int64_t lines = 0;
    int64_t cupShare = 0;  // pending until the club season ends, then paid without a line
};

inline std::map<std::string, ClubBooks> leagueBooks(const World& w) {
    std::map<std::string, ClubBooks> books;
    for (int32_t s = 1; s <= std::min<int32_t>(w.currentLeague.clubCount, 24); ++s) {
        const Ttym& t = w.leagueTeams[size_t(s)];
        int64_t lines = 0;
        for (int64_t line : t.finance) lines += line;
        books[t.key.str()] = {moneyWithStadiumFund(t), lines, t.cupShare};
    }
    return books;
}

// On a season's last day: every competition has its winner, and every club's account (its fund
// counted in) moved by exactly its season lines and the continental share paid out when the club
// season ended.
inline std::vector<std::string> checkLastDay(const World& w, const std::map<std::string, ClubBooks>& start) {
    std::vector<std::string> problems;
    for (const std::string& id : competitionsWithoutWinner(w)) problems.push_back(id + " has no winner");
    for (const auto& [key, now] : leagueBooks(w)) {
        const auto before = start.find(key);
        if (before == start.end()) continue;
        const int64_t moved = now.money - before->second.money;
        const int64_t booked = now.lines - before->second.lines + now.cupShare;
        if (moved != booked)
            problems.push_back(
                fmt::sprintf("%s: the account moved by %d, its lines by %d", key, moved, booked));
    }
    // The user's season start, as the team screen shows it, with the lines and the paid share.
    if (w.userTeamSlot >= 1 && w.userTeamSlot <= 24 && size_t(w.seasonIndex) < w.seasons.size()) {
        const auto now = leagueBooks(w).at(w.leagueTeams[size_t(w.userTeamSlot)].key.str());
        const int64_t start = w.seasons[size_t(w.seasonIndex)].moneyStart;
        if (start + now.lines + now.cupShare != now.money)
            problems.push_back(fmt::sprintf("the season's start %d and its lines %d miss the account %d",
                                            start, now.lines + now.cupShare, now.money));
    }
    return problems;
}

struct CareerPlan {
    std::string key;          // the team the career starts with: a club key or a country code
    std::string scenario;     // a scenario folder of the world to start (key empty: its own team)
    int32_t seasons = 50;     // seasons played; after the fiftieth the last day's press ends the career
    bool jobChanges = false;  // batch simulation moves the user to a random club each season
    bool playMode = false;    // a scripted user plays (answers, contracts, the season's screens)
    bool returnStadiumFund = false;  // the user answers "Ne" to the stadium fund's question
    uint32_t seed = 20260714u;
    std::filesystem::path world;  // the program folder of the world database
    // Where the two season autosaves go; empty: no autosaves.
    std::filesystem::path userFolder;
    // Right after the new game's set-up, before the first day.
    std::function<void(World&)> afterNewGame;
    // On the last day of each season, before its end (the user's fund, contracts to renew, ...).
    std::function<void(World&)> beforeSeasonEnd;
    // After each season's end, with its number (1, 2, ...).
    std::function<void(World&, int32_t seasonEnd)> afterSeasonEnd;
    // After each day the continue presses play.
    std::function<void(World&)> afterDay;
};

// What the last day of a season holds that its end is checked against.
struct SeasonEndBefore {
    std::multiset<std::string> keys;
    std::string userKey;
    int32_t userTeamId = 0;
    int64_t userMoney = 0;
    int32_t userFund = 0;
    std::string leagueCode;
    std::map<std::string, int64_t> budgets;                     // the computer clubs of the user's league
    std::map<int32_t, std::multiset<std::string>> leagueNames;  // every real league's clubs by name
};

inline std::multiset<std::string> clubKeysOf(const World& w) {
    std::multiset<std::string> keys;
    for (int32_t d = 1; d <= w.leagueCount; ++d)
        for (int32_t r = 1; r <= w.leagues[size_t(d)].clubCount; ++r)
            keys.insert(w.leagues[size_t(d)].clubs[size_t(r)].key.str());
    return keys;
}

inline SeasonEndBefore recordBeforeSeasonEnd(const World& w) {
    SeasonEndBefore b;
    b.keys = clubKeysOf(w);
    const Ttym& user = w.leagueTeams[size_t(w.userTeamSlot)];
    b.userKey = user.key.str();
    b.userTeamId = user.id;
    b.userMoney = user.money;
    b.userFund = user.stadiumFund;
    b.leagueCode = w.currentLeague.code.str();
    for (int32_t s = 1; s <= w.currentLeague.clubCount; ++s)
        if (s != w.userTeamSlot) {
            const Ttym& t = w.leagueTeams[size_t(s)];
            b.budgets[t.key.str()] = int64_t(startingBalance(t)) + scaleByLeague(t.stadiumFund);
        }
    for (int32_t d = 1; d < w.leagueCount; ++d)
        for (int32_t r = 1; r <= w.leagues[size_t(d)].clubCount; ++r)
            b.leagueNames[d].insert(w.leagues[size_t(d)].clubs[size_t(r)].name.str());
    return b;
}

// The fees of the user's players released at the season's end, by the buying club's name, read
// from the boxes that announced them.
inline std::map<std::string, int64_t> releaseFees(const ScriptedUiPort& port, size_t fromBox) {
    std::map<std::string, int64_t> fees;
    const std::string head = "Vašeho hráče angažoval tým ", middle = ". Vašemu klubu vyplatí ";
    for (size_t i = fromBox; i < port.boxes.size(); ++i) {
        const std::string& t = port.boxes[i].text;
        if (t.rfind(head, 0) != 0) continue;
        const size_t m = t.find(middle);
        std::string digits;  // the fee is grouped: "1,250,000"
        for (size_t c = m + middle.size(); c < t.size() && (std::isdigit(uint8_t(t[c])) || t[c] == ','); ++c)
            if (t[c] != ',') digits += t[c];
        fees[t.substr(head.size(), m - head.size())] += std::stoll(digits);
    }
    return fees;
}

// Everything the season's end must leave; one text per problem.
// `moved`: the user coaches another team than before the end.
inline std::vector<std::string> checkSeasonEnd(const World& w, const SeasonEndBefore& before, bool moved,
                                               const std::map<std::string, int64_t>& fees,
                                               bool fundReturned) {
    std::vector<std::string> problems;
    auto fail = [&](std::string text) { problems.push_back(std::move(text)); };

    // Leagues, slots, store and index.
    if (clubKeysOf(w) != before.keys) fail("the club keys changed");
    std::set<std::string> seen;
    int32_t active = 0;
    for (int32_t d = 1; d <= w.leagueCount; ++d) {
        const Tliga& league = w.leagues[size_t(d)];
        if (d < w.leagueCount && league.code == w.currentLeague.code) active = d;
        for (int32_t r = 1; r <= league.clubCount; ++r) {
            const std::string key = league.clubs[size_t(r)].key.str();
            if (!seen.insert(key).second) fail(key + " in two leagues or twice in " + league.code.str());
            const auto i = w.teamLeagueIndex.find(toLower(key));
            if (i == w.teamLeagueIndex.end() || i->second != d)
                fail(key + ": the index names another league");
        }
    }
    if (w.teamLeagueIndex.size() != seen.size()) fail("the index holds keys of no league");
    if (active == 0) {
        fail("the active league is no league");
        return problems;
    }
    const Tliga& league = w.leagues[size_t(active)];
    std::set<std::string> inSlots;
    for (int32_t s = 1; s <= 24; ++s) {
        const std::string key = w.leagueTeams[size_t(s)].key.str();
        if (s > league.clubCount) {
            if (!key.empty()) fail(fmt::sprintf("slot %d beyond the league holds %s", s, key));
            continue;
        }
        if (key != league.clubs[size_t(s)].key.str() || key != w.currentLeague.clubs[size_t(s)].key.str())
            fail(fmt::sprintf("slot %d holds %s, row %s", s, key, league.clubs[size_t(s)].key.str()));
        inSlots.insert(key);
        if (w.teamStore.count(key)) fail(key + " is in a slot and in the store");
    }
    for (const std::string& key : seen)
        if (!inSlots.count(key) && !w.teamStore.count(key)) fail(key + " is neither in a slot nor stored");
    if (w.teamStore.size() + inSlots.size() != seen.size()) fail("the store holds teams of no league");

    // The user's team.
    const Ttym& user = w.leagueTeams[size_t(w.userTeamSlot)];
    if (!moved && user.key.str() != before.userKey)
        fail("the user's slot holds " + user.key.str() + ", not " + before.userKey);
    const Tsezona& season = w.seasons[size_t(w.seasonIndex)];
    if (season.teamId != user.id) fail("the season's record names another team");

    // Names and squads.
    std::map<std::string, std::string> names;
    auto squad = [&](const Ttym& team, bool computer) {
        const int32_t n = playerCount(team);
        if (contiguousSquadSize(team) != n) fail(team.key.str() + ": a gap in the squad");
        if (n > 30 || (computer && (n < 23 || n > 28)))
            fail(fmt::sprintf("%s: %d players", team.key.str(), n));
        if (team.players[1].position != "B") fail(team.key.str() + ": no goalkeeper in slot 1");
        for (int32_t s = 1; s <= n; ++s) {
            const Thrac& p = team.players[size_t(s)];
            if (p.fs < 0 || p.fs > 50 || p.ts < 0 || p.ts > 50) fail(p.name.str() + ": skills out of 0..50");
            if (p.age < kYoungestPlayer || p.age > kOldestPlayer)
                fail(fmt::sprintf("%s: aged %d", p.name.str(), int(p.age)));
            if (p.value < 0 && p.contractYears < 0) continue;  // a loan's copy of the owner's player
            const auto [it, fresh] = names.emplace(p.name.str(), team.key.str());
            if (!fresh) fail(p.name.str() + " in " + team.key.str() + " and " + it->second);
        }
    };
    for (int32_t s = 1; s <= league.clubCount; ++s) squad(w.leagueTeams[size_t(s)], s != w.userTeamSlot);
    for (const auto& [key, stored] : w.teamStore) squad(stored->team(), true);

    // Money.
    const bool stayed = !moved;
    int64_t received = 0;
    for (const auto& [club, fee] : fees) received += fee;
    // Beyond the fund, an account moves only by what the new season's books show: the sponsor's
    // bonus, the prize money of the competitions' draws and the fees of the released players.
    if (stayed && w.userTeamSlot != 25) {
        const int64_t expected = before.userMoney + (fundReturned ? scaleByLeague(before.userFund) : 0) +
                                 user.finance[financeSponsorsTv] + user.finance[financePrizeMoney] +
                                 user.finance[financeDepartures];
        if (user.money != expected)
            fail(fmt::sprintf("the user's account %d, expected %d", user.money, expected));
        if (user.finance[financeDepartures] != received)
            fail(fmt::sprintf("the user's departures line %d, the fees %d", user.finance[financeDepartures],
                              received));
        for (int l = 0; l < 8; ++l)
            if (l != financeSponsorsTv && l != financePrizeMoney && l != financeStadium &&
                l != financeDepartures && user.finance[size_t(l)] != 0)
                fail(fmt::sprintf("the user's finance line %d holds %d", l, user.finance[size_t(l)]));
    }
    for (int32_t s = 1; s <= league.clubCount; ++s) {
        const Ttym& t = w.leagueTeams[size_t(s)];
        if (t.money > 1'000'000'000'000LL || t.money < -1'000'000'000'000LL)
            fail(t.key.str() + ": account out of range");
        if (s == w.userTeamSlot) continue;
        const auto paidFee = fees.find(t.name.str());
        const int64_t paid = paidFee == fees.end() ? 0 : paidFee->second;
        for (int l = 0; l < 8; ++l)
            if (l != financePrizeMoney && t.finance[size_t(l)] != (l == financeArrivals ? -paid : 0))
                fail(fmt::sprintf("%s: finance line %d holds %d", t.key.str(), l, t.finance[size_t(l)]));
        const int64_t prizes = t.finance[financePrizeMoney];
        const auto budget = before.budgets.find(t.key.str());
        if (budget != before.budgets.end() && before.leagueCode == w.currentLeague.code.str()) {
            const int64_t expected = budget->second - paid + prizes;
            if (t.money != expected)
                fail(fmt::sprintf("%s: account %d, expected %d", t.key.str(), t.money, expected));
        } else if (!moved && budget == before.budgets.end() && t.money != startingBalance(t) + prizes) {
            // (A job change sets its new league up before the squads turn over, so only clubs promoted
            // or relegated into the user's league are priced by the squads they end with.)
            fail(fmt::sprintf("%s entered the league with %d, not its starting balance", t.key.str(),
                              t.money));
        }
    }

    // Final tables and coefficients.
    for (const auto& [d, clubs] : before.leagueNames) {
        std::multiset<std::string> placed;
        for (int32_t k = 1; k <= int32_t(clubs.size()); ++k)
            placed.insert(w.finalTables[size_t(d)][size_t(k)].str());
        if (placed != clubs) fail(w.leagues[size_t(d)].code.str() + ": the final table is not its clubs");
    }
    for (int32_t c : rankCountriesByCoefficient())
        if (w.countries[size_t(c)].coefficients.size() != 6)
            fail(w.countries[size_t(c)].code.str() + ": not six coefficient cells");

    // The new season's super cups.
    for (std::string& p : superCupsWithoutTheirHolders(w)) fail(std::move(p));
    return problems;
}

// The world's level: the mean skill ((FS + TS) / 2) of the players of every real league's clubs,
// and of the strongest and the weakest country by the same mean.
struct WorldLevel {
    double average = 0, strongest = 0, weakest = 0;
};

inline WorldLevel worldLevel(const World& w) {
    std::map<std::string, std::pair<double, int64_t>> countries;  // skill sum and players by league country
    for (int32_t d = 1; d < w.leagueCount; ++d) {
        const Tliga& league = w.leagues[size_t(d)];
        auto& [sum, players] = countries[toLower(league.country.str())];
        for (int32_t r = 1; r <= league.clubCount; ++r) {
            const std::string key = league.clubs[size_t(r)].key.str();
            const Ttym* team = nullptr;
            if (const auto stored = w.teamStore.find(key); stored != w.teamStore.end())
                team = &stored->second->team();
            for (int32_t s = 1; !team && s <= 24; ++s)
                if (w.leagueTeams[size_t(s)].key.str() == key) team = &w.leagueTeams[size_t(s)];
            if (!team) continue;
            for (const Thrac& p : team->players)
                if (!p.name.empty() && !(p.value < 0 && p.contractYears < 0)) {
                    sum += (p.fs + p.ts) / 2.0;
                    ++players;
                }
        }
    }
    WorldLevel level;
    double sum = 0;
    int64_t players = 0;
    bool first = true;
    for (const auto& [code, c] : countries) {
        if (c.second == 0) continue;
        sum += c.first;
        players += c.second;
        const double mean = c.first / double(c.second);
        level.strongest = first ? mean : std::max(level.strongest, mean);
        level.weakest = first ? mean : std::min(level.weakest, mean);
        first = false;
    }
    level.average = players ? sum / double(players) : 0;
    return level;
}

// Youth, development and retirement keep the world's level: each mean stays within `band` (a
// fraction) of the one the career started with.
inline std::vector<std::string> checkWorldLevel(const WorldLevel& start, const WorldLevel& now,
                                                double band = 0.15) {
    std::vector<std::string> problems;
    auto within = [&](const char* what, double was, double is) {
        if (is < was * (1 - band) || is > was * (1 + band))
            problems.push_back(
                fmt::sprintf("the %s mean skill %.2f left the band around %.2f", what, is, was));
    };
    within("world's", start.average, now.average);
    within("strongest country's", start.strongest, now.strongest);
    within("weakest country's", start.weakest, now.weakest);
    return problems;
}

struct CareerResult {
    int32_t seasonEnds = 0;
    int32_t competitionsWithoutWinner = 0;  // over every season's last day
    bool careerOver = false;
    std::vector<std::string> problems;  // "season n: ..." for every check that failed
    double seasonEndSeconds = 0;        // the season ends alone
    std::vector<double> seasonEndMs;    // each season's end
    double totalSeconds = 0;
};

// Plays the career; `port` answers in play mode (and records in batch simulation).
inline CareerResult runCareer(const CareerPlan& plan, ScriptedUiPort& port) {
    CareerResult result;
    const auto start = std::chrono::steady_clock::now();
    resetWorld();
    programFolders().programFolder = plan.world.string() + "/";
    loadWorldDatabase(plan.world);
    World& w = world();
    NewGameOptions options;
    options.programFolder = plan.world;
    options.makeGameId = [] { return std::string("KARIERA"); };
    rng().setSeed(plan.seed);
    // A clock that moves on between reseeds, the same in every run.
    setRandomizeSource([n = plan.seed]() mutable { return n = n * 69069u + 12345u; });
    if (!plan.scenario.empty()) {
        TScenario s = readScenarioFolder(w.scenarioFolder, plan.scenario);
        std::vector<Ttym> teams = checkScenarioStart(w, plan.world, s);
        w.scenario = s;
        w.scenarioMode = true;
        applyScenario(w, w.scenario, std::move(teams));
    }
    std::string key = plan.key.empty() ? w.scenario.teamKey.str() : plan.key;
    if (key.empty()) {
        // A scenario that lets the user choose: the first club of its country's first league.
        const int32_t c = countryIndex(w.scenario.countryCode.str());
        if (c >= 0 && !w.countries[size_t(c)].leagues.empty())
            key = w.leagues[size_t(w.countries[size_t(c)].leagues.front())].clubs[1].key.str();
    }
    setUpWorld(w, key, options);
    w.autosaveEachRound = false;
    w.autosaveSeasonEnd = w.autosaveSeasonStart = !plan.userFolder.empty();
    if (!plan.userFolder.empty()) w.userFolder = plan.userFolder.string() + "/";
    w.simulationMovesUser = plan.jobChanges;
    installSeasonEnd();
    if (plan.afterNewGame) plan.afterNewGame(w);
    const WorldLevel startLevel = worldLevel(w);

    HeadlessRunOptions run;
    run.simulation = !plan.playMode;
    run.afterDay = plan.afterDay;
    // A scenario's career plays its moves and offers here; nobody judges its goals, which would
    // otherwise end it at their first deadline.
    run.pastScenarioEnd = true;
    std::map<std::string, ClubBooks> books = leagueBooks(w);
    for (int32_t season = 1;; ++season) {
        runHeadless(w, run);
        result.competitionsWithoutWinner += int32_t(competitionsWithoutWinner(w).size());
        for (const std::string& p : checkLastDay(w, books))
            result.problems.push_back(fmt::sprintf("season %d, last day: %s", season, p));
        if (plan.beforeSeasonEnd) plan.beforeSeasonEnd(w);
        const SeasonEndBefore before = recordBeforeSeasonEnd(w);
        const size_t firstBox = port.boxes.size();
        const auto t0 = std::chrono::steady_clock::now();
        w.simulationMode = !plan.playMode;
        const ContinueResult pressed = pressContinue(w, {});
        w.simulationMode = false;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (pressed.outcome == ContinueOutcome::careerOver) {
            result.careerOver = true;
            break;
        }
        result.seasonEndSeconds += seconds;
        result.seasonEndMs.push_back(seconds * 1000.0);
        if (pressed.outcome != ContinueOutcome::seasonEnded) {
            result.problems.push_back(fmt::sprintf("season %d: the last day's press did not end it", season));
            break;
        }
        ++result.seasonEnds;
        bool fundReturned = false;
        for (size_t i = firstBox; i < port.boxes.size(); ++i)
            if (port.boxes[i].title == "Peníze na stadion") fundReturned = plan.returnStadiumFund;
        const bool moved = w.leagueTeams[size_t(w.userTeamSlot)].id != before.userTeamId;
        if (plan.jobChanges && !moved)
            result.problems.push_back(
                fmt::sprintf("season %d: the job change left the user at his club", season));
        for (const std::string& p :
             checkSeasonEnd(w, before, moved, releaseFees(port, firstBox), fundReturned))
            result.problems.push_back(fmt::sprintf("season %d: %s", season, p));
        books = leagueBooks(w);
        for (const std::string& p : checkWorldLevel(startLevel, worldLevel(w)))
            result.problems.push_back(fmt::sprintf("season %d: %s", season, p));
        if (plan.afterSeasonEnd) plan.afterSeasonEnd(w, result.seasonEnds);
        // A shorter career stops at the start of its last season.
        if (plan.seasons < 50 && result.seasonEnds >= plan.seasons - 1) break;
    }
    setRandomizeSource({});
    result.totalSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

}  // namespace kvr::test
