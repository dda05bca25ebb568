/*
 * Checks how one match day is filled, priced and set up: the crowd and ticket price from
 * dayAttendance, the tie, venue and home-advantage values setTieInformation writes into an engine,
 * and the gate money playMatch books. The fixture sets club 1 against club 2 with a cup for each
 * competition; a test picks the day and the capacity, then passes the cup that belongs to the
 * day's code. Crowds depend on the shared generator behind rng(), so tests that compare crowds
 * seed it right before each call.
 */
#include <gtest/gtest.h>

#include "core/error.h"
#include "core/random.h"
#include "match/match_screen_port.h"
#include "season/day_fixtures.h"
#include "season/one_match.h"
#include "world/scripted_ui_port.h"

namespace kvr::test {
namespace {

// Club 1 at home to club 2 on day 0, whose code and stage the test sets; the day's competitions:
// the national cup, a club competition and a final tournament of four stages each (the last the
// final), the pre-season tournament hosted by club 1.
struct OneMatch {
    World& w = buildSeasonWorld({"l", "l", "k"});
    OneMatch() {
        const TIntegerArray ids = {club(w, 1).id, club(w, 2).id};
        auto fourStages = [&](const std::string& id) {
            auto cup = makeCup(id, 2, 0, {}, ids);
            // Added stages are copies of stage 0, taken before the next line gives stage 0 its
            // groups; in the other order they would become group stages as well.
            cup->info.stages.resize(4, cup->info.stages[0]);
            cup->info.stages[0].groups = 2;  // a group stage first
            cup->data.stages.resize(4);
            cup->info.organiser = "uefa";
            return cup;
        };
        w.nationalCup = fourStages("n");
        w.preseasonCup = fourStages("p");
        w.preseasonCup->info.hostCountry = club(w, 1).key;
        w.euroCup = fourStages("euro");
        w.euroCup->info.national = true;
        w.clubCups.push_back(fourStages("chl"));
        w.matchTeams[1] = club(w, 1);
        w.matchTeams[2] = club(w, 2);
        w.currentMatch.teams[1].teamId = club(w, 1).id;
        w.currentMatch.teams[2].teamId = club(w, 2).id;
    }
    // Rewrites calendar entry 0, so a later call replaces the earlier day. Stage and round count
    // from 0: stage 3 is the final, round 1 a second leg.
    void day(const char* code, int stage, int round = 0) {
        TCalendarDay& d = w.calendar[0];
        d.code = code;
        d.stageIndex = int8_t(stage);
        d.roundIndex = int8_t(round);
        d.cupIndex = std::string(code) == "chl" ? 0 : -1;
    }
    // Has to be asked with the code given to day(). "l" and "r" have no branch of their own and
    // end at the league cup.
    TCup& cupOf(const std::string& code) {
        if (code == "n") return *w.nationalCup;
        if (code == "p") return *w.preseasonCup;
        if (code == "euro") return *w.euroCup;
        if (code == "chl") return *w.clubCups[0];
        return *w.leagueCup;
    }
    // The home team and the match each hold the ground's size; both are set so that they agree.
    void capacity(int32_t c) {
        w.matchTeams[1].capacity = c;
        w.currentMatch.capacity = c;
    }
};

// Runs 10 days, 5 capacities and 400 seeds, 20,000 calls in all. At capacity 10 the two bounds
// meet, so the crowd must be exactly 10.
TEST(OneMatch, EveryCrowdLiesBetweenTenAndTheCapacity) {
    OneMatch f;
    const std::pair<const char*, int> days[] = {{"l", 0}, {"r", 0}, {"euro", 0}, {"euro", 2}, {"p", 0},
                                                {"p", 1}, {"n", 0}, {"n", 3},    {"chl", 1},  {"chl", 3}};
    for (const auto& [code, stage] : days)
        for (const int32_t c : {10, 57, 999, 20000, 90000})
            for (uint32_t seed = 1; seed <= 400; ++seed) {
                f.day(code, stage);
                f.capacity(c);
                rng().setSeed(seed);
                int32_t price = -1;
                const int32_t att = dayAttendance(f.w, f.cupOf(code), &price);
                ASSERT_GE(att, 10) << code << stage << " " << c;
                ASSERT_LE(att, c) << code << stage << " " << c;
            }
}

// Both calls start from the same seed, so the derby entry is the only difference between them. A
// single seed may give equal crowds, but over 500 seeds the derby total must be more than 20
// percent higher.
TEST(OneMatch, ADerbyDrawsMoreForTheSameDraws) {
    OneMatch f;
    f.day("l", 0);
    f.capacity(60000);
    int64_t plain = 0, derby = 0;
    for (uint32_t seed = 1; seed <= 500; ++seed) {
        int32_t price = 0;
        // The entry pushed in the previous round is still there and would make this match a derby
        // too.
        f.w.countries[0].derbies.clear();
        rng().setSeed(seed);
        const int32_t a = dayAttendance(f.w, *f.w.leagueCup, &price);
        f.w.countries[0].derbies.push_back("*alfa*beta*");
        rng().setSeed(seed);
        const int32_t b = dayAttendance(f.w, *f.w.leagueCup, &price);
        ASSERT_GE(b, a);
        plain += a;
        derby += b;
    }
    EXPECT_GT(double(derby) / double(plain), 1.2);
}

TEST(OneMatch, GatePricesByDay) {
    OneMatch f;
    struct Case {
        const char* code;
        int stage;
        int32_t price;
    };
    const Case cases[] = {{"l", 0, 300}, {"n", 0, 200}, {"n", 3, 0},    {"chl", 0, 500},
                          {"chl", 3, 0}, {"r", 0, 0},   {"euro", 0, 0}, {"p", 0, 0}};
    for (const Case& c : cases) {
        f.day(c.code, c.stage);
        f.capacity(20000);
        // Starts at -1 so that an expected 0 proves the price was written and not just left alone.
        int32_t price = -1;
        const int32_t att = dayAttendance(f.w, f.cupOf(c.code), &price);
        EXPECT_EQ(price, c.price) << c.code << c.stage;
        if (std::string(c.code) == "chl" && c.stage == 3) {
            EXPECT_EQ(att, 20000);  // a sold-out final
        }
    }
}

// At a price of 65535 the product of crowd and price passes INT32_MAX (2,147,483,647) from 32,769
// spectators on: 32,769 * 65535 = 2,147,516,415. The full gate must still reach both the account
// and the ticket line.
TEST(OneMatch, GateMoneyPassingThirtyTwoBitsIsBookedWithItsLine) {
    OneMatch f;
    f.day("l", 0);
    f.capacity(100000);
    f.w.matchTeams[1].ticketPrices[0] = 65535;
    const int64_t money = f.w.matchTeams[1].money;
    const int64_t tickets = f.w.matchTeams[1].finance[financeTickets];
    rng().setSeed(99);
    playMatch(f.w, *f.w.leagueCup);
    // Multiplied first and divided last, dropping any fraction: 40,000 spectators would bring
    // 40,000 * 65535 / 100 = 26,214,000.
    const int64_t gate = int64_t(f.w.currentMatch.attendance) * 65535 / 100;
    // Guards the test itself: with a smaller crowd the checks below could hold without ever
    // passing 32 bits.
    EXPECT_GT(int64_t(f.w.currentMatch.attendance) * 65535, int64_t(INT32_MAX));
    EXPECT_EQ(f.w.matchTeams[1].money - money, gate);
    EXPECT_EQ(f.w.matchTeams[1].finance[financeTickets] - tickets, gate);
    EXPECT_GT(f.w.currentMatch.sides[1].lineup[1].grade, 0);  // the post-match update ran
}

// A match the user watches shows its gate money while it is played, on the account and on the
// ticket line alike.
TEST(OneMatch, AWatchedMatchShowsItsGateOnTheAccountAndItsLine) {
    struct Watching : MatchScreenPort {
        World& w;
        int64_t money = 0, tickets = 0;
        explicit Watching(World& world) : w(world) {}
        // Notes the balances before the match runs, which shows that the gate is booked ahead of
        // play and not after it.
        void playLiveMatch(MatchEngine& engine, const TCup*, int32_t, const Tzps&) override {
            money = club(w, 1).money;
            tickets = club(w, 1).finance[financeTickets];
            playLiveMatchHeadless(engine);
        }
    };
    OneMatch f;
    ScopedScriptedPort port;
    Watching watching(f.w);
    installMatchScreenPort(&watching);
    f.day("l", 0);
    f.capacity(20000);
    f.w.userTeamSlot = 1;
    const int64_t money = club(f.w, 1).money, tickets = club(f.w, 1).finance[financeTickets];
    rng().setSeed(7);
    playMatch(f.w, *f.w.leagueCup);
    // The port is a local object registered by address, so it is taken out before the test
    // returns.
    installMatchScreenPort(nullptr);
    const int64_t gate = int64_t(f.w.currentMatch.attendance) * 300 / 100;
    EXPECT_GT(gate, 0);
    EXPECT_EQ(watching.money - money, gate);
    EXPECT_EQ(watching.tickets - tickets, gate);
}

// Venue code and home advantage are separate: national cup stage 0 has venue "n" and keeps the
// advantage, while its final has the same venue without it.
TEST(OneMatch, TieInformationByDay) {
    OneMatch f;
    struct Case {
        const char* code;
        int stage;
        const char* tie;
        const char* venue;
        bool home;
    };
    const Case cases[] = {{"p", 0, "", "n", false},  {"p", 1, "r", "n", false},  {"n", 0, "r", "n", true},
                          {"n", 3, "r", "n", false}, {"euro", 0, "", "", false}, {"euro", 1, "r", "n", false},
                          {"r", 0, "", "", true},    {"l", 0, "", "", true},     {"chl", 1, "", "", true}};
    for (const Case& c : cases) {
        f.day(c.code, c.stage);
        MatchEngine engine(rng(), f.w.matchTeams, f.w.currentMatch);
        setTieInformation(f.w, f.cupOf(c.code), engine);
        EXPECT_EQ(engine.tieCode.str(), c.tie) << c.code << c.stage;
        EXPECT_EQ(engine.venueCode.str(), c.venue) << c.code << c.stage;
        EXPECT_EQ(engine.homeAdvantage, c.home) << c.code << c.stage;
    }
    // In the table this same day expects "", "" and true; with a single round the match must
    // settle the tie, and all three values change.
    f.w.clubCups[0]->info.stages[1].rounds = 1;  // a one-match tie
    f.day("chl", 1);
    MatchEngine engine(rng(), f.w.matchTeams, f.w.currentMatch);
    setTieInformation(f.w, *f.w.clubCups[0], engine);
    EXPECT_EQ(engine.tieCode.str(), "r");
    EXPECT_EQ(engine.venueCode.str(), "n");
    EXPECT_FALSE(engine.homeAdvantage);
}

// The tie code is the first leg's goal difference seen from today's away team, which was at home
// then: 2:0 gives "2", 1:3 gives "-2". First-leg goals follow the team, so after 2:0 today's home
// side has 0 and the away side 2.
TEST(OneMatch, ASecondLegCarriesTheFirstLegsDifference) {
    OneMatch f;
    TCup& cup = *f.w.clubCups[0];
    cup.data.stages[1].rounds.resize(2);
    Tzps first;
    first.teams[1].teamId = club(f.w, 2).id;  // this match's away team was at home
    first.teams[2].teamId = club(f.w, 1).id;
    for (const auto& [home, away, code] : {std::tuple{2, 0, "2"}, std::tuple{1, 3, "-2"}}) {
        first.teams[1].goals = int8_t(home);
        first.teams[2].goals = int8_t(away);
        cup.data.stages[1].rounds[0] = {first};
        f.day("chl", 1, 1);
        // The previous round left this true, which would let the check below pass on an old value.
        f.w.currentMatch.secondLeg = false;
        MatchEngine engine(rng(), f.w.matchTeams, f.w.currentMatch);
        setTieInformation(f.w, cup, engine);
        EXPECT_EQ(engine.tieCode.str(), code);
        EXPECT_EQ(engine.venueCode.str(), "n");
        EXPECT_TRUE(engine.homeAdvantage);
        EXPECT_TRUE(f.w.currentMatch.secondLeg);
        EXPECT_EQ(f.w.currentMatch.teams[1].firstLegGoals, away);
        EXPECT_EQ(f.w.currentMatch.teams[2].firstLegGoals, home);
    }
    // The calendar still says round 1 from the loop, so a second leg whose first leg is missing
    // must raise Error.
    cup.data.stages[1].rounds[0].clear();
    MatchEngine engine(rng(), f.w.matchTeams, f.w.currentMatch);
    EXPECT_THROW(setTieInformation(f.w, cup, engine), Error);
}

}  // namespace
}  // namespace kvr::test
