/*
 * Builds a line-up in two stages: unfit players of slots 1 to 16 are replaced first, then better
 * reserves of the same position move up. The captain, takers and style are chosen afterwards,
 * because they depend on who ended up in which slot.
 */
#include "squad/auto_pick.h"

#include "world/lineup.h"
#include "world/squad_tactics.h"

namespace kvr {

namespace {

bool fit(const Thrac& p) {
    return p.unavailable == 0 && p.injury == 0;
}

void exchange(Ttym& team, int a, int b) {
    std::swap(team.players[size_t(a)], team.players[size_t(b)]);
}

std::string nameAt(const Ttym& team, int slot) {
    return slot >= 1 && slot <= kSquadSize ? team.players[size_t(slot)].name.str() : std::string();
}

}  // namespace

// Condition weighs a fifth of a point each, so 100 adds 20 and 80 adds 16.
double autoPickScore(const Thrac& p) {
    return 2.0 * formToModifier(p.form) + p.fs + p.ts + p.condition / 5.0;
}

void autoPickLineup(Ttym& team) {
    for (int i = 1; i <= 16; ++i) {
        Thrac& p = team.players[size_t(i)];
        if (isFreeSlot(p) || fit(p)) continue;
        int j = 17;
        while (j <= kSquadSize &&
               (isFreeSlot(team.players[size_t(j)]) || team.players[size_t(j)].position != p.position ||
                !fit(team.players[size_t(j)])))
            ++j;
        if (j <= kSquadSize) {
            exchange(team, i, j);
        } else {
            // With no fit reserve of his position, the player himself is made available again at
            // full condition.
            p.unavailable = 0;
            p.injury = 0;
            p.condition = 100.0;
        }
    }
    // Each better candidate is swapped in at once, so later ones compete with the new holder and
    // the best ends up in the slot.
    auto improve = [&](int first, int last, int from) {
        for (int i = first; i <= last; ++i)
            for (int j = from; j <= kSquadSize; ++j) {
                const Thrac& cand = team.players[size_t(j)];
                const Thrac& now = team.players[size_t(i)];
                if (isFreeSlot(cand) || cand.position != now.position || !fit(cand)) continue;
                if (autoPickScore(cand) > autoPickScore(now)) exchange(team, i, j);
            }
    };
    improve(1, kLastStarterSlot, 12);
    improve(12, 16, 17);
    team.players[0] = Thrac{};
    assignShirtNumbers(team);
}

void autoPickTeam(Ttym& team, TakerNames& takers) {
    autoPickLineup(team);
    team.captain = nameAt(team, pickCaptainSlot(team));
    takers.corner = nameAt(team, pickCornerTaker(team));
    takers.freeKick = nameAt(team, pickFreeKickTaker(team));
    takers.penalty = nameAt(team, pickPenaltyTaker(team));
    team.style = chooseAutoStyle(team);
}

}  // namespace kvr
