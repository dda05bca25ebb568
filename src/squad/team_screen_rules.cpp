/*
 * Decides how a team is shown, what must be in order before its screen closes, and where the
 * edited copy goes afterwards. Most decisions start from the user's slot: 0 is no team yet, 1 to
 * 24 a club, 25 the national team. openTeamScreen ties it together: it copies the team out, lets
 * the screen work on the copy and stores it back. The other functions take the world or the team
 * as arguments, so no state is kept here between calls.
 */
#include "squad/team_screen_rules.h"

#include <fmt/printf.h>

#include "core/error.h"
#include "core/strings.h"
#include "world/formatting.h"
#include "world/league_seeding.h"
#include "world/lookups.h"
#include "world/national_pools.h"
#include "world/squad_rules.h"
#include "world/squad_tactics.h"
#include "world/team_store.h"
#include "world/ui_port.h"
#include "world/world_state.h"

namespace kvr {

namespace {

// This is also the exclusive upper bound wherever only the club slots 1 to 24 are meant.
constexpr int kNationalSlot = 25;

bool coachesNationalTeam(const World& w) {
    return w.userTeamSlot == kNationalSlot;
}

const std::string& nationalKey(const World& w) {
    return w.currentLeague.country.str();
}

// The active slot 1..24 holding the key (the last one wins); 0 when none.
int activeSlot(const World& w, std::string_view key) {
    int found = 0;
    // An empty key finds nothing, even if a slot's own key is empty.
    for (int s = 1; s < kNationalSlot; ++s)
        if (!key.empty() && w.leagueTeams[size_t(s)].key == key) found = s;
    return found;
}

}  // namespace

const Ttym* userTeam(const World& w) {
    if (w.userTeamSlot < 1 || w.userTeamSlot > kNationalSlot) return nullptr;
    return &w.leagueTeams[size_t(w.userTeamSlot)];
}

// A national coach gets the country's code rather than the key in slot 25, and without a team the
// key is empty.
std::string userTeamKey(const World& w) {
    if (coachesNationalTeam(w)) return nationalKey(w);
    const Ttym* user = userTeam(w);
    return user ? user->key.str() : std::string();
}

// The order of the tests decides. A job offer wins over every view but the new career, and the
// coached nation must come before the level test, or a national team of level 0 would show as a
// team without a league.
int teamViewMode(const World& w, const Ttym& team, const TeamScreenRequest& request) {
    if (w.userTeamSlot == 0) return viewNewCareer;
    if (request.offerMode) return viewOffer;
    if (coachesNationalTeam(w) && toLower(team.key.str()) == toLower(nationalKey(w)))
        return viewCoachedNation;
    if (team.level == 0) return viewNoLeague;
    const Ttym* user = userTeam(w);
    if (user && user->key == team.key) return viewOwnClub;
    // Only ids below clubTeamCount are clubs. The league index is keyed by the lower-case team key
    // and checked against the league list before use; a failed lookup falls through to the
    // other-club view.
    if (team.id < w.clubTeamCount) {
        const auto it = w.teamLeagueIndex.find(toLower(team.key.str()));
        if (it != w.teamLeagueIndex.end() && it->second >= 0 && size_t(it->second) < w.leagues.size() &&
            w.leagues[size_t(it->second)].code == w.currentLeague.code)
            return viewLeagueClub;
    }
    return viewOtherClub;
}

bool showsCountryLook(const World& w, const Ttym& team, int mode) {
    return mode == viewCoachedNation || mode == viewNoLeague ||
           (mode == viewOffer && team.id >= w.clubTeamCount);
}

// Fills in the passed team only. The user's own club and the nation he coaches keep an empty
// captain, so a choice he has not made stays visible.
void captainForDisplay(const World& w, Ttym& team) {
    if (!team.captain.empty()) return;
    const Ttym* user = userTeam(w);
    if (user && user->key == team.key) return;
    if (coachesNationalTeam(w) && team.key.str() == nationalKey(w)) return;
    const int slot = pickCaptainSlot(team);
    team.captain = slot > 0 ? team.players[size_t(slot)].name.str() : std::string();
}

bool teamScreenMayClose(Ttym& team, int mode, bool preMatch) {
    if (isTacticsMode(mode) && hasDuplicateNumbers(team)) {
        showMessageBox("Duplikátní čísla",
                       "Někteří hráči mají shodné číslo dresu. Před opuštěním sestavy je musí mít každý hráč "
                       "unikátní číslo.",
                       "OK");
        return false;
    }
    if (!preMatch) return true;
    bool ok = true;
    for (int s = 1; s <= kLastSubstituteSlot; ++s) {
        const Thrac& p = team.players[size_t(s)];
        // Empty slots and players with neither a ban nor an injury pass; the value below only
        // picks the wording.
        if (p.name.empty() || (p.unavailable <= 0 && p.injury <= 0)) continue;
        // Loan is tested first, so an injured player with a negative value is reported as on loan;
        // one both banned and injured is reported as injured.
        const char* text = p.value < 0     ? "%s je na hostování v jiném týmu."
                           : p.injury <= 0 ? "%s je v karetním trestu a nemůže nastoupit do utkání."
                                           : "%s je zraněn a nemůže nastoupit do utkání.";
        // Say where he stands, so the user knows whether to look in the eleven or on the bench.
        const char* place =
            s <= kLastStarterSlot ? " Je v základní sestavě." : " Je na lavičce mezi náhradníky.";
        showMessageBox("Sestava na zápas", fmt::sprintf(text, playerDisplayName(p.name.str())) + place, "OK");
        ok = false;
    }
    // The role check stands on the left of && so that its boxes appear even when a player has
    // already failed.
    return checkRolesBeforeLeaving(team, false) && ok;
}

bool confirmTeamChoice(const Ttym& team, int mode, bool interestMode) {
    const std::string name = team.name.str();
    std::string title = name, text;
    // A new career takes precedence over the interest question and is the only case where the
    // title is not the team's name.
    if (mode == viewNewCareer) {
        title = "Nová kariéra";
        text = fmt::sprintf("Chcete začít novou kariéru za tým %s?", name);
    } else if (interestMode) {
        text =
            "Své služby můžete nabídnout pouze jednomu klubu. Finální rozhodnutí učiníte až zvážíte i "
            "nabídky od ostatních týmů. Chcete nabídnout své služby tomuto klubu?";
    } else {
        text = "Opravdu chcete přijmout nabídku na trénování tohoto týmu?";
    }
    // Any answer other than "Ano" counts as a refusal.
    return showMessageBox(title, text, "Ano", "Ne") == "Ano";
}

void refreshSeasonSnapshot(World& w, const Ttym& shown) {
    // A national coach has no club to record, and a season index outside the list is ignored.
    if (w.userTeamSlot < 1 || w.userTeamSlot >= kNationalSlot) return;
    if (w.seasonIndex < 0 || size_t(w.seasonIndex) >= w.seasons.size()) return;
    const Ttym& club = w.leagueTeams[size_t(w.userTeamSlot)];
    // If the shown team is the user's club, that copy is recorded; otherwise the club is taken
    // from its slot.
    snapshotTeamForSeason(shown.id == club.id ? shown : club, w.seasons[size_t(w.seasonIndex)].team);
}

bool openTeamScreen(World& w, std::string_view teamKey, const TeamScreenRequest& request) {
    const int slot = activeSlot(w, teamKey);
    // The coached nation is considered only when no club slot holds the key.
    const bool coached = slot == 0 && coachesNationalTeam(w) && toLower(teamKey) == toLower(nationalKey(w));
    Ttym team;
    if (slot > 0) {
        team = w.leagueTeams[size_t(slot)];
    } else {
        findTeam(teamKey, team);
        if (coached) applyNationalSettings(w, team);
    }
    const bool chosen = showTeamScreen(team, request);
    // The copy is stored whether or not the user chose the team. For any other team it is dropped,
    // so changes made on the screen are lost.
    if (slot > 0)
        w.leagueTeams[size_t(slot)] = team;
    else if (coached)
        storeCoachedNationalTeam(w, team);
    return chosen;
}

}  // namespace kvr
