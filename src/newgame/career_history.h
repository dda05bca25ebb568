#pragma once
// The career history without its screens: the overview of every season, one season's report (the
// position graph's geometry, the competition rows with their targets, the league table and best
// lists, the match statistics as rings and bars, records and best players), the season's trades,
// the load log, the hall of fame and the golden-ball winners. Everything here only reads the world,
// except the autosave switches, which are options of the game.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "world/world_state.h"

namespace kvr {

using GridRows = std::vector<std::vector<std::string>>;

// A season index from an opener or a key press, kept within 0..seasonIndex (and the records).
int32_t clampSeasonIndex(const World& w, int32_t season);
// The season's league, or nullptr for an index outside the leagues.
const Tliga* seasonLeague(const World& w, const Tsezona& s);
// The team's name by id from the directory's names; empty for an id outside it.
std::string historyTeamName(const World& w, int32_t teamId);

// --- Career overview ---

// "2 dny, 1 hodina, 5 minut"; seconds are never shown, nothing at all reads "1 minuta".
std::string playTimeText(int64_t seconds);
// Seconds since the last play-time mark; 0 for a clock turned back.
int64_t secondsSinceMark(const World& w);
// The whole career's net time: every season's seconds plus those since the mark.
int64_t careerPlayTime(const World& w);
// Teams above `position` in the season's table that can be promoted (reserve teams are left out
// when promotion leads into a first division).
int32_t promotableAbove(const World& w, const Tsezona& s, int32_t position);

inline constexpr std::array<int, 12> kOverviewColumns{30, 70, 270, 28, 170, 26, 90, 112, 116, 16, 110, 184};
inline constexpr int kOverviewRowsPerPage = 10;
inline constexpr std::array<const char*, 3> kAutosaveItems{"Každé kolo", "Začátek sezóny", "Konec sezóny"};

struct CareerOverview {
    std::string startedAt;  // careerStartedAt
    std::string netTime;
    GridRows rows;                          // one per season, 12 cells
    std::vector<std::string> pageCaptions;  // empty for ten seasons or fewer
    int shownPage = 0;                      // the last
    std::array<bool, 3> autosave{};
};
CareerOverview careerOverview(const World& w);
// The twelve cells of season i's row.
std::vector<std::string> overviewRow(const World& w, int32_t i);
// Sets the options to the selection; returns the message of the last item changed ("Automatické
// ukládání "…" bylo zapnuto"), empty when nothing changed.
std::string applyAutosaveSelection(World& w, const std::array<bool, 3>& selected);

// --- Season report ---

struct GraphLine {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
struct GraphLabel {
    std::string text;
    int x = 0, y = 0;  // position labels: right edge and top; round labels: centre and top
};
struct GraphDot {
    int x = 0, y = 0;  // the icon's top left
    bool leader = false;
};
struct PositionGraph {
    std::vector<GraphLine> axes, ticks;
    std::vector<GraphLabel> positionLabels, roundLabels;
    std::vector<std::pair<int, int>> course;  // the polyline, one point per recorded round
    std::vector<GraphDot> dots;
};
// The graph on an image of width × height for a league of `clubs` clubs and `rounds` rounds; with
// no clubs or rounds, the axes only.
PositionGraph positionGraph(int width, int height, int32_t clubs, int32_t rounds,
                            const std::vector<uint8_t>& positions);

struct StatRing {
    int percent = 0;
    int colour = 0;  // 0..5, red to green
    bool attempts = false;
    std::string text;  // "54%"
};
StatRing statRing(int32_t successes, int32_t attempts, const std::array<int, 5>& thresholds);
enum RingKind : int { ringCloseShots, ringLongShots, ringCrosses, ringDefensiveDuels, ringAttackingDuels };
inline constexpr std::array<std::array<int, 5>, 5> kRingThresholds{{{73, 76, 79, 82, 85},
                                                                    {46, 52, 58, 64, 70},
                                                                    {60, 67, 72, 77, 82},
                                                                    {12, 14, 16, 18, 21},
                                                                    {78, 80, 81, 83, 84}}};
// Red, green, blue of the six ring colours, red through green.
inline constexpr std::array<std::array<int, 3>, 6> kRingColours{
    {{225, 46, 46}, {233, 102, 46}, {246, 156, 44}, {255, 201, 9}, {128, 192, 43}, {3, 172, 37}}};

struct BarPair {
    int firstWidth = 0, secondWidth = 0;
    int secondOffset = 0;  // the second bar's left, from the first bar's left
    bool firstShown = true, secondShown = true;
};
inline constexpr int kBarWidth = 410;
BarPair goalBars(int32_t a, int32_t b);

struct CompetitionRow {
    std::string cupId;
    std::string icon;  // "program_cup_<id>"
    int offset = 0;    // from the templates' top
    bool hasWinner = false;
    std::string text;  // the winner's name, "Stále probíhá" or the qualification's name
    int32_t winnerId = 0;
    bool ownWinner = false;  // drawn yellow
    std::string targetLine;  // empty when none
};
// The definition of a season entry's id: this season's objects first, then the stored ones.
TCupInfo seasonCupDefinition(const World& w, const Tsezona& s, const std::string& id);
std::string competitionTargetLine(const TSeasonCupEntry& e, const TCupInfo& def);
std::vector<CompetitionRow> competitionRows(const World& w, const Tsezona& s);

struct BestListRow {
    std::vector<std::string> cells;  // kit markup, "J. Novák", value
    bool own = false;
};
struct RecordRow {
    int32_t teamId = 0;  // below 1: an empty row
    std::string name;
    std::string value;                 // attendance, average, goals, fee
    std::array<int32_t, 2> numbers{};  // score or cards for the icon rows
    std::string unit;                  // "gólů", "průměr"; empty when the row is empty
};

struct SeasonReport {
    int32_t season = 0;
    bool national = false;
    bool prevShown = false, nextShown = false;
    std::string seasonNumber;  // "3."
    std::string background;    // "kariera_<rating>"
    std::string teamName, leagueName, countryCode;
    int32_t teamId = 0;
    // Rating (hidden below 1), points bar, money ("" hides the line).
    bool ratingShown = false;
    std::string ratingWord, ratingIcon;
    int pointsPercent = 0;
    std::string moneyStart, moneyEnd;
    // League position.
    std::string leagueTitle;        // in capitals
    std::string goalLine;           // lower case; empty for a national season
    bool noLeaguePosition = false;  // "Není k dispozici"
    PositionGraph graph;
    // Competitions.
    std::vector<CompetitionRow> competitions;
    // League statistics.
    bool leagueNotStarted = false;  // "Liga ještě nebyla rozehrána."
    GridRows table;
    int userRow = -1;
    std::vector<std::string> tablePages;
    int tablePage = 0;
    std::vector<BestListRow> topScorers, topGrades;
    // Match statistics.
    std::string shotGoalPercent, shotsPerGoal;
    std::array<StatRing, 5> rings{};
    BarPair venueBars, halfBars;
    std::array<int32_t, 4> goals{};  // home, away, first half, second half
    std::string teamAverage;
    std::array<RecordRow, 5> records{};  // by TSeasonRecordKind
    std::array<RecordRow, 5> best{};     // top scorer, average grade, goalkeeper, purchase, sale
    bool tradesShown = false;            // purchases, sales and "soupiska"
};
inline constexpr int kGraphWidth = 434, kGraphHeight = 126;
inline constexpr std::array<int, 8> kLeagueTableColumns{20, 26, 190, 44, 56, 26, 26, 26};
inline constexpr int kLeagueTableRowsPerPage = 5;
SeasonReport seasonReport(const World& w, int32_t season);
// The vertical step of k shown competition rows.
int competitionStep(int shown);
std::string shotGoalPercentText(int32_t goals, int32_t onTarget);
std::string shotsPerGoalText(int32_t shots, int32_t goals);

// --- Season trades ---

// "Výměna", "Uvolnění", "Volný hráč" or the fee with "," and "€".
std::string tradeFeeText(int32_t fee);
// The other club of a record: where an arrival came from, where a departure went.
int32_t tradeOtherTeam(const TTransferRecord& r, bool arrival);
struct TradeList {
    GridRows rows;                          // newest first: name, crest markup, club, fee
    std::vector<std::string> pageCaptions;  // empty for ten rows or fewer
    int rowsPerPage = 0;                    // 0: no paging
};
TradeList tradeList(const World& w, const std::vector<TTransferRecord>& records, bool arrivals);
inline constexpr std::array<int, 4> kTradeColumns{180, 30, 210, 90};
// The season's squad as the screen shows it: a copy with the season's team id, key, country and
// level 1; the stored record stays as it was.
Ttym seasonSquad(const World& w, const Tsezona& s);

// --- Career details ---

inline constexpr std::array<int, 6> kLoadLogColumns{150, 30, 200, 150, 450, 250};
inline constexpr int kLoadLogRowsPerPage = 20;
// Newest season first, newest load first.
GridRows loadLogRows(const World& w);
// Pages of twenty "%d - %d"; none for twenty rows or fewer.
std::vector<std::string> loadLogPages(int rows);

// --- Hall of fame ---

// A trophy's picture (stretched) and its two captions below it. Both rows with their captions end
// above the buttons at the foot of the screen (top 666).
inline constexpr int kTrophyWidth = 156, kTrophyHeight = 210;
inline constexpr int kTrophyTop = 96, kTrophyRowStep = 282;
inline constexpr int kTrophyNameDy = 216, kTrophyCountDy = 233;
inline constexpr int kTrophyNameHeight = 14, kTrophyCountHeight = 18;

struct Trophy {
    std::string id, name;
    int32_t count = 0;
    int left = 0, top = 0;  // the kTrophyWidth × kTrophyHeight picture
    std::string picture;    // "tr_<id>" or "tr_<id>_on"
    std::string countText;  // "2x"
    int cellWidth = 0;      // the captions are centred in it, under the picture
};
struct TrophyCell {
    int left = 0, top = 0, cellWidth = 0;
};
// The k-th of t trophies in two rows.
TrophyCell trophyCell(int k, int t);
std::vector<Trophy> hallOfFame(const World& w);

// --- Golden balls ---

inline constexpr std::array<int, 6> kGoldenBallColumns{66, 25, 172, 28, 178, 748};
inline constexpr int kGoldenBallsPerPage = 20;
struct GoldenBallsView {
    bool none = false;  // "Zlatý míč zatím ve hře nikdo nevyhrál"
    int32_t firstYear = 0;
    GridRows rows;                          // without the header
    std::vector<std::string> pageCaptions;  // one per page; the toggle shows with more than 20 rows
    int shownPage = 0;                      // the last
};
GoldenBallsView goldenBallsView(const World& w);

}  // namespace kvr
