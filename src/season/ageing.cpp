/*
 * Takes the clubs' players through the end of a season. agePlayers runs first, because the
 * retirement test and its message count on ages already raised; turnOverSquads then leads one club
 * after another through retirement, resizing, first contracts and line-up. One set of names,
 * collected beforehand by seasonEndNames, is passed down so that a generated player reserves his
 * name for the rest of the run. New players carry zero contract years, which is how
 * giveFirstContracts finds them later in the same pass.
 */
#include "season/ageing.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>

#include "core/arith.h"
#include "core/random.h"
#include "core/strings.h"
#include "season/season_teams.h"
#include "world/formatting.h"
#include "world/frame_state.h"
#include "world/lineup.h"
#include "world/lookups.h"
#include "world/name_lists.h"
#include "world/news.h"
#include "world/strength.h"
#include "world/ui_port.h"

namespace kvr {
namespace {

constexpr int32_t kMaxSalary = 2'000'000;

// The team is compared by key and not by address, so a copy of the user's club is recognised too.
// The range check comes first because the slot is used as an index.
bool isUserTeam(const World& w, const Ttym& team) {
    return w.userTeamSlot >= 1 && w.userTeamSlot <= 25 &&
           team.key == w.leagueTeams[size_t(w.userTeamSlot)].key;
}

// Records that stand for a loan: moving or replacing them would break the loan's other record.
bool isLoanRecord(const Thrac& p) {
    return p.value < 0 || !p.loanClubName.empty();
}

// Shortens the name and keeps the mark whole: a mark of three characters leaves the capacity less
// three for the name. If the mark were cut when stored, two names told apart by it could become
// equal.
std::string namePart(const std::string& name, const std::string& mark) {
    return utf8Left(name, Text<40>::capacity - utf8Length(mark)) + mark;
}

// "*" and the season; after every hundred names already taken a letter joins it, so that a short
// name list cannot keep drawing names in use for ever.
std::string seasonMark(int32_t season, int32_t attempt) {
    std::string mark = fmt::format("*{}", season);
    // Attempts 0 to 99 add no letter, 100 to 199 add "a", 2600 to 2699 add "z" and 2700 onwards
    // start with "aa".
    for (int32_t n = attempt / 100; n > 0; n = (n - 1) / 26) mark += char('a' + (n - 1) % 26);
    return mark;
}

int32_t clampSkill(int32_t s) {
    return std::clamp(s, 0, 50);
}

// Counts reserve slots alone, leaving out starters and bench, so squads grow and shrink by the
// make-up of their reserves. The outputs follow the position codes B, O, Z and U in that order.
void countReserves(const Ttym& team, int32_t& g, int32_t& d, int32_t& m, int32_t& f) {
    g = d = m = f = 0;
    for (int s = kFirstReserveSlot; s <= kSquadSize; ++s) {
        const Thrac& p = team.players[size_t(s)];
        if (p.name.empty()) continue;
        const std::string& pos = p.position.str();
        if (pos == "B") ++g;
        if (pos == "O") ++d;
        if (pos == "Z") ++m;
        if (pos == "U") ++f;
    }
}

// The position of the next player added to a squad that is too small.
std::string positionToAdd(const Ttym& team) {
    int32_t g, d, m, f;
    countReserves(team, g, d, m, f);
    // Later tests override earlier ones. Two reserves each of O, Z and U give "Z"; one O, three Z
    // and two U give "O". A goalkeeper replaces that choice in one case of ten, and just when no
    // reserve goalkeeper exists and the other lines have at least 2, 2 and 1 men.
    std::string position = "U";
    if (f >= d) position = "O";
    if (f >= m && d >= m) position = "Z";
    if (g == 0 && rng().next(10) == 0 && m >= 2 && d >= 2 && f >= 1) position = "B";
    return position;
}

// The reserve position a squad that is too large loses a player of.
std::string positionToThin(const Ttym& team) {
    int32_t g, d, m, f;
    countReserves(team, g, d, m, f);
    // Picks the most numerous outfield position; on a tie Z wins over O and O over U, so 3, 3, 3
    // gives "Z". Goalkeepers are not counted as surplus.
    std::string position;
    if (f >= d && f >= m) position = "U";
    if (d >= f && d >= m) position = "O";
    if (m >= f && m >= d) position = "Z";
    return position;
}

const char* positionWord(const std::string& p) {
    if (p == "B") return "brankář";
    if (p == "O") return "obránce";
    if (p == "Z") return "záložník";
    return "útočník";
}

// Wages above the limit land at random between 1,995,000 and 2,000,000, so that top earners do not
// all get the same sum. Wages within the limit use no random draw.
void cappedSalary(Thrac& p) {
    if (p.salary > kMaxSalary) p.salary = kMaxSalary - rng().next(5001);
}

}  // namespace

SeasonEndNameSet seasonEndNames(const World& w) {
    SeasonEndNameSet names;
    for (const Ttym& team : w.leagueTeams)
        for (const Thrac& p : team.players)
            if (!p.name.empty()) names.insert(p.name.str());
    for (const auto& [key, stored] : w.teamStore)
        for (const Thrac& p : stored->team().players)
            if (!p.name.empty()) names.insert(p.name.str());
    return names;
}

void generateSquadPlayer(World& w, SeasonEndNameSet& names, Ttym& team, bool userTeam, int32_t slot,
                         const std::string& position, int32_t average, int32_t level,
                         const std::string& nationality) {
    Thrac& p = team.players[size_t(slot)];
    // The slot is wiped before position and nationality are used, and both arrive by reference, so
    // a caller must pass copies and not fields of the player being replaced.
    p = Thrac{};
    std::string nameCountry = team.country.str();
    int32_t youthCeiling = -1;
    bool foreign = false;
    // A foreign newcomer needs a first-level computer club and a nationality that has a name list
    // but no league of its own; even then the chance is one in three.
    if (!nationality.empty() && level == 1 && !userTeam && w.nameLists.count(toLower(nationality))) {
        const int32_t ci = countryIndex(nationality);
        if (ci >= 0 && size_t(ci) < w.countries.size() && w.countries[size_t(ci)].leagues.empty())
            foreign = rng().next(3) == 0;
    }
    if (foreign) {
        p.nation = nationality;
        nameCountry = nationality;
    } else {
        p.nation = shownCountry(team);
        const int32_t ci = countryIndex(team.country.str());
        // The home country's ceiling applies to home-grown players. A foreigner keeps -1 and an
        // unknown country gives 0, and both switch the ceiling test below off.
        youthCeiling = ci >= 0 && size_t(ci) < w.countries.size() ? w.countries[size_t(ci)].maxYouth : 0;
    }

    for (int32_t attempt = 0;; ++attempt) {
        const std::string name = namePart(randomPlayerName(nameCountry), seasonMark(w.seasonIndex, attempt));
        // The insert both tests the name and reserves it, so the loop ends with a name no later
        // player of this run can get.
        if (names.insert(name).second) {
            p.name = name;
            break;
        }
    }
    p.position = position;
    p.level = int8_t(level);

    const int32_t r = rng().next(100);
    // The shares are 40% aged 19, 35% aged 18, 20% aged 17 and 5% aged 16.
    p.age = int8_t(r <= 39 ? 19 : r <= 74 ? 18 : r <= 94 ? 17 : 16);
    // At age 19 in a team averaging 30 each skill is 2 + 30 + 0..2 - 7, that is 25 to 27. The
    // floor of 5 serves weak teams.
    int32_t fs = std::max(5, std::max(0, p.age - 17) + average + rng().next(3) - 7);
    int32_t ts = std::max(5, std::max(0, p.age - 17) + average + rng().next(3) - 7);
    // One newcomer in a hundred, unless he is 16, is a talent one to three points below the team's
    // average; a result above 43 is redrawn as 42 to 44.
    const bool special = rng().next(100) == 1;
    if (special && p.age > 16) {
        fs = average - 3 + rng().next(3);
        ts = average - 3 + rng().next(3);
        if (fs > 43) fs = 42 + rng().next(3);
        if (ts > 43) ts = 42 + rng().next(3);
    }
    // When the mean of the two skills exceeds the ceiling, both are rebuilt around it: d moves
    // points from one skill to the other and e lowers both. Ceiling 30 with e = 1 and d = 1 gives
    // ts 30 and fs 28.
    if (youthCeiling > 0 && double(youthCeiling) < (fs + ts) / 2.0) {
        const int32_t d = rng().next(3) - 1;
        const int32_t e = rng().next(3);
        ts = youthCeiling - e + d;
        fs = youthCeiling - e - d;
    }
    p.fs = int8_t(clampSkill(fs));
    p.ts = int8_t(clampSkill(ts));
    p.value = playerValue(level, float(p.fs), float(p.ts));
    p.career.push_back(TCareerRow{team.shortName.str(), p.fs, p.ts, 0, 0, 0});
    assignShirtNumbers(team);
}

void agePlayers(World& w) {
    // retirePlayers finds a shortlisted player partly by equal age, so these rows must advance in
    // the same run as the players.
    for (TShortlistRow& row : w.shortlist) ++row.age;
    for (int32_t c = 1; c <= w.leagueCount; ++c) {
        forEachClubOfLeague(w, c, [](Ttym& team) {
            for (int s = 1; s <= kSquadSize; ++s) {
                Thrac& p = team.players[size_t(s)];
                if (p.name.empty()) continue;
                p.age = int8_t(p.age + 1);
                p.career.push_back(TCareerRow{team.shortName.str(), p.fs, p.ts, 0, 0, 0});
                p.continentalYellows = 0;
                p.leagueYellowTally = 0;
                p.cupYellows = 0;
            }
        });
        // This phase moves the progress from 13 to 40; turnOverSquads later covers 43 to 70.
        seasonEndProgress(13 + roundEven(double(c) / w.leagueCount * 27));
    }
}

void retirePlayers(World& w, SeasonEndNameSet& names, Ttym& team, bool userTeam) {
    // Taken once before anyone is replaced, so the newcomers' low skills do not pull down those
    // generated after them.
    const int32_t average = teamAverage(team);
    for (int s = 1; s <= kSquadSize; ++s) {
        Thrac& p = team.players[size_t(s)];
        if (p.name.empty()) continue;
        const std::string position = p.position.str();
        // A "U" draws 0 to 3 against 38: he may go from 35 and must go at 38. The other codes draw
        // 0 to 4, giving 36 to 40 for Z, 37 to 41 for O and 38 to 42 for B. Computer clubs lose
        // players a year earlier. Loan records stay whatever their age.
        int32_t draw = 0, threshold = 0;
        if (position == "U") {
            draw = rng().next(4);
            threshold = 38;
        } else if (position == "Z") {
            draw = rng().next(5);
            threshold = 40;
        } else if (position == "O") {
            draw = rng().next(5);
            threshold = 41;
        } else if (position == "B") {
            draw = rng().next(5);
            threshold = 42;
        } else {
            continue;
        }
        if (!userTeam) --threshold;
        if (p.age + draw < threshold || isLoanRecord(p)) continue;

        for (size_t r = 0; r < w.shortlist.size(); ++r) {
            const TShortlistRow& row = w.shortlist[r];
            if (row.teamId != team.id || row.playerName != p.name || row.position != p.position ||
                row.age != p.age)
                continue;
            pushNews(fmt::sprintf("Sledovaný hráč %s ukončil kariéru.", playerDisplayName(p.name.str())));
            // The last row fills the gap, so the shortlist does not keep its order. The loop must
            // stop here, since row refers to an entry that has just changed.
            w.shortlist[r] = w.shortlist.back();
            w.shortlist.pop_back();
            break;
        }
        // The message gives age - 1 because agePlayers has already added the new year.
        if (userTeam && !w.simulationMode)
            showPlayerMessageBox(team, s, "Ukončení kariéry",
                                 fmt::sprintf("%s ukončil fotbalovou kariéru ve věku %s let.",
                                              playerDisplayName(p.name.str()), std::to_string(p.age - 1)),
                                 "OK");
        const std::string nationality = p.nation.str();
        generateSquadPlayer(w, names, team, userTeam, s, position, average, teamLeagueLevel(team),
                            nationality);
    }
}

void resizeSquad(World& w, SeasonEndNameSet& names, Ttym& team, bool userTeam) {
    const int32_t average = teamAverage(team);
    int32_t c = playerCount(team);
    if (c < 27) {
        // Below 23 players the squad is filled to 23; 23 players gain none to two, 24 gain none or
        // one, and 25 or 26 stay as they are.
        const int32_t n = c < 23 ? 23 - c : c <= 24 ? rng().next(26 - c) : 0;
        for (int32_t i = 0; i < n; ++i) {
            const std::string position = positionToAdd(team);
            const int32_t slot = firstFreeSlot(team);
            if (slot == 0) break;
            generateSquadPlayer(w, names, team, userTeam, slot, position, average, teamLeagueLevel(team), "");
        }
        return;
    }
    // The user's squad is topped up like the others but not trimmed; surplus players are his own
    // decision.
    if (userTeam) return;
    // Trims to 26. The weakest reserve of the chosen position leaves and the last player moves
    // into his slot, so no gap opens. If nobody of that position can go, the last player leaves
    // instead, and if he is a loan record the trimming stops.
    for (; c > 26; --c) {
        const int32_t last = lastPlayerSlot(team);
        const std::string position = positionToThin(team);
        int32_t weakest = 0;
        for (int32_t s = kFirstReserveSlot; s <= last; ++s) {
            const Thrac& p = team.players[size_t(s)];
            if (p.name.empty() || p.position.str() != position || isLoanRecord(p)) continue;
            if (weakest == 0 || playerSkillSum(p) < playerSkillSum(team.players[size_t(weakest)]))
                weakest = s;
        }
        if (weakest == 0 && isLoanRecord(team.players[size_t(last)])) break;
        if (weakest != 0 && weakest != last) team.players[size_t(weakest)] = team.players[size_t(last)];
        clearPlayer(team.players[size_t(last)]);
    }
}

void giveFirstContracts(World& w, Ttym& team, bool userTeam) {
    // The level comes from the current league and not from the team, so the caller restricts this
    // to clubs of active leagues.
    const int32_t level = w.currentLeague.level;
    for (int s = 1; s <= kSquadSize; ++s) {
        Thrac& p = team.players[size_t(s)];
        if (p.name.empty() || p.contractYears != 0) continue;
        if (userTeam && !w.simulationMode)
            showPlayerMessageBox(
                team, s, "Dorostenec",
                fmt::sprintf("Z dorostu se k prvnímu týmu připojil %s %s.", positionWord(p.position.str()),
                             playerDisplayName(p.name.str())),
                "OK");
        p.level = int8_t(level);
        // Value and wage are worked out again because the level set here may differ from the one
        // the player was generated with. The contract runs four to six years.
        p.value = playerValue(level, float(p.fs), float(p.ts));
        p.contractYears = 4 + rng().next(3);
        p.salary = playerWage(p.fs, p.ts, level);
        cappedSalary(p);
    }
}

void pickComputerLineup(Ttym& team) {
    // Swaps take place between equal positions alone, so the formation survives. Scanning all
    // candidates for one slot leaves the strongest in it. The eleven is settled first, and the
    // bench then draws on the reserves that remain.
    auto improve = [&team](int firstJ, int lastJ, int firstK) {
        for (int j = firstJ; j <= lastJ; ++j)
            for (int k = firstK; k <= kSquadSize; ++k) {
                Thrac& a = team.players[size_t(j)];
                Thrac& b = team.players[size_t(k)];
                if (b.position == a.position && b.unavailable == 0 && playerSkillSum(b) > playerSkillSum(a))
                    std::swap(a, b);
            }
    };
    improve(1, kLastStarterSlot, kFirstSubstituteSlot);
    improve(kFirstSubstituteSlot, kLastSubstituteSlot, kFirstReserveSlot);
}

void turnOverSquads(World& w, SeasonEndNameSet& names) {
    for (int32_t c = 1; c <= w.leagueCount; ++c) {
        const Tliga& league = w.leagues[size_t(c)];
        const bool active = isActiveLeague(w, league);
        const std::string code = league.code.str();
        forEachClubOfLeague(w, c, [&](Ttym& team) {
            auto step = [&](int n) { setActivityCode(fmt::sprintf("%d%%*%s*%s", n, code, team.key.str())); };
            const bool user = isUserTeam(w, team);
            step(1);
            step(2);
            // The order matters: retirement replaces man for man and leaves the head count alone,
            // resizing then counts, contracts reach the newcomers of both steps, and the line-up
            // comes last so that they can compete for places.
            retirePlayers(w, names, team, user);
            step(3);
            resizeSquad(w, names, team, user);
            step(4);
            if (active) giveFirstContracts(w, team, user);
            step(5);
            if (!user) pickComputerLineup(team);
            step(6);
        });
        seasonEndProgress(43 + roundEven(double(c) / w.leagueCount * 27));
    }
}

}  // namespace kvr
