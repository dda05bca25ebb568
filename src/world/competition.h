#pragma once
// Competition definitions and run-time state as plain data; the behaviour lives with the
// competitions.
#include <array>
#include <cstdint>
#include <functional>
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
};

struct TCupInfo {
    Text<10> id;
    int32_t year = 0;
    Text<32> name;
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

// One running competition. Owned by the world state; links to other competitions are not owned.
struct TCup {
    TCupInfo info;
    TCupData data;
    bool userTakesPart = false;
    std::vector<TCup*> linkedCups;
    TCup* partnerCup = nullptr;
    bool hasPartner = false;
    std::function<void(const std::string& text)> messageCallback;
    std::function<void(const std::string& cupId, int32_t teamId, int32_t amount, bool payNow)> moneyCallback;
    bool messagesOn = false;
    bool paymentsOn = false;
};

}  // namespace kvr
