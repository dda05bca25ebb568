#pragma once
// One fixture of the day, loaded into the world's match teams and record: the crowd and the home
// club's gate money, the tie information the engine needs, and the match itself, watched live by
// the user or played silently.
#include <cstdint>

#include "match/match_engine.h"
#include "world/records.h"
#include "world/world_state.h"

namespace kvr {

// Plays w.currentMatch between w.matchTeams 1 and 2 for the competition of today's calendar day.
void playMatch(World& w, TCup& cup);

// The crowd of today's match (at least 10) and the ticket price of the home club's gate money (0:
// no gate money).
int32_t dayAttendance(World& w, TCup& cup, int32_t* ticketPrice);

// Crowds. Every result lies within 10 (after playMatch's floor) and the capacity given.
// League and national-team matches: the strengths of both sides, a derby, the factor and the
// league's attendance percentage.
int32_t matchAttendance(const World& w, const Ttym& home, const Ttym& away, int32_t capacity, double factor);
// Group matches of a final tournament.
int32_t tournamentAttendance(const World& w, const Ttym& home, const Ttym& away, int32_t capacity,
                             double factor);
// National cup: by stage, the rounded strengths and the level of the country's top league.
int32_t nationalCupAttendance(const World& w, int32_t stage, int32_t homeStrength, int32_t awayStrength,
                              int32_t capacity);
// Club competitions: by the strengths, the stage and the home club's own stadium.
int32_t clubCupAttendance(const World& w, const TCup& cup, int32_t stage, const Ttym& home, const Ttym& away,
                          int32_t capacity);

// The tie information of today's match: whether a winner is needed ("r"), the first leg's
// difference of a second leg (the record's first-leg goals are filled), neutral ground and home
// advantage. A second leg whose first leg cannot be found raises kvr::Error.
void setTieInformation(World& w, TCup& cup, MatchEngine& engine);

}  // namespace kvr
