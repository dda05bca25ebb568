#include "season/season_calendar.h"

#include <fmt/printf.h>

#include <algorithm>
#include <vector>

#include "competitions/friendly.h"
#include "competitions/registry.h"
#include "core/random.h"
#include "core/strings.h"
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

const Tcountry* countryByCode(const World& w, const std::string& code) {
    const int32_t i = countryIndex(code);
    return i >= 0 && size_t(i) < w.countries.size() ? &w.countries[size_t(i)] : nullptr;
}

int32_t nationalTeamOf(const World& w, const std::string& code) {
    const Tcountry* c = countryByCode(w, code);
    return c ? c->nationalTeamId : 0;
}

const Tliga* topLeagueOf(const World& w, const Tcountry& c) {
    if (c.leagues.empty() || c.leagues[0] <= 0 || size_t(c.leagues[0]) >= w.leagues.size()) return nullptr;
    return &w.leagues[size_t(c.leagues[0])];
}

// A host country should have a top league of the first level.
bool mayHost(const World& w, const Tcountry& c) {
    const Tliga* top = topLeagueOf(w, c);
    return toLower(c.code.str()) != "rus" && top && top->level == 1;
}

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
void renewTournament(World& w, const std::string& id, std::unique_ptr<TCup> World::*slot,
                     const std::vector<int32_t>& ranking) {
    std::unique_ptr<TCup>& cup = w.*slot;
    if (!cup || cup->data.winner == 0) return;
    const int32_t winner = cup->data.winner;
    const int32_t year = w.baseYear + w.seasonIndex;
    if (id == "euro") w.euroQualification.reset();
    if (id == "jeuro") w.jeuroQualification.reset();
    if (id == "wc") w.worldCupQualifications.clear();
    cup.reset();

    TCupInfo next;
    findCupInfoForYear(w, id, year + 4, next);
    next.holderKey =
        winner >= 0 && size_t(winner) < w.teamKeys.size() ? w.teamKeys[size_t(winner)].str() : "";
    next.hostCountry = chooseTournamentHost(w, next.organiser.str(), true);
    const Tcountry* host = countryByCode(w, next.hostCountry.str());
    pushNews(fmt::sprintf("Příští turnaj %s bude hostit %s.", next.name.str(), host ? host->name.str() : ""));
    cup = TCup::Create(w, next);
    if (id == "ca") {
        cup->enterNamedNationalTeams(w, "");
        return;
    }
    cup->enterHost(w, id, nationalTeamOf(w, next.hostCountry.str()));
    if (id == "euro") w.euroQualification = createQualification(w, "qeuro", year + 3, *cup, nullptr);
    if (id == "jeuro") w.jeuroQualification = createQualification(w, "qjeuro", year + 3, *cup, nullptr);
    if (id == "wc")
        for (const char* q : kWorldCupQualifications)
            w.worldCupQualifications.push_back(
                createQualification(w, q, year + 3, *cup, std::string(q) == "qeu" ? &ranking : nullptr));
}

class CalendarBuilder {
  public:
    explicit CalendarBuilder(World& w) : w_(w), clubCounters_(w.clubCups.size(), 0) {}

    // One day of round `counter` of the competition; none once its rounds are used up.
    bool addDay(const TCup* cup, int32_t& counter, int8_t cupIndex = -1) {
        if (!cup || counter < 0 || counter >= cup->totalRounds()) return false;
        TCalendarDay day;
        cup->fillCalendarDay(counter, day);
        day.cupIndex = cupIndex;
        w_.calendar.push_back(day);
        ++counter;
        return true;
    }

    void addTemplateDay(const std::string& code) {
        const int32_t rounds = leagueRoundCount(w_.currentLeague);
        if (code == kLeagueDayCode) {
            if (!firstPartOver_ && league_ >= rounds / 2 + 2) return;
            addDay(w_.leagueCup.get(), league_);
        } else if (code == kExtraLeagueDaysCode) {
            for (int32_t n = rounds / 2 - 13; n > 0; --n) addDay(w_.leagueCup.get(), league_);
        } else if (code == kNationalCupDayCode) {
            if (w_.nationalCup && int32_t(w_.nationalCup->info.stages.size()) >= countdown_)
                addDay(w_.nationalCup.get(), nationalCup_);
            --countdown_;
        } else if (code == kPreseasonDayCode) {
            if (w_.userTeamSlot != 25) {
                int32_t counter = preseason_;
                addDay(w_.preseasonCup.get(), counter);
            }
            if (++preseason_ == kPreseasonFirstPart) firstPartOver_ = true;
        } else if (code == kNationalTeamDayCode) {
            TCalendarDay day;
            day.code = kNationalTeamDayCode;
            day.roundIndex = int8_t(nationalTeam_);
            day.matchday = nationalTeam_;
            day.caption = "Reprezentační utkání";
            w_.calendar.push_back(day);
            ++nationalTeam_;
        } else {
            for (size_t j = 0; j < w_.clubCups.size(); ++j)
                if (w_.clubCups[j] && w_.clubCups[j]->info.id.str() == code)
                    addDay(w_.clubCups[j].get(), clubCounters_[j], int8_t(j));
        }
    }

    void addTournament(TCup* tournament, const std::vector<TCup*>& qualifications) {
        const TCup::MessageCallback news = pushNewsProc;
        if (tournament) tournament->announceGroupOpponents(w_, news);
        for (TCup* q : qualifications)
            if (q) q->announceGroupOpponents(w_, news);
        if (!tournament) return;
        for (int32_t k = 0; k < tournament->totalRounds();) addDay(tournament, k);
    }

  private:
    World& w_;
    int32_t league_ = 0, nationalCup_ = 0, preseason_ = 0, nationalTeam_ = 0;
    std::vector<int32_t> clubCounters_;
    int32_t countdown_ = kNationalCupCodes;
    bool firstPartOver_ = false;
};

bool regionAboveFirst(const World& w) {
    const Tcountry* c = countryByCode(w, w.currentLeague.country.str());
    return c && c->region > 0;
}

}  // namespace

std::string chooseTournamentHost(World& w, const std::string& organiser, bool countryOnly) {
    const std::string wanted = toLower(organiser);
    std::vector<int32_t> drawable;
    int32_t region = 0;
    for (size_t r = 0; r < w.regions.size(); ++r) {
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
    for (int32_t threshold = kStadiumThreshold;; threshold -= kStadiumThresholdStep) {
        const int32_t row = rng().next(top->clubCount) + 1;
        if (size_t(row) >= top->clubs.size()) continue;
        findTeam(top->clubs[size_t(row)].key.str(), team);
        if (team.capacity >= threshold) return team.key.str();
    }
}

void buildSeasonCalendar(World& w) {
    const std::vector<int32_t> ranking = rankCountriesByCoefficient();
    renewTournament(w, "euro", &World::euroCup, ranking);
    renewTournament(w, "jeuro", &World::jeuroCup, ranking);
    renewTournament(w, "ca", &World::caCup, ranking);
    renewTournament(w, "wc", &World::worldCup, ranking);

    w.dayIndex = 0;
    w.calendar.clear();
    CalendarBuilder days(w);
    for (const auto& code : w.dayCodeTemplate) days.addTemplateDay(code.str());

    w.nationalLeagueActive = true;
    switch ((w.baseYear + w.seasonIndex + 1) % 4) {
        case 0:
            days.addTournament(w.euroCup.get(), {w.euroQualification.get()});
            w.nationalLeagueActive = regionAboveFirst(w);
            break;
        case 1:
            days.addTournament(w.jeuroCup.get(), {w.jeuroQualification.get()});
            w.nationalLeagueActive = regionAboveFirst(w);
            break;
        case 2: {
            std::vector<TCup*> qualifications;
            for (const auto& q : w.worldCupQualifications) qualifications.push_back(q.get());
            days.addTournament(w.worldCup.get(), qualifications);
            w.nationalLeagueActive = false;
            break;
        }
        default:
            days.addTournament(w.caCup.get(), {});
            break;
    }
    if (w.nationalLeagueActive) {
        const Tcountry* country = countryByCode(w, w.currentLeague.country.str());
        if (country) w.nationalLeague = createFriendlyLeague(w, *country, pushNewsProc);
        if (w.nationalLeague && size_t(w.seasonIndex) < w.seasons.size())
            w.nationalLeague->registerForSeason(w, w.seasons[size_t(w.seasonIndex)]);
    }

    TCalendarDay last;
    last.code = kSeasonEndDayCode;
    last.caption = "Konec sezóny";
    last.cupIndex = 0;
    w.calendar.push_back(last);
}

}  // namespace kvr
