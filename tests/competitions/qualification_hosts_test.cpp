// Whoever hosts a final tournament of the sample world, its qualifications fill their first stages,
// no national team plays two of them (nor the host any), and played to their end they fill the
// tournament's first stage.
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

// Plays the competition round by round to its end: group matches end as the teams' ids say (draws
// and close tables too), and in a tie the team of the lower id wins both legs 2:0.
void playToTheEnd(World& w, TCup& cup) {
    for (int32_t guard = 0; guard < 1000; ++guard) {
        const TMatchArray* round = cup.currentRoundMatches();
        if (!round) return;
        const TMatchArray fixtures = *round;
        const bool groups = cup.info.stages[size_t(cup.currentStage())].groups > 0;
        for (Tzps m : fixtures) {
            const int32_t home = m.teams[1].teamId, away = m.teams[2].teamId, n = cup.currentRound();
            m.attendance = 1000;
            m.teams[1].goals = int8_t(groups ? (home * 7 + away * 3 + n) % 4 : home < away ? 2 : 0);
            m.teams[2].goals = int8_t(groups ? (away * 5 + home + 2 * n) % 4 : home < away ? 0 : 2);
            cup.recordMatch(w, std::move(m));
        }
    }
}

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
            auto tournament = TCup::Create(w, final);
            tournament->enterHost(w, finalId, country.nationalTeamId);
            std::vector<std::unique_ptr<TCup>> played;
            std::map<int32_t, std::string> playing;
            for (const std::string& id : qualifications) {
                TCupInfo def;
                findCupInfo(w, id, def);
                auto q = TCup::Create(w, def);
                q->setPartnerCup(tournament.get());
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
                played.push_back(std::move(q));
            }
            for (const auto& q : played) {
                playToTheEnd(w, *q);
                EXPECT_TRUE(q->data.stages.back().completed)
                    << q->info.id.str() << " hosted by " << country.code.str();
            }
            EXPECT_TRUE(tournament->isStageFull(0))
                << finalId << " hosted by " << country.code.str() << ": "
                << tournament->data.stages[0].teams.size() << " of " << final.stages[0].teamCount;
        }
    }
    resetWorld();
}

}  // namespace
}  // namespace kvr::test
