#pragma once
// The jobs offered to the user at the season's end, and the board's verdict on his season: how
// many offers come and how strong their teams are follows the ratings of the last two seasons;
// where they come from follows the career's length, his continental play, his league and the
// scenario. A club he showed interest in always offers, and a scenario adds its own offers.
#include <array>
#include <cstdint>
#include <vector>

#include "world/season_evaluation.h"
#include "world/world_state.h"

namespace kvr {

// The two offer levels around the level of the user's team for the sum b of the last two ratings
// (b outside 2..10 is taken as its nearest end).
std::array<int32_t, 2> offerLevelWindow(World& w, int32_t b);

// Appends the ids of the clubs of every real league (but the pseudo-league) that match: of the
// country (>= 0), of the region (>= 0; -2: outside the user's country's region), not yet offered,
// at the level (strength / 22 rounded) and not `excluded`.
void collectOfferClubs(World& w, std::vector<int32_t>& ids, int32_t region, int32_t country,
                       const std::vector<uint8_t>& offered, int32_t level, int32_t excluded);
// `count` clubs at the level, the search widening a level each way up to 50 levels; shuffled; the
// picked clubs are marked offered.
std::vector<int32_t> pickOfferClubs(World& w, int32_t count, int32_t region, int32_t country, int32_t level,
                                    std::vector<uint8_t>& offered);
// At most one national team whose level range holds `level`.
std::vector<int32_t> pickNationalTeamOffer(World& w, int32_t level, int32_t excluded);

// Whether the user could coach the team: a club of a real league's table (not one of the clubs that
// play outside the leagues), or the national team of a country with leagues.
bool coachableTeam(const World& w, int32_t id);

// An offer only ever comes from a team the user could coach: taking one that leads nowhere would
// keep him where he was.
void addOffers(World& w, const std::vector<int32_t>& ids, TnabidkaArray& offers);
void addOffer(World& w, int32_t id, TnabidkaArray& offers);
void fillOfferTarget(World& w, Tnabidka& offer);

// The offers for the ended season's rating `a`.
TnabidkaArray buildJobOffers(World& w, int32_t a, bool playedContinental);

// Whether the user had a target in one of the club competitions in the season just ended.
bool playedContinental(const World& w);
// The board's verdict on the season just ended: a rating of 5, or two seasons with the team adding
// up to 8 or more. A scenario that forbids job changes keeps him while its goals are open.
bool isDismissed(const World& w);
// The rating, verdict and offers the evaluation screen shows, with its rows and texts.
SeasonEvaluation buildSeasonEvaluation(World& w);

}  // namespace kvr
