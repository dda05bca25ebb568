#pragma once
// The game world: every global of the world model, kept in one place so that a test can start
// from a fresh world and the saved game reads and writes one structure.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/text_field.h"
#include "world/containers.h"
#include "world/deep_ptr.h"
#include "world/negotiation_state.h"
#include "world/picture_files.h"
#include "world/records.h"

namespace kvr {

// A stored team of the team store. Edits go through editTeam(), which drops the cached list of the
// squad's planned skill changes, so the list never describes an older squad.
class TTymObject {
  public:
    // A player with a planned skill change in `round`.
    struct PlannedSlot {
        int32_t round;
        int32_t slot;
    };

    // What the world's trading reads of the club every league day: its strength and the squad slots
    // it may offer when no negotiation holds one of them. Worked out again after any edit; an edit of
    // skills alone leaves the slots (they read no skill) and drops the strength.
    struct TradeView {
        bool known = false;          // the offer slots
        bool strengthKnown = false;  // the strength
        int32_t strength = 0;
        std::array<int32_t, 4> strengthFloors{};  // known with the strength, see teamStrength()
        int32_t region = 0;                       // of the club's country, known with the slots
        int32_t offerCount = 0;
        int8_t offerSlots[kSquadSize] = {};
    };

    TTymObject() = default;
    explicit TTymObject(const Ttym& t) : team_(t) {}

    const Ttym& team() const { return team_; }
    Ttym& editTeam() {
        plannedKnown_ = false;
        trade_.known = false;
        trade_.strengthKnown = false;
        return team_;
    }
    // For edits of skills alone: no name, slot, value or planned round changes.
    Ttym& editSkills() {
        trade_.strengthKnown = false;
        return team_;
    }
    TradeView& tradeView() { return trade_; }

    // Every (round, slot) of a planned gain or drop of the players up to the first empty slot, by
    // round and slot; a slot once per round.
    const std::vector<PlannedSlot>& plannedSlots();

  private:
    Ttym team_;
    std::vector<PlannedSlot> planned_;
    bool plannedKnown_ = false;
    TradeView trade_;
};

// First names and surnames of one nation.
struct TJmena {
    Text<4> nationCode;  // lower case
    std::vector<Text<64>> firstNames;
    std::vector<Text<64>> surnames;
};

struct MarketEntry {
    int32_t row = 0;     // the club's row in its league's club table
    int32_t league = 0;  // index in leagues
    Text<40> player;     // empty = free entry
    int32_t price = 0;
};

struct TShortlistRow {
    int32_t teamId = 0;
    Text<40> playerName;
    Text<1> position;
    int32_t age = 0;
};

struct TSearchNT {
    int32_t teamId = 0;
    Text<40> name;
    Text<1> position;
    int32_t age = 0;
};
using TSearchNTArray = std::vector<TSearchNT>;

struct TFreeTransferOffer {
    int32_t playerTeamId = 0;  // the player's club
    int32_t offeringTeamId = 0;
    Text<40> playerName;
    int32_t fee = 0;
    int32_t bonus = 0;
    int32_t years = 0;
    int32_t salary = 0;
    int8_t signedByte = 0;
};

struct TScoutRow {
    std::string name;
    int8_t assignedByte = 0;
    int32_t firstTarget = -1;  // -1 for a free scout
    int32_t secondTarget = -1;
    int8_t clearedByte = 0;
    int32_t clearedInt = 0;
    bool assigned = false;
    int32_t lastInt = 0;
};

struct SavedLineupEntry {
    Text<1> position;
    Text<40> playerName;
};

struct SavedLineup {
    bool active = false;
    Text<40> captain;
    Text<40> cornerTaker;
    Text<40> freeKickTaker;
    Text<40> penaltyTaker;
    Text<1> style;
    uint8_t aggression = 0;
    std::array<SavedLineupEntry, 17> entries{};  // entry k = squad slot k, 0 unused
};

struct TScenarioChange {
    std::string kind;  // lower case
    std::string key;   // lower case
    std::string value;
};

struct TScenarioGoal {
    std::string kind;  // lower case
    std::string parameter;
    int32_t deadline = 0;  // d > 0 by the end of season d, d < 0 during season -d, 0 none
    bool done = false;
};

// The running scenario (filled by the scenario code; saved with the game).
struct TScenario {
    std::string folder;  // folder name below scenarioFolder
    std::string title;
    std::string author;
    std::vector<std::string> story;
    Text<20> teamKey;
    Text<20> countryCode;
    int32_t userTeamPlace = 0;  // above 0: the user's team's place in its league's seeded order
    bool continueAfter = true;
    bool jobChanges = true;
    bool abroad = true;
    std::vector<TScenarioChange> changes;
    std::vector<TScenarioGoal> goals;
};

using TFinalTable = std::array<Text<255>, 25>;  // places 1..24

// Never written: copied over teams, slots and players to clear them.
inline const Ttym emptyTeam{};
// Never written: copied over currentMatch before each match.
inline const Tzps emptyMatch{};

using CupPtr = DeepPtr<TCup>;

// Every field of the world; World adds what a copy must do beyond copying them.
struct WorldFields {
    // --- Teams and leagues ---
    std::array<Ttym, 26> leagueTeams{};  // 1..N the user's league, 25 the coached national team, 0 scratch
    int32_t userTeamSlot = 0;
    Tliga currentLeague;
    std::vector<Tliga> leagues;  // index 0 unused, last = "jine"
    int32_t leagueCount = 0;
    std::vector<Text<20>> teamKeys;
    int32_t clubTeamCount = 0;
    std::unordered_map<std::string, std::string> teamNames;
    std::unordered_map<std::string, int32_t> teamLeagueIndex;
    std::unordered_map<std::string, DeepPtr<TTymObject>> teamStore;
    // Bumped whenever clubs leave teamStore (erase, clear): pointers to its entries are then stale.
    uint64_t teamStoreRemovals = 0;
    // The stored entry of each league's clubs (by league and place, null when not stored), trusted
    // only while the removals and the store's size are those it was built at (league_store_cache.h).
    struct LeagueStoreCache {
        LeagueStoreCache() = default;
        // A copy would point into the other world's store, and a move is not trusted to keep the
        // entries where they were: either starts again empty.
        LeagueStoreCache(const LeagueStoreCache&) {}
        LeagueStoreCache(LeagueStoreCache&&) noexcept {}
        LeagueStoreCache& operator=(const LeagueStoreCache&) {
            clear();
            return *this;
        }
        LeagueStoreCache& operator=(LeagueStoreCache&&) noexcept {
            clear();
            return *this;
        }
        void clear() noexcept {
            removals = ~uint64_t(0);
            storeSize = 0;
            entries.clear();
        }

        uint64_t removals = ~uint64_t(0);
        size_t storeSize = 0;
        std::vector<std::vector<decltype(teamStore)::value_type*>> entries;
    } leagueStoreCache;
    bool teamStoreLoaded = false;
    std::unordered_map<std::string, int32_t> homeCountryTeamFiles;
    std::vector<int32_t> teamOrigins;
    std::vector<TFinalTable> finalTables;
    Ttym workTeam;
    Ttym businessTeam;

    // --- Countries ---
    std::vector<Tcountry> countries;
    IdMap countryCodeMap;
    std::vector<Tregion> regions;
    std::unordered_map<std::string, DeepPtr<TJmena>> nameLists;

    // --- Calendar, competitions and seasons ---
    int32_t baseYear = 0;
    int32_t seasonIndex = 0;
    std::vector<Text<3>> dayCodeTemplate;
    std::vector<TCalendarDay> calendar;
    int32_t dayIndex = 0;
    bool nationalLeagueActive = false;
    CupPtr leagueCup;
    CupPtr nationalCup;
    CupPtr preseasonCup;
    CupPtr nationalLeague;
    CupPtr euroCup;
    CupPtr worldCup;
    CupPtr caCup;
    CupPtr jeuroCup;
    CupPtr euroQualification;
    CupPtr jeuroQualification;
    std::vector<CupPtr> worldCupQualifications;  // one per confederation
    std::vector<CupPtr> clubCups;                // index = TCalendarDay::cupIndex
    std::vector<TCupInfo> clubCupDefinitions;
    std::vector<TCupInfo> cupDefinitions;
    Text<40> cupFinalStadium;
    int32_t cupFinalCapacity = 0;
    uint8_t leagueVisibility = 0;  // 0 show, 1 final only, 2 hide
    uint8_t nationalCupVisibility = 0;
    uint8_t tournamentVisibility = 0;
    uint8_t nationalTeamVisibility = 0;
    std::vector<uint8_t> clubCupVisibility;
    std::vector<Tsezona> seasons;
    std::vector<TgoldenBall> goldenBalls;
    long double leagueMatchCostRate = 0;
    long double cupMatchCostRate = 0;
    int32_t leagueMatchCost = 0;
    int32_t cupMatchCost = 0;

    // --- Career, news and options ---
    std::vector<std::string> inbox;  // newest first
    // The team chosen for a new career (a club's key or a country code); empty while none is.
    std::string chosenCountry;
    std::vector<Text<20>> recentTeams;
    std::string gameId;
    std::string onceMarkers;
    Text<20> careerStartedAt;
    Text<255> gameCreatedAt;
    int64_t playTimeMark = 0;
    bool scenarioMode = false;
    TScenario scenario;
    std::vector<std::string> finishedScenarios;
    int32_t challengeClub = 0;
    // The user's next team, set at the season's end: a row of league newTeamLeague's club table
    // (25 = that league's country's national team); 0 = he stays.
    int32_t newTeamRow = 0;
    int32_t newTeamLeague = 0;
    bool matchCommentary = false;
    bool autosaveSeasonStart = false;
    bool autosaveSeasonEnd = false;
    bool autosaveEachRound = false;
    bool spareOption1 = false;
    bool spareOption2 = false;
    bool spareOption3 = false;
    bool spareOption4 = false;
    bool spareOption5 = false;
    bool spareOption6 = false;
    bool spareOption7 = false;
    bool spareOption8 = false;
    bool spareOption9 = false;
    int32_t nationalTakers = 0;
    Text<1> nationalStyle;
    uint8_t nationalAggression = 0;
    Text<50> nationalCaptain;
    int32_t programPage = 0;
    bool seasonEndFlag = false;
    uint8_t seasonResetByte = 0;
    uint32_t savedColour = 0;
    bool skipNextAutosave = false;

    // --- Market and scouting ---
    std::array<MarketEntry, 26> marketList{};  // 1..25, entry 0 the empty template
    std::vector<TTransferRecord> dailyTransfers;
    std::vector<TShortlistRow> shortlist;
    TSearchNTArray departedPlayers;
    std::vector<TFreeTransferOffer> freeTransferOffers;
    std::vector<TScoutRow> scouts;
    int32_t talentsTopCount = 0;
    int32_t talentsHighCount = 0;
    int32_t talentsNormalCount = 0;
    int32_t talentsTopNew = 0;
    int32_t talentsHighNew = 0;
    int32_t talentsNormalNew = 0;
    bool userPlayerTargetPending = false;
    bool showOffersForMyPlayers = false;
    bool mezinObchod = false;  // developer switch: no trading between computer clubs
    bool transfersLeagueOnly = false;
    TsearchForm searchFilter;
    TsearchForm marketFilter;
    std::array<SavedLineup, 3> savedLineups{};
    NegotiationState negotiation;

    // --- Match ---
    std::array<Ttym, 3> matchTeams{};  // 1 home, 2 away
    Tzps currentMatch;
    std::array<TMatchSideStats, 3> lastMatchStats{};

    // --- Data set and folders ---
    Text<255> dataLabel;
    Text<255> gameDataLabel;
    Text<255> dataDigest;
    ArrayList dataFileDigests;
    Text<20> teamFolderName;
    Text<20> scenarioFolderName;
    std::string scenarioFolder;
    std::string graphicsFolder;
    std::string historyTempFolder;
    Text<255> userFolder;
    Text<255> tempFolder;
    PictureArrays pictures;  // crests22, crests50, kits18, flags10, flags14, flags24

    // --- Run flags ---
    bool simulationMode = false;
    bool stopSimulationRequested = false;
    bool userNotPlayingToday = false;
    bool seasonOver = false;
    bool continueRunning = false;
    bool gameInProgress = false;
    bool newGameSetupRunning = false;
    bool savingInProgress = false;
    bool matchRunning = false;
    bool developerMode = false;
    bool silentMatch = false;
    bool quickMatches = false;
    bool showCupAttendance = false;
    bool opponentCannotScore = false;
    bool userCannotScore = false;
    bool consoleLog = false;
    bool messageBoxOpen = false;

    // --- The season's days (run flags, not saved) ---
    bool skipUserMatches = false;              // developer box "Preskakovat zapasy": no live match
    bool showFinalTablesInSimulation = false;  // developer box "Ukaz tabulky"
    bool simulationMovesUser = false;          // developer box "Nahodne prestupovat mezi tymy"
    bool competitionDayBusy = false;           // a competition day's fixtures are being played
    int32_t liveMatchMode = 0;                 // 1 while the user's match runs on the live screen
    int32_t mainScreenBackground = 0;          // the main screen's picture "main<n>", 1..11; 0 = none drawn
};

// A world copies whole: a copy owns copies of the stored teams, the name lists and the
// competitions, and the links between its competitions lead to its own. A competition's callbacks
// are copied as they are and still reach the world the original's reached; a copy moved back into
// that world's place (an undone press) finds them right.
struct World : WorldFields {
    World() = default;
    World(const World& other);
    World& operator=(const World& other);
    World(World&&) noexcept = default;
    World& operator=(World&&) noexcept = default;
    ~World() = default;
};

// The one world of the running game (created on first use).
World& world();
// Replaces the world with a fresh one: everything zero, empty or absent, as at program start.
void resetWorld();
// Puts `next` in place of the running world and hands back the one it replaced (a loaded game
// takes over whole, or not at all).
std::unique_ptr<World> replaceWorld(std::unique_ptr<World> next);
// The option defaults of a new game: commentary and the two season autosaves on, the per-round
// autosave and the first spare option off, the other spare options on; national style "n" and
// attacking percentage 50.
void applyNewGameOptionDefaults(World& w);

}  // namespace kvr
