#pragma once
// Match, calendar-day and season-history records, and the small shared records beside them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/text_field.h"
#include "world/team.h"

namespace kvr {

using TIntegerArray = std::vector<int32_t>;

// One line-up row of a match side (rows 1..16: starters and substitutes in slot order).
struct TMatchLineupRow {
    Text<64> name;
    Text<1> position;
    Text<3> nation;
    int8_t grade = 0;
};

struct TMatchSideStats {
    uint8_t attacks = 0;
    uint8_t shots = 0;
    uint8_t shotsOnTarget = 0;
    uint8_t passes = 0;
    uint8_t crosses = 0;
    uint8_t breakthroughs = 0;
    uint8_t defensiveDuels = 0;
    uint8_t defensiveFouls = 0;
    uint8_t ballsWon = 0;
    uint8_t attackingFouls = 0;
    std::array<TMatchLineupRow, 17> lineup{};
};

enum TMatchEventKind : int8_t {
    eventGoal = 0,
    eventYellowCard = 1,
    eventRedCard = 2,
    eventSecondYellow = 3,
    eventInjury = 4,
};

struct TMatchEvent {
    int8_t minute = 0;
    int8_t kind = 0;  // TMatchEventKind
    Text<20> surname;
};

struct TMatchTeam {
    int32_t teamId = 0;
    int8_t spare = 0;
    Text<40> name;
    int8_t goals = 0;
    int8_t firstLegGoals = 0;
    Text<3> country;
    std::array<Text<40>, 11> scorers{};      // 1..10, in scoring order
    std::array<int8_t, 11> scorerMinutes{};  // above 120 = shoot-out
    std::vector<TMatchEvent> events;
    bool marked = false;
};

struct Tzps {
    int32_t attendance = 0;  // above 0 = played
    int32_t capacity = 0;
    Text<40> venueName;
    int32_t venueTeam = 0;                   // 0 = the home team's own stadium
    int8_t userMatch = 0;                    // 1 = played on the live screen
    std::array<TMatchSideStats, 3> sides{};  // 1 home, 2 away
    bool secondLeg = false;
    std::string text;                   // cached match text
    std::array<TMatchTeam, 3> teams{};  // 1 home, 2 away
};

inline bool isPlayed(const Tzps& m) {
    return m.attendance > 0;
}

using TMatchArray = std::vector<Tzps>;
using TRounds = std::vector<TMatchArray>;

struct TCalendarDay {
    Text<10> code;
    int8_t cupIndex = -1;  // index into clubCups; -1 = none (a stored byte 255)
    Text<60> caption;
    int32_t matchday = 0;
    int8_t stageIndex = 0;
    int8_t roundIndex = 0;
    bool watch = false;
};

// --- Season history ---

struct TSeasonCupEntry {
    Text<10> cupId;
    int32_t winner = 0;  // team id
    bool targetSet = false;
    int8_t targetStage = 0;
    int8_t reached = 0;  // the user's progress
};

struct TSeasonGoal {
    int8_t code = 0;
    int8_t expectedPosition = 0;
};

struct TLoadLogRow {
    int8_t value = 0;
    Text<50> caption;
    Text<30> text;
};

struct TSeasonTableRow {
    int32_t teamId = 0;
    int32_t points = 0;
    Text<7> goals;  // "%d:%d"
    int8_t wins = 0;
    int8_t draws = 0;
    int8_t losses = 0;

    bool operator==(const TSeasonTableRow&) const = default;
};

struct TSeasonBestPlayer {
    Text<35> name;
    int32_t value1 = 0;
    int32_t value2 = 0;
};

struct TSeasonMatchRecord {
    int32_t teamId = 0;
    int32_t value1 = 0;
    int32_t value2 = 0;
};

struct TAwardRow {
    Text<35> name;
    int32_t value = 0;
    Text<3> text;

    bool operator==(const TAwardRow&) const = default;
};

// Indexes of Tsezona::bestPlayers and Tsezona::matchRecords.
enum TSeasonBestKind : int {
    bestGoalkeeper = 0,
    bestSecond = 1,
    bestAverageGrade = 2,
    bestTopScorer = 3,
    bestPurchase = 4,
    bestSale = 5,
};
// Indexes of Tsezona::awardLists: the league's best scorers and best average grades.
enum TAwardListKind : int {
    awardTopScorers = 0,
    awardTopGrades = 1,
};
enum TSeasonRecordKind : int {
    recordBiggestWin = 0,
    recordBiggestDefeat = 1,
    recordMostGoals = 2,
    recordMostCards = 3,
    recordHighestAttendance = 4,
};

struct Tsezona {
    int32_t playSeconds = 0;
    int32_t teamId = 0;  // the team the user coaches (coached at the season's end)
    // While the season runs: it was built for a national coach (no pre-season tournament), which
    // the developer's team switch does not change; once it has ended, its team is a national team.
    bool national = false;
    int32_t league = 0;
    int8_t pointsPercent = 0;
    int8_t rating = 0;
    std::vector<TSeasonCupEntry> cups;
    TSeasonGoal goal{};
    int32_t firstHalfGoals = 0;
    int32_t secondHalfGoals = 0;
    int32_t homeGoals = 0;
    int32_t awayGoals = 0;
    int32_t cornersInaccurate = 0;
    int32_t cornersKeeperOut = 0;
    int32_t cornersCleared = 0;
    int32_t cornerHeadersSaved = 0;
    int32_t cornerGoals = 0;
    int32_t closeShotsOnTarget = 0;
    int32_t closeShots = 0;
    int32_t longShotsOnTarget = 0;
    int32_t longShots = 0;
    int32_t shotGoals = 0;
    int32_t shotsOnTarget = 0;
    int32_t accurateCrosses = 0;
    int32_t crosses = 0;
    int32_t defensiveDuelsWon = 0;
    int32_t defensiveDuels = 0;
    int32_t attackingDuelsWon = 0;
    int32_t attackingDuels = 0;
    std::vector<TLoadLogRow> loadLog;
    std::vector<TSeasonTableRow> leagueTable;
    std::vector<TTransferRecord> arrivals;
    std::vector<TTransferRecord> departures;
    std::vector<uint8_t> positionHistory;
    Text<5> strengthStart;
    Text<5> strengthEnd;
    std::array<TSeasonBestPlayer, 6> bestPlayers{};
    std::array<TSeasonMatchRecord, 5> matchRecords{};
    std::array<std::vector<TAwardRow>, 2> awardLists{};
    int64_t moneyStart = 0;
    int64_t moneyEnd = 0;
    Ttym team;
};

// A team's fixture in a calendar slot.
struct TOpposition {
    int32_t opponent = 0;  // team id; 0 = no match
    int32_t stage = 0;
    int32_t round = 0;
    int32_t matchIndex = 0;
    Text<10> cupId;
    Text<1> homeAway;  // "D" home, "V" away, empty on neutral ground
    Text<4> score;     // "%d:%d" when played
    std::string caption;
};

// The saved filter of the player search and of the market list.
struct TsearchForm {
    std::string nationality;
    std::string fsFrom;
    std::string fsTo;
    std::string tsFrom;
    std::string tsTo;
    std::string ageFrom;
    std::string ageTo;
    std::string priceUpTo;
    std::string nameText;
    int32_t regionItem = 0;
    std::array<bool, 4> positions{};  // goalkeeper, defender, midfielder, forward
    std::array<bool, 4> lists{};      // market, watched, interest, loan
    std::array<bool, 2> reserved{};   // kept in saved games only
};

struct TgoldenBall {
    int32_t teamId = 0;
    int32_t slot = 0;
    std::string name;
    int32_t score = 0;
    Text<3> nationality;
    std::string reason;
    int32_t age = 0;
    std::string secondName;
    int32_t secondTeamId = 0;
    std::string thirdName;
    int32_t thirdTeamId = 0;
};

struct TsortItem {
    int32_t key = 0;
    std::string text;
};

struct TsortItemStr {
    std::string key;
    std::string text;
};

struct TteamSummary {
    Text<40> name;
    Text<40> secondName;
    Text<3> country;
    Text<10> kind;
    uint8_t averageSkill = 0;
    uint8_t tier = 0;
    uint8_t level = 0;
};

// Per-country row handed from the new-game league seeding to the competitions.
struct TLeagueResult {
    TIntegerArray entered;
    TIntegerArray candidates;  // best first
    int32_t cupWinner = 0;
    Text<3> country;
    int8_t rank = 0;  // coefficient rank in the first region; 0 = none
};
using TLeagueResultArray = std::vector<TLeagueResult>;

}  // namespace kvr
