/*
 * Counts loans and youth trials down, sends home the players whose time is up and mends the squads
 * they leave. endLoans and endYouthTrials both work in two passes: the counters first, then the
 * departures, repeated until a pass finds nobody left to go. A negative value marks a loan inside
 * the league, with the owner's slot as its size, while a filled loanClubName marks a lender
 * outside it. returnToLender writes the record into the lender's squad before the borrower's slot
 * is cleared, and fillLoanGap then closes the hole or asks for a rebuilt line-up. Slot 0 of
 * leagueTeams is scratch space for an outside lender.
 */
#include "season/loans.h"

#include <fmt/printf.h>

#include <algorithm>

#include "season/day_helpers.h"
#include "world/formatting.h"
#include "world/lineup.h"
#include "world/lookups.h"
#include "world/news.h"
#include "world/strength.h"
#include "world/team_store.h"

namespace kvr {
namespace {

constexpr const char* kLoanTitle = "Hostování";
constexpr const char* kYouthTitle = "Dorost";

// The slot of the first player of the position in first..30; 0 when none.
int firstOfPosition(const Ttym& team, const Text<1>& position, int first) {
    for (int s = first; s <= kSquadSize; ++s)
        if (!team.players[size_t(s)].name.empty() && team.players[size_t(s)].position == position) return s;
    return 0;
}

// Closes the gap at `slot` with the last player before the first free slot found from `from` on.
// The mover never comes from in front of the gap, so no hole opens in the match squad.
void compactInto(Ttym& team, int slot, int from) {
    // With no empty slot the search leaves kSquadSize + 1 here, which makes the man in slot
    // kSquadSize the last player.
    int free = kSquadSize + 1;
    // The slot being closed is passed over, because its record may already be cleared or may still
    // be waiting to be overwritten.
    for (int s = from; s <= kSquadSize; ++s)
        if (s != slot && team.players[size_t(s)].name.empty()) {
            free = s;
            break;
        }
    // With the gap at 20 and the first free slot at 24, player 23 moves to 20 and 23 is cleared.
    // With a free slot at 15, in front of the gap, last stays 20 and the gap is only cleared.
    const int last = std::max(free - 1, slot);
    if (last != slot) team.players[size_t(slot)] = std::move(team.players[size_t(last)]);
    clearPlayer(team.players[size_t(last)]);
}

// Fills the gap a returning loan player of `position` left at `slot`; true when only a rebuilt
// line-up can mend it.
bool fillLoanGap(Ttym& team, int slot, const Text<1>& position, bool fromOutside) {
    // A reserve's place is not bound to a position, so closing the row is enough and no line-up
    // work follows.
    if (slot >= kFirstReserveSlot) {
        compactInto(team, slot, 1);
        return false;
    }
    // The search starts at the substitutes, so a starter is never pulled out of his own place to
    // fill another.
    const int j = firstOfPosition(team, position, kFirstSubstituteSlot);
    if (j == 0) return true;
    team.players[size_t(slot)] = std::move(team.players[size_t(j)]);
    clearPlayer(team.players[size_t(j)]);
    if (const int k = firstOfPosition(team, position, kFirstReserveSlot); k != 0) {
        // Copied, not moved: compactInto then overwrites or clears slot k, so the player does not
        // stay in the squad twice.
        team.players[size_t(j)] = team.players[size_t(k)];
        compactInto(team, k, 1);
        return false;
    }
    if (fromOutside && j >= kFirstReserveSlot) {
        compactInto(team, j, 1);
        return false;
    }
    return true;
}

bool isUserSlot(const World& w, int32_t slot) {
    return slot == w.userTeamSlot;
}

const char* kBackToClub = "Hráč %s ukončil hostování ve Vašem klubu a vrátil se do týmu %s.";
const char* kBackToUser = "Hráč %s ukončil hostování v klubu %s a vrátil se do Vašeho týmu.";

// A loan from a club outside the league is over: the club gets the player's whole record back.
// Returns whether the line-up must be rebuilt.
bool returnToOutsideClub(World& w, int32_t i, int v) {
    Ttym& team = w.leagueTeams[size_t(i)];
    // A copy, because the slot is cleared below while the position is still needed to fill the
    // gap.
    const Thrac player = team.players[size_t(v)];
    if (isUserSlot(w, i))
        pushNews(fmt::sprintf(kBackToClub, playerDisplayName(player.name.str()), player.loanClubName.str()));
    returnToLender(w, team, player);
    clearPlayer(team.players[size_t(v)]);
    return fillLoanGap(team, v, player.position, true);
}

// A loan within the league is over. The owner that no longer holds the player (he left it while
// away) loses him to the borrower, who keeps him on a one-year contract. Returns whether the
// line-up must be rebuilt.
bool returnWithinLeague(World& w, int32_t i, int v, int32_t n) {
    Ttym& team = w.leagueTeams[size_t(i)];
    Thrac& player = team.players[size_t(v)];
    // A value of -7 means the owner sits in league slot 7.
    const int32_t o = -player.value;
    // An owner number outside 1..n, or one that points at the borrower himself, counts as an owner
    // who no longer holds the player.
    const int32_t slot =
        o >= 1 && o <= n && o != i ? playerSlotByName(w.leagueTeams[size_t(o)], player.name.str()) : 0;
    const std::string name = playerDisplayName(player.name.str());
    if (slot == 0) {
        // The real value replaces the negative owner mark, and that is what ends the loan: the
        // next pass of endLoans no longer takes him for a borrowed player.
        player.value =
            playerValue(player.level, player.fs, player.ts) + player.valueRounds * player.valueStep;
        player.contractYears = 1;
        pushNews(fmt::sprintf("Hráč %s zůstává po skončení hostování v klubu %s natrvalo.", name,
                              team.name.str()));
        return false;
    }
    Ttym& owner = w.leagueTeams[size_t(o)];
    if (isUserSlot(w, i)) pushNews(fmt::sprintf(kBackToClub, name, owner.name.str()));
    if (isUserSlot(w, o)) pushNews(fmt::sprintf(kBackToUser, name, team.name.str()));
    // player refers into the borrower's slot, so the lender must have his copy, and the position
    // must be saved, before clearPlayer wipes it.
    returnToLender(w, team, player);
    const Text<1> position = player.position;
    clearPlayer(team.players[size_t(v)]);
    return fillLoanGap(team, v, position, false);
}

// The user's youth leaves the squad.
void youthLeavesNews(const Thrac& p) {
    pushNews(fmt::sprintf("Dorostenec %s ukončil zkušební působení ve Vašem týmu a byl odstraněn ze sestavy.",
                          playerDisplayName(p.name.str())));
}

}  // namespace

bool returnToLender(World& w, const Ttym& borrower, const Thrac& player) {
    if (!player.loanClubKey.empty()) {
        // The outside club is loaded into slot 0, changed there, stored back, and the slot is
        // emptied again.
        Ttym& owner = w.leagueTeams[0];
        findTeam(player.loanClubKey.str(), owner);
        notifyLoanReturn(player, borrower, owner);
        for (int s = 1; s <= kSquadSize; ++s)
            if (owner.players[size_t(s)].name == player.name) owner.players[size_t(s)] = player;
        putTeam(owner);
        owner = emptyTeam;
        return true;
    }
    const int32_t o = -player.value;
    // Minus the value must be a league slot, 1 to 24; an ordinary positive value gives a negative
    // number and ends here.
    if (o < 1 || o > 24) return false;
    Ttym& owner = w.leagueTeams[size_t(o)];
    // A lender with the borrower's own key counts as not holding him, otherwise the record would
    // be written over itself.
    const int32_t slot = owner.key == borrower.key ? 0 : playerSlotByName(owner, player.name.str());
    if (slot == 0) return false;
    // The new record is put together apart from the squad, since ownersRecord refers to the very
    // slot that is overwritten at the end.
    Thrac record = player;
    const Thrac& ownersRecord = owner.players[size_t(slot)];
    record.value = playerValue(record.level, record.fs, record.ts) + record.valueRounds * record.valueStep;
    record.contractYears = ownersRecord.contractYears;
    // The two records each hold a part of the pay: 600 with the borrower and 400 with the owner
    // make 1000 again.
    record.salary += ownersRecord.salary;
    // The number he wore for the borrower is dropped before assignShirtNumbers goes over the
    // owner's squad.
    record.shirtNumber = 0;
    owner.players[size_t(slot)] = std::move(record);
    notifyLoanReturn(owner.players[size_t(slot)], borrower, owner);
    assignShirtNumbers(owner);
    return true;
}

bool youthTrialEnds(const World& w, int32_t teamSlot, int32_t playerSlot) {
    const Thrac& p = w.leagueTeams[size_t(teamSlot)].players[size_t(playerSlot)];
    if (p.name.empty()) return false;
    // The name is tested first because an empty slot may hold value 0 too, and would otherwise
    // count as an ending trial.
    if (p.value == 0) return true;
    if (p.value < 1 || p.value > 49) return false;
    if (dayCodeAt(w, w.dayIndex + 1) == "k") return true;
    const TCalendarDay* today = calendarDayAt(w, w.dayIndex);
    if (!today || today->code != "l" || !w.leagueCup || w.leagueCup->info.stages.empty()) return false;
    // roundIndex counts from 0: in a league of 30 rounds the last one has index 29.
    return today->roundIndex + 1 == w.leagueCup->info.stages[0].rounds;
}

void endLoans(World& w) {
    const int32_t n = activeClubCount(w);
    for (int32_t i = 1; i <= n; ++i)
        for (int s = 1; s <= kSquadSize; ++s) {
            Thrac& p = w.leagueTeams[size_t(i)].players[size_t(s)];
            if (p.value < 0) {
                // A borrowed player's contractYears holds the matches left as a negative number,
                // so -3 becomes -2 and at 0 he goes back. A record with contractYears of 0 or more
                // counts down in injury instead.
                if (p.contractYears < 0)
                    ++p.contractYears;
                else
                    --p.injury;
            } else if (p.loanMatches > 0) {
                --p.loanMatches;
            }
        }

    for (int32_t i = 1; i <= n; ++i) {
        // A return puts another player into the freed slot, which this pass has already gone by,
        // and a repaired line-up can move more of them. The squad is therefore scanned again until
        // nobody was sent back.
        bool sentBack = true;
        while (sentBack) {
            sentBack = false;
            for (int v = 1; v <= kSquadSize; ++v) {
                const Thrac& p = w.leagueTeams[size_t(i)].players[size_t(v)];
                if (p.name.empty()) continue;
                bool repair = false;
                if (!p.loanClubName.empty() && p.loanMatches == 0) {
                    repair = returnToOutsideClub(w, i, v);
                    sentBack = true;
                } else if (p.value < 0 && p.contractYears == 0) {
                    repair = returnWithinLeague(w, i, v, n);
                    sentBack = true;
                }
                if (repair) repairLineup(i, true, kLoanTitle);
            }
        }
    }
}

void endYouthTrials(World& w, int32_t a) {
    Ttym& team = w.leagueTeams[size_t(a)];
    for (int s = 1; s <= kSquadSize; ++s) {
        Thrac& p = team.players[size_t(s)];
        // A counter of 1 drops to 0 and ends the trial today, while 50 drops to 49 and enters the
        // range that the season's last days cut short.
        if (p.value >= 1 && p.value <= 50) --p.value;
    }
    const bool user = isUserSlot(w, a);
    bool again = true;
    while (again) {
        again = false;
        for (int q = 1; q <= kSquadSize; ++q) {
            if (!youthTrialEnds(w, a, q)) continue;
            const Text<1> position = team.players[size_t(q)].position;
            if (user) {
                if (q >= kFirstReserveSlot) {
                    youthLeavesNews(team.players[size_t(q)]);
                    const int j = lastPlayerSlot(team);
                    // The last man of the squad takes the place, so the reserve row stays without
                    // holes; he has not been tested at this slot, hence another pass.
                    if (j != q) team.players[size_t(q)] = std::move(team.players[size_t(j)]);
                    clearPlayer(team.players[size_t(j)]);
                    again = true;
                    continue;
                }
                // The replacement must be a reserve of the same position whose own trial is not
                // ending today.
                int i = 0;
                for (int s = kFirstReserveSlot; s <= kSquadSize && i == 0; ++s)
                    if (!team.players[size_t(s)].name.empty() &&
                        team.players[size_t(s)].position == position && !youthTrialEnds(w, a, s))
                        i = s;
                if (i != 0) {
                    // The youth now stands in reserve slot i, further on in the same pass, where
                    // the reserve branch removes him.
                    swapSlots(team, q, i);
                    again = true;
                    continue;
                }
                // No one can take his place: every ending youth goes now and the line-up is
                // rebuilt once.
                for (int s = 1; s <= kSquadSize; ++s)
                    if (youthTrialEnds(w, a, s)) {
                        youthLeavesNews(team.players[size_t(s)]);
                        clearPlayer(team.players[size_t(s)]);
                    }
                repairLineup(a, true, kYouthTitle);
                return;
            }
            int slot = q;
            if (q <= kLastSubstituteSlot) {
                const int i = firstOfPosition(team, position, kFirstReserveSlot);
                if (i == 0) {
                    Thrac& p = team.players[size_t(q)];
                    // The computer club keeps him: a market value takes the counter's place, and
                    // contract and wage are set as for a regular player. No slot changed hands, so
                    // no further pass is asked for.
                    p.level = w.currentLeague.level;
                    p.value = playerValue(p.level, p.fs, p.ts);
                    p.contractYears = 1;
                    p.salary = playerWage(p.fs, p.ts, p.level);
                    continue;
                }
                swapSlots(team, q, i);
                slot = i;
            }
            // Only reserve slots are searched for the first free one, so an empty substitute's
            // place does not stop the row from closing up.
            compactInto(team, slot, kFirstReserveSlot);
            again = true;
        }
    }
}

}  // namespace kvr
