// The checks of a loaded game: every reference inside its table and every value the game computes
// with inside the range it was written in. What passes here plays on; what does not is refused at the
// load instead of failing (or crashing) days later.
#include <set>

#include "competitions/definitions.h"
#include "core/error.h"
#include "core/strings.h"
#include "mainscreen/saved_game.h"
#include "world/formatting.h"
#include "world/io/world_loader.h"
#include "world/team_checks.h"
#include "world/world_state.h"

namespace kvr {

namespace {

constexpr int kActiveSlots = 24;
constexpr int kNationalSlot = 25;
constexpr int kMaxLeagueClubs = 24;
constexpr int kMarketEntries = 25;

// Bounds of the values later arithmetic relies on. No real game comes near them; a value past them
// is damage. Money stays far enough from the 64-bit edge that any season's sums fit.
constexpr int32_t kMaxCapacity = 1'000'000;
constexpr int32_t kMaxPrice = 1'000'000'000;
constexpr int64_t kMaxMoney = 1'000'000'000'000'000LL;
constexpr int32_t kMaxStageRounds = 127;    // a calendar day holds the round in a byte
constexpr int32_t kMaxStageTeams = 10'000;  // far above any competition of a world
constexpr int32_t kMaxSeasons = 1000;

using Problem = std::optional<SavedGameProblem>;

Problem problem(int section, std::string text) {
    return SavedGameProblem{section, std::move(text)};
}

int32_t directorySize(const World& w) {
    return int32_t(w.teamKeys.size());
}

bool inDirectory(const World& w, int32_t id) {
    return id >= 0 && id < directorySize(w);
}

// Clubs take the directory's ids 1 .. clubTeamCount - 1; national, regional and extra teams the
// rest. Id 0 is nobody.
bool isClubId(const World& w, int32_t id) {
    return id >= 1 && id < w.clubTeamCount;
}
bool isNonClubId(const World& w, int32_t id) {
    return id >= w.clubTeamCount && id < directorySize(w);
}
bool isTeamId(const World& w, int32_t id) {
    return id >= 1 && id < directorySize(w);
}

bool isCountry(const World& w, const std::string& code) {
    const int32_t c = w.countryCodeMap.find(code);
    return c >= 0 && size_t(c) < w.countries.size();
}

bool isNationalCoach(const World& w) {
    return w.userTeamSlot == kNationalSlot;
}

// A team of the user's league or of the store: its id, its key in the directory under that id,
// its stadium and the skills, values and levels its players are priced and rated with.
Problem teamProblem(const World& w, int section, const Ttym& team) {
    const std::string key = team.key.str();
    if (!isClubId(w, team.id))
        return problem(section,
                       fmt::sprintf("tym %s ma id %d mimo kluby 1..%d", key, team.id, w.clubTeamCount - 1));
    if (w.teamKeys[size_t(team.id)].str() != key)
        return problem(section, fmt::sprintf("tym %s ma id %d, ktere v adresari patri tymu '%s'", key,
                                             team.id, w.teamKeys[size_t(team.id)].str()));
    if (auto found = teamRecordProblem(w, team)) return problem(section, *found);
    return std::nullopt;
}

// ---- the directory, the store and the leagues ---------------------------------------------------

// What a real league's season is computed from: its size, the places that go up and down, the cycles
// of its schedule (whose rounds a calendar byte counts), its level and crowd.
Problem leagueFieldProblem(int section, const Tliga& league) {
    const std::string code = league.code.str();
    const int32_t clubs = league.clubCount;
    if (clubs < 2 || clubs > kMaxLeagueClubs)
        return problem(section, fmt::sprintf("liga %s ma %d tymu", code, clubs));
    if (league.promoted < 0 || league.promoted >= clubs || league.relegated < 0 || league.relegated >= clubs)
        return problem(section, fmt::sprintf("liga %s ma %d postupujicich a %d sestupujicich z %d", code,
                                             league.promoted, league.relegated, clubs));
    if (league.cycles < 1 || (clubs % 2 == 0 ? clubs - 1 : clubs) * league.cycles > kMaxStageRounds)
        return problem(section, fmt::sprintf("liga %s hraje %d cyklu", code, league.cycles));
    if (league.moneyFraction.numerator < 0 || league.moneyFraction.denominator < 1)
        return problem(section, fmt::sprintf("liga %s ma podil %d/%d", code, league.moneyFraction.numerator,
                                             league.moneyFraction.denominator));
    if (league.level < 1 || league.level > 3)
        return problem(section, fmt::sprintf("liga %s ma uroven %d mimo 1..3", code, league.level));
    if (league.attendancePercent < 0 || league.attendancePercent > 1000)
        return problem(section, fmt::sprintf("liga %s ma navstevnost %d %%", code, league.attendancePercent));
    return std::nullopt;
}

Problem directoryProblem(const World& w) {
    const int32_t keys = directorySize(w);
    if (w.clubTeamCount < 1 || w.clubTeamCount >= keys)
        return problem(1, fmt::sprintf("clubTeamCount %d mimo 1..%d", w.clubTeamCount, keys - 1));
    for (const auto& [key, stored] : w.teamStore)
        if (auto found = teamProblem(w, 1, stored->team())) return found;
    return std::nullopt;
}

Problem countryProblem(const World& w) {
    for (const Tcountry& c : w.countries) {
        const std::string code = c.code.str();
        const std::string lower = toLower(code);
        if (!isNonClubId(w, c.nationalTeamId) || w.teamKeys[size_t(c.nationalTeamId)].str() != lower)
            return problem(14, fmt::sprintf("reprezentace %s ma id %d mimo sve misto v adresari", code,
                                            c.nationalTeamId));
        for (const auto* list : {&c.regionalTeams, &c.extraTeams})
            for (size_t n = 0; n < list->size(); ++n) {
                const int32_t id = (*list)[n].id;
                const std::string key =
                    lower + (list == &c.regionalTeams ? "regio_" : "extra_") + std::to_string(n);
                if (!isNonClubId(w, id) || w.teamKeys[size_t(id)].str() != key)
                    return problem(14, fmt::sprintf("tym %s ma id %d mimo sve misto v adresari", key, id));
            }
        for (int32_t l : c.leagues)
            if (l < 1 || l >= w.leagueCount)
                return problem(14, fmt::sprintf("zeme %s ma ligu %d mimo seznam", code, l));
        for (const TRepreHracArray* pool :
             {&c.squad.goalkeepers, &c.squad.defenders, &c.squad.midfielders, &c.squad.forwards})
            for (const TRepreHrac& r : *pool)
                if (r.clubTeamId >= directorySize(w))  // below 0: no club
                    return problem(
                        14, fmt::sprintf("kandidat %s ma klub %d mimo adresar", r.name.str(), r.clubTeamId));
        for (const TteamCoeff& k : c.clubCoefficients)
            if (!inDirectory(w, k.teamId))
                return problem(14, fmt::sprintf("koeficient zeme %s ma tym %d mimo adresar", code, k.teamId));
        if (c.stadiumCapacity < 0 || c.stadiumCapacity > kMaxCapacity)
            return problem(14, fmt::sprintf("zeme %s ma kapacitu %d", code, c.stadiumCapacity));
        if (!c.leagues.empty()) {
            const auto found = checkCupDefinition(c.nationalCup);
            if (!found.empty()) return problem(14, "narodni pohar zeme " + code + ": " + found.front());
        }
    }
    return std::nullopt;
}

Problem leagueProblem(const World& w) {
    if (w.leagueCount < 1 || size_t(w.leagueCount) + 1 != w.leagues.size())
        return problem(20,
                       fmt::sprintf("leagueCount %d, lig %d", w.leagueCount, int64_t(w.leagues.size()) - 1));
    std::set<std::string> clubKeys;
    for (int32_t l = 1; l <= w.leagueCount; ++l) {
        const Tliga& league = w.leagues[size_t(l)];
        const std::string code = league.code.str();
        const bool real = l < w.leagueCount;  // the last is the pseudo-league of the other clubs
        if (real) {
            if (auto found = leagueFieldProblem(16, league)) return found;
            if (!isCountry(w, league.country.str()))
                return problem(16, fmt::sprintf("liga %s patri zemi '%s', ktera neni mezi zememi", code,
                                                league.country.str()));
        }
        const bool current = league.code == w.currentLeague.code;
        for (int32_t r = 1; r <= league.clubCount; ++r) {
            const TLeagueClub& club = league.clubs[size_t(r)];
            const std::string key = club.key.str();
            if (!clubKeys.insert(toLower(key)).second)
                return problem(16, fmt::sprintf("klub %s je v ligach vicekrat", key));
            if (!isClubId(w, club.teamId) || w.teamKeys[size_t(club.teamId)].str() != key)
                return problem(16, fmt::sprintf("klub %s ligy %s ma id %d mimo sve misto v adresari", key,
                                                code, club.teamId));
            if (!isCountry(w, club.country.str()))
                return problem(16, fmt::sprintf("klub %s ma zemi '%s', ktera neni mezi zememi", key,
                                                club.country.str()));
            // The user's league plays from its slots; every other club from the store.
            if (!current && !w.teamStore.count(key))
                return problem(16, fmt::sprintf("klub %s ligy %s neni mezi ulozenymi tymy", key, code));
        }
    }
    return std::nullopt;
}

Problem currentLeagueProblem(const World& w, const Tliga*& current) {
    current = nullptr;
    for (size_t l = 1; l < w.leagues.size(); ++l)
        if (w.leagues[l].code == w.currentLeague.code) current = &w.leagues[l];
    if (!current) return problem(17, fmt::sprintf("liga %s neexistuje", w.currentLeague.code.str()));
    const int32_t clubs = w.currentLeague.clubCount;
    if (clubs != current->clubCount) return problem(17, fmt::sprintf("aktualni liga ma %d tymu", clubs));
    // Checked always, not only for a national coach: the season's end looks the country up.
    if (!isCountry(w, w.currentLeague.country.str()))
        return problem(
            17, fmt::sprintf("zeme '%s' aktualni ligy neni mezi zememi", w.currentLeague.country.str()));
    return leagueFieldProblem(17, w.currentLeague);
}

Problem slotProblem(const World& w, const Tliga& current) {
    const int32_t clubs = w.currentLeague.clubCount;
    std::set<std::string> tableKeys, slotKeys;
    for (int32_t r = 1; r <= clubs; ++r) tableKeys.insert(current.clubs[size_t(r)].key.str());
    for (int s = 1; s <= clubs; ++s) {
        const Ttym& team = w.leagueTeams[size_t(s)];
        for (int p = 1; p <= kSquadSize; ++p) {
            const Thrac& player = team.players[size_t(p)];
            if (player.value < 0 && -int64_t(player.value) > clubs)
                return problem(18, fmt::sprintf("hrac %s je na hostovani ve slotu %d", player.name.str(),
                                                -int64_t(player.value)));
        }
        if (auto found = teamProblem(w, 18, team)) return found;
        if (!isCountry(w, team.country.str()))
            return problem(18, fmt::sprintf("tym %s ma zemi '%s', ktera neni mezi zememi", team.key.str(),
                                            team.country.str()));
        slotKeys.insert(team.key.str());
        if (w.teamStore.count(team.key.str()))
            return problem(18, fmt::sprintf("tym %s je ulozen dvakrat", team.key.str()));
    }
    if (slotKeys != tableKeys) return problem(18, "tymy ligy nejsou kluby aktualni ligy");

    if (!(w.userTeamSlot >= 1 && w.userTeamSlot <= clubs) && !isNationalCoach(w))
        return problem(20, fmt::sprintf("userTeamSlot %d mimo 1..%d a 25", w.userTeamSlot, clubs));
    if (isNationalCoach(w) && !isNonClubId(w, w.leagueTeams[kNationalSlot].id))
        return problem(20, "reprezentace mimo adresar");
    return std::nullopt;
}

// ---- competitions -----------------------------------------------------------------------------

// A competition's state against its own definition: as many stage states as stages (the reader
// holds to that), no more teams, groups or rounds than the stage has, and every team a team.
Problem cupStateProblem(const World& w, const TCup& cup) {
    const std::string id = cup.info.id.str();
    const TCupInfo& info = cup.info;
    if (info.mainStage < -1 || (info.mainStage >= 0 && size_t(info.mainStage) >= info.stages.size()))
        return problem(22, fmt::sprintf("soutez %s ma hlavni fazi %d", id, info.mainStage));
    if (!inDirectory(w, cup.data.winner))
        return problem(22, fmt::sprintf("vitez souteze %s mimo adresar", id));
    for (int32_t v : info.hostVenues)
        if (!isClubId(w, v)) return problem(22, fmt::sprintf("soutez %s hraje na stadionu tymu %d", id, v));
    for (size_t s = 0; s < info.stages.size(); ++s) {
        const TStage& stage = info.stages[s];
        const TStageData& data = cup.data.stages[s];
        const std::string where = id + "/" + stage.id.str();
        if (stage.rounds < 0 || stage.rounds > kMaxStageRounds)
            return problem(22, fmt::sprintf("faze %s ma %d kol", where, stage.rounds));
        if (stage.groups < 0) return problem(22, fmt::sprintf("faze %s ma %d skupin", where, stage.groups));
        if (stage.teamCount < 0 || stage.teamCount > kMaxStageTeams)
            return problem(22, fmt::sprintf("faze %s ma %d tymu", where, stage.teamCount));
        if (int64_t(data.teams.size()) > stage.teamCount)
            return problem(22, fmt::sprintf("faze %s ma %d tymu z %d", where, int64_t(data.teams.size()),
                                            stage.teamCount));
        if (data.rounds.size() > size_t(stage.rounds))
            return problem(
                22, fmt::sprintf("faze %s ma %d kol z %d", where, int64_t(data.rounds.size()), stage.rounds));
        if (data.groups.size() > size_t(std::max<int>(stage.groups, 1)))
            return problem(22, fmt::sprintf("faze %s ma %d skupin z %d", where, int64_t(data.groups.size()),
                                            stage.groups));
        for (const TTeamAndPath& t : data.teams)
            if (!isTeamId(w, t.teamId))
                return problem(22, fmt::sprintf("faze %s ma tym %d", where, t.teamId));
        for (const TGrp& g : data.groups)
            for (const TGroupRow& r : g.rows)
                if (!isTeamId(w, r.teamId))
                    return problem(22, fmt::sprintf("skupina faze %s ma tym %d", where, r.teamId));
        for (const TMatchArray& round : data.rounds)
            for (const Tzps& m : round)
                for (int side = 1; side <= 2; ++side)
                    if (!isTeamId(w, m.teams[size_t(side)].teamId))
                        return problem(
                            22, fmt::sprintf("zapas faze %s ma tym %d", where, m.teams[size_t(side)].teamId));
    }
    for (int list = 0; list < 4; ++list)
        for (const TBestRow& r : cup.data.bestLists(list))
            if (!inDirectory(w, r.teamId))
                return problem(22, fmt::sprintf("statistika souteze %s ma tym %d", id, r.teamId));
    return std::nullopt;
}

std::vector<const TCup*> allCups(const World& w) {
    std::vector<const TCup*> cups;
    for (const TCup* c : {w.leagueCup.get(), w.nationalCup.get(), w.preseasonCup.get(),
                          w.nationalLeague.get(), w.euroCup.get(), w.jeuroCup.get(), w.worldCup.get(),
                          w.caCup.get(), w.euroQualification.get(), w.jeuroQualification.get()})
        if (c) cups.push_back(c);
    for (const auto* list : {&w.clubCups, &w.worldCupQualifications})
        for (const auto& c : *list)
            if (c) cups.push_back(c.get());
    return cups;
}

Problem competitionProblem(const World& w) {
    if (w.clubCups.size() != w.clubCupDefinitions.size())
        return problem(22, "pocet klubovych soutezi neodpovida definicim");
    // The definitions the next seasons are built from get the checks of the definition files.
    for (const auto* set : {&w.clubCupDefinitions, &w.cupDefinitions})
        for (const TCupInfo& info : *set)
            if (const auto found = checkCupDefinition(info); !found.empty())
                return problem(22, found.front());
    if (const auto found = checkCupDefinitionSet(w, w.clubCupDefinitions, w.cupDefinitions); !found.empty())
        return problem(22, found.front());
    for (const auto& cup : w.clubCups)
        if (const auto found = checkCupDefinition(cup->info); !found.empty())
            return problem(22, found.front());
    for (const TCup* cup : allCups(w))
        if (auto found = cupStateProblem(w, *cup)) return found;
    return std::nullopt;
}

// ---- the calendar -----------------------------------------------------------------------------

// The competition whose round a calendar day names (national-team days choose theirs when played).
const TCup* cupOfDay(const World& w, const TCalendarDay& day) {
    const std::string& code = day.code.str();
    if (code == "l") return w.leagueCup.get();
    if (code == "n") return w.nationalCup.get();
    if (code == "p") return w.preseasonCup.get();
    if (code == "euro") return w.euroCup.get();
    if (code == "jeuro") return w.jeuroCup.get();
    if (code == "wc") return w.worldCup.get();
    if (code == "ca") return w.caCup.get();
    if (code.empty() || code == "r" || code == "k" || day.cupIndex < 0 ||
        size_t(day.cupIndex) >= w.clubCups.size())
        return nullptr;
    return w.clubCups[size_t(day.cupIndex)].get();
}

// Today and the days after it are still to be played: none of their rounds may have a played match.
Problem calendarProblem(const World& w) {
    if (w.calendar.empty() || w.dayIndex < 0 || size_t(w.dayIndex) >= w.calendar.size())
        return problem(6,
                       fmt::sprintf("den %d mimo kalendar (%d dni)", w.dayIndex, int64_t(w.calendar.size())));
    for (const TCalendarDay& d : w.calendar)
        if (d.cupIndex < -1 || (d.cupIndex >= 0 && size_t(d.cupIndex) >= w.clubCups.size()))
            return problem(
                22, fmt::sprintf("den %s ukazuje na soutez %d mimo seznam", d.caption.str(), d.cupIndex));
    for (size_t d = size_t(w.dayIndex); d < w.calendar.size(); ++d) {
        const TCalendarDay& day = w.calendar[d];
        const TCup* cup = cupOfDay(w, day);
        if (!cup || day.stageIndex < 0 || size_t(day.stageIndex) >= cup->data.stages.size()) continue;
        const TRounds& rounds = cup->data.stages[size_t(day.stageIndex)].rounds;
        if (day.roundIndex < 0 || size_t(day.roundIndex) >= rounds.size()) continue;
        for (const Tzps& m : rounds[size_t(day.roundIndex)])
            if (isPlayed(m))
                return problem(6, fmt::sprintf("den %d (%s) je na rade, ale jeho kolo uz bylo odehrano",
                                               w.dayIndex, day.caption.str()));
    }
    return std::nullopt;
}

// ---- the rest -----------------------------------------------------------------------------------

Problem careerProblem(const World& w) {
    if (w.baseYear < kEarliestBaseYear || w.baseYear > kLatestBaseYear)
        return problem(9, fmt::sprintf("rok %d mimo %d..%d", w.baseYear, kEarliestBaseYear, kLatestBaseYear));
    if (w.seasonIndex < 0 || w.seasonIndex >= kMaxSeasons || w.seasons.size() != size_t(w.seasonIndex) + 1)
        return problem(9, "pocet zaznamu sezon neodpovida sezone");
    for (const Tsezona& z : w.seasons) {
        if (!inDirectory(w, z.teamId))
            return problem(9, fmt::sprintf("tym sezony %d mimo adresar", z.teamId));
        if (z.league < 0 || z.league > w.leagueCount)
            return problem(9, fmt::sprintf("liga sezony %d mimo seznam", z.league));
        // The history screens name every team of a season's tables and records.
        std::vector<int32_t> ids;
        for (const TSeasonTableRow& r : z.leagueTable) ids.push_back(r.teamId);
        for (const TSeasonMatchRecord& r : z.matchRecords) ids.push_back(r.teamId);
        for (const auto& list : z.awardLists)
            for (const TAwardRow& r : list) ids.push_back(r.value);
        for (int32_t id : ids)
            if (!inDirectory(w, id)) return problem(9, fmt::sprintf("tym %d historie mimo adresar", id));
    }
    return std::nullopt;
}

Problem marketProblem(const World& w) {
    if (w.cupFinalCapacity < 0 || w.cupFinalCapacity > kMaxCapacity)
        return problem(21, fmt::sprintf("kapacita finale %d", w.cupFinalCapacity));
    for (int e = 1; e <= kMarketEntries; ++e) {
        const MarketEntry& m = w.marketList[size_t(e)];
        if (m.league < 0 || m.league > w.leagueCount)
            return problem(21, fmt::sprintf("polozka trhu %d ma ligu %d", e, m.league));
        if (!m.player.empty() && (m.league < 1 || m.row < 1 || m.row > w.leagues[size_t(m.league)].clubCount))
            return problem(21, fmt::sprintf("polozka trhu %d ma klub %d ligy %d", e, m.row, m.league));
        if (m.price < 0 || m.price > kMaxPrice)
            return problem(21, fmt::sprintf("polozka trhu %d ma cenu %d", e, m.price));
    }
    for (const TShortlistRow& r : w.shortlist)
        if (!inDirectory(w, r.teamId))
            return problem(15, fmt::sprintf("sledovany hrac tymu %d mimo adresar", r.teamId));
    // Transfer rows name a team by id, or a club of a lower league by a number below 1.
    for (const TTransferRecord& r : w.dailyTransfers)
        for (int32_t id : {r.age, r.otherTeamId})
            if (id >= directorySize(w)) return problem(15, fmt::sprintf("prestup tymu %d mimo adresar", id));
    for (const TgoldenBall& g : w.goldenBalls)
        if (!inDirectory(w, g.teamId))
            return problem(23, fmt::sprintf("zlaty mic tymu %d mimo adresar", g.teamId));
    return std::nullopt;
}

}  // namespace

std::optional<SavedGameProblem> findSavedGameProblem(const World& w) {
    // The slots before the leagues: a slot team's own damage is named rather than its league's.
    const Tliga* current = nullptr;
    for (const auto& check : {directoryProblem, careerProblem, countryProblem})
        if (auto found = check(w)) return found;
    if (auto found = currentLeagueProblem(w, current)) return found;
    if (auto found = slotProblem(w, *current)) return found;
    for (const auto& check : {leagueProblem, marketProblem, competitionProblem, calendarProblem})
        if (auto found = check(w)) return found;
    return std::nullopt;
}

}  // namespace kvr
