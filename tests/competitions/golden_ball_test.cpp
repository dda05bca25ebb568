// The golden ball: the twenty best players by skill sum, their points from the main club
// competitions and the season's tournament, and the places for players of other clubs.
#include "competitions/golden_ball.h"

#include <gtest/gtest.h>

#include "competitions/cup.h"
#include "world/team_store.h"

namespace kvr {
namespace {

struct Player {
    const char* name;
    int fs, ts, age;
};

class GoldenBall : public ::testing::Test {
  protected:
    void SetUp() override {
        resetWorld();
        World& w = world();
        w.teamKeys.push_back("");
        w.leagues.resize(2);
        w.leagueCount = 1;
        w.leagues[1].code = "aaa1";
        w.leagues[1].level = 1;
        w.leagues[1].clubs.resize(1);
        w.baseYear = 2025;
    }
    void TearDown() override { resetWorld(); }

    int32_t club(const std::vector<Player>& players) {
        World& w = world();
        const int32_t id = int32_t(w.teamKeys.size());
        const std::string key = "k" + std::to_string(id);
        w.teamKeys.push_back(key);
        w.teamLeagueIndex[key] = 1;
        TLeagueClub row;
        row.key = key;
        row.teamId = id;
        w.leagues[1].clubs.push_back(row);
        w.leagues[1].clubCount = int32_t(w.leagues[1].clubs.size()) - 1;
        Ttym team;
        team.id = id;
        team.key = key;
        for (size_t s = 0; s < players.size(); ++s) {
            Thrac& p = team.players[s + 1];
            p.name = players[s].name;
            p.fs = int8_t(players[s].fs);
            p.ts = int8_t(players[s].ts);
            p.age = int8_t(players[s].age);
            p.position = "Z";
        }
        w.teamStore[key] = std::make_unique<TTymObject>(team);
        return id;
    }
    // A club competition of the given stage names, won by `winner`; `entries` per stage.
    TCup& competition(const std::string& id, const std::string& name,
                      std::vector<std::vector<int32_t>> entries, int32_t winner,
                      std::vector<std::string> bestRated = {}) {
        World& w = world();
        TCupInfo d;
        d.id = id;
        d.name = name;
        for (size_t s = 0; s < entries.size(); ++s) {
            TStage st;
            st.id = "s" + std::to_string(s);
            st.name = s + 1 == entries.size() ? "Finále" : "Faze " + std::to_string(s);
            d.stages.push_back(st);
        }
        w.clubCups.push_back(TCup::Create(w, d));
        TCup& c = *w.clubCups.back();
        for (size_t s = 0; s < entries.size(); ++s)
            for (int32_t team : entries[s]) c.data.stages[s].teams.push_back({team, 0, 0, 0});
        c.data.winner = winner;
        for (const std::string& player : bestRated) {
            TBestRow row;
            row.name = player;
            c.data.marks.push_back(row);
        }
        return c;
    }
};

TEST_F(GoldenBall, TheTwentyBestWithTheirRanks) {
    club({{"A ,A", 48, 47, 25}, {"B ,B", 47, 48, 30}, {"C ,C", 46, 47, 22}, {"D ,D", 47, 46, 22}});
    Player loaned = {"E ,E", 50, 50, 27};
    const int32_t other = club({{"F ,F", 45, 45, 28}, loaned});
    world().teamStore["k" + std::to_string(other)]->editTeam().players[2].loanedTo = "Jinde";
    const std::vector<TgoldenBall> candidates = goldenBallCandidates(world());
    ASSERT_EQ(candidates.size(), 20u);
    EXPECT_EQ(candidates[0].name, "B ,B");  // the older of equal sums first
    EXPECT_EQ(candidates[0].reason, "Nejvyšší hodnocení (47/48)");
    EXPECT_EQ(candidates[1].reason, "Nejvyšší hodnocení (48/47)");
    EXPECT_EQ(candidates[2].reason, "3. nejvyšší hodnocení (46/47)");
    EXPECT_EQ(candidates[3].reason, "3. nejvyšší hodnocení (47/46)");
    EXPECT_EQ(candidates[4].name, "F ,F");  // the loaned player is left out
    EXPECT_EQ(candidates[4].reason, "5. nejvyšší hodnocení (45/45)");
    EXPECT_EQ(candidates[4].teamId, other);
    EXPECT_EQ(candidates[4].slot, 1);
    EXPECT_EQ(candidates[5].score, 0);
}

// Clubs count as the team lookup gives them: the user's league from its slots, and a player lent to
// the user's club away on loan at his own club.
TEST_F(GoldenBall, ClubsAsTheTeamLookupGivesThem) {
    World& w = world();
    const int32_t lender = club({{"E ,E", 50, 50, 27}, {"F ,F", 45, 45, 28}});
    const int32_t own = club({});
    const std::string ownKey = "k" + std::to_string(own);
    w.teamStore.erase(ownKey);
    w.userTeamSlot = 1;
    w.currentLeague.clubCount = 1;
    Ttym& user = w.leagueTeams[1];
    user.id = own;
    user.key = ownKey;
    user.shortName = "Moji";
    user.players[1].name = "U ,U";
    user.players[1].fs = 49;
    user.players[1].ts = 49;
    user.players[2].name = "E ,E";
    user.players[2].fs = 50;
    user.players[2].ts = 50;
    user.players[2].loanClubKey = "k" + std::to_string(lender);
    user.players[2].loanedTo = "Jinde";  // counted for the club he is lent from, not here
    const std::vector<TgoldenBall> candidates = goldenBallCandidates(w);
    EXPECT_EQ(candidates[0].name, "U ,U");
    EXPECT_EQ(candidates[0].teamId, own);
    EXPECT_EQ(candidates[1].name, "F ,F");
    EXPECT_EQ(candidates[1].teamId, lender);
    EXPECT_EQ(candidates[2].score, 0);
}

TEST_F(GoldenBall, PointsFromTheClubCompetitionsAndTheTournament) {
    const int32_t a = club({{"A ,A", 40, 40, 25}});
    const int32_t b = club({{"B ,B", 41, 41, 25}});
    const int32_t c = club({{"C ,C", 39, 39, 25}});
    TgoldenBall candidate;
    candidate.teamId = a;
    candidate.name = "A ,A";
    // The winner of "chl" who is also its best-rated player: 100 + 100.
    TCup& chl = competition("chl", "Liga hvězd", {{a, b, c}, {a, b}}, a, {"A ,A", "X ,X"});
    EXPECT_EQ(cupAwardPoints(candidate, &chl, 100, 80, 60, 40, 100, 5), 200);
    EXPECT_EQ(candidate.reason, "; Liga hvězd: Vítěz, Nejlépe hodnocený hráč");
    // A finalist of "cli" that lost: 60 and the final's name; a player ranked third: 80 - 10.
    TCup& cli = competition("cli", "Pohár jihu", {{a, b, c}, {b, c}, {b, c}}, c, {"X", "Y", "B ,B"});
    TgoldenBall finalist;
    finalist.teamId = b;
    finalist.name = "B ,B";
    EXPECT_EQ(cupAwardPoints(finalist, &cli, 80, 60, 40, 20, 80, 5), 60 + 70);
    EXPECT_EQ(finalist.reason, "; Pohár jihu: Finále, 3. nejlépe hodnocený hráč");
    // Only the last three stages count; with two stages, those two.
    TgoldenBall early = candidate;
    early.reason.clear();
    EXPECT_EQ(cupAwardPoints(early, &cli, 80, 60, 40, 20, 80, 5), 20);
    EXPECT_EQ(early.reason, "; Pohár jihu: Faze 0");
    TCup& two = competition("x", "Dva", {{c}, {b}}, a);
    TgoldenBall out;
    out.teamId = c;
    EXPECT_EQ(cupAwardPoints(out, &two, 1, 50, 30, 10, 0, 0), 30);
    // A missing competition scores nothing.
    EXPECT_EQ(cupAwardPoints(out, nullptr, 100, 80, 60, 40, 100, 5), 0);
}

TEST_F(GoldenBall, TheAwardGoesToPlayersOfThreeClubsWhenItCan) {
    World& w = world();
    const int32_t a = club({{"A1 ,A", 49, 49, 25}, {"A2 ,A", 49, 48, 25}, {"A3 ,A", 48, 48, 25}});
    const int32_t b = club({{"B1 ,B", 40, 40, 25}});
    club({{"C1 ,C", 39, 39, 25}});
    // Without "chl", "cli" and a tournament the ranks decide.
    TgoldenBall award;
    awardGoldenBall(w, award);
    EXPECT_EQ(award.name, "A1 ,A");
    EXPECT_EQ(award.secondName, "B1 ,B");
    EXPECT_EQ(award.thirdName, "C1 ,C");
    EXPECT_EQ(award.secondTeamId, b);
    ASSERT_EQ(w.goldenBalls.size(), 1u);
    // A tournament played in the summer that ends the season counts; the cup winner's player leads.
    TCupInfo wc;
    wc.id = "wc";
    wc.name = "MS";
    wc.year = 2026;
    wc.stages.resize(1);
    w.worldCup = TCup::Create(w, wc);
    w.worldCup->data.winner = b;
    awardGoldenBall(w, award);
    EXPECT_EQ(award.name, "B1 ,B");
    EXPECT_NE(award.reason.find("; MS: Vítěz"), std::string::npos);
    w.worldCup->info.year = 2027;
    awardGoldenBall(w, award);
    EXPECT_EQ(award.name, "A1 ,A");
    // Every candidate of one club: the places go to that club's other players.
    resetWorld();
    SetUp();
    club({{"A1 ,A", 49, 49, 25}, {"A2 ,A", 49, 48, 25}, {"A3 ,A", 48, 48, 25}});
    awardGoldenBall(world(), award);
    EXPECT_EQ(award.name, "A1 ,A");
    EXPECT_EQ(award.secondName, "A2 ,A");
    EXPECT_EQ(award.thirdName, "A3 ,A");
    EXPECT_EQ(award.thirdTeamId, a);
}

}  // namespace
}  // namespace kvr
