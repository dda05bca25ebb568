#pragma once
// The invented football world that the generator writes: countries, confederations, leagues, clubs and
// players. Everything is drawn from a fixed seed, so the same options give the same world.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kvr::worldgen {

// Simple flag designs the artwork can draw.
enum class FlagPattern {
    HorizontalStripes,
    VerticalStripes,
    NordicCross,
    Cross,
    Saltire,
    Disc,
    HoistTriangle,
    StripesWithShield,  // horizontal stripes and a shield with a cross towards the hoist
    SplitDisc,          // a disc of two halves on a plain field
    CantonStar,         // horizontal stripes; the last two colours a canton and its star
    StripesWithEmblem,  // vertical stripes; the last colour a ring in the middle
    CheckedShield,      // horizontal stripes and a chequered shield in the middle
    Stars               // a plain field and a constellation of stars towards the fly
};

struct SamplePlayer {
    std::string name;     // first name + " ," + surname, as stored in a player record
    char position = 'Z';  // B, O, Z, U
    std::string nation;   // country code
    int birthYear = 2000;
    int fs = 20, ts = 20;
    int shirtNumber = 0;  // 0 = none
};

struct SampleClub {
    std::string key;        // lower-case file name without ".tym", at most 20 characters
    std::string name;       // at most 40 characters
    std::string shortName;  // at most 20 characters
    std::string stadium;
    int capacity = 5000;
    std::string country;     // upper-case code
    std::string altCountry;  // second country ("tym_stat.kvr"), usually empty
    int division = 1;
    uint32_t colour1 = 0xffffff, colour2 = 0;  // 0xRRGGBB
    std::string fileVersion;                   // "+", "*", "v1" or "v2"
    std::vector<SamplePlayer> players;         // squad slots 1..n in order
};

struct SampleLeague {
    std::string code;  // lower-case country code + division, e.g. "cze1"
    std::string name;
    int division = 1;
    int level = 1;                      // quality level 1..3, 1 the strongest
    std::string promotion, relegation;  // rules as written in the info file
    std::string moneyFraction;          // "x/y"
    std::vector<std::string> settings;  // settings lines of the info file ("$max_dorost=8")
    std::vector<SampleClub> clubs;
};

struct SampleTeamDescriptor {  // regional and extra teams
    std::string country;
    std::string name;
    int level = 0;
    int strengths[4] = {0, 0, 0, 0};  // goalkeepers, defenders, midfielders, forwards
};

struct SampleCountry {
    std::string code;  // upper case, three letters
    std::string name, association, stadium, city;
    int stadiumCapacity = 0;
    int population = 0;
    int ratings[4] = {0, 0, 0, 0};
    std::string region;  // confederation code
    int language = 0;    // index of the name style
    FlagPattern flag = FlagPattern::HorizontalStripes;
    std::vector<uint32_t> flagColours;  // 0xRRGGBB
    std::vector<std::string> firstNames, surnames;
    std::vector<SampleLeague> leagues;  // division 1 first; empty for countries without leagues
    std::vector<SampleTeamDescriptor> regionalTeams;
    std::vector<std::string> derbies;                         // derby lines: each key between two "*"
    std::vector<std::pair<std::string, std::string>> levels;  // (team key, lower league code)
    std::vector<std::string> coefficients;                    // six texts
};

struct SampleRegion {
    std::string code;  // "uefa", ...
    std::string name, founded, headquarters;
    std::vector<std::string> members;  // country codes
};

struct SampleWorld {
    int baseYear = 2026;
    std::string label = "Kelvora 2026";
    std::vector<SampleRegion> regions;
    std::vector<SampleCountry> countries;
    std::vector<SampleClub> otherClubs;  // clubs outside leagues ("jine")
    std::vector<SampleTeamDescriptor> uefaExtra, conmebolExtra;
};

// Clubs of a country of the first confederation without leagues: the most continental places any
// coefficient rank takes, and one to replace a title holder.
inline constexpr int kOtherClubsOfRankedCountries = 6;
// Clubs and regional teams of a one-league country in its national cup: the fewest that give six rounds.
inline constexpr int kNationalCupEntrants = 18;

// scale 1 is the default world; larger scales add countries' lower divisions and more clubs.
SampleWorld buildSampleWorld(int scale = 1);

}  // namespace kvr::worldgen
