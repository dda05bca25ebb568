#pragma once
// What the main game screen's panels show, as plain data the screen draws: the team box, the season
// box, the news, the day's transfers with their filter and pages, the top of the league table and
// the club competition icons. Nothing here changes the game except deleting news.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "world/world_state.h"

namespace kvr {

// --- Team box ---
struct TeamBox {
    bool national = false;
    std::string title;  // the team's name, or the country's, in capitals (" U21" in an under-age season)
    std::string crestFolder;     // "znaky135", or "vlajky123" for a national team
    std::string crestSubfolder;  // the team's country code; empty for a flag
    std::string crestName;       // the team key, or the country code
    std::string kitSubfolder;    // "dresy60" subfolder: the country code, or "repre"
    std::string kitName;         // the team key, or the lower-case country code
    int32_t teamId = 0;          // for the default kit when the team has none
    std::string countryCode;     // of the league: association logo and flag
    std::string leagueText;      // "1. Liga", or "Reprezentace"
    std::string quality;         // "%.2f" of strength / 22
    std::string stadium;         // capacity + " míst"
    std::string money;           // grouped + "€"; empty for a national team
    bool showFriendly = true;    // the pre-season tournament entry of the menu
};
TeamBox teamBox(const World& w);
// The money label: the account with "," grouping and "€".
std::string moneyLabel(int64_t money);

// --- Season box ---
struct SeasonBox {
    std::string caption;    // "SEZÓNA 2026/2027"
    int completeness = 0;   // share of the calendar done, percent
    int pointsPercent = 0;  // the season record's share of the possible points
};
SeasonBox seasonBox(const World& w);

// --- News ---
inline constexpr int kNewsLines = 4;
struct NewsPanel {
    std::vector<std::string> lines;  // the first four items at most
    std::string moreLabel;           // "+1 další zpráva" ...; empty with four items or fewer
    bool noNews = false;             // "Žádné novinky"
    bool deleteAll = false;          // "Smazat vše"
};
NewsPanel newsPanel(const World& w);
// "+1 další zpráva", "+3 další zprávy", "+7 dalších zpráv".
std::string moreNewsCaption(int hidden);
// Removes one item (0-based); the later ones move up. Out of range: nothing.
void deleteNews(World& w, int index);

// --- Transfers ---
inline constexpr int kTransfersPerPage = 10;
inline constexpr int kTransferPages = 5;
struct TransferRow {
    std::vector<std::string> cells;  // surname, seller's crest, ">", buyer's crest, fee
    size_t transfer = 0;             // index in dailyTransfers
};
// The day's transfers, with the filter the user's league's clubs only.
std::vector<TransferRow> transferRows(const World& w, bool leagueOnly);
// "Výměna", "Uvolnění" or the fee with "," grouping + "€".
std::string transferFeeText(int32_t fee);
// The pager under more than ten rows: at most five items "1-10", "11-20", ...; none for ten rows or
// fewer.
std::vector<std::string> transferPagerCaptions(int rows);
// The club a row opens: the buyer's id when it is a club of the directory, else 0.
int32_t transferTeamToOpen(const World& w, size_t transfer);

// --- League table excerpt ---
inline constexpr int kExcerptRows = 5;
struct ExcerptRow {
    std::string place;   // "3."
    std::string name;    // the club's short name
    std::string points;  // "12b"
    bool own = false;
};
struct LeagueExcerpt {
    bool visible = false;  // once the league has played a round
    int first = 0;         // table index of the first row
    std::vector<ExcerptRow> rows;
    int markedRow = -1;  // the user's row among them
};
LeagueExcerpt leagueExcerpt(const World& w);

// --- Club competition icons ---
inline constexpr int kCompetitionIcons = 10;
struct CompetitionIcon {
    int32_t cupIndex = 0;  // in clubCups
    std::string icon;      // "ico_" + id
    std::string hoverIcon;
    std::string hint;  // the competition's name
};
std::vector<CompetitionIcon> competitionIcons(const World& w);

// --- Season programme ---
inline constexpr int kProgrammeRows = 9;
struct ProgrammeRow {
    enum class Picture { CompetitionIcon, Crest, Flag, RegionalCrest };
    int32_t day = 0;
    std::string code;          // the day code (the round link's hint)
    int32_t tag = 0;           // stage * 100 + round, for the competition's view at that round
    std::string line1, line2;  // the caption, split at " - "
    bool endOfSeason = false;  // the day "k": no link, drawn 9 px lower, no opponent line
    int32_t opponent = 0;      // team id; 0 without an opponent
    std::string opponentText;  // the opponent, "Žádný soupeř" or the final's "A vs. B"
    Picture picture = Picture::CompetitionIcon;
    std::string pictureName;         // icon name, country code (flag) or the crest's file name
    std::string pictureFolder;       // the crest's subfolder (a club's or regional team's country)
    std::string homeFlag, awayFlag;  // a club competition's final: the two clubs' countries
    bool watchIcon = false;
    bool watched = false;
};
// The coming days that need the user, at most nine from today: days the skip test passes over and
// days without a match are left out.
std::vector<ProgrammeRow> programmeRows(const World& w, const std::function<bool(int32_t day)>& skippable);

}  // namespace kvr
