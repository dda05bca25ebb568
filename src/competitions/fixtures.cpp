/*
 * Builds match schedules for groups and leagues and orders their standings. generateFixtures
 * chooses between a short partial schedule and a full round robin by isPartialSchedule, and
 * scheduleLength repeats that choice so that callers can learn the number of rounds without
 * building them. Both generators write rounds of fixtures made by makeFixture. The standings
 * functions share one comparison, which also ranks teams of equal place from different groups.
 */
#include "competitions/fixtures.h"

#include <cmath>
#include <utility>

#include "core/random.h"
#include "world/io/team_stream.h"
#include "world/lookups.h"

namespace kvr {
namespace {

// Neighbours in the team list are split into two rows, the second filled backwards: teams 1 to 8
// give a = 1, 3, 5, 7 and b = 8, 6, 4, 2. Teams meet only across the rows, so two teams of the
// same row never play each other. Needs an even count and at least twice as many teams as rounds.
void partialSchedule(const TIntegerArray& teams, int32_t rounds, TRounds& schedule) {
    const int32_t h = int32_t(teams.size()) / 2;
    std::vector<int32_t> a(static_cast<size_t>(h)), b(static_cast<size_t>(h));
    for (int32_t g = 0; g < h; ++g) {
        a[size_t(g)] = teams[size_t(2 * g)];
        b[size_t(h - 1 - g)] = teams[size_t(2 * g + 1)];
    }
    schedule.assign(size_t(rounds), {});
    for (int32_t p = 0; p < rounds; ++p) {
        // Turns row b further each round. With h = 4 and two rounds the shifts are 0 and 2, so
        // team 1 faces seat 0 and then seat 2. As h is at least rounds, no shift occurs twice.
        const int32_t shift = int32_t(std::floor(double(h) / double(rounds) * double(p)));
        // Random exchanges stay inside seat pairs 0-1, 2-3 and so on. They are allowed only when
        // successive shifts differ by at least two seats, otherwise a team could meet the same
        // opponent again.
        if (h >= 2 * rounds)
            for (int32_t i = 0; i < h / 2; ++i)
                if (rng().next(2) == 0) std::swap(b[size_t(2 * i)], b[size_t(2 * i + 1)]);
        for (int32_t i = 0; i < h; ++i) {
            const int32_t top = a[size_t(i)];
            const int32_t bottom = b[size_t((i + shift) % h)];
            schedule[size_t(p)].push_back(p % 2 == 0 ? makeFixture(top, bottom) : makeFixture(bottom, top));
        }
    }
}

}  // namespace

Tzps makeFixture(int32_t home, int32_t away) {
    Tzps m;
    // Sides are numbered 1 for home and 2 for away, so element 0 is only a filler.
    const int32_t ids[3] = {0, home, away};
    for (int side = 1; side <= 2; ++side) {
        const TteamSummary s = teamSummary(ids[side]);
        m.teams[side].teamId = ids[side];
        m.teams[side].name = s.name.str();
        m.teams[side].country = s.country.str();
    }
    // Must stay last, because the text is written from the team blocks filled above.
    m.text = serializeMatch(m);
    return m;
}

int32_t roundRobinRoundsPerLeg(int32_t teams) {
    if (teams < 2) return 0;
    return teams % 2 == 0 ? teams - 1 : teams;
}

int32_t groupScheduleCycles(int32_t teams, int32_t rounds) {
    const int32_t perLeg = roundRobinRoundsPerLeg(teams);
    // Avoids a division by zero for groups of fewer than two teams. Otherwise 4 teams in 6 rounds
    // give 6 / 3 = 2 legs, and 4 teams in 2 rounds give 0, raised to 1.
    if (perLeg <= 0) return 1;
    return std::max(rounds / perLeg, 1);
}

bool isPartialSchedule(int32_t teams, int32_t legs, int32_t rounds) {
    // 8 teams with 2 rounds qualify. 6 teams with 4 rounds do not, since 6 < 8, and get the full
    // round robin of 5 rounds.
    return legs == 1 && rounds >= 1 && rounds < teams - 1 && teams >= 2 * rounds && teams % 2 == 0;
}

int32_t scheduleLength(int32_t teams, int32_t legs, int32_t rounds) {
    if (isPartialSchedule(teams, legs, rounds)) return rounds;
    return roundRobinRoundsPerLeg(teams) * std::max(legs, 0);
}

void generateFixtures(const TIntegerArray& teams, int32_t legs, int32_t rounds, TRounds& schedule) {
    if (isPartialSchedule(int32_t(teams.size()), legs, rounds))
        partialSchedule(teams, rounds, schedule);
    else
        generateRoundRobin(teams, legs, schedule);
}

void generateRoundRobin(const TIntegerArray& teams, int32_t legs, TRounds& schedule) {
    schedule.clear();
    const int32_t n = int32_t(teams.size());
    if (n < 2 || legs <= 0) return;
    const int32_t h = (n + 1) / 2;
    const int32_t perLeg = 2 * h - 1;
    constexpr int32_t kBye = -1;  // the empty seat of an odd count
    std::vector<int32_t> top(static_cast<size_t>(h)), bottom(static_cast<size_t>(h));
    for (int32_t c = 0; c < h; ++c) {
        top[size_t(c)] = teams[size_t(c)];
        bottom[size_t(c)] = h + c < n ? teams[size_t(h + c)] : kBye;
    }
    // All rounds exist before any is filled, so the references into schedule taken below stay
    // valid.
    schedule.assign(size_t(legs) * size_t(perLeg), {});
    for (int32_t k = 0; k < perLeg; ++k) {
        TMatchArray& round = schedule[size_t(k)];
        for (int32_t c = 0; c < h; ++c) {
            const int32_t t = top[size_t(c)], b = bottom[size_t(c)];
            if (t == kBye || b == kBye) continue;
            bool topHome;
            // Seat 0 never moves, so its team alternates home and away by round. The other teams
            // wander through the seats and get their side from the column; in the last round of an
            // odd count the top row is at home in the odd columns too.
            if (c == 0)
                topHome = k % 2 == 0;
            else if (c % 2 == 0)
                topHome = true;
            else
                topHome = n % 2 == 1 && k == n - 1;
            round.push_back(topHome ? makeFixture(t, b) : makeFixture(b, t));
        }
        if (h < 2) continue;  // two teams: nothing to rotate
        // Rotates all seats but top[0] by one. Four teams start as top 1, 2 and bottom 3, 4, then
        // become top 1, 3 and bottom 4, 2. The last top seat is saved first because the shift
        // overwrites it.
        const int32_t last = top[size_t(h - 1)];
        for (int32_t c = h - 1; c >= 2; --c) top[size_t(c)] = top[size_t(c - 1)];
        top[1] = bottom[0];
        for (int32_t c = 0; c + 1 < h; ++c) bottom[size_t(c)] = bottom[size_t(c + 1)];
        bottom[size_t(h - 1)] = last;
    }
    for (int32_t m = 1; m < legs; ++m)
        for (int32_t k = 0; k < perLeg; ++k) {
            TMatchArray& round = schedule[size_t(m * perLeg + k)];
            for (const Tzps& first : schedule[size_t(k)]) {
                const int32_t home = first.teams[1].teamId, away = first.teams[2].teamId;
                round.push_back(m % 2 == 1 ? makeFixture(away, home) : makeFixture(home, away));
            }
        }
}

bool compareStandings(const TGroupRow& a, const TGroupRow& b) {
    if (b.points != a.points) return b.points > a.points;
    // The differences are taken in 64 bits so that extreme goal counts cannot overflow.
    const int64_t da = int64_t(a.goalsFor) - a.goalsAgainst, db = int64_t(b.goalsFor) - b.goalsAgainst;
    if (db != da) return db > da;
    if (b.goalsFor != a.goalsFor) return b.goalsFor > a.goalsFor;
    return b.wins > a.wins;
}

void sortStandings(TGrp& group) {
    auto& rows = group.rows;
    // Rows equal in all criteria compare false both ways and are never exchanged, so they keep
    // their order.
    for (size_t pass = 0; pass < rows.size(); ++pass)
        for (size_t i = 0; i + 1 < rows.size(); ++i)
            if (compareStandings(rows[i], rows[i + 1])) std::swap(rows[i], rows[i + 1]);
}

void bestTeamsAtPlace(const std::vector<TGrp>& groups, int32_t place, int32_t n, TIntegerArray& ids) {
    ids.clear();
    if (n <= 0 || place < 0) return;
    // The rows are copied into a temporary group, so sorting them leaves the real groups as they
    // were. Place 1 with n = 2, for example, gives the two best runners-up.
    TGrp at;
    at.letter = "X";
    for (const TGrp& g : groups)
        if (size_t(place) < g.rows.size()) at.rows.push_back(g.rows[size_t(place)]);
    sortStandings(at);
    for (size_t k = 0; k < at.rows.size() && k < size_t(n); ++k) ids.push_back(at.rows[k].teamId);
}

}  // namespace kvr
