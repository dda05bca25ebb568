/*
 * Checks how players grow and fade, and the formulas about form, injuries, contracts and transfers
 * that depend on age and skill. Random results are tested in two ways: shares counted over
 * thousands of draws from a fixed seed, and one plan pinned value by value. The counts of gains
 * and drops feed the development plan, which spreads them over the rounds of a season. Other
 * results come from a hash of names and the game id and are therefore repeatable without any
 * generator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/arith.h"
#include "core/error.h"
#include "core/random.h"
#include "formula_fixtures.h"
#include "world/development.h"
#include "world/strength.h"

namespace kvr::test {
namespace {

// Over many seeds: the smallest and largest number of changes, and how often each count occurs.
struct CountStats {
    // The starting values lie outside what can be drawn, so the first draw replaces both.
    int minTotal = 99, maxTotal = -1;
    int histogram[4] = {0, 0, 0, 0};
    int maxFs = 0, maxTs = 0;
};

template <typename F>
CountStats countOver(const Thrac& p, F draw, int runs = 4000) {
    CountStats s;
    Random random(12345);
    for (int i = 0; i < runs; ++i) {
        const auto [fs, ts] = draw(p, random);
        const int total = fs + ts;
        s.minTotal = std::min(s.minTotal, total);
        s.maxTotal = std::max(s.maxTotal, total);
        // The last bin holds three changes or more.
        s.histogram[std::min(total, 3)]++;
        s.maxFs = std::max(s.maxFs, fs);
        s.maxTs = std::max(s.maxTs, ts);
    }
    return s;
}

auto improve = [](const Thrac& p, Random& r) { return improvementCounts(p, r); };
auto decline = [](const Thrac& p, Random& r) { return declineCounts(p, r); };

// The default skills of 30 are far from the limit of 50, so the drawn counts are not cut down by
// lack of room.
Thrac withTalent(const char* pos, int age, int talent, int fs = 30, int ts = 30) {
    Thrac p = makePlayer("A ,B", pos, fs, ts, age);
    p.talent = int8_t(talent);
    return p;
}

// The chances in the notes below are out of 10,000. At 18 with talent 1, 4,500 stands for one
// change and 5,500 for two, so the share of two is 0.55. With talent 100 the three numbers are
// one, two and three changes.
TEST(ImprovementCounts, ChancesByAgeAndTalent) {
    // 18, talent 1: 4,500 + 5,500 = every teenager improves, never three times.
    CountStats s = countOver(withTalent("Z", 18, 1), improve);
    EXPECT_EQ(s.minTotal, 1);
    EXPECT_EQ(s.maxTotal, 2);
    EXPECT_NEAR(s.histogram[2] / 4000.0, 0.55, 0.03);
    // 18, talent 100: 500, 4,500, 5,000.
    s = countOver(withTalent("Z", 18, 100), improve);
    EXPECT_NEAR(s.histogram[3] / 4000.0, 0.50, 0.03);
    EXPECT_NEAR(s.histogram[0] / 4000.0, 0.00, 0.001);
    // 21, talent 1: one improvement at 60 %; talent 100: 40 %, 50 %, 10 %.
    s = countOver(withTalent("Z", 21, 1), improve);
    EXPECT_EQ(s.maxTotal, 1);
    EXPECT_NEAR(s.histogram[1] / 4000.0, 0.60, 0.03);
    s = countOver(withTalent("Z", 21, 100), improve);
    EXPECT_NEAR(s.histogram[3] / 4000.0, 0.10, 0.02);
    EXPECT_NEAR(s.histogram[2] / 4000.0, 0.50, 0.03);
    // A goalkeeper of 31 improves once in 40 %; an outfield player of 31 never.
    s = countOver(withTalent("B", 31, 50), improve);
    EXPECT_EQ(s.maxTotal, 1);
    EXPECT_NEAR(s.histogram[1] / 4000.0, 0.40, 0.03);
    EXPECT_EQ(countOver(withTalent("O", 31, 100), improve).maxTotal, 0);
    EXPECT_EQ(countOver(withTalent("B", 33, 100), improve).maxTotal, 0);
}

TEST(ImprovementCounts, NoSkillBeyondFifty) {
    // FS 49 can gain at most 1; TS 50 has no room, so gains drawn for it never count.
    const CountStats s = countOver(withTalent("U", 18, 100, 49, 50), improve);
    EXPECT_EQ(s.maxFs, 1);
    EXPECT_EQ(s.maxTs, 0);
    // With room of 2 the gain counts only sometimes (1 + random(100) <= 66).
    const CountStats t = countOver(withTalent("U", 18, 100, 48, 48), improve);
    EXPECT_EQ(t.maxFs, 2);
    // An eighteen-year-old of talent 100 with enough room always improves, as the test above
    // shows, so a total of zero can only come from gains that were drawn and then refused.
    EXPECT_GT(t.histogram[0], 0);
}

// Goalkeepers fade later than the others: at 32 one still loses nothing, while a defender of 29
// already loses a point in half of the cases.
TEST(DeclineCounts, ChancesByAgeAndPosition) {
    EXPECT_EQ(countOver(withTalent("Z", 27, 50), decline).maxTotal, 0);
    CountStats s = countOver(withTalent("Z", 38, 50), decline);
    EXPECT_EQ(s.minTotal, 1);  // an outfield veteran of 38 always declines
    EXPECT_NEAR(s.histogram[3] / 4000.0, 0.25, 0.03);
    EXPECT_EQ(countOver(withTalent("B", 32, 50), decline).maxTotal, 0);
    s = countOver(withTalent("B", 36, 50), decline);
    EXPECT_NEAR(s.histogram[1] / 4000.0, 0.40, 0.03);
    s = countOver(withTalent("O", 29, 50), decline);
    EXPECT_EQ(s.maxTotal, 1);
    EXPECT_NEAR(s.histogram[1] / 4000.0, 0.50, 0.03);
    // From 35 on three of four declines hit FS.
    s = countOver(withTalent("U", 40, 50), decline);
    int fs = 0, all = 0;
    Random random(7);
    for (int i = 0; i < 4000; ++i) {
        const auto [f, t] = declineCounts(withTalent("U", 40, 50), random);
        fs += f;
        all += f + t;
    }
    // The share is taken over all lost points together, not per player, so a player who loses
    // three weighs three times as much as one who loses one.
    EXPECT_NEAR(double(fs) / all, 0.75, 0.03);
}

// The expected values depend on the exact order and number of random draws. One more draw anywhere
// in the plan changes them, also for the second player, who goes on with the same generator where
// the first one stopped.
TEST(DevelopmentPlan, SeededPlanIsPinned) {
    // Draw order: talent, improvement count and skills, decline count and skills, then the rounds.
    Random random(2024);
    // Talent 0 means that it has not been drawn yet, so the plan draws it first.
    Thrac young = withTalent("Z", 19, 0);
    young.plannedDrops[1] = {17, true};  // stale
    playerDevelopmentPlan(young, 30, random);
    EXPECT_EQ(young.talent, 52);
    EXPECT_EQ(young.plannedGains[1].round, 9);
    EXPECT_TRUE(young.plannedGains[1].isFs);
    EXPECT_EQ(young.plannedGains[2].round, 23);
    EXPECT_FALSE(young.plannedGains[2].isFs);
    EXPECT_EQ(young.plannedGains[3].round, 0);
    for (int e = 1; e <= 3; ++e) EXPECT_EQ(young.plannedDrops[e].round, 0);

    Thrac old = withTalent("O", 38, 0);
    playerDevelopmentPlan(old, 30, random);
    EXPECT_EQ(old.talent, 10);
    for (int e = 1; e <= 3; ++e) EXPECT_EQ(old.plannedGains[e].round, 0);
    EXPECT_EQ(old.plannedDrops[1].round, 10);
    EXPECT_TRUE(old.plannedDrops[1].isFs);
    EXPECT_EQ(old.plannedDrops[2].round, 0);

    // The game's generator is the default.
    rng().setSeed(2024);
    Thrac again = withTalent("Z", 19, 0);
    playerDevelopmentPlan(again, 30);
    EXPECT_EQ(again.plannedGains[1].round, 9);
    EXPECT_EQ(again.plannedGains[2].round, 23);
}

// The loop runs through ages 17 to 41, talents 1 to 100 and seasons of 6 to 45 rounds, for
// goalkeepers and midfielders. Six rounds are just enough for three gains and three drops, each in
// a round of its own.
TEST(DevelopmentPlan, OneChangePerRound) {
    Random random(99);
    for (int i = 0; i < 2000; ++i) {
        Thrac p = withTalent(i % 2 ? "Z" : "B", 17 + i % 25, 1 + i % 100, 20, 20);
        // These leftovers may lie beyond the last round, so if they were not cleared the range
        // check below would catch them in the shorter seasons.
        p.plannedGains[2].round = 33;  // stale entries are cleared
        p.plannedDrops[3].round = 44;
        const int32_t rounds = 6 + i % 40;
        playerDevelopmentPlan(p, rounds, random);
        ASSERT_GE(p.talent, 1);
        std::set<int> used;
        int filled = 0;
        for (int e = 1; e <= 3; ++e) {
            for (const auto& c : {p.plannedGains[e], p.plannedDrops[e]}) {
                if (c.round == 0) continue;
                ++filled;
                ASSERT_GE(c.round, 1);
                ASSERT_LE(c.round, rounds);
                // The set is shared by gains and drops, so a gain and a drop in one round fail as
                // well.
                ASSERT_TRUE(used.insert(c.round).second) << "round used twice";
            }
        }
        ASSERT_LE(filled, 6);
    }
}

TEST(DevelopmentPlan, GainsFirstThenDropsFsBeforeTs) {
    // Talent 100 at 18 with a league of one round: the plan cannot hold more than one change and
    // must still end (it never draws forever).
    Random random(5);
    Thrac p = withTalent("Z", 18, 100);
    playerDevelopmentPlan(p, 1, random);
    int scheduled = 0;
    for (int e = 1; e <= 3; ++e) scheduled += (p.plannedGains[e].round != 0) + (p.plannedDrops[e].round != 0);
    // At 18 with talent 100 at least one gain is drawn, and it takes the only round. Whatever else
    // was drawn finds no free round and is dropped.
    EXPECT_EQ(scheduled, 1);
    EXPECT_EQ(p.plannedGains[1].round, 1);
    // No rounds at all: nothing scheduled.
    playerDevelopmentPlan(p, 0, random);
    for (int e = 1; e <= 3; ++e) EXPECT_EQ(p.plannedGains[e].round, 0);
    // A drawn talent is never drawn again.
    Thrac q = withTalent("Z", 18, 77);
    playerDevelopmentPlan(q, 30, random);
    EXPECT_EQ(q.talent, 77);
}

// The loss is smallest at 25 and rises to both sides. Up to 15 it is flat at 0.70, and from 40 on
// each year adds 0.02: 0.56 + 60 × 0.02 = 1.76 at 100. Above 100 the result drops to 0.
TEST(ConditionLossByAge, Table) {
    const struct {
        int age;
        double factor;
    } cases[] = {{0, 0.70},  {15, 0.70},  {16, 0.54}, {19, 0.40}, {24, 0.31}, {25, 0.30},
                 {26, 0.31}, {30, 0.35},  {33, 0.41}, {39, 0.54}, {40, 0.56}, {41, 0.58},
                 {45, 0.66}, {100, 1.76}, {101, 0.0}, {127, 0.0}};
    for (const auto& c : cases) EXPECT_NEAR(conditionLossByAge(c.age), c.factor, 1e-9) << c.age;
}

// Slot 11 is the last starter and 12 the first man behind them. Both ranges hold 13 values, and
// the starters' one is moved up by one.
TEST(RandomFormForSlot, StartersHigher) {
    Random random(3);
    std::set<int> starters, others;
    for (int i = 0; i < 2000; ++i) {
        starters.insert(randomFormForSlot(11, random));
        others.insert(randomFormForSlot(12, random));
    }
    EXPECT_EQ(*starters.begin(), 4);
    EXPECT_EQ(*starters.rbegin(), 16);
    EXPECT_EQ(*others.begin(), 3);
    EXPECT_EQ(*others.rbegin(), 15);
}

TEST(RandomInjuryWeeks, ShortAndLongInjuries) {
    Random random(11);
    // Long injuries reach 13 weeks, but this array counts the short ones only, which end at 6.
    int histogram[14] = {};
    for (int i = 0; i < 20000; ++i) {
        const int w = randomInjuryWeeks(false, random);
        ASSERT_GE(w, 1);
        ASSERT_LE(w, 6);
        histogram[w]++;
    }
    EXPECT_NEAR(histogram[1] / 20000.0, 0.5, 0.02);
    // Half of the short injuries take one week and three eighths take two to four. With one
    // sixteenth at six weeks, the remaining sixteenth falls to five.
    EXPECT_NEAR((histogram[2] + histogram[3] + histogram[4]) / 20000.0, 0.375, 0.02);
    EXPECT_NEAR(histogram[6] / 20000.0, 1 / 16.0, 0.01);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) seen.insert(randomInjuryWeeks(true, random));
    // Long injuries can still be short ones by length, but 7, 8, 10, 11 and 12 weeks never come
    // up.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 9, 13}));
}

TEST(NameHash, RotateAndXorOverCodePageBytes) {
    EXPECT_EQ(nameHash(""), 0u);
    // Each step rotates left by two bits and mixes in the next byte: 97 × 4 = 388, with 98 gives
    // 486, then 486 × 4 = 1944, with 99 gives 2043. The remainder by 1000 is the 43 expected
    // below.
    EXPECT_EQ(nameHash("abc"), 2043u);
    EXPECT_EQ(nameHash("č"), 0xE8u);  // the cp1250 code, not the UTF-8 bytes
    EXPECT_EQ(nameHash("ač"), (97u << 2) ^ 0xE8u);
    // Rotation keeps the high bits: 17 characters push the first one round the top.
    const std::string longText(17, 'z');
    uint32_t h = 0;
    for (char c : longText) h = ((h << 2) | (h >> 30)) ^ uint8_t(c);
    EXPECT_EQ(nameHash(longText), h);
    EXPECT_EQ(nameHashMod("abc", 1000), 43u);
    EXPECT_THROW(nameHashMod("abc", 0), Error);
}

// The season test hashes game id, name, position and nation, while the round hashes the same
// without the position. Both must be built in exactly this order, or the chosen season and rounds
// move.
TEST(AgeHash, SeasonAndRound) {
    setUpOneLeagueWorld(1, 1, 1, 16);  // 16 clubs, 2 cycles: 30 rounds, H = 15
    World& w = world();
    w.gameId = "G123";
    Thrac p = makePlayer("Jan ,Novák", "Z", 30, 30, 40);
    const std::string key = w.gameId + p.name.str() + p.position.str();
    // From 33 on only the season test decides.
    w.seasonIndex = int32_t(nameHashMod(key + p.nation.str(), 20));
    EXPECT_TRUE(isAgeHashSeason(p));
    // For a man of 40 the answer is 100, beyond the 30 rounds of this league.
    EXPECT_EQ(ageHashRound(p), 100);
    w.seasonIndex += 1;
    EXPECT_FALSE(isAgeHashSeason(p));
    p.age = 23;
    // The season goes back to the matching one, so that his age alone is what makes the next check
    // fail.
    w.seasonIndex -= 1;
    EXPECT_FALSE(isAgeHashSeason(p));  // too young whatever the hash

    // Find a game id and a name whose hash gives the wanted a (random letters reach every residue).
    auto roundFor = [&](uint32_t wanted) {
        Random random(1);
        auto letters = [&](int n) {
            std::string text;
            for (int i = 0; i < n; ++i) text += char('a' + random.next(26));
            return text;
        };
        // One try in a thousand hits the wanted remainder, so 200,000 tries are ample. If none
        // did, -1 would match none of the expected rounds.
        for (int i = 0; i < 200000; ++i) {
            w.gameId = letters(6);
            Thrac q = makePlayer(letters(5) + " ," + letters(7), "Z", 30, 30, 20);
            if (nameHashMod(w.gameId + q.name.str() + q.nation.str(), 1000) == wanted) return ageHashRound(q);
        }
        return -1;
    };
    // Remainders below 980 are spread over the first half of the season, rounds 0 to 14, and the
    // last twenty over the second half: 999 - 980 = 19, 19 × 15 / 20 = 14, plus 15 gives 29.
    EXPECT_EQ(roundFor(979), 14);  // 979 × 15 div 980
    EXPECT_EQ(roundFor(999), 29);  // 19 × 15 div 20 + 15
    EXPECT_EQ(roundFor(0), 0);
}

// The player is worth 40, and the higher x is against that, the less he asks for. Each band takes
// 5 off the playing time and 0.03 off the bonus factor. The table sits on the borders: 37.9 still
// gives 50 and 38.0 already 45, while 40.5 still gives 25 and 40.6 gives 20.
TEST(ContractDemands, BandsOfTheSkillDifference) {
    setUpOneLeagueWorld(1);
    World& w = world();
    w.gameId = "G1";
    w.seasonIndex = 2;
    const struct {
        double x;
        int32_t playingTime;
        double factor;
    } cases[] = {{37.9, 50, 0.50}, {38.0, 45, 0.47}, {38.6, 40, 0.44}, {39.0, 35, 0.41},
                 {39.5, 30, 0.38}, {40.0, 25, 0.35}, {40.5, 25, 0.35}, {40.6, 20, 0.32},
                 {41.0, 20, 0.32}, {41.5, 15, 0.29}, {42.0, 10, 0.26}, {42.01, 5, 0.23}};
    Ttym team = makeSquad("BOOOOZZZZUU", 30);
    team.players[3] = makePlayer("Petr ,Dvořák", "O", 40, 40, 27);
    team.players[3].value = 9000000;  // above the level-1 value of 40/40 (5,400,000)
    for (const auto& c : cases) {
        FreeTransferTerms terms;
        contractDemands(team, 3, 2, terms, c.x);
        EXPECT_EQ(terms.minimumPlayingTime, c.playingTime) << c.x;
        EXPECT_EQ(terms.signingBonus, roundEven(9000000 * c.factor)) << c.x;
        // One fifth of the player's own value of 9,000,000.
        EXPECT_EQ(terms.clubFee, 1800000);
        EXPECT_EQ(terms.monthlyWage, roundEven(playerWage(40, 40, 1) * 1.1));  // min(2, 1) = 1
        // The length comes from a hash, so asking again gives the same answer. The remainder by 3
        // keeps it between 3 and 5 years.
        EXPECT_EQ(terms.contractYears, 3 + int32_t(nameHashMod(std::string("Petr ,Dvořák") + "2" + "G1", 3)));
    }
    // The league value counts when it is the higher one; a weaker given level lowers the wage.
    team.players[3].value = 100;
    setUpOneLeagueWorld(3);
    FreeTransferTerms terms;
    contractDemands(team, 3, 2, terms, 40.0);
    EXPECT_EQ(terms.signingBonus, roundEven(366000 * 0.35));
    // The club fee stays a fifth of his own value, 100 / 5 = 20, although the bonus above is now
    // taken from the higher league value of 366,000.
    EXPECT_EQ(terms.clubFee, 20);
    EXPECT_EQ(terms.monthlyWage, roundEven(playerWage(40, 40, 2) * 1.1));
    EXPECT_GE(terms.contractYears, 3);
    EXPECT_LE(terms.contractYears, 5);
}

// The numbers are the player's league level, the club's level and the club's strength. His average
// skill may exceed the strength by 3, plus a small allowance for age, which is 0.125 at 30 and 0
// at 20.
TEST(PlayerAcceptsTeam, StrongPlayersRefuseWeakClubs) {
    Thrac p = makePlayer("A ,B", "Z", 46, 46, 30);
    EXPECT_TRUE(playerAcceptsTeam(p, 1, 3, 46.4));   // a strong enough club is always accepted
    EXPECT_FALSE(playerAcceptsTeam(p, 1, 1, 40.0));  // 46 > 0.125 + 40 + 2 + 1
    p.fs = p.ts = 43;
    EXPECT_TRUE(playerAcceptsTeam(p, 1, 1, 40.0));  // 43 <= 43.125
    EXPECT_TRUE(playerAcceptsTeam(p, 1, 2, 40.0));
    // The same strength was enough at levels 1 and 2, so here the gap in levels alone decides.
    EXPECT_FALSE(playerAcceptsTeam(p, 1, 3, 40.0));  // two levels below his league
    p.age = 20;
    // The average is exactly 43, which is still accepted. One more point of TS makes it 43.5 and
    // he refuses.
    p.fs = 44, p.ts = 42;  // 43 > 0 + 40 + 2 + 1
    EXPECT_TRUE(playerAcceptsTeam(p, 1, 1, 40.0));
    p.fs = 44, p.ts = 43;
    EXPECT_FALSE(playerAcceptsTeam(p, 1, 1, 40.0));
}

// Two conditions must meet: an average skill 4 or more below the team's 34, and an age that
// depends on position, 33 for U, 34 for Z, 35 for O and 36 for B. That is why a mean of 20 one
// year too early does not make him refuse, and 31 at the right age does not either.
TEST(VeteranRefusesTransfer, ByPositionAndAge) {
    const Ttym team = makeSquad("BOOOOZZZZUU", 34);  // average 34
    const struct {
        const char* pos;
        int age, mean;
        bool refuses;
    } cases[] = {{"U", 33, 30, true},  {"U", 33, 31, false}, {"U", 32, 20, false},
                 {"Z", 33, 20, false}, {"Z", 34, 30, true},  {"O", 34, 20, false},
                 {"O", 35, 30, true},  {"B", 35, 20, false}, {"B", 36, 30, true}};
    for (const auto& c : cases)
        EXPECT_EQ(veteranRefusesTransfer(makePlayer("A ,B", c.pos, c.mean, c.mean, c.age), team), c.refuses)
            << c.pos << c.age;
}

}  // namespace
}  // namespace kvr::test
