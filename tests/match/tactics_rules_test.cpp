/*
 * Checks the rules behind the tactics screen without drawing it: which starters a substitute may
 * replace, how substitutions are counted, limited and undone, how captain and set-piece takers
 * follow the changes, and when the screen may close. The table test asks about a bare team; the
 * others build a Visit and hand its session to a TacticsRules object, which edits that session in
 * place, so results are read from both. The rules object is created after the minute and the
 * played marks are set, since undo returns to the state the visit opened with. Questions to the
 * user are answered by a scripted port.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/random.h"
#include "match/tactics_rules.h"
#include "match_fixtures.h"
#include "world/scripted_ui_port.h"

namespace kvr {
namespace {

// Letter i of the string describes slot i + 1: the first eleven are starters, the next five the
// bench in slots 12 to 16, the rest the remaining squad.
Ttym lettered(const std::string& letters, int id = 101) {
    return test::letteredTeam(letters, id);
}

// Index 0 of the array is skipped because slots count from 1, so character k of the result stands
// for slot k + 1.
std::string blockedText(const std::array<bool, 12>& b) {
    std::string s;
    for (int i = 1; i <= 11; ++i) s += b[size_t(i)] ? 'x' : '.';
    return s;
}

// In the first row a midfielder (Z) meets a 3-5-2: slots 2 to 4 are blocked because two defenders
// would remain, slots 10 and 11 because a sixth midfielder would result, and slots 5 to 9 stay
// open, which gives "xxxx.....xx".
TEST(SubstituteTargets, Table) {
    const struct {
        const char* what;
        const char* eleven;
        int injured, sentOff;  // starter slots, 0 = none
        char substitute;
        const char* blocked;  // slots 1..11
    } cases[] = {
        {"three defenders: a midfielder replaces only midfielders", "BOOOZZZZZUU", 0, 0, 'Z', "xxxx.....xx"},
        {"a fourth defender may replace anyone but the goalkeeper", "BOOOZZZZZUU", 0, 0, 'O', "x.........."},
        {"an injured defender of three fit ones can go for a midfielder", "BOOOOZZZZUU", 3, 0, 'Z',
         "xx.xx......"},
        {"a defender may always replace a defender", "BOOOOZZZZUU", 3, 0, 'O', "x.........."},
        {"the last forward goes only for a forward; no sixth midfielder", "BOOOOZZZZZU", 0, 0, 'Z',
         "xxxxx.....x"},
        {"a forward may replace the last forward", "BOOOOZZZZZU", 0, 0, 'U', "x.........."},
        {"a fifth forward cannot come on", "BOOOOZZUUUU", 0, 0, 'U', "xxxxxxx...."},
        {"a substitute goalkeeper replaces only the goalkeeper", "BOOOOZZZZUU", 0, 0, 'B', ".xxxxxxxxxx"},
        {"a sent-off starter is never replaced", "BOOOOZZZZUU", 0, 7, 'Z', "x.....x...."},
        {"an empty starter slot is no target", "BOOOOZZZZU ", 0, 0, 'U', "x.........x"},
    };
    for (const auto& c : cases) {
        Ttym t = lettered(c.eleven);
        // The blank letter marks a missing starter, so the slot is reset to a default player with
        // an empty name before the rules see it.
        if (c.eleven[10] == ' ') t.players[11] = Thrac{};
        // Set after the team is built, so the player keeps his letter: in the third row slot 3 is
        // still a defender, but the fit defenders drop from four to three.
        if (c.injured) t.players[c.injured].injury = 2;
        if (c.sentOff) t.players[c.sentOff].sentOffInMatch = true;
        const std::string pos(1, c.substitute);
        const Thrac sub = test::makePlayer("Jan ,Sub", pos.c_str(), 30, 30);
        EXPECT_EQ(blockedText(substituteBlockedTargets(t, sub)), c.blocked) << c.what;
    }
}

// A session of two teams at a minute: the user plays home with a 4-4-2.
struct Visit {
    // TacticsRules works on this object directly, so a Visit has to outlive the rules made from
    // it.
    TacticsSession session;
    Visit(int minute) {
        // The bench is 12 B, 13 O, 14 Z, 15 Z, 16 U; the slot numbers used in the tests below
        // depend on this order.
        session.teams[1] = lettered(
            "BOOOOZZZZUU"
            "BOZZU"
            "OZU",
            101);
        session.teams[2] = lettered(
            "BOOOOZZZZUU"
            "BOZZU",
            202);
        session.minute = minute;
        // At minute 0 nobody has played yet; in a running match all eleven starters of both sides
        // have.
        if (minute > 0)
            for (int side = 1; side <= 2; ++side)
                for (int s = 1; s <= 11; ++s) session.teams[size_t(side)].players[size_t(s)].playedToday = 1;
        // The captain is kept by name but the takers by slot number. Slot 6 holds the corner
        // taker, so tests that substitute slot 6 also test the loss of a role.
        session.teams[1].captain = session.teams[1].players[5].name;
        session.teams[1].cornerTaker = 6;
        session.teams[1].freeKickTaker = 7;
        session.teams[1].penaltyTaker = 10;
    }
    // Gives whoever is in the slot at the moment; tests copy the text into a string before a
    // change to compare it afterwards.
    const std::string& name(int slot) const { return session.teams[1].players[size_t(slot)].name.str(); }
};

TEST(TacticsRules, TwoSubstitutionsUndoneThenOne) {
    Visit v(60);
    TacticsRules rules(v.session, 101);
    ASSERT_EQ(rules.userSide(), 1);
    const std::string midfielder = v.name(6), forward = v.name(10), sub14 = v.name(14), sub16 = v.name(16);
    // The arguments are the bench slot and the starter slot, and the two players change places.
    EXPECT_TRUE(rules.bringOn(14, 6));
    EXPECT_TRUE(rules.bringOn(16, 10));
    EXPECT_EQ(rules.substitutionCount(1), 2);
    EXPECT_EQ(rules.continueState(), TacticsContinue::confirm);
    // The second argument counts bench places from 0, so 2 means slot 14.
    EXPECT_FALSE(rules.benchShown(1, 2));  // the midfielder taken off sits in slot 14 now
    EXPECT_FALSE(rules.bringOn(14, 7));    // and cannot come back
    rules.undo();
    EXPECT_EQ(rules.substitutionCount(1), 0);
    EXPECT_EQ(v.name(6), midfielder);
    EXPECT_EQ(v.name(10), forward);
    // A row holds the name coming on at index 1 and the name going off at index 2; undo has to
    // blank them so that row 1 can be used again.
    EXPECT_TRUE(v.session.substitutionRows[1][1][1].empty());
    EXPECT_EQ(tacticsContinueCaption(rules.continueState()), "Zpět");
    EXPECT_TRUE(rules.benchShown(1, 2));
    EXPECT_TRUE(rules.bringOn(14, 6));
    EXPECT_EQ(rules.substitutionCount(1), 1);
    EXPECT_EQ(v.session.substitutionRows[1][1][1].str(), sub14);
    EXPECT_EQ(v.session.substitutionRows[1][1][2].str(), midfielder);
    EXPECT_TRUE(v.session.substitutionRows[1][2][1].empty());
    // The corner taker went off: his role is dropped until a new one is chosen.
    EXPECT_EQ(v.session.teams[1].cornerTaker, 0);
    // 0 is the number of a role without a holder.
    EXPECT_EQ(rules.roleNumbers().number[1], 0);
    (void)sub16;
}

TEST(TacticsRules, BeforeKickOffASubstituteSwapsWithoutCounting) {
    Visit v(0);
    TacticsRules rules(v.session, 101);
    const std::string starter = v.name(7), sub = v.name(15);
    EXPECT_TRUE(rules.bringOn(15, 7));
    EXPECT_EQ(rules.substitutionCount(1), 0);
    EXPECT_EQ(v.name(15), starter);  // the bench picture now shows the former starter
    EXPECT_EQ(v.name(7), sub);
    // Place 3 is slot 15. The former starter stays available there because a swap at minute 0 is
    // no substitution.
    EXPECT_TRUE(rules.benchShown(1, 3));
    EXPECT_EQ(rules.continueState(), TacticsContinue::proceed);
    // The two choices are stored converted: 2 becomes the style "l" and 7 becomes the aggression
    // 70.
    rules.close(2, 7);
    EXPECT_EQ(v.session.teams[1].style, "l");
    EXPECT_EQ(v.session.teams[1].aggression, 70);
    EXPECT_EQ(v.session.teams[1].players[7].playedToday, 0);
}

TEST(TacticsRules, TheLimitOfSubstitutions) {
    Visit v(75);
    v.session.maxSubstitutions = 9;  // more rows than exist: the rules keep to five
    v.session.teams[1] = lettered(
        "BOOOOZZZZUU"
        "BOZZU"
        "OZUOZ",
        101);
    // Replacing the team discarded the marks set by the Visit constructor, so they are set again
    // before the rules are created.
    for (int s = 1; s <= 11; ++s) v.session.teams[1].players[size_t(s)].playedToday = 1;
    TacticsRules rules(v.session, 101);
    EXPECT_EQ(rules.maxSubstitutions(), 5);
    EXPECT_TRUE(rules.bringOn(13, 2));
    EXPECT_TRUE(rules.bringOn(14, 6));
    EXPECT_TRUE(rules.bringOn(15, 7));
    EXPECT_TRUE(rules.bringOn(16, 10));
    EXPECT_FALSE(rules.substitutionsUsedUp(1));
    // Slot 12 holds the goalkeeper, who may only replace the goalkeeper.
    EXPECT_FALSE(rules.canBringOn(12, 3));
    EXPECT_TRUE(rules.bringOn(12, 1));
    EXPECT_TRUE(rules.substitutionsUsedUp(1));
    // Five substitutions through slots 12 to 16 leave a taken-off starter in each bench place, so
    // none of them is offered.
    for (int k = 0; k < 5; ++k) EXPECT_FALSE(rules.benchShown(1, k));
    EXPECT_FALSE(rules.canBringOn(13, 3));
    EXPECT_EQ(rules.substitutionCount(1), 5);
}

TEST(TacticsRules, RolesAndTheContinueChecks) {
    Visit v(30);
    TacticsRules rules(v.session, 101);
    // The goalkeeper in slot 1 is refused as corner taker, yet he may be captain.
    EXPECT_FALSE(rules.dropRole(TeamRole::corner, 1));
    EXPECT_TRUE(rules.blockedRoleTargets(TeamRole::corner)[1]);
    EXPECT_FALSE(rules.blockedRoleTargets(TeamRole::captain)[1]);
    v.session.teams[1].players[8].sentOffInMatch = true;
    EXPECT_FALSE(rules.dropRole(TeamRole::penalty, 8));
    EXPECT_TRUE(rules.dropRole(TeamRole::penalty, 9));
    EXPECT_EQ(v.session.teams[1].penaltyTaker, 9);
    {
        ScopedScriptedPort port;
        // Nothing is asked here: captain 5 and takers 6, 7 and 9 are all available, and the
        // sent-off player in slot 8 holds no role.
        EXPECT_TRUE(rules.confirm());
        EXPECT_TRUE(port.boxes.empty());
    }
    // The captain is injured: "Ne" keeps the screen, "Ano" picks another and lets it close.
    v.session.teams[1].players[5].injury = 3;
    {
        ScopedScriptedPort port;
        port.answers = {"Ne"};
        EXPECT_FALSE(rules.confirm());
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_EQ(port.boxes[0].button2, "Ne");
    }
    // Puts the injured captain back explicitly, so the "Ano" case starts from the same state
    // whatever the refused confirm did.
    v.session.teams[1].captain = v.session.teams[1].players[5].name;
    {
        ScopedScriptedPort port;
        port.answers = {"Ano"};
        EXPECT_TRUE(rules.confirm());
        EXPECT_NE(v.session.teams[1].captain, v.session.teams[1].players[5].name);
    }
    // A substituted taker becomes "--" and blocks the button until one is chosen.
    rules.bringOn(14, 6);
    EXPECT_TRUE(rules.roleNumbers().anyMissing());
    {
        ScopedScriptedPort port;
        // Unlike the injured captain, a missing taker is not put to a choice: one box names the
        // role and confirm fails until the role is filled.
        EXPECT_FALSE(rules.confirm());
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_EQ(port.boxes[0].title, "Zahrávání rohů");
    }
    rules.fillMissingRoles();
    EXPECT_FALSE(rules.roleNumbers().anyMissing());
    rules.close(0, 5);
    for (int s = 1; s <= 11; ++s) EXPECT_EQ(v.session.teams[1].players[size_t(s)].playedToday, 1);
}

TEST(TacticsRules, AScreenWithoutTheUsersTeamChangesNothing) {
    Visit v(50);
    const TacticsSession before = v.session;
    // 999 matches neither 101 nor 202, so no side belongs to the user; edits are refused while
    // confirm still lets the screen close.
    TacticsRules rules(v.session, 999);
    EXPECT_FALSE(rules.canEdit());
    EXPECT_FALSE(rules.bringOn(14, 6));
    EXPECT_FALSE(rules.swapStarters(2, 3));
    EXPECT_TRUE(rules.confirm());
    rules.close(3, 10);
    EXPECT_EQ(v.session.teams[1].style, before.teams[1].style);
    EXPECT_EQ(v.session.teams[1].players[6].name, before.teams[1].players[6].name);
}

// Random visits: whatever the user does, no player appears or disappears, the limit holds, a
// player taken off never plays again, minute 0 counts nothing and undo restores the opening.
TEST(TacticsRules, InvariantsOverRandomVisits) {
    // The fixed seed makes each run identical, so a failure can be repeated.
    Random random(2024);
    int visits = 0, substitutions = 0, undos = 0;
    for (int match = 0; match < 600; ++match) {
        Visit v(0);
        // A multiset also notices a name that is lost or doubled when two players share it.
        std::multiset<std::string> everyone;
        for (int s = 1; s <= kSquadSize; ++s) everyone.insert(v.name(s));
        std::set<std::string> takenOff;
        // Steps are 1 to 30 minutes, so even the longest ones (0, 30, 60, 90) give four visits a
        // match, 2400 in all, above the 2000 expected at the end.
        for (int minute = 0; minute <= 90; minute += 1 + random.next(30)) {
            v.session.minute = minute;
            // Between visits some starters get injured or sent off.
            if (minute > 0 && random.next(3) == 0) {
                // Picks slots 2 to 11, so the goalkeeper is spared.
                Thrac& p = v.session.teams[1].players[size_t(2 + random.next(10))];
                if (random.next(2))
                    p.injury = 1;
                else
                    p.bookedInMatch = true;
                if (random.next(4) == 0) p.sentOffInMatch = true;
            }
            // A new rules object for each visit, as when the screen is opened again; the snapshots
            // below are what its undo must return to.
            TacticsRules rules(v.session, 101);
            ++visits;
            const auto openPlayers = v.session.teams[1].players;
            const auto openRows = v.session.substitutionRows;
            const int openCount = rules.substitutionCount(1);
            for (int step = 0; step < 12; ++step) {
                switch (random.next(5)) {
                    case 0:
                        if (rules.bringOn(12 + random.next(5), 1 + random.next(11)) && minute > 0)
                            ++substitutions;
                        break;
                    case 1:
                        rules.swapStarters(1 + random.next(11), 1 + random.next(11));
                        break;
                    case 2:
                        // The slot may be 0, which is no starter, so the rules also have to cope
                        // with a drop that hits nobody.
                        rules.dropRole(TeamRole(random.next(4)), random.next(12));
                        break;
                    case 3:
                        rules.fillMissingRoles();
                        break;
                    default:
                        if (random.next(3) == 0 && rules.undoOffered()) {
                            rules.undo();
                            ++undos;
                            // The count returns to that of the opening, not to 0: substitutions
                            // from earlier visits stay.
                            ASSERT_EQ(rules.substitutionCount(1), openCount);
                            ASSERT_EQ(v.session.substitutionRows, openRows);
                            for (int s = 1; s <= 16; ++s)
                                ASSERT_EQ(v.session.teams[1].players[size_t(s)].name,
                                          openPlayers[size_t(s)].name);
                        }
                }
                std::multiset<std::string> now;
                for (int s = 1; s <= kSquadSize; ++s) now.insert(v.name(s));
                ASSERT_EQ(now, everyone);
                const int count = rules.substitutionCount(1);
                ASSERT_LE(count, 5);
                if (minute == 0) {
                    ASSERT_EQ(count, 0);
                }
                // Starts from a copy, so a substitution undone later in this visit leaves no name
                // behind in takenOff.
                std::set<std::string> off = takenOff;
                for (int r = 1; r <= count; ++r) {
                    ASSERT_FALSE(v.session.substitutionRows[1][size_t(r)][1].empty());
                    off.insert(v.session.substitutionRows[1][size_t(r)][2].str());
                }
                for (int s = 1; s <= 11; ++s) ASSERT_EQ(off.count(v.name(s)), 0u) << v.name(s);
            }
            rules.close(random.next(4), random.next(11));
            // The names become final once the visit is closed. Rows from earlier visits are read
            // again, which the set absorbs.
            for (int r = 1; r <= rules.substitutionCount(1); ++r)
                takenOff.insert(v.session.substitutionRows[1][size_t(r)][2].str());
            // Kick-off: the eleven have played.
            if (minute == 0) {
                for (int s = 1; s <= 11; ++s) v.session.teams[1].players[size_t(s)].playedToday = 1;
            }
        }
    }
    EXPECT_GT(visits, 2000);
    EXPECT_GT(substitutions, 1000);
    EXPECT_GT(undos, 100);
}

}  // namespace
}  // namespace kvr
