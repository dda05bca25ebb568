// The checks of a loaded game: every reference inside its table and every value the game computes
// with inside the range it was written in. What passes here plays on; what does not is refused at the
// load instead of failing (or crashing) days later.
#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "competitions/cup.h"
#include "competitions/cup_state_check.h"
#include "competitions/definitions.h"
#include "competitions/friendly.h"
#include "competitions/national_cup.h"
#include "competitions/registry.h"
#include "core/error.h"
#include "core/strings.h"
#include "mainscreen/derived_fields.h"
#include "mainscreen/saved_competitions.h"
#include "mainscreen/saved_game.h"
#include "season/day_advance.h"
#include "season/season_calendar.h"
#include "world/formatting.h"
#include "world/io/world_loader.h"
#include "world/league_checks.h"
#include "world/lookups.h"
#include "world/team_checks.h"
#include "world/world_state.h"

namespace kvr {

namespace {

constexpr int kActiveSlots = 24;
constexpr int kNationalSlot = 25;
constexpr int kMarketEntries = 25;

// Bounds of the values later arithmetic relies on. No real game comes near them; a value past them
// is damage. A stadium and a price are held as a team's are.
constexpr int32_t kMaxCapacity = kTeamCapacityLimit;
constexpr int32_t kMaxPrice = kTeamPriceLimit;
constexpr int32_t kMaxStageRounds = 127;    // a calendar day holds the round in a byte
constexpr int32_t kMaxStageTeams = 10'000;  // far above any competition of a world
constexpr int32_t kMaxSeasons = 1000;

using Problem = std::optional<SavedGameProblem>;

Problem problem(int section, std::string text) {
    return SavedGameProblem{section, std::move(text)};
}
// A text that begins with a name (a competition's), kept as written.
Problem named(int section, std::string text) {
    return SavedGameProblem{section, std::move(text), true};
}

template <typename List>
int32_t itemCount(const List& list) {
    return int32_t(std::min<size_t>(list.size(), INT32_MAX));
}
std::string groupsText(int32_t n) {
    return countText(n, "skupinu", "skupiny", "skupin");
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
// its stadium and the skills, values, levels, form and condition its players are priced, rated and
// fielded with.
Problem teamProblem(const World& w, int section, const Ttym& team, TeamPlace place) {
    const std::string name = teamRecordName(team);
    if (!isClubId(w, team.id))
        return problem(section, fmt::sprintf("Tým %s má id %s mimo kluby 1..%s", name, formatInt64(team.id),
                                             formatInt64(w.clubTeamCount - 1)));
    if (w.teamKeys[size_t(team.id)].str() != team.key.str())
        return problem(section, fmt::sprintf("Tým %s má id %s, které v adresáři patří týmu %s", name,
                                             formatInt64(team.id), teamText(w, team.id)));
    if (auto found = teamRecordProblem(w, team, place)) return problem(section, *found);
    return std::nullopt;
}

// A club the game fetches by its key (a match's venue, a loaned player's lender): one of the stored
// clubs of the leagues, or of the user's league slots.
bool isPlayingClub(const World& w, const std::string& key) {
    if (w.teamStore.count(key)) {
        const auto league = w.teamLeagueIndex.find(toLower(key));
        return league != w.teamLeagueIndex.end() && league->second >= 1 &&
               size_t(league->second) < w.leagues.size();
    }
    for (int s = 1; s <= std::min<int32_t>(w.currentLeague.clubCount, kActiveSlots); ++s)
        if (w.leagueTeams[size_t(s)].key.str() == key) return true;
    return false;
}

// A player on loan from a club outside the league goes back to it by its key when the loan ends.
Problem lenderProblem(const World& w, int section, const Ttym& team) {
    for (int p = 1; p <= kSquadSize; ++p) {
        const Thrac& player = team.players[size_t(p)];
        const std::string& lender = player.loanClubKey.str();
        if (!player.name.empty() && !lender.empty() && !isPlayingClub(w, lender))
            return problem(section,
                           fmt::sprintf("Hráč %s týmu %s je na hostování z týmu %s, který není mezi "
                                        "kluby lig",
                                        shownValue(playerDisplayName(player.name.str()), kShownNameChars),
                                        teamRecordName(team), teamTextOfKey(w, lender)));
    }
    return std::nullopt;
}

// ---- the directory, the store and the leagues ---------------------------------------------------

// What a real league's season is computed from: its size, the places that go up and down, the cycles
// of its schedule (whose rounds a calendar byte counts), its level and crowd.
Problem leagueFieldProblem(int section, const Tliga& league, bool running) {
    const std::string name = leagueName(league);
    const int32_t clubs = league.clubCount;
    // The same sizes a world's league files are held to.
    if (auto found = leagueSizeProblem(league, running)) return problem(section, *found);
    if (league.cycles < 1)
        return problem(section, fmt::sprintf("Liga %s má %s, musí mít aspoň jeden", name,
                                             countText(league.cycles, "cyklus", "cykly", "cyklů")));
    if ((clubs % 2 == 0 ? clubs - 1 : clubs) * league.cycles > kMaxStageRounds)
        return problem(section, fmt::sprintf("Liga %s by v %s odehrála víc než %s kol", name,
                                             countText(league.cycles, "cyklu", "cyklech", "cyklech"),
                                             formatInt64(kMaxStageRounds)));
    if (league.moneyFraction.numerator < 0 || league.moneyFraction.denominator < 1)
        return problem(section, fmt::sprintf("Liga %s má podíl peněz %s/%s, který není kladný zlomek", name,
                                             formatInt64(league.moneyFraction.numerator),
                                             formatInt64(league.moneyFraction.denominator)));
    if (league.level < 1 || league.level > 3)
        return problem(section,
                       fmt::sprintf("Liga %s má úroveň %s mimo 1..3", name, formatInt64(league.level)));
    if (league.attendancePercent < 0 || league.attendancePercent > 1000)
        return problem(section, fmt::sprintf("Liga %s má návštěvnost %s %% mimo 0..1,000 %%", name,
                                             formatInt64(league.attendancePercent)));
    return std::nullopt;
}

Problem directoryProblem(const World& w) {
    const int32_t keys = directorySize(w);
    if (w.clubTeamCount < 1 || w.clubTeamCount >= keys)
        return problem(1, fmt::sprintf("Počet klubů %s je mimo 1..%s", formatInt64(w.clubTeamCount),
                                       formatInt64(keys - 1)));
    for (const auto& [key, stored] : w.teamStore) {
        if (auto found = teamProblem(w, 1, stored->team(), TeamPlace::store)) return found;
        if (auto found = lenderProblem(w, 1, stored->team())) return found;
    }
    return std::nullopt;
}

// A country as the screens name it; its code quoted where its name is missing or damaged.
std::string countryName(const Tcountry& c) {
    return nameOrKey(c.name.str(), c.code.str());
}

// The coefficient texts the seeding, the season's end and the tables add up: thousandths on
// 0..kCoefficientLimit, or "x" first for a country left out of the seeding.
Problem coefficientProblem(const Tcountry& c) {
    for (size_t i = 0; i < c.coefficients.size(); ++i) {
        const std::string text = c.coefficients[i].str();
        if (i == 0 && text == "x") continue;
        const CoefficientFault fault = coefficientFault(text);
        if (fault == CoefficientFault::notANumber)
            return problem(14, fmt::sprintf("Země %s má koeficient %s, který není číslo", countryName(c),
                                            quotedValue(text)));
        if (fault == CoefficientFault::outOfRange)
            return problem(14, fmt::sprintf("Země %s má koeficient %s mimo 0..%s", countryName(c),
                                            quotedValue(text), formatInt64(kCoefficientLimit / 1000)));
    }
    return std::nullopt;
}

Problem countryProblem(const World& w) {
    for (const Tcountry& c : w.countries) {
        const std::string country = countryName(c);
        const std::string lower = toLower(c.code.str());
        if (!isNonClubId(w, c.nationalTeamId) || w.teamKeys[size_t(c.nationalTeamId)].str() != lower)
            return problem(14, fmt::sprintf("Reprezentace %s má id %s mimo své místo v adresáři", country,
                                            formatInt64(c.nationalTeamId)));
        for (const auto* list : {&c.regionalTeams, &c.extraTeams})
            for (size_t n = 0; n < list->size(); ++n) {
                const int32_t id = (*list)[n].id;
                const std::string key =
                    lower + (list == &c.regionalTeams ? "regio_" : "extra_") + std::to_string(n);
                const std::string team = nameOrKey((*list)[n].name.str(), key);
                if (!isNonClubId(w, id) || w.teamKeys[size_t(id)].str() != key)
                    return problem(
                        14, fmt::sprintf("Tým %s má id %s mimo své místo v adresáři", team, formatInt64(id)));
                // Its players and ground are made from these values whenever it plays.
                if (const auto found = teamDescriptorProblem((*list)[n]))
                    return problem(14, fmt::sprintf("Tým %s: %s", team, found->text));
            }
        for (int32_t l : c.leagues)
            if (l < 1 || l >= w.leagueCount)
                return problem(14, fmt::sprintf("Země %s má ligu %s mimo seznam", country, formatInt64(l)));
        for (const TRepreHracArray* pool :
             {&c.squad.goalkeepers, &c.squad.defenders, &c.squad.midfielders, &c.squad.forwards})
            for (const TRepreHrac& r : *pool) {
                if (r.clubTeamId >= directorySize(w))  // below 0: no club
                    return problem(14,
                                   fmt::sprintf("Kandidát %s má klub %s mimo adresář",
                                                shownValue(playerDisplayName(r.name.str()), kShownNameChars),
                                                formatInt64(r.clubTeamId)));
                // The national team is built from the rows: each player's country comes from here.
                if (r.nation < 0 || size_t(r.nation) >= w.countries.size())
                    return problem(14,
                                   fmt::sprintf("Kandidát %s má zemi %s mimo seznam zemí",
                                                shownValue(playerDisplayName(r.name.str()), kShownNameChars),
                                                formatInt64(r.nation)));
            }
        for (const TteamCoeff& k : c.clubCoefficients)
            if (!inDirectory(w, k.teamId))
                return problem(14, fmt::sprintf("Koeficient země %s má tým %s mimo adresář", country,
                                                formatInt64(k.teamId)));
        if (c.stadiumCapacity < 0 || c.stadiumCapacity > kMaxCapacity)
            return problem(14, fmt::sprintf("Země %s má kapacitu %s mimo 0..%s", country,
                                            formatInt64(c.stadiumCapacity), formatInt64(kMaxCapacity)));
        if (auto found = coefficientProblem(c)) return found;
        if (!c.leagues.empty()) {
            const auto found = checkCupDefinition(c.nationalCup);
            if (!found.empty())
                return problem(14, "Národní pohár země " + country + ": " + lowerFirst(found.front()));
        }
    }
    return std::nullopt;
}

Problem leagueProblem(const World& w) {
    if (w.leagueCount < 1 || size_t(w.leagueCount) + 1 != w.leagues.size())
        return problem(20,
                       fmt::sprintf("Počet lig %s neodpovídá %s uloženým ligám", formatInt64(w.leagueCount),
                                    formatInt64(int64_t(w.leagues.size()) - 1)));
    std::map<std::string, const TLeagueClub*> clubKeys;  // each club by its key, as lookups fold it
    for (int32_t l = 1; l <= w.leagueCount; ++l) {
        const Tliga& league = w.leagues[size_t(l)];
        const std::string name = leagueName(league);
        const bool real = l < w.leagueCount;  // the last is the pseudo-league of the other clubs
        if (real) {
            if (auto found = leagueFieldProblem(16, league, league.code == w.currentLeague.code))
                return found;
            if (!isCountry(w, league.country.str()))
                return problem(16, fmt::sprintf("Liga %s patří zemi %s, která není mezi zeměmi", name,
                                                quotedValue(league.country.str())));
            // Its money is scaled by the top league of its country.
            if (const Tcountry& c = w.countries[size_t(w.countryCodeMap.find(league.country.str()))];
                c.leagues.empty())
                return problem(
                    16, fmt::sprintf("Liga %s patří zemi %s, která nemá žádnou ligu", name, countryName(c)));
            if (auto found = leagueRuleProblem(league)) return problem(16, *found);
            // The screens rank a league by following its promotion targets upwards.
            if (!leagueTier(w, league))
                return problem(16, fmt::sprintf("Postupy ligy %s se točí v kruhu", name));
        }
        const bool current = league.code == w.currentLeague.code;
        for (int32_t r = 1; r <= league.clubCount; ++r) {
            const TLeagueClub& club = league.clubs[size_t(r)];
            const std::string key = club.key.str();
            const std::string shown = nameOrKey(club.name.str(), key);
            if (const auto [held, fresh] = clubKeys.emplace(toLower(key), &club); !fresh) {
                const std::string other = nameOrKey(held->second->name.str(), held->second->key.str());
                return problem(
                    16, other == shown
                            ? fmt::sprintf("Klub %s je v ligách vícekrát", shown)
                            : fmt::sprintf("Klub %s je v ligách pod týmž klíčem jako klub %s", shown, other));
            }
            if (!isClubId(w, club.teamId) || w.teamKeys[size_t(club.teamId)].str() != key)
                return problem(16, fmt::sprintf("Klub %s ligy %s má id %s mimo své místo v adresáři", shown,
                                                name, formatInt64(club.teamId)));
            if (!isCountry(w, club.country.str()))
                return problem(16, fmt::sprintf("Klub %s má zemi %s, která není mezi zeměmi", shown,
                                                quotedValue(club.country.str())));
            // The user's league plays from its slots; every other club from the store.
            if (!current && !w.teamStore.count(key))
                return problem(16, fmt::sprintf("Klub %s ligy %s není mezi uloženými týmy", shown, name));
        }
    }
    return std::nullopt;
}

Problem currentLeagueProblem(const World& w, const Tliga*& current) {
    current = nullptr;
    for (size_t l = 1; l < w.leagues.size(); ++l)
        if (w.leagues[l].code == w.currentLeague.code) current = &w.leagues[l];
    if (!current)
        return problem(
            17, fmt::sprintf("Aktuální liga %s není mezi ligami", quotedValue(w.currentLeague.code.str())));
    const int32_t clubs = w.currentLeague.clubCount;
    if (clubs != current->clubCount)
        return problem(17, fmt::sprintf("Aktuální liga má %s, ale její záznam mezi ligami má %s",
                                        teamsText(clubs), formatInt64(current->clubCount)));
    // Checked always, not only for a national coach: the season's end looks the country up.
    if (!isCountry(w, w.currentLeague.country.str()))
        return problem(17, fmt::sprintf("Země %s aktuální ligy není mezi zeměmi",
                                        quotedValue(w.currentLeague.country.str())));
    return leagueFieldProblem(17, w.currentLeague, true);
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
                return problem(18,
                               fmt::sprintf("Hráč %s je na hostování ve slotu %s mimo ligu",
                                            shownValue(playerDisplayName(player.name.str()), kShownNameChars),
                                            formatInt64(-int64_t(player.value))));
        }
        if (auto found = teamProblem(w, 18, team, TeamPlace::leagueSlot)) return found;
        if (auto found = lenderProblem(w, 18, team)) return found;
        if (!isCountry(w, team.country.str()))
            return problem(18, fmt::sprintf("Tým %s má zemi %s, která není mezi zeměmi", teamRecordName(team),
                                            quotedValue(team.country.str())));
        slotKeys.insert(team.key.str());
        if (const auto held = w.teamStore.find(team.key.str()); held != w.teamStore.end())
            return problem(18, sameKeyText(team, held->second->team()));
    }
    if (slotKeys != tableKeys) {
        // Slots that hold exactly the clubs of another league: the current league's code is what broke.
        for (size_t l = 1; l < w.leagues.size(); ++l) {
            std::set<std::string> keys;
            for (int32_t r = 1; r <= w.leagues[l].clubCount; ++r)
                keys.insert(w.leagues[l].clubs[size_t(r)].key.str());
            if (keys == slotKeys)
                return problem(
                    17, fmt::sprintf("Aktuální liga je zapsána jako %s, ale týmy ligy jsou kluby ligy %s",
                                     leagueName(current), leagueName(w.leagues[l])));
        }
        return problem(18, fmt::sprintf("Týmy ligy nejsou kluby aktuální ligy %s", leagueName(current)));
    }

    if (!(w.userTeamSlot >= 1 && w.userTeamSlot <= clubs) && !isNationalCoach(w))
        return problem(20, fmt::sprintf("Tým trenéra má slot %s mimo 1..%s a 25", formatInt64(w.userTeamSlot),
                                        formatInt64(clubs)));
    if (isNationalCoach(w) && !isNonClubId(w, w.leagueTeams[kNationalSlot].id))
        return problem(20, "Reprezentace trenéra je mimo adresář");
    return std::nullopt;
}

// ---- competitions -----------------------------------------------------------------------------

// A competition's state against its own definition: as many stage states as stages (the reader
// holds to that), no more teams, groups or rounds than the stage has, and every team a team.
Problem cupStateProblem(const World& w, const TCup& cup) {
    const std::string name = competitionName(cup.info);
    const TCupInfo& info = cup.info;
    if (info.mainStage < -1 || (info.mainStage >= 0 && size_t(info.mainStage) >= info.stages.size()))
        return named(22, info.stages.empty()
                             ? fmt::sprintf("%s: soutěž má hlavní fázi číslo %s, ale nemá žádnou fázi", name,
                                            formatInt64(info.mainStage))
                             : fmt::sprintf("%s: soutěž má hlavní fázi číslo %s, ale fáze mají čísla 0..%s",
                                            name, formatInt64(info.mainStage),
                                            formatInt64(int64_t(info.stages.size()) - 1)));
    if (!inDirectory(w, cup.data.winner))
        return named(22, fmt::sprintf("%s: vítěz soutěže je mimo adresář", name));
    for (int32_t v : info.hostVenues)
        if (!isClubId(w, v))
            return named(22, fmt::sprintf("%s: soutěž hraje na stadionu týmu %s, který není klub", name,
                                          formatInt64(v)));
    for (size_t s = 0; s < info.stages.size(); ++s) {
        const TStage& stage = info.stages[s];
        const TStageData& data = cup.data.stages[s];
        const std::string at = stagePlace(info, s), subject = stageSubject(info, s);
        if (stage.rounds < 0 || stage.rounds > kMaxStageRounds)
            return named(22, fmt::sprintf("%s má %s", subject, roundsText(stage.rounds)));
        if (stage.groups < 0) return named(22, fmt::sprintf("%s má %s", subject, groupsText(stage.groups)));
        if (stage.teamCount < 0 || stage.teamCount > kMaxStageTeams)
            return named(22, fmt::sprintf("%s má %s", subject, teamsText(stage.teamCount)));
        if (int64_t(data.teams.size()) > stage.teamCount)
            return named(22,
                         fmt::sprintf("%s má zapsáno %s, ale podle své definice jich pojme jen %s", subject,
                                      teamsText(itemCount(data.teams)), formatInt64(stage.teamCount)));
        if (data.rounds.size() > size_t(stage.rounds))
            return named(
                22, fmt::sprintf("%s má rozlosováno %s, ale podle své definice jich hraje jen %s", subject,
                                 roundsText(itemCount(data.rounds)), formatInt64(stage.rounds)));
        if (data.groups.size() > size_t(std::max<int>(stage.groups, 1)))
            return named(
                22, stage.groups == 0
                        ? fmt::sprintf("%s je vyřazovací, ale má vylosováno %s", subject,
                                       groupsText(itemCount(data.groups)))
                        : fmt::sprintf("%s má vylosováno %s, ale podle své definice jich má jen %s", subject,
                                       groupsText(itemCount(data.groups)), formatInt64(stage.groups)));
        for (const TTeamAndPath& t : data.teams)
            if (!isTeamId(w, t.teamId))
                return named(22, fmt::sprintf("%s: tým %s je mimo adresář", at, formatInt64(t.teamId)));
        for (const TGrp& g : data.groups)
            for (const TGroupRow& r : g.rows)
                if (!isTeamId(w, r.teamId))
                    return named(
                        22, fmt::sprintf("%s: tým %s skupiny je mimo adresář", at, formatInt64(r.teamId)));
        for (const TMatchArray& round : data.rounds)
            for (const Tzps& m : round) {
                for (int side = 1; side <= 2; ++side)
                    if (!isTeamId(w, m.teams[size_t(side)].teamId))
                        return named(22, fmt::sprintf("%s: tým %s zápasu je mimo adresář", at,
                                                      formatInt64(m.teams[size_t(side)].teamId)));
                // A match is played once it has its crowd; none is below nobody.
                if (m.attendance < 0)
                    return named(
                        22, fmt::sprintf("%s: zápas má návštěvu %s diváků", at, formatInt64(m.attendance)));
            }
    }
    for (int list = 0; list < 4; ++list)
        for (const TBestRow& r : cup.data.bestLists(list))
            if (!inDirectory(w, r.teamId))
                return named(
                    22, fmt::sprintf("%s: tým %s statistiky je mimo adresář", name, formatInt64(r.teamId)));
    return std::nullopt;
}

// Where the finals of the club competitions and the pre-season tournament's matches are played.
Problem venueProblem(const World& w) {
    for (const auto& cup : w.clubCups) {
        const std::string host = cup->info.hostCountry.str();
        if (w.countryCodeMap.find(host) < 0 && !isPlayingClub(w, host))
            return named(22, fmt::sprintf("%s: soutěž má místo finále %s, které není země ani klub",
                                          competitionName(cup->info), teamTextOfKey(w, host)));
    }
    const TCup* preseason = w.preseasonCup.get();
    if (preseason && !preseason->info.stages.empty() && !isPlayingClub(w, preseason->info.hostCountry.str()))
        return problem(22, fmt::sprintf("Přípravný turnaj pořádá %s, který není klub",
                                        teamTextOfKey(w, preseason->info.hostCountry.str())));
    return std::nullopt;
}

// Each running competition against what it was made of: the league's definition built from the
// current league, the national cup's of the league's country, the pre-season tournament's and the
// friendly league's built in code, the club competitions' and the national-team ones' of the two
// sets the save holds. What the creation fills in by design is taken from the running one.
Problem madeFromProblem(const World& w) {
    auto differs = [&](const TCup* cup, const TCupInfo& madeFrom) -> Problem {
        if (!cup) return std::nullopt;
        if (std::string found = definitionDifference(w, cup->info, madeFrom); !found.empty())
            return named(22, found);
        return std::nullopt;
    };
    TCupInfo made;
    buildLeagueCupInfo(w.currentLeague, made);
    if (auto found = differs(w.leagueCup.get(), made)) return found;
    const Tcountry& home = w.countries[size_t(w.countryCodeMap.find(w.currentLeague.country.str()))];
    if (auto found = differs(w.nationalCup.get(), home.nationalCup)) return found;
    if (const TCup* preseason = w.preseasonCup.get()) {
        // Its host and its prize money come from the user's team when it is made.
        buildFriendlyTournamentInfo(w, w.currentLeague.country.str(), made);
        made.hostCountry = preseason->info.hostCountry;
        for (size_t s = 0; s < made.stages.size() && s < preseason->info.stages.size(); ++s)
            made.stages[s].money = preseason->info.stages[s].money;
        if (auto found = differs(preseason, made)) return found;
    }
    buildFriendlyLeagueInfo(w, made);
    if (auto found = differs(w.nationalLeagueActive ? w.nationalLeague.get() : nullptr, made)) return found;
    for (size_t i = 0; i < w.clubCups.size(); ++i) {
        made = w.clubCupDefinitions[i];
        made.hostVenues = w.clubCups[i]->info.hostVenues;
        if (auto found = differs(w.clubCups[i].get(), made)) return found;
    }
    // A tournament is made for its year with the holder and the host of its edition.
    auto national = [&](const TCup* cup, const std::string& id) -> Problem {
        if (!cup) return std::nullopt;
        made = TCupInfo{};
        findCupInfo(w, id, made);
        // The season it is played in follows from its year: the one this season gives it.
        made.year = cupDefinitionYear(id, w.baseYear + w.seasonIndex);
        if (cup->info.year != made.year)
            return named(22, fmt::sprintf("%s: soutěž se má hrát roku %d, ale je zapsána na rok %d",
                                          competitionName(made), made.year, cup->info.year));
        made.holderKey = cup->info.holderKey;
        made.hostCountry = cup->info.hostCountry;
        made.hostVenues = cup->info.hostVenues;
        return differs(cup, made);
    };
    const std::pair<const TCup*, const char*> tournaments[] = {{w.euroCup.get(), "euro"},
                                                               {w.jeuroCup.get(), "jeuro"},
                                                               {w.worldCup.get(), "wc"},
                                                               {w.caCup.get(), "ca"},
                                                               {w.euroQualification.get(), "qeuro"},
                                                               {w.jeuroQualification.get(), "qjeuro"}};
    for (const auto& [cup, id] : tournaments)
        if (auto found = national(cup, id)) return found;
    std::set<std::string> groups;
    for (const auto& cup : w.worldCupQualifications) {
        const std::string id = cup->info.id.str();
        if (!isQualificationId(id) || id == "qeuro" || id == "qjeuro" ||
            std::none_of(w.cupDefinitions.begin(), w.cupDefinitions.end(),
                         [&](const TCupInfo& c) { return c.id.str() == id; }))
            return problem(
                22, fmt::sprintf("Soutěž %s není kvalifikací mistrovství světa", competitionName(cup->info)));
        if (!groups.insert(id).second)
            return named(
                22, fmt::sprintf("%s: soutěž je mezi soutěžemi sezóny dvakrát", competitionName(cup->info)));
        if (auto found = national(cup.get(), id)) return found;
    }
    return std::nullopt;
}

// What the coming days ask of each running competition: first each on its own, so that a refusal
// names the competition that is damaged rather than one it feeds; then the stages still to fill
// against the stages that feed them, and the entries of each set of competitions that feed each
// other. A quota row names its source competition by id among the competitions of its own kind.
Problem runningStateProblem(const World& w) {
    std::vector<const TCup*> clubs, national;
    for (const auto& cup : w.clubCups) clubs.push_back(cup.get());
    for (const TCup* cup : {w.euroCup.get(), w.jeuroCup.get(), w.worldCup.get(), w.caCup.get(),
                            w.euroQualification.get(), w.jeuroQualification.get()})
        if (cup) national.push_back(cup);
    for (const auto& cup : w.worldCupQualifications) national.push_back(cup.get());
    const std::vector<const TCup*> cups = savedCompetitions(w);
    for (const TCup* cup : cups)
        if (const std::string found = runningCupProblem(w, *cup); !found.empty()) return named(22, found);
    // Each competition's set: the club competitions, the national-team ones, or itself alone.
    std::vector<std::vector<const TCup*>> sets = {std::move(clubs), std::move(national)};
    std::unordered_map<const TCup*, size_t> setOf;
    for (size_t s = 0; s < sets.size(); ++s)
        for (const TCup* cup : sets[s]) setOf.emplace(cup, s);
    for (const TCup* cup : cups)
        if (setOf.emplace(cup, sets.size()).second) sets.push_back({cup});
    for (const TCup* cup : cups)
        if (const std::string found = stageFillProblem(w, *cup, sets[setOf.at(cup)]); !found.empty())
            return named(22, found);
    for (const auto& set : sets)
        if (const std::string found = entryProblem(w, set); !found.empty()) return named(22, found);
    return std::nullopt;
}

// A club's league position is its place in the league table once the first round has ended, and
// none before; the prizes, the final tables and promotion read it.
Problem positionProblem(const World& w) {
    if (!w.leagueCup || w.leagueCup->data.stages.empty() || w.leagueCup->data.stages[0].groups.empty())
        return std::nullopt;
    const TCup& league = *w.leagueCup;
    bool roundEnded = false;
    for (size_t r = 0; r < league.data.stages[0].rounds.size() && !roundEnded; ++r)
        roundEnded = isRoundPlayed(league, 0, int32_t(r));
    const std::vector<TGroupRow>& rows = league.data.stages[0].groups[0].rows;
    const int32_t slots = std::min<int32_t>(w.currentLeague.clubCount, kActiveSlots);
    for (size_t k = 0; k < rows.size(); ++k) {
        const int32_t place = roundEnded ? int32_t(k) + 1 : 0;
        for (int s = 1; s <= slots; ++s) {
            const Ttym& team = w.leagueTeams[size_t(s)];
            if (team.id != rows[k].teamId || team.position == place) continue;
            const std::string name = shownValue(team.name.str(), kShownNameChars);
            if (!roundEnded)
                return problem(18,
                               fmt::sprintf("Tým %s má zapsáno %s. místo v lize, která ještě nedohrála žádné "
                                            "kolo",
                                            name, formatInt64(team.position)));
            return problem(18, fmt::sprintf("Tým %s je v tabulce ligy %s., ale má zapsáno %s. místo", name,
                                            formatInt64(place), formatInt64(team.position)));
        }
    }
    return std::nullopt;
}

Problem competitionProblem(const World& w) {
    if (w.clubCups.size() != w.clubCupDefinitions.size())
        return problem(22, "Počet klubových soutěží neodpovídá definicím");
    // The definitions the next seasons are built from get the checks of the definition files.
    for (const auto* set : {&w.clubCupDefinitions, &w.cupDefinitions})
        for (const TCupInfo& info : *set)
            if (const auto found = checkCupDefinition(info); !found.empty())
                return problem(22, found.front());
    if (const auto found = checkCupDefinitionSet(w, w.clubCupDefinitions, w.cupDefinitions); !found.empty())
        return problem(22, found.front());
    // Every season's end and the coefficient screens find these among the running competitions.
    for (const char* id : kCoefficientCupIds)
        if (findClubCupIndex(w, id) < 0) {
            // Named by the definition the next seasons make it from.
            const auto made = std::find_if(w.clubCupDefinitions.begin(), w.clubCupDefinitions.end(),
                                           [&](const TCupInfo& c) { return c.id == id; });
            return problem(22, fmt::sprintf("Soutěž %s, z níž se počítají koeficienty zemí, mezi klubovými "
                                            "soutěžemi sezóny není",
                                            made == w.clubCupDefinitions.end() ? quotedValue(id)
                                                                               : competitionName(*made)));
        }
    for (const auto& cup : w.clubCups)
        if (const auto found = checkCupDefinition(cup->info); !found.empty())
            return problem(22, found.front());
    for (const TCup* cup : savedCompetitions(w))
        if (auto found = cupStateProblem(w, *cup)) return found;
    for (const auto& check : {venueProblem, madeFromProblem, runningStateProblem, positionProblem})
        if (auto found = check(w)) return found;
    return std::nullopt;
}

// ---- the calendar -----------------------------------------------------------------------------

// A day whose code is known to agree with the season's programme, with its caption.
std::string dayText(const World& w, size_t d) {
    return fmt::sprintf("Den %s (%s)", formatInt64(int64_t(d)),
                        shownValue(w.calendar[d].caption.str(), kShownNameChars));
}

// A day by its number alone, where its caption may be what the file changed.
std::string dayNumber(size_t d) {
    return "Den " + formatInt64(int64_t(d));
}

// The competition a calendar day's code names, as the screens name it: one the season runs, else the
// definition it would be made from; empty for a code that names none (the national-team days and the
// season's end are named by the calendar's own words).
std::string dayCompetitionName(const World& w, const std::string& code) {
    if (code == kNationalTeamDayCode || code == kSeasonEndDayCode) return {};
    for (const TCup* cup : savedCompetitions(w))
        if (cup->info.id.str() == code) return competitionName(cup->info);
    if (code == kLeagueDayCode) return leagueName(w.currentLeague);
    if (code == kPreseasonDayCode) {
        TCupInfo made;
        buildFriendlyTournamentInfo(w, w.currentLeague.country.str(), made);
        return competitionName(made);
    }
    if (const int32_t home = w.countryCodeMap.find(w.currentLeague.country.str());
        code == kNationalCupDayCode && home >= 0 && size_t(home) < w.countries.size())
        return competitionName(w.countries[size_t(home)].nationalCup);
    for (const auto* set : {&w.clubCupDefinitions, &w.cupDefinitions})
        for (const TCupInfo& info : *set)
            if (info.id.str() == code) return competitionName(info);
    return {};
}

// What a day's code gives it, as the clause after the day: "patří soutěži Liga hvězd", "patří
// reprezentačním utkáním", "patří konci sezóny"; a code that names nothing as the file holds it.
std::string dayHolder(const World& w, const std::string& code) {
    if (code == kNationalTeamDayCode) return "patří reprezentačním utkáním";
    if (code == kSeasonEndDayCode) return "patří konci sezóny";
    const std::string name = dayCompetitionName(w, code);
    return name.empty() ? "má kód " + quotedValue(code) : "patří soutěži " + name;
}

// The competition of a day's code, its code quoted where it names none.
std::string dayCompetition(const World& w, const std::string& code) {
    const std::string name = dayCompetitionName(w, code);
    return name.empty() ? quotedValue(code) : name;
}

// Whose day the code makes it: "soutěže Liga hvězd", "reprezentačních utkání".
std::string dayOwner(const World& w, const std::string& code) {
    if (code == kNationalTeamDayCode) return "reprezentačních utkání";
    if (code == kSeasonEndDayCode) return "konce sezóny";
    return "soutěže " + dayCompetition(w, code);
}

// A day whose number is not its place among its competition's days (or among the national-team
// days): what the day is, what the season plays on it and what the file's number makes of it. A
// competition's k-th day plays its k-th round; the national-team days play the rounds of the day's
// competition on the last of them.
std::string dayNumberProblem(const World& w, size_t d, const TCalendarDay& day, int32_t number) {
    const std::string code = day.code.str();
    const std::string is =
        fmt::sprintf("%s je %s. dnem %s", dayNumber(d), formatInt64(int64_t(number) + 1), dayOwner(w, code));
    const std::string saved = formatInt64(int64_t(day.matchday) + 1);
    if (code != kNationalTeamDayCode)
        return fmt::sprintf(
            "%s, kdy se hraje její %s. kolo, ale uložená hra ho vede jako den jejího %s. kola", is,
            formatInt64(int64_t(number) + 1), saved);
    TCalendarDay due = day;
    due.matchday = number;
    const NationalDayPlay play = nationalDayPlay(w, due);
    std::string plays = "nehraje žádná reprezentační soutěž";
    if (play.own && play.ownPlays)
        plays = fmt::sprintf("hraje %s. kolo soutěže %s",
                             formatInt64(int64_t(number) - (kNationalTeamDays - play.own->totalRounds()) + 1),
                             competitionName(play.own->info));
    else if (play.own)
        plays = "nehraje žádné kolo soutěže " + competitionName(play.own->info);
    return fmt::sprintf(
        "%s, kdy se podle programu sezóny %s, ale uložená hra ho vede jako %s. den "
        "reprezentačních utkání",
        is, plays, saved);
}

// What the file makes of a day against the programme's own caption for it: "Den 120 je 16. dnem
// reprezentačních utkání, ale podle programu sezóny na něj patří 1. liga - Liga 16. kolo".
std::string programmeDayProblem(const World& w, size_t d, const TCalendarDay& due) {
    const TCalendarDay& day = w.calendar[d];
    const std::string code = day.code.str();
    const std::string held =
        code == kSeasonEndDayCode
            ? "dnem konce sezóny"
            : fmt::sprintf("%s. dnem %s", formatInt64(int64_t(day.matchday) + 1), dayOwner(w, code));
    return fmt::sprintf("%s je %s, ale podle programu sezóny na něj patří %s", dayNumber(d), held,
                        shownValue(due.caption.str(), kShownNameChars));
}

// Each day is one the season's calendar is made of: a competition's k-th day is numbered k (the
// national-team days among themselves too), a club competition's day names it by its index, a
// final tournament's day is this season's tournament, and only the last day ends the season. A
// refusal names the day by its number and by what its code gives it: its caption may be stale.
Problem dayKindProblem(const World& w) {
    const int32_t year = w.baseYear + w.seasonIndex;
    const size_t last = w.calendar.size() - 1;
    std::unordered_map<const TCup*, int32_t> days;
    int32_t nationalDays = 0;
    std::vector<TCalendarDay> made;  // the programme's days, once a day's number is not its place
    for (size_t d = 0; d < w.calendar.size(); ++d) {
        const TCalendarDay& day = w.calendar[d];
        const std::string code = day.code.str();
        if (d == last) {
            if (code != kSeasonEndDayCode)
                return problem(
                    6, fmt::sprintf("%s je posledním dnem sezóny, ale %s", dayNumber(d), dayHolder(w, code)));
            continue;
        }
        if (code == kSeasonEndDayCode)
            return problem(
                6, fmt::sprintf("%s patří konci sezóny, ale není posledním dnem kalendáře", dayNumber(d)));
        if (day.cupIndex >= 0) {
            const TCup& club = *w.clubCups[size_t(day.cupIndex)];
            if (club.info.id != day.code)
                return problem(6, fmt::sprintf("%s %s, ale ukazuje na soutěž %s", dayNumber(d),
                                               dayHolder(w, code), competitionName(club.info)));
        } else if (code != "l" && code != "n" && code != "p" && code != kNationalTeamDayCode &&
                   !isTournamentCode(code)) {
            // A club competition's code without the index its day finds it by.
            if (findClubCupIndex(w, code) >= 0)
                return problem(6,
                               fmt::sprintf("%s %s, ale neukazuje na ni", dayNumber(d), dayHolder(w, code)));
            return problem(6, fmt::sprintf("%s má kód %s, který nepatří žádné soutěži sezóny", dayNumber(d),
                                           quotedValue(code)));
        }
        const TCup* cup = namedCompetitionOfDay(w, day);
        if (!cup && (code == "l" || code == "n" || code == "p" || isTournamentCode(code)))
            return problem(6, fmt::sprintf("%s patří soutěži %s, kterou sezóna nehraje", dayNumber(d),
                                           dayCompetition(w, code)));
        if (isTournamentCode(code) && cup && cup->info.year - 1 != year)
            return problem(6, fmt::sprintf("%s patří turnaji %s, který se letos nehraje", dayNumber(d),
                                           competitionName(cup->info)));
        const int32_t number = code == kNationalTeamDayCode ? nationalDays++
                               : cup                        ? days[cup]++
                                                            : day.matchday;
        if (day.matchday == number) continue;
        // A day recoded from another competition's keeps that one's number: what the programme
        // plays on it says what the day was.
        if (made.empty()) made = seasonCalendarDays(w);
        if (d < made.size() && (made[d].code != day.code || made[d].cupIndex != day.cupIndex))
            return problem(6, programmeDayProblem(w, d, made[d]));
        return problem(6, dayNumberProblem(w, d, day, number));
    }
    return std::nullopt;
}

// The calendar is what the season's template makes of its competitions and its tournament: a day
// taken out, added, moved or recoded would leave a round without its day, or a stage drawn after
// its day. Only the rounds of a day already played may differ (a competition behind its days plays
// its own next round there).
Problem seasonCalendarProblem(const World& w) {
    const std::vector<TCalendarDay> made = seasonCalendarDays(w);
    const size_t days = std::min(made.size(), w.calendar.size());
    for (size_t d = 0; d < days; ++d) {
        const TCalendarDay &day = w.calendar[d], &due = made[d];
        if (day.code != due.code || day.cupIndex != due.cupIndex || day.matchday != due.matchday)
            return problem(6, programmeDayProblem(w, d, due));
    }
    if (made.size() != w.calendar.size())
        return problem(6, fmt::sprintf("Kalendář má %s, program sezóny jich dává %s",
                                       countText(itemCount(w.calendar), "den", "dny", "dní"),
                                       formatInt64(int64_t(made.size()))));
    return std::nullopt;
}

// The days from today on play each competition's rounds still to come, as the day's own lookup
// finds its competition, the national-team days included: each day names a round still to be
// played, and a competition the season's calendar gives a day for each of its rounds has a day for
// each one still to be played. A competition behind its days plays on from where it is; one the
// template made its calendar too short for (after a move to a larger league) plays what it can.
Problem calendarDaysProblem(const World& w) {
    // Per competition its days, all and from today on, and its rounds still to be played.
    struct Days {
        int32_t all = 0, coming = 0;
        std::vector<std::pair<int32_t, int32_t>> unplayed;  // stage and round
    };
    std::unordered_map<const TCup*, Days> count;
    std::vector<const TCup*> order;
    auto plays = [&](const TCup* cup, bool coming) -> const Days& {
        auto [entry, first] = count.try_emplace(cup);
        if (first) {
            order.push_back(cup);
            for (int32_t k = 0; k < cup->totalRounds(); ++k) {
                int32_t stage = 0, round = 0;
                if (roundOfNumber(cup->info, k, stage, round) && !isRoundPlayed(*cup, stage, round))
                    entry->second.unplayed.emplace_back(stage, round);
            }
        }
        ++entry->second.all;
        if (coming) ++entry->second.coming;
        return entry->second;
    };
    for (size_t d = 0; d + 1 < w.calendar.size(); ++d) {
        const TCalendarDay& day = w.calendar[d];
        const bool coming = d >= size_t(w.dayIndex);
        if (day.code != kNationalTeamDayCode) {
            const TCup* cup = namedCompetitionOfDay(w, day);
            if (!cup) continue;
            plays(cup, coming);
            if (!coming) continue;
            int32_t stage = 0, round = 0;
            if (!roundOfNumber(cup->info, day.matchday, stage, round) || stage != day.stageIndex ||
                round != day.roundIndex)
                return problem(
                    6, fmt::sprintf("%s neukazuje na %s. kolo soutěže %s, které mu patří", dayText(w, d),
                                    formatInt64(int64_t(day.matchday) + 1), competitionName(cup->info)));
            const TRounds& matches = cup->data.stages[size_t(stage)].rounds;
            const bool started = size_t(round) < matches.size() &&
                                 std::any_of(matches[size_t(round)].begin(), matches[size_t(round)].end(),
                                             [](const Tzps& m) { return isPlayed(m); });
            if (started || isRoundPlayed(*cup, stage, round))
                return problem(6, fmt::sprintf("%s %s, ale jeho kolo už bylo odehráno", dayText(w, d),
                                               d == size_t(w.dayIndex) ? "je na řadě" : "teprve přijde"));
            continue;
        }
        const NationalDayPlay play = nationalDayPlay(w, day);
        for (const TCup* other : play.others) plays(other, coming);
        if (!play.ownPlays) continue;
        const Days& own = plays(play.own, coming);
        if (coming && size_t(own.coming) > own.unplayed.size())
            return problem(6, fmt::sprintf("%s hraje soutěž %s, která už nemá žádné kolo k odehrání",
                                           dayText(w, d), competitionName(play.own->info)));
    }
    for (const TCup* cup : order) {
        const Days& days = count[cup];
        if (days.all < cup->totalRounds() || size_t(days.coming) >= days.unplayed.size()) continue;
        // The first round still to be played that no day plays.
        const auto [stage, round] = days.unplayed[size_t(days.coming)];
        return named(6, fmt::sprintf("%s: %s. kolo už v kalendáři nemá žádný den",
                                     stagePlace(cup->info, size_t(stage)), formatInt64(int64_t(round) + 1)));
    }
    return std::nullopt;
}

// Today and the days after it are still to be played: none of their rounds may have a played match.
Problem calendarProblem(const World& w) {
    if (w.calendar.empty() || w.dayIndex < 0 || size_t(w.dayIndex) >= w.calendar.size())
        return problem(6, fmt::sprintf("Den %s je mimo kalendář, který má %s", formatInt64(w.dayIndex),
                                       countText(itemCount(w.calendar), "den", "dny", "dní")));
    for (size_t d = 0; d < w.calendar.size(); ++d)
        if (const int32_t cup = w.calendar[d].cupIndex;
            cup < -1 || (cup >= 0 && size_t(cup) >= w.clubCups.size()))
            return problem(
                6, fmt::sprintf("%s ukazuje na soutěž %s mimo seznam klubových soutěží 0..%s", dayNumber(d),
                                formatInt64(cup), formatInt64(int64_t(w.clubCups.size()) - 1)));
    // The league plays one round on each of its days: more league days behind today than rounds
    // played means today has been moved past days that were never played.
    if (w.leagueCup) {
        const std::vector<TStageData>& stages = w.leagueCup->data.stages;
        std::vector<int32_t> due(stages.size(), 0);
        for (size_t d = 0; d < size_t(w.dayIndex); ++d) {
            const TCalendarDay& day = w.calendar[d];
            if (day.code != "l" || day.stageIndex < 0 || size_t(day.stageIndex) >= stages.size()) continue;
            if (day.roundIndex >= 0 && size_t(day.roundIndex) < stages[size_t(day.stageIndex)].rounds.size())
                ++due[size_t(day.stageIndex)];
        }
        for (size_t s = 0; s < stages.size(); ++s) {
            const auto played =
                std::count_if(stages[s].rounds.begin(), stages[s].rounds.end(), [](const TMatchArray& r) {
                    return !r.empty() &&
                           std::all_of(r.begin(), r.end(), [](const Tzps& m) { return isPlayed(m); });
                });
            if (due[s] > played)
                return problem(6,
                               fmt::sprintf("Den %s je na řadě, ale liga je za kalendářem pozadu o %s",
                                            formatInt64(w.dayIndex), roundsText(due[s] - int32_t(played))));
        }
    }
    if (auto found = dayKindProblem(w)) return found;
    // The seasons to come are made from the template.
    if (const std::string found = checkDayCodeTemplateForAnyTeam(w); !found.empty())
        return problem(5, "Program sezóny nelze odehrát celý: " + found);
    if (auto found = seasonCalendarProblem(w)) return found;
    return calendarDaysProblem(w);
}

// ---- the rest -----------------------------------------------------------------------------------

Problem careerProblem(const World& w) {
    if (w.baseYear < kEarliestBaseYear || w.baseYear > kLatestBaseYear)
        return problem(9,
                       fmt::sprintf("Rok %d je mimo %d..%d", w.baseYear, kEarliestBaseYear, kLatestBaseYear));
    if (w.seasonIndex < 0 || w.seasonIndex >= kMaxSeasons || w.seasons.size() != size_t(w.seasonIndex) + 1)
        return problem(9,
                       fmt::sprintf("Počet záznamů sezón neodpovídá sezóně %s", formatInt64(w.seasonIndex)));
    for (const Tsezona& z : w.seasons) {
        if (!inDirectory(w, z.teamId))
            return problem(9, fmt::sprintf("Tým sezóny %s je mimo adresář", formatInt64(z.teamId)));
        if (z.league < 0 || z.league > w.leagueCount)
            return problem(9, fmt::sprintf("Liga sezóny %s je mimo seznam", formatInt64(z.league)));
        // The history screens name every team of a season's tables and records.
        std::vector<int32_t> ids;
        for (const TSeasonTableRow& r : z.leagueTable) ids.push_back(r.teamId);
        for (const TSeasonMatchRecord& r : z.matchRecords) ids.push_back(r.teamId);
        for (const auto& list : z.awardLists)
            for (const TAwardRow& r : list) ids.push_back(r.value);
        for (int32_t id : ids)
            if (!inDirectory(w, id))
                return problem(9, fmt::sprintf("Tým %s historie je mimo adresář", formatInt64(id)));
    }
    return std::nullopt;
}

// A scenario's move of the user at a season's end names his next team by its key: a country, or a
// club of the leagues.
Problem scenarioProblem(const World& w) {
    if (!w.scenarioMode) return std::nullopt;
    for (const TScenarioChange& c : w.scenario.changes) {
        if (c.kind != "prestup" || isCountry(w, c.key)) continue;
        const auto league = w.teamLeagueIndex.find(toLower(c.key));
        if (league == w.teamLeagueIndex.end() || league->second < 1 ||
            size_t(league->second) >= w.leagues.size())
            return problem(2, fmt::sprintf("Přestup scénáře vede do týmu %s, který není klub ani země",
                                           teamTextOfKey(w, c.key)));
    }
    return std::nullopt;
}

// Scouts only travel with the game: a target is no target (-1) or a place of the team directory.
Problem scoutProblem(const World& w) {
    for (const TScoutRow& s : w.scouts)
        for (const int32_t target : {s.firstTarget, s.secondTarget})
            if (target != -1 && !inDirectory(w, target))
                return problem(11, fmt::sprintf("Skaut %s má cíl %s mimo adresář týmů", shownValue(s.name),
                                                formatInt64(target)));
    return std::nullopt;
}

Problem marketProblem(const World& w) {
    if (w.cupFinalCapacity < 0 || w.cupFinalCapacity > kMaxCapacity)
        return problem(21, fmt::sprintf("Kapacita finále %s je mimo 0..%s", formatInt64(w.cupFinalCapacity),
                                        formatInt64(kMaxCapacity)));
    for (int e = 1; e <= kMarketEntries; ++e) {
        const MarketEntry& m = w.marketList[size_t(e)];
        if (m.league < 0 || m.league > w.leagueCount)
            return problem(21, fmt::sprintf("Položka trhu %s má ligu %s mimo seznam", formatInt64(e),
                                            formatInt64(m.league)));
        if (!m.player.empty() && (m.league < 1 || m.row < 1 || m.row > w.leagues[size_t(m.league)].clubCount))
            return problem(21, fmt::sprintf("Položka trhu %s má klub %s mimo ligu %s", formatInt64(e),
                                            formatInt64(m.row), formatInt64(m.league)));
        if (m.price < 0 || m.price > kMaxPrice)
            return problem(21, fmt::sprintf("Položka trhu %s má cenu %s mimo 0..%s", formatInt64(e),
                                            formatInt64(m.price), formatInt64(kMaxPrice)));
    }
    for (const TShortlistRow& r : w.shortlist)
        if (!inDirectory(w, r.teamId))
            return problem(15, fmt::sprintf("Sledovaný hráč týmu %s je mimo adresář", formatInt64(r.teamId)));
    // Transfer rows name a team by id, or a club of a lower league by a number below 1.
    for (const TTransferRecord& r : w.dailyTransfers)
        for (int32_t id : {r.age, r.otherTeamId})
            if (id >= directorySize(w))
                return problem(15, fmt::sprintf("Přestup týmu %s je mimo adresář", formatInt64(id)));
    for (const TgoldenBall& g : w.goldenBalls)
        if (!inDirectory(w, g.teamId))
            return problem(23, fmt::sprintf("Zlatý míč týmu %s je mimo adresář", formatInt64(g.teamId)));
    return std::nullopt;
}

// Before the version that re-bases the running season on the switch, the developer's team switch
// left the season recorded for the team it began with: such a file is whole, but this version would
// take the season for the new team's and cannot play it on.
Problem olderSwitchProblem(const World& w, int32_t version) {
    if (version >= kFirstRebasedSwitchVersion) return std::nullopt;
    const int32_t recorded = w.seasons[size_t(w.seasonIndex)].teamId, user = userTeamId(w);
    if (recorded == user) return std::nullopt;
    return SavedGameProblem{
        9,
        fmt::sprintf(
            "byla uložena ve starší verzi KVR po vývojářské změně týmu, která nechala sezónu zapsanou "
            "týmu %s, s nímž začala, ač trénujete tým %s",
            teamText(w, recorded), teamText(w, user)),
        false, false};
}

}  // namespace

std::optional<SavedGameProblem> findSavedGameProblem(const World& w, int32_t version) {
    // The slots before the leagues: a slot team's own damage is named rather than its league's.
    const Tliga* current = nullptr;
    for (const auto& check : {directoryProblem, careerProblem, scoutProblem, countryProblem, scenarioProblem})
        if (auto found = check(w)) return found;
    if (auto found = currentLeagueProblem(w, current)) return found;
    if (auto found = slotProblem(w, *current)) return found;
    for (const auto& check : {leagueProblem, marketProblem, competitionProblem, calendarProblem})
        if (auto found = check(w)) return found;
    if (auto found = olderSwitchProblem(w, version)) return found;
    return derivedFieldProblem(w);
}

}  // namespace kvr
