// The draw of a full stage: money, seeding, groups with their schedules or knock-out pairs.
#include "competitions/draw.h"

#include <algorithm>
#include <map>
#include <set>

#include "competitions/cup.h"
#include "competitions/fixtures.h"
#include "core/error.h"
#include "core/random.h"
#include "core/strings.h"
#include "world/collation.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/strength.h"

namespace kvr {
namespace {

std::string countryOfTeam(int32_t teamId) {
    return teamSummary(teamId).country.str();
}

// Bundles references into one drawStage call, so pairTies, formGroups and scheduleGroups write
// straight into the stage's state. It must not outlive that call.
struct DrawContext {
    TCup& cup;
    World& w;
    int32_t s;
    const TStage& def;
    TStageData& state;
    // Same-country clashes that may still force a redraw in pairTies or formGroups. At 0 the
    // country rule lapses and clashes are accepted, which keeps those loops finite. scheduleGroups
    // counts with its own budget.
    int32_t budget = kDrawRetryBudget;
};

// Pairs the stage's teams within their entry paths. After a stage of several groups a pair never
// holds two teams of one group, and with winners and runners-up entered never two of one place;
// when no pairing is found for that many tries, the place condition and then the group condition
// are given up, so that only the paths remain (which the caller has checked to be even).
void pairTies(DrawContext& c) {
    const int32_t n = int32_t(c.state.teams.size());
    bool separateGroups = false, twoPlaces = false;
    // The group and place conditions depend on the directly preceding stage having the id
    // "skupiny"; after any other stage only the entry paths, and the country rule if set, restrict
    // the pairs.
    if (c.s > 0 && c.cup.info.stages[size_t(c.s - 1)].id == "skupiny") {
        separateGroups = c.cup.info.stages[size_t(c.s - 1)].groups > 1;
        std::set<int32_t> places;
        for (const TTeamAndPath& t : c.state.teams) places.insert(t.place);
        // The place condition applies only when exactly two different places entered. With one
        // place no pair could satisfy it.
        twoPlaces = places.size() == 2;
    }
    const bool homeRule = c.cup.info.id == "n" && c.cup.info.homeRule != 0;
    int32_t failures = 0;
    for (;;) {
        // Failures count dead ends only, not country redraws. With a budget of 500, failures 0 to
        // 499 keep both conditions, 500 to 999 keep only the group condition, and from 1000 on
        // neither applies.
        const bool placeRule = twoPlaces && failures < kDrawRetryBudget;
        const bool groupRule = separateGroups && failures < 2 * kDrawRetryBudget;
        TCup::shuffleStageTeams(c.state);
        // Every try starts from empty rounds, because an abandoned try has already stored the ties
        // it had made.
        c.state.rounds.assign(size_t(std::max(c.def.rounds, 0)), {});
        std::vector<bool> taken(size_t(n), false);
        bool retry = false;
        // Greedy pairing without backtracking: the first free team takes the first later team
        // allowed to meet it. Teams before i are all taken, so the search can start at i + 1. With
        // only the path condition left and an even number per path, a partner always remains.
        for (int32_t i = 0; i < n && !retry; ++i) {
            if (taken[size_t(i)]) continue;
            taken[size_t(i)] = true;
            const TTeamAndPath& a = c.state.teams[size_t(i)];
            int32_t j = i + 1;
            for (; j < n; ++j) {
                const TTeamAndPath& b = c.state.teams[size_t(j)];
                if (!taken[size_t(j)] && mayPairInDraw(a, b, groupRule, placeRule)) break;
            }
            if (j >= n) {
                ++failures;
                retry = true;
                break;
            }
            taken[size_t(j)] = true;
            const TTeamAndPath& b = c.state.teams[size_t(j)];
            // A country clash does not look for another partner for the same team; it throws the
            // whole draw away and reshuffles.
            if (c.def.sameCountryRule && c.budget > 0 && countryOfTeam(a.teamId) == countryOfTeam(b.teamId)) {
                --c.budget;
                retry = true;
                break;
            }
            int32_t home = a.teamId, away = b.teamId;
            if (homeRule) {
                // Rule 1 gives the home match to the smaller tier number, rule 2 to the larger;
                // equal tiers keep the drawn order. With tiers 3 and 1 under rule 1, the second
                // team becomes the host.
                const int32_t ta = teamSummary(a.teamId).tier, tb = teamSummary(b.teamId).tier;
                if ((c.cup.info.homeRule == 1 && tb < ta) || (c.cup.info.homeRule == 2 && tb > ta))
                    std::swap(home, away);
            }
            if (!c.state.rounds.empty()) c.state.rounds[0].push_back(makeFixture(home, away));
            // The second leg is the same pair with the venue exchanged, so a home rule decides
            // only who hosts first.
            if (c.def.rounds == 2) c.state.rounds[1].push_back(makeFixture(away, home));
        }
        if (!retry) return;
    }
}

// Fills the groups in one of two ways. If every team has a nonzero path and the largest path
// equals the number of groups, the path is the group number and nothing is random. Otherwise the
// team list, in the order drawStage left it, is cut into pots of one team per group, and each
// group draws one team from each pot.
void formGroups(DrawContext& c) {
    const int32_t n = int32_t(c.state.teams.size());
    const int32_t groups = c.def.groups;
    bool preset = n > 0;
    int32_t largestPath = 0;
    for (const TTeamAndPath& t : c.state.teams) {
        preset = preset && t.path != 0;
        largestPath = std::max<int32_t>(largestPath, t.path);
    }
    if (preset && largestPath == groups) {
        c.state.groups.assign(size_t(groups), TGrp{});
        // Walking backwards puts the last team of the list first in its group, matching the drawn
        // groups below, which also fill from the bottom row up.
        for (int32_t i = n; i-- > 0;) {
            const TTeamAndPath& t = c.state.teams[size_t(i)];
            // A negative path passes the nonzero test above, so it has to be stopped before it is
            // used as an index.
            if (t.path < 1)
                raise("Soutěž %s, fáze %s: cesta %s není číslo skupiny", c.cup.info.id.str(), c.def.id.str(),
                      formatInt64(int32_t(t.path)));
            c.state.groups[size_t(t.path - 1)].rows.push_back(TGroupRow{t.teamId, 0, 0, 0, 0, 0, 0});
        }
        return;
    }
    for (;;) {
        std::vector<bool> taken(size_t(n), false);
        c.state.groups.assign(size_t(groups), TGrp{});
        std::vector<std::set<std::string>> countries(static_cast<size_t>(groups));
        // The remainder goes one team each to the first groups: 10 teams in 4 groups give sizes 3,
        // 3, 2 and 2.
        const int32_t size = n / groups;
        int32_t spare = n % groups;
        size_t mostRows = 0;
        for (int32_t g = 0; g < groups; ++g) {
            TGrp& group = c.state.groups[size_t(g)];
            group.letter = std::string(1, char('A' + g));
            group.rows.assign(size_t(size + (spare > 0 ? 1 : 0)), TGroupRow{});
            if (spare > 0) --spare;
            mostRows = std::max(mostRows, group.rows.size());
        }
        bool restart = false;
        for (size_t k = 0; k < mostRows && !restart; ++k)
            for (int32_t g = 0; g < groups && !restart; ++g) {
                TGrp& group = c.state.groups[size_t(g)];
                if (k >= group.rows.size()) continue;
                int32_t pick;
                // Pot k covers list positions k * groups up to k * groups + groups - 1, and the
                // draw repeats until it hits a free one. With 10 teams in 4 groups, pot 2 yields 8
                // to 11; 10 and 11 are rejected, and 8 and 9 go to the two groups that have a
                // third row.
                do pick = rng().next(groups) + groups * int32_t(k);
                while (pick >= n || taken[size_t(pick)]);
                taken[size_t(pick)] = true;
                const int32_t teamId = c.state.teams[size_t(pick)].teamId;
                // Pot 0 lands in the last row and later pots above it.
                group.rows[group.rows.size() - 1 - k].teamId = teamId;
                if (groups > 1 && c.def.sameCountryRule) {
                    const std::string country = countryOfTeam(teamId);
                    // A second team of a country restarts the grouping from scratch while budget
                    // remains; afterwards it simply stays.
                    if (countries[size_t(g)].count(country) && c.budget > 0) {
                        --c.budget;
                        restart = true;
                    } else {
                        countries[size_t(g)].insert(country);
                    }
                }
            }
        if (!restart) return;
    }
}

// Builds each group's fixtures separately and merges them by round, so round r of the stage holds
// round r of every group. It needs the rows that formGroups filled.
void scheduleGroups(DrawContext& c) {
    const int32_t rounds = std::max(c.def.rounds, 0);
    c.state.rounds.assign(size_t(rounds), {});
    const std::string userCountry = toLower(c.w.currentLeague.country.str());
    for (const TGrp& group : c.state.groups) {
        TIntegerArray ids;
        for (const TGroupRow& row : group.rows) ids.push_back(row.teamId);
        const int32_t rows = int32_t(ids.size());
        // Rows divided by rounds, rounded up: 36 teams over 8 rounds give pots of 5, the last
        // holding 1. With at least as many rounds as teams the pot size is 1 and the shuffle
        // leaves the order alone.
        const int32_t potSize = rounds > 0 ? (rows + rounds - 1) / rounds : 1;
        const int32_t cycles = groupScheduleCycles(rows, rounds);
        // A single group keeps teams of one country apart where it can, the user's country first.
        const bool protect = c.state.groups.size() == 1 && c.def.sameCountryRule && c.cup.info.id != "l";
        // The starting best lies above ordinary scores, so the first schedule with a clash is
        // kept.
        int32_t budget = kDrawRetryBudget, best = 100000;
        TRounds schedule, kept;
        for (;;) {
            shufflePots(ids, std::max(potSize, 1));
            generateFixtures(ids, cycles, rounds, schedule);
            if (!protect) break;
            int32_t same = 0, userSame = 0;
            for (const TMatchArray& round : schedule)
                for (const Tzps& m : round)
                    if (m.teams[1].country == m.teams[2].country) {
                        ++same;
                        if (toLower(m.teams[1].country.str()) == userCountry) ++userSame;
                    }
            if (same == 0) break;
            // A match between two teams of the user's country counts 11, being in both sums, and
            // any other clash 1. Two clashes, one of them the user's, score 12 and lose to five
            // foreign ones scoring 5.
            if (const int32_t score = 10 * userSame + same; score < best) {
                best = score;
                kept = schedule;
            }
            if (--budget <= 0) {
                schedule = std::move(kept);
                break;
            }
        }
        // Checked before the merge, which indexes the stage's rounds by the schedule's; a shorter
        // schedule is accepted.
        if (schedule.size() > size_t(rounds))
            raise("Soutěž %s, fáze %s: skupina %s má kol: %s, fáze jich má %s", c.cup.info.id.str(),
                  c.def.id.str(), group.letter.str(), formatInt64(int64_t(schedule.size())),
                  formatInt64(rounds));
        for (size_t r = 0; r < schedule.size(); ++r)
            c.state.rounds[r].insert(c.state.rounds[r].end(), schedule[r].begin(), schedule[r].end());
    }
}

}  // namespace

// The path condition holds whatever the flags say, so pairTies can drop the other two without
// mixing entry paths.
bool mayPairInDraw(const TTeamAndPath& a, const TTeamAndPath& b, bool separateGroups, bool twoPlaces) {
    return a.path == b.path && !(separateGroups && a.group == b.group) && !(twoPlaces && a.place == b.place);
}

std::map<int32_t, int32_t> teamsPerPath(const TTeamAndPathArray& teams) {
    std::map<int32_t, int32_t> perPath;
    for (const TTeamAndPath& t : teams) ++perPath[t.path];
    return perPath;
}

// The map is ordered by path, so the lowest odd path is the one reported.
std::optional<std::pair<int32_t, int32_t>> unpairedPath(const std::map<int32_t, int32_t>& teamsPerPath) {
    for (const auto& [path, count] : teamsPerPath)
        if (count % 2 != 0) return std::pair{path, count};
    return std::nullopt;
}

// The range must lie inside the array. It takes exactly `count` random numbers, even when an entry
// would swap with itself.
void shuffleRange(TIntegerArray& values, int32_t start, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        const int32_t j = rng().next(count);
        if (j != i) std::swap(values[size_t(start + i)], values[size_t(start + j)]);
    }
}

void shufflePots(TIntegerArray& values, int32_t potSize) {
    const int32_t length = int32_t(values.size());
    // A pot size of 0 would never advance the loop below.
    if (potSize <= 0) return;
    for (int32_t start = 0; start < length; start += potSize)
        shuffleRange(values, start, std::min(potSize, length - start));
}

void TCup::shuffleStageTeams(TStageData& stage) {
    const int32_t n = int32_t(stage.teams.size());
    for (int32_t i = 0; i < n; ++i) {
        const int32_t j = rng().next(n);
        if (j != i) std::swap(stage.teams[size_t(i)], stage.teams[size_t(j)]);
    }
}

// Draws a stage once, as soon as it is full: entry money, order of the teams, ties or groups with
// fixtures, then messages to the user. Calls for a missing, unfilled or already drawn stage do
// nothing, so money is not paid twice.
void TCup::drawStage(World& w, int32_t s) {
    if (s < 0 || size_t(s) >= info.stages.size() || size_t(s) >= data.stages.size()) return;
    const TStage& def = info.stages[size_t(s)];
    TStageData& state = data.stages[size_t(s)];
    if (state.drawn || !isStageFull(s)) return;
    // Raised before the stage is marked drawn or any money moves; pairTies relies on even paths to
    // finish.
    if (def.groups == 0)
        if (const auto odd = unpairedPath(teamsPerPath(state.teams)))
            raise("Soutěž %s, fáze %s: cestou %s vstupuje lichý počet týmů (%s)", info.id.str(), def.id.str(),
                  formatInt64(odd->first), formatInt64(odd->second));
    state.drawn = true;
    DrawContext c{*this, w, s, def, state};
    const int32_t n = int32_t(state.teams.size());

    if (paymentsOn && moneyCallback)
        for (const TTeamAndPath& t : state.teams) moneyCallback(info.id.str(), t.teamId, def.money[0], true);

    if (info.id == "l") {
        shuffleStageTeams(state);
    } else {
        std::vector<TsortItem> keys;
        keys.reserve(state.teams.size());
        // Strengths are sorted as text, hence the padding: without it "95" would come after "110".
        for (const TTeamAndPath& t : state.teams)
            keys.push_back({t.teamId, zeroPadInt(teamStrengthById(t.teamId))});
        sortPairsCollated(keys);
        TTeamAndPathArray seeded;
        seeded.reserve(state.teams.size());
        // Restores the full entries, with path, group and place, in sorted order. Each team id is
        // expected once per stage, as the search stops at the first match.
        for (const TsortItem& k : keys)
            for (const TTeamAndPath& t : state.teams)
                if (t.teamId == k.key) {
                    seeded.push_back(t);
                    break;
                }
        state.teams = std::move(seeded);
        if (def.money[4] > 0 && n > 0) {
            // The divisor is 1 + 2 + ... + n, so shares grow with the sorted position. For 1000
            // and 4 teams it is 10, the unit 100, and the teams get 100, 200, 300 and 400.
            // Rounding the unit can shift the total slightly.
            const int32_t unit = roundToInt((long double)def.money[4] / ((n + 1) / 2.0L * n));
            if (paymentsOn && moneyCallback)
                for (int32_t i = 0; i < n; ++i)
                    moneyCallback(info.id.str(), state.teams[size_t(i)].teamId, (i + 1) * unit, false);
        }
    }

    const int32_t user = userTeamId(w);
    if (def.groups == 0) {
        pairTies(c);
        // Only the first round is searched, since a second leg repeats the same pairs.
        if (messagesOn && messageCallback && user > 0 && !state.rounds.empty())
            for (const Tzps& m : state.rounds[0]) {
                // Teams are indexed 1 and 2, so 3 - side is the opponent.
                const int side = m.teams[1].teamId == user ? 1 : m.teams[2].teamId == user ? 2 : 0;
                if (side == 0) continue;
                const std::string opponent = m.teams[size_t(3 - side)].name.str();
                if (info.id == "n" && isLastStage(s))
                    messageCallback(
                        fmt::sprintf("Vašim soupeřem ve finále národního poháru bude %s.", opponent));
                else if (info.id == "n")
                    messageCallback(
                        fmt::sprintf("Vašim soupeřem v příštím kole národního poháru bude %s. "
                                     "Utkání odehrajete %s.",
                                     opponent, side == 1 ? "doma" : "venku"));
                else
                    messageCallback(fmt::sprintf("Vašim soupeřem v příštím kole soutěže %s bude %s",
                                                 info.name.str(), opponent));
            }
    } else {
        // The order matters: scheduling reads the group rows.
        formGroups(c);
        scheduleGroups(c);
        if (messagesOn && messageCallback && user > 0 && info.id != "l" && info.id != "p") {
            std::vector<std::string> names;
            std::set<int32_t> seen;
            bool inGroup = false;
            for (const TGrp& g : state.groups)
                for (const TGroupRow& row : g.rows) inGroup = inGroup || row.teamId == user;
            for (const TMatchArray& round : state.rounds)
                for (const Tzps& m : round) {
                    const int side = m.teams[1].teamId == user ? 1 : m.teams[2].teamId == user ? 2 : 0;
                    if (side == 0) continue;
                    const int32_t other = m.teams[size_t(3 - side)].teamId;
                    // Opponents met more than once are named once, in the order of their first
                    // match.
                    if (seen.insert(other).second) names.push_back(teamNameById(w, other));
                }
            if (inGroup)
                messageCallback(fmt::sprintf("Vašimi soupeři ve skupinové fázi soutěže %s budou %s",
                                             info.name.str(), joinNames(names)));
        }
    }
    // Runs last, when the first stage's ties or groups are already in place.
    if (info.national && s == 0 && !isQualificationId(info.id.str()) && info.id != "r") refreshTarget(w);
}

}  // namespace kvr
