// Which season's long wait shows the home club's own picture.
#include <gtest/gtest.h>

#include "season/new_season.h"
#include "world/world_state.h"

namespace kvr {
namespace {

// The picture needs a running career, the exact key and a first season with the club: either
// season 0, or a season record before with another team id.
TEST(HomeClubWaitPicture, OnlyTheHomeClubsCoachInHisFirstSeasonWithItSeesIt) {
    constexpr int32_t kHome = 7, kOther = 9;
    const struct {
        const char* what;
        const char* key;
        int32_t slot;
        int32_t season;       // seasonIndex
        int32_t before, now;  // the team ids of the season records before and of the running one
        bool shown;
    } cases[] = {
        {"the career's first season", "lipovec", 3, 0, 0, kHome, true},
        {"a later season with the same club", "lipovec", 3, 2, kHome, kHome, false},
        {"the first season after a move to the club", "lipovec", 3, 2, kOther, kHome, true},
        {"another club in its first season", "liponec", 3, 0, 0, kOther, false},
        {"the key in other letter case", "Lipovec", 3, 0, 0, kHome, false},
        {"no career running", "lipovec", 0, 0, 0, kHome, false},
        {"a season without its record", "lipovec", 3, 5, kHome, kHome, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        w.userTeamSlot = c.slot;
        w.leagueTeams[3].key = c.key;
        w.seasonIndex = c.season;
        w.seasons.resize(size_t(c.season) + 1);
        // Season 0 has no earlier record, so its before value is unused.
        if (c.season > 0) w.seasons[size_t(c.season) - 1].teamId = c.before;
        w.seasons[size_t(c.season)].teamId = c.now;
        // Cuts the records to indices 0..2 while seasonIndex stays 5, so neither the running
        // season nor the one before has a record and the answer must be no.
        if (c.season == 5) w.seasons.resize(3);
        EXPECT_EQ(showsHomeClubWaitPicture(w), c.shown);
    }
}

}  // namespace
}  // namespace kvr
