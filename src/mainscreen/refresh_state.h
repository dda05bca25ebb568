#pragma once
// The world-state part of the main game screen's redraw: what is written before the panels are
// drawn, at every show and after every press of continue. The screen itself only draws.
#include <functional>
#include <string>
#include <vector>

#include "world/world_state.h"

namespace kvr {

// Each club of the user's league keeps its current strength in its row of the league table.
void storeLeagueClubStrengths(World& w);

// The redraw's world state, in two parts around the drawing of the panels. First what the panels
// show: the league's strengths and the season's figures (on the last day also the end strength, the
// points and the rating). Then what may show a box: the scenario's goals and the round autosave, so
// that a box stands over a screen that already shows the new state. The competition visibility is
// the user's and stays. Nothing in a batch simulation. refreshGameState runs both parts.
void refreshGameFigures(World& w);
void checkAfterRedraw(World& w);
void refreshGameState(World& w);

// At every show: a league without a money fraction gets 1/1.
void repairMoneyFraction(World& w);
// The team directory's faults: the keys of teams without a name, a country of three letters, a
// league code of at most five letters (clubs) or a kind "repre", "extra" or "regio" (other teams).
// An empty key is listed as its id in brackets.
std::vector<std::string> teamDirectoryFaults(const World& w);
// The one box that lists them (nothing when there are none).
void reportTeamDirectoryFaults(const std::vector<std::string>& keys);

}  // namespace kvr
