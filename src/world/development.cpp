/*
 * Works out how players change and what they demand, partly from random draws and partly from
 * hashes of stable texts. Each drawing function has a short form that passes the shared generator
 * from rng() to the form taking a Random, so a caller with its own generator controls the
 * sequence. playerDevelopmentPlan drives the seasonal part: it settles the talent, asks for the
 * counts of gains and drops, and spreads them over rounds. The hashed outcomes use up no draws and
 * repeat for as long as the texts and world values behind them stay the same.
 */
#include "world/development.h"

#include <algorithm>

#include "core/arith.h"
#include "core/cp1250.h"
#include "world/strength.h"
#include "world/world_state.h"

namespace kvr {

namespace {

constexpr int kMaxSkill = 50;

// Talent interpolation in units of 1/10,000: 100b at talent 1 up to 100c at talent 100.
int32_t talentLerp(int32_t t, int32_t b, int32_t c) {
    // There are 99 steps from talent 1 to 100. Talent 50 between 0 and 50 gives 49 * 5000 / 99 =
    // 2474, a chance of 24.74%.
    if (b < c) return 100 * b + (t - 1) * (100 * c - 100 * b) / 99;
    // Measured upwards from c at talent 100, so the product is not negative and the division
    // rounds down as in the rising case. Talent 50 from 45 to 5 gives 500 + 50 * 4000 / 99 = 2520.
    if (b > c) return 100 * c + (100 - t) * (100 * b - 100 * c) / 99;
    return 100 * b;
}

bool isGoalkeeper(const Thrac& p) {
    return p.position == "B";
}

// How many changes a draw r falls into, given the chances of 1, 2 and 3 changes.
int32_t changeCount(int32_t r, int32_t p1, int32_t p2, int32_t p3) {
    // The bands are stacked from the bottom, and r must be in the same unit as the chances. With
    // p1 = 25, p2 = 50 and p3 = 25, draws 1..25 give three changes, 26..75 two and 76..100 one.
    if (r <= p3) return 3;
    if (r <= p3 + p2) return 2;
    if (r <= p3 + p2 + p1) return 1;
    return 0;
}

}  // namespace

std::pair<int32_t, int32_t> improvementCounts(const Thrac& player) {
    return improvementCounts(player, rng());
}

std::pair<int32_t, int32_t> improvementCounts(const Thrac& player, Random& random) {
    const int32_t t = player.talent;
    const int32_t age = player.age;
    int32_t p1 = 0, p2 = 0, p3 = 0;
    // At talent 1 and at talent 100 these three chances add up to 10,000, so a change is certain.
    // In between, rounding can leave a gap: talent 50 gives 2520 + 5005 + 2474 = 9999, and a draw
    // of 10,000 changes nothing.
    if (age <= 19) {
        p1 = talentLerp(t, 45, 5);
        p2 = talentLerp(t, 55, 45);
        p3 = talentLerp(t, 0, 50);
    } else if (age <= 22) {
        p1 = talentLerp(t, 60, 40);
        p2 = talentLerp(t, 0, 50);
        p3 = talentLerp(t, 0, 10);
    } else if (age <= 27) {
        p1 = talentLerp(t, 10, 50);
        p2 = talentLerp(t, 0, 20);
    } else if (age <= 30) {
        p1 = talentLerp(t, 0, 80);
    } else if (age <= 32 && isGoalkeeper(player)) {
        // Goalkeepers of 31 and 32 keep a flat 40% chance of one gain, whatever their talent.
        p1 = 4000;
    }
    const int32_t r = 1 + random.next(10000);
    const int32_t count = changeCount(r, p1, p2, p3);
    int32_t fsGains = 0;
    int32_t tsGains = 0;
    for (int32_t i = 0; i < count; ++i) {
        const bool toFs = 1 + random.next(100) <= 50;
        int32_t& gains = toFs ? fsGains : tsGains;
        // Gains already drawn count against the room, so a later pass sees the skill as if it had
        // been raised.
        const int32_t room = kMaxSkill - (toFs ? player.fs : player.ts) - gains;
        if (room > 3) {
            ++gains;
        } else {
            const int32_t roll = 1 + random.next(100);
            // Close to the cap a gain has a 33% chance per point of room: 99% with 3 left, 33%
            // with 1 and none with 0. A gain that fails here is lost, not moved to the other
            // skill.
            if (roll <= 33 * room) ++gains;
        }
    }
    fsGains = std::min(fsGains, std::max(0, kMaxSkill - player.fs));
    tsGains = std::min(tsGains, std::max(0, kMaxSkill - player.ts));
    return {fsGains, tsGains};
}

std::pair<int32_t, int32_t> declineCounts(const Thrac& player) {
    return declineCounts(player, rng());
}

std::pair<int32_t, int32_t> declineCounts(const Thrac& player, Random& random) {
    const int32_t age = player.age;
    // Whole percentages, matched by a draw of 1..100, unlike the ten-thousandths used for gains.
    int32_t p1 = 0, p2 = 0, p3 = 0;
    if (isGoalkeeper(player)) {
        if (age >= 36) {
            p1 = 40, p2 = 15, p3 = 5;
        } else if (age >= 33) {
            p1 = 25, p2 = 5;
        }
    } else {
        if (age >= 38) {
            // The sum is 100, so a player of this age who is no goalkeeper loses at least one
            // point.
            p1 = 25, p2 = 50, p3 = 25;
        } else if (age >= 34) {
            p1 = 50, p2 = 25;
        } else if (age >= 31) {
            p1 = 30, p2 = 10;
        } else if (age >= 28) {
            p1 = 50;
        }
    }
    const int32_t r = 1 + random.next(100);
    const int32_t count = changeCount(r, p1, p2, p3);
    // Chance in percent that a drop falls on fs rather than ts, tested separately for each drop.
    const int32_t q = age < 32 ? 55 : age <= 34 ? 65 : 75;
    int32_t fsDrops = 0;
    int32_t tsDrops = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (1 + random.next(100) <= q)
            ++fsDrops;
        else
            ++tsDrops;
    }
    return {fsDrops, tsDrops};
}

void playerDevelopmentPlan(Thrac& player, int32_t rounds) {
    playerDevelopmentPlan(player, rounds, rng());
}

void playerDevelopmentPlan(Thrac& player, int32_t rounds, Random& random) {
    // A talent of 0 means not drawn yet. It has to be settled before improvementCounts, which
    // scales its chances by it.
    if (player.talent == 0) player.talent = int8_t(1 + random.next(100));
    // Entries are numbered 1 to 3, and round 0 marks an unscheduled one. Without this reset,
    // rounds of the previous plan would remain in unused entries and would count as taken in the
    // search below.
    for (int i = 1; i <= 3; ++i) {
        player.plannedGains[i].round = 0;
        player.plannedDrops[i].round = 0;
    }
    const auto [fsGains, tsGains] = improvementCounts(player, random);
    const auto [fsDrops, tsDrops] = declineCounts(player, random);

    std::vector<TPlannedChange*> filled;
    int entry = 1;
    // Changes of fs take the first entries: two fs gains and one ts gain set isFs to true, true,
    // false.
    for (int32_t i = 0; i < fsGains + tsGains && entry <= 3; ++i, ++entry) {
        player.plannedGains[entry].isFs = i < fsGains;
        filled.push_back(&player.plannedGains[entry]);
    }
    entry = 1;
    for (int32_t i = 0; i < fsDrops + tsDrops && entry <= 3; ++i, ++entry) {
        player.plannedDrops[entry].isFs = i < fsDrops;
        filled.push_back(&player.plannedDrops[entry]);
    }

    // One change per round. A round number must fit the record, and a league too short for every
    // change leaves the rest unscheduled rather than drawing forever.
    const int32_t available = std::clamp(rounds, 0, 127);
    int32_t used = 0;
    for (TPlannedChange* change : filled) {
        // Gains stand before drops in the list, so a short league leaves out drops first. With 2
        // rounds and 3 changes, the third keeps round 0.
        if (used >= available) break;
        for (;;) {
            // Redrawn until free, which must succeed because fewer than available rounds are taken
            // at this point. Entries still waiting hold 0, which no draw can equal.
            const int32_t round = 1 + random.next(available);
            const bool taken = std::any_of(filled.begin(), filled.end(),
                                           [&](const TPlannedChange* c) { return c->round == round; });
            if (!taken) {
                change->round = int8_t(round);
                break;
            }
        }
        ++used;
    }
}

double conditionLossByAge(int32_t age) {
    static const double table[] = {
        0.54, 0.47, 0.43, 0.40, 0.38, 0.35, 0.33, 0.32, 0.31, 0.30, 0.31, 0.32, 0.33,  // 16..28
        0.34, 0.35, 0.37, 0.39, 0.41, 0.43, 0.45, 0.47, 0.49, 0.51, 0.54, 0.56,        // 29..40
    };
    if (age <= 15) return 0.70;
    // The table starts at age 16, so age 20 reads entry 4, which is 0.38.
    if (age <= 40) return table[age - 16];
    if (age > 100) return 0;  // the rising scale ends at 100
    return 0.56 + 0.02 * (age - 40);
}

int8_t randomFormForSlot(int32_t slot) {
    return randomFormForSlot(slot, rng());
}

int8_t randomFormForSlot(int32_t slot, Random& random) {
    const int32_t base = slot <= kLastStarterSlot ? 4 : 3;
    // Starters draw a form of 4..16, the others 3..15.
    return int8_t(base + random.next(13));
}

int32_t randomInjuryWeeks(bool longInjury) {
    return randomInjuryWeeks(longInjury, rng());
}

int32_t randomInjuryWeeks(bool longInjury, Random& random) {
    // One draw in 96ths: 1/2, 3/8, 1/16, then 1/16 or (long) 1/32, 1/48, 1/96.
    const int32_t r = random.next(96);
    if (r < 48) return 1;
    // A second draw splits the 3/8 evenly, 1/8 each for 2, 3 and 4 weeks.
    if (r < 84) return 2 + random.next(3);
    if (r < 90) return 5;
    // Without longInjury draws 90..95 all end here. With it 90..92 give 6 weeks, 93 and 94 give 9,
    // and 95 gives 13.
    if (!longInjury || r < 93) return 6;
    if (r < 95) return 9;
    return 13;
}

uint32_t nameHash(std::string_view text) {
    uint32_t h = 0;
    for (const char ch : utf8ToCp1250(text)) {
        h = (h << 2) | (h >> 30);
        // The cast to uint8_t keeps a negative char from setting the upper bits. "AB" gives 65,
        // then 260 xor 66 = 326.
        h ^= uint32_t(uint8_t(ch));
    }
    return h;
}

uint32_t nameHashMod(std::string_view text, uint32_t modulus) {
    if (modulus == 0) raise("Division by zero");
    return nameHash(text) % modulus;
}

bool isAgeHashSeason(const Thrac& player) {
    const World& w = world();
    const std::string key = w.gameId + player.name.str() + player.position.str();
    const int32_t age = player.age;
    if (age < 24) return false;
    // The limit grows with the square of the years past 23: 1 in 100 at age 24, 25 at 28, and from
    // 33 on each hash passes.
    if (int64_t(nameHashMod(key + std::to_string(age), 100)) >= int64_t(age - 23) * (age - 23)) return false;
    // This hash leaves the age out, so for an unchanged player it points to one fixed season index
    // in 0..19.
    return int64_t(nameHashMod(key + player.nation.str(), 20)) == w.seasonIndex;
}

int32_t ageHashRound(const Thrac& player) {
    if (isAgeHashSeason(player)) return 100;
    const World& w = world();
    const int32_t a = int32_t(nameHashMod(w.gameId + player.name.str() + player.nation.str(), 1000));
    const int32_t h = leagueRoundCount(w.currentLeague) / 2;
    // Hashes below 980 spread over the first half of the rounds, the last 20 over the second. With
    // 30 rounds h is 15: 490 gives 7, 980 gives 15 and 999 gives 14 + 15 = 29.
    if (a < 980) return a * h / 980;
    return (a - 980) * h / 20 + h;
}

void contractDemands(const Ttym& team, int32_t slot, int32_t level, FreeTransferTerms& terms,
                     double referenceAverage) {
    if (slot < 0 || slot > kSquadSize) raise("Místo %d v kádru neexistuje.", slot);
    const World& w = world();
    const Thrac& p = team.players[slot];
    // Dividing by 2.0 keeps half points. Skills 41 and 42 against a reference of 40 give 1.5,
    // which fails the strict test above 1.5 and lands in the band of 0.44 and 40 percent.
    const double d = (p.fs + p.ts) / 2.0 - referenceAverage;
    double factor;
    int32_t playingTime;
    if (d > 2)
        factor = 0.50, playingTime = 50;
    else if (d > 1.5)
        factor = 0.47, playingTime = 45;
    else if (d > 1)
        factor = 0.44, playingTime = 40;
    else if (d > 0.5)
        factor = 0.41, playingTime = 35;
    else if (d > 0)
        factor = 0.38, playingTime = 30;
    else if (d >= -0.5)
        factor = 0.35, playingTime = 25;
    else if (d >= -1)
        factor = 0.32, playingTime = 20;
    else if (d >= -1.5)
        factor = 0.29, playingTime = 15;
    else if (d >= -2)
        factor = 0.26, playingTime = 10;
    else
        factor = 0.23, playingTime = 5;

    const int32_t userLevel = w.currentLeague.level;
    const int32_t value = std::max(p.value, playerValue(userLevel, p.fs, p.ts));
    terms.signingBonus = roundEven(value * factor);
    // Based on the stored value alone, not on the larger one used for the bonus; the division
    // drops the remainder, so 999 gives 199.
    terms.clubFee = p.value / 5;
    terms.monthlyWage = roundEven(playerWage(p.fs, p.ts, std::min(level, userLevel)) * 1.1);
    // The remainder 0..2 makes 3 to 5 years. The season index is hashed too, so asking again
    // within a season gives the same length, while another season may differ.
    terms.contractYears =
        3 + int32_t(nameHashMod(p.name.str() + std::to_string(w.seasonIndex) + w.gameId, 3));
    terms.minimumPlayingTime = playingTime;
}

bool playerAcceptsTeam(const Thrac& player, int32_t playerLevel, int32_t clubLevel, double clubAverage) {
    const double x = clubAverage;
    if (x >= 46.4) return true;
    const double mean = (player.fs + player.ts) / 2.0;
    // Each year past 29 adds an eighth of a point, and the margin above the average shrinks as the
    // club gets stronger. Age 33 and average 40 give 0.5 + 40 + 2 + 1 = 43.5, so a mean of 44
    // refuses.
    const double limit = std::max(0, player.age - 29) / 8.0 + x + 2 + (50 - x) / 10;
    if (mean > limit) return false;
    if (clubLevel - playerLevel > 1) return false;
    return true;
}

bool veteranRefusesTransfer(const Thrac& player, const Ttym& team) {
    const std::string& pos = player.position.str();
    int32_t veteranAge;
    if (pos == "U")
        veteranAge = 33;
    else if (pos == "Z")
        veteranAge = 34;
    else if (pos == "O")
        veteranAge = 35;
    else if (pos == "B")
        veteranAge = 36;
    else
        return false;
    if (player.age < veteranAge) return false;
    // Refuses only when more than 3 points below the team: against an average of 45, a mean of 42
    // still agrees and 41.5 does not.
    return (player.fs + player.ts) / 2.0 < teamAverageFloat(team) - 3;
}

}  // namespace kvr
