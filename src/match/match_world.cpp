// The engine's view of the world state: what the day's match routine hands it before set-up.
#include <algorithm>

#include "core/strings.h"
#include "match/match_engine.h"
#include "world/world_state.h"

namespace kvr {

namespace {

// Case-insensitive equality of two keys. Keys are nearly always ASCII, and the full comparison
// lowercases both texts: it is taken only where a byte outside ASCII is met (a non-ASCII letter
// may lowercase to an ASCII one), so the answer is the same.
bool sameKey(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 0x80 || y >= 0x80) return sameText(a, b);
        if (x != y && (x | 0x20) != (y | 0x20)) return false;
        if (x != y && ((x | 0x20) < 'a' || (x | 0x20) > 'z')) return false;
    }
    if (a.size() == b.size()) return true;
    const std::string_view rest = a.size() > b.size() ? a.substr(n) : b.substr(n);
    for (const char c : rest)
        if (static_cast<unsigned char>(c) >= 0x80) return sameText(a, b);
    return false;
}

// The league whose club table holds the key (the last match wins); 0 when none. Called for both
// sides of every match of the day, so it searches from the end and stops at the first match.
int leagueIndexOfKey(const World& w, const std::string& key) {
    for (size_t l = w.leagues.size(); l-- > 1;)
        for (size_t c = w.leagues[l].clubs.size(); c-- > 1;)
            if (sameKey(w.leagues[l].clubs[c].key.str(), key)) return static_cast<int>(l);
    return 0;
}

// Whether any league's club table holds the key. The key-to-league index, kept with the tables,
// names a club's league at once; that table is still searched, and a key it does not lead to (a
// national or regional team, a world put together without the index) is looked for in them all.
bool inAnyClubTable(const World& w, const std::string& key) {
    const auto hint = w.teamLeagueIndex.find(toLower(key));
    if (hint != w.teamLeagueIndex.end() && hint->second >= 1 && size_t(hint->second) < w.leagues.size()) {
        const std::vector<TLeagueClub>& clubs = w.leagues[size_t(hint->second)].clubs;
        for (size_t c = clubs.size(); c-- > 1;)
            if (sameKey(clubs[c].key.str(), key)) return true;
    }
    return leagueIndexOfKey(w, key) > 0;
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
        s.inClubTable[side] = inAnyClubTable(w, engine.matchTeams[side].key.str());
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
