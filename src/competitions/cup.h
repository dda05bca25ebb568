#pragma once
// What goes with the competition object (TCup, world/competition.h, defined here and in
// cup_save.cpp and captions.cpp): the game's money callback and the pieces of the saved form that
// also carry the definition lists and a country's national cup.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "world/io/token_stream.h"
#include "world/records.h"
#include "world/world_state.h"

namespace kvr {

// The game's money callback: a payment to a club of the user's league (slots 1..club count).
// A positive amount paid now goes to the account and the prize-money line, one paid later to the
// season's cup share; a negative amount is a cost on the season-costs line either way. Other teams
// and an amount of 0 change nothing.
void payCupMoney(World& w, const std::string& cupId, int32_t teamId, int32_t amount, bool payNow);
// payCupMoney bound to a world, to install with TCup::setMoneyCallback.
TCup::MoneyCallback cupMoneyCallback(World& w);

// The team id of the user's team: his club, or the national team he coaches; 0 when none.
int32_t userTeamId(const World& w);
// A team's name from the team directory (its key's name, else the key); empty outside it.
std::string teamNameById(const World& w, int32_t teamId);
// Names joined by ", ", the last one by " a ".
std::string joinNames(const std::vector<std::string>& names);
// A quota row's kind that names a coefficient rank: one or two digits (0 otherwise).
int32_t coefficientRankOfKind(std::string_view kind);
// A competition id of a qualification.
inline bool isQualificationId(std::string_view id) {
    return id.starts_with("q");
}

// Round n of a competition counted over all its stages, as the calendar numbers its days: the
// stage holding it and the round within that stage; false beyond the last stage.
bool roundOfNumber(const TCupInfo& info, int32_t n, int32_t& stage, int32_t& round);

// A quota row that takes teams leaving stage `stageId` of competition `cupId` (whatever their place).
bool rowNamesStage(const TQuota& row, std::string_view cupId, std::string_view stageId);

// The first leg of a second leg of a two-legged stage: the match of its first round with the two
// teams the other way round; nullptr when there is none.
const Tzps* firstLegOf(const TStageData& stage, const Tzps& secondLeg);

// A team's goals over its matches of a knock-out stage (its tie), and its last fixture there.
struct TieTally {
    int32_t scored = 0, conceded = 0, awayScored = 0, awayConceded = 0;
    int32_t lastRound = -1, lastMatch = -1;  // the last fixture, -1 without one
    int lastSide = 0;
    // The aggregate, then the goals scored away.
    bool won() const { return scored > conceded || (scored == conceded && awayScored > awayConceded); }
    bool undecided() const { return scored == conceded && awayScored == awayConceded; }
};
TieTally tallyTie(const TStageData& stage, int32_t teamId);

// What the results give, as recording them sets it. The winner: once the last stage has ended, the
// team that won its tie there (the last in the stage's order) or the top of its first table; none
// before, and never in a qualification.
int32_t winnerByResults(const TCup& cup);
// Whether the team is entered in any stage.
bool takesPart(const TCup& cup, int32_t teamId);
// The progress a season's record keeps for the team: the last stage it entered, the stage count
// once it has won; in a qualification 0 until its last stage has ended, then 1 on to the
// tournament, 2 out; in the friendly league its place after the last round played (0 before).
int32_t stageReached(const TCup& cup, int32_t teamId);

// The season's competitions follow the team the user coaches now (the developer's team switch): his
// part in each and his progress in the season's record are that team's.
void followUserTeam(World& w);
// The board's targets follow that team too, as registration and entry set them: each running
// competition it plays has its target (a final tournament's once its first stage is drawn; none in
// the league and the pre-season tournament), none of the old team's stays, and the season holds the
// qualifications of its confederation only for its national team. Then followUserTeam.
void retargetUserSeason(World& w);

// A group table's row takes one result: goals, and the win, draw or loss with its points.
void addResultToRow(TGroupRow& row, int32_t scored, int32_t conceded);
// Group tables: a ranks below b (fewer points, then goal difference, then goals scored).
bool compareGroupRows(const TGroupRow& a, const TGroupRow& b);

// A statistics row as "name;position;team id;value;count;nation" and back (names hold no ";"); a
// text of other than six fields raises kvr::Error.
std::string bestRowText(const TBestRow& row);
TBestRow parseBestRowText(const std::string& text);
// Adds every played match of a round to the competition's statistics lists at once.
void addRoundStatistics(TCup& cup, const World& w, int32_t stage, const TMatchArray& round);
// The sorts of the lists keep the collation order of each name they meet; at the season's change
// the names the ended season did not sort are forgotten, so retired players do not pile up.
void forgetUnsortedNameOrders();
size_t sortedNameOrderCount();
// Appends the value unless the array holds it already.
void indexOfOrAppend(TIntegerArray& values, int32_t value);

// Host venues of a hosted competition: the team ids of the host country's clubs (first league in
// table order, then its other clubs) with the largest stadiums, at most eight, largest first.
TIntegerArray hostVenuesOf(const World& w, const std::string& countryCode);

// The definition block of the saved form.
void writeCupInfo(TokenWriter& out, const TCupInfo& info);
// Counts beyond what is left of the data raise kvr::Error.
void readCupInfo(TokenReader& in, TCupInfo& info);
// The state block: stage states, the all-star team (short form) and the four saved statistics
// lists. writeCupData caches the text of matches that have none.
void writeCupData(TokenWriter& out, TCupData& data);
// `stageCount` is the definition's: a different number of stage states raises kvr::Error.
void readCupData(TokenReader& in, size_t stageCount, TCupData& data);
// The same, the all-star team's key recorded in the directory of `directory`.
void readCupData(TokenReader& in, size_t stageCount, TCupData& data, World& directory);
void writeBestList(TokenWriter& out, const TBestArray& list);
void readBestList(TokenReader& in, TBestArray& list);

}  // namespace kvr
