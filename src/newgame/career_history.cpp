/*
 * Turns the seasons recorded in a World into ready texts, icon markup and pixel positions for the
 * career overview, the season report, the trades, the load log, the hall of fame and the golden
 * balls. Callers pass a season index or a Tsezona; the index helpers bound it, the name and league
 * lookups resolve ids, and the larger functions assemble the results into view structs. The world
 * is read only, except in applyAutosaveSelection, which writes the three autosave flags. A rating
 * above 0 marks a finished season; until then strength comes from the live teams.
 */
#include "newgame/career_history.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>

#include "competitions/friendly.h"
#include "competitions/registry.h"
#include "core/strings.h"
#include "season/season_goals.h"
#include "season/season_rating.h"
#include "world/formatting.h"
#include "world/league.h"
#include "world/lookups.h"
#include "world/national_pools.h"
#include "world/squad_tactics.h"
#include "world/strength.h"
#include "world/team_store.h"

namespace kvr {

namespace {

// nearbyint follows the current rounding mode, by default ties to even: 2.5 gives 2 and 3.5 gives
// 4. The graph and the goal bars share this rounding.
int roundHalfEven(double v) {
    return int(std::nearbyint(v));
}

// The result points into w.seasons, so it holds only until that vector is resized. An index
// outside it gives null.
const Tsezona* seasonAt(const World& w, int32_t i) {
    if (i < 0 || size_t(i) >= w.seasons.size()) return nullptr;
    return &w.seasons[size_t(i)];
}

// The seasons the history shows: 0..seasonIndex, as far as they are recorded.
int32_t lastSeason(const World& w) {
    // With no recorded season this is -1, so loops running up to and including it do nothing.
    return std::min<int32_t>(w.seasonIndex, int32_t(w.seasons.size()) - 1);
}

std::string leagueCountry(const World& w, const Tsezona& s) {
    const Tliga* league = seasonLeague(w, s);
    return league ? league->country.str() : std::string();
}

// The current strength of the user's team, or of the national team he coaches.
std::string currentStrengthText(const World& w) {
    // Slots 1 to 24 index leagueTeams directly, while slot 25 stands for a national team that has
    // to be looked up by country. Any other slot gives an empty text.
    if (w.userTeamSlot <= 0 || w.userTeamSlot > 25) return {};
    if (w.userTeamSlot == 25) {
        Ttym national;
        try {
            findTeam(toLower(w.currentLeague.country.str()), national);
        } catch (const std::exception&) {
            // A failed lookup leaves the strength blank instead of stopping the whole overview or
            // report.
            return {};
        }
        return fmt::sprintf("%.2f", teamAverageFloat(national));
    }
    return fmt::sprintf("%.2f", teamAverageFloat(w.leagueTeams[size_t(w.userTeamSlot)]));
}

std::string placeText(int32_t place) {
    return fmt::sprintf("%d. %s", place, "místo");
}

// The last entry of the history counts as the final place. On false, place is left untouched, so
// callers must test the result before using it.
bool finalPosition(const Tsezona& s, int32_t& place) {
    if (s.positionHistory.empty()) return false;
    place = s.positionHistory.back();
    return true;
}

std::string ageLimitSuffix(const World& w, int32_t season) {
    const int32_t limit = nationalAgeLimitOfSeason(w, season);
    return limit > 0 ? " U" + std::to_string(limit) : std::string();
}

}  // namespace

int32_t clampSeasonIndex(const World& w, int32_t season) {
    // The inner max keeps the upper bound at 0 or more, since std::clamp needs low <= high. With
    // no seasons the result is 0, which is still not a valid index, so seasonReport also checks
    // for null.
    return std::clamp(season, 0, std::max(0, lastSeason(w)));
}

// The result points into w.leagues and is null when the season's league index is out of range;
// callers then fall back to empty texts or zero counts.
const Tliga* seasonLeague(const World& w, const Tsezona& s) {
    if (s.league < 0 || size_t(s.league) >= w.leagues.size()) return nullptr;
    return &w.leagues[size_t(s.league)];
}

// The name is found in two steps, id to key in teamKeys and key to name in teamNames. An id of 0
// or below, an id past the keys or a key without a name gives an empty text.
std::string historyTeamName(const World& w, int32_t teamId) {
    if (teamId <= 0 || size_t(teamId) >= w.teamKeys.size()) return {};
    const auto it = w.teamNames.find(w.teamKeys[size_t(teamId)].str());
    return it != w.teamNames.end() ? it->second : std::string();
}

// --- Career overview ---

std::string playTimeText(int64_t t) {
    std::string text;
    // Puts a comma before each part except the first, so units that are left out leave no stray
    // separator.
    auto part = [&text](int64_t n, const char* one, const char* few, const char* many) {
        if (!text.empty()) text += ", ";
        // Only the number used to choose the plural form is capped to 32 bits; the printed one
        // keeps its full value.
        text += fmt::sprintf("%d %s", n,
                             pluralForm(int32_t(std::min<int64_t>(n, INT32_MAX)), one, few, many, false));
    };
    // Each unit takes its whole count and hands on the remainder: 93780 seconds are 1 day with
    // 7380 left, then 2 hours with 180 left, then 3 minutes. A unit with a zero count is skipped.
    if (t >= 86400) {
        part(t / 86400, "den", "dny", "dní");
        t %= 86400;
    }
    if (t >= 3600) {
        part(t / 3600, "hodina", "hodiny", "hodin");
        t %= 3600;
    }
    if (t >= 60) part(t / 60, "minuta", "minuty", "minut");
    // Anything below 60 seconds has produced no part and is shown as one minute.
    return text.empty() ? "1 minuta" : text;
}

int64_t secondsSinceMark(const World& w) {
    // The lower bound of 0 keeps a system clock set back behind the mark from subtracting play
    // time.
    return std::max<int64_t>(0, unixTimeNow() - w.playTimeMark);
}

int64_t careerPlayTime(const World& w) {
    int64_t sum = 0;
    // A negative stored time counts as zero. The stretch since the mark is not yet part of this
    // sum, so it is added once after the loop.
    for (int32_t i = 0; i <= lastSeason(w); ++i) sum += std::max(0, w.seasons[size_t(i)].playSeconds);
    return sum + secondsSinceMark(w);
}

// Counts the clubs placed above the given position that compete for promotion. When the target is
// a first division, reserve teams are left out: at position 3 with one reserve team above, the
// result is 1 instead of 2. overviewRow compares it with the number of promoted clubs, so a club
// below the nominal places can still go up.
int32_t promotableAbove(const World& w, const Tsezona& s, int32_t position) {
    const Tliga* league = seasonLeague(w, s);
    // A target "xxx1…" is a first division; a shorter target names none.
    const std::string target = league ? league->promotionTargets.str() : std::string();
    const bool intoTopDivision = target.size() >= 4 && target[3] == '1';
    int32_t count = 0;
    // Position is 1-based and the table 0-based. A table shorter than the position ends the count
    // early.
    for (int32_t r = 1; r < position && size_t(r - 1) < s.leagueTable.size(); ++r) {
        const int32_t id = s.leagueTable[size_t(r - 1)].teamId;
        bool reserve = false;
        if (intoTopDivision) {
            try {
                reserve = isReserveTeam(id);
            } catch (const std::exception&) {
                // A club whose status can't be determined is counted as an ordinary one and so
                // takes up a promotion place.
                reserve = false;
            }
        }
        if (!reserve) ++count;
    }
    return count;
}

std::vector<std::string> overviewRow(const World& w, int32_t i) {
    // The row has 12 cells even for an unknown season, so the columns can be filled by fixed
    // index.
    std::vector<std::string> cells(12);
    const Tsezona* sp = seasonAt(w, i);
    if (!sp) return cells;
    const Tsezona& s = *sp;
    const Tliga* league = seasonLeague(w, s);
    const bool current = i == w.seasonIndex;
    const bool national = isNationalTeamSeason(w, s);
    cells[0] = std::to_string(i + 1) + ".";
    cells[1] = crestMarkup(s.teamId);
    cells[2] = toUpper(historyTeamName(w, s.teamId));
    if (national) cells[2] += ageLimitSuffix(w, i);
    cells[3] = league ? flagMarkup(league->country.str()) : std::string();
    cells[4] = national ? "Reprezentace" : (league ? league->name.str() : std::string());
    const bool finished = s.rating > 0;
    if (!national) {
        int32_t p = 0;
        if (finished) {
            // A finished season without a recorded position shows neither mark nor place.
            if (league && finalPosition(s, p)) {
                // The order decides which single mark is shown: a champion who also goes up gets
                // the promotion mark, and the crown is left for a first place without promotion.
                // For relegation with 16 clubs and 2 going down, place 15 gives 1 < 2 and is
                // marked, while place 14 gives 2 < 2 and is not.
                if (promotableAbove(w, s, p) < league->promoted)
                    cells[5] = "&promotion;";
                else if (league->clubCount - p < league->relegated)
                    cells[5] = "&relegation;";
                else if (p == 1)
                    cells[5] = "&korunka;";
                cells[6] = placeText(p);
            }
        } else if (w.userTeamSlot > 0 && w.userTeamSlot < 25) {
            // An unfinished season takes the place from the live team in the user's slot, not from
            // the recorded history. A place of 0 or below means no order exists yet.
            const int32_t pos = w.leagueTeams[size_t(w.userTeamSlot)].position;
            cells[6] = pos > 0 ? placeText(pos) : "Nerozehráno";
        } else {
            cells[6] = "Nerozehráno";
        }
    }
    // Each cup won adds its icon to the same cell. The check for a positive winner keeps an
    // undecided cup from matching a season whose team id is 0.
    for (const TSeasonCupEntry& e : s.cups)
        if (e.winner == s.teamId && e.winner > 0) cells[7] += "&program_cup_" + e.cupId.str() + ";";
    // The end strength is recorded only with a finished season; before that the live value stands
    // in its place.
    const std::string end = finished ? s.strengthEnd.str() : currentStrengthText(w);
    cells[8] = fmt::sprintf("%s > %s", s.strengthStart.str(), end);
    // The running season has no rating and so no form icon.
    if (s.rating >= 1 && s.rating <= 5) cells[9] = pictureMarkup("ico_forma_" + std::to_string(s.rating));
    cells[10] = seasonRatingText(s.rating);
    int64_t seconds = std::max(0, s.playSeconds);
    // Only the current season's row receives the time since the mark, the same stretch
    // careerPlayTime adds once to the total.
    if (current) seconds += secondsSinceMark(w);
    cells[11] = playTimeText(seconds);
    return cells;
}

CareerOverview careerOverview(const World& w) {
    CareerOverview o;
    o.startedAt = w.careerStartedAt.str();
    o.netTime = playTimeText(careerPlayTime(w));
    const int32_t last = lastSeason(w);
    for (int32_t i = 0; i <= last; ++i) o.rows.push_back(overviewRow(w, i));
    // Up to ten seasons fit without pages. With last = 10 there are 11 seasons, giving the
    // captions "1 - 10" and "11 - 11", and the page holding the newest season is opened.
    if (last > 9) {
        const int pages = last / 10 + 1;
        for (int k = 0; k < pages; ++k)
            o.pageCaptions.push_back(fmt::sprintf("%d - %d", 10 * k + 1, std::min(last + 1, 10 * k + 10)));
        o.shownPage = pages - 1;
    }
    o.autosave = {w.autosaveEachRound, w.autosaveSeasonStart, w.autosaveSeasonEnd};
    return o;
}

std::string applyAutosaveSelection(World& w, const std::array<bool, 3>& selected) {
    // The order must match both kAutosaveItems and the array careerOverview fills, because all
    // three are tied together only by index.
    std::array<bool*, 3> options{&w.autosaveEachRound, &w.autosaveSeasonStart, &w.autosaveSeasonEnd};
    std::string caption, word;
    for (size_t i = 0; i < 3; ++i) {
        if (*options[i] == selected[i]) continue;
        caption = kAutosaveItems[i];
        // Reads the old value before it is overwritten, so an option that was on yields the word
        // for off. If several options differ, all are stored but the message names the last one.
        word = *options[i] ? "vypnuto" : "zapnuto";
        *options[i] = selected[i];
    }
    if (caption.empty()) return {};
    return fmt::sprintf("Automatické ukládání \"%s\" bylo %s", caption, word);
}

// --- Season report ---

PositionGraph positionGraph(int width, int height, int32_t clubs, int32_t rounds,
                            const std::vector<uint8_t>& positions) {
    PositionGraph g;
    // The vertical axis stands at x = 20 and the horizontal one at y = height - 20; the scales
    // below are built on the same margins.
    g.axes.push_back({20, 5, 20, height - 20});
    g.axes.push_back({20, height - 20, width - 5, height - 20});
    // Without clubs or rounds only the axes are returned, which also keeps the scales below from
    // dividing by zero.
    if (clubs <= 0 || rounds <= 0) return g;
    const double H = height - 25, W = width - 25;
    // Place p lies p steps below the top margin. With height 225 and 20 clubs, H is 200 and a step
    // is 10, so place 1 is at y = 15 and place 20 at 205, exactly on the horizontal axis. Dividing
    // in double and rounding last keeps errors from adding up.
    auto y = [&](int32_t p) { return roundHalfEven(H / clubs * p) + 5; };
    // r is a zero-based round, so the first round sits on the vertical axis and the last one a
    // step short of the right end.
    auto x = [&](int32_t r) { return roundHalfEven(W / rounds * r) + 20; };
    for (int32_t p = 1; p <= clubs; ++p) {
        // Only place 1 and the multiples of 5 get a tick and a label.
        if (p != 1 && p % 5 != 0) continue;
        g.ticks.push_back({18, y(p), 23, y(p)});
        g.positionLabels.push_back({std::to_string(p), 16, y(p) - 7});
    }
    // h is height - 25, so ticks from h + 3 to h + 8 cross the horizontal axis at height - 20.
    const int h = int(H);
    for (int32_t m = 1; m <= rounds / 5; ++m) {
        // Round 5m has the zero-based index 5m - 1; the subtraction puts the tick under that
        // round's dot.
        const int xr = x(5 * m - 1);
        g.ticks.push_back({xr, h + 3, xr, h + 8});
        g.roundLabels.push_back({std::to_string(5 * m), xr, h + 7});
    }
    for (size_t j = 0; j < positions.size(); ++j) {
        const int px = x(int32_t(j)), py = y(positions[j]);
        g.course.emplace_back(px, py);
        // The dot is moved two pixels left and up from the line's point, and the flag singles out
        // rounds spent in first place.
        g.dots.push_back({px - 2, py - 2, positions[j] == 1});
    }
    return g;
}

StatRing statRing(int32_t successes, int32_t attempts, const std::array<int, 5>& thresholds) {
    StatRing r;
    r.attempts = attempts > 0;
    // The product is taken in 64 bits so large counts don't overflow, and the division cuts off: 2
    // of 3 gives 66. No attempts gives 0 percent, with the attempts flag telling that case from a
    // real 0.
    r.percent = attempts > 0 ? int(int64_t(successes) * 100 / attempts) : 0;
    // Searching from the last threshold down picks the highest level reached, so the thresholds
    // must ascend. Reaching thresholds[2] but not thresholds[3] gives colour 3; if none is
    // reached, the colour keeps its default.
    for (int m = 4; m >= 0; --m)
        if (r.percent >= thresholds[size_t(m)]) {
            r.colour = m + 1;
            break;
        }
    r.text = std::to_string(r.percent) + "%";
    return r;
}

BarPair goalBars(int32_t a, int32_t b) {
    BarPair bars;
    // Equality is tested first so that 0:0 shows two even bars; the next branches would otherwise
    // hide one of them.
    if (a == b) {
        bars.firstWidth = 205;
        bars.secondWidth = 206;
        bars.secondOffset = 204;
    } else if (a <= 0) {
        bars.firstShown = false;
        bars.secondWidth = kBarWidth;
    } else if (b <= 0) {
        bars.secondShown = false;
        bars.firstWidth = kBarWidth;
    } else {
        // The first bar gets its share of the goals, three quarters of kBarWidth for 3:1.
        // Converting before adding avoids integer overflow of the sum.
        bars.firstWidth = roundHalfEven(double(a) / (double(a) + double(b)) * kBarWidth);
        // The widths add up to kBarWidth + 1 and the second bar starts one pixel back, so the bars
        // overlap by one pixel and the pair still ends at kBarWidth.
        bars.secondWidth = kBarWidth + 1 - bars.firstWidth;
        bars.secondOffset = bars.firstWidth - 1;
    }
    return bars;
}

// Spreads the entries over 530 pixels: four entries give a step of 176, with the last at 528. One
// entry or none needs no step and would divide by zero or less.
int competitionStep(int shown) {
    return shown > 1 ? 530 / (shown - 1) : 0;
}

std::string shotGoalPercentText(int32_t goals, int32_t onTarget) {
    return onTarget > 0 ? std::to_string(int64_t(goals) * 100 / onTarget) + "%" : "?";
}

// 25 shots for 4 goals give "6.25". Without a goal the ratio is undefined and a question mark is
// shown.
std::string shotsPerGoalText(int32_t shots, int32_t goals) {
    return goals > 0 ? fmt::sprintf("%.2f", double(shots) / goals) : "?";
}

// Resolves a cup id from the most specific source to the most general: ids with their own rule
// first, then the running competitions, then the stored definitions. The result is a copy, and an
// empty definition means nothing matched, so callers must cope with an empty id, name and stage
// list.
TCupInfo seasonCupDefinition(const World& w, const Tsezona& s, const std::string& id) {
    TCupInfo def;
    if (id == "n") {
        // The national cup depends on the country of that season's league, not on the current one.
        const int32_t ci = countryIndex(leagueCountry(w, s));
        if (ci >= 0) def = w.countries[size_t(ci)].nationalCup;
        return def;
    }
    if (id == "p") {
        buildFriendlyTournamentInfo(w, leagueCountry(w, s), def);
        return def;
    }
    // When the national league isn't active, the id goes on through the general search below.
    if (id == "r" && w.nationalLeagueActive) {
        buildFriendlyLeagueInfo(w, def);
        return def;
    }
    // Competitions may be absent, so the pointer is tested before its id is compared.
    auto same = [&id](const std::unique_ptr<TCup>& c) { return c && c->info.id.str() == id; };
    if (same(w.euroQualification)) return w.euroQualification->info;
    if (same(w.jeuroQualification)) return w.jeuroQualification->info;
    if (!id.empty() && id[0] == 'q')
        for (const auto& c : w.worldCupQualifications)
            if (same(c)) return c->info;
    for (const std::unique_ptr<TCup>* c : {&w.worldCup, &w.euroCup, &w.jeuroCup, &w.caCup})
        if (same(*c)) return (*c)->info;
    for (const auto& c : w.clubCups)
        if (same(c)) return c->info;
    // An id of another season's cycle: the stored definitions keep its stages' names.
    findCupInfo(w, id, def);
    // The id in def shows whether findCupInfo delivered the wanted cup; if not, the club cup
    // definitions are the last resort.
    if (def.id.str() == id) return def;
    for (const TCupInfo& d : w.clubCupDefinitions)
        if (d.id.str() == id) return d;
    return TCupInfo{};
}

std::string competitionTargetLine(const TSeasonCupEntry& e, const TCupInfo& def) {
    const std::string defId = def.id.str();
    std::string target, result;
    // The meaning of targetStage and reached depends on the kind of competition: for "r" they are
    // places in a table, for ids starting with q they are outcome codes, and otherwise they index
    // the stages.
    if (e.cupId.str() == "r" || defId == "r") {
        if (e.targetStage == 1)
            target = "Vítěz";
        else if (e.targetStage > 1)
            target = placeText(e.targetStage);
        else
            target = "Pokus o překvapení";
        // First place is called a win only once a winner is recorded; until then it is shown as an
        // ordinary place.
        if (e.reached == 1)
            result = e.winner > 0 ? "Vítěz" : placeText(1);
        else if (e.reached < 1)
            result = "Nerozehráno";
        else
            result = placeText(e.reached);
    } else if (!defId.empty() && defId[0] == 'q') {
        target = e.targetStage == 1   ? "Povinný postup"
                 : e.targetStage == 2 ? "Boj o postup"
                                      : "Pokus o postup";
        result = e.reached == 1 ? "Postup" : e.reached == 2 ? "Vyřazení" : "Nerozehráno";
    } else {
        auto stageName = [&def](int32_t k) {
            // An index outside the stage list means the cup was won: with five stages, 0 to 4 are
            // named and 5 gives the winner's text. An empty definition therefore yields that text
            // for any index.
            if (k >= 0 && size_t(k) < def.stages.size()) return def.stages[size_t(k)].name.str();
            return std::string("Vítěz");
        };
        // A target below 1 stands for no firm goal, so stage 0 can be a result but not a target.
        target = e.targetStage < 1 ? "Pokus o překvapení" : stageName(e.targetStage);
        result = stageName(e.reached);
    }
    return toLower(fmt::sprintf("cíl: %s, výsledek: %s", target, result));
}

std::vector<CompetitionRow> competitionRows(const World& w, const Tsezona& s) {
    // The pointers refer to s.cups, which must stay unchanged while the rows are built. Filtering
    // comes first because the spacing depends on how many entries remain.
    std::vector<const TSeasonCupEntry*> shown;
    for (const TSeasonCupEntry& e : s.cups) {
        const std::string id = e.cupId.str();
        // Qualifications and "r" appear only if a target was set; other cups with an id always
        // appear.
        if ((!id.empty() && id[0] != 'q' && id != "r") || e.targetSet) shown.push_back(&e);
    }
    const int step = competitionStep(int(shown.size()));
    std::vector<CompetitionRow> rows;
    for (size_t k = 0; k < shown.size(); ++k) {
        const TSeasonCupEntry& e = *shown[k];
        const TCupInfo def = seasonCupDefinition(w, s, e.cupId.str());
        CompetitionRow row;
        row.cupId = e.cupId.str();
        row.icon = "program_cup_" + row.cupId;
        row.offset = int(k) * step;
        row.hasWinner = e.winner >= 1;
        row.winnerId = e.winner;
        if (row.hasWinner) {
            row.text = historyTeamName(w, e.winner);
            row.ownWinner = e.winner == s.teamId;
        } else {
            const std::string defId = def.id.str();
            // Without a winner, a qualification shows its own name and other competitions show
            // that they are still running.
            row.text = !defId.empty() && defId[0] == 'q' ? def.name.str() : "Stále probíhá";
        }
        if (e.targetSet && def.id.str() != "p") row.targetLine = competitionTargetLine(e, def);
        rows.push_back(std::move(row));
    }
    return rows;
}

namespace {

// The value of an award row is used here as a team id: it picks the shirt and flags players of the
// season's team. Requiring a positive teamId keeps rows with id 0 from being flagged by accident.
std::vector<BestListRow> bestListRows(const std::vector<TAwardRow>& list, int32_t teamId) {
    std::vector<BestListRow> rows;
    for (const TAwardRow& a : list) {
        const std::string name = a.name.str();
        rows.push_back({{shirtMarkup(a.value), playerInitial(name) + playerSurname(name), a.text.str()},
                        teamId > 0 && a.value == teamId});
    }
    return rows;
}

std::string averageText(int32_t sum, int32_t count) {
    // A count of 0 is replaced by 1 to avoid the division; 187 over 25 gives "7.48".
    return fmt::sprintf("%.2f", double(sum) / double(count == 0 ? 1 : count));
}

}  // namespace

// Builds the report from one season, clamping the requested index rather than rejecting it. Parts
// that don't apply, such as the league graph of a national team or the table before the first
// round, keep their defaults and are announced by flags the view must check.
SeasonReport seasonReport(const World& w, int32_t season) {
    SeasonReport r;
    const int32_t i = clampSeasonIndex(w, season);
    r.season = i;
    const Tsezona* sp = seasonAt(w, i);
    if (!sp) return r;
    const Tsezona& s = *sp;
    const Tliga* league = seasonLeague(w, s);
    const bool national = isNationalTeamSeason(w, s);
    r.national = national;
    r.teamId = s.teamId;
    r.prevShown = i > 0;
    r.nextShown = i < lastSeason(w);
    r.seasonNumber = std::to_string(i + 1) + ".";
    r.background = "kariera_" + std::to_string(s.rating);
    r.teamName = historyTeamName(w, s.teamId);
    if (national) r.teamName += ageLimitSuffix(w, i);
    r.leagueName = league ? league->name.str() : std::string();
    r.countryCode = league ? league->country.str() : std::string();
    r.ratingShown = s.rating >= 1;
    if (r.ratingShown) {
        r.ratingWord = seasonRatingText(s.rating);
        r.ratingIcon = "ico_forma_" + std::to_string(s.rating);
        r.pointsPercent = s.pointsPercent;
    }
    // Zero or negative money leaves the field at its default, so no amount is written for a sum
    // that wasn't recorded.
    if (s.moneyStart > 0) r.moneyStart = formatInt64(s.moneyStart) + std::string(kEuroSign);
    if (s.moneyEnd > 0) r.moneyEnd = formatInt64(s.moneyEnd) + std::string(kEuroSign);

    int32_t place = 0;
    if (national) {
        r.noLeaguePosition = true;
        r.leagueTitle = toUpper("Umístění v lize");
    } else {
        r.leagueTitle =
            toUpper(finalPosition(s, place) ? fmt::sprintf("%s (%d. %s)", "Umístění v lize", place, "místo")
                                            : std::string("Umístění v lize"));
        r.goalLine = toLower("Cíl: " + seasonGoalText(w, s.goal.code));
        // A missing league passes 0 clubs and 0 rounds, for which positionGraph draws just the
        // axes.
        r.graph = positionGraph(kGraphWidth, kGraphHeight, league ? league->clubCount : 0,
                                league ? leagueRoundCount(*league) : 0, s.positionHistory);
    }
    r.competitions = competitionRows(w, s);

    // Only the running season can be before its first round; older seasons show their table
    // whatever the current round is.
    r.leagueNotStarted = i == w.seasonIndex && currentLeagueRound(w) == 1;
    if (!r.leagueNotStarted) {
        for (size_t k = 0; k < s.leagueTable.size(); ++k) {
            const TSeasonTableRow& row = s.leagueTable[k];
            r.table.push_back({std::to_string(k + 1) + ".", shirtMarkup(row.teamId),
                               historyTeamName(w, row.teamId), std::to_string(row.points) + "b",
                               row.goals.str(), std::to_string(row.wins), std::to_string(row.draws),
                               std::to_string(row.losses)});
            // Remembers the zero-based row of the season's team, which then selects the opening
            // page so that the team is visible at once.
            if (row.teamId == s.teamId) r.userRow = int(k);
        }
        r.tablePages = pageLabels(int32_t(r.table.size()), kLeagueTableRowsPerPage);
        r.tablePage = r.userRow >= 0 ? r.userRow / kLeagueTableRowsPerPage : 0;
        r.topScorers = bestListRows(s.awardLists[awardTopScorers], s.teamId);
        r.topGrades = bestListRows(s.awardLists[awardTopGrades], s.teamId);
    }

    r.shotGoalPercent = shotGoalPercentText(s.shotGoals, s.shotsOnTarget);
    // Goals are set against close and long shots together, on target or not, whereas the
    // percentage above uses shots on target only.
    r.shotsPerGoal = shotsPerGoalText(s.closeShots + s.longShots, s.shotGoals);
    r.rings[ringCloseShots] = statRing(s.closeShotsOnTarget, s.closeShots, kRingThresholds[ringCloseShots]);
    r.rings[ringLongShots] = statRing(s.longShotsOnTarget, s.longShots, kRingThresholds[ringLongShots]);
    r.rings[ringCrosses] = statRing(s.accurateCrosses, s.crosses, kRingThresholds[ringCrosses]);
    r.rings[ringDefensiveDuels] =
        statRing(s.defensiveDuelsWon, s.defensiveDuels, kRingThresholds[ringDefensiveDuels]);
    r.rings[ringAttackingDuels] =
        statRing(s.attackingDuelsWon, s.attackingDuels, kRingThresholds[ringAttackingDuels]);
    r.venueBars = goalBars(s.homeGoals, s.awayGoals);
    r.halfBars = goalBars(s.firstHalfGoals, s.secondHalfGoals);
    r.goals = {s.homeGoals, s.awayGoals, s.firstHalfGoals, s.secondHalfGoals};
    // Uses the live strength while the season has no rating, as the overview row does.
    r.teamAverage = s.rating == 0 ? currentStrengthText(w) : s.strengthEnd.str();

    for (size_t k = 0; k < r.records.size(); ++k) {
        const TSeasonMatchRecord& m = s.matchRecords[k];
        RecordRow& row = r.records[k];
        // A record without a team was not set, so its row keeps the defaults.
        if (m.teamId < 1) continue;
        row.teamId = m.teamId;
        row.name = historyTeamName(w, m.teamId);
        row.numbers = {m.value1, m.value2};
        if (k == recordHighestAttendance) row.value = formatInt64(m.value1);
    }
    // The order fixes both the slot in r.best and the format chosen by index below: 0 is a goal
    // count, 1 and 2 are averages, 3 and 4 are amounts of money. Reordering the kinds means
    // changing those tests too.
    const std::array<int, 5> bestKinds{bestTopScorer, bestAverageGrade, bestGoalkeeper, bestPurchase,
                                       bestSale};
    for (size_t k = 0; k < bestKinds.size(); ++k) {
        const TSeasonBestPlayer& b = s.bestPlayers[size_t(bestKinds[k])];
        RecordRow& row = r.best[k];
        if (b.name.str().empty()) continue;
        row.name = playerDisplayName(b.name.str());
        if (k == 0) {
            row.value = std::to_string(b.value1);
            row.unit = "gólů";
        } else if (k <= 2) {
            row.value = averageText(b.value1, b.value2);
            row.unit = "průměr";
        } else {
            row.value = std::string(kEuroSign) + formatInt64(b.value1);
        }
    }
    r.tradesShown = !national;
    return r;
}

// --- Season trades ---

std::string tradeFeeText(int32_t fee) {
    // Positive values are real fees, while the rest are codes: 0 for an exchange, -1 for a release
    // and anything lower for a free player.
    if (fee > 0) return formatInt64(fee) + std::string(kEuroSign);
    if (fee == 0) return "Výměna";
    if (fee == -1) return "Uvolnění";
    return "Volný hráč";
}

// The other team is the seller when a player arrives and the buyer when he leaves.
int32_t tradeOtherTeam(const TTransferRecord& r, bool arrival) {
    // The news keep the seller's id in `age` and the buyer's in `otherTeamId`.
    return arrival ? r.age : r.otherTeamId;
}

TradeList tradeList(const World& w, const std::vector<TTransferRecord>& records, bool arrivals) {
    TradeList list;
    // Walks backwards so that the record stored last comes first.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        const int32_t other = tradeOtherTeam(*it, arrivals);
        // Ids from clubTeamCount upwards are not treated as clubs and get no name, though the
        // crest cell is still filled.
        const bool club = other > 0 && other < w.clubTeamCount;
        list.rows.push_back({playerDisplayName(it->playerName.str()), crestMarkup(other),
                             club ? historyTeamName(w, other) : std::string(), tradeFeeText(it->fee)});
    }
    // Ten rows still fit on a single page. From 11 on the list is split into nines, so 11 rows
    // make pages of 9 and 2.
    if (list.rows.size() >= 11) {
        list.rowsPerPage = 9;
        list.pageCaptions = pageLabels(int32_t(list.rows.size()), 9);
    }
    return list;
}

Ttym seasonSquad(const World& w, const Tsezona& s) {
    // Works on a copy, so filling in the identity from the season leaves the recorded squad
    // untouched. The key is replaced only if the team id is valid.
    Ttym team = s.team;
    team.id = s.teamId;
    if (s.teamId > 0 && size_t(s.teamId) < w.teamKeys.size()) team.key = w.teamKeys[size_t(s.teamId)].str();
    team.country = leagueCountry(w, s);
    team.level = 1;
    return team;
}

// --- Career details ---

GridRows loadLogRows(const World& w) {
    GridRows rows;
    // Both loops run backwards, giving the newest season first and within it the entry logged
    // last.
    for (int32_t i = lastSeason(w); i >= 0; --i) {
        const Tsezona& s = w.seasons[size_t(i)];
        const std::string mark =
            isNationalTeamSeason(w, s) ? flagMarkup(leagueCountry(w, s)) : crestMarkup(s.teamId);
        for (auto it = s.loadLog.rbegin(); it != s.loadLog.rend(); ++it) {
            const std::string opponent = it->text.str();
            rows.push_back({fmt::sprintf("%d. %s", i + 1, "sezóna"), mark, historyTeamName(w, s.teamId),
                            fmt::sprintf("%s: %d%%", "Fáze", int(it->value)),
                            "Příští kolo: " + it->caption.str(),
                            opponent.empty() ? std::string() : "Soupeř: " + opponent});
        }
    }
    return rows;
}

std::vector<std::string> loadLogPages(int rows) {
    std::vector<std::string> pages;
    if (rows <= kLoadLogRowsPerPage) return pages;
    // The captions count in twenties while the loop uses kLoadLogRowsPerPage, so the two have to
    // agree. 45 rows then give three pages, the last being "41 - 45".
    for (int p = 0; p * kLoadLogRowsPerPage < rows; ++p)
        pages.push_back(fmt::sprintf("%d - %d", 20 * p + 1, std::min(rows, 20 * p + 20)));
    return pages;
}

// --- Hall of fame ---

TrophyCell trophyCell(int k, int t) {
    // b is the length of the upper row, half of t rounded up. For t = 15 it is 8, leaving 7 cells
    // below. t must be at least 1, or the divisions by b fail.
    const int b = (t + 1) / 2;
    const int row = k / b;
    // A shorter lower row gets wider cells so that it fills the same 1240 pixels: 1240 / 7 = 177
    // against 155 above. The test b > 1 guards the division by b - 1.
    const int width = row == 1 && t % 2 == 1 && b > 1 ? 1240 / (b - 1) : 1240 / b;
    // Centres the trophy in its cell. For k = 9 of 15 the column is 1, so the centre lies at 177 +
    // 30 + 88 = 295, less half of kTrophyWidth for the left edge.
    return {width * (k % b) + 30 + width / 2 - kTrophyWidth / 2, row * kTrophyRowStep + kTrophyTop, width};
}

std::vector<Trophy> hallOfFame(const World& w) {
    int32_t titles = 0, cups = 0, friendlies = 0;
    std::array<int32_t, 4> national{};
    const std::array<const char*, 4> nationalIds{"wc", "euro", "jeuro", "ca"};
    std::vector<int32_t> club(w.clubCups.size(), 0);
    // The running season's title may count only once the first stage of the league is completed;
    // before that, first place is merely the current standing.
    const bool leagueStageDone =
        w.leagueCup && !w.leagueCup->data.stages.empty() && w.leagueCup->data.stages[0].completed;
    for (int32_t i = 0; i <= lastSeason(w); ++i) {
        const Tsezona& s = w.seasons[size_t(i)];
        int32_t place = 0;
        const Tliga* league = seasonLeague(w, s);
        if (!isNationalTeamSeason(w, s) && league && (i < w.seasonIndex || leagueStageDone) &&
            finalPosition(s, place) && place == 1) {
            int32_t division = 0;
            try {
                division = leagueDivision(*league);
            } catch (const std::exception&) {
                // If the division can't be determined, 0 keeps the season from counting as a
                // first-division title.
                division = 0;
            }
            if (division == 1) ++titles;
        }
        for (const TSeasonCupEntry& e : s.cups) {
            // A cup counts only if the team managed in that very season won it, so wins at earlier
            // clubs stay in the tally.
            if (e.winner < 1 || e.winner != s.teamId) continue;
            const std::string id = e.cupId.str();
            if (id == "n") {
                ++cups;
            } else if (id == "p") {
                ++friendlies;
            } else if (const auto n = std::find(nationalIds.begin(), nationalIds.end(), id);
                       n != nationalIds.end()) {
                ++national[size_t(n - nationalIds.begin())];
            } else {
                // Other ids are matched against the club cups now in the world, and the counters
                // run parallel to w.clubCups, so empty slots keep their index.
                for (size_t c = 0; c < w.clubCups.size(); ++c)
                    if (w.clubCups[c] && w.clubCups[c]->info.id.str() == id) ++club[c];
            }
        }
    }
    std::vector<Trophy> list;
    auto add = [&list](const std::string& id, const std::string& name, int32_t count) {
        list.push_back(
            {id, name, count, 0, 0, "tr_" + id + (count > 0 ? "_on" : ""), fmt::sprintf("%dx", count), 0});
    };
    add("l", "Prvoligová soutěž", titles);
    add("n", "Národní pohár", cups);
    add("p", "Přátelský turnaj", friendlies);
    // Must keep the order of nationalIds, as the same k selects the object, the id and the
    // counter.
    const std::array<const std::unique_ptr<TCup>*, 4> objects{&w.worldCup, &w.euroCup, &w.jeuroCup, &w.caCup};
    for (size_t k = 0; k < 4; ++k) {
        TCupInfo def;
        if (*objects[k])
            def = (*objects[k])->info;
        else
            findCupInfo(w, nationalIds[k], def);
        add(nationalIds[k], def.name.str(), national[k]);
    }
    for (size_t c = 0; c < w.clubCups.size(); ++c)
        if (w.clubCups[c]) add(w.clubCups[c]->info.id.str(), w.clubCups[c]->info.name.str(), club[c]);
    // The 7 stands for the three domestic trophies and the four national-team ones added above.
    // The total is needed before any cell can be placed, which is why positions are set last.
    const int t = int(w.clubCups.size()) + 7;
    for (size_t k = 0; k < list.size(); ++k) {
        const TrophyCell cell = trophyCell(int(k), t);
        list[k].left = cell.left;
        list[k].top = cell.top;
        list[k].cellWidth = cell.cellWidth;
    }
    return list;
}

// --- Golden balls ---

GoldenBallsView goldenBallsView(const World& w) {
    GoldenBallsView v;
    const int32_t n = int32_t(w.goldenBalls.size());
    if (n == 0) {
        v.none = true;
        return v;
    }
    int32_t before = 0;
    // Entries without a reason are counted as lying before baseYear. With baseYear 2020 and five
    // such entries, the list starts at 2015 and entry 5 falls on 2020, so the entries must be in
    // yearly order without gaps.
    for (const TgoldenBall& g : w.goldenBalls)
        if (g.reason.empty()) ++before;
    v.firstYear = w.baseYear - before;
    for (int32_t i = 0; i < n; ++i) {
        const TgoldenBall& g = w.goldenBalls[size_t(i)];
        const int32_t y = v.firstYear + i;
        // Adding 100 and taking the remainder again keeps the two digits non-negative even for a
        // negative year. The year 1999 gives "99/00".
        const std::string seasonText =
            fmt::sprintf("%02d/%02d", ((y % 100) + 100) % 100, ((y + 1) % 100 + 100) % 100);
        // A year without a winner still gets a row, because the year is derived from the entry's
        // position in the list.
        if (!g.name.empty())
            v.rows.push_back({seasonText, flagMarkup(g.nationality.str()), playerDisplayName(g.name),
                              crestMarkup(g.teamId), historyTeamName(w, g.teamId), g.reason});
        else
            v.rows.push_back({seasonText, "", "-", "", "-", "Cena neudělena"});
    }
    // Subtracting 1 first avoids an empty page when n is an exact multiple of the page size; n is
    // at least 1 here. The captions assume pages of 20 years and cut the last one at the final
    // entry.
    const int32_t pages = (n - 1) / kGoldenBallsPerPage + 1;
    for (int32_t p = 0; p < pages; ++p)
        v.pageCaptions.push_back(fmt::sprintf("%d - %d", v.firstYear + 20 * p,
                                              std::min(v.firstYear + n - 1, v.firstYear + 20 * p + 19)));
    v.shownPage = pages - 1;
    return v;
}

}  // namespace kvr
