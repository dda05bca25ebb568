#pragma once
// Small season worlds: the market's league of four clubs with stadiums and ticket prices, a
// calendar of the given day codes and the league as a competition whose round robin is drawn.
#include <string>
#include <vector>

#include "competitions/fixtures.h"
#include "competitions/national_cup.h"
#include "market/market_fixture.h"
#include "season/continue_loop.h"
#include "world/match_record.h"

namespace kvr::test {

// The end of the season installed for a test and taken out after it.
struct EndSeasonScope {
    explicit EndSeasonScope(EndSeasonStep step) { installEndSeason(std::move(step)); }
    ~EndSeasonScope() { installEndSeason({}); }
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
    return w;
}

}  // namespace kvr::test
