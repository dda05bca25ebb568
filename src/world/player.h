#pragma once
// The player record and the small codings stored in it.
#include <array>
#include <cstdint>
#include <vector>

#include "core/text_field.h"

namespace kvr {

// One season of a player's career.
struct TCareerRow {
    Text<40> club;  // "," joining two names in the last row: he moved this season
    int8_t fs = 0;
    int8_t ts = 0;
    int8_t matches = 0;
    int32_t goals = 0;  // goalkeepers: conceded
    int32_t gradeSum = 0;
};

// A scheduled skill change: at the league round `round` FS (isFs) or TS changes by one.
struct TPlannedChange {
    int8_t round = 0;
    bool isFs = false;
};

struct Thrac {
    Text<40> name;     // first names + " ," + surname; empty = free squad slot
    Text<1> position;  // "B", "O", "Z", "U"
    Text<3> nation;
    int8_t shirtNumber = 0;
    bool keepNumber = false;
    int32_t value = 0;  // value and status code, see the helpers below
    int8_t fs = 0;
    int8_t ts = 0;
    int8_t unavailable = 0;
    int8_t leagueMatches = 0;
    int32_t leagueGoals = 0;
    int8_t age = 0;
    int8_t leagueReds = 0;
    int8_t leagueYellows = 0;
    int8_t leagueRedTally = 0;
    int8_t leagueYellowTally = 0;
    int8_t cupReds = 0;
    int8_t cupYellows = 0;
    int8_t continentalReds = 0;     // season snapshot: TS of the last career row
    int8_t continentalYellows = 0;  // season snapshot: FS of the last career row
    int8_t injury = 0;
    int8_t leagueBan = 0;
    int8_t cupBan = 0;
    int8_t continentalBan = 0;
    int8_t talent = 0;
    int8_t talentScouting = 0;
    int8_t level = 0;
    int8_t valueRounds = 0;
    int32_t valueStep = 0;
    int32_t contractYears = 0;  // negative in a copy loaned in within the league: loan matches left
    int32_t salary = 0;
    int32_t playedToday = 0;
    Text<255> seasonNote;
    Text<255> matchMinutes;
    Text<20> loanClubName;
    int32_t spareCount = 0;
    Text<20> loanClubKey;
    Text<20> loanedTo;
    int8_t loanMatches = 0;
    double condition = 0.0;
    bool bookedInMatch = false;
    bool sentOffInMatch = false;
    int8_t spareFlag = 0;
    int8_t form = 0;
    uint16_t leagueGradeSum = 0;
    uint16_t gradeSum = 0;
    int8_t spareMark = 0;
    int8_t yellows = 0;
    int8_t reds = 0;
    int32_t goals = 0;
    int32_t matches = 0;
    int32_t squadMatches = 0;
    int32_t fouls = 0;
    int32_t shots = 0;
    int32_t shotsOnTarget = 0;
    int32_t ballsWon = 0;
    int32_t ballsKept = 0;
    int32_t duels = 0;
    int32_t ballsHeld = 0;
    int32_t crosses = 0;
    int32_t accurateCrosses = 0;
    std::vector<TCareerRow> career;
    std::array<TPlannedChange, 4> plannedGains{};  // entries 1..3
    std::array<TPlannedChange, 4> plannedDrops{};  // entries 1..3
};

// Form 0..20 -> -2..+2 (bands 0..1, 2..5, 6..14, 15..18, 19..20). Values outside 0..20 are
// clamped to the nearest band rather than left undefined.
int8_t formToModifier(int8_t form);

// A squad slot is free when its name is empty.
inline bool isFreeSlot(const Thrac& p) {
    return p.name.empty();
}

// Clearing a player: the empty record (no name, no career, all zero).
inline void clearPlayer(Thrac& p) {
    p = Thrac{};
}

// --- Value and status coding of Thrac::value ---
constexpr int32_t kYouthTrialEnds = 49;    // youth player whose trial spell ends
constexpr int32_t kFirstMarketValue = 51;  // 51 and above: market value of a regular player

bool hasMarketValue(const Thrac& p);      // value >= 51
bool isYouthPlayer(const Thrac& p);       // value 1..49 ("Dorostenec")
bool isYouthTrialEnding(const Thrac& p);  // value == 49
bool isOnLeagueLoan(const Thrac& p);      // value < 0: loan within the user's league

// --- Loans ---
// Within the league: value holds minus the other club's league slot.
int32_t encodeLeagueLoan(int leagueSlot);  // -> -slot
int leagueLoanSlot(const Thrac& p);        // the other club's slot, 0 when not on a league loan
// Owner's record: away on a league loan (value < 0, contract still positive).
bool isLoanedOutInLeague(const Thrac& p);
// Borrowing club's copy of a league loan (value < 0, contract negative = matches left).
bool isLoanedInFromLeague(const Thrac& p);
int leagueLoanMatchesLeft(const Thrac& p);  // -contractYears in the borrower's copy, else 0
// Borrowing club's copy of a loan from a club outside the league slots.
bool isLoanedFromOutside(const Thrac& p);  // loanClubName set
// Owner's record of a player on loan at a club of the league's slots (the lookup marks it).
bool isLoanedToLeagueClub(const Thrac& p);  // loanedTo set
// Away on loan, seen from the owner's squad: has no shirt number there.
bool isAwayOnLoan(const Thrac& p);
// Lent or borrowed, within the league or across it: the squad list shows a loan, never a price.
bool isOnLoan(const Thrac& p);

}  // namespace kvr
