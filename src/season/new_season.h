#pragma once
// The opening of a season after the season's end: national candidate pools, the league, national
// cup and pre-season tournament afresh, the calendar, this season's national-team tournaments, the
// board's expected places and league goal, and the sponsor's bonus.
#include "world/world_state.h"

namespace kvr {

// The board's expected places of the user's league: the strongest team first, equals in slot order.
void setExpectedPlaces(World& w);
// The league goal of a club coach from his expected place (a reserve team never aims for
// promotion), or a national coach's age limit, in the news.
void setSeasonGoal(World& w);

void startNewSeason(World& w);

// The key of the club whose coach sees its own picture behind the season's long wait.
inline constexpr const char* kHomeClubKey = "lipovec";
// The season's long wait shows the home club's own picture: the user coaches the club "lipovec" and
// the running season is his first with it (the career's first season, or one whose record names
// another team than the season before).
bool showsHomeClubWaitPicture(const World& w);

}  // namespace kvr
