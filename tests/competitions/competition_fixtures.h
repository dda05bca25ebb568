#pragma once
// Small worlds for the competition tests: national teams that every lookup knows, and helpers that
// build stages and play fixtures.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "world/records.h"
#include "world/world_state.h"

namespace kvr::testing {

// Three upper-case letters for country i: "AAA", "AAB", ...
inline std::string testCountryCode(int i) {
    std::string code = "AAA";
    code[2] = char('A' + i % 26);
    code[1] = char('A' + i / 26 % 26);
    return code;
}

// A fresh world of n countries in one region "uefa"; country i has national team id i + 1 (key the
// lower-case code, name "Zeme <code>"). No clubs.
inline void setUpNationalTeamWorld(int n) {
    resetWorld();
    World& w = world();
    w.teamKeys.push_back("");
    w.clubTeamCount = 1;
    Tregion region;
    region.code = "uefa";
    for (int i = 0; i < n; ++i) {
        Tcountry c;
        c.index = i;
        c.code = testCountryCode(i);
        c.name = "Zeme " + c.code.str();
        c.nationalTeamId = int32_t(w.teamKeys.size());
        w.countryCodeMap.add(c.code.str());
        std::string key;
        for (char ch : c.code.str()) key += char(ch - 'A' + 'a');
        w.teamKeys.push_back(key);
        w.teamNames[key] = c.name.str();
        region.countries.push_back(i);
        w.countries.push_back(c);
    }
    w.regions.push_back(region);
}

// Team ids 1..n.
inline TIntegerArray teamIds(int n) {
    TIntegerArray ids;
    for (int i = 1; i <= n; ++i) ids.push_back(i);
    return ids;
}

inline TQuota quota(const std::string& source, const std::string& kind, int count, int place = 0,
                    int path = 0) {
    TQuota q;
    q.source = source;
    q.kind = kind;
    q.count = count;
    q.place = int8_t(place);
    q.path = int8_t(path);
    return q;
}

// A stage whose team count is the sum of its rows (as the loader computes it).
inline TStage stage(const std::string& id, const std::string& name, int rounds, int groups,
                    std::vector<TQuota> quotas) {
    TStage s;
    s.id = id;
    s.name = name;
    s.shortName = id.substr(0, 2);
    s.rounds = rounds;
    s.groups = int8_t(groups);
    s.quotas = std::move(quotas);
    for (const TQuota& q : s.quotas)
        if (q.source != "reprenahr") s.teamCount += q.count;
    return s;
}

// A payment a competition made through its money callback.
struct Payment {
    int32_t team, amount;
    bool now;
};

// Plays a fixture: sets the goals and an attendance, and refreshes nothing else.
inline void play(Tzps& m, int home, int away, int attendance = 1000) {
    m.attendance = attendance;
    m.teams[1].goals = int8_t(home);
    m.teams[2].goals = int8_t(away);
}

// Every field the definition files carry (not the year, the host venues or the home rule).
inline void expectSameDefinition(const TCupInfo& a, const TCupInfo& b) {
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.organiser, b.organiser);
    EXPECT_EQ(a.mainStage, b.mainStage);
    EXPECT_EQ(a.national, b.national);
    EXPECT_EQ(a.holderKey, b.holderKey);
    EXPECT_EQ(a.hostCountry, b.hostCountry);
    EXPECT_EQ(a.hasGroupCoeff, b.hasGroupCoeff);
    EXPECT_EQ(a.groupCoeff, b.groupCoeff);
    EXPECT_EQ(a.hasGroupMoney, b.hasGroupMoney);
    EXPECT_EQ(a.groupMoney, b.groupMoney);
    ASSERT_EQ(a.stages.size(), b.stages.size());
    for (size_t s = 0; s < a.stages.size(); ++s) {
        const TStage &x = a.stages[s], &y = b.stages[s];
        EXPECT_EQ(x.id, y.id);
        EXPECT_EQ(x.teamCount, y.teamCount);
        EXPECT_EQ(x.shortName, y.shortName);
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.rounds, y.rounds);
        EXPECT_EQ(x.groups, y.groups);
        EXPECT_EQ(x.money, y.money);
        EXPECT_EQ(x.sameCountryRule, y.sameCountryRule);
        EXPECT_EQ(x.coeffBonus, y.coeffBonus);
        EXPECT_EQ(x.coeffWin, y.coeffWin);
        EXPECT_EQ(x.coeffDraw, y.coeffDraw);
        ASSERT_EQ(x.quotas.size(), y.quotas.size());
        for (size_t q = 0; q < x.quotas.size(); ++q) {
            EXPECT_EQ(x.quotas[q].source, y.quotas[q].source);
            EXPECT_EQ(x.quotas[q].kind, y.quotas[q].kind);
            EXPECT_EQ(x.quotas[q].place, y.quotas[q].place);
            EXPECT_EQ(x.quotas[q].path, y.quotas[q].path);
            EXPECT_EQ(x.quotas[q].count, y.quotas[q].count);
        }
    }
}

}  // namespace kvr::testing
