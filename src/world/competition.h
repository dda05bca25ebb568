#pragma once
// Competition definitions and run-time state as plain data; the behaviour lives with the
// competitions.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/text_field.h"
#include "world/match_record.h"
#include "world/team.h"

namespace kvr {

struct TQuota {
    Text<10> source;
    Text<10> kind;
    int8_t place = 0;
    int8_t path = 0;
    int32_t count = 0;

    bool operator==(const TQuota&) const = default;
};

struct TStage {
    Text<10> id;
    int32_t teamCount = 0;
    Text<2> shortName;
    Text<30> name;
    int32_t rounds = 0;
    int8_t groups = 0;               // 0 = knock-out
    std::array<int32_t, 5> money{};  // qualification, win, draw, elimination, shared pool
    bool sameCountryRule = false;
    std::vector<TQuota> quotas;
    Text<3> coeffBonus;
    Text<3> coeffWin;
    Text<3> coeffDraw;

    bool operator==(const TStage&) const = default;
};

struct TCupInfo {
    Text<10> id;
    int32_t year = 0;
    Text<60> name;  // a longer name is kept elided (assignElided)
    Text<10> organiser;
    std::vector<TStage> stages;
    int8_t mainStage = -1;  // -1 (a stored byte 255) = none
    bool national = false;
    Text<20> holderKey;
    Text<20> hostCountry;
    TIntegerArray hostVenues;
    bool hasGroupCoeff = false;
    std::vector<std::string> groupCoeff;
    bool hasGroupMoney = false;
    std::vector<int32_t> groupMoney;
    uint8_t homeRule = 0;  // 0 first drawn at home, 1 higher league, 2 lower league

    bool operator==(const TCupInfo&) const = default;
};

struct TTeamAndPath {
    int32_t teamId = 0;
    int8_t path = 0;
    int8_t place = 0;
    int8_t group = 0;
};
using TTeamAndPathArray = std::vector<TTeamAndPath>;

struct TGroupRow {
    int32_t teamId = 0;
    int32_t points = 0;
    int32_t wins = 0;
    int32_t draws = 0;
    int32_t losses = 0;
    int32_t goalsFor = 0;
    int32_t goalsAgainst = 0;
};

struct TGrp {
    Text<1> letter;
    std::vector<TGroupRow> rows;
};

struct TStageData {
    TTeamAndPathArray teams;
    TRounds rounds;
    std::vector<TGrp> groups;
    bool completed = false;
    bool drawn = false;
};

struct TBestRow {
    Text<40> name;
    Text<1> position;
    Text<3> nation;
    int32_t teamId = 0;
    int32_t value = 0;
    int32_t count = 0;
};
using TBestArray = std::vector<TBestRow>;

struct TCupData {
    std::vector<TStageData> stages;
    Ttym allStars;
    int32_t winner = 0;
    // The six statistics lists, in this order.
    TBestArray scorers;
    TBestArray goalkeepers;
    TBestArray marks;
    TBestArray attendances;
    TBestArray allStarKeepers;
    TBestArray allStarPlayers;

    // The lists by number 0..5 (2 = best-rated players).
    TBestArray& bestLists(int i);
    const TBestArray& bestLists(int i) const;
};

struct World;
struct Tcountry;
struct TteamCurrentCoeff;
struct TCoeffInfo;
class TokenReader;
class TokenWriter;

// One running competition. Owned by the world state; links to other competitions are not owned.
// The operations are the competitions' own (src/competitions).
struct TCup {
    using MessageCallback = std::function<void(const std::string& text)>;
    using MoneyCallback =
        std::function<void(const std::string& cupId, int32_t teamId, int32_t amount, bool payNow)>;

    TCupInfo info;
    TCupData data;
    bool userTakesPart = false;
    std::vector<TCup*> linkedCups;
    TCup* partnerCup = nullptr;
    bool hasPartner = false;
    MessageCallback messageCallback;
    MoneyCallback moneyCallback;
    bool messagesOn = false;
    bool paymentsOn = false;

    // --- Construction, saving, links and callbacks ---
    // A new competition from a definition: empty state, host venues for hosted tournaments and super
    // cups, no links, messages and payments off.
    static std::unique_ptr<TCup> Create(const World& w, const TCupInfo& info);
    // Reads the saved form; a damaged stream raises kvr::Error. Messages and payments stay off.
    static std::unique_ptr<TCup> CreateFromSave(TokenReader& in);
    // The same for a world being loaded: the all-star team's key goes into that world's directory.
    static std::unique_ptr<TCup> CreateFromSave(TokenReader& in, World& directory);
    // Writes the saved form (caches the text of matches that have none).
    void writeToSave(TokenWriter& out);
    void addLinkedCup(TCup* cup);
    void setPartnerCup(TCup* cup);
    void setMessageCallback(MessageCallback callback);
    void setMoneyCallback(MoneyCallback callback);
    // Installs the callback and tells the user his group opponents in every full stage he is in.
    void announceGroupOpponents(const World& w, MessageCallback callback);
    // The competition's own definition and state: changes made through them reach the competition.
    TCupInfo& getInfo() { return info; }
    TCupData& getData() { return data; }

    // --- Stages and rounds (indexes 0-based) ---
    bool isStageFull(int32_t stage) const;
    int32_t lastFullStage() const;  // -1 when stage 0 is not full
    int32_t currentStage() const;   // the first stage not completed; the last when all are
    int32_t currentRound() const;   // a round of the current stage
    // The current round's own match list while its first match is unplayed; nullptr otherwise.
    TMatchArray* currentRoundMatches();

    // --- Captions and fixtures ---
    std::string roundCaption(int32_t stage, int32_t round) const;
    // The calendar day of round n counted over all stages; only the caption is emptied beyond them.
    void fillCalendarDay(int32_t n, TCalendarDay& day) const;
    void fixtureInRound(int32_t stage, int32_t round, int32_t teamId, TOpposition& fixture) const;
    void fixtureByRoundNumber(int32_t n, int32_t teamId, TOpposition& fixture) const;
    int32_t totalRounds() const;
    bool isLastStage(int32_t stage) const;
    bool isSuperCup() const;

    // --- Entry by quota rows (entry.cpp) ---
    // Appends one team to a stage and tells the user when it is his; refuses (false) a team already
    // in the stage and any entry into a full stage, so a stage never overfills.
    bool addTeam(World& w, int32_t stage, int32_t teamId, int32_t path, int32_t place, int32_t group);
    void enterWinnerOf(World& w, const std::string& cupId, int32_t teamId);
    bool takesWinnerOf(const std::string& cupId) const;
    void enterHost(World& w, const std::string& source, int32_t teamId);
    // National teams by the "repre" rows: "top" rows take the next country of the ranking (the host
    // taken out); a host named by a row is replaced by the "reprenahr" team.
    void enterNationalTeams(World& w, const std::string& hostCountry, const TIntegerArray& ranking);
    void enterNamedNationalTeams(World& w, const std::string& hostCountry);
    void enterDomesticTeams(World& w, const Tcountry& country);
    // One country's continental qualifiers by the "pohar" and "liga" rows; the pool is shared by the
    // season's competitions.
    void enterCountryQualifiers(World& w, TLeagueResult& pool);
    // Offers a team leaving stage `stageId` of competition `cupId` to the stages not yet full.
    bool advanceTeam(World& w, const std::string& cupId, const std::string& stageId, int32_t place,
                     int32_t teamId, int32_t group);

    // --- Draw (draw.cpp) ---
    // Draws a full stage once: money, seeding, groups with schedules or knock-out pairs, messages.
    void drawStage(World& w, int32_t stage);
    static void shuffleStageTeams(TStageData& stage);

    // --- Results (recording.cpp) ---
    // Records a played fixture of the current round (found by its home team).
    void recordMatch(World& w, Tzps match);
    void sortGroup(int32_t stage, int32_t group);
    int32_t quotaCount(const std::string& source, const std::string& kind) const;

    // --- Statistics and the all-star team (statistics.cpp) ---
    void addMatchStatistics(const World& w, int32_t stage, const Tzps& match);
    void sortStatistics();
    void collectAllStarCandidates();
    void announceAllStarTeam(const World& w);
    TCup* firstLinkedCup() const;

    // --- Board targets (targets.cpp) ---
    void registerForSeason(World& w, Tsezona& season);
    void setTarget(World& w, TSeasonCupEntry& entry, int32_t stage);
    void setLeagueTarget(World& w, TSeasonCupEntry& entry);
    void setQualificationTarget(World& w, TSeasonCupEntry& entry);
    bool stageReachable(const World& w, int32_t from, int32_t to) const;
    void refreshTarget(World& w);

    // --- Coefficient points (coefficients.cpp) ---
    void addClubCoefficientPoints(std::vector<TteamCurrentCoeff>& rows) const;
    void collectCountryCoefficients(const World& w, TCoeffInfo& info) const;
};

}  // namespace kvr
