#pragma once
// Round-robin schedules of groups and leagues, and the standings order that picks the best teams of
// one group place across all groups.
#include <cstdint>
#include <vector>

#include "world/records.h"

namespace kvr {

// A fixture with only the two team blocks filled from the teams' summaries (attendance 0: not
// played) and its text cached.
Tzps makeFixture(int32_t home, int32_t away);

// Rounds one leg of a round robin of n teams takes: n - 1 for an even n, n for an odd one (every
// team sits out one round); none below two teams.
int32_t roundRobinRoundsPerLeg(int32_t teams);
// Legs a group of `teams` plays in a stage of `rounds` rounds: the rounds divided by the rounds of
// one leg (n - 1, or n for an odd group), at least one. The draw and the definition checks share it.
int32_t groupScheduleCycles(int32_t teams, int32_t rounds);
// generateFixtures makes a partial schedule (each team plays `rounds` matches, no pair twice).
bool isPartialSchedule(int32_t teams, int32_t legs, int32_t rounds);
// The number of rounds generateFixtures gives for these arguments.
int32_t scheduleLength(int32_t teams, int32_t legs, int32_t rounds);

// The schedule of one group: partial when one leg of `rounds` rounds is far shorter than a round
// robin of an even group, else the full round robin. Random exchanges go through rng().
void generateFixtures(const TIntegerArray& teams, int32_t legs, int32_t rounds, TRounds& schedule);
// The circle method: every pair meets once per leg, later legs repeat the first with home and away
// exchanged in odd legs. One team gives no schedule; two teams one match per leg.
void generateRoundRobin(const TIntegerArray& teams, int32_t legs, TRounds& schedule);

// b must stand above a: more points, then goal difference, goals scored, wins.
bool compareStandings(const TGroupRow& a, const TGroupRow& b);
// Stable exchange sort by compareStandings.
void sortStandings(TGrp& group);
// The ids of the n best teams among those at 0-based position `place` of every (sorted) group,
// best first. Groups without that position and n beyond the candidates give fewer ids.
void bestTeamsAtPlace(const std::vector<TGrp>& groups, int32_t place, int32_t n, TIntegerArray& ids);

}  // namespace kvr
