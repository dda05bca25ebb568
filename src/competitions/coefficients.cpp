/*
 * Turns the played fixtures of a competition into coefficient points. One walk over the stages
 * reports the points through two callbacks, one for what a team gets by its entry or group place
 * and one for match results. The club method adds them to rows the caller supplies, while the
 * country method sums them by country and also gathers the clubs taking part and the places set
 * aside for each coefficient rank. The competition itself is not changed.
 */
#include "competitions/coefficients.h"

#include <functional>

#include "competitions/cup.h"
#include "competitions/registry.h"
#include "world/formatting.h"
#include "world/lookups.h"

namespace kvr {
namespace {

// Walks the points the competition has earned so far: every stage that has begun (its first fixture
// played), until the first one that has not. `team` receives the points of a team for taking part
// and for its group place; `match` those of a side (team id and country code) for a result.
void walkPoints(const TCup& cup, const std::function<void(int32_t team, int32_t points)>& team,
                const std::function<void(const TMatchTeam& side, int32_t points)>& match) {
    const int32_t current = cup.currentStage();
    // currentStage() gives 0 even for a competition without stages, so the size test is what keeps
    // the loop off an empty list.
    for (int32_t s = 0; s <= current && size_t(s) < cup.data.stages.size(); ++s) {
        const TStage& def = cup.info.stages[size_t(s)];
        const TStageData& state = cup.data.stages[size_t(s)];
        if (state.rounds.empty() || state.rounds[0].empty() || !isPlayed(state.rounds[0].front())) return;
        // The bonus belongs to the stage, so a team entered in two stages with a bonus collects
        // both.
        if (def.coeffBonus != "0") {
            const int32_t bonus = parseThousandths(def.coeffBonus.str());
            for (const TTeamAndPath& t : state.teams) team(t.teamId, bonus);
        }
        // Places count only once the stage is completed, because until then the order of the rows
        // can still change. Row k takes coefficient k, and rows beyond the end of the list get
        // nothing.
        if (state.completed && def.groups > 0 && cup.info.hasGroupCoeff)
            for (const TGrp& g : state.groups)
                for (size_t k = 0; k < g.rows.size() && k < cup.info.groupCoeff.size(); ++k)
                    team(g.rows[k].teamId, parseThousandths(cup.info.groupCoeff[k]));
        const int32_t win = parseThousandths(def.coeffWin.str()),
                      draw = parseThousandths(def.coeffDraw.str());
        for (const TMatchArray& round : state.rounds) {
            if (round.empty() || !isPlayed(round.front())) continue;
            for (const Tzps& m : round) {
                // A fixture still to be played in a round under way earns nothing yet.
                if (!isPlayed(m)) continue;
                const int32_t hg = m.teams[1].goals, ag = m.teams[2].goals;
                // A shootout gives both sides the draw points, whatever the goals say. A 2:1
                // without one reports only side 1, with the win points; the loser gets no call.
                if (decidedByShootout(m) || hg == ag) {
                    match(m.teams[1], draw);
                    match(m.teams[2], draw);
                } else {
                    match(m.teams[hg > ag ? 1 : 2], win);
                }
            }
        }
    }
}

}  // namespace

// Points are added to what the rows already hold, so a second call on the same rows counts the
// competition twice.
void TCup::addClubCoefficientPoints(std::vector<TteamCurrentCoeff>& rows) const {
    // A team without a row is passed over silently, and with duplicate rows only the first one
    // grows.
    auto add = [&](int32_t teamId, int32_t points) {
        for (TteamCurrentCoeff& row : rows)
            if (row.teamId == teamId) {
                row.points += points;
                return;
            }
    };
    walkPoints(*this, add, [&](const TMatchTeam& side, int32_t points) { add(side.teamId, points); });
}

void TCup::collectCountryCoefficients(const World& w, TCoeffInfo& out) const {
    const size_t members = w.regions.empty() ? 0 : w.regions[0].countries.size();
    out.rankPlaces.assign(members, 0);
    for (const TStage& s : info.stages)
        for (const TQuota& row : s.quotas) {
            // A kind of "12" adds its count to entry 11. Kinds that are not a rank come back as 0
            // and are skipped, as are ranks above the number of countries in region 0.
            const int32_t rank = coefficientRankOfKind(row.kind.str());
            if (rank >= 1 && size_t(rank) <= members) out.rankPlaces[size_t(rank - 1)] += row.count;
        }
    out.countryPoints.assign(w.countries.size(), 0);
    out.countryClubs.assign(w.countries.size(), {});

    auto countryOf = [&](std::string_view code) {
        const int32_t c = countryIndex(code);
        return c >= 0 && size_t(c) < w.countries.size() ? c : -1;
    };
    const int32_t current = currentStage();
    for (int32_t s = 0; s <= current && size_t(s) < data.stages.size(); ++s) {
        const TStageData& state = data.stages[size_t(s)];
        // This is the stopping rule of walkPoints, so the clubs are gathered from the same stages
        // that give the points.
        if (state.rounds.empty() || state.rounds[0].empty() || !isPlayed(state.rounds[0].front())) break;
        for (const TTeamAndPath& t : state.teams)
            if (const int32_t c = countryOf(teamSummary(t.teamId).country.str()); c >= 0)
                indexOfOrAppend(out.countryClubs[size_t(c)], t.teamId);
    }
    walkPoints(
        *this,
        [&](int32_t teamId, int32_t points) {
            if (const int32_t c = countryOf(teamSummary(teamId).country.str()); c >= 0)
                out.countryPoints[size_t(c)] += points;
        },
        [&](const TMatchTeam& side, int32_t points) {
            // Match points follow the country code carried by the fixture's side, whereas entry
            // and group points look the country up by team id.
            if (const int32_t c = countryOf(side.country.str()); c >= 0)
                out.countryPoints[size_t(c)] += points;
        });
}

}  // namespace kvr
