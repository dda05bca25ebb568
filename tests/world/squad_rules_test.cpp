/*
 * Checks the squad rules on small teams built from position letters: which slots may be swapped,
 * how the lines are regrouped afterwards, which icons and texts a player gets and who holds the
 * team roles. Slots count from 1: 1 to 11 are the starters, 12 to 16 the bench and 17 to 30 the
 * reserves. Generated players are named after their slot, as in "Hrac ,6", so a name shows where a
 * player started out before he was moved. Tests that use the global world reset it around their
 * work, and those that open message boxes answer them through a scripted port.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "core/random.h"
#include "formula_fixtures.h"
#include "world/national_pools.h"
#include "world/scripted_ui_port.h"
#include "world/squad_rules.h"
#include "world/world_state.h"

namespace kvr {
namespace {

using test::makeSquad;

// Both ends are included. A slot without a position shows as a dot, so gaps stay visible in the
// compared string.
std::string letters(const Ttym& t, int from, int to) {
    std::string s;
    for (int i = from; i <= to; ++i) s += t.players[i].position.empty() ? "." : t.players[i].position.str();
    return s;
}

// A multiset keeps repeated and empty names, so a lost or doubled player changes the result even
// when several slots are empty.
std::multiset<std::string> names(const Ttym& t) {
    std::multiset<std::string> out;
    for (int s = 1; s <= kSquadSize; ++s) out.insert(t.players[s].name.str());
    return out;
}

// A 3-5-2 with a bench of B, O, Z, Z, U and reserves B, O, Z, U, O.
Ttym threeFiveTwo() {
    return makeSquad(
        "BOOOZZZZZUU"
        "BOZZU"
        "BOZUO");
}

// A swap that brings a player into the eleven is judged by the formation it would leave, while two
// starters may trade places whatever their lines. Goalkeepers trade with goalkeepers, except among
// the reserves, where the line does not matter.
TEST(CanSwap, FormationAndGoalkeeperRules) {
    const Ttym t = threeFiveTwo();
    Ttym gap = t;
    gap.players[25] = Thrac{};  // reserve slot without a player
    gap.players[26] = Thrac{};
    const Ttym fourFourTwo = makeSquad(
        "BOOOOZZZZUU"
        "BOZZU"
        "BOZUO");
    const Ttym fourFiveOne = makeSquad(
        "BOOOOZZZZZU"
        "BOZZU"
        "BOZUZ");
    // In the 3-5-2, slot 14 onto slot 2 would leave 2-6-2 and is refused, while slot 13 onto slot
    // 6 leaves 4-4-2. In the 4-5-1, slot 21 for slot 11 would leave 4-6-0.
    const struct {
        const char* what;
        // A reference, so the squads must outlive the table and stay unchanged until the loop has
        // run.
        const Ttym& team;
        int a, b;
        bool allowed;
    } cases[] = {
        {"bench midfielder onto a defender of a back three", t, 14, 2, false},
        {"bench midfielder onto a midfielder", t, 14, 6, true},
        {"bench defender onto a midfielder: 4-4-2", t, 13, 6, true},
        {"reserve midfielder onto a defender of a back four", fourFourTwo, 19, 2, true},
        {"two starters of different lines", t, 2, 10, true},
        {"goalkeeper with a reserve defender", t, 1, 18, false},
        {"goalkeeper with the bench goalkeeper", t, 1, 12, true},
        {"bench goalkeeper with a reserve forward", t, 12, 20, false},
        {"reserve goalkeeper with a reserve defender", t, 17, 18, true},
        {"bench defender with a reserve forward", t, 13, 20, true},
        {"the last forward for a reserve midfielder", fourFiveOne, 11, 21, false},
        {"a forward for a reserve defender: 5-4-1", fourFourTwo, 10, 18, true},
        {"a sixth midfielder", t, 2, 19, false},
        {"a starter for an empty reserve slot", gap, 5, 25, false},
        {"an empty reserve slot onto a starter", gap, 25, 5, false},
        {"a bench player for an empty reserve slot", gap, 14, 25, true},
        {"two empty slots", gap, 25, 26, false},
        {"a slot with itself", t, 5, 5, false},
        {"slot 0", t, 0, 5, false},
        {"slot 31", t, 5, 31, false},
    };
    for (const auto& c : cases) EXPECT_EQ(canSwap(c.team, c.a, c.b), c.allowed) << c.what;
}

TEST(Regrouping, StartersAreSortedByLineAndNothingIsLost) {
    Ttym t = makeSquad("BUZOZOUZOZO");
    t.players[7] = Thrac{};       // a gap stays where it is
    t.players[4].position = "X";  // and so does an unknown letter
    // Taken after the two edits above, because emptying slot 7 removes a name.
    const auto before = names(t);
    const std::string fourth = t.players[4].name.str();
    regroupStarters(t);
    // Slots 4 and 7 are skipped and the rest is filled in line order: defenders into 2, 3 and 5,
    // midfielders from 3, 5, 8 and 10 into 6, 8, 9 and 10, and the forward into 11.
    EXPECT_EQ(letters(t, 1, 11), "BOOXOZ.ZZZU");
    EXPECT_EQ(t.players[4].name.str(), fourth);
    EXPECT_EQ(names(t), before);
    // Each line keeps its order: the defenders were in slots 6, 9 and 11, the forward in 2.
    EXPECT_EQ(t.players[2].name.str(), "Hrac ,6");
    EXPECT_EQ(t.players[3].name.str(), "Hrac ,9");
    EXPECT_EQ(t.players[5].name.str(), "Hrac ,11");
    EXPECT_EQ(t.players[11].name.str(), "Hrac ,2");
}

// Checks three properties on random squads: no name is lost, fixed slots keep their player, and
// the remaining ones are in line order. The fixed seed makes a failing round repeatable, and the
// pattern is printed with it.
TEST(Regrouping, RandomSquadsArePermutedInPlace) {
    Random random(77);
    const char kLetters[] = "BOZUX.";
    for (int round = 0; round < 2000; ++round) {
        std::string pattern;
        // The 6 must match the number of characters in kLetters, including the dot for an empty
        // slot.
        for (int s = 1; s <= kSquadSize; ++s) pattern += kLetters[random.next(6)];
        Ttym t = makeSquad(pattern);
        for (int s = 1; s <= kSquadSize; ++s)
            if (pattern[size_t(s - 1)] == '.') t.players[s] = Thrac{};
        const Ttym before = t;
        regroupStarters(t);
        regroupReserves(t);
        ASSERT_EQ(names(t), names(before));
        for (int s = 1; s <= kSquadSize; ++s) {
            const int line = squadLine(before.players[s]);
            const bool fixed = s == 1 || (s <= 16 && s >= 12) || (s <= 11 ? line < 1 : line < 0);
            if (fixed) {
                ASSERT_EQ(t.players[s].name.str(), before.players[s].name.str()) << pattern << " " << s;
            }
        }
        // Walks the range and fails as soon as a line number drops. Equal numbers are fine, since
        // a line usually has several players.
        auto sorted = [&](int from, int to) {
            int last = -1;
            for (int s = from; s <= to; ++s) {
                const int line = squadLine(t.players[s]);
                // Leaves out the players that were not sorted. A start of 2 identifies the
                // starters, where a goalkeeper is also skipped.
                if (line < 0 || (from == 2 && line == 0)) continue;
                if (line < last) return false;
                last = line;
            }
            return true;
        };
        ASSERT_TRUE(sorted(2, 11)) << pattern;
        ASSERT_TRUE(sorted(17, 30)) << pattern;
    }
}

TEST(Regrouping, SwapOfAStarterWithASubstituteChangesTheFormation) {
    Ttym t = makeSquad(
        "BOOOOZZZZUU"
        "BOZZU");
    // The swap regroups the eleven by itself: the midfielder lands in slot 3 and is then moved
    // behind the three remaining defenders to slot 5. The bench is not sorted, so the defender
    // stays in slot 15.
    swapSquadSlots(t, 3, 15);  // a defender goes to the bench, a midfielder comes in
    EXPECT_EQ(letters(t, 1, 16),
              "BOOOZZZZZUU"
              "BOZOU");
    EXPECT_EQ(t.players[15].name.str(), "Hrac ,3");
}

TEST(ShirtNumbers, OnlyTheLaterOfTwoIsADuplicate) {
    Ttym t = makeSquad("BOOOOZZZZUU");
    for (int s = 1; s <= 11; ++s) t.players[s].shirtNumber = int8_t(s);
    EXPECT_FALSE(hasDuplicateNumbers(t));
    // Slot 7 already wears 7, so the later slot 9 is the one marked. The result is indexed by
    // slot, not by shirt number.
    t.players[9].shirtNumber = 7;
    t.players[3].shirtNumber = 0;
    t.players[4].shirtNumber = 0;
    const auto dup = duplicateNumbers(t);
    EXPECT_FALSE(dup[7]);
    EXPECT_TRUE(dup[9]);
    EXPECT_FALSE(dup[4]);  // number 0 is no number
    EXPECT_TRUE(hasDuplicateNumbers(t));
    EXPECT_EQ(shirtNumberText(0), "--");
    EXPECT_EQ(shirtNumberText(7), "7");
}

TEST(SquadTexts, ConditionContractValueAndSalary) {
    // The percentage is rounded to the nearest whole number. Band 0 is the best condition and 3
    // the worst shown here, with the first step between 85.4 and 85.6.
    EXPECT_EQ(conditionPercent(85.4), 85);
    EXPECT_EQ(conditionBand(85.4), 1);
    EXPECT_EQ(conditionPercent(85.6), 86);
    EXPECT_EQ(conditionBand(85.6), 0);
    EXPECT_EQ(conditionBand(70), 2);
    EXPECT_EQ(conditionBand(65), 3);
    // Converting NaN to an integer is undefined in C++, so it has to be caught before the
    // conversion.
    EXPECT_EQ(conditionPercent(std::nan("")), 0);
    // The battery counts the other way round: 85.6 is condition band 0 but battery band 3.
    EXPECT_EQ(batteryBandOf(85.6), 3);
    EXPECT_EQ(batteryBandOf(85.4), 2);

    Thrac p;
    p.value = 100000;
    p.salary = 12000;
    // Czech needs three word forms, for 1, for 2 to 4 and from 5 up. In the last row the loan
    // matches win over the two contract years.
    const struct {
        int years;
        int loan;
        const char* text;
    } contracts[] = {{1, 0, "1 rok"}, {3, 0, "3 roky"}, {5, 0, "5 let"}, {2, 4, "4 záp."}};
    for (const auto& c : contracts) {
        p.contractYears = c.years;
        p.loanMatches = int8_t(c.loan);
        EXPECT_EQ(contractText(p), c.text);
    }
    EXPECT_EQ(valueText(p), "100K €");
    EXPECT_EQ(salaryText(p), "12,000€");
    // The loop has left 2 contract years and 4 loan matches in the player. The text still says 12,
    // so a youth player's small value takes precedence over both.
    p.value = 12;  // a youth player on trial for 12 matches
    EXPECT_EQ(contractText(p), "12 záp.");
    EXPECT_EQ(valueText(p), "Dorost");
    EXPECT_EQ(salaryText(p), "-");
    p.value = -3;  // a borrowed player with 6 matches left
    // The negative years tell a borrowed player from one loaned out, who also has a negative value
    // but positive years.
    p.contractYears = -6;
    EXPECT_EQ(contractText(p), "6 záp.");
    EXPECT_EQ(valueText(p), "Hostuje");
}

// The world is global, so shortlist entries and league teams set by one test would otherwise reach
// the next.
struct SquadMarks : ::testing::Test {
    void SetUp() override { resetWorld(); }
    void TearDown() override { resetWorld(); }
};

TEST_F(SquadMarks, IconsOfALeagueClub) {
    World& w = world();
    Ttym t = makeSquad("BOOOOZZZZUU");
    t.level = 1;
    t.id = 5;
    SquadMarkContext c;
    c.userTeamByKey = c.userTeamById = true;
    c.playsToday = true;
    c.activeTeam = true;
    c.dayCode = "l";
    c.lastLeagueRounds = true;
    t.players[2].value = -3;  // loaned out to the club in slot 3
    t.players[2].contractYears = 2;
    // The injury must not show: a loaned-out player gets the loan icon alone.
    t.players[2].injury = 4;
    t.players[3].injury = 2;
    t.players[3].unavailable = 2;
    t.players[4].unavailable = 1;
    t.players[5].value = 49;
    t.players[5].contractYears = 1;
    t.players[6].leagueYellowTally = 3;
    // The sale is found by the player's name, not by its index. Without a club it gives "market",
    // with one, as in sales[1], "transfer".
    t.sales[2].player = t.players[6].name;
    // The 5 is the id of this team, and the entry names the player in slot 7.
    w.shortlist.push_back({5, t.players[7].name, "Z", 25});
    t.sales[1].player = t.players[7].name;
    t.sales[1].club = "Kupec";
    using V = std::vector<std::string>;
    EXPECT_EQ(squadStatusIcons(w, t, 2, c), V{"host_out"});
    EXPECT_EQ(squadStatusIcons(w, t, 3, c), V{"injury"});
    EXPECT_EQ(squadStatusIcons(w, t, 4, c), V{"distanc"});
    EXPECT_EQ(squadStatusIcons(w, t, 5, c), (V{"dorost_end", "kontrakt"}));
    EXPECT_EQ(squadStatusIcons(w, t, 6, c), (V{"zluta", "market"}));
    EXPECT_EQ(squadStatusIcons(w, t, 7, c), (V{"shortlist", "transfer"}));
    c.playsToday = false;
    // The ban icon depends on playsToday, so the same player has no icon on a day without a match.
    EXPECT_TRUE(squadStatusIcons(w, t, 4, c).empty());
    c.dayCode = "k";  // no card risk on the last day
    EXPECT_EQ(squadStatusIcons(w, t, 6, c), V{"market"});
}

TEST_F(SquadMarks, ATeamWithoutALeagueShowsOnlyInjuriesBansAndTalks) {
    World& w = world();
    Ttym t = makeSquad("BOOOOZZZZUU");
    t.level = 0;
    t.players[2].injury = 1;
    t.players[2].unavailable = 1;
    t.players[3].value = 30;  // would be a youth player in a club
    SquadMarkContext c;
    c.playsToday = true;
    // Injury and ban are independent here, so both icons appear, the injury first.
    EXPECT_EQ(squadStatusIcons(w, t, 2, c), (std::vector<std::string>{"injury", "distanc"}));
    EXPECT_TRUE(squadStatusIcons(w, t, 3, c).empty());
}

// A value of -3 points to league team 3, where the player is looked up by name because his slot
// there differs, 12 instead of 4. If the club or the name is not found, his own record is used.
TEST_F(SquadMarks, ALoanedOutPlayerShowsHisRecordAtTheBorrowingClub) {
    World& w = world();
    Ttym t = makeSquad("BOOOOZZZZUU");
    t.players[4].name = "Pujceny ,Hrac";
    t.players[4].value = -3;
    t.players[4].contractYears = 2;
    w.leagueTeams[3] = makeSquad("BOOOOZZZZUUZ");
    w.leagueTeams[3].players[12].name = t.players[4].name;
    w.leagueTeams[3].players[12].fs = 44;
    EXPECT_EQ(shownPlayerRecord(w, t, 4).fs, 44);
    w.leagueTeams[3].players[12].name = "Jiny ,Hrac";
    // Comparing addresses shows that the result refers to the player in the squad itself and is no
    // copy.
    EXPECT_EQ(&shownPlayerRecord(w, t, 4), &t.players[4]);
    t.players[4].value = -30;  // no such slot
    EXPECT_EQ(&shownPlayerRecord(w, t, 4), &t.players[4]);
}

TEST(Roles, ResolvedAmongTheElevenAndFollowingTheirNames) {
    Ttym t = makeSquad(
        "BOOOOZZZZUU"
        "BOZZU");
    for (int s = 1; s <= 16; ++s) t.players[s].shirtNumber = int8_t(s);
    t.captain = t.players[6].name;
    t.cornerTaker = 7;
    t.freeKickTaker = 8;
    t.penaltyTaker = 10;
    // Takers are stored as slots, so their names must be noted before a swap. Afterwards the slots
    // are worked out again from these names.
    TakerNames names = takerNamesOf(t);
    swapSquadSlots(t, 7, 6);  // the corner taker moves to slot 6, the captain to 7
    RoleNumbers n = resolveRoles(t, names, false);
    EXPECT_EQ(t.cornerTaker, 6);
    // These are shirt numbers, in the order captain, corner, free kick, penalty. The corner taker
    // now stands in slot 6 but still wears 7.
    EXPECT_EQ(n.number, (std::array<int, 4>{6, 7, 8, 10}));
    EXPECT_FALSE(n.anyMissing());
    // The captain goes to the bench: he loses the armband; an injured taker keeps his role
    // outside a match only.
    swapSquadSlots(t, 7, 15);
    t.players[8].injury = 2;
    n = resolveRoles(t, names, false);
    EXPECT_TRUE(t.captain.empty());
    EXPECT_EQ(n.number[0], 0);
    EXPECT_EQ(t.freeKickTaker, 8);
    n = resolveRoles(t, names, true);
    EXPECT_EQ(t.freeKickTaker, 0);
    EXPECT_TRUE(n.anyMissing());
    // Fills the armband and the free kicks, both vacant by now. The numbers in n are from before
    // that, so the roles are resolved once more.
    fillMissingRoles(t, names, n);
    n = resolveRoles(t, names, true);
    EXPECT_FALSE(n.anyMissing());
    EXPECT_NE(t.freeKickTaker, 8);
}

TEST(Roles, SetPiecesNeverGoToTheGoalkeeper) {
    Ttym t = makeSquad("BOOOOZZZZUU");
    for (int s = 1; s <= 11; ++s) t.players[s].shirtNumber = int8_t(s);
    TakerNames names;
    // A successful assignment sets both the slot in the team and the remembered name. The
    // goalkeeper may be captain but not take corners, a sent-off player is refused during a match,
    // and slot 12 is outside the eleven.
    EXPECT_FALSE(assignRole(t, names, TeamRole::corner, 1, false));
    EXPECT_TRUE(assignRole(t, names, TeamRole::captain, 1, false));
    t.players[5].sentOffInMatch = true;
    EXPECT_FALSE(assignRole(t, names, TeamRole::penalty, 5, true));
    EXPECT_TRUE(assignRole(t, names, TeamRole::penalty, 5, false));
    EXPECT_EQ(t.penaltyTaker, 5);
    EXPECT_EQ(names.penalty, t.players[5].name.str());
    EXPECT_FALSE(assignRole(t, names, TeamRole::corner, 12, false));
}

TEST(Roles, LeaveChecksAskForTheCaptainAndReportMissingTakers) {
    Ttym t = makeSquad(
        "BOOOOZZZZUU"
        "BOZZU");
    for (int s = 1; s <= 16; ++s) t.players[s].shirtNumber = int8_t(s);
    t.cornerTaker = 2;
    t.freeKickTaker = 3;
    {
        // Each step has its own port, so the boxes are counted from zero.
        ScopedScriptedPort port;
        port.answers = {"Ne"};
        // Corner and free kick are set, which leaves two boxes: the question about the captain and
        // the report on penalties. "Ne" leaves the armband empty.
        EXPECT_FALSE(checkRolesBeforeLeaving(t, false));
        ASSERT_EQ(port.boxes.size(), 2u);
        EXPECT_EQ(port.boxes[0].title, "Kapitán týmu");
        EXPECT_EQ(port.boxes[1].title, "Zahrávání penalt");
        EXPECT_TRUE(t.captain.empty());
    }
    // With the penalty taker set the captain is the last open point, so "Ano" picks one and the
    // check passes.
    t.penaltyTaker = 10;
    {
        ScopedScriptedPort port;
        port.answers = {"Ano"};
        EXPECT_TRUE(checkRolesBeforeLeaving(t, false));
        EXPECT_EQ(port.boxes.size(), 1u);
        EXPECT_FALSE(t.captain.empty());
    }
    // In a match a sent-off captain is offered "Ano" and "Ne"; a sent-off taker cannot go on.
    t.captain = t.players[4].name;
    t.players[4].sentOffInMatch = true;
    t.players[10].injury = 1;
    {
        ScopedScriptedPort port;
        port.answers = {"Ano"};
        // "Ano" replaces the sent-off captain, but the injured penalty taker in slot 10 still
        // holds the user back.
        EXPECT_FALSE(checkRolesBeforeLeaving(t, true));
        ASSERT_EQ(port.boxes.size(), 2u);
        EXPECT_EQ(port.boxes[0].button1, "Ano");
        EXPECT_EQ(port.boxes[0].button2, "Ne");
        EXPECT_NE(port.boxes[0].text.find("vyloučen"), std::string::npos);
        EXPECT_EQ(port.boxes[1].text, "Hráč který byl vybrán nemůže penalty zahrávat.");
        EXPECT_NE(t.captain, t.players[4].name);
    }
    // Outside a match neither counts, and a captain on the bench is asked about.
    t.captain = t.players[14].name;
    {
        ScopedScriptedPort port;
        port.answers = {"Ne"};
        EXPECT_FALSE(checkRolesBeforeLeaving(t, false));
        // One box, since the injury in slot 10 is not reported outside a match.
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_NE(port.boxes[0].text.find("není v základní sestavě"), std::string::npos);
    }
}

TEST(NationalSettings, TakersPackIntoOneNumber) {
    Ttym t;
    t.cornerTaker = 7;
    t.freeKickTaker = 9;
    t.penaltyTaker = 11;
    const int32_t packed = packNationalTakers(t);
    // One byte for each taker, with the lowest byte left at 0: 1792 + 589824 + 184549376 =
    // 185140992. Slots up to 11 keep the top byte clear of the sign bit.
    EXPECT_EQ(packed, 7 << 8 | 9 << 16 | 11 << 24);
    Ttym back;
    unpackNationalTakers(packed, back);
    EXPECT_EQ(back.cornerTaker, 7);
    EXPECT_EQ(back.freeKickTaker, 9);
    EXPECT_EQ(back.penaltyTaker, 11);
}

TEST(NationalSettings, TheCoachedSquadBecomesTheHeadOfItsPools) {
    resetWorld();
    World& w = world();
    w.countries.resize(1);
    // A reference into the vector, so the countries must not be resized after this.
    Tcountry& c = w.countries[0];
    c.code = "CZE";
    c.name = "Česko";
    w.countryCodeMap.add("CZE");
    // The case differs from the country's code on purpose: the country must still be found.
    w.currentLeague.country = "cze";
    for (int i = 0; i < 3; ++i) c.squad.defenders.push_back({"Stary ,Obrance" + std::to_string(i), "O"});
    Ttym t = makeSquad("BOOOOZZZZUU");
    t.captain = t.players[5].name;
    t.cornerTaker = 6;
    t.style = "b";
    t.aggression = 70;
    storeCoachedNationalTeam(w, t);
    // The pool's slots count from 0, so index 1 is squad slot 2, a defender, and index 11 is the
    // empty slot 12.
    EXPECT_EQ(c.squad.slots[1], "O");
    EXPECT_TRUE(c.squad.slots[11].empty());
    ASSERT_EQ(c.squad.defenders.size(), 4u);  // three rows overwritten, one added
    EXPECT_EQ(c.squad.defenders[0].name, t.players[2].name);
    EXPECT_EQ(c.squad.defenders[3].name, t.players[5].name);
    EXPECT_EQ(c.squad.goalkeepers.size(), 1u);
    EXPECT_EQ(w.nationalCaptain.str(), t.captain.str());
    EXPECT_EQ(w.nationalStyle, "b");
    EXPECT_EQ(w.nationalAggression, 70);
    // A new squad with the same generated names, so the stored captain can be found in it, while
    // the corner taker has to come from the world.
    Ttym again = makeSquad("BOOOOZZZZUU");
    applyNationalSettings(w, again);
    EXPECT_EQ(again.cornerTaker, 6);
    EXPECT_EQ(again.captain, t.captain);
    resetWorld();
}

}  // namespace
}  // namespace kvr
