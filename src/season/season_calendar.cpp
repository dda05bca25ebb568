/*
 * Builds the season's list of calendar days and renews the international tournaments that have
 * been played. A template of day codes is walked in order, and each code yields the next round of
 * its competition as long as rounds remain; the tournament chosen by the year follows, then the
 * closing day. The walk works on plain counts and competition infos, so the template checks can
 * run the same rules without creating calendar days. Renewal has to come before the season's
 * tournament is looked up, because it destroys and recreates the cups that the lookup points to.
 */
#include "season/season_calendar.h"

#include <fmt/printf.h>

#include <algorithm>
#include <vector>

#include "competitions/cup.h"
#include "competitions/cup_state_check.h"
#include "competitions/friendly.h"
#include "competitions/registry.h"
#include "core/random.h"
#include "core/strings.h"
#include "world/formatting.h"
#include "world/league.h"
#include "world/lookups.h"
#include "world/news.h"
#include "world/team_store.h"

namespace kvr {
namespace {

constexpr int32_t kHostDraws = 100;
constexpr int32_t kStadiumThreshold = 50000;
constexpr int32_t kStadiumThresholdStep = 1000;
constexpr const char* kWorldCupQualifications[] = {"qeu", "qsa", "qna", "qaf", "qas", "qoc"};

// Points into w.countries, so it is valid only while that vector is unchanged. An unknown code
// gives null.
const Tcountry* countryByCode(const World& w, const std::string& code) {
    const int32_t i = countryIndex(code);
    return i >= 0 && size_t(i) < w.countries.size() ? &w.countries[size_t(i)] : nullptr;
}

int32_t nationalTeamOf(const World& w, const std::string& code) {
    const Tcountry* c = countryByCode(w, code);
    return c ? c->nationalTeamId : 0;
}

// A country's first league counts as its top one. An index of 0 or less means it has none, as does
// one beyond the league list.
const Tliga* topLeagueOf(const World& w, const Tcountry& c) {
    if (c.leagues.empty() || c.leagues[0] <= 0 || size_t(c.leagues[0]) >= w.leagues.size()) return nullptr;
    return &w.leagues[size_t(c.leagues[0])];
}

// A host country should have a top league of the first level.
bool mayHost(const World& w, const Tcountry& c) {
    const Tliga* top = topLeagueOf(w, c);
    return toLower(c.code.str()) != "rus" && top && top->level == 1;
}

// Creates one qualification and links it to its tournament by address, so the tournament has to
// exist first. With a ranking the national teams are entered from it; without one, the named teams
// are entered. The host is passed in both cases.
std::unique_ptr<TCup> createQualification(World& w, const std::string& id, int32_t year, TCup& tournament,
                                          const std::vector<int32_t>* ranking) {
    TCupInfo info;
    findCupInfoForYear(w, id, year, info);
    auto q = TCup::Create(w, info);
    const std::string host = tournament.info.hostCountry.str();
    if (ranking)
        q->enterNationalTeams(w, host, *ranking);
    else
        q->enterNamedNationalTeams(w, host);
    q->setPartnerCup(&tournament);
    return q;
}

// A played tournament makes room for the next one, four years on, with a new host and the winner
// as holder; its qualifications are played a year before.
void renewTournament(World& w, const std::string& id, CupPtr World::*slot,
                     const std::vector<int32_t>& ranking) {
    CupPtr& cup = w.*slot;
    // A winner of 0 means the tournament has not been decided yet, so it stays as it is.
    if (!cup || cup->data.winner == 0) return;
    const int32_t winner = cup->data.winner;
    const int32_t year = w.baseYear + w.seasonIndex;
    // The qualifications hold a link to the tournament, so they go before it is reset below.
    if (id == "euro") w.euroQualification.reset();
    if (id == "jeuro") w.jeuroQualification.reset();
    if (id == "wc") w.worldCupQualifications.clear();
    cup.reset();

    TCupInfo next;
    // With a current year of 2024 the next tournament gets 2028 and its qualification 2027. Both
    // come up in the season where baseYear + seasonIndex is 2027, because seasonTournament looks
    // at the year after that.
    findCupInfoForYear(w, id, year + 4, next);
    next.holderKey =
        winner >= 0 && size_t(winner) < w.teamKeys.size() ? w.teamKeys[size_t(winner)].str() : "";
    next.hostCountry = chooseTournamentHost(w, next.organiser.str(), true);
    const Tcountry* host = countryByCode(w, next.hostCountry.str());
    pushNews(fmt::sprintf("Příští turnaj %s bude hostit %s.", next.name.str(), host ? host->name.str() : ""));
    cup = TCup::Create(w, next);
    // This tournament has no qualification: its named teams enter directly, with no host.
    if (id == "ca") {
        cup->enterNamedNationalTeams(w, "");
        return;
    }
    cup->enterHost(w, id, nationalTeamOf(w, next.hostCountry.str()));
    if (id == "euro") w.euroQualification = createQualification(w, "qeuro", year + 3, *cup, nullptr);
    if (id == "jeuro") w.jeuroQualification = createQualification(w, "qjeuro", year + 3, *cup, nullptr);
    // Of the six qualifications, only qeu enters its teams by the coefficient ranking; the others
    // use named teams.
    if (id == "wc")
        for (const char* q : kWorldCupQualifications)
            w.worldCupQualifications.push_back(
                createQualification(w, q, year + 3, *cup, std::string(q) == "qeu" ? &ranking : nullptr));
}

// The days a season's template code adds, one per round of its competition.
class CalendarBuilder {
  public:
    explicit CalendarBuilder(const World& w, std::vector<TCalendarDay>& days)
        : w_(w), days_(days), walk_(scheduleOf(w)) {}

    // Reduces the world to the numbers the walk needs. A missing cup counts as zero rounds, so its
    // codes add no day. A missing club cup still gets an empty entry, because TemplateDay::cup
    // indexes both this list and w.clubCups.
    static SeasonSchedule scheduleOf(const World& w) {
        SeasonSchedule s;
        s.leagueRounds = w.leagueCup ? w.leagueCup->totalRounds() : 0;
        s.nationalCupStages = w.nationalCup ? int32_t(w.nationalCup->info.stages.size()) : 0;
        s.nationalCupRounds = w.nationalCup ? w.nationalCup->totalRounds() : 0;
        s.preseasonRounds = w.preseasonCup ? w.preseasonCup->totalRounds() : 0;
        s.leagueRoundLimit = leagueRoundCount(w.currentLeague);
        for (const auto& cup : w.clubCups) s.clubCups.push_back(cup ? cup->info : TCupInfo{});
        return s;
    }

    // One day of round `n` of the competition.
    void addDay(const TCup* cup, int32_t n, int8_t cupIndex = -1) {
        if (!cup) return;
        TCalendarDay day;
        cup->fillCalendarDay(n, day);
        day.cupIndex = cupIndex;
        days_.push_back(day);
    }

    // Each call advances the walk's counters, so the codes must be passed once each and in
    // template order. One code may add no day, one day or several.
    void addTemplateDay(const std::string& code) {
        for (const TemplateDay& d : walk_.next(code)) {
            switch (d.kind) {
                case TemplateDay::league:
                    addDay(w_.leagueCup.get(), d.round);
                    break;
                case TemplateDay::nationalCup:
                    addDay(w_.nationalCup.get(), d.round);
                    break;
                case TemplateDay::preseason:
                    addDay(w_.preseasonCup.get(), d.round);
                    break;
                // There is no single cup behind this day, so it is filled in here; the rounds run
                // from 0 to kNationalTeamDays - 1.
                case TemplateDay::nationalTeam: {
                    TCalendarDay day;
                    day.code = kNationalTeamDayCode;
                    day.roundIndex = int8_t(d.round);
                    day.matchday = d.round;
                    day.caption = "Reprezentační utkání";
                    days_.push_back(day);
                    break;
                }
                case TemplateDay::clubCup:
                    addDay(w_.clubCups[size_t(d.cup)].get(), d.round, int8_t(d.cup));
                    break;
            }
        }
    }

    // Tournament rounds are appended one after another, without any code in the template.
    void addTournament(const TCup* tournament) {
        if (!tournament) return;
        for (int32_t k = 0; k < tournament->totalRounds(); ++k) addDay(tournament, k);
    }

  private:
    const World& w_;
    std::vector<TCalendarDay>& days_;
    TemplateWalk walk_;
};

bool regionAboveFirst(const World& w) {
    const Tcountry* c = countryByCode(w, w.currentLeague.country.str());
    return c && c->region > 0;
}

// A negative round count is taken as zero, so it cannot reduce the total of the other stages.
int32_t totalRoundsOf(const TCupInfo& info) {
    int32_t total = 0;
    for (const TStage& s : info.stages) total += std::max(s.rounds, 0);
    return total;
}

}  // namespace

// The counters are sized from s_ because the parameter has already been moved from.
TemplateWalk::TemplateWalk(SeasonSchedule schedule)
    : s_(std::move(schedule)), clubCounters_(s_.clubCups.size(), 0) {}

// Translates one code into the rounds due on it and advances that competition's counter. A known
// code whose competition has no rounds left returns nothing, which is not an error; known turns
// false only for a code that matches neither the fixed codes nor a club competition.
std::vector<TemplateDay> TemplateWalk::next(const std::string& code, bool* known) {
    std::vector<TemplateDay> days;
    if (known) *known = true;
    auto league = [&] {
        if (league_ < s_.leagueRounds) days.push_back({TemplateDay::league, -1, league_++});
    };
    if (code == kLeagueDayCode) {
        // Until the first part of the pre-season codes is over, league days stop at half the round
        // limit plus two: with a limit of 30, 17 rounds can be placed. Later codes place the rest.
        if (firstPartOver_ || league_ < s_.leagueRoundLimit / 2 + 2) league();
    } else if (code == kExtraLeagueDaysCode) {
        // Long leagues get additional rounds on this code: a limit of 30 gives 2, 38 gives 6, and
        // 26 or less gives none.
        for (int32_t n = s_.leagueRoundLimit / 2 - 13; n > 0; --n) league();
    } else if (code == kNationalCupDayCode) {
        // Early cup days are skipped for a cup with few stages: with 5 stages, nothing is played
        // until the countdown has dropped to 5. It drops on each code, played or not.
        if (s_.nationalCupStages >= countdown_ && nationalCup_ < s_.nationalCupRounds)
            days.push_back({TemplateDay::nationalCup, -1, nationalCup_++});
        --countdown_;
    } else if (code == kPreseasonDayCode) {
        if (preseason_ < s_.preseasonRounds) days.push_back({TemplateDay::preseason, -1, preseason_});
        // Counts codes rather than rounds played, so the first part ends at the same place in the
        // template even when there is no pre-season tournament.
        if (++preseason_ == kPreseasonFirstPart) firstPartOver_ = true;
    } else if (code == kNationalTeamDayCode) {
        // The national-team competitions play their rounds on the last of twelve days: a thirteenth
        // would play a round none of them has.
        if (nationalTeam_ < kNationalTeamDays)
            days.push_back({TemplateDay::nationalTeam, -1, nationalTeam_++});
    } else {
        bool named = false;
        // The loop does not stop at the first match: competitions sharing an id each get a day
        // from the same code.
        for (size_t j = 0; j < s_.clubCups.size(); ++j) {
            if (s_.clubCups[j].id.str() != code) continue;
            named = true;
            if (clubCounters_[j] < totalRoundsOf(s_.clubCups[j]))
                days.push_back({TemplateDay::clubCup, int32_t(j), clubCounters_[j]++});
        }
        if (known) *known = named;
    }
    return days;
}

// Walks the template without building days and returns the first problem as a message, or an empty
// string if there is none. It looks for unknown codes first, then for competitions with too few
// days, and last for stages that start before the stages feeding them have ended.
std::string checkDayCodeTemplate(const std::vector<Text<3>>& codes, const SeasonSchedule& schedule) {
    const std::vector<TCupInfo>& cups = schedule.clubCups;
    auto dayText = [](int64_t i) { return "den " + formatInt64(i + 1); };
    // A club competition's stage by the names the screens show: "fázi Skupinová fáze soutěže Liga
    // hvězd" ("soutěž Superpohár hvězd" for a stage without a name of its own), in the case `stage`
    // gives the stage's noun and `cup` the competition's.
    auto stageText = [&](size_t j, size_t s, const char* stage, const char* cup) {
        return isNamedStage(cups[j], s)
                   ? fmt::sprintf("%s %s soutěže %s", stage, stageName(cups[j], s), competitionName(cups[j]))
                   : fmt::sprintf("%s %s", cup, competitionName(cups[j]));
    };
    TemplateWalk walk(schedule);
    // Per club competition and stage: the template days of its first and last round.
    std::vector<std::vector<std::pair<int64_t, int64_t>>> stageDays(cups.size());
    // -1 marks a stage that has not been given a day.
    for (size_t j = 0; j < cups.size(); ++j) stageDays[j].assign(cups[j].stages.size(), {-1, -1});
    int32_t league = 0, nationalCup = 0, preseason = 0, nationalTeam = 0;
    std::vector<int32_t> clubDays(cups.size(), 0);
    for (size_t i = 0; i < codes.size(); ++i) {
        bool known = true;
        for (const TemplateDay& d : walk.next(codes[i].str(), &known)) {
            switch (d.kind) {
                case TemplateDay::league:
                    ++league;
                    break;
                case TemplateDay::nationalCup:
                    ++nationalCup;
                    break;
                case TemplateDay::preseason:
                    ++preseason;
                    break;
                case TemplateDay::nationalTeam:
                    ++nationalTeam;
                    break;
                case TemplateDay::clubCup: {
                    ++clubDays[size_t(d.cup)];
                    int32_t stage = 0, round = 0;
                    // This leaves only the switch: the day still counts for the competition but
                    // belongs to no stage.
                    if (!roundOfNumber(cups[size_t(d.cup)], d.round, stage, round)) break;
                    auto& days = stageDays[size_t(d.cup)][size_t(stage)];
                    if (days.first < 0) days.first = int64_t(i);
                    days.second = int64_t(i);
                    break;
                }
            }
        }
        if (!known)
            return fmt::sprintf("%s má kód %s, který nepatří žádné soutěži sezóny", dayText(int64_t(i)),
                                quotedValue(codes[i].str()));
    }
    auto tooFew = [](const std::string& what, int32_t days, int32_t rounds) {
        return fmt::sprintf("%s dostane %s, hraje %s", what,
                            countText(days, "hrací den", "hrací dny", "hracích dnů"), roundsText(rounds));
    };
    // The walk stops handing out days once the rounds are used up, so surplus codes do no harm and
    // only a shortage has to be tested.
    if (league < schedule.leagueRounds) return tooFew("liga", league, schedule.leagueRounds);
    if (nationalCup < schedule.nationalCupRounds)
        return tooFew("národní pohár", nationalCup, schedule.nationalCupRounds);
    if (preseason < schedule.preseasonRounds)
        return tooFew("přípravný turnaj", preseason, schedule.preseasonRounds);
    if (nationalTeam < kNationalTeamDays) return tooFew("reprezentace", nationalTeam, kNationalTeamDays);
    for (size_t j = 0; j < cups.size(); ++j)
        if (clubDays[j] < totalRoundsOf(cups[j]))
            return tooFew("soutěž " + competitionName(cups[j]), clubDays[j], totalRoundsOf(cups[j]));

    // Teams sent on by another stage must be there for the stage's first round.
    for (size_t j = 0; j < cups.size(); ++j)
        for (size_t s = 0; s < cups[j].stages.size(); ++s) {
            const int64_t first = stageDays[j][s].first;
            if (first < 0) continue;
            // A quota names the feeding competition by source and its stage by kind. Both are
            // compared with ids, and the feeding stage may be in the same competition or another
            // one.
            for (const TQuota& q : cups[j].stages[s].quotas)
                for (size_t k = 0; k < cups.size(); ++k) {
                    if (cups[k].id != q.source) continue;
                    for (size_t t = 0; t < cups[k].stages.size(); ++t) {
                        if (cups[k].stages[t].id != q.kind) continue;
                        const int64_t last = stageDays[k][t].second;
                        // The feeding stage must end on an earlier day. If its last round is on
                        // index 40, a first round on 41 passes and one on 40 is reported. A stage
                        // without days has -1 and passes too.
                        if (last < first) continue;
                        return fmt::sprintf("%s hraje %s před koncem %s (%s), která do ní posílá týmy",
                                            dayText(first), stageText(j, s, "fázi", "soutěž"),
                                            stageText(k, t, "fáze", "soutěže"), dayText(last));
                    }
                }
        }
    return {};
}

std::string checkDayCodeTemplate(const World& w) {
    return checkDayCodeTemplate(w.dayCodeTemplate, CalendarBuilder::scheduleOf(w));
}

// Zeroes the parts that depend on the user's league and country, so their shortage tests pass
// trivially. The national-team days and the club competitions are still checked in full.
std::string checkDayCodeTemplateForAnyTeam(const World& w) {
    SeasonSchedule schedule = CalendarBuilder::scheduleOf(w);
    schedule.leagueRounds = schedule.leagueRoundLimit = 0;
    schedule.nationalCupStages = schedule.nationalCupRounds = schedule.preseasonRounds = 0;
    return checkDayCodeTemplate(w.dayCodeTemplate, schedule);
}

// Returns a country code or, when countryOnly is false, possibly the key of a club whose stadium
// is to host. The result is empty if no region has countries or the drawn index lies outside the
// country list.
std::string chooseTournamentHost(World& w, const std::string& organiser, bool countryOnly) {
    const std::string wanted = toLower(organiser);
    std::vector<int32_t> drawable;
    int32_t region = 0;
    for (size_t r = 0; r < w.regions.size(); ++r) {
        // An organiser that matches no region keeps index 0 and so draws from the first region,
        // unless that one has no countries.
        if (toLower(w.regions[r].code.str()) == wanted) region = int32_t(r);
        if (!w.regions[r].countries.empty()) drawable.push_back(int32_t(r));
    }
    if (drawable.empty()) return std::string();
    // An organiser without members draws from every region, like "fifa".
    const bool anyRegion =
        wanted == "fifa" || size_t(region) >= w.regions.size() || w.regions[size_t(region)].countries.empty();
    int32_t chosen = -1;
    bool lastDraw = false;
    for (int32_t draw = 1; draw <= kHostDraws; ++draw) {
        const int32_t r = anyRegion ? drawable[size_t(rng().next(int32_t(drawable.size())))] : region;
        const std::vector<int32_t>& members = w.regions[size_t(r)].countries;
        chosen = members[size_t(rng().next(int32_t(members.size())))];
        // The last of the 100 draws is accepted without the mayHost test, so the search ends even
        // when no country qualifies. Such a host is returned as a country, not as a stadium.
        if (draw == kHostDraws) {
            lastDraw = true;
            break;
        }
        if (chosen >= 0 && size_t(chosen) < w.countries.size() && mayHost(w, w.countries[size_t(chosen)]))
            break;
    }
    if (chosen < 0 || size_t(chosen) >= w.countries.size()) return std::string();
    const Tcountry& country = w.countries[size_t(chosen)];
    if (countryOnly || lastDraw || rng().next(5) == 0) return country.code.str();
    const Tliga* top = topLeagueOf(w, country);
    if (!top || top->clubCount <= 0) return country.code.str();
    Ttym team;
    // Clubs are drawn at random against a falling capacity limit: 50000 on the first draw, 10000
    // on the 41st, 0 on the 51st. Large stadiums are preferred, yet a league of small ones still
    // yields a host. A row skipped by continue lowers the limit as well.
    for (int32_t threshold = kStadiumThreshold;; threshold -= kStadiumThresholdStep) {
        const int32_t row = rng().next(top->clubCount) + 1;
        if (size_t(row) >= top->clubs.size()) continue;
        findTeam(top->clubs[size_t(row)].key.str(), team);
        if (team.capacity >= threshold) return team.key.str();
    }
}

// Picks the tournament by the year in which the season ends. With baseYear 2023 and seasonIndex 0
// that is 2024, remainder 0, so the euro slot; the next three seasons take jeuro, wc and ca. The
// pointers are borrowed from the world and may be null, including those in qualifications.
SeasonTournament seasonTournament(const World& w) {
    SeasonTournament t;
    t.friendlyLeague = true;
    switch ((w.baseYear + w.seasonIndex + 1) % 4) {
        case 0:
            t.tournament = w.euroCup.get();
            t.qualifications = {w.euroQualification.get()};
            t.friendlyLeague = regionAboveFirst(w);
            break;
        case 1:
            t.tournament = w.jeuroCup.get();
            t.qualifications = {w.jeuroQualification.get()};
            t.friendlyLeague = regionAboveFirst(w);
            break;
        case 2:
            t.tournament = w.worldCup.get();
            for (const auto& q : w.worldCupQualifications) t.qualifications.push_back(q.get());
            t.friendlyLeague = false;
            break;
        default:
            t.tournament = w.caCup.get();
            break;
    }
    return t;
}

// The season's own record decides if there is one; the user's team slot is consulted only when
// seasonIndex lies outside the recorded seasons.
bool seasonBuiltForNationalCoach(const World& w) {
    if (w.seasonIndex >= 0 && size_t(w.seasonIndex) < w.seasons.size())
        return w.seasons[size_t(w.seasonIndex)].national;
    return w.userTeamSlot == 25;
}

// Leaves the world unchanged and returns the days in playing order: template days, tournament
// rounds, then the closing day, which is added even when the rest is empty.
std::vector<TCalendarDay> seasonCalendarDays(const World& w) {
    std::vector<TCalendarDay> days;
    CalendarBuilder builder(w, days);
    for (const auto& code : w.dayCodeTemplate) builder.addTemplateDay(code.str());
    builder.addTournament(seasonTournament(w).tournament);
    TCalendarDay last;
    last.code = kSeasonEndDayCode;
    last.caption = "Konec sezóny";
    last.cupIndex = 0;
    days.push_back(last);
    return days;
}

// Starts a new season's calendar. seasonIndex must already point to the new season, since the
// renewal years, the choice of tournament and the friendly league's registration all derive from
// it.
void buildSeasonCalendar(World& w) {
    const std::vector<int32_t> ranking = rankCountriesByCoefficient();
    renewTournament(w, "euro", &World::euroCup, ranking);
    renewTournament(w, "jeuro", &World::jeuroCup, ranking);
    renewTournament(w, "ca", &World::caCup, ranking);
    renewTournament(w, "wc", &World::worldCup, ranking);

    const SeasonTournament season = seasonTournament(w);
    const TCup::MessageCallback news = pushNewsProc;
    // Announced after the renewals, so the news concerns the cups that will be played this season.
    if (season.tournament) season.tournament->announceGroupOpponents(w, news);
    for (TCup* q : season.qualifications)
        if (q) q->announceGroupOpponents(w, news);
    // The day position goes back to the start together with the new list; an old index would point
    // into the middle of it.
    w.dayIndex = 0;
    w.calendar = seasonCalendarDays(w);

    w.nationalLeagueActive = season.friendlyLeague;
    if (w.nationalLeagueActive) {
        const Tcountry* country = countryByCode(w, w.currentLeague.country.str());
        // Without a known country no friendly league is created here, and registration
        // additionally needs a record of the current season.
        if (country) w.nationalLeague = createFriendlyLeague(w, *country, pushNewsProc);
        if (w.nationalLeague && size_t(w.seasonIndex) < w.seasons.size())
            w.nationalLeague->registerForSeason(w, w.seasons[size_t(w.seasonIndex)]);
    }
}

}  // namespace kvr
