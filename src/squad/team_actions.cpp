/*
 * Changes the team passed in, while names, markers and national pools live in the world. A youth
 * call-up checks for a free slot, builds the player from the team's average and random draws,
 * places him and then numbers the squad. A nomination runs in two steps: beginNomination writes
 * the squad to the pools, and after the nomination screen rebuildNationalTeam fetches the team
 * again by the user's key.
 */
#include "squad/team_actions.h"

#include <fmt/printf.h>

#include <algorithm>

#include "competitions/registry.h"
#include "core/random.h"
#include "core/strings.h"
#include "season/competition_day.h"
#include "squad/team_screen_rules.h"
#include "world/formatting.h"
#include "world/league.h"
#include "world/lineup.h"
#include "world/lookups.h"
#include "world/national_pools.h"
#include "world/strength.h"
#include "world/team_store.h"
#include "world/ui_port.h"

namespace kvr {

namespace {

constexpr const char* kHomeTownKey = "hradek";
constexpr const char* kHomeTownName = "Vojtěch ,Hradecký*";
constexpr const char* kHomeTownMarker = "_hradek_";

// Searches the league slots and the stored teams; a store entry may be null and is then skipped.
bool nameTaken(const World& w, const std::string& name) {
    for (const Ttym& t : w.leagueTeams)
        for (int s = 1; s <= kSquadSize; ++s)
            if (t.players[size_t(s)].name.str() == name) return true;
    for (const auto& [key, stored] : w.teamStore)
        for (int s = 1; s <= kSquadSize; ++s)
            if (stored && stored->team().players[size_t(s)].name.str() == name) return true;
    return false;
}

int32_t youthSkill(int32_t average) {
    return average - 9 + rng().next(5);
}

}  // namespace

// The current round counts as still to play: round 28 of 30 gives 3, round 10 gives 21 and is cut
// to 5, and a round past the last gives 0 and is raised to 1.
int32_t youthMatchesOffered(const World& w) {
    const int32_t left = leagueRoundCount(w.currentLeague) - currentLeagueRound(w) + 1;
    return std::min(5, std::max(1, left));
}

std::optional<std::string> youthCallUpRefusal(const Ttym& team) {
    // A squad with a gap still has room: the youth takes the gap.
    if (firstFreeSlot(team) == 0) return std::string("Nemáte volné místo na dalšího hráče.");
    return std::nullopt;
}

int32_t callUpYouth(World& w, Ttym& team, const std::string& position, int32_t matches) {
    if (const auto refusal = youthCallUpRefusal(team)) {
        showMessageBox("Dorost", *refusal, "OK");
        return 0;
    }
    const int32_t slot = firstFreeSlot(team);
    // Unlike a full squad, a match count below 1 or an unknown position is refused without a box.
    if (slot <= 0 || matches <= 0 || positionLetter(position).empty()) return 0;
    Thrac p;
    // One fixed player replaces the generated one, for this team key and position only, and only
    // while his marker is unset and nobody bears his name.
    const bool special = team.key == kHomeTownKey && position == "U" &&
                         w.onceMarkers.find(kHomeTownMarker) == std::string::npos &&
                         !nameTaken(w, kHomeTownName);
    if (special) {
        p.name = kHomeTownName;
        // The marker stays in the world after the player has left every squad, so he cannot come a
        // second time.
        w.onceMarkers += kHomeTownMarker;
    } else {
        p.name = uniqueGeneratedPlayerName(w, w.currentLeague.country.str());
    }
    p.position = position;
    // The value holds the matches agreed; the check above already rules out less than 1, so only
    // the limit of 48 can bite.
    p.value = std::clamp(matches, 1, 48);
    p.age = int8_t(17 + rng().next(2));
    p.nation = shownCountry(team);
    p.condition = 100.0;
    // The average is taken before the youth joins, so he does not influence his own skills.
    const int32_t average = teamAverageRounded(team);
    int32_t fs = youthSkill(average);
    int32_t ts = youthSkill(average);
    // With an average of 10 the first draw starts from 1; any result of 5 or less is replaced by a
    // new draw from 5 up. The cut at 50 also keeps both numbers within int8_t.
    if (fs <= 5) fs = 5 + rng().next(2);
    if (ts <= 5) ts = 5 + rng().next(2);
    p.fs = int8_t(std::min(fs, 50));
    p.ts = int8_t(std::min(ts, 50));
    p.form = int8_t(7 + rng().next(7));
    p.career.push_back(TCareerRow{team.shortName.str(), p.fs, p.ts, 0, 0, 0});
    team.players[size_t(slot)] = p;
    showMessageBox("Dorost", fmt::sprintf("K týmu se připojil %s.", playerDisplayName(p.name.str())), "OK");
    assignShirtNumbers(team);
    return slot;
}

bool nominationOpen(const World& w, const TeamScreenRequest& request) {
    return !request.noNomination && isUserNominationDay(w);
}

bool beginNomination(World& w, const Ttym& team, const TeamScreenRequest& request) {
    if (!nominationOpen(w, request)) {
        showMessageBox("Nominace",
                       "Nominaci je možno měnit pouze před prvním ze série reprezentačních zápasů.", "OK");
        return false;
    }
    const int32_t c = countryIndex(w.currentLeague.country.str());
    // An unknown country ends the nomination without a box and leaves the pools untouched.
    if (c < 0) return false;
    writeSquadToPools(w, c, team);
    return true;
}

void rebuildNationalTeam(World& w, Ttym& team) {
    // Captain, takers, style and aggression must be copied out first, since the assignment below
    // overwrites the whole team.
    const Text<40> captain = team.captain;
    const int32_t takers = packNationalTakers(team);
    const Text<1> style = team.style;
    const int8_t aggression = team.aggression;
    Ttym rebuilt;
    findTeam(userTeamKey(w), rebuilt);
    team = rebuilt;
    team.captain = captain;
    unpackNationalTakers(takers, team);
    team.style = style;
    team.aggression = aggression;
}

}  // namespace kvr
