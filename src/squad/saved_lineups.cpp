/*
 * Stores a squad's first sixteen slots and tactics by player name and later rebuilds the squad
 * order from them. A click on an inactive slot copies the team in; on an active one it asks about
 * unsaved changes, matches names to squad slots, refuses or asks when players are missing, and
 * then rearranges the team. The match holds slot numbers of the squad it was made from, so that
 * squad must not be reordered before the match is applied. Taker names come back separately, and a
 * load leaves the team's own taker slot numbers as they were.
 */
#include "squad/saved_lineups.h"

#include <fmt/printf.h>

#include "competitions/cup.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/ui_port.h"

namespace kvr {

namespace {

constexpr const char* kTitle = "Uložené sestavy";
// Looked up as a substring of the once markers and appended after the hint was shown, so changing
// the text brings the hint back.
constexpr const char* kHintMarker = "_slotsave_";

std::string letterOf(int lineupSlot) {
    return std::string(1, char('A' + lineupSlot));
}

// A role is kept by name because squad slots can change between saving and loading; a slot number
// outside the squad stands for no taker and gives an empty name.
std::string takerName(const Ttym& team, int slot) {
    return slot >= 1 && slot <= kSquadSize ? team.players[size_t(slot)].name.str() : std::string();
}

// One name is shown in its display form, several as joined surnames, in step with the singular and
// plural wording of the questions.
std::string namesText(const std::vector<std::string>& names) {
    if (names.size() == 1) return playerDisplayName(names.front());
    std::vector<std::string> surnames;
    for (const std::string& n : names) surnames.push_back(playerSurname(n));
    return joinNames(surnames);
}

}  // namespace

void saveLineup(World& w, int lineupSlot, const Ttym& team) {
    if (lineupSlot < 0 || lineupSlot > 2) return;
    SavedLineup& s = w.savedLineups[size_t(lineupSlot)];
    // Resets the whole slot first, so nothing from an earlier save or a deleted line-up survives.
    s = SavedLineup{};
    s.active = true;
    s.captain = team.captain.str();
    s.cornerTaker = takerName(team, team.cornerTaker);
    s.freeKickTaker = takerName(team, team.freeKickTaker);
    s.penaltyTaker = takerName(team, team.penaltyTaker);
    s.style = team.style.str();
    // Clamped before the cast to unsigned: -1 becomes 0, where the bare cast would give 255.
    s.aggression = uint8_t(std::clamp<int>(team.aggression, 0, 100));
    for (int k = 1; k <= 16; ++k) {
        s.entries[size_t(k)].position = team.players[size_t(k)].position.str();
        s.entries[size_t(k)].playerName = team.players[size_t(k)].name.str();
    }
}

void deleteLineup(World& w, int lineupSlot) {
    // Only the flag goes; the old names stay stored until the next save resets the slot.
    if (lineupSlot >= 0 && lineupSlot <= 2) w.savedLineups[size_t(lineupSlot)].active = false;
}

LineupMatch matchSavedLineup(const SavedLineup& saved, const Ttym& team) {
    LineupMatch m;
    for (int k = 1; k <= 16; ++k) {
        const SavedLineupEntry& e = saved.entries[size_t(k)];
        if (e.playerName.empty()) continue;
        // Each name to a slot not yet taken: two players of one name stay two players.
        int found = 0;
        for (int s = 1; s <= kSquadSize && !found; ++s)
            if (!m.used[size_t(s)] && team.players[size_t(s)].name == e.playerName) found = s;
        if (found) {
            m.slotOf[size_t(k)] = found;
            m.used[size_t(found)] = true;
        } else {
            m.missing.push_back(e.playerName.str());
            ++m.missingCount[size_t(positionIndex(e.position.str()))];
        }
    }
    if (!m.missing.empty()) {
        // Each unused player of the squad cancels one missing player of his position. Two missing
        // with one spare leaves 2 - 1 = 1, so the load is impossible; with three spares the count
        // falls to -1, which counts as covered.
        for (int s = 1; s <= kSquadSize; ++s)
            if (!m.used[size_t(s)] && !isFreeSlot(team.players[size_t(s)]))
                --m.missingCount[size_t(playerPositionIndex(team.players[size_t(s)]))];
        for (int c : m.missingCount)
            if (c > 0) m.possible = false;
    }
    return m;
}

void applySavedLineup(const SavedLineup& saved, const LineupMatch& match, Ttym& team, TakerNames& takers) {
    team.captain = saved.captain.str();
    team.style = saved.style.str();
    team.aggression = int8_t(std::min<int>(saved.aggression, 100));
    takers.corner = saved.cornerTaker.str();
    takers.freeKick = saved.freeKickTaker.str();
    takers.penalty = saved.penaltyTaker.str();

    std::array<bool, 31> used = match.used;
    // The new order is built apart: the team's players stay the source until the last loop, and
    // writing into them earlier would overwrite players not yet moved.
    std::array<Thrac, kSquadSize + 1> next{};
    for (int k = 1; k <= 16; ++k)
        if (match.slotOf[size_t(k)]) next[size_t(k)] = team.players[size_t(match.slotOf[size_t(k)])];
    for (int k = 1; k <= 16; ++k) {
        const SavedLineupEntry& e = saved.entries[size_t(k)];
        if (match.slotOf[size_t(k)] || e.playerName.empty()) continue;
        for (int s = 1; s <= kSquadSize; ++s) {
            const Thrac& p = team.players[size_t(s)];
            if (!used[size_t(s)] && !isFreeSlot(p) && p.position == e.position) {
                next[size_t(k)] = p;
                used[size_t(s)] = true;
                break;
            }
        }
    }
    // The rest by position, each group in squad order; empty records after every player.
    int at = 17;
    for (int group = 0; group <= 4; ++group)
        for (int s = 1; s <= kSquadSize; ++s) {
            const Thrac& p = team.players[size_t(s)];
            if (used[size_t(s)]) continue;
            // Group 4 holds the empty records, so they are placed after the four player positions.
            const int g = isFreeSlot(p) ? 4 : playerPositionIndex(p);
            if (g != group) continue;
            used[size_t(s)] = true;
            // A load never drops a player: a gap left among 1..16 is filled first.
            int target = 0;
            for (int k = 1; k <= 16 && !target && !isFreeSlot(p); ++k)
                if (isFreeSlot(next[size_t(k)]) && saved.entries[size_t(k)].playerName.empty()) target = k;
            // With entry 12 saved empty, the first leftover player goes to 12 and the next to 17.
            // Empty records skip the gap search and only count on from 17.
            if (!target) target = at++;
            // Fifteen leftover empty records would count up to 31; the one past the squad size is
            // not written.
            if (target <= kSquadSize) next[size_t(target)] = p;
        }
    for (int s = 1; s <= kSquadSize; ++s) team.players[size_t(s)] = next[size_t(s)];
}

LineupSlotOutcome clickLineupSlot(World& w, int lineupSlot, Ttym& team, TakerNames& takers,
                                  bool unsavedChanges) {
    if (lineupSlot < 0 || lineupSlot > 2) return LineupSlotOutcome::nothing;
    const std::string letter = letterOf(lineupSlot);
    const SavedLineup& saved = w.savedLineups[size_t(lineupSlot)];
    if (!saved.active) {
        if (w.onceMarkers.find(kHintMarker) == std::string::npos) {
            showMessageBox("Nápověda",
                           fmt::sprintf("Tímto momentální sestavu a taktiku uložíte do pozice %s. Pokud ji "
                                        "budete chtít znovu vyvolat, stačí kliknout na disketu %s. Křížkem "
                                        "vedle diskety pozici vymažete.",
                                        letter, letter),
                           "OK");
            w.onceMarkers += kHintMarker;
        }
        saveLineup(w, lineupSlot, team);
        return LineupSlotOutcome::saved;
    }
    // Asked before the match, and only when there are changes to lose; an answer other than "Ano"
    // leaves the team untouched.
    if (unsavedChanges &&
        showMessageBox(kTitle,
                       fmt::sprintf("V sestavě či taktice jsou neuložené změny. Chcete načíst pozici %s a "
                                    "přepsat tím současný stav soupisky?",
                                    letter),
                       "Ano", "Ne") != "Ano")
        return LineupSlotOutcome::nothing;
    const LineupMatch match = matchSavedLineup(saved, team);
    const bool one = match.missing.size() == 1;
    if (!match.possible) {
        showMessageBox(kTitle,
                       fmt::sprintf(one ? "%s již není v týmu. Kvůli absenci náhradníka na daném postu není "
                                          "možné uloženou sestavu načíst."
                                        : "%s již nejsou v týmu. Kvůli absenci náhradníků na daných postech "
                                          "není možné uloženou sestavu načíst.",
                                    namesText(match.missing)),
                       "OK");
        return LineupSlotOutcome::nothing;
    }
    if (!match.missing.empty() &&
        showMessageBox(kTitle,
                       fmt::sprintf(one ? "%s již není v týmu. Chcete přesto uloženou sestavu načíst a "
                                          "automaticky jej nahradit jiným hráčem na daném postu?"
                                        : "%s již nejsou v týmu. Chcete přesto uloženou sestavu načíst a "
                                          "automaticky je nahradit jinými hráči na daných postech?",
                                    namesText(match.missing)),
                       "Ano", "Ne") != "Ano")
        return LineupSlotOutcome::nothing;
    applySavedLineup(saved, match, team, takers);
    return LineupSlotOutcome::loaded;
}

// Takes a slot in range whether active or not, and skips the first-use hint.
bool overwriteLineupSlot(World& w, int lineupSlot, const Ttym& team) {
    if (lineupSlot < 0 || lineupSlot > 2) return false;
    if (showMessageBox(kTitle,
                       fmt::sprintf("Chcete současný stav sestavy a taktiky uložit do pozice %s a tím ji "
                                    "přepsat?",
                                    letterOf(lineupSlot)),
                       "Ano", "Ne") != "Ano")
        return false;
    saveLineup(w, lineupSlot, team);
    return true;
}

bool deleteLineupSlot(World& w, int lineupSlot) {
    if (lineupSlot < 0 || lineupSlot > 2) return false;
    if (showMessageBox(kTitle,
                       fmt::sprintf("Chcete vymazat sestavu uloženou v pozici %s?", letterOf(lineupSlot)),
                       "Ano", "Ne") != "Ano")
        return false;
    deleteLineup(w, lineupSlot);
    return true;
}

}  // namespace kvr
