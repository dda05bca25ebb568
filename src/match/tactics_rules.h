#pragma once
// What the user may do on the tactics screen, before kick-off and during a live match, without the
// screen: exchanging starters, bringing on substitutes within the limit, taking back this visit's
// substitutions, choosing captain and set-piece takers, and the checks before he may go on. It
// works directly on the engine's copies in the session, which the engine takes back afterwards.
#include <array>
#include <cstdint>
#include <string>

#include "match/match_view.h"
#include "world/squad_rules.h"

namespace kvr {

// Starters 1..11 on whom a substitute may not be dropped during a match (entry 0 unused): a
// starter of the substitute's letter who is still on the pitch may always be replaced; any other
// only when his line keeps three defenders, three midfielders or one forward that can play, the
// substitute's line does not grow past five defenders, five midfielders or four forwards, and
// neither is a goalkeeper. Sent-off starters and empty slots are never targets.
std::array<bool, 12> substituteBlockedTargets(const Ttym& team, const Thrac& substitute);

// The caption of the continue button: "Pokračovat" at first, "Potvrdit" once a substitution is
// made, "Zpět" after the substitutions were taken back.
enum class TacticsContinue { proceed, confirm, back };
std::string tacticsContinueCaption(TacticsContinue state);

// Style letters by the items of the style bar ("n", "p", "l", "b") and back.
int styleItemOf(std::string_view style);
std::string styleOfItem(int item);

class TacticsRules {
  public:
    // userTeamId: the id of the team the user plays with (-1 for none).
    TacticsRules(TacticsSession& session, int32_t userTeamId);

    // 1 home, 2 away, 0 when the user's team plays neither side (everything is read-only).
    int userSide() const { return side_; }
    bool canEdit() const { return side_ != 0; }
    int minute() const { return session_.minute; }
    int maxSubstitutions() const { return max_; }
    const Ttym& team(int side) const { return session_.teams[size_t(side)]; }
    Ttym& userTeam() { return session_.teams[size_t(side_)]; }
    int substitutionCount(int side) const { return session_.substitutionCount[size_t(side)]; }

    // The player of a slot of the user's team has come on or gone off in this match.
    bool hasBeenSubstituted(int slot) const;
    // Substitute k (slot 12 + k) of a side is shown on the bench.
    bool benchShown(int side, int k) const;
    // The side has used all its substitutions ("Všechna střídání byla již využita").
    bool substitutionsUsedUp(int side) const;
    // The starters a substitute from the bench slot may not replace (nothing is refused for a
    // bench slot that cannot be dragged at all).
    std::array<bool, 12> blockedTargets(int benchSlot) const;
    bool canBringOn(int benchSlot, int target) const;
    // Before kick-off the two players exchange places; during the match it is a substitution.
    bool bringOn(int benchSlot, int target);
    // Two starters of one line exchange places (the formation board's drop).
    bool canSwapStarters(int a, int b) const;
    bool swapStarters(int a, int b);
    // Takes back this visit's substitutions and the line-up of slots 1..16; captain, takers, style
    // and attacking percentage stay as they are.
    void undo();
    bool undoOffered() const { return continue_ == TacticsContinue::confirm; }
    TacticsContinue continueState() const { return continue_; }

    // --- Captain and set-piece takers of the user's team ---
    const TakerNames& takerNames() const { return names_; }
    const RoleNumbers& roleNumbers() const { return numbers_; }
    const RoleNumbers& refreshRoles();
    std::array<bool, 12> blockedRoleTargets(TeamRole role) const;
    bool dropRole(TeamRole role, int slot);
    void fillMissingRoles();

    // The copies the screen works on, and taking back what the interaction screen made of them
    // (substituted: it brought on a substitute, so the user must confirm).
    const TacticsSession& session() const { return session_; }
    void takeBack(const TacticsSession& changed, bool substituted);

    // The continue button: the checks of captain and takers (each failing one shows its box).
    // True when the screen may close.
    bool confirm();
    // Closing: style and attacking percentage from the bars, and during the match every starter
    // has played.
    void close(int styleItem, int attackItem);

  private:
    TacticsSession& session_;
    int side_ = 0;
    int max_ = 0;
    int8_t countAtOpen_ = 0;
    std::array<Thrac, kLastSubstituteSlot + 1> backup_{};
    TakerNames names_;
    RoleNumbers numbers_;
    TacticsContinue continue_ = TacticsContinue::proceed;
};

}  // namespace kvr
