/*
 * Picks the season's best player and the two behind him and appends the result to the world's list
 * of awards. goldenBallCandidates reads the clubs of all leagues and keeps a short list ordered by
 * rating. awardGoldenBall turns the order into base points, has cupAwardPoints add points for
 * results in club cups and in one national-team tournament, and then chooses the three names. The
 * text explaining each candidate's points grows along the way in his reason field, so the steps
 * must run in this order.
 */
#include "competitions/golden_ball.h"

#include <algorithm>
#include <functional>

#include "competitions/registry.h"
#include "core/error.h"
#include "core/strings.h"
#include "world/debug_log.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/strength.h"
#include "world/team_store.h"

namespace kvr {
namespace {

// A loan shows either by the name of the other club or by a negative value while the contract
// still runs.
bool awayOnLoan(const Thrac& p) {
    return !p.loanedTo.empty() || (p.value < 0 && p.contractYears > 0);
}

// The club as the team lookup gives it, read in place where the lookup would change nothing the
// award reads: a club of the user's league, or a stored club none of whose players is on loan at a
// club of the user's league. `level` is what the lookup values a stored club's
// players at (0 for a league slot, whose values stand). Otherwise the lookup's copy in `copy`.
const Ttym& readClub(const World& w, const std::string& key, Ttym& copy, int32_t& level) {
    level = 0;
    // Regional, extra and country keys are never read in place; they go straight to findTeam.
    const bool plainClub = key.find("regio_") == std::string::npos &&
                           key.find("extra_") == std::string::npos && !w.countryCodeMap.contains(key);
    if (plainClub) {
        const auto stored = w.teamStore.find(key);
        if (stored == w.teamStore.end()) {
            // League clubs sit in slots from 1, and no slot above 24 is looked at even if
            // clubCount is larger.
            const int32_t last = std::min<int32_t>(w.currentLeague.clubCount, 24);
            for (int32_t s = 1; s <= last; ++s)
                if (w.leagueTeams[size_t(s)].key.str() == key) return w.leagueTeams[size_t(s)];
        } else if (stored->second) {
            const bool loaned = lendsToLeagueClub(w, key);
            const Ttym& team = stored->second->team();
            const auto index = w.teamLeagueIndex.find(toLower(key));
            // Reading in place needs a known league, because the level for valuing the players
            // comes from it. If any condition fails, control falls through to the copying lookup.
            if (!loaned && index != w.teamLeagueIndex.end() && index->second >= 1 &&
                size_t(index->second) < w.leagues.size()) {
                const Tliga& league = w.leagues[size_t(index->second)];
                level = clubMoneyLevel(league, team);
                return team;
            }
        }
    }
    level = 0;
    // The result then refers to the caller's buffer, so it is valid only until the next call that
    // uses the same buffer.
    findTeam(key, copy);
    return copy;
}

}  // namespace

std::vector<TgoldenBall> goldenBallCandidates(const World& w) {
    // The list has its full length from the start and keeps it, so back() is always the entry to
    // beat. If too few players qualify, default entries remain at the end.
    std::vector<TgoldenBall> best(kGoldenBallCandidates);
    Ttym copy;
    for (int32_t l = 1; l <= w.leagueCount && size_t(l) < w.leagues.size(); ++l) {
        const Tliga& league = w.leagues[size_t(l)];
        for (int32_t row = 1; row <= league.clubCount && size_t(row) < league.clubs.size(); ++row) {
            int32_t level = 0;
            const Ttym& team = readClub(w, league.clubs[size_t(row)].key.str(), copy, level);
            // Players are numbered from 1, and the first empty name ends the squad.
            for (int32_t s = 1; s <= kSquadSize && !team.players[size_t(s)].name.empty(); ++s) {
                const Thrac& p = team.players[size_t(s)];
                const int32_t score = p.fs + p.ts;
                // This cheap test comes before the loan check, which may have to compute a value.
                // A player who only equals the last entry is dropped, whatever his age.
                if (score <= best.back().score) continue;
                // Read in place, the player carries the value the lookup would give him.
                if (level == 0 ? awayOnLoan(p)
                               : !p.loanedTo.empty() || (p.contractYears > 0 &&
                                                         playerValue(level, float(p.fs), float(p.ts)) < 0))
                    continue;
                // Among equal scores the older player stands higher: one with 95 points aged 30
                // goes in front of one with 95 aged 27. With equal age as well, the one read first
                // stays ahead.
                const auto at = std::find_if(best.begin(), best.end(), [&](const TgoldenBall& c) {
                    return c.score < score || (c.score == score && c.age < p.age);
                });
                TgoldenBall c;
                c.teamId = league.clubs[size_t(row)].teamId;
                c.slot = s;
                c.name = p.name.str();
                c.score = score;
                // Holds only the two ratings for now; the loop at the end wraps them into the full
                // sentence.
                c.reason = fmt::sprintf("%d/%d", p.fs, p.ts);
                c.nationality = p.nation.str();
                c.age = p.age;
                best.insert(at, c);
                // Dropping the last entry after each insertion restores the fixed length.
                best.pop_back();
            }
        }
    }
    size_t rankStart = 0;
    for (size_t k = 0; k < best.size(); ++k) {
        // Equal scores share a rank: 98, 97, 97, 95 become ranks 1, 2, 2 and 4. The leading group
        // gets the wording without a number.
        if (k > 0 && best[k].score < best[k - 1].score) rankStart = k;
        best[k].reason = rankStart == 0 ? fmt::sprintf("Nejvyšší hodnocení (%s)", best[k].reason)
                                        : fmt::sprintf("%d. nejvyšší hodnocení (%s)", int64_t(rankStart + 1),
                                                       best[k].reason);
    }
    return best;
}

// Returns the points and also extends c.reason, so calling it twice for the same cup would repeat
// the text. A missing cup gives 0 and leaves the reason alone.
int32_t cupAwardPoints(TgoldenBall& c, const TCup* cup, int32_t winnerBonus, int32_t finalBonus,
                       int32_t semiFinalBonus, int32_t thirdLastBonus, int32_t bestPlayerBase,
                       int32_t bestPlayerStep) {
    if (!cup) return 0;
    const std::string name = cup->info.name.str();
    int32_t points = 0;
    // The test for a positive id keeps a candidate without a team from matching a cup whose winner
    // is still 0.
    if (cup->data.winner == c.teamId && c.teamId > 0) {
        points += winnerBonus;
        c.reason += "; " + name + ": Vítěz";
    } else {
        const int32_t bonuses[3] = {finalBonus, semiFinalBonus, thirdLastBonus};
        const int32_t stages = int32_t(std::min(cup->info.stages.size(), cup->data.stages.size()));
        // Goes back from the last stage over at most three stages and pays only for the latest one
        // the team reached. In a cup of five stages, a team found in stage 3 but not in stage 4
        // gets semiFinalBonus.
        for (int32_t k = 0; k < 3 && k < stages; ++k) {
            const int32_t s = stages - 1 - k;
            const auto& teams = cup->data.stages[size_t(s)].teams;
            if (std::none_of(teams.begin(), teams.end(),
                             [&](const TTeamAndPath& t) { return t.teamId == c.teamId; }))
                continue;
            points += bonuses[k];
            c.reason += "; " + name + ": " + cup->info.stages[size_t(s)].name.str();
            break;
        }
    }
    // Only the first 20 rated players count, and they are matched by name alone.
    const TBestArray& rated = cup->data.marks;
    for (size_t k = 0; k < rated.size() && k < 20; ++k) {
        if (rated[k].name.str() != c.name) continue;
        // If the cup already stands in the reason, the rating is added after a comma; otherwise
        // the cup's name opens a new part.
        c.reason += c.reason.find(name) != std::string::npos ? ", " : "; " + name + ": ";
        c.reason += k == 0 ? std::string("Nejlépe hodnocený hráč")
                           : fmt::sprintf("%d. nejlépe hodnocený hráč", int64_t(k + 1));
        // With base 100 and step 5 the best rated player gets 100 and the fourth 85. Zero is the
        // floor, so a low rating never costs points.
        points += std::max<int32_t>(0, bestPlayerBase - int32_t(k) * bestPlayerStep);
        break;
    }
    return points;
}

void awardGoldenBall(World& w, TgoldenBall& award) {
    std::vector<TgoldenBall> candidates = goldenBallCandidates(w);
    const int32_t year = w.baseYear + w.seasonIndex + 1;
    const TCup* tournament = nullptr;
    // Takes the first competition held in the year after the season's starting year, so at most
    // one national-team tournament counts, with the order of this list deciding.
    for (const TCup* cup : {w.worldCup.get(), w.euroCup.get(), w.jeuroCup.get(), w.caCup.get()})
        if (cup && cup->info.year == year) {
            tournament = cup;
            break;
        }
    std::vector<int32_t> points(candidates.size());
    for (size_t i = 0; i < candidates.size(); ++i) {
        TgoldenBall& c = candidates[i];
        // Base points follow the position in the list, 100, 95, 90 and so on, so players sharing a
        // rank still start with different points.
        points[i] = 100 - 5 * int32_t(i);
        points[i] += cupAwardPoints(c, cupByCode(w, "chl"), 100, 80, 60, 40, 100, 5);
        points[i] += cupAwardPoints(c, cupByCode(w, "cli"), 80, 60, 40, 20, 80, 5);
        if (tournament) {
            const std::string& id = tournament->info.id.str();
            if (id == "wc") points[i] += cupAwardPoints(c, tournament, 150, 120, 90, 60, 150, 10);
            if (id == "euro") points[i] += cupAwardPoints(c, tournament, 120, 90, 60, 30, 120, 10);
            if (id == "jeuro") points[i] += cupAwardPoints(c, tournament, 80, 60, 30, 8, 80, 8);
            if (id == "ca") points[i] += cupAwardPoints(c, tournament, 100, 70, 40, 10, 100, 10);
        }
    }
    debugLog({"=== ZLATY MIC ==="});
    for (size_t i = 0; i < candidates.size(); ++i)
        debugLog({fmt::sprintf("body: %d; hrac: %s; duvod: %s", points[i],
                               playerDisplayName(candidates[i].name), candidates[i].reason)});

    // The best candidate passing the test; -1 when none does.
    auto bestWhere = [&](const std::function<bool(const TgoldenBall&)>& ok) {
        int32_t found = -1;
        // Only strictly more points replace the current choice, so on a tie the candidate higher
        // in the rating list wins.
        for (size_t i = 0; i < candidates.size(); ++i)
            if (ok(candidates[i]) && (found < 0 || points[i] > points[size_t(found)])) found = int32_t(i);
        return found;
    };
    // Accepts everyone, so the result is -1 only for an empty list; the indexing below relies on
    // the list having at least one entry.
    const int32_t winner = bestWhere([](const TgoldenBall&) { return true; });
    // Overwrites the whole award, so the second and third names must be filled in afterwards.
    award = candidates[size_t(winner)];
    const TgoldenBall& first = candidates[size_t(winner)];
    // The first attempt wants three players from three different clubs.
    int32_t second =
        bestWhere([&](const TgoldenBall& c) { return c.name != first.name && c.teamId != first.teamId; });
    int32_t third = second < 0 ? -1 : bestWhere([&](const TgoldenBall& c) {
        const TgoldenBall& s = candidates[size_t(second)];
        return c.name != first.name && c.name != s.name && c.teamId != first.teamId && c.teamId != s.teamId;
    });
    // If either place stays open, both are chosen again by name alone. A second place already
    // found is given up too, and may now go to a team mate of the winner.
    if (second < 0 || third < 0) {
        second = bestWhere([&](const TgoldenBall& c) { return c.name != first.name; });
        third = second < 0 ? -1 : bestWhere([&](const TgoldenBall& c) {
            return c.name != first.name && c.name != candidates[size_t(second)].name;
        });
    }
    // Without a suitable candidate the fields keep what was copied from the winner's entry.
    if (second >= 0) {
        award.secondName = candidates[size_t(second)].name;
        award.secondTeamId = candidates[size_t(second)].teamId;
    }
    if (third >= 0) {
        award.thirdName = candidates[size_t(third)].name;
        award.thirdTeamId = candidates[size_t(third)].teamId;
    }
    // Each call adds an entry, so a second call in the same season would list the award twice.
    w.goldenBalls.push_back(award);
}

}  // namespace kvr
