#pragma once
// All records of the game world.
#include "world/competition.h"
#include "world/league.h"
#include "world/match_record.h"
#include "world/player.h"
#include "world/team.h"
