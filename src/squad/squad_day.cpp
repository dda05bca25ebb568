/*
 * Reads the current calendar day and the fixtures for the squad list and the cup share, without
 * changing the world. Both functions find the day through one helper, and a day index outside the
 * calendar leaves them without a day code or a cup.
 */
#include "squad/squad_day.h"

#include "competitions/registry.h"
#include "world/league.h"
#include "world/world_state.h"

namespace kvr {

namespace {

const TCalendarDay* today(const World& w) {
    if (w.dayIndex < 0 || size_t(w.dayIndex) >= w.calendar.size()) return nullptr;
    return &w.calendar[size_t(w.dayIndex)];
}

}  // namespace

SquadMarkContext squadMarkContext(const World& w, const Ttym& team, bool staticView) {
    SquadMarkContext c;
    if (w.userTeamSlot >= 1 && w.userTeamSlot <= 25) {
        const Ttym& user = w.leagueTeams[size_t(w.userTeamSlot)];
        c.userTeamByKey = user.key == team.key;
        c.userTeamById = user.id == team.id;
    }
    // A user's team in slot 25 can match by key above and still not count as active, because this
    // stops at 24.
    for (int s = 1; s <= 24 && !c.activeTeam; ++s) c.activeTeam = w.leagueTeams[size_t(s)].key == team.key;
    if (const TCalendarDay* day = today(w)) {
        c.dayCode = day->code.str();
        c.clubCompetitionDay = day->cupIndex >= 0;
    }
    c.leagueRound = currentLeagueRound(w);
    // With 30 rounds this turns true from round 25 on.
    c.lastLeagueRounds = c.leagueRound >= leagueRoundCount(w.currentLeague) - 5;
    if (!staticView && team.level != 0) {
        TOpposition fixture;
        teamFixtureOnDay(w, w.dayIndex, team.id, fixture);
        c.playsToday = fixture.opponent != 0;
    }
    return c;
}

bool cupShareLocked(const World& w, const Ttym& team) {
    const TCalendarDay* day = today(w);
    return team.cupShare != 0 && !(day && day->code == "k") && !isTournamentDay(w, w.dayIndex);
}

}  // namespace kvr
