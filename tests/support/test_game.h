#pragma once
// A running game on a loaded world database, for tests of what works on a game in progress (saving
// and loading). It stands in for the new-game set-up and a few weeks of play: the user's league in
// the active slots, the team directory extended with regional, extra and national teams, a calendar
// and two seasons, news, transfers, negotiations, loans, scouts, filters and options. Once the
// new-game set-up and the day advance exist, tests start from those instead.
#include <filesystem>
#include <string>

#include "core/strings.h"
#include "world/formatting.h"
#include "world/io/world_loader.h"
#include "world/name_lists.h"
#include "world/picture_files.h"
#include "world/team_store.h"
#include "world/world_state.h"

namespace kvr::test {

struct TestGameOptions {
    bool nationalCoach = false;
    bool scenario = false;
};

inline constexpr int64_t kTestClock = 1700000000;

namespace detail {

inline void fillPlayerDetails(Thrac& p, int slot) {
    p.seasonNote = "poznámka " + std::to_string(slot);
    p.condition = 87.0 + slot / 7.0;  // not a whole number: the real value must survive
    p.form = int8_t(slot % 21);
    p.leagueMatches = int8_t(slot % 9);
    p.leagueGoals = slot * 3;
    p.leagueGradeSum = uint16_t(60000 + slot);
    p.gradeSum = uint16_t(700 + slot);
    p.salary = 12000 + slot;
    p.contractYears = 1 + slot % 4;
    p.valueStep = -(slot * 11);
    p.valueRounds = int8_t(slot % 5);
    p.yellows = int8_t(slot % 3);
    p.injury = int8_t(slot == 4 ? 2 : 0);
    p.matches = slot;
    p.goals = slot % 4;
    p.shots = 2 * slot;
    p.career = {{"Stará Ves", int8_t(30 + slot % 10), int8_t(31), int8_t(20), 4, 123},
                {"Nový Klub, Jiný", int8_t(32), int8_t(33), int8_t(9), 1, 77}};
    p.plannedGains[1] = {int8_t(5 + slot % 7), true};
    p.plannedDrops[2] = {int8_t(11), false};
}

inline void fillTeamDetails(Ttym& t, int slot) {
    t.money = 4'000'000'000LL + slot * 1'000'003LL;  // past 32 bits
    t.finance = {-5'000'000'000LL, 123, 0, 456, 7'890'123'456LL, -42, 9, slot};
    t.ticketPrices = {uint16_t(300 + slot), 250, 65535};
    t.spareWords = {7, 65535};
    t.stadiumFund = 1000 * slot;
    t.cupShare = 17;
    t.pitch = int8_t(3);
    t.facilities = int8_t(4);
    t.position = int8_t(slot);
    t.predictedPosition = int8_t(slot + 1);
    t.pointsPercent = 55;
    t.captain = t.players[2].name;
    t.style = "p";
    t.aggression = 60;
    t.cornerTaker = 7;
    t.freeKickTaker = 8;
    t.penaltyTaker = 9;
    t.shirtBackColor = "#112233";
    t.arrivals = {{"Příchozí *1", 24, 5, 150000}, {"Volný *2", 30, 0, -1}};
    t.departures = {{"Odchozí *3", 22, 6, 90000}};
    t.swaps[2] = {"soupeř", "abc1", 100, 200, int8_t(3), "První *1", "Druhý *2", 1, 2, 3, 4, 5};
    t.purchases[1] = {"Prodejce", "*", 250000, int8_t(2), "Koupený *4", 3, 2, 15000};
    t.sales[4] = {"Kupec", "xyz2", 99000, int8_t(1), "Prodaný *5", 0, 1, 8000};
    for (int s = 1; s <= kSquadSize; ++s)
        if (!t.players[size_t(s)].name.empty()) fillPlayerDetails(t.players[size_t(s)], s);
}

}  // namespace detail

// Builds the game on the world database loaded from programFolder (loads it first).
inline void setUpTestGame(const std::filesystem::path& programFolder, const TestGameOptions& options = {}) {
    resetWorld();
    loadWorldDatabase(programFolder);
    World& w = world();
    initGraphicsFolder(w, programFolder);
    w.userFolder = (programFolder / "user").string() + "/";
    loadNameLists(w);

    // The team directory past the clubs: regional and extra teams, then the national teams.
    w.clubTeamCount = int32_t(w.teamKeys.size());
    for (size_t c = 0; c < w.countries.size(); ++c) {
        if (w.countries[c].leagues.empty()) continue;
        loadRegionalTeams(programFolder, int32_t(c));
        loadDerbies(programFolder, int32_t(c));
        loadCountryLevels(programFolder, int32_t(c));
    }
    loadExtraTeams(programFolder);
    for (Tcountry& c : w.countries) {
        c.nationalTeamId = int32_t(w.teamKeys.size());
        w.teamKeys.push_back(toLower(c.code.str()));
        w.teamNames[toLower(c.code.str())] = c.name.str();
    }
    w.teamOrigins.assign(size_t(w.clubTeamCount), 0);
    for (size_t i = 0; i < w.teamOrigins.size(); ++i) w.teamOrigins[i] = int32_t(i * 22 % 1000);

    // The user's league in the active slots, out of the store.
    w.currentLeague = w.leagues[1];
    const int32_t clubs = w.currentLeague.clubCount;
    for (int32_t r = 1; r <= clubs; ++r) {
        const std::string key = w.currentLeague.clubs[size_t(r)].key.str();
        findTeam(key, w.leagueTeams[size_t(r)]);
        unstoreTeam(key);
        detail::fillTeamDetails(w.leagueTeams[size_t(r)], r);
    }
    w.userTeamSlot = 3;
    // A loan inside the league: slot 3's player 14 plays for slot 5 for 6 more matches.
    Thrac& lent = w.leagueTeams[3].players[14];
    lent.value = -5;
    lent.injury = 6;
    Thrac& borrowed = w.leagueTeams[5].players[size_t(firstFreeSlot(w.leagueTeams[5], 17))];
    borrowed = lent;
    borrowed.value = -3;
    borrowed.contractYears = -6;
    // A loan from a club outside the league.
    Thrac& guest = w.leagueTeams[3].players[size_t(firstFreeSlot(w.leagueTeams[3], 17))];
    guest = w.leagueTeams[3].players[15];
    guest.name = "Host ,Hostující*999";
    guest.loanClubName = w.leagues[2].clubs[1].name;
    guest.loanClubKey = w.leagues[2].clubs[1].key;
    guest.spareCount = 2;
    guest.loanMatches = 8;

    if (options.nationalCoach) {
        w.userTeamSlot = 25;
        const std::string code = w.currentLeague.country.str();
        findTeam(toLower(code), w.leagueTeams[25]);
    }
    if (options.scenario) {
        w.scenarioMode = true;
        TScenario& s = w.scenario;
        s.folder = "jaro";
        s.title = "Jarní záchrana";
        s.author = "Autor scénáře";
        s.story = {"První řádek příběhu.", "Druhý řádek."};
        s.teamKey = w.currentLeague.clubs[3].key;
        s.countryCode = w.currentLeague.country;
        s.userTeamPlace = 12;
        s.jobChanges = false;
        s.changes = {{"liga", w.currentLeague.code.str(), "Nová liga"}, {"nabidka", "abc", ""}};
        s.goals = {{"penize", "5000000", 2, false}, {"soutez-l", "vitez", -1, true}};
    }

    // Calendar and seasons: the second season, a dozen days in.
    w.dayCodeTemplate = {"p", "l", "lx", "n", "l", "r", "chl", "l"};
    for (int d = 0; d < 40; ++d) {
        TCalendarDay day;
        day.code = d % 4 == 1 ? "n" : "l";
        day.caption = std::to_string(d + 1) + ". kolo";
        day.matchday = d / 2 + 1;
        day.stageIndex = int8_t(d % 3);
        day.roundIndex = int8_t(d % 5);
        day.watch = d == 7;
        w.calendar.push_back(day);
    }
    w.calendar.back().code = "k";
    w.dayIndex = 12;
    w.baseYear = 2024;
    w.seasonIndex = 1;
    w.seasons.assign(2, Tsezona{});
    for (Tsezona& z : w.seasons) {
        z.teamId = w.leagueTeams[3].id;
        z.league = 1;
        z.playSeconds = 3600;
        z.pointsPercent = 61;
        z.rating = 2;
        z.moneyStart = 5'000'000'000LL;
        z.moneyEnd = -12;
        z.cups = {{"l", 4, true, 2, 3}, {"n", 0, false, 0, 1}};
        z.goal = {3, 5};
        z.firstHalfGoals = 11;
        z.cornerGoals = 2;
        z.attackingDuels = 321;
        z.loadLog = {{45, "12. kolo", "Soupeř"}};
        z.leagueTable = {{w.leagueTeams[1].id, 30, "25:10", 9, 3, 2},
                         {w.leagueTeams[3].id, 28, "20:12", 8, 4, 2}};
        z.positionHistory = {5, 4, 3, 3, 2};
        z.strengthStart = "45.12";
        z.strengthEnd = "46.00";
        z.bestPlayers[0] = {"Brankář *1", 12, 3};
        z.matchRecords[4] = {w.leagueTeams[2].id, 25000, 3};
        z.awardLists[0] = {{"Střelec *7", w.leagueTeams[3].id, "12"}};
        z.arrivals = {{"Posila *8", 25, 4, 300000}};
        z.team = w.leagueTeams[3];
        for (Thrac& p : z.team.players) p.career.clear();
    }
    w.seasons[0].playSeconds = 99999;
    w.playTimeMark = kTestClock - 250;
    w.gameId = "HRA-1234";
    w.onceMarkers = "a;b";
    w.gameDataLabel = w.dataLabel;
    w.gameCreatedAt = "2024-06-01 10:00";
    w.careerStartedAt = "2024-06-01 10:01";
    w.savedColour = 0x00336699;
    w.programPage = 2;
    w.nationalLeagueActive = !options.nationalCoach;
    w.nationalTakers = 3 | (7 << 8) | (11 << 16);
    w.nationalCaptain = "Kapitán *3";

    // News, transfers and the market.
    w.inbox = {"Nejnovější zpráva", "Zpráva\nna dvou řádcích", std::string(400, 'x')};
    w.recentTeams = {w.leagues[2].clubs[1].key, w.leagueTeams[2].key};
    w.dailyTransfers = {{"Přestup *9", w.leagueTeams[1].id, w.leagueTeams[2].id, 120000}};
    w.transfersLeagueOnly = true;
    w.shortlist = {{w.leagueTeams[4].id, "Sledovaný *10", "Z", 23}};
    w.scouts = {{"Skaut Jedna", 1, 4, 7, 2, 9, true, 3}, {"Skaut Dva", 0, -1, -1, 0, 0, false, 0}};
    w.talentsTopCount = 3;
    w.talentsNormalNew = 9;
    w.seasonResetByte = 1;
    w.marketList[1] = {7, 2, "Na trhu *11", 450000};
    w.marketList[25] = {3, 1, "Poslední *12", 1};
    w.savedLineups[1].active = true;
    w.savedLineups[1].captain = "Kapitán *3";
    w.savedLineups[1].style = "l";
    w.savedLineups[1].aggression = 70;
    w.savedLineups[1].entries[1] = {"B", "Brankář *1"};
    w.searchFilter.fsFrom = "30";
    w.searchFilter.nationality = "CZE";
    w.searchFilter.regionItem = 2;
    w.searchFilter.positions[1] = true;
    w.searchFilter.reserved[1] = true;
    w.marketFilter.priceUpTo = "500000";
    w.goldenBalls = {{w.leagueTeams[1].id, 0, "Zlatý *13", 0, "CZE", "nejlepší", 0, "", 0, "", 0}};
    w.cupFinalStadium = "Národní stadion";
    w.cupFinalCapacity = 40000;

    // National pools and coefficients of the user's country.
    Tcountry& home = w.countries[size_t(w.countryCodeMap.get(w.currentLeague.country.str()))];
    home.squad.slots[0] = "B";
    home.squad.goalkeepers = {{"Brankář *1", "B", home.index, 40, 41, 28, w.leagueTeams[3].id, 0, 0, 1}};
    home.squad.forwards = {{"Útočník *2", "U", home.index, 44, 45, 24, -1, 3, 1, -5}};
    home.clubCoefficients = {{w.leagueTeams[1].id, {1500, 0, 3250}}};
    home.coefficientRank = 4;

    w.clubCupVisibility = {0, 1, 2};
    w.leagueVisibility = 1;
    w.tournamentVisibility = 2;
    applyNewGameOptionDefaults(w);
    w.autosaveEachRound = true;
    w.gameInProgress = true;
}

}  // namespace kvr::test
