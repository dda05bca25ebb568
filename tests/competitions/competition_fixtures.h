#pragma once
// Small worlds for the competition tests: national teams that every lookup knows, and helpers that
// build stages and play fixtures.
#include <string>
#include <vector>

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

// Plays a fixture: sets the goals and an attendance, and refreshes nothing else.
inline void play(Tzps& m, int home, int away, int attendance = 1000) {
    m.attendance = attendance;
    m.teams[1].goals = int8_t(home);
    m.teams[2].goals = int8_t(away);
}

}  // namespace kvr::testing
