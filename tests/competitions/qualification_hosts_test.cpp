// Whoever hosts a final tournament of the sample world, its qualifications fill their first stages
// and no national team plays two of them (nor the host any).
#include <gtest/gtest.h>

#include <map>

#include "competitions/cup.h"
#include "competitions/registry.h"
#include "core/strings.h"
#include "support/competition_run.h"
#include "support/sample_world.h"
#include "world/lookups.h"

namespace kvr::test {
namespace {

TEST(QualificationHosts, EveryPossibleHostLeavesTheQualificationsFull) {
    CompetitionRunOptions options;
    options.programFolder = sampleWorld();
    CompetitionRun run(options);
    run.setUp();
    World& w = world();
    const std::vector<int32_t> ranking = rankCountriesByCoefficient();
    const std::map<std::string, std::vector<std::string>> finals = {
        {"euro", {"qeuro"}}, {"jeuro", {"qjeuro"}}, {"wc", {"qeu", "qsa", "qna", "qaf", "qas", "qoc"}}};
    for (const auto& [finalId, qualifications] : finals) {
        TCupInfo final;
        findCupInfo(w, finalId, final);
        ASSERT_EQ(final.id.str(), finalId);
        std::vector<int32_t> hosts;
        if (final.organiser == "fifa") {
            for (size_t c = 0; c < w.countries.size(); ++c) hosts.push_back(int32_t(c));
        } else {
            for (const Tregion& r : w.regions)
                if (sameText(r.code.str(), final.organiser.str())) hosts = r.countries;
        }
        ASSERT_FALSE(hosts.empty()) << finalId;
        for (int32_t host : hosts) {
            const Tcountry& country = w.countries[size_t(host)];
            std::map<int32_t, std::string> playing;
            for (const std::string& id : qualifications) {
                TCupInfo def;
                findCupInfo(w, id, def);
                auto q = TCup::Create(w, def);
                if (id == "qeu")
                    q->enterNationalTeams(w, country.code.str(), ranking);
                else
                    q->enterNamedNationalTeams(w, country.code.str());
                EXPECT_TRUE(q->isStageFull(0)) << id << " hosted by " << country.code.str();
                for (const TStageData& s : q->data.stages)
                    for (const TTeamAndPath& t : s.teams) {
                        EXPECT_NE(t.teamId, country.nationalTeamId)
                            << id << " hosted by " << country.code.str();
                        const auto [it, fresh] = playing.emplace(t.teamId, id);
                        EXPECT_TRUE(fresh) << w.teamKeys[size_t(t.teamId)].str() << " plays " << it->second
                                           << " and " << id << " when " << country.code.str() << " hosts";
                    }
            }
        }
    }
    resetWorld();
}

}  // namespace
}  // namespace kvr::test
