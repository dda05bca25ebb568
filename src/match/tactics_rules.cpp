/*
 * Checks and carries out the user's changes to his team inside a session owned by the caller. The
 * constructor finds his side and keeps a copy of the squad and the substitution count, which undo
 * later restores. Each action tests its preconditions, edits the session in place and then
 * resolves the role numbers again, because a swap can move a role's holder to another slot. When
 * the user plays neither side, the changing methods do nothing and confirm lets the screen close.
 */
#include "match/tactics_rules.h"

#include <algorithm>

namespace kvr {

namespace {

constexpr int kOnName = 1, kOffName = 2;

bool onPitch(const Thrac& p) {
    return !p.name.empty() && !p.sentOffInMatch && p.injury <= 0;
}

}  // namespace

std::array<bool, 12> substituteBlockedTargets(const Ttym& team, const Thrac& substitute) {
    int available[4] = {0, 0, 0, 0};  // by line; goalkeepers and other letters are not counted
    for (int s = 1; s <= kLastStarterSlot; ++s) {
        const Thrac& p = team.players[s];
        const int line = squadLine(p);
        if (line > 0 && onPitch(p)) ++available[line];
    }
    const int subLine = squadLine(substitute);
    std::array<bool, 12> blocked{};
    for (int s = 1; s <= kLastStarterSlot; ++s) {
        const Thrac& p = team.players[s];
        if (p.name.empty() || p.sentOffInMatch) {
            blocked[s] = true;
            continue;
        }
        // An exchange within one position leaves the line sizes as they are, so the limits below
        // need not be asked.
        if (p.position == substitute.position) continue;
        const int line = squadLine(p);
        // An injured starter is not counted, so replacing him takes nobody from his line.
        const int left = line > 0 ? available[line] - (onPitch(p) ? 1 : 0) : 0;
        // With three available defenders, taking off a fit one for a midfielder leaves 2 and is
        // blocked; with four it leaves 3 and passes if fewer than five midfielders are available.
        blocked[s] = line == 0 || (line == 1 && left < 3) || (line == 2 && left < 3) ||
                     (line == 3 && left < 1) || subLine == 0 || (subLine == 1 && available[1] >= 5) ||
                     (subLine == 2 && available[2] >= 5) || (subLine == 3 && available[3] >= 4);
    }
    return blocked;
}

std::string tacticsContinueCaption(TacticsContinue state) {
    switch (state) {
        case TacticsContinue::confirm:
            return "Potvrdit";
        case TacticsContinue::back:
            return "Zpět";
        default:
            return "Pokračovat";
    }
}

int styleItemOf(std::string_view style) {
    if (style == "p") return 1;
    if (style == "l") return 2;
    if (style == "b") return 3;
    return 0;
}

// An item outside 0..3 falls back to "n", just as styleItemOf turns an unknown letter into item 0.
std::string styleOfItem(int item) {
    static const char* const kStyles[] = {"n", "p", "l", "b"};
    return kStyles[item >= 0 && item <= 3 ? item : 0];
}

TacticsRules::TacticsRules(TacticsSession& session, int32_t userTeamId) : session_(session) {
    // Rows 1..5 exist: no more substitutions than that, whatever the engine says.
    max_ = std::clamp(session.maxSubstitutions, 0, 5);
    // A negative id must match no side, even if a team in the session carries the same negative
    // id.
    if (userTeamId >= 0 && session.teams[1].id == userTeamId)
        side_ = 1;
    else if (userTeamId >= 0 && session.teams[2].id == userTeamId)
        side_ = 2;
    if (!canEdit()) return;
    countAtOpen_ = session.substitutionCount[size_t(side_)];
    const Ttym& t = userTeam();
    // Taken before anything on this visit can change the squad, so that undo has the line-up as it
    // was at opening.
    std::copy(t.players.begin(), t.players.begin() + kLastSubstituteSlot + 1, backup_.begin());
    names_ = takerNamesOf(t);
    refreshRoles();
}

// Searches by name, since swaps move players between slots. It reads all rows up to max_, not just
// up to the current count, so unused rows must hold no names; undo clears them for that reason.
bool TacticsRules::hasBeenSubstituted(int slot) const {
    if (!canEdit() || max_ <= 0 || slot < 1 || slot > kSquadSize) return false;
    const std::string& name = session_.teams[size_t(side_)].players[size_t(slot)].name.str();
    if (name.empty()) return false;
    const auto& rows = session_.substitutionRows[size_t(side_)];
    for (int r = 1; r <= max_; ++r)
        if (rows[size_t(r)][kOnName].str() == name || rows[size_t(r)][kOffName].str() == name) return true;
    return false;
}

bool TacticsRules::benchShown(int side, int k) const {
    if (side < 1 || side > 2 || k < 0 || k > 4) return false;
    const Thrac& p = team(side).players[size_t(kFirstSubstituteSlot + k)];
    if (p.name.empty() || substitutionsUsedUp(side) || p.playedToday != 0) return false;
    // The rows searched by hasBeenSubstituted are those of the user's side, so the other side
    // relies on playedToday alone.
    return side != side_ || !hasBeenSubstituted(kFirstSubstituteSlot + k);
}

bool TacticsRules::substitutionsUsedUp(int side) const {
    return side >= 1 && side <= 2 && substitutionCount(side) >= max_;
}

std::array<bool, 12> TacticsRules::blockedTargets(int benchSlot) const {
    std::array<bool, 12> none{};
    if (!canEdit() || benchSlot < kFirstSubstituteSlot || benchSlot > kLastSubstituteSlot) return none;
    const Ttym& t = team(side_);
    return substituteBlockedTargets(t, t.players[size_t(benchSlot)]);
}

bool TacticsRules::canBringOn(int benchSlot, int target) const {
    if (!canEdit() || benchSlot < kFirstSubstituteSlot || benchSlot > kLastSubstituteSlot) return false;
    if (target < 1 || target > kLastStarterSlot) return false;
    const Thrac& sub = team(side_).players[size_t(benchSlot)];
    if (sub.name.empty() || hasBeenSubstituted(benchSlot)) return false;
    // Before kick-off neither the limit nor playedToday matters, but the line limits of
    // blockedTargets hold at any minute.
    if (minute() > 0 && (sub.playedToday != 0 || substitutionsUsedUp(side_))) return false;
    return !blockedTargets(benchSlot)[size_t(target)];
}

bool TacticsRules::bringOn(int benchSlot, int target) {
    if (!canBringOn(benchSlot, target)) return false;
    Ttym& t = userTeam();
    if (minute() > 0) {
        // Rows count from 1, so a count of 2 becomes 3 and fills row 3. canBringOn has made sure
        // the count was below max_, which keeps n within rows 1..5.
        const int8_t n = ++session_.substitutionCount[size_t(side_)];
        auto& row = session_.substitutionRows[size_t(side_)][size_t(n)];
        // The names have to be read before the swap; afterwards each slot holds the other player.
        row[kOnName] = t.players[size_t(benchSlot)].name.str();
        row[kOffName] = t.players[size_t(target)].name.str();
        continue_ = TacticsContinue::confirm;
    }
    swapSquadSlots(t, target, benchSlot);
    refreshRoles();
    return true;
}

bool TacticsRules::canSwapStarters(int a, int b) const {
    if (!canEdit() || a == b || a < 1 || b < 1 || a > kLastStarterSlot || b > kLastStarterSlot) return false;
    const Thrac& pa = team(side_).players[size_t(a)];
    const Thrac& pb = team(side_).players[size_t(b)];
    // Equal positions keep the size of every line unchanged, so no line limits are checked here.
    return onPitch(pa) && onPitch(pb) && pa.position == pb.position;
}

bool TacticsRules::swapStarters(int a, int b) {
    if (!canSwapStarters(a, b)) return false;
    swapSquadSlots(userTeam(), a, b);
    refreshRoles();
    return true;
}

void TacticsRules::undo() {
    if (!canEdit()) return;
    auto& rows = session_.substitutionRows[size_t(side_)];
    // Runs before the count is reset, because the count is the upper bound. Opened at 1 and now at
    // 3, it clears rows 2 and 3 and keeps row 1.
    for (int r = countAtOpen_ + 1; r <= session_.substitutionCount[size_t(side_)] && r <= 5; ++r) {
        rows[size_t(r)][kOnName].clear();
        rows[size_t(r)][kOffName].clear();
    }
    Ttym& t = userTeam();
    // Puts back whole player records, so exchanges of starters made on this visit are reversed
    // too. Slot 0 is left alone.
    std::copy(backup_.begin() + 1, backup_.end(), t.players.begin() + 1);
    session_.substitutionCount[size_t(side_)] = countAtOpen_;
    continue_ = TacticsContinue::back;
    refreshRoles();
}

const RoleNumbers& TacticsRules::refreshRoles() {
    if (canEdit()) numbers_ = resolveRoles(userTeam(), names_, true);
    return numbers_;
}

std::array<bool, 12> TacticsRules::blockedRoleTargets(TeamRole role) const {
    std::array<bool, 12> blocked{};
    for (int s = 1; s <= kLastStarterSlot; ++s)
        blocked[size_t(s)] = !canEdit() || !canTakeRole(team(side_), role, s, true);
    return blocked;
}

bool TacticsRules::dropRole(TeamRole role, int slot) {
    // A refused assignment returns before the refresh, leaving numbers_ as it was.
    if (!canEdit() || !assignRole(userTeam(), names_, role, slot, true)) return false;
    refreshRoles();
    return true;
}

void TacticsRules::fillMissingRoles() {
    if (!canEdit()) return;
    // The kvr:: prefix is needed: inside the class the plain name finds this member, which takes
    // no arguments.
    kvr::fillMissingRoles(userTeam(), names_, numbers_);
    refreshRoles();
}

void TacticsRules::takeBack(const TacticsSession& changed, bool substituted) {
    if (!canEdit()) return;
    // session_ is a reference, so this overwrites the caller's session. backup_ and countAtOpen_
    // stay, and undo still goes back to the state at opening.
    session_ = changed;
    if (substituted) continue_ = TacticsContinue::confirm;
    refreshRoles();
}

bool TacticsRules::confirm() {
    if (!canEdit()) return true;
    const bool ok = checkRolesBeforeLeaving(userTeam(), true);
    refreshRoles();
    return ok;
}

void TacticsRules::close(int styleItem, int attackItem) {
    if (!canEdit()) return;
    Ttym& t = userTeam();
    // The bar's items are steps of ten: item 7 gives 70, and the clamp keeps the result within
    // 0..100, which fits an int8_t.
    t.aggression = static_cast<int8_t>(10 * std::clamp(attackItem, 0, 10));
    t.style = styleOfItem(styleItem);
    // bringOn does not set this mark; until closing, a substitute who came on is recognised by his
    // name in the substitution rows.
    if (minute() > 0)
        for (int s = 1; s <= kLastStarterSlot; ++s) t.players[size_t(s)].playedToday = 1;
}

}  // namespace kvr
