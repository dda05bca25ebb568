#pragma once
// The season's calendar: the national-team tournaments renewed once played, then one day per
// template code (league, national cup, pre-season, national-team days and the club competitions),
// the days of the season's tournament and the last day "k".
#include <string>
#include <string_view>
#include <vector>

#include "world/world_state.h"

namespace kvr {

// The day codes of the calendar template.
inline constexpr const char* kLeagueDayCode = "l";
inline constexpr const char* kExtraLeagueDaysCode = "lx";
inline constexpr const char* kNationalCupDayCode = "n";
inline constexpr const char* kPreseasonDayCode = "p";
inline constexpr const char* kNationalTeamDayCode = "r";
inline constexpr const char* kSeasonEndDayCode = "k";
// The day code of a final tournament's day (its competition's id).
inline bool isTournamentCode(std::string_view code) {
    return code == "euro" || code == "jeuro" || code == "wc" || code == "ca";
}
// "n" codes of the template; a national cup of S stages plays on the last S of them.
inline constexpr int32_t kNationalCupCodes = 9;
// "p" codes up to this one bound the league days of the first part of the season.
inline constexpr int32_t kPreseasonFirstPart = 6;

// What a season's template codes schedule: the round counts of its league, national cup and
// pre-season tournament (0 for none) and its club competitions.
struct SeasonSchedule {
    int32_t leagueRounds = 0;      // days the league can take
    int32_t leagueRoundLimit = 0;  // the league's round count, which bounds the first part's days
    int32_t nationalCupStages = 0;
    int32_t nationalCupRounds = 0;
    int32_t preseasonRounds = 0;  // 0 for a national coach
    std::vector<TCupInfo> clubCups;
};

// A day that a template code adds: round `round` (0-based over the stages; for a national-team
// day its number) of the league, the national cup, the pre-season tournament, a national-team day
// or club competition `cup`.
struct TemplateDay {
    enum Kind { league, nationalCup, preseason, nationalTeam, clubCup } kind = league;
    int32_t cup = -1;
    int32_t round = 0;
};

// The template's codes in order, each turned into the days it adds.
class TemplateWalk {
  public:
    explicit TemplateWalk(SeasonSchedule schedule);
    // The days of the next code; `known` (when given) is false for a code that names no competition.
    std::vector<TemplateDay> next(const std::string& code, bool* known = nullptr);

  private:
    SeasonSchedule s_;
    int32_t league_ = 0, nationalCup_ = 0, preseason_ = 0, nationalTeam_ = 0;
    std::vector<int32_t> clubCounters_;
    int32_t countdown_ = kNationalCupCodes;
    bool firstPartOver_ = false;
};

// National-team days a template needs and gets: the qualifications play on the last days of
// twelve; an "r" code past the twelfth adds no day, like any code past its competition's rounds.
inline constexpr int32_t kNationalTeamDays = 12;

// Whether the template can play the season: every code names a competition of the season, each
// competition gets a day for every round, and no stage of a club competition starts before the
// stages that send it teams have ended (else its first legs are lost and the rest of the
// competition runs a day behind). Empty when it can; otherwise one message naming the day.
std::string checkDayCodeTemplate(const std::vector<Text<3>>& codes, const SeasonSchedule& schedule);
// The same for the season the world is set up for (after its competitions exist).
std::string checkDayCodeTemplate(const World& w);

// The host of a tournament of the organiser (a region code, or "fifa" for any region): a country
// with a top league of level 1, or when countryOnly is false now and then the key of one of its
// clubs with a large stadium. Empty when no region has a member.
std::string chooseTournamentHost(World& w, const std::string& organiser, bool countryOnly);

// The template's checks that hold whatever club the user coaches: every code names a competition,
// the national-team days and the club competitions get a day for every round, in an order their
// stages can fill. (The league, the national cup and the pre-season tournament may be short of
// days after a move: that season plays what it can.)
std::string checkDayCodeTemplateForAnyTeam(const World& w);

// The national-team tournament a season plays, with its qualifications, and whether the friendly
// league is played beside them.
struct SeasonTournament {
    TCup* tournament = nullptr;
    std::vector<TCup*> qualifications;
    bool friendlyLeague = true;
};
SeasonTournament seasonTournament(const World& w);

// Whether the running season was built for a national coach, without the pre-season tournament. The
// season's record keeps it: the developer panel's team switch moves the user within a season, and
// the season plays on with the calendar and competitions it was built with.
bool seasonBuiltForNationalCoach(const World& w);

// The calendar of the season as its template, its competitions and its tournament make it: the
// template's days, the tournament's days and the last day. Reads the world only.
std::vector<TCalendarDay> seasonCalendarDays(const World& w);

// Renews the finished national-team tournaments and fills the calendar (dayIndex 0). The season's
// league, national cup, pre-season tournament and club competitions must exist. A template code
// whose competition has no round left adds no day.
void buildSeasonCalendar(World& w);

}  // namespace kvr
