#pragma once
// The three saved line-ups of the team screen (slots A, B, C): what a slot keeps, how it is matched
// against today's squad and put back, and the questions around saving, loading, overwriting and
// deleting, asked through the port.
#include <array>
#include <string>
#include <vector>

#include "world/squad_rules.h"
#include "world/world_state.h"

namespace kvr {

// Writes the team's captain, takers (by name), style, aggression and slots 1..16 into slot 0..2.
void saveLineup(World& w, int lineupSlot, const Ttym& team);
void deleteLineup(World& w, int lineupSlot);

// A saved line-up matched against a squad: each saved name goes to a squad slot not yet taken.
struct LineupMatch {
    std::array<int, 17> slotOf{};       // entry k -> squad slot, 0 when missing or empty
    std::array<bool, 31> used{};        // squad slots taken by the entries
    std::vector<std::string> missing;   // stored names no longer in the squad
    std::array<int, 4> missingCount{};  // per position index, less the free players of it
    bool possible = true;
};
LineupMatch matchSavedLineup(const SavedLineup& saved, const Ttym& team);

// Puts the saved line-up on the team: roles and tactics from the slot, then the new 30 slots (the
// saved sixteen, stand-ins of their positions for the missing, the rest by position, empty records
// last). The caller resolves the roles afterwards.
void applySavedLineup(const SavedLineup& saved, const LineupMatch& match, Ttym& team, TakerNames& takers);

// What a click on a slot picture did.
enum class LineupSlotOutcome { nothing, saved, loaded };
// An inactive slot saves (with the one-time hint), an active one loads after its questions.
LineupSlotOutcome clickLineupSlot(World& w, int lineupSlot, Ttym& team, TakerNames& takers,
                                  bool unsavedChanges);
// The overwrite and delete pictures, each after its question; true when done.
bool overwriteLineupSlot(World& w, int lineupSlot, const Ttym& team);
bool deleteLineupSlot(World& w, int lineupSlot);

}  // namespace kvr
