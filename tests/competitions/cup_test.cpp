/*
 * Drives a competition object from its creation through draw, rounds, payments, messages and
 * captions to its saved form and back. The tests build a small definition, turn it into a TCup
 * over the global world, fill the stage state by hand and read the outcome through the query
 * methods. Many expectations hang on two stored facts: how many teams a stage holds against its
 * planned count, and which matches have been played. Because the world is shared, the fixture
 * prepares it before a test and resets it afterwards, and the setup must come before a competition
 * is created from it.
 */
#include "competitions/cup.h"

#include <gtest/gtest.h>

#include "competition_fixtures.h"
#include "competitions/fixtures.h"
#include "core/error.h"
#include "world/io/team_stream.h"

namespace kvr {
namespace {

using testing::play;
using testing::quota;
using testing::setUpNationalTeamWorld;
using testing::stage;

// Two groups of four (three rounds) and a knock-out stage of the best two of each group.
TCupInfo groupCup() {
    TCupInfo c;
    c.id = "euro";
    c.name = "Turnaj";
    c.organiser = "uefa";
    c.national = true;
    // After the id and the caption come the number of rounds and the number of groups, and 0
    // groups make a knock-out stage. The semi-final is fed by two quotas, two teams from first
    // places and two from second places, so it needs four teams in all.
    c.stages = {stage("skupiny", "Skupiny", 3, 2, {quota("repre", "x", 8)}),
                stage("2finale", "Semifinále", 1, 0,
                      {quota("euro", "skupiny", 2, 1), quota("euro", "skupiny", 2, 2)}),
                stage("finale", "Finále", 1, 0, {quota("euro", "2finale", 2)})};
    return c;
}

// Enters teams 1..8 into the groups and draws their schedules.
void drawGroups(TCup& cup) {
    TStageData& s = cup.data.stages[0];
    for (int id = 1; id <= 8; ++id) s.teams.push_back({id, 0, 0, 0});
    // The three round lists must exist before the loop below appends to them by index.
    s.rounds.assign(3, {});
    for (int g = 0; g < 2; ++g) {
        TGrp group;
        group.letter = std::string(1, char('A' + g));
        TIntegerArray ids;
        for (int k = 1; k <= 4; ++k) {
            // Group A (g = 0) gets teams 1 to 4 and group B (g = 1) teams 5 to 8. Other tests rely
            // on this split, for example when team 6 expects 5, 7 and 8 as opponents.
            group.rows.push_back({4 * g + k, 0, 0, 0, 0, 0, 0});
            ids.push_back(4 * g + k);
        }
        TRounds schedule;
        generateFixtures(ids, 1, 3, schedule);
        // Both groups share the stage's round lists: group A's matches come first in each round
        // and group B's are appended behind them. So the first match of a round belongs to group
        // A.
        for (size_t r = 0; r < 3; ++r)
            s.rounds[r].insert(s.rounds[r].end(), schedule[r].begin(), schedule[r].end());
        s.groups.push_back(group);
    }
    s.drawn = true;
}

// Gives each test a freshly prepared world with national teams and clears it again, so that clubs,
// leagues or money changed by one test cannot leak into the next.
class Cup : public ::testing::Test {
  protected:
    void SetUp() override { setUpNationalTeamWorld(10); }
    void TearDown() override { resetWorld(); }
};

// Checks the state right after creation, the linking of other competitions and the accessors.
// Stage and round queries must give a usable answer even though nobody has entered yet.
TEST_F(Cup, NewCompetitionStartsEmptyWithoutLinksOrCallbacks) {
    TCupInfo def = groupCup();
    def.hostVenues = {99};
    const auto cup = TCup::Create(world(), def);
    EXPECT_EQ(cup->data.stages.size(), 3u);
    EXPECT_TRUE(cup->info.hostVenues.empty());  // no known host country
    // No stage has its teams, so the last full stage is -1, while the current stage is still 0.
    // With no match drawn the current round is 2, the last index of a three-round stage, and there
    // is no list of matches to hand out.
    EXPECT_EQ(cup->lastFullStage(), -1);
    EXPECT_EQ(cup->currentStage(), 0);
    EXPECT_EQ(cup->currentRound(), 2);
    EXPECT_EQ(cup->currentRoundMatches(), nullptr);
    EXPECT_FALSE(cup->messagesOn || cup->paymentsOn || cup->hasPartner || cup->userTakesPart);

    // A stage of no teams counts as full while empty.
    def.stages[0].teamCount = 0;
    // The second and third stages still lack their teams, so the answer stops at index 0.
    EXPECT_EQ(TCup::Create(world(), def)->lastFullStage(), 0);

    // Links are kept as plain pointers, so the comparison below is by address and not by content.
    TCup other;
    cup->addLinkedCup(&other);
    cup->setPartnerCup(&other);
    EXPECT_EQ(cup->linkedCups, (std::vector<TCup*>{&other}));
    EXPECT_TRUE(cup->hasPartner);
    // Changes through the accessors reach the competition.
    cup->getData().winner = 5;
    cup->getInfo().year = 2028;
    EXPECT_EQ(cup->data.winner, 5);
    EXPECT_EQ(cup->info.year, 2028);
}

// Follows the current round as results come in. The round index moves on once the whole round is
// played, whereas the list of matches is withdrawn as soon as one of them has been.
TEST_F(Cup, RoundsAdvanceAsTheirMatchesArePlayed) {
    auto cup = TCup::Create(world(), groupCup());
    drawGroups(*cup);
    EXPECT_EQ(cup->lastFullStage(), 0);
    EXPECT_EQ(cup->currentRound(), 0);
    TMatchArray* round = cup->currentRoundMatches();
    // An assertion that stops the test, because the pointer is dereferenced right after it.
    // Comparing addresses proves that results written through it land in the competition itself
    // and not in a copy.
    ASSERT_EQ(round, &cup->data.stages[0].rounds[0]);  // the competition's own list

    play((*round)[0], 1, 0);
    EXPECT_EQ(cup->currentRound(), 0);  // later matches of the round are still to come
    EXPECT_EQ(cup->currentRoundMatches(), nullptr);
    // The first match is played a second time here, which replaces its 1:0. With the whole round
    // done the index goes from 0 to 1 and the untouched second round is offered.
    for (Tzps& m : *round) play(m, 2, 2);
    EXPECT_EQ(cup->currentRound(), 1);
    EXPECT_EQ(cup->currentRoundMatches(), &cup->data.stages[0].rounds[1]);

    // Every stage completed: the last stays current and nothing is left to play.
    for (TStageData& s : cup->data.stages) s.completed = true;
    // The index stays at 2, the last of three stages, and does not run on to 3, so it can still be
    // used to index the stages.
    EXPECT_EQ(cup->currentStage(), 2);
    EXPECT_EQ(cup->currentRoundMatches(), nullptr);
}

// Checks how an amount is booked on a club: to its money, to one of two finance lines or to its
// cup share, depending on the sign and on the flag for immediate payment.
TEST_F(Cup, PaymentsReachOnlyClubsOfTheUserLeague) {
    World& w = world();
    w.currentLeague.clubCount = 3;
    // Slots count from 1, so the clubs are 101, 102 and 103, and 104 is a team outside the league.
    // The checks watch slot 2, club 102.
    for (int slot = 1; slot <= 3; ++slot) w.leagueTeams[size_t(slot)].id = 100 + slot;
    // The balance starts above the 32-bit range, so arithmetic narrowed to 32 bits would show up
    // in the differences.
    w.leagueTeams[2].money = int64_t(1) << 40;
    // The first three fields are the call's arguments, the other four the expected changes. A gain
    // of 500 goes to money and prize money when paid now, otherwise to the cup share alone. A loss
    // of 300 is taken from the money at once whatever the flag says, and it is booked under season
    // costs.
    struct Case {
        int32_t team, amount;
        bool now;
        int64_t money, prize, costs, share;
    } cases[] = {
        {102, 500, true, 500, 500, 0, 0},    {102, 500, false, 0, 0, 0, 500},
        {102, -300, true, -300, 0, -300, 0}, {102, -300, false, -300, 0, -300, 0},
        {102, 0, true, 0, 0, 0, 0},          {104, 500, true, 0, 0, 0, 0},
        {104, -500, true, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The rows run on the same world and their effects add up, so a copy taken before the call
        // lets each row be judged by its difference alone.
        const Ttym before = w.leagueTeams[2];
        payCupMoney(w, "chl", c.team, c.amount, c.now);
        const Ttym& t = w.leagueTeams[2];
        EXPECT_EQ(t.money - before.money, c.money) << c.team << " " << c.amount;
        EXPECT_EQ(t.finance[financePrizeMoney] - before.finance[financePrizeMoney], c.prize);
        EXPECT_EQ(t.finance[financeSeasonCosts] - before.finance[financeSeasonCosts], c.costs);
        EXPECT_EQ(t.cupShare - before.cupShare, c.share);
    }
    // Through the installed callback, exactly in 64 bits.
    TCup cup;
    cup.setMoneyCallback(cupMoneyCallback(w));
    cup.moneyCallback("chl", 102, INT32_MAX, true);
    // The total repeats the rows that moved money, +500, -300 and -300, and adds the callback's
    // payment. The sum starts with a 64-bit operand, so adding INT32_MAX does not overflow.
    EXPECT_EQ(w.leagueTeams[2].money, (int64_t(1) << 40) + 500 - 300 - 300 + INT32_MAX);
}

// Checks who is named in the message to the user and when it is sent. The user's team is number 6,
// which drawGroups places in group B.
TEST_F(Cup, GroupOpponentsAreAnnounced) {
    World& w = world();
    w.userTeamSlot = 25;
    w.leagueTeams[25].id = 6;
    auto cup = TCup::Create(w, groupCup());
    std::vector<std::string> sent;
    cup->announceGroupOpponents(w, [&](const std::string& t) { sent.push_back(t); });
    // The call switches messages on even when there is nothing to announce yet.
    EXPECT_TRUE(cup->messagesOn);
    EXPECT_TRUE(sent.empty());  // not drawn yet
    drawGroups(*cup);
    // The group row, the team entry and the planned count are reduced together, so the stage still
    // counts as full with seven teams. Group B is then 5, 6 and 7, and the user's opponents are 5
    // and 7.
    cup->data.stages[0].groups[1].rows.pop_back();  // a group of three
    cup->data.stages[0].teams.pop_back();
    cup->info.stages[0].teamCount = 7;
    cup->announceGroupOpponents(w, [&](const std::string& t) { sent.push_back(t); });
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "Vašimi soupeři ve skupinové fázi soutěže Turnaj budou Zeme AAE a Zeme AAG"}));
    cup->data.stages[0].groups[1].rows.push_back({8, 0, 0, 0, 0, 0, 0});
    cup->data.stages[0].teams.push_back({8, 0, 0, 0});
    cup->info.stages[0].teamCount = 8;
    sent.clear();
    cup->announceGroupOpponents(w, [&](const std::string& t) { sent.push_back(t); });
    // With three opponents the names are separated by a comma and the last is joined by "a"; with
    // two, as above, "a" stands alone.
    EXPECT_EQ(sent,
              (std::vector<std::string>{
                  "Vašimi soupeři ve skupinové fázi soutěže Turnaj budou Zeme AAE, Zeme AAG a Zeme AAH"}));
    // Changing nothing but the id silences the announcement, although the groups are still drawn.
    cup->info.id = "l";
    sent.clear();
    cup->announceGroupOpponents(w, [&](const std::string& t) { sent.push_back(t); });
    EXPECT_TRUE(sent.empty());
}

// Checks the choice of venues for a country with few clubs and for one with more than the list
// takes. Candidates are the clubs of the country's leagues together with its other clubs, ordered
// by falling capacity.
TEST_F(Cup, HostVenuesAreTheLargestStadiumsOfTheHostCountry) {
    World& w = world();
    for (int clubs : {5, 12}) {
        SCOPED_TRACE(clubs);
        w.leagues.assign(2, Tliga{});
        w.teamStore.clear();
        // The store is emptied directly, so its removal counter is raised by hand.
        ++w.teamStoreRemovals;
        Tliga& league = w.leagues[1];
        league.clubCount = clubs;
        // Clubs are stored from index 1, which takes one element more than there are clubs.
        league.clubs.resize(size_t(clubs) + 1);
        Tcountry& host = w.countries[0];
        host.leagues = {1};
        host.otherClubKeys = {"jiny1", "jiny2"};
        auto store = [&](const std::string& key, int32_t id, int32_t capacity) {
            auto t = std::make_unique<TTymObject>();
            t->editTeam().key = key;
            t->editTeam().id = id;
            t->editTeam().capacity = capacity;
            w.teamStore[key] = std::move(t);
        };
        for (int r = 1; r <= clubs; ++r) {
            league.clubs[size_t(r)].key = "k" + std::to_string(r);
            league.clubs[size_t(r)].teamId = 200 + r;
            // The formula gives distinct capacities in mixed order, so the result cannot come out
            // sorted by accident. For r = 5, 35 % 13 is 9, which makes 10,000 seats.
            store("k" + std::to_string(r), 200 + r, 1000 * ((r * 7) % 13 + 1));
        }
        store("jiny1", 301, 5500);
        store("jiny2", 302, 20000);
        TCupInfo def = groupCup();
        def.hostCountry = "AAA";
        const auto cup = TCup::Create(w, def);
        // Capacities: k1..k12 hold 8, 2, 9, 3, 10, 4, 11, 5, 12, 6, 13, 7 thousand; jiny1 5,500, jiny2
        // 20,000.
        const TIntegerArray expected = clubs == 5 ? TIntegerArray{302, 205, 203, 201, 301, 204, 202}
                                                  : TIntegerArray{302, 211, 209, 207, 205, 203, 201, 212};
        // Five league clubs and two others make seven candidates, and all seven are listed. With
        // twelve there are fourteen, and the list stops at eight: club 212 with 7,000 seats is the
        // last in, club 210 with 6,000 is left out.
        EXPECT_EQ(cup->info.hostVenues, expected);
    }
}

// Checks how a stage and a round become a caption, and how a round number counted through the
// whole competition from 0 is turned back into a stage and a round.
TEST_F(Cup, RoundCaptionsAndCalendarDays) {
    TCupInfo def;
    def.id = "n";
    def.name = "Pohar";
    def.stages = {stage("kolo1", "1. kolo", 1, 0, {quota("zeme", "top", 8)}),
                  stage("x", "Pohar", 2, 0, {quota("n", "kolo1", 4)}),
                  stage("skup", "Skupiny", 6, 1, {quota("n", "x", 2)}),
                  stage("finale", "Finále", 1, 0, {quota("n", "skup", 2)})};
    const auto cup = TCup::Create(world(), def);
    EXPECT_EQ(cup->roundCaption(0, 0), "Pohar - 1. kolo");
    // The stage is named like the competition, so the name is not repeated. The second leg still
    // needs its own label.
    EXPECT_EQ(cup->roundCaption(1, 0), "Pohar");
    EXPECT_EQ(cup->roundCaption(1, 1), "Pohar - Odvety");
    EXPECT_EQ(cup->roundCaption(2, 2), "Pohar - Skupiny 3. kolo");
    EXPECT_EQ(cup->roundCaption(3, 0), "Pohar - Finále");
    EXPECT_EQ(cup->roundCaption(7, 0), "Pohar");  // no such stage
    EXPECT_EQ(cup->totalRounds(), 10);
    EXPECT_TRUE(cup->isLastStage(3));
    EXPECT_FALSE(cup->isLastStage(2));
    EXPECT_FALSE(cup->isSuperCup());

    TCalendarDay day;
    // Rounds 0 to 2 belong to the first two stages (1 + 2 rounds), so number 3 is the first round
    // of the group stage.
    cup->fillCalendarDay(3, day);
    EXPECT_EQ(day.code, "n");
    EXPECT_EQ(day.matchday, 3);
    EXPECT_EQ(day.stageIndex, 2);
    EXPECT_EQ(day.roundIndex, 0);
    EXPECT_EQ(day.caption, "Pohar - Skupiny 1. kolo");
    // A text is put in first, so the next call can be seen to clear it. Past the last round the
    // caption is emptied but the matchday keeps its old value.
    day.caption = "Reprezentační utkání";
    cup->fillCalendarDay(10, day);  // one round past the last
    EXPECT_EQ(day.caption, "");
    EXPECT_EQ(day.matchday, 3);

    // A long name stays whole in every caption; a caption beyond the day's room ends with "…".
    def.name = "Kvalifikace mistrovství kontinentu";
    const auto qualification = TCup::Create(world(), def);
    EXPECT_EQ(qualification->roundCaption(3, 0), "Kvalifikace mistrovství kontinentu - Finále");
    qualification->fillCalendarDay(9, day);
    EXPECT_EQ(day.caption, "Kvalifikace mistrovství kontinentu - Finále");
    def.name = std::string(40, 'x');
    def.stages[2].name = std::string(25, 'y');
    TCup::Create(world(), def)->fillCalendarDay(3, day);
    EXPECT_EQ(day.caption.length(), decltype(day.caption)::capacity);
    // The whole caption would need 76 characters: 40, then 3 for the separator, 25 for the stage
    // and 8 for " 1. kolo". It is cut to 59 and the ellipsis takes the last place.
    EXPECT_EQ(day.caption.str(), std::string(40, 'x') + " - " + std::string(16, 'y') + "…");
}

// Checks a team's view of its match: opponent, score from its own side, venue mark and position in
// the schedule. The mark is "D" at home, "V" away and empty on neutral ground.
TEST_F(Cup, FixturesWithScoreAndVenueMark) {
    auto cup = TCup::Create(world(), groupCup());
    drawGroups(*cup);
    Tzps& m = cup->data.stages[0].rounds[1][0];
    // The two sides of a match are stored at 1 (home) and 2 (away).
    const int32_t home = m.teams[1].teamId, away = m.teams[2].teamId;
    play(m, 3, 1);
    struct Case {
        const char* id;
        const char* mark;
    } cases[] = {{"euro", ""}, {"qeu", "V"}, {"l", "V"}, {"esu", ""}, {"p", ""}, {"chl", "V"}};
    for (const Case& c : cases) {
        // The match stays the same and only the id changes, so a different mark can come from
        // nothing else. The last id, "chl", remains set for the checks after the loop.
        cup->info.id = c.id;
        TOpposition f;
        cup->fixtureInRound(0, 1, away, f);
        EXPECT_EQ(f.opponent, home) << c.id;
        // The match ended 3:1 for the home side and is asked for by the away side, so the score is
        // turned round.
        EXPECT_EQ(f.score.str(), "1:3");
        EXPECT_EQ(f.homeAway.str(), c.mark) << c.id;
        EXPECT_EQ(f.stage, 0);
        EXPECT_EQ(f.round, 1);
        EXPECT_EQ(f.matchIndex, 0);
        EXPECT_EQ(f.cupId.str(), c.id);
        EXPECT_EQ(f.caption, "Turnaj - Skupiny 2. kolo");
    }
    TOpposition f;
    cup->fixtureByRoundNumber(1, home, f);
    EXPECT_EQ(f.opponent, away);
    EXPECT_EQ(f.homeAway.str(), "D");    // "chl" still: not its last stage
    // The record still holds the previous answer, so an opponent of 0 shows that it was reset.
    cup->fixtureByRoundNumber(0, 9, f);  // not in the competition
    EXPECT_EQ(f.opponent, 0);
    EXPECT_EQ(f.homeAway.str(), "");
    // The group stage uses numbers 0 to 2, so 3 is the semi-final.
    cup->fixtureByRoundNumber(3, home, f);  // the semi-final is not full yet
    EXPECT_EQ(f.opponent, 0);
    // A round number, a stage and a round outside the schedule must all leave the opponent at 0.
    cup->fixtureByRoundNumber(99, home, f);
    cup->fixtureInRound(5, 0, home, f);
    cup->fixtureInRound(0, 9, home, f);
    EXPECT_EQ(f.opponent, 0);

    // The last stage of a cup is on neutral ground; of a qualification it is not.
    TStageData& final = cup->data.stages[2];
    // The final is filled by hand with two teams and one round holding their single, unplayed
    // match, which is why the score below is empty.
    final.teams = {{1, 0, 0, 0}, {2, 0, 0, 0}};
    final.rounds = {{}};
    TRounds one;
    generateFixtures({1, 2}, 1, 1, one);
    final.rounds[0] = one[0];
    cup->fixtureInRound(2, 0, 1, f);
    EXPECT_EQ(f.opponent, 2);
    EXPECT_EQ(f.homeAway.str(), "");
    EXPECT_EQ(f.score.str(), "");
    cup->info.id = "qeu";
    cup->fixtureInRound(2, 0, 1, f);
    EXPECT_EQ(f.homeAway.str(), "D");
}

// Returns the saved form as bytes, so two competitions can be compared without looking at each
// field.
std::string savedBytes(TCup& cup) {
    TokenWriter out;
    cup.writeToSave(out);
    return out.bytes();
}

// Fills as many parts of a competition as possible, saves it, loads it, saves it again and
// compares the bytes. Afterwards it feeds the loader three damaged forms.
TEST_F(Cup, SavedFormReadsBackToTheSameBytes) {
    TCupInfo def = groupCup();
    def.hostVenues = {3, 4};
    auto cup = TCup::Create(world(), def);
    // Creation drops the venues of a definition without a known host country, so they are set once
    // more on the competition itself.
    cup->info.hostVenues = {3, 4};
    drawGroups(*cup);
    int goals = 0;
    for (auto& round : cup->data.stages[0].rounds)
        for (Tzps& m : round) {
            play(m, goals % 4, goals % 3);
            m.teams[1].scorers[1] = "Novák";
            m.teams[1].scorerMinutes[1] = 12;
            // The text is made from the match, so it has to come after the score and the scorer
            // are entered.
            m.text = serializeMatch(m);
            ++goals;
        }
    for (TGrp& g : cup->data.stages[0].groups)
        for (size_t r = 0; r < g.rows.size(); ++r) g.rows[r].points = int32_t(9 - 3 * r);
    cup->data.stages[0].completed = true;
    // Group winners and runners-up as advancement enters them.
    TStageData& semi = cup->data.stages[1];
    // The last two numbers are the place and the group a team came from: team 5 won group 2, team
    // 2 was second in group 1.
    semi.teams = {{1, 0, 1, 1}, {5, 0, 1, 2}, {2, 0, 2, 1}, {6, 0, 2, 2}};
    cup->data.scorers = {{"Novák", "U", "AAA", 1, 3, 2}, {"Dvořák", "Z", "AAB", 2, 1, 1}};
    cup->data.goalkeepers = {{"Černý", "B", "AAC", 3, 4, 3}};
    cup->data.marks = {{"Kos", "O", "AAD", 4, 21, 3}};
    cup->data.attendances = {{"Stadion", "", "", 1, 30000, 2}};
    cup->data.allStars.name = "Hvězdy";
    // The blank and the comma inside the name must come back unchanged.
    cup->data.allStars.players[1].name = "Jan ,Novák";
    cup->data.allStars.players[1].position = "B";
    cup->data.allStars.players[1].value = 120000;
    cup->userTakesPart = true;

    const std::string first = savedBytes(*cup);
    TokenReader in(first, "test");
    auto loaded = TCup::CreateFromSave(in);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(savedBytes(*loaded), first);
    // Equal bytes cannot reveal a value lost in writing and in reading alike, so single fields are
    // checked as well. The message and payment switches are off after loading.
    EXPECT_EQ(loaded->info.mainStage, -1);
    EXPECT_EQ(loaded->info.hostVenues, (TIntegerArray{3, 4}));
    EXPECT_TRUE(loaded->userTakesPart);
    EXPECT_FALSE(loaded->messagesOn || loaded->paymentsOn);
    ASSERT_EQ(loaded->data.stages[1].teams.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(loaded->data.stages[1].teams[i].place, semi.teams[i].place) << i;
        EXPECT_EQ(loaded->data.stages[1].teams[i].group, semi.teams[i].group) << i;
    }
    EXPECT_EQ(loaded->data.allStars.players[1].name, "Jan ,Novák");
    EXPECT_EQ(loaded->data.scorers.size(), 2u);
    EXPECT_EQ(loaded->data.stages[0].rounds[2][1].text, cup->data.stages[0].rounds[2][1].text);

    // Damaged forms: cut short, a stage state missing, a count no data could hold.
    TokenReader cut(first.substr(0, first.size() / 2), "cut");
    EXPECT_THROW(TCup::CreateFromSave(cut), Error);
    // The state now has two stages while the definition still lists three. The loader must report
    // both numbers.
    cup->data.stages.pop_back();
    const std::string fewer = savedBytes(*cup);
    TokenReader short_(fewer, "fewer");
    try {
        TCup::CreateFromSave(short_);
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("2 stage states for a definition of 3 stages"),
                  std::string::npos)
            << e.what();
    }
    // Writes the beginning of a saved form by hand, token by token in the order the loader reads
    // it, up to the count of host venues.
    TokenWriter huge;
    writeTokenInt(huge, 0);
    for (const char* text : {"x", "0", "Jmeno", "uefa"}) writeTokenString(huge, text);
    writeTokenByte(huge, -1);
    writeTokenBool(huge, false);
    writeTokenString(huge, "");
    writeTokenString(huge, "");
    writeTokenByte(huge, 0);
    writeTokenInt(huge, 1000000);
    TokenReader big(huge.bytes(), "huge");
    try {
        TCup::CreateFromSave(big);
        ADD_FAILURE();
    } catch (const Error& e) {
        // A million host venues cannot be in what is left: the data end before them.
        EXPECT_NE(std::string(e.what()).find("je zkrácený"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace kvr
