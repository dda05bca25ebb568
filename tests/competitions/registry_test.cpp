#include "competitions/registry.h"

#include <gtest/gtest.h>

#include <utility>

#include "competition_fixtures.h"
#include "competitions/fixtures.h"
#include "core/error.h"

namespace kvr {
namespace {

using testing::quota;
using testing::setUpNationalTeamWorld;
using testing::stage;

// A competition of teams 1..4 in one group over `rounds` rounds, then an optional knock-out stage
// of two rounds; drawn.
std::unique_ptr<TCup> drawnCup(const std::string& id, const std::string& name, int rounds,
                               bool knockOut = false, const std::string& organiser = "uefa", int year = 0) {
    TCupInfo def;
    def.id = id;
    def.name = name;
    def.organiser = organiser;
    def.year = year;
    def.national = id != "l" && id != "chl" && id != "eul";
    def.stages = {stage("a", name, rounds, 1, {quota("x", "y", 4)})};
    if (knockOut) def.stages.push_back(stage("b", "Baráž", 2, 0, {quota(id, "a", 2)}));
    auto cup = TCup::Create(world(), def);
    TStageData& s = cup->data.stages[0];
    for (int id = 1; id <= 4; ++id) s.teams.push_back({id, 0, 0, 0});
    generateFixtures(testing::teamIds(4), groupScheduleCycles(4, rounds), rounds, s.rounds);
    s.drawn = true;
    return cup;
}

TCalendarDay day(const std::string& code, int stageIndex, int roundIndex, int matchday = 0,
                 int cupIndex = -1) {
    TCalendarDay d;
    d.code = code;
    d.stageIndex = int8_t(stageIndex);
    d.roundIndex = int8_t(roundIndex);
    d.matchday = matchday;
    d.cupIndex = int8_t(cupIndex);
    d.caption = "Den " + code;
    return d;
}

class Registry : public ::testing::Test {
  protected:
    void SetUp() override {
        setUpNationalTeamWorld(6);
        World& w = world();
        Tregion south;
        south.code = "conmebol";
        south.countries = {5};
        w.regions[0].countries.pop_back();
        w.regions.push_back(south);
        w.countries[5].region = 1;
        w.currentLeague.country = "AAA";
        w.baseYear = 2026;  // the season ends in 2027
        w.leagueCup = drawnCup("l", "Liga", 3);
        w.nationalCup = drawnCup("n", "Pohár", 3);
        w.nationalLeague = drawnCup("r", "Liga národů", 3);
        w.euroCup = drawnCup("euro", "Euro", 3, false, "uefa", 2028);
        w.euroQualification = drawnCup("qeuro", "Kvalifikace Euro", 6);
        w.jeuroCup = drawnCup("jeuro", "Euro U21", 3, false, "uefa", 2029);
        w.jeuroQualification = drawnCup("qjeuro", "Kvalifikace U21", 6);
        w.worldCup = drawnCup("wc", "MS", 3, false, "fifa", 2030);
        w.worldCupQualifications.push_back(drawnCup("qeu", "Kvalifikace MS", 6, true, "uefa"));
        w.worldCupQualifications.push_back(drawnCup("qsa", "Kvalifikace MS JA", 6, false, "CONMEBOL"));
        w.clubCups.push_back(drawnCup("chl", "Liga mistrů", 3));
        w.clubCups.push_back(drawnCup("eul", "Evropská liga", 3));
        w.clubCups.push_back(drawnCup("chl", "Liga mistrů II", 3));
    }
    void TearDown() override { resetWorld(); }
};

TEST_F(Registry, CupByCodeFollowsTheSeason) {
    World& w = world();
    EXPECT_EQ(cupByCode(w, "l"), w.leagueCup.get());
    EXPECT_EQ(cupByCode(w, "p"), nullptr);
    EXPECT_EQ(cupByCode(w, "chl"), w.clubCups[2].get());
    EXPECT_EQ(clubCupIndex(w, "chl"), 0);
    EXPECT_EQ(cupByCode(w, "qsa"), w.worldCupQualifications[1].get());
    EXPECT_EQ(cupByCode(w, "qjeuro"), w.jeuroQualification.get());
    EXPECT_EQ(cupByCode(w, "xyz"), nullptr);
    EXPECT_EQ(cupByCode(w, "k"), nullptr);
    try {
        clubCupIndex(w, "xyz");
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Nenalezen pohar: xyz");
    }

    struct Case {
        const char* season;
        int32_t euro, jeuro, wc;
        bool active;
        const char* userCountry;
        const char* expected;  // id, or "" for none
    } cases[] = {
        {"no tournament", 2028, 2029, 2030, false, "AAA", "r"},
        {"euro qualification", 2027, 2029, 2030, false, "AAA", "qeuro"},
        {"euro with the friendly league", 2027, 2029, 2030, true, "AAA", "r"},
        {"jeuro qualification", 2028, 2027, 2030, false, "AAA", "qjeuro"},
        {"world cup, Europe", 2028, 2029, 2027, true, "AAA", "qeu"},
        {"world cup, South America", 2028, 2029, 2027, false, "AAF", "qsa"},
    };
    for (const Case& c : cases) {
        w.euroCup->info.year = c.euro;
        w.jeuroCup->info.year = c.jeuro;
        w.worldCup->info.year = c.wc;
        w.nationalLeagueActive = c.active;
        w.currentLeague.country = c.userCountry;
        const TCup* cup = cupByCode(w, "r");
        ASSERT_NE(cup, nullptr) << c.season;
        EXPECT_EQ(cup->info.id.str(), c.expected) << c.season;
    }
    // An absent tournament never matches the season.
    w.currentLeague.country = "AAA";
    w.nationalLeagueActive = false;
    w.worldCup.reset();
    EXPECT_EQ(cupByCode(w, "r"), w.nationalLeague.get());
    EXPECT_TRUE(isNationalTeamCompetition(w, "qeu"));
    EXPECT_FALSE(isNationalTeamCompetition(w, "l"));
    EXPECT_FALSE(isNationalTeamCompetition(w, "wc"));
}

TEST_F(Registry, TheSeasonsNationalCompetitionIsTheDrawnTournamentElseItsWayIn) {
    World& w = world();
    w.caCup = drawnCup("ca", "Copa", 3, false, "conmebol", 2031);
    struct Case {
        const char* season;
        int32_t euro, jeuro, wc, ca;
        bool tournamentDrawn, friendlyWon;
        const char* userCountry;
        const char* expected;  // id, or "" for none
    } cases[] = {
        {"no tournament", 2028, 2029, 2030, 2031, false, false, "AAA", "r"},
        {"euro drawn", 2027, 2029, 2030, 2031, true, false, "AAA", "euro"},
        {"euro qualification", 2027, 2029, 2030, 2031, false, false, "AAA", "qeuro"},
        {"euro, outside Europe", 2027, 2029, 2030, 2031, false, false, "AAF", "r"},
        {"jeuro qualification", 2028, 2027, 2030, 2031, false, false, "AAA", "qjeuro"},
        {"world cup drawn", 2028, 2029, 2027, 2031, true, false, "AAF", "wc"},
        {"world cup, South America", 2028, 2029, 2027, 2031, false, false, "AAF", "qsa"},
        {"copa before the friendlies end", 2028, 2029, 2030, 2027, false, false, "AAF", "r"},
        {"copa after them", 2028, 2029, 2030, 2027, false, true, "AAF", "ca"},
    };
    for (const Case& c : cases) {
        w.euroCup->info.year = c.euro;
        w.jeuroCup->info.year = c.jeuro;
        w.worldCup->info.year = c.wc;
        w.caCup->info.year = c.ca;
        for (TCup* t : {w.euroCup.get(), w.jeuroCup.get(), w.worldCup.get()})
            t->data.stages[0].drawn = c.tournamentDrawn;
        w.nationalLeague->data.winner = c.friendlyWon ? 3 : 0;
        w.currentLeague.country = c.userCountry;
        const TCup* cup = seasonNationalCompetition(std::as_const(w));
        ASSERT_NE(cup, nullptr) << c.season;
        EXPECT_EQ(cup->info.id.str(), c.expected) << c.season;
    }
    // Competitions that do not exist are never opened.
    w.currentLeague.country = "AAA";
    w.worldCup->info.year = 2027;
    w.worldCup->data.stages[0].drawn = false;
    w.worldCupQualifications.clear();
    EXPECT_EQ(seasonNationalCompetition(w), nullptr);
    w.worldCup.reset();
    w.nationalLeague.reset();
    w.euroCup->info.year = 2028;
    EXPECT_EQ(seasonNationalCompetition(w), nullptr);
}

TEST_F(Registry, FixturesOnCalendarDays) {
    World& w = world();
    const int32_t team = 2;
    auto fixtureOf = [&](const TCup& cup, int s, int r) {
        TOpposition f;
        cup.fixtureInRound(s, r, team, f);
        return f.opponent;
    };
    w.calendar = {day("l", 0, 1), day("r", 0, 0, 2), day("chl", 0, 2, 0, 1),
                  day("l", 0, 7), day("n", 0, 0),    day("k", 0, 0)};
    auto onDay = [&](int d) {
        TOpposition f;
        teamFixtureOnDay(w, d, team, f);
        return f.opponent;
    };
    w.nationalLeagueActive = true;
    EXPECT_EQ(onDay(0), fixtureOf(*w.leagueCup, 0, 1));
    EXPECT_NE(onDay(0), 0);
    EXPECT_EQ(onDay(1), fixtureOf(*w.nationalLeague, 0, 1));
    EXPECT_EQ(onDay(2), fixtureOf(*w.clubCups[1], 0, 2));
    EXPECT_EQ(onDay(3), 0);  // past the last round
    EXPECT_EQ(onDay(5), 0);
    EXPECT_EQ(onDay(6), 0);
    EXPECT_EQ(onDay(-1), 0);

    // Qualifications on national-team days without the friendly league.
    w.nationalLeagueActive = false;
    w.euroCup->info.year = 2027;
    w.calendar[1].matchday = 4;
    EXPECT_EQ(onDay(1), fixtureOf(*w.euroQualification, 0, 4));
    // An eight-round world-cup qualification starts on the fifth national-team day (matchday 4).
    w.euroCup->info.year = 2028;
    w.worldCup->info.year = 2027;
    const int32_t aaa = w.countries[0].nationalTeamId;
    ASSERT_EQ(w.worldCupQualifications[0]->totalRounds(), 8);
    TStageData& qeu = w.worldCupQualifications[0]->data.stages[0];
    qeu.teams[0].teamId = aaa;
    for (auto& round : qeu.rounds)
        for (Tzps& m : round)
            for (int s = 1; s <= 2; ++s)
                if (m.teams[s].teamId == 1) m.teams[s].teamId = aaa;
    TOpposition f;
    for (int matchday : {3, 4, 5}) {
        w.calendar[1].matchday = matchday;
        teamFixtureOnDay(w, 1, aaa, f);
        TOpposition expected;
        w.worldCupQualifications[0]->fixtureInRound(0, matchday - 4, aaa, expected);
        EXPECT_EQ(f.opponent, matchday < 4 ? 0 : expected.opponent) << matchday;
    }
    EXPECT_NE(f.opponent, 0);
}

TEST_F(Registry, CaptionsOfNationalTeamDays) {
    World& w = world();
    std::string caption;
    calendarDayCaption(w, day("l", 0, 1), caption);
    EXPECT_EQ(caption, "Den l");
    w.nationalLeagueActive = true;
    calendarDayCaption(w, day("r", 0, 0, 0), caption);
    EXPECT_EQ(caption, "Reprezentační zápasy - Žádné utkání");
    calendarDayCaption(w, day("r", 0, 0, 3), caption);
    EXPECT_EQ(caption, "Liga národů - 3. kolo");
    w.nationalLeagueActive = false;
    calendarDayCaption(w, day("r", 0, 0, 3), caption);
    EXPECT_EQ(caption, "Den r");  // no tournament this season
    w.euroCup->info.year = 2027;
    calendarDayCaption(w, day("r", 0, 0, 3), caption);
    EXPECT_EQ(caption, "Kvalifikace Euro 4. kolo");
    w.euroCup->info.year = 2028;
    w.worldCup->info.year = 2027;
    calendarDayCaption(w, day("r", 0, 0, 2), caption);
    EXPECT_EQ(caption, "Reprezentační zápasy - Žádné utkání");
    calendarDayCaption(w, day("r", 0, 0, 11), caption);
    EXPECT_EQ(caption, "Kvalifikace MS - Baráž - Odvety");
}

TEST_F(Registry, KindsOfDays) {
    World& w = world();
    w.calendar = {day("r", 0, 0, 1), day("r", 0, 1, 2),      day("ca", 0, 0),
                  day("r", 0, 2, 3), day("chl", 0, 0, 0, 0), day("l", 0, 0)};
    struct Case {
        int day;
        bool tournament, national;
    } cases[] = {{0, false, true},  {2, true, true},    {4, false, false},
                 {5, false, false}, {-1, false, false}, {6, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(isTournamentDay(w, c.day), c.tournament) << c.day;
        EXPECT_EQ(isNationalTeamDay(w, c.day), c.national) << c.day;
    }
    // The user coaches team 2 of the friendly league, which plays every national-team day.
    w.nationalLeagueActive = true;
    w.userTeamSlot = 25;
    w.leagueTeams[25].id = 2;
    auto at = [&](int d) {
        w.dayIndex = d;
        return std::make_pair(isUserNominationDay(w), isNationalSeriesStart(w, 2));
    };
    EXPECT_EQ(at(0), std::make_pair(true, true));    // the first day has no day before
    EXPECT_EQ(at(1), std::make_pair(false, false));  // played the day before
    EXPECT_EQ(at(3), std::make_pair(false, true));   // after a tournament day
    EXPECT_EQ(at(5), std::make_pair(false, false));
    w.userTeamSlot = 1;  // a club coach nominates nobody
    EXPECT_EQ(at(0), std::make_pair(false, true));
}

TEST_F(Registry, LeagueRoundsAndAgeLimit) {
    World& w = world();
    EXPECT_EQ(currentLeagueRound(w), 1);
    for (Tzps& m : w.leagueCup->data.stages[0].rounds[0]) testing::play(m, 1, 0);
    EXPECT_EQ(currentLeagueRound(w), 2);
    for (auto& round : w.leagueCup->data.stages[0].rounds)
        for (Tzps& m : round) testing::play(m, 1, 0);
    EXPECT_EQ(currentLeagueRound(w), 4);
    w.leagueCup.reset();
    EXPECT_EQ(currentLeagueRound(w), 0);

    Tliga league;
    struct Case {
        int clubs, cycles, rounds;
    } cases[] = {{16, 2, 30}, {15, 2, 30}, {0, 2, 0}, {5, 4, 20}};
    for (const Case& c : cases) {
        league.clubCount = c.clubs;
        league.cycles = int8_t(c.cycles);
        EXPECT_EQ(leagueRoundCount(league), c.rounds) << c.clubs;
    }
    EXPECT_EQ(nationalAgeLimitOfSeason(w, 0), 0);   // ends 2027
    EXPECT_EQ(nationalAgeLimitOfSeason(w, 2), 21);  // ends 2029
}

TEST_F(Registry, DefinitionsSeasonEntriesClubsAndShootouts) {
    World& w = world();
    TCupInfo euro;
    euro.id = "euro";
    euro.name = "Euro";
    w.cupDefinitions = {euro};
    TCupInfo info;
    info.name = "beze zmeny";
    findCupInfoForYear(w, "ca", 2031, info);
    EXPECT_EQ(info.name.str(), "beze zmeny");
    EXPECT_EQ(info.year, 2031);
    findCupInfoForYear(w, "euro", 2032, info);
    EXPECT_EQ(info.name.str(), "Euro");
    EXPECT_EQ(info.year, 2032);

    w.seasons.resize(2);
    w.seasons[1].cups.resize(2);
    w.seasons[1].cups[1].cupId = "chl";
    EXPECT_EQ(seasonCupEntryIndex(w, "chl", 1), 1);
    EXPECT_EQ(seasonCupEntryIndex(w, "chl", 0), -1);
    EXPECT_EQ(seasonCupEntryIndex(w, "chl", 5), -1);

    w.leagues.resize(3);
    w.leagueCount = 2;
    w.leagues[1].code = "aaa1";
    w.leagues[2].code = "jine";
    w.leagues[1].clubCount = 2;
    w.leagues[1].clubs.resize(3);
    w.leagues[1].clubs[1].teamId = 11;
    w.leagues[1].clubs[2].teamId = 12;
    w.leagues[2].clubCount = 1;
    w.leagues[2].clubs.resize(2);
    w.leagues[2].clubs[1].key = "jiny";
    w.leagues[2].clubs[1].teamId = 21;
    w.countries[0].leagues = {1};
    w.countries[0].otherClubKeys = {"jiny", "neznamy"};
    w.countries[0].extraTeams.resize(1);
    w.countries[0].extraTeams[0].id = 31;
    TteamCurrentCoeffArray clubs;
    listCountryClubs(w, 0, clubs);
    std::vector<int32_t> ids;
    for (const auto& c : clubs) ids.push_back(c.teamId + 1000 * c.points);
    EXPECT_EQ(ids, (std::vector<int32_t>{11, 12, 21, 31}));

    Tzps m;
    m.teams[1].goals = 2;
    m.teams[1].scorerMinutes[1] = 30;
    m.teams[1].scorerMinutes[2] = 121;
    EXPECT_TRUE(decidedByShootout(m));
    m.teams[1].goals = 1;  // the shoot-out minute lies beyond the goals scored
    EXPECT_FALSE(decidedByShootout(m));
    m.teams[2].goals = 12;  // only ten minutes are kept
    for (int k = 1; k <= 10; ++k) m.teams[2].scorerMinutes[k] = 90;
    EXPECT_FALSE(decidedByShootout(m));
    m.teams[2].scorerMinutes[10] = 125;
    EXPECT_TRUE(decidedByShootout(m));
}

}  // namespace
}  // namespace kvr
