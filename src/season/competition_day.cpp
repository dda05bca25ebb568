/*
 * Plays one round of a competition on the current calendar day. For each valid fixture
 * playCompetitionDay puts the match in w.currentMatch and both teams in w.matchTeams, settles
 * venue and line-ups, has the match played, counts suspensions and records the result. The teams
 * in w.matchTeams are working copies: what happens to them lasts because writeBack returns them to
 * the league slots, the team store or the national pools. The line-up helpers can also be called
 * on their own, but they read the current calendar day to decide how rested players are.
 */
#include "season/competition_day.h"

#include <algorithm>
#include <array>
#include <utility>

#include <fmt/printf.h>

#include "competitions/registry.h"
#include "core/strings.h"
#include "season/daily_upkeep.h"
#include "season/day_helpers.h"
#include "season/one_match.h"
#include "world/debug_log.h"
#include "world/development.h"
#include "world/formatting.h"
#include "world/lineup.h"
#include "world/lookups.h"
#include "world/name_lists.h"
#include "world/national_pools.h"
#include "world/news.h"
#include "world/squad_tactics.h"
#include "world/strength.h"
#include "world/team_store.h"
#include "world/ui_port.h"

namespace kvr {
namespace {

// Candidate rows behind the nominated places of each pool.
constexpr int32_t kBehindSquad[4] = {kNominatedGoalkeepers, kNominatedDefenders, kNominatedMidfielders,
                                     kNominatedForwards};

bool isClubCupDay(const TCalendarDay& day) {
    return day.cupIndex >= 0 && day.code != "r";
}

// Full condition is worth 20 points and a condition of 75 is worth 15, so a tired player can lose
// his place to a slightly weaker one who is rested.
double lineupScore(const Thrac& p) {
    return squadScore(p) + p.condition / 5.0;
}

// An empty slot counts as unfit, which keeps it from being swapped into the line-up.
bool fitFor(const Thrac& p) {
    return !p.name.empty() && p.unavailable <= 0 && p.injury <= 0;
}

// The stadium of any team by key. A club the team lookup would copy from the store or a league slot
// is read where it is kept (the copy changes nothing of its stadium); any other team is built.
void teamStadium(const std::string& key, Text<40>& name, int32_t& capacity, int32_t& id) {
    const World& w = world();
    const Ttym* kept = nullptr;
    if (key.find("regio_") == std::string::npos && key.find("extra_") == std::string::npos &&
        !w.countryCodeMap.contains(key)) {
        // A stored club is read directly when it also has a valid league index. If the store holds
        // the key without one, the league slots are not searched and the team is built below.
        if (const auto stored = w.teamStore.find(key); stored != w.teamStore.end()) {
            const auto index = w.teamLeagueIndex.find(toLower(key));
            if (stored->second && index != w.teamLeagueIndex.end() && index->second >= 1 &&
                size_t(index->second) < w.leagues.size())
                kept = &stored->second->team();
        } else {
            for (int s = 1; s <= std::min<int32_t>(w.currentLeague.clubCount, 24) && !kept; ++s)
                if (w.leagueTeams[size_t(s)].key.str() == key) kept = &w.leagueTeams[size_t(s)];
        }
    }
    if (kept) {
        name = kept->stadiumName;
        capacity = kept->capacity;
        id = kept->id;
        return;
    }
    Ttym team;
    findTeam(key, team);
    name = team.stadiumName;
    capacity = team.capacity;
    id = team.id;
}

void nationalStadium(const World& w, const std::string& code, Tzps& match) {
    const int32_t c = countryIndex(code);
    // An unknown country leaves the venue already in the match untouched. The venue's team is not
    // set here in any case, since a national stadium belongs to no club.
    if (c < 0 || size_t(c) >= w.countries.size()) return;
    match.venueName = w.countries[size_t(c)].stadiumName;
    match.capacity = w.countries[size_t(c)].stadiumCapacity;
}

// The first rule that fits decides: the last stage of a club cup, the pre-season cup, the last
// stage of the national cup, a national or super cup with a host, and finally the home team's own
// ground. w.matchTeams[1] must be loaded before the call, because that last rule reads it.
void setVenue(World& w, TCup& cup, const TCalendarDay& day, const TMatchArray& round) {
    Tzps& match = w.currentMatch;
    const Ttym& home = w.matchTeams[1];
    const std::string code = day.code.str();
    const TCupInfo& info = cup.info;
    if (code != "p" && day.cupIndex >= 0 && size_t(day.cupIndex) < w.clubCups.size() &&
        w.clubCups[size_t(day.cupIndex)] && w.clubCups[size_t(day.cupIndex)]->isLastStage(day.stageIndex)) {
        // The host field may hold a country code or a team key; the country lookup decides which.
        const std::string host = w.clubCups[size_t(day.cupIndex)]->info.hostCountry.str();
        if (countryIndex(host) >= 0)
            nationalStadium(w, host, match);
        else
            teamStadium(host, match.venueName, match.capacity, match.venueTeam);
        return;
    }
    if (code == "p" && w.preseasonCup) {
        teamStadium(w.preseasonCup->info.hostCountry.str(), match.venueName, match.capacity, match.venueTeam);
        return;
    }
    if (code == "n" && w.nationalCup && w.nationalCup->isLastStage(day.stageIndex)) {
        match.venueName = w.cupFinalStadium;
        match.capacity = w.cupFinalCapacity;
        return;
    }
    if ((info.national || cup.isSuperCup()) && !info.hostCountry.empty()) {
        if (cup.isLastStage(cup.currentStage()) || info.hostVenues.empty()) {
            nationalStadium(w, info.hostCountry.str(), match);
            return;
        }
        // Fixtures are spread over the host venues by their place in the round, found by the home
        // team's name. With four venues the sixth fixture has b = 5 and takes venue 5 % 4 = 1. A
        // venue id outside the team keys falls through to the home ground.
        size_t b = 0;
        while (b < round.size() && round[b].teams[1].name != match.teams[1].name) ++b;
        const int32_t id = info.hostVenues[b % info.hostVenues.size()];
        if (id >= 0 && size_t(id) < w.teamKeys.size()) {
            teamStadium(w.teamKeys[size_t(id)].str(), match.venueName, match.capacity, match.venueTeam);
            return;
        }
    }
    match.venueName = home.stadiumName;
    match.capacity = home.capacity;
    match.venueTeam = home.id;
}

// The user's line-up before his match.
void userLineup(World& w) {
    TeamScreenRequest request;
    request.preMatch = true;
    if (!isNationalCoach()) {
        Ttym& slot = w.leagueTeams[size_t(w.userTeamSlot)];
        // The screen edits a copy, which replaces the league slot once the screen returns. This
        // has to happen before the match teams are loaded, or the match would use the old line-up.
        Ttym team = slot;
        showTeamScreen(team, request);
        slot = std::move(team);
        return;
    }
    const std::string code = w.currentLeague.country.str();
    // A national team has no league slot to edit, so it is built, given the coach's settings,
    // shown and then stored separately.
    Ttym team;
    findTeam(code, team);
    applyNationalSettings(w, team);
    showTeamScreen(team, request);
    storeCoachedNationalTeam(w, team);
}

}  // namespace

// Runs once per team after its match. Old bans are reduced before new ones are set, so the match
// that earned a ban does not count towards serving it. The kind of day decides which cards and
// bans are touched: league, club cup, national cup or national team.
void countSuspensions(World& w, Ttym& team, const TCalendarDay& day) {
    const std::string code = day.code.str();
    const bool nationalDay = isNationalTeamDay(w, w.dayIndex);
    const bool ownNational = isNationalCoach() && w.userTeamSlot == 25 && team.id == w.leagueTeams[25].id;
    if (code == "l") {
        for (int s = 1; s <= kSquadSize; ++s) {
            Thrac& p = team.players[size_t(s)];
            if (p.leagueBan > 0) --p.leagueBan;
            if (p.leagueYellowTally > 3) {
                // The length grows with the season's total of yellow cards: a fourth card gives
                // one match and an eighth gives two. The tally restarts while the total is kept. A
                // red card from the same match replaces this ban with one or two matches.
                p.leagueBan = int8_t(p.leagueYellows / 4);
                p.leagueYellowTally = 0;
            }
            if (p.leagueRedTally > 0) {
                p.leagueBan = int8_t(1 + rng().next(2));
                p.leagueRedTally = 0;
            }
        }
    } else if (isClubCupDay(day)) {
        for (int s = 1; s <= kSquadSize; ++s) {
            Thrac& p = team.players[size_t(s)];
            if (p.continentalBan > 0) --p.continentalBan;
            if (p.continentalYellows > 2) {
                p.continentalBan = 1;
                p.continentalYellows = 0;
            }
            if (p.continentalReds > 0) {
                p.continentalBan = int8_t(1 + rng().next(2));
                p.continentalReds = 0;
            }
        }
    } else if (code == "n") {
        // Domestic cup bans are kept for clubs of the current league; other teams are left
        // unchanged.
        if (!isCurrentLeagueTeam(team.id)) return;
        for (int s = 1; s <= kSquadSize; ++s) {
            Thrac& p = team.players[size_t(s)];
            if (p.cupBan > 0) --p.cupBan;
            if (p.cupYellows > 2) {
                p.cupBan = 1;
                p.cupYellows = 0;
            }
            if (p.cupReds > 0) {
                p.cupBan = int8_t(1 + rng().next(2));
                p.cupReds = 0;
            }
        }
    } else if (nationalDay) {
        const bool nextNational = isNationalTeamDay(w, w.dayIndex + 1);
        for (int s = 1; s <= 25; ++s) {
            Thrac& p = team.players[size_t(s)];
            // Players who took part do not have their absence shortened, so an injury from this
            // match is not reduced by it.
            if (p.playedToday == 0) {
                if (p.unavailable > 0) --p.unavailable;
                if (p.injury > 0) --p.injury;
            }
            const std::string name = playerDisplayName(p.name.str());
            if (p.sentOffInMatch) {
                // Set after the countdown above, so the ban still stands at the next national
                // match.
                p.unavailable = 1;
                if (ownNational)
                    pushNews(
                        fmt::sprintf("%s dostal červenou kartu a stop na jedno reprezentační utkání.", name));
            }
            if (p.injury > 0) {
                // National injuries are not carried by length. Whatever the value, it becomes 1
                // when the next calendar day is a national-team day too and 0 otherwise.
                p.injury = nextNational ? 1 : 0;
                if (nextNational && ownNational)
                    pushNews(fmt::sprintf(
                        "%s se v zápase zranil. Nebude moci nastoupit v následujícím reprezentačním utkání.",
                        name));
            }
        }
    }
}

namespace {

bool isNationalTeamKey(const World& w, const Ttym& team) {
    return team.id >= w.clubTeamCount && w.countryCodeMap.contains(team.key.str());
}

// Returns a match copy to where the team is kept. Teams of the active league go to their slot,
// other clubs to the team store, and national teams to their country's candidate pools if those
// are complete. A national team on a day that is not a national-team day is not written.
void writeBack(World& w, int side, bool nationalDay) {
    Ttym& copy = w.matchTeams[size_t(side)];
    const int32_t n = activeClubCount(w);
    for (int32_t i = 1; i <= n; ++i) {
        Ttym& slot = w.leagueTeams[size_t(i)];
        if (slot.id != copy.id) continue;
        // The slot's captain, set-piece takers, style and aggression are taken over into the copy
        // first, because the whole copy then replaces the slot and would overwrite them with the
        // match's values.
        copy.captain = slot.captain;
        copy.cornerTaker = slot.cornerTaker;
        copy.freeKickTaker = slot.freeKickTaker;
        copy.penaltyTaker = slot.penaltyTaker;
        copy.style = slot.style;
        copy.aggression = slot.aggression;
        // Copied over the slot's own storage: the match record keeps its storage for the next match.
        slot = copy;
        return;
    }
    if (copy.id < w.clubTeamCount) {
        putTeamOver(w, copy);
        return;
    }
    if (!nationalDay || !isNationalTeamKey(w, copy)) return;
    const int32_t c = countryIndex(copy.key.str());
    if (c < 0 || size_t(c) >= w.countries.size()) return;
    Tcountry& country = w.countries[size_t(c)];
    if (!hasFullNationalPools(country)) return;
    TRepreHracArray* pools[4] = {&country.squad.goalkeepers, &country.squad.defenders,
                                 &country.squad.midfielders, &country.squad.forwards};
    // Candidates behind the nominated places were not in the match copy, so countSuspensions could
    // not count down their absence; it is done here before the squad is written back.
    for (int k = 0; k < 4; ++k)
        for (size_t r = size_t(kBehindSquad[k]); r < pools[k]->size(); ++r) {
            TRepreHrac& row = (*pools[k])[r];
            if (row.injury > 0) --row.injury;
            if (row.unavailable > 0) --row.unavailable;
        }
    writeSquadToPools(w, c, copy);
}

// Takes the stage and round noted before play, because recording the last result may already have
// moved the competition on. Indexes outside the data end the check quietly.
void reportUnplayed(World& w, TCup& cup, int32_t stage, int32_t round) {
    if (stage < 0 || size_t(stage) >= cup.data.stages.size()) return;
    const TRounds& rounds = cup.data.stages[size_t(stage)].rounds;
    if (round < 0 || size_t(round) >= rounds.size()) return;
    const TMatchArray& list = rounds[size_t(round)];
    for (size_t i = 0; i < list.size(); ++i)
        if (!isPlayed(list[i]))
            showMessageBox(
                "Problem v soutezi",
                fmt::sprintf("Vypada to ze %d. zapas souteze %s se neodehral. Predtim, nez zavrete "
                             "tuto zpravu, zazalohujte posledni autosave (hra jej jinak zahy prepise) "
                             "a oznamte chybu.",
                             int32_t(i), cup.info.name.str()),
                "Pozor", "Pozor", "Pozor");
    (void)w;
}

// Whether any player the world holds has this stored name. Generated names end in the mark "*", so
// only such names are compared.
bool nameTaken(const World& w, const std::string& name) {
    auto inTeam = [&](const Ttym& t) {
        for (const Thrac& p : t.players) {
            const std::string& held = p.name.str();
            if (!held.empty() && held.back() == '*' && held == name) return true;
        }
        return false;
    };
    for (const Ttym& t : w.leagueTeams)
        if (inTeam(t)) return true;
    // The match teams are searched as well, because a youth just added there is not in a slot or
    // the store until the team is written back.
    for (const Ttym& t : w.matchTeams)
        if (inTeam(t)) return true;
    for (const auto& entry : w.teamStore)
        if (entry.second && inTeam(entry.second->team())) return true;
    return false;
}

// Makes a team ready in four steps: fill in missing condition and form, replace unfit men among
// starters and bench, let the best scores take the places, and hand out shirt numbers once the
// order is final.
void prepareTeam(World& w, Ttym& team, bool fullCondition) {
    for (int s = 1; s <= kSquadSize; ++s) {
        Thrac& p = team.players[size_t(s)];
        // Stops at the first empty slot, so it expects the squad to be packed without gaps.
        if (p.name.empty()) break;
        // Zero stands for "not set yet". Form starts between 4 and 16.
        if (p.condition == 0) p.condition = fullCondition ? 100.0 : expectedCondition(p.age, s, rng());
        if (p.form == 0) p.form = int8_t(4 + rng().next(13));
    }
    for (int a = 1; a <= kLastSubstituteSlot; ++a) {
        Thrac& absent = team.players[size_t(a)];
        if (absent.unavailable <= 0 && absent.injury <= 0) continue;
        // The first fit reserve of the same position is enough here, since the scoring further
        // down still puts the best man in the place.
        int b = kFirstReserveSlot;
        while (b <= kSquadSize &&
               !(fitFor(team.players[size_t(b)]) && team.players[size_t(b)].position == absent.position))
            ++b;
        if (b <= kSquadSize) {
            swapSlots(team, a, b);
            continue;
        }
        // Only a club takes a youth in: a national team's squad goes back into its candidate pools,
        // where a made-up player would stay as a candidate of no real club.
        const int free = team.id < w.clubTeamCount ? firstFreeSlot(team) : 0;
        // With nobody to bring in, the absent man plays after all: his ban and injury are cleared
        // and he is made fully rested, so the place is not held by an unfit player.
        if (free == 0) {
            absent.unavailable = 0;
            absent.injury = 0;
            absent.condition = 100;
            continue;
        }
        Thrac youth;
        youth.name = uniqueGeneratedPlayerName(w, team.country.str());
        youth.position = absent.position;
        // The youth stays as many league rounds as the absent man is out, at least one.
        youth.value = std::max<int32_t>(1, absent.unavailable);
        youth.age = int8_t(17 + rng().next(2));
        youth.nation = team.country;
        youth.condition = 100;
        // A team averaging 30 gets a youth with skills from 20 to 24, a stopgap and not a
        // reinforcement.
        const int32_t average = teamAverage(team);
        // A weak side's average less ten would fall below the skill scale.
        youth.fs = int8_t(std::clamp<int32_t>(average - 10 + rng().next(5), 0, 50));
        youth.ts = int8_t(std::clamp<int32_t>(average - 10 + rng().next(5), 0, 50));
        youth.form = int8_t(4 + rng().next(12));
        TCareerRow row;
        row.fs = youth.fs;
        row.ts = youth.ts;
        row.club = team.shortName.str();
        youth.career.push_back(row);
        team.players[size_t(free)] = std::move(youth);
        // The youth takes the absent man's place and the absent man moves to the slot that was
        // free.
        swapSlots(team, a, free);
    }
    // What the choice reads of each slot, worked out once and swapped along with the players.
    std::array<double, kSquadSize + 1> score{};
    std::array<int32_t, kSquadSize + 1> position{};  // as samePosition compares: length, first byte
    std::array<bool, kSquadSize + 1> fit{};
    for (int s = 1; s <= kSquadSize; ++s) {
        const Thrac& p = team.players[size_t(s)];
        const std::string& pos = p.position.str();
        score[size_t(s)] = lineupScore(p);
        // Packs length and first byte into one number, so that the loops below compare integers
        // instead of strings: "O" becomes 1 * 256 + 79 = 335, and an empty position gives 0.
        position[size_t(s)] =
            int32_t(pos.size() << 8) | (pos.empty() ? 0 : static_cast<unsigned char>(pos[0]));
        fit[size_t(s)] = fitFor(p);
    }
    // Each place is compared with every later candidate of the same position, so the best fit one
    // ends up there and the formation stays. The three tables must be swapped with the players, or
    // later comparisons would read another man's score.
    auto pickBest = [&](int from, int to, int firstOther) {
        for (int a = from; a <= to; ++a)
            for (int b = firstOther; b <= kSquadSize; ++b) {
                const size_t x = size_t(a), y = size_t(b);
                if (position[x] == position[y] && fit[y] && score[y] > score[x]) {
                    swapSlots(team, a, b);
                    std::swap(score[x], score[y]);
                    std::swap(position[x], position[y]);
                    std::swap(fit[x], fit[y]);
                }
            }
    };
    // The eleven chooses from bench and reserves first; the bench is then filled from what is
    // left.
    pickBest(1, kLastStarterSlot, kFirstSubstituteSlot);
    pickBest(kFirstSubstituteSlot, kLastSubstituteSlot, kFirstReserveSlot);
    assignShirtNumbers(team);
}

// Fresh players start a pre-season or national-team day, and a club competition's last stage,
// fully rested.
bool fullConditionToday(const World& w) {
    const TCalendarDay* day = calendarDayAt(w, w.dayIndex);
    if (!day) return false;
    if (day->code == "p" || day->code == "r") return true;
    return day->cupIndex >= 0 && size_t(day->cupIndex) < w.clubCups.size() &&
           w.clubCups[size_t(day->cupIndex)] &&
           w.clubCups[size_t(day->cupIndex)]->isLastStage(day->stageIndex);
}

// Holds the flag up for the length of a scope, so it is lowered on an early return and when an
// exception passes through. It does not restore an earlier value, so the flag must be down on
// entry.
struct BusyFlag {
    bool& flag;
    explicit BusyFlag(bool& f) : flag(f) { flag = true; }
    ~BusyFlag() { flag = false; }
};

}  // namespace

double expectedCondition(int32_t age, int32_t slot, Random& random) {
    // Anyone outside the eleven is taken as rested, and no random draws are used for him.
    if (slot > kLastStarterSlot) return 100;
    const double loss = slot == 1 ? 0.3 : conditionLossByAge(age);
    double c = 100;
    // Plays through 90 minutes of tiring: a minute costs the loss by age give or take 0.3,
    // half-time returns 10, and 26 come back at the end. A loss of 0.6 falls to about 73 at
    // half-time and 56 at the end, and gives roughly 82. Slot 1 tires so little that it usually
    // returns to full condition.
    for (int minute = 1; minute <= 90; ++minute) {
        if (minute == 46) c += 10;
        c = std::min(c, 100.0);
        c -= loss + (30 - random.next(61)) / 100.0;
    }
    return std::min(c + 26, 100.0);
}

std::string uniqueGeneratedPlayerName(World& w, std::string_view nation) {
    std::string name = randomPlayerName(nation) + "*";
    // Tiny name lists: after many draws a number after the mark keeps the name unique.
    for (int attempt = 1; nameTaken(w, name); ++attempt)
        name = randomPlayerName(nation) + "*" + (attempt < 200 ? std::string() : std::to_string(attempt));
    return name;
}

void prepareAiLineups(World& w) {
    // Without a valid user slot the id is -1, so no side is passed over as his. The user's side
    // keeps the line-up he chose, except in simulation mode, where it is prepared like the others.
    const int32_t user =
        w.userTeamSlot >= 1 && w.userTeamSlot <= 25 ? w.leagueTeams[size_t(w.userTeamSlot)].id : -1;
    for (int side = 1; side <= 2; ++side) {
        Ttym& team = w.matchTeams[size_t(side)];
        if (team.id == user && !w.simulationMode) continue;
        prepareComputerLineup(w, team);
    }
}

void prepareComputerLineup(World& w, Ttym& team) {
    prepareTeam(w, team, fullConditionToday(w));
}

void playCompetitionDay(World& w, TCup& cup) {
    // A call that arrives while a day is being played returns at once, because the match and both
    // teams are shared working state that a second run would overwrite.
    if (w.competitionDayBusy) return;
    BusyFlag busy(w.competitionDayBusy);
    const TCalendarDay* dayPtr = calendarDayAt(w, w.dayIndex);
    if (!dayPtr) return;
    TCalendarDay day = *dayPtr;
    // Noted before any match: the final check needs the round that was played, and recording its
    // last result can draw the next one.
    const int32_t stage = cup.currentStage();
    const int32_t round = cup.currentRound();
    // The round is played from the competition's own list: recording a result writes only that
    // fixture's entry, and the round ends (and the next is drawn) with its last unplayed fixture. A
    // round that already holds a result could end before its last entry, so it is played from a copy.
    const TMatchArray* live = cup.currentRoundMatches();
    TMatchArray copied;
    if (live && !std::none_of(live->begin(), live->end(), [](const Tzps& m) { return isPlayed(m); })) {
        copied = *live;
        live = &copied;
    }
    // With no current round the list is empty, the loop is skipped and just the clearing and
    // repainting at the end take place.
    const TMatchArray& fixtures = live ? *live : copied;
    // A competition behind its days (a stage that filled late) plays its own next round: the day
    // takes that round's stage and leg, so no second leg is played without its first.
    if (day.code != "r" && !fixtures.empty() && (day.stageIndex != stage || day.roundIndex != round)) {
        // The correction goes into the calendar itself and then into the local day, so the venue
        // rules and the suspensions see the same stage.
        TCalendarDay& today = w.calendar[size_t(w.dayIndex)];
        today.stageIndex = int8_t(stage);
        today.roundIndex = int8_t(round);
        assignElided(today.caption, cup.roundCaption(stage, round));
        day = today;
    }
    const bool nationalDay = isNationalTeamDay(w, w.dayIndex);
    const Ttym* userTeam =
        w.userTeamSlot >= 1 && w.userTeamSlot <= 25 ? &w.leagueTeams[size_t(w.userTeamSlot)] : nullptr;
    const int32_t userId = userTeam ? userTeam->id : -1;

    // Counted once: the last result may draw the next stage, after which the list is not read.
    const size_t count = fixtures.size();
    for (size_t f = 0; f < count; ++f) {
        const Tzps& fixture = fixtures[f];
        const int32_t homeId = fixture.teams[1].teamId, awayId = fixture.teams[2].teamId;
        // Both ids index the team keys below, and valid ones start at 1. A fixture that fails the
        // test is logged and passed over without a result.
        if (homeId < 1 || awayId < 1 || size_t(homeId) >= w.teamKeys.size() ||
            size_t(awayId) >= w.teamKeys.size()) {
            debugLog({"Neplatny zapas souteze", cup.info.id.str()});
            continue;
        }
        w.currentMatch = fixture;
        // The user's screen comes before the teams are loaded, so the copies fetched next contain
        // his changes.
        if (!w.simulationMode && !w.skipUserMatches && (homeId == userId || awayId == userId)) userLineup(w);

        findTeam(w.teamKeys[size_t(homeId)].str(), w.matchTeams[1]);
        findTeam(w.teamKeys[size_t(awayId)].str(), w.matchTeams[2]);
        // The coached national team has just been loaded afresh, so the coach's settings have to
        // be applied to this copy again.
        if (isNationalCoach())
            for (int side = 1; side <= 2; ++side)
                if (w.matchTeams[size_t(side)].id == userId)
                    applyNationalSettings(w, w.matchTeams[size_t(side)]);

        setVenue(w, cup, day, fixtures);
        // Line-up selection reads the general absence and not the club cup ban, so the ban is
        // carried over before the line-ups are prepared. A longer or other absence already present
        // is left as it is.
        if (isClubCupDay(day))
            for (int side = 1; side <= 2; ++side)
                for (Thrac& p : w.matchTeams[size_t(side)].players)
                    if (p.unavailable == 0) p.unavailable = p.continentalBan;

        prepareAiLineups(w);
        playMatch(w, cup);
        if (!w.simulationMode) uiPort().repaintWaitScreen();

        for (int side = 1; side <= 2; ++side) {
            Ttym& team = w.matchTeams[size_t(side)];
            // National-team days are left out because countSuspensions posts its own news about
            // those injuries.
            if (!nationalDay)
                for (const Thrac& p : team.players)
                    if (p.playedToday == 1 && p.injury >= 1) reportInjury(p, team, true);
            countSuspensions(w, team, day);
        }
        // Both teams go back after the suspensions are counted, so the new bans are stored with
        // them, and before the next fixture replaces the copies.
        writeBack(w, 1, nationalDay);
        writeBack(w, 2, nationalDay);
        // The match is taken, not copied: the next fixture replaces it anyway.
        cup.recordMatch(w, std::move(w.currentMatch));
    }

    // The last match was moved away and the two teams would otherwise linger here, where nameTaken
    // would still find the names of their players.
    w.currentMatch = emptyMatch;
    w.matchTeams[1] = emptyTeam;
    w.matchTeams[2] = emptyTeam;
    reportUnplayed(w, cup, stage, round);
    if (!w.simulationMode) uiPort().repaintWaitScreen();
}

}  // namespace kvr
