#pragma once
// Small season worlds: the market's league of four clubs with stadiums and ticket prices, a
// calendar of the given day codes, the league as a competition whose fixtures are drawn in the
// test, and a stand-in for the competitions' recording of a played match (it writes the result
// over its fixture and completes the stage after its last round). The season's installable steps
// are restored when a fixture ends.
#include <string>
#include <vector>

#include "competitions/fixtures.h"
#include "competitions/national_cup.h"
#include "market/market_fixture.h"
#include "season/season_seams.h"
#include "world/match_record.h"

namespace kvr::test {

// Writes a played fixture over the fixture of its home team in the current round.
inline void recordPlayedMatch(World&, TCup& cup, const Tzps& match) {
    const int32_t s = cup.currentStage();
    const int32_t r = cup.currentRound();
    if (s < 0 || size_t(s) >= cup.data.stages.size()) return;
    TStageData& stage = cup.data.stages[size_t(s)];
    if (r < 0 || size_t(r) >= stage.rounds.size()) return;
    for (Tzps& m : stage.rounds[size_t(r)])
        if (m.teams[1].teamId == match.teams[1].teamId) m = match;
    bool all = true;
    for (const TMatchArray& round : stage.rounds)
        for (const Tzps& m : round) all = all && m.attendance > 0;
    stage.completed = all;
}

// Puts the season's steps back as they were.
struct SeasonSeamsScope {
    SeasonSeams saved = seasonSeams();
    SeasonSeamsScope() { seasonSeams() = SeasonSeams{}; }
    ~SeasonSeamsScope() { seasonSeams() = saved; }
};

// The competition of one stage holding the given rounds (team ids), nothing played.
inline std::unique_ptr<TCup> makeCup(const std::string& id, int rounds, int groups, const TRounds& schedule,
                                     const TIntegerArray& teams) {
    auto cup = std::make_unique<TCup>();
    cup->info.id = id;
    cup->info.name = "Soutez " + id;
    TStage st;
    st.id = "kolo";
    st.rounds = rounds;
    st.groups = int8_t(groups);
    st.teamCount = int32_t(teams.size());
    cup->info.stages.push_back(st);
    TStageData data;
    for (int32_t t : teams) data.teams.push_back({t, 0, 0, 0});
    data.rounds = schedule;
    data.drawn = true;
    if (groups > 0) {
        data.groups.resize(1);
        for (int32_t t : teams) data.groups[0].rows.push_back({t, 0, 0, 0, 0, 0, 0});
    }
    cup->data.stages.push_back(data);
    return cup;
}

// Calendar days of the given codes; league days take the league's rounds in order.
inline void setCalendar(World& w, const std::vector<std::string>& codes) {
    w.calendar.clear();
    int32_t leagueRound = 0;
    for (const std::string& code : codes) {
        TCalendarDay day;
        day.code = code;
        day.caption = code;
        if (code == "l") {
            day.roundIndex = int8_t(leagueRound);
            day.matchday = leagueRound++;
        }
        w.calendar.push_back(day);
    }
    w.dayIndex = 0;
}

// The market world with stadiums, prices, a league competition (double round robin) and the
// calendar. The user coaches slot 1.
inline World& buildSeasonWorld(const std::vector<std::string>& codes, int clubs = 4) {
    World& w = buildMarketWorld(clubs, 24);
    w.gameId = "season";
    w.baseYear = 2030;
    for (Tliga& l : w.leagues) {
        l.attendancePercent = 100;
        l.cycles = 2;
    }
    w.currentLeague = w.leagues[1];
    Tcountry& country = w.countries[0];
    country.stadiumName = "Národní stadion";
    country.stadiumCapacity = 40000;
    country.nationalTeamId = 0;
    w.cupFinalStadium = country.stadiumName;
    w.cupFinalCapacity = country.stadiumCapacity;
    TIntegerArray ids;
    for (int i = 1; i <= clubs; ++i) {
        Ttym& t = w.leagueTeams[size_t(i)];
        t.stadiumName = "Stadion " + t.shortName.str();
        t.capacity = 10000 + 2000 * i;
        t.ticketPrices = {300, 200, 500};
        t.style = "n";
        t.aggression = 50;
        for (int s = 1; s <= kSquadSize; ++s) t.players[size_t(s)].form = 10;
        ids.push_back(t.id);
    }
    TRounds schedule;
    generateRoundRobin(ids, 2, schedule);
    TCupInfo info;
    buildLeagueCupInfo(w.currentLeague, info);
    w.leagueCup = makeCup("l", info.stages[0].rounds, 1, schedule, ids);
    w.leagueCup->info = info;
    setCalendar(w, codes);
    seasonSeams().recordMatch = recordPlayedMatch;
    return w;
}

}  // namespace kvr::test
