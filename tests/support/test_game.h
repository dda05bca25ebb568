#pragma once
// A running game on a loaded world database, for tests of what works on a game in progress (saving
// and loading). It stands in for the new-game set-up and a few weeks of play: the user's league in
// the active slots, the team directory extended with regional, extra and national teams, two
// seasons, news, transfers, negotiations, loans, scouts, filters and options. The competitions and
// the calendar are those a new game on the same world and a few weeks of its play leave, since the
// load holds a running competition to what its coming days will ask of it.
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "competitions/cup.h"
#include "competitions/definitions.h"
#include "competitions/fixtures.h"
#include "competitions/national_cup.h"
#include "core/error.h"
#include "core/random.h"
#include "core/strings.h"
#include "mainscreen/saved_competitions.h"
#include "mainscreen/saved_game.h"
#include "season/headless_run.h"
#include "season/league_round.h"
#include "season/new_game.h"
#include "season/season_goals.h"
#include "support/test_user_folder.h"
#include "world/formatting.h"
#include "world/io/team_stream.h"
#include "world/io/token_stream.h"
#include "world/io/world_loader.h"
#include "world/name_lists.h"
#include "world/national_pools.h"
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
    p.valueStep = slot * 11;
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

// A played match with statistics, events and its text left for the writer to cache.
inline void playTestMatch(Tzps& m, int home, int away) {
    m.attendance = 12000 + home * 100;
    m.capacity = 20000;
    m.venueName = "Stadion";
    m.teams[1].goals = int8_t(home);
    m.teams[2].goals = int8_t(away);
    m.teams[1].scorers[1] = "Střelec";
    m.teams[1].scorerMinutes[1] = 33;
    m.teams[2].events = {{int8_t(12), int8_t(1), "Karta"}};
    m.sides[1].shots = 200;  // a byte statistic above 127
    m.sides[2].lineup[1] = {"Brankář", "B", "CZE", int8_t(7)};
    m.text.clear();
}

// What a new game on the same world database and a few weeks of its first season leave of the
// competitions: their saved block, the calendar with today and its template, the season's year and
// the team directory the competitions' team ids belong to. Played once per world and kind of coach.
struct PlayedSeason {
    std::string competitions;
    std::vector<TCalendarDay> calendar;
    int32_t dayIndex = 0;
    std::vector<Text<3>> dayCodes;
    bool nationalLeagueActive = false;
    int32_t seasonYear = 0;
    std::vector<Text<20>> teamKeys;
};

// A league day of the first season with its first round played.
inline constexpr int32_t kPlayedDays = 22;

inline const PlayedSeason& playedSeason(const std::filesystem::path& programFolder, bool nationalCoach) {
    static std::map<std::pair<std::string, bool>, PlayedSeason> made;
    const std::pair<std::string, bool> key{programFolder.string(), nationalCoach};
    if (const auto it = made.find(key); it != made.end()) return it->second;
    resetWorld();
    loadWorldDatabase(programFolder);
    World& w = world();
    NewGameOptions options;
    options.programFolder = programFolder;
    options.makeGameId = [] { return std::string("HRA-1234"); };
    setRandomizeSource([] { return 4242u; });
    const Tliga& first = w.leagues.at(1);
    setUpWorld(w, nationalCoach ? first.country.str() : first.clubs.at(3).key.str(), options);
    w.autosaveEachRound = w.autosaveSeasonEnd = w.autosaveSeasonStart = false;
    HeadlessRunOptions run;
    run.maxDays = kPlayedDays;
    runHeadless(w, run);
    setRandomizeSource({});
    PlayedSeason& season = made[key];
    TokenWriter out;
    writeCompetitionBlock(w, out);
    season.competitions = out.bytes();
    season.calendar = w.calendar;
    season.dayIndex = w.dayIndex;
    season.dayCodes = w.dayCodeTemplate;
    season.nationalLeagueActive = w.nationalLeagueActive;
    season.seasonYear = w.baseYear + w.seasonIndex;
    season.teamKeys = w.teamKeys;
    resetWorld();
    return season;
}

// The season's competitions and calendar of the played season, and a few things added that no
// few weeks bring: the first club competition's main stage "none", its all-star team and lists.
inline void addTestCompetitions(World& w, const PlayedSeason& played) {
    if (w.teamKeys != played.teamKeys) throw Error("The test game's team directory is not the new game's");
    w.calendar = played.calendar;
    w.dayIndex = played.dayIndex;
    w.dayCodeTemplate = played.dayCodes;
    w.nationalLeagueActive = played.nationalLeagueActive;
    TokenReader in(played.competitions);
    readCompetitionBlock(in, kSavedGameVersion, w);
    Tcountry& home = w.countries[size_t(w.countryCodeMap.get(w.currentLeague.country.str()))];
    home.nationalCup = w.nationalCup->info;

    TStageData& league = w.leagueCup->data.stages[0];
    playTestMatch(league.rounds[0][0], 2, 1);  // a byte statistic above 127 among them
    // The table is what the played matches give, the new score among them.
    for (TGrp& group : league.groups)
        for (TGroupRow& row : group.rows) row = TGroupRow{row.teamId};
    for (const TMatchArray& round : league.rounds)
        for (const Tzps& m : round)
            if (isPlayed(m))
                for (TGroupRow& row : league.groups[0].rows) {
                    if (row.teamId == m.teams[1].teamId)
                        addResultToRow(row, m.teams[1].goals, m.teams[2].goals);
                    if (row.teamId == m.teams[2].teamId)
                        addResultToRow(row, m.teams[2].goals, m.teams[1].goals);
                }
    // Ordered as a round's end orders it, and each club's position read from that order.
    w.leagueCup->sortGroup(0, 0);
    for (size_t k = 0; k < league.groups[0].rows.size(); ++k)
        for (int32_t s = 1; s <= w.currentLeague.clubCount; ++s)
            if (w.leagueTeams[size_t(s)].id == league.groups[0].rows[k].teamId)
                w.leagueTeams[size_t(s)].position = int8_t(k + 1);

    TCup& first = *w.clubCups[0];
    // "None" travels as -1 and comes back as 255; a running competition keeps its definition's.
    first.info.mainStage = w.clubCupDefinitions[0].mainStage = -1;
    first.data.allStars.key = "all-stars";
    first.data.allStars.players[1].name = "Nejlepší *1";
    first.data.allStars.players[1].value = w.leagueTeams[1].id;
    first.data.scorers = {{"Kanonýr *2", "U", "CZE", w.leagueTeams[2].id, 7, 5}};
    first.data.attendances = {{"", "", "", w.leagueTeams[3].id, 45000, 1}};
    w.clubCupVisibility.assign(w.clubCups.size(), 0);
}

}  // namespace detail

// Builds the game on the world database loaded from programFolder (loads it first).
inline void setUpTestGame(const std::filesystem::path& programFolder, const TestGameOptions& options = {}) {
    const detail::PlayedSeason& played = detail::playedSeason(programFolder, options.nationalCoach);
    resetWorld();
    loadWorldDatabase(programFolder);
    World& w = world();
    initGraphicsFolder(w, programFolder);
    w.userFolder = testUserFolder();
    loadNameLists(w);

    // The team directory past the clubs as the new game extends it: regional teams country by
    // country in the order of their top leagues, extra teams, then the national teams.
    w.clubTeamCount = int32_t(w.teamKeys.size());
    std::vector<bool> done(w.countries.size(), false);
    for (int32_t l = 1; l < w.leagueCount; ++l) {
        const Tliga& league = w.leagues[size_t(l)];
        const int32_t c = w.countryCodeMap.get(league.country.str());
        if (!league.promotionTargets.empty() || done[size_t(c)]) continue;
        done[size_t(c)] = true;
        loadRegionalTeams(programFolder, c);
        loadDerbies(programFolder, c);
        loadCountryLevels(programFolder, c);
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
        // Priced at the league's level, as the new game and every club entering a league are.
        for (Thrac& p : w.leagueTeams[size_t(r)].players)
            if (!p.name.empty()) p.level = int8_t(w.currentLeague.level);
        // The board's predictions rank every club once.
        w.leagueTeams[size_t(r)].predictedPosition = int8_t(r % clubs + 1);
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
    {
        // The lender keeps his record.
        Ttym lender;
        findTeam(guest.loanClubKey.str(), lender);
        Thrac& record = lender.players[size_t(firstFreeSlot(lender, 17))];
        record = guest;
        record.loanClubName = record.loanClubKey = "";
        record.seasonNote = "";  // a stored club's record keeps none
        record.loanedTo = w.leagueTeams[3].shortName;
        putTeam(lender);
    }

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

    // Seasons: the second, a few weeks in (the calendar comes with the competitions).
    w.baseYear = played.seasonYear - 1;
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
    // The running season as play leaves it: the user's team's, not yet rated, a club's league goal
    // the one its expected place gives and a place for each league round played (none of either
    // for a national team); its competitions' entries follow their state once they are there
    // (below).
    Tsezona& running = w.seasons[1];
    running.national = options.nationalCoach;
    running.teamId = w.leagueTeams[size_t(w.userTeamSlot)].id;
    running.rating = 0;
    running.goal = options.nationalCoach ? TSeasonGoal{} : TSeasonGoal{int8_t(seasonGoalCode(w, 5, 1)), 5};
    w.seasons[0].playSeconds = 99999;
    w.playTimeMark = kTestClock - 250;
    w.gameId = "HRA-1234";
    w.onceMarkers = "a;b";
    w.gameDataLabel = w.dataLabel;
    w.gameCreatedAt = "2024-06-01 10:00";
    w.careerStartedAt = "2024-06-01 10:01";
    w.savedColour = 0x00336699;
    w.programPage = 2;
    Ttym nationalRoles;
    nationalRoles.cornerTaker = 7;
    nationalRoles.freeKickTaker = 11;
    nationalRoles.penaltyTaker = 3;
    w.nationalTakers = packNationalTakers(nationalRoles);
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

    detail::addTestCompetitions(w, played);
    running.leagueTable.clear();
    running.awardLists = {};
    copyLeagueToHistory(w, running);
    running.positionHistory = userLeaguePlaces(w);
    for (TSeasonCupEntry& e : running.cups) {
        const TCup* cup = e.cupId == "l" ? w.leagueCup.get() : w.nationalCup.get();
        e.winner = cup->data.winner;
        e.reached = int8_t(stageReached(*cup, userTeamId(w)));
    }
    w.calendar[7].watch = true;
    w.leagueVisibility = 1;
    w.tournamentVisibility = 2;
    applyNewGameOptionDefaults(w);
    w.autosaveEachRound = true;
    w.gameInProgress = true;
}

// Every setting a player can set, away from its default: the user's and the national team's
// captain, takers, style and attacking percentage, the saved line-ups A, B and C, hidden
// competitions, watched days, the options and autosave switches, the shortlist, scout targets, the
// stadium (seats being built, pitch and facilities, ticket prices) and the filters.
inline void setEverySetting(World& w) {
    // A national coach's settings are the national ones below; his league's slot 3 takes a club's.
    Ttym& user = w.leagueTeams[size_t(w.userTeamSlot >= 1 && w.userTeamSlot <= 24 ? w.userTeamSlot : 3)];
    user.captain = user.players[5].name;
    user.cornerTaker = 10;
    user.freeKickTaker = 6;
    user.penaltyTaker = 9;
    user.style = "b";
    user.aggression = 85;
    user.stadiumFund = 2 * 40000;  // two steps of 500 seats being built
    user.pitch = 6;
    user.facilities = 7;
    user.ticketPrices = {uint16_t(12), uint16_t(15), uint16_t(40)};

    Ttym roles;
    // A national coach's corner taker has left the eleven ("--"); his other takers stay.
    roles.cornerTaker = w.userTeamSlot == 25 ? 0 : 4;
    roles.freeKickTaker = 8;
    roles.penaltyTaker = 10;
    w.nationalTakers = packNationalTakers(roles);
    w.nationalCaptain = "Kapitán ,Reprezentace";
    w.nationalStyle = "l";
    w.nationalAggression = 35;

    const char* styles[] = {"p", "l", "b"};
    for (size_t l = 0; l < w.savedLineups.size(); ++l) {
        SavedLineup& saved = w.savedLineups[l];
        const size_t shift = l * 2;
        saved.active = true;
        saved.captain = user.players[2 + shift].name;
        saved.cornerTaker = user.players[7 + shift].name;
        saved.freeKickTaker = user.players[8].name;
        saved.penaltyTaker = user.players[9 - shift].name;
        saved.style = styles[l];
        saved.aggression = uint8_t(40 + 20 * l);
        for (size_t e = 1; e < saved.entries.size(); ++e) {
            const Thrac& p = user.players[(e + shift - 1) % 16 + 1];
            saved.entries[e] = {p.position, p.name};
        }
    }

    for (size_t c = 0; c < w.clubCupVisibility.size(); ++c) w.clubCupVisibility[c] = uint8_t(1 + c % 2);
    w.leagueVisibility = 1;
    w.nationalCupVisibility = 2;
    w.tournamentVisibility = 2;
    w.nationalTeamVisibility = 1;
    w.calendar[9].watch = true;
    w.calendar[30].watch = true;

    w.matchCommentary = false;
    w.autosaveSeasonStart = false;
    w.autosaveSeasonEnd = false;
    w.autosaveEachRound = true;
    w.spareOption1 = true;
    for (bool* spare : {&w.spareOption2, &w.spareOption3, &w.spareOption4, &w.spareOption5, &w.spareOption6,
                        &w.spareOption7, &w.spareOption8, &w.spareOption9})
        *spare = false;

    w.shortlist.push_back({w.leagueTeams[6].id, w.leagueTeams[6].players[4].name, "O", 27});
    w.scouts.push_back({"Skaut Tři", 2, 11, 3, 1, 4, true, 6});
    w.searchFilter = {"SVK",
                      "20",
                      "45",
                      "10",
                      "40",
                      "18",
                      "30",
                      "900000",
                      "Nov",
                      3,
                      {true, false, true, false},
                      {false, true, true, false},
                      {true, false}};
    w.marketFilter = {"CZE",
                      "25",
                      "",
                      "",
                      "35",
                      "",
                      "29",
                      "250000",
                      "",
                      1,
                      {false, true, false, true},
                      {true, false, false, true},
                      {false, true}};
    w.recentTeams.push_back(w.leagueTeams[7].key);
    // A scenario's name for the national cup.
    w.currentLeague.cupName = "Pohár Hromotluka";
    w.leagues[1].cupName = w.currentLeague.cupName;
}

// Stands in for pressing continue until the day advance exists: each day moves the calendar on and
// changes, through the game's generator, what a day changes (accounts, finance lines, condition,
// form, injuries, the news and the day's transfers), so that two games that start from the same
// state and seed end in the same state.
inline void advanceTestDays(World& w, int days) {
    for (int d = 0; d < days && w.dayIndex + 1 < int32_t(w.calendar.size()); ++d) {
        ++w.dayIndex;
        for (int32_t s = 1; s <= w.currentLeague.clubCount; ++s) {
            Ttym& t = w.leagueTeams[size_t(s)];
            const int32_t income = rng().next(50000) - 20000;
            t.money += income;
            t.finance[size_t(income < 0 ? financeSeasonCosts : financeTickets)] += income;
            for (int p = 1; p <= lastPlayerSlot(t); ++p) {
                Thrac& player = t.players[size_t(p)];
                if (player.name.empty()) continue;
                player.condition = std::clamp(player.condition - 5 * rng().real() + 3, 0.0, 100.0);
                player.form = int8_t(std::clamp(player.form + rng().next(3) - 1, 0, 20));
                if (rng().next(200) == 0) player.injury = int8_t(1 + rng().next(5));
            }
        }
        w.inbox.insert(w.inbox.begin(),
                       "Den " + std::to_string(w.dayIndex) + ": " + std::to_string(rng().next(1000)));
        w.dailyTransfers = {{"Přestup *" + std::to_string(rng().next(99)), w.leagueTeams[1].id,
                             w.leagueTeams[2].id, rng().next(500000)}};
    }
}

// Today's day made a day of the national cup's final stage (its first round).
inline TCalendarDay& makeTodayTheNationalCupFinal(World& w) {
    const TCup& cup = *w.nationalCup;
    TCalendarDay& day = w.calendar[size_t(w.dayIndex)];
    day.code = "n";
    day.cupIndex = -1;
    day.stageIndex = int8_t(int32_t(cup.info.stages.size()) - 1);
    day.roundIndex = 0;
    return day;
}

}  // namespace kvr::test
