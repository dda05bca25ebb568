// The engine's view of the world state: what the day's match routine hands it before set-up.
#include "core/strings.h"
#include "match/match_engine.h"
#include "world/world_state.h"

namespace kvr {

namespace {

// The league whose club table holds the key (the last match wins); 0 when none.
int leagueIndexOfKey(const World& w, const std::string& key) {
    int found = 0;
    for (size_t l = 1; l < w.leagues.size(); ++l)
        for (size_t c = 1; c < w.leagues[l].clubs.size(); ++c)
            if (sameText(w.leagues[l].clubs[c].key.str(), key)) found = static_cast<int>(l);
    return found;
}

bool isNationalTeamId(const World& w, int32_t id) {
    return id >= w.clubTeamCount && id >= 0 && id < static_cast<int32_t>(w.teamKeys.size()) &&
           w.countryCodeMap.contains(w.teamKeys[id].str());
}

}  // namespace

void loadMatchSettings(MatchEngine& engine, World& w) {
    MatchSettings& s = engine.settings;
    s = MatchSettings{};
    if (w.dayIndex >= 0 && w.dayIndex < static_cast<int32_t>(w.calendar.size())) {
        const TCalendarDay& day = w.calendar[w.dayIndex];
        s.dayCode = day.code.str();
        s.cupIndex = day.cupIndex;
        s.tournamentDay = day.code.length() > 1 && day.cupIndex < 0;
    }
    if (w.userTeamSlot >= 1 && w.userTeamSlot <= 25) s.userTeamId = w.leagueTeams[w.userTeamSlot].id;
    for (int side = 1; side <= 2; ++side) {
        s.inClubTable[side] = leagueIndexOfKey(w, engine.matchTeams[side].key.str()) > 0;
        s.nationalTeam[side] = isNationalTeamId(w, engine.currentMatch.teams[side].teamId);
    }
    s.nationalLeagueActive = w.nationalLeagueActive;
    s.developerMode = w.developerMode;
    s.userCannotScore = w.userCannotScore;
    s.opponentCannotScore = w.opponentCannotScore;
    engine.quickMatches = w.quickMatches;
    engine.matchCommentary = w.matchCommentary;
    if (w.seasonIndex >= 0 && w.seasonIndex < static_cast<int32_t>(w.seasons.size()))
        s.userSeason = &w.seasons[w.seasonIndex];
}

}  // namespace kvr
