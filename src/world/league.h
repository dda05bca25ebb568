#pragma once
// League, country, region and national-team records.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/text_field.h"
#include "world/competition.h"

namespace kvr {

struct TLeagueClub {
    Text<40> name;
    Text<20> key;
    Text<5> country;
    int32_t strength = 0;
    int32_t teamId = 0;
    int8_t level = 0;
};

struct TMoneyFraction {
    int8_t numerator = 0;
    int8_t denominator = 0;
};

struct Tliga {
    Text<5> code;
    Text<40> name;
    int32_t clubCount = 0;
    Text<3> country;
    int8_t promoted = 0;
    int8_t relegated = 0;
    Text<63> promotionTargets;
    Text<63> relegationTargets;
    Text<25> countryName;
    TMoneyFraction moneyFraction{};
    int8_t level = 0;
    Text<20> spareText1;
    Text<20> spareText2;
    int8_t cycles = 0;
    int32_t attendancePercent = 0;
    std::vector<TLeagueClub> clubs;  // 0..clubCount, entry 0 unused
    Text<63> relegationAssignments;
    Text<32> cupName;  // a scenario's name for the national cup; empty = the cup file's
};

// Meetings of each pair of clubs per season.
int8_t leagueCycles(int32_t clubCount);
// League rounds of a season: (clubs - 1 for an even count, else clubs) x cycles; 0 without clubs.
int32_t leagueRoundCount(const Tliga& league);

// Descriptor of a synthesized regional, extra or national team.
struct TTeamDescriptor {
    int32_t id = 0;
    Text<40> name;
    int32_t level = 0;
    std::array<int8_t, 4> strengths{};  // goalkeepers, defenders, midfielders, forwards
};

// One national-team candidate.
struct TRepreHrac {
    Text<40> name;
    Text<1> position;
    int32_t nation = 0;  // country index
    int8_t fs = 0;
    int8_t ts = 0;
    int8_t age = 0;
    int32_t clubTeamId = 0;  // below 0 = none
    int8_t injury = 0;
    int8_t unavailable = 0;
    int8_t shirtNumber = 0;
};
using TRepreHracArray = std::vector<TRepreHrac>;

// The national squad block: the position letter of each of the 25 slots, then the pools.
struct Trepre {
    std::array<Text<1>, 25> slots{};
    TRepreHracArray goalkeepers;
    TRepreHracArray defenders;
    TRepreHracArray midfielders;
    TRepreHracArray forwards;
};

struct TteamCoeff {
    int32_t teamId = 0;
    std::vector<int32_t> points;  // per season, thousandths
};

// A club and its coefficient points of the running season (thousandths).
struct TteamCurrentCoeff {
    int32_t teamId = 0;
    int32_t points = 0;
};
using TteamCurrentCoeffArray = std::vector<TteamCurrentCoeff>;

// Levels file pair: the lower league a team goes into when its league splits on relegation.
struct TTeamLevel {
    std::string teamKey;
    std::string leagueCode;
};

struct TRatings {
    int8_t goalkeeper = 0;
    int8_t defenders = 0;
    int8_t midfielders = 0;
    int8_t forwards = 0;
};

struct Tcountry {
    int32_t index = 0;
    int8_t region = 0;
    Text<3> code;
    Text<60> name;
    Text<4> association;
    Text<40> stadiumName;
    int32_t stadiumCapacity = 0;
    Text<60> city;
    int32_t population = 0;
    int32_t nationalTeamId = 0;
    TRatings ratings{};
    int8_t maxYouth = 0;
    std::vector<int32_t> leagues;
    std::vector<Text<20>> otherClubKeys;
    std::vector<TTeamDescriptor> regionalTeams;
    std::vector<TTeamDescriptor> extraTeams;
    TCupInfo nationalCup;
    std::vector<Text<255>> derbies;
    Trepre squad;
    std::vector<Text<6>> coefficients;  // one text per season, six in all
    int8_t coefficientRank = 0;
    std::vector<TteamCoeff> clubCoefficients;
    std::vector<TTeamLevel> levels;
};

struct Tregion {
    int8_t index = 0;
    Text<10> code;
    Text<80> name;
    Text<40> headquarters;
    Text<20> founded;
    std::vector<int32_t> countries;
};

}  // namespace kvr
