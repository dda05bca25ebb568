/*
 * Works out which competition a calendar day belongs to and what follows from it: a team's
 * opponent, the day's caption, the kind of day and the next league round. The day queries go
 * through dayAt, which turns an index outside the calendar into null. Code "r" marks national-team
 * days whose competition depends on the season, so it is resolved from seasonEndYear,
 * nationalLeagueActive and the organiser's region. teamFixtureOnDay applies that choice, and
 * hasFixture and the series checks build on its answer. The competition pointers handed out refer
 * to objects that World owns through unique_ptr, so they must not be deleted or kept beyond them.
 */
#include "competitions/registry.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "competitions/cup.h"
#include "core/error.h"
#include "core/strings.h"
#include "world/lookups.h"

namespace kvr {
namespace {

constexpr const char* kNoNationalMatch = "Reprezentační zápasy - Žádné utkání";

// The year in which the current season ends: the year of the tournament whose qualification it plays.
int32_t seasonEndYear(const World& w) {
    // seasonIndex counts from 0 and a season ends in the calendar year after it starts: with
    // baseYear 2023, season 0 gives 2024 and season 3 gives 2027.
    return w.baseYear + w.seasonIndex + 1;
}

// A missing cup counts as not played, so a caller that gets true may dereference the pointer
// without another check, as seasonNationalCompetition does.
bool playedIn(const std::unique_ptr<TCup>& cup, int32_t year) {
    return cup && cup->info.year == year;
}

// Callers may pass today - 1 without a check: on day 0 that is -1, which gives null here.
const TCalendarDay* dayAt(const World& w, int32_t day) {
    if (day < 0 || size_t(day) >= w.calendar.size()) return nullptr;
    return &w.calendar[size_t(day)];
}

// The lower-case code of a country's confederation; empty for an unknown country.
std::string regionCodeOf(const World& w, std::string_view countryCode) {
    // The chain runs from country code to country index to region index, and each index is checked
    // before use. A break at any step gives the same empty string, which organisedBy treats as
    // matching no competition.
    if (!w.countryCodeMap.contains(std::string(countryCode))) return std::string();
    const int32_t c = w.countryCodeMap.get(std::string(countryCode));
    if (c < 0 || size_t(c) >= w.countries.size()) return std::string();
    const int32_t r = w.countries[size_t(c)].region;
    if (r < 0 || size_t(r) >= w.regions.size()) return std::string();
    return toLower(w.regions[size_t(r)].code.str());
}

std::string userRegionCode(const World& w) {
    return regionCodeOf(w, w.currentLeague.country.str());
}

// The region must already be in lower case, as regionCodeOf returns it, because only the organiser
// is converted here. Without the test for empty, an unknown country would match a competition that
// has no organiser set.
bool organisedBy(const TCup& cup, const std::string& region) {
    return !region.empty() && toLower(cup.info.organiser.str()) == region;
}

// The competitions the simple day codes name.
const TCup* namedCup(const World& w, std::string_view code) {
    // Null has two meanings here: the code is none of these, or it is one of them but that cup
    // does not exist. cupByCode has to tell the two apart.
    if (code == "l") return w.leagueCup.get();
    if (code == "n") return w.nationalCup.get();
    if (code == "p") return w.preseasonCup.get();
    if (code == "euro") return w.euroCup.get();
    if (code == "jeuro") return w.jeuroCup.get();
    if (code == "wc") return w.worldCup.get();
    if (code == "ca") return w.caCup.get();
    return nullptr;
}

// Relies on teamFixtureOnDay setting opponent to 0 before it searches, so a zero afterwards means
// that no competition supplied a match.
bool hasFixture(const World& w, int32_t day, int32_t teamId) {
    if (!dayAt(w, day)) return false;
    TOpposition f;
    teamFixtureOnDay(w, day, teamId, f);
    return f.opponent != 0;
}

}  // namespace

const TCup* cupByCode(const World& w, std::string_view code) {
    if (const TCup* cup = namedCup(w, code)) return cup;
    // A reserved code whose cup is absent ends here. Otherwise the search would go on and could
    // return a club competition that happens to have the same id.
    if (code == "l" || code == "n" || code == "p" || code == "euro" || code == "jeuro" || code == "wc" ||
        code == "ca")
        return nullptr;
    if (code == "r") {
        const int32_t year = seasonEndYear(w);
        if (playedIn(w.euroCup, year))
            return w.nationalLeagueActive ? w.nationalLeague.get() : w.euroQualification.get();
        if (playedIn(w.jeuroCup, year))
            return w.nationalLeagueActive ? w.nationalLeague.get() : w.jeuroQualification.get();
        if (playedIn(w.worldCup, year)) {
            const std::string region = userRegionCode(w);
            const TCup* found = nullptr;
            for (const auto& q : w.worldCupQualifications)
                if (q && organisedBy(*q, region)) found = q.get();
            return found;
        }
        return w.nationalLeague.get();
    }
    const TCup* found = nullptr;
    for (const auto& cup : w.clubCups)
        if (cup && cup->info.id.str() == code) found = cup.get();
    // Club competitions take precedence: the qualifications are searched only when no club id
    // matched and the code begins with "q".
    if (found || !code.starts_with("q")) return found;
    if (w.euroQualification && w.euroQualification->info.id.str() == code) return w.euroQualification.get();
    if (w.jeuroQualification && w.jeuroQualification->info.id.str() == code)
        return w.jeuroQualification.get();
    for (const auto& q : w.worldCupQualifications)
        if (q && q->info.id.str() == code) found = q.get();
    return found;
}

const TCup* seasonNationalCompetition(const World& w) {
    const int32_t year = seasonEndYear(w);
    const std::string region = userRegionCode(w);
    // A tournament counts as drawn once its first stage is; one without stages is not drawn.
    auto drawn = [](const TCup& cup) { return !cup.data.stages.empty() && cup.data.stages[0].drawn; };
    if (playedIn(w.worldCup, year)) {
        if (drawn(*w.worldCup)) return w.worldCup.get();
        for (const auto& q : w.worldCupQualifications)
            if (q && organisedBy(*q, region)) return q.get();
        return nullptr;
    }
    if (playedIn(w.euroCup, year)) {
        if (drawn(*w.euroCup)) return w.euroCup.get();
        // Only the "uefa" region has a euro qualification to show. Before the draw, a user from
        // any other confederation, or with an unknown country, gets the friendly league instead.
        return region == "uefa" ? w.euroQualification.get() : w.nationalLeague.get();
    }
    if (playedIn(w.jeuroCup, year)) {
        if (drawn(*w.jeuroCup)) return w.jeuroCup.get();
        return region == "uefa" ? w.jeuroQualification.get() : w.nationalLeague.get();
    }
    // The friendly league comes first in such a season, and caCup takes over once that league has
    // a winner, stored as a value above 0. Without a friendly league the result is null.
    if (playedIn(w.caCup, year))
        return w.nationalLeague && w.nationalLeague->data.winner > 0 ? w.caCup.get() : w.nationalLeague.get();
    return w.nationalLeague.get();
}

namespace {

// The one list, for a world that may or may not be changed.
template <typename W, typename Cup = std::conditional_t<std::is_const_v<W>, const TCup*, TCup*>>
std::vector<Cup> competitionsOf(W& w) {
    // Absent competitions are dropped while the list is built, so callers can use each entry
    // without a null check. The order of the entries matters, because it is the order of the saved
    // game.
    std::vector<Cup> cups;
    for (Cup c :
         {w.leagueCup.get(), w.nationalCup.get(), w.preseasonCup.get(),
          w.nationalLeagueActive ? w.nationalLeague.get() : nullptr, w.euroCup.get(), w.jeuroCup.get(),
          w.worldCup.get(), w.caCup.get(), w.euroQualification.get(), w.jeuroQualification.get()})
        if (c) cups.push_back(c);
    // A const unique_ptr still yields a pointer to a non-const TCup, so this loop serves both the
    // const and the non-const World.
    for (const auto* list : {&w.clubCups, &w.worldCupQualifications})
        for (const auto& c : *list)
            if (c) cups.push_back(c.get());
    return cups;
}

}  // namespace

std::vector<TCup*> seasonCompetitions(World& w) {
    return competitionsOf(w);
}

std::vector<const TCup*> seasonCompetitions(const World& w) {
    return competitionsOf(w);
}

TCup* seasonNationalCompetition(World& w) {
    // std::as_const selects the const overload; without it this function would call itself without
    // end. Casting const away is sound because the World passed in is not const.
    return const_cast<TCup*>(seasonNationalCompetition(std::as_const(w)));
}

TCup* cupByCode(World& w, std::string_view code) {
    return const_cast<TCup*>(cupByCode(static_cast<const World&>(w), code));
}

int32_t findClubCupIndex(const World& w, std::string_view id) {
    // Empty slots are skipped but still counted, so the result is a direct index into clubCups.
    // With duplicate ids the first one wins, while cupByCode returns the last.
    for (size_t i = 0; i < w.clubCups.size(); ++i)
        if (w.clubCups[i] && w.clubCups[i]->info.id.str() == id) return int32_t(i);
    return -1;
}

int32_t clubCupIndex(const World& w, std::string_view id) {
    const int32_t index = findClubCupIndex(w, id);
    if (index < 0) raise("Nenalezen pohar: %s", std::string(id));
    return index;
}

void findCupInfo(const World& w, std::string_view id, TCupInfo& info) {
    for (const TCupInfo& d : w.cupDefinitions)
        if (d.id.str() == id) {
            info = d;
            return;
        }
}

void findCupInfoForYear(const World& w, std::string_view id, int32_t year, TCupInfo& info) {
    // The copy replaces the whole of info, its year included, so the year has to be set
    // afterwards.
    findCupInfo(w, id, info);
    info.year = year;
}

int32_t seasonCupEntryIndex(const World& w, std::string_view id, int32_t season) {
    if (season < 0 || size_t(season) >= w.seasons.size()) return -1;
    const auto& cups = w.seasons[size_t(season)].cups;
    for (size_t i = 0; i < cups.size(); ++i)
        if (cups[i].cupId.str() == id) return int32_t(i);
    return -1;
}

void teamFixtureOnDay(const World& w, int32_t dayIndex, int32_t teamId, TOpposition& fixture) {
    // Cleared before anything can return, so the caller never sees an opponent left over from an
    // earlier call.
    fixture.opponent = 0;
    const TCalendarDay* day = dayAt(w, dayIndex);
    if (!day) return;
    const std::string& code = day->code.str();
    if (const TCup* cup = namedCup(w, code))
        cup->fixtureInRound(day->stageIndex, day->roundIndex, teamId, fixture);
    // Matchdays count from 1 and rounds from 0, so matchday 1 reads round 0 of the first stage. A
    // matchday of 0 is a day without a friendly-league match.
    if (code == "r" && w.nationalLeagueActive && day->matchday > 0 && w.nationalLeague)
        w.nationalLeague->fixtureInRound(0, day->matchday - 1, teamId, fixture);
    // Club competitions are found by the day's cupIndex and not by its code. Days with code "k"
    // are excluded, and so are "r" days on which a qualification is played, since those are
    // handled below.
    if ((code != "r" || w.nationalLeagueActive) && code != "k" && day->cupIndex >= 0 &&
        size_t(day->cupIndex) < w.clubCups.size() && w.clubCups[size_t(day->cupIndex)])
        w.clubCups[size_t(day->cupIndex)]->fixtureInRound(day->stageIndex, day->roundIndex, teamId, fixture);
    if (code != "r" || w.nationalLeagueActive) return;

    const int32_t year = seasonEndYear(w);
    if (playedIn(w.euroCup, year)) {
        if (w.euroQualification) w.euroQualification->fixtureByRoundNumber(day->matchday, teamId, fixture);
    } else if (playedIn(w.jeuroCup, year)) {
        if (w.jeuroQualification) w.jeuroQualification->fixtureByRoundNumber(day->matchday, teamId, fixture);
    } else if (playedIn(w.worldCup, year)) {
        // A national team plays in its own confederation's group; a club in that of the user's league.
        std::string region;
        // The team's key is tried as a country code. A key that is no country code gives an empty
        // region, and the user's region is used instead.
        if (teamId >= 0 && size_t(teamId) < w.teamKeys.size())
            region = regionCodeOf(w, w.teamKeys[size_t(teamId)].str());
        if (region.empty()) region = userRegionCode(w);
        for (const auto& q : w.worldCupQualifications) {
            if (!q || !organisedBy(*q, region)) continue;
            // Qualifications shorter than twelve rounds start on later national-team days.
            const int32_t n = q->totalRounds() + day->matchday - 12;
            if (n < 0) continue;
            // Each qualification fills its own result, and only one with an opponent is copied
            // out, so a qualification without this team cannot wipe out a match already found.
            TOpposition found;
            q->fixtureByRoundNumber(n, teamId, found);
            if (found.opponent != 0) fixture = found;
        }
    }
}

void calendarDayCaption(const World& w, const TCalendarDay& day, std::string& caption) {
    // The day's own caption is the fallback: it stays for every code but "r", and also when the
    // season's competition does not exist.
    caption = day.caption.str();
    if (day.code != "r") return;
    if (w.nationalLeagueActive) {
        if (day.matchday <= 0)
            caption = kNoNationalMatch;
        else if (w.nationalLeague)
            caption = fmt::sprintf("%s - %d. %s", w.nationalLeague->info.name.str(), day.matchday, "kolo");
        return;
    }
    const int32_t year = seasonEndYear(w);
    // Borrows the caption from a scratch day that the competition fills for round n, so the
    // calendar itself is not touched.
    auto roundOf = [&](const TCup& cup, int32_t n) {
        TCalendarDay d;
        cup.fillCalendarDay(n, d);
        caption = d.caption.str();
    };
    if (playedIn(w.euroCup, year)) {
        if (w.euroQualification) roundOf(*w.euroQualification, day.matchday);
    } else if (playedIn(w.jeuroCup, year)) {
        if (w.jeuroQualification) roundOf(*w.jeuroQualification, day.matchday);
    } else if (playedIn(w.worldCup, year)) {
        const std::string region = userRegionCode(w);
        for (const auto& q : w.worldCupQualifications) {
            if (!q || !organisedBy(*q, region)) continue;
            // The same alignment to matchday 12 as in teamFixtureOnDay; the two must change
            // together, or captions and fixtures would disagree.
            const int32_t n = q->totalRounds() + day.matchday - 12;
            if (n < 0)
                caption = kNoNationalMatch;
            else
                roundOf(*q, n);
            break;
        }
    }
}

bool isTournamentDay(const World& w, int32_t day) {
    const TCalendarDay* d = dayAt(w, day);
    // A code such as "wc" with cupIndex -1 qualifies. One-letter codes fail on length, which is
    // why isNationalTeamDay tests "r" separately, and days tied to a club competition fail on
    // cupIndex.
    return d && d->code.length() > 1 && d->cupIndex == -1;
}

bool isNationalTeamDay(const World& w, int32_t day) {
    const TCalendarDay* d = dayAt(w, day);
    return d && (d->code == "r" || isTournamentDay(w, day));
}

bool isNationalTeamCompetition(const World& w, std::string_view code) {
    const TCup* cup = cupByCode(w, code);
    return cup && cup->info.national;
}

bool isUserNominationDay(const World& w) {
    // The day before must have neither a match of the user's team nor a tournament. On day 0 the
    // previous day is outside the calendar, so both conditions hold.
    const int32_t today = w.dayIndex, user = userTeamId(w);
    return w.userTeamSlot == 25 && isNationalTeamDay(w, today) && hasFixture(w, today, user) &&
           !hasFixture(w, today - 1, user) && !isTournamentDay(w, today - 1);
}

bool isNationalSeriesStart(const World& w, int32_t teamId) {
    const int32_t today = w.dayIndex;
    return isNationalTeamDay(w, today) && hasFixture(w, today, teamId) && !hasFixture(w, today - 1, teamId);
}

int32_t currentLeagueRound(const World& w) {
    const TCup* cup = w.leagueCup.get();
    if (!cup || cup->info.stages.empty() || cup->data.stages.empty()) return 0;
    const int32_t rounds = cup->info.stages[0].rounds;
    const TRounds& played = cup->data.stages[0].rounds;
    // The league is over when the last match of its last round has been played. With 30 rounds
    // that is the last entry of played[29], and the result is 31. The size checks come first so
    // that an incomplete schedule is not read out of bounds.
    const bool over = rounds >= 1 && size_t(rounds) <= played.size() && !played[size_t(rounds - 1)].empty() &&
                      isPlayed(played[size_t(rounds - 1)].back());
    return over ? rounds + 1 : cup->currentRound() + 1;
}

void listCountryClubs(const World& w, int32_t countryIndex, TteamCurrentCoeffArray& list) {
    list.clear();
    if (countryIndex < 0 || size_t(countryIndex) >= w.countries.size()) return;
    const Tcountry& country = w.countries[size_t(countryIndex)];
    // League index 0 and table row 0 are not used, so both counts start at 1. The second bound on
    // row protects against a clubCount larger than the stored table.
    for (int32_t l : country.leagues) {
        if (l <= 0 || size_t(l) >= w.leagues.size()) continue;
        const Tliga& league = w.leagues[size_t(l)];
        for (int32_t row = 1; row <= league.clubCount && size_t(row) < league.clubs.size(); ++row)
            list.push_back({league.clubs[size_t(row)].teamId, 0});
    }
    // The entry at index leagueCount holds the clubs outside the regular leagues. The country
    // names its clubs there by key, and a key that is not found is skipped.
    if (w.leagueCount > 0 && size_t(w.leagueCount) < w.leagues.size()) {
        const Tliga& others = w.leagues[size_t(w.leagueCount)];
        for (const auto& key : country.otherClubKeys) {
            const int32_t row = leagueRowByNameOrKey(others, key.str());
            if (row > 0 && size_t(row) < others.clubs.size())
                list.push_back({others.clubs[size_t(row)].teamId, 0});
        }
    }
    for (const TTeamDescriptor& extra : country.extraTeams) list.push_back({extra.id, 0});
}

bool decidedByShootout(const Tzps& match) {
    for (int side = 1; side <= 2; ++side) {
        const TMatchTeam& t = match.teams[size_t(side)];
        // Keeps the index within the ten recorded scorers: 12 goals examine slots 1 to 10, and a
        // negative count examines none.
        const int32_t goals = std::clamp<int32_t>(t.goals, 0, 10);
        for (int32_t k = 1; k <= goals; ++k)
            if (t.scorerMinutes[size_t(k)] > 120) return true;
    }
    return false;
}

}  // namespace kvr
