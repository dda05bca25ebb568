// Worlds whose files hold values the sample world never uses: what the world's load accepts, a new
// game plays, and every save it writes on the way loads.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/random.h"
#include "mainscreen/continue_press.h"
#include "mainscreen/saved_game.h"
#include "season/headless_run.h"
#include "season/new_game.h"
#include "squad/card_deals.h"
#include "squad/loan_deals.h"
#include "squad/player_card_model.h"
#include "support/sample_world.h"
#include "support/temp_folder.h"
#include "world/formatting.h"
#include "world/io/list_file.h"
#include "world/io/team_file.h"
#include "world/io/token_stream.h"
#include "world/io/world_loader.h"
#include "world/lookups.h"
#include "world/program_folders.h"
#include "world/scripted_ui_port.h"
#include "world/season_evaluation.h"
#include "world/strength.h"
#include "world/team_store.h"
#include "world/world_state.h"

namespace kvr {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLevelZeroBox = "Chyba - kvalita je nula";

struct OutsideClub {
    std::string key;
    int8_t level = 0;
    bool usersCountry = false;
};

// The world of the folder, loaded into a fresh running world.
void loadWorldFrom(const fs::path& folder) {
    resetWorld();
    programFolders().programFolder = folder.string() + "/";
    loadWorldDatabase(folder);
}

// Rewrites team files of the pseudo-league of other teams with the given levels; the clubs of the
// user's country move to it. Returns the clubs as written.
std::vector<OutsideClub> rewriteOutsideClubs(const fs::path& folder, const std::string& usersCountry) {
    loadWorldFrom(folder);
    const World& w = world();
    const Tliga& other = w.leagues[size_t(w.leagueCount)];
    EXPECT_EQ(other.code, "jine");
    std::vector<OutsideClub> clubs = {{"", 0, true}, {"", 4, true}, {"", 0, false}, {"", 4, false}};
    std::vector<fs::path> files;
    for (const auto& entry :
         fs::recursive_directory_iterator(folder / "update" / w.teamFolderName.str() / "jine"))
        if (entry.is_regular_file() && entry.path().extension() == ".tym") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    EXPECT_GE(files.size(), clubs.size());
    for (size_t i = 0; i < clubs.size() && i < files.size(); ++i) {
        Ttym team;
        readTeamFile(files[i], 1, false, 0, {}, team);
        team.level = clubs[i].level;
        if (clubs[i].usersCountry) team.country = usersCountry;
        clubs[i].key = team.key.str();
        writeTeamFile(files[i], team, TeamFileVersion::numbered(), w.baseYear);
    }
    return clubs;
}

std::string savedBytes(World& w) {
    TokenWriter out;
    writeSavedGame(w, out);
    return out.bytes();
}

// A new game at the first club of the league, played to the season's end in batch simulation or by a
// user who answers; every day's save and the one after the end read back through the load.
struct SeasonPlayed {
    int32_t days = 0;
    std::vector<std::string> refusals;
};

std::string firstClubOf(const World& w, const std::string& code) {
    for (int32_t l = 1; l < w.leagueCount; ++l)
        if (w.leagues[size_t(l)].code.str() == code) return w.leagues[size_t(l)].clubs[1].key.str();
    return {};
}

SeasonPlayed playTheSeason(World& w, bool simulation) {
    SeasonPlayed played;
    auto readBack = [&](World& day) {
        ++played.days;
        try {
            readSavedGameWorld(savedBytes(day), "den.svc", day);
        } catch (const std::exception& e) {
            played.refusals.push_back("day " + std::to_string(day.dayIndex) + " of season " +
                                      std::to_string(day.seasonIndex) + ": " + e.what());
        }
    };
    installSeasonEnd();
    HeadlessRunOptions run;
    run.simulation = simulation;
    run.seasonEnds = 1;
    run.afterDay = readBack;
    const int32_t season = w.seasonIndex;
    runHeadless(w, run);
    if (world().seasonIndex != season + 1) played.refusals.push_back("the season did not end");
    readBack(world());
    std::printf("saves read back through the load: %d, refused: %zu\n", played.days, played.refusals.size());
    return played;
}

// The slot of a player the club lends to the user (no refusal, no lender's "no"), or 0.
int32_t lendableSlot(const World& w, const Ttym& team) {
    const Tliga& league = leagueOfTeam(team.key.str());
    for (int32_t s = kSquadSize; s >= 1; --s)
        if (!team.players[size_t(s)].name.empty() &&
            cardActionRefusals(w, team, s, CardAction::loanIn, league).empty() &&
            !lenderDecision(w, team, s, teamLeagueLevel(team)))
            return s;
    return 0;
}

// A reserve of the club's best covered position that the card lets the user bid for, or 0.
int32_t sellableSlot(const World& w, const Ttym& team) {
    const Tliga& league = leagueOfTeam(team.key.str());
    auto count = [&](const Text<1>& position) {
        int32_t n = 0;
        for (const Thrac& p : team.players) n += !p.name.empty() && p.position == position;
        return n;
    };
    int32_t best = 0;
    for (int32_t s = kFirstReserveSlot; s <= kSquadSize; ++s)
        if (!team.players[size_t(s)].name.empty() &&
            cardActionRefusals(w, team, s, CardAction::buy, league).empty() &&
            (best == 0 ||
             count(team.players[size_t(s)].position) > count(team.players[size_t(best)].position)))
            best = s;
    return best;
}

TEST(OutsideClubLevels, PlayersFromClubsOfLevelZeroAndBelowTheThirdPlayOnAndEverySaveLoads) {
    test::TempFolder folder("outside_levels");
    test::copySampleWorld(folder.path());
    setRandomizeSource([] { return 20261218u; });
    setUnixTimeSource([] { return int64_t(1783000000); });
    const std::vector<OutsideClub> clubs = rewriteOutsideClubs(folder.path(), "CZE");
    loadWorldFrom(folder.path());
    World& w = world();
    NewGameOptions options;
    options.programFolder = folder.path();
    options.makeGameId = [] { return std::string("UROVNE"); };
    const std::string userKey = firstClubOf(w, "cze1");
    ASSERT_FALSE(userKey.empty());
    setUpWorld(w, userKey, options);

    ScopedScriptedPort port;
    // He buys and borrows, and sells nobody.
    port.chooser = [](const ScriptedUiPort::ShownBox& b) {
        if (b.text.find("prodat?") != std::string::npos) return std::string("Ne");
        return b.button2 == "Ano" ? b.button2 : b.button1;
    };
    port.amountChooser = [](int32_t preset) { return preset * 3; };
    port.loanTermsChooser = [](const std::vector<std::string>& lengths) {
        return LoanTerms{std::stoi(lengths.back()), 100};
    };
    port.contractChooser = [](const ContractRequest& r) {
        return ContractAnswer{r.demandYears, r.demandSalary};
    };
    port.evaluationChooser = [](const SeasonEvaluation&) { return kStayWithTeam; };

    // What each club values its players at, as every lookup of it does.
    for (const OutsideClub& c : clubs) {
        Ttym team;
        findTeam(c.key, team);
        EXPECT_EQ(team.level, c.level) << c.key;
        EXPECT_EQ(teamLeagueLevel(team), 3) << c.key;
        EXPECT_EQ(team.players[1].value, playerValue(3, team.players[1].fs, team.players[1].ts)) << c.key;
    }

    // A loan from each club of the user's country, and a purchase from every club; the squad's last
    // reserves leave to make room.
    Ttym& squad = w.leagueTeams[size_t(w.userTeamSlot)];
    for (int32_t s = kSquadSize; s > kSquadSize - 6; --s) squad.players[size_t(s)] = Thrac{};
    std::vector<std::string> borrowed, bought;
    for (const OutsideClub& c : clubs) {
        Ttym team;
        findTeam(c.key, team);
        const Tliga& league = leagueOfTeam(c.key);
        if (c.usersCountry) {
            const int32_t slot = lendableSlot(w, team);
            ASSERT_GT(slot, 0) << c.key;
            borrowed.push_back(team.players[size_t(slot)].name.str());
            ASSERT_TRUE(runCardAction(w, team, slot, CardAction::loanIn, league).changed) << c.key;
        }
        findTeam(c.key, team);
        const int32_t slot = sellableSlot(w, team);
        ASSERT_GT(slot, 0) << c.key;
        bought.push_back(team.players[size_t(slot)].name.str());
        ASSERT_TRUE(runCardAction(w, team, slot, CardAction::buy, league).changed) << c.key;
    }
    const Ttym& user = w.leagueTeams[size_t(w.userTeamSlot)];
    for (const std::string& name : borrowed) {
        const int32_t s = playerSlotByName(user, name);
        ASSERT_GT(s, 0) << name;
        EXPECT_EQ(user.players[size_t(s)].level, 3) << name;
    }

    // The season played by the user and its end pressed.
    const SeasonPlayed played = playTheSeason(w, false);
    EXPECT_EQ(played.refusals, std::vector<std::string>{});
    EXPECT_GT(played.days, 200);

    // The purchases went through: each bought player came to the user's club.
    for (const std::string& name : bought) {
        bool found = false;
        for (const auto& b : port.boxes)
            found = found ||
                    (b.title == "Transakce" && b.text.find(playerDisplayName(name)) != std::string::npos);
        EXPECT_TRUE(found) << name << " was not bought";
    }
    for (const auto& b : port.boxes) EXPECT_NE(b.text, kLevelZeroBox);
    setRandomizeSource({});
    setUnixTimeSource({});
}

// A league whose folder holds no team files has no clubs: it plays no season, the season's end swaps
// nobody in or out of it, and a game in a world that has one saves and loads like any other.
TEST(EmptyLeague, AWorldWithALeagueOfNoClubsPlaysASeasonWhoseSavesLoad) {
    test::TempFolder folder("empty_league");
    test::copySampleWorld(folder.path());
    setRandomizeSource([] { return 20261218u; });
    setUnixTimeSource([] { return int64_t(1783000000); });
    const fs::path teams = folder.path() / "update" / "tymy-kvr";
    ArrayList leagues = readStringListFile(folder.path() / "update" / "data" / "ligy.kvr");
    leagues.add("eng3");
    writeStringListFile(leagues, folder.path() / "update" / "data" / "ligy.kvr");
    ArrayList info;
    for (const char* item : {"3. liga Anglie", "2(eng2)", "0", "3", "1/1"}) info.add(item);
    writeStringListFile(info, teams / "eng" / "eng3info.kvr");
    fs::create_directories(teams / "eng" / "eng3");
    loadWorldFrom(folder.path());
    World& w = world();
    const int32_t empty = leagueIndexByCode("eng3");
    ASSERT_GT(empty, 0);
    EXPECT_EQ(w.leagues[size_t(empty)].clubCount, 0);
    NewGameOptions options;
    options.programFolder = folder.path();
    options.makeGameId = [] { return std::string("PRAZDNA"); };
    setUpWorld(w, firstClubOf(w, "eng2"), options);
    ScopedScriptedPort port;
    const SeasonPlayed played = playTheSeason(w, true);
    EXPECT_EQ(played.refusals, std::vector<std::string>{});
    EXPECT_EQ(world().leagues[size_t(empty)].clubCount, 0);
    setRandomizeSource({});
    setUnixTimeSource({});
}

}  // namespace
}  // namespace kvr
